#include "models/quillon/model/QuillonAudioProcessor.h"

#include "editor/components/capture/AudioRecorderCollection.h"
#include "editor/core/processor/ModelProcessorParts.h"
#include "editor/core/processor/PluginFilterFactory.h"
#include "models/quillon/model/data/ParameterMaps.h"

namespace linqora::quillon
{
// The build sets the types from the deliverable's identity row (builds/identities).
std::set<int> getCompatibleProductTypes() { return {LINQORA_QUILLON_PRODUCT_TYPES}; }

juce::StringArray getQuillonBusNames() { return editor_core::trackBusNames(Quillon::kTracks, {"Input"}); }

editor_core::CommonAudioProcessor::Config QuillonAudioProcessor::quillonConfig(Config config)
{
    // Before the interface exists: its notifications and records need the maps.
    buildParameterMaps();
    config.modelName = "Quillon";
    config.outputBusNames = getQuillonBusNames();
    config.stereoOutputBuses = kQuillonStereoBuses;
    config.trackCount = kTracks;
    config.realtimeControllerTracks = kRealtimeControllerTracks;
    // The unit takes no sidechain signals.
    config.sidechainInputs = false;
    config.modelFactory = [](editor_core::LqAsyncDataWorker& worker, editor_link::JobExecutor& jobs) {
        return std::make_unique<Quillon::QuillonInterface>(worker, jobs);
    };
    // The standalone program records what the unit streams, one file per bus.
    if (! config.recorderFactory)
        config.recorderFactory = editor_capture::AudioRecorderCollection::factory();
    return config;
}

QuillonAudioProcessor::QuillonAudioProcessor(Config config, std::shared_ptr<editor_core::PluginState> pluginState,
                                             std::shared_ptr<foundation::GlobalPreferencesIfc> preferences,
                                             std::unique_ptr<editor_core::ProcessorDeviceLink> deviceLink,
                                             Options options)
    : KitModelProcessor(quillonConfig(std::move(config)), std::move(pluginState), std::move(preferences),
                        std::move(deviceLink), std::move(options),
                        {Quillon::Fx::kTrack, nullptr, kModulationEntries,
                         editor_core::KitProcessorParts::RangeReaders::panelTimers})
{
    componentsModel = makeQuillonComponentsModel(*this);
}

QuillonAudioProcessor::~QuillonAudioProcessor() = default;

// --- the factory ---------------------------------------------------------------------

juce::AudioProcessor* createPluginFilter(QuillonProcessorOptions options)
{
    return editor_core::makePluginFilter<QuillonAudioProcessor>(getCompatibleProductTypes(), std::move(options));
}
} // namespace linqora::quillon
