/*
 * Checks that a scoped clock replaces the wall and steady time for its lifetime, can be nested,
 * and gives back the previous clock when it goes.
 */
#include "editor/components/ComponentClock.h"

#include <gtest/gtest.h>

#include <atomic>

namespace linqora::editor_components
{
namespace
{
TEST(ComponentClock, AScopedClockReplacesEachSideUntilItGoes)
{
    const int64_t realWall = wallClockMs();
    EXPECT_GT(realWall, int64_t{1'600'000'000'000}); // after 2020
    std::atomic<int64_t> wall{5000};
    {
        // An empty function leaves that side alone. The other is called at each reading, so a
        // changed value shows at once.
        ScopedComponentClock clock([&] { return wall.load(); }, {});
        EXPECT_EQ(wallClockMs(), 5000);
        wall = 8000;
        EXPECT_EQ(wallClockMs(), 8000);
        const int64_t before = steadyClockMs();
        EXPECT_GE(steadyClockMs(), before); // the steady side stays real
        {
            ScopedComponentClock inner([] { return int64_t{1}; }, [] { return int64_t{2}; });
            EXPECT_EQ(wallClockMs(), 1);
            EXPECT_EQ(steadyClockMs(), 2);
        }
        EXPECT_EQ(wallClockMs(), 8000);
    }
    // Real time is far above 8000, so this fails if the replacement outlives its scope.
    EXPECT_GE(wallClockMs(), realWall);
}
} // namespace
} // namespace linqora::editor_components
