#include "models/brennic/model/BrennicAudioProcessor.h"

#include "editor/core/SynthPluginState.h"
#include "editor/core/processor/MachineParameter.h"
#include "editor/core/processor/testing/ModelProcessorRig.h"
#include "editor/core/tests/AllocationCounter.h"
#include "foundation/ReportPrint.h"
#include "foundation/SharedStateIdentifiers.h"
#include "foundation/testing/LogCapture.h"
#include "linqora/testing/WaitFor.h"
#include "models/brennic/model/data/LegacyImage.h"
#include "models/brennic/model/data/ParameterIdentifiers.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstring>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <thread>

namespace linqora::brennic
{
namespace
{
namespace ids = foundation::ids;
using Bytes = std::vector<uint8_t>;

template <typename Processor = BrennicAudioProcessor>
struct BasicRig : editor_core::testing::ModelProcessorRig<Processor>
{
    explicit BasicRig(std::shared_ptr<editor_core::SynthPluginState> state =
                          std::make_shared<editor_core::SynthPluginState>(getCompatibleProductTypes()),
                      BrennicProcessorOptions options = {})
        : editor_core::testing::ModelProcessorRig<Processor>(std::move(state), {}, std::move(options))
    {
    }
};
using BrennicRig = BasicRig<>;

// Keeps the name of every job posted through it.
class JobNamingProcessor : public BrennicAudioProcessor
{
public:
    using BrennicAudioProcessor::BrennicAudioProcessor;
    bool addJob(const std::string& name, std::function<JobStatus(juce::ThreadPoolJob*)> body) override
    {
        {
            const std::lock_guard lock(mutex);
            names.push_back(name);
        }
        return BrennicAudioProcessor::addJob(name, std::move(body));
    }
    std::vector<std::string> posted()
    {
        const std::lock_guard lock(mutex);
        return names;
    }

private:
    std::mutex mutex;
    std::vector<std::string> names;
};

TEST(BrennicAudioProcessor, SixBusesCarryTheUnitsChannelsMainAndInputAsPairs)
{
    BrennicRig rig;
    auto& p = *rig.processor;
    const juce::StringArray names{"Main", "Track 1", "Track 2", "Track 3", "Track 4", "Input"};
    ASSERT_EQ(p.getBusCount(false), names.size());
    const auto& entries = p.getBusEntries();
    ASSERT_EQ(entries.size(), 6u);
    const int offsets[] = {0, 2, 3, 4, 5, 6};
    for (int bus = 0; bus < names.size(); ++bus)
    {
        const bool pair = bus == 0 || bus == 5;
        EXPECT_EQ(p.getBus(false, bus)->getName(), names[bus]) << bus;
        EXPECT_EQ(entries[static_cast<size_t>(bus)].deviceChannelOffset, offsets[bus]) << bus;
        EXPECT_EQ(entries[static_cast<size_t>(bus)].stereo, pair) << bus;
    }
    // A host that makes the single buses mono gives the four tracks one channel each.
    const auto mono = editor_core::createBusesProperties(getBrennicBusNames(), kBrennicStereoBuses,
                                                         juce::AudioProcessor::wrapperType_VST3,
                                                         juce::PluginHostType::Reason, false);
    ASSERT_EQ(mono.outputs.size(), 6u);
    for (size_t bus = 0; bus < mono.outputs.size(); ++bus)
        EXPECT_EQ(mono.outputs[bus].defaultLayout.size(), bus == 0 || bus == 5 ? 2 : 1) << bus;
    EXPECT_EQ(p.getName(), "Brennic");
    EXPECT_EQ(p.getTrackCount(), 4);
    EXPECT_EQ(p.getDeviceChannelNames(),
              (juce::StringArray{"Main L", "Main R", "Track 1", "Track 2", "Track 3", "Track 4"}));
}

// --- host parameters -------------------------------------------------------------------

TEST(BrennicAudioProcessor, HostParametersComeGroupByGroupInSourceOrderWithTheCvTrackLast)
{
    BrennicRig rig;
    auto& p = *rig.processor;
    auto& kit = p.getKit();

    struct Expected
    {
        juce::String prefix;
        juce::Identifier id;
    };
    std::vector<Expected> expected;
    for (int group = 0;; ++group)
    {
        const size_t before = expected.size();
        for (int track = 0; track < BrennicAudioProcessor::kTracks; ++track)
            for (const auto& id : kit.getSound(track).getParameterIds(group))
                expected.push_back({"T" + juce::String(track + 1) + " ", id});
        for (const auto& id : kit.getFx().getParameterIds(group))
            expected.push_back({"FX ", id});
        for (const auto& id : kit.getParameterIds(group))
            expected.push_back({"", id});
        for (const auto& id : p.getSettings().getParameterIds(group))
            expected.push_back({"", id});
        for (const auto& id : kit.getCv().getParameterIds(group))
            expected.push_back({"CV ", id});
        if (expected.size() == before)
            break;
    }

    const auto& parameters = p.getParameters();
    ASSERT_EQ(parameters.size(), 539);
    ASSERT_EQ(static_cast<size_t>(parameters.size()), expected.size());
    std::set<juce::String> hostIds;
    for (size_t i = 0; i < expected.size(); ++i)
    {
        const auto* parameter = dynamic_cast<const editor_core::MachineParameter*>(parameters[static_cast<int>(i)]);
        ASSERT_NE(parameter, nullptr) << i;
        ASSERT_EQ(parameter->getIdentifier(), expected[i].id) << i;
        ASSERT_TRUE(parameter->getName(100).startsWith(expected[i].prefix)) << i << " " << parameter->getName(100);
        EXPECT_TRUE(hostIds.insert(parameter->getParameterID()).second)
            << "two host parameters share " << parameter->getParameterID();
    }

    // Where each source's run begins in the host's list.
    auto nameOf = [&](int i) { return parameters[i]->getName(100); };
    EXPECT_EQ(nameOf(0), "T1 Osc1 Coarse Tune");
    EXPECT_TRUE(nameOf(391).startsWith("T4 ")) << nameOf(391);
    EXPECT_TRUE(nameOf(392).startsWith("FX ")) << nameOf(392);
    EXPECT_TRUE(nameOf(448).startsWith("FX ")) << nameOf(448);
    EXPECT_EQ(dynamic_cast<const editor_core::MachineParameter*>(parameters[449])->getIdentifier(),
              kit.getParameterIds(0).front());
    EXPECT_EQ(dynamic_cast<const editor_core::MachineParameter*>(parameters[464])->getIdentifier(),
              p.getSettings().getParameterIds(0).front());
    EXPECT_TRUE(nameOf(470).startsWith("CV ")) << nameOf(470);
    EXPECT_TRUE(nameOf(538).startsWith("CV ")) << nameOf(538);
    bool fxLevel = false;
    for (int i = 449; i < 464; ++i)
        fxLevel = fxLevel || nameOf(i) == "T5 Level";
    EXPECT_TRUE(fxLevel) << "the kit's level of the FX track";
}

// --- the host's MIDI ---------------------------------------------------------------------

TEST(BrennicAudioProcessor, HostMidiBecomesTheUnitsNotesAndTheControllersOfItsFourTracks)
{
    struct Case
    {
        Bytes message;
        std::vector<std::vector<int>> sent; // realtimeSent's form
    };
    const Case cases[] = {
        // Channel 16: its note-ons with a velocity are the unit's notes, nothing else.
        {{0x9F, 36, 100}, {{3, 36}}},
        {{0x9F, 36, 0}, {}},
        {{0xBF, 1, 10}, {}},
        // Channels 5 to 15 carry nothing.
        {{0xB4, 1, 10}, {}},
        {{0xD5, 64}, {}},
        {{0xE6, 0, 64}, {}},
        // Channels 1 to 4: pressure 1, modulation wheel 2, pitch bend 4, breath 8.
        {{0xD0, 64}, {{2, 0, 1, 16384}}},
        {{0xB3, 1, 10}, {{2, 3, 2, 2560}}},
        {{0xE1, 0, 64}, {{2, 1, 4, 16384}}},
        {{0xE2, 0x7F, 0x7F}, {{2, 2, 4, 32766}}},
        {{0xB1, 2, 5}, {{2, 1, 8, 1280}}},
        {{0xB0, 7, 10}, {}},
        {{0x90, 60, 100}, {}},
        {{0xF8}, {}},
    };
    BrennicRig rig;
    for (const auto& c : cases)
    {
        SCOPED_TRACE(juce::String::toHexString(c.message.data(), static_cast<int>(c.message.size())).toStdString());
        const juce::MidiMessage message(c.message.data(), static_cast<int>(c.message.size()));
        const auto sent = rig.realtimeSentFor([&] {
            editor_core::testing::AllocationCounter allocations;
            rig.processor->handleHostMidiMessage(message);
            EXPECT_EQ(allocations.count(), 0u);
        });
        ASSERT_TRUE(sent.has_value());
        EXPECT_EQ(*sent, c.sent);
        // The unit takes six track slots: 2 bytes of mask and 10 a track.
        if (! c.sent.empty() && c.sent.front().front() == 2)
        {
            editor_core::testing::WireReader reader;
            reader.readAll(rig.realtimeFrames);
            bool found = false;
            for (const auto& t : reader.onChannel(0))
                if (t.header.type == editor_core::AsyncObjectType::kRealtimeController)
                {
                    EXPECT_EQ(t.payload.size(), 62u);
                    found = true;
                }
            EXPECT_TRUE(found);
        }
    }
}

// --- opening the unit --------------------------------------------------------------------

TEST(BrennicAudioProcessor, EveryOpenPostsTheTwentyTwoReadsInOrder)
{
    BasicRig<JobNamingProcessor> rig;
    std::vector<std::string> reads{"UpdateKit",      "UpdateKitNameListing", "UpdateActiveKitIndex",
                                   "UpdateSettings", "UpdateGlobals",        "UpdateSoundPool"};
    for (int bank = 0; bank < 16; ++bank)
        reads.push_back("UpdateSoundLibrary");
    ASSERT_EQ(reads.size(), 22u);

    rig.processor->deviceOpened();
    EXPECT_EQ(rig.processor->posted(), reads);
    auto& kit = rig.processor->getKit();
    EXPECT_TRUE(kit.isThreadRunning());
    EXPECT_TRUE(kit.getCv().isThreadRunning());
    EXPECT_TRUE(rig.processor->getBrennicInterface().getGlobals().isThreadRunning());

    // A second open: threads already running stay, every read is posted anew.
    rig.processor->deviceOpened();
    auto twice = reads;
    twice.insert(twice.end(), reads.begin(), reads.end());
    EXPECT_EQ(rig.processor->posted(), twice);
    rig.processor->deviceClosed();
    EXPECT_FALSE(kit.isThreadRunning());
}

// --- the end -----------------------------------------------------------------------------

TEST(BrennicAudioProcessor, ItsEndAsksARunningJobToStopAndWaitsForItBeforeTheDataObjectsGo)
{
    auto rig = std::make_unique<BrennicRig>();
    auto* processor = rig->processor.get();
    auto& kit = processor->getKit();
    std::atomic<bool> running{false};
    std::atomic<bool> ended{false};
    std::atomic<bool> sawKit{false};
    std::atomic<bool> lateJobTaken{false};
    ASSERT_TRUE(processor->addJob("Busy", [&, processor](juce::ThreadPoolJob* job) {
        running = true;
        // As a read waits for its record, until it is asked to stop.
        while (! job->shouldExit())
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        lateJobTaken = processor->addOneTimeJob("Late", [](juce::ThreadPoolJob*) {});
        // What a read applies when its wait ends: the kit and its tracks still exist.
        int value = 0;
        sawKit = kit.getCv().getValue(kit.getCv().getParameterIds(0).front(), value);
        ended = true;
        return juce::ThreadPoolJob::jobHasFinished;
    }));
    ASSERT_TRUE(testsupport::waitFor([&] { return running.load(); }));
    rig.reset();
    EXPECT_TRUE(ended.load()) << "the end returned before the job did";
    EXPECT_TRUE(sawKit.load());
    EXPECT_FALSE(lateJobTaken.load()) << "no job is taken once the end has begun";
}

// --- the editor and the factory ----------------------------------------------------------

TEST(BrennicAudioProcessor, ItsEditorIsTheStandInThatRunsTheUpdateTimer)
{
    BrennicRig rig;
    ASSERT_TRUE(rig.processor->hasEditor());
    std::unique_ptr<juce::AudioProcessorEditor> editor(rig.processor->createEditorIfNeeded());
    ASSERT_NE(editor, nullptr);
    EXPECT_GT(rig.updateTimerPeriod->load(), 0);
}

TEST(BrennicAudioProcessor, TheFactoryBuildsABrennicProcessorForTheIdentitysProductTypes)
{
    foundation::ScopedReportCapture quiet;
    {
        std::unique_ptr<juce::AudioProcessor> processor(createPluginFilter());
        auto* brennic = dynamic_cast<BrennicAudioProcessor*>(processor.get());
        ASSERT_NE(brennic, nullptr);
        EXPECT_EQ(brennic->getName(), "Brennic");
        EXPECT_EQ(brennic->getBusCount(false), 6);
        EXPECT_EQ(getCompatibleProductTypes(), (std::set<int>{2, 17}));
        EXPECT_EQ(brennic->getPluginState()->getCompatibleProductTypes(), (std::set<int>{2, 17}));
    }
    // A build of the same model under its own name.
    BrennicProcessorOptions options;
    options.modelName = "Halvern";
    std::unique_ptr<juce::AudioProcessor> named(createPluginFilter(std::move(options)));
    EXPECT_EQ(named->getName(), "Halvern");
}

// --- the legacy total recall image -------------------------------------------------------

// A legacy image of the version as an old plug-in kept it: every byte set
// from its position, the version word at +4 in the computer's order.
Bytes legacyImage(uint32_t version, size_t size)
{
    Bytes image(size);
    for (size_t i = 0; i < size; ++i)
        image[i] = static_cast<uint8_t>(i * 7 + 3);
    const uint32_t word = juce::ByteOrder::swapIfBigEndian(version);
    if (size >= 8)
        std::memcpy(image.data() + 4, &word, sizeof word);
    return image;
}

Bytes legacyImage(uint32_t version)
{
    const auto sections = Brennic::legacyImageSections(version);
    return legacyImage(version, sections ? sections->imageSize : Brennic::kLegacyImageSize);
}

juce::String base64Of(const Bytes& bytes) { return juce::MemoryBlock(bytes.data(), bytes.size()).toBase64Encoding(); }

juce::ValueTree settingsOf(const editor_core::SynthPluginState& state)
{
    return state.getState().getChildWithName(ids::PluginSettings);
}

Bytes storedImage(const editor_core::SynthPluginState& state)
{
    juce::MemoryBlock stored;
    if (! state.getTotalRecallData(stored))
        return {};
    const auto* data = static_cast<const uint8_t*>(stored.getData());
    return Bytes(data, data + stored.getSize());
}

TEST(BrennicLegacyTotalRecall, AnImageThatCannotBeVouchedForLeavesTheStateAsItWas)
{
    struct Case
    {
        const char* name;
        std::optional<juce::String> text; // none: no "TotalRecallData" at all
        std::string error;                // empty: silent
    };
    const Case cases[] = {
        {"no legacy property", std::nullopt, ""},
        {"not base 64", juce::String("garbage"), editor_core::kLegacyDecodeError},
        {"too short for its version word", base64Of({1, 2, 3, 4, 22, 0}), editor_core::kLegacyDecodeError},
        {"shorter than a version 22 image", base64Of(legacyImage(22, 100000)), editor_core::kLegacyDecodeError},
        {"version 23", base64Of(legacyImage(23, 4096)),
         "Legacy total recall image of unknown version 23 kept unconverted"},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        editor_core::SynthPluginState state(getCompatibleProductTypes());
        auto settings = settingsOf(state);
        if (c.text)
            settings.setProperty(ids::TotalRecallData, *c.text, nullptr);
        const auto before = settings.createCopy();

        foundation::testing::LogCapture log;
        bool imported = true;
        {
            const juce::ScopedLock lock(state.getLock());
            imported = BrennicAudioProcessor::readLegacyTotalRecallData(state, settings);
        }
        EXPECT_FALSE(imported);
        if (c.error.empty())
            EXPECT_TRUE(log.lines().empty()) << log.text();
        else
            EXPECT_EQ(log.count("error " + c.error), 1) << log.text();
        EXPECT_TRUE(settings.isEquivalentTo(before)) << "the legacy property is kept, nothing is stored";
        EXPECT_TRUE(storedImage(state).empty());
    }
}

TEST(BrennicLegacyTotalRecall, AVersion22ImageRestoredByTheHostIsStoredInTheUnitsByteOrder)
{
    const auto legacy = legacyImage(22);
    Bytes expected(Brennic::kLegacyImageSize);
    ASSERT_EQ(Brennic::convertByteOrderByVersion(legacy, std::span<uint8_t, Brennic::kLegacyImageSize>(expected)),
              Brennic::LegacyImageRefusal::none);

    BrennicRig rig;
    juce::ValueTree saved(ids::PluginSettings);
    juce::ValueTree child(ids::PluginSettings);
    child.setProperty(ids::TotalRecallData, base64Of(legacy), nullptr);
    child.setProperty(ids::TotalRecallSessionId, 77, nullptr);
    saved.appendChild(child, nullptr);
    juce::MemoryOutputStream chunk;
    saved.writeToStream(chunk);
    foundation::testing::LogCapture log;
    rig.processor->setStateInformation(chunk.getData(), static_cast<int>(chunk.getDataSize()));

    EXPECT_FALSE(log.has("error ")) << log.text();
    EXPECT_FALSE(settingsOf(*rig.state).hasProperty(ids::TotalRecallData));
    const auto stored = storedImage(*rig.state);
    ASSERT_EQ(stored.size(), Brennic::kLegacyImageSize);
    EXPECT_TRUE(stored == expected) << "the converted image itself, uncompressed";
    EXPECT_EQ(Bytes(stored.begin() + 4, stored.begin() + 8), (Bytes{0, 0, 0, 22}));
    EXPECT_TRUE(rig.state->hasTotalRecallSession());
}
} // namespace
} // namespace linqora::brennic
