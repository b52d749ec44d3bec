/*
 * Runs SlaveProcessConnector against a fake slave program and checks the command line it builds,
 * its watch over the child's heartbeats, and how the child's end is reported. A test that launches
 * the fake slave first writes a configuration file named after the unit's uid, and the arguments
 * the program received are read back from a second file named the same way. Listener calls arrive
 * while messages are pumped, so the supervision tests pump while they wait instead of sleeping.
 */
#include "engine/app/SlaveProcessConnector.h"

#include "editor/core/link/testsupport/LinkTestSupport.h"

#include <gtest/gtest.h>

#include <juce_events/juce_events.h>

#include <csignal>
#include <cstdlib>
#include <fstream>
#include <sstream>

namespace linqora::engine_app
{
using namespace linqora::editor_link::testing;

namespace
{
std::string tempFolder()
{
    const char* temp = std::getenv("TMPDIR");
    return temp != nullptr ? temp : "/tmp";
}

// Tells the fake slave of a unit what to do.
void configureFakeSlave(uint64_t uid, const std::string& config)
{
    // The uid is written in hex without a prefix: 0x1a2b gives fake-slave-1a2b.conf. The temporary
    // stream closes at the end of the statement, so the file is complete before the slave starts.
    std::ofstream(tempFolder() + "/fake-slave-" + fmt::format("{:x}", uid) + ".conf") << config;
}

std::vector<std::string> fakeSlaveStarts(uint64_t uid)
{
    std::ifstream file(tempFolder() + "/fake-slave-" + fmt::format("{:x}", uid) + ".starts");
    std::vector<std::string> lines;
    std::string line;
    // Cuts after the first space. A line without one is kept whole, since npos + 1 wraps to 0. A
    // missing file gives an empty list, which lets a caller poll until the slave has started.
    while (std::getline(file, line))
        lines.push_back(line.substr(line.find(' ') + 1)); // without the pid
    return lines;
}

bool processGone(int pid)
{
    // Signal 0 delivers nothing and only checks that the process exists. A zombie still exists, so
    // ESRCH also means that the child was reaped.
    return ::kill(pid, 0) != 0 && errno == ESRCH;
}

class EndListener : public foundation::SafeChangeListener
{
public:
    void changeListenerCallback(foundation::SafeChangeBroadcaster*) override { ++ends; }
    int ends = 0;
};

struct CommandLineCase
{
    // Becomes part of the test's name, so it may hold only letters, digits and underscores and has
    // to differ between cases.
    const char* name;
    bool testMode;
    std::optional<int64_t> testDuration;
    std::string expectedTail;
};

class SlaveCommandLine : public ::testing::TestWithParam<CommandLineCase>
{
};

TEST_P(SlaveCommandLine, IsThePathThenTheUnitsPairs)
{
    const auto& c = GetParam();
    // The path contains a space on purpose: as one string it needs quotes, as one element of the
    // argument vector it must not have them. The uid comes out in lower-case hex with its prefix,
    // the other numbers in decimal.
    const SlaveProcessConnector connector(0x1A2B, 8, 128, 46010, c.testMode, c.testDuration, "LQ0x3",
                                          "/opt/linqora/linqora engine");
    const std::string pairs = "uid=0x1a2b productType=8 bufferSize=128 heartbeatTransmitInterval=5000 "
                              "baseServerPort=46010 sharedMemoryId=LQ0x3"
                              + c.expectedTail;
    EXPECT_EQ(connector.getCommandLine(), "\"/opt/linqora/linqora engine\" " + pairs);

    // The child's argument vector carries the same pairs, the path unquoted.
    std::vector<std::string> expected{"/opt/linqora/linqora engine"};
    // No pair contains white space, so splitting at blanks gives exactly one argument per pair.
    std::istringstream words(pairs);
    for (std::string word; words >> word;)
        expected.push_back(word);
    EXPECT_EQ(connector.getArguments(), expected);
}

// A duration counts only in test mode: 60 is dropped in the second case and appended in the third.
INSTANTIATE_TEST_SUITE_P(Modes, SlaveCommandLine,
                         ::testing::Values(CommandLineCase{"Normal", false, std::nullopt, ""},
                                           CommandLineCase{"DurationWithoutTestMode", false, 60, ""},
                                           CommandLineCase{"TestModeWithDuration", true, 60,
                                                           " testMode=1 testDuration=60"},
                                           CommandLineCase{"TestModeOnly", true, std::nullopt, " testMode=1"}),
                         [](const auto& info) { return std::string(info.param.name); });

class SlaveSupervision : public ::testing::Test
{
protected:
    std::unique_ptr<SlaveProcessConnector> makeConnector(uint64_t uid, SlaveSupervisionTiming timing = fastTiming())
    {
        auto connector = std::make_unique<SlaveProcessConnector>(uid, 33, 256, 46010, false, std::nullopt, "LQ0x1",
                                                                 LINQORA_FAKE_SLAVE_PATH, timing);
        // The listener is a member of the fixture, so it outlives the connector a test keeps as a
        // local.
        connector->addChangeListener(&listener);
        return connector;
    }

    // The last value is how many milliseconds the destructor waits for the child before killing
    // it, as the "within 200 ms" message in a later test shows for a value of 200.
    static SlaveSupervisionTiming fastTiming() { return {20, 300, 5000}; }

