/*
 * Drives the simulated unit with the messages an editor sends, then compares its store, its read
 * answers and its notifications with expected values. The local Editor joins the message link to a
 * direct pointer to the unit, so a test can check a write from both sides. Table-driven tests
 * build a new Editor for each case, which keeps one case's changes out of the next. Notifications
 * queue up until they are taken, so tests that count them drain the queue after any preparing
 * command.
 */
#include "platform/unit/pembrak/PembrakUnit.h"

#include "models/pembrak/model/data/KitStorageUpgrade.h"
#include "foundation/ReportPrint.h"
#include "models/pembrak/model/data/Serializer.h"
#include "models/pembrak/model/data/SoundStorageUpgrade.h"
#include "models/pembrak/model/data/StorageByteOrder.h"
#include "models/pembrak/model/data/StorageReception.h"
#include "platform/unit/SimulatedUnit.h"
#include "platform/unit/UnitBulkLink.h"
#include "platform/unit/UnitRecords.h"
#include "platform/unit/tests/EditorPeer.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <map>
#include <string>

namespace linqora::unit_pembrak
{
namespace
{
using pembrak::Wembel::soundStorage_v7_t;
using unit::testing::Bytes;
using unit::testing::Message;
using unit::testing::nameOf;
using unit::testing::words16;
using unit::testing::words32;

// Holds the same unit the base class drives, but under its own type, so tests can reach the store
// and the counters without going through messages.
class Editor : public unit::testing::EditorPeer
{
public:
    Editor() : Editor(std::make_shared<PembrakUnit>()) {}

    // Reads record 4 and lets the received container convert itself into layout 7. The null check
    // is an EXPECT because ASSERT can't be used in a function that returns a value; on failure the
    // caller gets a zeroed sound and the test is already marked as failed.
    soundStorage_v7_t sound(int track)
    {
        const Bytes bytes = read(PembrakUnit::kSound, static_cast<uint16_t>(track));
        auto container = pembrak::receiveSoundStorage(bytes.data(), bytes.size());
        EXPECT_NE(container, nullptr);
        soundStorage_v7_t sound{};
        if (container)
            container->load(sound);
        return sound;
    }

