/*
 * Paints each small widget into an image and checks chosen pixels, so position and colour are
 * tested together. Regions are picked where a part must appear or must be absent, and the counts
 * leave room for smoothed edges. Widgets with no width or no logo are painted as well, to show
 * that they do not throw.
 */
#include "controlpanel/SmallWidgets.h"

#include "editor/widgets/tests/FamilyLookAndFeelTest.h"
#include "editor/widgets/tests/PixelProbe.h"

#include <gtest/gtest.h>

namespace linqora::controlpanel
{
namespace
{
using widgets::testing::countPixels;
using widgets::testing::snapshotOf;

// The family look and feel comes from this base; the lined label draws nothing without it.
class SmallWidgetsTest : public widgets::testing::FamilyLookAndFeelTest
{
};

bool isRule(juce::Colour c)
{
    // Accepts colours close to the rule's, not just the exact value.
    return widgets::testing::colourDistance(c, juce::Colour(LinedSmallLabel::kRuleColour)) < 8;
}

TEST_F(SmallWidgetsTest, LinedLabelDrawsTextAndRuleOnlyUnderTheFamilyLookAndFeel)
{
    LinedSmallLabel label("ENGINE");
    label.setSize(300, 20);
    const auto drawn = snapshotOf(label);
    // The rule runs at half height from after the text to the right edge.
    EXPECT_GT(countPixels(drawn, {200, 10, 100, 1}, isRule), 90);
    // The first 4 columns at the same height belong to the text side, so no rule may show there.
    EXPECT_EQ(countPixels(drawn, {0, 10, 4, 1}, isRule), 0);

    juce::LookAndFeel_V4 other;
    label.setLookAndFeel(&other);
    const auto none = snapshotOf(label);
    EXPECT_EQ(countPixels(none, none.getBounds(), [](juce::Colour c) { return c.getAlpha() != 0; }), 0);
    // The label outlives the other look and feel, which is destroyed first, so it must let go of
    // it here.
    label.setLookAndFeel(nullptr);
}

TEST_F(SmallWidgetsTest, SeparatorDrawsTwoRows)
{
    Separator separator;
    separator.setSize(50, 2);
    const auto image = snapshotOf(separator);
    EXPECT_EQ(image.getPixelAt(10, 0), separator.findColour(Separator::upperRowColourId));
    // The first image is a finished picture and keeps the old colour; a new snapshot is needed to
    // see the change.
    separator.setColour(Separator::upperRowColourId, juce::Colours::red);
    EXPECT_EQ(snapshotOf(separator).getPixelAt(10, 0), juce::Colours::red);
    EXPECT_EQ(image.getPixelAt(10, 1), separator.findColour(Separator::lowerRowColourId));
    EXPECT_EQ(separator.findColour(Separator::lowerRowColourId), juce::Colour(0xff2b2b2b));
    separator.setSize(0, 2);
    EXPECT_NO_THROW(snapshotOf(separator));
}

TEST_F(SmallWidgetsTest, HeaderBarFillsAndDrawsItsLogoAndTitle)
{
    auto logo = std::make_unique<juce::DrawableRectangle>();
    logo->setRectangle(juce::Parallelogram<float>(juce::Rectangle<float>(0, 0, 26, 26)));
    logo->setFill(juce::Colours::red);
    HeaderBar bar(std::move(logo));
    bar.setSize(600, 28);
    const auto image = snapshotOf(bar);
    EXPECT_EQ(image.getPixelAt(300, 1), juce::Colour(HeaderBar::kBackground));
    // The logo covers 26 x 26 = 676 pixels at full size, so 300 leaves room for scaling and
    // smoothing.
    EXPECT_GT(countPixels(image, {2, 4, 34, 24}, [](juce::Colour c) { return c == juce::Colours::red; }), 300);
    auto isText = [](juce::Colour c) { return widgets::testing::colourDistance(c, juce::Colour(HeaderBar::kTextColour)) < 40; };
    // Text must show both in columns 38 to 117 and in 118 to 237, and none from 400 onwards.
    EXPECT_GT(countPixels(image, {38, 0, 80, 28}, isText), 10);
    EXPECT_GT(countPixels(image, {118, 0, 120, 28}, isText), 10);
    EXPECT_EQ(countPixels(image, {400, 0, 200, 28}, isText), 0);

    HeaderBar withoutLogo(nullptr);
    // A width of 20 ends before column 38, where the text region checked above begins.
    withoutLogo.setSize(20, 28);
    EXPECT_NO_THROW(snapshotOf(withoutLogo));
}
} // namespace
} // namespace linqora::controlpanel
