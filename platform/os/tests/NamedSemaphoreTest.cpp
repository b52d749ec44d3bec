/*
 * Tries out a counting semaphore that processes share by name: posts and waits across a fork,
 * deadlines, interruption by signals, the life of a name, and errors. Tests that create a
 * semaphore hold its name in a SemaphoreName, which clears that name before and after use. Timed
 * waits and tries answer posted, timed out or failed, with the error number in a separate
 * argument, while opening and posting return the error number itself.
 */
#include "platform/os/NamedSemaphore.h"

#include "linqora/testing/ForkedChild.h"

#include <gtest/gtest.h>

#include <pthread.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <csignal>
#include <string>
#include <thread>

namespace linqora::os
{
namespace
{
using Result = NamedSemaphore::WaitResult;
using namespace std::chrono_literals;

// A name no other test process uses, removed again when the test ends.
class SemaphoreName
{
public:
    explicit SemaphoreName(const char* what) : name("LinqoraOsTest_" + std::to_string(::getpid()) + "_" + what)
    {
        // A crashed run whose process id has come round again may have left this name. Opening it
        // would then bring its old count along, since a starting count applies to a new semaphore
        // only.
        NamedSemaphore::unlink(name);
    }
    ~SemaphoreName() { NamedSemaphore::unlink(name); }
    const std::string name;
};

// For checks that need the result but not the error number.
Result tryWait(NamedSemaphore& semaphore)
{
    int error = 0;
    return semaphore.tryWait(error);
}
} // namespace

TEST(NamedSemaphore, APostInOneProcessEndsTheWaitInAnother)
{
    const SemaphoreName toChild("toChild");
    const SemaphoreName toParent("toParent");
    NamedSemaphore down;
    NamedSemaphore up;
    // Both exist with a count of 0 before the fork, so it does not matter which process runs
    // first.
    ASSERT_EQ(down.openOrCreate(toChild.name, 0, 0600), 0);
    ASSERT_EQ(up.openOrCreate(toParent.name, 0, 0600), 0);

    // The child opens both by name only, waits for the parent's post and answers it.
    linqora::testsupport::ForkedChild child([&] {
        NamedSemaphore in;
        NamedSemaphore out;
        // Each step that fails has its own exit code, which is how the parent learns where the
        // child stopped.
        if (in.openOrCreate(toChild.name, 0, 0600) != 0 || out.openOrCreate(toParent.name, 0, 0600) != 0)
            return 1;
        int error = 0;
        // The bound turns a lost post into a failure instead of a test that hangs.
        if (in.waitUntil(std::chrono::steady_clock::now() + 10s, error) != Result::Posted)
            return 2;
        return out.post() == 0 ? 0 : 3;
    });

    // The child posts only after it has been posted to, so nothing can be here yet.
    EXPECT_EQ(tryWait(up), Result::TimedOut) << "answered before the post";
    ASSERT_EQ(down.post(), 0);
    int error = 0;
    EXPECT_EQ(up.waitUntil(std::chrono::steady_clock::now() + 10s, error), Result::Posted);
    EXPECT_EQ(child.wait(), 0);
}

TEST(NamedSemaphore, ATimedWaitEndsAtItsDeadlineAndNotBefore)
{
    const SemaphoreName name("deadline");
    NamedSemaphore semaphore;
    ASSERT_EQ(semaphore.openOrCreate(name.name, 0, 0600), 0);

    // The lower bound is exact, as a wait must not end early; the upper one leaves 2 seconds for a
    // busy machine.
    for (const auto limit : {1ms, 50ms, 200ms})
    {
        const auto start = std::chrono::steady_clock::now();
        int error = 0;
        EXPECT_EQ(semaphore.waitUntil(start + limit, error), Result::TimedOut) << limit.count();
        const auto waited = std::chrono::steady_clock::now() - start;
        EXPECT_GE(waited, limit);
        EXPECT_LT(waited, limit + 2s) << "the deadline was not kept";
    }

    // A deadline already past still takes a post that is there, at once.
    ASSERT_EQ(semaphore.post(), 0);
    int error = 0;
    // The count has to be tried before the deadline is judged: the post made above is taken here,
    // and the next call finds none.
    EXPECT_EQ(semaphore.waitUntil(std::chrono::steady_clock::now() - 1s, error), Result::Posted);
    EXPECT_EQ(semaphore.waitUntil(std::chrono::steady_clock::now() - 1s, error), Result::TimedOut);
    // A zero time point is the clock's epoch: it must count as past, not as a wait without a
    // limit.
    EXPECT_EQ(semaphore.waitUntil(std::chrono::steady_clock::time_point{}, error), Result::TimedOut);
}

TEST(NamedSemaphore, SignalsThatInterruptATimedWaitNeitherEndNorFailIt)
{
    // SIGUSR2 would end the process by default, so it needs a handler, even an empty one.
    // SA_RESTART is not set, so a blocked wait can come back with EINTR.
    struct sigaction action{};
    action.sa_handler = [](int) {};
    sigemptyset(&action.sa_mask);
    ASSERT_EQ(::sigaction(SIGUSR2, &action, nullptr), 0);

    const SemaphoreName name("interrupted");
    NamedSemaphore semaphore;
    ASSERT_EQ(semaphore.openOrCreate(name.name, 0, 0600), 0);

    constexpr auto kLimit = 300ms;
    // Only this flag is read while the waiter runs. The result and the time waited are plain
    // variables, read after the join.
    std::atomic<bool> done{false};
    Result result = Result::Failed;
    std::chrono::steady_clock::duration waited{};
    std::thread waiter([&] {
        const auto start = std::chrono::steady_clock::now();
        int error = 0;
        result = semaphore.waitUntil(start + kLimit, error);
        waited = std::chrono::steady_clock::now() - start;
        done = true;
    });
    // Interrupts it over and over until the wait has ended by itself.
    const auto giveUp = std::chrono::steady_clock::now() + 10s;
    // About 150 signals fit into the 300 ms wait. The 10 second limit stops the signals only; the
    // join below still waits for the thread.
    while (! done && std::chrono::steady_clock::now() < giveUp)
    {
        // The handle stays valid until the join, even when the thread's function has just
        // returned.
        pthread_kill(waiter.native_handle(), SIGUSR2);
        std::this_thread::sleep_for(2ms);
    }
    waiter.join();
    EXPECT_EQ(result, Result::TimedOut);
    EXPECT_GE(waited, kLimit);
}

TEST(NamedSemaphore, AnExistingNameIsOpenedWithItsCountAndOutlivesItsUnlink)
{
    const SemaphoreName name("count");
    NamedSemaphore first;
    ASSERT_EQ(first.openOrCreate(name.name, 2, 0600), 0);
    NamedSemaphore second;
    // The count given here is not applied: the semaphore exists.
    ASSERT_EQ(second.openOrCreate(name.name, 5, 0600), 0);
    // Both handles draw on one count of 2, so the third try finds nothing. Had the 5 been applied,
    // it would have succeeded.
    EXPECT_EQ(tryWait(second), Result::Posted);
    EXPECT_EQ(tryWait(first), Result::Posted);
    EXPECT_EQ(tryWait(second), Result::TimedOut);

    EXPECT_TRUE(NamedSemaphore::unlink(name.name));
    EXPECT_FALSE(NamedSemaphore::unlink(name.name)) << "removed twice";
    // Open handles go on working; the name is free for a new semaphore.
    ASSERT_EQ(first.post(), 0);
    EXPECT_EQ(tryWait(second), Result::Posted);
    NamedSemaphore fresh;
    // The same name now leads to a separate semaphore: the post to the old one below must not show
    // up in it.
    ASSERT_EQ(fresh.openOrCreate(name.name, 0, 0600), 0);
    ASSERT_EQ(first.post(), 0);
    EXPECT_EQ(tryWait(fresh), Result::TimedOut);
}

TEST(NamedSemaphore, FailuresAreReportedAsErrorNumbers)
{
    NamedSemaphore closed;
    int error = 0;
    // A handle that was never opened answers EBADF from each of these calls instead of blocking.
    EXPECT_EQ(closed.post(), EBADF);
    EXPECT_EQ(closed.wait(), EBADF);
    EXPECT_EQ(closed.waitUntil(std::chrono::steady_clock::now(), error), Result::Failed);
    EXPECT_EQ(error, EBADF);

    // A name with a slash inside is none the system takes.
    NamedSemaphore bad;
    EXPECT_NE(bad.openOrCreate("Linqora/OsTest", 0, 0600), 0);
    EXPECT_FALSE(bad.isOpen());
}
} // namespace linqora::os
