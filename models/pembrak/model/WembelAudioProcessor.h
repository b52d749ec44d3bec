#pragma once

// The processor of every Pembrak build: the synth processor with the
// Pembrak's sixteen buses over the unit's twenty channels, the host
// parameters of the kit, its sounds and FX track and the settings (in passes
// by host group), the host's MIDI as the unit's realtime controllers and
// notes, and the unit's private data decoded into the realtime states that
// the editor animates. The host's MIDI reaches the unit through the synth
// processor's handler, on the twelve track channels.
//
// Threads: the packet handler on "PrivateDataDecoder" (the common
// processor queues the bytes on "shared memory audio"); the
// realtime states' and modulation states' timers on the message thread.

#include "editor/core/SynthPluginState.h"
#include "editor/core/processor/ModulatorDataCache.h"
#include "editor/core/processor/PrivateDataDecoder.h"
#include "editor/core/processor/RealtimeModulationStates.h"
#include "editor/core/processor/SynthAudioProcessor.h"
#include "foundation/GlobalPreferences.h"
#include "models/pembrak/model/LqRealtimeStates.h"
#include "models/pembrak/model/PrivateDataPacket.h"
#include "models/pembrak/model/WembelComponentsModel.h"
#include "models/pembrak/model/WembelInterface.h"

#include <array>
#include <atomic>
#include <functional>
#include <memory>
#include <set>

namespace linqora::pembrak
{
// The product types this build opens: {33}.
std::set<int> getCompatibleProductTypes();
juce::StringArray getWembelBusNames();
inline const std::set<int> kWembelStereoBuses{0, 13, 14, 15};

class WembelAudioProcessor;

struct WembelProcessorOptions
{
    // A test that drives the decoder's passes itself leaves it off.
    bool startDecoderThread = true;
    // Makes the editor window; the deliverables hand in the Pembrak editor
    // (its library builds on this one). Empty: an editor that shows nothing.
    std::function<juce::AudioProcessorEditor*(WembelAudioProcessor&)> editorFactory;
};

class WembelAudioProcessor : public editor_core::SynthAudioProcessor
{
public:
    using LqRealtimeStates = pembrak::LqRealtimeStates;
    using Decoder = editor_core::PrivateDataDecoder<usb_audio_packet_device2host_t, kPrivateDataQueueBytes + 1>;
    static constexpr int kTracks = 12;
    static constexpr int kModulationStates = 13;
    // Modulation destinations per track: a sound record's parameter slots.
    static constexpr int kModulationSlots = 72;

    using Options = WembelProcessorOptions;

    // The config's model name, buses and model factory are filled in here.
    WembelAudioProcessor(Config config, std::shared_ptr<editor_core::PluginState> pluginState,
                         std::shared_ptr<foundation::GlobalPreferencesIfc> preferences,
                         std::unique_ptr<editor_core::ProcessorDeviceLink> deviceLink, Options options = {});
    ~WembelAudioProcessor() override;

    Wembel::WembelInterface& getWembelInterface() noexcept { return *wembel; }
    editor_core::ComponentsModelInterface* getComponentsModel() override { return &componentsModel; }

    // CommonAudioProcessor
    juce::StringArray getDeviceChannelNames() override { return {"Main L", "Main R", "Pre FX L", "Pre FX R"}; }

    // The options' editor, or one that shows nothing (the data-object update
    // timer runs while it exists).
    juce::AudioProcessorEditor* createEditor() override;
    bool hasEditor() const override { return true; }

    // The decoder's callback (decoder thread).
    void handlePrivateDataPacket(const usb_audio_packet_device2host_t& packet);

    LqRealtimeStates& getRealtimeStates() noexcept { return realtimeStates; }
    editor_core::RealtimeModulationStates& getModulationStates(int track)
    {
        return modulationStates[static_cast<size_t>(std::clamp(track, 0, kModulationStates - 1))];
    }
    Decoder& getPrivateDataDecoder() noexcept { return *privateDataDecoder; }
    const editor_core::ModulatorDataCacheSet& getModulatorCaches(int track) const
    {
        return *modulatorCaches[static_cast<size_t>(std::clamp(track, 0, kTracks - 1))];
    }
    bool isResynchronising() const noexcept { return privateDataResync.load(); }

private:
    static Config wembelConfig(Config config);
    void registerHostParameters();

    Wembel::WembelInterface* wembel = nullptr;
    WembelComponentsModel componentsModel{*this};
    LqRealtimeStates realtimeStates;
    std::array<editor_core::RealtimeModulationStates, kModulationStates> modulationStates{
        editor_core::makeRealtimeModulationStates<kModulationStates>(kModulationSlots)};
    std::unique_ptr<Decoder> privateDataDecoder;
    std::atomic<int32_t> expectedPacketNumber{0};
    std::atomic<bool> privateDataResync{true};
    std::array<std::unique_ptr<editor_core::ModulatorDataCacheSet>, kTracks> modulatorCaches;
    std::function<juce::AudioProcessorEditor*(WembelAudioProcessor&)> editorFactory;
};

// The build's factory: preferences, plug-in state and engine link, then the
// processor, which the caller owns.
juce::AudioProcessor* createPluginFilter(WembelProcessorOptions options = {});
} // namespace linqora::pembrak
