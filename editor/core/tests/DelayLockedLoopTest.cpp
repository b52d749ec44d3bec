#include "editor/core/DelayLockedLoop.h"

#include <gtest/gtest.h>

namespace linqora::editor_core::testing
{
TEST(DelayLockedLoop, DoesNothingBeforeItsFirstResetAndCountsABlockAsWrittenAtItsTime)
{
    DelayLockedLoop clock;
    EXPECT_EQ(clock.update(5.0, 128), 0.0);
    EXPECT_EQ(clock.positionAt(5.0).frame, 0);
    EXPECT_FALSE(clock.snapshot().valid);

    clock.reset(48000.0, 128);
    EXPECT_EQ(clock.update(5.0, 128), 5.0);
    const auto& s = clock.snapshot();
    EXPECT_TRUE(s.valid);
    EXPECT_EQ(s.nStart, 128);
    EXPECT_EQ(s.nNext, 256);
    EXPECT_DOUBLE_EQ(s.tNext, 5.0 + 128.0 / 48000.0);
    // At the block's own time its frames are written; half a period later
    // half the next block is due.
    EXPECT_EQ(clock.positionAt(5.0).frame, 128);
    const StreamPosition half = clock.positionAt(5.0 + 64.0 / 48000.0);
    EXPECT_NEAR(half.asDouble(), 192.0, 1e-6);
}

TEST(DelayLockedLoop, FollowsARegularClockExactlyAndFlagsOnlyAJumpOfThreePeriods)
{
    const double period = 128.0 / 48000.0;
    for (const double late : {0.5, 2.9, 3.01})
    {
        SCOPED_TRACE(late);
        DelayLockedLoop clock;
        clock.reset(48000.0, 128);
        double t = 10.0;
        for (int k = 0; k < 100; ++k, t += period)
            EXPECT_NEAR(clock.update(t, 128), t, 1e-9);
        EXPECT_FALSE(clock.hasJumped());
        clock.update(t + late * period, 128);
        EXPECT_EQ(clock.hasJumped(), late >= 3.0);
        // Filtered: the late block's start is where it was expected.
        EXPECT_NEAR(clock.snapshot().tStart, t, 1e-9);
        clock.reset(48000.0, 128);
        EXPECT_FALSE(clock.hasJumped());
    }
}

TEST(DelayLockedLoop, ConvergesOnAClockThatRunsOffItsNominalRate)
{
    // Blocks of 128 at 48 kHz, but every one 0.1 % early: the filtered period
    // comes to the true one.
    const double truePeriod = 128.0 / 48000.0 / 1.001;
    DelayLockedLoop clock;
    clock.reset(48000.0, 128);
    clock.setBandwidth(1.0);
    double t = 1.0;
    for (int k = 0; k < 20000; ++k, t += truePeriod)
        clock.update(t, 128);
    const auto& s = clock.snapshot();
    EXPECT_NEAR(s.tNext - s.tStart, truePeriod, truePeriod * 1e-6);
    EXPECT_NEAR(s.tStart, t - truePeriod, 1e-6);
}
} // namespace linqora::editor_core::testing
