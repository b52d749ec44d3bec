#pragma once

// What the kit units' processors with private data build and tear down
// alike, on the kit processor's base (KitProcessorBase: the device
// interface, the host parameters, the note channels, the editor, the jobs'
// end): the realtime states, the per-track modulation, the private data
// receiver and its decoder. Construction builds the modulator caches of the
// receiver's controller sources, starts the decoder unless the options leave
// it off and starts the modulation timers unless the panels read the ranges
// themselves. Destruction stops the timers, waits for every job, stops
// the decoder and then drops the caches it reads.
//
// Processor: the model's own class (its editor factory's argument).
// Interface: its device interface, with kTracks, getKitObject() and
// getSettingsObject(). Receiver: built on the realtime states and the
// modulation states, with processPacket() and the number of its controller
// sources; where that is not 0, setControllerPairs() and the first of them;
// kModulatedTracks where it fills more tracks' modulation than the kit has.
//
// Threads: as the synth processor's; the frames on "PrivateDataDecoder";
// the realtime states', modulation states' and modulator caches' timers on
// the message thread.

#include "editor/core/ModulationSlots.h"
#include "editor/core/processor/KitComponentsModel.h"
#include "editor/core/processor/KitProcessorBase.h"
#include "editor/core/processor/ModelProcessorParts.h"
#include "editor/core/processor/PrivateDataDecoder.h"
#include "editor/core/processor/TrackModulation.h"
#include "foundation/GlobalPreferencesIfc.h"

#include <functional>
#include <memory>
#include <vector>

namespace linqora::editor_core
{
// The model's numbers the shared construction needs.
struct KitProcessorParts
{
    // The effect block's default track of its host parameters.
    int fxTrack = 0;
    // The sounds' controller sources of the modulator caches.
    const ModulationSourceMap* modulationSources = nullptr;
    // The modulation states' entries a track.
    int modulationEntries = 0;
    // Who hands the modulation ranges on: the states' own timers, to the
    // listeners the panels register, or the panels themselves, which read
    // the ranges on their own timers (the states' timers then stay off).
    enum class RangeReaders
    {
        listeners,
        panelTimers
    };
    RangeReaders rangeReaders = RangeReaders::listeners;
};

template <typename Processor, typename Interface, typename Packet_, typename Receiver, typename RealtimeStates>
class KitModelProcessor : public KitProcessorBase<Processor, Interface>
{
    using Base = KitProcessorBase<Processor, Interface>;

public:
    using Packet = Packet_;
    using Decoder = PrivateDataDecoder<Packet, CommonAudioProcessor::kPrivateDataQueueBytes + 1>;
    using Options = ModelProcessorOptions<Processor>;
    using Config = typename Base::Config;
    static constexpr int kTracks = Interface::kTracks;
    using Base::getKit;
    using Base::getSettings;

    ~KitModelProcessor() override
    {
        modulation.stopTimers();
        this->shutdownOnce([this] { privateDataDecoder->stop(); });
        // The decoder that reads the caches has stopped.
        modulation.dropCaches();
        privateDataDecoder.reset();
    }

    // What every kit model's components face reads alike: the tracks, their
    // sounds, the settings (which announce each record themselves) and the
    // interface's pool and library. The model adds its machine types,
    // identifiers and track names.
    KitComponentsModel::Config kitComponentsConfig()
    {
        KitComponentsModel::Config config;
        config.tracks = kTracks;
        config.sound = [this](int track) -> MachineDataObject& { return getKit().getSound(track); };
        config.settings = [this]() -> MachineDataObject& { return getSettings(); };
        config.settingsBroadcaster = [this]() -> foundation::SafeChangeBroadcaster& { return getSettings(); };
        config.pool = [this]() -> SoundPool& { return device.getSoundPool(); };
        config.library = [this]() -> SoundLibrary& { return device.getSoundLibrary(); };
        return config;
    }
    // The decoder's callback (decoder thread).
    void processPacket(const Packet& packet) { receiver.processPacket(packet); }

    RealtimeStates& getRealtimeStates() noexcept { return realtimeStates; }
    RealtimeModulationStates& getModulationStates(int track) { return modulation.statesOf(track); }
    // The track's modulator caches; none for a model whose frames carry no
    // controller sources (the Quillon's), which keeps no caches.
    const ModulatorDataCacheSet* getModulatorCaches(int track) const { return modulation.cachesOf(track); }
    const Receiver& getPrivateDataReceiver() const noexcept { return receiver; }
    Decoder& getPrivateDataDecoder() noexcept { return *privateDataDecoder; }

protected:
    // The config is the model's, filled in.
    KitModelProcessor(Config config, std::shared_ptr<PluginState> pluginState,
                      std::shared_ptr<foundation::GlobalPreferencesIfc> preferences,
                      std::unique_ptr<ProcessorDeviceLink> deviceLink, Options options, KitProcessorParts parts)
        : Base(std::move(config), std::move(pluginState), std::move(preferences), std::move(deviceLink),
               std::move(options.editorFactory), parts.fxTrack),
          modulation{parts.modulationEntries}
    {
        privateDataDecoder = std::make_unique<Decoder>(this->getPrivateDataQueue(),
                                                       [this](const Packet& packet) { processPacket(packet); });
        // A receiver whose frames carry no controller sources reads no caches.
        if constexpr (Receiver::kControllerSources > 0)
            createModulatorCaches(*parts.modulationSources);
        if (options.startDecoderThread)
            privateDataDecoder->start();
        if (parts.rangeReaders == KitProcessorParts::RangeReaders::listeners)
            modulation.startTimers();
    }

    using Base::device;
    RealtimeStates realtimeStates;
    TrackModulation<kTracks, modulatedTracksOf<Receiver, kTracks>()> modulation;
    Receiver receiver{realtimeStates, modulation.states};
    std::unique_ptr<Decoder> privateDataDecoder;
    using Base::componentsModel;

private:
    void createModulatorCaches(const ModulationSourceMap& sources)
    {
        auto& kit = getKit();
        modulation.createCaches(
            *this, [&kit](int track) -> auto& { return kit.getSound(track); }, sources,
            Receiver::kFirstControllerSource, Receiver::kControllerSources,
            [this](int track, int source, auto pairs) { receiver.setControllerPairs(track, source, pairs); });
    }
};
} // namespace linqora::editor_core
