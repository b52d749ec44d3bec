/*
 * Renders tab buttons and tab bars into images and probes single pixels or counts coloured ones to
 * pin how the look-and-feel draws them. The shared fixture supplies the look-and-feel. Most tests
 * exercise MyTabbedButtonBar in its orientations, and the last one checks that a plain
 * juce::TabbedButtonBar gets a different, flat style. Fills and strokes are checked at fixed
 * coordinates, so the component sizes and the probe points have to change together. Text is
 * checked by the amount of ink, which does not depend on exact glyph shapes.
 */
#include "editor/widgets/LookAndFeelVostrel.h"
#include "editor/widgets/MyTabbedComponent.h"
#include "editor/widgets/tests/PixelProbe.h"
#include "FamilyLookAndFeelTest.h"

#include <gtest/gtest.h>

namespace linqora::widgets
{
namespace
{
using testing::colourDistance;
using testing::countPixels;
using testing::extentOf;
using testing::snapshotOf;

class TabDrawingTest : public testing::FamilyLookAndFeelTest
{
};

constexpr juce::uint32 kFront = 0xff1e1e1e;
constexpr juce::uint32 kFrontOutline = 0xff646464;

// Equality with a little slack: a distance of up to the tolerance still counts as the expected
// colour.
bool near(juce::Colour c, juce::uint32 expected, int tolerance = 3)
{
    return colourDistance(c, juce::Colour(expected), true) <= tolerance;
}

// Pixels close to the colour: the ink of text drawn in it.
int inkOf(const juce::Image& image, juce::Rectangle<int> area, juce::Colour colour)
{
    // The alpha limit drops the faint antialiased rims of the glyphs, whose colour is unreliable,
    // and leaves their solid cores.
    return countPixels(image, area,
                       [colour](juce::Colour c) { return c.getAlpha() > 128 && colourDistance(c, colour) < 40; });
}

TEST_F(TabDrawingTest, OwnTabsFillTheFrontAndStrokeTheEdgesAwayFromTheContent)
{
    struct Case
    {
        MyTabbedButtonBar::Orientation orientation;
        bool top, bottom, left, right; // which edges carry a stroke
    };
    // The edge without a stroke is the one that touches the content: a bar at the top leaves the
    // bottom edge of its tabs open, so front tab and page run together.
    const Case cases[] = {
        {MyTabbedButtonBar::TabsAtTop, true, false, true, true},
        {MyTabbedButtonBar::TabsAtBottom, false, true, true, true},
        {MyTabbedButtonBar::TabsAtLeft, true, true, true, false},
        {MyTabbedButtonBar::TabsAtRight, true, true, false, true},
    };
    for (const auto& c : cases)
    {
        MyTabbedButtonBar bar(c.orientation);
        bar.addTab("X", juce::Colours::transparentBlack);
        bar.addTab("Y", juce::Colours::transparentBlack);
        // No tab is selected explicitly; the test relies on the first one added being the front
        // tab.
        auto& front = *bar.getTabButton(0);
        auto& back = *bar.getTabButton(1);
        // The buttons are sized directly, not laid out by the bar. A square lets the same probe
        // points serve all four orientations: 0 and 59 are the outermost pixels, and 8 keeps clear
        // of the corners.
        front.setSize(60, 60);
        back.setSize(60, 60);
        const auto image = snapshotOf(front);
        const int o = (int) c.orientation;
        EXPECT_EQ(near(image.getPixelAt(8, 0), kFrontOutline), c.top) << o;
        EXPECT_EQ(near(image.getPixelAt(8, 59), kFrontOutline), c.bottom) << o;
        EXPECT_EQ(near(image.getPixelAt(0, 8), kFrontOutline), c.left) << o;
        EXPECT_EQ(near(image.getPixelAt(59, 8), kFrontOutline), c.right) << o;
        EXPECT_TRUE(near(image.getPixelAt(8, 8), kFront)) << o;

        // The back tab is not filled; its strokes are the faint outline colour.
        const auto backImage = snapshotOf(back);
        EXPECT_FALSE(testing::isVisible(backImage.getPixelAt(8, 8))) << o;
        // TabsAtBottom is the one case without a top stroke, so there the probe moves to the
        // bottom row.
        const auto stroke = c.top ? backImage.getPixelAt(8, 0) : backImage.getPixelAt(8, 59);
        // 0x57 is 87 of 255, so the stroke is about a third opaque. Its alpha is what sets it
        // apart from the solid outline of the front tab.
        EXPECT_NEAR(stroke.getAlpha(), 0x57, 2) << o;
    }
}

TEST_F(TabDrawingTest, OwnTabTextColours)
{
    MyTabbedButtonBar bar;
    bar.addTab("MMM", juce::Colours::transparentBlack);
    bar.addTab("MMM", juce::Colours::transparentBlack);
    auto& front = *bar.getTabButton(0);
    auto& back = *bar.getTabButton(1);
    front.setSize(60, 30);
    back.setSize(60, 30);
    // Leaves out a 2 px rim. The dim text colour equals the outline colour, so counting the edges
    // would pass strokes off as text.
    const juce::Rectangle<int> inside(2, 2, 56, 26);
    const juce::Colour bright(0xfff0f0f0), dim(0xff646464);

    EXPECT_GT(inkOf(snapshotOf(front), inside, bright), 5);
    EXPECT_GT(inkOf(snapshotOf(back), inside, dim), 5);
    EXPECT_EQ(inkOf(snapshotOf(back), inside, bright), 0);

    // The bar's own colour wins over the look-and-feel's.
    bar.setColour(juce::TabbedButtonBar::tabTextColourId, juce::Colours::red);
    EXPECT_GT(inkOf(snapshotOf(back), inside, juce::Colours::red), 5);
    // Removing the override brings the look-and-feel's text colours back for the checks that
    // follow.
    bar.removeColour(juce::TabbedButtonBar::tabTextColourId);

    // Disabled: full alpha through drawTabButton, 0.3 through drawTabButtonText.
    front.setEnabled(false);
    EXPECT_GT(inkOf(snapshotOf(front), inside, bright), 5);
    // A cleared, fully transparent image, so the highest alpha found later can come from the text
    // alone.
    juce::Image text(juce::Image::ARGB, 60, 30, true);
    {
        juce::Graphics g(text);
        lookAndFeel.drawTabButtonText(front, g, false, false);
    }
    // 0.3 x 255 = 76.5, rounded to 77. The strongest glyph pixel should reach that value.
    EXPECT_NEAR(testing::maxAlpha(text), 77, 4);
}

TEST_F(TabDrawingTest, VerticalLabelsReadAlongTheBar)
{
    // Heavy letters first, a light tail: the heavy end shows where the text starts.
    for (auto orientation : {MyTabbedButtonBar::TabsAtLeft, MyTabbedButtonBar::TabsAtRight})
    {
        MyTabbedButtonBar bar(orientation);
        bar.addTab("MMMM ii", juce::Colours::transparentBlack);
        auto& tab = *bar.getTabButton(0);
        tab.setSize(30, 120);
        const auto image = snapshotOf(tab);
        const juce::Colour bright(0xfff0f0f0);
        // A wider limit than in inkOf, 60 instead of 40, so more of the softened edge pixels count
        // as ink.
        const auto isInk = [bright](juce::Colour c) { return c.getAlpha() > 128 && colourDistance(c, bright) < 60; };
        const auto ink = extentOf(image, isInk);
        // Ink that is taller than wide shows that the label was rotated.
        EXPECT_GT(ink.getHeight(), ink.getWidth()) << (int) orientation;
        // The 120 px tab is split at y = 60. The four Ms carry most of the ink, so the half with
        // more of it holds the start of the text.
        const int upper = countPixels(image, {0, 0, 30, 60}, isInk);
        const int lower = countPixels(image, {0, 60, 30, 60}, isInk);
        if (orientation == MyTabbedButtonBar::TabsAtLeft)
            EXPECT_GT(lower, upper) << "a left bar reads upwards";
        else
            EXPECT_GT(upper, lower) << "a right bar reads downwards";
    }
}

TEST_F(TabDrawingTest, BarDrawsItsInnerEdgeLine)
{
    struct Case
    {
        MyTabbedButtonBar::Orientation orientation;
        juce::Point<int> onLine, offLine;
    };
    // The line lies on the side facing the content: for a 30 px bar at the top that is the last
    // row, y = 29. The opposite edge has to stay transparent.
    const Case cases[] = {
        {MyTabbedButtonBar::TabsAtTop, {5, 29}, {5, 0}},
        {MyTabbedButtonBar::TabsAtBottom, {5, 0}, {5, 29}},
        {MyTabbedButtonBar::TabsAtLeft, {29, 5}, {0, 5}},
        {MyTabbedButtonBar::TabsAtRight, {0, 5}, {29, 5}},
    };
    for (const auto& c : cases)
    {
        // No tabs are added, so whatever shows up was drawn by the bar itself.
        MyTabbedButtonBar bar(c.orientation);
        bar.setSize(30, 30);
        const auto image = snapshotOf(bar);
        EXPECT_TRUE(near(image.getPixelAt(c.onLine.x, c.onLine.y), kFrontOutline)) << (int) c.orientation;
        EXPECT_FALSE(testing::isVisible(image.getPixelAt(c.offLine.x, c.offLine.y))) << (int) c.orientation;
    }
}

TEST_F(TabDrawingTest, JuceTabsAreFlatWithoutAnEdgeLine)
{
    // The stock JUCE class under the same look-and-feel. This time the bar lays out its own tabs,
    // so the probes are taken relative to the button bounds.
    juce::TabbedButtonBar bar(juce::TabbedButtonBar::TabsAtTop);
    bar.addTab("ONE", juce::Colour(0xff802020), -1);
    bar.addTab("TWO", juce::Colour(0xff208020), -1);
    bar.setSize(300, 30);
    const auto image = snapshotOf(bar);
    const auto front = bar.getTabButton(0)->getBounds();
    const auto back = bar.getTabButton(1)->getBounds();

    // The front tab's fill starts 4 px in from the sides and 3 px from the top.
    EXPECT_TRUE(near(image.getPixelAt(front.getX() + 5, 4), 0xff802020));
    EXPECT_FALSE(testing::isVisible(image.getPixelAt(front.getX() + 5, 1)));
    EXPECT_FALSE(testing::isVisible(image.getPixelAt(front.getX() + 2, 15)));
    // The same spot that is filled in the front tab stays transparent in the back one, although
    // that tab was given a colour too.
    EXPECT_FALSE(testing::isVisible(image.getPixelAt(back.getX() + 5, 4)));
    // No line behind the tabs.
    EXPECT_FALSE(testing::isVisible(image.getPixelAt(back.getX() + 5, 29)));
    // Reducing by 4 and 3 px limits the count to the area of the front tab's fill.
    EXPECT_GT(inkOf(image, front.reduced(4, 3), juce::Colour(0xfff0f0f0)), 5);
    EXPECT_GT(inkOf(image, back.reduced(4, 3), juce::Colour(0xff646464)), 5);
}
} // namespace
} // namespace linqora::widgets
