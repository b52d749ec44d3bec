#pragma once

// Which process owns the window the user is working in. The pop-ups close
// when another program comes to the front; every one of them asks through
// getForegroundWindowOwner, so tests replace one function and never need a
// window manager.
//
// The default asks the X server: the root window's _NET_ACTIVE_WINDOW names
// the active window (a window manager keeps it), and that window's
// _NET_WM_PID its process. Each question opens a connection of its own, so
// the answer never waits on, or disturbs, the connection JUCE draws through.

#include <functional>
#include <string>

namespace linqora::desktop
{
enum class ForegroundOwner
{
    // No display, no active window, or one whose process cannot be told.
    none,
    thisProcess,
    otherProcess
};

using ForegroundWindowQuery = std::function<ForegroundOwner()>;

// Asks the process-wide query (the X server unless a test replaced it).
ForegroundOwner getForegroundWindowOwner();

// Replaces the process-wide query and answers the one it replaced; an empty
// function puts the default back.
ForegroundWindowQuery setForegroundWindowQuery(ForegroundWindowQuery query);

// The default: the X server of $DISPLAY.
ForegroundOwner queryX11ForegroundWindowOwner();
// The same on a named display (":100"); none when it cannot be opened.
ForegroundOwner queryX11ForegroundWindowOwner(const std::string& displayName);

// Replaces the query while it lives (tests).
class ScopedForegroundWindowQuery
{
public:
    explicit ScopedForegroundWindowQuery(ForegroundWindowQuery query)
        : previous(setForegroundWindowQuery(std::move(query)))
    {
    }
    ~ScopedForegroundWindowQuery() { setForegroundWindowQuery(std::move(previous)); }
    ScopedForegroundWindowQuery(const ScopedForegroundWindowQuery&) = delete;
    ScopedForegroundWindowQuery& operator=(const ScopedForegroundWindowQuery&) = delete;

private:
    ForegroundWindowQuery previous;
};
} // namespace linqora::desktop
