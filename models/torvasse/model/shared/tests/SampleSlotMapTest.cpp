#include "models/torvasse/model/shared/SampleSlotMap.h"

#include <gtest/gtest.h>

namespace linqora::torvasse::Torvasse
{
namespace
{
TEST(SampleSlotMap, KeepsTheWordsOfEachListedSlotWithinItsCount)
{
    // The Quillon II's 1024 slots: its last slot is kept, the next is not.
    SampleSlotMap map(1024);
    EXPECT_EQ(map.slotCount(), 1024);
    const uint32_t first[4] = {1, 0xCAFEF00Du, 44100, 4};
    const uint32_t second[4] = {5, 6, 7, 8};
    EXPECT_TRUE(map.store(1023, first));
    EXPECT_TRUE(map.store(0, second));
    EXPECT_FALSE(map.store(1024, first));
    EXPECT_FALSE(map.store(-1, first));

    SampleSlotMap::SlotWords words{};
    ASSERT_TRUE(map.find(1023, words));
    EXPECT_EQ(words, (SampleSlotMap::SlotWords{1, 0xCAFEF00Du, 44100, 4}));
    EXPECT_FALSE(map.find(1024, words));
    EXPECT_FALSE(map.find(7, words));
    // What a failed lookup leaves is what the caller had.
    EXPECT_EQ(words[1], 0xCAFEF00Du);

    // A later record replaces a slot's words.
    EXPECT_TRUE(map.store(1023, second));
    ASSERT_TRUE(map.find(1023, words));
    EXPECT_EQ(words, (SampleSlotMap::SlotWords{5, 6, 7, 8}));
}
} // namespace
} // namespace linqora::torvasse::Torvasse
