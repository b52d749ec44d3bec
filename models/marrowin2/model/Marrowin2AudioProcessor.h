#pragma once

// The processor of every Marrowin II build: the synth processor as the
// sixteen-track FM synthesizer. It lays the unit's channels onto 21 stereo
// buses (the main pair, the sixteen tracks, delay, reverb, chorus and the
// external input), registers the host parameters of the sixteen sounds, the
// effect block, the kit and the settings, takes the host's MIDI through the
// synth processor's handler on the sixteen track channels, and decodes the
// unit's private data into the realtime states and modulation ranges the
// editor animates (PrivateDataReceiver).
//
// Threads: as the synth processor's; the frames on "PrivateDataDecoder";
// the realtime states', modulation states' and modulator caches' timers on
// the message thread.

#include "editor/core/processor/ModelProcessorParts.h"
#include "editor/core/processor/PrivateDataDecoder.h"
#include "editor/core/processor/SynthAudioProcessor.h"
#include "editor/core/processor/TrackModulation.h"
#include "foundation/GlobalPreferencesIfc.h"
#include "models/marrowin2/model/KitDataObject.h"
#include "models/marrowin2/model/Marrowin2Interface.h"
#include "models/marrowin2/model/PrivateDataPacket.h"
#include "models/marrowin2/model/PrivateDataReceiver.h"
#include "models/marrowin2/model/SettingsDataObject.h"
#include "models/marrowin2/model/SoundDataObject.h"

#include <functional>
#include <memory>
#include <set>

namespace linqora::marrowin2
{
// The product types this build opens, from the build's identity row.
std::set<int> getCompatibleProductTypes();
juce::StringArray getMarrowin2BusNames();
// Every bus is a pair.
std::set<int> getMarrowin2StereoBuses();

class Marrowin2AudioProcessor;
using Marrowin2ProcessorOptions = editor_core::ModelProcessorOptions<Marrowin2AudioProcessor>;

class Marrowin2AudioProcessor : public editor_core::SynthAudioProcessor
{
public:
    using Packet = usb_audio_packet_device2host_t;
    using Decoder = editor_core::PrivateDataDecoder<Packet, kPrivateDataQueueBytes + 1>;
    using Options = Marrowin2ProcessorOptions;
    static constexpr int kTracks = Ferrowane::Marrowin2Interface::kTracks;

    // The config's model name, buses, tracks and model factory are filled
    // in here.
    Marrowin2AudioProcessor(Config config, std::shared_ptr<editor_core::PluginState> pluginState,
                            std::shared_ptr<foundation::GlobalPreferencesIfc> preferences,
                            std::unique_ptr<editor_core::ProcessorDeviceLink> deviceLink, Options options = {});
    ~Marrowin2AudioProcessor() override;

    Ferrowane::Marrowin2Interface& getMarrowin2Interface() noexcept { return device; }
    Ferrowane::Kit& getKit() noexcept { return device.getKitObject(); }
    Ferrowane::Settings& getSettings() noexcept { return device.getSettingsObject(); }

    // The unit takes the computer's audio on one pair: the sidechain routing
    // offers it.
    juce::StringArray getDeviceChannelNames() override { return {"Main L", "Main R"}; }
    juce::AudioProcessorEditor* createEditor() override;
    bool hasEditor() const override { return true; }

    // The decoder's callback (decoder thread).
    void processPacket(const Packet& packet) { receiver.processPacket(packet); }

    LqRealtimeStates& getRealtimeStates() noexcept { return realtimeStates; }
    editor_core::RealtimeModulationStates& getModulationStates(int track) { return modulation.statesOf(track); }
    const editor_core::ModulatorDataCacheSet& getModulatorCaches(int track) const
    {
        return modulation.cachesOf(track);
    }
    const PrivateDataReceiver& getPrivateDataReceiver() const noexcept { return receiver; }
    Decoder& getPrivateDataDecoder() noexcept { return *privateDataDecoder; }

private:
    static Config marrowin2Config(Config config);
    void registerHostParameters();
    void createModulatorCaches();

    Ferrowane::Marrowin2Interface& device;
    LqRealtimeStates realtimeStates;
    editor_core::TrackModulation<kTracks> modulation{PrivateDataReceiver::kModulationEntries};
    PrivateDataReceiver receiver{realtimeStates, modulation.states};
    std::unique_ptr<Decoder> privateDataDecoder;
    std::function<juce::AudioProcessorEditor*(Marrowin2AudioProcessor&)> editorFactory;
};

// The build's factory: preferences, plug-in state and engine link, then the
// processor, which the caller owns.
juce::AudioProcessor* createPluginFilter(Marrowin2ProcessorOptions options = {});
} // namespace linqora::marrowin2
