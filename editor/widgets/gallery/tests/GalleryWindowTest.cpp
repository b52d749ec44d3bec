#include "editor/widgets/LookAndFeelVostrel.h"
#include "editor/widgets/gallery/GalleryPages.h"
#include "linqora/testing/MessagePump.h"

#include <gtest/gtest.h>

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
} // namespace
} // namespace linqora::widgets::gallery
