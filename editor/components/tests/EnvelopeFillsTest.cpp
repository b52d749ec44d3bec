// The fills behind the envelope panels' halves: where they lie at the sizes
// the panels are given, and which of them a panel paints; the base-width
// filter panels' fill likewise.

#include "editor/components/panels/EnvelopeFills.h"

#include "editor/widgets/LookAndFeelVostrel.h"

#include <gtest/gtest.h>

namespace linqora::editor_components
{
namespace
{
using R = juce::Rectangle<int>;

// A panel's size in pixels and the two rectangles expected for it, in the panel's own coordinates.
struct FillCase
{
    int width;
    int height;
    R upper;
    R lower;
};

// Pins the arithmetic at real sizes, at odd heights, where half a pixel has to go somewhere, and
// at sizes too small for the margins.
TEST(EnvelopeFillsTest, RectanglesAtThePanelsSizesAndWhenTiny)
{
    // All rows fit one rule: with half as the rounded half of the height, both fills are half - 12
    // high but at least 4, the upper starts at 8 and the lower at height - half + 4. For 468 that
    // is 234, so 222 high and a lower top of 238. The rounding moves the gap between the fills: 9
    // px at a height of 101, 7 px at 103, 8 px at an even height.
    const FillCase cases[] = {
        // The track tab's filter and amp envelope frames at 1208 x 712.
        {236, 468, {8, 8, 220, 222}, {8, 238, 220, 222}},
        {280, 468, {8, 8, 264, 222}, {8, 238, 264, 222}},
        // 50.5 rounds down to the even 50, 51.5 up to 52.
        {100, 101, {8, 8, 84, 38}, {8, 55, 84, 38}},
        {100, 103, {8, 8, 84, 40}, {8, 55, 84, 40}},
        // Below the margins only the 4 px strips are left; widths stay at 0.
        {20, 20, {8, 8, 4, 4}, {8, 14, 4, 4}},
        {10, 1, {8, 8, 0, 4}, {8, 5, 0, 4}},
        {0, 0, {8, 8, 0, 4}, {8, 4, 0, 4}},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(juce::String(c.width) + " x " + juce::String(c.height));
        const auto fills = envelopeFillsFor(c.width, c.height);
        EXPECT_EQ(fills.upper, c.upper);
        EXPECT_EQ(fills.lower, c.lower);
    }
}

struct PaintCase
{
    EnvelopeHalves halves;
    bool lowerFilled;
};

// Probes the corners of each fill and the pixels just outside them, so a shift or a size off by
// one fails.
TEST(EnvelopeFillsTest, PaintsTheHalvesAskedForInTheHuesDarkColour)
{
    constexpr int kHue = 11;
    const auto dark = widgets::LookAndFeelVostrel::makeHuePalette()[kHue].dark;
    for (const auto& c : {PaintCase{EnvelopeHalves::both, true}, PaintCase{EnvelopeHalves::upperOnly, false}})
    {
        juce::Component panel;
        panel.setSize(236, 468);
        // The image starts out cleared, so a pixel no fill touched reads as transparent black.
        juce::Image image(juce::Image::ARGB, 236, 468, true);
        {
            // The inner scope ends the graphics context before the pixels are read, so its drawing
            // has reached the image.
            juce::Graphics g(image);
            paintEnvelopeFills(g, panel, kHue, c.halves);
        }
        const auto clear = juce::Colours::transparentBlack;
        EXPECT_EQ(image.getPixelAt(8, 8), dark);
        // For 236 x 468 the fills are 220 x 222: the last column is 8 + 220 - 1 = 227, the upper
        // fill's last row 8 + 222 - 1 = 229 and the lower one's 238 + 222 - 1 = 459.
        EXPECT_EQ(image.getPixelAt(227, 229), dark) << "the upper fill's last pixel";
        EXPECT_EQ(image.getPixelAt(7, 20), clear) << "left margin";
        EXPECT_EQ(image.getPixelAt(228, 20), clear) << "right margin";
        EXPECT_EQ(image.getPixelAt(100, 233), clear) << "between the halves";
        EXPECT_EQ(image.getPixelAt(100, 238), c.lowerFilled ? dark : clear);
        EXPECT_EQ(image.getPixelAt(227, 459), c.lowerFilled ? dark : clear);
        EXPECT_EQ(image.getPixelAt(100, 460), clear) << "below the lower fill";
    }
}

TEST(EnvelopeFillsTest, TheLfoColumnFillStopsWithTheColumnAndTheMargins)
{
    // The width is the smaller of 168 and the panel's width less 16, the height the panel's less
    // 16, neither below 0. 184 is the narrowest panel that holds the full column, as 184 - 16 =
    // 168.
    const std::pair<juce::Point<int>, R> cases[] = {
        // The column is 168 wide however wide the panel.
        {{600, 122}, {8, 8, 168, 106}},
        {{184, 122}, {8, 8, 168, 106}},
        {{100, 50}, {8, 8, 84, 34}},
        {{10, 12}, {8, 8, 0, 0}},
        {{0, 0}, {8, 8, 0, 0}},
    };
    for (const auto& [size, fill] : cases)
    {
        SCOPED_TRACE(size.toString());
        EXPECT_EQ(lfoColumnFillFor(size.x, size.y), fill);
    }

    constexpr int kHue = 12;
    const auto dark = widgets::LookAndFeelVostrel::makeHuePalette()[kHue].dark;
    juce::Component panel;
    panel.setSize(600, 122);
    juce::Image image(juce::Image::ARGB, 600, 122, true);
    {
        juce::Graphics g(image);
        paintLfoColumnFill(g, panel, kHue);
    }
    const auto clear = juce::Colours::transparentBlack;
    EXPECT_EQ(image.getPixelAt(8, 8), dark);
    // 8 + 168 - 1 = 175 and 8 + 106 - 1 = 113.
    EXPECT_EQ(image.getPixelAt(175, 113), dark) << "the fill's last pixel";
    EXPECT_EQ(image.getPixelAt(176, 60), clear) << "right of the column";
    EXPECT_EQ(image.getPixelAt(7, 60), clear) << "left margin";
    EXPECT_EQ(image.getPixelAt(60, 114), clear) << "bottom margin";
}

TEST(EnvelopeFillsTest, TheBaseWidthFilterFillKeepsItsMarginsAndNeverGoesNegative)
{
    // Both sides lose 16 px and stop at 0; unlike the envelope halves, no strip is kept when the
    // height runs out.
    const std::pair<juce::Point<int>, R> cases[] = {
        // The track tab's base-width filter frame.
        {{276, 156}, {8, 8, 260, 140}},
        {{17, 16}, {8, 8, 1, 0}},
        {{10, 3}, {8, 8, 0, 0}},
        {{0, 0}, {8, 8, 0, 0}},
    };
    for (const auto& [size, fill] : cases)
        EXPECT_EQ(baseWidthFilterFillFor(size.x, size.y), fill) << size.toString();
}

TEST(EnvelopeFillsTest, TheBaseWidthFilterFillIsTheHuesDarkAndTheLastEntrysPastIt)
{
    const auto palette = widgets::LookAndFeelVostrel::makeHuePalette();
    // Hue 30 lies past the palette and has to give entry 17, the same as hue 17 itself.
    for (const auto& [hue, entry] : {std::pair{11, 11}, {13, 13}, {17, 17}, {30, 17}})
    {
        SCOPED_TRACE(hue);
        juce::Component panel;
        panel.setSize(60, 40);
        juce::Image image(juce::Image::ARGB, 60, 40, true);
        {
            juce::Graphics g(image);
            // On a white ground a clear fill and an unpainted margin both read as white, and a
            // dark fill stands out.
            g.fillAll(juce::Colours::white);
            paintBaseWidthFilterFill(g, panel, hue);
        }
        // Entry 17 is clear: past the palette the fill leaves the panel as it is.
        const auto dark = palette[static_cast<size_t>(entry)].dark;
        const auto inside = dark.isTransparent() ? juce::Colours::white : dark;
        EXPECT_EQ(image.getPixelAt(8, 8), inside);
        // A 60 x 40 panel leaves a 44 x 24 fill, which ends at 51, 31.
        EXPECT_EQ(image.getPixelAt(51, 31), inside) << "the last pixel";
        // One point just outside each side of the fill: left, right, top and bottom.
        for (const auto& outside : {juce::Point<int>(7, 20), {52, 20}, {30, 7}, {30, 32}})
            EXPECT_EQ(image.getPixelAt(outside.x, outside.y), juce::Colours::white) << outside.toString();
    }
}
} // namespace
} // namespace linqora::editor_components
