#include "linqora/testing/MessagePump.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <string>

namespace linqora::testsupport
{
// VanishedWindow.cpp: creates a window on a connection of its own, destroys
// it, then asks the server for its tree; false when no display opens.
bool askAboutAVanishedWindow();

namespace
{
// A display test reaches its own server: one screen of its size, on which a
// window gets a peer and is painted.
TEST(DisplayTestMainTest, ItsOwnServerShowsAWindow)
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

// The server is this process's own: the X server that holds the display's
// lock is a child of the test, so no other test draws on it, moves its pointer
// or takes its focus.
TEST(DisplayTestMainTest, TheServerIsTheProcesssOwn)
{
    const char* display = std::getenv("DISPLAY");
    ASSERT_NE(display, nullptr);
    ASSERT_EQ(display[0], ':');
    std::ifstream lock(std::string("/tmp/.X") + (display + 1) + "-lock");
    long serverPid = 0;
    ASSERT_TRUE(lock >> serverPid) << "no lock file for " << display;
    std::ifstream stat("/proc/" + std::to_string(serverPid) + "/stat");
    std::string pid, command, state;
    long parent = 0;
    ASSERT_TRUE(stat >> pid >> command >> state >> parent);
    EXPECT_EQ(command, "(Xvfb)");
    EXPECT_EQ(parent, static_cast<long>(::getpid()));
}

// JUCE asks the server about windows of other clients too (which one has
// the keyboard focus, and its parents: a program the test started); one that
// was closed in between answers BadWindow, which must not end this process.
TEST(DisplayTestMainTest, AQuestionAboutAVanishedWindowDoesNotEndTheTest)
{
    EXPECT_TRUE(askAboutAVanishedWindow());
}
} // namespace
} // namespace linqora::testsupport
