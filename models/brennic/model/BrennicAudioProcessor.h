#pragma once

// The processor of every Brennic build (and of the Halvern's, which passes
// its own name and product types): the synth processor as four synth tracks
// with an FX track and a CV track. It lays the unit's channels onto six buses
// (the main pair, the four tracks, the input pair), names the unit's inputs
// for sidechain routing, registers the host parameters of the kit's sounds,
// FX track, kit, settings and CV track in passes by host group, takes the
// host's MIDI through the synth processor's handler on the four track
// channels, and turns the total recall image of older saved states into
// today's form while a state is restored.
//
// Threads: as the synth processor's; the legacy import runs on the thread
// that restores the state, under the state's lock.

#include "editor/core/LegacyTotalRecall.h"
#include "editor/core/SynthPluginState.h"
#include "editor/core/processor/KitProcessorBase.h"
#include "models/brennic/model/BrennicComponentsModel.h"
#include "models/brennic/model/BrennicInterface.h"

#include <functional>
#include <memory>
#include <set>
#include <span>

namespace linqora::brennic
{
// The product types this build opens, from the build's identity row.
std::set<int> getCompatibleProductTypes();
juce::StringArray getBrennicBusNames();
inline const std::set<int> kBrennicStereoBuses{0, 5};

class BrennicAudioProcessor;

struct BrennicProcessorOptions
{
    // The processor's (and its logs' and recordings') name; the Halvern
    // build names itself.
    juce::String modelName = "Brennic";
    // Makes the editor window. Empty: the editor core's blank editor, which
    // shows nothing, with a warning that the build forgot its factory.
    std::function<juce::AudioProcessorEditor*(BrennicAudioProcessor&)> editorFactory;
};

// Its tracks (kTracks) are the synth tracks, whose MIDI channels 1..4 carry
// their controllers.
class BrennicAudioProcessor
    : public editor_core::KitProcessorBase<BrennicAudioProcessor, Brennic::BrennicInterface>
{
public:
    // The realtime controller record's slots: the synth tracks, FX and CV.
    static constexpr int kRealtimeControllerTracks = 6;
    using Options = BrennicProcessorOptions;

    // The config's model name, buses, track counts and model factory are
    // filled in here.
    BrennicAudioProcessor(Config config, std::shared_ptr<editor_core::PluginState> pluginState,
                          std::shared_ptr<foundation::GlobalPreferencesIfc> preferences,
                          std::unique_ptr<editor_core::ProcessorDeviceLink> deviceLink, Options options = {});
    ~BrennicAudioProcessor() override;

    // The model interface the processor made: the kit with its sounds, FX
    // and CV tracks, the settings, the globals, the pool, the library.
    Brennic::BrennicInterface& getBrennicInterface() noexcept { return device; }

    // The unit's inputs, as the sidechain routing offers them.
    juce::StringArray getDeviceChannelNames() override;

    // The kit's host parameters, the kit's and the settings' that name no
    // track of their own counted as track 0's, then the CV track's.
    static std::vector<HostParameterSource> hostParameterSources(Brennic::BrennicInterface& device, int fxTrack);

    // The plug-in state's legacy import (SynthPluginState::LegacyImport):
    // the image in "TotalRecallData" converted from its version's layout in
    // the computer's byte order into the unit's (big-endian) project image.
    static bool readLegacyTotalRecallData(editor_core::SynthPluginState& state, juce::ValueTree& settings);
    // The converter it hands the import: the version word at +4 read in the
    // computer's order; versions 23 and more and short images refused.
    static editor_core::LegacyImageConversion convertLegacyImage(std::span<const uint8_t> legacy,
                                                                 std::span<uint8_t> image);

private:
    static Config brennicConfig(Config config, const Options& options);
};

// The build's factory: preferences, plug-in state and engine link, then the
// processor, which the caller owns.
juce::AudioProcessor* createPluginFilter(BrennicProcessorOptions options = {});
} // namespace linqora::brennic
