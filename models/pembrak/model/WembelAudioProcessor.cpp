#include "models/pembrak/model/WembelAudioProcessor.h"

#include "editor/components/capture/AudioRecorderCollection.h"
#include "editor/core/processor/ModelProcessorParts.h"
#include "editor/core/processor/PluginFilterFactory.h"
#include "foundation/VostrelLogger.h"
#include "models/pembrak/model/data/ParameterMaps.h"

#include <vector>

namespace linqora::pembrak
{
namespace
{
// Slot 28 of a sound record: the filter frequency, which the LFO packets
// also move directly for tracks 1 to 8.
constexpr int kFilterFrequencySlot = 28;
constexpr int kFilterTracks = 8;
constexpr int kLfoTracks = 13;
constexpr int kSourceTracksPerPacket = 6;

// The source bytes of a type-2 or type-3 packet, in packet order: the
// source's key in the sound's map and its place in sourceValues.
struct PacketSource
{
    int key;
    int stateIndex;
};
constexpr PacketSource kPacketSources[] = {
    {Wembel::Sound::kPitchBend, LqRealtimeStates::kPitchBend},
    {Wembel::Sound::kModWheel, LqRealtimeStates::kModWheel},
    {Wembel::Sound::kBreath, LqRealtimeStates::kBreath},
    {Wembel::Sound::kAftertouch, LqRealtimeStates::kAftertouch},
    {Wembel::Sound::kVelocity, LqRealtimeStates::kVelocity},
    {Wembel::Sound::kKeyTracking, LqRealtimeStates::kKeyTracking},
};

float sourceValue(int key, int8_t byte)
{
    switch (key)
    {
        case Wembel::Sound::kPitchBend: return static_cast<float>(byte - 64) / 127.0f;
        case Wembel::Sound::kKeyTracking: return static_cast<float>(byte) * 16.0f / 127.0f;
        default: return static_cast<float>(byte) / 127.0f;
    }
}
} // namespace

// The build sets the types from the deliverable's identity row (builds/identities).
std::set<int> getCompatibleProductTypes() { return {LINQORA_PEMBRAK_PRODUCT_TYPES}; }

juce::StringArray getWembelBusNames()
{
    juce::StringArray names{"Main"};
    for (int track = 1; track <= 12; ++track)
        names.add("Track " + juce::String(track));
    names.add("FX track");
    names.add("Delay/Reverb");
    names.add("Input");
    return names;
}

editor_core::CommonAudioProcessor::Config WembelAudioProcessor::wembelConfig(Config config)
{
    // Before the interface exists: its notifications and records need the maps.
    buildParameterMaps();
    config.modelName = "Pembrak";
    config.outputBusNames = getWembelBusNames();
    config.stereoOutputBuses = kWembelStereoBuses;
    config.trackCount = kTracks;
    config.modelFactory = [](editor_core::LqAsyncDataWorker& worker, editor_link::JobExecutor& jobs) {
        return std::make_unique<Wembel::WembelInterface>(worker, jobs);
    };
    if (! config.recorderFactory)
        config.recorderFactory = editor_capture::AudioRecorderCollection::factory();
    return config;
}

WembelAudioProcessor::WembelAudioProcessor(Config config, std::shared_ptr<editor_core::PluginState> pluginState,
                                           std::shared_ptr<foundation::GlobalPreferencesIfc> preferences,
                                           std::unique_ptr<editor_core::ProcessorDeviceLink> deviceLink,
                                           Options options)
    : SynthAudioProcessor(wembelConfig(std::move(config)), std::move(pluginState), std::move(preferences),
                          std::move(deviceLink)),
      wembel(dynamic_cast<Wembel::WembelInterface*>(getModelInterface()))
{
    privateDataDecoder = std::make_unique<Decoder>(
        getPrivateDataQueue(), [this](const usb_audio_packet_device2host_t& p) { handlePrivateDataPacket(p); });
    registerHostParameters();
    auto& kit = wembel->getKit();
    for (int track = 0; track < kTracks; ++track)
        modulatorCaches[static_cast<size_t>(track)] = editor_core::makeControllerCaches(
            *this, kit.getSound(track), Wembel::Sound::modulationSourceMap(), Wembel::Sound::kVelocity,
            Wembel::Sound::kKeyTracking - Wembel::Sound::kVelocity + 1);
    if (options.startDecoderThread)
        privateDataDecoder->start();
    editorFactory = std::move(options.editorFactory);
    // The host's notes of channels 1..12 go to the unit's tracks.
    setNoteChannelRange(1, 13);
}

WembelAudioProcessor::~WembelAudioProcessor()
{
    // The data objects the jobs use stay until every job has ended.
    stopJobsAndWait();
    privateDataDecoder->stop();
    clearWeakReferences();
    for (auto& set : modulatorCaches)
        set.reset();
    privateDataDecoder.reset();
}

void WembelAudioProcessor::registerHostParameters()
{
    auto& kit = wembel->getKit();
    std::vector<HostParameterSource> sources;
    for (int track = 0; track < kTracks; ++track)
        sources.push_back({kit.getSound(track), track, "T" + juce::String(track + 1) + " "});
    sources.push_back({kit.getFx(), Wembel::Fx::kTrack, "FX "});
    sources.push_back({kit, -1, ""});
    sources.push_back({wembel->getSettings(), -1, ""});
    registerHostParameterPasses(sources);
}

juce::AudioProcessorEditor* WembelAudioProcessor::createEditor()
{
    return editor_core::makeModelEditor(editorFactory, *this);
}

// --- decoder thread ------------------------------------------------------------------

void WembelAudioProcessor::handlePrivateDataPacket(const usb_audio_packet_device2host_t& packet)
{
    const int32_t expected = expectedPacketNumber.load() + 1;
    expectedPacketNumber.store(expected);
    if (static_cast<uint32_t>(expected) != packet.packetNumber)
    {
        expectedPacketNumber.store(static_cast<int32_t>(packet.packetNumber));
        privateDataResync.store(true);
    }

    for (int i = 0; i < kLfoTracks; ++i)
        if ((packet.trigMask >> i) & 1)
            realtimeStates.trigActivity[static_cast<size_t>(i)].store(1.0f);

    if (privateDataResync.load())
    {
        if (packet.packetType != 0)
            return;
        foundation::getGlobalLogger()->info("Private data decoder resynchronized.");
        privateDataResync.store(false);
        for (auto& states : modulationStates)
            states.clearValues();
    }

    auto signedAt = [&packet](size_t offset) { return static_cast<int8_t>(packet.byteAt(offset)); };
    constexpr size_t base = usb_audio_packet_device2host_t::kContentOffset;
    switch (packet.packetType)
    {
        case 0:
        case 1:
        {
            const size_t lfo = packet.packetType;
            for (int i = 0; i < kLfoTracks; ++i)
            {
                const size_t at = base + 3 * static_cast<size_t>(i);
                realtimeStates.lfoOutputs[static_cast<size_t>(i)][lfo].store(signedAt(at));
                const int destination = packet.byteAt(at + 1);
                if (destination >= 1 && destination <= 71)
                    modulationStates[static_cast<size_t>(i)].addValue(destination,
                                                                      static_cast<float>(signedAt(at + 2)) / 127.0f);
            }
            for (int k = 0; k < kFilterTracks; ++k)
                modulationStates[static_cast<size_t>(k)].addValue(
                    kFilterFrequencySlot, static_cast<float>(signedAt(45 + static_cast<size_t>(k))) / 127.0f);
            break;
        }
        case 2:
        case 3:
        {
            const int firstTrack = packet.packetType == 2 ? 0 : kSourceTracksPerPacket;
            for (int j = 0; j < kSourceTracksPerPacket; ++j)
            {
                const int track = firstTrack + j;
                const auto& caches = *modulatorCaches[static_cast<size_t>(track)];
                auto& states = modulationStates[static_cast<size_t>(track)];
                for (size_t s = 0; s < std::size(kPacketSources); ++s)
                {
                    const auto& source = kPacketSources[s];
                    const float value = sourceValue(source.key, signedAt(base + 6 * static_cast<size_t>(j) + s));
                    realtimeStates.sourceValues[static_cast<size_t>(source.stateIndex)][static_cast<size_t>(track)]
                        .store(value);
                    const auto* cache = caches.getCache(source.key);
                    if (cache == nullptr)
                        continue;
                    for (size_t p = 0; p < cache->size(); ++p)
                    {
                        const int destination = cache->pair(p).destination.load();
                        if (destination >= 0 && destination < kModulationSlots)
                            states.addValue(destination, cache->pair(p).depth.load() * value);
                    }
                }
            }
            if (packet.packetType == 3)
                for (auto& states : modulationStates)
                    states.accumulate();
            break;
        }
        default: break;
    }
}

// --- the factory ---------------------------------------------------------------------

juce::AudioProcessor* createPluginFilter(WembelProcessorOptions options)
{
    return editor_core::makePluginFilter<WembelAudioProcessor>(getCompatibleProductTypes(), std::move(options));
}
} // namespace linqora::pembrak
