#include "models/quillon/model/QuillonAudioProcessor.h"

#include "editor/components/capture/AudioRecorderCollection.h"
#include "editor/core/processor/ModelProcessorParts.h"
#include "editor/core/processor/PluginFilterFactory.h"
#include "models/quillon/model/data/ParameterMaps.h"

#include <vector>

namespace linqora::quillon
{
// The build sets the types from the deliverable's identity row (builds/identities).
std::set<int> getCompatibleProductTypes() { return {LINQORA_QUILLON_PRODUCT_TYPES}; }

juce::StringArray getQuillonBusNames()
{
    juce::StringArray names{"Main"};
    for (int track = 1; track <= Quillon::kTracks; ++track)
        names.add("Track " + juce::String(track));
    names.add("Input");
    return names;
}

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
    : SynthAudioProcessor(quillonConfig(std::move(config)), std::move(pluginState), std::move(preferences),
                          std::move(deviceLink)),
      device(dynamic_cast<Quillon::QuillonInterface&>(*getModelInterface())),
      editorFactory(std::move(options.editorFactory))
{
    privateDataDecoder = std::make_unique<Decoder>(getPrivateDataQueue(),
                                                   [this](const Packet& packet) { handlePrivateDataPacket(packet); });
    registerHostParameters();
    // The host's notes of channels 1..8 go to the unit's tracks.
    setNoteChannelRange(1, kTracks + 1);
    if (options.startDecoderThread)
        privateDataDecoder->start();
}

QuillonAudioProcessor::~QuillonAudioProcessor()
{
    // The data objects the jobs use stay until every job has ended.
    stopJobsAndWait();
    privateDataDecoder->stop();
    clearWeakReferences();
    privateDataDecoder.reset();
}

void QuillonAudioProcessor::registerHostParameters()
{
    auto& kit = getKit();
    std::vector<HostParameterSource> sources;
    for (int track = 0; track < kTracks; ++track)
        sources.push_back({kit.getSound(track), track, "T" + juce::String(track + 1) + " "});
    sources.push_back({kit.getFx(), Quillon::Fx::kTrack, "FX "});
    sources.push_back({kit, -1, ""});
    sources.push_back({getSettings(), -1, ""});
    registerHostParameterPasses(sources);
}

juce::AudioProcessorEditor* QuillonAudioProcessor::createEditor()
{
    return editor_core::makeModelEditor(editorFactory, *this);
}

// --- decoder thread ------------------------------------------------------------------

void QuillonAudioProcessor::handlePrivateDataPacket(const Packet& packet)
{
    for (int t = 0; t < kTracks; ++t)
    {
        const auto track = static_cast<size_t>(t);
        realtimeStates.samplePositions[track].store(packet.samplePositions[track]);
        if ((packet.trigMask >> t) & 1)
            realtimeStates.trigs[track].store(1.0f);
    }
    realtimeStates.compressorValue.store(packet.compressorValue);
    realtimeStates.lastTrigMask.store(packet.trigMask);

    auto amount = [](uint8_t byte) { return static_cast<float>(static_cast<int8_t>(byte)) / 127.0f; };
    for (int t = 0; t < kTracks; ++t)
    {
        const auto track = static_cast<size_t>(t);
        auto& states = modulationStates[track];
        if (packet.groupMode == 0)
        {
            const uint8_t* group = packet.groups + Packet::kGroupBytes * track;
            for (size_t lfo = 0; lfo < 2; ++lfo)
            {
                const uint8_t* part = group + 3 * lfo;
                realtimeStates.lfoValues[track][lfo].store(static_cast<int8_t>(part[0]));
                const int entry = part[1];
                // Entry 0 is none.
                if (entry >= 1 && entry < kModulationEntries)
                    states.addValue(entry, amount(part[2]));
            }
        }
        else if (packet.groupMode == 1)
        {
            states.addValue(kSecondModeEntry, amount(packet.groups[track]));
        }
        states.accumulate();
    }
    realtimeStates.frames.fetch_add(1);
}

// --- the factory ---------------------------------------------------------------------

juce::AudioProcessor* createPluginFilter(QuillonProcessorOptions options)
{
    return editor_core::makePluginFilter<QuillonAudioProcessor>(getCompatibleProductTypes(), std::move(options));
}
} // namespace linqora::quillon
