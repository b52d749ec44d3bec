// The kit firmware base on the smallest layouts one can give it: four tracks,
// a sound of one value, the settings of the track page, numbers no model
// uses. The track page's values, what a value publishes again, the setup
// records it keeps, the storage areas' commands and values by slot in the
// stored values.

#include "platform/unit/KitFirmware.h"

#include "platform/unit/RecordBytes.h"
#include "platform/unit/StorageCommands.h"
#include "platform/unit/tests/EditorPeer.h"
#include "platform/unit/tests/FirmwareChecks.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

namespace linqora::unit
{
namespace
{
using testing::Bytes;
using testing::words32;

// The one sound value the tests send sits beside the parts a stored sound needs: tags, a 16-byte
// name and a machine type. The machine type is nested in setupParameters because it also travels
// alone, as the one-byte sound setup record.
struct TinySound
{
    uint32_t tags;
    char name[16];
    struct
    {
        int8_t machineType;
    } setupParameters;
    uint16_t value;
};

// The fx setup record carries word, while level shows that simulatedKit takes over the fx it is
// given.
struct TinyFx
{
    uint32_t word;
    uint16_t level;
};

// simulatedKit fills the header, the two masks and the tail by itself. The sounds, the fx and the
// MIDI setups come from its arguments. The sounds are indexed by track, 0 to 3.
struct TinyKit
{
    struct
    {
        uint32_t head;
        uint32_t version;
        char name[16];
        int16_t trackLevel[4];
    } header;
    TinySound sounds[4];
    uint16_t midiSetups[4];
    TinyFx fx;
    int16_t track_mute_from_main_mask;
    int16_t track_mute_from_fx_mask;
    uint32_t tail;
};

// The firmware reaches these fields through the static functions of TinyLayouts. In mutes, bit n
// stands for track n, so track 2's mute alone reads as 2.
struct TinySettings
{
    int8_t activeTrack;
    int16_t globalMode;
    int16_t mutes;
    int16_t notRead14;
    int16_t levels[4];
};

// This is the compile-time description KitFirmware is built on: the layouts, how to write the
// settings, the sizes and limits, and the numbers of rows and records. The record kinds run from
// 50 to 69 without a repeat, so a value or record sent to the wrong kind cannot pass for the right
// one.
struct TinyLayouts
{
    using Kit = TinyKit;
    using Sound = TinySound;
    using Settings = TinySettings;
    using SoundSetup = uint8_t; // the machine type
    // The wire order here is the host's.
    template <class Layout>
    static void toWire(const Layout& layout, Layout& wire)
    {
        // With a plain copy the published record has the same bytes as the structure in memory,
        // which lets the tests compare a record with bytesOf the kit, sound or settings.
        wire = layout;
    }
    static void setActiveTrack(Settings& settings, int8_t track) { settings.activeTrack = track; }
    static void setGlobalMode(Settings& settings, int16_t mask) { settings.globalMode = mask; }
    // The track is used as an index without a check, so it has to be 0 to 3 by the time it gets
    // here. The value cases expect track 4 to be refused.
    static void setTrackLevel(Settings& settings, int track, int16_t level) { settings.levels[track] = level; }
    static int16_t mutes(const Settings& settings) { return settings.mutes; }
    static void setMutes(Settings& settings, int16_t mutes) { settings.mutes = mutes; }
    // Stored value n holds slot kStoredSlots[n]: slot 3 twice (the reader
    // keeps the later), slot 2 an LFO destination naming another slot.
    static constexpr std::array<uint8_t, 5> kStoredSlots{4, 3, 2, 3, 1};
    static const auto& storedSlots() { return kStoredSlots; }
    // The value in slot 2 is a slot number times 256 and not a plain number, so it has to be
    // translated when it is stored.
    static constexpr std::array<int, 1> kLfoDestinationSlots{2};

