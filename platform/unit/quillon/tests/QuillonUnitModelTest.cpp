// The Quillon model's device interface reading the simulated Quillon: the
// open makes exactly its reads, and what the model holds after them is what
// the unit keeps.
//
// The editor's frames go into the unit's bulk link as the driver would hand
// them over (unit::testing::UnitOnTheLink). A scripted unit that answers by
// record type and index would not do: the sample file system's reads all
// carry index 0 and name their sample, node or directory in the request's
// words.

#include "platform/unit/quillon/QuillonUnit.h"

#include "editor/core/TrackSettingsIdentifiers.h"
#include "editor/core/link/ThreadPoolJobExecutor.h"
#include "editor/core/testing/SoundStorageChecks.h"
#include "foundation/ReportPrint.h"
#include "linqora/testing/WaitFor.h"
#include "models/quillon/model/QuillonInterface.h"
#include "models/quillon/model/data/ParameterIdentifiers.h"
#include "models/quillon/model/data/ParameterTable.h"
#include "platform/unit/UnitBulkLink.h"
#include "platform/unit/tests/SampleFileChecks.h"
#include "platform/unit/tests/UnitOnTheLink.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <map>
#include <tuple>
#include <vector>

namespace linqora::unit_quillon
{
namespace
{
using namespace std::chrono_literals;
using unit::testing::textOf;
using unit::testing::UnitOnTheLink;
using unit::testing::valueOf;

uint16_t objectIdOf(int row)
{
    return static_cast<uint16_t>(quillon::getParamMapEntry(row).objectId);
}

TEST(QuillonUnitModel, TheOpenMakesItsReadsAndGivesTheModelWhatTheUnitKeeps)
{
    foundation::ScopedReportCapture capture;
    UnitOnTheLink unit(std::make_shared<QuillonUnit>());
    // Before the editor reads: values change on the unit.
    unit.onUnit([](unit::UnitBulkLink& link) {
        // The filter of track 3, the level of track 5, the mute of track 7,
        // the pattern mute of track 2.
        ASSERT_TRUE(link.changeOnUnit(QuillonUnit::kSoundValue, 2, objectIdOf(30), 12345));
        ASSERT_TRUE(link.changeOnUnit(QuillonUnit::kKitValue, 4, objectIdOf(10), 7000));
        ASSERT_TRUE(link.changeOnUnit(QuillonUnit::kSettingsValue, 6, objectIdOf(8), 256));
        ASSERT_TRUE(link.changeOnUnit(QuillonUnit::kPatternMuteValue, 1, objectIdOf(9), 256));
    });

    editor_link::ThreadPoolJobExecutor jobs;
    quillon::Quillon::QuillonInterface model(unit.getWorker(), jobs);
    unit.enableRequests();
    ASSERT_TRUE(testsupport::waitFor([&] { return unit.getWorker().areRequestsEnabled(); }, 20s));
    model.postOpenUpdates();

    auto& kit = model.getKitObject();
    auto& settings = model.getSettingsObject();
    auto& fileSystem = model.getSampleFileSystem();
    const auto nodes = QuillonUnit::nodes();
    const auto namesKnown = [&] { return unit::testing::sampleFilesKnown(fileSystem, settings, nodes, 4); };
    // The 14 reads of an open; the four slots' names and waveforms; the
    // names of the six nodes the top directory lists.
    ASSERT_TRUE(testsupport::waitFor([&] { return unit.readCount() == 28 && namesKnown(); }, 20s))
        << unit.readCount();
    jobs.setAcceptingJobs(false);
    jobs.getThreadPool().removeAllJobs(false, 10000);

    // Type, index and first word, each as often as it was read.
    std::map<std::tuple<int, int, uint32_t>, int> expected{
        {{24, 0, 0}, 1}, {{13, 0, 0}, 1}, {{42, 0, 0}, 1}, {{36, 0, 0}, 1}, {{40, 0, 0}, 1}, {{33, 0, 2}, 1}};
    for (int bank = 0; bank < 8; ++bank)
        expected[{38, bank, 0}] = 1;
    // The slots' files by key, the top directory's nodes by node.
    unit::testing::addSampleReads(expected, nodes, 4);
    EXPECT_EQ(unit.reads(), expected);

    // The kit with the changes made on the unit.
    EXPECT_EQ(textOf(kit, quillon::Kit_Name), "SIMULATED KIT");
    EXPECT_EQ(valueOf(kit, quillon::kitTrackLevelIdentifier(4)), 7000);
    EXPECT_EQ(valueOf(kit, quillon::kitTrackLevelIdentifier(3)), 25600);
    EXPECT_EQ(valueOf(kit, quillon::Kit_PatternTrackMute2), 256);
    EXPECT_EQ(valueOf(kit, quillon::Kit_PatternTrackMute3), 0);
    for (int t = 0; t < 8; ++t)
    {
        SCOPED_TRACE(t);
        const auto& sound = kit.getSound(t);
        EXPECT_EQ(textOf(sound, quillon::Sound_Name), "SIM SOUND " + juce::String(t + 1));
        EXPECT_EQ(valueOf(sound, quillon::Sound_MachineType), 0);
        EXPECT_EQ(valueOf(sound, quillon::Sound_SampleSlot), (t + 1) << 8);
        EXPECT_EQ(valueOf(sound, quillon::Sound_SampleFileHash),
                  static_cast<int>(nodes[static_cast<size_t>(3 + t % 4)].hash));
        EXPECT_EQ(valueOf(sound, quillon::Sound_FilterFrequency),
                  t == 2 ? 12345 : quillon::getParamMapEntry(30).defaultValue);
    }
    EXPECT_EQ(textOf(kit.getSound(2), quillon::Sound_Name), "SIM SOUND 3");
    EXPECT_EQ(valueOf(kit.getFx(), quillon::FX_DelayTime), quillon::getParamMapEntry(70).defaultValue);

    // The settings: the mute made on the unit, the four sample slots named.
    for (unsigned t = 0; t < 16; ++t)
        EXPECT_EQ(valueOf(settings, editor_core::getTrackMuteIdentifier(t, 16)), t == 6 ? 256 : 0) << t;
    unit::testing::expectSampleSlotsNamed(settings, nodes, 4);

    editor_core::testing::expectStartingSoundStorage(model.getSoundPool(), model.getSoundLibrary(), 2048);
    EXPECT_EQ(model.getTotalRecallState().getSessionId(), 0u);

    // The top directory: its folder and four files, its parent left out.
    unit::testing::expectTopDirectory(fileSystem, nodes, "CHOPS");

    EXPECT_EQ(capture.countLinesContaining("WARNING"), 0) << capture.text();
    EXPECT_EQ(capture.countLinesContaining("ERROR"), 0) << capture.text();
}
} // namespace
} // namespace linqora::unit_quillon
