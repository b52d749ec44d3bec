/*
 * Checks how a trigger in the audio lights a lamp. A TriggerSubscriber turns blocks of samples
 * into one flag that reading clears; TriggerLamp's update takes that flag, notes the time it is
 * given and sets the Led's state. Times are plain numbers passed in, so no test waits.
 */
#include "models/solvenar/editor/shared/TriggerSubscriber.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace linqora::solvenar
{
namespace
{
TEST(TriggerSubscriberTest, AnyNonZeroSampleRaisesTheFlagOnce)
{
    struct Case
    {
        std::vector<float> block;
        bool triggered;
    };
    const Case cases[] = {
        {{0.0f, 0.0f, 0.0f}, false},
        {{0.0f, 0.0f, 1.0f}, true},
        {{-0.5f}, true},
        {{0.0f, std::nanf("")}, true},
        {{}, false},
    };
    for (const auto& c : cases)
    {
        TriggerSubscriber subscriber;
        subscriber.receiveSamples(c.block.data(), static_cast<int>(c.block.size()));
        EXPECT_EQ(subscriber.takeTriggered(), c.triggered);
        EXPECT_FALSE(subscriber.takeTriggered()) << "the flag clears as it is read";
    }
}

TEST(TriggerLampTest, StartsDarkWhateverTheClockReads)
{
    // A reading of 0 or below must not pass for a moment shortly after some earlier trigger.
    for (const int64_t now : {int64_t{0}, int64_t{-1'000'000}, int64_t{1'000'000'000}})
    {
        TriggerLamp lamp;
        widgets::Led led;
        lamp.update(led, now);
        EXPECT_EQ(led.state, 0) << now;
    }
}

TEST(TriggerLampTest, StaysLitForTheLitTimeAfterTheLastTrigger)
{
    TriggerLamp lamp;
    widgets::Led led;
    led.state = 0;
    const float hit = 1.0f;
    lamp.getSubscriber().receiveSamples(&hit, 1);
    // Samples carry no time, so the lit time runs from this update. It includes 1000 + kLitMs - 1
    // and ends at 1000 + kLitMs.
    lamp.update(led, 1000);
    EXPECT_EQ(led.state, TriggerLamp::kLitState);
    lamp.update(led, 1000 + TriggerLamp::kLitMs - 1);
    EXPECT_EQ(led.state, TriggerLamp::kLitState);
    lamp.update(led, 1000 + TriggerLamp::kLitMs);
    EXPECT_EQ(led.state, 0);

    // A new trigger restarts the time from when the lamp takes it.
    lamp.getSubscriber().receiveSamples(&hit, 1);
    lamp.update(led, 5000);
    lamp.getSubscriber().receiveSamples(&hit, 1);
    lamp.update(led, 5050);
    // This is 49 ms past the end of the time begun at 5000, so the lamp is lit only if the second
    // trigger restarted it.
    lamp.update(led, 5050 + TriggerLamp::kLitMs - 1);
    EXPECT_EQ(led.state, TriggerLamp::kLitState);
}

TEST(TriggerLampTest, TheSharedSubscriberIsTheOneItReads)
{
    TriggerLamp lamp;
    widgets::Led led;
    const float hit = 1.0f;
    // The trigger goes in through the shared pointer and must reach the same flag that update
    // takes.
    lamp.getSharedSubscriber()->receiveSamples(&hit, 1);
    lamp.update(led, 0);
    EXPECT_EQ(led.state, TriggerLamp::kLitState);
}
} // namespace
} // namespace linqora::solvenar