    // Declared first, so that JUCE's message handling is up before the other members and goes down
    // after them.
    juce::ScopedJuceInitialiser_GUI juce;
    LogCapture log;
    EndListener listener;
};

TEST_F(SlaveSupervision, TheChildGetsTheCommandLineAndItsEndIsReportedOnce)
{
    configureFakeSlave(0x1a2b, "mode=exit\nexitCode=3\n");
    auto connector = makeConnector(0x1a2b);
    ASSERT_TRUE(connector->start());
    EXPECT_GT(connector->getProcessId(), 0);
    EXPECT_EQ(log.count("Launching new slave process. Command line: '" + connector->getCommandLine() + "'"), 1);

    ASSERT_TRUE(pumpMessagesUntil([&] { return listener.ends == 1; }));
    // Gives a second report the time to arrive; the count would then be 2.
    pumpMessagesFor(100ms);
    EXPECT_EQ(listener.ends, 1);
    EXPECT_EQ(log.count("Slave process is no longer running for 1a2b"), 1);

    const auto arguments = connector->getArguments();
    std::string line;
    // Element 0 is the program's path, which the fake slave's record does not include.
    for (size_t i = 1; i < arguments.size(); ++i)
        line += (i > 1 ? " " : "") + arguments[i];
    EXPECT_EQ(fakeSlaveStarts(0x1a2b), std::vector<std::string>{line});

    // Has to be read before reset(), which destroys the connector.
    const int pid = connector->getProcessId();
    connector.reset();
    EXPECT_EQ(log.count("Slave process exited with status: 3"), 1);
    EXPECT_TRUE(processGone(pid)); // reaped, not a zombie
}

TEST_F(SlaveSupervision, ALateHeartbeatResetsTheCountAndTwoSilentWindowsKill)
{
    configureFakeSlave(0x77, "mode=sleep\n");
    auto connector = makeConnector(0x77);
    ASSERT_TRUE(connector->start());
    // The first heartbeat is what arms the watch; the next test shows that without it nothing is
    // killed.
    connector->heartbeatReceived();

    const std::string warning = "One heartbeat has failed to arrive from slave process 77";
    const std::string termination = "Terminating slave process 77. 2 heartbeats in a row have failed to arrive.";
    ASSERT_TRUE(pumpMessagesUntil([&] { return log.count(warning) == 1; }));
    connector->heartbeatReceived(); // late, but before the second window ended

    ASSERT_TRUE(pumpMessagesUntil([&] { return listener.ends == 1; }));
    // The first silent window warns, the late heartbeat sets the count back to zero, the next
    // silent window warns again, and the one after it terminates. Without the reset the second
    // window would have terminated the slave after a single warning.
    EXPECT_EQ(log.count(warning), 2);
    EXPECT_EQ(log.count(termination), 1);
    EXPECT_EQ(log.count("Slave process is no longer running for 77"), 1);
}

TEST_F(SlaveSupervision, ASlaveThatNeverSentAHeartbeatIsNotKilledByTheWatch)
{
    configureFakeSlave(0x78, "mode=sleep\n");
    auto connector = makeConnector(0x78, {20, 100, 200});
    ASSERT_TRUE(connector->start());
    // Longer than the three times added up (20 + 100 + 200 = 320 ms), so a watch that was running
    // would have acted by now.
    pumpMessagesFor(400ms);
    EXPECT_EQ(listener.ends, 0);
    EXPECT_EQ(log.count("One heartbeat"), 0);

    // Destroying it waits a bounded time, then kills and reaps the slave.
    const int pid = connector->getProcessId();
    connector.reset();
    EXPECT_EQ(log.count("Slave process 78 did not end within 200 ms. Killing it."), 1);
    EXPECT_TRUE(processGone(pid));
}

TEST_F(SlaveSupervision, AProgramThatCannotBeStartedLeavesNoTimers)
{
    SlaveProcessConnector connector(0x79, 33, 256, 46010, false, std::nullopt, "LQ0x1",
                                    tempFolder() + "/no-such-program", fastTiming());
    connector.addChangeListener(&listener);
    EXPECT_FALSE(connector.start());
    EXPECT_EQ(connector.getProcessId(), -1);
    // A timer left running by the failed start would get its chance to report an end here.
    pumpMessagesFor(100ms);
    EXPECT_EQ(listener.ends, 0);
}

TEST(SlaveProcessConnectorFactory, StartsTheSlaveItCreates)
{
    juce::ScopedJuceInitialiser_GUI juce;
    configureFakeSlave(0x80, "mode=exit\n");
    SlaveProcessConnectorFactory factory(LINQORA_FAKE_SLAVE_PATH, {20, 300, 5000});
    auto connector = factory.create(0x80, 2, 64, 46020, true, 5, "LQ0x2");
    EXPECT_EQ(connector->getUid(), 0x80u);
    EXPECT_EQ(connector->getBasePort(), 46020);
    // The factory has already started the slave, so there is no start() call. The child records
    // its arguments in its own time, hence the polling, and front() below needs a non-empty list.
    ASSERT_TRUE(waitUntil([] { return ! fakeSlaveStarts(0x80).empty(); }));
    EXPECT_EQ(fakeSlaveStarts(0x80).front(), "uid=0x80 productType=2 bufferSize=64 heartbeatTransmitInterval=5000 "
                                             "baseServerPort=46020 sharedMemoryId=LQ0x2 testMode=1 testDuration=5");
}
} // namespace
} // namespace linqora::engine_app
