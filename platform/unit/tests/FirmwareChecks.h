#pragma once

// What every model's firmware tests check the same way through the editor's
// end of the link (FirmwarePeer): a table of single values and a table of
// commands, each on a fresh firmware, and the total recall session's table
// under the model's numbers.

#include "foundation/ReportPrint.h"
#include "platform/unit/ModelFirmware.h"
#include "platform/unit/SimulatedUnit.h"
#include "platform/unit/StorageCommands.h"
#include "platform/unit/UnitBulkLink.h"
#include "platform/unit/UnitRecords.h"
#include "platform/unit/tests/EditorPeer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace linqora::unit::testing
{
// One single value as the editor writes it (kind, a, the unit's number of
// the parameter, the value) and what the firmware's store holds after it;
// no check: the value is dropped.
template <class Firmware>
struct ValueCase
{
    const char* label;
    uint8_t kind;
    uint16_t a;
    int id;
    uint16_t value;
    std::function<bool(const Firmware&)> check;
};

// Each value on a fresh editor (Editor: a FirmwarePeer): never echoed,
// counted applied when it lands and dropped when not, and a dropped one
// leaves the records of `unchanged` (each at index 0) as they were.
template <class Editor, class Firmware>
void expectValues(const std::vector<ValueCase<Firmware>>& cases, const std::vector<uint8_t>& unchanged)
{
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.label);
        Editor editor;
        foundation::ScopedReportCapture quiet;
        std::vector<Bytes> before;
        for (const uint8_t type : unchanged)
            before.push_back(editor.read(type, 0));
        editor.value(c.kind, 0, c.a, static_cast<uint16_t>(c.id), c.value);
        EXPECT_TRUE(editor.notifications().empty());
        EXPECT_EQ(editor.firmware().parametersApplied(), c.check ? 1u : 0u);
        EXPECT_EQ(editor.firmware().parametersDropped(), c.check ? 0u : 1u);
        if (c.check)
        {
            EXPECT_TRUE(c.check(editor.firmware()));
            continue;
        }
        for (size_t n = 0; n < unchanged.size(); ++n)
            EXPECT_EQ(editor.read(unchanged[n], 0), before[n]) << int{unchanged[n]};
    }
}

// One command: what it is sent with, what the unit announces (each as its
// type, a and c; empty: refused, or nothing to announce), whether the
// firmware counts it applied, and what the store holds after it.
template <class Editor>
struct CommandCase
{
    const char* label;
    uint8_t command;
    uint8_t type;
    uint16_t index;
    Bytes payload;
    EditorPeer::ToldWords told;
    bool applied;
    std::function<void(Editor&)> check;
};

// Each case on a fresh editor (Editor: a FirmwarePeer), without a warning
// printed.
template <class Editor>
void expectCommands(const std::vector<CommandCase<Editor>>& cases)
{
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.label);
        Editor editor;
        foundation::ScopedReportCapture capture;
        EXPECT_EQ(editor.command(c.command, c.type, c.index, c.payload), c.told);
        EXPECT_EQ(editor.firmware().commandsApplied(), c.applied ? 1u : 0u);
        EXPECT_EQ(editor.firmware().commandsRefused(), c.applied ? 0u : 1u);
        if (c.check)
            c.check(editor);
        EXPECT_EQ(capture.countLinesContaining("WARNING"), 0) << capture.text();
    }
}

// A unit of `productType` made after its firmware's install
// (unit::setDefaultUnitBehaviour): among its records the firmware's kit (of
// `kitType` and `kitBytes`), among its report lines `line`. The unit, for the
// model's own checks.
inline std::shared_ptr<SimulatedUnit> expectMadeWithTheStore(int productType, uint64_t uid, uint8_t kitType,
                                                             size_t kitBytes,
                                                             const std::pair<std::string, std::string>& line)
{
    UnitConfig config;
    config.productType = productType;
    config.uid = uid;
    auto unit = SimulatedUnit::create(config);
    EXPECT_NE(unit, nullptr);
    if (!unit)
        return unit;
    const auto report = unit->report();
    EXPECT_TRUE(std::any_of(report.records.begin(), report.records.end(), [&](const HeldRecord& r) {
        return r.type == kitType && r.size == kitBytes;
    }));
    EXPECT_NE(std::find(report.modelLines.begin(), report.modelLines.end(), line), report.modelLines.end())
        << line.first;
    return unit;
}

