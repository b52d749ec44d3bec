#include "models/torvasse/model/TorvasseAudioProcessor.h"

#include "editor/components/capture/AudioRecorderCollection.h"
#include "editor/core/processor/ModelProcessorParts.h"
#include "editor/core/processor/PluginFilterFactory.h"
#include "models/torvasse/model/TorvasseModelFactory.h"
#include "models/torvasse/model/data/ParameterMaps.h"
#include "models/torvasse/model/data/ProjectImage.h"


namespace linqora::torvasse
{
// The build sets the types from the deliverable's identity row (builds/identities).
std::set<int> getCompatibleProductTypes() { return {LINQORA_TORVASSE_PRODUCT_TYPES}; }

juce::StringArray getTorvasseBusNames()
{
    // Tracks 3/4, 7/8, 9/10 and 11/12 share one of the unit's channels each.
    return {"Main", "BD 1", "SD 2", "RS/CP 3/4", "BT 5", "LT 6", "MT/HT 7/8", "CH/OH 9/10", "CY/CB 11/12", "Input"};
}

editor_core::CommonAudioProcessor::Config TorvasseAudioProcessor::torvasseConfig(Config config)
{
    // Before the data objects exist: records and notifications need the maps.
    buildParameterMaps();
    config.modelName = "Torvasse";
    config.outputBusNames = getTorvasseBusNames();
    config.stereoOutputBuses = kTorvasseStereoBuses;
    config.trackCount = kTracks;
    config.modelFactory = makeTorvasseModel;
    // The standalone program records what the unit streams, one file per bus.
    if (! config.recorderFactory)
        config.recorderFactory = editor_capture::AudioRecorderCollection::factory();
    return config;
}

TorvasseAudioProcessor::TorvasseAudioProcessor(Config config, std::shared_ptr<editor_core::PluginState> pluginState,
                                               std::shared_ptr<foundation::GlobalPreferencesIfc> preferences,
                                               std::unique_ptr<editor_core::ProcessorDeviceLink> deviceLink,
                                               Options options)
    : KitProcessorBase(torvasseConfig(std::move(config)), std::move(pluginState), std::move(preferences),
                       std::move(deviceLink), std::move(options.editorFactory), Torvasse::Fx::kTrack)
{
    componentsModel = std::make_unique<TorvasseComponentsModel>(*this);
    if (auto state = std::dynamic_pointer_cast<editor_core::SynthPluginState>(getPluginState()))
        state->setLegacyImport(&TorvasseAudioProcessor::readLegacyTotalRecallData);
}

TorvasseAudioProcessor::~TorvasseAudioProcessor() = default;

juce::StringArray TorvasseAudioProcessor::getDeviceChannelNames()
{
    return {"Main L", "Main R", "Main FX L", "Main FX R", "BD", "SD", "RS/CP", "BT", "LT", "MT/HT", "CH/OH", "CY/CB"};
}

// --- the legacy total recall image ---------------------------------------------------

editor_core::LegacyImageConversion TorvasseAudioProcessor::convertLegacyImage(std::span<const uint8_t> legacy,
                                                                             std::span<uint8_t> image)
{
    // The old plug-in wrote the image as the computer held it, version word
    // included; the byte reversal of the conversion then gives the unit's
    // order.
    const auto version = editor_core::legacyVersionWord(legacy, Torvasse::kProjectImageVersionOffset);
    if (! version || image.size() != Torvasse::kProjectImageSize)
        return {editor_core::LegacyImageVerdict::tooShort, 0};
    return editor_core::legacyConversionOf(
        Torvasse::convertProjectImage(legacy, *version, image.first<Torvasse::kProjectImageSize>()), *version);
}

bool TorvasseAudioProcessor::readLegacyTotalRecallData(editor_core::SynthPluginState& state,
                                                       juce::ValueTree& settings)
{
    return editor_core::importLegacyTotalRecallData(state, settings, &TorvasseAudioProcessor::convertLegacyImage,
                                       Torvasse::kProjectImageSize);
}

// --- the factory ---------------------------------------------------------------------

juce::AudioProcessor* createPluginFilter(TorvasseProcessorOptions options)
{
    return editor_core::makePluginFilter<TorvasseAudioProcessor>(getCompatibleProductTypes(), std::move(options));
}
} // namespace linqora::torvasse
