/*
 * Drives the three knob classes without a window, by calling their mouse handlers and setters
 * directly, and checks value, read-out and notifications together. A value can come from the
 * model, from text typed into the label or from the mouse, and the tests tell these ways apart by
 * what the listeners hear and whether the change highlight lights up. Most checks are immediate;
 * where a change arrives through the message loop, the test pumps messages until it is seen.
 */
#include "editor/widgets/BaseKnob.h"
#include "editor/widgets/LookAndFeelVostrel.h"
#include "foundation/GlobalPreferences.h"
#include "linqora/testing/MessagePump.h"
#include "FamilyLookAndFeelTest.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace linqora::widgets
{
namespace
{
class BaseKnobTest : public testing::FamilyLookAndFeelTest
{
};

struct RecordingListener : BaseKnob::Listener
{
    // Keeps the values in order, repeats included, so that a test can count the notifications as
    // well as check them.
    void knobValueChanged(BaseKnob&, double value) override { values.push_back(value); }
    std::vector<double> values;
};

// A mouse event on the desktop's main source, as the knob would get it.
juce::MouseEvent mouseEvent(juce::Component& component, juce::Point<float> position, juce::ModifierKeys mods,
                            int clicks = 1, juce::Point<float> downAt = {}, bool dragged = false)
{
    const auto now = juce::Time::getCurrentTime();
    // The component is both the target and the originator, and the press time equals the event
    // time. A drag has to pass the press position as downAt and set dragged; the defaults describe
    // a plain single click.
    return juce::MouseEvent(juce::Desktop::getInstance().getMainMouseSource(), position, mods, 1.0f, 0.0f, 0.0f, 0.0f,
                            0.0f, &component, &component, now, downAt, now, clicks, dragged);
}

const juce::ModifierKeys kLeft(juce::ModifierKeys::leftButtonModifier);
const juce::ModifierKeys kRight(juce::ModifierKeys::rightButtonModifier);

TEST_F(BaseKnobTest, ConstructionSetsRangesReadOutAndDefaults)
{
    BaseKnob base;
    DuodirectionalKnob bipolar("Pan");
    UnidirectionalKnob unipolar("Level");
    struct Case
    {
        // A reference, so that the derived knobs are checked through BaseKnob without being
        // copied.
        BaseKnob& knob;
        double minimum;
        double maximum;
    };
    const Case cases[] = {{base, -128, 127}, {bipolar, -64, 63}, {unipolar, 0, 127}};
    for (const auto& c : cases)
    {
        // The three minimums differ, so the minimum is enough to name the failing knob.
        SCOPED_TRACE(c.minimum);
        EXPECT_EQ(c.knob.getMinimum(), c.minimum);
        EXPECT_EQ(c.knob.getMaximum(), c.maximum);
        EXPECT_EQ(c.knob.getInterval(), 1.0);
        EXPECT_EQ(c.knob.getValue(), 0.0);
        EXPECT_EQ(c.knob.getSliderStyle(), juce::Slider::RotaryVerticalDrag);
        EXPECT_EQ(c.knob.getTextBoxPosition(), juce::Slider::NoTextBox);
        EXPECT_FALSE(c.knob.isScrollWheelEnabled());
        EXPECT_TRUE(c.knob.isOpaque());
        EXPECT_EQ(c.knob.getWidth(), 100);
        EXPECT_EQ(c.knob.getHeight(), 100);
        EXPECT_EQ(c.knob.hue, 9);
        EXPECT_EQ(c.knob.changeHighlight, 0.0f);
        EXPECT_TRUE(c.knob.compact);
        EXPECT_EQ(c.knob.valueLabel->getText(), "0");
        EXPECT_EQ(c.knob.valueLabel->getFont().getTypefaceName(), "Grotesk Text 55");
        EXPECT_TRUE(c.knob.valueLabel->isEditableOnDoubleClick());
        EXPECT_FALSE(c.knob.valueLabel->isEditableOnSingleClick());
        EXPECT_EQ(c.knob.valueLabel->getParentComponent(), &c.knob);
        EXPECT_EQ(c.knob.getDoubleClickReturnValue(), 0.0);
        EXPECT_TRUE(c.knob.isDoubleClickReturnEnabled());
    }
}

TEST_F(BaseKnobTest, ValuesFromTheModelLightTheDialAndTheHighlightFades)
{
    UnidirectionalKnob knob("k");
    RecordingListener listener;
    knob.addListener(&listener);

    // The knob starts at 0, so this is no change and must leave the highlight dark.
    knob.setValueFromModel(0.0, juce::dontSendNotification);
    EXPECT_EQ(knob.changeHighlight, 0.0f) << "the current value restarts nothing";

    // Clamped by the range, lit all the same.
    knob.setValueFromModel(300.0, juce::dontSendNotification);
    EXPECT_EQ(knob.getValue(), 127.0);
    EXPECT_EQ(knob.changeHighlight, 1.0f);
    EXPECT_EQ(knob.valueLabel->getText(), "127");
    EXPECT_TRUE(listener.values.empty());

    std::vector<bool> answers;
    for (int i = 0; i < 6; ++i)
        answers.push_back(knob.updateChangeHighlight(0.25f));
    // From 1.0 in steps of 0.25 the highlight goes 0.75, 0.5, 0.25, 0 and -0.25, with true each
    // time, including the step that passes zero. The sixth call finds it already below zero,
    // answers false and leaves it at -0.25.
    EXPECT_EQ(answers, (std::vector<bool>{true, true, true, true, true, false}));
    EXPECT_FLOAT_EQ(knob.changeHighlight, -0.25f);
    // A step of -1 puts the highlight back to full; it is not subtracted, which would give 0.75.
    EXPECT_TRUE(knob.updateChangeHighlight(-1.0f));
    EXPECT_EQ(knob.changeHighlight, 1.0f);

    // With a notification the listeners hear it, and the read-out follows.
    knob.setValueFromModel(12.0, juce::sendNotificationSync);
    // Just the one value: the earlier changes were made with dontSendNotification.
    EXPECT_EQ(listener.values, std::vector<double>{12.0});
    // The listener was declared after the knob and is destroyed before it, so it has to be taken
    // off first.
    knob.removeListener(&listener);
}

TEST_F(BaseKnobTest, TypedReadOutsAreClampedAndNotifiedOnceAtOnceAndOnceLater)
{
    struct Case
    {
        bool bipolar;
        const char* typed;
        double expected;
    };
    // Text is cut to a whole number and then limited to the knob's range: " -12.7" gives -12,
    // "200" gives 127 on the unipolar knob and "-100" gives -64 on the bipolar one. Text without a
    // number counts as 0, and a leading space or plus sign is accepted.
    const Case cases[] = {
        {false, "200", 127}, {false, "-5", 0}, {true, "abc", 0}, {true, " -12.7", -12}, {true, "+40", 40},
        {true, "-100", -64}, {false, "64", 64},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.typed);
        std::unique_ptr<BaseKnob> knob;
        if (c.bipolar)
            knob = std::make_unique<DuodirectionalKnob>("k");
        else
            knob = std::make_unique<UnidirectionalKnob>("k");
        // Away from the expected value, so that the asynchronous change is a change.
        knob->setValueFromModel(c.expected == 1 ? 2 : 1, juce::dontSendNotification);
        // Added after the starting value is set, so that only the typed change is recorded.
        RecordingListener listener;
        knob->addListener(&listener);
        int callbacks = 0;
        knob->onValueChange = [&] { ++callbacks; };

        // A synchronous label change stands in for the user finishing an edit.
        knob->valueLabel->setText(c.typed, juce::sendNotificationSync);

        EXPECT_EQ(knob->getValue(), c.expected);
        // The first notification has arrived before setText returns; the second needs the message
        // loop and is awaited below.
        EXPECT_EQ(listener.values, std::vector<double>{c.expected});
        EXPECT_EQ(callbacks, 1);
        ASSERT_TRUE(testsupport::pumpMessagesUntil([&] { return callbacks == 2; }));
        EXPECT_EQ(listener.values, (std::vector<double>{c.expected, c.expected}));
        // The read-out shows the accepted value and not the typed text: "200" becomes "127" and
        // "abc" becomes "0".
        EXPECT_EQ(knob->valueLabel->getText(), juce::String(static_cast<int>(c.expected)));
        knob->removeListener(&listener);
    }
}

TEST_F(BaseKnobTest, DoubleClickAndAltClickReturnToZeroAndTheRightButtonIsIgnored)
{
    BaseKnob base;
    DuodirectionalKnob bipolar("b");
    UnidirectionalKnob unipolar("u");
    for (BaseKnob* knob : std::vector<BaseKnob*>{&base, &bipolar, &unipolar})
    {
        knob->setValueFromModel(33.0, juce::dontSendNotification);
        const juce::Point<float> at(50.0f, 30.0f);
        // The handler is called directly, without the presses and releases that come with a real
        // double click.
        knob->mouseDoubleClick(mouseEvent(*knob, at, kLeft, 2));
        EXPECT_EQ(knob->getValue(), 0.0);

        // Moved away from 0 again, otherwise the alt-click would have nothing to prove.
        knob->setValueFromModel(33.0, juce::dontSendNotification);
        knob->mouseDown(mouseEvent(*knob, at, kLeft.withFlags(juce::ModifierKeys::altModifier)));
        knob->mouseUp(mouseEvent(*knob, at, kLeft.withFlags(juce::ModifierKeys::altModifier)));
        EXPECT_EQ(knob->getValue(), 0.0);

        // A right press and drag upwards by 100 px move nothing, also after a left drag.
        knob->mouseDown(mouseEvent(*knob, at, kLeft));
        // A complete left press and release first, so that state left over from it would show if
        // the right button picked it up.
        knob->mouseUp(mouseEvent(*knob, at, kLeft));
        knob->setValueFromModel(20.0, juce::dontSendNotification);
        knob->mouseDown(mouseEvent(*knob, at, kRight));
        // As a left drag, 100 px of the 250 px sweep would add 0.4 of the range, about 51 on the
        // unipolar knob, so a drag that was not ignored would be plain to see.
        knob->mouseDrag(mouseEvent(*knob, at.translated(0.0f, -100.0f), kRight, 1, at, true));
        knob->mouseUp(mouseEvent(*knob, at.translated(0.0f, -100.0f), kRight, 1, at, true));
        EXPECT_EQ(knob->getValue(), 20.0);
    }
}

TEST_F(BaseKnobTest, DragsMoveTheValueAndDropDeviceValuesMeanwhile)
{
    UnidirectionalKnob knob("k");
    const juce::Point<float> at(50.0f, 50.0f);
    knob.mouseDown(mouseEvent(knob, at, kLeft));
    // 250 px sweep the whole range: 50 px up are a fifth of it.
    knob.mouseDrag(mouseEvent(knob, at.translated(0.0f, -50.0f), kLeft, 1, at, true));
    const double dragged = knob.getValue();
    // A fifth of 127 is 25.4; the tolerance of 1 leaves room for the knob's interval of 1.
    EXPECT_NEAR(dragged, 127.0 / 5.0, 1.0);
    knob.setValueFromModel(100.0, juce::dontSendNotification);
    // Between press and release the user's value wins, and the value from the model is dropped,
    // not kept for later.
    EXPECT_EQ(knob.getValue(), dragged);
    knob.mouseUp(mouseEvent(knob, at.translated(0.0f, -50.0f), kLeft, 1, at, true));
    // The same call is accepted once the button is up.
    knob.setValueFromModel(100.0, juce::dontSendNotification);
    EXPECT_EQ(knob.getValue(), 100.0);
}

TEST_F(BaseKnobTest, ReadOutPlacement)
{
    struct Case
    {
        int width;
        int height;
        bool compact;
        juce::Justification position;
        juce::Rectangle<int> box;
    };
    // The box is always 42 by 18. It is centred across a knob for centredBottom, so a width of 60
    // gives x = (60 - 42) / 2 = 9, and without compact it ends at the lower edge, 100 - 18 = 82.
    // For centredRight it ends at the right edge, 100 - 42 = 58, but a knob narrower than the box
    // centres it: (30 - 42) / 2 = -6. Negative positions are expected, and an unsupported
    // placement such as topLeft gives an empty rectangle.
    const Case cases[] = {
        {60, 100, true, juce::Justification::centredBottom, {9, 38, 42, 18}},
        {60, 100, false, juce::Justification::centredBottom, {9, 82, 42, 18}},
        {48, 48, true, juce::Justification::centredBottom, {3, 30, 42, 18}},
        {40, 10, true, juce::Justification::centredBottom, {-1, -4, 42, 18}},
        {100, 40, true, juce::Justification::centredRight, {58, 11, 42, 18}},
        {30, 40, true, juce::Justification::centredRight, {-6, 11, 42, 18}},
        {60, 100, true, juce::Justification::centred, {9, 19, 42, 18}},
        {60, 100, true, juce::Justification::topLeft, {}},
    };
    for (const auto& c : cases)
    {
        BaseKnob knob;
        knob.compact = c.compact;
        knob.valueLabelPosition = c.position;
        knob.setSize(c.width, c.height);
        EXPECT_EQ(knob.getValueLabelBounds(), c.box) << c.width << "x" << c.height << " " << c.position.getFlags();
    }
    BaseKnob knob;
    knob.setSize(60, 100);
    // The label as laid out sits at y 37, one pixel above the 38 that getValueLabelBounds gives
    // for this size in the first row.
    EXPECT_EQ(knob.valueLabel->getBounds(), juce::Rectangle<int>(9, 37, 42, 18));
    knob.setValueLabelPosition(juce::Justification::centredRight);
    // With the box on the right, the text starts at the box's left side, next to the dial.
    EXPECT_EQ(knob.valueLabel->getJustificationType(), juce::Justification::centredLeft);
    knob.setValueLabelPosition(juce::Justification::centredBottom);
    EXPECT_EQ(knob.valueLabel->getJustificationType(), juce::Justification::centred);
}

TEST_F(BaseKnobTest, FormattersTooltipsEnablementAndColours)
{
    UnidirectionalKnob knob("k");
    // The text is UTF-8 in a std::string, so the expected strings are built with fromUTF8 to
    // compare whole characters and not single bytes.
    knob.valueFormatter = [](int v) { return std::string("v") + std::to_string(v) + " \xc2\xb0"; };
    knob.setValueFromModel(5, juce::dontSendNotification);
    EXPECT_EQ(knob.valueLabel->getText(), juce::String::fromUTF8("v5 \xc2\xb0"));
    // Truncated, not rounded.
    EXPECT_EQ(knob.formatValue(-5.7), juce::String::fromUTF8("v-5 \xc2\xb0"));
    // Without a formatter, decimalPlaces decides the text.
    knob.valueFormatter.reset();
    knob.decimalPlaces = 1;
    EXPECT_EQ(knob.formatValue(12.0), "12.0");

    knob.setTooltip("Cutoff");
    EXPECT_EQ(knob.getTooltip(), "Cutoff");
    // The label lies on top of the knob and would otherwise show no tooltip of its own there.
    EXPECT_EQ(knob.valueLabel->getTooltip(), "Cutoff");

    juce::Component parent;
    parent.addAndMakeVisible(knob);
    knob.setVisible(true);
    EXPECT_TRUE(knob.valueLabel->isVisible());
    // Only the parent is disabled: the knob has to react to the inherited state, and hides its
    // read-out while it lasts.
    parent.setEnabled(false);
    EXPECT_FALSE(knob.valueLabel->isVisible());
    parent.setEnabled(true);
    EXPECT_TRUE(knob.valueLabel->isVisible());

    EXPECT_EQ(knob.valueLabel->findColour(juce::Label::textColourId).getARGB(), 0xfff0f0f0u);

    knob.setCompact(false);
    EXPECT_FALSE(knob.compact);
    EXPECT_FLOAT_EQ(knob.valueLabel->getFont().getExtraKerningFactor(), -0.04f);

    knob.setModulationValues(0.1f, 0.2f);
    EXPECT_EQ(knob.modulationValues[0], 0.1f);
    EXPECT_EQ(knob.modulationValues[1], 0.2f);
}

TEST_F(BaseKnobTest, WheelHandlingFollowsThePreference)
{
    foundation::GlobalPreferences preferences(true, false);
    preferences.setSliderMouseWheel(false);
    // A juce::Value tells its listeners through the message loop, so the preference is given time
    // to settle before the knob is tied to it.
    ASSERT_TRUE(testsupport::pumpMessagesUntil(
        [&] { return preferences.getSliderMouseWheelValue().getValue() == juce::var(false); }));
    UnidirectionalKnob knob("k");
    knob.referToValue(preferences.getSliderMouseWheelValue());
    // Checked without pumping, since referring to the value has to take over its current state at
    // once.
    EXPECT_FALSE(knob.isScrollWheelEnabled());
    preferences.setSliderMouseWheel(true);
    EXPECT_TRUE(testsupport::pumpMessagesUntil([&] { return knob.isScrollWheelEnabled(); }));
    // Switched back as well, to show that the knob follows both ways and does not just react to
    // the first change.
    preferences.setSliderMouseWheel(false);
    EXPECT_TRUE(testsupport::pumpMessagesUntil([&] { return !knob.isScrollWheelEnabled(); }));
}
} // namespace
} // namespace linqora::widgets
