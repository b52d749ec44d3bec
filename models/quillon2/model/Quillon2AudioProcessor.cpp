/*
 * Supplies what sets this model apart from the shared kit processor: the configuration the base is
 * built from, the components model and the plug-in factory. createPluginFilter passes its options
 * to makePluginFilter, and the constructor runs its config through quillon2Config before the base
 * class sees it. The bus names are the one list from which the stereo set is also derived.
 */
#include "models/quillon2/model/Quillon2AudioProcessor.h"

#include "editor/components/capture/AudioRecorderCollection.h"
#include "editor/core/processor/PluginFilterFactory.h"
#include "editor/core/processor/ModelProcessorParts.h"
#include "models/quillon2/model/data/ParameterMaps.h"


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

// Static, because it runs while the base class's arguments are evaluated, when the processor
// itself is not yet built.
editor_core::CommonAudioProcessor::Config Quillon2AudioProcessor::quillon2Config(Config config)
{
    // Before the interface exists: its notifications and records need the maps.
    buildParameterMaps();
    // The fields set from here to the model factory replace the caller's; a recorder factory
    // already set is kept.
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
    : KitModelProcessor(quillon2Config(std::move(config)), std::move(pluginState), std::move(preferences),
                        std::move(deviceLink), std::move(options),
                        {Ferrowane::Quillon2Interface::kFxTrack, &Ferrowane::Sound::modulationSources(),
                         kModulationEntries})
{
    // Made last: its callbacks reach the processor's kit, settings and interface, which exist only
    // once the base is built.
    componentsModel = makeQuillon2ComponentsModel(*this);
}

Quillon2AudioProcessor::~Quillon2AudioProcessor() = default;

juce::StringArray Quillon2AudioProcessor::getDeviceChannelNames()
{
    // Four left and right pairs; the External Input bus is not offered here.
    return {"Main L", "Main R", "Delay L", "Delay R", "Reverb L", "Reverb R", "Chorus L", "Chorus R"};
}

// --- the factory ---------------------------------------------------------------------

juce::AudioProcessor* createPluginFilter(Quillon2ProcessorOptions options)
{
    return editor_core::makePluginFilter<Quillon2AudioProcessor>(getCompatibleProductTypes(), std::move(options));
}
} // namespace linqora::quillon2
