#pragma once

#include <string>

namespace linqora::testsupport
{
// Makes on a bare X server (no window manager) the atoms a window manager
// would have made: JUCE only looks them up and fails when one is missing.
// False when the display cannot be opened.
bool prepareBareDisplay(const std::string& display);

// A window that JUCE asks about (the one with the keyboard focus, say) may
// be gone by the time the question arrives: one of the test's child
// programs closed it. JUCE installs an error handler only in a standalone
// application; without one, Xlib's default ends the process on that
// BadWindow. This one lets BadWindow pass and hands every other error to
// Xlib's default.
void tolerateVanishedWindows();
} // namespace linqora::testsupport
