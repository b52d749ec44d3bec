#pragma once

#include <string>

namespace linqora::testsupport
{
// The X server of one display test process: an Xvfb of its own (1280 × 1024,
// 24 bits, no TCP), so that no other test's windows, pointer or keyboard
// focus meet this one's, and display tests run side by side. The server ends
// with the process, however the process ends (it is told when its parent
// dies).
class PrivateDisplay
{
public:
    // Starts the server on the first free display number from one that
    // depends on the process id, and waits (bounded) until it takes
    // connections. The display (":N"), or "" with the reason in `error`.
    static std::string start(std::string& error);

    // Stops the server started above, if any, and waits for it (bounded).
    static void stop();
};
} // namespace linqora::testsupport
