// Client processes of a driver host in this process (echo driver): a client
// killed with its requests outstanding gets its handles cleaned up and
// closed, as the kernel does for a process that dies, while another client
// goes on; and a process cannot watch another process's handles.

#include "platform/driverhost/tests/HostTestSupport.h"
#include "platform/win32io/DeviceDiscovery.h"

#include "linqora/testing/ProcessHarness.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <csignal>

namespace linqora::driverhost
{
using namespace linqora;
using namespace linqora::driverhost;
using namespace testing;
using ::testing::IsEmpty;

TEST(CrossProcess, AKilledClientsHandlesAreCleanedUpAndTheOtherClientGoesOn)
{
    LogCapture log;
    EchoHost unit;
    const std::string path = unit.addUnit(0x1234);
    const auto before = linqora::testsupport::ResourceSnapshot::take();
    {
        linqora::testsupport::ProcessHarness harness;
        auto first = harness.start(LINQORA_TEST_CLIENT, {"echo-hold", path});
        auto second = harness.start(LINQORA_TEST_CLIENT, {"echo-hold", path});
        ASSERT_TRUE(first && second);
        // Each saw what the driver wrote into its lent shared buffer.
        ASSERT_TRUE(first->waitForOutput("ready driver")) << first->output();
        ASSERT_TRUE(second->waitForOutput("ready driver")) << second->output();
        EXPECT_EQ(unit.host->openHandles().size(), 2u);

        first->kill();
        EXPECT_TRUE(linqora::testsupport::waitFor([] { return EchoDriverState::instance().count("close \\held") == 1; }));
        EXPECT_EQ(EchoDriverState::instance().count("cleanup \\held"), 1u);
        EXPECT_TRUE(linqora::testsupport::waitFor([&] { return unit.host->openHandles().size() == 1; }));
        EXPECT_TRUE(log.contains("the client has gone"));
        EXPECT_FALSE(second->hasExited());

        auto third = harness.start(LINQORA_TEST_CLIENT, {"echo", path});
        ASSERT_NE(third, nullptr);
        EXPECT_EQ(third->waitForExit(), 0);
        EXPECT_TRUE(third->waitForOutput("echo ping"));

        // An orderly end: the held requests come back through the client's port.
        second->signal(SIGTERM);
        EXPECT_EQ(second->waitForExit(), 0) << second->output();
        EXPECT_TRUE(second->waitForOutput("completion"));
        EXPECT_EQ(EchoDriverState::instance().count("close \\held"), 2u);
    }
    EXPECT_EQ(EchoDriverState::instance().openFiles.load(), 0);
    std::vector<std::string> left;
    EXPECT_TRUE(linqora::testsupport::waitFor([&] {
        left = linqora::testsupport::leftBehind(before, linqora::testsupport::ResourceSnapshot::take());
        return left.empty();
    })) << ::testing::PrintToString(left);
}

TEST(CrossProcess, AProcessCannotWatchAnotherProcesssHandle)
{
    LogCapture log;
    EchoHost unit;
    const std::string path = unit.addUnit(0x1234);
    linqora::testsupport::ProcessHarness harness;
    auto other = harness.start(LINQORA_TEST_CLIENT, {"echo-hold", path});
    ASSERT_NE(other, nullptr);
    ASSERT_TRUE(other->waitForOutput("ready"));
    const auto handles = unit.host->openHandles();
    ASSERT_EQ(handles.size(), 1u);

    // Only the wire lets a process name a handle it does not own.
    std::string error;
    auto fd = connectTo(unit.host->socketPath(), error);
    std::vector<uint8_t> bytes;
    wire::encode(wire::DiscoveryHelloMessage{}, bytes);
    ASSERT_TRUE(sendMessage(fd.get(), bytes));
    wire::encode(wire::RegisterHandleNotificationMessage{9, 1, handles[0].handleId}, bytes);
    ASSERT_TRUE(sendMessage(fd.get(), bytes));
    std::vector<uint8_t> buffer(wire::kMaxMessageBytes);
    auto received = receiveMessage(fd.get(), buffer, std::chrono::seconds(5));
    ASSERT_EQ(received.outcome, ReceivedMessage::Outcome::Message);
    wire::ReplyMessage reply;
    ASSERT_TRUE(wire::decode(std::span<const uint8_t>(buffer.data(), received.length), reply, error)) << error;
    EXPECT_EQ(reply.tag, 9u);
    EXPECT_EQ(static_cast<uint32_t>(reply.status), 0xC0000022u); // access denied
    EXPECT_TRUE(log.contains("refused"));
}
} // namespace linqora::driverhost
