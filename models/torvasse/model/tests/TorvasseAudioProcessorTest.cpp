#include "models/torvasse/model/TorvasseAudioProcessor.h"

#include "editor/core/SynthPluginState.h"
#include "editor/core/processor/MachineParameter.h"
#include "editor/core/processor/testing/ModelProcessorRig.h"
#include "editor/core/tests/AllocationCounter.h"
#include "foundation/ReportPrint.h"
#include "foundation/SharedStateIdentifiers.h"
#include "foundation/testing/LogCapture.h"
#include "linqora/testing/WaitFor.h"
#include "models/torvasse/model/data/ProjectImage.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <optional>
#include <string>
#include <thread>

namespace linqora::torvasse
{
namespace
{
namespace ids = foundation::ids;
using Bytes = std::vector<uint8_t>;

struct TorvasseRig : editor_core::testing::ModelProcessorRig<TorvasseAudioProcessor>
{
    explicit TorvasseRig(std::shared_ptr<editor_core::SynthPluginState> state =
                             std::make_shared<editor_core::SynthPluginState>(getCompatibleProductTypes()))
        : ModelProcessorRig(std::move(state), {})
    {
    }
};

TEST(TorvasseAudioProcessor, TenBusesCarryTheUnitsTwelveChannelsMainAndInputAsPairs)
{
    TorvasseRig rig;
    auto& p = *rig.processor;
    const juce::StringArray names{"Main", "BD 1",       "SD 2",        "RS/CP 3/4", "BT 5",
                                  "LT 6", "MT/HT 7/8", "CH/OH 9/10", "CY/CB 11/12", "Input"};
    ASSERT_EQ(p.getBusCount(false), names.size());
    const auto& entries = p.getBusEntries();
    ASSERT_EQ(entries.size(), 10u);
    const int offsets[] = {0, 2, 3, 4, 5, 6, 7, 8, 9, 10};
    for (int bus = 0; bus < names.size(); ++bus)
    {
        EXPECT_EQ(p.getBus(false, bus)->getName(), names[bus]) << bus;
        EXPECT_EQ(entries[static_cast<size_t>(bus)].deviceChannelOffset, offsets[bus]) << bus;
        EXPECT_EQ(entries[static_cast<size_t>(bus)].stereo, bus == 0 || bus == 9) << bus;
    }
    EXPECT_EQ(entries.back().deviceChannelOffset + 2, 12) << "the input pair ends the unit's channels";
    EXPECT_EQ(p.getName(), "Torvasse");
    EXPECT_EQ(p.getTrackCount(), 12);
}

TEST(TorvasseAudioProcessor, TheSidechainRoutingOffersTheUnitsTwelveInputs)
{
    TorvasseRig rig;
    EXPECT_EQ(rig.processor->getDeviceChannelNames(),
              (juce::StringArray{"Main L", "Main R", "Main FX L", "Main FX R", "BD", "SD", "RS/CP", "BT", "LT",
                                 "MT/HT", "CH/OH", "CY/CB"}));
}

// --- host parameters -------------------------------------------------------------------

TEST(TorvasseAudioProcessor, HostParametersComeGroupByGroupEachGroupInObjectOrder)
{
    TorvasseRig rig;
    auto& p = *rig.processor;
    auto& kit = p.getKit();

    // What the declarations make of the passes: every object's parameters of
    // group 0, then every object's of group 1, and so on up to the first
    // group that no object declares.
    struct Expected
    {
        juce::String prefix;
        juce::Identifier id;
    };
    std::vector<Expected> expected;
    std::optional<size_t> firstFx;
    std::vector<int> groupStarts;
    for (int group = 0;; ++group)
    {
        const size_t before = expected.size();
        for (int track = 0; track < TorvasseAudioProcessor::kTracks; ++track)
            for (const auto& id : kit.getSound(track).getParameterIds(group))
                expected.push_back({"T" + juce::String(track + 1) + " ", id});
        for (const auto& id : kit.getFx().getParameterIds(group))
        {
            if (! firstFx)
                firstFx = expected.size();
            expected.push_back({"FX ", id});
        }
        for (const auto& id : kit.getParameterIds(group))
            expected.push_back({"", id});
        for (const auto& id : p.getSettings().getParameterIds(group))
            expected.push_back({"", id});
        if (expected.size() == before)
            break;
        groupStarts.push_back(static_cast<int>(before));
    }
    ASSERT_GE(groupStarts.size(), 3u) << "the sounds declare three host groups";
    ASSERT_TRUE(firstFx.has_value());

    const auto& parameters = p.getParameters();
    ASSERT_EQ(static_cast<size_t>(parameters.size()), expected.size());
    for (size_t i = 0; i < expected.size(); ++i)
    {
        const auto* parameter = dynamic_cast<const editor_core::MachineParameter*>(parameters[static_cast<int>(i)]);
        ASSERT_NE(parameter, nullptr) << i;
        ASSERT_EQ(parameter->getIdentifier(), expected[i].id) << i;
        ASSERT_TRUE(parameter->getName(100).startsWith(expected[i].prefix)) << i << " " << parameter->getName(100);
    }
    auto nameOf = [&](size_t i) { return parameters[static_cast<int>(i)]->getName(100); };
    EXPECT_TRUE(nameOf(0).startsWith("T1 ")) << nameOf(0);
    EXPECT_TRUE(nameOf(*firstFx - 1).startsWith("T12 ")) << nameOf(*firstFx - 1);
    EXPECT_TRUE(nameOf(*firstFx).startsWith("FX ")) << nameOf(*firstFx);
    // A later group's sound parameters come only after every group-0 one.
    EXPECT_TRUE(nameOf(static_cast<size_t>(groupStarts[1])).startsWith("T")) << nameOf(groupStarts[1]);
    EXPECT_GT(static_cast<size_t>(groupStarts[1]), *firstFx);
}

// --- the host's MIDI ---------------------------------------------------------------------

TEST(TorvasseAudioProcessor, HostMidiBecomesTheUnitsNotesAndTheControllersOfItsTwelveTracks)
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
        {{0x8F, 36, 64}, {}},
        {{0xBF, 1, 10}, {}},
        // Channels 13 to 15 carry nothing.
        {{0xDC, 64}, {}},
        {{0xBD, 1, 10}, {}},
        {{0xEE, 0, 64}, {}},
        {{0x9C, 36, 100}, {}},
        // Channels 1 to 12: pressure 1, modulation wheel 2, pitch bend 4, breath 8.
        {{0xD0, 64}, {{2, 0, 1, 16384}}},
        {{0xB4, 1, 10}, {{2, 4, 2, 2560}}},
        {{0xE7, 0x7F, 0x7F}, {{2, 7, 4, 32766}}},
        {{0xEB, 0, 64}, {{2, 11, 4, 16384}}},
        {{0xBB, 2, 5}, {{2, 11, 8, 1280}}},
        {{0xB0, 7, 10}, {}},
        {{0x90, 60, 100}, {}},
        {{0xF8}, {}},
    };
    TorvasseRig rig;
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
    }
}

