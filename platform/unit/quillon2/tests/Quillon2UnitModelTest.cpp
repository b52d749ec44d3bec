// The Quillon II model's device interface reading the simulated Quillon II:
// the open makes exactly its reads, and what the model holds after them is
// what the unit keeps.
//
// The editor's frames go into the unit's bulk link as the driver would hand
// them over (unit::testing::UnitOnTheLink). A scripted unit that answers by
// record type and index would not do: the sample file system's reads all
// carry index 0 and name their sample, node or directory in the request's
// words.

#include "platform/unit/quillon2/Quillon2Unit.h"

#include "editor/core/TrackSettingsIdentifiers.h"
#include "editor/core/link/ThreadPoolJobExecutor.h"
#include "editor/core/testing/SoundStorageChecks.h"
#include "foundation/ReportPrint.h"
#include "linqora/testing/WaitFor.h"
#include "models/quillon2/model/KitDataObject.h"
#include "models/quillon2/model/Quillon2Interface.h"
#include "models/quillon2/model/SettingsDataObject.h"
#include "models/quillon2/model/SoundDataObject.h"
#include "models/quillon2/model/data/ParameterIdentifiers.h"
#include "models/quillon2/model/data/ParameterTable.h"
#include "platform/unit/UnitBulkLink.h"
#include "platform/unit/tests/SampleFileChecks.h"
#include "platform/unit/tests/UnitOnTheLink.h"

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <map>
#include <tuple>
#include <vector>

