/*
 * Drives the label with mouse events sent through a real desktop window, so they pass through the
 * text child before the label handles them. The fixture puts the window on the desktop and gives
 * the label a known range and value; the tests then drag on the text or right-click it and read
 * the value, the text and the menu that was asked for.
 */
#include "models/solvenar/editor/shared/IncDecSlideLabel.h"
#include "models/solvenar/editor/shared/tests/SharedWidgetTesting.h"

#include "editor/components/testsupport/MenuTesting.h"
#include "linqora/testing/MessagePump.h"
#include "linqora/testing/PeerGestures.h"

#include <gtest/gtest.h>

namespace linqora::solvenar
{
namespace
{
using namespace testing;

// The label in a window of its own: the window system's events reach it
// through its text child, which covers it.
class IncDecSlideLabelDisplayTest : public FamilyLookAndFeelTest
{
protected:
    void SetUp() override
    {
        FamilyLookAndFeelTest::SetUp();
        window.setBounds(60, 300, 200, 60);
        label.setBounds(20, 18, 120, 24);
        window.addAndMakeVisible(label);
        window.setVisible(true);
        window.addToDesktop(0);
        // With a range of 5000 a pixel of plain dragging is worth exactly one unit, and the zero
        // interval keeps the value unsnapped and shown with seven decimals.
        label.setRange(0.0, 5000.0, 0.0);
        label.setValue(1000.0, juce::dontSendNotification);
    }
    void TearDown() override
    {
        // The window leaves the desktop before the base fixture takes down what it set up.
        window.removeFromDesktop();
        FamilyLookAndFeelTest::TearDown();
    }

    juce::Component window;
    IncDecSlideLabel label;
};

TEST_F(IncDecSlideLabelDisplayTest, ADragOnTheTextMovesTheValue)
{
    ASSERT_TRUE(window.isShowing());
    // 50 px up: 10 to the threshold, then 40 of 5000.
    ASSERT_TRUE(testsupport::dragThroughPeer(window, label, {60, 12}, label, {60, -38}, 10));
    EXPECT_DOUBLE_EQ(label.getValue(), 1040.0);
    EXPECT_EQ(label.getTextLabel().getText(), "1040.0000000");
}

TEST_F(IncDecSlideLabelDisplayTest, ARightClickOnTheTextOpensTheEnabledMenu)
{
    editor_components::testing::RecordingRunner runner;
    // While this object lives, menus go to the recording runner, which notes them and lets the
    // test choose the answer.
    editor_components::ScopedMenuRunner scoped(runner);
    juce::int64 time = 1000;
    editor_components::testing::rightClickThroughPeer(window, label.getTextLabel(), {60, 12}, time);
    EXPECT_EQ(runner.shown, 0);
    label.menuEnabled = true;
    editor_components::testing::rightClickThroughPeer(window, label.getTextLabel(), {60, 12}, time);
    ASSERT_EQ(runner.shown, 1);
    runner.answer(IncDecSlideLabel::kMenuItemVelocityMode);
    EXPECT_TRUE(label.isVelocityBased());
    EXPECT_DOUBLE_EQ(label.getValue(), 1000.0) << "a right click moves nothing";
}
} // namespace
} // namespace linqora::solvenar
