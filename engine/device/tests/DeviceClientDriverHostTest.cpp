// The slave's device client in this process against linqora-driverd serving a
// simulated Pembrak, with a master peer on 127.0.0.1 that speaks the master's
// side of the engine message protocol: opening and reporting, the packet link
// to the unit, and the ends of a slave whose unit goes silent or away.

#include "engine/device/tests/DriverHostSlave.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <fmt/format.h>

#include <chrono>
#include <csignal>
#include <optional>

namespace linqora::engine_device
{
namespace
{
using namespace driverhost_testing;
using link_testing::FakeConnection;
using link_testing::Logs;
using link_testing::makePacket;
using linqora::editor_link::testing::pumpMessagesFor;

TEST(DeviceClientDriverHost, OpensTheUnitAndReportsItToTheMaster)
{
    struct Case
    {
        const char* name;
        const char* protocolVersions;  // family version, header version
        uint32_t status;
        bool streams;
    };
    const Case cases[] = {
        {"header version 2 streams and measures", "00810002", 1, true},
        {"header version 3 is refused", "00810003", 5, false},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        Logs logs;
        Slave slave({{"--protocol-versions", c.protocolVersions}, false, 128, 200});
        ASSERT_TRUE(slave.ready());
        slave.client->start();

        EXPECT_TRUE(logs.has("info Driver version: 2.25.3, our version: 2.25.3"));
        EXPECT_TRUE(logs.has(fmt::format("info Found device with UID: {:x}", kUid)));
        EXPECT_TRUE(logs.has(fmt::format("with UID {:x}", kUid)));
        EXPECT_TRUE(logs.has("info Device OS Version: 2.00 : 200"));
        EXPECT_TRUE(logs.has("info Linqora Protocol Version: 129"));
        EXPECT_TRUE(logs.has(fmt::format("info Async Message Header Version: {}", c.status == 5 ? 3 : 2)));
        EXPECT_EQ(slave.client->getSlaveProcessStatus(), c.status);
        EXPECT_EQ(slave.client->isStreaming(), c.streams);
        EXPECT_EQ(logs.has("error Firmware is incompatible. Async header version: Engine: 2, Device: 3. "),
                  c.status == 5);

        // The master hears the hello, the versions, the name and the status,
        // and the heartbeats keep coming whatever the status.
        const auto uid = fmt::format("{:x}", kUid);
        ASSERT_TRUE(pumpMessagesUntil(
            [&] {
                return slave.masterHas(fmt::format("status {} {}", uid, c.status))
                       && slave.master.countEvents(fmt::format("heartbeat {}", uid)) >= 2;
            },
            10s))
            << ::testing::PrintToString(slave.master.getEvents());
        EXPECT_EQ(slave.master.acceptedCount(), 1u);
        EXPECT_TRUE(slave.masterHas(fmt::format("protocol {} 129", uid)));
        EXPECT_TRUE(slave.masterHas(fmt::format("name {} Pembrak", uid)));
        EXPECT_TRUE(slave.masterHas(fmt::format("os {} 2.00", uid)));
        if (c.streams)
        {
            // The measurement ends, sets the status and attaches the unit once.
            ASSERT_TRUE(pumpMessagesUntil([&] { return slave.masterHas(fmt::format("ready {}", uid)); }, 20s))
                << ::testing::PrintToString(slave.master.getEvents());
            // What the measurement found is SlaveLatencyEndToEnd's matter;
            // here the master hears the status it ended with.
            const auto status = slave.client->getSlaveProcessStatus();
            EXPECT_NE(status, 1u);
            EXPECT_TRUE(slave.masterHas(fmt::format("status {} {}", uid, status)))
                << ::testing::PrintToString(slave.master.getEvents());
            EXPECT_FALSE(slave.client->isStreaming()) << "no audio client: streaming stops after the measurement";
        }
        else
        {
            EXPECT_FALSE(slave.masterHas(fmt::format("ready {}", uid)));
        }
        slave.client->close();
    }
}

TEST(DeviceClientDriverHost, PacketsTravelBetweenConnectionsAndTheUnit)
{
    Logs logs;
    Slave slave({});
    ASSERT_TRUE(slave.ready());
    FakeConnection plugin;
    FakeConnection rpc;
    auto& link = slave.client->getPacketLink();
    link.setPluginConnection(plugin.connection);
    ASSERT_TRUE(link.allocateChannel(rpc.connection));
    slave.client->start();
    const auto linkStarted = std::chrono::steady_clock::now();
    ASSERT_TRUE(link.startAsync());

    // A packet of the plug-in connection keeps its channel byte; an RPC
    // connection's is stamped with its channel. 512 bytes, a whole number of
    // the Pembrak's USB packets, end with a zero-length write.
    auto fromPlugin = makePacket(0xE0, 32, 0x20, 0x11);
    auto fromRpc = makePacket(0xE5, 512 - 28, 0x20, 0x22);
    slave.client->asyncDataReceived(plugin.connection.get(), fromPlugin);
    slave.client->asyncDataReceived(rpc.connection.get(), fromRpc);

    ASSERT_TRUE(pumpMessagesUntil([&] { return reportedNumber(kUid, "packetsReceived") >= 2; }, 10s));
    const auto transfers = reportValues(kUid, "bulkTransfer");
    ASSERT_GE(transfers.size(), 2u);
    EXPECT_EQ(transfers[0], fmt::format("60 bytes {}", hex(fromPlugin)));
    auto stamped = fromRpc;
    stamped[0] = 0xE2;
    EXPECT_EQ(transfers[1],
              fmt::format("512 bytes {}...", hex(std::vector<uint8_t>(stamped.begin(), stamped.begin() + 64))));
    EXPECT_EQ(reportedNumber(kUid, "zeroLengthWrites"), 1u);
    EXPECT_EQ(reportedNumber(kUid, "strayZeroLengthWrites"), 0u);
    EXPECT_EQ(reportedNumber(kUid, "bulkBytesReceived"), 60u + 512u);

    // The unit refuses both reads on their own channels: each refusal goes
    // back to the connection that owns the channel.
    ASSERT_TRUE(pumpMessagesUntil([&] { return ! plugin.socket->sent().empty() && ! rpc.socket->sent().empty(); },
                                  10s));
    EXPECT_EQ(plugin.socket->sent().front()[0], 0xE0);
    EXPECT_EQ(plugin.socket->sent().front()[14], 0x23);
    ASSERT_EQ(rpc.socket->sent().size(), 1u);
    EXPECT_EQ(rpc.socket->sent().front()[0], 0xE2);
    EXPECT_EQ(rpc.socket->sent().front()[14], 0x23);

    // The link heartbeat leaves every 3000 ms: the second one is not there
    // before two periods have passed. The unit answers each on channel 0xE0
    // (to the plug-in connection), and its own heartbeats, a transfer each,
    // are taken as heartbeats and not as packets.
    const std::string heartbeat = hex(std::vector<uint8_t>(DevicePacketLink::heartbeatPacket().begin(),
                                                           DevicePacketLink::heartbeatPacket().end()));
    ASSERT_TRUE(pumpMessagesUntil([&] { return reportedNumber(kUid, "heartbeatRequestsReceived") >= 2; }, 12s));
    EXPECT_GE(std::chrono::steady_clock::now() - linkStarted, 5900ms);
    const auto all = reportValues(kUid, "bulkTransfer");
    EXPECT_GE(std::count(all.begin(), all.end(), fmt::format("28 bytes {}", heartbeat)), 2);
    EXPECT_GE(reportedNumber(kUid, "heartbeatsSent"), 2u);
    EXPECT_FALSE(logs.has("Invalid header start received"));
    EXPECT_EQ(slave.quits.load(), 0);
    // Two packets and two heartbeats written (their completions come after
    // the unit has taken them).
    EXPECT_TRUE(pumpMessagesUntil([&] { return link.getTxCount() >= 2u + 2u; }, 5s)) << link.getTxCount();

    // A write that fails on the bus is dropped, not written again; the next
    // packet goes as usual.
    const auto received = reportedNumber(kUid, "packetsReceived");
    ASSERT_TRUE(expectControl(fmt::format("transfer-errors {:x} bulk-out 1", kUid)).ok);
    const auto lost = makePacket(0xE0, 8, 0x20, 0x33);
    const auto next = makePacket(0xE0, 8, 0x20, 0x44);
    slave.client->asyncDataReceived(plugin.connection.get(), lost);
    ASSERT_TRUE(pumpMessagesUntil([&] { return logs.has("error Error sending vendor data! ioResult = "); }, 10s));
    slave.client->asyncDataReceived(plugin.connection.get(), next);
    ASSERT_TRUE(pumpMessagesUntil([&] { return reportedNumber(kUid, "packetsReceived") > received; }, 10s));
    pumpMessagesFor(200ms);
    const auto after = reportValues(kUid, "bulkTransfer");
    EXPECT_EQ(std::count(after.begin(), after.end(), fmt::format("36 bytes {}", hex(next))), 1);
    EXPECT_EQ(std::count(after.begin(), after.end(), fmt::format("36 bytes {}", hex(lost))), 0);
    EXPECT_EQ(logs.count("error Error sending vendor data! ioResult = "), 1);
    slave.client->close();
}

TEST(DeviceClientDriverHost, ASilentOrDetachedUnitEndsTheSlave)
{
    struct Case
    {
        const char* name;
        std::string command;
        const char* logLine;
    };
    const Case cases[] = {
        {"muted bulk link", fmt::format("mute-bulk {:x} on", kUid),
         "error Device heartbeat timeout. Restarting slave process."},
        {"detached unit", fmt::format("detach {:x}", kUid), "info Our device was detached! Closing"},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        Logs logs;
        // Twenty link milliseconds per real one: the unit's heartbeat every
        // second is 20 s apart on the link's clock, 60 s of silence take 3 s.
        Slave slave({{}, false, 128, 5000, 20});
        ASSERT_TRUE(slave.ready());
        slave.client->start();
        ASSERT_TRUE(slave.client->getPacketLink().startAsync());
        // Two link heartbeat ticks (two link minutes) with the unit talking.
        pumpMessagesFor(6500ms);
        ASSERT_EQ(slave.quits.load(), 0);
        ASSERT_FALSE(logs.has("Device heartbeat timeout"));

        ASSERT_TRUE(expectControl(c.command).ok);
        ASSERT_TRUE(pumpMessagesUntil([&] { return slave.quits.load() > 0; }, 15s));
        EXPECT_TRUE(logs.has(c.logLine));
        EXPECT_FALSE(logs.has("debug asyncClose() done")) << "the quit closes nothing itself";
        slave.client.reset();  // the destructor closes what the quit left open
        EXPECT_TRUE(logs.has("debug asyncClose() done"));
    }
}

} // namespace
} // namespace linqora::engine_device
