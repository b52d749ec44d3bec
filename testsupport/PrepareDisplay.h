#pragma once

#include <string>

namespace linqora::testsupport
{
// Makes on a bare X server (no window manager) the atoms a window manager
// would have made: JUCE only looks them up and fails when one is missing.
// False when the display cannot be opened.
bool prepareBareDisplay(const std::string& display);
} // namespace linqora::testsupport
