#include "PrivateDisplay.h"
#include "linqora/testing/ForkedChild.h"
#include "linqora/testing/MessagePump.h"
#include "linqora/testing/WaitFor.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <gtest/gtest.h>

#include <poll.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <string>

namespace linqora::testsupport
{
// VanishedWindow.cpp: creates a window on a connection of its own, destroys
// it, then asks the server for its tree; false when no display opens.
bool askAboutAVanishedWindow();
// ServerScreen.cpp: the default screen's depth and whether the server has
// GLX; false when the display does not open.
bool askAboutTheScreen(const std::string& display, int& depth, bool& glx);

namespace
{
// The lock file of display ":N" and the pid it names (0 when there is none).
std::string lockPath(const std::string& display) { return "/tmp/.X" + display.substr(1) + "-lock"; }
long lockHolder(const std::string& display)
{
    std::ifstream lock(lockPath(display));
    long pid = 0;
    return lock >> pid ? pid : 0;
}

// What /proc says of a process: its command, state and parent (an empty
// command when it is gone).
struct ProcessStat
{
    std::string command, state;
    long parent = 0;
};
ProcessStat statOf(long pid)
{
    std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
    ProcessStat seen;
    std::string ownPid;
    if (! (stat >> ownPid >> seen.command >> seen.state >> seen.parent))
        return {};
    return seen;
}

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
    const long server = lockHolder(display);
    ASSERT_GT(server, 0) << "no lock file for " << display;
    const ProcessStat stat = statOf(server);
    EXPECT_EQ(stat.command, "(Xvfb)");
    EXPECT_EQ(stat.parent, static_cast<long>(::getpid()));
}

// What a display test binary asks of its server's screen, in
// LINQORA_PRIVATE_DISPLAY (linqora_add_test's DISPLAY, DISPLAY_DEPTH,
// DISPLAY_WITHOUT_GLX).
TEST(DisplayTestMainTest, TheScreenIsReadFromItsWords)
{
    struct Case
    {
        const char* text;
        bool read;
        int depth;
        bool glx;
    };
    const Case cases[] = {
        {"1", true, 24, true},
        {"1 depth=8", true, 8, true},
        {"1 glx=no", true, 24, false},
        {"1 depth=16 glx=no", true, 16, false},
        {"", true, 24, true},
        {"1 depth=", false, 0, false},
        {"1 depth=8x", false, 0, false},
        {"1 depth=0", false, 0, false},
        {"1 depth=64", false, 0, false},
        {"1 glx=yes", false, 0, false},
        {"8", false, 0, false},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.text);
        PrivateDisplay::Screen screen;
        std::string error;
        ASSERT_EQ(PrivateDisplay::parseScreen(c.text, screen, error), c.read) << error;
        if (! c.read)
        {
            EXPECT_NE(error, "");
            continue;
        }
        EXPECT_EQ(screen.depth, c.depth);
        EXPECT_EQ(screen.glx, c.glx);
    }
}

// The server a test asks for has that screen: its depth, with or without
// GLX (Xvfb has none on 8 bits anyway). Each started by a child of its own,
// so that this process's own server stays the main's.
// A child process that starts a private server with `screen` and waits;
// `use` gets the child and the server's display name, once the child has
// told it.
template <typename Use>
void withServingChild(const PrivateDisplay::Screen& screen, Use use)
{
    int fds[2];
    ASSERT_EQ(::pipe(fds), 0);
    ForkedChild child([&] {
        ::close(fds[0]);
        std::string error;
        const std::string line = PrivateDisplay::start(error, screen) + "\n";
        if (::write(fds[1], line.data(), line.size()) != static_cast<ssize_t>(line.size()))
            return 1;
        ::pause();
        return 0;
    });
    ::close(fds[1]);
    std::string display;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (display.find('\n') == std::string::npos && std::chrono::steady_clock::now() < deadline)
    {
        pollfd wait{fds[0], POLLIN, 0};
        if (::poll(&wait, 1, 100) <= 0)
            continue;
        char buffer[32];
        const ssize_t got = ::read(fds[0], buffer, sizeof(buffer));
        if (got <= 0)
            break;
        display.append(buffer, static_cast<size_t>(got));
    }
    ::close(fds[0]);
    ASSERT_GT(display.size(), 2u) << "the child started no server";
    display.pop_back();
    use(child, display);
}

TEST(DisplayTestMainTest, AServerHasTheScreenItWasAskedFor)
{
    const PrivateDisplay::Screen screens[] = {{}, {8, false}, {16, true}, {24, false}};
    for (const auto& screen : screens)
    {
        SCOPED_TRACE(std::to_string(screen.depth) + (screen.glx ? " bits" : " bits without GLX"));
        withServingChild(screen, [&](ForkedChild& child, const std::string& display) {
            int depth = 0;
            bool glx = ! screen.glx;
            EXPECT_TRUE(askAboutTheScreen(display, depth, glx));
            EXPECT_EQ(depth, screen.depth);
            EXPECT_EQ(glx, screen.glx);
            child.kill();
        });
    }
}

// A test that is killed takes its server with it: nothing is left running
// for the next test to meet.
TEST(DisplayTestMainTest, AKilledTestTakesItsServerWithIt)
{
    withServingChild({}, [&](ForkedChild& child, const std::string& display) {
        const long server = lockHolder(display);
        ASSERT_GT(server, 0) << "no lock file for " << display;

        child.kill();
        // Gone, or a zombie nobody has reaped yet; and its lock file removed, so
        // it ended as a server does.
        EXPECT_TRUE(waitFor([&] {
            const ProcessStat stat = statOf(server);
            return stat.command.empty() || stat.state == "Z";
        }));
        EXPECT_TRUE(waitFor([&] { return ! std::ifstream(lockPath(display)).good(); }));
    });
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
