/*
 * Checks how the registered range of a parameter reaches knobs and sliders, and how a knob turns
 * raw values into the number it shows and typed numbers back into raw values. The fixture's rig
 * supplies the object in which the parameters are looked up by identifier. Both directions of the
 * conversion rest on the knob's step, the count of raw values in one shown unit, so range and step
 * have to be set before a value is typed or displayed. Meter colours and a drawn picture with
 * indicators complete the checks.
 */
#include "models/solvenar/editor/shared/ParameterRanges.h"
#include "models/solvenar/editor/shared/SolvenarIndicators.h"
#include "models/solvenar/editor/shared/tests/SharedWidgetTesting.h"

#include <gtest/gtest.h>

#include <string>

namespace linqora::solvenar
{
namespace
{
using namespace testing;

class ParameterRangesTest : public FamilyLookAndFeelTest
{
protected:
    RangeRig rig;
};

TEST_F(ParameterRangesTest, ARangeComesFromTheRegisteredEntryInShownUnits)
{
    struct Case
    {
        const char* what;
        juce::Identifier id;
        double minimum, maximum, interval, defaultValue, step;
    };
    // Bipolar ranges are shifted so that their centre is 0, and their step is half as large: 16384
    // / 128 = 128 units to each side. The unipolar high-resolution range ends at 127 * 256 =
    // 32512. An unregistered parameter gets an empty range from 0 to 0, so its control cannot
    // move, but it still has a valid interval and step.
    const Case cases[] = {
        {"unipolar coarse: its steps", kCoarse, 0.0, 127.0, 1.0, 64.0, 1.0},
        {"unipolar high resolution: raw", kFine, 0.0, 32512.0, 0.0, 256.0, 256.0},
        {"bipolar coarse: centred in half steps", kBipolarCoarse, -128.0, 127.0, 1.0, 0.0, 1.0},
        {"bipolar high resolution: centred raw", kBipolarFine, -16384.0, 16383.0, 0.0, 0.0, 128.0},
        {"unregistered: nothing to move", kUnregistered, 0.0, 0.0, 1.0, 0.0, 1.0},
    };
    for (const auto& c : cases)
    {
        SolvenarBidirectionalHighResKnob knob;
        applyParameterRangeToKnob(knob, rig.object, c.id);
        EXPECT_EQ(knob.getMinimum(), c.minimum) << c.what;
        EXPECT_EQ(knob.getMaximum(), c.maximum) << c.what;
        EXPECT_EQ(knob.getInterval(), c.interval) << c.what;
        EXPECT_TRUE(knob.isDoubleClickReturnEnabled()) << c.what;
        EXPECT_EQ(knob.getDoubleClickReturnValue(), c.defaultValue) << c.what;
        EXPECT_EQ(knob.stepsPerUnit, c.step) << c.what;

        // A plain slider takes the same limits and return value, but has no step per unit to
        // compare.
        juce::Slider slider;
        slider.setValue(5.0);
        applyParameterRangeToSlider(slider, rig.object, c.id);
        EXPECT_EQ(slider.getMinimum(), c.minimum) << c.what;
        EXPECT_EQ(slider.getMaximum(), c.maximum) << c.what;
        EXPECT_EQ(slider.getInterval(), c.interval) << c.what;
        EXPECT_EQ(slider.getDoubleClickReturnValue(), c.defaultValue) << c.what;
    }
}

TEST_F(ParameterRangesTest, AnAltClickReturnsTheKnobToItsDefault)
{
    Board board(80, 80);
    auto& knob = board.add<SolvenarBidirectionalHighResKnob>({0, 0, 80, 80});
    applyParameterRangeToKnob(knob, rig.object, kCoarse);
    knob.setValue(100.0, juce::dontSendNotification);
    const auto centre = knob.getLocalBounds().getCentre().toFloat();
    const juce::ModifierKeys altLeft(juce::ModifierKeys::altModifier | juce::ModifierKeys::leftButtonModifier);
    // Press and release fall on the same point, so no drag can have moved the value; 64 is the
    // default registered for this parameter.
    knob.mouseDown(eventAt(knob, centre, centre, altLeft));
    knob.mouseUp(eventAt(knob, centre, centre, juce::ModifierKeys(juce::ModifierKeys::altModifier)));
    EXPECT_EQ(knob.getValue(), 64.0);
}

TEST_F(ParameterRangesTest, TypedKnobValuesCountInTheParametersStep)
{
    struct Case
    {
        const char* typed;
        double stored;
        double shownByTheKnob;
    };
    // The typed number is first held to the range in units, 8192 / 128 = 64. A positive one then
    // gains 0.01 before scaling: 10 becomes 10.01 * 128 = 1281.28, while -10 stays at exactly
    // -1280. For 100 this gives 64.01 * 128 = 8193.28, which is stored as it is, while the knob's
    // own value stops at 8192.
    const Case cases[] = {
        {"10", 1281.28, 1281.28},   {"-10", -1280.0, -1280.0}, {"100", 8193.28, 8192.0},
        {"-100", -8192.0, -8192.0}, {"0", 0.0, 0.0},           {"0.5", 64.0 + 1.28, 65.28},
    };
    for (const auto& c : cases)
    {
        SolvenarBidirectionalHighResKnob knob;
        knob.setRange(-8192.0, 8192.0, 0.0);
        knob.stepsPerUnit = 128.0;
        // No case yields -1, so a missing notification shows up, even in the case where 0 is
        // typed.
        double heard = -1.0;
        struct Heard : widgets::BaseKnob::Listener
        {
            double* into;
            void knobValueChanged(widgets::BaseKnob&, double value) override { *into = value; }
        } listener;
        listener.into = &heard;
        knob.addListener(&listener);
        knob.highResLabel.setText(c.typed, juce::sendNotificationSync);
        EXPECT_DOUBLE_EQ(knob.highResValue, c.stored) << c.typed;
        EXPECT_DOUBLE_EQ(heard, c.stored) << c.typed;
        EXPECT_DOUBLE_EQ(knob.getValue(), c.shownByTheKnob) << c.typed;
        // The listener is declared after the knob and so destroyed first; it has to be removed
        // before that, or the knob would keep a pointer to it.
        knob.removeListener(&listener);
    }
}

// The read-out counts from the shown range's own zero in the knob's step: a
// full-step bipolar word (Dry/Wet's 0..0x7F00 around 0x4000, step 256), a
// half-step depth (step 128) and a range given directly, each at its ends
// and beside its centre.
TEST_F(ParameterRangesTest, TheReadOutCountsFromTheCentreInTheKnobsStep)
{
    struct Case
    {
        const char* what;
        double minimum, maximum, step, value;
        const char* shown;
    };
    // 1281.28 is 10.01 steps of 128 but must read 10.00, the number that was typed to get it. A
    // raw -1 is only about -0.004 steps of 256 and must read -0.01, so that it can be told from
    // the centre.
    const Case cases[] = {
        {"full-step word at its top", -16384.0, 16128.0, 256.0, 16128.0, "63.00"},
        {"full-step word at its bottom", -16384.0, 16128.0, 256.0, -16384.0, "-64.00"},
        {"full-step word just below its centre", -16384.0, 16128.0, 256.0, -1.0, "-0.01"},
        {"full-step word half a step up", -16384.0, 16128.0, 256.0, 128.0, "0.50"},
        {"half-step depth at its top", -16384.0, 16256.0, 128.0, 16256.0, "127.00"},
        {"half-step depth at its bottom", -16384.0, 16256.0, 128.0, -16384.0, "-128.00"},
        {"a range of its own, typed 10", -8192.0, 8192.0, 128.0, 1281.28, "10.00"},
        {"a range of its own, typed -10", -8192.0, 8192.0, 128.0, -1280.0, "-10.00"},
        {"a range of its own, at 0", -8192.0, 8192.0, 128.0, 0.0, "0.00"},
        {"a range of its own, at its top", -8192.0, 8192.0, 128.0, 8192.0, "64.00"},
    };
    for (const auto& c : cases)
    {
        SolvenarBidirectionalHighResKnob knob;
        knob.setRange(c.minimum, c.maximum, 0.0);
        knob.stepsPerUnit = c.step;
        knob.setHighResValue(c.value);
        EXPECT_EQ(knob.highResLabel.getText(), juce::String(c.shown)) << c.what;
    }
}

// Typed into the read-out, a number reads back as typed.
TEST_F(ParameterRangesTest, ATypedNumberReadsBackAsTyped)
{
    // 63 and -64 are the two ends of the range below, at 63 * 256 = 16128 and -64 * 256 = -16384,
    // so the round trip is also tried where clamping sets in.
    for (const auto* typed : {"10", "-10", "0.5", "63", "-64"})
    {
        SolvenarBidirectionalHighResKnob knob;
        knob.setRange(-16384.0, 16128.0, 0.0);
        knob.stepsPerUnit = 256.0;
        knob.highResLabel.setText(typed, juce::sendNotificationSync);
        EXPECT_EQ(knob.highResLabel.getText(), juce::String(std::stod(typed), 2)) << typed;
    }
}

TEST_F(ParameterRangesTest, AMeterTakesItsHuesStrongestColourUnderTheFamilysLookOnly)
{
    widgets::PlainVerticalLevelMeter meter;
    setLevelMeterHue(meter, 6);
    EXPECT_EQ(meter.levelColour, juce::Colour(0xff4dbde8));
    // A hue past the table must land on its last entry and not read beyond it.
    setLevelMeterHue(meter, 40);
    EXPECT_EQ(meter.levelColour, juce::Colour(0x00000000)) << "beyond 17: the last, transparent entry";

    juce::LookAndFeel_V4 other;
    meter.setLookAndFeel(&other);
    setLevelMeterHue(meter, 6);
    EXPECT_EQ(meter.levelColour.getARGB(), 0u);
    // The other look is destroyed before the meter, being declared later, so the meter has to let
    // go of it first.
    meter.setLookAndFeel(nullptr);
}

TEST_F(ParameterRangesTest, Picture)
{
    Board board(240, 100);
    auto& coarse = board.add<SolvenarBidirectionalHighResKnob>({10, 10, 64, 80}, "Drive");
    applyParameterRangeToKnob(coarse, rig.object, kBipolarFine);
    coarse.setHighResValue(1281.0);
    // The indicators are added with empty bounds because styling gives them their size; only the
    // position is set afterwards, and the width of 32 checked below comes from the styling.
    auto& led = board.add<widgets::Led>({0, 0, 0, 0});
    styleLed(led);
    led.setTopLeftPosition(120, 34);
    auto& off = board.add<widgets::Led>({0, 0, 0, 0});
    styleLed(off);
    off.state = 0;
    off.setTopLeftPosition(170, 34);
    EXPECT_EQ(led.getBounds().getWidth(), 32);
    EXPECT_TRUE(led.isOpaque());
    const auto image = writePicture(board, "bidirectional-knob-and-leds.png");
    // A knob that drew nothing would leave little more than the flat background, so several
    // distinct colours show that it was painted.
    EXPECT_GT(testsupport::distinctColours(image.getClippedImage({10, 10, 64, 80}), 2), 4u);
}
} // namespace
} // namespace linqora::solvenar
