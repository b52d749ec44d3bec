#include "foundation/KitStorageUpgrade.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>

namespace linqora::foundation
{
namespace
{
#pragma pack(push, 1)
struct Header
{
    uint32_t head;
    uint32_t version;
    char name[4];
};
struct MidiSetup
{
    uint32_t version;
    uint16_t value;
};
struct OldSound
{
    uint32_t version;
    uint8_t value;
};
struct NewSound
{
    uint32_t version;
    uint16_t value;
};
struct OldKit
{
    Header header;
    OldSound sounds[3];
    uint16_t fx;
    MidiSetup midiSetups[3];
    int16_t track_mute_from_main_mask;
    int16_t track_mute_from_fx_mask;
    uint8_t kept;
    uint32_t tail;
};
struct NewKit
{
    Header header;
    NewSound sounds[3];
    uint16_t fx;
    MidiSetup midiSetups[3];
    int32_t track_mute_from_main_mask;
    int32_t track_mute_from_fx_mask;
    uint8_t kept;
    uint8_t added;
    uint32_t tail;
};
#pragma pack(pop)

constexpr uint32_t kTail = 0xBACEF00C;

bool soundStep(const OldSound& s, NewSound& d)
{
    if (s.version != 4)
        return false;
    d = {5, static_cast<uint16_t>(s.value << 8)};
    return true;
}

OldKit oldKit()
{
    OldKit kit;
    std::memset(&kit, 0x5A, sizeof kit);
    kit.header = {0xBEEFBACE, 7, {'K', 'I', 'T', '1'}};
    for (int t = 0; t < 3; ++t)
    {
        kit.sounds[t] = {4, static_cast<uint8_t>(t + 1)};
        kit.midiSetups[t] = {2, static_cast<uint16_t>(100 + t)};
    }
    kit.fx = 0x1234;
    kit.track_mute_from_main_mask = -1;
    kit.track_mute_from_fx_mask = 0x0005;
    kit.kept = 9;
    return kit;
}

std::shared_ptr<NewKit> step(const OldKit& kit)
{
    return carriedKitStep<NewKit>(kit, 8, soundStep, 2, kTail,
                                  [](const OldKit& s, NewKit& d) { d.kept = s.kept; });
}

TEST(KitStorageUpgrade, AKitStepCarriesTheSharedPartsAndLeavesTheRestZero)
{
    const auto next = step(oldKit());
    ASSERT_NE(next, nullptr);
    const Header header = next->header;
    EXPECT_EQ(header.head, 0xBEEFBACEu);
    EXPECT_EQ(header.version, 8u);
    EXPECT_EQ(std::memcmp(header.name, "KIT1", 4), 0);
    for (int t = 0; t < 3; ++t)
    {
        const NewSound sound = next->sounds[t];
        EXPECT_EQ(sound.version, 5u) << t;
        EXPECT_EQ(sound.value, (t + 1) << 8) << t;
        const MidiSetup setup = next->midiSetups[t];
        EXPECT_EQ(setup.version, 3u) << t;
        EXPECT_EQ(setup.value, 100 + t) << t;
    }
    EXPECT_EQ(next->fx, 0x1234);
    // Widened with their sign: an all-tracks mask stays all tracks.
    EXPECT_EQ(next->track_mute_from_main_mask, -1);
    EXPECT_EQ(next->track_mute_from_fx_mask, 5);
    EXPECT_EQ(next->kept, 9);
    EXPECT_EQ(next->added, 0);
    EXPECT_EQ(next->tail, kTail);
}

TEST(KitStorageUpgrade, AKitStepRefusesASoundOrMidiSetupAtAnotherVersion)
{
    struct Case
    {
        const char* what;
        int track;
        bool sound;
    };
    const Case cases[] = {
        {"first sound", 0, true}, {"last sound", 2, true}, {"first setup", 0, false}, {"last setup", 2, false}};
    for (const auto& c : cases)
    {
        OldKit kit = oldKit();
        if (c.sound)
            kit.sounds[c.track].version = 3;
        else
            kit.midiSetups[c.track].version = 1;
        EXPECT_EQ(step(kit), nullptr) << c.what;
    }
}

TEST(KitStorageUpgrade, MidiSetupsAreCarriedOnlyWhenAllAreAtTheOldVersion)
{
    const MidiSetup source[2] = {{2, 10}, {1, 11}};
    MidiSetup destination[2] = {{0, 0}, {0, 0}};
    EXPECT_FALSE(carryMidiSetups(source, destination, 2));
    EXPECT_FALSE(carryMidiSetups(source, destination, 1));
    const MidiSetup alike[2] = {{1, 10}, {1, 11}};
    ASSERT_TRUE(carryMidiSetups(alike, destination, 1));
    EXPECT_EQ(destination[1].version, 2u);
    EXPECT_EQ(destination[1].value, 11);
}

TEST(KitStorageUpgrade, ARecordStepAnswersNothingWhenTheStepRefuses)
{
    EXPECT_EQ(steppedRecord<NewSound>(OldSound{3, 1}, soundStep), nullptr);
    const auto next = steppedRecord<NewSound>(OldSound{4, 2}, soundStep);
    ASSERT_NE(next, nullptr);
    EXPECT_EQ(next->version, 5u);
    EXPECT_EQ(next->value, 0x200);
}

struct RecordContainer
{
    static constexpr size_t kVersionOffset = 3;
    uint8_t bytes[8] = {0xFF, 0xFF, 0xFF, 0x02, 0x01, 0x00, 0x00, 0xFF};
};
union KitContainer
{
    Header header;
    uint8_t bytes[sizeof(Header)];
};

TEST(KitStorageUpgrade, VersionsAreReadWhereTheContainerKeepsThem)
{
    EXPECT_EQ(storedVersion(RecordContainer{}), 0x0102u);
    KitContainer kit;
    kit.header = {0, 11, {}};
    EXPECT_EQ(kitHeaderVersion(kit), 11u);
}
} // namespace
} // namespace linqora::foundation
