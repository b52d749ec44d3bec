// The firmware pieces every model's simulated unit shares: the total recall
// session, the sound pool and library store, the kit slots and the kit
// library, on the types a model gives
// them (here other numbers than the first model's, so that a number taken
// from the wrong place shows).

#include "platform/unit/KitLibrary.h"
#include "platform/unit/KitSlots.h"
#include "platform/unit/RecordBytes.h"
#include "platform/unit/SoundStorage.h"
#include "platform/unit/TotalRecallSession.h"

#include <gtest/gtest.h>

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

namespace linqora::unit
{
namespace
{
using Bytes = std::vector<uint8_t>;
using Notice = std::tuple<uint8_t, uint16_t, uint16_t>; // type, a, c

// The link keeps what the pieces under test publish in store and what they announce in notices.
// The third number of a notification is dropped, so a Notice has the type, the first number and
// the last.
class RecordingLink : public UnitBehaviourLink
{
public:
    UnitRecords& records() override { return store; }
    void notify(uint8_t type, uint16_t a, uint16_t, uint16_t c) override { notices.emplace_back(type, a, c); }

    // Taking the notices also empties the list, so the next check sees just what was announced
    // since this one.
    std::vector<Notice> take() { return std::exchange(notices, {}); }

    UnitRecords store;
    std::vector<Notice> notices;
};

// The payload is the operation byte followed by the argument in big-endian order. totalRecall(4,
// 0xC0FFEE) gives the bytes 4, 0, 0xC0, 0xFF, 0xEE.
Bytes totalRecall(uint8_t operation, uint32_t argument)
{
    Bytes payload(5);
    payload[0] = operation;
    putBigEndian32(&payload[1], argument);
    return payload;
}

// These are the two big-endian words most storage commands take: where to take from, then where to
// put it.
Bytes words(uint32_t first, uint32_t second)
{
    Bytes payload(8);
    putBigEndian32(&payload[0], first);
    putBigEndian32(&payload[4], second);
    return payload;
}

// In this order they are the types of the session's state, its id and the image.
constexpr TotalRecallSession::Types kSessionTypes{39, 40, 27};

TEST(TotalRecallSession, EachCommandMovesTheStateAndAnnouncesIt)
{
    struct Case
    {
        const char* name;
        std::vector<Bytes> commands;
        std::vector<Notice> notices;
        uint8_t state;
        uint32_t id;
    };
    // A notice of type 39 carries the new state as its last number. Checking depends on whether
    // the argument is zero: 5 leads to state 8 and 0 to state 1, and the id stays 0 either way. A
    // new session announces its id before its state. Ending goes through state 3 to 1 and then
    // sets the id back to 0. An unknown operation, or a payload shorter than five bytes, leaves
    // the starting state 1 and announces nothing.
    const std::vector<Case> cases{
        {"check a session", {totalRecall(7, 5)}, {{39, 0, 8}}, 8, 0},
        {"check no session", {totalRecall(7, 0)}, {{39, 0, 1}}, 1, 0},
        {"new session", {totalRecall(4, 0xC0FFEE)}, {{40, 0, 0}, {39, 0, 6}}, 6, 0xC0FFEE},
        {"store the image", {totalRecall(11, 0)}, {{39, 0, 11}}, 11, 0},
        {"give the image", {totalRecall(12, 0)}, {{39, 0, 12}}, 12, 0},
        {"end", {totalRecall(4, 9), totalRecall(3, 0)}, {{40, 0, 0}, {39, 0, 6}, {39, 0, 3}, {39, 0, 1}, {40, 0, 0}}, 1, 0},
        {"unknown operation", {totalRecall(99, 1)}, {}, 1, 0},
        {"short payload", {Bytes{4, 0, 0, 1}}, {}, 1, 0},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        RecordingLink link;
        TotalRecallSession session(kSessionTypes, Bytes(10, 0xAB));
        // Publishing first puts the id record in the store. The cases whose command is ignored
        // would otherwise find no record to compare.
        session.publish(link);
        for (const auto& command : c.commands)
            session.command(link, command);
        EXPECT_EQ(link.take(), c.notices);
        EXPECT_EQ(session.state(), c.state);
        EXPECT_EQ(session.sessionId(), c.id);
        const auto* id = link.store.find(40, 0);
        ASSERT_NE(id, nullptr);
        EXPECT_EQ(bigEndian32(id->bytes.data()), c.id);
    }
}

TEST(TotalRecallSession, OnlyTheImageTheSessionAskedForEndsAtStateTwo)
{
    RecordingLink link;
    TotalRecallSession session(kSessionTypes, Bytes(10, 0xAB));
    session.publish(link);
    ASSERT_EQ(link.store.find(27, 0)->bytes, Bytes(10, 0xAB));

    // A write outside state 11 replaces the image and moves nothing.
    session.imageWritten(link, Bytes{1, 2, 3});
    // Reading the image has no effect on the state either, as the session has not asked for it to
    // be fetched.
    session.imageRead(link);
    EXPECT_TRUE(link.take().empty());
    EXPECT_EQ(link.store.find(27, 0)->bytes, (Bytes{1, 2, 3}));

    // Operation 11 makes the session wait for an image. The first write ends the wait in state 2;
    // the second then finds no wait, so it replaces the image without a notice.
    session.command(link, totalRecall(11, 0));
    session.imageWritten(link, Bytes{4, 5});
    session.imageWritten(link, Bytes{6});
    EXPECT_EQ(link.take(), (std::vector<Notice>{{39, 0, 11}, {39, 0, 2}}));
    EXPECT_EQ(session.image(), Bytes{6});

    // Operation 12 does the same for reading: the first read moves the state to 2 and the second
    // passes unnoticed.
    session.command(link, totalRecall(12, 0));
    session.imageRead(link);
    session.imageRead(link);
    EXPECT_EQ(link.take(), (std::vector<Notice>{{39, 0, 12}, {39, 0, 2}}));
}

// A listing entry's first byte (status or used), its position and its name
// of 16 bytes at `nameAt`; -1 and no name past the listing.
std::tuple<int, int, std::string> listingEntry(const RecordingLink& link, uint8_t record, uint16_t index, int n,
                                               size_t entryBytes, size_t nameAt)
{
    const auto* listing = link.store.find(record, index);
    // The record has to be long enough for the whole of entry n, so a listing that ends early
    // gives the -1 answer instead of a read past its end.
    if (listing == nullptr || listing->bytes.size() < static_cast<size_t>(n + 1) * entryBytes)
        return {-1, -1, ""};
    const uint8_t* e = &listing->bytes[static_cast<size_t>(n) * entryBytes];
    // Sound and kit listings share the position at offset 2, in big-endian order. They differ in
    // entry size and in where the name begins, which is why both are parameters.
    return {e[0], bigEndian16(e + 2), nameOf(e + nameAt, 16)};
}

struct StoredSound
{
    uint32_t tags = 0;
    char name[16]{};
    int body = 0;
};

// The tags are chosen by the caller so that a sound can be recognised by something other than its
// name.
StoredSound sound(const char* name, uint32_t tags)
{
    StoredSound s;
    putName(s.name, name);
    s.tags = tags;
    return s;
}

// Pool type 35 (listing 36), library type 37 (bank listing 38), 8 pool
// slots, 4 banks of which 2 hold sounds; two tracks.
struct Store
{
    Store() : storage({35, 36, 37, 38, 8, 4, 2})
    {
        storage.setPool(1, sound("POOL", 7));
        storage.setLibrary(300, sound("LIB", 9));
        // The sounds are put in place before publishing, so the first listings already show them.
        storage.publish(link);
    }

