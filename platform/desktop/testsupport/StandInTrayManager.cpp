/*
 * Plays a tray manager by giving a tiny, never mapped window the default screen's tray selection
 * while the object lives. Without a display it owns nothing and running() answers false.
 */
#include "platform/desktop/testsupport/StandInTrayManager.h"

#include <X11/Xlib.h>

#include <string>

namespace linqora::desktop::testing
{
struct StandInTrayManager::Connection
{
    Display* display = nullptr;
    Window window = 0;
};

StandInTrayManager::StandInTrayManager() : connection(std::make_unique<Connection>())
{
    connection->display = XOpenDisplay(nullptr);
    if (connection->display == nullptr)
        return;
    Display* display = connection->display;
    const std::string selection = "_NET_SYSTEM_TRAY_S" + std::to_string(DefaultScreen(display));
    connection->window = XCreateSimpleWindow(display, DefaultRootWindow(display), 0, 0, 1, 1, 0, 0, 0);
    XSetSelectionOwner(display, XInternAtom(display, selection.c_str(), False), connection->window, CurrentTime);
    // Waits until the server has handled the requests, so a query on another connection already
    // sees the owner.
    XSync(display, False);
}

StandInTrayManager::~StandInTrayManager()
{
    if (connection->display == nullptr)
        return;
    // Destroying the owning window also gives up the selection.
    XDestroyWindow(connection->display, connection->window);
    XCloseDisplay(connection->display);
}

bool StandInTrayManager::running() const
{
    return connection->display != nullptr;
}
} // namespace linqora::desktop::testing