// The session's table on a fresh firmware, under the numbers it was made
// with: a check, a new session with its id, the image answered in state 12
// and stored in state 11, each ending at state 2, the session ended, and an
// operation the session does not know refused.
inline void expectSessionFollowsItsTable(EditorPeer& editor, const ModelFirmware& firmware)
{
    using Told = EditorPeer::Told;
    const TotalRecallSession::Types types = firmware.session().types();
    const Bytes startingImage = firmware.image();
    const auto command = [&](uint8_t operation, uint32_t argument) { return editor.totalRecall(operation, argument); };
    struct Step
    {
        uint8_t operation;
        uint32_t argument;
        Told told;
        uint8_t state;
    };
    const std::vector<Step> steps{
        {7, 0, {{types.state, 1}}, 1},
        {4, 77, {{types.sessionId, 0}, {types.state, 6}}, 6},
        {12, 0, {{types.state, 12}}, 12},
    };
    for (const auto& step : steps)
    {
        SCOPED_TRACE(int{step.operation});
        EXPECT_EQ(command(step.operation, step.argument), step.told);
        EXPECT_EQ(firmware.sessionState(), step.state);
    }
    EXPECT_EQ(editor.read(types.sessionId, 0), words32({77}));

    // State 12 answers the next image read, then reports 2.
    editor.send(UnitBulkLink::kCommandReadRequest, types.image, 0, words32({0, 0}));
    Told afterRead;
    for (const auto& m : editor.drain())
    {
        if (m.command == UnitBulkLink::kCommandReadResponse)
        {
            EXPECT_EQ(m.payload, startingImage);
        }
        if (m.command == UnitBulkLink::kCommandNotification)
            afterRead.emplace_back(m.type, m.word(2));
    }
    EXPECT_EQ(afterRead, (Told{{types.state, 2}}));

    // State 11 stores the next image write, then reports 2.
    EXPECT_EQ(command(11, 0), (Told{{types.state, 11}}));
    const Bytes image = recordPattern(20000, 11);
    editor.record(types.image, 0, image);
    const auto told = editor.notifications();
    ASSERT_EQ(told.size(), 1u);
    EXPECT_EQ(told[0].type, types.state);
    EXPECT_EQ(told[0].word(2), 2);
    EXPECT_EQ(firmware.image(), image);
    EXPECT_EQ(editor.read(types.image, 0), image);

    EXPECT_EQ(command(3, 0), (Told{{types.state, 3}, {types.state, 1}, {types.sessionId, 0}}));
    EXPECT_EQ(firmware.sessionId(), 0u);
    EXPECT_EQ(firmware.commandsApplied(), 5u);
    EXPECT_EQ(command(99, 0), Told{});
    EXPECT_EQ(firmware.commandsRefused(), 1u);
}

// A kit unit's sound as its reader gives it back (a host record with a
// name, tags, machine and filter types and play settings): the setup the
// expected sound has.
template <class SoundRecord>
void expectSameSoundSetup(const SoundRecord& sound, const SoundRecord& expected)
{
    EXPECT_EQ(nameOf(sound.name), nameOf(expected.name));
    EXPECT_EQ(sound.tags, expected.tags);
    EXPECT_EQ(sound.machineType, expected.machineType);
    EXPECT_EQ(sound.filterMachineType, expected.filterMachineType);
    EXPECT_EQ(sound.velocityVolMode, expected.velocityVolMode);
    EXPECT_EQ(sound.playMode, expected.playMode);
    EXPECT_EQ(sound.portamentoAmount, expected.portamentoAmount);
    EXPECT_EQ(sound.defaultArpSpeed, expected.defaultArpSpeed);
}

