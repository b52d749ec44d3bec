/*
 * Completes the caller's configuration with the model's name, buses, track counts and model
 * factory before the shared kit processor is constructed from it, then adds the component model
 * and the legacy import hook. That hook hands a saved state to the shared import code along with a
 * converter, which reads the version word first and then rewrites the old image in the unit's
 * layout. Host parameters and channel names are supplied as plain lists.
 */
#include "models/brennic/model/BrennicAudioProcessor.h"

#include "editor/components/capture/AudioRecorderCollection.h"
#include "editor/core/processor/ModelProcessorParts.h"
#include "editor/core/processor/PluginFilterFactory.h"
#include "models/brennic/model/data/LegacyImage.h"
#include "models/brennic/model/data/ParameterMaps.h"

namespace linqora::brennic
{
// The build sets the types from the deliverable's identity row (builds/identities).
std::set<int> getCompatibleProductTypes() { return {LINQORA_BRENNIC_PRODUCT_TYPES}; }

juce::StringArray getBrennicBusNames() { return {"Main", "Track 1", "Track 2", "Track 3", "Track 4", "Input"}; }

// Runs while the base class's constructor arguments are being evaluated, so it is static and can't
// touch the processor. It reads only modelName from the options, so it doesn't matter whether
// editorFactory has already been moved out of them.
editor_core::CommonAudioProcessor::Config BrennicAudioProcessor::brennicConfig(Config config, const Options& options)
{
    // Before the data objects exist: records and notifications need the maps.
    buildParameterMaps();
    // An empty name falls back too, so a caller that clears modelName still gets "Brennic".
    config.modelName = options.modelName.isNotEmpty() ? options.modelName : juce::String("Brennic");
    config.outputBusNames = getBrennicBusNames();
    // These are indexes into the bus names: 0 is "Main" and 5 is "Input". With the four mono
    // tracks between them that makes 2 + 4 + 2 = 8 channels, so reordering the names means
    // changing this set.
    config.stereoOutputBuses = kBrennicStereoBuses;
    config.trackCount = kTracks;
    config.realtimeControllerTracks = kRealtimeControllerTracks;
    // Captures nothing, so it can be called after this function has returned.
    config.modelFactory = [](editor_core::LqAsyncDataWorker& worker, editor_link::JobExecutor& jobs) {
        return std::make_unique<Brennic::BrennicInterface>(worker, jobs);
    };
    // The standalone program records what the unit streams, one file per bus.
    if (! config.recorderFactory)
        config.recorderFactory = editor_capture::AudioRecorderCollection::factory();
    return config;
}

BrennicAudioProcessor::BrennicAudioProcessor(Config config, std::shared_ptr<editor_core::PluginState> pluginState,
                                             std::shared_ptr<foundation::GlobalPreferencesIfc> preferences,
                                             std::unique_ptr<editor_core::ProcessorDeviceLink> deviceLink,
                                             Options options)
    : KitProcessorBase(brennicConfig(std::move(config), options), std::move(pluginState), std::move(preferences),
                       std::move(deviceLink), std::move(options.editorFactory), Brennic::Fx::kTrack)
{
    componentsModel = std::make_unique<BrennicComponentsModel>(*this);
    // The pluginState parameter has been moved from by now, hence the getter. A state of another
    // type gets no legacy import.
    if (auto state = std::dynamic_pointer_cast<editor_core::SynthPluginState>(getPluginState()))
        state->setLegacyImport(&BrennicAudioProcessor::readLegacyTotalRecallData);
}

BrennicAudioProcessor::~BrennicAudioProcessor() = default;

juce::StringArray BrennicAudioProcessor::getDeviceChannelNames()
{
    // The main pair takes two entries here, so "Track 1" is at index 2, not 1 as in the bus names.
    return {"Main L", "Main R", "Track 1", "Track 2", "Track 3", "Track 4"};
}

std::vector<BrennicAudioProcessor::HostParameterSource>
BrennicAudioProcessor::hostParameterSources(Brennic::BrennicInterface& device, int fxTrack)
{
    auto sources = kitHostParameterSources(device, fxTrack, 0);
    sources.push_back({device.getKit().getCv(), Brennic::Cv::kTrack, "CV "});
    return sources;
}

// --- the legacy total recall image ---------------------------------------------------

editor_core::LegacyImageConversion BrennicAudioProcessor::convertLegacyImage(std::span<const uint8_t> legacy,
                                                                            std::span<uint8_t> image)
{
    // The old plug-in wrote the image as the computer held it, version word
    // included.
    const auto version = editor_core::legacyVersionWord(legacy, Brennic::kLegacyImageVersionOffset);
    // Must come before the conversion: it guards both the dereference of version and first<>,
    // which needs that many bytes in the image.
    if (! version || image.size() != Brennic::kLegacyImageSize)
        return {editor_core::LegacyImageVerdict::tooShort, 0};
    return editor_core::legacyConversionOf(
        Brennic::convertByteOrderByVersion(legacy, image.first<Brennic::kLegacyImageSize>()), *version);
}

bool BrennicAudioProcessor::readLegacyTotalRecallData(editor_core::SynthPluginState& state,
                                                      juce::ValueTree& settings)
{
    // The size is the same constant convertLegacyImage requires of its destination.
    return editor_core::importLegacyTotalRecallData(state, settings, &BrennicAudioProcessor::convertLegacyImage,
                                                    Brennic::kLegacyImageSize);
}

// --- the factory ---------------------------------------------------------------------

juce::AudioProcessor* createPluginFilter(BrennicProcessorOptions options)
{
    return editor_core::makePluginFilter<BrennicAudioProcessor>(getCompatibleProductTypes(), std::move(options));
}
} // namespace linqora::brennic
