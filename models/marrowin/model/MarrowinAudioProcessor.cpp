/*
 * Sets up the shared kit processor for this model. The constructor passes the caller's
 * configuration through marrowinConfig, which fills in the model's buses, tracks and interface
 * factory, before handing it to the base class. createPluginFilter is the entry point that builds
 * the processor together with the accepted product types.
 */
#include "models/marrowin/model/MarrowinAudioProcessor.h"

#include "editor/components/capture/AudioRecorderCollection.h"
#include "editor/core/processor/PluginFilterFactory.h"
#include "editor/core/processor/ModelProcessorParts.h"
#include "models/marrowin/model/RealtimeControllers.h"
#include "models/marrowin/model/data/ParameterMaps.h"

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
    // Derived from the name list, so a bus added there becomes stereo without a change here.
    return editor_core::everyBus(getMarrowinBusNames());
}

editor_core::CommonAudioProcessor::Config MarrowinAudioProcessor::marrowinConfig(Config config)
{
    // Before the interface exists: its notifications and records need the maps.
    buildParameterMaps();
    // These assignments replace whatever the caller supplied. The recorder factory further down is
    // different: one already set is kept, and the default is used only when there is none.
    config.modelName = "Marrowin";
    config.outputBusNames = getMarrowinBusNames();
    config.stereoOutputBuses = getMarrowinStereoBuses();
    config.trackCount = kTracks;
    config.realtimeControllerTracks = kRealtimeControllerTracks;
    // Captures nothing and gets the worker and executor as arguments, so it can run after this
    // function has returned.
    config.modelFactory = [](editor_core::LqAsyncDataWorker& worker, editor_link::JobExecutor& jobs) {
        return std::make_unique<Marrowin::MarrowinInterface>(worker, jobs);
    };
    // The standalone program records what the unit streams, one file per bus.
    if (! config.recorderFactory)
        config.recorderFactory = editor_capture::AudioRecorderCollection::factory();
    return config;
}

// marrowinConfig is static because it runs while the base's arguments are being prepared, before
// any part of the object exists. The components model takes a reference to the processor, so it is
// made in the body, once the base is complete.
MarrowinAudioProcessor::MarrowinAudioProcessor(Config config, std::shared_ptr<editor_core::PluginState> pluginState,
                                               std::shared_ptr<foundation::GlobalPreferencesIfc> preferences,
                                               std::unique_ptr<editor_core::ProcessorDeviceLink> deviceLink,
                                               Options options)
    : KitModelProcessor(marrowinConfig(std::move(config)), std::move(pluginState), std::move(preferences),
                        std::move(deviceLink), std::move(options),
                        {Marrowin::Fx::kTrackIndex, &Marrowin::soundModulationSources(), kModulationSlots})
{
    // The tag panel and the sound browser's face of the model.
    componentsModel = makeMarrowinComponentsModel(*this);
}

MarrowinAudioProcessor::~MarrowinAudioProcessor() = default;

// --- the factory ---------------------------------------------------------------------

juce::AudioProcessor* createPluginFilter(MarrowinProcessorOptions options)
{
    return editor_core::makePluginFilter<MarrowinAudioProcessor>(getCompatibleProductTypes(), std::move(options));
}
} // namespace linqora::marrowin
