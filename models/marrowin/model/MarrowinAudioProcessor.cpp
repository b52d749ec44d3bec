#include "models/marrowin/model/MarrowinAudioProcessor.h"

#include "editor/components/capture/AudioRecorderCollection.h"
#include "editor/core/processor/PluginFilterFactory.h"
#include "editor/core/processor/ModelProcessorParts.h"
#include "models/marrowin/model/RealtimeControllers.h"
#include "models/marrowin/model/data/ParameterMaps.h"

#include <vector>

namespace linqora::marrowin
{
// The build sets the types from the deliverable's identity row (builds/identities).
std::set<int> getCompatibleProductTypes() { return {LINQORA_MARROWIN_PRODUCT_TYPES}; }

juce::StringArray getMarrowinBusNames()
{
    return editor_core::trackBusNames(MarrowinAudioProcessor::kTracks, {"Input"});
}

std::set<int> getMarrowinStereoBuses()
{
    return editor_core::everyBus(getMarrowinBusNames());
}

editor_core::CommonAudioProcessor::Config MarrowinAudioProcessor::marrowinConfig(Config config)
{
    // Before the interface exists: its notifications and records need the maps.
    buildParameterMaps();
    config.modelName = "Marrowin";
    config.outputBusNames = getMarrowinBusNames();
    config.stereoOutputBuses = getMarrowinStereoBuses();
    config.trackCount = kTracks;
    config.realtimeControllerTracks = kRealtimeControllerTracks;
    config.modelFactory = [](editor_core::LqAsyncDataWorker& worker, editor_link::JobExecutor& jobs) {
        return std::make_unique<Marrowin::MarrowinInterface>(worker, jobs);
    };
    // The standalone program records what the unit streams, one file per bus.
    if (! config.recorderFactory)
        config.recorderFactory = editor_capture::AudioRecorderCollection::factory();
    return config;
}

MarrowinAudioProcessor::MarrowinAudioProcessor(Config config, std::shared_ptr<editor_core::PluginState> pluginState,
                                               std::shared_ptr<foundation::GlobalPreferencesIfc> preferences,
                                               std::unique_ptr<editor_core::ProcessorDeviceLink> deviceLink,
                                               Options options)
    : SynthAudioProcessor(marrowinConfig(std::move(config)), std::move(pluginState), std::move(preferences),
                          std::move(deviceLink)),
      device(dynamic_cast<Marrowin::MarrowinInterface&>(*getModelInterface())),
      editorFactory(std::move(options.editorFactory))
{
    privateDataDecoder =
        std::make_unique<Decoder>(getPrivateDataQueue(), [this](const Packet& packet) { processPacket(packet); });
    registerHostParameters();
    createModulatorCaches();
    if (options.startDecoderThread)
        privateDataDecoder->start();
    // The host's notes of channels 1..4 go to the unit's tracks.
    setNoteChannelRange(1, kTracks + 1);
    modulation.startTimers();
}

MarrowinAudioProcessor::~MarrowinAudioProcessor()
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

void MarrowinAudioProcessor::registerHostParameters()
{
    auto& kit = getKit();
    std::vector<HostParameterSource> sources;
    for (int track = 0; track < kTracks; ++track)
        sources.push_back({kit.getSound(track), track, "T" + juce::String(track + 1) + " "});
    sources.push_back({kit.getFx(), Marrowin::Fx::kTrackIndex, "FX "});
    sources.push_back({kit, -1, ""});
    sources.push_back({getSettings(), -1, ""});
    registerHostParameterPasses(sources);
}

void MarrowinAudioProcessor::createModulatorCaches()
{
    auto& kit = getKit();
    modulation.createCaches(
        *this, [&kit](int track) -> Marrowin::Sound& { return kit.getSound(track); },
        Marrowin::soundModulationSources(),
        PrivateDataReceiver::kFirstControllerSource, PrivateDataReceiver::kControllerSources,
        [this](int track, int source, auto pairs) { receiver.setControllerPairs(track, source, pairs); });
}

juce::AudioProcessorEditor* MarrowinAudioProcessor::createEditor()
{
    return editor_core::makeModelEditor(editorFactory, *this);
}

// --- the factory ---------------------------------------------------------------------

juce::AudioProcessor* createPluginFilter(MarrowinProcessorOptions options)
{
    return editor_core::makePluginFilter<MarrowinAudioProcessor>(getCompatibleProductTypes(), std::move(options));
}
} // namespace linqora::marrowin
