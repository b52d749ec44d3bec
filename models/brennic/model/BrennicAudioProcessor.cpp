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

editor_core::CommonAudioProcessor::Config BrennicAudioProcessor::brennicConfig(Config config, const Options& options)
{
    // Before the data objects exist: records and notifications need the maps.
    buildParameterMaps();
    config.modelName = options.modelName.isNotEmpty() ? options.modelName : juce::String("Brennic");
    config.outputBusNames = getBrennicBusNames();
    config.stereoOutputBuses = kBrennicStereoBuses;
    config.trackCount = kTracks;
    config.realtimeControllerTracks = kRealtimeControllerTracks;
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
    : SynthAudioProcessor(brennicConfig(std::move(config), options), std::move(pluginState), std::move(preferences),
                          std::move(deviceLink)),
      device(dynamic_cast<Brennic::BrennicInterface&>(*getModelInterface())),
      editorFactory(std::move(options.editorFactory))
{
    registerHostParameters();
    // The host's notes of channels 1..4 go to the unit's synth tracks.
    setNoteChannelRange(1, kTracks + 1);
    if (auto state = std::dynamic_pointer_cast<editor_core::SynthPluginState>(getPluginState()))
        state->setLegacyImport(&BrennicAudioProcessor::readLegacyTotalRecallData);
}

BrennicAudioProcessor::~BrennicAudioProcessor() { shutdownOnce(); }

void BrennicAudioProcessor::shutdownOnce()
{
    // A job abandoned while it still ran would go on using the interface and
    // data objects that the bases destroy next: the end waits for it.
    std::call_once(shutdown, [this] {
        stopJobsAndWait();
        clearWeakReferences();
    });
}

juce::StringArray BrennicAudioProcessor::getDeviceChannelNames()
{
    return {"Main L", "Main R", "Track 1", "Track 2", "Track 3", "Track 4"};
}

void BrennicAudioProcessor::registerHostParameters()
{
    // The kit's and the settings' parameters that name no track of their own
    // count as track 0's.
    auto& kit = device.getKit();
    std::vector<HostParameterSource> sources;
    for (int track = 0; track < kTracks; ++track)
        sources.push_back({kit.getSound(track), track, "T" + juce::String(track + 1) + " "});
    sources.push_back({kit.getFx(), Brennic::Fx::kTrack, "FX "});
    sources.push_back({kit, 0, ""});
    sources.push_back({device.getSettings(), 0, ""});
    sources.push_back({kit.getCv(), Brennic::Cv::kTrack, "CV "});
    registerHostParameterPasses(sources);
}

juce::AudioProcessorEditor* BrennicAudioProcessor::createEditor()
{
    return editor_core::makeModelEditor(editorFactory, *this);
}

// --- the legacy total recall image ---------------------------------------------------

editor_core::LegacyImageConversion BrennicAudioProcessor::convertLegacyImage(std::span<const uint8_t> legacy,
                                                                            std::span<uint8_t> image)
{
    // The old plug-in wrote the image as the computer held it, version word
    // included.
    const auto version = editor_core::legacyVersionWord(legacy, Brennic::kLegacyImageVersionOffset);
    if (! version || image.size() != Brennic::kLegacyImageSize)
        return {editor_core::LegacyImageVerdict::tooShort, 0};
    return editor_core::legacyConversionOf(
        Brennic::convertByteOrderByVersion(legacy, image.first<Brennic::kLegacyImageSize>()), *version);
}

bool BrennicAudioProcessor::readLegacyTotalRecallData(editor_core::SynthPluginState& state,
                                                      juce::ValueTree& settings)
{
    return editor_core::importLegacyTotalRecallData(state, settings, &BrennicAudioProcessor::convertLegacyImage,
                                                    Brennic::kLegacyImageSize);
}

// --- the factory ---------------------------------------------------------------------

juce::AudioProcessor* createPluginFilter(BrennicProcessorOptions options)
{
    return editor_core::makePluginFilter<BrennicAudioProcessor>(getCompatibleProductTypes(), std::move(options));
}
} // namespace linqora::brennic
