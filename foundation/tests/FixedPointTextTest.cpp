/*
 * Checks formatFixedPoint with a table of integers, each read as a count of 1/unit steps and
 * expected as text with two decimals.
 */
#include "foundation/FixedPointText.h"

#include <gtest/gtest.h>

#include <climits>

namespace linqora::foundation
{
namespace
{
TEST(FixedPointText, TwoDecimalsInEitherUnit)
{
    struct Case
    {
        int value;
        int unit;
        const char* expected;
    };
    // Digits past the second are cut toward zero, not rounded: 7/256 = 0.0273 gives 0.02, and
    // -257/256 = -1.0039 gives -1.00. INT_MIN is there because its negation does not fit an int.
    const Case cases[] = {
        {0, 256, "0.00"},        {1, 256, "0.01"},       {7, 256, "0.02"},         {8, 256, "0.03"},
        {-1, 256, "-0.01"},      {-7, 256, "-0.02"},     {255, 256, "0.99"},       {256, 256, "1.00"},
        {-257, 256, "-1.00"},    {-384, 256, "-1.50"},   {0x7F00, 256, "127.00"},  {0x7FFF, 256, "127.99"},
        // Half steps: the same rule, 128 units a step.
        {0, 128, "0.00"},        {1, 128, "0.01"},       {8, 128, "0.06"},         {64, 128, "0.50"},
        {128, 128, "1.00"},      {-16384, 128, "-128.00"}, {16256, 128, "127.00"}, {-1, 128, "-0.01"},
        {-129, 128, "-1.00"},    {INT_MIN, 256, "-8388608.00"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(formatFixedPoint(c.value, c.unit), c.expected) << c.value << " in " << c.unit;
}
} // namespace
} // namespace linqora::foundation
