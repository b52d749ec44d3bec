// Every layout is checked against a field map of the unit's offsets, written
// out here independently of the structs: a patterned image goes through
// reception, and the result must be the image with exactly the mapped
// multi-byte fields turned around and the sounds' reserved bytes zero.

#include "models/pembrak/model/data/StorageByteOrder.h"
#include "models/pembrak/model/data/StorageReception.h"

#include "foundation/testing/ByteOrderFixture.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

namespace linqora::pembrak
{
namespace
{
using foundation::testing::Bytes;
using foundation::testing::expectedConversion;
using foundation::testing::FieldMap;
using foundation::testing::patterned;

// Sound layout v at base, from the sound record's table of layouts.
void addSound(FieldMap& map, size_t base, uint32_t v)
{
    // The bytes after the 72 words begin at 172 and grow with the layout: 5, 6 or 7 of them are
    // carried, and what is left before byte 180 is reserved. Layout 0 therefore leaves 177 to 179
    // uncarried, layouts 1 and 2 leave 178 and 179, and later ones only 179.
    const size_t setupBytes = v == 0 ? 5 : v <= 2 ? 6 : 7;
    // The trailer is the layout's last four-byte word, so its offset plus 4 has to equal the size
    // given in soundMap: 188 + 4 = 192 for layout 0, 259 + 4 = 263 for layout 7.
    const size_t trailer = v == 0 ? 188 : v == 1 ? 220 : v <= 4 ? 240 : v <= 6 ? 247 : 259;
    // Bytes 12 to 27 and the carried bytes from 172 on are deliberately left unmapped. An unmapped
    // byte has to come through unchanged, so a conversion that turned one of them would fail the
    // comparison.
    map.words(base + 0, 4, 3);
    map.words(base + 28, 2, 72);
    // From layout 2 on, slots of three bytes start at 180, each a word followed by a single byte,
    // which is why the step is 3 and every second word sits at an odd distance from the first.
    // Twenty slots end at 240, the trailer of layouts 2 to 4; the 24 of layout 7 end at 252.
    if (v >= 2)
        map.words(base + 180, 2, v == 7 ? 24 : 20, 3);
    map.words(base + trailer, 4);
    map.notCarried.emplace_back(base + 172 + setupBytes, base + 180);
}

FieldMap soundMap(uint32_t v)
{
    FieldMap map;
    // A sound can also stand alone with its own version, so the map starts at base 0 here, while
    // kitMap places the same layout at twelve other bases.
    map.size = v == 0 ? 192 : v == 1 ? 224 : v <= 4 ? 244 : v <= 6 ? 251 : 263;
    addSound(map, 0, v);
    return map;
}

// The offsets in each row depend on one another: fx is 46 plus twelve strides, midi is fx + 156,
// and tail is midi + 12 * 156. For version 3 that gives 46 + 12 * 224 = 2734, then 2890, then
// 4762. A changed stride moves all three.
FieldMap kitMap(uint32_t v)
{
    struct Row
    {
        size_t size, stride, fx, midi, tail;
        uint32_t soundVersion;
    };
    // The kit version alone decides which sound layout is embedded: kits up to 2 hold layout 0,
    // kit 4 holds 4 - 2 = 2, kits 8 to 10 hold 6. Kit 10 has the same offsets as 8 and 9 and
    // differs only in the extra tail words added below.
    const Row row = v <= 2   ? Row{4608, 192, 2350, 2506, 4378, 0}
                    : v == 3 ? Row{5120, 224, 2734, 2890, 4762, 1}
                    : v <= 6 ? Row{5120, 244, 2974, 3130, 5002, v - 2}
                    : v <= 9 ? Row{5632, 251, 3058, 3214, 5086, v == 7 ? 5u : 6u}
                    : v == 10 ? Row{5632, 251, 3058, 3214, 5086, 6}
                              : Row{5632, 263, 3202, 3358, 5230, 7};
    FieldMap map;
    map.size = row.size;
    map.words(0, 4);
    map.words(20, 2, 13);
    for (size_t k = 0; k < 12; ++k)
        addSound(map, 46 + k * row.stride, row.soundVersion);
    map.words(row.fx, 4);
    map.words(row.fx + 4, 2, 72);
    for (size_t k = 0; k < 12; ++k)
    {
        map.words(row.midi + k * 156, 4);
        map.words(row.midi + k * 156 + 4, 2, 73);
    }
    map.words(row.tail, 2, 3);
    // Four rows of ten bytes follow the three tail words. The first two bytes of a row are single
    // bytes and stay as they are, so its words begin at tail + 8, tail + 18 and so on.
    if (v >= 3)
        for (size_t i = 0; i < 4; ++i)
            map.words(row.tail + 6 + i * 10 + 2, 2, 4);
    // The four rows end at tail + 46, where these 27 words begin. In version 11 they run from 5276
    // up to 5330, and the rest of the 5632 bytes must come through unchanged.
    if (v >= 10)
        map.words(row.tail + 46, 2, 27);
    return map;
}

FieldMap settingsMap()
{
    FieldMap map;
    map.size = 512;
    map.words(0, 4);
    // The words at 71 and 73, like the run of 84 from 79, start at odd offsets, so the record is
    // packed and a conversion can't assume aligned fields.
    for (size_t offset : {4, 12, 14, 66, 68, 71, 73})
        map.words(offset, 2);
    map.words(79, 2, 84);
    return map;
}

void putBigEndian32(Bytes& image, size_t offset, uint32_t value)
{
    for (int i = 0; i < 4; ++i)
        image[offset + static_cast<size_t>(i)] = static_cast<uint8_t>(value >> (24 - 8 * i));
}

// Copying with memcpy allows an odd offset, where reading through a uint16_t pointer would be
// undefined behaviour. The result is in host order.
uint16_t hostWord(const uint8_t* bytes, size_t offset)
{
    uint16_t value;
    std::memcpy(&value, bytes + offset, 2);
    return value;
}

template <typename Record>
Bytes bytesOf(const Record& record)
{
    const auto* p = reinterpret_cast<const uint8_t*>(&record);
    return Bytes(p, p + sizeof record);
}

// The copy takes sizeof(Record) bytes without looking at the vector's length, so the caller must
// pass at least that many. The record must also be trivially copyable.
template <typename Record>
Record recordOf(const Bytes& bytes)
{
    Record record;
    std::memcpy(&record, bytes.data(), sizeof record);
    return record;
}

TEST(StorageByteOrder, EveryKitLayoutConvertsAsItsFieldMapSays)
{
    for (uint32_t v = 0; v <= 11; ++v)
    {
        SCOPED_TRACE("kit version " + std::to_string(v));
        const FieldMap map = kitMap(v);
        Bytes image = patterned(map.size);
        // Only the kit's own version word is set. The version words of the twelve sounds inside
        // keep their pattern bytes, so this passes only if the sounds are converted by the kit's
        // version and not by their own.
        putBigEndian32(image, 0, v);
        const auto container = receiveKitStorage(image.data(), image.size());
        ASSERT_NE(container, nullptr);
        EXPECT_EQ(container->version(), v);
        const Bytes expected = expectedConversion(image, map);
        const Bytes got(container->bytes, container->bytes + map.size);
        for (size_t i = 0; i < map.size; ++i)
            ASSERT_EQ(got[i], expected[i]) << "byte " << i;
        // Bytes beyond a shorter layout must read zero, so that no stale content follows it in the
        // container.
        for (size_t i = map.size; i < Wembel::kitStorageContainer_t::kBytes; ++i)
            ASSERT_EQ(container->bytes[i], 0) << "byte " << i << " after the layout";
    }
}

TEST(StorageByteOrder, EverySoundLayoutConvertsAsItsFieldMapSays)
{
    for (uint32_t v = 0; v <= 7; ++v)
    {
        SCOPED_TRACE("sound version " + std::to_string(v));
        const FieldMap map = soundMap(v);
        Bytes image = patterned(map.size);
        // A sound's version is its second word, at byte 4, unlike a kit's at byte 0. It lies
        // within the three leading words that the map turns.
        putBigEndian32(image, 4, v);
        const auto container = receiveSoundStorage(image.data(), image.size());
        ASSERT_NE(container, nullptr);
        EXPECT_EQ(container->version(), v);
        const Bytes expected = expectedConversion(image, map);
        for (size_t i = 0; i < map.size; ++i)
            ASSERT_EQ(container->bytes[i], expected[i]) << "byte " << i;
        for (size_t i = map.size; i < Wembel::soundStorageContainer_t::kBytes; ++i)
            ASSERT_EQ(container->bytes[i], 0) << "byte " << i << " after the layout";
    }
}

TEST(StorageByteOrder, SettingsAndSetupRecordsConvertAsTheirFieldMapsSay)
{
    {
        const FieldMap map = settingsMap();
        // No version is written into this image: the settings are converted whatever their version
        // word says.
        const Bytes image = patterned(map.size);
        const auto settings = receiveProjectSettings(image.data(), image.size());
        ASSERT_NE(settings, nullptr);
        EXPECT_EQ(bytesOf(*settings), expectedConversion(image, map));
    }
    {
        FieldMap map;
        map.size = 68;
        map.words(16, 2, 26);
        const Bytes image = patterned(map.size);
        KitSetupRecord out{};
        Wembel::swapByteOrder(recordOf<KitSetupRecord>(image), out);
        EXPECT_EQ(bytesOf(out), expectedConversion(image, map)) << "kit setup record";
    }
    {
        FieldMap map;
        map.size = 72;
        map.words(0, 2, 24, 3);
        const Bytes image = patterned(map.size);
        ModulationSlotBlock out{};
        Wembel::swapByteOrder(recordOf<ModulationSlotBlock>(image), out);
        EXPECT_EQ(bytesOf(out), expectedConversion(image, map)) << "modulation slot block";
    }
    {
        FieldMap map;
        map.size = 108;
        map.words(0, 2);
        // The four-byte field follows a two-byte one directly, at offset 2, with no padding. Bytes
        // 6 to 35 are unmapped, and 24 slots of three bytes from 36 fill the record to 108.
        map.words(2, 4);
        map.words(36, 2, 24, 3);
        const Bytes image = patterned(map.size);
        const auto setup = receiveSoundSetup(image.data(), image.size());
        ASSERT_NE(setup, nullptr);
        EXPECT_EQ(bytesOf(*setup), expectedConversion(image, map)) << "sound setup record";
    }
}

// Checks that the conversion is its own inverse. The layout comes from the template argument, not
// from the image's version word, and only the map's notCarried ranges are read, so records without
// reserved bytes pass an empty map. A conversion that turned nothing would pass here too, which is
// why the field map tests are needed beside it.
template <typename Layout>
void expectTwiceGivesBack(const Bytes& image, const FieldMap& map)
{
    Layout once{};
    Wembel::swapByteOrder(recordOf<Layout>(image), once);
    Layout twice{};
    Wembel::swapByteOrder(Layout(once), twice);
    Bytes expected = image;
    for (auto [from, to] : map.notCarried)
        for (size_t i = from; i < to; ++i)
            expected[i] = 0;
    EXPECT_EQ(bytesOf(twice), expected);
}

TEST(StorageByteOrder, ConvertingTwiceGivesBackTheInputButTheSoundsReservedBytes)
{
    expectTwiceGivesBack<Wembel::kitStorage_v0_t>(patterned(4608), kitMap(0));
    expectTwiceGivesBack<Wembel::kitStorage_v3_t>(patterned(5120), kitMap(3));
    expectTwiceGivesBack<Wembel::kitStorage_v5_t>(patterned(5120), kitMap(5));
    expectTwiceGivesBack<Wembel::kitStorage_v8_t>(patterned(5632), kitMap(8));
    expectTwiceGivesBack<Wembel::kitStorage_v10_t>(patterned(5632), kitMap(10));
    expectTwiceGivesBack<Wembel::kitStorage_v11_t>(patterned(5632), kitMap(11));
    expectTwiceGivesBack<Wembel::soundStorage_v0_t>(patterned(192), soundMap(0));
    expectTwiceGivesBack<Wembel::soundStorage_v1_t>(patterned(224), soundMap(1));
    expectTwiceGivesBack<Wembel::soundStorage_v2_t>(patterned(244), soundMap(2));
    expectTwiceGivesBack<Wembel::soundStorage_v4_t>(patterned(244), soundMap(4));
    expectTwiceGivesBack<Wembel::soundStorage_v6_t>(patterned(251), soundMap(6));
    expectTwiceGivesBack<Wembel::soundStorage_v7_t>(patterned(263), soundMap(7));
    expectTwiceGivesBack<Wembel::projectSettingsStorage_v3_t>(patterned(512), settingsMap());
    expectTwiceGivesBack<KitSetupRecord>(patterned(68), FieldMap{});
    expectTwiceGivesBack<ModulationSlotBlock>(patterned(72), FieldMap{});
    expectTwiceGivesBack<LqAsyncSoundSetupData>(patterned(108), FieldMap{});
}

TEST(StorageByteOrder, VersionElevenKitGivesItsVersionAndFirstTrackLevel)
{
    Bytes image(5632, 0);
    image[3] = 0x0B;
    image[20] = 0x64;
    // The unit's bytes 64 00 have to read as 0x6400. Left unturned on a little-endian host they
    // would read as 0x0064.
    image[21] = 0x00;
    const auto container = receiveKitStorage(image.data(), image.size());
    ASSERT_NE(container, nullptr);
    EXPECT_EQ(container->version(), 11u);
    Wembel::kitStorage_v11_t kit;
    container->load(kit);
    EXPECT_EQ(kit.trackLevel[0], 0x6400);
}

TEST(StorageByteOrder, KitSetupRecordKeepsItsNameAndTurnsItsMasks)
{
    KitSetupRecord host{};
    // Sixteen letters fill the name completely, leaving no room for a closing zero, so the check
    // below builds its string from exactly 16 bytes.
    for (int i = 0; i < 16; ++i)
        host.name[i] = static_cast<uint8_t>('A' + i);
    host.layerMask[0] = 0x0102;
    KitSetupRecord unit{};
    const Bytes bytes = bytesOf(Wembel::swapByteOrder(host, unit));
    EXPECT_EQ(std::string(bytes.begin(), bytes.begin() + 16), "ABCDEFGHIJKLMNOP");
    EXPECT_EQ(bytes[16], 0x01);
    EXPECT_EQ(bytes[17], 0x02);
}

TEST(StorageByteOrder, OddModulationSlotsAndTheSoundSetupHeaderTurnAtTheirOwnBytes)
{
    Bytes block(72, 0);
    // Slot 1 starts at byte 3: the word 12 34 is turned in place, and the single byte 56 behind it
    // stays put.
    block[3] = 0x12;
    block[4] = 0x34;
    block[5] = 0x56;
    ModulationSlotBlock host{};
    Wembel::swapByteOrder(recordOf<ModulationSlotBlock>(block), host);
    EXPECT_EQ(hostWord(reinterpret_cast<const uint8_t*>(&host), 3), 0x1234);
    EXPECT_EQ(host.slots[1].code, 0x56);

    Bytes setup = patterned(108);
    LqAsyncSoundSetupData converted{};
    Wembel::swapByteOrder(recordOf<LqAsyncSoundSetupData>(setup), converted);
    const Bytes out = bytesOf(converted);
    EXPECT_EQ((Bytes{out[0], out[1]}), (Bytes{setup[1], setup[0]}));
    EXPECT_EQ((Bytes{out[2], out[3], out[4], out[5]}), (Bytes{setup[5], setup[4], setup[3], setup[2]}));
    EXPECT_EQ(Bytes(out.begin() + 6, out.begin() + 36), Bytes(setup.begin() + 6, setup.begin() + 36));
}
} // namespace
} // namespace linqora::pembrak