    static constexpr int kTracks = 4;
    static constexpr size_t kNameBytes = 16;
    static constexpr uint32_t kStorageMagicHead = 0xAB;
    static constexpr uint32_t kStorageMagicTail = 0xCD;
    static constexpr uint32_t kKitVersion = 7;
    // Half of the pool starts filled, so slots 0 to 3 hold sounds and slot 3 is the last one a
    // load can take.
    static constexpr int kPoolSlots = 8;
    static constexpr int kLibraryBanks = 1;
    static constexpr int kKitBanks = 1;
    static constexpr int kKitsPerBank = 8;
    // Positions 0 and 1 of the kit library start with a kit. The command cases load position 1 and
    // expect position 5, inside the bank but empty, to be refused.
    static constexpr int kStartingKits = 2;
    static constexpr size_t kImageBytes = 64;
    static constexpr int kSoloRow = 1;
    static constexpr int kMuteRow = 2;
    static constexpr int kPatternMuteRow = 3;
    static constexpr int kLevelRow = 4;
    static constexpr int kActiveTrackRow = 5;
    static constexpr int kGlobalModeRow = 6;
    // The limit is inclusive: 1000 is taken and 1001 refused, for the kit's levels and the
    // settings' levels alike.
    static constexpr uint16_t kMaximumLevel = 1000;
    // The sounds use indexes 0 to 3, so the fx record takes the next one. A fx setup sent under
    // index 3 must leave the fx as it was.
    static constexpr uint16_t kFxIndex = 4;

    static constexpr uint8_t kSound = 50;
    static constexpr uint8_t kSoundValue = 51;
    static constexpr uint8_t kSoundSetup = 52;
    static constexpr uint8_t kFxSetup = 53;
    static constexpr uint8_t kKit = 54;
    static constexpr uint8_t kKitValue = 55;
    static constexpr uint8_t kKitSetup = 56;
    static constexpr uint8_t kSettings = 57;
    static constexpr uint8_t kSettingsValue = 58;
    static constexpr uint8_t kImage = 59;
    static constexpr uint8_t kPool = 60;
    static constexpr uint8_t kPoolListing = 61;
    static constexpr uint8_t kLibrary = 62;
    static constexpr uint8_t kBankListing = 63;
    static constexpr uint8_t kKitLibrary = 64;
    static constexpr uint8_t kKitBankListing = 65;
    static constexpr uint8_t kSessionState = 66;
    static constexpr uint8_t kSessionId = 67;
    static constexpr uint8_t kPatternMuteValue = 68;
    static constexpr uint8_t kPatternSettings = 69;
};

// A row is its protocol number; a sound's value row 7 is the sound's value.
class TinyKitFirmware : public KitFirmware<TinyLayouts>
{
public:
    // Rows 1 to 6 belong to the track page, so 7 keeps the sound's own value apart from them.
    static constexpr int kSoundRow = 7;
    using KitFirmware::simulatedKit;
    using KitFirmware::storeSlots;

    // The starting kit is an argument of the base's constructor and so is made before the base
    // exists. That is why startingKit and startingSound are static and use no member.
    TinyKitFirmware() : KitFirmware("tinyKit", startingKit(), TinySettings{}, &startingSound) {}

