#pragma once

// The processor of every Pembrak build: the synth processor with the
// Pembrak's sixteen buses over the unit's twenty channels, the host
// parameters of the kit, its sounds and FX track and the settings (in passes
// by host group), the host's MIDI as the unit's realtime controllers and
// notes, and the unit's private data decoded into the realtime states that
// the editor animates (PrivateDataReceiver), whose modulation ranges the
// panels read on their own timers. The host's MIDI reaches the unit through
// the synth processor's handler, on the twelve track channels.
//
// Threads: the packet handler on "PrivateDataDecoder" (the common
// processor queues the bytes on "shared memory audio"); the realtime
// states' timer on the message thread.

#include "editor/core/SynthPluginState.h"
#include "editor/core/processor/KitModelProcessor.h"
#include "foundation/GlobalPreferences.h"
#include "models/pembrak/model/LqRealtimeStates.h"
#include "models/pembrak/model/PrivateDataPacket.h"
#include "models/pembrak/model/PrivateDataReceiver.h"
#include "models/pembrak/model/WembelComponentsModel.h"
#include "models/pembrak/model/WembelInterface.h"

#include <memory>
#include <set>

namespace linqora::pembrak
{
// The product types this build opens: {33}.
std::set<int> getCompatibleProductTypes();
juce::StringArray getWembelBusNames();
inline const std::set<int> kWembelStereoBuses{0, 13, 14, 15};

class WembelAudioProcessor;

using WembelProcessorOptions = editor_core::ModelProcessorOptions<WembelAudioProcessor>;

class WembelAudioProcessor
    : public editor_core::KitModelProcessor<WembelAudioProcessor, Wembel::WembelInterface,
                                            usb_audio_packet_device2host_t, PrivateDataReceiver, LqRealtimeStates>
{
public:
    using LqRealtimeStates = pembrak::LqRealtimeStates;
    static constexpr int kModulationSlots = PrivateDataReceiver::kModulationSlots;

    // The config's model name, buses and model factory are filled in here.
    WembelAudioProcessor(Config config, std::shared_ptr<editor_core::PluginState> pluginState,
                         std::shared_ptr<foundation::GlobalPreferencesIfc> preferences,
                         std::unique_ptr<editor_core::ProcessorDeviceLink> deviceLink, Options options = {});
    ~WembelAudioProcessor() override;

    Wembel::WembelInterface& getWembelInterface() noexcept { return device; }

    // CommonAudioProcessor
    juce::StringArray getDeviceChannelNames() override { return {"Main L", "Main R", "Pre FX L", "Pre FX R"}; }

    // The decoder's callback (decoder thread).
    void handlePrivateDataPacket(const usb_audio_packet_device2host_t& packet) { processPacket(packet); }

    bool isResynchronising() const noexcept { return receiver.isResynchronising(); }

private:
    static Config wembelConfig(Config config);
};

// The build's factory: preferences, plug-in state and engine link, then the
// processor, which the caller owns.
juce::AudioProcessor* createPluginFilter(WembelProcessorOptions options = {});
} // namespace linqora::pembrak
