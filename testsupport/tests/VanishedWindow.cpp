// Xlib's macros would clash with JUCE's headers: this file includes nothing
// else.
#include <X11/Xlib.h>

namespace linqora::testsupport
{
bool askAboutAVanishedWindow();

// Returns false only when no display can be opened; true means the query was sent, not that it
// succeeded. Xlib's default error handler ends the process, so a caller that wants to continue
// needs its own handler installed.
bool askAboutAVanishedWindow()
{
    ::Display* connection = XOpenDisplay(nullptr);
    if (connection == nullptr)
        return false;
    const Window window = XCreateSimpleWindow(connection, DefaultRootWindow(connection), 0, 0, 10, 10, 0, 0, 0);
    // The server handles one connection's requests in order, so the window is gone when XQueryTree
    // asks about it.
    XDestroyWindow(connection, window);
    Window root = 0;
    Window parent = 0;
    Window* children = nullptr;
    unsigned int count = 0;
    XQueryTree(connection, window, &root, &parent, &children, &count);
    XSync(connection, False);
    // Stays null when the query fails.
    if (children != nullptr)
        XFree(children);
    XCloseDisplay(connection);
    return true;
}
} // namespace linqora::testsupport