namespace linqora::unit_quillon2
{
namespace
{
using namespace std::chrono_literals;
using unit::testing::textOf;
using unit::testing::UnitOnTheLink;
using unit::testing::valueOf;

uint16_t lqIdOf(int row)
{
    return static_cast<uint16_t>(quillon2::getParameterDescription(row).lqId);
}

int defaultOf(int row)
{
    return quillon2::getParameterDescription(row).defaultValue;
}

// Rows: 72 the amp's volume, 113 the delay time.
constexpr int kAmpVolume = 72;
constexpr int kDelayTime = 113;

TEST(Quillon2UnitModel, TheOpenMakesItsReadsAndGivesTheModelWhatTheUnitKeeps)
{
    foundation::ScopedReportCapture capture;
    UnitOnTheLink unit(std::make_shared<Quillon2Unit>());
    // Before the editor reads: values change on the unit.
    unit.onUnit([](unit::UnitBulkLink& link) {
        // The volume of track 3, the delay time, the level of track 5, the
        // mute of track 7, the pattern mute of track 2.
        ASSERT_TRUE(link.changeOnUnit(Quillon2Unit::kSoundValue, 2, lqIdOf(kAmpVolume), 12345));
        ASSERT_TRUE(link.changeOnUnit(Quillon2Unit::kFxValue, 16, lqIdOf(kDelayTime), 4321));
        ASSERT_TRUE(link.changeOnUnit(Quillon2Unit::kKitValue, 4, lqIdOf(quillon2::kLevelRow), 7000));
        ASSERT_TRUE(link.changeOnUnit(Quillon2Unit::kSettingsValue, 6, lqIdOf(quillon2::kMuteRow), 256));
        ASSERT_TRUE(
            link.changeOnUnit(Quillon2Unit::kPatternMuteValue, 1, lqIdOf(quillon2::kPatternMuteRow), 256));
    });

    editor_link::ThreadPoolJobExecutor jobs;
    quillon2::Ferrowane::Quillon2Interface model(unit.getWorker(), jobs);
    unit.enableRequests();
    ASSERT_TRUE(testsupport::waitFor([&] { return unit.getWorker().areRequestsEnabled(); }, 20s));
    model.postOpenUpdates();
    // What the sample browser asks for first.
    model.requestSampleDirListing(quillon2::Ferrowane::Quillon2Interface::kTopSampleDirectory);

    auto& kit = model.getKitObject();
    auto& settings = model.getSettingsObject();
    auto& fileSystem = model.getSampleFileSystem();
    const auto nodes = Quillon2Unit::nodes();
    const auto namesKnown = [&] { return unit::testing::sampleFilesKnown(fileSystem, settings, nodes, 4); };
    // The 22 reads of an open; the four slots' information and waveforms;
    // the top directory and the names of the six nodes it lists.
    ASSERT_TRUE(testsupport::waitFor([&] { return unit.readCount() == 37 && namesKnown(); }, 20s))
        << unit.readCount();
    jobs.setAcceptingJobs(false);
    jobs.getThreadPool().removeAllJobs(false, 10000);

    // Type, index and first word, each as often as it was read.
    std::map<std::tuple<int, int, uint32_t>, int> expected{
        {{26, 0, 0}, 1}, {{14, 0, 0}, 1}, {{10, 16, 16}, 1}, {{46, 0, 0}, 1},
        {{38, 0, 0}, 1}, {{44, 0, 0}, 1}, {{35, 0, 2}, 1}};
    for (int bank = 0; bank < 8; ++bank)
    {
        expected[{40, bank, 0}] = 1;
        expected[{42, bank, 0}] = 1;
    }
    unit::testing::addSampleReads(expected, nodes, 4, Quillon2Unit::fileRecords());
    EXPECT_EQ(unit.reads(), expected);

    // The kit with the changes made on the unit.
    EXPECT_EQ(textOf(kit, quillon2::Kit_Name), "SIMULATED KIT");
    EXPECT_EQ(valueOf(kit, quillon2::getTrackLevelIdentifier(4)), 7000);
    EXPECT_EQ(valueOf(kit, quillon2::getTrackLevelIdentifier(3)), 25600);
    EXPECT_EQ(valueOf(kit, quillon2::Kit_PatternTrackMute2), 256);
    EXPECT_EQ(valueOf(kit, quillon2::Kit_PatternTrackMute3), 0);
    for (int t = 0; t < 16; ++t)
    {
        SCOPED_TRACE(t);
        const auto& sound = kit.getSound(t);
        EXPECT_EQ(textOf(sound, quillon2::Sound_Name), "SIM SOUND " + juce::String(t + 1));
        EXPECT_EQ(valueOf(sound, quillon2::Sound_MachineType), 0);
        EXPECT_EQ(valueOf(sound, quillon2::Sound_SampleSlot), t % 4 + 1);
        EXPECT_EQ(valueOf(sound, quillon2::Sound_SampleFileHash),
                  static_cast<int>(nodes[static_cast<size_t>(3 + t % 4)].hash));
        EXPECT_EQ(valueOf(sound, quillon2::Sound_AmpVolume), t == 2 ? 12345 : defaultOf(kAmpVolume));
        EXPECT_EQ(valueOf(sound, quillon2::Sound_PlayMode), 2);
    }
    EXPECT_EQ(valueOf(kit.getFx(), quillon2::FX_DelayTime), 4321);
    EXPECT_EQ(valueOf(kit.getFx(), quillon2::FX_IdCompressorRoutingMask), 0xFFFF);

    // The settings: the mute made on the unit, the four sample slots named,
    // the stereo files known as such.
    for (unsigned t = 0; t < 16; ++t)
        EXPECT_EQ(valueOf(settings, editor_core::getTrackMuteIdentifier(t, 16)), t == 6 ? 256 : 0) << t;
    unit::testing::expectSampleSlotsNamed(settings, nodes, 4);
    for (int n = 0; n < 4; ++n)
    {
        const auto& file = nodes[static_cast<size_t>(3 + n)];
        const auto details = model.getSampleDetails(file.hash);
        ASSERT_TRUE(details) << file.name;
        EXPECT_EQ(details->stereo, file.stereo) << file.name;
        EXPECT_EQ(details->frames, file.size / (file.stereo ? 4u : 2u)) << file.name;
    }

    editor_core::testing::expectStartingSoundStorage(model.getSoundPool(), model.getSoundLibrary(), 2048);
    const auto kits = model.getKitLibrary().getEntries();
    ASSERT_EQ(kits.size(), 1024u);
    for (size_t k = 0; k < kits.size(); ++k)
        EXPECT_EQ(kits[k].used, k < 4 ? 1 : 0) << k;
    EXPECT_EQ(kits[0].name, "SIMULATED KIT");
    EXPECT_EQ(kits[3].name, "SIM KIT 4");
    EXPECT_EQ(model.getTotalRecallState().getSessionId(), 0u);

    // The top directory: its folder and four files, its parent left out.
    unit::testing::expectTopDirectory(fileSystem, nodes, "LOOPS");

    EXPECT_EQ(capture.countLinesContaining("WARNING"), 0) << capture.text();
    EXPECT_EQ(capture.countLinesContaining("ERROR"), 0) << capture.text();
}
// After the open, the model's edits go to the unit as its values and
// records, and land where the unit keeps them.
TEST(Quillon2UnitModel, TheModelsEditsLandInTheUnitsStore)
{
    foundation::ScopedReportCapture capture;
    const auto firmware = std::make_shared<Quillon2Unit>();
    UnitOnTheLink unit(firmware);
    editor_link::ThreadPoolJobExecutor jobs;
    quillon2::Ferrowane::Quillon2Interface model(unit.getWorker(), jobs);
    unit.enableRequests();
    ASSERT_TRUE(testsupport::waitFor([&] { return unit.getWorker().areRequestsEnabled(); }, 20s));
    model.postOpenUpdates();
    ASSERT_TRUE(testsupport::waitFor([&] { return unit.readCount() == 30; }, 20s)) << unit.readCount();
    auto& kit = model.getKitObject();
    auto& settings = model.getSettingsObject();
    ASSERT_TRUE(testsupport::waitFor([&] { return valueOf(kit.getSound(15), quillon2::Sound_PlayMode) == 2; }, 20s));
    model.startDataObjectThreads();

    struct Edit
    {
        const char* label;
        std::function<void()> make;
        std::function<bool(const Quillon2Unit&)> landed;
    };
    const std::vector<Edit> edits{
        {"the amp volume of track 4",
         [&] { kit.getSound(3).setValueFromGui(quillon2::Sound_AmpVolume, 9999); },
         [](const Quillon2Unit& u) {
             return u.sound(3).values[Quillon2Unit::storedIndexOfSlot(
                        quillon2::getParameterDescription(kAmpVolume).blockIndex)] == 9999;
         }},
        {"the delay time", [&] { kit.getFx().setValueFromGui(quillon2::FX_DelayTime, 4000); },
         [](const Quillon2Unit& u) {
             return u.kit().fx.values[Quillon2Unit::fxStoredIndexOfBlock(
                        quillon2::getParameterDescription(kDelayTime).blockIndex)] == 4000;
         }},
        {"the level of track 5", [&] { kit.setValueFromGui(quillon2::getTrackLevelIdentifier(4), 3000); },
         [](const Quillon2Unit& u) { return u.kit().header.trackLevel[4] == 3000; }},
        {"the pattern mute of track 9", [&] { kit.setValueFromGui(quillon2::Kit_PatternTrackMute9, 256); },
         [](const Quillon2Unit& u) { return u.patternMutes() == 0x0100; }},
        {"the mute of track 7",
         [&] { settings.setValueFromGui(editor_core::getTrackMuteIdentifier(6, 16), 256); },
         [](const Quillon2Unit& u) { return u.settings().trackMuteMask == 0x0040; }},
        {"the machine of track 2, in its sound setup",
         [&] { kit.getSound(1).setValueFromGui(quillon2::Sound_MachineType, 4); },
         [](const Quillon2Unit& u) { return u.sound(1).setupParameters.machineType == 4; }},
        {"the compressor's routing mask, as its record",
         [&] { kit.getFx().setValueFromGui(quillon2::FX_IdCompressorRoutingMask, 0x1234); },
         [](const Quillon2Unit& u) { return u.kit().fx.word == 0x1234u; }},
    };
    for (const auto& edit : edits)
    {
        SCOPED_TRACE(edit.label);
        edit.make();
        EXPECT_TRUE(testsupport::waitFor(
            [&] {
                bool landed = false;
                unit.onUnit([&](unit::UnitBulkLink&) { landed = edit.landed(*firmware); });
                return landed;
            },
            20s));
    }
    model.stopDataObjectThreads();
    jobs.setAcceptingJobs(false);
    jobs.getThreadPool().removeAllJobs(false, 10000);
    unit.onUnit([&](unit::UnitBulkLink&) {
        EXPECT_EQ(firmware->parametersApplied(), 5u);
        EXPECT_EQ(firmware->parametersDropped(), 0u);
        EXPECT_EQ(firmware->recordsApplied(), 2u);
        EXPECT_EQ(firmware->recordsIgnored(), 0u);
    });
    EXPECT_EQ(capture.countLinesContaining("WARNING"), 0) << capture.text();
    EXPECT_EQ(capture.countLinesContaining("ERROR"), 0) << capture.text();
}
} // namespace
} // namespace linqora::unit_quillon2
