/*
 * Checks the texts that knobs show for their values, without painting anything. Fixed-point
 * numbers, BaseKnob's stock text functions and the multiplier scale each run through a table of
 * inputs and expected strings, with entries placed at the edges of truncation, rounding and
 * clamping. A last test reads the multiplier texts back as numbers to check the shape of the whole
 * scale.
 */
#include "editor/widgets/BaseKnob.h"
#include "editor/widgets/KnobValueTexts.h"

#include <gtest/gtest.h>

#include <cmath>

namespace linqora::widgets
{
namespace
{
TEST(KnobTextsTest, FixedPointValues)
{
    struct Case
    {
        int value;
        const char* expected;
    };
    // Values count in 1/256 and surplus digits are cut off toward zero: 255 / 256 = 0.996 gives
    // 0.99, and -7 / 256 = -0.027 gives -0.02. The exceptions are 1 and -1, whose 0.004 appears as
    // 0.01 and so does not read as zero.
    const Case cases[] = {
        {0, "0.00"},       {1, "0.01"},       {3, "0.01"},     {7, "0.02"},        {8, "0.03"},
        {-1, "-0.01"},     {-7, "-0.02"},     {255, "0.99"},   {256, "1.00"},      {384, "1.50"},
        {-256, "-1.00"},   {-257, "-1.00"},   {-384, "-1.50"}, {3264, "12.75"},    {32512, "127.00"},
        {-16384, "-64.00"}, {0x7fff, "127.99"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(formatFixedPointValue(c.value), c.expected) << c.value;
}

TEST(KnobTextsTest, StockKnobTexts)
{
    struct Case
    {
        const std::function<juce::String(double)>& text;
        double value;
        const char* expected;
    };
    // Fractions are dropped before a step is looked up: 6.7 picks step 6, and -0.5 becomes step 0
    // while -1 is already an error. Inf begins exactly at 127, so 126.9 still shows 126.
    const Case cases[] = {
        {BaseKnob::valueOrInfText, 0, "0"},
        {BaseKnob::valueOrInfText, 126.9, "126"},
        {BaseKnob::valueOrInfText, 127, "Inf"},
        {BaseKnob::valueOrInfText, -3, "-3"},
        {BaseKnob::valuePlusOneOrInfText, 0, "1"},
        {BaseKnob::valuePlusOneOrInfText, 126, "127"},
        {BaseKnob::valuePlusOneOrInfText, 127.5, "Inf"},
        {BaseKnob::decadeStepText, 0, "0.03"},
        {BaseKnob::decadeStepText, 1, "0.1"},
        {BaseKnob::decadeStepText, 2, "0.3"},
        {BaseKnob::decadeStepText, 3, "1"},
        {BaseKnob::decadeStepText, 4, "3"},
        {BaseKnob::decadeStepText, 5, "10"},
        {BaseKnob::decadeStepText, 6.7, "30"},
        {BaseKnob::decadeStepText, 7, "error"},
        {BaseKnob::decadeStepText, -1, "error"},
        {BaseKnob::rangeStepText, 0, "0.1"},
        {BaseKnob::rangeStepText, 1, "0.2"},
        {BaseKnob::rangeStepText, 2, "0.4"},
        {BaseKnob::rangeStepText, 3, "0.6"},
        {BaseKnob::rangeStepText, 4, "1"},
        {BaseKnob::rangeStepText, 5, "2"},
        {BaseKnob::rangeStepText, 6, "A1"},
        {BaseKnob::rangeStepText, 7, "A2"},
        {BaseKnob::rangeStepText, 8, "error"},
        {BaseKnob::rangeStepText, -0.5, "0.1"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.text(c.value), c.expected) << c.value;
}

TEST(KnobTextsTest, MultipliersRoundHalfUpToThreeDigits)
{
    struct Case
    {
        double index;
        const char* expected;
    };
    // From index 1 to 15 the multiplier is (index + 1) / 16; after that the step doubles every
    // sixteen indices. Index 4 is 5 / 16 = 0.3125, rounded to .313, and index 121 is 64 + 10 x 4 =
    // 104.
    const Case cases[] = {
        {0, "Off"},    {1, ".125"},   {2, ".188"},   {4, ".313"},   {14, ".938"},  {15, "1.00"},
        {16, "1.06"},  {23, "1.50"},  {30, "1.94"},  {31, "2.00"},  {47, "4.00"},  {63, "8.00"},
        {71, "12.0"},  {72, "12.5"},  {78, "15.5"},  {79, "16.0"},  {95, "32.0"},  {110, "62.0"},
        {111, "64.0"}, {112, "68.0"}, {121, "104"},  {126, "124"},  {127, "128"},  {127.9, "128"},
        // Outside the knobs' range: clamped.
        {-5, "Off"},   {128, "128"},  {1000, "128"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(multiplierValueText(c.index), c.expected) << c.index;
}

TEST(KnobTextsTest, MultipliersDoubleEverySixteenIndices)
{
    // Every later multiplier is larger than the one before, and each run of
    // sixteen ends on a power of two.
    double previous = 0.0;
    // Starts at 1 because index 0 reads Off, which is not a number. The comparison uses the shown,
    // rounded text, so it also covers what rounding does to neighbouring steps.
    for (int i = 1; i <= 127; ++i)
    {
        const auto text = multiplierValueText(i);
        const double value = text.getDoubleValue();
        EXPECT_GE(value, previous) << i;
        previous = value;
    }
    for (int g = 0; g <= 7; ++g)
        EXPECT_DOUBLE_EQ(multiplierValueText(15 + 16 * g).getDoubleValue(), std::pow(2.0, g)) << g;
}
} // namespace
} // namespace linqora::widgets
