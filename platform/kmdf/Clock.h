#pragma once

// Clock: the kernel's interrupt-time clock and its relative delays, behind one
// seam so that tests can control time.
//
//  - interruptTime(): 100-nanosecond units since an arbitrary start, as the
//    kernel's interrupt time (the driver multiplies by 100 for nanoseconds).
//  - delay(d): waits d (the kernel's relative delay of a thread).
//  - systemClock() is the installed clock (the real steady clock unless a test
//    installs another); installSystemClock() swaps it, for tests, before any
//    device exists.
//  - ManualClock: time moves only when a test advances it; delay(d) advances
//    it by d at once and yields the real thread for a short moment, so that
//    a polling loop ("check every 1 ms until drained") lets other threads run
//    without spinning hot.

#include <atomic>
#include <chrono>
#include <cstdint>
#include <memory>

namespace linqora::kmdf
{
class Clock
{
public:
    virtual ~Clock() = default;
    virtual uint64_t interruptTime() const = 0; // 100 ns units
    virtual void delay(std::chrono::nanoseconds duration) = 0;
};

class SteadyClock : public Clock
{
public:
    uint64_t interruptTime() const override;
    void delay(std::chrono::nanoseconds duration) override;
};

class ManualClock : public Clock
{
public:
    explicit ManualClock(uint64_t start = 0, std::chrono::nanoseconds realYield = std::chrono::microseconds(100))
        : now_(start), realYield_(realYield)
    {
    }

    uint64_t interruptTime() const override { return now_.load(std::memory_order_acquire); }
    void delay(std::chrono::nanoseconds duration) override;

    void advance(std::chrono::nanoseconds duration);
    void set(uint64_t interruptTime) { now_.store(interruptTime, std::memory_order_release); }

private:
    std::atomic<uint64_t> now_;
    std::chrono::nanoseconds realYield_;
};

Clock& systemClock();
// Installs a clock (null restores the steady clock). The previous clock stays
// alive until the next install, so a late reader never sees a freed clock.
void installSystemClock(std::shared_ptr<Clock> clock);
} // namespace linqora::kmdf
