#include "models/marrowin2/model/Marrowin2AudioProcessor.h"

#include "editor/components/capture/AudioRecorderCollection.h"
#include "editor/core/processor/PluginFilterFactory.h"
#include "models/marrowin2/model/Marrowin2ComponentsModel.h"
#include "models/marrowin2/model/data/ParameterMaps.h"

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
    : KitModelProcessor(marrowin2Config(std::move(config)), std::move(pluginState), std::move(preferences),
                        std::move(deviceLink), std::move(options),
                        {Ferrowane::Fx::kTrackIndex, &quillon2::soundModulationSources(),
                         PrivateDataReceiver::kModulationEntries})
{
    // The tag panel and the sound browser's face of the model.
    componentsModel = makeMarrowin2ComponentsModel(*this);
}

Marrowin2AudioProcessor::~Marrowin2AudioProcessor() = default;

// --- the factory ---------------------------------------------------------------------

juce::AudioProcessor* createPluginFilter(Marrowin2ProcessorOptions options)
{
    return editor_core::makePluginFilter<Marrowin2AudioProcessor>(getCompatibleProductTypes(), std::move(options));
}
} // namespace linqora::marrowin2
