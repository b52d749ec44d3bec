/*
 * Table-driven checks of the functions that turn a raw parameter value into display text or a
 * small icon. The text rows pin truncation and wrap-around, while the icon tests compare whole
 * outlines first and then probe single points of the shapes. Nothing is painted: paths are
 * compared as strings and by geometry.
 */
#include "editor/widgets/StockValueTexts.h"

#include <gtest/gtest.h>

#include <set>

namespace linqora::widgets
{
namespace
{
TEST(StockValueTextsTest, Texts)
{
    struct Case
    {
        const std::function<juce::String(double)>& text;
        double value;
        const char* expected;
    };
    // Fractions are cut off before any arithmetic: 63.9 counts as 63, and 63 x 100 / 64 = 98.4
    // shows "98", where 63.9 itself would give 99. The exponent wraps at 12, so 15 is 2^3 = "8"
    // and 127 is 12 x 10 + 7, hence "128". From 1024 up the text changes to "k".
    const Case cases[] = {
        {powerOfTwoText, 0, "1"},     {powerOfTwoText, 1, "2"},     {powerOfTwoText, 9, "512"},
        {powerOfTwoText, 9.9, "512"}, {powerOfTwoText, 10, "1k"},   {powerOfTwoText, 11, "2k"},
        {powerOfTwoText, 12, "1"},    {powerOfTwoText, 23, "2k"},   {powerOfTwoText, 15, "8"},
        {percentOf64Text, 0, "0"},    {percentOf64Text, 1, "1"},    {percentOf64Text, 32, "50"},
        {percentOf64Text, 64, "100"}, {percentOf64Text, 127, "198"}, {percentOf64Text, 63.9, "98"},
        {percentOf64Text, 9, "14"},   {percentOf64Text, 10, "15"},  {percentOf64Text, 11, "17"},
        {percentOf64Text, 12, "18"},  {percentOf64Text, 35.7, "54"}, {powerOfTwoText, 35.7, "2k"},
        {powerOfTwoText, 64, "16"},   {powerOfTwoText, 127, "128"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.text(c.value), c.expected) << c.value;
}

TEST(StockValueTextsTest, ValueGroupIconsAreThreeDistinctOutlinesDecodedPerCall)
{
    struct Case
    {
        double value;
        int group;
    };
    // The group is the whole value divided by 12, so 11.9 still belongs to group 0. From 36 on
    // there is no group, marked -1 here, and the path must be empty.
    const Case cases[] = {{0, 0}, {11, 0}, {11.9, 0}, {12, 1}, {23, 1}, {24, 2}, {35, 2}, {36, -1}, {100, -1}};
    const juce::String icons[] = {valueGroupIcon(0).toString(), valueGroupIcon(12).toString(),
                                  valueGroupIcon(24).toString()};
    // A set drops duplicates, so a size of 3 proves that no two groups share an outline.
    EXPECT_EQ(std::set<juce::String>(std::begin(icons), std::end(icons)).size(), 3u);
    for (const auto& icon : icons)
        EXPECT_FALSE(icon.isEmpty());
    for (const auto& c : cases)
    {
        const auto path = valueGroupIcon(c.value);
        if (c.group < 0)
        {
            EXPECT_TRUE(path.isEmpty()) << c.value;
        }
        else
        {
            EXPECT_EQ(path.toString(), icons[c.group]) << c.value;
            // Drawn on the unit square, scaled by the widget that shows it.
            EXPECT_TRUE(juce::Rectangle<float>(0.0f, 0.0f, 1.0f, 1.0f).contains(path.getBounds())) << c.value;
        }
    }
    // Each call a fresh path: changing one leaves the next untouched.
    auto first = valueGroupIcon(0);
    first.clear();
    EXPECT_FALSE(valueGroupIcon(0).isEmpty());
}
TEST(StockValueTextsTest, ValueGroupIconsAreACrossADotAndARing)
{
    struct Case
    {
        double value;
        // Coordinates on the unit square, with y running downwards.
        float x, y;
        bool inside;
    };
    const Case cases[] = {
        // The cross: its centre and arms, not the notches between them.
        {0, 0.5f, 0.5f, true},    {0, 0.15f, 0.15f, true}, {0, 0.85f, 0.85f, true},
        {0, 0.5f, 0.15f, false},  {0, 0.15f, 0.5f, false},
        // The dot: a small disc in the middle.
        {12, 0.5f, 0.5f, true},   {12, 0.5f, 0.35f, true}, {12, 0.15f, 0.15f, false},
        {12, 0.5f, 0.15f, false},
        // The ring: hollow in the middle.
        {24, 0.5f, 0.5f, false},  {24, 0.5f, 0.15f, true}, {24, 0.85f, 0.5f, true},
        {24, 0.05f, 0.05f, false},
    };
    // Path::contains tests the filled area, so the ring's centre counts as outside although its
    // outline surrounds it.
    for (const auto& c : cases)
        EXPECT_EQ(valueGroupIcon(c.value).contains(c.x, c.y), c.inside) << c.value << " " << c.x << ", " << c.y;
}
} // namespace
} // namespace linqora::widgets
