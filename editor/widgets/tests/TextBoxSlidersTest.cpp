/*
 * Tests the value boxes with brackets, the sliders built on them and the modulation bar by what
 * they draw. The first tests call drawTextBox directly with a hand-made style, which isolates
 * geometry, text fitting and icon placement from any component. The later ones take snapshots of
 * real sliders and then read the style that painting has filled in, so a snapshot has to come
 * before such a check. Colours are chosen or looked up so that a pixel can be assigned to
 * background, frame, text or span by its colour alone.
 */
#include "editor/widgets/LookAndFeelVostrel.h"
#include "editor/widgets/TextBoxSliders.h"

#include "PixelProbe.h"
#include "FamilyLookAndFeelTest.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace linqora::widgets
{
namespace
{
using testing::countPixels;
using testing::extentOf;
using testing::snapshotOf;

class TextBoxSlidersTest : public testing::FamilyLookAndFeelTest
{
};

int distance(juce::Colour a, juce::Colour b)
{
    return testing::colourDistance(a, b);
}

// Frame and text use one pure channel each on black, so a blended edge pixel still tells which of
// the two it belongs to.
const juce::Colour kBlack(0xff000000);
const juce::Colour kFrame(0xff00ff00);
const juce::Colour kText(0xffff0000);

// Starts from a transparent image, so an opaque pixel in the result was put there by drawTextBox.
juce::Image drawn(int w, int h, const TextBoxStyle& style)
{
    juce::Image image(juce::Image::ARGB, w, h, true);
    juce::Graphics g(image);
    drawTextBox(g, {0, 0, w, h}, style);
    return image;
}

// Leaves the special text and the icon at their defaults; tests that need them set them on the
// returned style.
TextBoxStyle plainStyle(const juce::String& text, int boxSize = 2)
{
    TextBoxStyle style;
    style.background = kBlack;
    style.frame = kFrame;
    style.text = kText;
    style.enabled = true;
    style.boxSize = boxSize;
    style.valueText = text;
    return style;
}

// The limit of 60 is low on purpose: a 1 px line centred on a pixel edge is spread over two pixels
// at about half strength, near 127, and both have to count.
bool isFrame(juce::Colour c)
{
    return c.getGreen() > 60 && c.getRed() < 30;
}

bool isText(juce::Colour c)
{
    return c.getRed() > 60 && c.getGreen() < 30;
}

TEST_F(TextBoxSlidersTest, BracketsStandAtTheBoxEdges)
{
    struct Case
    {
        // Selects the bracket width: 2 gives 48 px, 1 gives 32 and 0 gives 24, while 7 gives the
        // same as 2. The pair is centred, so for 1 the left bracket is at (60 - 32) / 2 = 14.
        int boxSize;
        int left;
        int right;
    };
    // 60 x 20: top = 4, bottom = 16; the bracket width picks left and right.
    const Case cases[] = {{2, 6, 54}, {7, 6, 54}, {1, 14, 46}, {0, 18, 42}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.boxSize);
        const auto image = drawn(60, 20, plainStyle({}, c.boxSize));
        const auto frame = extentOf(image, [](juce::Colour p) { return isFrame(p); });
        // The 1-px lines lie on the pixel edges x = left and x = right.
        EXPECT_EQ(frame.getX(), c.left - 1);
        // getRight is exclusive: a line at x = 54 colours columns 53 and 54, so the extent ends at
        // 55.
        EXPECT_EQ(frame.getRight(), c.right + 1);
        EXPECT_EQ(frame.getY(), 3);
        EXPECT_EQ(frame.getBottom(), 17);
        // The vertical strokes run the whole height; the serifs reach 3 px in.
        EXPECT_TRUE(isFrame(image.getPixelAt(c.left, 10)));
        // Of the two columns the right stroke covers, this is the inner one.
        EXPECT_TRUE(isFrame(image.getPixelAt(c.right - 1, 10)));
        EXPECT_TRUE(isFrame(image.getPixelAt(c.left + 2, 4)));
        EXPECT_FALSE(isFrame(image.getPixelAt(c.left + 4, 4)));
        EXPECT_FALSE(isFrame(image.getPixelAt(c.left + 2, 10)));
        EXPECT_TRUE(isFrame(image.getPixelAt(c.right - 3, 16)));
        // Above the brackets the background still shows, so the fill covers the whole area and not
        // just the inside of the brackets.
        EXPECT_EQ(image.getPixelAt(30, 1), kBlack);
    }
}

TEST_F(TextBoxSlidersTest, TextShrinksUntilItFitsAndSpecialTextShowsWhenDisabled)
{
    // Twelve digits are far too wide for a 40 px box at full size, which forces the shrinking.
    const auto wide = drawn(40, 20, plainStyle("123456789012"));
    const auto text = extentOf(wide, [](juce::Colour p) { return isText(p); });
    ASSERT_FALSE(text.isEmpty());
    // The text may use the width less 4 px, here 36. The extra pixel allows for antialiased edges.
    EXPECT_LE(text.getWidth(), 36 + 1);
    // Not shrunk more than a step beyond the fit: the text still fills most of it.
    EXPECT_GE(text.getWidth(), 28);
    const auto fits = extentOf(drawn(60, 20, plainStyle("12")), [](juce::Colour p) { return isText(p); });
    // Two digits fit without shrinking, so they must stand taller than the shrunk text.
    EXPECT_GT(fits.getHeight(), text.getHeight());
    // A box narrower than 4 px stops at the smallest height.
    drawn(3, 20, plainStyle("123"));

    auto disabled = plainStyle("5");
    disabled.specialText = "INF";
    // The special text is already set here, yet an enabled box must still show its value.
    const auto enabledImage = drawn(60, 20, disabled);
    disabled.enabled = false;
    const auto disabledImage = drawn(60, 20, disabled);
    EXPECT_GT(countPixels(enabledImage, {0, 0, 60, 20}, isText), 0);
    EXPECT_EQ(countPixels(disabledImage, {0, 0, 60, 20}, isText), 0);
    // "INF" is wider than "5", drawn in the bracket colour.
    const auto word = extentOf(disabledImage.getClippedImage({8, 0, 44, 20}), isFrame);
    const auto digit = extentOf(enabledImage, isText);
    EXPECT_GT(word.getWidth(), digit.getWidth() + 4);
}

TEST_F(TextBoxSlidersTest, IconSitsBeforeTheValue)
{
    auto style = plainStyle("42");
    // The path is given on the unit square; drawing scales it to the icon size.
    style.icon = [] {
        juce::Path p;
        p.addRectangle(0.0f, 0.0f, 1.0f, 1.0f);
        return p;
    };
    const auto image = drawn(60, 20, style);
    const auto text = extentOf(image, isText);
    ASSERT_FALSE(text.isEmpty());
    // The square icon, 6 x 6 at y 7..13, in the text colour, left of the text.
    const int tw = juce::Font().getStringWidth("42");
    // The 6 px icon and the text are centred together in the 48 px between the brackets, which
    // start at x = 6. With a text width of 13, for example, (48 - 13 - 6) / 2 = 14 after integer
    // division, so n is 21 and the icon starts at 19.
    const int n = (48 - tw - 6) / 2 + 6 + 1;
    const auto icon = extentOf(image.getClippedImage({0, 0, n + 5, 20}), isText);
    EXPECT_EQ(icon, juce::Rectangle<int>(n - 2, 7, 6, 6));
    // Icon and text share a colour, so the leftmost pixel of that colour belongs to the icon and
    // nothing may lie before it.
    EXPECT_GE(text.getX(), n - 2);
    EXPECT_GT(extentOf(image.getClippedImage({n + 5, 0, 60 - n - 5, 20}), isText).getWidth(), 3);
}

TEST_F(TextBoxSlidersTest, SlidersShowTheirValueText)
{
    TextBoxSlider bipolar;
    bipolar.setRange(-64.0, 63.0, 1.0);
    bipolar.boxSize = 2;
    bipolar.setSize(60, 20);
    EXPECT_EQ(bipolar.getSliderStyle(), juce::Slider::RotaryHorizontalVerticalDrag);
    EXPECT_FALSE(bipolar.isScrollWheelEnabled());
    bipolar.setValue(0, juce::dontSendNotification);
    // Painting is what writes the value text into the style. Without this snapshot the next check
    // would read a stale string.
    snapshotOf(bipolar);
    // A range that reaches below zero shows a sign, even for zero.
    EXPECT_EQ(bipolar.style.valueText, "+0");
    bipolar.setValue(-1, juce::dontSendNotification);
    snapshotOf(bipolar);
    EXPECT_EQ(bipolar.style.valueText, "-1");
    EXPECT_EQ(bipolar.style.boxSize, 2);

    HighResultionTextBoxSlider fixedPoint;
    // 32512 is 127 x 256: the value counts in 256ths, so the maximum reads as "127.00".
    EXPECT_EQ(fixedPoint.getMaximum(), 32512.0);
    fixedPoint.setValue(32512, juce::dontSendNotification);
    fixedPoint.setSize(60, 20);
    snapshotOf(fixedPoint);
    EXPECT_EQ(fixedPoint.style.valueText, "127.00");

    // The hue colours background, brackets and text.
    bipolar.setHue(4);
    const auto& colours = lookAndFeel.getHueColours(4);
    const auto image = snapshotOf(bipolar);
    EXPECT_EQ(image.getPixelAt(30, 1), colours.dark);
    // The bracket stroke covers this column about halfway and mixes with the background, hence the
    // wide tolerance.
    EXPECT_LE(distance(image.getPixelAt(6, 10), colours.dim), 60);
    EXPECT_EQ(bipolar.style.text, colours.bright);

    bipolar.setSpecialText("INF");
    EXPECT_EQ(bipolar.style.specialText, "INF");
    const auto enabled = snapshotOf(bipolar);
    bipolar.setEnabled(false);
    const auto disabled = snapshotOf(bipolar);
    const auto bright = [&](juce::Colour c) { return distance(c, colours.bright) < 20; };
    EXPECT_GT(countPixels(enabled, {0, 0, 60, 20}, bright), 0);
    // When disabled, the special text takes the bracket colour, so no pixel in the bright text
    // colour may remain.
    EXPECT_EQ(countPixels(disabled, {0, 0, 60, 20}, bright), 0);

    // The icon function captures these by reference, so they are declared before the slider that
    // calls it.
    int iconCalls = 0;
    double iconValue = -1;
    TextBoxSlider withIcon([&](double v) {
        ++iconCalls;
        iconValue = v;
        return juce::Path();
    });
    withIcon.setValue(7, juce::dontSendNotification);
    withIcon.setSize(60, 20);
    snapshotOf(withIcon);
    // One snapshot may ask for the icon more than once, so the count has just a lower bound.
    EXPECT_GE(iconCalls, 1);
    EXPECT_EQ(iconValue, 7.0);
}

TEST_F(TextBoxSlidersTest, AWholeValueTextFunctionReplacesTheSlidersOwn)
{
    TextBoxSlider slider;
    EXPECT_FALSE(slider.getValueToString().has_value());
    // Installed first to prove that the whole-value function takes precedence over it.
    slider.textFromValueFunction = [](double) { return juce::String("old"); };

    std::vector<int> asked;
    slider.setValueToString([&](int v) {
        asked.push_back(v);
        return "r" + std::to_string(v);
    });
    EXPECT_EQ(slider.getTextFromValue(5.9), "r5");
    // The value is cut towards zero, not rounded down: -2.5 becomes -2, not -3.
    EXPECT_EQ(slider.getTextFromValue(-2.5), "r-2");
    // Two texts, two calls: the function must run exactly once per request.
    EXPECT_EQ(asked, (std::vector<int>{5, -2}));

    const auto installed = slider.getValueToString();
    ASSERT_TRUE(installed.has_value());
    EXPECT_EQ((*installed)(12), "r12");

    // Clearing it leaves the slider's number text.
    slider.setValueToString({});
    EXPECT_FALSE(slider.getValueToString().has_value());
    // The result is "3" and not "old": clearing also leaves the earlier text function out of use.
    EXPECT_EQ(slider.getTextFromValue(3.0), "3");
}

TEST_F(TextBoxSlidersTest, ModulationBarSpanAndMark)
{
    ModulationSlider bar;
    bar.setHue(4);
    const auto& colours = lookAndFeel.getHueColours(4);
    bar.setSize(100, 10);
    const int mid = 5;
    struct Case
    {
        double value;
        // Offsets from the value as fractions of the full range. With value 0, an offset of 0.5 is
        // 63.5, which lies at 2 + 48 = 50, while -0.5 falls below the range and is clamped to 2.
        float first;
        float second;
        int spanFrom;
        int spanTo;
        int mark;
    };
    // Positions: 2 + value / 127 x 96, clamped to 2..98.
    const Case cases[] = {
        {0, -0.5f, 0.5f, 2, 50, 2},
        {127, -0.25f, 0.5f, 74, 98, 98},
        {63.5, -0.1f, 0.1f, 41, 59, 50},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.value);
        bar.setValue(c.value);
        bar.setModulationValues(c.first, c.second);
        const auto image = snapshotOf(bar);
        const auto spanColour = [&](juce::Colour p) { return distance(p, colours.bright) < 10; };
        // A single row through the middle of the bar is enough to measure where the span starts
        // and ends.
        const auto span = extentOf(image.getClippedImage({0, mid, 100, 1}), spanColour);
        // The span's rounded ends reach 1 px beyond its points; the mark's
        // halo hides up to 4 px of it around the value.
        EXPECT_NEAR(span.getX(), c.spanFrom < c.mark - 4 ? c.spanFrom - 1 : c.mark + 4, 2);
        // If an end of the span lies under the halo, the visible part stops at the halo's edge
        // instead. For value 127 both the span and the mark end at 98, so bright pixels stop near
        // 98 - 4 = 94.
        EXPECT_NEAR(span.getRight(), c.spanTo > c.mark + 4 ? c.spanTo + 1 : c.mark - 4, 2);
        // The mark: the bar colour at the value, the background around it.
        EXPECT_LE(distance(image.getPixelAt(c.mark == 98 ? 97 : c.mark, mid), colours.dim), 12);
        // Steps towards the side with more room, so the probe stays inside the image and within
        // the 4 px halo: 5 for a mark at 2, 53 for 50 and 94 for 98.
        const int beside = c.mark <= 50 ? c.mark + 3 : c.mark - 4;
        EXPECT_LE(distance(image.getPixelAt(beside, mid), colours.dark), 30);
    }
    // The track without modulation: the bar colour from 1 to 99.
    bar.setValue(0);
    // With both offsets zero the span has no length, so the plain track shows.
    bar.setModulationValues(0.0f, 0.0f);
    const auto image = snapshotOf(bar);
    EXPECT_LE(distance(image.getPixelAt(60, mid), colours.dim), 2);
    EXPECT_LE(distance(image.getPixelAt(60, 0), colours.dark), 2);
    bar.changeHighlight = 1.0f;
    // A full highlight takes all saturation out of the bar colour and leaves a grey of the same
    // brightness.
    EXPECT_LE(distance(snapshotOf(bar).getPixelAt(60, mid), colours.dim.withSaturation(0.0f)), 2);
}
} // namespace
} // namespace linqora::widgets
