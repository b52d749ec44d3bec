/*
 * Passes waits and wakes on an atomic word straight to the futex system call. The four public
 * functions differ only in the operation they choose, private to the process or shared between
 * processes, and hand it to two common helpers. System call results are dropped, so a waiter
 * learns what happened only by reading the word again.
 */
#include "platform/os/ThreadFutex.h"

#include <climits>
#include <ctime>
#include <linux/futex.h>
#include <sys/syscall.h>
#include <unistd.h>

namespace linqora::os
{
static_assert(sizeof(std::atomic<uint32_t>) == sizeof(uint32_t) && std::atomic<uint32_t>::is_always_lock_free,
              "the futex word is the atomic's own storage");

namespace
{
// The kernel compares the word with expected as it queues the thread, so a change made just before
// the call is not slept through.
void wait(const std::atomic<uint32_t>& word, uint32_t expected, std::optional<std::chrono::nanoseconds> timeout,
          int operation) noexcept
{
    timespec relative{};
    if (timeout)
    {
        // A negative limit becomes zero, because the kernel rejects a negative time. 1500000000 ns
        // becomes 1 s and 500000000 ns.
        const auto limit = timeout->count() > 0 ? *timeout : std::chrono::nanoseconds(0);
        relative.tv_sec = static_cast<time_t>(limit.count() / 1'000'000'000);
        relative.tv_nsec = static_cast<long>(limit.count() % 1'000'000'000);
    }
    ::syscall(SYS_futex, reinterpret_cast<const uint32_t*>(&word), operation, expected, timeout ? &relative : nullptr,
              nullptr, 0);
}

// INT_MAX is the number of waiters to wake, in effect all of them.
void wakeAll(const std::atomic<uint32_t>& word, int operation) noexcept
{
    ::syscall(SYS_futex, reinterpret_cast<const uint32_t*>(&word), operation, INT_MAX, nullptr, nullptr, 0);
}
} // namespace

void futexWait(const std::atomic<uint32_t>& word, uint32_t expected,
               std::optional<std::chrono::nanoseconds> timeout) noexcept
{
    // Waiter and waker must use the same kind: a private wake does not find a thread sleeping in a
    // shared wait.
    wait(word, expected, timeout, FUTEX_WAIT_PRIVATE);
}

void futexWakeAll(const std::atomic<uint32_t>& word) noexcept { wakeAll(word, FUTEX_WAKE_PRIVATE); }

void sharedFutexWait(const std::atomic<uint32_t>& word, uint32_t expected,
                     std::optional<std::chrono::nanoseconds> timeout) noexcept
{
    wait(word, expected, timeout, FUTEX_WAIT);
}

void sharedFutexWakeAll(const std::atomic<uint32_t>& word) noexcept { wakeAll(word, FUTEX_WAKE); }
} // namespace linqora::os
