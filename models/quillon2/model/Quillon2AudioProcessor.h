#pragma once

// The processor of every Quillon II build: the synth processor as a
// sixteen-track sampler. It lays the unit's forty-two channels onto
// twenty-one stereo buses (the main pair, the sixteen tracks, the three
// effects and the external input), registers the host parameters of the
// sixteen sounds, the FX track, the kit and the settings in passes by host
// group, takes the host's MIDI through the synth processor's handler on the
// sixteen track channels, and decodes the unit's private data into the
// realtime states and modulation ranges the editor animates
// (PrivateDataReceiver).
//
// Threads: as the synth processor's; the packets on "PrivateDataDecoder";
// the realtime states', modulation states' and modulator caches' timers on
// the message thread.

#include "editor/core/SynthPluginState.h"
#include "editor/core/processor/ModelProcessorParts.h"
#include "editor/core/processor/PrivateDataDecoder.h"
#include "editor/core/processor/SynthAudioProcessor.h"
#include "editor/core/processor/TrackModulation.h"
#include "foundation/GlobalPreferencesIfc.h"
#include "models/quillon2/model/KitDataObject.h"
#include "models/quillon2/model/PrivateDataReceiver.h"
#include "models/quillon2/model/Quillon2ComponentsModel.h"
#include "models/quillon2/model/Quillon2Interface.h"
#include "models/quillon2/model/SettingsDataObject.h"
#include "models/quillon2/model/SoundDataObject.h"
#include "models/quillon2/model/common/LqRealtimeStates.h"
#include "models/quillon2/model/common/PrivateDataPacket.h"

#include <algorithm>
#include <array>
#include <functional>
#include <memory>
#include <set>

namespace linqora::quillon2
{
// The product types this build opens, from the build's identity row.
std::set<int> getCompatibleProductTypes();
juce::StringArray getQuillon2BusNames();
// Every bus is a pair.
std::set<int> getQuillon2StereoBuses();

class Quillon2AudioProcessor;

using Quillon2ProcessorOptions = editor_core::ModelProcessorOptions<Quillon2AudioProcessor>;

class Quillon2AudioProcessor : public editor_core::SynthAudioProcessor
{
public:
    using Packet = usb_audio_packet_device2host_t;
    using Decoder = editor_core::PrivateDataDecoder<Packet, kPrivateDataQueueBytes + 1>;
    using Options = Quillon2ProcessorOptions;
    static constexpr int kTracks = Ferrowane::Quillon2Interface::kTracks;
    static constexpr int kModulationEntries = PrivateDataReceiver::kModulationEntries;

    // The config's model name, buses, tracks and model factory are filled
    // in here.
    Quillon2AudioProcessor(Config config, std::shared_ptr<editor_core::PluginState> pluginState,
                           std::shared_ptr<foundation::GlobalPreferencesIfc> preferences,
                           std::unique_ptr<editor_core::ProcessorDeviceLink> deviceLink, Options options = {});
    ~Quillon2AudioProcessor() override;

    Ferrowane::Quillon2Interface& getQuillon2Interface() noexcept { return device; }
    Ferrowane::Kit& getKit() noexcept { return device.getKitObject(); }
    Ferrowane::Settings& getSettings() noexcept { return device.getSettingsObject(); }

    // The outputs the plug-in routing offers beside the tracks.
    juce::StringArray getDeviceChannelNames() override;

    editor_core::ComponentsModelInterface* getComponentsModel() override { return componentsModel.get(); }

    juce::AudioProcessorEditor* createEditor() override;
    bool hasEditor() const override { return true; }

    // The decoder's callback and its handlers (decoder thread).
    void processPacket(const Packet& packet) { receiver.processPacket(packet); }
    void storeTrackStates(int lfo, const device2host_lfo_modulation_t& message)
    {
        receiver.storeTrackStates(lfo, message);
    }
    void storeTrackModulation(int track, const device2host_track_input_modulation_t& record)
    {
        receiver.storeTrackModulation(track, record);
    }

    LqRealtimeStates& getRealtimeStates() noexcept { return realtimeStates; }
    editor_core::RealtimeModulationStates& getModulationStates(int track) { return modulation.statesOf(track); }
    const editor_core::ModulatorDataCacheSet& getModulatorCaches(int track) const
    {
        return modulation.cachesOf(track);
    }
    const PrivateDataReceiver& getPrivateDataReceiver() const noexcept { return receiver; }
    Decoder& getPrivateDataDecoder() noexcept { return *privateDataDecoder; }

private:
    static Config quillon2Config(Config config);
    void registerHostParameters();
    void createModulatorCaches();

    Ferrowane::Quillon2Interface& device;
    LqRealtimeStates realtimeStates;
    editor_core::TrackModulation<kTracks> modulation{kModulationEntries};
    PrivateDataReceiver receiver{realtimeStates, modulation.states};
    std::unique_ptr<Decoder> privateDataDecoder;
    std::unique_ptr<editor_core::ComponentsModelInterface> componentsModel = makeQuillon2ComponentsModel(*this);
    std::function<juce::AudioProcessorEditor*(Quillon2AudioProcessor&)> editorFactory;
};

// The build's factory: preferences, plug-in state and engine link, then the
// processor, which the caller owns.
juce::AudioProcessor* createPluginFilter(Quillon2ProcessorOptions options = {});
} // namespace linqora::quillon2
