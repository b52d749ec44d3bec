#pragma once

// The processor of every Marrowin build: the synth processor as the
// four-track FM synthesizer (and its keyboard edition). It lays the unit's
// channels onto six stereo buses (the main pair, the four tracks, the
// external input), registers the host parameters of the four sounds, the
// effect block, the kit and the settings in passes by host registration
// stage, takes the host's MIDI through the synth processor's handler on the
// four track channels, and decodes the unit's private data into the realtime
// states and modulation ranges the editor animates (PrivateDataReceiver).
//
// Threads: as the synth processor's; the packets on "PrivateDataDecoder";
// the realtime states', modulation states' and modulator caches' timers on
// the message thread.

#include "editor/core/processor/KitModelProcessor.h"
#include "models/marrowin/model/KitDataObject.h"
#include "models/marrowin/model/MarrowinComponentsModel.h"
#include "models/marrowin/model/MarrowinInterface.h"
#include "models/marrowin/model/PrivateDataPacket.h"
#include "models/marrowin/model/PrivateDataReceiver.h"
#include "models/marrowin/model/RealtimeStates.h"
#include "models/marrowin/model/SettingsDataObject.h"
#include "models/marrowin/model/SoundDataObject.h"

#include <algorithm>
#include <array>
#include <functional>
#include <memory>
#include <set>

namespace linqora::marrowin
{
// The product types this build opens, from the build's identity row: the
// Marrowin and the Marrowin Keys.
std::set<int> getCompatibleProductTypes();
juce::StringArray getMarrowinBusNames();
// Every bus is a pair.
std::set<int> getMarrowinStereoBuses();

class MarrowinAudioProcessor;

using MarrowinProcessorOptions = editor_core::ModelProcessorOptions<MarrowinAudioProcessor>;

class MarrowinAudioProcessor
    : public editor_core::KitModelProcessor<MarrowinAudioProcessor, Marrowin::MarrowinInterface,
                                            usb_audio_packet_device2host_t, PrivateDataReceiver, LqRealtimeStates>
{
public:
    // The config's model name, buses, tracks and model factory are filled
    // in here.
    MarrowinAudioProcessor(Config config, std::shared_ptr<editor_core::PluginState> pluginState,
                           std::shared_ptr<foundation::GlobalPreferencesIfc> preferences,
                           std::unique_ptr<editor_core::ProcessorDeviceLink> deviceLink, Options options = {});
    ~MarrowinAudioProcessor() override;

    Marrowin::MarrowinInterface& getMarrowinInterface() noexcept { return device; }

    // The unit takes the computer's audio on one pair: the sidechain routing
    // offers it.
    juce::StringArray getDeviceChannelNames() override { return {"Main L", "Main R"}; }

private:
    static Config marrowinConfig(Config config);
};

// The build's factory: preferences, plug-in state and engine link, then the
// processor, which the caller owns.
juce::AudioProcessor* createPluginFilter(MarrowinProcessorOptions options = {});
} // namespace linqora::marrowin
