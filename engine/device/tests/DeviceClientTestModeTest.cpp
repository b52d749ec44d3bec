// Test mode of the slave's device client in this process against
// linqora-driverd serving a simulated Pembrak: the audio watchdog and the
// verdict on the callbacks' timing when the unit stops sending audio (the
// program's own run, pipes included, is engine/program's test).

#include "engine/device/tests/DriverHostSlave.h"

#include <gtest/gtest.h>

#include <fmt/format.h>

namespace linqora::engine_device
{
namespace
{
using namespace driverhost_testing;
using link_testing::Logs;
using linqora::editor_link::testing::pumpMessagesFor;

// The audio watchdog restarts streaming when the unit stops sending audio;
// the callbacks come back when it resumes. In test mode the long gap is a
// failed callback and the verdict is a failure.
TEST(DeviceClientTestMode, StoppedAudioIsRestartedAndFailsTheRun)
{
    Logs logs;
    Slave slave({{}, true, 256});
    ASSERT_TRUE(slave.ready());
    slave.client->start();
    ASSERT_TRUE(pumpMessagesUntil([&] { return slave.client->getCallbackCounter() >= 200; }, 10s));
    ASSERT_EQ(logs.count("info Streaming started! Buffer size = 256"), 1);

    ASSERT_TRUE(expectControl(fmt::format("stop-audio {:x}", kUid)).ok);
    ASSERT_TRUE(pumpMessagesUntil(
        [&] { return logs.has("error Audio callbacks have ceased. Attempting to restart audio streaming."); }, 10s));
    ASSERT_TRUE(pumpMessagesUntil([&] { return logs.count("info Streaming started! Buffer size = 256") >= 2; }, 10s));
    // The unit still sends nothing: the callbacks stay where they are.
    const auto stalled = slave.client->getCallbackCounter();
    pumpMessagesFor(300ms);
    EXPECT_LE(slave.client->getCallbackCounter(), stalled + 1);

    ASSERT_TRUE(expectControl(fmt::format("resume-audio {:x}", kUid)).ok);
    ASSERT_TRUE(pumpMessagesUntil([&] { return slave.client->getCallbackCounter() >= stalled + 200; }, 10s));
    EXPECT_TRUE(slave.client->isStreaming());

    slave.client->close();
    EXPECT_GE(slave.client->getFailedCallbacks(), 1u);
    EXPECT_TRUE(logs.has("error Tests failed! Stopping everything and waiting for quit."));
    EXPECT_TRUE(logs.has("@ buffer size 256"));
    EXPECT_EQ(slave.exitCode.load(), -1);
}
} // namespace
} // namespace linqora::engine_device