// A record as the editor's reader gives it back from a read's bytes:
// received into its container, brought to the newest layout (`upgrade`) and
// read (`read`), each step expected to succeed.
template <class Record, class Receive, class Upgrade, class Read>
Record readBack(const Bytes& bytes, Receive receive, Upgrade upgrade, Read read)
{
    Record record{};
    auto container = receive(bytes.data(), bytes.size());
    EXPECT_NE(container, nullptr);
    if (container)
    {
        EXPECT_TRUE(upgrade(container.get()));
        EXPECT_TRUE(read(&record, container.get()));
    }
    return record;
}
// For a record with one layout.
inline constexpr auto kNoUpgrade = [](const auto*) { return true; };

// The listings of a unit's sound storage (SoundStorage) as it starts: the
// pool's 128 slots with its first four sounds, a library bank's 256
// positions with the library's first 16 sounds in bank 0, and an empty
// bank whose positions are numbered up to `lastPosition`.
inline void expectStartingPoolListing(const Bytes& bytes)
{
    ASSERT_EQ(bytes.size(), 128u * 24);
    for (int slot = 0; slot < 128; ++slot)
    {
        EXPECT_EQ(bytes[static_cast<size_t>(slot) * 24], slot < 4 ? 0 : 255) << slot;
        EXPECT_EQ((bytes[slot * 24 + 2] << 8) | bytes[slot * 24 + 3], slot);
    }
    EXPECT_EQ(listingEntryOf(bytes, 3).second, "POOL SOUND 4");
}
inline void expectStartingLibraryBank(const Bytes& bytes)
{
    ASSERT_EQ(bytes.size(), 256u * 24);
    for (int n = 0; n < 256; ++n)
        EXPECT_EQ(bytes[static_cast<size_t>(n) * 24], n < 16 ? 0 : 255) << n;
    EXPECT_EQ(listingEntryOf(bytes, 15).second, "LIB SOUND 16");
}
inline void expectEmptyLibraryBank(const Bytes& bytes, int lastPosition)
{
    ASSERT_EQ(bytes.size(), 256u * 24);
    for (int n = 0; n < 256; ++n)
        EXPECT_EQ(bytes[static_cast<size_t>(n) * 24], 255) << n;
    EXPECT_EQ((bytes[255 * 24 + 2] << 8) | bytes[255 * 24 + 3], lastPosition);
}

// A change made on the unit (kind, a, the unit's number of the parameter,
// the value) and whether the store holds it after.
template <class Editor>
struct ChangeCase
{
    uint8_t kind;
    uint16_t a;
    uint16_t id;
    uint16_t value;
    std::function<bool(Editor&)> stored;
};

// Each change on a fresh editor (Editor: an EditorPeer) stored, then
// announced; a change without a parameter, one of the sound's parameter
// `soundId` as a kit value (kind `kitValue`) and one of a kind the firmware
// has not (37) refused, nothing announced.
template <class Editor>
void expectChangesOnTheUnit(const std::vector<ChangeCase<Editor>>& cases, uint8_t kitValue, uint16_t soundId)
{
    for (const auto& c : cases)
    {
        SCOPED_TRACE(int{c.kind});
        Editor editor;
        editor.expectChangeOnUnitAnnounced(c.kind, c.a, c.id, c.value);
        EXPECT_TRUE(c.stored(editor));
    }
    Editor editor;
    EXPECT_FALSE(editor.link.changeOnUnit(5, 2, 0, 1));
    EXPECT_FALSE(editor.link.changeOnUnit(kitValue, 0, soundId, 1));
    EXPECT_FALSE(editor.link.changeOnUnit(37, 0, soundId, 1));
    EXPECT_TRUE(editor.notifications().empty());
}

// One read as the editor sends it (type, index, its words), the size of its
// answer and what that answer holds.
struct ReadCase
{
    const char* label;
    uint8_t type;
    uint16_t index;
    Bytes words;
    size_t size;
    std::function<void(const Bytes&)> check;
};

// Each read answered with its size and what `check` expects.
inline void expectReads(EditorPeer& editor, const std::vector<ReadCase>& cases)
{
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.label);
        const Bytes bytes = editor.read(c.type, c.index, c.words);
        ASSERT_EQ(bytes.size(), c.size);
        c.check(bytes);
    }
}

