// The Pembrak model's device interface reading the simulated Pembrak's
// records: what the model holds after the full read is what the unit keeps.

#include "platform/unit/pembrak/PembrakUnit.h"

#include "editor/core/testing/DataObjectValues.h"
#include "editor/core/testing/SoundStorageChecks.h"
#include "editor/core/link/ThreadPoolJobExecutor.h"
#include "editor/core/testing/ScriptedWorker.h"
#include "linqora/testing/WaitFor.h"
#include "models/pembrak/model/WembelInterface.h"
#include "models/pembrak/model/data/ParameterIdentifiers.h"
#include "foundation/ReportPrint.h"
#include "models/pembrak/model/data/Serializer.h"
#include "platform/unit/UnitBulkLink.h"
#include "platform/unit/tests/ScriptedUnitRecords.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <map>

namespace linqora::unit_pembrak
{
namespace
{
using namespace std::chrono_literals;

using editor_core::testing::valueOf;
using editor_core::testing::textOf;

// Three values are changed on the unit first, and the model, which reads over a scripted worker,
// must show those values beside the untouched starting ones.
TEST(PembrakUnitModel, TheFullReadGivesTheModelWhatTheUnitKeeps)
{
    foundation::ScopedReportCapture quiet;
    unit::UnitBulkLink link;
    auto simulated = std::make_shared<PembrakUnit>();
    link.setBehaviour(simulated);
    // Changes made on the unit before the editor reads it.
    ASSERT_TRUE(link.changeOnUnit(PembrakUnit::kSoundValue, 2, 60, 12345)); // track 3's filter frequency
    ASSERT_TRUE(link.changeOnUnit(PembrakUnit::kKitValue, 4, 10, 7000));    // kit level of track 5
    ASSERT_TRUE(link.changeOnUnit(PembrakUnit::kPatternMuteValue, 1, 16, 256));

    editor_core::testing::ScriptedWorker unit;
    unit::testing::setRecordsOf(link, unit);
    editor_link::ThreadPoolJobExecutor jobs;
    pembrak::Wembel::WembelInterface model(unit.getWorker(), jobs);
    unit.enableRequests();
    model.postOpenUpdates();

    auto& kit = model.getKit();
    // The read count alone doesn't show that the last answer has been decoded, so the wait also
    // needs 64 sample entries and a first name. The 37 comes from 5 single records, 12 sounds, 12
    // setups and 8 banks.
    ASSERT_TRUE(testsupport::waitFor([&] {
        return unit.answeredReads() == 37 && model.getGlobalSampleBank().getEntries().size() == 64 &&
               !model.getGlobalSampleBank().getEntries()[0].name.isEmpty();
    }, 20s)) << unit.answeredReads();
    // New jobs are stopped before the pool is emptied, so no background job changes the model
    // while the values below are compared. Passing false lets a running job finish, within 10
    // seconds.
    jobs.setAcceptingJobs(false);
    jobs.getThreadPool().removeAllJobs(false, 10000);

    // The 37 reads, as a multiset: the kit, each track's sound and setup, the
    // settings, the pool, banks 0..7, the pattern mutes, the samples.
    const auto reads = unit::testing::readRequestsOf(unit);
    // The value is the number of reads, so a record asked for twice fails just as a missing one
    // does.
    std::map<std::pair<int, int>, int> expected{{{13, 0}, 1}, {{24, 0}, 1}, {{31, 0}, 1}, {{38, 0}, 1}, {{34, 0}, 1}};
    for (int t = 0; t < 12; ++t)
    {
        expected[{4, t}] = 1;
        expected[{6, t}] = 1;
    }
    // Only the stored banks are expected: 8 banks of 256 positions give the 2048 library positions
    // checked below.
    for (int b = 0; b < 8; ++b)
        expected[{33, b}] = 1;
    EXPECT_EQ(reads, expected);

    EXPECT_EQ(textOf(kit, pembrak::Kit_Name), "SIMULATED KIT");
    EXPECT_EQ(valueOf(kit, pembrak::getTrackLevelIdentifier(4)), 7000);
    // The model holds a value per track, not the unit's bit mask: the 256 written for track index
    // 1 comes back as 256, and track 1 stays 0.
    EXPECT_EQ(valueOf(kit, pembrak::Kit_TrackPatternMute2), 256);
    EXPECT_EQ(valueOf(kit, pembrak::Kit_TrackPatternMute1), 0);
    for (int t = 0; t < 12; ++t)
    {
        SCOPED_TRACE(t);
        const auto& sound = kit.getSound(t);
        EXPECT_EQ(textOf(sound, pembrak::Sound_Name), "SIM SOUND " + juce::String(t + 1));
        EXPECT_EQ(valueOf(sound, pembrak::Sound_MachineType), pembrak::defaultTrackMachine[static_cast<size_t>(t)]);
        EXPECT_EQ(valueOf(sound, pembrak::Sound_Tags), 1 << t);
    }
    EXPECT_EQ(valueOf(kit.getSound(2), pembrak::Sound_FilterFrequency), 12345);

    editor_core::testing::expectStartingSoundStorage(model.getSoundPool(), model.getSoundLibrary(), 2048);
    const auto samples = model.getGlobalSampleBank().getEntries();
    // Names count from one, so the last used entry, index 7, is "SAMPLE 8".
    for (size_t n = 0; n < samples.size(); ++n)
        EXPECT_EQ(samples[n].inUse, n < 8) << n;
    EXPECT_EQ(samples[7].name, "SAMPLE 8");
}
} // namespace
} // namespace linqora::unit_pembrak