    bool command(uint8_t command, uint8_t type, uint16_t index, const Bytes& payload = {})
    {
        return storage.command(link, command, type, index, payload, tracks);
    }

    std::tuple<int, int, std::string> entry(uint8_t record, uint16_t index, int n)
    {
        return listingEntry(link, record, index, n, kListingEntryBytes, 8);
    }

    RecordingLink link;
    SoundStorage<StoredSound> storage;
    std::array<std::optional<StoredSound>, 2> trackSounds{sound("TRACK 1", 1), sound("TRACK 2", 2)};
    // The first callback gives a track's sound, or nothing for a track that does not exist. The
    // second takes a loaded sound and announces it with type 4, or returns false without a change.
    // This is how a load or save with a wrong track comes to be refused.
    SoundStorage<StoredSound>::Tracks tracks{
        [this](uint32_t track) { return track < 2 ? trackSounds[track] : std::nullopt; },
        [this](uint32_t track, const StoredSound& s) {
            if (track >= 2)
                return false;
            trackSounds[track] = s;
            link.notify(4, static_cast<uint16_t>(track), 0, 0);
            return true;
        }};
};

TEST(SoundStorage, ListingsNameEachPlaceAndBanksBeyondTheStoredOnesAreEmpty)
{
    Store store;
    auto& link = store.link;
    auto entry = [&](uint8_t r, uint16_t i, int n) { return store.entry(r, i, n); };
    EXPECT_EQ(link.store.find(36, 0)->bytes.size(), 8 * kListingEntryBytes);
    // In the sound listings 255 marks an empty place and 0 a used one. An empty entry still
    // carries its position.
    EXPECT_EQ(entry(36, 0, 0), std::make_tuple(255, 0, std::string()));
    EXPECT_EQ(entry(36, 0, 1), std::make_tuple(0, 1, std::string("POOL")));
    EXPECT_EQ(entry(38, 1, 44), std::make_tuple(0, 300, std::string("LIB")));
    // Bank 3 is listed although banks 0 and 1 alone hold sounds. Its last entry is 3 * 256 + 255 =
    // 1023.
    EXPECT_EQ(entry(38, 3, 255), std::make_tuple(255, 1023, std::string()));
    const auto* pool = link.store.find(36, 0);
    // The tags are four bytes at offset 4 of an entry, here those of entry 1, between the position
    // and the name.
    EXPECT_EQ(bigEndian32(&pool->bytes[kListingEntryBytes + 4]), 7u);
    EXPECT_EQ(store.storage.library(600), std::nullopt); // bank 2: listed, never stored
}

TEST(SoundStorage, TheStartingSoundsAreTheTracksInTurnUnderTheirStartingNames)
{
    SoundStorage<StoredSound> storage({35, 36, 37, 38, 8, 4, 2});
    // The tags tell which track a sound came from. With three tracks, slot 3 starts over with
    // track 0 and so has tags 100.
    storage.setStartingSounds([](int track) { return sound("TRACK", static_cast<uint32_t>(100 + track)); }, 3);
    for (int slot = 0; slot < 8; ++slot)
    {
        SCOPED_TRACE(slot);
        const auto& held = storage.pool(slot);
        // Half of the eight pool slots are filled and the rest stay empty.
        ASSERT_EQ(held.has_value(), slot < 4);
        if (held)
        {
            EXPECT_EQ(nameOf(held->name, 16), "POOL SOUND " + std::to_string(slot + 1));
            EXPECT_EQ(held->tags, static_cast<uint32_t>(100 + slot % 3));
        }
    }
    for (int position = 0; position < 2 * kBankPositions; ++position)
    {
        SCOPED_TRACE(position);
        const auto& held = storage.library(position);
        // The library starts with 16 sounds, so the rest of bank 0 and the whole of bank 1 are
        // empty.
        ASSERT_EQ(held.has_value(), position < 16);
        if (held)
        {
            EXPECT_EQ(nameOf(held->name, 16), "LIB SOUND " + std::to_string(position + 1));
            EXPECT_EQ(held->tags, static_cast<uint32_t>(100 + position % 3));
        }
    }
}

// One command to a store: whether the store took it, what it announced, and
// for a kit library the name of the kit played afterwards.
struct CommandCase
{
    const char* name;
    uint8_t command;
    uint8_t type;
    uint16_t index;
    Bytes payload;
    bool taken;
    std::vector<Notice> notices;
    // The default lets the sound storage cases leave this out, as they have no kit to check.
    std::string playing = {};
};

TEST(SoundStorage, CommandsMoveSoundsAndAnnounceTheListingThatChanged)
{
    // Save, load and copy take their two places from the payload, while a delete takes its
    // position from the index. A save, copy or delete announces the listing that changed and the
    // position in it; a load announces the track through the callback. Library position 600 is in
    // bank 2, which is listed but holds no sounds, so the copy is refused. Refused commands
    // announce nothing.
    const std::vector<CommandCase> cases{
        {"save a track to the pool", 68, 35, 0, words(1, 5), true, {{36, 0, 5}}},
        {"save a track to the library", 68, 37, 0, words(0, 257), true, {{38, 0, 257}}},
        {"load from the pool", 67, 35, 0, words(1, 0), true, {{4, 0, 0}}},
        {"load from the library", 67, 37, 0, words(300, 1), true, {{4, 1, 0}}},
        {"copy pool to library", 69, 35, 0, words(1, 2), true, {{38, 0, 2}}},
        {"copy library to pool", 69, 37, 0, words(300, 7), true, {{36, 0, 7}}},
        {"delete a pool slot", 66, 35, 1, {}, true, {{36, 0, 1}}},
        {"delete a library position", 66, 37, 300, {}, true, {{38, 0, 300}}},
        {"load an empty slot", 67, 35, 0, words(2, 0), false, {}},
        {"load into no track", 67, 35, 0, words(1, 2), false, {}},
        {"save no track", 68, 35, 0, words(2, 1), false, {}},
        {"save past the pool", 68, 35, 0, words(0, 8), false, {}},
        {"copy into a bank never stored", 69, 35, 0, words(1, 600), false, {}},
        {"delete past the pool", 66, 35, 8, {}, false, {}},
        {"short payload", 67, 35, 0, Bytes{0, 0, 0, 1}, false, {}},
        {"another type", 67, 30, 0, words(1, 0), false, {}},
        {"another command", 65, 35, 0, words(1, 0), false, {}},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        // A new store for each case keeps a delete or save from changing what the next case finds.
        Store fresh;
        EXPECT_EQ(fresh.command(c.command, c.type, c.index, c.payload), c.taken);
        EXPECT_EQ(fresh.link.take(), c.notices);
    }
}

TEST(SoundStorage, WhatACommandMovedIsWhatIsListedAndLoaded)
{
    Store s;
    ASSERT_TRUE(s.command(68, 35, 0, words(1, 5)));
    EXPECT_EQ(s.entry(36, 0, 5), std::make_tuple(0, 5, std::string("TRACK 2")));
    // The sound saved a step earlier moves on from pool slot 5 to position 257, entry 1 of bank 1.
    ASSERT_TRUE(s.command(69, 35, 0, words(5, 257)));
    EXPECT_EQ(s.entry(38, 1, 1), std::make_tuple(0, 257, std::string("TRACK 2")));
    ASSERT_TRUE(s.command(67, 37, 0, words(300, 0)));
    EXPECT_EQ(std::string(s.trackSounds[0]->name), "LIB");
    // After the delete the place is listed as empty with its position kept, and the load that
    // worked before is refused.
    ASSERT_TRUE(s.command(66, 37, 300, {}));
    EXPECT_EQ(s.entry(38, 1, 44), std::make_tuple(255, 300, std::string()));
    EXPECT_FALSE(s.command(67, 37, 0, words(300, 0)));
}
// A kit of two track sounds, as small as a model's can be.
struct TinyKit
{
    uint8_t name[16];
    int sounds[2];
};

TinyKit tinyKit(std::string_view name, int first, int second)
{
    TinyKit kit{};
    putName(kit.name, name);
    kit.sounds[0] = first;
    kit.sounds[1] = second;
    return kit;
}

TEST(KitSlots, EachCommandMovesKitsAndSoundsAndAnnouncesWhatChanged)
{
    RecordingLink link;
    int published = 0;
    // The four types are the kit, a track's sound, the record of slot names and the record of the
    // active slot. The callbacks say how to clear a kit or one sound, where a track's sound is,
    // and how to publish the kit. A sound cleared alone is -10 - track, so track 1 gives -11,
    // while the cleared kit has -2 there; the two ways of clearing cannot be mixed up.
    KitSlots<TinyKit, int> slots({13, 4, 41, 42}, 8,
                                 {2, [] { return tinyKit("CLEARED", -1, -2); }, [](int track) { return -10 - track; },
                                  [](TinyKit& kit, int track) -> int& { return kit.sounds[track]; },
                                  [&](UnitBehaviourLink&) { ++published; }});
    slots.kit() = tinyKit("PLAYING", 1, 2);
    slots.setSaved(0, tinyKit("FIRST", 3, 4));
    slots.setSaved(3, tinyKit("FOURTH", 5, 6));
    slots.publish(link);
    // The record holds one name of fixed length for each of the 8 slots, with an empty name for an
    // empty slot. A missing record gives an empty list.
    const auto names = [&] {
        const auto* record = link.store.find(41, 0);
        std::vector<std::string> out;
        for (size_t slot = 0; record && slot < 8; ++slot)
            out.push_back(nameOf(&record->bytes[slot * kKitNameBytes], kKitNameBytes));
        return out;
    };
    const auto active = [&] {
        const auto* record = link.store.find(42, 0);
        return record ? record->bytes : Bytes{};
    };
    EXPECT_EQ(names(), (std::vector<std::string>{"FIRST", "", "", "FOURTH", "", "", "", ""}));
    EXPECT_EQ(active(), Bytes{0});

    // The steps run in order on the same slots, so each expectation builds on the steps before it.
    // Saving into slot 2 does not make it the active slot, so the reload of track 2's sound still
    // takes 4 from "FIRST". Loading slot 4 makes that one active, and command 65 then replaces
    // "FOURTH" with the cleared kit. Slot 2 still gives back {1, 2}, the sounds from before track
    // 2 was changed. Arguments count from 0, so slot 4 is argument 3.
    struct Step
    {
        const char* what;
        uint8_t command;
        uint8_t type;
        uint16_t argument;
        bool applied;
        std::vector<Notice> notices;
        std::string kit; // the name of the kit played after the step
        std::array<int, 2> sounds;
    };
    // clang-format off
    const std::vector<Step> steps{
        {"save the kit into slot 2", 68, 13, 1, true, {{41, 0, 0}}, "PLAYING", {1, 2}},
        {"clear track 2's sound", 0x42, 4, 1, true, {{4, 1, 0}}, "PLAYING", {1, -11}},
        {"reload track 2's sound from the active slot", 0x40, 4, 1, true, {{4, 1, 0}}, "PLAYING", {1, 4}},
        {"load slot 4", 67, 13, 3, true, {{13, 0, 0}, {42, 0, 3}}, "FOURTH", {5, 6}},
        {"clear the kit", 66, 13, 0, true, {{13, 0, 0}}, "CLEARED", {-1, -2}},
        {"save it into the active slot", 65, 13, 0, true, {{41, 0, 0}}, "CLEARED", {-1, -2}},
        {"load slot 2", 67, 13, 1, true, {{13, 0, 0}, {42, 0, 1}}, "PLAYING", {1, 2}},
        {"reload slot 4, cleared", 67, 13, 3, true, {{13, 0, 0}, {42, 0, 3}}, "CLEARED", {-1, -2}},
        {"load an empty slot", 67, 13, 5, false, {}, "CLEARED", {-1, -2}},
        {"load beyond the slots", 67, 13, 8, false, {}, "CLEARED", {-1, -2}},
        {"save beyond the slots", 68, 13, 8, false, {}, "CLEARED", {-1, -2}},
        {"a third track's sound", 0x42, 4, 2, false, {}, "CLEARED", {-1, -2}},
        {"a kit command of another type", 67, 4, 1, false, {}, "CLEARED", {-1, -2}},
    };
    // clang-format on
    for (const auto& step : steps)
    {
        SCOPED_TRACE(step.what);
        const int publishedBefore = published;
        EXPECT_EQ(slots.command(link, step.command, step.type, step.argument), step.applied);
        EXPECT_EQ(link.take(), step.notices);
        EXPECT_EQ(nameOf(slots.kit().name, kKitNameBytes), step.kit);
        EXPECT_EQ(slots.kit().sounds[0], step.sounds[0]);
        EXPECT_EQ(slots.kit().sounds[1], step.sounds[1]);
        // The kit is published whenever it changed, and only then.
        const bool kitTold = !step.notices.empty() && std::get<0>(step.notices[0]) != 41;
        // A save changes a slot and its name but not the kit played, so a first notice of type 41
        // means no publishing. Changing one track's sound does count as a change of the kit.
        EXPECT_EQ(published - publishedBefore, kitTold ? 1 : 0);
    }
    EXPECT_EQ(names(), (std::vector<std::string>{"FIRST", "PLAYING", "", "CLEARED", "", "", "", ""}));
    EXPECT_EQ(active(), Bytes{3});
    EXPECT_EQ(slots.active(), 3);
    // A command is taken by number and type together. Number 0x41 is 65, which saves the kit under
    // type 13, yet it is not taken under type 4.
    EXPECT_FALSE(slots.takes(69, 13));
    EXPECT_FALSE(slots.takes(0x41, 4));
}

TEST(KitSlots, TheStartingSlotsHoldTheKitPlayedUnderTheirOwnNames)
{
    RecordingLink link;
    KitSlots<TinyKit, int> slots({13, 4, 41, 42}, 4,
                                 {2, [] { return TinyKit{}; }, [](int) { return 0; },
                                  [](TinyKit& kit, int track) -> int& { return kit.sounds[track]; },
                                  [](UnitBehaviourLink&) {}});
    slots.kit() = tinyKit("PLAYED", 7, 8);
    // The kit played is copied into the first three slots. Slot 0 keeps its name, the next two are
    // renamed by their number counted from 1, and slot 3 stays empty.
    slots.setStartingSlots(3);
    const std::vector<std::optional<std::string>> expected{"PLAYED", "SIM KIT 2", "SIM KIT 3", std::nullopt};
    for (int slot = 0; slot < 4; ++slot)
    {
        SCOPED_TRACE(slot);
        const auto& saved = slots.saved(slot);
        ASSERT_EQ(saved.has_value(), expected[static_cast<size_t>(slot)].has_value());
        if (saved)
        {
            EXPECT_EQ(nameOf(saved->name, kKitNameBytes), *expected[static_cast<size_t>(slot)]);
            EXPECT_EQ(saved->sounds[1], 8);
        }
    }
    // The renaming is done on the copies, so the kit played keeps its own name.
    EXPECT_EQ(nameOf(slots.kit().name, kKitNameBytes), "PLAYED");
    EXPECT_EQ(slots.active(), 0);
}

// A kit whose name is not its first field, as a model's stored kit has its
// header first.
struct HeadedKit
{
    uint32_t head = 0;
    char name[16]{};
    int body = 0;
};

HeadedKit headedKit(std::string_view name, int body)
{
    HeadedKit kit;
    // The value marks the field in front of the name. It would be overwritten if a name were
    // written at the start of the kit.
    kit.head = 0xBEEF;
    putName(kit.name, name);
    kit.body = body;
    return kit;
}

// Library type 41 (bank listing 43), 2 banks of 4 kits.
struct Library
{
    Library() : kits({41, 43, 2, 4}, [](const HeadedKit& kit) -> const void* { return kit.name; })
    {
        kits.setKit(1, headedKit("SECOND", 2));
        kits.setKit(6, headedKit("SEVENTH", 7));
        kits.publish(link);
    }