    // Name, machine type and value all follow from the track, so a sound that lands on the wrong
    // track shows. Track 2 gives "SOUND 3", machine type 2 and value 102.
    static TinySound startingSound(int track)
    {
        TinySound sound{};
        putName(sound.name, "SOUND " + std::to_string(track + 1));
        sound.setupParameters.machineType = static_cast<int8_t>(track);
        sound.value = static_cast<uint16_t>(100 + track);
        return sound;
    }
    static TinyKit startingKit()
    {
        TinyKit kit = simulatedKit(&startingSound, TinyFx{0, 77}, uint16_t{5});
        // The kit gets a name other than the "SIMULATED KIT" it comes with, so the report test can
        // tell that the firmware holds the kit it was given.
        putName(kit.header.name, "TINY KIT");
        return kit;
    }

private:
    // Sound values are handled here and other kinds go on to the base's applyTrackValue. For a
    // sound value, a is the track and id the row. Returning false refuses the value.
    bool applyValue(uint8_t kind, uint16_t a, uint16_t id, uint16_t value) override
    {
        if (kind != kSoundValue)
            return applyTrackValue(kind, a, id, value);
        // Row and track are checked before the track is used as an index; a is unsigned, so the
        // upper bound is enough.
        if (id != kSoundRow || a >= kTracks)
            return false;
        kit_.sounds[a].value = value;
        return true;
    }
    // The model has no kit records of its own, so it hands them back as not its own instead of
    // refusing them.
    Outcome applyKitRecord(UnitBehaviourLink&, uint8_t, std::span<const uint8_t>) override { return Outcome::notMine; }
    // The check comes before the write, so a refused setup leaves the sound untouched: after
    // machine 1 is stored, a record of 9 leaves it at 1. The accepted range 0 to 3 also fits the
    // signed field.
    bool takeSoundSetup(TinySound& sound, uint16_t, const uint8_t& machine) override
    {
        if (machine > 3)
            return false;
        sound.setupParameters.machineType = static_cast<int8_t>(machine);
        return true;
    }
    // The model adds no commands, so the loads and saves of the command test go straight to the
    // base's storage areas.
    Outcome applyCommand(UnitBehaviourLink& unit, uint8_t command, uint8_t type, uint16_t index,
                         std::span<const uint8_t> payload) override
    {
        return applyStorageCommand(unit, command, type, index, payload);
    }
    // The kit setup record is the 16 bytes of the name, unused ones included. The kit load case
    // reads it back to see that loading a kit publishes its parts too.
    void publishKitParts(UnitRecords& records) override
    {
        records.set(kKitSetup, 0, Bytes(kit_.header.name, kit_.header.name + 16));
    }
    // One byte under the track's index is the same form takeSoundSetup accepts, so a setup record
    // reads back as it was written.
    void publishTrackParts(UnitRecords& records, uint16_t track, const TinySound& sound) override
    {
        records.set(kSoundSetup, track, Bytes{static_cast<uint8_t>(sound.setupParameters.machineType)});
    }
};

using Editor = testing::FirmwarePeer<TinyKitFirmware>;
using L = TinyLayouts;

TEST(KitFirmware, TheSimulatedKitHoldsTheStartingSoundsAtTheDefaultLevel)
{
    const TinyKit kit = TinyKitFirmware::simulatedKit(&TinyKitFirmware::startingSound, TinyFx{0, 77}, uint16_t{5});
    EXPECT_EQ(kit.header.head, 0xABu);
    EXPECT_EQ(kit.header.version, 7u);
    EXPECT_EQ(nameOf(kit.header.name, 16), "SIMULATED KIT");
    for (int t = 0; t < L::kTracks; ++t)
    {
        SCOPED_TRACE(t);
        // The default is 0x6400, or 25600, well above kMaximumLevel. That limit is for levels sent
        // as values and does not apply to the starting kit.
        EXPECT_EQ(kit.header.trackLevel[t], 0x6400);
        EXPECT_EQ(nameOf(kit.sounds[t].name, 16), "SOUND " + std::to_string(t + 1));
        EXPECT_EQ(kit.midiSetups[t], 5);
    }
    EXPECT_EQ(kit.fx.level, 77);
    // As a 16-bit signed number, -1 has all its bits set, so both masks start with the bit of each
    // track on.
    EXPECT_EQ(kit.track_mute_from_main_mask, -1);
    EXPECT_EQ(kit.track_mute_from_fx_mask, -1);
    EXPECT_EQ(kit.tail, 0xCDu);
}

TEST(KitFirmware, TheTrackPageValuesLandWithinTheReadersLimits)
{
    using Case = testing::ValueCase<TinyKitFirmware>;
    // A mute or solo of 256 sets the track's bit: track 4 is bit 3, so the pattern mutes become 8.
    // Levels stop at 1000, but the active track goes up to 15 although there are four tracks, and
    // the global mode mask up to 255. Cases without a check lie outside these limits or name an
    // unknown row or kind. The solo case expects no mutes although an earlier case mutes track 2,
    // so it relies on a unit not shared with that case.
    testing::expectValues<Editor, TinyKitFirmware>(
        {
            Case{"track 3's level", L::kKitValue, 2, L::kLevelRow, 1000,
                 [](const TinyKitFirmware& u) { return u.kit().header.trackLevel[2] == 1000; }},
            Case{"a level past the highest", L::kKitValue, 2, L::kLevelRow, 1001, nullptr},
            Case{"a fifth track's level", L::kKitValue, 4, L::kLevelRow, 10, nullptr},
            Case{"a kit value of another row", L::kKitValue, 2, L::kMuteRow, 10, nullptr},
            Case{"track 4's pattern mute", L::kPatternMuteValue, 3, L::kPatternMuteRow, 256,
                 [](const TinyKitFirmware& u) { return u.patternMutes() == 8; }},
            Case{"a fifth track's pattern mute", L::kPatternMuteValue, 4, L::kPatternMuteRow, 256, nullptr},
            Case{"track 2's mute", L::kSettingsValue, 1, L::kMuteRow, 256,
                 [](const TinyKitFirmware& u) { return u.settings().mutes == 2; }},
            Case{"a fifth track's mute", L::kSettingsValue, 4, L::kMuteRow, 256, nullptr},
            Case{"track 1's solo", L::kSettingsValue, 0, L::kSoloRow, 256,
                 [](const TinyKitFirmware& u) { return u.soloMask() == 1 && u.settings().mutes == 0; }},
            Case{"a fifth track's solo", L::kSettingsValue, 4, L::kSoloRow, 256, nullptr},
            Case{"track 4's settings level", L::kSettingsValue, 3, L::kLevelRow, 900,
                 [](const TinyKitFirmware& u) { return u.settings().levels[3] == 900; }},
            Case{"a settings level past the highest", L::kSettingsValue, 3, L::kLevelRow, 1001, nullptr},
            Case{"the last active track", L::kSettingsValue, 0, L::kActiveTrackRow, 15,
                 [](const TinyKitFirmware& u) { return u.settings().activeTrack == 15; }},
            Case{"an active track past the last", L::kSettingsValue, 0, L::kActiveTrackRow, 16, nullptr},
            Case{"the widest global mode mask", L::kSettingsValue, 0, L::kGlobalModeRow, 255,
                 [](const TinyKitFirmware& u) { return u.settings().globalMode == 255; }},
            Case{"a mask past a byte", L::kSettingsValue, 0, L::kGlobalModeRow, 256, nullptr},
            Case{"a settings row of no place", L::kSettingsValue, 0, 9, 1, nullptr},
            Case{"a kind of no place", 99, 0, L::kLevelRow, 1, nullptr},
        },
        {L::kKit, L::kSettings});
}

// Each value's record reads as the store holds it after the value: a
// sound's, its track's sound and the kit; a pattern mute, the pattern
// settings; a settings value, the settings.
TEST(KitFirmware, AValuePublishesTheRecordsThatHoldIt)
{
    Editor editor;
    // The sound is held in the kit, so one value has to renew two records: sound 2 and the kit.
    editor.value(L::kSoundValue, 0, 2, TinyKitFirmware::kSoundRow, 555);
    EXPECT_EQ(editor.read(L::kSound, 2), bytesOf(editor.firmware().sound(2)));
    EXPECT_EQ(editor.read(L::kKit, 0), bytesOf(editor.firmware().kit()));
    editor.value(L::kPatternMuteValue, 0, 1, L::kPatternMuteRow, 256);
    // Track 1 is bit 1, so the mask is 2, published as two bytes with the high one first.
    EXPECT_EQ(editor.read(L::kPatternSettings, 0), (Bytes{0, 2}));
    editor.value(L::kSettingsValue, 0, 0, L::kActiveTrackRow, 3);
    EXPECT_EQ(editor.read(L::kSettings, 0), bytesOf(editor.firmware().settings()));
    editor.value(L::kKitValue, 0, 1, L::kLevelRow, 20);
    EXPECT_EQ(editor.read(L::kKit, 0), bytesOf(editor.firmware().kit()));
}

TEST(KitFirmware, TheSetupRecordsAndTheStorageAreasCommandsChangeTheStoreAndAnnounceIt)
{
    using testing::CommandCase;
    using storage_commands::kLoad;
    using storage_commands::kSave;
    // The two words of a load are the position to take from and the place to load into, so {3, 1}
    // takes pool slot 3 to track 1. That slot was filled from track 3's starting sound, hence the
    // name "POOL SOUND 4" and machine type 3. For a save the first word is the track, so {4, 1}
    // names a fifth track and is refused. Refused cases announce nothing.
    testing::expectCommands<Editor>({
        CommandCase<Editor>{"a pool sound loaded into track 2", kLoad, L::kPool, 0, words32({3, 1}),
                            {{L::kSound, 1, 0}}, true,
                            [](Editor& e) {
                                EXPECT_EQ(nameOf(e.firmware().sound(1).name, 16), "POOL SOUND 4");
                                EXPECT_EQ(e.read(L::kSoundSetup, 1), Bytes{3});
                            }},
        CommandCase<Editor>{"kit position 1 loaded", kLoad, L::kKitLibrary, 0, words32({1, 0}), {{L::kKit, 0, 0}},
                            true,
                            [](Editor& e) {
                                EXPECT_EQ(nameOf(e.firmware().kit().header.name, 16), "SIM KIT 2");
                                EXPECT_EQ(testing::nameOf(e.read(L::kKitSetup, 0).data()), "SIM KIT 2");
                            }},
        CommandCase<Editor>{"an empty kit position loaded", kLoad, L::kKitLibrary, 0, words32({5, 0}), {}, false,
                            nullptr},
        CommandCase<Editor>{"a fifth track saved", kSave, L::kPool, 0, words32({4, 1}), {}, false, nullptr},
    });

    Editor editor;
    editor.record(L::kSoundSetup, 2, Bytes{1});
    EXPECT_EQ(editor.firmware().sound(2).setupParameters.machineType, 1);
    EXPECT_EQ(editor.read(L::kSoundSetup, 2), Bytes{1});
    editor.record(L::kSoundSetup, 2, Bytes{9}); // refused by the model
    editor.record(L::kSoundSetup, 4, Bytes{1}); // no such track
    // Three setup records were sent, but the count covers the accepted one alone.
    EXPECT_EQ(editor.firmware().recordsApplied(), 1u);
    EXPECT_EQ(editor.firmware().sound(2).setupParameters.machineType, 1);

    editor.record(L::kFxSetup, L::kFxIndex, words32({0x0102}));
    EXPECT_EQ(editor.firmware().kit().fx.word, 0x0102u);
    EXPECT_EQ(editor.read(L::kFxSetup, L::kFxIndex), words32({0x0102}));
    editor.record(L::kFxSetup, 3, words32({7})); // another index
    EXPECT_EQ(editor.firmware().kit().fx.word, 0x0102u);
}

TEST(KitFirmware, TheReportNamesTheKitTheMachineTypesAndThePatternMutes)
{
    // Track 2 is bit 2, hence the "4" in the report. The machine types "0 1 2 3" come from
    // startingSound, and the keys begin with the name given to the constructor.
    Editor editor;
    editor.value(L::kPatternMuteValue, 0, 2, L::kPatternMuteRow, 256);
    std::vector<std::pair<std::string, std::string>> lines;
    editor.firmware().describe(lines);
    // The lines are searched for one by one, so the report may hold others and put them in another
    // order.
    for (const auto& line : std::vector<std::pair<std::string, std::string>>{
             {"tinyKitKit", "TINY KIT"}, {"tinyKitMachineTypes", "0 1 2 3"}, {"tinyKitPatternMutes", "4"}})
        EXPECT_NE(std::find(lines.begin(), lines.end(), line), lines.end()) << line.first;
}
// Values by slot land in the stored value the reader keeps for their slot;
// an LFO destination names its slot by that slot's stored index.
TEST(KitFirmware, ValuesBySlotLandInTheStoredValuesTheReaderKeeps)
{
    // The stored values hold slots 4, 3, 2, 3, 1 in that order. Slot 3 is at indexes 1 and 3, and
    // the later one counts; slot 1 is at index 4; slot 5 is nowhere, which gives -1.
    EXPECT_EQ(TinyKitFirmware::storedIndexOfSlot(3), 3) << "the later of the two";
    EXPECT_EQ(TinyKitFirmware::storedIndexOfSlot(1), 4);
    EXPECT_EQ(TinyKitFirmware::storedIndexOfSlot(5), -1);

    struct Case
    {
        const char* what;
        int16_t destination; // slot 2's value: the slot it names x 256
        uint16_t stored;     // stored value 2
    };
    // The slot named is replaced by its stored index, again times 256. Slot 1 is at index 4, so
    // 0x0100 becomes 0x0400; slot 3 is at index 3, so 0x0300 stays as it is. A slot that is not
    // stored gives 0, the same as none.
    const std::vector<Case> cases{
        {"slot 1, stored last", 0x0100, 0x0400},
        {"slot 3, stored twice", 0x0300, 0x0300},
        {"a slot no stored value holds", 0x0500, 0},
        {"none", 0, 0},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        // The array is indexed by slot number. Slot 5 has the value 55 but no stored place, so 55
        // must not turn up in the result.
        const std::array<int16_t, 6> slots{0, 11, c.destination, 33, 44, 55};
        std::array<uint16_t, 5> stored{};
        // The filler marks the places storeSlots does not write, which is how the skipped first
        // copy of slot 3 can be seen.
        stored.fill(0xEEEE);
        TinyKitFirmware::storeSlots(slots.data(), stored.data(), stored.size());
        EXPECT_EQ(stored, (std::array<uint16_t, 5>{44, 0xEEEE, c.stored, 33, 11}))
            << "stored value 1 is left to the later of slot 3's";
    }
}
} // namespace
} // namespace linqora::unit
