#pragma once

// Whether a display's screen can show the framework's windows. JUCE 7 draws
// them through X visuals of 16, 24 or 32 bits only: on a screen without one
// (an 8-bit screen, which some X servers and virtual framebuffers start
// with) it opens no window at all, and every window asked for stays without
// one. The editors ask first, so that they can say why instead of showing
// nothing.
//
// Each question opens a connection of its own, as the foreground query does.

#include <string>

namespace linqora::desktop
{
struct ScreenColours
{
    // Whether the X server answered at all.
    bool answered = false;
    // The default screen's depth in bits.
    int depth = 0;
    // Whether the screen has a visual that the framework draws windows on.
    bool drawable = false;
};

// The default screen of the display named by DISPLAY.
ScreenColours queryScreenColours();
// The same on a named display (":100"); not answered when it cannot be opened.
ScreenColours queryScreenColours(const std::string& displayName);
} // namespace linqora::desktop
