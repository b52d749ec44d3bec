// Xlib's macros (None, Bool, Status) would clash with other headers: this
// file includes nothing else of the tests.
#include "PrepareDisplay.h"

#include <X11/Xlib.h>

namespace linqora::testsupport
{
namespace
{
XErrorHandler previousErrorHandler = nullptr;

int ignoreVanishedWindows(::Display* connection, XErrorEvent* event)
{
    if (event->error_code == BadWindow)
        return 0;
    return previousErrorHandler != nullptr ? previousErrorHandler(connection, event) : 0;
}
} // namespace

void tolerateVanishedWindows()
{
    previousErrorHandler = XSetErrorHandler(ignoreVanishedWindows);
}

bool prepareBareDisplay(const std::string& display)
{
    ::Display* connection = XOpenDisplay(display.c_str());
    if (connection == nullptr)
        return false;
    // Atoms outlive the connection that made them.
    const char* names[] = {"WM_PROTOCOLS", "WM_TAKE_FOCUS", "WM_DELETE_WINDOW", "_NET_WM_PING", "WM_CHANGE_STATE",
                           "WM_STATE", "_NET_WM_WINDOW_TYPE", "_NET_WM_WINDOW_TYPE_NORMAL", "_NET_WM_STATE",
                           "_NET_WM_STATE_HIDDEN"};
    for (const char* name : names)
        XInternAtom(connection, name, False);
    XCloseDisplay(connection);
    return true;
}
} // namespace linqora::testsupport
