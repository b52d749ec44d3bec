/*
 * Checks that turning a stored record from the unit's byte order into the host's reverses exactly
 * the multi-byte fields and leaves single bytes alone. Field maps are built from the fixture
 * offsets instead of the layout structs; the main test derives the expected bytes from such a map
 * and compares them with what the reception functions return. A second swap through the layout's
 * own swapByteOrder must restore the input, which ties the two conversion paths together. Further
 * tests pin single kit versions by literal offsets and check the tables that map positions to
 * slots.
 */
#include "StorageFixtures.h"

#include "foundation/testing/ByteOrderFixture.h"
#include "models/marrowin/model/data/Serializer.h"
#include "models/marrowin/model/data/StorageByteOrder.h"
#include "models/marrowin/model/data/StorageReception.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <set>
#include <string>

namespace linqora::marrowin
{
namespace
{
using namespace Marrowin;
using foundation::testing::Bytes;
using foundation::testing::expectedConversion;
using foundation::testing::FieldMap;
using foundation::testing::patterned;
using testing::kitOffsets;
using testing::soundOffsets;

// The field maps written out from the records' documented offsets.
void addSound(FieldMap& map, size_t base, uint32_t version)
{
    const auto& s = soundOffsets(version);
    // Adds one sound's words relative to base, so the same code serves a lone sound and a sound
    // inside a kit. Amounts of one byte have no order to turn, so the modulation area is mapped
    // only when amountWidth is 2: 20 words, each 3 bytes after the last because a destination byte
    // sits between them.
    map.words(base + 0, 4, 3); // magic head, version, tags
    map.words(base + testing::kSoundValues, 2, testing::kSoundStoredValues);
    if (s.amountWidth == 2)
        map.words(base + s.modulation, 2, 20, 3);
    map.words(base + s.arpMask, 2);
    map.words(base + s.tail, 4);
}

// The version word and the stored values are the only words here. In version 2 they end at 4 + 2 *
// 52 = 108 of 116 bytes, so the last 8 bytes are expected to come through unturned.
void addFx(FieldMap& map, size_t base, uint32_t version)
{
    map.words(base + 0, 4);
    map.words(base + testing::kFxValues, 2, testing::fxStoredValues(version));
}

// The 80 values run from 4 to 164, where the extra value follows directly. The remaining 6 bytes
// of the 172-byte block stay unmapped.
void addMidi(FieldMap& map, size_t base)
{
    map.words(base + 0, 4);
    map.words(base + testing::kMidiValues, 2, 80);
    map.words(base + testing::kMidiExtra, 2);
}

FieldMap soundMap(uint32_t version)
{
    FieldMap map;
    map.size = soundOffsets(version).size;
    addSound(map, 0, version);
    return map;
}

FieldMap fxMap(uint32_t version)
{
    FieldMap map;
    map.size = testing::fxSize(version);
    addFx(map, 0, version);
    return map;
}

FieldMap kitMap(uint32_t version)
{
    // Builds the kit's map from its parts, each at the version this kit version embeds. Fields a
    // layout lacks have offset 0 in the table and must be skipped, or the words at the start of
    // the kit would be mapped a second time. Version 0 has a MIDI area whose blocks are not
    // converted, hence the midiConverted test.
    const auto& k = kitOffsets(version);
    FieldMap map;
    map.size = k.size;
    map.words(0, 4);
    map.words(testing::kKitTrackLevels, 2, 4);
    for (int t = 0; t < 4; ++t)
    {
        addSound(map, testing::soundAt(k, t), k.soundVersion);
        if (k.midiConverted)
            addMidi(map, testing::midiAt(k, t));
    }
    addFx(map, k.fx, k.fxVersion);
    if (k.masks != 0)
        map.words(k.masks, 2, 2);
    // An entry of 29 bytes is 17 bytes of name and byte, then four targets of 3 bytes with a
    // 16-bit amount first. In the 25-byte entries a target takes 2 bytes, so its amount is a
    // single byte and nothing needs turning.
    if (k.macroEntryBytes == 29)
        for (int m = 0; m < 8; ++m)
            map.words(testing::macroAt(k, m) + 17, 2, 4, 3);
    return map;
}

FieldMap settingsMap()
{
    FieldMap map;
    map.size = testing::kSettingsBytes;
    map.words(0, 4);                         // version
    map.words(testing::kSettingsTempo, 2);
    map.words(testing::kSettingsMuteMask, 2, 2); // mute bits, the value after them
    map.words(testing::kSettingsMasks, 2, 2);
    // Two track entries 16 bytes apart, each with four 3-byte targets that start with a 16-bit
    // amount; the last 4 bytes of an entry stay unmapped.
    for (size_t i = 0; i < 2; ++i)
        map.words(testing::kSettingsTracks + 16 * i, 2, 4, 3);
    map.words(testing::kSettingsMasterTune, 2);
    // The values start one byte after kSettingsLevels, at the even offset 11688, and 38 of them
    // end at 11764, before the end of the record.
    map.words(testing::kSettingsLevels + 1, 2, 38);
    return map;
}

FieldMap soundSetupMap()
{
    FieldMap map;
    map.size = testing::kSoundSetupBytes;
    map.words(0, 2);
    map.words(2, 4);
    map.words(34, 2);
    // Twenty 3-byte entries from 59 end exactly at 119, the size of the record.
    map.words(59, 2, 20, 3);
    return map;
}

// The image converted by the record's reception, and the layout's own
// conversion of that, again, back to the image.
template <typename Layout, typename Receive>
Bytes received(const Bytes& image, Receive receive)
{
    // The container can be larger than this one layout, so only the first sizeof(Layout) bytes are
    // copied and compared.
    EXPECT_EQ(image.size(), sizeof(Layout));
    auto container = receive(image.data(), image.size());
    if (container == nullptr)
    {
        ADD_FAILURE() << "refused";
        // The empty result makes the caller's size assertion fail too, so a refused record cannot
        // pass as a match.
        return {};
    }
    Bytes once(sizeof(Layout));
    std::memcpy(once.data(), container.get(), sizeof(Layout));
    auto layout = std::make_unique<Layout>();
    std::memcpy(layout.get(), container.get(), sizeof(Layout));
    // Source and destination are the same object, so this also requires the swap to work in place.
    // A field that one path turns and the other does not would show up as a difference from the
    // image.
    swapByteOrder(*layout, *layout);
    EXPECT_EQ(std::memcmp(layout.get(), image.data(), sizeof(Layout)), 0) << "twice is not the input";
    return once;
}

// One row of the table test: the map gives the expected bytes, convert gives the actual ones.
struct LayoutCase
{
    std::string name;
    FieldMap map;
    size_t versionOffset; // where the unit's version word goes; SIZE_MAX for none
    uint32_t version;
    std::function<Bytes(const Bytes&)> convert;
};

// Layout cannot be deduced, so each row names it beside the version number; the two must agree,
// because the version picks the map and Layout picks the size and the swap.
template <typename Layout>
LayoutCase kitCase(uint32_t version)
{
    return {"kit v" + std::to_string(version), kitMap(version), 0, version,
            [](const Bytes& b) { return received<Layout>(b, convertKitStorageContainer); }};
}

// The version word of a sound lies at 4, behind the magic head, where kits and effect blocks have
// it at 0.
template <typename Layout>
LayoutCase soundCase(uint32_t version)
{
    return {"sound v" + std::to_string(version), soundMap(version), 4, version,
            [](const Bytes& b) { return received<Layout>(b, convertSoundStorageContainer); }};
}

template <typename Layout>
LayoutCase fxCase(uint32_t version)
{
    return {"effect v" + std::to_string(version), fxMap(version), 0, version,
            [](const Bytes& b) { return received<Layout>(b, convertFxSetupStorageContainer); }};
}

TEST(MarrowinStorageByteOrderTest, EveryLayoutTurnsExactlyItsMultiByteFieldsAndTwiceGivesTheInput)
{
    const LayoutCase cases[] = {
        kitCase<kitStorage_v0_t>(0),
        kitCase<kitStorage_v1_t>(1),
        kitCase<kitStorage_v2_t>(2),
        kitCase<kitStorage_v3_t>(3),
        kitCase<kitStorage_v4_t>(4),
        kitCase<kitStorage_v5_t>(5),
        kitCase<kitStorage_v6_t>(6),
        kitCase<kitStorage_v7_t>(7),
        kitCase<kitStorage_v8_t>(8),
        kitCase<kitStorage_v9_t>(9),
        kitCase<kitStorage_v10_t>(10),
        kitCase<kitStorage_v11_t>(11),
        soundCase<soundStorage_v0_t>(0),
        soundCase<soundStorage_v1_t>(1),
        soundCase<soundStorage_v2_t>(2),
        soundCase<soundStorage_v3_t>(3),
        soundCase<soundStorage_v4_t>(4),
        soundCase<soundStorage_v5_t>(5),
        soundCase<soundStorage_v6_t>(6),
        fxCase<fxSetupStorage_v0_t>(0),
        fxCase<fxSetupStorage_v1_t>(1),
        fxCase<fxSetupStorage_v2_t>(2),
        {"settings", settingsMap(), 0, 7,
         [](const Bytes& b) { return received<projectSettingsStorage_v7_t>(b, receiveProjectSettings); }},
        {"sound setup", soundSetupMap(), SIZE_MAX, 0,
         [](const Bytes& b) { return received<LqAsyncSoundSetupData>(b, receiveSoundSetup); }},
        {"voice configuration", [] { FieldMap m; m.size = 21; return m; }(), SIZE_MAX, 0,
         [](const Bytes& b) {
             // Copied out directly and not through received(), since the record is 21 single
             // bytes: its map is empty and the result must equal the input.
             auto record = convertKitVoiceConfigData(b.data(), b.size());
             Bytes once(21);
             std::memcpy(once.data(), record.get(), once.size());
             return once;
         }},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        Bytes image = patterned(c.map.size);
        // The converter chooses the layout by this word, so it replaces the pattern there, highest
        // byte first: version 11 becomes 00 00 00 0B. In a kit the version words of the sounds
        // keep their pattern bytes, so the expected result holds only if the kit's version decides
        // how its sounds are turned.
        if (c.versionOffset != SIZE_MAX)
            for (size_t i = 0; i < 4; ++i)
                image[c.versionOffset + i] = static_cast<uint8_t>(c.version >> (8 * (3 - i)));
        const Bytes expected = expectedConversion(image, c.map);
        const Bytes actual = c.convert(image);
        // The sizes must match before std::mismatch, which reads expected for the whole length of
        // actual.
        ASSERT_EQ(actual.size(), expected.size());
        const auto mismatch = std::mismatch(actual.begin(), actual.end(), expected.begin());
        EXPECT_EQ(mismatch.first, actual.end())
            << "first wrong byte at offset " << (mismatch.first - actual.begin());
    }
}

TEST(MarrowinStorageByteOrderTest, AKitOfVersionElevenConvertsAStraySoundVersionAsItsOwnLayout)
{
    // The third sound claims version 3 inside a version 11 kit, which holds sounds of the version
    // 6 layout. Its last amount lies at 190 + 3 * 19 = 247 and its tail at 298; in the version 3
    // layout amounts are single bytes and the tail is at 278, so both words would stay unturned if
    // the stray number were followed.
    testing::RecordImage wire = testing::validKit(11, testing::Order::Unit);
    const size_t third = testing::soundAt(kitOffsets(11), 2);
    const auto& s = soundOffsets(6);
    wire.u32(third + testing::kSoundVersion, 3);
    wire.u16(testing::assignmentAt(s, 4, 3) + third, 0x1234).u32(third + s.tail, 0x0A0B0C0D);
    // The odd-aligned masks.
    wire.u16(2061, 0xFFFF).u16(2063, 0x0021);
    auto kit = convertKitStorageContainer(wire.data(), wire.size());
    ASSERT_NE(kit, nullptr);
    const auto host = testing::RecordImage::of(*kit);
    EXPECT_EQ(host.word32(third + testing::kSoundVersion), 3u);
    EXPECT_EQ(host.word16(third + testing::assignmentAt(s, 4, 3)), 0x1234);
    EXPECT_EQ(host.word32(third + s.tail), 0x0A0B0C0Du);
    const kitStorage_v11_t record = kit->v11;
    // The masks are signed, so 0xFFFF reads as -1.
    EXPECT_EQ(record.track_mute_from_main_mask, -1);
    EXPECT_EQ(record.track_mute_from_fx_mask, 0x21);
}

TEST(MarrowinStorageByteOrderTest, AVersionEightKitHoldsItsShortEffectBlockAndMidiBlocksEarlier)
{
    // The short effect block ends at 1236 + 108 = 1344, where the MIDI blocks begin; from version
    // 9 on they begin at 1352. Literal offsets are used so that an error in the fixture table
    // cannot hide one in the conversion.
    testing::RecordImage wire = testing::validKit(8, testing::Order::Unit);
    wire.u16(1236 + testing::kFxValues + 2 * 47, 0x0102);      // the old block's last value
    wire.u32(1344, 0x00000001).u16(1344 + testing::kMidiValues, 0x0304); // first MIDI block
    wire.u16(1344 + 3 * 172 + testing::kMidiExtra, 0xFFFE);  // the last block's extra value
    auto kit = convertKitStorageContainer(wire.data(), wire.size());
    ASSERT_NE(kit, nullptr);
    const auto host = testing::RecordImage::of(*kit);
    EXPECT_EQ(host.word16(1236 + testing::kFxValues + 2 * 47), 0x0102);
    EXPECT_EQ(host.word32(1344), 1u);
    EXPECT_EQ(host.word16(1344 + testing::kMidiValues), 0x0304);
    EXPECT_EQ(host.word16(1344 + 3 * 172 + testing::kMidiExtra), 0xFFFE);
}

TEST(MarrowinStorageByteOrderTest, TheSoundPositionTableIsABijectionOntoTheSlots)
{
    std::set<int> slots(soundPositionSlots.begin(), soundPositionSlots.end());
    // Seventy-nine distinct integers from 0 to 78 leave no slot out.
    EXPECT_EQ(slots.size(), 79u);
    EXPECT_EQ(*slots.begin(), 0);
    EXPECT_EQ(*slots.rbegin(), 78);
    EXPECT_EQ(slotOfSoundPosition(3), 2) << "the LFO 1 multiplier";
    EXPECT_EQ(slotOfSoundPosition(78), 65);
    // Positions outside the table, negative ones included, fall back to slot 0, so a result of 0
    // alone does not show that the position was valid.
    for (int position : {79, 80, 255, -1})
        EXPECT_EQ(slotOfSoundPosition(position), 0) << position;

    std::set<int> midiSlots(midiPositionSlots.begin(), midiPositionSlots.end());
    EXPECT_EQ(midiSlots.size(), 41u);
    EXPECT_EQ(*midiSlots.rbegin(), 40);
    EXPECT_EQ(slotOfMidiPosition(41), 0);
    // Effect positions 0 and 8 share slot 0; the other 35 are distinct.
    std::set<int> fxSlots(fxPositionSlots.begin(), fxPositionSlots.end());
    EXPECT_EQ(fxSlots.size(), 36u);
    EXPECT_EQ(fxPositionSlots[8], 0);
}
} // namespace
} // namespace linqora::marrowin