    std::shared_ptr<PembrakUnit> pembrak;

private:
    // The base is initialised before the member, so it copies the pointer first and the move
    // afterwards takes nothing away from it.
    explicit Editor(std::shared_ptr<PembrakUnit> unit) : EditorPeer(unit), pembrak(std::move(unit)) {}
};

TEST(PembrakUnit, EveryReadAnswersItsRecordFromTheStartingStore)
{
    Editor editor;
    // Must exist before the first record is decoded, since the check for "WARNING" lines further
    // down covers the kit, sound, setup and settings readers together.
    foundation::ScopedReportCapture capture; // the readers' warnings

    // The kit decodes as the newest layout, its sounds the tracks' defaults.
    const Bytes kitBytes = editor.read(PembrakUnit::kKit, 0);
    auto kit = pembrak::receiveKitStorage(kitBytes.data(), kitBytes.size());
    ASSERT_NE(kit, nullptr);
    // The received kit is upgraded before it is loaded as layout 11, the layout the serializer is
    // given here.
    ASSERT_TRUE(pembrak::upgradeKitStorage(kit.get()));
    pembrak::Wembel::kitStorage_v11_t kitLayout{};
    kit->load(kitLayout);
    auto decodedKit = std::make_unique<pembrak::kit_t>();
    ASSERT_TRUE(pembrak::Serializer::readKit(decodedKit.get(), &kitLayout));
    EXPECT_EQ(nameOf(reinterpret_cast<const uint8_t*>(decodedKit->name)), "SIMULATED KIT");

    for (int t = 0; t < PembrakUnit::kTracks; ++t)
    {
        SCOPED_TRACE(t);
        const auto& inKit = decodedKit->sounds[t];
        EXPECT_EQ(inKit.machineType, pembrak::defaultTrackMachine[static_cast<size_t>(t)]);
        EXPECT_EQ(inKit.tags, 1u << t);
        EXPECT_EQ(nameOf(reinterpret_cast<const uint8_t*>(inKit.name)), "SIM SOUND " + std::to_string(t + 1));

        // The sound is read again as its own record, so the kit's copy and record 4 are both
        // checked against the track's defaults.
        soundStorage_v7_t stored = editor.sound(t);
        pembrak::sound_t sound{};
        ASSERT_TRUE(pembrak::Serializer::readSound(&sound, &stored));
        pembrak::sound_t defaults{};
        // The defaults depend on the machine, so they are filled for the machine type the kit
        // reported for this track.
        pembrak::fillDefaultSound(&defaults, inKit.machineType);
        for (int slot = 0; slot < pembrak::kRecordSlots; ++slot)
        {
            // A slot with index -1 has no place in the stored sound, so its default can't be
            // expected back and it is skipped.
            if (PembrakUnit::storedSoundIndex(slot) >= 0)
            {
                EXPECT_EQ(sound.slots[slot], defaults.slots[slot]) << "slot " << slot;
            }
        }

        const Bytes setupBytes = editor.read(PembrakUnit::kSoundSetup, static_cast<uint16_t>(t));
        auto setup = pembrak::receiveSoundSetup(setupBytes.data(), setupBytes.size());
        ASSERT_NE(setup, nullptr);
        EXPECT_EQ(setup->track, t);
        EXPECT_EQ(setup->tags, 1u << t);
        EXPECT_EQ(setup->machineType, inKit.machineType);
        EXPECT_EQ(nameOf(setup->name), "SIM SOUND " + std::to_string(t + 1));
    }

    const Bytes settingsBytes = editor.read(PembrakUnit::kSettings, 0);
    auto settings = pembrak::receiveProjectSettings(settingsBytes.data(), settingsBytes.size());
    ASSERT_NE(settings, nullptr);
    pembrak::projectSettings_t decodedSettings{};
    ASSERT_TRUE(pembrak::Serializer::readSettings(&decodedSettings, settings.get()));
    EXPECT_EQ(capture.countLinesContaining("WARNING"), 0) << capture.text();

    // Listings: every entry carries its own position; banks 8..15 are empty.
    const Bytes pool = editor.read(PembrakUnit::kPoolListing, 0);
    // A listing entry takes 24 bytes: byte 0 is 0 when used and 255 when empty, bytes 2 and 3 hold
    // the position with the high byte first, and the name starts at byte 8.
    ASSERT_EQ(pool.size(), 128u * 24);
    for (int slot = 0; slot < 128; ++slot)
    {
        EXPECT_EQ(pool[slot * 24], slot < 4 ? 0 : 255) << slot;
        EXPECT_EQ((pool[slot * 24 + 2] << 8) | pool[slot * 24 + 3], slot);
    }
    EXPECT_EQ(nameOf(&pool[8]), "POOL SOUND 1");
    // Bank 0 holds the 16 starting sounds, 1 and 7 are stored but empty, and 8 and 15 lie past the
    // stored ones. Even there the listing has full size and numbers its entries: bank 15, entry
    // 255 carries 15 * 256 + 255 = 4095.
    for (int bank : {0, 1, 7, 8, 15})
    {
        const Bytes listing = editor.read(PembrakUnit::kBankListing, static_cast<uint16_t>(bank));
        ASSERT_EQ(listing.size(), 256u * 24);
        for (int n = 0; n < 256; ++n)
        {
            const int position = bank * 256 + n;
            EXPECT_EQ(listing[n * 24], position < 16 ? 0 : 255) << position;
            EXPECT_EQ((listing[n * 24 + 2] << 8) | listing[n * 24 + 3], position);
        }
    }
    const Bytes samples = editor.read(PembrakUnit::kSampleListing, 0);
    // A sample entry takes 17 bytes: a flag that is 1 when the sample is present, then the name
    // from byte 1.
    ASSERT_EQ(samples.size(), 64u * 17);
    for (int n = 0; n < 64; ++n)
        EXPECT_EQ(samples[n * 17], n < 8 ? 1 : 0) << n;
    EXPECT_EQ(nameOf(&samples[1]), "SAMPLE 1");

    // The widths differ: the session id is one 32-bit word, the pattern mutes one 16-bit mask.
    EXPECT_EQ(editor.read(PembrakUnit::kSessionId, 0), words32({0}));
    EXPECT_EQ(editor.read(PembrakUnit::kPatternSettings, 0), words16({0}));
    EXPECT_EQ(editor.read(PembrakUnit::kImage, 0).size(), PembrakUnit::kStartingImageBytes);
    EXPECT_EQ(editor.pembrak->sessionState(), 1);
}

// The stored layouts are packed: the starting store writes the 13 track
// levels of the kit and of the settings by value (a reference to those
// unaligned fields is undefined behaviour; the fuzz target found it).
TEST(PembrakUnit, TheStartingStoreHoldsEveryTracksLevel)
{
    const PembrakUnit unit;
    // Thirteen levels, not twelve: index 12 is the FX track.
    for (size_t t = 0; t < 13; ++t)
    {
        SCOPED_TRACE(t);
        // The cast makes a temporary int. EXPECT_EQ takes its arguments by reference, and a
        // reference must not bind to an unaligned packed field.
        EXPECT_EQ(static_cast<int>(unit.kit().trackLevel[t]), 25600);
        EXPECT_EQ(static_cast<int>(unit.settings().levels.trackLevel[t]), 25600);
    }
}

TEST(PembrakUnit, ParameterWritesLandInTheirSlotsAndAreNeverEchoed)
{
    // Device ids from the parameter table: 60 filter frequency (slot 28), 400
    // the BDHD machine's tune (slot 18), 735 a SAMP machine's decay, 210 LFO1
    // speed (slot 1), 213 LFO1 destination (slot 4).
    using Check = std::function<bool(const PembrakUnit&)>;
    // The index addresses the message, while a, id and value are its content. A case without a
    // check relies on the counters and, as it doesn't land, on the kit staying the same.
    struct Case
    {
        const char* label;
        uint8_t kind;
        uint16_t index;
        uint16_t a;
        uint16_t id;
        uint16_t value;
        bool lands;
        Check check;
    };
    // The inner lambda outlives this call, so it captures track and slot by value. Pass only slots
    // the unit stores: for others storedSoundIndex gives -1, which would index before the array.
    auto soundValue = [](int track, int slot) {
        return [=](const PembrakUnit& p) { return p.kit().sounds[track].values[PembrakUnit::storedSoundIndex(slot)]; };
    };
    auto fxValue = [](int slot) {
        return [=](const PembrakUnit& p) { return p.kit().fx.values[PembrakUnit::storedFxIndex(slot)]; };
    };
    // Several values change form when stored. Active track 3 << 8 (768) is kept as plain 3, and
    // LFO destination 37 << 8 as 36 << 8. A mute or solo of 256 sets the bit of its track: pattern
    // mute with a = 2 gives 0x0004, solo with a = 4 gives 0x0010. A machine parameter lands only
    // if the track runs that machine, so id 400 is stored on track 9 while 735 is dropped on track
    // 1.
    const std::vector<Case> cases{
        {"filter frequency of track 3", 5, 2, 2, 60, 12345, true,
         [=](const PembrakUnit& p) { return soundValue(2, 28)(p) == 12345; }},
        {"tune of the machine track 9 runs", 5, 8, 8, 400, 20000, true,
         [=](const PembrakUnit& p) { return soundValue(8, 18)(p) == 20000; }},
        {"a machine parameter of another machine", 5, 0, 0, 735, 100, false, nullptr},
        {"LFO1 destination code 37 is stored as index 36", 5, 1, 1, 213, 37 << 8, true,
         [=](const PembrakUnit& p) { return soundValue(1, 4)(p) == (36 << 8); }},
        {"a track past the last", 5, 12, 12, 60, 1, false, nullptr},
        {"FX LFO1 speed", 8, 12, 12, 210, 4321, true, [=](const PembrakUnit& p) { return fxValue(1)(p) == 4321; }},
        {"kit track level 4", 14, 0, 3, 10, 7000, true,
         [](const PembrakUnit& p) { return p.kit().trackLevel[3] == 7000; }},
        {"kit value other than a level", 14, 0, 3, 60, 7000, false, nullptr},
        {"pattern mute of track 3", 37, 0, 2, 16, 256, true,
         [](const PembrakUnit& p) { return p.patternMutes() == 0x0004; }},
        {"active track 4", 25, 0, 0, 15, 3 << 8, true,
         [](const PembrakUnit& p) { return p.settings().activeEditTrack == 3; }},
        {"mute of track 4", 25, 0, 3, 9, 256, true,
         [](const PembrakUnit& p) { return p.settings().trackMuteMask == 0x0008; }},
        {"solo of track 5", 25, 0, 4, 8, 256, true, [](const PembrakUnit& p) { return p.settings().unread14 == 0x0010; }},
        {"settings level of the FX track", 25, 0, 12, 10, 9000, true,
         [](const PembrakUnit& p) { return p.settings().levels.trackLevel[12] == 9000; }},
        {"global levels", 25, 0, 0, 17, 200, true,
         [](const PembrakUnit& p) { return p.settings().levels.globalLevels == 200; }},
        {"id 0", 5, 2, 2, 0, 5, false, nullptr},
        {"an id no row has", 5, 2, 2, 1, 5, false, nullptr},
        {"an unknown kind", 40, 0, 0, 60, 5, false, nullptr},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.label);
        Editor editor;
        // Taken before the write, so a dropped value can be shown to leave every byte of the kit
        // record as it was.
        const auto before = editor.read(PembrakUnit::kKit, 0);
        editor.value(c.kind, c.index, c.a, c.id, c.value);
        EXPECT_TRUE(editor.notifications().empty());
        // The counters start at zero with the new unit, and a write must raise exactly one of
        // them.
        EXPECT_EQ(editor.pembrak->parametersApplied(), c.lands ? 1u : 0u);
        EXPECT_EQ(editor.pembrak->parametersDropped(), c.lands ? 0u : 1u);
        if (c.check)
        {
            EXPECT_TRUE(c.check(*editor.pembrak));
        }
        if (!c.lands)
        {
            EXPECT_EQ(editor.read(PembrakUnit::kKit, 0), before);
        }
    }

