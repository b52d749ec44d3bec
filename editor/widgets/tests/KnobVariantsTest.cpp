/*
 * Exercises the specialised knobs through their values, labels, listeners and painted pixels.
 * Values arrive by three routes that must stay apart: typed text and mouse drags act as user
 * edits, while values set from the model only update the display. The high-resolution knobs keep a
 * number of their own beside the slider's value, and several tests compare the two. Drawing is
 * checked on snapshots by counting pixels near an expected colour, so sizes have to be set before
 * a snapshot is taken.
 */
#include "editor/widgets/KnobVariants.h"
#include "editor/widgets/LookAndFeelVostrel.h"
#include "editor/widgets/ReverbDecayKnob.h"

#include "PixelProbe.h"
#include "FamilyLookAndFeelTest.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace linqora::widgets
{
namespace
{
using testing::countPixels;
using testing::extentOf;
using testing::snapshotOf;

// Adds nothing to its base; it gives these tests their own suite name while they use the base's
// members, such as lookAndFeel.
class KnobVariantsTest : public testing::FamilyLookAndFeelTest
{
};

// Keeps the reported values in order, so one comparison checks both what was sent and how often.
// It has to be removed from a knob before it goes out of scope.
struct RecordingListener : BaseKnob::Listener
{
    void knobValueChanged(BaseKnob&, double value) override { values.push_back(value); }
    std::vector<double> values;
};

int distance(juce::Colour a, juce::Colour b)
{
    return testing::colourDistance(a, b);
}

// Builds a left-button event by hand, so no real pointer is needed. A drag has to pass the point
// of the press as downAt, because the event measures its distance from there; the default is the
// component's origin.
juce::MouseEvent mouseEvent(juce::Component& component, juce::Point<float> position, int clicks = 1,
                            juce::Point<float> downAt = {}, bool dragged = false)
{
    const auto now = juce::Time::getCurrentTime();
    return juce::MouseEvent(juce::Desktop::getInstance().getMainMouseSource(), position,
                            juce::ModifierKeys(juce::ModifierKeys::leftButtonModifier), 1.0f, 0.0f, 0.0f, 0.0f, 0.0f,
                            &component, &component, now, downAt, now, clicks, dragged);
}

TEST_F(KnobVariantsTest, HighResKnobTexts)
{
    HighResKnob knob("k");
    struct Case
    {
        double position;
        const char* expected;
    };
    // Zero sits at position 16384 and one unit is 128 positions: 24575 is 8191 / 128 = 63.992, cut
    // to 63.99. A fractional position is cut to a whole one first, so 16384.9 still reads 0.00.
    const Case cases[] = {{16384, "0.00"},  {16385, "0.01"},    {16383, "-0.01"}, {16512, "1.00"},
                          {16320, "-0.50"}, {0, "-128.00"},     {24575, "63.99"}, {8191, "-64.00"},
                          {32766, "127.98"}, {16384.9, "0.00"}, {16391, "0.05"},  {16377, "-0.05"}};
    for (const auto& c : cases)
        EXPECT_EQ(knob.getTextFromValue(c.position), c.expected) << c.position;
    UniHighResKnob uni("u");
    // The unipolar knob has no centre offset and 256 positions to the unit: 384 / 256 = 1.50. Its
    // text function also accepts positions below the knob's own range.
    EXPECT_EQ(uni.getTextFromValue(384), "1.50");
    EXPECT_EQ(uni.getTextFromValue(-16384), "-64.00");
}

TEST_F(KnobVariantsTest, HighResolutionKnobsAreSetUpWithTheirOwnReadOut)
{
    HighResKnob bipolar("b");
    UniHighResKnob unipolar("u");
    EXPECT_EQ(bipolar.getMinimum(), 0.0);
    EXPECT_EQ(bipolar.getMaximum(), 32766.0);
    // An interval of 0 turns off the slider's snapping, so fractional positions survive.
    EXPECT_EQ(bipolar.getInterval(), 0.0);
    EXPECT_EQ(bipolar.stepsPerUnit, 128.0);
    EXPECT_EQ(unipolar.getMaximum(), 32512.0);
    EXPECT_EQ(unipolar.stepsPerUnit, 256.0);
    for (auto* knob : std::vector<BaseKnob*>{&bipolar, &unipolar})
    {
        // Each class declares its own highResLabel, so it cannot be reached through the BaseKnob
        // pointer and is picked by identity.
        auto& own = knob == &bipolar ? bipolar.highResLabel : unipolar.highResLabel;
        EXPECT_EQ(own.getText(), "0.00");
        EXPECT_TRUE(own.isEditableOnSingleClick());
        EXPECT_TRUE(own.isEditableOnDoubleClick());
        EXPECT_EQ(own.getJustificationType(), juce::Justification::centred);
        EXPECT_TRUE(own.isVisible());
        EXPECT_FALSE(knob->valueLabel->isVisible());
        EXPECT_FALSE(knob->showValueLabel);
        knob->setSize(60, 100);
    }
    // Both read-outs are centred in the 60 pixel width: (60 - 42) / 2 = 9 and (60 - 58) / 2 = 1.
    EXPECT_EQ(bipolar.highResLabel.getBounds(), juce::Rectangle<int>(9, 40, 42, 18));
    EXPECT_EQ(unipolar.highResLabel.getBounds(), juce::Rectangle<int>(1, 40, 58, 18));
    bipolar.setTooltip("Tune");
    EXPECT_EQ(bipolar.highResLabel.getTooltip(), "Tune");
    bipolar.setValueLabelPosition(juce::Justification::centredRight);
    // A label to the right of the knob aligns its text to the left, towards the knob.
    EXPECT_EQ(bipolar.highResLabel.getJustificationType(), juce::Justification::centredLeft);
    bipolar.setEnabled(false);
    // Disabling hides the read-out without bringing the ordinary value label back in its place.
    EXPECT_FALSE(bipolar.highResLabel.isVisible());
    EXPECT_FALSE(bipolar.valueLabel->isVisible());
}

TEST_F(KnobVariantsTest, TypedHighResolutionEntries)
{
    struct Case
    {
        bool bipolar;
        const char* typed;
        double value;
        const char* shown;
    };
    // The bipolar knob rounds to a whole position: 63.99 x 128 + 16384 = 24574.72 becomes 24575.
    // The unipolar one keeps the fraction: 0.3 x 256 = 76.8, which then shows as 76 / 256 = 0.296,
    // cut to 0.29. Text that is no number counts as 0, and entries beyond the range stop at its
    // ends.
    const Case cases[] = {
        {true, "1", 16512, "1.00"},      {true, "63.99", 24575, "63.99"}, {true, "-64", 8191, "-64.00"},
        {true, "0", 16384, "0.00"},      {true, "abc", 16384, "0.00"},    {true, "500", 32766, "127.98"},
        {false, "1.5", 384, "1.50"},     {false, "200", 32512, "127.00"}, {false, "0.3", 76.8, "0.29"},
        {false, "-3", 0, "0.00"},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.typed);
        std::unique_ptr<BaseKnob> knob;
        SneakyLabel* own = nullptr;
        const double* highResValue = nullptr;
        if (c.bipolar)
        {
            auto made = std::make_unique<HighResKnob>("k");
            own = &made->highResLabel;
            highResValue = &made->highResValue;
            // Moving the pointer changes the owner but not the object's address, so own and
            // highResValue stay valid.
            knob = std::move(made);
        }
        else
        {
            auto made = std::make_unique<UniHighResKnob>("k");
            own = &made->highResLabel;
            highResValue = &made->highResValue;
            knob = std::move(made);
        }
        RecordingListener listener;
        knob->addListener(&listener);
        int callbacks = 0;
        knob->onValueChange = [&] { ++callbacks; };
        // Takes the path of an edit in the label. The synchronous notification runs the knob's
        // handler before setText returns, so the results can be checked at once.
        own->setText(c.typed, juce::sendNotificationSync);
        EXPECT_DOUBLE_EQ(*highResValue, c.value);
        EXPECT_DOUBLE_EQ(knob->getValue(), c.value);
        EXPECT_EQ(own->getText(), c.shown);
        // One edit must give exactly one report, already carrying the clamped value, even if the
        // entry was out of range.
        EXPECT_EQ(listener.values, std::vector<double>{c.value});
        EXPECT_EQ(callbacks, 1);
        // The listener is declared after the knob and therefore destroyed first, so it must be
        // unregistered here.
        knob->removeListener(&listener);
    }
}

TEST_F(KnobVariantsTest, DragsMoveTheHighResolutionValueContinuously)
{
    HighResKnob knob("k");
    knob.setSize(60, 100);
    knob.setHighResValue(16384);
    EXPECT_EQ(knob.highResLabel.getText(), "0.00");
    const juce::Point<float> at(30.0f, 30.0f);
    knob.mouseDown(mouseEvent(knob, at));
    // 250 px for the whole range: 25 px up are a tenth, 3276.6.
    knob.mouseDrag(mouseEvent(knob, at.translated(0.0f, -25.0f), 1, at, true));
    EXPECT_NEAR(knob.highResValue, 16384 + 3276.6, 0.01);
    EXPECT_EQ(knob.highResLabel.getText(), knob.getTextFromValue(knob.highResValue));
    // A device value meanwhile: the number, not the slider.
    const double dragged = knob.getValue();
    knob.setHighResValue(20000);
    EXPECT_EQ(knob.highResValue, 20000);
    EXPECT_EQ(knob.getValue(), dragged);
    EXPECT_EQ(knob.highResLabel.getText(), knob.getTextFromValue(20000));
    knob.mouseDrag(mouseEvent(knob, at.translated(0.0f, -26.0f), 1, at, true));
    // The drag is measured from the press at 16384, not from the 20000 that arrived in between: 26
    // pixels give 16384 + 3407.7 = 19791.7.
    EXPECT_NEAR(knob.highResValue, 16384 + 3276.6 * 26.0 / 25.0, 0.01);
    knob.mouseUp(mouseEvent(knob, at.translated(0.0f, -26.0f), 1, at, true));
    // Once the button is released, a device value moves the slider as well.
    knob.setHighResValue(20000);
    EXPECT_EQ(knob.getValue(), 20000);
}

TEST_F(KnobVariantsTest, ListAndUniversalKnobsDrawTheirOwnText)
{
    ListKnob list("Mode", 3, [](double v) { return juce::String("Mode ") + juce::String(static_cast<int>(v)); });
    EXPECT_EQ(list.getMaximum(), 3.0);
    // A model value above the maximum is held at the last entry, here 3.
    list.setValueFromModel(9, juce::dontSendNotification);
    EXPECT_EQ(list.getValue(), 3.0);
    EXPECT_FALSE(list.valueLabel->isVisible());
    list.setSize(60, 60);
    const auto box = list.getValueLabelBounds().translated(0, 2);
    const auto white = [](juce::Colour c) { return distance(c, juce::Colour(0xfff0f0f0)) < 60; };
    EXPECT_GT(countPixels(snapshotOf(list), box, white), 5);
    list.setEnabled(false);
    EXPECT_EQ(countPixels(snapshotOf(list), box, white), 0);
    EXPECT_FALSE(list.valueLabel->isVisible());

    UniversalKnob plain;
    EXPECT_EQ(plain.getMaximum(), 127.0);
    EXPECT_TRUE(plain.valueLabel->isVisible());
    EXPECT_TRUE(plain.showValueLabel);
    UniversalKnob withIcon([](double) {
        juce::Path p;
        // A unit square covers about one pixel at its own size, so the pixel count below also
        // needs the icon to be scaled up.
        p.addRectangle(0.0f, 0.0f, 1.0f, 1.0f);
        return p;
    });
    EXPECT_FALSE(withIcon.valueLabel->isVisible());
    withIcon.setSize(60, 60);
    withIcon.setValueFromModel(100, juce::dontSendNotification);
    const auto drawn = snapshotOf(withIcon);
    EXPECT_GT(countPixels(drawn, withIcon.getValueLabelBounds(), white), 5);
}

TEST_F(KnobVariantsTest, ReverbDecayCubeAndEndlessDecay)
{
    ReverbDecayKnob knob;
    EXPECT_EQ(knob.getMinimum(), 1.0);
    EXPECT_EQ(knob.getMaximum(), 127.0);
    EXPECT_EQ(knob.getSliderStyle(), juce::Slider::RotaryHorizontalVerticalDrag);
    knob.setSize(100, 120);
    const auto& colours = lookAndFeel.getHueColours(9);
    const auto lines = [&](juce::Colour c) { return distance(c, colours.bright) < 40; };
    // The cube's frame, from -0.24 e to 1.24 e across and -0.12 e to 1.16 e
    // down around ((100 - e) / 2, (100 - e) / 2), e = 126 / 127 x 64.
    knob.setValue(127, juce::dontSendNotification);
    const double e = 126.0 / 127.0 * 0.64 * 100.0;
    const double origin = (100.0 - e) / 2.0;
    // Only the upper square is searched, which keeps the text area below it out of the extent.
    // With e = 63.5 and the origin at 18.25, the frame should span about 3.0 to 97.0 across and
    // 10.6 to 91.9 down.
    auto extent = extentOf(snapshotOf(knob).getClippedImage({0, 0, 100, 100}), lines);
    EXPECT_NEAR(extent.getX(), origin - 0.24 * e, 1.5);
    EXPECT_NEAR(extent.getRight(), origin + 1.24 * e, 1.5);
    EXPECT_NEAR(extent.getY(), origin - 0.12 * e, 1.5);
    EXPECT_NEAR(extent.getBottom(), origin + 1.16 * e, 1.5);

    // At the minimum the cube shrinks to a point in the middle of the
    // square (which lines of no length may leave undrawn).
    knob.setValue(1, juce::dontSendNotification);
    extent = extentOf(snapshotOf(knob).getClippedImage({0, 0, 100, 100}), lines);
    EXPECT_LE(extent.getWidth(), 3);
    EXPECT_LE(extent.getHeight(), 3);
    if (!extent.isEmpty())
    {
        EXPECT_TRUE(extent.expanded(2).contains(50, 50));
    }

    // The range is widened by one step, and 128 is the endless setting: the text box gives up its
    // width and the knob draws in the strip below the square instead.
    knob.setRange(1.0, 128.0, 1.0);
    knob.setValue(128, juce::dontSendNotification);
    const auto endless = snapshotOf(knob);
    EXPECT_EQ(knob.getTextBoxWidth(), 0);
    EXPECT_GT(countPixels(endless, {0, 100, 100, 20}, [](juce::Colour c) { return distance(c, juce::Colour(0xfff0f0f0)) < 60; }), 5);
    knob.setValue(127, juce::dontSendNotification);
    // The image is discarded; the call just makes the knob paint before the text box width is
    // read.
    snapshotOf(knob);
    EXPECT_EQ(knob.getTextBoxWidth(), 80);

    knob.changeHighlight = 1.0f;
    std::vector<bool> answers;
    // Four steps of 0.25 add up to the starting 1.0, yet the fifth call still answers true and
    // only the sixth answers false.
    for (int i = 0; i < 6; ++i)
        answers.push_back(knob.updateChangeHighlight(0.25f));
    EXPECT_EQ(answers, (std::vector<bool>{true, true, true, true, true, false}));
}
} // namespace
} // namespace linqora::widgets

