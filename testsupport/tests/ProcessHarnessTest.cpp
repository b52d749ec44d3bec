/*
 * Tests the process harness and the search for free engine ports against real processes, sockets
 * and files. Shell one-liners act as the children and print text or pids, which a test reads back
 * through output() once waitForOutput() has seen them. Where children are started, the harness's
 * destructor is the final cleanup, and two tests check that no process outlives the harness or its
 * binary. The leftover test starts no process: it makes things by hand between two snapshots and
 * must remove them again before its last comparison.
 */
#include "linqora/testing/ProcessHarness.h"
#include "linqora/testing/ForkedChild.h"
#include "linqora/testing/SystemTestSupport.h"
#include "linqora/testing/TestDirs.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <csignal>
#include <cstdlib>
#include <fstream>
#include <sys/mman.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <netinet/in.h>
#include <arpa/inet.h>
#include <sys/wait.h>
#include <unistd.h>

namespace linqora::testsupport
{
using namespace linqora::testsupport;
using ::testing::HasSubstr;
using ::testing::IsEmpty;
using ::testing::Not;

namespace
{
// Signal 0 delivers nothing and only asks whether the pid exists. A zombie still exists, so false
// means reaped and not merely dead.
bool processExists(pid_t pid) { return ::kill(pid, 0) == 0; }

// Gone, or a zombie waiting for its reaper (reaped here when it is ours).
bool processEnded(pid_t pid)
{
    std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
    std::string text;
    if (!std::getline(stat, text))
        return true;
    // The command stands in parentheses and may itself hold blanks or ')', so the last ')' is the
    // one to search for. In "42 (sh) Z 1" it is at index 6 and the state letter at 8.
    const size_t close = text.rfind(')');
    if (close == std::string::npos || close + 2 >= text.size() || text[close + 2] != 'Z')
        return false;
    // WNOHANG keeps this from blocking. For a process that is not our child the call fails, which
    // does not matter: a zombie has ended either way.
    int status = 0;
    ::waitpid(pid, &status, WNOHANG);
    return true;
}
} // namespace

TEST(ProcessHarness, ChildrenGetOnlyThePrivateEnvironmentAndTheirOutputIsCaptured)
{
    ::setenv("LINQORA_HARNESS_SECRET", "leaks", 1);
    ProcessHarness harness;
    auto child = harness.start("/bin/sh", {"-c", "env; echo to-stderr >&2"}, {{"EXTRA", "given"}});
    ASSERT_NE(child, nullptr);
    EXPECT_EQ(child->waitForExit(), 0);
    // A reader thread collects the output, so the exit alone does not prove that the last text has
    // arrived. The echo runs after env has finished, so once its text is here the whole
    // environment is too.
    ASSERT_TRUE(child->waitForOutput("to-stderr"));
    const std::string output = child->output();
    EXPECT_THAT(output, HasSubstr("XDG_RUNTIME_DIR=" + TestDirs::current().runtime.string()));
    EXPECT_THAT(output, HasSubstr("HOME=" + TestDirs::current().home.string()));
    EXPECT_THAT(output, HasSubstr("EXTRA=given"));
    EXPECT_THAT(output, Not(HasSubstr("LINQORA_HARNESS_SECRET")));
    ::unsetenv("LINQORA_HARNESS_SECRET");
}

TEST(ProcessHarness, ExitCodesAndSignalsAreReported)
{
    ProcessHarness harness;
    auto failing = harness.start("/bin/sh", {"-c", "exit 3"});
    auto sleeping = harness.start("/bin/sleep", {"100"});
    ASSERT_TRUE(failing && sleeping);
    EXPECT_EQ(failing->waitForExit(), 3);
    // Running out of time gives no value and leaves the child running, which the signal below
    // relies on.
    EXPECT_EQ(sleeping->waitForExit(std::chrono::milliseconds(50)), std::nullopt);
    sleeping->signal(SIGTERM);
    EXPECT_EQ(sleeping->waitForExit(), 128 + SIGTERM);
}

TEST(ProcessHarness, EveryProcessOfAChildsGroupIsReapedAtTheEnd)
{
    // Kept outside the inner scope, so that the pids can still be checked after the harness's
    // destructor has run.
    pid_t child = 0;
    pid_t orphan = 0;
    pid_t grandchild = 0;
    {
        ProcessHarness harness;
        // One child keeps running with a grandchild; another leaves an
        // orphan behind when it exits.
        auto running = harness.start("/bin/sh", {"-c", "sleep 100 & echo grandchild $!; wait"});
        auto leaving = harness.start("/bin/sh", {"-c", "sleep 100 & echo orphan $!"});
        ASSERT_TRUE(running && leaving);
        // The newline shows that the whole line is there; without this wait the pid could be
        // missing or cut short when it is parsed below.
        ASSERT_TRUE(running->waitForOutput("\n"));
        ASSERT_TRUE(leaving->waitForOutput("\n"));
        // The orphaned sleep still holds the shell's standard output open, so the exit has to be
        // reported although the output has not ended.
        EXPECT_EQ(leaving->waitForExit(), 0);
        child = running->pid();
        grandchild = std::stoi(running->output().substr(running->output().find(' ') + 1));
        orphan = std::stoi(leaving->output().substr(leaving->output().find(' ') + 1));
        ASSERT_TRUE(processExists(grandchild));
        ASSERT_TRUE(processExists(orphan));
    }
    EXPECT_FALSE(processExists(child));
    EXPECT_TRUE(waitFor([&] { return !processExists(grandchild) && !processExists(orphan); }));
}

// A test binary that ends without unwinding (a library calling exit(), an
// abort) takes the harness's children and theirs with it.
TEST(ProcessHarness, ChildrenDieWithATestBinaryThatEndsWithoutUnwinding)
{
    for (const bool aborts : {false, true})
    {
        SCOPED_TRACE(aborts ? "abort" : "exit");
        int pids[2];
        ASSERT_EQ(::pipe(pids), 0);
        ForkedChild binary([&] {
            ::close(pids[0]);
            auto* harness = new ProcessHarness; // never destroyed, as in a binary that dies
            auto child = harness->start("/bin/sh", {"-c", "sleep 100 & echo $!; wait"});
            if (child == nullptr || !child->waitForOutput("\n"))
                return 1;
            const pid_t grandchild = std::stoi(child->output());
            const pid_t both[2] = {child->pid(), grandchild};
            // A write this small is atomic on a pipe, so the single read in the parent gets both
            // pids together.
            if (::write(pids[1], both, sizeof(both)) != sizeof(both))
                return 2;
            if (aborts)
                std::abort();
            std::exit(3);
        });
        ::close(pids[1]);
        pid_t both[2] = {0, 0};
        ASSERT_EQ(::read(pids[0], both, sizeof(both)), static_cast<ssize_t>(sizeof(both)));
        ::close(pids[0]);
        // 3 differs from the 1 and 2 returned above, so a failed setup is not mistaken for the
        // intended exit.
        EXPECT_EQ(binary.wait(), aborts ? 128 + SIGABRT : 3);
        // These were started by the forked binary, not by this process, so a zombie that its new
        // parent has yet to reap counts as ended.
        for (const pid_t pid : both)
            EXPECT_TRUE(waitFor([&] { return processEnded(pid); })) << "pid " << pid;
    }
}

TEST(ProcessHarness, LogLinesAreWaitedFor)
{
    std::filesystem::create_directories(familyFolder());
    ProcessHarness harness;
    const auto log = familyFolder() / "program_1.log";
    // The delay means that the line is normally written only after the wait has begun.
    auto writer = harness.start("/bin/sh", {"-c", "sleep 0.2; echo 'info the line we want' >> '" + log.string() + "'"});
    ASSERT_NE(writer, nullptr);
    EXPECT_TRUE(waitForLogLine("the line we want"));
    EXPECT_TRUE(waitForFileLine(log, "the line we want"));
    EXPECT_FALSE(waitForLogLine("a line nobody writes", std::chrono::milliseconds(50)));
}

TEST(ProcessHarness, LeftoversAreFound)
{
    const auto before = ResourceSnapshot::take();
    // Taking a snapshot must not itself show up as something left behind.
    EXPECT_THAT(leftBehind(before, ResourceSnapshot::take()), IsEmpty());

    const int memfd = ::memfd_create("left-behind", MFD_CLOEXEC);
    const int socketFd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    const auto path = TestDirs::current().runtime / "stale.sock";
    std::snprintf(address.sun_path, sizeof(address.sun_path), "%s", path.c_str());
    ASSERT_EQ(::bind(socketFd, reinterpret_cast<sockaddr*>(&address), sizeof(address)), 0);
    std::filesystem::create_directories(TestDirs::current().temp / "Linqora_Engine");
    std::ofstream(TestDirs::current().temp / "Linqora_Engine" / "block").put('x');

    const auto left = leftBehind(before, ResourceSnapshot::take());
    auto mentions = [&](const std::string& text) {
        return std::any_of(left.begin(), left.end(), [&](const std::string& entry) { return entry.find(text) != std::string::npos; });
    };
    EXPECT_TRUE(mentions("socket file " + path.string()));
    EXPECT_TRUE(mentions("open socket"));
    EXPECT_TRUE(mentions("memfd:left-behind"));
    EXPECT_TRUE(mentions("shared block"));

    ::close(memfd);
    ::close(socketFd);
    // Closing a bound Unix socket does not remove its file, so that is done by hand.
    std::filesystem::remove(path);
    std::filesystem::remove_all(TestDirs::current().temp / "Linqora_Engine");
    EXPECT_THAT(leftBehind(before, ResourceSnapshot::take()), IsEmpty());
}

TEST(EnginePorts, AFreeMasterPortComesWithItsSlavesPortsFreeAndSkipsATakenOne)
{
    // For port 7000 and 2 slaves this tries 7000, 7010 to 7012 and 7020 to 7022, and stops trying
    // after the first one taken.
    const auto allFree = [](int port, int slaves) {
        bool free = canListenOnLoopback(port);
        for (int slot = 1; slot <= slaves; ++slot)
            for (int offset = 0; offset < 3; ++offset)
                free = free && canListenOnLoopback(port + 10 * slot + offset);
        return free;
    };
    const int port = findFreeEngineMasterPort(2);
    ASSERT_GT(port, 0);
    EXPECT_TRUE(allFree(port, 2));

    // A slave port of that master taken: another master port is chosen.
    const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    ASSERT_GE(fd, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    // Offset 21 is the middle port of the second slave's triple, so a search that looked only at
    // the master's port or at the first port of each triple would miss it.
    address.sin_port = htons(static_cast<uint16_t>(port + 21));
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ASSERT_EQ(::bind(fd, reinterpret_cast<const sockaddr*>(&address), sizeof(address)), 0);
    ASSERT_EQ(::listen(fd, 1), 0);
    // The listener has to stay open during this search, or the same port would be free again.
    const int other = findFreeEngineMasterPort(2);
    ::close(fd);
    EXPECT_GT(other, 0);
    EXPECT_NE(other, port);
}
} // namespace linqora::testsupport