    // What is read afterwards is what was written.
    Editor editor;
    // Both writes go to one unit, so the applied count reaches 2. The mute for a = 5 sets bit 5 of
    // the mask, read back as 0x0020.
    editor.value(5, 2, 2, 60, 12345);
    editor.value(37, 0, 5, 16, 256);
    EXPECT_EQ(editor.pembrak->parametersApplied(), 2u);
    EXPECT_EQ(editor.pembrak->parametersDropped(), 0u);
    const auto sound = editor.sound(2);
    pembrak::sound_t decoded{};
    ASSERT_TRUE(pembrak::Serializer::readSound(&decoded, &sound));
    EXPECT_EQ(decoded.slots[28], 12345);
    EXPECT_EQ(editor.read(PembrakUnit::kPatternSettings, 0), words16({0x0020}));
}

TEST(PembrakUnit, RecordWritesChangeTheStoreAndWhatIsReadBack)
{
    Editor editor;
    // Kit setup: the name and the masks.
    pembrak::KitSetupRecord kitSetup{};
    // The copy leaves out the terminator; the record was zeroed when declared, so the bytes after
    // the name are already zero.
    std::memcpy(kitSetup.name, "RENAMED", 7);
    // The two bytes differ, so a forgotten swap would show up as 0x0201 in the store.
    kitSetup.layerMask[4] = 0x0102;
    kitSetup.chokeMask[12] = 0x0304;
    pembrak::KitSetupRecord wire{};
    // The record is filled in host order and sent as a swapped copy. The unit swaps it back, which
    // is why the store is compared with the unswapped numbers.
    pembrak::Wembel::swapByteOrder(kitSetup, wire);
    editor.record(PembrakUnit::kKitSetup, 0, Bytes(reinterpret_cast<uint8_t*>(&wire), reinterpret_cast<uint8_t*>(&wire) + sizeof wire));
    EXPECT_EQ(nameOf(editor.pembrak->kit().name), "RENAMED");
    EXPECT_EQ(editor.pembrak->kit().tail.layerMask[4], 0x0102);
    EXPECT_EQ(editor.pembrak->kit().tail.chokeMask[12], 0x0304);

    // Sound setup: the sound's fields, read back as sound and as setup.
    pembrak::LqAsyncSoundSetupData setup{};
    // The track in the record agrees with the index 5 it is sent under.
    setup.track = 5;
    setup.tags = 0x00AB0000;
    std::memcpy(setup.name, "NEW NAME", 8);
    setup.machineType = 1;
    setup.velocityVolMode = 3;
    // A negative value shows that the sign survives the trip into the stored sound.
    setup.transpose = -12;
    setup.playMode = 3;
    setup.modulation.slots[0] = {0x1234, 9};
    pembrak::LqAsyncSoundSetupData setupWire{};
    pembrak::Wembel::swapByteOrder(setup, setupWire);
    editor.record(PembrakUnit::kSoundSetup, 5,
                  Bytes(reinterpret_cast<uint8_t*>(&setupWire), reinterpret_cast<uint8_t*>(&setupWire) + sizeof setupWire));
    const Bytes back = editor.read(PembrakUnit::kSoundSetup, 5);
    // Comparing the wire bytes covers the whole setup record, including fields the test left at
    // zero.
    EXPECT_EQ(back, Bytes(reinterpret_cast<uint8_t*>(&setupWire), reinterpret_cast<uint8_t*>(&setupWire) + sizeof setupWire));
    const auto sound = editor.sound(5);
    EXPECT_EQ(nameOf(sound.name), "NEW NAME");
    EXPECT_EQ(sound.tags, 0x00AB0000u);
    EXPECT_EQ(sound.setupParameters.machineType, 1);
    EXPECT_EQ(sound.setupParameters.transpose, -12);
    EXPECT_EQ(sound.modulation[0].code, 9);

    // The image, whatever its length; the FX record is counted only.
    const Bytes image = unit::recordPattern(33333, 5);
    // The length differs from the 20000 bytes of the starting image, so the store must take over
    // the new size along with the content.
    editor.record(PembrakUnit::kImage, 0, image);
    EXPECT_EQ(editor.read(PembrakUnit::kImage, 0), image);
    editor.record(PembrakUnit::kFxRecord, 12, Bytes(72, 0));
    EXPECT_EQ(editor.link.records().find(PembrakUnit::kFxRecord, 12), nullptr);
    EXPECT_TRUE(editor.notifications().empty());
}

TEST(PembrakUnit, CommandsCopyAndDeleteSoundsAndAnnounceEachChange)
{
    // The a and c fields are words 0 and 2 of the expected notification. Changes to the pool or
    // library announce the listing with the position in c; changes to a track announce record 4
    // with the track in a.
    struct Case
    {
        const char* label;
        uint8_t command;
        uint8_t type;
        uint16_t index;
        Bytes payload;
        int notification; // -1: refused, nothing announced
        uint16_t a;
        uint16_t c;
        std::function<void(Editor&)> check;
    };
    auto poolEntry = [](Editor& e, int slot) {
        const Bytes pool = e.read(PembrakUnit::kPoolListing, 0);
        return std::make_pair(pool[slot * 24], nameOf(&pool[slot * 24 + 8]));
    };
    // Splits a position into bank and entry: 700 is bank 2, entry 188, since 2 * 256 + 188 = 700.
    auto libraryEntry = [](Editor& e, int position) {
        const Bytes bank = e.read(PembrakUnit::kBankListing, static_cast<uint16_t>(position / 256));
        const int n = position % 256;
        return std::make_pair(bank[n * 24], nameOf(&bank[n * 24 + 8]));
    };
    // Save, load and copy carry two words, the source and then the destination, so {1, 10} saves
    // track index 1 to slot 10. For a copy the type names the source area, and the other area
    // receives the sound. Delete has no payload and takes its target from the index. Position 2048
    // is 8 * 256, the first one past the stored banks, and is refused.
    const std::vector<Case> cases{
        {"save track 2 to pool slot 10", 68, 30, 0, words32({1, 10}), 31, 0, 10,
         [&](Editor& e) { EXPECT_EQ(poolEntry(e, 10), std::make_pair(uint8_t{0}, std::string("SIM SOUND 2"))); }},
        {"save track 3 to library position 300", 68, 32, 0, words32({2, 300}), 33, 0, 300,
         [&](Editor& e) { EXPECT_EQ(libraryEntry(e, 300), std::make_pair(uint8_t{0}, std::string("SIM SOUND 3"))); }},
        {"load pool slot 0 to track 6", 67, 30, 0, words32({0, 5}), 4, 5, 0,
         [](Editor& e) { EXPECT_EQ(nameOf(e.sound(5).name), "POOL SOUND 1"); }},
        {"load library position 15 to track 1", 67, 32, 0, words32({15, 0}), 4, 0, 0,
         [](Editor& e) { EXPECT_EQ(nameOf(e.sound(0).name), "LIB SOUND 16"); }},
        {"copy pool slot 1 to library 700", 69, 30, 0, words32({1, 700}), 33, 0, 700,
         [&](Editor& e) { EXPECT_EQ(libraryEntry(e, 700).second, "POOL SOUND 2"); }},
        {"copy library 3 to pool slot 20", 69, 32, 0, words32({3, 20}), 31, 0, 20,
         [&](Editor& e) { EXPECT_EQ(poolEntry(e, 20).second, "LIB SOUND 4"); }},
        {"delete pool slot 0", 66, 30, 0, {}, 31, 0, 0,
         [&](Editor& e) { EXPECT_EQ(poolEntry(e, 0).first, 255); }},
        {"delete library position 2", 66, 32, 2, {}, 33, 0, 2,
         [&](Editor& e) { EXPECT_EQ(libraryEntry(e, 2).first, 255); }},
        {"reset track 4's sound", 66, 4, 3, {}, 4, 3, 0,
         [](Editor& e) { EXPECT_EQ(nameOf(e.sound(3).name), "SIM SOUND 4"); }},
        {"load an empty pool slot", 67, 30, 0, words32({50, 1}), -1, 0, 0,
         [](Editor& e) { EXPECT_EQ(nameOf(e.sound(1).name), "SIM SOUND 2"); }},
        {"save to a library bank past the stored ones", 68, 32, 0, words32({0, 2048}), -1, 0, 0, nullptr},
        {"a track past the last", 67, 30, 0, words32({0, 12}), -1, 0, 0, nullptr},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.label);
        Editor editor;
        // Track 4 starts with its default sound, so without this load the reset case would pass
        // even if the command did nothing.
        if (c.index == 3 && c.command == 66) // a sound to reset first
            editor.send(67, 30, 0, words32({0, 3}));
        // The preparing load announces a change of its own; it is removed here so that only the
        // command under test is counted.
        editor.drain();
        editor.send(c.command, c.type, c.index, c.payload);
        const auto told = editor.notifications();
        if (c.notification < 0)
        {
            EXPECT_TRUE(told.empty());
        }
        else
        {
            // ASSERT ends the test if nothing was announced, so the entries below are never read
            // from an empty list.
            ASSERT_EQ(told.size(), 1u);
            EXPECT_EQ(told[0].type, c.notification);
            EXPECT_EQ(told[0].word(0), c.a);
            EXPECT_EQ(told[0].word(2), c.c);
        }
        if (c.check)
            c.check(editor);
    }
}