// One check of what the editor reads (Editor: an EditorPeer).
template <class Editor>
struct EditorCheck
{
    const char* label;
    std::function<void(Editor&)> check;
};

// Each check on the editor, without a warning or an error printed.
template <class Editor>
void expectChecksQuietly(Editor& editor, const std::vector<EditorCheck<Editor>>& checks)
{
    foundation::ScopedReportCapture capture; // the readers' warnings and errors
    for (const auto& c : checks)
    {
        SCOPED_TRACE(c.label);
        c.check(editor);
    }
    EXPECT_EQ(capture.countLinesContaining("WARNING"), 0) << capture.text();
    EXPECT_EQ(capture.countLinesContaining("ERROR"), 0) << capture.text();
}

// The data types of a unit's sound storage (SoundStorage): its sounds', its
// pool's, the pool listing's, its library's and the bank listings'.
struct SoundStorageTypes
{
    uint8_t sound;
    uint8_t pool;
    uint8_t poolListing;
    uint8_t library;
    uint8_t bankListing;
};

// The sound storage's commands every kit unit answers alike (Editor: a
// FirmwarePeer whose sound(t) is track t's sound as its reader gives it
// back): a pool sound loaded into a track, a track saved to the pool, a
// pool sound copied into the library and a library position deleted.
template <class Editor>
std::vector<CommandCase<Editor>> soundStorageCommandCases(const SoundStorageTypes& types)
{
    using storage_commands::kCopy;
    using storage_commands::kDelete;
    using storage_commands::kLoad;
    using storage_commands::kSave;
    return {
        {"a pool sound loaded into track 4", kLoad, types.pool, 0, words32({1, 3}), {{types.sound, 3, 0}}, true,
         [](Editor& e) { EXPECT_EQ(nameOf(e.sound(3).name), "POOL SOUND 2"); }},
        {"track 1 saved to pool slot 10", kSave, types.pool, 0, words32({0, 10}), {{types.poolListing, 0, 10}}, true,
         [types](Editor& e) {
             ASSERT_TRUE(e.firmware().poolSound(10).has_value());
             EXPECT_EQ(nameOf(e.firmware().poolSound(10)->name), "SIM SOUND 1");
             EXPECT_EQ(listingEntryOf(e.read(types.poolListing, 0), 10).second, "SIM SOUND 1");
         }},
        {"a pool sound copied to library position 300", kCopy, types.pool, 0, words32({2, 300}),
         {{types.bankListing, 0, 300}}, true,
         [types](Editor& e) {
             EXPECT_EQ(listingEntryOf(e.read(types.bankListing, 1), 300 - 256).second, "POOL SOUND 3");
         }},
        {"a library position deleted", kDelete, types.library, 5, {}, {{types.bankListing, 0, 5}}, true,
         [](Editor& e) { EXPECT_FALSE(e.firmware().librarySound(5).has_value()); }},
    };
}

// A record as the editor writes it: its type, index and payload.
struct RecordWrite
{
    uint8_t type;
    uint16_t index;
    Bytes payload;
};

// Each record written and refused by `firmware`: each counted ignored, the
// sound of track 1 and the kit (records `soundType` and `kitType`) as they
// were.
inline void expectRecordsRefused(EditorPeer& editor, const ModelFirmware& firmware,
                                 const std::vector<RecordWrite>& writes, uint8_t soundType, uint8_t kitType)
{
    const uint64_t ignoredBefore = firmware.recordsIgnored();
    const Bytes soundBefore = editor.read(soundType, 1);
    const Bytes kitBefore = editor.read(kitType, 0);
    for (const auto& w : writes)
        editor.record(w.type, w.index, w.payload);
    EXPECT_EQ(firmware.recordsIgnored(), ignoredBefore + writes.size());
    EXPECT_EQ(editor.read(soundType, 1), soundBefore);
    EXPECT_EQ(editor.read(kitType, 0), kitBefore);
}
} // namespace linqora::unit::testing
