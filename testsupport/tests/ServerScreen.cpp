// Xlib's macros would clash with JUCE's headers: this file includes nothing
// else.
#include <X11/Xlib.h>

#include <string>

namespace linqora::testsupport
{
bool askAboutTheScreen(const std::string& display, int& depth, bool& glx);

bool askAboutTheScreen(const std::string& display, int& depth, bool& glx)
{
    ::Display* connection = XOpenDisplay(display.c_str());
    if (connection == nullptr)
        return false;
    depth = DefaultDepth(connection, DefaultScreen(connection));
    int opcode = 0;
    int event = 0;
    int error = 0;
    glx = XQueryExtension(connection, "GLX", &opcode, &event, &error) != 0;
    XCloseDisplay(connection);
    return true;
}
} // namespace linqora::testsupport
