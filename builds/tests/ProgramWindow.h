#pragma once

// The X side of the program tests: finding the program's window and handing
// it keys as a keyboard would, with no window manager in between.

#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/keysym.h>

#include <initializer_list>
#include <string>

namespace linqora::builds::testing
{
// The top-level window whose name is `title`, or none.
inline Window findWindow(Display* display, const std::string& title)
{
    Window root = DefaultRootWindow(display);
    Window parent = 0;
    Window* children = nullptr;
    unsigned int count = 0;
    Window found = 0;
    if (XQueryTree(display, root, &root, &parent, &children, &count) == 0)
        return 0;
    for (unsigned int i = 0; i < count && found == 0; ++i)
    {
        // JUCE names its windows in UTF-8, which XFetchName does not return.
        XTextProperty name{};
        if (XGetWMName(display, children[i], &name) != 0 && name.value != nullptr)
        {
            if (title == reinterpret_cast<const char*>(name.value))
                found = children[i];
            XFree(name.value);
        }
    }
    if (children != nullptr)
        XFree(children);
    return found;
}

// Control with a key, as a keyboard sends them: JUCE takes the modifier from
// the Control key's own press, not from the state bits of the letter's event.
inline void sendControlKey(Display* display, Window window, KeySym key)
{
    struct Event
    {
        int type;
        KeySym sym;
        unsigned int state;
    };
    for (const auto& [type, sym, state] : {Event{KeyPress, XK_Control_L, 0}, Event{KeyPress, key, ControlMask},
                                           Event{KeyRelease, key, ControlMask},
                                           Event{KeyRelease, XK_Control_L, ControlMask}})
    {
        XKeyEvent event{};
        event.type = type;
        event.display = display;
        event.window = window;
        event.root = DefaultRootWindow(display);
        event.time = CurrentTime;
        event.same_screen = True;
        event.keycode = XKeysymToKeycode(display, sym);
        event.state = state;
        XSendEvent(display, window, True, type == KeyPress ? KeyPressMask : KeyReleaseMask,
                   reinterpret_cast<XEvent*>(&event));
    }
    XFlush(display);
}

} // namespace linqora::builds::testing
