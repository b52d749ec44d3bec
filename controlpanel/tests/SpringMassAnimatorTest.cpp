/*
 * Drives SpringMassAnimator from a hand-stepped timer, so a movement advances only when a test
 * moves the clock. Recorder supplies the step and done callbacks and logs their calls in order.
 * From that log the tests check how a movement begins, is replaced, settles on its target and is
 * dropped on destruction.
 */
#include "controlpanel/SpringMassAnimator.h"
#include "foundation/testing/ManualClock.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace linqora::controlpanel
{
namespace
{
// Keeps positions alone in steps, and positions mixed with endings in events, so order across two
// movements can be compared. The callbacks capture this, so a Recorder must be alive whenever an
// animator can call them.
struct Recorder
{
    std::vector<float> steps;
    std::vector<std::string> events;

    std::function<void(float)> step(const std::string& who)
    {
        return [this, who](float x) {
            steps.push_back(x);
            events.push_back(who + ":" + std::to_string(x));
        };
    }
    std::function<void()> done(const std::string& who)
    {
        return [this, who] { events.push_back(who + ":done"); };
    }
};

void startPointer(SpringMassAnimator& animator, float from, float to, Recorder& r, const std::string& who)
{
    animator.start(from, to, std::make_unique<Mass>(12.0f), std::make_unique<Spring>(3.0f, 7.5f), r.step(who),
                   r.done(who));
}

TEST(SpringMassAnimatorTest, StartWhileMovingFinishesTheOldMovementFirst)
{
    foundation::testing::ManualTimer timer;
    SpringMassAnimator animator(timer.hooks());
    Recorder r;
    startPointer(animator, 0.0f, 100.0f, r, "a");
    timer.advance(SpringMassAnimator::kStepMs);
    // start() reports the starting position itself, so one tick gives two steps.
    ASSERT_EQ(r.steps.size(), 2u);
    r.events.clear();

    startPointer(animator, 50.0f, 10.0f, r, "b");
    // The replaced movement jumps to its target 100 and reports done before the new one reports
    // its own start, 50.
    const std::vector<std::string> expected{"a:" + std::to_string(100.0f), "a:done", "b:" + std::to_string(50.0f)};
    EXPECT_EQ(r.events, expected);
    EXPECT_TRUE(timer.isRunning());
    EXPECT_EQ(timer.periodMs(), SpringMassAnimator::kStepMs);
}

TEST(SpringMassAnimatorTest, EqualStartAndTargetEndsOnTheFirstStep)
{
    foundation::testing::ManualTimer timer;
    SpringMassAnimator animator(timer.hooks());
    Recorder r;
    startPointer(animator, 7.0f, 7.0f, r, "a");
    EXPECT_EQ(r.events, (std::vector<std::string>{"a:" + std::to_string(7.0f)}));
    // The end is found on a tick, not inside start(): the position 7 is reported a second time,
    // then done follows.
    ASSERT_TRUE(timer.advanceToNextTick());
    EXPECT_EQ(r.events, (std::vector<std::string>{"a:" + std::to_string(7.0f), "a:" + std::to_string(7.0f), "a:done"}));
    EXPECT_FALSE(timer.isRunning());
    EXPECT_FALSE(animator.isMoving());
}

TEST(SpringMassAnimatorTest, FirstStepMovesAQuarterOfTheDisplacementAndTheMovementSettles)
{
    struct Case
    {
        float from, to;
    };
    for (const Case c : {Case{0.0f, 100.0f}, Case{388.0f, 0.0f}, Case{-20.0f, 5.0f}})
    {
        SCOPED_TRACE(std::to_string(c.from) + " -> " + std::to_string(c.to));
        foundation::testing::ManualTimer timer;
        SpringMassAnimator animator(timer.hooks());
        Recorder r;
        startPointer(animator, c.from, c.to, r, "a");
        timer.advance(SpringMassAnimator::kStepMs);
        ASSERT_EQ(r.steps.size(), 2u);
        // For 388 to 0 the first step covers a quarter of -388, so the position goes from 388 to
        // 291.
        EXPECT_NEAR(r.steps[1] - c.from, 0.25f * (c.to - c.from), 1e-3f);

        // Bounded: the movement ends by its own test well within 1000 steps.
        for (int i = 0; i < 1000 && timer.isRunning(); ++i)
            timer.advance(SpringMassAnimator::kStepMs);
        EXPECT_FALSE(timer.isRunning());
        // Exact equality, since the last step has to report the target itself and not a value
        // close to it.
        EXPECT_EQ(r.steps.back(), c.to);
        EXPECT_EQ(r.events.back(), "a:done");
    }
}

TEST(SpringMassAnimatorTest, DestructionStopsWithoutCompleting)
{
    foundation::testing::ManualTimer timer;
    Recorder r;
    {
        SpringMassAnimator animator(timer.hooks());
        startPointer(animator, 0.0f, 10.0f, r, "a");
    }
    EXPECT_FALSE(timer.isRunning());
    // The single event is the start position; destroying the animator adds neither a step nor a
    // done.
    EXPECT_EQ(r.events.size(), 1u);
}
} // namespace
} // namespace linqora::controlpanel
