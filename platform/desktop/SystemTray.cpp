#include "platform/desktop/SystemTray.h"

#include <X11/Xlib.h>

#include <string>

namespace linqora::desktop
{
bool isSystemTrayAvailable()
{
    Display* display = XOpenDisplay(nullptr);
    if (display == nullptr)
        return false;
    const std::string selection = "_NET_SYSTEM_TRAY_S" + std::to_string(DefaultScreen(display));
    // Only look the atom up: no tray manager has ever run when it does not exist.
    const Atom atom = XInternAtom(display, selection.c_str(), True);
    const bool owned = atom != None && XGetSelectionOwner(display, atom) != None;
    XCloseDisplay(display);
    return owned;
}
} // namespace linqora::desktop
