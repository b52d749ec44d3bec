/*
 * Runs real child processes, mostly short shell scripts, and checks how they are started, polled,
 * waited for and killed. A child's end is reported once, as its exit code or as 128 plus the
 * signal that ended it; whoever sees it first reaps the child, and later calls find it gone. One
 * test changes the signal setup of the test process itself to show that a child does not inherit
 * it, and then undoes the change.
 */
#include "platform/os/Processes.h"

#include "linqora/testing/ProcessHarness.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <string>

namespace linqora::os
{
namespace
{

ProcessId spawnShell(const std::string& script)
{
    // Stays -1 when the start fails, which callers can check before they use the id.
    ProcessId child = -1;
    EXPECT_EQ(spawnProcess("/bin/sh", {"sh", "-c", script}, child), 0) << script;
    return child;
}

// Polls until the child has ended; -1 when it is still running at the deadline.
int pollUntilEnded(ProcessId child)
{
    int exitCode = -1;
    // The poll that sees the end also reaps the child and fills in the exit code, so the loop must
    // stop at the first answer other than Running.
    linqora::testsupport::waitFor([&] { return pollChild(child, exitCode) != ChildState::Running; });
    return exitCode;
}
} // namespace

TEST(Processes, AChildsExitCodeIsWhatItExitedWithOr128PlusItsSignal)
{
    struct Case
    {
        const char* script;
        int exitCode;
    };
    // In a shell, $$ is its own process id: the last script ends itself with SIGTERM (15), which
    // gives 143.
    const Case cases[] = {{"exit 0", 0}, {"exit 7", 7}, {"exit 255", 255}, {"kill -TERM $$", 128 + SIGTERM}};
    for (const auto& c : cases)
    {
        const ProcessId child = spawnShell(c.script);
        ASSERT_GT(child, 0);
        EXPECT_EQ(pollUntilEnded(child), c.exitCode) << c.script;
        int exitCode = -1;
        EXPECT_EQ(pollChild(child, exitCode), ChildState::Gone) << "reaped twice: " << c.script;
    }

    const ProcessId child = spawnShell("exit 3");
    int exitCode = -1;
    EXPECT_TRUE(waitForChild(child, exitCode));
    EXPECT_EQ(exitCode, 3);
    EXPECT_FALSE(waitForChild(child, exitCode));
}

TEST(Processes, AKilledChildEndsAndIsGoneOnceReaped)
{
    // With exec the shell becomes the sleep, so the kill hits the sleeper itself and leaves no
    // process behind for 30 seconds.
    const ProcessId child = spawnShell("exec sleep 30");
    ASSERT_GT(child, 0);
    int exitCode = -1;
    EXPECT_EQ(pollChild(child, exitCode), ChildState::Running);
    EXPECT_EQ(exitCode, -1) << "a running child has no exit code";
    // Signal 0 sends nothing and only asks whether the process exists.
    EXPECT_EQ(::kill(child, 0), 0);

    killProcess(child);
    EXPECT_TRUE(waitForChild(child, exitCode));
    EXPECT_EQ(exitCode, 128 + SIGKILL);
    EXPECT_EQ(pollChild(child, exitCode), ChildState::Gone);
    // An ended child that nobody has reaped would still answer here, so this shows that the wait
    // took it away.
    EXPECT_NE(::kill(child, 0), 0) << "reaped, yet still there";
}

TEST(Processes, AChildGetsTheNullDeviceNoOtherHandlesAndDefaultSignals)
{
    // A handle that would be inherited if nothing closed it.
    const int open = ::open("/dev/zero", O_RDONLY);
    ASSERT_GE(open, 0);

    // Blocked and ignored here; the child must see neither.
    sigset_t terminate;
    sigemptyset(&terminate);
    sigaddset(&terminate, SIGTERM);
    ASSERT_EQ(pthread_sigmask(SIG_BLOCK, &terminate, nullptr), 0);
    ASSERT_NE(::signal(SIGTERM, SIG_IGN), SIG_ERR);

    struct Case
    {
        std::string script;
        int exitCode;
    };
    // The scripts look at standard input, at the handle opened above by its number, and at
    // SIGTERM. An ignored or blocked signal is passed on through exec, so without a reset the last
    // script would outlive its kill and exit with 1.
    const Case cases[] = {
        {"[ \"$(readlink /proc/self/fd/0)\" = /dev/null ]", 0},
        {"[ ! -e /proc/self/fd/" + std::to_string(open) + " ]", 0},
        {"kill -TERM $$; exit 1", 128 + SIGTERM},
    };
    for (const auto& c : cases)
        EXPECT_EQ(pollUntilEnded(spawnShell(c.script)), c.exitCode) << c.script;

    ::signal(SIGTERM, SIG_DFL);
    pthread_sigmask(SIG_UNBLOCK, &terminate, nullptr);
    ::close(open);
}

TEST(Processes, AMissingExecutableIsAnErrorAndNoChild)
{
    ProcessId child = -1;
    // The failure comes back as the call's own error, not as a child that starts and then exits
    // with a code.
    EXPECT_EQ(spawnProcess("/nonexistent/linqora-program", {"linqora-program"}, child), ENOENT);
    EXPECT_EQ(child, -1);
    // Never looked up through PATH.
    EXPECT_NE(spawnProcess("sh", {"sh", "-c", "exit 0"}, child), 0);
}

TEST(Processes, TheOwnExecutableIsThisTestProgram)
{
    const auto path = ownExecutablePath();
    ASSERT_FALSE(path.empty());
    EXPECT_EQ(path.front(), '/');
    // Only the part after the last slash is compared, so the build folder does not matter.
    EXPECT_EQ(path.substr(path.rfind('/') + 1), "os_tests");
}
} // namespace linqora::os
