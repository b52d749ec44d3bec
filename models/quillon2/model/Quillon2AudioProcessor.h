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
#include "editor/core/processor/KitModelProcessor.h"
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

class Quillon2AudioProcessor
    : public editor_core::KitModelProcessor<Quillon2AudioProcessor, Ferrowane::Quillon2Interface,
                                            usb_audio_packet_device2host_t, PrivateDataReceiver, LqRealtimeStates>
{
public:
    static constexpr int kModulationEntries = PrivateDataReceiver::kModulationEntries;

    // The config's model name, buses, tracks and model factory are filled
    // in here.
    Quillon2AudioProcessor(Config config, std::shared_ptr<editor_core::PluginState> pluginState,
                           std::shared_ptr<foundation::GlobalPreferencesIfc> preferences,
                           std::unique_ptr<editor_core::ProcessorDeviceLink> deviceLink, Options options = {});
    ~Quillon2AudioProcessor() override;

    Ferrowane::Quillon2Interface& getQuillon2Interface() noexcept { return device; }

    // The outputs the plug-in routing offers beside the tracks.
    juce::StringArray getDeviceChannelNames() override;

    // The decoder's handlers (decoder thread).
    void storeTrackStates(int lfo, const device2host_lfo_modulation_t& message)
    {
        receiver.storeTrackStates(lfo, message);
    }
    void storeTrackModulation(int track, const device2host_track_input_modulation_t& record)
    {
        receiver.storeTrackModulation(track, record);
    }

private:
    static Config quillon2Config(Config config);
};

// The build's factory: preferences, plug-in state and engine link, then the
// processor, which the caller owns.
juce::AudioProcessor* createPluginFilter(Quillon2ProcessorOptions options = {});
} // namespace linqora::quillon2
