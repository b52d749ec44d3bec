#include "linqora/testing/MessagePump.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <gtest/gtest.h>

#include <cstdlib>

namespace linqora::testsupport
{
// VanishedWindow.cpp: creates a window on a connection of its own, destroys
// it, then asks the server for its tree; false when no display opens.
bool askAboutAVanishedWindow();

namespace
{
// A display test reaches the fixture's server: one screen of its size, on
// which a window gets a peer and is painted.
TEST(DisplayTestMainTest, TheFixturesServerShowsAWindow)
{
    ASSERT_NE(std::getenv("DISPLAY"), nullptr);
    const auto* display = juce::Desktop::getInstance().getDisplays().getPrimaryDisplay();
    ASSERT_NE(display, nullptr);
    EXPECT_EQ(display->totalArea.getWidth(), 1280);
    EXPECT_EQ(display->totalArea.getHeight(), 1024);

    struct Painted : juce::Component
    {
        void paint(juce::Graphics& g) override
        {
            g.fillAll(juce::Colours::black);
            ++paints;
        }
        int paints = 0;
    } window;
    window.setBounds(10, 10, 100, 80);
    window.addToDesktop(juce::ComponentPeer::windowHasTitleBar);
    window.setVisible(true);
    ASSERT_NE(window.getPeer(), nullptr);
    EXPECT_TRUE(pumpMessagesUntil([&] { return window.paints > 0; }));
    window.removeFromDesktop();
}

// JUCE asks the server about windows of other tests too (which one has the
// keyboard focus, and its parents); one that was closed in between answers
// BadWindow, which must not end this process.
TEST(DisplayTestMainTest, AQuestionAboutAVanishedWindowDoesNotEndTheTest)
{
    EXPECT_TRUE(askAboutAVanishedWindow());
}
} // namespace
} // namespace linqora::testsupport
