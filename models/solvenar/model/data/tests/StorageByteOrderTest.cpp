/*
 * Checks which bytes of settings and preset records change places between host and unit order.
 * Records are filled with repeatable random bytes, swapped, and compared either with the original
 * after a second swap or byte by byte with an expected partner. For whole containers the header
 * version decides how the body is swapped, so the tests overwrite the random version before
 * swapping.
 */
#include "models/solvenar/model/data/StorageByteOrder.h"

#include <gtest/gtest.h>

#include <cstring>
#include <random>

namespace linqora::solvenar::Solvenar
{
namespace
{
// Filling every byte of the object leaves nothing indeterminate for the later memcmp, and a fixed
// seed makes a failure repeatable.
template <typename Record>
Record randomRecord(unsigned seed)
{
    std::mt19937 random(seed);
    Record record;
    auto* bytes = reinterpret_cast<uint8_t*>(&record);
    for (size_t i = 0; i < sizeof record; ++i)
        bytes[i] = static_cast<uint8_t>(random());
    return record;
}

template <typename Record>
bool sameBytes(const Record& a, const Record& b)
{
    return std::memcmp(&a, &b, sizeof a) == 0;
}

template <typename Body>
void expectSettingsBodyRoundTrip(unsigned seed)
{
    const auto original = randomRecord<Body>(seed);
    Body once;
    byteSwapSettingsRecord(original, once);
    // Without this check a swap that does nothing would pass the round trip.
    EXPECT_FALSE(sameBytes(original, once));
    Body twice = once;
    // Source and target are the same object, so the swap must not read a byte it has already
    // overwritten.
    byteSwapSettingsRecord(twice, twice); // in place
    EXPECT_TRUE(sameBytes(original, twice)) << sizeof(Body);
}

TEST(SolvenarStorageByteOrder, TwoSwapsOfASettingsBodyGiveItBack)
{
    expectSettingsBodyRoundTrip<settingsBody_v0_t>(1);
    expectSettingsBodyRoundTrip<settingsBody_v1_t>(2);
    expectSettingsBodyRoundTrip<settingsBody_v2_t>(3);
}

TEST(SolvenarStorageByteOrder, ASettingsBodySwapsExactlyItsWordFields)
{
    const auto original = randomRecord<settingsBody_v2_t>(4);
    settingsBody_v2_t swapped;
    byteSwapSettingsRecord(original, swapped);
    const auto* in = reinterpret_cast<const uint8_t*>(&original);
    const auto* out = reinterpret_cast<const uint8_t*>(&swapped);
    for (size_t i = 0; i < sizeof original; ++i)
    {
        const bool word = i == 3 || i == 4 || (i >= 21 && i < 61);
        // In a word the partner is the other byte of the pair: 3 and 4 trade places, then 21 with
        // 22, up to 59 with 60. Any other byte is its own partner and must stay put.
        const size_t partner = word ? ((i - (i >= 21 ? 21 : 3)) % 2 == 0 ? i + 1 : i - 1) : i;
        EXPECT_EQ(out[i], in[partner]) << "byte " << i;
    }
}

TEST(SolvenarStorageByteOrder, TwoSwapsOfAPresetRecordGiveItBack)
{
    for (uint32_t version = 0; version <= 4; ++version)
    {
        auto original = randomRecord<Preset_storage_container>(10 + version);
        original.header.version = version;
        Preset_storage_container unit;
        byteSwapPresetRecord(original, unit, true);
        Preset_storage_container host;
        // The flag tells which order the source is in. With true its version can be read directly;
        // with false it is still in unit order and has to be swapped before it can select the
        // layout.
        byteSwapPresetRecord(unit, host, false);
        EXPECT_TRUE(sameBytes(original, host)) << version;
        EXPECT_EQ(unit.header.version, __builtin_bswap32(version));
    }
}

TEST(SolvenarStorageByteOrder, APresetBodyIsSwappedByItsLayout)
{
    struct Case
    {
        uint32_t version;
        size_t swappedWords; // after the 32-byte name
    };
    // Layout 0 stores single bytes and version 7 is unknown, so neither body has words to swap.
    // For versions 1 and 2 the words end at 32 + 2 * 46 = 124, and the bytes after that must stay
    // as they are.
    const Case cases[] = {{0, 0}, {1, 46}, {2, 46}, {3, 47}, {7, 0}};
    for (const auto& c : cases)
    {
        auto original = randomRecord<Preset_storage_container>(20 + c.version);
        original.header.version = c.version;
        Preset_storage_container unit;
        byteSwapPresetRecord(original, unit, true);
        for (size_t i = 0; i < sizeof original.body; ++i)
        {
            const bool word = i >= 32 && i < 32 + 2 * c.swappedWords;
            const size_t partner = word ? ((i - 32) % 2 == 0 ? i + 1 : i - 1) : i;
            EXPECT_EQ(unit.body[i], original.body[partner]) << c.version << " byte " << i;
        }
    }
}

TEST(SolvenarStorageByteOrder, ASettingsContainerOfAnUnknownVersionKeepsItsBody)
{
    auto original = randomRecord<Settings_storage_container>(30);
    // Version 3 is a preset layout but no settings layout. The header is still swapped, as the
    // magic check below shows, while the body is copied unchanged.
    original.header.version = 3;
    Settings_storage_container unit;
    byteSwapSettingsContainer(original, unit, true);
    EXPECT_EQ(std::memcmp(unit.body, original.body, sizeof unit.body), 0);
    EXPECT_EQ(unit.header.magic, __builtin_bswap32(original.header.magic));
}
} // namespace
} // namespace linqora::solvenar::Solvenar
