#include "platform/desktop/ForegroundWindow.h"

#include "platform/os/Processes.h"

#include <gtest/gtest.h>

#include <X11/Xatom.h>
#include <X11/Xlib.h>

#include <vector>

namespace linqora::desktop
{
namespace
{
// The test plays the window manager on the display of the test fixture,
// which has none: it names an active window on the root and gives windows
// their process ids, then takes the root's property away again.
class ForegroundWindowDisplayTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        display = XOpenDisplay(nullptr);
        ASSERT_NE(display, nullptr) << "the display fixture is not running";
        root = DefaultRootWindow(display);
        activeWindowAtom = XInternAtom(display, "_NET_ACTIVE_WINDOW", False);
        pidAtom = XInternAtom(display, "_NET_WM_PID", False);
        XSync(display, False);
    }

    void TearDown() override
    {
        if (display == nullptr)
            return;
        XDeleteProperty(display, root, activeWindowAtom);
        for (const Window window : windows)
            XDestroyWindow(display, window);
        XCloseDisplay(display);
    }

    Window makeWindow(long pid)
    {
        const Window window = XCreateSimpleWindow(display, root, 0, 0, 10, 10, 0, 0, 0);
        windows.push_back(window);
        if (pid != 0)
            XChangeProperty(display, window, pidAtom, XA_CARDINAL, 32, PropModeReplace,
                            reinterpret_cast<const unsigned char*>(&pid), 1);
        return window;
    }

    void makeActive(Window window)
    {
        long id = static_cast<long>(window);
        XChangeProperty(display, root, activeWindowAtom, XA_WINDOW, 32, PropModeReplace,
                        reinterpret_cast<const unsigned char*>(&id), 1);
        XSync(display, False);
    }

    Display* display = nullptr;
    Window root = None;
    Atom activeWindowAtom = None;
    Atom pidAtom = None;
    std::vector<Window> windows;
};

// One case, so that no other case of this binary changes the root's
// property while it asks.
TEST_F(ForegroundWindowDisplayTest, ABareServerHasNoneAndOtherwiseTheActiveWindowsProcessDecides)
{
    XDeleteProperty(display, root, activeWindowAtom);
    XSync(display, False);
    EXPECT_EQ(queryX11ForegroundWindowOwner(), ForegroundOwner::none);
    EXPECT_EQ(getForegroundWindowOwner(), ForegroundOwner::none) << "the default query is the X server's";

    const long ownPid = os::currentProcessId();
    const Window own = makeWindow(ownPid);
    const Window other = makeWindow(ownPid == 1 ? 2 : 1);
    const Window unknown = makeWindow(0);

    makeActive(own);
    EXPECT_EQ(queryX11ForegroundWindowOwner(), ForegroundOwner::thisProcess);
    makeActive(other);
    EXPECT_EQ(queryX11ForegroundWindowOwner(), ForegroundOwner::otherProcess);
    makeActive(unknown);
    EXPECT_EQ(queryX11ForegroundWindowOwner(), ForegroundOwner::none) << "a window without a process id";
    makeActive(None);
    EXPECT_EQ(queryX11ForegroundWindowOwner(), ForegroundOwner::none);

    // A window that is gone by the time its process is asked for: the
    // server's error means "cannot tell" and does not end this process.
    const Window gone = makeWindow(ownPid);
    makeActive(gone);
    XDestroyWindow(display, gone);
    windows.pop_back();
    XSync(display, False);
    EXPECT_EQ(queryX11ForegroundWindowOwner(), ForegroundOwner::none);
}
} // namespace
} // namespace linqora::desktop
