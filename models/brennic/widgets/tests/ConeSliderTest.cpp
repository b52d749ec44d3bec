/*
 * Checks the cone slider's defaults, its handling of values from the unit, its fading highlight
 * and its drawing. The value tests use a bare ConeSlider and read its fields; the drawing tests go
 * through ConeDrawing, which fixes size, range and hue and works out where the cone lies, then
 * paint it and probe or count pixels by colour. Colours are compared with a tolerance where edges
 * or blending may shift them. The last test writes a picture and expects nothing itself.
 */
#include "models/brennic/widgets/ConeSlider.h"
#include "models/brennic/widgets/tests/WidgetTesting.h"

#include <gtest/gtest.h>

#include <vector>

namespace linqora::brennic
{
namespace
{
class BrennicConeSliderTest : public testing::FamilyLookAndFeelTest
{
};

TEST_F(BrennicConeSliderTest, IsARotarySliderWithAnEditableBoxBelow)
{
    ConeSlider slider;
    EXPECT_EQ(slider.getSliderStyle(), juce::Slider::RotaryVerticalDrag);
    EXPECT_EQ(slider.getTextBoxPosition(), juce::Slider::TextBoxBelow);
    EXPECT_EQ(slider.getTextBoxWidth(), 40);
    EXPECT_EQ(slider.getTextBoxHeight(), 20);
    EXPECT_TRUE(slider.isTextBoxEditable());
    EXPECT_FALSE(slider.isScrollWheelEnabled());
    EXPECT_TRUE(slider.isOpaque());
    EXPECT_EQ(slider.findColour(juce::Slider::backgroundColourId), juce::Colour(0xff1e1e1e));
    EXPECT_EQ(slider.hue, 9);
    EXPECT_EQ(slider.highlight, 0.0f);
}

TEST_F(BrennicConeSliderTest, UnitValuesAreLimitedLightTheConeAndNotifyAsAsked)
{
    struct Case
    {
        const char* what;
        double start, value;
        juce::NotificationType notification;
        double expected;
        float highlight;
        int notified;
    };
    // The light follows a change of the value, not the notification: 64 over 64 gives neither
    // light nor call. Values are limited to the range, so 300 becomes 127 and -5 becomes 0, and
    // both count as changes from 10.
    const Case cases[] = {
        {"a new value, silently", 10, 64, juce::dontSendNotification, 64, 1.0f, 0},
        {"a new value, told", 10, 64, juce::sendNotificationSync, 64, 1.0f, 1},
        {"the same value: no light", 64, 64, juce::sendNotificationSync, 64, 0.0f, 0},
        {"beyond the top: the top", 10, 300, juce::dontSendNotification, 127, 1.0f, 0},
        {"below the bottom: the bottom", 10, -5, juce::sendNotificationSync, 0, 1.0f, 1},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        ConeSlider slider;
        slider.setRange(0.0, 127.0, 1.0);
        // Setting the start value must not light the cone itself: the third case expects 0 after
        // it.
        slider.setValue(c.start, juce::dontSendNotification);
        int notified = 0;
        // A synchronous notification calls this before setValueFromModel returns, so the count can
        // be read at once.
        slider.onValueChange = [&] { ++notified; };
        slider.setValueFromModel(c.value, c.notification);
        EXPECT_EQ(slider.getValue(), c.expected);
        EXPECT_EQ(slider.highlight, c.highlight);
        EXPECT_EQ(notified, c.notified);
    }
}

TEST_F(BrennicConeSliderTest, TheHighlightFadesUntilItIsBelowZero)
{
    ConeSlider slider;
    // 0.5 and 0.25 are exact in binary, so the fade meets zero exactly: the calls start from 0.5,
    // 0.25, 0 and -0.25. The one at 0 still answers true; the one that starts below zero answers
    // false.
    slider.highlight = 0.5f;
    std::vector<bool> answers;
    for (int i = 0; i < 4; ++i)
        answers.push_back(slider.updateChangeHighlight(0.25f));
    EXPECT_EQ(answers, (std::vector<bool>{true, true, true, false}));
    EXPECT_LT(slider.highlight, 0.0f);
    // A step of -1 sets full light: mere subtraction from a negative highlight would end below 1.
    EXPECT_TRUE(slider.updateChangeHighlight(-1.0f));
    EXPECT_EQ(slider.highlight, 1.0f);
}

TEST_F(BrennicConeSliderTest, ModulationOffsetsAreStored)
{
    ConeSlider slider;
    slider.setModulationValues({0.25f, -0.5f});
    EXPECT_EQ(slider.modulationOffset1, 0.25f);
    EXPECT_EQ(slider.modulationOffset2, -0.5f);
}

// A 60 x 100 cone: the slider area above the 20 px box, the cone 34 px wide
// centred in it, its base ellipse at the area's bottom.
class ConeDrawing
{
public:
    explicit ConeDrawing(double value, float offset = 0.0f, int hue = 14)
    {
        slider.setModulationValues({offset, 0.0f});
        slider.setRange(0.0, 127.0, 1.0);
        slider.setHue(hue);
        slider.setSize(60, 100);
        // The value comes after the range, as the slider limits it to the range in force.
        slider.setValue(value, juce::dontSendNotification);
        // The layout depends on the size, so it is asked for after setSize.
        area = slider.getLookAndFeel().getSliderLayout(slider).sliderBounds;
        x0 = area.getX() + (area.getWidth() - 34) / 2;
    }

    juce::Image paint() { return testing::paintOnly(slider); }

