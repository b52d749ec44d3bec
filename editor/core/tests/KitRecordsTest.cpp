#include "editor/core/LqAsyncDataWorker.h"
#include "editor/core/LqAsyncRecords.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <vector>

namespace linqora::editor_core
{
namespace
{
using Bytes = std::vector<uint8_t>;
using KitNames = LqAsyncKitNameListing<41>;
using ActiveKit = LqAsyncActiveKitIndex<42>;

// Every byte different from its neighbours, so that a byte copied from the
// wrong offset shows.
Bytes pattern(size_t size)
{
    Bytes bytes(size);
    for (size_t i = 0; i < size; ++i)
        bytes[i] = static_cast<uint8_t>(i * 37 + (i >> 8) * 11 + 5);
    return bytes;
}

// Through the typed read, as the worker hands an answer over: exactly the
// record's size converts, a longer answer converts the same from its first
// bytes, one byte short (or no payload) is refused.
template <typename T>
void expectReception(const std::function<void(const T&, const Bytes&)>& expectConverted)
{
    using Traits = ReadResultTraits<T>;
    const Bytes bytes = pattern(T::kStoredBytes + 9);
    const auto exact = Traits::fromPayload(bytes.data(), static_cast<int>(T::kStoredBytes));
    ASSERT_TRUE(exact.has_value() && *exact != nullptr);
    expectConverted(**exact, bytes);

    const auto longer = Traits::fromPayload(bytes.data(), static_cast<int>(bytes.size()));
    ASSERT_TRUE(longer.has_value() && *longer != nullptr);
    expectConverted(**longer, bytes);

    EXPECT_FALSE(Traits::fromPayload(bytes.data(), static_cast<int>(T::kStoredBytes) - 1).has_value());
    EXPECT_FALSE(Traits::fromPayload(bytes.data(), 0).has_value());
    EXPECT_FALSE(Traits::fromPayload(nullptr, static_cast<int>(T::kStoredBytes)).has_value());
}

TEST(KitRecords, KitNamesAreCopiedByteForByteUnderTheModelsType)
{
    EXPECT_EQ(ReadResultTraits<KitNames>::kObjectType, 41);
    EXPECT_EQ(ReadResultTraits<LqAsyncKitNameListing<7>>::kObjectType, 7);
    expectReception<KitNames>([](const KitNames& listing, const Bytes& bytes) {
        ASSERT_EQ(KitNames::kStoredBytes, 2048u);
        for (size_t kit = 0; kit < 128; ++kit)
            for (size_t i = 0; i < 16; ++i)
                ASSERT_EQ(listing.names[kit][i], bytes[16 * kit + i]) << kit << " " << i;
    });
}

TEST(KitRecords, KitNamesEndAtTheirFirstZeroOrAfterSixteenCharacters)
{
    Bytes bytes(2048, 0);
    std::memcpy(bytes.data() + 16 * 3, "BASIC KIT", 9);
    std::memcpy(bytes.data() + 16 * 127, "SIXTEEN LETTERS!", 16);
    bytes[16 * 5] = 'A';
    bytes[16 * 5 + 2] = 'B'; // after a zero: not part of the name
    const auto listing = KitNames::fromStored(bytes.data());
    EXPECT_EQ(listing.nameBytes(3), "BASIC KIT");
    EXPECT_EQ(listing.nameBytes(127), "SIXTEEN LETTERS!");
    EXPECT_EQ(listing.nameBytes(5), "A");
    EXPECT_EQ(listing.nameBytes(0), "");
    EXPECT_EQ(listing.nameBytes(128), "");
    EXPECT_EQ(listing.nameBytes(-1), "");
}

TEST(KitRecords, ActiveKitIsItsByteAsASignedNumber)
{
    EXPECT_EQ(ReadResultTraits<ActiveKit>::kObjectType, 42);
    expectReception<ActiveKit>([](const ActiveKit& kit, const Bytes& bytes) {
        EXPECT_EQ(kit.value, static_cast<int8_t>(bytes[0]));
    });
    const uint8_t last = 0x7F;
    const uint8_t negative = 0xFF;
    EXPECT_EQ(ActiveKit::fromStored(&last).value, 127);
    EXPECT_EQ(ActiveKit::fromStored(&negative).value, -1);
}
} // namespace
} // namespace linqora::editor_core
