#pragma once

#include <juce_events/juce_events.h>

#include <cstdint>
#include <functional>
#include <utility>

namespace linqora::foundation
{
// How one of the product's own periods (a reconnect cycle, a delayed write) is
// timed. Empty, it is a juce::Timer on the message thread; a test hands in its
// own start and stop (foundation/testing/ManualClock.h) and gives the tick
// itself when its fake time passes the period, so that it never waits for the
// period on the real clock.
struct TimerHooks
{
    // (Re)starts the timer: the first tick one period from now, then one a
    // period until stop. Called from any thread, as juce::Timer allows.
    std::function<void(int periodMs, std::function<void()> tick)> start;
    std::function<void()> stop;
};

// A repeating timer that is a juce::Timer unless its hooks say otherwise.
class HookableTimer : private juce::Timer
{
public:
    HookableTimer(TimerHooks timerHooks, std::function<void()> onTick)
        : hooks(std::move(timerHooks)), tick(std::move(onTick))
    {
    }

    ~HookableTimer() override { stop(); }

    void start(int periodMs)
    {
        if (hooks.start)
            hooks.start(periodMs, [this] { tick(); });
        else
            startTimer(periodMs);
    }

    void stop()
    {
        if (hooks.stop)
            hooks.stop();
        else
            stopTimer();
    }

private:
    void timerCallback() override { tick(); }

    const TimerHooks hooks;
    const std::function<void()> tick;

    JUCE_DECLARE_NON_COPYABLE(HookableTimer)
};
} // namespace linqora::foundation
