// The Marrowin II model's device interface reading the simulated Marrowin
// II's records: the open makes exactly its reads, and what the model holds
// after them is what the unit keeps.

#include "platform/unit/marrowin2/Marrowin2Unit.h"

#include "editor/core/link/ThreadPoolJobExecutor.h"
#include "editor/core/testing/DataObjectValues.h"
#include "editor/core/testing/ScriptedWorker.h"
#include "editor/core/testing/SoundStorageChecks.h"
#include "foundation/ReportPrint.h"
#include "linqora/testing/WaitFor.h"
#include "models/marrowin2/model/KitDataObject.h"
#include "models/marrowin2/model/Marrowin2Interface.h"
#include "models/marrowin2/model/SettingsDataObject.h"
#include "models/marrowin2/model/SoundDataObject.h"
#include "models/marrowin2/model/data/ParameterIdentifiers.h"
#include "models/marrowin2/model/data/ParameterTable.h"
#include "platform/unit/UnitBulkLink.h"
#include "platform/unit/tests/ScriptedUnitRecords.h"

#include <gtest/gtest.h>

#include <chrono>
#include <map>

namespace linqora::unit_marrowin2
{
namespace
{
using namespace std::chrono_literals;
using editor_core::testing::textOf;
using editor_core::testing::valueOf;

uint16_t lqIdOf(int row)
{
    return static_cast<uint16_t>(marrowin2::getParameterDescriptor(row).lqId);
}

// Row 263: the FM drum's tune.
constexpr int kDrumTune = 263;

TEST(Marrowin2UnitModel, TheOpenMakesItsReadsAndGivesTheModelWhatTheUnitKeeps)
{
    foundation::ScopedReportCapture capture;
    unit::UnitBulkLink link;
    link.setBehaviour(std::make_shared<Marrowin2Unit>());
    // Changes made on the unit before the editor reads it: track 3's drum
    // tune (it plays the FM drum), the kit level of track 12, the pattern
    // mute of track 10, the mute of track 14.
    ASSERT_TRUE(link.changeOnUnit(Marrowin2Unit::kSoundValue, 2, lqIdOf(kDrumTune), 0x5000));
    ASSERT_TRUE(link.changeOnUnit(Marrowin2Unit::kKitValue, 11, lqIdOf(marrowin2::kTrackLevelRow), 7000));
    ASSERT_TRUE(link.changeOnUnit(Marrowin2Unit::kPatternMuteValue, 9, lqIdOf(marrowin2::kPatternMuteRow), 256));
    ASSERT_TRUE(link.changeOnUnit(Marrowin2Unit::kSettingsValue, 13, lqIdOf(marrowin2::kMuteRow), 256));

    editor_core::testing::ScriptedWorker unit;
    unit::testing::setRecordsOf(link, unit);
    editor_link::ThreadPoolJobExecutor jobs;
    marrowin2::Ferrowane::Marrowin2Interface model(unit.getWorker(), jobs);
    unit.enableRequests();
    model.postOpenUpdates();

    auto& kit = model.getKitObject();
    auto& settings = model.getSettingsObject();
    // Every read answered and the last of what they carry applied.
    ASSERT_TRUE(testsupport::waitFor(
        [&] {
            return unit.answeredReads() == 23 && ! model.getSoundLibrary().getEntries()[15].name.isEmpty() &&
                   ! model.getSoundPool().getEntries().empty() && model.getKitLibrary().getEntries().size() == 1024 &&
                   model.getKitLibrary().getEntries()[3].name == "SIM KIT 4" &&
                   textOf(kit.getSound(15), marrowin2::Sound_Name) == "SIM SOUND 16" &&
                   valueOf(kit, marrowin2::Kit_TrackLevel12) == 7000 &&
                   valueOf(settings, marrowin2::Settings_TrackMute14) == 256 &&
                   valueOf(kit, marrowin2::Kit_PatternTrackMute10) == 256 &&
                   valueOf(kit, marrowin2::Kit_VoiceAmount16) == 2;
        },
        20s))
        << unit.answeredReads();
    jobs.setAcceptingJobs(false);
    jobs.getThreadPool().removeAllJobs(false, 10000);

    // The 23 reads, as a multiset: the settings, the kit, its voice
    // configuration, the effect setup, the pattern settings, the pool, sound
    // library banks 0..7, kit library banks 0..7, the session id.
    const auto reads = unit::testing::readRequestsOf(unit);
    std::map<std::pair<int, int>, int> expected{{{25, 0}, 1}, {{13, 0}, 1}, {{16, 0}, 1}, {{9, 16}, 1},
                                                {{45, 0}, 1}, {{37, 0}, 1}, {{43, 0}, 1}};
    for (int b = 0; b < 8; ++b)
    {
        expected[{39, b}] = 1;
        expected[{41, b}] = 1;
    }
    EXPECT_EQ(reads, expected);

    EXPECT_EQ(textOf(kit, marrowin2::Kit_Name), "SIMULATED KIT");
    EXPECT_EQ(valueOf(kit, marrowin2::Kit_TrackLevel1), 0x6400);
    EXPECT_EQ(valueOf(kit, marrowin2::Kit_PatternTrackMute1), 0);
    EXPECT_EQ(valueOf(kit, marrowin2::Kit_Unison1), 0);
    EXPECT_EQ(valueOf(kit, marrowin2::Kit_UnisonSpread1), 32);
    EXPECT_EQ(valueOf(kit.getFx(), marrowin2::FX_IdCompressorRoutingMask), 0xFFFF);
    for (int t = 0; t < marrowin2::kTrackCount; ++t)
    {
        SCOPED_TRACE(t);
        EXPECT_EQ(textOf(kit.getSound(t), marrowin2::Sound_Name), "SIM SOUND " + juce::String(t + 1));
        EXPECT_EQ(valueOf(kit.getSound(t), marrowin2::Sound_MachineType), t % 5);
    }
    EXPECT_EQ(valueOf(kit.getSound(2), marrowin2::Sound_DrumTune), 0x5000);
    EXPECT_EQ(valueOf(kit.getSound(7), marrowin2::Sound_DrumTune),
              marrowin2::getParameterDescriptor(kDrumTune).defaultValue);
    EXPECT_EQ(valueOf(settings, marrowin2::Settings_TrackMute13), 0);
    editor_core::testing::expectStartingSoundStorage(model.getSoundPool(), model.getSoundLibrary(), 2048);
    const auto kits = model.getKitLibrary().getEntries();
    for (size_t position = 0; position < kits.size(); ++position)
        EXPECT_EQ(kits[position].used, position < 4 ? 1 : 0) << position;
    EXPECT_EQ(kits[0].name, "SIMULATED KIT");
    EXPECT_EQ(model.getTotalRecallState().getSessionId(), 0u);

    EXPECT_EQ(capture.countLinesContaining("WARNING"), 0) << capture.text();
    EXPECT_EQ(capture.countLinesContaining("ERROR"), 0) << capture.text();
}
} // namespace
} // namespace linqora::unit_marrowin2
