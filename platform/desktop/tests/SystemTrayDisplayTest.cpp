#include "platform/desktop/SystemTray.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

// Last: Xlib's macros (None, Bool, Status) would break the headers above.
#include <X11/Xlib.h>

namespace linqora::desktop
{
namespace
{
// The test's own connection takes the tray manager's part: it owns the
// selection while it lives, as a panel's tray does.
class StandInTrayManager
{
public:
    StandInTrayManager() : display(XOpenDisplay(nullptr))
    {
        if (display == nullptr)
            return;
        const std::string selection = "_NET_SYSTEM_TRAY_S" + std::to_string(DefaultScreen(display));
        window = XCreateSimpleWindow(display, DefaultRootWindow(display), 0, 0, 1, 1, 0, 0, 0);
        XSetSelectionOwner(display, XInternAtom(display, selection.c_str(), False), window, CurrentTime);
        XSync(display, False);
    }
    ~StandInTrayManager()
    {
        if (display == nullptr)
            return;
        XDestroyWindow(display, window);
        XCloseDisplay(display);
    }
    StandInTrayManager(const StandInTrayManager&) = delete;
    StandInTrayManager& operator=(const StandInTrayManager&) = delete;

    bool running() const { return display != nullptr; }

private:
    Display* display;
    Window window = 0;
};

// The fixture's Xvfb has no window manager and no tray.
TEST(SystemTray, IsAvailableExactlyWhileATrayManagerOwnsItsSelection)
{
    EXPECT_FALSE(isSystemTrayAvailable());
    {
        StandInTrayManager manager;
        ASSERT_TRUE(manager.running());
        EXPECT_TRUE(isSystemTrayAvailable());
    }
    // The selection has no owner once its window is gone.
    EXPECT_FALSE(isSystemTrayAvailable());
}

TEST(SystemTray, IsNotAvailableWithoutADisplay)
{
    const std::string saved = std::getenv("DISPLAY") != nullptr ? std::getenv("DISPLAY") : "";
    ::setenv("DISPLAY", ":65534", 1);
    EXPECT_FALSE(isSystemTrayAvailable());
    ::setenv("DISPLAY", saved.c_str(), 1);
}
} // namespace
} // namespace linqora::desktop
