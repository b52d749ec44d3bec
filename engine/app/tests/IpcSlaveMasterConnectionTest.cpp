/*
 * Runs the slave's end of the IPC link over real loopback sockets, once against the real master
 * server and otherwise against a bare listener. The slave's reports are read back as text events
 * from a fake master, while a recording client notes what reaches the slave. Tests pump the JUCE
 * message loop on their own thread until the awaited result shows up, and only then compare.
 */
#include "engine/app/IpcSlaveMasterConnection.h"
#include "engine/app/MasterSlaveConnectionServer.h"
#include "engine/app/testsupport/MessageServerTestSupport.h"

#include <gtest/gtest.h>

namespace linqora::engine_app
{
using namespace testing;
using namespace editor_link::VostrelIpcMessages;

namespace
{
class RecordingClient : public engine_device::SlaveMasterCommunicationIfc::Client
{
public:
    void masterConnectionMade() override { ++made; }
    void masterConnectionLost() override { ++lost; }
    void onBufferSizeChangedMessageReceived(int32_t frames) override { bufferSizes.push_back(frames); }

    int made = 0;
    int lost = 0;
    std::vector<int32_t> bufferSizes;
};

class SlaveConnection : public ::testing::Test
{
protected:
    // As a fixture member it is set up before the test body creates a connection and outlives
    // every local of that body.
    juce::ScopedJuceInitialiser_GUI juce;
};
} // namespace

TEST_F(SlaveConnection, ConnectNeedsAClient)
{
    editor_link::testing::LogCapture log;
    editor_link::testing::LoopbackListener master;
    IpcSlaveMasterConnection connection;
    // No client was set, so connect must refuse before it opens a socket: the listener sees nobody
    // within 50 ms.
    EXPECT_FALSE(connection.connect("127.0.0.1", master.port(), 100));
    EXPECT_EQ(log.count("client needs to be set before calling connect"), 1);
    EXPECT_EQ(master.accept(50ms), nullptr);
}

TEST_F(SlaveConnection, ReportsReachTheMasterAndOnlyBufferSizesComeBack)
{
    testing::FakeMaster master;
    // Port 0 lets the system pick a free port; getBoundPort tells the slave which one it is.
    MasterSlaveConnectionServer server(&master, 0);
    server.start();

    RecordingClient client;
    IpcSlaveMasterConnection slave;
    slave.setClient(&client);
    ASSERT_TRUE(slave.connect("127.0.0.1", server.getBoundPort(), 100));
    ASSERT_TRUE(slave.sendIpcProtocolVersion());
    ASSERT_TRUE(slave.sendDeviceAttached(0x1a2b));
    ASSERT_TRUE(slave.sendLinqoraProtocolVersion(0x1a2b, 129));
    ASSERT_TRUE(slave.sendNumberOfClients(0x1a2b, 1, 0));
    ASSERT_TRUE(slave.sendDeviceOsVersion(0x1a2b, 120, "1.20"));
    ASSERT_TRUE(slave.sendDeviceName(0x1a2b, "Studio"));
    ASSERT_TRUE(slave.sendSlaveProcessStatus(0x1a2b, 1));
    ASSERT_TRUE(slave.sendHeartbeat(0x1a2b));

    // The heartbeat is the last report sent, so once its event is there the earlier ones have been
    // handled and the whole list can be compared.
    ASSERT_TRUE(editor_link::testing::pumpMessagesUntil([&] { return master.hasEvent("heartbeat 1a2b"); }));
    EXPECT_EQ(master.getEvents(), (std::vector<std::string>{"accepted", "ready 1a2b", "protocol 1a2b 129",
                                                            "clients 1a2b 1 0", "os 1a2b 1.20", "name 1a2b Studio",
                                                            "status 1a2b 1", "heartbeat 1a2b"}));
    EXPECT_EQ(client.made, 1);

    // The master's hello, broadcasts and answers are ignored; buffer sizes are not.
    auto* toSlave = master.acceptedConnections().front();
    EXPECT_TRUE(toSlave->sendDeviceAttached(0x1a2b));
    EXPECT_TRUE(toSlave->sendDeviceDetached(0x1a2b));
    EXPECT_TRUE(toSlave->sendDeviceDescriptionUpdated(0x1a2b));
    EXPECT_TRUE(toSlave->sendDeviceList({}));
    EXPECT_TRUE(toSlave->sendDeviceConnectionResponse({}));
    EXPECT_TRUE(toSlave->sendBufferSizeChanged(256));
    EXPECT_TRUE(toSlave->sendBufferSizeChanged(64));
    // The ignored messages went out ahead of the two sizes on the same connection, so they have
    // been dealt with when the second size arrives.
    ASSERT_TRUE(editor_link::testing::pumpMessagesUntil([&] { return client.bufferSizes.size() == 2; }));
    EXPECT_EQ(client.bufferSizes, (std::vector<int32_t>{256, 64}));

    toSlave->disconnect();
    ASSERT_TRUE(editor_link::testing::pumpMessagesUntil([&] { return client.lost == 1; }));
    EXPECT_FALSE(slave.isConnected());
    EXPECT_FALSE(slave.sendHeartbeat(0x1a2b));
    server.stop();
}

TEST_F(SlaveConnection, AShortBufferSizeMessageReadsAsZero)
{
    editor_link::testing::LoopbackListener master;
    RecordingClient client;
    IpcSlaveMasterConnection slave;
    slave.setClient(&client);
    ASSERT_TRUE(slave.connect("127.0.0.1", master.port(), 100));
    auto peer = master.accept();
    ASSERT_NE(peer, nullptr);
    // The payload is just the type, 10 as a little-endian int32, without the four bytes of the
    // frame count; the client must still be called, with 0.
    ASSERT_TRUE(editor_link::testing::writeRaw(*peer, editor_link::testing::frame(editor_link::VostrelIpcMessages::kMessageMagic, 4, {10, 0, 0, 0})));
    ASSERT_TRUE(editor_link::testing::pumpMessagesUntil([&] { return client.bufferSizes.size() == 1; }));
    EXPECT_EQ(client.bufferSizes.front(), 0);
}
} // namespace linqora::engine_app
