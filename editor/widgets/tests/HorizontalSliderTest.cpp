/*
 * Steps a slider's change light by hand through a manual timer, then checks typed values, value
 * text and layout. A value from the model sets changeHighlight to 1 and starts the timer, and each
 * tick lowers it until the timer stops itself. With setOwnFade(false) the light is still set, but
 * it fades just when the caller runs updateChangeHighlight.
 */
#include "editor/widgets/HorizontalSlider.h"
#include "foundation/testing/ManualClock.h"

#include <gtest/gtest.h>

namespace linqora::widgets
{
namespace
{
TEST(HorizontalSliderTest, AModelValueLightsTheFaderAndTheLightFadesOnItsTimer)
{
    // Declared before the slider, so it is destroyed after it and outlives the hooks handed over.
    foundation::testing::ManualTimer timer;
    HorizontalSlider slider("", juce::Justification::centredLeft, timer.hooks());
    EXPECT_EQ(slider.getValueLabel().getText(), "0");

    slider.setValueFromModel(0, juce::dontSendNotification);
    EXPECT_EQ(slider.getSlider().changeHighlight, 0.0f) << "an unchanged value does not light";
    EXPECT_FALSE(timer.isRunning());

    slider.setValueFromModel(100, juce::dontSendNotification);
    EXPECT_EQ(slider.getSlider().getValue(), 100.0);
    EXPECT_EQ(slider.getValueLabel().getText(), "100");
    EXPECT_EQ(slider.getSlider().changeHighlight, 1.0f);
    EXPECT_EQ(timer.periodMs(), HorizontalSlider::kHighlightPeriodMs);

    timer.advance(HorizontalSlider::kHighlightPeriodMs);
    EXPECT_NEAR(slider.getSlider().changeHighlight, 1.0f - 1.0f / 30.0f, 1e-5f);
    // At 1/30 a tick the light needs about thirty ticks. The limit of 100 ends the loop if the
    // timer fails to stop.
    for (int i = 0; i < 100 && timer.isRunning(); ++i)
        timer.advance(HorizontalSlider::kHighlightPeriodMs);
    EXPECT_FALSE(timer.isRunning());
    // The faded light rests slightly below zero instead of being clamped to it, so code that reads
    // it must accept a negative value.
    EXPECT_LT(slider.getSlider().changeHighlight, 0.0f);
    EXPECT_FALSE(slider.updateChangeHighlight(HorizontalSlider::kHighlightStep));
}

TEST(HorizontalSliderTest, WithoutItsOwnFadeTheLightWaitsForItsDriver)
{
    foundation::testing::ManualTimer timer;
    HorizontalSlider slider("", juce::Justification::centredLeft, timer.hooks());
    slider.setValueFromModel(50, juce::dontSendNotification);
    EXPECT_TRUE(timer.isRunning());
    slider.setOwnFade(false);
    EXPECT_FALSE(timer.isRunning()) << "the running fade stops too";

    slider.setValueFromModel(60, juce::dontSendNotification);
    EXPECT_EQ(slider.getSlider().changeHighlight, 1.0f);
    EXPECT_FALSE(timer.isRunning());
    // True means there is still light left to fade, so the driver should call again.
    EXPECT_TRUE(slider.updateChangeHighlight(HorizontalSlider::kHighlightStep));
    EXPECT_NEAR(slider.getSlider().changeHighlight, 1.0f - 1.0f / 30.0f, 1e-5f);
}

TEST(HorizontalSliderTest, TypedValuesAreTruncatedAndIgnoredWhileTheFaderIsDragged)
{
    HorizontalSlider slider;
    slider.setBounds(0, 0, 200, 30);
    const struct
    {
        const char* typed;
        bool dragging;
        // Decimals are cut, so 12.7 gives 12, and values outside 0 to 127 are clamped. The number
        // is not used when dragging is set.
        double expected;
    } cases[] = {{"12.7", false, 12.0}, {"99", true, 0.0}, {"-5", false, 0.0}, {"300", false, 127.0}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.typed);
        slider.getSlider().setValue(0.0, juce::dontSendNotification);
        auto& fader = slider.getSlider();
        const juce::Point<float> at(20.0f, 15.0f);
        const auto now = juce::Time::getCurrentTime();
        const juce::MouseEvent press(juce::Desktop::getInstance().getMainMouseSource(), at,
                                     juce::ModifierKeys(juce::ModifierKeys::leftButtonModifier), 1.0f, 0.0f, 0.0f,
                                     0.0f, 0.0f, &fader, &fader, now, at, now, 1, false);
        if (c.dragging)
            fader.mouseDown(press);
        // Read after the press, because pressing the fader may itself move the value.
        const double before = fader.getValue();
        // The synchronous notification lets the slider react before setText returns, so the next
        // line sees the result.
        slider.getValueLabel().setText(c.typed, juce::sendNotificationSync);
        EXPECT_EQ(fader.getValue(), c.dragging ? before : c.expected);
        if (c.dragging)
            fader.mouseUp(press);
    }
}

TEST(HorizontalSliderTest, ValueTextAndLayout)
{
    HorizontalSlider slider("Gain", juce::Justification::centredLeft);
    slider.setValueToString([](int v) { return std::to_string(v) + " ms"; });
    slider.getSlider().setValue(42, juce::sendNotificationSync);
    EXPECT_EQ(slider.getValueLabel().getText(), "42 ms");

    struct Case
    {
        const char* name;
        int width;
        juce::Rectangle<int> nameBounds, valueBounds, sliderBounds;
    };
    // At 300 the slider ends at 250, 10 px into the value label. At 92 the same sum would give 92
    // - 50 - 52 = -10, so the slider keeps a width of 10 and the value label moves from 32 to 42.
    const Case cases[] = {
        {"Gain", 300, {8, 0, 44, 30}, {240, 4, 60, 22}, {52, 0, 198, 30}},
        {"", 300, {}, {240, 4, 60, 22}, {0, 0, 250, 30}},
        {"Gain", 92, {8, 0, 44, 30}, {32 + 20 - 10, 4, 60, 22}, {52, 0, 10, 30}},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        HorizontalSlider s(c.name, juce::Justification::centredLeft);
        s.setBounds(0, 0, c.width, 30);
        EXPECT_EQ(s.getNameLabel().getBounds(), c.nameBounds);
        EXPECT_EQ(s.getValueLabel().getBounds(), c.valueBounds);
        EXPECT_EQ(s.getSlider().getBounds(), c.sliderBounds);
    }
}
} // namespace
} // namespace linqora::widgets
