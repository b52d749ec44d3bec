#include "platform/kmdf/Semaphore.h"

#include "platform/os/ThreadFutex.h"

namespace linqora::kmdf
{
// A waiter may destroy the object as soon as its wait returns (an event on
// the waiter's stack): the signalling side's last touch of the object is the
// one atomic change that lets the waiter go; the wake after it uses only the
// word's address, which is harmless once the memory is gone (a futex wake of
// an address nobody sleeps on wakes no one, and every sleeper looks at its
// own word again after waking).
namespace
{
using Clock = std::chrono::steady_clock;

// The time left until the deadline (none: no limit); false once it passed.
bool remaining(const std::optional<Clock::time_point>& deadline, std::optional<std::chrono::nanoseconds>& left)
{
    if (!deadline)
    {
        left.reset();
        return true;
    }
    const auto now = Clock::now();
    if (now >= *deadline)
        return false;
    left = *deadline - now;
    return true;
}

std::optional<Clock::time_point> deadlineOf(const std::optional<std::chrono::nanoseconds>& timeout)
{
    if (!timeout)
        return std::nullopt;
    return Clock::now() + *timeout;
}
} // namespace

DeferredWakes::Held& DeferredWakes::held() noexcept
{
    thread_local Held state;
    return state;
}

DeferredWakes::DeferredWakes() { ++held().depth; }

DeferredWakes::~DeferredWakes()
{
    if (--held().depth == 0)
        flush();
}

void DeferredWakes::flush() noexcept
{
    Held& state = held();
    // Only the words' addresses: a woken waiter may have destroyed its
    // semaphore already (see above).
    for (size_t i = 0; i < state.count; ++i)
        os::futexWakeAll(*state.words[i]);
    state.count = 0;
}

bool DeferredWakes::hold(const std::atomic<uint32_t>& word) noexcept
{
    Held& state = held();
    if (state.depth == 0)
        return false;
    for (size_t i = 0; i < state.count; ++i)
        if (state.words[i] == &word)
            return true;
    if (state.count == state.words.size())
        return false;
    state.words[state.count++] = &word;
    return true;
}

size_t DeferredWakes::pending() noexcept { return held().count; }

bool Semaphore::release(int32_t adjustment)
{
    if (adjustment <= 0)
        return false;
    uint32_t state = state_.load(std::memory_order_relaxed);
    for (;;)
    {
        const auto count = static_cast<int32_t>(state & kCountMask);
        if (count > limit_ - adjustment)
            return false;
        // The sleepers' mark goes with the release that wakes them.
        const uint32_t next = static_cast<uint32_t>(count + adjustment);
        if (state_.compare_exchange_weak(state, next, std::memory_order_release, std::memory_order_relaxed))
            break;
    }
    if ((state & kSleepers) != 0 && !DeferredWakes::hold(state_))
        os::futexWakeAll(state_);
    return true;
}

bool Semaphore::wait(std::optional<std::chrono::nanoseconds> timeout)
{
    DeferredWakes::flush();
    const auto deadline = deadlineOf(timeout);
    std::optional<std::chrono::nanoseconds> left;
    uint32_t state = state_.load(std::memory_order_acquire);
    for (;;)
    {
        if ((state & kCountMask) != 0)
        {
            // Other sleepers keep their mark: a later release wakes them.
            if (state_.compare_exchange_weak(state, state - 1, std::memory_order_acquire, std::memory_order_acquire))
                return true;
            continue;
        }
        if (!remaining(deadline, left))
            return false;
        if ((state & kSleepers) == 0 &&
            !state_.compare_exchange_weak(state, state | kSleepers, std::memory_order_acquire,
                                          std::memory_order_acquire))
            continue;
        os::futexWait(state_, state | kSleepers, left);
        state = state_.load(std::memory_order_acquire);
    }
}

int32_t Semaphore::count() const { return static_cast<int32_t>(state_.load(std::memory_order_acquire) & kCountMask); }

void Event::set()
{
    if ((state_.exchange(kSet, std::memory_order_acq_rel) & kSleepers) != 0)
        os::futexWakeAll(state_);
}

void Event::reset() { state_.fetch_and(~kSet, std::memory_order_acq_rel); }

bool Event::isSet() const { return (state_.load(std::memory_order_acquire) & kSet) != 0; }

bool Event::wait(std::optional<std::chrono::nanoseconds> timeout)
{
    DeferredWakes::flush();
    const auto deadline = deadlineOf(timeout);
    std::optional<std::chrono::nanoseconds> left;
    uint32_t state = state_.load(std::memory_order_acquire);
    for (;;)
    {
        if ((state & kSet) != 0)
        {
            if (type_ == Type::Notification)
                return true;
            // One waiter takes a synchronization event.
            if (state_.compare_exchange_weak(state, state & ~kSet, std::memory_order_acq_rel,
                                             std::memory_order_acquire))
                return true;
            continue;
        }
        if (!remaining(deadline, left))
            return false;
        if ((state & kSleepers) == 0 &&
            !state_.compare_exchange_weak(state, state | kSleepers, std::memory_order_acquire,
                                          std::memory_order_acquire))
            continue;
        os::futexWait(state_, state | kSleepers, left);
        state = state_.load(std::memory_order_acquire);
    }
}
} // namespace linqora::kmdf
