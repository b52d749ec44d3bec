/*
 * Checks two sources of knob text: the length shown for a position from 0 to 128, against a table
 * of bands worked out here, and a list knob whose positions take their names from a vector.
 */
#include "models/pembrak/editor/machines/ValueTexts.h"

#include <gtest/gtest.h>

#include <cmath>

namespace linqora::pembrak
{
namespace
{
// Each text names its length to three figures: sixteenths up to 2, then
// eighths, quarters, halves, wholes, twos and fours up to 128.
double expectedLength(int index)
{
    struct Band
    {
        int last;
        double start, step;
    };
    const Band bands[] = {{31, 0.125, 0.0625}, {47, 2.125, 0.125}, {63, 4.25, 0.25}, {79, 8.5, 0.5},
                          {95, 17.0, 1.0},      {111, 34.0, 2.0},   {127, 68.0, 4.0}};
    int first = 1;
    // Bands join without a gap: index 31 gives 0.125 + 0.0625 * 30 = 2, and index 32 starts the
    // next band at 2.125.
    for (const auto& band : bands)
    {
        if (index <= band.last)
            return band.start + band.step * (index - first);
        first = band.last + 1;
    }
    return -1.0;
}

TEST(ValueText128, StepsThroughTheLengthsAndClampsOutside)
{
    EXPECT_EQ(getValueText128(0.0), "Off");
    for (int i = 1; i < 128; ++i)
    {
        // The added 0.7 demands that a position is cut, not rounded: 1.7 must still give the text
        // of 1.
        const auto text = getValueText128(i + 0.7);
        EXPECT_NEAR(text.getDoubleValue(), expectedLength(i), expectedLength(i) * 0.005 + 1e-9) << i << " " << text;
        EXPECT_LE(text.length(), 4) << i;
    }
    EXPECT_EQ(getValueText128(1.0), ".125");
    EXPECT_EQ(getValueText128(127.0), "128");
    EXPECT_EQ(getValueText128(-3.0), "Off");
    EXPECT_EQ(getValueText128(128.0), "128");
    EXPECT_EQ(getValueText128(1e9), "128");
}

TEST(ListKnobFromTexts, NamesEachPositionAndLeavesTheTopBlank)
{
    std::vector<std::string> texts;
    for (int i = 0; i < 38; ++i)
        texts.push_back("T" + std::to_string(i));
    const auto knob = createListKnobFromTextVector("chord", texts);
    EXPECT_EQ(knob->getMinimum(), 0.0);
    EXPECT_EQ(knob->getMaximum(), 38.0);
    EXPECT_EQ(knob->textFunction(0.0), "T0");
    // The last slot runs from 37 up to, but not including, the maximum.
    EXPECT_EQ(knob->textFunction(37.9), "T37");
    EXPECT_EQ(knob->textFunction(38.0), "");
    EXPECT_EQ(knob->textFunction(-1.0), "");
}
} // namespace
} // namespace linqora::pembrak
