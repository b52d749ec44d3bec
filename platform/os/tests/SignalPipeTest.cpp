/*
 * Checks that a watched signal turns into something a poll loop can see: after the signal, the
 * read end of a pipe is readable until it is drained. Signals come from the process itself and
 * from a shell it starts. Each signal number has one watch at a time; ending the watch restores
 * the default action and frees the number, so every test ends its watches.
 */
#include "platform/os/SignalPipe.h"

#include "platform/os/Processes.h"

#include <gtest/gtest.h>

#include <poll.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <string>

namespace linqora::os
{
namespace
{
// Whether the read end has something within the limit. The signal itself
// interrupts the poll; that is no answer.
bool readable(int readEnd, int limitMs)
{
    // Fixed once, so that a poll restarted after an interruption waits only for the time left.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(limitMs);
    for (;;)
    {
        pollfd entry{readEnd, POLLIN, 0};
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
        // Kept at 0 or more, because poll takes a negative limit as a wait without end.
        const int result = ::poll(&entry, 1, static_cast<int>(std::max<long long>(0, left.count())));
        if (result == 1)
            return (entry.revents & POLLIN) != 0;
        // A result of 0 means the time is up; errno counts only when poll has failed, and only
        // EINTR goes round again.
        if (result == 0 || errno != EINTR)
            return false;
    }
}

// Reads the installed handler without changing it, as sigaction is given no new action.
void (*currentHandler(int signalNumber))(int)
{
    struct sigaction action{};
    ::sigaction(signalNumber, nullptr, &action);
    return action.sa_handler;
}
} // namespace

TEST(SignalPipe, ASignalFromThisOrAnotherProcessMakesThePipeReadable)
{
    const int readEnd = watchSignal(SIGUSR1);
    ASSERT_GE(readEnd, 0);
    // A limit of 0 looks once and does not wait.
    EXPECT_FALSE(readable(readEnd, 0));

    ASSERT_EQ(::raise(SIGUSR1), 0);
    ASSERT_TRUE(readable(readEnd, 10000));
    drainSignalPipe(readEnd);
    EXPECT_FALSE(readable(readEnd, 0)) << "drained, yet still readable";

    // Two signals before the loop looks: one readable pipe, drained at once.
    ::raise(SIGUSR1);
    ::raise(SIGUSR1);
    // Takes whatever both signals left; a drain that stopped after one could leave the pipe
    // readable.
    drainSignalPipe(readEnd);
    EXPECT_FALSE(readable(readEnd, 0));

    ProcessId sender = -1;
    // This signal arrives at a time of its own, unlike a raised one, hence the long limit on the
    // wait below.
    const auto script = "kill -USR1 " + std::to_string(currentProcessId());
    ASSERT_EQ(spawnProcess("/bin/sh", {"sh", "-c", script}, sender), 0);
    EXPECT_TRUE(readable(readEnd, 10000)) << "the other process's signal did not arrive";
    int exitCode = -1;
    EXPECT_TRUE(waitForChild(sender, exitCode));
    EXPECT_EQ(exitCode, 0);

    unwatchSignal(SIGUSR1);
}

TEST(SignalPipe, OneWatchPerSignalAndTheDefaultActionComesBack)
{
    const int first = watchSignal(SIGUSR2);
    ASSERT_GE(first, 0);
    EXPECT_NE(currentHandler(SIGUSR2), SIG_DFL);
    // The refusal must leave the first watch in place, which the single unwatch below then ends.
    EXPECT_EQ(watchSignal(SIGUSR2), -1) << "watched twice";

    unwatchSignal(SIGUSR2);
    EXPECT_EQ(currentHandler(SIGUSR2), SIG_DFL);

    // Free again for a new watch.
    const int second = watchSignal(SIGUSR2);
    EXPECT_GE(second, 0);
    unwatchSignal(SIGUSR2);

    // Signal numbers run from 1 to NSIG - 1, so these lie just outside either end and beyond.
    for (const int notASignal : {0, -1, NSIG, NSIG + 5})
        EXPECT_EQ(watchSignal(notASignal), -1) << notASignal;
}
} // namespace linqora::os
