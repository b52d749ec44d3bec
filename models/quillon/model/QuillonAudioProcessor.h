#pragma once

// The processor of every Quillon build: the synth processor as an eight-track
// sampler. It lays the unit's twelve channels onto ten buses (the main pair,
// the eight tracks, the input pair; the tracks are mono in the hosts that take
// no stereo track buses), registers the host parameters of the eight sounds,
// the FX track, the kit and the settings in passes by host group, takes the
// host's MIDI through the synth processor's handler on the eight track
// channels, and decodes the unit's private data into the realtime states and
// modulation ranges the editor animates.
//
// Threads: as the synth processor's; the packet handler on
// "PrivateDataDecoder"; the realtime states' and modulation states' timers on
// the message thread.

#include "editor/core/SynthPluginState.h"
#include "editor/core/processor/PrivateDataDecoder.h"
#include "editor/core/processor/RealtimeModulationStates.h"
#include "editor/core/processor/SynthAudioProcessor.h"
#include "foundation/GlobalPreferencesIfc.h"
#include "models/quillon/model/QuillonComponentsModel.h"
#include "models/quillon/model/QuillonInterface.h"
#include "models/quillon/model/QuillonRealtimeStates.h"

#include <algorithm>
#include <array>
#include <functional>
#include <memory>
#include <set>

namespace linqora::quillon
{
// The product types this build opens, from the build's identity row.
std::set<int> getCompatibleProductTypes();
juce::StringArray getQuillonBusNames();
inline const std::set<int> kQuillonStereoBuses{0, 9};

class QuillonAudioProcessor;

struct QuillonProcessorOptions
{
    // A test that drives the decoder's passes itself leaves it off.
    bool startDecoderThread = true;
    // Makes the editor window. Empty: the editor core's stand-in, which shows
    // nothing and runs the data-object update timer while it exists.
    std::function<juce::AudioProcessorEditor*(QuillonAudioProcessor&)> editorFactory;
};

class QuillonAudioProcessor : public editor_core::SynthAudioProcessor
{
public:
    using Packet = Quillon::usb_audio_packet_device2host_t;
    using Decoder = editor_core::PrivateDataDecoder<Packet, kPrivateDataQueueBytes + 1>;
    static constexpr int kTracks = Quillon::kTracks;
    // The realtime controller record's slots: the audio and the MIDI tracks.
    static constexpr int kRealtimeControllerTracks = 16;
    // The modulation entries of a track that the unit's frames name.
    static constexpr int kModulationEntries = 48;
    // The entry the frames of the second mode move.
    static constexpr int kSecondModeEntry = 26;
    using Options = QuillonProcessorOptions;

    // The config's model name, buses, track counts and model factory are
    // filled in here.
    QuillonAudioProcessor(Config config, std::shared_ptr<editor_core::PluginState> pluginState,
                          std::shared_ptr<foundation::GlobalPreferencesIfc> preferences,
                          std::unique_ptr<editor_core::ProcessorDeviceLink> deviceLink, Options options = {});
    ~QuillonAudioProcessor() override;

    Quillon::QuillonInterface& getQuillonInterface() noexcept { return device; }
    Quillon::Kit& getKit() noexcept { return device.getKitObject(); }
    Quillon::Settings& getSettings() noexcept { return device.getSettingsObject(); }

    // The unit's outputs beside the tracks, as the sidechain routing offers them.
    juce::StringArray getDeviceChannelNames() override { return {"Main L", "Main R"}; }

    editor_core::ComponentsModelInterface* getComponentsModel() override { return componentsModel.get(); }

    juce::AudioProcessorEditor* createEditor() override;
    bool hasEditor() const override { return true; }

    // The decoder's callback (decoder thread).
    void handlePrivateDataPacket(const Packet& packet);

    Quillon::LqRealtimeStates& getRealtimeStates() noexcept { return realtimeStates; }
    editor_core::RealtimeModulationStates& getModulationStates(int track)
    {
        return modulationStates[static_cast<size_t>(std::clamp(track, 0, kTracks - 1))];
    }
    Decoder& getPrivateDataDecoder() noexcept { return *privateDataDecoder; }

private:
    static Config quillonConfig(Config config);
    void registerHostParameters();

    Quillon::QuillonInterface& device;
    Quillon::LqRealtimeStates realtimeStates;
    std::array<editor_core::RealtimeModulationStates, kTracks> modulationStates{
        editor_core::makeRealtimeModulationStates<kTracks>(kModulationEntries)};
    std::unique_ptr<Decoder> privateDataDecoder;
    std::unique_ptr<editor_core::ComponentsModelInterface> componentsModel = makeQuillonComponentsModel(*this);
    std::function<juce::AudioProcessorEditor*(QuillonAudioProcessor&)> editorFactory;
};

// The build's factory: preferences, plug-in state and engine link, then the
// processor, which the caller owns.
juce::AudioProcessor* createPluginFilter(QuillonProcessorOptions options = {});
} // namespace linqora::quillon
