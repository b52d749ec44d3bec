// The Torvasse model's device interface reading the simulated Torvasse: what
// the model holds after the full read is what the unit keeps.
//
// The editor's frames go into the unit's bulk link as the driver would hand
// them over (unit::testing::UnitOnTheLink). A scripted unit that answers by
// record type and index would not do: the sample file system's reads all
// carry index 0 and name their sample, node or directory in the request's
// words.

#include "platform/unit/torvasse/TorvasseUnit.h"

#include "editor/core/testing/SoundStorageChecks.h"
#include "editor/core/TrackSettingsIdentifiers.h"
#include "editor/core/link/ThreadPoolJobExecutor.h"
#include "foundation/ReportPrint.h"
#include "linqora/testing/WaitFor.h"
#include "models/torvasse/model/TorvasseInterface.h"
#include "models/torvasse/model/data/MachineTable.h"
#include "models/torvasse/model/data/ParameterIdentifiers.h"
#include "models/torvasse/model/data/ParameterTable.h"
#include "platform/unit/UnitBulkLink.h"
#include "platform/unit/tests/SampleFileChecks.h"
#include "platform/unit/tests/UnitOnTheLink.h"

#include <gtest/gtest.h>

#include <chrono>
#include <map>
#include <tuple>
#include <vector>

namespace linqora::unit_torvasse
{
namespace
{
using namespace std::chrono_literals;
using unit::testing::textOf;
using unit::testing::UnitOnTheLink;
using unit::testing::valueOf;

uint16_t objectIdOf(int parameterId)
{
    return static_cast<uint16_t>(torvasse::getParameterTableEntry(parameterId).objectId);
}

TEST(TorvasseUnitModel, TheFullReadGivesTheModelWhatTheUnitKeeps)
{
    foundation::ScopedReportCapture capture;
    UnitOnTheLink unit(std::make_shared<TorvasseUnit>());
    // Before the editor reads: the unit plays kit slot 3, and values change
    // on the unit.
    unit.onUnit([](unit::UnitBulkLink& link) {
        for (const auto& packet : unit::encodeTransaction(
                 {0xE1, 1, 0xFFFFFFFF, TorvasseUnit::kLoadKit, TorvasseUnit::kKit, 2}, {}, false))
            link.write(packet);
        ASSERT_TRUE(link.changeOnUnit(TorvasseUnit::kSoundValue, 2, objectIdOf(47), 12345)); // filter, track 3
        ASSERT_TRUE(link.changeOnUnit(TorvasseUnit::kKitValue, 4, objectIdOf(10), 7000));    // level, track 5
        ASSERT_TRUE(link.changeOnUnit(TorvasseUnit::kSettingsValue, 6, objectIdOf(9), 256)); // mute, track 7
    });

    editor_link::ThreadPoolJobExecutor jobs;
    torvasse::Torvasse::TorvasseInterface model(unit.getWorker(), jobs);
    unit.enableRequests();
    ASSERT_TRUE(testsupport::waitFor([&] { return unit.getWorker().areRequestsEnabled(); }, 20s));
    model.postOpenUpdates();

    auto& kit = model.getKit();
    auto& settings = model.getSettings();
    auto& fileSystem = model.getSampleFileSystem();
    const auto nodes = TorvasseUnit::nodes();
    const auto namesKnown = [&] { return unit::testing::sampleFilesKnown(fileSystem, settings, nodes, 3); };
    // The 23 reads of an open; the three slots' names and waveforms; the
    // names of the six nodes the top directory lists.
    ASSERT_TRUE(testsupport::waitFor([&] { return unit.readCount() == 35 && namesKnown(); }, 20s))
        << unit.readCount();
    jobs.setAcceptingJobs(false);
    jobs.getThreadPool().removeAllJobs(false, 10000);

    std::map<std::tuple<int, int, uint32_t>, int> expected{
        {{13, 0, 0}, 1}, {{41, 0, 0}, 1}, {{42, 0, 0}, 1}, {{24, 0, 0}, 1}, {{21, 0, 0}, 1},
        {{36, 0, 0}, 1}, {{33, 0, 2}, 1}};
    for (int bank = 0; bank < 16; ++bank)
        expected[{38, bank, 0}] = 1;
    // The slots' files by key, the top directory's nodes by node.
    unit::testing::addSampleReads(expected, nodes, 3);
    EXPECT_EQ(unit.reads(), expected);

    // The kit of slot 3 with the changes made on the unit.
    EXPECT_EQ(textOf(kit, torvasse::Kit_Name), "SIM KIT 3");
    EXPECT_EQ(model.getActiveKitIndex(), 2);
    EXPECT_EQ(valueOf(kit, torvasse::Torvasse::Kit::getTrackLevelIdentifier(4)), 7000);
    EXPECT_EQ(valueOf(kit, torvasse::Torvasse::Kit::getTrackLevelIdentifier(3)), 25600);
    for (int t = 0; t < 12; ++t)
    {
        SCOPED_TRACE(t);
        const auto& sound = kit.getSound(t);
        EXPECT_EQ(textOf(sound, torvasse::Sound_Name), "SIM SOUND " + juce::String(t + 1));
        EXPECT_EQ(valueOf(sound, torvasse::Sound_MachineType), torvasse::defaultMachineOfTrack(t));
        EXPECT_EQ(valueOf(sound, torvasse::Sound_Tags), 1 << t);
        EXPECT_EQ(valueOf(sound, torvasse::Sound_FilterFrequency),
                  t == 2 ? 12345 : torvasse::getParameterTableEntry(47).defaultValue);
    }
    EXPECT_EQ(valueOf(kit.getFx(), torvasse::FX_DelayFeedback),
              torvasse::getParameterTableEntry(75).defaultValue);

    const auto kitNames = model.getKitNames();
    ASSERT_EQ(kitNames.size(), 128);
    EXPECT_EQ(kitNames[0], "001 SIMULATED KIT");
    EXPECT_EQ(kitNames[2], "003 SIM KIT 3");
    EXPECT_EQ(kitNames[4], "005 --");

    // The settings: the mute made on the unit, the three sample slots named.
    for (unsigned t = 0; t < 12; ++t)
        EXPECT_EQ(valueOf(settings, editor_core::getTrackMuteIdentifier(t)), t == 6 ? 256 : 0) << t;
    unit::testing::expectSampleSlotsNamed(settings, nodes, 3);

    editor_core::testing::expectStartingSoundStorage(model.getSoundPool(), model.getSoundLibrary(), 4096);

    // The top directory: its folder and four files, its parent left out.
    unit::testing::expectTopDirectory(fileSystem, nodes, "LOOPS");

    EXPECT_EQ(capture.countLinesContaining("WARNING"), 0) << capture.text();
    EXPECT_EQ(capture.countLinesContaining("ERROR"), 0) << capture.text();
}
} // namespace
} // namespace linqora::unit_torvasse
