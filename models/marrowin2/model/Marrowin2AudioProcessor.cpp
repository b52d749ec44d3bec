#include "models/marrowin2/model/Marrowin2AudioProcessor.h"

#include "editor/components/capture/AudioRecorderCollection.h"
#include "editor/core/processor/PluginFilterFactory.h"
#include "models/marrowin2/model/data/ParameterMaps.h"

#include <vector>

namespace linqora::marrowin2
{
// The build sets the types from the deliverable's identity row (builds/identities).
std::set<int> getCompatibleProductTypes() { return {LINQORA_MARROWIN_II_PRODUCT_TYPES}; }

juce::StringArray getMarrowin2BusNames()
{
    return editor_core::trackBusNames(Marrowin2AudioProcessor::kTracks,
                                      {"Delay", "Reverb", "Chorus", "External Input"});
}

std::set<int> getMarrowin2StereoBuses()
{
    return editor_core::everyBus(getMarrowin2BusNames());
}

editor_core::CommonAudioProcessor::Config Marrowin2AudioProcessor::marrowin2Config(Config config)
{
    // Before the interface exists: its notifications and records need the maps.
    buildParameterMaps();
    config.modelName = "Marrowin II";
    config.outputBusNames = getMarrowin2BusNames();
    config.stereoOutputBuses = getMarrowin2StereoBuses();
    config.trackCount = kTracks;
    // Every track takes the host's controllers.
    config.realtimeControllerTracks = kTracks;
    config.modelFactory = [](editor_core::LqAsyncDataWorker& worker, editor_link::JobExecutor& jobs) {
        return std::make_unique<Ferrowane::Marrowin2Interface>(worker, jobs);
    };
    // The standalone program records what the unit streams, one file per bus.
    if (! config.recorderFactory)
        config.recorderFactory = editor_capture::AudioRecorderCollection::factory();
    return config;
}

Marrowin2AudioProcessor::Marrowin2AudioProcessor(Config config,
                                                 std::shared_ptr<editor_core::PluginState> pluginState,
                                                 std::shared_ptr<foundation::GlobalPreferencesIfc> preferences,
                                                 std::unique_ptr<editor_core::ProcessorDeviceLink> deviceLink,
                                                 Options options)
    : SynthAudioProcessor(marrowin2Config(std::move(config)), std::move(pluginState), std::move(preferences),
                          std::move(deviceLink)),
      device(dynamic_cast<Ferrowane::Marrowin2Interface&>(*getModelInterface())),
      editorFactory(std::move(options.editorFactory))
{
    privateDataDecoder =
        std::make_unique<Decoder>(getPrivateDataQueue(), [this](const Packet& packet) { processPacket(packet); });
    registerHostParameters();
    createModulatorCaches();
    if (options.startDecoderThread)
        privateDataDecoder->start();
    // The host's notes of channels 1..16 go to the unit's tracks.
    setNoteChannelRange(1, kTracks + 1);
    modulation.startTimers();
}

Marrowin2AudioProcessor::~Marrowin2AudioProcessor()
{
    modulation.stopTimers();
    // The data objects the jobs use stay until every job has ended, however
    // long that takes: a job dropped after a time-out would use them freed.
    stopJobsAndWait();
    privateDataDecoder->stop();
    clearWeakReferences();
    // The decoder that reads the caches has stopped.
    modulation.dropCaches();
    privateDataDecoder.reset();
}

void Marrowin2AudioProcessor::registerHostParameters()
{
    auto& kit = getKit();
    std::vector<HostParameterSource> sources;
    for (int track = 0; track < kTracks; ++track)
        sources.push_back({kit.getSound(track), track, "T" + juce::String(track + 1) + " "});
    sources.push_back({kit.getFx(), Ferrowane::Fx::kTrackIndex, "FX "});
    sources.push_back({kit, -1, ""});
    sources.push_back({getSettings(), -1, ""});
    registerHostParameterPasses(sources);
}

void Marrowin2AudioProcessor::createModulatorCaches()
{
    auto& kit = getKit();
    modulation.createCaches(
        *this, [&kit](int track) -> Ferrowane::Sound& { return kit.getSound(track); },
        quillon2::soundModulationSources(), PrivateDataReceiver::kFirstControllerSource,
        PrivateDataReceiver::kControllerSources,
        [this](int track, int source, auto pairs) { receiver.setControllerPairs(track, source, pairs); });
}

juce::AudioProcessorEditor* Marrowin2AudioProcessor::createEditor()
{
    return editor_core::makeModelEditor(editorFactory, *this);
}

// --- the factory ---------------------------------------------------------------------

juce::AudioProcessor* createPluginFilter(Marrowin2ProcessorOptions options)
{
    return editor_core::makePluginFilter<Marrowin2AudioProcessor>(getCompatibleProductTypes(), std::move(options));
}
} // namespace linqora::marrowin2
