#include "editor/widgets/LevelMeters.h"
#include "editor/widgets/LookAndFeelVostrel.h"

#include <linqora/testing/MessagePump.h>

#include <gtest/gtest.h>

#include <memory>

namespace linqora::widgets
{
namespace
{
// The display timer runs only while the meter's window shows, and the real
// timer then turns arriving samples into the bar.
class LevelMeterDisplayTest : public ::testing::Test
{
protected:
    void SetUp() override { juce::LookAndFeel::setDefaultLookAndFeel(&lookAndFeel); }
    void TearDown() override { juce::LookAndFeel::setDefaultLookAndFeel(nullptr); }

    LookAndFeelVostrel lookAndFeel;
};

TEST_F(LevelMeterDisplayTest, TheTimerFollowsTheWindow)
{
    juce::Component window;
    window.setBounds(40, 160, 100, 120);
    window.setVisible(true);
    window.addToDesktop(0);
    ASSERT_TRUE(window.isShowing());

    PlainVerticalLevelMeter meter;
    meter.setBounds(10, 10, 20, 100);
    EXPECT_FALSE(meter.isTimerRunning());
    window.addAndMakeVisible(meter);
    EXPECT_TRUE(meter.isTimerRunning());
    EXPECT_EQ(meter.getTimerInterval(), 33);

    // Samples arrive; the window's timer makes the bar from them.
    const float block[] = {0.25f, -0.5f};
    meter.receiveSamples(block, 2);
    ASSERT_TRUE(testsupport::pumpMessagesUntil([&] { return meter.meter->level > 0.0f; }));
    EXPECT_FLOAT_EQ(meter.meter->level, 50.0f);

    window.removeChildComponent(&meter);
    EXPECT_FALSE(meter.isTimerRunning());
    window.addAndMakeVisible(meter);
    EXPECT_TRUE(meter.isTimerRunning());
    // Only a change of the meter's parents is watched: the next one after the
    // window left the desktop stops the timer.
    window.removeFromDesktop();
    window.removeChildComponent(&meter);
    window.addAndMakeVisible(meter);
    EXPECT_FALSE(meter.isTimerRunning());

    // No refresh rate: no timer, even in a shown window.
    window.addToDesktop(0);
    meter.refreshRate = 0;
    window.removeChildComponent(&meter);
    window.addAndMakeVisible(meter);
    EXPECT_FALSE(meter.isTimerRunning());
    window.removeFromDesktop();
}

TEST_F(LevelMeterDisplayTest, AWindowThatShowsAfterItsMetersWereAddedRunsThem)
{
    juce::DocumentWindow window("meters", juce::Colours::black, 0);
    auto* meter = new PlainHorizontalLevelMeter();
    meter->setSize(100, 20);
    window.setContentOwned(meter, true);
    EXPECT_FALSE(meter->isTimerRunning());
    window.setVisible(true);
    ASSERT_TRUE(window.isShowing());
    EXPECT_TRUE(meter->isTimerRunning());
    window.setVisible(false);
}
} // namespace
} // namespace linqora::widgets
