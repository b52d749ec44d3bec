// The Marrowin model's device interface reading the simulated Marrowin's
// records: the open makes exactly its reads, and what the model holds after
// them is what the unit keeps.

#include "platform/unit/marrowin/MarrowinUnit.h"

#include "editor/core/link/ThreadPoolJobExecutor.h"
#include "editor/core/testing/DataObjectValues.h"
#include "editor/core/testing/ScriptedWorker.h"
#include "editor/core/testing/SoundStorageChecks.h"
#include "foundation/ReportPrint.h"
#include "linqora/testing/WaitFor.h"
#include "models/marrowin/model/KitDataObject.h"
#include "models/marrowin/model/MarrowinInterface.h"
#include "models/marrowin/model/SettingsDataObject.h"
#include "models/marrowin/model/SoundDataObject.h"
#include "models/marrowin/model/data/ParameterIdentifiers.h"
#include "platform/unit/UnitBulkLink.h"
#include "platform/unit/tests/ScriptedUnitRecords.h"

#include <gtest/gtest.h>

#include <chrono>
#include <map>

namespace linqora::unit_marrowin
{
namespace
{
using namespace std::chrono_literals;
using editor_core::testing::textOf;
using editor_core::testing::valueOf;

// The unit's numbers of the filter frequency, a track's level, mute and
// pattern mute.
constexpr uint16_t kFilterFrequencyLq = 60;
constexpr uint16_t kTrackLevelLq = 10;
constexpr uint16_t kMuteLq = 9;
constexpr uint16_t kPatternMuteLq = 16;

TEST(MarrowinUnitModel, TheOpenMakesItsReadsAndGivesTheModelWhatTheUnitKeeps)
{
    foundation::ScopedReportCapture capture;
    unit::UnitBulkLink link;
    link.setBehaviour(std::make_shared<MarrowinUnit>());
    // Changes made on the unit before the editor reads it.
    ASSERT_TRUE(link.changeOnUnit(MarrowinUnit::kSoundValue, 2, kFilterFrequencyLq, 12345));
    ASSERT_TRUE(link.changeOnUnit(MarrowinUnit::kKitValue, 1, kTrackLevelLq, 7000));
    ASSERT_TRUE(link.changeOnUnit(MarrowinUnit::kPatternMuteValue, 1, kPatternMuteLq, 256));
    ASSERT_TRUE(link.changeOnUnit(MarrowinUnit::kSettingsValue, 3, kMuteLq, 256));

    editor_core::testing::ScriptedWorker unit;
    unit::testing::setRecordsOf(link, unit);
    editor_link::ThreadPoolJobExecutor jobs;
    marrowin::Marrowin::MarrowinInterface model(unit.getWorker(), jobs);
    unit.enableRequests();
    model.postOpenUpdates();

    auto& kit = model.getKitObject();
    auto& settings = model.getSettingsObject();
    // Every read answered and the last of what they carry applied.
    ASSERT_TRUE(testsupport::waitFor(
        [&] {
            return unit.answeredReads() == 17 && ! model.getSoundLibrary().getEntries()[15].name.isEmpty() &&
                   ! model.getSoundPool().getEntries().empty() &&
                   textOf(kit.getSound(3), marrowin::Sound_Name) == "SIM SOUND 4" &&
                   valueOf(kit, marrowin::Kit_TrackLevel2) == 7000 &&
                   valueOf(settings, marrowin::Settings_TrackMute4) == 256 &&
                   valueOf(kit, marrowin::Kit_PatternTrackMute2) == 256;
        },
        20s))
        << unit.answeredReads();
    jobs.setAcceptingJobs(false);
    jobs.getThreadPool().removeAllJobs(false, 10000);

    // The 17 reads, as a multiset: the settings, the kit, the four sound
    // setups, the pattern settings, the pool, banks 0..7, the session id.
    const auto reads = unit::testing::readRequestsOf(unit);
    std::map<std::pair<int, int>, int> expected{{{25, 0}, 1}, {{13, 0}, 1}, {{43, 0}, 1}, {{37, 0}, 1}, {{41, 0}, 1}};
    for (int t = 0; t < 4; ++t)
        expected[{6, t}] = 1;
    for (int b = 0; b < 8; ++b)
        expected[{39, b}] = 1;
    EXPECT_EQ(reads, expected);

    EXPECT_EQ(valueOf(kit, marrowin::Kit_TrackLevel2), 7000);
    EXPECT_EQ(valueOf(kit, marrowin::Kit_TrackLevel1), 0x6400);
    EXPECT_EQ(valueOf(kit, marrowin::Kit_PatternTrackMute2), 256);
    EXPECT_EQ(valueOf(kit, marrowin::Kit_PatternTrackMute1), 0);
    for (int t = 0; t < 4; ++t)
    {
        SCOPED_TRACE(t);
        EXPECT_EQ(textOf(kit.getSound(t), marrowin::Sound_Name), "SIM SOUND " + juce::String(t + 1));
        EXPECT_EQ(valueOf(kit.getSound(t), marrowin::Sound_FilterFrequency), t == 2 ? 12345 : 0x7F00);
    }
    EXPECT_EQ(valueOf(settings, marrowin::Settings_TrackMute3), 0);
    editor_core::testing::expectStartingSoundStorage(model.getSoundPool(), model.getSoundLibrary(), 2048);
    EXPECT_EQ(model.getTotalRecallState().getSessionId(), 0u);

    EXPECT_EQ(capture.countLinesContaining("WARNING"), 0) << capture.text();
    EXPECT_EQ(capture.countLinesContaining("ERROR"), 0) << capture.text();
}
} // namespace
} // namespace linqora::unit_marrowin
