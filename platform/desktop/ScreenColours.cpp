/*
 * Opens a short-lived connection to a display, reads its default screen's depth and searches that
 * screen's visuals for one that windows can be drawn on. When the connection fails, the result
 * keeps its defaults.
 */
#include "platform/desktop/ScreenColours.h"

#include <X11/Xlib.h>
#include <X11/Xutil.h>

namespace linqora::desktop
{
namespace
{
// JUCE 7's choice (its XWindowSystem's display visuals): any visual of 16 or
// 24 bits, or a TrueColor one of 32.
bool drawsOn(const XVisualInfo& visual)
{
    return visual.depth == 16 || visual.depth == 24 || (visual.depth == 32 && visual.c_class == TrueColor);
}

ScreenColours queryDisplay(const char* displayName)
{
    ScreenColours colours;
    Display* display = XOpenDisplay(displayName);
    if (display == nullptr)
        return colours;
    colours.answered = true;
    const int screen = DefaultScreen(display);
    colours.depth = DefaultDepth(display, screen);
    XVisualInfo wanted{};
    wanted.screen = screen;
    int count = 0;
    // The mask makes the screen number the only criterion, so visuals of every depth are listed. A
    // null list leaves drawable false.
    if (XVisualInfo* visuals = XGetVisualInfo(display, VisualScreenMask, &wanted, &count))
    {
        // One suitable visual is enough, whatever the default depth.
        for (int i = 0; i < count && ! colours.drawable; ++i)
            colours.drawable = drawsOn(visuals[i]);
        XFree(visuals);
    }
    XCloseDisplay(display);
    return colours;
}
} // namespace

ScreenColours queryScreenColours()
{
    return queryDisplay(nullptr);
}

ScreenColours queryScreenColours(const std::string& displayName)
{
    return queryDisplay(displayName.c_str());
}
} // namespace linqora::desktop
