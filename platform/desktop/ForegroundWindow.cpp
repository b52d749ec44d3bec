#include "platform/desktop/ForegroundWindow.h"

#include "platform/os/Processes.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>

#include <mutex>
#include <optional>

namespace linqora::desktop
{
namespace
{
std::mutex queryLock;
ForegroundWindowQuery currentQuery;

// Xlib's error handler is process-wide and its default ends the process; a
// window that closes between the two reads below gives BadWindow, which must
// only mean "cannot tell". The lock keeps two questions from swapping the
// handler under each other.
std::mutex errorHandlerLock;
bool sawXError = false;

int rememberXError(Display*, XErrorEvent*)
{
    sawXError = true;
    return 0;
}

// The first 32-bit item of a property, if the window has it in that type.
std::optional<unsigned long> readCardinal(Display* display, Window window, Atom property, Atom type)
{
    Atom actualType = None;
    int actualFormat = 0;
    unsigned long items = 0;
    unsigned long bytesAfter = 0;
    unsigned char* data = nullptr;
    const int status = XGetWindowProperty(display, window, property, 0, 1, False, type, &actualType, &actualFormat,
                                          &items, &bytesAfter, &data);
    std::optional<unsigned long> value;
    if (status == Success && actualType == type && actualFormat == 32 && items >= 1 && data != nullptr)
        value = *reinterpret_cast<unsigned long*>(data); // format 32 items come as longs
    if (data != nullptr)
        XFree(data);
    return value;
}

ForegroundOwner askDisplay(Display* display)
{
    // Only looked up: a server whose window manager never made the atoms
    // has no active window to tell.
    const Atom activeWindowAtom = XInternAtom(display, "_NET_ACTIVE_WINDOW", True);
    const Atom pidAtom = XInternAtom(display, "_NET_WM_PID", True);
    if (activeWindowAtom == None || pidAtom == None)
        return ForegroundOwner::none;

    const auto active = readCardinal(display, DefaultRootWindow(display), activeWindowAtom, XA_WINDOW);
    if (!active || *active == None)
        return ForegroundOwner::none;
    const auto pid = readCardinal(display, static_cast<Window>(*active), pidAtom, XA_CARDINAL);
    if (!pid || *pid == 0)
        return ForegroundOwner::none;
    return static_cast<os::ProcessId>(*pid) == os::currentProcessId() ? ForegroundOwner::thisProcess
                                                                        : ForegroundOwner::otherProcess;
}

ForegroundOwner queryDisplay(const char* displayName)
{
    Display* display = XOpenDisplay(displayName);
    if (display == nullptr)
        return ForegroundOwner::none;
    ForegroundOwner owner = ForegroundOwner::none;
    {
        const std::lock_guard<std::mutex> lock(errorHandlerLock);
        sawXError = false;
        auto* previous = XSetErrorHandler(rememberXError);
        owner = askDisplay(display);
        XSync(display, False);
        XSetErrorHandler(previous);
        if (sawXError)
            owner = ForegroundOwner::none;
    }
    XCloseDisplay(display);
    return owner;
}
} // namespace

ForegroundOwner queryX11ForegroundWindowOwner()
{
    return queryDisplay(nullptr);
}

ForegroundOwner queryX11ForegroundWindowOwner(const std::string& displayName)
{
    return queryDisplay(displayName.c_str());
}

ForegroundOwner getForegroundWindowOwner()
{
    ForegroundWindowQuery query;
    {
        const std::lock_guard<std::mutex> lock(queryLock);
        query = currentQuery;
    }
    return query ? query() : queryX11ForegroundWindowOwner();
}

ForegroundWindowQuery setForegroundWindowQuery(ForegroundWindowQuery query)
{
    const std::lock_guard<std::mutex> lock(queryLock);
    ForegroundWindowQuery previous = std::move(currentQuery);
    currentQuery = std::move(query);
    return previous;
}
} // namespace linqora::desktop
