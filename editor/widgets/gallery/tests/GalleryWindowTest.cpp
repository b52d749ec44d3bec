#include "editor/widgets/LevelMeters.h"
#include "editor/widgets/LookAndFeelVostrel.h"
#include "editor/widgets/gallery/GalleryPages.h"
#include "linqora/testing/MessagePump.h"

#include <gtest/gtest.h>

#include <functional>
#include <limits>
#include <vector>

namespace linqora::widgets::gallery
{
namespace
{
// Every page opens in a window of its size on the display and is painted
// there by the X server's expose, not by a snapshot.
TEST(GalleryWindowTest, EveryPageShowsInAWindow)
{
    LookAndFeelVostrel lookAndFeel;
    juce::LookAndFeel::setDefaultLookAndFeel(&lookAndFeel);
    for (const auto& page : pages())
    {
        SCOPED_TRACE(page.name.toStdString());
        PageWindow window(page);
        ASSERT_NE(window.getPeer(), nullptr);
        EXPECT_TRUE(window.isOnDesktop());
        EXPECT_EQ(window.getContentComponent()->getWidth(), page.width);
        EXPECT_EQ(window.getContentComponent()->getHeight(), page.height);
        EXPECT_TRUE(testsupport::pumpMessagesUntil([&] { return window.isShowing() && window.holder->paintCount > 0; }));
    }
    juce::LookAndFeel::setDefaultLookAndFeel(nullptr);
}

// The chrome page's meters live in a window: the tone goes through the sample
// publisher's thread to the meters, whose window timers show it.
TEST(GalleryWindowTest, TheChromePagesMetersFollowTheirTone)
{
    LookAndFeelVostrel lookAndFeel;
    juce::LookAndFeel::setDefaultLookAndFeel(&lookAndFeel);
    {
        const auto* page = findPage("chrome");
        ASSERT_NE(page, nullptr);
        PageWindow window(*page);
        ASSERT_TRUE(testsupport::pumpMessagesUntil([&] { return window.isShowing(); }));
        std::vector<PlainVerticalLevelMeter*> meters;
        std::function<void(juce::Component&)> collect = [&](juce::Component& c) {
            if (auto* meter = dynamic_cast<PlainVerticalLevelMeter*>(&c))
                meters.push_back(meter);
            for (auto* child : c.getChildren())
                collect(*child);
        };
        collect(window);
        ASSERT_EQ(meters.size(), 4u);
        auto& meter = *meters[1]; // the tone at 0.4: -8.0 dB
        EXPECT_TRUE(meter.isTimerRunning());
        meter.peakDecibels = -std::numeric_limits<float>::infinity();
        meter.updatePeakLabel(meter.peakDecibels);
        ASSERT_EQ(meter.peakLabel.getText(), "-Inf.");
        EXPECT_TRUE(testsupport::pumpMessagesUntil([&] { return meter.peakLabel.getText() == "-8.0"; }))
            << meter.peakLabel.getText();
    }
    juce::LookAndFeel::setDefaultLookAndFeel(nullptr);
}
} // namespace
} // namespace linqora::widgets::gallery