// --- the end -----------------------------------------------------------------------------

TEST(TorvasseAudioProcessor, ItsEndAsksARunningJobToStopAndWaitsForItBeforeTheDataObjectsGo)
{
    auto rig = std::make_unique<TorvasseRig>();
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
        // What a read applies when its wait ends: the kit still exists.
        int value = 0;
        sawKit = kit.getValue(Torvasse::Kit::getTrackLevelIdentifier(0), value);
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

TEST(TorvasseAudioProcessor, ItsEditorIsTheStandInThatRunsTheUpdateTimer)
{
    TorvasseRig rig;
    ASSERT_TRUE(rig.processor->hasEditor());
    std::unique_ptr<juce::AudioProcessorEditor> editor(rig.processor->createEditorIfNeeded());
    ASSERT_NE(editor, nullptr);
    EXPECT_GT(rig.updateTimerPeriod->load(), 0);
}

TEST(TorvasseAudioProcessor, TheFactoryBuildsATorvasseProcessorForTheIdentitysProductTypes)
{
    foundation::ScopedReportCapture quiet;
    std::unique_ptr<juce::AudioProcessor> processor(createPluginFilter());
    auto* torvasse = dynamic_cast<TorvasseAudioProcessor*>(processor.get());
    ASSERT_NE(torvasse, nullptr);
    EXPECT_EQ(torvasse->getName(), "Torvasse");
    EXPECT_EQ(torvasse->getBusCount(false), 10);
    EXPECT_EQ(getCompatibleProductTypes(), (std::set<int>{8, 20}));
    EXPECT_EQ(torvasse->getPluginState()->getCompatibleProductTypes(), (std::set<int>{8, 20}));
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
    const auto sections = Torvasse::projectImageSections(version);
    return legacyImage(version, sections ? sections->imageSize : Torvasse::kProjectImageSize);
}

juce::String base64Of(const Bytes& bytes)
{
    return juce::MemoryBlock(bytes.data(), bytes.size()).toBase64Encoding();
}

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

TEST(TorvasseLegacyTotalRecall, AnImageThatCannotBeVouchedForLeavesTheStateAsItWas)
{
    struct Case
    {
        const char* name;
        std::optional<juce::String> text; // none: no "TotalRecallData" at all
        std::string error;                // empty: silent
    };
    const Case cases[] = {
        {"no legacy property", std::nullopt, ""},
        {"empty text", juce::String(), editor_core::kLegacyExtractError},
        {"not base 64", juce::String("garbage"), editor_core::kLegacyDecodeError},
        {"a damaged byte count", juce::String("2000000000.AAAA"), editor_core::kLegacyDecodeError},
        {"too short for its version word", base64Of({1, 2, 3, 4, 8, 0}), editor_core::kLegacyDecodeError},
        {"shorter than a version 8 image", base64Of(legacyImage(8, 100000)), editor_core::kLegacyDecodeError},
        {"version 9", base64Of(legacyImage(9)), "Legacy total recall image of unknown version 9 kept unconverted"},
        // The version word is read in the computer's order, not the unit's.
        {"version 8 written big-endian", base64Of(legacyImage(0x08000000u, legacyImage(8).size())),
         "Legacy total recall image of unknown version 134217728 kept unconverted"},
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
            imported = TorvasseAudioProcessor::readLegacyTotalRecallData(state, settings);
        }
        EXPECT_FALSE(imported);
        if (c.error.empty())
            EXPECT_TRUE(log.lines().empty()) << log.text();
        else
            EXPECT_EQ(log.count("error " + c.error), 1) << log.text();
        EXPECT_TRUE(settings.isEquivalentTo(before)) << "the legacy property is kept, nothing is stored";
        EXPECT_EQ(settings.hasProperty(ids::TotalRecallData), c.text.has_value());
        EXPECT_TRUE(storedImage(state).empty());
    }
}

