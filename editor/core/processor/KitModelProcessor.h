#pragma once

// What the kit units' processors build and tear down alike: the synth
// processor with the model's device interface, the realtime states, the
// per-track modulation, the private data receiver and its decoder, and the
// editor the options' factory makes. Construction registers the host
// parameters (each track's sound as "T<n> ", the effect block as "FX ", the
// kit, the settings), builds the modulator caches, starts the decoder unless
// the options leave it off, gives the host's note channels 1..<tracks> to the
// tracks and starts the modulation timers. Destruction stops the timers,
// waits for every job (the data objects the jobs use stay until every job
// has ended, however long that takes: a job dropped after a time-out would
// use them freed), stops the decoder and then drops the caches it reads.
//
// Processor: the model's own class (its editor factory's argument).
// Interface: its device interface, with kTracks, getKitObject() and
// getSettingsObject(). Receiver: built on the realtime states and the
// modulation states, with processPacket(), setControllerPairs() and the
// first and number of its controller sources.
//
// Threads: as the synth processor's; the frames on "PrivateDataDecoder";
// the realtime states', modulation states' and modulator caches' timers on
// the message thread.

#include "editor/core/ModulationSlots.h"
#include "editor/core/processor/ComponentsModelInterface.h"
#include "editor/core/processor/KitComponentsModel.h"
#include "editor/core/processor/ModelProcessorParts.h"
#include "editor/core/processor/PrivateDataDecoder.h"
#include "editor/core/processor/SynthAudioProcessor.h"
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
};

template <typename Processor, typename Interface, typename Packet_, typename Receiver, typename RealtimeStates>
class KitModelProcessor : public SynthAudioProcessor
{
public:
    using Packet = Packet_;
    using Decoder = PrivateDataDecoder<Packet, kPrivateDataQueueBytes + 1>;
    using Options = ModelProcessorOptions<Processor>;
    static constexpr int kTracks = Interface::kTracks;

    ~KitModelProcessor() override
    {
        modulation.stopTimers();
        stopJobsAndWait();
        privateDataDecoder->stop();
        clearWeakReferences();
        // The decoder that reads the caches has stopped.
        modulation.dropCaches();
        privateDataDecoder.reset();
    }

    auto& getKit() noexcept { return device.getKitObject(); }
    auto& getSettings() noexcept { return device.getSettingsObject(); }

    ComponentsModelInterface* getComponentsModel() override { return componentsModel.get(); }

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
    juce::AudioProcessorEditor* createEditor() override
    {
        return makeModelEditor(editorFactory, static_cast<Processor&>(*this));
    }
    bool hasEditor() const override { return true; }

    // The decoder's callback (decoder thread).
    void processPacket(const Packet& packet) { receiver.processPacket(packet); }

    RealtimeStates& getRealtimeStates() noexcept { return realtimeStates; }
    RealtimeModulationStates& getModulationStates(int track) { return modulation.statesOf(track); }
    const ModulatorDataCacheSet& getModulatorCaches(int track) const { return modulation.cachesOf(track); }
    const Receiver& getPrivateDataReceiver() const noexcept { return receiver; }
    Decoder& getPrivateDataDecoder() noexcept { return *privateDataDecoder; }

protected:
    // The config is the model's, filled in.
    KitModelProcessor(Config config, std::shared_ptr<PluginState> pluginState,
                      std::shared_ptr<foundation::GlobalPreferencesIfc> preferences,
                      std::unique_ptr<ProcessorDeviceLink> deviceLink, Options options, KitProcessorParts parts)
        : SynthAudioProcessor(std::move(config), std::move(pluginState), std::move(preferences),
                              std::move(deviceLink)),
          device(dynamic_cast<Interface&>(*getModelInterface())),
          modulation{parts.modulationEntries},
          editorFactory(std::move(options.editorFactory))
    {
        privateDataDecoder =
            std::make_unique<Decoder>(getPrivateDataQueue(), [this](const Packet& packet) { processPacket(packet); });
        registerHostParameters(parts.fxTrack);
        createModulatorCaches(*parts.modulationSources);
        if (options.startDecoderThread)
            privateDataDecoder->start();
        setNoteChannelRange(1, kTracks + 1);
        modulation.startTimers();
    }

    Interface& device;
    RealtimeStates realtimeStates;
    TrackModulation<kTracks> modulation;
    Receiver receiver{realtimeStates, modulation.states};
    std::unique_ptr<Decoder> privateDataDecoder;
    // The model's tag panel and sound browser face, where it has one.
    std::unique_ptr<ComponentsModelInterface> componentsModel;

private:
    void registerHostParameters(int fxTrack)
    {
        auto& kit = getKit();
        std::vector<HostParameterSource> sources;
        for (int track = 0; track < kTracks; ++track)
            sources.push_back({kit.getSound(track), track, "T" + juce::String(track + 1) + " "});
        sources.push_back({kit.getFx(), fxTrack, "FX "});
        sources.push_back({kit, -1, ""});
        sources.push_back({getSettings(), -1, ""});
        registerHostParameterPasses(sources);
    }

    void createModulatorCaches(const ModulationSourceMap& sources)
    {
        auto& kit = getKit();
        modulation.createCaches(
            *this, [&kit](int track) -> auto& { return kit.getSound(track); }, sources,
            Receiver::kFirstControllerSource, Receiver::kControllerSources,
            [this](int track, int source, auto pairs) { receiver.setControllerPairs(track, source, pairs); });
    }

    std::function<juce::AudioProcessorEditor*(Processor&)> editorFactory;
};
} // namespace linqora::editor_core