TEST(PembrakUnit, TheSessionFollowsItsTable)
{
    // One command and its full effect: the notifications in the order they must arrive, and the
    // session id left behind.
    struct Step
    {
        uint8_t operation;
        uint32_t argument;
        std::vector<std::pair<uint8_t, uint16_t>> told; // notification type, c
        uint32_t idAfter;
    };
    struct Case
    {
        const char* label;
        std::vector<Step> steps;
    };
    // A check (operation 7) reports a state but doesn't store its argument: after 99 the id is
    // still 0. Enable (4) stores the argument as the id and announces 36 before 35. Disable (3)
    // reports states 3 and 1, then 36, and clears the id. Its case enables with id 5 first so that
    // there is something to clear.
    const std::vector<Case> cases{
        {"check with no session", {{7, 0, {{35, 1}}, 0}}},
        {"check with a session", {{7, 99, {{35, 8}}, 0}}},
        {"enable keeps the id", {{4, 77, {{36, 0}, {35, 6}}, 77}}},
        {"store: state 11", {{11, 0, {{35, 11}}, 0}}},
        {"send: state 12", {{12, 0, {{35, 12}}, 0}}},
        {"disable", {{4, 5, {{36, 0}, {35, 6}}, 5}, {3, 0, {{35, 3}, {35, 1}, {36, 0}}, 0}}},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.label);
        // Created per case, not per step, because later steps build on the session the earlier
        // ones left.
        Editor editor;
        for (const auto& step : c.steps)
        {
            // The payload is the operation byte followed by the 32-bit argument, high byte first:
            // 77 goes out as 0, 0, 0, 77.
            editor.send(PembrakUnit::kTotalRecall, 0, 0,
                        Bytes{step.operation, static_cast<uint8_t>(step.argument >> 24),
                              static_cast<uint8_t>(step.argument >> 16), static_cast<uint8_t>(step.argument >> 8),
                              static_cast<uint8_t>(step.argument)});
            std::vector<std::pair<uint8_t, uint16_t>> told;
            for (const auto& m : editor.notifications())
                told.emplace_back(m.type, m.word(2));
            EXPECT_EQ(told, step.told);
            EXPECT_EQ(editor.pembrak->sessionId(), step.idAfter);
            EXPECT_EQ(editor.read(PembrakUnit::kSessionId, 0), words32({step.idAfter}));
        }
    }

    // State 11 stores the next image write, then reports 2.
    {
        Editor editor;
        editor.send(PembrakUnit::kTotalRecall, 0, 0, Bytes{11, 0, 0, 0, 0});
        // Removes the report of state 11 itself, so the one notification counted below can only
        // come from the image write.
        editor.drain();
        const Bytes image = unit::recordPattern(20000, 11);
        editor.record(PembrakUnit::kImage, 0, image);
        const auto told = editor.notifications();
        ASSERT_EQ(told.size(), 1u);
        EXPECT_EQ(told[0].type, 35);
        EXPECT_EQ(told[0].word(2), 2);
        EXPECT_EQ(editor.pembrak->image(), image);
    }
    // State 12 answers the next image read, then reports 2.
    {
        Editor editor;
        // Copied before the command, so the answer is compared with the image as it was at the
        // start.
        const Bytes image = editor.pembrak->image();
        editor.send(PembrakUnit::kTotalRecall, 0, 0, Bytes{12, 0, 0, 0, 0});
        editor.drain();
        // Sent as a raw request because the test needs the response and the report after it in
        // sequence; read() hands back only the payload.
        editor.send(unit::UnitBulkLink::kCommandReadRequest, PembrakUnit::kImage, 0, words32({0, 0}));
        const auto sent = editor.drain();
        // The order matters: the image goes out first, and only then does the unit report state 2.
        ASSERT_EQ(sent.size(), 2u);
        EXPECT_EQ(sent[0].command, unit::UnitBulkLink::kCommandReadResponse);
        EXPECT_EQ(sent[0].payload, image);
        EXPECT_EQ(sent[1].command, unit::UnitBulkLink::kCommandNotification);
        EXPECT_EQ(sent[1].type, 35);
        EXPECT_EQ(sent[1].word(2), 2);
        EXPECT_EQ(editor.pembrak->sessionState(), 2);
    }
}

