/*
 * Checks the effect's model against a scripted unit: notifications that change values or ask for
 * reads, read answers that are checked and applied, and commands that go out as transactions.
 * Posted reads wait as named jobs until the test runs, answers, takes or clears them, so the order
 * of a notification and an answer is the test's to choose. Values are read back through the Sound
 * and the Settings, which keep their state from one step of a test to the next.
 */
#include "editor/core/testing/ScriptedReads.h"
#include "foundation/testing/ManualClock.h"
#include "models/solvenar/model/shared/SolvenarIdentifiers.h"
#include "models/solvenarfx/model/Settings.h"
#include "models/solvenarfx/model/SolvenarInterface.h"
#include "models/solvenarfx/model/Sound.h"
#include "models/solvenarfx/model/data/Serializer.h"
#include "models/solvenarfx/model/data/tests/RecordFixtures.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace linqora::solvenarfx::Solvenar
{
namespace
{
using namespace linqora::solvenar;
using editor_core::testing::ScriptedReads;
using Status = ScriptedReads::Status;
using solvenarfx::testing::UnitRecord;

// Words take two bytes each: Drive, word 3, is at payload bytes 38 and 39, and word 100 is at 232.
constexpr size_t kWordsAt = 32; // payload offset of preset word 0 (layout 6)
constexpr size_t wordAt(int word) { return kWordsAt + 2 * static_cast<size_t>(word); }
constexpr int kDriveWord = 3;
// Held as an optional, so that a result without a status compares unequal to it.
const auto kFinished = std::optional<Status>(juce::ThreadPoolJob::jobHasFinished);

class FxInterfaceTest : public ::testing::Test, protected ScriptedReads
{
protected:
    // An unknown identifier fails the test with its name but does not stop it; the caller then
    // gets -1.
    static int valueOf(const editor_core::MachineDataObject& object, const juce::Identifier& id)
    {
        int value = -1;
        EXPECT_TRUE(object.getValue(id, value)) << id.toString();
        return value;
    }

    // Declared before the model, whose hooks are built from it, so that it is constructed first
    // and destroyed last. The unit and the jobs come from the base class and exist before both.
    foundation::testing::ManualClock clock;
    SolvenarInterface model{unit.getWorker(), jobs, editor_core::testing::manualHooks(clock)};
};

using NotificationCase = ScriptedReads::NotificationRow<SolvenarInterface>;

TEST_F(FxInterfaceTest, NotificationsBecomeValuesOrReads)
{
    editor_core::testing::CountingHostParameter host;
    model.getSound().setHostParameter(Preset_DistDrive, &host);
    const auto drive = [](SolvenarInterface& m) { return valueOf(m.getSound(), Preset_DistDrive); };
    const auto mainChannel = [](SolvenarInterface& m) { return valueOf(m.getSettings(), Settings_MidiChannelMain); };
    const auto fxChannel = [](SolvenarInterface& m) { return valueOf(m.getSettings(), Settings_MidiChannelFX); };
    // The rows run in order on one model, and later ones rely on earlier ones. Drive must still be
    // 0x4000 after number 400 and after type 5, because the second row set it. Numbers 108 and 109
    // are the two MIDI channels: after 108 brings 4, the effect's channel is still 1, and after
    // 109 brings 7, the main one is still 4.
    expectNotificationRows<SolvenarInterface>(
        model,
        {
            NotificationCase{"3 reads the preset", 3, 0, 0, 0, {"UpdatePreset"}, {3, 0, 0, 0}, {}, 0, false, nullptr},
            NotificationCase{"4 sets Drive", 4, 0, 21, 0x4000, {}, {}, drive, 0x4000, true, nullptr},
            NotificationCase{"4, number 400 is out of range", 4, 0, 400, 0x1000, {}, {}, drive, 0x4000, false,
                             nullptr},
            NotificationCase{"5 is not handled", 5, 0, 21, 0x1000, {}, {}, drive, 0x4000, false,
                             "Unhandled machine notification: 5"},
            NotificationCase{"6 reads the settings", 6, 0, 0, 0, {"UpdateSettings"}, {6, 0, 0, 0}, {}, 0, false,
                             nullptr},
            NotificationCase{"7 sets the main channel", 7, 0, 108, 3, {}, {}, mainChannel, 3, false, nullptr},
            NotificationCase{"but not the effect's", 7, 0, 108, 4, {}, {}, fxChannel, 1, false, nullptr},
            NotificationCase{"7 sets the effect's channel", 7, 0, 109, 6, {}, {}, fxChannel, 6, false, nullptr},
            NotificationCase{"but not the main one", 7, 0, 109, 7, {}, {}, mainChannel, 4, false, nullptr},
            NotificationCase{"8 reads the list", 8, 0, 0, 0, {"UpdatePresetList"}, {8, 0, 0, 0}, {}, 0, false,
                             nullptr},
            NotificationCase{"9 reads the routing", 9, 0, 0, 0, {"UpdateFxRouting"}, {9, 0, 0, 0}, {}, 0, false,
                             nullptr},
            NotificationCase{"10 is not handled", 10, 0, 0, 0, {}, {}, {}, 0, false,
                             "Unhandled machine notification: 10"},
        },
        host, 2);
    // The host parameter is a local that dies before the fixture's model, so the model must let go
    // of it here.
    model.getSound().setHostParameter(Preset_DistDrive, nullptr);
}

TEST_F(FxInterfaceTest, AnOpeningReadsWhatItDidNotRestore)
{
    // With false, nothing was restored and the preset has to come from the unit. With true, the
    // preset read is left out, as it would be redundant after a restore.
    model.postOpenReads(false);
    expectPostedReads({"UpdatePreset", "UpdateSettings", "UpdateFxRouting", "UpdatePresetList"},
                      {{3, 0, 0, 0}, {6, 0, 0, 0}, {9, 0, 0, 0}, {8, 0, 0, 0}});
    jobs.clear();
    model.postOpenReads(true);
    EXPECT_EQ(jobs.names(), (std::vector<std::string>{"UpdateSettings", "UpdateFxRouting", "UpdatePresetList"}));
}

// After a restore, the value notifications that come before the answer of
// the settings' read are held back: the unit may have queued them before it
// took the restored preset, for changes made while no editor was open. When
// a preset value was held, the preset is read, and brings the unit's words;
// the settings' answer brings the settings. After the answer, values are
// applied at once; a hold whose read job goes without running ends without
// a read.
TEST_F(FxInterfaceTest, ValuesNotifiedBeforeARestoredOpeningsFirstAnswerAreHeld)
{
    const auto drive = [&] { return valueOf(model.getSound(), Preset_DistDrive); };
    const auto setting = [&] { return valueOf(model.getSettings(), Settings_MidiChannelMain); };
    const int driveBefore = drive();
    const int settingBefore = setting();
    model.postOpenReads(true);
    // The settings read is job 0, which the runJob(0) calls below depend on.
    ASSERT_EQ(jobs.names(), (std::vector<std::string>{"UpdateSettings", "UpdateFxRouting", "UpdatePresetList"}));
    notify(model, 4, 0, 21, 0x0777);
    // Picks a value that differs from the current one, so that a notification which slipped
    // through would be seen.
    notify(model, 7, 0, 108, static_cast<uint16_t>(settingBefore == 1 ? 2 : 1));
    EXPECT_EQ(drive(), driveBefore) << "held: it may predate the restore";
    EXPECT_EQ(setting(), settingBefore) << "held too: the settings' answer brings it";
    // Prepares the answer to the settings read. Running that job ends the hold, and because a
    // preset value was held it also posts the preset read, which therefore stands last.
    unit.setRecord(6, 0, UnitRecord("RTKS", 5, 140).bytes());
    EXPECT_EQ(jobs.runJob(0), kFinished);
    ASSERT_EQ(jobs.names().back(), "UpdatePreset") << "a preset value was held";
    // The record says 0x2200 where the held notification said 0x0777, so the check below tells the
    // unit's answer from a late replay of the held value.
    EXPECT_EQ(answerLast({3, 0, 0, 0}, UnitRecord("RTKP", 6, 304).word(wordAt(kDriveWord), 0x2200).bytes()), kFinished);
    EXPECT_EQ(drive(), 0x2200) << "the unit's word once it took the restore";
    notify(model, 4, 0, 21, 0x0888);
    EXPECT_EQ(drive(), 0x0888) << "a value after the answer is applied";

    // The same opening without a notification: the settings answer ends the hold, and no fourth
    // job may appear.
    jobs.clear();
    model.postOpenReads(true);
    EXPECT_EQ(jobs.runJob(0), kFinished);
    EXPECT_EQ(jobs.names(), (std::vector<std::string>{"UpdateSettings", "UpdateFxRouting", "UpdatePresetList"})) << "nothing held, nothing read";
    notify(model, 4, 0, 21, 0x0999);
    EXPECT_EQ(drive(), 0x0999);

    // Here the settings job never runs. While it is pending the value is held; clear() drops it,
    // and the same notification is then applied, without a preset read being posted for the value
    // held before.
    jobs.clear();
    model.postOpenReads(true);
    notify(model, 4, 0, 21, 0x0555);
    EXPECT_EQ(drive(), 0x0999);
    jobs.clear();
    notify(model, 4, 0, 21, 0x0555);
    EXPECT_EQ(drive(), 0x0555) << "the hold ends with its job";
    EXPECT_EQ(jobs.count(), 0u);
}

TEST_F(FxInterfaceTest, CheckedRecordsAreAppliedAndFailedOnesAreNot)
{
    model.updatePresetAsync();
    auto preset = UnitRecord("RTKP", 6, 304).text(0, "Fuzz Box").word(wordAt(kDriveWord), 0x2200);
    // Fills the whole chain: effect 5 in the first position and 0 in the others.
    for (int position = 0; position < kChainLength; ++position)
        preset.word(wordAt(kFirstChainWord + position), position == 0 ? 5 : 0);
    preset.word(wordAt(kMuteMaskWord), 0x0201);
    EXPECT_EQ(answerLast({3, 0, 0, 0}, preset.bytes()), kFinished);
    EXPECT_EQ(valueOf(model.getSound(), Preset_DistDrive), 0x2200);
    EXPECT_EQ(valueOf(model.getSound(), Preset_EffectSlot1), 5);
    EXPECT_EQ(valueOf(model.getSound(), Preset_EffectMuteMask), 0x0201);
    juce::String name;
    model.getSound().getStringValue(Preset_Name, name);
    EXPECT_EQ(name, "Fuzz Box");

    model.updatePresetAsync();
    // Payload byte 40 lies just behind Drive's word, so Drive itself reads 0x1100 and only the
    // checksum is wrong. The job still reports that it finished: a refused record is not a failed
    // job.
    EXPECT_EQ(answerLast({3, 0, 0, 0}, preset.word(wordAt(kDriveWord), 0x1100).bytesWithPayloadByteChanged(40)),
              kFinished);
    EXPECT_EQ(valueOf(model.getSound(), Preset_DistDrive), 0x2200) << "a record that fails its check changes nothing";

    model.updateSettingsAsync();
    EXPECT_EQ(answerLast({6, 0, 0, 0}, UnitRecord("RTKS", 5, 140).byte(0, 1).bytes()), kFinished);
    EXPECT_EQ(valueOf(model.getSettings(), Settings_Active), 1);

    model.updateFxRoutingAsync();
    // The routing has no header and no checksum: ten slot bytes, then the mute mask with its high
    // byte first. 0x01, 0x80 is 0x0180; read the other way round it would be 0x8001.
    EXPECT_EQ(answerLast({9, 0, 0, 0}, {7, 6, 5, 4, 3, 2, 1, 0, 0, 0, 0x01, 0x80}), kFinished);
    EXPECT_EQ(valueOf(model.getSound(), Preset_EffectSlot1), 7);
    EXPECT_EQ(valueOf(model.getSound(), Preset_EffectSlot7), 1);
    EXPECT_EQ(valueOf(model.getSound(), Preset_EffectMuteMask), 0x0180) << "big-endian on the link";
}

TEST_F(FxInterfaceTest, ARoutingAnswerShorterThanItsTwelveBytesIsRefused)
{
    using Traits = editor_core::ReadResultTraits<LqAsyncFxRouting>;
    // Twelve bytes that count and one extra. Slot 9 is the last slot byte, 2, the mask is 0x03FF,
    // and the trailing 0x55 must change neither.
    const std::vector<uint8_t> answer{1, 2, 3, 4, 5, 6, 7, 0, 1, 2, 0x03, 0xFF, 0x55};
    struct Case
    {
        int length;
        bool taken;
    };
    for (const auto& c : {Case{0, false}, Case{1, false}, Case{11, false}, Case{12, true}, Case{13, true}})
    {
        const auto record = Traits::fromPayload(answer.data(), c.length);
        // Has to be an ASSERT: the lines below dereference the record, which is empty for a
        // refused length.
        ASSERT_EQ(record.has_value(), c.taken) << c.length;
        if (c.taken)
        {
            EXPECT_EQ((*record)->slots[9], 2) << c.length;
            EXPECT_EQ((*record)->muteMask, 0x03FF) << c.length;
        }
    }
    // A preset is padded, and its check then refuses what the cut lost.
    using PresetTraits = editor_core::ReadResultTraits<Preset_storage_container>;
    // Word 100 is at payload byte 232, behind the cut at 200. With a value there other than zero,
    // padding with zeros cannot restore the record by chance, and the checksum has to catch the
    // loss.
    const auto bytes = UnitRecord("RTKP", 6, 304).word(wordAt(100), 0x1234).bytes();
    const auto shortPreset = PresetTraits::fromPayload(bytes.data(), 200);
    ASSERT_TRUE(shortPreset.has_value());
    preset_t converted{};
    EXPECT_NE(convertPresetLayout(converted, **shortPreset), kRecordValid);
}

TEST_F(FxInterfaceTest, AJobToldToExitAppliesNothingEvenWhenTheAnswerIsThere)
{
    unit.setRecord(3, 0, UnitRecord("RTKP", 6, 304).word(wordAt(kDriveWord), 0x2200).bytes());
    model.updatePresetAsync();
    // Its exit signal is set from the start, as when a pool shuts down. Only that flag matters
    // here: the model's job body is called with this object directly, and runJob is there because
    // the base class requires it.
    struct StoppedJob : juce::ThreadPoolJob
    {
        StoppedJob() : juce::ThreadPoolJob("stopped") { signalJobShouldExit(); }
        JobStatus runJob() override { return jobHasFinished; }
    } job;
    const int before = valueOf(model.getSound(), Preset_DistDrive);
    EXPECT_EQ(jobs.take(0).body(&job), juce::ThreadPoolJob::jobHasFinished);
    EXPECT_EQ(valueOf(model.getSound(), Preset_DistDrive), before);
    // No preset was ever applied, so there is no current one either: the body left before it used
    // the answer that was ready.
    EXPECT_EQ(model.getSound().getCurrentPreset(), nullptr);
}

TEST_F(FxInterfaceTest, TheListNamesAllFiveHundredAndTwelveSlots)
{
    model.updatePresetListAsync();
    // Just the ten letters of the first name, with no terminator and nothing for the other slots.
    // The pool must still get its 512 entries, the rest of them with empty names.
    const std::vector<uint8_t> tenBytes{'A', 'm', 'b', 'i', 'e', 'n', 'c', 'e', ' ', '1'};
    EXPECT_EQ(answerLast({8, 0, 0, 0}, tenBytes), kFinished);
    const auto entries = model.getPresetPool().getEntries();
    ASSERT_EQ(entries.size(), 512u);
    EXPECT_EQ(entries[0].name, "Ambience 1");
    for (size_t slot = 1; slot < entries.size(); ++slot)
        ASSERT_EQ(entries[slot].name, "") << slot;
    // A slot without a name still counts as occupied, and its kind is -1.
    EXPECT_TRUE(entries[511].occupied);
    EXPECT_EQ(entries[511].kind, -1);
}

TEST_F(FxInterfaceTest, SlotCommandsAndTheRoutingAreTransactionsOfTheirOwn)
{
    using Row = CommandRow<SolvenarInterface>;
    // The numbers of a transaction are command, type and index, followed by the payload. Storing
    // is 68 and loading is 67, with the slot as the index; a reset is a load with index 0xFFFF in
    // place of a slot.
    expectCommandRows<SolvenarInterface>(
        model,
        {
            Row{"store in slot 511", [](SolvenarInterface& m) { EXPECT_TRUE(m.storePreset(511)); }, {{68, 3, 511, {}}}},
            Row{"load slot 0", [](SolvenarInterface& m) { EXPECT_TRUE(m.loadPreset(0)); }, {{67, 3, 0, {}}}},
            Row{"reset", [](SolvenarInterface& m) { EXPECT_TRUE(m.clearPreset()); }, {{67, 3, 0xFFFF, {}}}},
            Row{"command 66", [](SolvenarInterface& m) { EXPECT_TRUE(m.sendPresetSlotCommand66(9)); },
                {{66, 3, 9, {}}}},
            Row{"the routing",
                [](SolvenarInterface& m) {
                    // Sent in the layout the routing answer has: one byte a slot, then the mask
                    // high byte first, so 0x0281 ends the payload as 02 81.
                    EXPECT_TRUE(m.writeFxRouting(LqAsyncFxRouting{{1, 2, 3, 4, 5, 6, 7, 0, 0, 0}, 0x0281}));
                },
                {{16, 9, 0, {1, 2, 3, 4, 5, 6, 7, 0, 0, 0, 0x02, 0x81}}}},
        });
}
} // namespace
} // namespace linqora::solvenarfx::Solvenar