    bool command(uint8_t command, uint8_t type, uint16_t index, const Bytes& payload = {})
    {
        return kits.command(link, command, type, index, payload, played);
    }

    std::tuple<int, int, std::string> entry(uint16_t bank, int n)
    {
        return listingEntry(link, 43, bank, n, kKitListingEntryBytes, 4);
    }

    RecordingLink link;
    KitLibrary<HeadedKit> kits;
    HeadedKit playing = headedKit("PLAYING", 100);
    // The kit in playing is both the source of a save and the target of a load or copy. The
    // callback announces type 14 when a command has changed it.
    KitLibrary<HeadedKit>::Played played = KitLibrary<HeadedKit>::playing(playing, [this] { link.notify(14, 0, 0, 0); });
};

TEST(KitLibrary, BankListingsNameEachPlaceUnderItsOwnPosition)
{
    Library library;
    EXPECT_EQ(library.link.store.find(43, 0)->bytes.size(), 4 * kKitListingEntryBytes);
    // The first byte is 1 for a used place and 0 for an empty one, unlike the sound listings,
    // where 0 means used.
    EXPECT_EQ(library.entry(0, 0), std::make_tuple(0, 0, std::string()));
    EXPECT_EQ(library.entry(0, 1), std::make_tuple(1, 1, std::string("SECOND")));
    EXPECT_EQ(library.entry(1, 2), std::make_tuple(1, 6, std::string("SEVENTH")));
    EXPECT_EQ(library.entry(1, 3), std::make_tuple(0, 7, std::string()));
    // With two banks there are listings 0 and 1 and no third record.
    EXPECT_EQ(library.link.store.find(43, 2), nullptr);
    EXPECT_EQ(library.kits.kit(0), nullptr);
    ASSERT_NE(library.kits.kit(6), nullptr);
    EXPECT_EQ(library.kits.kit(6)->body, 7);
}

TEST(KitLibrary, CommandsMoveKitsAndAnnounceTheBankOrTheKitPlayed)
{
    // A save puts the kit played at the position in the second word; a load or copy takes the
    // position in the first word and replaces the kit played. With 2 banks of 4, position 7 is the
    // last and 8 is refused. Deleting an empty position is accepted and announced like any delete.
    const std::vector<CommandCase> cases{
        {"save the kit played", 68, 41, 0, words(0, 5), true, {{43, 0, 5}}, "PLAYING"},
        {"load a position", 67, 41, 0, words(6, 0), true, {{14, 0, 0}}, "SEVENTH"},
        {"copy a position", 69, 41, 0, words(1, 0), true, {{14, 0, 0}}, "SECOND"},
        {"delete a position", 66, 41, 1, {}, true, {{43, 0, 1}}, "PLAYING"},
        {"load an empty position", 67, 41, 0, words(2, 0), false, {}, "PLAYING"},
        {"delete an empty position", 66, 41, 2, {}, true, {{43, 0, 2}}, "PLAYING"},
        {"save past the library", 68, 41, 0, words(0, 8), false, {}, "PLAYING"},
        {"delete past the library", 66, 41, 8, {}, false, {}, "PLAYING"},
        {"short payload", 68, 41, 0, Bytes{0, 0, 0, 1}, false, {}, "PLAYING"},
        {"another type", 67, 37, 0, words(6, 0), false, {}, "PLAYING"},
        {"another command", 65, 41, 0, words(6, 0), false, {}, "PLAYING"},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        Library fresh;
        // takes looks at the command and the type alone. A position past the end or a short
        // payload is still the library's to handle, and is refused by command.
        EXPECT_EQ(fresh.kits.takes(c.command, c.type), c.type == 41 && c.command != 65);
        EXPECT_EQ(fresh.command(c.command, c.type, c.index, c.payload), c.taken);
        EXPECT_EQ(fresh.link.take(), c.notices);
        EXPECT_EQ(nameOf(fresh.playing.name, 16), c.playing);
    }

    // What a save stored is what is listed and loaded.
    Library library;
    library.playing.body = 55;
    ASSERT_TRUE(library.command(68, 41, 0, words(0, 5)));
    EXPECT_EQ(library.entry(1, 1), std::make_tuple(1, 5, std::string("PLAYING")));
    // The kit played is replaced after the save, so a body of 55 can come back only from the
    // library's own copy.
    library.playing = headedKit("OTHER", 0);
    ASSERT_TRUE(library.command(67, 41, 0, words(5, 0)));
    EXPECT_EQ(library.playing.body, 55);
}

TEST(KitLibrary, TheStartingKitsAreTheKitPlayedUnderTheirOwnNames)
{
    KitLibrary<HeadedKit> kits({41, 43, 2, 4}, [](const HeadedKit& kit) -> const void* { return kit.name; });
    // Three of the eight positions get the kit. The first keeps the name it has and the others are
    // named by their place.
    kits.setStartingKits(headedKit("PLAYED", 9), 3);
    const std::vector<std::optional<std::string>> expected{"PLAYED", "SIM KIT 2", "SIM KIT 3", std::nullopt};
    for (int position = 0; position < 4; ++position)
    {
        SCOPED_TRACE(position);
        const HeadedKit* kit = kits.kit(position);
        ASSERT_EQ(kit != nullptr, expected[static_cast<size_t>(position)].has_value());
        if (kit)
        {
            EXPECT_EQ(nameOf(kit->name, 16), *expected[static_cast<size_t>(position)]);
            // The head and body come through unchanged, which shows that the new name was written
            // where the name function points.
            EXPECT_EQ(kit->head, 0xBEEFu);
            EXPECT_EQ(kit->body, 9);
        }
    }
}
} // namespace
} // namespace linqora::unit