// Unlike a value the editor writes, which is never echoed, a change made on the unit is announced
// once, with track, id and new value in words 0 to 2.
TEST(PembrakUnit, AChangeOnTheUnitIsStoredThenAnnounced)
{
    Editor editor;
    EXPECT_TRUE(editor.link.changeOnUnit(5, 2, 60, 22222));
    const auto told = editor.notifications();
    ASSERT_EQ(told.size(), 1u);
    EXPECT_EQ(told[0].type, 5);
    EXPECT_EQ(told[0].word(0), 2);
    EXPECT_EQ(told[0].word(1), 60);
    EXPECT_EQ(told[0].word(2), 22222);
    EXPECT_EQ(editor.sound(2).values[PembrakUnit::storedSoundIndex(28)], 22222);

    // These ids have no stored slot, the same rows that are dropped when the editor writes them.
    // The call returns false and nothing is announced.
    EXPECT_FALSE(editor.link.changeOnUnit(5, 2, 0, 1));
    EXPECT_FALSE(editor.link.changeOnUnit(14, 0, 60, 1));
    EXPECT_TRUE(editor.notifications().empty());
}

TEST(PembrakUnit, PembrakUnitsMadeAfterTheInstallGetTheStore)
{
    // The default is shared by the whole process and applies when a unit is created, so the order
    // of install, create, clear and create decides which unit gets the store.
    installAsDefault();
    unit::UnitConfig config;
    config.productType = 33;
    config.uid = 0x4321;
    auto unit = unit::SimulatedUnit::create(config);
    // An empty behaviour removes the default, so the next unit is plain and later tests in this
    // process don't inherit the setting. The unit already made keeps its store.
    unit::setDefaultUnitBehaviour(33, {});
    auto plain = unit::SimulatedUnit::create(config);
    ASSERT_NE(unit, nullptr);
    ASSERT_NE(plain, nullptr);

    auto hasRecord = [](const unit::UnitReport& report, uint8_t type) {
        return std::any_of(report.records.begin(), report.records.end(),
                           [&](const unit::HeldRecord& r) { return r.type == type; });
    };
    const auto report = unit->report();
    EXPECT_TRUE(hasRecord(report, PembrakUnit::kKit));
    EXPECT_FALSE(report.modelLines.empty());
    // 0x200 is 2 << 8, which selects track index 2. The plain unit refuses the same change because
    // it has no store to put it in.
    EXPECT_TRUE(unit->changeParameter(25, 0, 15, 0x200));
    EXPECT_FALSE(hasRecord(plain->report(), PembrakUnit::kKit));
    EXPECT_FALSE(plain->changeParameter(25, 0, 15, 0x200));
}
} // namespace
} // namespace linqora::unit_pembrak
