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

#include "editor/core/processor/KitModelProcessor.h"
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

class Marrowin2AudioProcessor
    : public editor_core::KitModelProcessor<Marrowin2AudioProcessor, Ferrowane::Marrowin2Interface,
                                            usb_audio_packet_device2host_t, PrivateDataReceiver, LqRealtimeStates>
{
public:
    // The config's model name, buses, tracks and model factory are filled
    // in here.
    Marrowin2AudioProcessor(Config config, std::shared_ptr<editor_core::PluginState> pluginState,
                            std::shared_ptr<foundation::GlobalPreferencesIfc> preferences,
                            std::unique_ptr<editor_core::ProcessorDeviceLink> deviceLink, Options options = {});
    ~Marrowin2AudioProcessor() override;

    Ferrowane::Marrowin2Interface& getMarrowin2Interface() noexcept { return device; }

    // The unit takes the computer's audio on one pair: the sidechain routing
    // offers it.
    juce::StringArray getDeviceChannelNames() override { return {"Main L", "Main R"}; }

private:
    static Config marrowin2Config(Config config);
};

// The build's factory: preferences, plug-in state and engine link, then the
// processor, which the caller owns.
juce::AudioProcessor* createPluginFilter(Marrowin2ProcessorOptions options = {});
} // namespace linqora::marrowin2
