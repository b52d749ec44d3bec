#pragma once

// The processor of every Quillon build: the synth processor as an eight-track
// sampler. It lays the unit's twelve channels onto ten buses (the main pair,
// the eight tracks, the input pair; the tracks are mono in the hosts that take
// no stereo track buses), registers the host parameters of the eight sounds,
// the FX track, the kit and the settings in passes by host group, takes the
// host's MIDI through the synth processor's handler on the eight track
// channels, and decodes the unit's private data into the realtime states and
// modulation ranges the editor animates (PrivateDataReceiver), which the
// panels read on their own timers.
//
// Threads: as the synth processor's; the packet handler on
// "PrivateDataDecoder"; the realtime states' timer on the message thread.

#include "editor/core/SynthPluginState.h"
#include "editor/core/processor/KitModelProcessor.h"
#include "models/quillon/model/PrivateDataReceiver.h"
#include "models/quillon/model/QuillonComponentsModel.h"
#include "models/quillon/model/QuillonInterface.h"
#include "models/quillon/model/QuillonRealtimeStates.h"

#include <memory>
#include <set>

namespace linqora::quillon
{
// The product types this build opens, from the build's identity row.
std::set<int> getCompatibleProductTypes();
juce::StringArray getQuillonBusNames();
inline const std::set<int> kQuillonStereoBuses{0, 9};

class QuillonAudioProcessor;

using QuillonProcessorOptions = editor_core::ModelProcessorOptions<QuillonAudioProcessor>;

class QuillonAudioProcessor
    : public editor_core::KitModelProcessor<QuillonAudioProcessor, Quillon::QuillonInterface,
                                            Quillon::usb_audio_packet_device2host_t, Quillon::PrivateDataReceiver,
                                            Quillon::LqRealtimeStates>
{
public:
    // The realtime controller record's slots: the audio and the MIDI tracks.
    static constexpr int kRealtimeControllerTracks = 16;
    static constexpr int kModulationEntries = Quillon::PrivateDataReceiver::kModulationEntries;
    static constexpr int kSecondModeEntry = Quillon::PrivateDataReceiver::kSecondModeEntry;

    // The config's model name, buses, track counts and model factory are
    // filled in here.
    QuillonAudioProcessor(Config config, std::shared_ptr<editor_core::PluginState> pluginState,
                          std::shared_ptr<foundation::GlobalPreferencesIfc> preferences,
                          std::unique_ptr<editor_core::ProcessorDeviceLink> deviceLink, Options options = {});
    ~QuillonAudioProcessor() override;

    Quillon::QuillonInterface& getQuillonInterface() noexcept { return device; }

    // The unit's outputs beside the tracks, as the sidechain routing offers them.
    juce::StringArray getDeviceChannelNames() override { return {"Main L", "Main R"}; }

    // The decoder's callback (decoder thread).
    void handlePrivateDataPacket(const Packet& packet) { processPacket(packet); }

private:
    static Config quillonConfig(Config config);
};

// The build's factory: preferences, plug-in state and engine link, then the
// processor, which the caller owns.
juce::AudioProcessor* createPluginFilter(QuillonProcessorOptions options = {});
} // namespace linqora::quillon
