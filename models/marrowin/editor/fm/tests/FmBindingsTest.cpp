/*
 * Tests the functions that bind a parameter to ratio boxes, displays, phase reset buttons,
 * algorithm arrows and modulation bars. A fake parameter sits in the middle: setting it should
 * move the widget, and working the widget should write the fake in raw values, in steps of 256 or
 * 1 depending on the row. Button clicks are queued, so those tests deliver the messages before
 * they look at the result, while slider writes are synchronous.
 */
#include "models/marrowin/editor/fm/FmBindings.h"

#include "models/marrowin/editor/fm/tests/FmTesting.h"

#include "editor/widgets/tests/RepaintCounter.h"
#include "linqora/testing/MessagePump.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace linqora::marrowin
{
namespace
{
using namespace marrowin::testing;

// The length of values matters as much as its content: it tells how often a change was announced.
struct Heard : GuiParameterIfc::Listener
{
    void parameterValueChanged(int value, GuiParameterIfc*) override { values.push_back(value); }
    std::vector<int> values;
};

// Three widgets share one parameter here but not one unit. The box works in raw values with the
// step as its interval; the display and the button group work in whole steps, so raw 0x700 at a
// step of 256 is 7 to them.
TEST(FmBindingsTest, EachWidgetMovesInItsParametersStep)
{
    struct Case
    {
        int row;
        int step;
    };
    // Algorithm, phase reset and the C and A ratios in steps of 256; the
    // shared B ratio, harmonics, detune, feedback and mix in steps of 1.
    const Case cases[] = {{kAlgorithmRow, 256}, {kPhaseResetRow, 256}, {kRatioCRow, 256}, {kRatioARow, 256},
                          {kRatioBRow, 1},      {kHarmonicsRow, 1},    {kDetuneRow, 1},   {kFeedbackRow, 1},
                          {kMixRow, 1}};
    for (const auto& c : cases)
    {
        const auto parameter = fakeOfRow(c.row);
        const auto& row = getParameterDescriptor(c.row);

        Adaptable<gui_widgets::MRIncDecSlider> box;
        bindRatioSlider(box, parameter);
        EXPECT_EQ(box.getInterval(), c.step) << c.row;
        EXPECT_EQ(box.getRange(), juce::Range<double>(row.minValue, row.maxValue)) << c.row;
        EXPECT_EQ(box.getDoubleClickReturnValue(), row.defaultValue) << c.row;

        Adaptable<gui_widgets::AnimatedComponent> display(
            gui_widgets::makePaintVisualizer(gui_widgets::drawDetuneVisual, 2));
        bindDisplay(display, parameter);
        EXPECT_EQ(display.states[0].maxValue, row.maxValue / c.step) << c.row;
        display.mouseDoubleClick(mouseEvent(display, {1, 1}, {1, 1}, kLeft, 2));
        // The display holds whole steps, so the expected default is rounded down to a multiple of
        // the step by the integer division.
        EXPECT_EQ(parameter->value, row.defaultValue / c.step * c.step) << c.row;

        Adaptable<gui_widgets::PhaseResetButtonGroup> group;
        bindPhaseReset(group, parameter);
        // Raw 2 x step selects button 2 whatever the row's range is: for harmonics, 2 is far below
        // the minimum of 0x2500.
        parameter->setValue(2 * c.step, nullptr);
        EXPECT_EQ(group.getSelectedIndex(), 2) << c.row;
        group.buttons[1]->triggerClick();
        // triggerClick posts a message instead of clicking at once, so the click takes effect
        // while the queue is delivered.
        ASSERT_TRUE(testsupport::deliverQueuedMessages());
        EXPECT_EQ(parameter->value, c.step) << c.row;
    }
}

TEST(FmBindingsTest, TheRatioBoxShowsTheParametersTextOrItsOwnNumberAndWritesWholeValues)
{
    const auto ratio = fakeOfRow(kRatioCRow);
    ratio->value = 0x300;
    Adaptable<gui_widgets::MRIncDecSlider> box;
    bindRatioSlider(box, ratio);
    ratio->setValue(0x300, nullptr);
    EXPECT_EQ(box.shownText(), "1.00");
    EXPECT_EQ(box.getTooltip(), "Ratio of the Carry signal.");

    Heard heard;
    // heard lives on the stack, so the shared pointer gets a deleter that does nothing, and the
    // listener is removed before heard goes away.
    auto listener = std::shared_ptr<GuiParameterIfc::Listener>(&heard, [](auto*) {});
    ratio->addListener(listener);
    // Synchronous, so the parameter can be checked on the next line. The single entry in heard
    // shows that the write is not echoed as a second change.
    box.setValue(0x500, juce::sendNotificationSync);
    EXPECT_EQ(ratio->value, 0x500);
    EXPECT_EQ(heard.values, std::vector<int>{0x500});
    ratio->removeListener(listener);

    // This parameter brings no text of its own, so the box gets no text function and prints its
    // number.
    auto plain = std::make_shared<FmFake>();
    plain->range = juce::Range<int>(0, 100);
    Adaptable<gui_widgets::MRIncDecSlider> own;
    bindRatioSlider(own, plain);
    plain->setValue(42, nullptr);
    EXPECT_EQ(own.shownText(), "42");
    EXPECT_FALSE(own.getValueToString().has_value());
}

// One click is one step of 256: 0x300 goes to 0x400 or 0x200, while 0x700 and 0 stay at their
// ends. Without a value there is nothing to step from and without a range nothing to clamp to, so
// the click writes nothing.
TEST(FmBindingsTest, TheArrowsStepAndClampWithoutWrappingAndNeedAValueAndARange)
{
    struct Case
    {
        bool right;
        std::optional<int> value;
        bool ranged;
        std::optional<int> after;
    };
    const Case cases[] = {
        {true, 0x300, true, 0x400}, {true, 0x700, true, 0x700}, {false, 0x300, true, 0x200},
        {false, 0, true, 0},        {true, std::nullopt, true, std::nullopt}, {true, 0x300, false, 0x300},
    };
    for (const auto& c : cases)
    {
        auto algorithm = fakeOfRow(kAlgorithmRow);
        if (!c.ranged)
            algorithm->range.reset();
        // Assigned directly and before the listener is added, so heard holds nothing but the
        // click's result.
        algorithm->value = c.value;
        Heard heard;
        auto listener = std::shared_ptr<GuiParameterIfc::Listener>(&heard, [](auto*) {});
        algorithm->addListener(listener);
        Adaptable<gui_widgets::AlgorithmArrowButton> arrow(c.right);
        bindAlgorithmArrow(arrow, algorithm);
        arrow.triggerClick();
        ASSERT_TRUE(testsupport::deliverQueuedMessages());
        EXPECT_EQ(algorithm->value, c.after) << c.right << " " << c.value.value_or(-1);
        // Every listener hears the step, the clamped one too.
        EXPECT_EQ(heard.values.size(), c.value && c.ranged ? 1u : 0u);
        algorithm->removeListener(listener);
    }
}

TEST(FmBindingsTest, TheSharedBRatioTextSplitsAtItsOneSlash)
{
    const auto ratioB = fakeOfRow(kRatioBRow);
    Adaptable<gui_widgets::MRIncDecSlider> b1;
    Adaptable<gui_widgets::MRIncDecSlider> b2;
    bindRatioSlider(b1, ratioB);
    bindRatioSlider(b2, ratioB);
    // Part 0 is the text before the slash, part 1 the text after it. The call comes after binding
    // because it works on the text function that the binding has set.
    showRatioPart(b1, 1);
    showRatioPart(b2, 0);
    // k = 57: entry 0 ("0.25") before the slash, entry 3 ("1.00") after it.
    ratioB->setValue(114, nullptr);
    EXPECT_EQ(b2.shownText(), "0.25");
    EXPECT_EQ(b1.shownText(), "1.00");

    struct Case
    {
        const char* text;
        const char* before;
        const char* after;
    };
    // A text without a slash, or with two, leaves both parts empty; "/3" is a proper split whose
    // first part happens to be empty.
    const Case cases[] = {{"2/3", "2", "3"}, {"/3", "", "3"}, {"abc", "", ""}, {"1/2/3", "", ""}, {"", "", ""}};
    for (const auto& c : cases)
    {
        gui_widgets::MRIncDecSlider before;
        gui_widgets::MRIncDecSlider after;
        for (auto* box : {&before, &after})
            box->setValueToString([text = std::string(c.text)](int) { return text; });
        showRatioPart(before, 0);
        showRatioPart(after, 1);
        EXPECT_EQ(before.shownText(), c.before) << c.text;
        EXPECT_EQ(after.shownText(), c.after) << c.text;
    }
    // With no text function there is nothing to split, and the box shows "err".
    gui_widgets::MRIncDecSlider none;
    showRatioPart(none, 1);
    EXPECT_EQ(none.shownText(), "err");
}

TEST(FmBindingsTest, TheModulationBarTakesTheRangeAndRepaintsOnlyForANewValue)
{
    auto parameter = std::make_shared<FmFake>();
    parameter->range = juce::Range<int>(0, 0x1200);
    parameter->modulated = true;
    juce::Component parent;
    parent.setSize(40, 20);
    Adaptable<widgets::ModulationSlider> bar;
    // JUCE ignores a repaint of a hidden component, so the bar must be visible for the counter to
    // see anything.
    parent.addAndMakeVisible(bar);
    bar.setBounds(0, 0, 24, 8);
    bindModulationBar(bar, parameter);
    EXPECT_EQ(bar.minimum, 0.0);
    EXPECT_EQ(bar.maximum, 0x1200);

    // The bar takes ownership of the counter. Installing it causes a repaint of its own, so the
    // count is zeroed afterwards.
    auto* counter = new widgets::testing::RepaintCounter();
    bar.setCachedComponentImage(counter);
    counter->count = 0;
    parameter->setValue(0x300, nullptr);
    EXPECT_EQ(bar.value, 0x300);
    const int afterChange = counter->count;
    EXPECT_GT(afterChange, 0);
    parameter->setValue(0x300, nullptr);
    EXPECT_EQ(counter->count, afterChange);
    // Live modulation reaches the bar.
    parameter->modulate(-0.25f, 0.5f);
    EXPECT_EQ(bar.modulationValues[0], -0.25f);
    EXPECT_EQ(bar.modulationValues[1], 0.5f);
    // Deletes the counter, which must not be read after this.
    bar.setCachedComponentImage(nullptr);
}
} // namespace
} // namespace linqora::marrowin
