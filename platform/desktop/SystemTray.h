#pragma once

// Whether the desktop has a system tray: some program owns the tray
// manager's selection (_NET_SYSTEM_TRAY_S<screen>) on the default screen of
// the display named by DISPLAY. Without one, a tray icon would be a bare
// window of its own on the screen, so callers show none.

namespace linqora::desktop
{
// False as well when no display can be opened. Asks the X server each time:
// a tray manager may come or go while a program runs.
bool isSystemTrayAvailable();
} // namespace linqora::desktop