    ConeSlider slider;
    juce::Rectangle<int> area;
    int x0 = 0;
};

TEST_F(BrennicConeSliderTest, TheFillRisesWithTheValue)
{
    const auto& colours = lookAndFeel.getHueColours(14);
    const auto background = juce::Colour(0xff1e1e1e);
    // The cone's axis, a quarter of the way up from the base line: inside
    // the cone and above the base ellipse.
    const auto probeAt = [](ConeDrawing& cone, float height) {
        // m is the base line, the middle of an ellipse at most 8 px high. In an area from 0 to 80
        // it lies at 76; height 0.25 is then 19 px above it, at 57, and 0.75 is at 19.
        const int m = cone.area.getBottom() - std::min(cone.area.getHeight(), 8) / 2;
        return juce::Point<int>(cone.x0 + 17, m - juce::roundToInt(height * (float) (m - cone.area.getY())));
    };
    struct Case
    {
        const char* what;
        double value;
        float probeHeight;
        bool filled;
        float offset = 0.0f;
    };
    // 64 of 127 is 0.504, between the two probe heights. The offset adds a share of the range:
    // 0.504 + 0.4 = 0.904 passes the probe at 0.75, and 1.5 over value 0 is past the top and has
    // to fill the cone.
    const Case cases[] = {
        {"at the minimum nothing inside", 0, 0.25f, false},
        {"half way: the lower half", 64, 0.25f, true},
        {"half way: not the upper half", 64, 0.75f, false},
        {"at the maximum up to the apex", 127, 0.75f, true},
        {"an offset beyond the top: the overlay reaches the apex", 0, 0.75f, true, 1.5f},
        {"an offset below the bottom: no overlay", 0, 0.25f, false, -0.5f},
        {"a positive offset: the overlay above the fill", 64, 0.75f, true, 0.4f},
    };
    for (const auto& c : cases)
    {
        ConeDrawing cone(c.value, c.offset);
        const auto image = cone.paint();
        const auto at = probeAt(cone, c.probeHeight);
        const auto pixel = image.getPixelAt(at.x, at.y);
        if (c.filled)
            EXPECT_GT(testing::colourDistance(pixel, background), 60) << c.what << " " << pixel.toDisplayString(true);
        else
            EXPECT_LE(testing::colourDistance(pixel, background), 2) << c.what << " " << pixel.toDisplayString(true);
        EXPECT_EQ(image.getPixelAt(1, 1), background);
    }

    // The empty cone's outline is in the line colour, its base in the base
    // colour.
    ConeDrawing empty(0);
    const auto image = empty.paint();
    const auto line = testing::countPixels(image, empty.area, [&](juce::Colour c) {
        return testing::colourDistance(c, colours.bright) < 16;
    });
    EXPECT_GT(line, 60);
}

TEST_F(BrennicConeSliderTest, AHighlightTurnsTheConeWhite)
{
    ConeDrawing cone(64);
    const auto& colours = lookAndFeel.getHueColours(14);
    // Paints anew for each count, so a highlight set between two calls takes effect.
    const auto count = [&](juce::Colour colour) {
        const auto image = cone.paint();
        return testing::countPixels(image, cone.area,
                                    [&](juce::Colour c) { return testing::colourDistance(c, colour) < 10; });
    };
    EXPECT_GT(count(colours.bright), 20);
    cone.slider.highlight = 1.0f;
    // The hue has to vanish altogether, not just be joined by white.
    EXPECT_EQ(count(colours.bright), 0);
    EXPECT_GT(count(juce::Colour(0xfff0f0f0)), 20);
}

TEST_F(BrennicConeSliderTest, AnAreaLowerThanTheBaseIsAllBase)
{
    ConeSlider slider;
    slider.setHue(14);
    // Below its 15 px of least slider height the text box gives way.
    slider.setSize(60, 6);
    const auto area = slider.getLookAndFeel().getSliderLayout(slider).sliderBounds;
    // The check below has a point only if the area is lower than the 8 px base, hence ASSERT.
    ASSERT_LT(area.getHeight(), 8);
    const auto image = testing::paintOnly(slider);
    const auto background = juce::Colour(0xff1e1e1e);
    const auto drawn = testing::extentOf(image, [&](juce::Colour c) {
        return testing::colourDistance(c, background) > 30;
    });
    EXPECT_LE(drawn.getHeight(), area.getHeight() + 2) << drawn.toString();
}

TEST_F(BrennicConeSliderTest, PictureOfTheCones)
{
    testing::Board board(340, 120);
    // The first four states step through the values; the last two add a partial highlight and a
    // modulation offset.
    const struct
    {
        double value;
        float highlight, offset;
    } states[] = {{0, 0, 0}, {40, 0, 0}, {90, 0, 0}, {127, 0, 0}, {64, 0.6f, 0}, {50, 0, 0.3f}};
    for (int i = 0; i < 6; ++i)
    {
        // Six cones of 50 px in steps of 55 end at 285 + 50 = 335, inside the board's 340.
        auto& cone = board.add<ConeSlider>({10 + 55 * i, 10, 50, 100});
        cone.setRange(0.0, 127.0, 1.0);
        cone.setHue(14);
        cone.setValue(states[i].value, juce::dontSendNotification);
        cone.highlight = states[i].highlight;
        cone.setModulationValues({states[i].offset, 0.0f});
    }
    testing::writePicture(board, "cone-sliders.png");
}
} // namespace
} // namespace linqora::brennic
