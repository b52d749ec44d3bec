#include "platform/desktop/SystemTray.h"
#include "platform/desktop/testsupport/StandInTrayManager.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

namespace linqora::desktop
{
namespace
{
// The fixture's Xvfb has no window manager and no tray.
TEST(SystemTray, IsAvailableExactlyWhileATrayManagerOwnsItsSelection)
{
    EXPECT_FALSE(isSystemTrayAvailable());
    {
        testing::StandInTrayManager manager;
        ASSERT_TRUE(manager.running());
        EXPECT_TRUE(isSystemTrayAvailable());
    }
    // The selection has no owner once its window is gone.
    EXPECT_FALSE(isSystemTrayAvailable());
}

TEST(SystemTray, IsNotAvailableWithoutADisplay)
{
    const std::string saved = std::getenv("DISPLAY") != nullptr ? std::getenv("DISPLAY") : "";
    ::setenv("DISPLAY", ":65534", 1);
    EXPECT_FALSE(isSystemTrayAvailable());
    ::setenv("DISPLAY", saved.c_str(), 1);
}
} // namespace
} // namespace linqora::desktop
