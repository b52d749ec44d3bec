/*
 * Checks that the two setup record swaps reverse the multi-byte fields, leave single bytes alone
 * and undo themselves when run twice. A test copies a patterned image into a record, swaps it and
 * compares the bytes with a conversion built from a field map. Those maps use literal offsets, so
 * a struct with a misplaced field disagrees with them. The last test reads named members instead,
 * which ties each one to its place in the image.
 */
#include "models/quillon2/model/data/SetupRecords.h"

#include "foundation/BigEndian.h"
#include "foundation/testing/ByteOrderFixture.h"

#include <gtest/gtest.h>

#include <bit>
#include <cstring>

namespace linqora::quillon2
{
namespace
{
using foundation::testing::Bytes;
using foundation::testing::expectedConversion;
using foundation::testing::FieldMap;
using foundation::testing::patterned;

// The records' multi-byte fields from the unit's offsets, not the structs.
FieldMap kitSetupFields()
{
    FieldMap map;
    map.size = 80;
    map.words(16, 2, 16); // first values
    map.words(48, 2, 16); // second values
    return map;
}

FieldMap soundSetupFields()
{
    FieldMap map;
    map.size = 125;
    map.words(0, 2);         // track
    map.words(2, 4);         // tags
    map.words(37, 4, 4);     // the four words at 37, 41, 45, 49
    // The stride of 3 steps from one depth to the next: 24 depths start at 53, the last at 53 + 3
    // x 23 = 122, and its destination byte at 124 ends the 125-byte record.
    map.words(53, 2, 24, 3); // each slot's depth, its destination byte left
    return map;
}

template <typename Record> Bytes bytesOf(const Record& record)
{
    Bytes bytes(sizeof record);
    std::memcpy(bytes.data(), &record, sizeof record);
    return bytes;
}

// memcpy takes sizeof record bytes whatever the vector's length, so the image must be at least
// that long.
template <typename Record> Record recordOf(const Bytes& bytes)
{
    Record record;
    std::memcpy(&record, bytes.data(), sizeof record);
    return record;
}

TEST(Quillon2SetupRecords, KitSetupSwapTurnsTheValuesAndKeepsTheName)
{
    const auto map = kitSetupFields();
    const auto image = patterned(map.size);
    const auto swapped = byteSwapKitSetupData(recordOf<LqAsyncKitSetupData>(image));
    EXPECT_EQ(bytesOf(swapped), expectedConversion(image, map));
    // A swap that did nothing would pass this round trip too, so the comparison with the map above
    // is what proves that the fields turned.
    EXPECT_EQ(bytesOf(byteSwapKitSetupData(swapped)), image);
}

TEST(Quillon2SetupRecords, SoundSetupSwapTurnsTheWideFieldsAndKeepsEveryByte)
{
    const auto map = soundSetupFields();
    const auto image = patterned(map.size);
    const auto swapped = byteSwapSoundSetupData(recordOf<LqAsyncSoundSetupData>(image));
    EXPECT_EQ(bytesOf(swapped), expectedConversion(image, map));
    EXPECT_EQ(bytesOf(byteSwapSoundSetupData(swapped)), image);
}

TEST(Quillon2SetupRecords, RecordsFromTheUnitReadAsTheirBigEndianFields)
{
    if constexpr (std::endian::native != std::endian::little)
        GTEST_SKIP() << "host order is the unit's";
    const auto kitImage = patterned(80);
    const auto kit = byteSwapKitSetupData(recordOf<LqAsyncKitSetupData>(kitImage));
    EXPECT_EQ(kit.firstValues[0], foundation::readBigEndian16(&kitImage[16]));
    // The second array starts at 48, so its entry 15 is at 48 + 2 x 15 = 78, the last two bytes of
    // the record.
    EXPECT_EQ(kit.secondValues[15], foundation::readBigEndian16(&kitImage[78]));
    EXPECT_EQ(kit.name[15], kitImage[15]);

    const auto soundImage = patterned(125);
    const auto sound = byteSwapSoundSetupData(recordOf<LqAsyncSoundSetupData>(soundImage));
    EXPECT_EQ(sound.track, foundation::readBigEndian16(&soundImage[0]));
    EXPECT_EQ(sound.tags, foundation::readBigEndian32(&soundImage[2]));
    EXPECT_EQ(sound.sampleFileHash, foundation::readBigEndian32(&soundImage[41]));
    EXPECT_EQ(sound.sampleFileSize, foundation::readBigEndian32(&soundImage[45]));
    EXPECT_EQ(sound.machineType, soundImage[22]);
    EXPECT_EQ(sound.portamentoGating, soundImage[36]);
    // Pitch Bend's slot C: source 1, slot 2, at 53 + 3 x 6.
    EXPECT_EQ(static_cast<std::uint16_t>(sound.modulation[1][2].depth), foundation::readBigEndian16(&soundImage[71]));
    EXPECT_EQ(sound.modulation[1][2].destination, soundImage[73]);
    EXPECT_EQ(static_cast<std::uint16_t>(sound.modulation[5][3].depth), foundation::readBigEndian16(&soundImage[122]));
    EXPECT_EQ(sound.modulation[5][3].destination, soundImage[124]);
}
} // namespace
} // namespace linqora::quillon2
