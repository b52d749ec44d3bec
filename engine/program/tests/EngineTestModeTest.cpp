// linqora-engine in test mode: a slave's command line with "testMode=1
// testDuration=10" against linqora-driverd serving a simulated Pembrak, with
// no master anywhere. The run ends by itself and its verdict is the exit code.

#include "editor/core/link/VostrelIpcMessages.h"
#include "engine/program/EngineSlaveApplication.h"

#include "platform/driverhost/testsupport/ControlTestSupport.h"

#include "linqora/testing/ProcessHarness.h"
#include "linqora/testing/SystemTestSupport.h"
#include "linqora/testing/TestDirs.h"
#include "linqora/testing/TimedRun.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <fmt/format.h>

#include <juce_core/juce_core.h>

#include <unistd.h>

#include <csignal>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace linqora::engine_program
{
namespace
{
namespace fs = std::filesystem;
using linqora::testsupport::ProcessHarness;
using linqora::testsupport::canListenOnLoopback;
using linqora::testsupport::countOf;
using linqora::testsupport::readFile;
using ::testing::HasSubstr;
using ::testing::IsEmpty;
using ::testing::Not;

// The driver host's unit argument, the control command and the log file name use this number in
// bare hex ("5eed1e"), while the slave's own argument adds "0x". All of them must name the same
// unit, or the slave finds no device and the test reads the wrong log.
constexpr uint64_t kUid = 0x5EED1E;

// Three consecutive free ports for the slave's servers.
int findFreeBasePort()
{
    // The process id spreads the starting point so that test processes running side by side probe
    // different triples first: pid 1234 gives 52000 + 234 * 3 = 52702. Stepping by 3 keeps the
    // candidate triples from overlapping.
    for (int base = 52000 + static_cast<int>(::getpid() % 500) * 3; base < 64000; base += 3)
        if (canListenOnLoopback(base) && canListenOnLoopback(base + 1) && canListenOnLoopback(base + 2))
            return base;
    // No free triple was found; the caller's ASSERT_GT turns this value into a test failure.
    return -1;
}

// A port nobody listens on: the master is not there.
int closedPort()
{
    // Listening on port 0 lets the system pick a free port. The probe closes when the function
    // returns, so the number handed back has no listener behind it any more.
    juce::StreamingSocket probe;
    if (! probe.createListener(0, "127.0.0.1"))
        return -1;
    return probe.getBoundPort();
}

// Each case starts a driver host and then a slave, optionally breaks a pipe while it runs, waits
// for the slave to exit and reads the result from its exit code and log. What the processes left
// behind is compared last, after the harness has gone out of scope.
TEST(EngineTestMode, RunsUnattendedAndEndsWithItsVerdict)
{
    struct Case
    {
        const char* name;
        // Null lets the run last its full testDuration; it also selects which set of log lines is
        // expected further down.
        const char* stopPipe;  // control command once the pipes run, or none
        // The status as a parent process sees it, which keeps the low eight bits: -1 arrives as
        // 255.
        int exitCode;
        const char* verdict;
    };
    const Case cases[] = {
        {"everything runs: exit 0", nullptr, 0, "info Tests succeeded @ buffer size 256"},
        {"the unit's bulk link falls silent: exit -1", "mute-bulk", 255,
         "error Tests failed! Stopping everything and waiting for quit."},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        // A callback late by more than the driver's longest transfer fails the
        // run: a timing test, judged strictly and made again only when the
        // machine stole CPU time (testsupport's runTimed), up to five times.
        linqora::testsupport::runTimed(5, [&] {
            // The process id in the name ties shared resources to this test process, for example
            // "LQ0xd1234" for pid 4660. The filter below relies on it to tell them from those of
            // other processes.
            const std::string sharedMemoryId = fmt::format("LQ0xd{:x}", ::getpid());
            const auto ours = [&](const std::string& name) { return name.find(sharedMemoryId) != std::string::npos; };
            const fs::path logFile =
                linqora::testsupport::familyFolder() / fmt::format("slave_process_PB_uid_{:x}.log", kUid);
            // Both cases and any repeated attempt use the same uid and so the same log path. A log
            // left in place could satisfy the wait for the pipe count line before the new slave
            // has written anything.
            fs::remove(logFile);
            const auto before = linqora::testsupport::ResourceSnapshot::take();
            {
                ProcessHarness harness;
                auto host = harness.start(LINQORA_DRIVER_HOST, {"--unit", fmt::format("pembrak:{:x}", kUid)});
                // A failing ASSERT returns from this lambda and not from the test body; the
                // harness is still destroyed on the way out.
                ASSERT_NE(host, nullptr);
                ASSERT_TRUE(host->waitForOutput("linqora-driverd: serving")) << host->output();

                const int basePort = findFreeBasePort();
                ASSERT_GT(basePort, 0);
                const int masterPort = closedPort();
                ASSERT_GT(masterPort, 0);
                // bufferSize and testDuration reappear in the expected log lines ("@ buffer size
                // 256", "after 10 seconds"), so change them together. The closed port makes the
                // master connection fail, which the log must also show.
                auto slave = harness.start(LINQORA_ENGINE,
                                           {fmt::format("uid=0x{:x}", kUid), "productType=33", "bufferSize=256",
                                            "heartbeatTransmitInterval=5000",
                                            fmt::format("baseServerPort={}", basePort),
                                            "sharedMemoryId=" + sharedMemoryId, "testMode=1", "testDuration=10"},
                                           {{editor_link::VostrelIpcMessages::kEngineMasterPortVariable, std::to_string(masterPort)}});
                ASSERT_NE(slave, nullptr);

                if (c.stopPipe != nullptr)
                {
                    // The first count line shows that the pipes are running. Muting the link
                    // before that would exercise a failed start instead of a pipe that stops
                    // working.
                    ASSERT_TRUE(linqora::testsupport::waitForFileLine(logFile, "Async TX/RX count: ")) << readFile(logFile);
                    const auto reply =
                        linqora::driverhost::testing::control(fmt::format("{} {:x} on", c.stopPipe, kUid));
                    ASSERT_TRUE(reply.ok) << reply.error;
                }

                // Thirty seconds leave room for start-up and shut-down around the ten-second run.
                // No value means the slave did not exit in that time, so this is asserted before
                // the code is dereferenced.
                const auto exitCode = slave->waitForExit(std::chrono::seconds(30));
                ASSERT_TRUE(exitCode.has_value()) << readFile(logFile);

                const auto log = readFile(logFile);
                EXPECT_EQ(*exitCode, c.exitCode) << readFile(logFile);
                EXPECT_THAT(log, HasSubstr("Could not connect to master!"));
                EXPECT_THAT(log, HasSubstr("In test mode! Will keep audio streaming running, and will start async "
                                           "now!"));
                EXPECT_THAT(log, HasSubstr(c.verdict));
                EXPECT_THAT(log, Not(HasSubstr("Failed callbacks"))) << "every callback in time";
                EXPECT_THAT(log, HasSubstr("About to shutdown. Goodbye!"));
                if (c.stopPipe == nullptr)
                {
                    // Each branch expects its own way of ending and rules out the other one, so a
                    // run that ends for the wrong reason fails even if its exit code matches.
                    EXPECT_THAT(log, HasSubstr("Stopping test mode after 10 seconds"));
                    EXPECT_THAT(log, Not(HasSubstr("At least one pipe has stopped working")));
                    // A pipe check every second of the ten.
                    EXPECT_GE(countOf(log, "info Async TX/RX count: "), 8);
                    EXPECT_THAT(log, HasSubstr("Switching to sporadic test transmission mode"));
                }
                else
                {
                    EXPECT_THAT(log, HasSubstr("error At least one pipe has stopped working. Quitting!"));
                    EXPECT_THAT(log, Not(HasSubstr("Stopping test mode after")));
                }

                // The driver host outlives the slave, so the slave's shut-down still has its
                // driver; after SIGTERM the host must exit with 0.
                host->signal(SIGTERM);
                EXPECT_EQ(host->waitForExit(), 0) << host->output();
            }
            EXPECT_FALSE(fs::exists(fs::path(std::getenv("TMPDIR")) / "Linqora_Engine" / sharedMemoryId));
            EXPECT_THAT(linqora::testsupport::leftBehind(before, linqora::testsupport::ResourceSnapshot::take(), ours),
                        IsEmpty());
        });
    }
}
} // namespace
} // namespace linqora::engine_program
