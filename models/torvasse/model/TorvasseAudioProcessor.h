#pragma once

// The processor of every Torvasse build: the synth processor as a drum
// machine of twelve tracks and an FX track. It lays the unit's twelve
// channels onto ten buses (the main pair, the single tracks, the shared
// track pairs, the input pair), names the unit's inputs for sidechain
// routing, registers the host parameters of the kit's sounds, FX track, kit
// and settings in passes by host group, takes the host's MIDI through the
// synth processor's handler on the twelve track channels, and turns the
// total recall image of older saved states into today's form while a state
// is restored.
//
// Threads: as the synth processor's; the legacy import runs on the thread
// that restores the state, under the state's lock.

#include "editor/core/LegacyTotalRecall.h"
#include "editor/core/SynthPluginState.h"
#include "editor/core/processor/KitProcessorBase.h"
#include "models/torvasse/model/TorvasseComponentsModel.h"
#include "models/torvasse/model/TorvasseInterface.h"

#include <functional>
#include <memory>
#include <set>
#include <span>

namespace linqora::torvasse
{
// The product types this build opens, from the build's identity row.
std::set<int> getCompatibleProductTypes();
juce::StringArray getTorvasseBusNames();
inline const std::set<int> kTorvasseStereoBuses{0, 9};

class TorvasseAudioProcessor;

struct TorvasseProcessorOptions
{
    // Makes the editor window. Empty: the editor core's blank editor, which
    // shows nothing, with a warning that the build forgot its factory.
    std::function<juce::AudioProcessorEditor*(TorvasseAudioProcessor&)> editorFactory;
};

class TorvasseAudioProcessor
    : public editor_core::KitProcessorBase<TorvasseAudioProcessor, Torvasse::TorvasseInterface>
{
public:
    using Options = TorvasseProcessorOptions;

    // The config's model name, buses, track count and model factory are
    // filled in here.
    TorvasseAudioProcessor(Config config, std::shared_ptr<editor_core::PluginState> pluginState,
                           std::shared_ptr<foundation::GlobalPreferencesIfc> preferences,
                           std::unique_ptr<editor_core::ProcessorDeviceLink> deviceLink, Options options = {});
    ~TorvasseAudioProcessor() override;

    // The model interface the processor made: the kit and settings (getKit,
    // getSettings), the pool, the library, the kit names.
    Torvasse::TorvasseInterface& getTorvasseInterface() noexcept { return device; }

    // The unit's inputs, as the sidechain routing offers them.
    juce::StringArray getDeviceChannelNames() override;

    // The Torvasse for the shared editor components.
    TorvasseComponentsModel* getComponentsModel() override
    {
        return static_cast<TorvasseComponentsModel*>(componentsModel.get());
    }

    // The plug-in state's legacy import (SynthPluginState::LegacyImport):
    // the image in "TotalRecallData" converted from its version's layout in
    // the computer's byte order into the unit's (big-endian) project image.
    static bool readLegacyTotalRecallData(editor_core::SynthPluginState& state, juce::ValueTree& settings);
    // The converter it hands the import: the version word at +4 read in the
    // computer's order; versions 9 and more and short images refused.
    static editor_core::LegacyImageConversion convertLegacyImage(std::span<const uint8_t> legacy,
                                                                 std::span<uint8_t> image);

private:
    static Config torvasseConfig(Config config);
};

// The build's factory: preferences, plug-in state and engine link, then the
// processor, which the caller owns.
juce::AudioProcessor* createPluginFilter(TorvasseProcessorOptions options = {});
} // namespace linqora::torvasse
