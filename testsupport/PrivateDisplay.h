#pragma once

#include <string>

namespace linqora::testsupport
{
// The X server of one display test process: an Xvfb of its own (1280 × 1024,
// 24 bits unless the test asks for another depth, no TCP), so that no other
// test's windows, pointer or keyboard focus meet this one's, and display
// tests run side by side. The server ends with the process, however the
// process ends (it is told when its parent dies).
class PrivateDisplay
{
public:
    // The server's one screen.
    struct Screen
    {
        // Bits per pixel (Xvfb takes 8, 16, 24 and so on): below 16 the
        // screen has no visual that JUCE draws on.
        int depth = 24;
        // Whether the server offers OpenGL (the GLX extension).
        bool glx = true;
    };

    // The screen a display test binary asks for in LINQORA_PRIVATE_DISPLAY
    // (linqora_add_test's DISPLAY, DISPLAY_DEPTH and DISPLAY_WITHOUT_GLX):
    // "1" for the default one, else words apart by blanks, "depth=<bits>"
    // and "glx=no". False, with the reason in `error`, for any other word.
    static bool parseScreen(const std::string& text, Screen& screen, std::string& error);

    // Starts the server on the first free display number from one that
    // depends on the process id, and waits (bounded) until it takes
    // connections. The display (":N"), or "" with the reason in `error`.
    static std::string start(std::string& error, const Screen& screen);
    // The same with the default screen.
    static std::string start(std::string& error);

    // Stops the server started above, if any, and waits for it (bounded).
    static void stop();
};
} // namespace linqora::testsupport
