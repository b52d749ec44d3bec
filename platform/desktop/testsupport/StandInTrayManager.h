#pragma once

// For display tests: takes a desktop tray manager's part on the display that
// DISPLAY names, owning the tray selection of its default screen while it
// lives (it docks nothing). The fixture's Xvfb has no tray of its own.

#include <memory>

namespace linqora::desktop::testing
{
class StandInTrayManager
{
public:
    StandInTrayManager();
    ~StandInTrayManager();
    StandInTrayManager(const StandInTrayManager&) = delete;
    StandInTrayManager& operator=(const StandInTrayManager&) = delete;

    // False when the display could not be opened.
    bool running() const;

private:
    struct Connection;
    std::unique_ptr<Connection> connection;
};
} // namespace linqora::desktop::testing