namespace linqora::widgets
{
namespace
{
TEST_F(KnobVariantsTest, PerformanceKnobSwitchesItsRangeAndKeepsItsPosition)
{
    struct Case
    {
        const char* what;
        double start;
        std::vector<bool> modes;
        double shown;
        double minimum, maximum;
        int messages;
    };
    // Switching to bipolar subtracts 64 and switching back adds it: 100 becomes 36, then 100
    // again. The shift depends on a real change of mode, so a repeated mode leaves the value
    // alone, but each call still sends a change message.
    const Case cases[] = {
        {"unipolar 100 to bipolar", 100, {true}, 36, -64, 63, 1},
        {"and back", 100, {true, false}, 100, 0, 127, 2},
        {"the lowest unipolar value", 0, {true}, -64, -64, 63, 1},
        {"the same mode still notifies", 100, {false}, 100, 0, 127, 1},
        {"twice bipolar moves once", 100, {true, true}, 36, -64, 63, 2},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        PerformanceKnob knob;
        EXPECT_FALSE(knob.bipolar);
        EXPECT_EQ(knob.getMinimum(), 0.0);
        EXPECT_EQ(knob.getMaximum(), 127.0);
        EXPECT_EQ(knob.getInterval(), 1.0);
        knob.setValue(c.start, juce::dontSendNotification);
        RecordingListener listener;
        knob.addListener(&listener);
        testing::ChangeMessageCounter messages(knob);
        // Both ranges span 127 steps, so shifting value and limits together keeps the pointer in
        // place: 100 / 127 equals (36 + 64) / 127.
        const double startProportion = knob.valueToProportionOfLength(knob.getValue());
        for (const bool mode : c.modes)
            knob.setBipolar(mode);
        EXPECT_EQ(knob.bipolar, c.modes.back());
        EXPECT_EQ(knob.getValue(), c.shown);
        EXPECT_EQ(knob.getMinimum(), c.minimum);
        EXPECT_EQ(knob.getMaximum(), c.maximum);
        EXPECT_DOUBLE_EQ(knob.valueToProportionOfLength(knob.getValue()), startProportion);
        EXPECT_EQ(messages.take(), c.messages);
        EXPECT_TRUE(listener.values.empty()) << "a change of mode is no user edit";
        knob.removeListener(&listener);
    }
}
} // namespace
} // namespace linqora::widgets
