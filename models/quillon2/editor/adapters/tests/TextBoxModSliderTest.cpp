/*
 * Tests a text box slider that has a small modulation bar below its box. Range, tooltip and
 * highlight are passed on to the bar by direct calls, while the value reaches it through the
 * slider's juce::Value, so tests that need it there deliver the change by hand. Some style fields
 * are read only after a snapshot, which makes the slider paint first. The other tests cover drag
 * distance, text, layout and the mouse wheel.
 */
#include "models/quillon2/editor/adapters/TextBoxModSlider.h"

#include "editor/widgets/tests/FamilyLookAndFeelTest.h"
#include "editor/widgets/tests/MouseEvents.h"
#include "editor/widgets/tests/PixelProbe.h"

#include <linqora/testing/Pictures.h>

#include <gtest/gtest.h>

namespace linqora::quillon2::gui_widgets
{
namespace
{
using widgets::testing::Drag;

class TextBoxModSliderTest : public widgets::testing::FamilyLookAndFeelTest
{
protected:
    // juce::Value tells its listeners asynchronously; delivered here at once.
    void deliverValue() { slider.getValueObject().getValueSource().sendChangeMessage(true); }

    TextBoxModSlider slider;
};

TEST_F(TextBoxModSliderTest, AFullDragTakesSixteenPixelsAStepUpToTwoHundredFiftySix)
{
    struct Case
    {
        int minimum, maximum, step;
        float dx;
        double expected;
    };
    const Case cases[] = {
        {0, 10, 1, 160.0f, 10.0},      {0, 10, 1, 16.0f, 1.0},      {0, 10, 1, 80.0f, 5.0},
        {0, 32512, 256, 256.0f, 32512.0}, {0, 32512, 256, 2.0f, 256.0}, {0, 32512, 256, 254.0f, 32256.0},
        {0, 127, 1, 256.0f, 127.0},    {0, 127, 1, 128.0f, 64.0},   {-64, 63, 1, -300.0f, -64.0},
    };
    slider.setSize(48, 24);
    for (const auto& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.minimum << ".." << c.maximum << " by " << c.step << ", " << c.dx << " px");
        slider.setValueRange(c.minimum, c.maximum, c.step);
        // Ranges with a negative minimum start at 0, so that the drag to the left has some way to
        // go before it is held at -64.
        slider.setValue(c.minimum < 0 ? 0 : c.minimum, juce::dontSendNotification);
        Drag drag(slider, slider, {10.0f, 10.0f});
        drag.press();
        // A full drag is 16 pixels a step, at most 256. Ten steps need 160; 127 steps would need
        // 2032 and get 256. There 2 pixels give 2 / 256 * 32512 = 254, which snaps to the step at
        // 256, and 128 pixels over 0..127 give 63.5, which snaps to 64.
        drag.by(c.dx, 0.0f);
        EXPECT_DOUBLE_EQ(slider.getValue(), c.expected);
        drag.release();
    }
}

TEST_F(TextBoxModSliderTest, TheBarFollowsTheRangeAndTheValue)
{
    slider.setValueRange(-64, 63, 1);
    // The range is on the bar at once, without deliverValue; the value below needs it.
    EXPECT_EQ(slider.modulationSlider.minimum, -64.0);
    EXPECT_EQ(slider.modulationSlider.maximum, 63.0);
    slider.setValue(-12.0, juce::dontSendNotification);
    deliverValue();
    EXPECT_EQ(slider.modulationSlider.value, -12.0);
}

TEST_F(TextBoxModSliderTest, ABipolarRangeMarksThePositiveSideOnly)
{
    struct Case
    {
        int minimum, maximum;
        double value;
        const char* shown;
    };
    const Case cases[] = {
        {-64, 63, 5.0, "+5"}, {-64, 63, 0.0, "+0"}, {-64, 63, -5.0, "-5"},
        {0, 127, 0.0, "0"},   {0, 127, 5.0, "5"},   {0, 127, 127.0, "127"},
    };
    slider.setSize(48, 24);
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.shown);
        slider.setValueRange(c.minimum, c.maximum, 1);
        slider.setValue(c.value, juce::dontSendNotification);
        // Paints the slider, so that the text read next belongs to this case. Zero gets a plus
        // sign as soon as the minimum is negative.
        widgets::testing::snapshotOf(slider);
        EXPECT_EQ(slider.style.valueText, juce::String(c.shown));
    }
}

TEST_F(TextBoxModSliderTest, TheAdaptersTextIgnoresSuffixAndDecimals)
{
    slider.setTextValueSuffix(" ms");
    slider.setNumDecimalPlacesToDisplay(2);
    EXPECT_EQ(slider.getTextFromValue(7.0), "7.00 ms");
    slider.valueToText = [](int v) { return "v" + juce::String(v); };
    // The function takes an int, so the value loses its fraction toward zero: 7.9 becomes 7 and
    // -7.9 becomes -7, not -8.
    EXPECT_EQ(slider.getTextFromValue(7.9), "v7");
    EXPECT_EQ(slider.getTextFromValue(-7.9), "v-7");
}