TEST(TorvasseLegacyTotalRecall, AGoodImageIsStoredRawInTheUnitsByteOrderAndTheLegacyPropertyGoes)
{
    for (const uint32_t version : {8u, 0u})
    {
        SCOPED_TRACE(version);
        const auto legacy = legacyImage(version);
        const auto expected = Torvasse::convertProjectImage(legacy, version);
        ASSERT_TRUE(expected.converted());

        // Through the host: the processor's import runs while its state is restored.
        TorvasseRig rig;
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
        const auto settings = settingsOf(*rig.state);
        EXPECT_FALSE(settings.hasProperty(ids::TotalRecallData));
        const auto stored = storedImage(*rig.state);
        ASSERT_EQ(stored.size(), Torvasse::kProjectImageSize);
        EXPECT_TRUE(stored == expected.image) << "the converted image itself, uncompressed";
        // The header's words turned around: the version big-endian, the first word reversed.
        EXPECT_EQ(Bytes(stored.begin() + 4, stored.begin() + 8), (Bytes{0, 0, 0, static_cast<uint8_t>(version)}));
        EXPECT_EQ(Bytes(stored.begin(), stored.begin() + 4), (Bytes{legacy[3], legacy[2], legacy[1], legacy[0]}));
        EXPECT_NE(rig.state->getInt64Property(ids::TotalRecallTimestamp, 0), 0);
        EXPECT_TRUE(rig.state->hasTotalRecallSession());
    }
}
} // namespace
} // namespace linqora::torvasse
