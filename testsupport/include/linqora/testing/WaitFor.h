#pragma once

// The one poll-with-deadline wait of the tests: a test waits for the
// condition it needs, never for a fixed time, and never for longer than its
// deadline.
//
//   ASSERT_TRUE(waitFor([&] { return server.clients() == 2; }));
//   ASSERT_TRUE(waitFor([&] { return done.load(); }, 2s, 1ms));
//
// A zero poll interval yields instead of sleeping, for waits on another
// thread's next step that must not add a millisecond each.

#include <chrono>
#include <functional>
#include <thread>

namespace linqora::testsupport
{
inline constexpr std::chrono::milliseconds kWaitDeadline{15000};
inline constexpr std::chrono::milliseconds kWaitPollInterval{5};

// True as soon as the condition holds; false when it still does not at the
// deadline.
inline bool waitFor(const std::function<bool()>& condition, std::chrono::milliseconds timeout = kWaitDeadline,
                    std::chrono::microseconds pollInterval = kWaitPollInterval)
{
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    while (!condition())
    {
        if (std::chrono::steady_clock::now() >= deadline)
            return false;
        if (pollInterval.count() > 0)
            std::this_thread::sleep_for(pollInterval);
        else
            std::this_thread::yield();
    }
    return true;
}
} // namespace linqora::testsupport
