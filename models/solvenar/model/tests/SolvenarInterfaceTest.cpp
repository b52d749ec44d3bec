/*
 * Tests how the interface turns the unit's notifications into values or reads, without a real
 * unit. Reads become named jobs that are collected, not run, and a test supplies the record and
 * runs the job when it chooses. That makes it possible to place a notification before or after an
 * answer, which the restored opening depends on. The other tests cover a record that fails its
 * check, a job told to stop, the preset list and the slot commands.
 */
#include "editor/core/testing/ScriptedReads.h"
#include "foundation/testing/ManualClock.h"
#include "models/solvenar/model/Settings.h"
#include "models/solvenar/model/SolvenarInterface.h"
#include "models/solvenar/model/Sound.h"
#include "models/solvenar/model/data/tests/StorageFixtures.h"
#include "models/solvenar/model/shared/SolvenarIdentifiers.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace linqora::solvenar::Solvenar
{
namespace
{
using editor_core::testing::ScriptedReads;
using Status = ScriptedReads::Status;
using solvenar::testing::UnitRecord;
const auto kFinished = std::optional<Status>(juce::ThreadPoolJob::jobHasFinished);

// Words are two bytes, so word n lies at 32 + 2n; Drive, word 2, is at byte 36.
constexpr size_t kPresetWordsAt = 32; // body offset of preset word 0 (layout 3)

class SolvenarInterfaceTest : public ::testing::Test, protected ScriptedReads
{
protected:
    // Starts from -1, so a lookup that fails is reported with its id and does not return a
    // plausible value.
    int valueOf(const editor_core::MachineDataObject& object, const juce::Identifier& id)
    {
        int value = -1;
        EXPECT_TRUE(object.getValue(id, value)) << id.toString();
        return value;
    }

    // The clock is declared before the model because the model's hooks use it; members are built
    // in this order and destroyed in reverse. The unit and the jobs come from the base class, so
    // they exist before both.
    foundation::testing::ManualClock clock;
    SolvenarInterface model{unit.getWorker(), jobs, editor_core::testing::manualHooks(clock)};
};

using NotificationCase = ScriptedReads::NotificationRow<SolvenarInterface>;

TEST_F(SolvenarInterfaceTest, NotificationsBecomeValuesOrReads)
{
    editor_core::testing::CountingHostParameter host;
    model.getSound().setHostParameter(Preset_DistDrive, &host);
    // Before a preset has arrived getCurrentPreset() is null, and driveWord reads through it.
    model.presetReceived(preset_t{});
    const auto drive = [](SolvenarInterface& m) {
        int value = -1;
        m.getSound().getValue(Preset_DistDrive, value);
        return value;
    };
    const auto driveWord = [](SolvenarInterface& m) { return static_cast<int>(m.getSound().getCurrentPreset()->values[2]); };
    const auto active = [](SolvenarInterface& m) {
        int value = -1;
        m.getSettings().getValue(Settings_Active, value);
        return value;
    };
    const auto lfoDepth = [](SolvenarInterface& m) {
        int value = -1;
        m.getSound().getValue(Preset_LfoDepth1, value);
        return value;
    };
    // The rows run in order on one model and build on each other: Drive is 0x4100 from the third
    // row on, and the rows with ids 60, 10 and 300 and the unhandled notification check that it
    // stays so.
    expectNotificationRows<SolvenarInterface>(
        model,
        {
            NotificationCase{"3 reads the preset", 3, 0, 0, 0, {"UpdatePreset"}, {3, 0, 0, 0}, {}, 0, false, nullptr},
            NotificationCase{"4 sets Drive", 4, 0, 21, 0x4000, {}, {}, drive, 0x4000, true, nullptr},
            NotificationCase{"and its preset word", 4, 0, 21, 0x4100, {}, {}, driveWord, 0x4100, true, nullptr},
            NotificationCase{"4, id 60 is entry 0", 4, 0, 60, 0x1000, {}, {}, drive, 0x4100, false, nullptr},
            NotificationCase{"4, id 10 is a control input", 4, 0, 10, 0x1000, {}, {}, drive, 0x4100, false, nullptr},
            NotificationCase{"4, id 300 is out of range", 4, 0, 300, 0x1000, {}, {}, drive, 0x4100, false, nullptr},
            NotificationCase{"4 takes the word unsigned", 4, 0, 50, 0x7F80, {}, {}, lfoDepth, 0x7F80, false, nullptr},
            NotificationCase{"6 reads the settings", 6, 0, 0, 0, {"UpdateSettings"}, {6, 0, 0, 0}, {}, 0, false, nullptr},
            NotificationCase{"7 sets Active", 7, 0, 200, 1, {}, {}, active, 1, false, nullptr},
            NotificationCase{"8 reads the list", 8, 0, 0, 0, {"UpdatePresetList"}, {8, 0, 0, 0}, {}, 0, false, nullptr},
            NotificationCase{"5 is not handled", 5, 0, 21, 0, {}, {}, drive, 0x4100, false,
                             "Unhandled machine notification: 5"},
        },
        host, 5);
    // The host parameter is local to this test while the model belongs to the fixture and outlives
    // it, so the pointer has to be taken back.
    model.getSound().setHostParameter(Preset_DistDrive, nullptr);
}

TEST_F(SolvenarInterfaceTest, AnOpeningReadsWhatItDidNotRestore)
{
    // The argument says whether the preset was restored. If so, only UpdatePreset is left out; the
    // other two reads are still posted in the same order.
    model.postOpenReads(false);
    expectPostedReads({"UpdatePreset", "UpdateSettings", "UpdatePresetList"},
                      {{3, 0, 0, 0}, {6, 0, 0, 0}, {8, 0, 0, 0}});
    jobs.clear();
    model.postOpenReads(true);
    EXPECT_EQ(jobs.names(), (std::vector<std::string>{"UpdateSettings", "UpdatePresetList"}));
}

// After a restore, the value notifications that come before the answer of
// the settings' read are held back: the unit may have queued them before it
// took the restored preset, for changes made while no editor was open. When
// a preset value was held, the preset is read, and brings the unit's words;
// the settings' answer brings the settings. After the answer, values are
// applied at once; a hold whose read job goes without running ends without
// a read.
TEST_F(SolvenarInterfaceTest, ValuesNotifiedBeforeARestoredOpeningsFirstAnswerAreHeld)
{
    const auto drive = [&] { return valueOf(model.getSound(), Preset_DistDrive); };
    const auto setting = [&] { return valueOf(model.getSettings(), Settings_Active); };
    const int driveBefore = drive();
    const int settingBefore = setting();
    model.postOpenReads(true);
    ASSERT_EQ(jobs.names(), (std::vector<std::string>{"UpdateSettings", "UpdatePresetList"}));
    notify(model, 4, 0, 21, 0x0777);
    // The value is chosen to differ from the current one, so a notification applied too early
    // would show.
    notify(model, 7, 0, 200, static_cast<uint16_t>(settingBefore == 1 ? 2 : 1));
    EXPECT_EQ(drive(), driveBefore) << "held: it may predate the restore";
    EXPECT_EQ(setting(), settingBefore) << "held too: the settings' answer brings it";
    unit.setRecord(6, 0, UnitRecord::settings(2).byte(0, 1).bytes());
    // Job 0 is the settings' read. Its answer ends the hold and posts UpdatePreset behind the
    // list's read, which is why the new job is looked for at the back.
    EXPECT_EQ(jobs.runJob(0), kFinished);
    ASSERT_EQ(jobs.names().back(), "UpdatePreset") << "a preset value was held";
    EXPECT_EQ(answerLast({3, 0, 0, 0}, UnitRecord::preset(3).word(kPresetWordsAt + 2 * 2, 0x2200).bytes()), kFinished);
    // The held 0x0777 is dropped, not applied later; Drive comes from the record that was read.
    EXPECT_EQ(drive(), 0x2200) << "the unit's word once it took the restore";
    notify(model, 4, 0, 21, 0x0888);
    EXPECT_EQ(drive(), 0x0888) << "a value after the answer is applied";

    // Second round: no value arrives during the hold, so the settings' answer posts no further
    // read.
    jobs.clear();
    model.postOpenReads(true);
    EXPECT_EQ(jobs.runJob(0), kFinished);
    EXPECT_EQ(jobs.names(), (std::vector<std::string>{"UpdateSettings", "UpdatePresetList"})) << "nothing held, nothing read";
    notify(model, 4, 0, 21, 0x0999);
    EXPECT_EQ(drive(), 0x0999);

    jobs.clear();
    model.postOpenReads(true);
    notify(model, 4, 0, 21, 0x0555);
    EXPECT_EQ(drive(), 0x0999);
    // Throws the settings' read away before it has run. The same value that was held a moment ago
    // is then applied, and no preset read is posted to make up for the held one.
    jobs.clear();
    notify(model, 4, 0, 21, 0x0555);
    EXPECT_EQ(drive(), 0x0555) << "the hold ends with its job";
    EXPECT_EQ(jobs.count(), 0u);
}

TEST_F(SolvenarInterfaceTest, ACheckedPresetIsAppliedAndAFailedOneIsNot)
{
    const auto finished = std::optional<Status>(juce::ThreadPoolJob::jobHasFinished);
    model.updatePresetAsync();
    EXPECT_EQ(answerLast({3, 0, 0, 0}, UnitRecord::preset(3).text(0, "Fuzz Box").word(kPresetWordsAt + 2 * 2, 0x2200).bytes()),
              finished);
    EXPECT_EQ(valueOf(model.getSound(), Preset_DistDrive), 0x2200);
    juce::String name;
    model.getSound().getStringValue(Preset_Name, name);
    EXPECT_EQ(name, "Fuzz Box");

    model.updatePresetAsync();
    // The job reports finished here as it does for a good record, so only the unchanged value
    // shows that the record was refused. 0x1100 differs from 0x2200 to make that visible.
    EXPECT_EQ(answerLast({3, 0, 0, 0}, UnitRecord::preset(3).word(kPresetWordsAt + 2 * 2, 0x1100).wrongCrc().bytes()),
              finished);
    EXPECT_EQ(valueOf(model.getSound(), Preset_DistDrive), 0x2200) << "a record that fails its check changes nothing";

    model.updateSettingsAsync();
    EXPECT_EQ(answerLast({6, 0, 0, 0}, UnitRecord::settings(2).byte(0, 1).bytes()), finished);
    EXPECT_EQ(valueOf(model.getSettings(), Settings_Active), 1);
}

TEST_F(SolvenarInterfaceTest, AJobToldToExitAppliesNothingEvenWhenTheAnswerIsThere)
{
    // The answer is ready before the job runs, so a missing record cannot be why nothing is
    // applied.
    unit.setRecord(3, 0, UnitRecord::preset(3).word(kPresetWordsAt + 2 * 2, 0x2200).bytes());
    model.updatePresetAsync();
    struct StoppedJob : juce::ThreadPoolJob
    {
        // The exit signal is set from construction on, so the body finds it at its first look. The
        // body is called directly with this job, and runJob is there only because the base class
        // requires it.
        StoppedJob() : juce::ThreadPoolJob("stopped") { signalJobShouldExit(); }
        JobStatus runJob() override { return jobHasFinished; }
    } job;
    EXPECT_EQ(jobs.take(0).body(&job), juce::ThreadPoolJob::jobHasFinished);
    EXPECT_EQ(valueOf(model.getSound(), Preset_DistDrive), 0x4000) << "still the default";
    // Still null, so the record was not even kept as the current preset.
    EXPECT_EQ(model.getSound().getCurrentPreset(), nullptr);
}

TEST_F(SolvenarInterfaceTest, TheListNamesEverySlot)
{
    std::vector<uint8_t> list(sizeof(LqAsyncPresetList), 0);
    const std::string first = "Init";
    std::copy(first.begin(), first.end(), list.begin());
    // Names are 32 bytes each, so slot 7 covers bytes 224 to 255. It is filled to the last byte
    // and has no terminator of its own, yet the name must come out 32 characters long.
    std::fill(list.begin() + 7 * 32, list.begin() + 8 * 32, 'A');
    model.updatePresetListAsync();
    EXPECT_EQ(answerLast({8, 0, 0, 0}, list), std::optional<Status>(juce::ThreadPoolJob::jobHasFinished));
    const auto entries = model.getPresetPool().getEntries();
    ASSERT_EQ(entries.size(), 128u);
    EXPECT_EQ(entries[0].name, "Init");
    EXPECT_EQ(entries[7].name, juce::String(std::string(32, 'A')));
    EXPECT_EQ(entries[1].name, "");
    for (const auto& entry : entries)
    {
        // Slots without a name count as occupied too; an empty name does not mark a free slot.
        EXPECT_TRUE(entry.occupied);
        EXPECT_FALSE(entry.flag);
        EXPECT_EQ(entry.kind, -1);
        EXPECT_EQ(entry.tags, 0);
    }
}

TEST_F(SolvenarInterfaceTest, SlotCommandsAreHeaderOnlyTransactionsOnThePresetItem)
{
    using Row = CommandRow<SolvenarInterface>;
    // A row expects command, item, slot and body, the body being empty throughout. Item 3 is the
    // preset, the same number its reads use. Clearing is the load command, 67, with slot 0xFFFF in
    // place of a real one.
    expectCommandRows<SolvenarInterface>(
        model, {
                   Row{"store in slot 3", [](SolvenarInterface& m) { EXPECT_TRUE(m.storePreset(3)); }, {{68, 3, 3, {}}}},
                   Row{"load slot 5", [](SolvenarInterface& m) { EXPECT_TRUE(m.loadPreset(5)); }, {{67, 3, 5, {}}}},
                   Row{"clear", [](SolvenarInterface& m) { EXPECT_TRUE(m.clearPreset()); }, {{67, 3, 0xFFFF, {}}}},
                   Row{"command 66 on slot 127", [](SolvenarInterface& m) { EXPECT_TRUE(m.sendPresetSlotCommand66(127)); },
                       {{66, 3, 127, {}}}},
               });
}
} // namespace
} // namespace linqora::solvenar::Solvenar
