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

void futexWait(const std::atomic<uint32_t>& word, uint32_t expected,
               std::optional<std::chrono::nanoseconds> timeout) noexcept
{
    timespec relative{};
    if (timeout)
    {
        const auto wait = timeout->count() > 0 ? *timeout : std::chrono::nanoseconds(0);
        relative.tv_sec = static_cast<time_t>(wait.count() / 1'000'000'000);
        relative.tv_nsec = static_cast<long>(wait.count() % 1'000'000'000);
    }
    ::syscall(SYS_futex, reinterpret_cast<const uint32_t*>(&word), FUTEX_WAIT_PRIVATE, expected,
              timeout ? &relative : nullptr, nullptr, 0);
}

void futexWakeAll(const std::atomic<uint32_t>& word) noexcept
{
    ::syscall(SYS_futex, reinterpret_cast<const uint32_t*>(&word), FUTEX_WAKE_PRIVATE, INT_MAX, nullptr, nullptr,
              0);
}
} // namespace linqora::os
