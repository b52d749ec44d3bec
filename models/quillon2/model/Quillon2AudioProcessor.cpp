#include "models/quillon2/model/Quillon2AudioProcessor.h"

#include "editor/components/capture/AudioRecorderCollection.h"
#include "editor/core/processor/PluginFilterFactory.h"
#include "editor/core/processor/ModelProcessorParts.h"
#include "models/quillon2/model/data/ParameterMaps.h"

#include <vector>

namespace linqora::quillon2
{
// The build sets the types from the deliverable's identity row (builds/identities).
std::set<int> getCompatibleProductTypes() { return {LINQORA_QUILLON_II_PRODUCT_TYPES}; }

juce::StringArray getQuillon2BusNames()
{
    return editor_core::trackBusNames(Quillon2AudioProcessor::kTracks, {"Delay", "Reverb", "Chorus", "External Input"});
}

std::set<int> getQuillon2StereoBuses()
{
    return editor_core::everyBus(getQuillon2BusNames());
}

editor_core::CommonAudioProcessor::Config Quillon2AudioProcessor::quillon2Config(Config config)
{
    // Before the interface exists: its notifications and records need the maps.
    buildParameterMaps();
    config.modelName = "Quillon II";
    config.outputBusNames = getQuillon2BusNames();
    config.stereoOutputBuses = getQuillon2StereoBuses();
    config.trackCount = kTracks;
    // Every track takes the host's controllers.
    config.realtimeControllerTracks = kTracks;
    config.modelFactory = [](editor_core::LqAsyncDataWorker& worker, editor_link::JobExecutor& jobs) {
        return std::make_unique<Ferrowane::Quillon2Interface>(worker, jobs);
    };
    // The standalone program records what the unit streams, one file per bus.
    if (! config.recorderFactory)
        config.recorderFactory = editor_capture::AudioRecorderCollection::factory();
    return config;
}

Quillon2AudioProcessor::Quillon2AudioProcessor(Config config, std::shared_ptr<editor_core::PluginState> pluginState,
                                               std::shared_ptr<foundation::GlobalPreferencesIfc> preferences,
                                               std::unique_ptr<editor_core::ProcessorDeviceLink> deviceLink,
                                               Options options)
    : SynthAudioProcessor(quillon2Config(std::move(config)), std::move(pluginState), std::move(preferences),
                          std::move(deviceLink)),
      device(dynamic_cast<Ferrowane::Quillon2Interface&>(*getModelInterface())),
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

Quillon2AudioProcessor::~Quillon2AudioProcessor()
{
    modulation.stopTimers();
    // The data objects the jobs use stay until every job has ended.
    stopJobsAndWait();
    privateDataDecoder->stop();
    clearWeakReferences();
    // The decoder that reads the caches has stopped.
    modulation.dropCaches();
    privateDataDecoder.reset();
}

void Quillon2AudioProcessor::registerHostParameters()
{
    auto& kit = getKit();
    std::vector<HostParameterSource> sources;
    for (int track = 0; track < kTracks; ++track)
        sources.push_back({kit.getSound(track), track, "T" + juce::String(track + 1) + " "});
    sources.push_back({kit.getFx(), Ferrowane::Quillon2Interface::kFxTrack, "FX "});
    sources.push_back({kit, -1, ""});
    sources.push_back({getSettings(), -1, ""});
    registerHostParameterPasses(sources);
}

void Quillon2AudioProcessor::createModulatorCaches()
{
    auto& kit = getKit();
    modulation.createCaches(
        *this, [&kit](int track) -> Ferrowane::Sound& { return kit.getSound(track); }, Ferrowane::Sound::modulationSources(),
        PrivateDataReceiver::kFirstControllerSource, PrivateDataReceiver::kControllerSources,
        [this](int track, int source, auto pairs) { receiver.setControllerPairs(track, source, pairs); });
}

juce::StringArray Quillon2AudioProcessor::getDeviceChannelNames()
{
    return {"Main L", "Main R", "Delay L", "Delay R", "Reverb L", "Reverb R", "Chorus L", "Chorus R"};
}

juce::AudioProcessorEditor* Quillon2AudioProcessor::createEditor()
{
    return editor_core::makeModelEditor(editorFactory, *this);
}

// --- the factory ---------------------------------------------------------------------

juce::AudioProcessor* createPluginFilter(Quillon2ProcessorOptions options)
{
    return editor_core::makePluginFilter<Quillon2AudioProcessor>(getCompatibleProductTypes(), std::move(options));
}
} // namespace linqora::quillon2
