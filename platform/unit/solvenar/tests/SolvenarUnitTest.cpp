/*
 * Drives the simulated unit from the editor's side and compares its answers with the parameter
 * table and with records made by Serializer. The store tests use an Editor peer to read records,
 * to send values, whole records and slot commands, and to collect notifications; presetOf and
 * settingsOf decode what it reads. The status frame tests run a complete simulated unit in a
 * UnitHost and cut the frames out of its private stream. The firmware's counters show whether an
 * input was applied or refused, which an unchanged record alone would not.
 */
#include "platform/unit/solvenar/SolvenarUnit.h"

#include "foundation/ReportPrint.h"
#include "models/solvenar/model/data/ParameterTable.h"
#include "models/solvenar/model/data/Serializer.h"
#include "models/solvenar/model/data/StorageByteOrder.h"
#include "models/solvenar/model/data/StorageReception.h"
#include "models/solvenar/model/shared/RecordCrc.h"
#include "platform/unit/RecordBytes.h"
#include "platform/unit/SimulatedUnit.h"
#include "platform/unit/tests/EditorPeer.h"
#include "platform/unit/tests/PrivateStream.h"
#include "platform/unit/tests/UnitTestHost.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <string>
#include <tuple>
#include <vector>

namespace linqora::unit_solvenar
{
namespace
{
using solvenar::preset_t;
using solvenar::settings_t;
using unit::testing::Bytes;
using unit::testing::words16;
namespace table = solvenar::Solvenar;

constexpr uint16_t kDriveId = 21;      // protocol id of Preset_DistDrive, word 2
constexpr int kDriveWord = 2;
constexpr uint16_t kActiveId = 200;    // Settings_Active, table 58
constexpr uint16_t kPresetSlotId = 102; // Active Preset Slot, table 62
// These address the decoded settings_t through valueAt; the stored body packs the same fields into
// one or two bytes at offsets of its own.
constexpr int kActiveOffset = 0;       // settings_t offsets
constexpr int kPresetSlotOffset = 12;
constexpr int kTempoOffset = 8;
constexpr uint16_t kTempoId = 101;
constexpr double kPi = 3.14159265358979323846;

using Editor = unit::testing::FirmwarePeer<SolvenarUnit>;

// Takes the editor's route: bytes in the unit's order are received into a host-order record and
// then decoded. The size and validity expectations make each use check the published record too,
// while the decoded words still return to the caller.
preset_t presetOf(Editor& editor)
{
    const Bytes bytes = editor.read(solvenar::kItemPreset, 0);
    EXPECT_EQ(bytes.size(), sizeof(solvenar::Preset_storage_container));
    const auto record = table::receivePreset(bytes.data(), bytes.size());
    preset_t p{};
    EXPECT_EQ(solvenar::Serializer::readPreset(p, *record), solvenar::kRecordValid);
    return p;
}

// The counterpart of presetOf for settings; it also fails the calling test if the record does not
// pass the reader after a change.
settings_t settingsOf(Editor& editor)
{
    const Bytes bytes = editor.read(solvenar::kItemSettings, 0);
    EXPECT_EQ(bytes.size(), sizeof(solvenar::Settings_storage_container));
    const auto record = table::receiveSettings(bytes.data(), bytes.size());
    settings_t s{};
    EXPECT_EQ(solvenar::Serializer::readSettings(s, *record), solvenar::kRecordValid);
    return s;
}

// Names sit in fixed cells of 32 bytes without separators, so slot 5 starts at byte 160.
std::string listName(const Bytes& list, int slot)
{
    return unit::nameOf(&list[static_cast<size_t>(slot) * solvenar::kStoredNameLength], solvenar::kStoredNameLength);
}

// A preset record as the editor's total recall sends it: unit order.
Bytes wireOf(const solvenar::Preset_storage_container& host)
{
    solvenar::Preset_storage_container wire{};
    table::byteSwapPresetRecord(host, wire, true);
    return unit::bytesOf(wire);
}

// Compares with the table itself and not with copied numbers, so a changed default needs no change
// here. Two places differ from the defaults on purpose: the Drive word and the active preset slot.
TEST(SolvenarUnit, TheThreeReadsAnswerTheStartingStoreInTheUnitsOrder)
{
    // The status frames name Drive by the number the table gives it.
    ASSERT_EQ(table::getParameter(13).getDeviceNumber(), SolvenarUnit::kDriveDevice);
    Editor editor;
    const preset_t preset = presetOf(editor);
    EXPECT_STREQ(preset.name, "SIMULATED PRESET");
    for (int device = 1; device < table::kPresetWordCount; ++device)
    {
        const int expected = device == kDriveWord
                                 ? SolvenarUnit::kStartingDrive
                                 : table::getParameter(table::presetTableIndex(device)).getRange().defaultValue;
        // The word is compared as unsigned, so the expected values have to be non-negative.
        EXPECT_EQ(static_cast<uint16_t>(preset.values[device]), expected) << device;
    }

    const settings_t settings = settingsOf(editor);
    // Covers all 45 settings rows, the listed ones as well as the 16 control input rows whose
    // offsets are computed.
    for (int row = 58; row <= 102; ++row)
    {
        const auto& entry = table::getParameter(row);
        const int expected = row == 62 ? SolvenarUnit::kStartingPresetSlot : entry.getRange().defaultValue;
        EXPECT_EQ(settings.valueAt(entry.getRecordOffset()), expected) << row;
    }

    const Bytes list = editor.read(solvenar::kItemPresetList, 0);
    ASSERT_EQ(list.size(), sizeof(solvenar::LqAsyncPresetList));
    // Slots from 16 up were never filled and must read as empty names.
    for (int slot = 0; slot < SolvenarUnit::kSlots; ++slot)
        EXPECT_EQ(listName(list, slot), slot < 16 ? "SIM PRESET " + std::to_string(slot) : "") << slot;
}

TEST(SolvenarUnit, ValuesLandByProtocolIdAndAreNeverEchoed)
{
    struct Case
    {
        const char* label;
        uint8_t kind;
        uint16_t id;
        uint16_t value;
        bool applied;
    };
    // The refused cases reach different checks in applyValue: an id without an entry, an entry of
    // the wrong kind for the message, and an id past the end of the table. The accepted ones cover
    // a preset word and settings fields of one and two bytes.
    const std::vector<Case> cases{
        {"Drive", solvenar::kItemPresetValue, kDriveId, 0x4000, true},
        {"effect active", solvenar::kItemSettingsValue, kActiveId, 1, true},
        {"tempo, a 16-bit field", solvenar::kItemSettingsValue, kTempoId, 12345, true},
        {"preset slot none", solvenar::kItemSettingsValue, kPresetSlotId, 0xFFFF, true},
        {"an id with no entry", solvenar::kItemPresetValue, 60, 1, false},
        {"a live control input", solvenar::kItemPresetValue, 10, 1, false},
        {"a preset id as a settings value", solvenar::kItemSettingsValue, kDriveId, 1, false},
        {"a settings id as a preset value", solvenar::kItemPresetValue, kActiveId, 1, false},
        {"beyond the table", solvenar::kItemPresetValue, 300, 1, false},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.label);
        // A new unit for each case, so the counters below start from zero and each must end at
        // exactly 0 or 1.
        Editor editor;
        const Bytes presetBefore = editor.read(solvenar::kItemPreset, 0);
        const Bytes settingsBefore = editor.read(solvenar::kItemSettings, 0);
        foundation::ScopedReportCapture capture;
        editor.value(c.kind, 0, 0, c.id, c.value);
        // Refusals must be silent as well, which holds for id 300 because applyValue rejects it
        // before asking the table.
        EXPECT_EQ(capture.text(), "");
        EXPECT_TRUE(editor.notifications().empty());
        EXPECT_EQ(editor.firmware().parametersApplied(), c.applied ? 1u : 0u);
        EXPECT_EQ(editor.firmware().parametersDropped(), c.applied ? 0u : 1u);
        if (!c.applied)
        {
            // Comparing the raw bytes covers the header and CRC too, not just the decoded values.
            EXPECT_EQ(editor.read(solvenar::kItemPreset, 0), presetBefore);
            EXPECT_EQ(editor.read(solvenar::kItemSettings, 0), settingsBefore);
            continue;
        }
        if (c.kind == solvenar::kItemPresetValue)
        {
            EXPECT_EQ(static_cast<uint16_t>(presetOf(editor).values[kDriveWord]), c.value);
            // A value of one kind must leave the other kind's record exactly as it was.
            EXPECT_EQ(editor.read(solvenar::kItemSettings, 0), settingsBefore);
        }
        else
        {
            const settings_t s = settingsOf(editor);
            const int offset = c.id == kActiveId ? kActiveOffset : c.id == kTempoId ? kTempoOffset : kPresetSlotOffset;
            // The signed cast matters for 0xFFFF, which is kept in one byte and comes back as -1.
            // Tempo 12345 (0x3039) shows that both bytes are kept; cut to one it would read 57.
            EXPECT_EQ(s.valueAt(offset), static_cast<int16_t>(c.value));
            EXPECT_EQ(editor.read(solvenar::kItemPreset, 0), presetBefore);
        }
    }
}

TEST(SolvenarUnit, TheNameTakesExactlyThirtyTwoBytes)
{
    Editor editor;
    // A name of full length leaves no room for a terminator in the stored field, yet must read
    // back as 32 characters and no more.
    Bytes name(32, 'N');
    editor.record(solvenar::kItemPresetName, 0, name);
    EXPECT_EQ(std::string(presetOf(editor).name), std::string(32, 'N'));

    Bytes shortName{'A', 'B', 'C'};
    // The sender pads with zeros; the first of them ends the name.
    shortName.resize(32, 0);
    editor.record(solvenar::kItemPresetName, 0, shortName);
    EXPECT_STREQ(presetOf(editor).name, "ABC");

    // One byte short is refused outright, so the name from the previous record stays.
    editor.record(solvenar::kItemPresetName, 0, Bytes(31, 'X'));
    EXPECT_STREQ(presetOf(editor).name, "ABC");
    EXPECT_EQ(editor.firmware().recordsApplied(), 2u);
    EXPECT_EQ(editor.firmware().recordsIgnored(), 1u);
    EXPECT_TRUE(editor.notifications().empty());
}

TEST(SolvenarUnit, AWholePresetIsKeptByteForByteWhenItsCheckPasses)
{
    Editor editor;
    preset_t p{};
    std::strcpy(p.name, "RECALLED");
    // Gives neighbouring words different values, so that a shifted or exchanged word would show
    // up.
    for (int device = 1; device < table::kPresetWordCount; ++device)
        p.values[device] = static_cast<int16_t>(device * 300);
    const auto host = solvenar::Serializer::writePreset(p);
    const Bytes sent = wireOf(host);
    editor.record(solvenar::kItemPreset, 0, sent);
    EXPECT_EQ(editor.read(solvenar::kItemPreset, 0), sent);
    // Looks at the store directly: the host-order copy must equal the writer's output, header and
    // CRC included.
    EXPECT_EQ(std::memcmp(&editor.firmware().preset(), &host, sizeof host), 0);

    // One CRC byte wrong: refused, counted, the store as it was.
    Bytes broken = sent;
    // The CRC is the fourth four-byte word of the header, bytes 12 to 15, so this changes its last
    // byte only.
    broken[15] ^= 1;
    editor.record(solvenar::kItemPreset, 0, broken);
    EXPECT_EQ(editor.read(solvenar::kItemPreset, 0), sent);
    EXPECT_EQ(editor.firmware().recordsIgnored(), 1u);
    // Nothing at all: refused the same way.
    editor.record(solvenar::kItemPreset, 0, {});
    EXPECT_EQ(editor.read(solvenar::kItemPreset, 0), sent);
    EXPECT_EQ(editor.firmware().recordsIgnored(), 2u);

    // A layout-0 record (90 bytes) passes its check too.
    solvenar::Preset_storage_container v0{};
    // The 90 bytes are a 16-byte header and a 74-byte body. The length field says 82, as it leaves
    // out the first 8 bytes.
    v0.header = {solvenar::kPresetMagic, 82, 0, 0};
    std::memcpy(v0.body, "OLD", 3);
    v0.header.crc = 0;
    solvenar::Preset_storage_container v0wire{};
    // Swapped once just to obtain the body in the unit's order for the CRC; wireOf swaps again
    // below, once the CRC is in the header.
    table::byteSwapPresetRecord(v0, v0wire, true);
    v0.header.crc = solvenar::recordCrc32(v0wire.body, 74);
    const Bytes v0Bytes = wireOf(v0);
    // The container is sized for the largest layout, so the record is cut to its real 90 bytes.
    // The unit then has to fill the remainder with zeros itself.
    const Bytes oldRecord(v0Bytes.begin(), v0Bytes.begin() + 90);
    editor.record(solvenar::kItemPreset, 0, oldRecord);
    EXPECT_STREQ(presetOf(editor).name, "OLD");
    EXPECT_TRUE(editor.notifications().empty());
}

TEST(SolvenarUnit, SlotCommandsChangeTheStoreAndAnnounceIt)
{
    using Told = unit::testing::EditorPeer::ToldWords;
    Editor editor;
    // Gives Drive a value found neither in the defaults nor in a fresh unit, so the later load can
    // only have taken it from slot 5.
    editor.value(solvenar::kItemPresetValue, 0, 0, kDriveId, 0x1234);

    // Store in slot 5: the list names it; the list is announced.
    EXPECT_EQ(editor.command(SolvenarUnit::kStoreSlot, solvenar::kItemPreset, 5, {}),
              (Told{{solvenar::kItemPresetList, 0, 0}}));
    EXPECT_EQ(listName(editor.read(solvenar::kItemPresetList, 0), 5), "SIMULATED PRESET");

    // A new preset: the defaults, "NEW PRESET".
    EXPECT_EQ(editor.command(SolvenarUnit::kLoadSlot, solvenar::kItemPreset, SolvenarUnit::kNewPreset, {}),
              (Told{{solvenar::kItemPreset, 0, 0}}));
    const preset_t fresh = presetOf(editor);
    EXPECT_STREQ(fresh.name, "NEW PRESET");
    // Falls back to the table default, not to kStartingDrive, which belongs to the fresh unit's
    // own preset.
    EXPECT_EQ(fresh.values[kDriveWord], table::getParameter(13).getRange().defaultValue);

    // Loading slot 5 brings the stored preset back and makes 5 the active slot.
    const auto told = editor.command(SolvenarUnit::kLoadSlot, solvenar::kItemPreset, 5, {});
    // The order counts: the preset is announced first, then the slot that is now active.
    ASSERT_EQ(told.size(), 2u);
    EXPECT_EQ(told[0], (std::tuple<uint8_t, uint16_t, uint16_t>{solvenar::kItemPreset, 0, 0}));
    EXPECT_EQ(told[1], (std::tuple<uint8_t, uint16_t, uint16_t>{solvenar::kItemSettingsValue, 0, 5}));
    const preset_t loaded = presetOf(editor);
    EXPECT_STREQ(loaded.name, "SIMULATED PRESET");
    EXPECT_EQ(loaded.values[kDriveWord], 0x1234);
    // The slot is written to the settings record as well, not merely announced.
    EXPECT_EQ(settingsOf(editor).valueAt(kPresetSlotOffset), 5);
    EXPECT_EQ(editor.firmware().commandsApplied(), 3u);

    // Refused and counted: an empty slot, a slot beyond the last, command 66.
    for (const auto& [command, slot] : std::vector<std::pair<uint8_t, uint16_t>>{
             {SolvenarUnit::kLoadSlot, 20}, {SolvenarUnit::kStoreSlot, 128}, {SolvenarUnit::kSlotCommand66, 2}})
        EXPECT_TRUE(editor.command(command, solvenar::kItemPreset, slot, {}).empty()) << int{command};
    EXPECT_EQ(editor.firmware().commandsRefused(), 3u);
    EXPECT_STREQ(presetOf(editor).name, "SIMULATED PRESET");
}

TEST(SolvenarUnit, AChangeOnTheUnitIsStoredThenAnnounced)
{
    Editor editor;
    // Unlike values sent by the editor, a change made on the unit itself has to be announced.
    editor.expectChangeOnUnitAnnounced(solvenar::kItemPresetValue, 0, kDriveId, 0x2200);
    EXPECT_EQ(presetOf(editor).values[kDriveWord], 0x2200);
    editor.expectChangeOnUnitAnnounced(solvenar::kItemSettingsValue, 0, kActiveId, 1);
    EXPECT_EQ(settingsOf(editor).valueAt(kActiveOffset), 1);
    // Id 60 has no table entry, so the change is refused and nothing may be announced.
    EXPECT_FALSE(editor.link.changeOnUnit(solvenar::kItemPresetValue, 0, 60, 1));
    EXPECT_TRUE(editor.notifications().empty());
}

// ---- the status frames, through the unit's input packets ----

constexpr int kSolvenar = 11;
using unit::testing::privateStream;

std::vector<std::vector<uint8_t>> framesIn(const std::vector<uint8_t>& stream)
{
    return unit::testing::framesIn(stream, SolvenarUnit::kFrameStart, SolvenarUnit::kFrameBytes);
}

// The amounts are signed 16-bit values; without the cast the negative half of the sine would read
// as large positive numbers.
int16_t signedAt(const std::vector<uint8_t>& frame, size_t at)
{
    return static_cast<int16_t>(unit::bigEndian16(&frame[at]));
}

TEST(SolvenarUnit, StatusFramesStreamFifteenHundredASecondBehindTheQueuedBytes)
{
    // Must come before the host is made, since the default behaviour applies to units created
    // afterwards.
    installAsDefault();
    unit::testing::UnitHost host(unit::testing::configOf(kSolvenar));
    host.configure();
    // A frame queued by hand goes first, whole; the unit's own follow it.
    std::vector<uint8_t> queued(SolvenarUnit::kFrameBytes, 0x11);
    queued.front() = SolvenarUnit::kFrameStart;
    queued.back() = SolvenarUnit::kFrameEnd;
    ASSERT_EQ(host.unit->queuePrivateData(queued), unit::SimulatedUnit::PrivateQueueResult::Queued);

    // One second at 48,000 frames; with a status frame every 32 of them, that makes 1,500.
    const auto stream = privateStream(host, 48000);
    const auto frames = framesIn(stream);
    // Looser than 1,500, but enough to keep index 1200, the highest one used below, inside the
    // vector.
    ASSERT_GT(frames.size(), 1400u);
    EXPECT_EQ(frames[0], queued);
    // One second of the clock: 1,500 frames, counted from 0 without a gap.
    for (size_t n = 1; n < frames.size(); ++n)
    {
        SCOPED_TRACE(n);
        const auto& f = frames[n];
        ASSERT_EQ(f.front(), SolvenarUnit::kFrameStart);
        ASSERT_EQ(f.back(), SolvenarUnit::kFrameEnd);
        // Index 0 is the frame queued by hand, so the unit's counter runs one behind the index.
        ASSERT_EQ(unit::bigEndian32(&f[1]), n - 1);
    }

    // The waveforms at a few frames' times: follower and envelope the
    // triangle, LFO and its live value the sine, the trigger for the first
    // tenth of each second, Drive's report.
    for (const size_t n : {1, 150, 375, 751, 1200})
    {
        SCOPED_TRACE(n);
        const auto& f = frames[n];
        const double seconds = static_cast<double>((n - 1) * SolvenarUnit::kFramePeriod) / 48000.0;
        // The triangle's period is two seconds, so within this single second the phase stays below
        // 0.5 and only the rising side is compared.
        const double phase = std::fmod(seconds * 0.5, 1.0);
        const double tri = phase < 0.5 ? 2 * phase : 2 - 2 * phase;
        // The tolerance of one step allows for a difference in rounding between the two
        // calculations.
        EXPECT_NEAR(signedAt(f, SolvenarUnit::kFollowerAt), tri * 32767, 1);
        EXPECT_EQ(signedAt(f, SolvenarUnit::kEnvelopeAt), signedAt(f, SolvenarUnit::kFollowerAt));
        EXPECT_NEAR(signedAt(f, SolvenarUnit::kLfoAt), std::sin(2 * kPi * seconds) * 32767, 1);
        EXPECT_EQ(signedAt(f, SolvenarUnit::kLfoLiveAt), signedAt(f, SolvenarUnit::kLfoAt));
        EXPECT_EQ(f[SolvenarUnit::kStatusAt], seconds < 0.1 ? SolvenarUnit::kTriggerBit : 0);
        EXPECT_EQ(f[SolvenarUnit::kFirstReportAt], kDriveWord);
        EXPECT_NEAR(signedAt(f, SolvenarUnit::kFirstReportAt + 1), 8192 * std::sin(2 * kPi * 0.25 * seconds), 1);
        // The other seven reports name nothing.
        for (size_t r = 1; r < 8; ++r)
            EXPECT_EQ(f[SolvenarUnit::kFirstReportAt + 3 * r], 0) << r;
    }
}

TEST(SolvenarUnit, TheFootswitchesSetBitsThreeAndFour)
{
    installAsDefault();
    unit::testing::UnitHost host(unit::testing::configOf(kSolvenar));
    host.configure();
    struct Case
    {
        int input;
        bool down;
        uint8_t bits;
    };
    // The cases build on each other, as they share one host: in the second the first switch is
    // still down, so both bits are expected, and in the third only the second switch remains.
    for (const Case& c : {Case{0, true, SolvenarUnit::kFootswitchABit},
                          Case{1, true, SolvenarUnit::kFootswitchABit | SolvenarUnit::kFootswitchBBit},
                          Case{0, false, SolvenarUnit::kFootswitchBBit}, Case{1, false, 0}})
    {
        SCOPED_TRACE(c.input);
        ASSERT_TRUE(host.unit->setFootswitch(c.input, c.down));
        // Past the trigger's tenth of a second and the frame already built.
        const auto frames = framesIn(privateStream(host, 6000));
        ASSERT_FALSE(frames.empty());
        // The last frame is taken because earlier ones may predate the change; the trigger bit is
        // masked out, as it depends on time and not on the switches.
        EXPECT_EQ(frames.back()[SolvenarUnit::kStatusAt] & ~SolvenarUnit::kTriggerBit, c.bits);
    }
    // Inputs 0 and 1 are the two that exist, so a third is refused.
    EXPECT_FALSE(host.unit->setFootswitch(2, true));
}
} // namespace
} // namespace linqora::unit_solvenar
