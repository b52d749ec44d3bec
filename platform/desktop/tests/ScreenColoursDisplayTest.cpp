#include "platform/desktop/ScreenColours.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace linqora::desktop
{
namespace
{
// One source for the fixture's screens: LINQORA_SCREEN_DEPTH bits, the cases
// under LINQORA_SCREEN_SUITE.

// A screen of 24 bits has visuals of its own depth to draw on, one of 8 none
// of 16, 24 or 32.
TEST(LINQORA_SCREEN_SUITE, TheFixturesScreenTellsItsDepthAndWhetherWindowsDrawOnIt)
{
    const char* name = std::getenv("DISPLAY");
    ASSERT_NE(name, nullptr);
    for (const auto& colours : {queryScreenColours(), queryScreenColours(name)})
    {
        EXPECT_TRUE(colours.answered);
        EXPECT_EQ(colours.depth, LINQORA_SCREEN_DEPTH);
        EXPECT_EQ(colours.drawable, LINQORA_SCREEN_DEPTH >= 16);
    }
}

// A display no server serves answers nothing, and claims no screen.
TEST(LINQORA_SCREEN_SUITE, ADisplayWithoutAServerAnswersNothing)
{
    const auto colours = queryScreenColours(":65535");
    EXPECT_FALSE(colours.answered);
    EXPECT_EQ(colours.depth, 0);
    EXPECT_FALSE(colours.drawable);
}
} // namespace
} // namespace linqora::desktop
