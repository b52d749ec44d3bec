/*
 * Sets up the Pembrak's plug-in processor on the shared kit processor. wembelConfig runs while the
 * base class's arguments are being made: it builds the parameter maps, then fills in the model's
 * name, buses, track count and model factory. The constructor body adds the components model once
 * the base exists. createPluginFilter makes the finished processor from the build's product types
 * and the caller's options.
 */
#include "models/pembrak/model/WembelAudioProcessor.h"

#include "editor/components/capture/AudioRecorderCollection.h"
#include "editor/core/processor/ModelProcessorParts.h"
#include "editor/core/processor/PluginFilterFactory.h"
#include "models/pembrak/model/data/ParameterMaps.h"

namespace linqora::pembrak
{
// The build sets the types from the deliverable's identity row (builds/identities).
std::set<int> getCompatibleProductTypes() { return {LINQORA_PEMBRAK_PRODUCT_TYPES}; }

juce::StringArray getWembelBusNames()
{
    // The order counts, because kWembelStereoBuses picks buses by position: the three names given
    // here are buses 13, 14 and 15.
    return editor_core::trackBusNames(WembelAudioProcessor::kTracks, {"FX track", "Delay/Reverb", "Input"});
}

editor_core::CommonAudioProcessor::Config WembelAudioProcessor::wembelConfig(Config config)
{
    // Before the interface exists: its notifications and records need the maps.
    buildParameterMaps();
    config.modelName = "Pembrak";
    config.outputBusNames = getWembelBusNames();
    // Buses outside this set are mono: four stereo buses and twelve mono ones make the unit's
    // twenty channels.
    config.stereoOutputBuses = kWembelStereoBuses;
    config.trackCount = kTracks;
    // The interface keeps references to the worker and the executor, so both must outlive it.
    config.modelFactory = [](editor_core::LqAsyncDataWorker& worker, editor_link::JobExecutor& jobs) {
        return std::make_unique<Wembel::WembelInterface>(worker, jobs);
    };
    // A recorder factory already in the caller's config is kept.
    if (! config.recorderFactory)
        config.recorderFactory = editor_capture::AudioRecorderCollection::factory();
    return config;
}

WembelAudioProcessor::WembelAudioProcessor(Config config, std::shared_ptr<editor_core::PluginState> pluginState,
                                           std::shared_ptr<foundation::GlobalPreferencesIfc> preferences,
                                           std::unique_ptr<editor_core::ProcessorDeviceLink> deviceLink,
                                           Options options)
    : KitModelProcessor(wembelConfig(std::move(config)), std::move(pluginState), std::move(preferences),
                        std::move(deviceLink), std::move(options),
                        {Wembel::Fx::kTrack, &Wembel::Sound::modulationSourceMap(), kModulationSlots,
                         editor_core::KitProcessorParts::RangeReaders::panelTimers})
{
    // The model gets the processor by reference and asks it for the interface on each call, so
    // nothing is cached here.
    componentsModel = std::make_unique<WembelComponentsModel>(*this);
}

WembelAudioProcessor::~WembelAudioProcessor() = default;

// --- the factory ---------------------------------------------------------------------

juce::AudioProcessor* createPluginFilter(WembelProcessorOptions options)
{
    return editor_core::makePluginFilter<WembelAudioProcessor>(getCompatibleProductTypes(), std::move(options));
}
} // namespace linqora::pembrak
