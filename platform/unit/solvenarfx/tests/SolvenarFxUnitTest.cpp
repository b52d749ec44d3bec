/*
 * Drives the simulated unit from both ends a real editor and host would use and checks its store,
 * its answers and its counters. The record and command tests talk over the bulk link: a write goes
 * in as a whole transaction, the store is read back as wire bytes, and the helpers turn those into
 * host values before comparing. What the unit announces is read from the same queue, which reads
 * and commands drain too, so announcements must be collected before the next read. The realtime
 * tests run a host instead, cut its private stream into blocks and compare them with waveforms
 * computed from the block number.
 */
#include "platform/unit/solvenarfx/SolvenarFxUnit.h"

#include "foundation/ReportPrint.h"
#include "models/solvenarfx/model/data/ParameterTable.h"
#include "models/solvenarfx/model/data/Serializer.h"
#include "models/solvenarfx/model/data/StorageByteOrder.h"
#include "models/solvenarfx/model/data/tests/RecordFixtures.h"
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

namespace linqora::unit_solvenarfx
{
namespace
{
using solvenarfx::preset_t;
using solvenarfx::SettingsValues;
using unit::testing::Bytes;
namespace table = solvenarfx::Solvenar;
using Unit = SolvenarFxUnit;

constexpr uint16_t kChorusSpeedNumber = 331; // Preset_ChorusSpeed, word 73
constexpr int kChorusSpeedWord = 73;
constexpr uint16_t kMidiChannelMainNumber = 108; // Settings_MidiChannelMain, field 10
constexpr int kMidiChannelMainField = 10;
constexpr uint16_t kPresetSlotNumber = 102; // Settings_Preset, field 4
constexpr int kPresetSlotField = 4;
// An index into the parameter table, unlike the 331, 108 and 102 above, which are the unit's own
// numbers as sent on the wire. A test must translate it with getLqId() before writing the value.
constexpr int kTempoEntry = 134; // field 2, up to 36000
constexpr int kTempoField = 2;
constexpr double kPi = 3.14159265358979323846;

using Editor = unit::testing::FirmwarePeer<Unit>;

// Copies no more than the container holds, so a short record leaves zeros at the end and a long
// one is cut. The callers check the size themselves and carry on after a mismatch, which is why
// the copy must stay bounded.
solvenarfx::Preset_storage_container hostRecord(const Bytes& bytes)
{
    solvenarfx::Preset_storage_container wire{};
    std::memcpy(&wire, bytes.data(), std::min(bytes.size(), sizeof wire));
    solvenarfx::Preset_storage_container host{};
    table::byteSwapPresetRecord(wire, host, false);
    return host;
}

// Reads the preset over the link each time, so the checks see what an editor would receive. EXPECT
// is used because gtest's ASSERT macros cannot return from a function with a result; after a
// failure the returned preset may be only partly filled.
preset_t presetOf(Editor& editor)
{
    const Bytes bytes = editor.read(Unit::kItemPreset, 0);
    EXPECT_EQ(bytes.size(), sizeof(solvenarfx::Preset_storage_container));
    preset_t p{};
    EXPECT_EQ(table::convertPresetLayout(p, hostRecord(bytes)), solvenarfx::kRecordValid);
    return p;
}

SettingsValues settingsOf(Editor& editor)
{
    const Bytes bytes = editor.read(Unit::kItemSettings, 0);
    EXPECT_EQ(bytes.size(), sizeof(solvenarfx::Settings_storage_container));
    solvenarfx::Settings_storage_container wire{};
    std::memcpy(&wire, bytes.data(), std::min(bytes.size(), sizeof wire));
    solvenarfx::Settings_storage_container host{};
    table::byteSwapSettingsRecord(wire, host, false);
    // The settings must come in the newest layout. presetOf() has no such check, because the unit
    // may hold an older preset record just as it was sent.
    EXPECT_EQ(host.header.version, solvenarfx::kNewestSettingsVersion);
    SettingsValues s{};
    EXPECT_EQ(table::convertSettingsLayout(s, host), solvenarfx::kRecordValid);
    return s;
}

// The list is names back to back with no header, so slot 2 starts at twice the stored name length.
// The index is not checked here: the list must reach past the slot.
std::string listName(const Bytes& list, int slot)
{
    return unit::nameOf(&list[static_cast<size_t>(slot) * solvenarfx::kStoredNameLength],
                        solvenarfx::kStoredNameLength);
}

// Ten chain bytes, one for each position, then the mute mask with its high byte first: 0x00, 0xF7
// is the 0x00F7 expected in the preset's mask word.
const Bytes kStartingRouting{4, 0, 1, 2, 3, 5, 6, 7, 8, 9, 0x00, 0xF7};

TEST(SolvenarFxUnit, TheFourReadsAnswerTheStartingStoreInTheUnitsOrder)
{
    // The realtime block names Drive by the word the table gives it.
    ASSERT_EQ(table::getParameter(67).getRecordWord(), Unit::kDriveWord);
    Editor editor;
    const preset_t preset = presetOf(editor);
    EXPECT_STREQ(preset.name, "SIMULATED FX");
    for (const auto& [word, entry] : table::presetWordToParameterMap())
        if (word > 0)
            EXPECT_EQ(preset.words[word], table::getParameter(entry).getRange().defaultValue) << word;
    for (int i = 0; i < solvenarfx::kChainLength; ++i)
        EXPECT_EQ(preset.words[solvenarfx::kFirstChainWord + i], kStartingRouting[static_cast<size_t>(i)]) << i;
    EXPECT_EQ(preset.words[solvenarfx::kMuteMaskWord], 0x00F7);

    const SettingsValues settings = settingsOf(editor);
    // Settings fields are four bytes wide, so byte offset 40 is field 10. The active slot is
    // compared with the unit's own starting slot, since that one need not be the table's default.
    for (const auto& entry : table::parameterTable())
        if (entry.getStorage() == table::ParameterStorage::Settings && entry.getRecordOffset() / 4 != 66)
        {
            const int field = entry.getRecordOffset() / 4;
            EXPECT_EQ(settings.fields[field],
                      field == kPresetSlotField ? Unit::kStartingPresetSlot : entry.getRange().defaultValue)
                << entry.getIndex();
        }

    const Bytes list = editor.read(Unit::kItemPresetList, 0);
    ASSERT_EQ(list.size(), sizeof(solvenarfx::LqAsyncPresetList));
    for (int slot = 0; slot < Unit::kSlots; ++slot)
        EXPECT_EQ(listName(list, slot), slot < 16 ? "SIM FX " + std::to_string(slot) : "") << slot;

    EXPECT_EQ(editor.read(Unit::kItemFxRouting, 0), kStartingRouting);
}

TEST(SolvenarFxUnit, ValuesLandByUnitNumberAndAreNeverEchoed)
{
    const auto tempoNumber = static_cast<uint16_t>(table::getParameter(kTempoEntry).getLqId());
    // The lookup answers 0 for a number without an entry. The case below that sends number 1
    // depends on this.
    ASSERT_EQ(table::getLogicalParamIdFromLqId(1), 0);
    struct Case
    {
        const char* label;
        uint8_t kind;
        uint16_t number;
        uint16_t value;
        int place; // the preset word or settings field; -1: dropped
        // Wider than the 16 bits on the wire, because the two large values read back differently:
        // 0xFFFF as a slot becomes -1, while 36000 as a tempo must stay 36000 and not turn into
        // 36000 - 65536 = -29536.
        int stored;
    };
    const std::vector<Case> cases{
        {"Chorus speed", Unit::kItemPresetValue, kChorusSpeedNumber, 0x4100, kChorusSpeedWord, 0x4100},
        {"main MIDI channel", Unit::kItemSettingsValue, kMidiChannelMainNumber, 5, kMidiChannelMainField, 5},
        {"no preset slot", Unit::kItemSettingsValue, kPresetSlotNumber, 0xFFFF, kPresetSlotField, -1},
        {"a tempo beyond a signed word", Unit::kItemSettingsValue, tempoNumber, 36000, kTempoField, 36000},
        {"a number no entry carries", Unit::kItemPresetValue, 1, 1, -1, 0},
        {"a preset number as a settings value", Unit::kItemSettingsValue, kChorusSpeedNumber, 1, -1, 0},
        {"a settings number as a preset value", Unit::kItemPresetValue, kMidiChannelMainNumber, 1, -1, 0},
        {"beyond the table", Unit::kItemPresetValue, 400, 1, -1, 0},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.label);
        // A fresh firmware for each case, so the counters below start at zero and can be compared
        // with exactly 0 or 1.
        Editor editor;
        const Bytes presetBefore = editor.read(Unit::kItemPreset, 0);
        const Bytes settingsBefore = editor.read(Unit::kItemSettings, 0);
        foundation::ScopedReportCapture capture;
        editor.value(c.kind, 0, 0, c.number, c.value);
        EXPECT_EQ(capture.text(), "");
        // The reads above have already emptied the queue, so anything found here would come from
        // the value just written.
        EXPECT_TRUE(editor.notifications().empty());
        const bool applied = c.place >= 0;
        EXPECT_EQ(editor.firmware().parametersApplied(), applied ? 1u : 0u);
        EXPECT_EQ(editor.firmware().parametersDropped(), applied ? 0u : 1u);
        if (!applied)
        {
            EXPECT_EQ(editor.read(Unit::kItemPreset, 0), presetBefore);
            EXPECT_EQ(editor.read(Unit::kItemSettings, 0), settingsBefore);
        }
        else if (c.kind == Unit::kItemPresetValue)
        {
            EXPECT_EQ(presetOf(editor).words[c.place], c.stored);
            // A preset number and a settings number must not reach each other's record, so the
            // other record is compared byte for byte.
            EXPECT_EQ(editor.read(Unit::kItemSettings, 0), settingsBefore);
        }
        else
        {
            EXPECT_EQ(settingsOf(editor).fields[c.place], c.stored);
            EXPECT_EQ(editor.read(Unit::kItemPreset, 0), presetBefore);
        }
    }
}

TEST(SolvenarFxUnit, TheNameTakesExactlyThirtyTwoBytes)
{
    Editor editor;
    editor.record(Unit::kItemPresetName, 0, Bytes(32, 'N'));
    // The text fills the whole field and has no terminator on the wire. The comparison holds only
    // if the host's name has a zero after the 32 characters.
    EXPECT_EQ(std::string(presetOf(editor).name), std::string(32, 'N'));

    Bytes shortName{'A', 'B', 'C'};
    // Short text has to be padded with zeros by the sender, since a payload of any other length is
    // ignored, as the 31 bytes below show.
    shortName.resize(32, 0);
    editor.record(Unit::kItemPresetName, 0, shortName);
    EXPECT_STREQ(presetOf(editor).name, "ABC");

    editor.record(Unit::kItemPresetName, 0, Bytes(31, 'X'));
    EXPECT_STREQ(presetOf(editor).name, "ABC");
    EXPECT_EQ(editor.firmware().recordsApplied(), 2u);
    EXPECT_EQ(editor.firmware().recordsIgnored(), 1u);
    EXPECT_TRUE(editor.notifications().empty());
}

TEST(SolvenarFxUnit, AWholePresetIsKeptByteForByteWhenItsCheckPasses)
{
    Editor editor;
    preset_t p{};
    std::strcpy(p.name, "RECALLED");
    // Each word gets its own value, for example 14600 in word 73, so a word that is shifted or
    // swapped shows up in the byte comparison.
    for (int word = 1; word < solvenarfx::kFirstChainWord; ++word)
        p.words[word] = static_cast<int16_t>(word * 200);
    for (int i = 0; i < solvenarfx::kChainLength; ++i)
        p.words[solvenarfx::kFirstChainWord + i] = static_cast<int16_t>(9 - i);
    p.words[solvenarfx::kMuteMaskWord] = 0x0155;
    const Bytes sent = unit::bytesOf(table::writePresetRecord(p));
    editor.record(Unit::kItemPreset, 0, sent);
    EXPECT_EQ(editor.read(Unit::kItemPreset, 0), sent);
    // The firmware holds the record in wire byte order, exactly as received; conversion to host
    // order happens on the reading side.
    EXPECT_EQ(std::memcmp(&editor.firmware().presetRecord(), sent.data(), sent.size()), 0);
    // Its chain is the routing now.
    EXPECT_EQ(editor.read(Unit::kItemFxRouting, 0),
              (Bytes{9, 8, 7, 6, 5, 4, 3, 2, 1, 0, 0x01, 0x55}));

    // One checksum byte wrong, or nothing at all: refused, counted, the store as it was.
    Bytes broken = sent;
    // Flipping a bit makes the byte differ whatever its value was, which writing a fixed value
    // would not guarantee.
    broken[15] ^= 1;
    editor.record(Unit::kItemPreset, 0, broken);
    editor.record(Unit::kItemPreset, 0, {});
    EXPECT_EQ(editor.read(Unit::kItemPreset, 0), sent);
    EXPECT_EQ(editor.firmware().recordsIgnored(), 2u);

    // A layout-5 record (302 bytes) passes its check too and is read as it came.
    solvenarfx::testing::UnitRecord older("RTKP", 5, 302);
    older.text(0, "OLDER");
    // Offsets count from the start of the name. The words follow its 32 bytes, two bytes each, so
    // word 73 lies at 32 + 146 = 178.
    older.word(32 + 2 * kChorusSpeedWord, 0x1200);
    const Bytes olderBytes = older.bytes();
    editor.record(Unit::kItemPreset, 0, olderBytes);
    const Bytes kept = editor.read(Unit::kItemPreset, 0);
    // Only the older record's own length is compared. The answer has the full container size,
    // which presetOf() checks next, so it is longer than what was sent.
    EXPECT_TRUE(std::equal(olderBytes.begin(), olderBytes.end(), kept.begin()));
    const preset_t read = presetOf(editor);
    EXPECT_STREQ(read.name, "OLDER");
    EXPECT_EQ(read.words[kChorusSpeedWord], 0x1200);
    EXPECT_TRUE(editor.notifications().empty());
}

TEST(SolvenarFxUnit, TheRoutingLandsInThePresetsChainAndIsAnnounced)
{
    Editor editor;
    const Bytes routing{4, 0, 1, 2, 3, 5, 6, 7, 8, 9, 0x00, 0x77};
    editor.record(Unit::kItemFxRouting, 0, routing);
    const auto told = editor.notifications();
    // Single values, names and whole presets written by the editor are not announced back, but a
    // routing is, and exactly once.
    ASSERT_EQ(told.size(), 1u);
    EXPECT_EQ(told[0].type, Unit::kItemFxRouting);
    EXPECT_EQ(editor.read(Unit::kItemFxRouting, 0), routing);
    const preset_t p = presetOf(editor);
    for (int i = 0; i < solvenarfx::kChainLength; ++i)
        EXPECT_EQ(p.words[solvenarfx::kFirstChainWord + i], routing[static_cast<size_t>(i)]) << i;
    EXPECT_EQ(p.words[solvenarfx::kMuteMaskWord], 0x0077);

    // A routing of another size: refused, nothing announced.
    for (const size_t size : {size_t{11}, size_t{13}})
    {
        editor.record(Unit::kItemFxRouting, 0, Bytes(size, 1));
        EXPECT_TRUE(editor.notifications().empty()) << size;
    }
    EXPECT_EQ(editor.read(Unit::kItemFxRouting, 0), routing);
    EXPECT_EQ(editor.firmware().recordsIgnored(), 2u);
}

TEST(SolvenarFxUnit, SlotCommandsChangeTheStoreAndAnnounceIt)
{
    using Told = unit::testing::EditorPeer::ToldWords;
    Editor editor;
    // Moves one word away from its default before storing, so the later load can be told apart
    // from the new preset made in between.
    editor.value(Unit::kItemPresetValue, 0, 0, kChorusSpeedNumber, 0x1234);

    // Store in slot 300: the list names it; the list is announced.
    EXPECT_EQ(editor.command(unit::kStorePresetSlot, Unit::kItemPreset, 300, {}),
              (Told{{Unit::kItemPresetList, 0, 0}}));
    EXPECT_EQ(listName(editor.read(Unit::kItemPresetList, 0), 300), "SIMULATED FX");

    // A new preset: the defaults, "NEW PRESET", the starting chain.
    editor.record(Unit::kItemFxRouting, 0, {7, 6, 5, 4, 3, 2, 1, 0, 7, 7, 0, 1});
    // command() drains the queue before sending, so the announcement of the routing written just
    // above is not part of this answer. That routing differs from the starting one to make the
    // reset visible.
    EXPECT_EQ(editor.command(unit::kLoadPresetSlot, Unit::kItemPreset, unit::kNewPresetSlot, {}),
              (Told{{Unit::kItemPreset, 0, 0}}));
    const preset_t fresh = presetOf(editor);
    EXPECT_STREQ(fresh.name, "NEW PRESET");
    // Three numberings meet here for one parameter: table entry 89, unit number 331 and preset
    // word 73.
    EXPECT_EQ(fresh.words[kChorusSpeedWord], table::getParameter(89).getRange().defaultValue);
    EXPECT_EQ(editor.read(Unit::kItemFxRouting, 0), kStartingRouting);

    // Loading slot 300 brings the stored preset back and makes 300 the active slot.
    EXPECT_EQ(editor.command(unit::kLoadPresetSlot, Unit::kItemPreset, 300, {}),
              (Told{{Unit::kItemPreset, 0, 0}, {Unit::kItemSettingsValue, 0, 300}}));
    const preset_t loaded = presetOf(editor);
    EXPECT_STREQ(loaded.name, "SIMULATED FX");
    EXPECT_EQ(loaded.words[kChorusSpeedWord], 0x1234);
    // command() returns an announcement's type and its first and third words, not the parameter
    // number between them. Reading the settings shows that 300 landed in the slot field.
    EXPECT_EQ(settingsOf(editor).fields[kPresetSlotField], 300);
    // The store, the new preset and the load. Value and record writes have counters of their own.
    EXPECT_EQ(editor.firmware().commandsApplied(), 3u);

    // Refused and counted: an empty slot, a slot beyond the last, command 66.
    for (const auto& [command, slot] : std::vector<std::pair<uint8_t, uint16_t>>{
             {unit::kLoadPresetSlot, 20}, {unit::kStorePresetSlot, 512}, {unit::kCountedSlotCommand, 2}})
        EXPECT_TRUE(editor.command(command, Unit::kItemPreset, slot, {}).empty()) << int{command};
    // Slot 20 is empty because the store starts with names in slots 0 to 15 only and this test has
    // filled just slot 300.
    EXPECT_EQ(editor.firmware().commandsRefused(), 3u);
    EXPECT_STREQ(presetOf(editor).name, "SIMULATED FX");
}

TEST(SolvenarFxUnit, AChangeOnTheUnitIsStoredThenAnnounced)
{
    Editor editor;
    // Unlike a value written by the editor, a change made on the unit must be announced with the
    // same three words, or the editor would keep showing the old value.
    editor.expectChangeOnUnitAnnounced(Unit::kItemPresetValue, 0, kChorusSpeedNumber, 0x2200);
    EXPECT_EQ(presetOf(editor).words[kChorusSpeedWord], 0x2200);
    editor.expectChangeOnUnitAnnounced(Unit::kItemSettingsValue, 0, kMidiChannelMainNumber, 9);
    EXPECT_EQ(settingsOf(editor).fields[kMidiChannelMainField], 9);
    // No entry carries number 1, so the change is refused and nothing is announced.
    EXPECT_FALSE(editor.link.changeOnUnit(Unit::kItemPresetValue, 0, 1, 1));
    EXPECT_TRUE(editor.notifications().empty());
}

// ---- the realtime blocks, through the unit's input packets ----

constexpr int kSolvenarFx = 36;
using unit::testing::privateStream;

// The end byte is not part of the search, so the stream test checks it on each block itself.
std::vector<std::vector<uint8_t>> blocksIn(const std::vector<uint8_t>& stream)
{
    return unit::testing::framesIn(stream, Unit::kBlockStart, Unit::kBlockBytes);
}

// Realtime blocks are low byte first, the opposite of the bulk link's words: 0x34, 0x12 gives
// 0x1234. The result is signed, so 0x00, 0x80 gives -32768.
int16_t little16(const std::vector<uint8_t>& block, size_t at)
{
    return static_cast<int16_t>(block[at] | (block[at + 1] << 8));
}

int32_t little32(const std::vector<uint8_t>& block, size_t at)
{
    // Each byte is widened to unsigned before the shift; as a plain int, a top byte of 0x80 or
    // more shifted by 24 would run into the sign bit.
    return static_cast<int32_t>(uint32_t{block[at]} | (uint32_t{block[at + 1]} << 8) |
                                (uint32_t{block[at + 2]} << 16) | (uint32_t{block[at + 3]} << 24));
}

TEST(SolvenarFxUnit, RealtimeBlocksStreamFifteenHundredASecondInTwoKindsInTurn)
{
    // Must come before the host is made, so that its unit is created with this firmware's
    // behaviour.
    installAsDefault();
    unit::testing::UnitHost host(unit::testing::configOf(kSolvenarFx));
    host.configure();
    const auto blocks = blocksIn(privateStream(host, 48000));
    // Stops the test when blocks are missing, which also keeps the fixed indexes below, up to
    // 1201, inside the vector.
    ASSERT_GE(blocks.size(), 1500u);
    for (size_t n = 0; n < blocks.size(); ++n)
    {
        SCOPED_TRACE(n);
        const auto& b = blocks[n];
        ASSERT_EQ(b.back(), Unit::kBlockEnd);
        // The counter starts at 0 and rises by one, so a lost or repeated block shows as the first
        // mismatch.
        ASSERT_EQ(static_cast<uint32_t>(little32(b, Unit::kCounterAt)), n);
        ASSERT_EQ(b[Unit::kKindAt], n % 2);
    }

    for (const size_t n : {0, 1, 150, 375, 751, 1000, 1201})
    {
        SCOPED_TRACE(n);
        const auto& b = blocks[n];
        // Time follows from the block number alone. At 1500 blocks a second, block 375 stands at
        // 0.25 s.
        const double seconds = static_cast<double>(n * Unit::kBlockPeriod) / 48000.0;
        const double envelopePhase = std::fmod(seconds * 0.5, 1.0);
        // A triangle with a period of two seconds. Block 375 has phase 0.125 and height 0.25, so
        // about 8192 is expected; the tolerance of 1 allows for rounding.
        const double triangle = envelopePhase < 0.5 ? 2 * envelopePhase : 2 - 2 * envelopePhase;
        EXPECT_NEAR(little16(b, Unit::kFollowerAt), triangle * 32767, 1);
        EXPECT_EQ(little16(b, Unit::kEnvelopeAt), little16(b, Unit::kFollowerAt));
        for (int input = 0; input < 4; ++input)
            EXPECT_EQ(static_cast<uint16_t>(little16(b, Unit::kControlInputsAt + 2 * static_cast<size_t>(input))),
                      0x8000);
        // The trigger bit is set for the first tenth of each second. Block 150 stands exactly at
        // 0.1 s, where it must already be clear.
        EXPECT_EQ(b[Unit::kStatusAt], std::fmod(seconds, 1.0) < 0.1 ? Unit::kTriggerBit : 0);
        if (n % 2 == 0)
        {
            const double rates[] = {0.5, 1.0, 2.0};
            for (size_t lfo = 0; lfo < 3; ++lfo)
            {
                EXPECT_NEAR(little16(b, Unit::kLfoAt[lfo]), std::sin(2 * kPi * rates[lfo] * seconds) * 32767, 1)
                    << lfo;
                // Each LFO has a second word right after the first, and both must carry the same
                // value.
                EXPECT_EQ(little16(b, Unit::kLfoAt[lfo] + 2), little16(b, Unit::kLfoAt[lfo])) << lfo;
            }
            // Modulation entries take three bytes: one byte, then a 16-bit amount. Only the first
            // entry is in use; the five after it must have 0 in their leading byte.
            EXPECT_EQ(b[Unit::kFirstModulationAt], 3);
            EXPECT_NEAR(little16(b, Unit::kFirstModulationAt + 1), 8192 * std::sin(2 * kPi * 0.25 * seconds), 1);
            for (size_t pair = 1; pair < 6; ++pair)
                EXPECT_EQ(b[Unit::kFirstModulationAt + 3 * pair], 0) << pair;
        }
        else
        {
            // Everything in the odd blocks repeats once a second. At block 375 the phase is 0.25:
            // gain reduction is near 7250, the gate is at full scale, the first bass value is at
            // its peak of 1 << 30 and the second is near zero.
            const double phase = std::fmod(seconds, 1.0);
            EXPECT_NEAR(little16(b, Unit::kGainReductionAt), 29000 * phase, 1);
            EXPECT_EQ(little32(b, Unit::kGateAt), phase < 0.5 ? 0x7FFFFFFF : 0);
            EXPECT_NEAR(little32(b, Unit::kBassAAt), std::sin(2 * kPi * phase) * (1 << 30), 1);
            EXPECT_NEAR(little32(b, Unit::kBassBAt), std::cos(2 * kPi * phase) * (1 << 30), 1);
        }
    }
}

TEST(SolvenarFxUnit, TheFootswitchesSetBitsThreeAndFour)
{
    installAsDefault();
    unit::testing::UnitHost host(unit::testing::configOf(kSolvenarFx));
    host.configure();
    struct Case
    {
        int input;
        bool down;
        uint8_t bits;
    };
    // The cases share one host and must run in this order, since each starts from the switches the
    // one before left: A down, B down as well, A up with B still held, then both up.
    for (const Case& c : {Case{0, true, Unit::kFootswitchABit},
                          Case{1, true, Unit::kFootswitchABit | Unit::kFootswitchBBit},
                          Case{0, false, Unit::kFootswitchBBit}, Case{1, false, 0}})
    {
        SCOPED_TRACE(c.input);
        ASSERT_TRUE(host.unit->setFootswitch(c.input, c.down));
        const auto blocks = blocksIn(privateStream(host, 6000));
        ASSERT_FALSE(blocks.empty());
        // The last block is taken, so the new state has had the whole run to reach the stream. The
        // trigger bit is masked out because it depends on the time, not on the switches.
        EXPECT_EQ(blocks.back()[Unit::kStatusAt] & ~Unit::kTriggerBit, c.bits);
    }
    // Inputs 0 and 1 are accepted above; input 2 must be turned down.
    EXPECT_FALSE(host.unit->setFootswitch(2, true));
}
} // namespace
} // namespace linqora::unit_solvenarfx
