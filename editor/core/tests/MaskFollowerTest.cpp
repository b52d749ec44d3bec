/*
 * Checks the verdict on a stream of bit masks: whether the new value drops a bit that the previous
 * one had set. Each call also stores its value as the next one's reference.
 */
#include "editor/core/MaskFollower.h"

#include <gtest/gtest.h>

#include <climits>
#include <vector>

namespace linqora::editor_core
{
namespace
{
TEST(MaskFollower, OnlyAValueThatClearsABitOfTheLastOneClearsBits)
{
    struct Case
    {
        const char* what;
        int initial;
        std::vector<int> values;
        std::vector<bool> verdicts;
    };
    // From 14 to 10 bit 4 goes, so the verdict is true; the second 10 is compared with the first
    // and gives false. Losing the sign bit by itself does not count.
    const Case cases[] = {
        {"the first value after an empty mask", 0, {6}, {false}},
        {"setting more bits", 2, {6, 14}, {false, false}},
        {"clearing one of them", 14, {10, 10}, {true, false}},
        {"swapping a bit for another", 4, {8}, {true}},
        {"clearing all", 0x7FFF, {0}, {true}},
        {"the sign bit alone", INT_MIN, {0}, {false}},
        {"the sign bit beside another", INT_MIN | 1, {INT_MIN}, {true}},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        MaskFollower mask(c.initial);
        std::vector<bool> verdicts;
        for (const int value : c.values)
            verdicts.push_back(mask.clearsBits(value));
        EXPECT_EQ(verdicts, c.verdicts);
    }

    // A value set without a verdict is the one the next is compared with.
    MaskFollower mask;
    mask.set(16);
    EXPECT_TRUE(mask.clearsBits(0));
}
} // namespace
} // namespace linqora::editor_core
