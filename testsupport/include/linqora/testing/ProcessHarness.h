#pragma once

// The process harness that end-to-end tests share: start programs with a
// private environment, wait for a condition, an output line or a log line
// with a deadline, and make sure that every process is gone and nothing is
// left behind when the test ends.
//
//   ProcessHarness harness;                       // reaps everything it started
//   const auto before = ResourceSnapshot::take();
//   auto host = harness.start(driverHostPath, {"--unit", "pembrak:1234"});
//   ASSERT_TRUE(host->waitForOutput("serving"));
//   ...
//   host->signal(SIGTERM);
//   EXPECT_EQ(host->waitForExit(), 0);
//   EXPECT_THAT(leftBehind(before, ResourceSnapshot::take()), ::testing::IsEmpty());
//
// Every child runs in a process group of its own, with standard input from
// /dev/null and standard output and error captured together. The harness
// makes the test process a subreaper, so that grandchildren orphaned by a
// child that died are still reaped; its destructor sends SIGKILL to every
// group it started and reaps every process of those groups.

#include "linqora/testing/WaitFor.h"

#include <sys/types.h>

#include <chrono>
#include <condition_variable>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

namespace linqora::testsupport
{
inline constexpr std::chrono::milliseconds kProcessDeadline = kWaitDeadline;

class ChildProcess
{
public:
    ~ChildProcess();
    ChildProcess(const ChildProcess&) = delete;
    ChildProcess& operator=(const ChildProcess&) = delete;

    pid_t pid() const { return pid_; }
    // Standard output and error so far.
    std::string output() const;
    bool waitForOutput(std::string_view text, std::chrono::milliseconds timeout = kProcessDeadline) const;
    // The exit code, 128 + the signal for a killed process; none when it is
    // still running at the deadline.
    std::optional<int> waitForExit(std::chrono::milliseconds timeout = kProcessDeadline);
    bool hasExited();
    void signal(int signalNumber) const;
    // SIGKILL to its group, then reaped.
    void kill();

private:
    friend class ProcessHarness;
    ChildProcess() = default;
    void readOutput();

    pid_t pid_ = -1;
    int outputFd_ = -1;
    std::thread reader_;
    mutable std::mutex mutex_;
    mutable std::condition_variable changed_;
    std::string output_;
    bool outputEnded_ = false; // the reader met the end of the child's output
    std::optional<int> exitCode_;
};

class ProcessHarness
{
public:
    ProcessHarness();
    ~ProcessHarness();
    ProcessHarness(const ProcessHarness&) = delete;
    ProcessHarness& operator=(const ProcessHarness&) = delete;

    // The environment a child gets: PATH, LANG and this test's private HOME,
    // XDG_CONFIG_HOME, XDG_RUNTIME_DIR and TMPDIR; nothing else of the
    // test's own environment.
    static std::map<std::string, std::string> privateEnvironment();

    // Null (with a gtest failure) when the program cannot be started.
    // `environment` adds to or replaces the private environment's entries.
    std::shared_ptr<ChildProcess> start(const std::filesystem::path& program, const std::vector<std::string>& arguments,
                                        const std::map<std::string, std::string>& environment = {});

    // SIGKILL to every group started, then every process of them reaped.
    void killAll();

private:
    std::vector<std::shared_ptr<ChildProcess>> children_;
};

// The live children of `parent` (zombies left out) whose command line, its
// arguments joined by blanks, holds `commandLineText` (any, when empty). /proc
// is not private to a network namespace: other tests' engines show there too,
// so a test picks its own processes by their parent.
std::vector<pid_t> liveChildrenOf(pid_t parent, std::string_view commandLineText = {});

// Waits until a line containing `text` appears in the file.
bool waitForFileLine(const std::filesystem::path& file, std::string_view text,
                     std::chrono::milliseconds timeout = kProcessDeadline);
// The same over every "*.log" file of the family folder.
bool waitForLogLine(std::string_view text, std::chrono::milliseconds timeout = kProcessDeadline);
// The text of every "*.log" file of the family folder.
std::string familyLogText();

// What a test may leave behind: socket files in its private runtime and
// temporary folders, this process's open sockets and memfds, the engine's
// shared blocks ($TMPDIR/Linqora_Engine) and the entries of /dev/shm (named
// semaphores and other blocks; machine-wide, so tests that run beside others
// pass a filter to leftBehind).
struct ResourceSnapshot
{
    std::set<std::string> socketFiles;
    std::set<std::string> openSockets;
    std::set<std::string> openMemfds;
    std::set<std::string> engineBlocks;
    std::set<std::string> sharedMemory;

    static ResourceSnapshot take();
};

// Everything in `after` that was not in `before`, one text per thing
// ("socket file /…/driver.sock", "memfd …"); entries of /dev/shm only when
// `sharedMemoryFilter` accepts their names (none given: none, since other
// tests running at the same time create entries there).
std::vector<std::string> leftBehind(const ResourceSnapshot& before, const ResourceSnapshot& after,
                                    const std::function<bool(const std::string&)>& sharedMemoryFilter = {});
} // namespace linqora::testsupport