TEST_F(TextBoxModSliderTest, TheTooltipIsAlsoTheBars)
{
    slider.setTooltip("Attack time.");
    EXPECT_EQ(slider.getTooltip(), "Attack time.");
    EXPECT_EQ(slider.modulationSlider.getTooltip(), "Attack time.");
}

TEST_F(TextBoxModSliderTest, TheHighlightFadesOnceMoreAfterReachingZero)
{
    slider.setHue(4);
    slider.setSize(48, 24);
    const auto& colours = lookAndFeel.getHueColours(4);
    // A fresh slider fades its 0 once, then has nothing left.
    EXPECT_TRUE(slider.updateChangeHighlight(0.5f));
    EXPECT_FALSE(slider.updateChangeHighlight(0.5f));

    // A negative amount sets the highlight to full. It does not subtract: from the -0.5 left above
    // that would give 0.5, not the 1.0 checked on the bar.
    ASSERT_TRUE(slider.updateChangeHighlight(-1.0f));
    widgets::testing::snapshotOf(slider);
    EXPECT_EQ(slider.style.text, juce::Colour(0xfff0f0f0));
    EXPECT_EQ(slider.modulationSlider.changeHighlight, 1.0f);
    EXPECT_TRUE(slider.updateChangeHighlight(0.5f));
    EXPECT_TRUE(slider.updateChangeHighlight(0.5f));
    EXPECT_EQ(slider.changeHighlight, 0.0f);
    widgets::testing::snapshotOf(slider);
    EXPECT_EQ(slider.style.text, colours.bright);
    EXPECT_EQ(slider.style.frame, colours.dim);
    // The values run 1.0, 0.5, 0.0, -0.5. The call that goes below zero still returns true; the
    // next one returns false and leaves -0.5 in place.
    EXPECT_TRUE(slider.updateChangeHighlight(0.5f));
    EXPECT_FALSE(slider.updateChangeHighlight(0.5f));
    EXPECT_EQ(slider.changeHighlight, -0.5f);
}

TEST_F(TextBoxModSliderTest, TheBarSitsUnderTheBoxOrMovesUpByHalfTheShortfall)
{
    struct Case
    {
        int sizeMode, width, height;
        juce::Rectangle<int> bar;
    };
    const Case cases[] = {
        {2, 60, 20, {6, 14, 48, 8}},
        {0, 60, 30, {18, 16, 24, 8}},
        {1, 60, 24, {14, 16, 32, 8}},
        {7, 48, 12, {0, 8, 48, 8}},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.height);
        slider.style.boxSize = c.sizeMode;
        slider.setBounds(0, 0, c.width, c.height);
        // juce calls resized from setBounds only when the size changes, so the explicit call makes
        // sure the new box size is used.
        slider.resized();
        // The numbers fit a box 16 high, or as high as the slider if that is less, with the 8
        // pixel bar under it. At height 20 the two miss 4 pixels, so the bar moves up 2 to 14; at
        // height 12 they miss 8 and it moves up 4 to 8. The bar is centred across: (60 - 48) / 2 =
        // 6.
        EXPECT_EQ(slider.modulationSlider.getBounds(), c.bar);
    }
}

TEST_F(TextBoxModSliderTest, TheWheelFollowsThePreference)
{
    EXPECT_FALSE(slider.isScrollWheelEnabled());
    juce::Value preference(true);
    // Binding alone switches the wheel on, as the preference already holds true.
    slider.referToValue(preference);
    EXPECT_TRUE(slider.isScrollWheelEnabled());
}

TEST_F(TextBoxModSliderTest, APictureOfEachSizeMode)
{
    const auto folder = juce::File(LINQORA_WIDGET_PICTURES);
    struct Case
    {
        int sizeMode;
        int minimum, maximum;
        double value;
        const char* file;
    };
    const Case cases[] = {
        {0, 0, 127, 100.0, "text-box-mod-slider-24.png"},
        {1, -64, 63, 12.0, "text-box-mod-slider-32.png"},
        {2, -64, 63, -40.0, "text-box-mod-slider-48.png"},
    };
    for (const auto& c : cases)
    {
        TextBoxModSlider shown;
        shown.setHue(4);
        shown.style.boxSize = c.sizeMode;
        shown.setValueRange(c.minimum, c.maximum, 1);
        shown.setValue(c.value, juce::dontSendNotification);
        // Delivers the value to this local slider's bar, or the picture would show the bar without
        // it.
        shown.getValueObject().getValueSource().sendChangeMessage(true);
        shown.modulationSlider.setModulationValues(-0.2f, 0.3f);
        shown.setSize(60, 24);
        const auto picture = testsupport::writeAndCheckPicture(shown, folder, c.file);
        EXPECT_TRUE(picture.isValid());
    }
}
} // namespace
} // namespace linqora::quillon2::gui_widgets
