/*
 * Checks what a GUI test binary without a display starts from, and the pump through which its
 * tests let JUCE deliver messages. The first test reads state that has to be in place before a
 * test body runs.
 */
#include "linqora/testing/MessagePump.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <gtest/gtest.h>

#include <cstdlib>

namespace linqora::testsupport
{
namespace
{
using namespace std::chrono_literals;

// The main made this thread the message thread and took the display away.
TEST(GuiTestMainTest, RunsOnTheMessageThreadWithoutADisplay)
{
    EXPECT_STREQ(std::getenv("DISPLAY"), ":65535");
    EXPECT_EQ(juce::Desktop::getInstance().getDisplays().getPrimaryDisplay(), nullptr);
    ASSERT_NE(juce::MessageManager::getInstanceWithoutCreating(), nullptr);
    EXPECT_TRUE(juce::MessageManager::getInstance()->isThisTheMessageThread());
}

TEST(GuiTestMainTest, PumpRunsPostedMessagesAndEndsByItsDeadline)
{
    // callAsync only queues; both lambdas run later on this thread, inside the pump, so a plain
    // int is enough.
    int delivered = 0;
    juce::MessageManager::callAsync([&] { ++delivered; });
    juce::MessageManager::callAsync([&] { ++delivered; });
    EXPECT_TRUE(pumpMessagesUntil([&] { return delivered == 2; }, 5s));

    const auto start = std::chrono::steady_clock::now();
    EXPECT_FALSE(pumpMessagesUntil([] { return false; }, 50ms));
    EXPECT_LT(std::chrono::steady_clock::now() - start, 2s);
}
} // namespace
} // namespace linqora::testsupport
