#pragma once

// For tests: time that moves only when the test moves it. A ManualClock
// stands in for a nowMs hook (and wakes the threads that wait on it); a
// ManualTimer stands in for TimerHooks and gives each tick at the moment of
// fake time it falls due.

#include "foundation/HookableTimer.h"

#include <atomic>
#include <cstdint>
#include <functional>
#include <mutex>
#include <optional>
#include <utility>
#include <vector>

namespace linqora::foundation::testing
{
class ManualClock
{
public:
    int64_t nowMs() const
    {
        ++reads;
        return now.load();
    }

    // The time, without counting as one of the product's reads.
    int64_t peekMs() const { return now.load(); }

    // The hook to hand to the product.
    std::function<int64_t()> hook()
    {
        return [this] { return nowMs(); };
    }

    // Called after every move, so that a thread waiting for a due time looks
    // at the clock again (e.g. a juce::Thread's notify()).
    void onAdvance(std::function<void()> wake)
    {
        const std::lock_guard<std::mutex> lock(mutex);
        wakers.push_back(std::move(wake));
    }

    void advance(int64_t ms) { set(now.load() + ms); }

    void set(int64_t ms)
    {
        now = ms;
        std::vector<std::function<void()>> toWake;
        {
            const std::lock_guard<std::mutex> lock(mutex);
            toWake = wakers;
        }
        for (auto& wake : toWake)
            wake();
    }

    // How often the product has read the clock. A read counted after a move
    // saw the new time (the count goes up before the time is read); a thread's
    // next read after that one comes after it acted on what it saw.
    int64_t readCount() const { return reads.load(); }

private:
    std::atomic<int64_t> now{0};
    mutable std::atomic<int64_t> reads{0};
    std::mutex mutex;
    std::vector<std::function<void()>> wakers;
};

// One timer on its own fake clock, starting at 0 ms.
class ManualTimer
{
public:
    TimerHooks hooks()
    {
        return {[this](int periodMs, std::function<void()> tick) { start(periodMs, std::move(tick)); },
                [this] { stop(); }};
    }

    int64_t nowMs() const
    {
        const std::lock_guard<std::mutex> lock(mutex);
        return now;
    }

    bool isRunning() const
    {
        const std::lock_guard<std::mutex> lock(mutex);
        return due.has_value();
    }

    // When the next tick falls due; none while stopped.
    std::optional<int64_t> dueMs() const
    {
        const std::lock_guard<std::mutex> lock(mutex);
        return due;
    }

    std::optional<int> periodMs() const
    {
        const std::lock_guard<std::mutex> lock(mutex);
        return due ? std::optional<int>(period) : std::nullopt;
    }

    // Moves time on, giving every tick that falls due on the way at its own
    // moment (the product may stop or restart the timer from the tick).
    void advance(int64_t ms)
    {
        std::unique_lock<std::mutex> lock(mutex);
        const int64_t target = now + ms;
        while (due && *due <= target)
        {
            now = *due;
            due = now + period;
            auto callback = tick;
            lock.unlock();
            callback();
            lock.lock();
        }
        now = target;
    }

    // Moves time to the next tick and gives it; false while stopped.
    bool advanceToNextTick()
    {
        const auto next = dueMs();
        if (! next)
            return false;
        advance(*next - nowMs());
        return true;
    }

private:
    void start(int periodMs, std::function<void()> callback)
    {
        const std::lock_guard<std::mutex> lock(mutex);
        period = periodMs;
        tick = std::move(callback);
        due = now + periodMs;
    }

    void stop()
    {
        const std::lock_guard<std::mutex> lock(mutex);
        due.reset();
    }

    mutable std::mutex mutex;
    int64_t now = 0;
    int period = 0;
    std::optional<int64_t> due;
    std::function<void()> tick;
};
} // namespace linqora::foundation::testing
