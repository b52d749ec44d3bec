/*
 * Implements the real and the manual clock and holds the one that systemClock() hands out.
 * Durations become 100 ns units by integer division, so 250 ns count as 2.
 */
#include "platform/kmdf/Clock.h"

#include <mutex>
#include <thread>

namespace linqora::kmdf
{
uint64_t SteadyClock::interruptTime() const
{
    const auto now = std::chrono::steady_clock::now().time_since_epoch();
    return static_cast<uint64_t>(std::chrono::duration_cast<std::chrono::nanoseconds>(now).count() / 100);
}

void SteadyClock::delay(std::chrono::nanoseconds duration) { std::this_thread::sleep_for(duration); }

void ManualClock::delay(std::chrono::nanoseconds duration)
{
    advance(duration);
    // A zero or negative pause still gives up the time slice, so a polling loop lets other threads
    // run.
    if (realYield_.count() > 0)
        std::this_thread::sleep_for(realYield_);
    else
        std::this_thread::yield();
}

void ManualClock::advance(std::chrono::nanoseconds duration)
{
    now_.fetch_add(static_cast<uint64_t>(duration.count() / 100), std::memory_order_acq_rel);
}

namespace
{
SteadyClock steadyClock;
std::atomic<Clock*> installed{&steadyClock};
std::mutex installMutex;
std::shared_ptr<Clock> current;
std::shared_ptr<Clock> previous;
} // namespace

Clock& systemClock() { return *installed.load(std::memory_order_acquire); }

void installSystemClock(std::shared_ptr<Clock> clock)
{
    std::lock_guard lock(installMutex);
    previous = std::move(current);
    current = std::move(clock);
    // The pointer is published last, once current owns the clock. Readers take no lock; the
    // release store pairs with their acquire load.
    installed.store(current ? current.get() : &steadyClock, std::memory_order_release);
}
} // namespace linqora::kmdf
