/*
 * Exercises BrennicUnit from the editor's side of a link, with the model's own readers decoding
 * what it answers. Editor wraps the peer that sends reads, values, records and commands, and holds
 * the same unit, so a test can compare what the link says with the unit's counters and store. Most
 * tests walk a table: a row is sent, the notifications it caused are collected, then the store is
 * read back and decoded. In the value and record tests a row gets fresh editors, while the command
 * and session tables run on a single one, so there a row depends on those before it. The last
 * tests cover the installed default behaviour and the report lines.
 */
#include "platform/unit/brennic/BrennicUnit.h"

#include "foundation/ReportPrint.h"
#include "models/brennic/model/data/ParameterTable.h"
#include "models/brennic/model/data/ReadRequests.h"
#include "models/brennic/model/data/Serializer.h"
#include "models/brennic/model/data/StorageByteOrder.h"
#include "models/brennic/model/data/StorageReception.h"
#include "platform/unit/SimulatedUnit.h"
#include "platform/unit/UnitModels.h"
#include "platform/unit/UnitBulkLink.h"
#include "platform/unit/UnitRecords.h"
#include "platform/unit/tests/EditorPeer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace linqora::unit_brennic
{
namespace
{
namespace data = brennic::Brennic;
using brennic::Serializer;
using data::ReadRecord;
using unit::testing::Bytes;
using unit::testing::nameOf;
using unit::testing::words16;
using unit::testing::words32;

// A host-order record in the unit's byte order.
template <typename Record>
Bytes unitOrder(const Record& record)
{
    // Zeroed first, so a byte that swapByteOrder does not fill goes out as 0 and not as stack
    // leftovers.
    Record wire{};
    data::swapByteOrder(record, wire);
    const auto* bytes = reinterpret_cast<const uint8_t*>(&wire);
    // The length is exactly sizeof(Record). The record test relies on that when it cuts one byte
    // off the end to get a write that is too short.
    return Bytes(bytes, bytes + sizeof(Record));
}

// A stored name may fill all 16 bytes with no terminator, so the length is bounded by the array:
// "BASS" gives 4 characters, a name of 16 letters gives 16.
std::string textOf(const char (&name)[16])
{
    return std::string(name, strnlen(name, sizeof name));
}

// The row of a group's index whose wire number leads back to it: the one a
// write of that wire number lands through.
int rowOf(int group, int groupIndex)
{
    // Row 0 is left out because 0 is what this function returns when nothing is found.
    for (int row = 1; row < brennic::kParameterTableSize; ++row)
    {
        const auto& d = brennic::getParameterDescription(row);
        // Two rows could share a wire number, and the lookup gives one row per number. Asking for
        // the way back to the same row makes sure that a value sent under this number reaches the
        // group index the test then reads.
        if (d.group == group && d.groupIndex == groupIndex && d.wireNumber > 0 &&
            brennic::getLogicalParamIdFromLqId(d.wireNumber) == row)
            return row;
    }
    // ADD_FAILURE marks the test as failed but does not leave the function, so a value still has
    // to be returned after it.
    ADD_FAILURE() << "no row of group " << group << " index " << groupIndex;
    return 0;
}

uint16_t wireOfRow(int row)
{
    return static_cast<uint16_t>(brennic::getParameterDescription(row).wireNumber);
}

// A record's answer as the model's update job takes it: through the
// reception of its row, then whatever the job does with it (upgrade, read)
// into a zeroed decoded record.
template <typename Decoded, typename Stored, typename Take>
Decoded decoded(const Bytes& answer, std::shared_ptr<Stored> (*receive)(const uint8_t*, size_t), Take take)
{
    auto record = std::make_unique<Decoded>();
    // Fields the reader leaves alone then compare as 0, whatever defaults the decoded type gives
    // its members.
    std::memset(record.get(), 0, sizeof(Decoded));
    const auto stored = receive(answer.data(), answer.size());
    EXPECT_NE(stored, nullptr);
    // A refused answer leaves stored null, and the && keeps take from dereferencing it. The test
    // is marked failed but goes on with an all-zero record, so the checks that follow may fail
    // too; the first failure is the one to look at.
    EXPECT_TRUE(stored && take(record.get(), *stored));
    return *record;
}

// Shared by the sound, FX and CV reads, whose answers arrive in a container that can hold more
// than one layout version. The upgrade works in place, and only after it may the container be
// viewed as Block, the current layout. A failed upgrade returns before the read, leaving out as it
// was, and decoded() reports the false.
template <typename Block, typename Decoded, typename Container>
bool upgradedThenRead(bool (*upgrade)(Container*), bool (*read)(Decoded*, const Block*), Decoded* out,
                      Container& container)
{
    if (!upgrade(&container))
        return false;
    // Plain auto makes this a copy of the block, so the reader gets the address of a local object
    // that lives until it returns.
    const auto block = container.template as<Block>();
    return read(out, &block);
}

struct Editor : unit::testing::EditorPeer
{
    // The base is initialised before the member, so EditorPeer is handed the pointer while it is
    // still full and the move empties the parameter afterwards. Both then refer to the same unit.
    explicit Editor(std::shared_ptr<BrennicUnit> unit = std::make_shared<BrennicUnit>())
        : EditorPeer(unit), brennic(std::move(unit))
    {
    }

    // Sends two zero words as the payload of the read. The sound, FX and CV helpers below call
    // read() without them.
    Bytes answer(uint8_t type, uint16_t index) { return read(type, index, words32({0, 0})); }

    // Reads the record again at every call, like the helpers after it, so a check made after a
    // write sees the store as it is by then. Both the kit's upgrade and its reader take the
    // container itself, which is why upgradedThenRead is not used here.
    brennic::kit_t kit()
    {
        return decoded<brennic::kit_t>(answer(13, 0), &data::convertKitStorageContainer,
                                       [](brennic::kit_t* out, data::kitStorageContainer_t& stored) {
                                           return Serializer::upgradeKit(&stored) && Serializer::readKit(out, &stored);
                                       });
    }
    brennic::sound_t sound(int track)
    {
        return decoded<brennic::sound_t>(read(4, static_cast<uint16_t>(track)), &data::convertSoundStorageContainer,
                                         [](brennic::sound_t* out, data::soundStorageContainer_t& stored) {
                                             return upgradedThenRead<data::soundStorage_v6_t>(
                                                 &Serializer::upgradeSound, &Serializer::readSound, out, stored);
                                         });
    }
    brennic::fxParams_t fx()
    {
        return decoded<brennic::fxParams_t>(read(9, 4), &data::convertFxSetupStorageContainer,
                                            [](brennic::fxParams_t* out, data::fxSetupStorageContainer_t& stored) {
                                                return upgradedThenRead<data::fxSetupStorage_v4_t>(
                                                    &Serializer::upgradeFxParams, &Serializer::readFxParams, out,
                                                    stored);
                                            });
    }
    brennic::cvParams_t cv()
    {
        return decoded<brennic::cvParams_t>(read(12, 5), &data::convertCvSetupStorageContainer,
                                            [](brennic::cvParams_t* out, data::cvSetupStorageContainer_t& stored) {
                                                return upgradedThenRead<data::cvSetupStorage_v5_t>(
                                                    &Serializer::upgradeCvParams, &Serializer::readCvParams, out,
                                                    stored);
                                            });
    }
    brennic::settings_t settings()
    {
        return decoded<brennic::settings_t>(answer(24, 0), &data::receiveProjectSettings,
                                            [](brennic::settings_t* out, data::projectSettingsStorage_v5_t& stored) {
                                                return Serializer::readSettings(out, &stored);
                                            });
    }
    // Slots count from 0 and the starting names follow the alphabet: slot 5 is "F", slot 6 is "G"
    // and slot 11, the last, is "L".
    brennic::perfParam_t performance(int slot)
    {
        return decoded<brennic::perfParam_t>(answer(16, static_cast<uint16_t>(slot)), &data::receivePerformanceSlot,
                                             [](brennic::perfParam_t* out, data::perfParamStorage_v0_t& stored) {
                                                 return Serializer::readPerfParam(out, &stored);
                                             });
    }

    // The unit on the other end of the link, kept for its counters and store getters, which can be
    // asked without sending anything.
    std::shared_ptr<BrennicUnit> brennic;
};

// A listing entry: its status byte and name.
std::pair<uint8_t, std::string> entryOf(const Bytes& listing, int n)
{
    // The status is the entry's first byte and the name starts 8 bytes in. With entries of 24
    // bytes, entry 3 begins at 72 and its name at 80. A listing that is too short makes at()
    // throw, which fails the test instead of reading past the end.
    const auto at = static_cast<size_t>(n) * unit::kListingEntryBytes;
    return {listing.at(at), nameOf(&listing.at(at + 8))};
}

// Takes each request from the model's own table, so type, argument and words are those the model
// would send. The answer is checked for its size, then by the row's receiver, then by the case.
// The cases share one editor but write nothing, so their order does not matter.
TEST(BrennicUnit, EveryRecordTheModelReadsIsAnsweredAsItsReadersDecodeIt)
{
    Editor editor;
    foundation::ScopedReportCapture capture; // the readers' warnings
    struct Case
    {
        ReadRecord record;
        // What readRequestFor is given, not always the index that goes out: the FX and CV cases
        // pass 0 here, while those setups are read under 4 and 5.
        int argument;
        std::function<void(Editor&, const Bytes&)> check;
    };
    const std::vector<Case> cases{
        {ReadRecord::kit, 0,
         [](Editor& e, const Bytes&) {
             const auto kit = e.kit();
             EXPECT_EQ(textOf(kit.name), "SIMULATED KIT");
             // The levels run to data::kTracks, but the sounds further down to the synth tracks
             // alone: the FX track has a level, at index 4, and no sound.
             for (int t = 0; t < data::kTracks; ++t)
                 EXPECT_EQ(kit.trackLevel[t], 25600) << t;
             // A starting sound differs from the reader's default in its name, so the values and
             // the modulation can be compared whole against a default made here.
             brennic::sound_t defaults{};
             Serializer::makeDefaultSound(&defaults);
             for (int t = 0; t < BrennicUnit::kTracks; ++t)
             {
                 EXPECT_EQ(textOf(kit.sound[t].name), "SIM SOUND " + std::to_string(t + 1));
                 EXPECT_EQ(std::memcmp(kit.sound[t].values, defaults.values, sizeof defaults.values), 0) << t;
                 EXPECT_EQ(std::memcmp(&kit.sound[t].modulation, &defaults.modulation, sizeof defaults.modulation), 0);
             }
             brennic::fxParams_t fx{};
             Serializer::makeDefaultFxParams(&fx);
             EXPECT_EQ(std::memcmp(kit.fx.values, fx.values, sizeof fx.values), 0);
             brennic::cvParams_t cv{};
             Serializer::makeDefaultCvParams(&cv);
             EXPECT_EQ(std::memcmp(kit.cv.values, cv.values, sizeof cv.values), 0);
             EXPECT_EQ(textOf(kit.perf[11].name), "L");
             EXPECT_EQ(kit.polyMode, 1);
             EXPECT_EQ(kit.voiceMuteFromFxMask, -1);
             EXPECT_EQ(kit.quickPerfSelection, 1);
         }},
        {ReadRecord::sound, 3,
         [](Editor& e, const Bytes& bytes) {
             EXPECT_EQ(data::storedSoundVersion(bytes.data()), data::kCurrentSoundVersion);
             EXPECT_EQ(textOf(e.sound(3).name), "SIM SOUND 4");
         }},
        {ReadRecord::soundSetup, 1,
         [](Editor&, const Bytes& bytes) {
             auto setup = data::receiveSoundSetup(bytes.data(), bytes.size());
             // An ASSERT inside a lambda returns from the lambda alone. It protects the lines
             // below from a null pointer, and the loop still goes on to the next record.
             ASSERT_NE(setup, nullptr);
             EXPECT_EQ(setup->track, 1);
             EXPECT_EQ(nameOf(setup->name), "SIM SOUND 2");
             EXPECT_EQ(setup->portamentoMode, 2);
             const int16_t depth = setup->modulation.modWheel[1].depth;
             EXPECT_EQ(depth, 0x2000);
         }},
        {ReadRecord::fxSetup, 0,
         [](Editor& e, const Bytes&) {
             const auto fx = e.fx();
             EXPECT_EQ(fx.values[3], 0x7F00);
             EXPECT_EQ(fx.modulation.breath[0].depth, 0x4000);
         }},
        {ReadRecord::cvSetup, 0,
         [](Editor& e, const Bytes&) {
             const auto cv = e.cv();
             EXPECT_EQ(cv.values[32], 0x0800);
             EXPECT_EQ(cv.modulation.velocity.entries[0].paramId, 68);
         }},
        {ReadRecord::kitSetup, 0,
         [](Editor&, const Bytes& bytes) {
             auto setup = data::receiveKitSetup(bytes.data(), bytes.size());
             ASSERT_NE(setup, nullptr);
             EXPECT_EQ(nameOf(setup->name), "SIMULATED KIT");
             // The bytes are compared unsigned, so a mask of -1 stands here as 0xFF. These are the
             // values that the kit case reads decoded: poly mode 1 at index 1 and the FX voice
             // mute mask, -1, at index 6.
             EXPECT_EQ(Bytes(setup->values, setup->values + 7), (Bytes{0, 1, 0, 32, 32, 0xFF, 0xFF}));
         }},
        {ReadRecord::performanceSlot, 11,
         [](Editor& e, const Bytes&) {
             const auto performance = e.performance(11);
             EXPECT_EQ(textOf(performance.name), "L");
             EXPECT_EQ(performance.destinations[4].paramId, 96);
         }},
        {ReadRecord::settings, 0,
         [](Editor& e, const Bytes&) {
             const auto settings = e.settings();
             EXPECT_EQ(settings.tempo, 14400);
             EXPECT_EQ(settings.extMidiControlSettings.channel, 15);
         }},
        {ReadRecord::globals, 0,
         [](Editor&, const Bytes& bytes) {
             auto stored = data::receiveProjectGlobals(bytes.data(), bytes.size());
             ASSERT_NE(stored, nullptr);
             auto globals = std::make_unique<brennic::globals_t>();
             std::memset(globals.get(), 0, sizeof(brennic::globals_t));
             ASSERT_TRUE(Serializer::readGlobals(globals.get(), stored.get()));
             EXPECT_EQ(textOf(globals->name), "GLOBAL SLOT");
             EXPECT_EQ(globals->midiChannel[5], 5);
             EXPECT_EQ(globals->cvSettings[0].type, 5);
         }},
        {ReadRecord::kitNameListing, 0,
         [](Editor&, const Bytes& bytes) {
             // Names lie 16 bytes apart with nothing between them, so slot n starts at n * 16. The
             // first three slots are filled, and offset 48 is the fourth, which is empty.
             EXPECT_EQ(nameOf(&bytes[0]), "SIMULATED KIT");
             EXPECT_EQ(nameOf(&bytes[16]), "SIM KIT 2");
             EXPECT_EQ(nameOf(&bytes[32]), "SIM KIT 3");
             EXPECT_EQ(nameOf(&bytes[48]), "");
         }},
        {ReadRecord::soundPoolListing, 0,
         [](Editor&, const Bytes& bytes) {
             // Status 0 marks a filled slot and 255 an empty one. The unit starts with four pool
             // sounds.
             for (int slot = 0; slot < BrennicUnit::kPoolSlots; ++slot)
                 EXPECT_EQ(entryOf(bytes, slot).first, slot < 4 ? 0 : 255) << slot;
             EXPECT_EQ(entryOf(bytes, 3).second, "POOL SOUND 4");
         }},
        {ReadRecord::soundBankListing, 0,
         [](Editor&, const Bytes& bytes) {
             for (int n = 0; n < unit::kBankPositions; ++n)
                 EXPECT_EQ(entryOf(bytes, n).first, n < 16 ? 0 : 255) << n;
             EXPECT_EQ(entryOf(bytes, 15).second, "LIB SOUND 16");
         }},
        {ReadRecord::soundBankListing, 15,
         [](Editor&, const Bytes& bytes) {
             EXPECT_EQ(entryOf(bytes, 0).first, 255);
             // Bytes 2 and 3 of an entry hold its position, high byte first, counted through the
             // whole library and not within the bank. The last entry of bank 15 is 15 * 256 + 255
             // = 4095.
             EXPECT_EQ((bytes[255 * 24 + 2] << 8) | bytes[255 * 24 + 3], 4095);
         }},
        {ReadRecord::totalRecallSessionId, 0,
         [](Editor&, const Bytes& bytes) {
             auto id = data::receiveTotalRecallSessionId(bytes.data(), bytes.size());
             ASSERT_NE(id, nullptr);
             EXPECT_EQ(*id, 0u);
         }},
        {ReadRecord::activeKitIndex, 0, [](Editor&, const Bytes& bytes) { EXPECT_EQ(bytes, Bytes{0}); }},
        {ReadRecord::project, 0,
         [](Editor&, const Bytes& bytes) { EXPECT_EQ(bytes, unit::recordPattern(20000, 27)); }},
    };
    for (const auto& c : cases)
    {
        const auto& row = data::readRequestRow(c.record);
        SCOPED_TRACE(std::string(row.job) + " " + std::to_string(c.argument));
        const auto request = data::readRequestFor(row, c.argument);
        // This one stands in the test body, so a request that cannot be built ends the whole test
        // before it is dereferenced.
        ASSERT_TRUE(request);
        const Bytes bytes = editor.read(request->type, static_cast<uint16_t>(request->argument),
                                        words32({request->words[0], request->words[1]}));
        // Rows marked kAnswerLength have no fixed size to compare with, so their answer is judged
        // by the receiver, where there is one, and by the case.
        if (row.size != data::kAnswerLength)
        {
            EXPECT_EQ(bytes.size(), row.size);
        }
        // Not every row names a receiver. Calling through an empty one would crash, so for those
        // the case's own check is the whole test of the bytes.
        if (row.receive)
        {
            EXPECT_NE(row.receive(bytes.data(), bytes.size()), nullptr);
        }
        c.check(editor, bytes);
    }
    EXPECT_EQ(capture.text(), "");
}

// Sends each value by both routes a value can take and expects the same word in the store, but a
// notification from the panel route alone. The dropped cases pair a kind with a row of another
// group, a track it lacks, a number outside the table or a value out of range, and must change
// just the dropped counter.
TEST(BrennicUnit, ValuesLandInTheirStoredWordsWrittenOrChangedOnTheUnit)
{
    // Looked up by group index because that index is also the word the value lands in: index 2
    // here is values[2] in the check of the case, and likewise 30 for the FX track and 10 for the
    // CV track.
    const int soundRow = rowOf(brennic::kGroupSound, 2);
    const int fxRow = rowOf(brennic::kGroupFx, 30);
    const int cvRow = rowOf(brennic::kGroupCv, 10);
    struct Case
    {
        const char* what;
        uint8_t kind;
        // The track for sounds, levels and mutes. The active edit track is different: a stays 0
        // and the value names the track, so 5 is taken and 6 is dropped.
        uint16_t a;
        uint16_t wire;
        uint16_t value;
        std::function<int(Editor&)> stored; // null: dropped
        // Not always the value sent. A macro keeps the high byte, so 0x4000 reads back as 0x40,
        // and a mute of 256 for a = 3 sets bit 3 of the mask, 1 << 3 = 0x08.
        int expected;
    };
    // clang-format off
    const std::vector<Case> cases{
        {"sound word of track 2", 5, 1, wireOfRow(soundRow), 12345, [](Editor& e) { return int{e.sound(1).values[2]}; }, 12345},
        {"FX word", 8, 4, wireOfRow(fxRow), 0x2100, [](Editor& e) { return int{e.fx().values[30]}; }, 0x2100},
        {"CV word", 11, 5, wireOfRow(cvRow), 0x1100, [](Editor& e) { return int{e.cv().values[10]}; }, 0x1100},
        {"FX track level", 14, 4, wireOfRow(30), 7000, [](Editor& e) { return int{e.kit().trackLevel[4]}; }, 7000},
        {"performance macro C", 14, 0, wireOfRow(3), 0x4000, [](Editor& e) { return int{e.kit().perf[2].value}; }, 0x40},
        {"mute of track 4", 25, 3, wireOfRow(31), 256, [](Editor& e) { return e.settings().trackMuteMask; }, 0x08},
        {"active edit track: the CV track", 25, 0, wireOfRow(36), 5, [](Editor& e) { return e.settings().activeEditTrack; }, 5},
        {"sound of a fifth track", 5, 4, wireOfRow(soundRow), 1, {}, 0},
        {"an FX row as a sound value", 5, 0, wireOfRow(fxRow), 1, {}, 0},
        {"a sound row as a CV value", 11, 5, wireOfRow(soundRow), 1, {}, 0},
        {"a wire number beyond the table", 5, 0, 361, 1, {}, 0},
        {"wire number 0", 8, 4, 0, 1, {}, 0},
        {"a mute as a kit value", 14, 0, wireOfRow(31), 256, {}, 0},
        {"the CV track's level", 14, 5, wireOfRow(30), 1, {}, 0},
        {"active edit track 6", 25, 0, wireOfRow(36), 6, {}, 0},
        {"an unknown kind", 17, 0, wireOfRow(soundRow), 1, {}, 0},
    };
    // clang-format on
    // Each value twice: as the editor writes it (stored, never echoed), and
    // as a change on the unit's panel (stored, then announced as it came).
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        foundation::ScopedReportCapture capture;
        // A fresh unit for each case and each route, so the counters can be compared with exactly
        // 1 or 0.
        Editor written;
        written.value(c.kind, c.a, c.a, c.wire, c.value);
        EXPECT_TRUE(written.notifications().empty());
        EXPECT_EQ(written.brennic->parametersApplied(), c.stored ? 1u : 0u);
        EXPECT_EQ(written.brennic->parametersDropped(), c.stored ? 0u : 1u);

        Editor panel;
        EXPECT_EQ(panel.link.changeOnUnit(c.kind, c.a, c.wire, c.value), bool(c.stored));
        // Collected before the stored checks run, since those send reads of their own over the
        // same link.
        const auto told = panel.notifications();
        if (c.stored)
        {
            EXPECT_EQ(c.stored(written), c.expected);
            EXPECT_EQ(c.stored(panel), c.expected);
            // Stops the test before told[0] is touched if nothing was announced.
            ASSERT_EQ(told.size(), 1u);
            EXPECT_EQ(told[0].type, c.kind);
            // The kind travels as the notification's type and the payload carries the rest. For
            // the first case that is track 1, the wire number, then 12345.
            EXPECT_EQ(told[0].payload, words16({c.a, c.wire, c.value}));
        }
        else
            EXPECT_TRUE(told.empty());
        EXPECT_EQ(capture.text(), "");
    }
}

// Sends every record twice, each time to a fresh unit: whole, when it must be stored without an
// echo, and one byte short, when it must be ignored and leave the old contents. The checks also
// look at a neighbour, such as the next track or the CV modulation after an FX write, to catch a
// record that lands in the wrong place.
TEST(BrennicUnit, RecordWritesReplaceWhatTheyCarryAndShortOnesAreDropped)
{
    // The zero fill also ends the name: memcpy below brings four letters and no terminator.
    data::LqAsyncSoundSetupData soundSetup{};
    soundSetup.track = 1;
    std::memcpy(soundSetup.name, "BASS", 4);
    soundSetup.portamentoMode = 1;
    // The first number is the depth. A negative one is used so that a sign lost in the byte swap
    // or in the decoding would show.
    soundSetup.modulation.velocity.entries[0] = {-300, 0, 5};
    data::modulationStorage_t modulation{};
    modulation.aftertouch[4] = {100, 3, 7};
    data::LqAsyncKitSetupData kitSetup{};
    std::memcpy(kitSetup.name, "GROOVE", 6);
    // All seven differ, so two swapped bytes would show. The checks look at index 1, the poly mode
    // (3), and index 6, the FX voice mute mask (6).
    const int8_t poly[7] = {2, 3, 1, 20, 30, 5, 6};
    std::memcpy(kitSetup.values, poly, 7);
    data::perfParamStorage_v0_t performance{};
    std::memcpy(performance.name, "SWEEP", 5);
    performance.destinations[0] = {1000, 2, 40};
    performance.value = 90;

    struct Case
    {
        const char* what;
        uint8_t type;
        uint16_t index;
        Bytes record;
        std::function<void(Editor&)> expectChanged;
        std::function<void(Editor&)> expectUnchanged;
    };
    const std::vector<Case> cases{
        {"sound setup of track 2", 6, 1, unitOrder(soundSetup),
         [](Editor& e) {
             const auto sound = e.sound(1);
             EXPECT_EQ(textOf(sound.name), "BASS");
             EXPECT_EQ(sound.portamentoMode, 1);
             EXPECT_EQ(sound.modulation.velocity.entries[0].depth, -300);
             EXPECT_EQ(textOf(e.sound(2).name), "SIM SOUND 3");
         },
         [](Editor& e) { EXPECT_EQ(textOf(e.sound(1).name), "SIM SOUND 2"); }},
        {"FX modulation", 9, 4, unitOrder(modulation),
         [](Editor& e) {
             EXPECT_EQ(e.fx().modulation.aftertouch[4].depth, 100);
             // The write carries modulation alone, so the FX values must still be the starting
             // ones.
             EXPECT_EQ(e.fx().values[3], 0x7F00);
             EXPECT_EQ(e.cv().modulation.aftertouch[4].depth, 0);
         },
         [](Editor& e) { EXPECT_EQ(e.fx().modulation.aftertouch[4].depth, 0); }},
        {"CV modulation", 12, 5, unitOrder(modulation),
         [](Editor& e) {
             EXPECT_EQ(e.cv().modulation.aftertouch[4].track, 3);
             EXPECT_EQ(e.fx().modulation.aftertouch[4].depth, 0);
         },
         [](Editor& e) { EXPECT_EQ(e.cv().modulation.aftertouch[4].track, 0); }},
        {"kit setup", 15, 0, unitOrder(kitSetup),
         [](Editor& e) {
             const auto kit = e.kit();
             EXPECT_EQ(textOf(kit.name), "GROOVE");
             EXPECT_EQ(kit.polyMode, 3);
             EXPECT_EQ(kit.voiceMuteFromFxMask, 6);
         },
         [](Editor& e) { EXPECT_EQ(textOf(e.kit().name), "SIMULATED KIT"); }},
        {"performance slot 7", 16, 6, unitOrder(performance),
         [](Editor& e) {
             const auto slot = e.performance(6);
             EXPECT_EQ(textOf(slot.name), "SWEEP");
             EXPECT_EQ(slot.destinations[0].depth, 1000);
             EXPECT_EQ(slot.value, 90);
             EXPECT_EQ(textOf(e.performance(5).name), "F");
         },
         [](Editor& e) { EXPECT_EQ(textOf(e.performance(6).name), "G"); }},
        {"project image", 27, 0, unit::recordPattern(1000, 3),
         [](Editor& e) { EXPECT_EQ(e.answer(27, 0), unit::recordPattern(1000, 3)); }, {}},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        {
            Editor editor;
            foundation::ScopedReportCapture capture;
            editor.record(c.type, c.index, c.record);
            EXPECT_TRUE(editor.notifications().empty());
            EXPECT_EQ(editor.brennic->recordsApplied(), 1u);
            c.expectChanged(editor);
            EXPECT_EQ(capture.text(), "");
        }
        // The image has no short form to try. Its length is not fixed: here 1000 bytes replace the
        // 20000 the unit starts with.
        if (!c.expectUnchanged)
            continue;
        Editor editor;
        // One byte less than the record is enough to have it refused whole; no part of it may be
        // stored.
        editor.record(c.type, c.index, Bytes(c.record.begin(), c.record.end() - 1));
        EXPECT_TRUE(editor.notifications().empty());
        EXPECT_EQ(editor.brennic->recordsApplied(), 0u);
        EXPECT_EQ(editor.brennic->recordsIgnored(), 1u);
        c.expectUnchanged(editor);
    }

    // Places the unit does not have.
    Editor editor;
    // Index 4 would be a fifth track. The record itself still says track 1, so this also shows
    // that the index of the message decides where it goes.
    editor.record(6, 4, unitOrder(soundSetup));
    // Slots run from 0 to 11, so 12 is the first one beyond them.
    editor.record(16, 12, unitOrder(performance));
    EXPECT_EQ(editor.brennic->recordsIgnored(), 2u);
}

// One editor runs through all steps, so their order matters. Loading slot 2 makes index 1 active,
// and the refused loads leave it so. That is why the reload after the clear brings back "SIM KIT
// 2", and why the save without a slot number ends up in saved(1). A new step in the middle can
// change what later ones find.
TEST(BrennicUnit, KitSoundAndStorageCommandsChangeTheStoreAndAnnounceIt)
{
    using Told = std::vector<std::tuple<uint8_t, uint16_t, uint16_t>>; // type, a, c
    struct Step
    {
        const char* what;
        uint8_t command;
        uint8_t type;
        uint16_t index;
        // For the pool and library commands this is two words, source first and then destination.
        // Saving track 2 into pool slot 11 is {1, 10}, while loading pool slot 1 into track 4 is
        // {0, 3}. The save to {0, 600} is refused because 600 = 2 * 256 + 88 lies in the third
        // bank, and two banks are stored.
        Bytes payload;
        bool applied;
        // Word 0 carries the track of a changed sound, as in {4, 2, 0}. Word 2 carries a position
        // or a slot: {36, 0, 10} for pool slot 11, {42, 0, 1} for the active kit. The order counts
        // too, the kit before the active index.
        Told told;
        std::function<void(Editor&)> check;
    };
    const auto kitName = [](Editor& e) { return textOf(e.kit().name); };
    // clang-format off
    const std::vector<Step> steps{
        {"save the kit into slot 6", 68, 13, 5, {}, true, {{41, 0, 0}},
         [](Editor& e) { EXPECT_EQ(nameOf(&e.answer(41, 0)[5 * 16]), "SIMULATED KIT"); }},
        {"load slot 2", 67, 13, 1, {}, true, {{13, 0, 0}, {42, 0, 1}},
         [&](Editor& e) { EXPECT_EQ(kitName(e), "SIM KIT 2"); EXPECT_EQ(e.answer(42, 0), Bytes{1}); }},
        {"load an empty slot", 67, 13, 9, {}, false, {}, [&](Editor& e) { EXPECT_EQ(kitName(e), "SIM KIT 2"); }},
        {"load beyond the slots", 67, 13, 128, {}, false, {}, {}},
        {"clear the kit", 66, 13, 0, {}, true, {{13, 0, 0}}, [&](Editor& e) { EXPECT_EQ(kitName(e), "NEW KIT"); }},
        {"reload the active slot", 64, 13, 0, {}, true, {{13, 0, 0}}, [&](Editor& e) { EXPECT_EQ(kitName(e), "SIM KIT 2"); }},
        {"clear the sound of track 3", 0x42, 4, 2, {}, true, {{4, 2, 0}},
         [](Editor& e) { EXPECT_EQ(textOf(e.sound(2).name), "NEW SOUND"); }},
        {"reload the sound of track 3", 0x40, 4, 2, {}, true, {{4, 2, 0}},
         [](Editor& e) { EXPECT_EQ(textOf(e.sound(2).name), "SIM SOUND 3"); }},
        {"save the kit into the active slot", 65, 13, 0, {}, true, {{41, 0, 0}},
         [](Editor& e) { EXPECT_EQ(nameOf(e.brennic->kitSlots().saved(1)->sound[3].name), "SIM SOUND 4"); }},
        {"clear a fifth track's sound", 0x42, 4, 4, {}, false, {}, {}},
        {"save track 2 into pool slot 11", 68, 35, 0, words32({1, 10}), true, {{36, 0, 10}},
         [](Editor& e) { EXPECT_EQ(entryOf(e.answer(36, 0), 10), std::make_pair(uint8_t{0}, std::string("SIM SOUND 2"))); }},
        {"load pool slot 1 into track 4", 67, 35, 0, words32({0, 3}), true, {{4, 3, 0}},
         [](Editor& e) { EXPECT_EQ(textOf(e.sound(3).name), "POOL SOUND 1"); }},
        {"copy pool slot 1 to library position 101", 69, 35, 0, words32({0, 100}), true, {{38, 0, 100}},
         [](Editor& e) { EXPECT_EQ(entryOf(e.answer(38, 0), 100).second, "POOL SOUND 1"); }},
        {"delete library position 101", 66, 37, 100, {}, true, {{38, 0, 100}},
         [](Editor& e) { EXPECT_EQ(entryOf(e.answer(38, 0), 100).first, 255); }},
        {"save into the library's third bank", 68, 37, 0, words32({0, 600}), false, {}, {}},
        {"a realtime controller", 0x32, 2, 0, Bytes{1, 2, 3, 4}, true, {},
         [](Editor& e) { EXPECT_EQ(e.brennic->controllersReceived(), 1u); }},
        {"a note event", 0x33, 3, 0, Bytes{60}, true, {}, [](Editor& e) { EXPECT_EQ(e.brennic->noteEventsReceived(), 1u); }},
    };
    // clang-format on
    Editor editor;
    // The unit's counters run on over all steps, so the expected totals do as well. Streamed
    // controllers and note events count as applied although they announce nothing.
    uint64_t applied = 0;
    uint64_t refused = 0;
    for (const auto& step : steps)
    {
        SCOPED_TRACE(step.what);
        editor.send(step.command, step.type, step.index, step.payload);
        Told told;
        // Taken before the step's check, whose reads use the same link. Whatever is collected here
        // belongs to the command just sent.
        for (const auto& m : editor.notifications())
            told.emplace_back(m.type, m.word(0), m.word(2));
        EXPECT_EQ(told, step.told);
        ++(step.applied ? applied : refused);
        EXPECT_EQ(editor.brennic->commandsApplied(), applied);
        EXPECT_EQ(editor.brennic->commandsRefused(), refused);
        // Some refused steps have nothing to look at, and calling an empty std::function throws.
        if (step.check)
        {
            step.check(editor);
        }
    }
}

// Plays a list of session operations on one unit, so the id and state of a row carry over to the
// next. Id 77, set by operation 4, is still there after 11, 12 and the unknown 9, and goes back to
// 0 with operation 3.
TEST(BrennicUnit, TheSessionFollowsItsTable)
{
    using Told = std::vector<std::pair<uint8_t, uint16_t>>; // type, c
    struct Row
    {
        uint8_t operation;
        // Its use depends on the operation: 7 ends in state 1 for 0 and in state 8 for 5, while 4
        // keeps it as the session id.
        uint32_t argument;
        // In the order sent. Operation 3 passes through state 3 before it settles in 1, and both
        // are announced, followed by the cleared id.
        Told told;
        uint32_t sessionId;
        uint8_t state;
    };
    const std::vector<Row> rows{
        {7, 0, {{39, 1}}, 0, 1},
        {7, 5, {{39, 8}}, 0, 8},
        {4, 77, {{40, 0}, {39, 6}}, 77, 6},
        {11, 0, {{39, 11}}, 77, 11},
        {12, 0, {{39, 12}}, 77, 12},
        {9, 0, {}, 77, 12}, // not an operation of the session
        {3, 0, {{39, 3}, {39, 1}, {40, 0}}, 0, 1},
    };
    Editor editor;
    for (const auto& row : rows)
    {
        SCOPED_TRACE(int{row.operation});
        // The operation is a single byte with the argument as four bytes right behind it, so
        // operation 4 with 77 goes out as 4, 0, 0, 0, 77.
        Bytes payload{row.operation};
        const Bytes argument = words32({row.argument});
        payload.insert(payload.end(), argument.begin(), argument.end());
        editor.send(unit::TotalRecallSession::kCommand, 0, 0, payload);
        Told told;
        for (const auto& m : editor.notifications())
            told.emplace_back(m.type, m.word(2));
        EXPECT_EQ(told, row.told);
        EXPECT_EQ(editor.read(BrennicUnit::kSessionId, 0, words32({0, 0})), words32({row.sessionId}));
        EXPECT_EQ(editor.brennic->sessionState(), row.state);
    }

    // In state 11 the next image write is stored, then 2; in 12 the next
    // image read is answered, then 2.
    const Bytes image = unit::recordPattern(20000, 11);
    editor.send(unit::TotalRecallSession::kCommand, 0, 0, Bytes{11, 0, 0, 0, 0});
    editor.record(BrennicUnit::kImage, 0, image);
    EXPECT_EQ(editor.brennic->image(), image);
    EXPECT_EQ(editor.brennic->sessionState(), 2);
    editor.send(unit::TotalRecallSession::kCommand, 0, 0, Bytes{12, 0, 0, 0, 0});
    // Clears away what the two commands and the image write announced, ahead of the read below.
    editor.notifications();
    // This must be the image written in state 11 and not the one the unit started with, which was
    // made from another pattern number.
    EXPECT_EQ(editor.read(BrennicUnit::kImage, 0, words32({0, 0})), image);
    EXPECT_EQ(editor.brennic->sessionState(), 2);
}

// Makes units through the general factory and tells from their report which firmware they run. It
// covers the default installed, the default installed but model records turned off, and the
// default taken away again.
TEST(BrennicUnit, EachBrennicKeyGetsTheFirmwareOnceInstalled)
{
    // Three outcomes are kept apart: no value if the unit could not be made, an empty string if it
    // reports no Brennic kit, otherwise the kit's name. A unit that failed to start therefore
    // cannot pass for one with plain storage.
    const auto kitNameOf = [](const std::string& key, bool modelRecords = true) -> std::optional<std::string> {
        unit::UnitConfig config;
        config.productType = unit::findUnitModel(key)->productType;
        config.uid = 0x77;
        config.modelRecords = modelRecords;
        const auto made = unit::SimulatedUnit::create(config);
        if (!made)
            return std::nullopt;
        const auto report = made->report();
        for (const auto& [line, value] : report.modelLines)
            if (line == "brennicKit")
                return value;
        return std::string();
    };
    const std::vector<std::string> keys{"brennic", "brennic-varn", "halvern"};
    installAsDefault();
    for (const auto& key : keys)
    {
        EXPECT_EQ(kitNameOf(key), "SIMULATED KIT") << key;
        EXPECT_EQ(kitNameOf(key, false), "") << key << " with --records plain";
    }
    // The default belongs to the product type and not to this test, so it would also reach units
    // made later in the same process. An empty behaviour takes it back.
    for (const auto& key : keys)
        unit::setDefaultUnitBehaviour(unit::findUnitModel(key)->productType, {});
    // Without it a unit keeps the plain storage: no model lines.
    for (const auto& key : keys)
        EXPECT_EQ(kitNameOf(key), "") << key;
}

// Sends a small mix of traffic and looks for it in the report. The kit load and the note event
// make two applied commands, the first value counts as applied, and the one with wire number 0 as
// dropped. Nothing was changed on the panel, so that count stays 0.
TEST(BrennicUnit, TheReportTellsTheStoreAndTheCounts)
{
    Editor editor;
    editor.send(unit::kit_commands::kLoad, BrennicUnit::kKit, 2, {});
    editor.value(5, 0, 0, wireOfRow(rowOf(brennic::kGroupSound, 2)), 1);
    editor.value(5, 0, 0, 0, 1);
    editor.send(BrennicUnit::kNoteEvent, 3, 0, Bytes{60});
    std::vector<std::pair<std::string, std::string>> lines;
    editor.brennic->describe(lines);
    const std::map<std::string, std::string> told(lines.begin(), lines.end());
    const std::map<std::string, std::string> expected{
        {"brennicKit", "SIM KIT 3"},          {"brennicActiveKit", "2"},
        {"brennicNoteEvents", "1"},           {"brennicControllers", "0"},
        {"brennicImageBytes", "20000"},       {"brennicParametersApplied", "1"},
        {"brennicParametersDropped", "1"},    {"brennicCommandsApplied", "2"},
        {"brennicChangesOnUnit", "0"},        {"brennicSessionState", "1"},
    };
    // Goes through the expected keys and not the reported ones, so further lines in the report do
    // not fail the test.
    for (const auto& [key, value] : expected)
    {
        // Ends the test on a missing key, before at() would throw for it.
        ASSERT_TRUE(told.count(key)) << key;
        EXPECT_EQ(told.at(key), value) << key;
    }
}
} // namespace
} // namespace linqora::unit_brennic
