/*
 * Drives the master's IPC server over loopback with raw peers, slave connections and a plain JUCE
 * connection, while a fake owner records what reaches it as text events. A new connection is
 * greeted with the master's hello and counts as accepted once the peer has sent its own hello with
 * version 5; until then its requests and reports are ignored. The fixture starts the server on a
 * port chosen by the system, and tests pump the message loop to let the master handle what peers
 * send. The standalone tests cover a taken port, the probe that recognises a master, and stopping.
 */
#include "engine/app/IpcSlaveMasterConnection.h"
#include "engine/app/MasterSlaveConnectionServer.h"
#include "engine/app/testsupport/MessageServerTestSupport.h"

#include <gtest/gtest.h>

#include <juce_events/juce_events.h>


namespace linqora::engine_app
{
using namespace testing;
using namespace editor_link::VostrelIpcMessages;

namespace
{
// Two little-endian int32 values: message type 1, then protocol version 5.
const Bytes kHello = {1, 0, 0, 0, 5, 0, 0, 0};

class MasterMessageServer : public ::testing::Test
{
protected:
    void SetUp() override
    {
        server.start();
        port = server.getBoundPort();
        // The server was asked for port 0, so a positive number shows that a real port was bound.
        ASSERT_GT(port, 0);
    }

    // Stops the server while the fake master and the JUCE message loop still exist.
    void TearDown() override { server.stop(); }

    // A peer that connected, got the master's hello and was accepted.
    std::unique_ptr<RawPeer> acceptedPeer()
    {
        auto peer = std::make_unique<RawPeer>();
        // EXPECT is used here because ASSERT macros return without a value and cannot be used in a
        // function that returns one.
        EXPECT_TRUE(peer->connect(port));
        EXPECT_EQ(peer->receive(), kHello);
        // Taken before the hello is sent, so the wait is for this very peer: with two peers
        // already accepted, it ends at three.
        const size_t before = master.acceptedCount();
        EXPECT_TRUE(peer->send(editor_link::VostrelIpcMessages::IpcProtocolVersionMessage{5}.encode()));
        EXPECT_TRUE(pumpMessagesUntil([&] { return master.acceptedCount() == before + 1; }));
        return peer;
    }

    juce::ScopedJuceInitialiser_GUI juce;
    FakeMaster master;
    // Holds a pointer to the fake master, so it is declared after it and destroyed first.
    MasterSlaveConnectionServer server{&master, 0};
    int port = 0;
};
} // namespace

TEST_F(MasterMessageServer, APeerIsAcceptedOnlyAfterItsVersion5Hello)
{
    LogCapture log;
    RawPeer peer;
    ASSERT_TRUE(peer.connect(port));
    EXPECT_EQ(peer.receive(), kHello); // the master greets first

    // Ignored until accepted: requests, other versions, a hello too short to
    // carry a version.
    ASSERT_TRUE(peer.send(editor_link::VostrelIpcMessages::DeviceListRequestMessage{}.encode()));
    ASSERT_TRUE(peer.send(editor_link::VostrelIpcMessages::IpcProtocolVersionMessage{4}.encode()));
    ASSERT_TRUE(peer.sendBytes({1, 0, 0, 0}));
    ASSERT_TRUE(peer.send(editor_link::VostrelIpcMessages::DeviceAttachedMessage{0x1a2b}.encode()));
    ASSERT_TRUE(peer.send(editor_link::VostrelIpcMessages::IpcProtocolVersionMessage{5}.encode()));
    ASSERT_TRUE(pumpMessagesUntil([&] { return master.hasEvent("accepted"); }));
    // The attached message sent before the valid hello left no "ready" event, so early messages
    // are dropped, not kept for later.
    EXPECT_EQ(master.getEvents(), std::vector<std::string>{"accepted"});
    // One line for version 4 and one for the hello without a version; the early request and report
    // are ignored without this error.
    EXPECT_EQ(log.count("Unsupported IPC message protocol version"), 2);

    // Once accepted, a repeated hello changes nothing and requests are served.
    ASSERT_TRUE(peer.send(editor_link::VostrelIpcMessages::IpcProtocolVersionMessage{5}.encode()));
    ASSERT_TRUE(peer.send(editor_link::VostrelIpcMessages::DeviceListRequestMessage{}.encode()));
    // The fake owner answers a list request with an empty list.
    EXPECT_EQ(peer.receive(), bytesOf(editor_link::VostrelIpcMessages::DeviceListMessage{}.encode()));
    EXPECT_EQ(master.getEvents(), (std::vector<std::string>{"accepted", "list"}));
}

TEST_F(MasterMessageServer, APeerWithTheWrongVersionStaysConnectedAndMute)
{
    LogCapture log;
    RawPeer peer;
    ASSERT_TRUE(peer.connect(port));
    EXPECT_EQ(peer.receive(), kHello);
    ASSERT_TRUE(peer.send(editor_link::VostrelIpcMessages::IpcProtocolVersionMessage{4}.encode()));
    ASSERT_TRUE(peer.send(editor_link::VostrelIpcMessages::DeviceListRequestMessage{}.encode()));
    ASSERT_TRUE(peer.send(editor_link::VostrelIpcMessages::IpcProtocolVersionMessage{4}.encode()));

    // One error per such hello; the request between them went unanswered, and
    // the peer stays connected: broadcasts still reach it.
    ASSERT_TRUE(pumpMessagesUntil([&] { return log.count("Unsupported IPC message protocol version") == 2; }));
    // The second error is logged after the request was read, as messages are handled in order, so
    // a count of zero here is final.
    EXPECT_EQ(master.countEvents("list"), 0);
    EXPECT_EQ(master.acceptedCount(), 0u);
    ASSERT_EQ(master.connectionCount(), 1u);
    // The connection has to come from allConnections: it was never accepted, so
    // acceptedConnections would be empty.
    EXPECT_TRUE(master.allConnections().front()->sendDeviceAttached(7));
    EXPECT_EQ(peer.receive(), bytesOf(editor_link::VostrelIpcMessages::DeviceAttachedMessage{7}.encode()));
}

TEST_F(MasterMessageServer, AcceptedMessagesReachTheOwnerAndTheRestIsIgnored)
{
    auto peer = acceptedPeer();
    struct Sent
    {
        juce::MemoryBlock message;
        const char* event; // nullptr: ignored
    };
    // Types that only a master sends are ignored when a peer sends them. The bare type 7 lacks its
    // uid and is passed on as 0, and the unknown type 0x63 does no harm to the messages after it.
    // The explicit length 4 is needed because the literals contain zero bytes. The name's literal
    // is split before the b, which is itself a hex digit and would otherwise be read as part of
    // the escape.
    const std::vector<Sent> table = {
        {editor_link::VostrelIpcMessages::DeviceAttachedMessage{0x1a2b}.encode(), "ready 1a2b"},
        {DeviceDetachedMessage{0x1a2b}.encode(), nullptr},
        {DeviceListRequestMessage{}.encode(), "list"},
        {DeviceListMessage{}.encode(), nullptr},
        {DeviceDescriptionUpdatedMessage{0x1a2b}.encode(), nullptr},
        {DeviceConnectionRequestMessage{0x1a2b}.encode(), "request 1a2b"},
        {juce::MemoryBlock("\x07\x00\x00\x00", 4), "request 0"},
        {DeviceConnectionResponseMessage{}.encode(), nullptr},
        {NumberOfClientsMessage{0x1a2b, 1, 2}.encode(), "clients 1a2b 1 2"},
        {BufferSizeChangedMessage{64}.encode(), nullptr},
        {LinqoraProtocolVersionMessage{0x1a2b, 129}.encode(), "protocol 1a2b 129"},
        {DeviceOsVersionMessage{0x1a2b, 120, "1.20"}.encode(), "os 1a2b 1.20"},
        {DeviceNameMessage{0x1a2b, juce::String::fromUTF8("\xC3\x84" "b")}.encode(), "name 1a2b \xC3\x84" "b"},
        {HeartbeatMessage{0x1a2b}.encode(), "heartbeat 1a2b"},
        {SlaveProcessStatusMessage{0x1a2b, 5}.encode(), "status 1a2b 5"},
        {IpcProtocolVersionMessage{5}.encode(), nullptr},
        {juce::MemoryBlock("\x63\x00\x00\x00", 4), nullptr},
        {HeartbeatMessage{0xE0D}.encode(), "heartbeat e0d"},
    };

    // The hello sent by acceptedPeer has already produced this first event.
    std::vector<std::string> expected = {"accepted"};
    for (const auto& sent : table)
    {
        ASSERT_TRUE(peer->send(sent.message));
        if (sent.event != nullptr)
            expected.emplace_back(sent.event);
    }
    // The last row uses a uid of its own, so its event marks the end of the table and cannot be
    // mistaken for the earlier heartbeat.
    ASSERT_TRUE(pumpMessagesUntil([&] { return master.hasEvent("heartbeat e0d"); }));
    EXPECT_EQ(master.getEvents(), expected);
}

TEST_F(MasterMessageServer, TheMastersSendsArriveAsEncoded)
{
    auto peer = acceptedPeer();
    ASSERT_EQ(master.acceptedConnections().size(), 1u);
    auto* connection = master.acceptedConnections().front();

    const editor_link::VostrelIpcMessages::DeviceDescription unit{0x1a2b, 33, "My unit", 129, 1, 0};
    // The order is plug-in async, RPC and audio port, which is why 46012 stands before 46011.
    const editor_link::VostrelIpcMessages::DeviceConnectionData ports{46010, 46012, 46011, "LQ0x1"};
    EXPECT_TRUE(connection->sendDeviceAttached(1));
    EXPECT_TRUE(connection->sendDeviceDetached(2));
    EXPECT_TRUE(connection->sendDeviceDescriptionUpdated(3));
    EXPECT_TRUE(connection->sendBufferSizeChanged(128));
    EXPECT_TRUE(connection->sendDeviceList({unit}));
    EXPECT_TRUE(connection->sendDeviceConnectionResponse(ports));

    // The peer must get the six messages in the order of the sends above, byte for byte as
    // encoded.
    for (const auto& expected :
         {editor_link::VostrelIpcMessages::DeviceAttachedMessage{1}.encode(), editor_link::VostrelIpcMessages::DeviceDetachedMessage{2}.encode(), editor_link::VostrelIpcMessages::DeviceDescriptionUpdatedMessage{3}.encode(),
          editor_link::VostrelIpcMessages::BufferSizeChangedMessage{128}.encode(), editor_link::VostrelIpcMessages::DeviceListMessage{{unit}}.encode(),
          editor_link::VostrelIpcMessages::DeviceConnectionResponseMessage{ports}.encode()})
        EXPECT_EQ(peer->receive(), bytesOf(expected));
}

namespace
{
class RecordingSlaveClient : public engine_device::SlaveMasterCommunicationIfc::Client
{
public:
    void masterConnectionMade() override { ++made; }
    void masterConnectionLost() override { ++lost; }
    void onBufferSizeChangedMessageReceived(int32_t frames) override { bufferSizes.push_back(frames); }

    int made = 0;
    int lost = 0;
    std::vector<int32_t> bufferSizes;
};
} // namespace

TEST_F(MasterMessageServer, ServesSeveralEditorsAndSlavesAtOnce)
{
    std::vector<std::unique_ptr<testing::RawPeer>> editors;
    for (int i = 0; i < 3; ++i)
        editors.push_back(acceptedPeer());

    // Each slave keeps a pointer to its client. The clients are held by unique_ptr so that growing
    // the vector does not move them, and they are declared first so that they outlive the slaves.
    std::vector<std::unique_ptr<RecordingSlaveClient>> slaveClients;
    std::vector<std::unique_ptr<IpcSlaveMasterConnection>> slaves;
    for (int i = 0; i < 2; ++i)
    {
        slaveClients.push_back(std::make_unique<RecordingSlaveClient>());
        slaves.push_back(std::make_unique<IpcSlaveMasterConnection>());
        slaves.back()->setClient(slaveClients.back().get());
        ASSERT_TRUE(slaves.back()->connect("127.0.0.1", port, 1000));
        ASSERT_TRUE(slaves.back()->sendIpcProtocolVersion()); // slaves do not wait for the hello
    }
    // Three editors and two slaves.
    ASSERT_TRUE(editor_link::testing::pumpMessagesUntil([&] { return master.acceptedCount() == 5; }));

    // Requests interleaved from every editor are answered on the asker's own connection.
    for (size_t i = 0; i < editors.size(); ++i)
        ASSERT_TRUE(editors[i]->send(editor_link::VostrelIpcMessages::DeviceConnectionRequestMessage{0x100 + i}.encode()));
    // The fake owner puts the requested uid into pluginAsyncPort, so each editor can recognise its
    // own answer: editor 2 asked for 0x102 and must read 258.
    for (size_t i = 0; i < editors.size(); ++i)
    {
        const auto answer = editors[i]->receive();
        ASSERT_TRUE(answer.has_value());
        EXPECT_EQ(editor_link::VostrelIpcMessages::DeviceConnectionResponseMessage::decode(juce::MemoryBlock(answer->data(), answer->size())).data.pluginAsyncPort,
                  static_cast<int32_t>(0x100 + i));
    }

    // Slaves report, and a broadcast reaches everybody.
    ASSERT_TRUE(slaves[0]->sendHeartbeat(0xA));
    ASSERT_TRUE(slaves[1]->sendNumberOfClients(0xB, 1, 1));
    ASSERT_TRUE(editor_link::testing::pumpMessagesUntil([&] { return master.hasEvent("heartbeat a") && master.hasEvent("clients b 1 1"); }));
    // The accepted connections include the slaves', whose clients note the buffer size and nothing
    // of the attached message.
    for (auto* connection : master.acceptedConnections())
    {
        EXPECT_TRUE(connection->sendDeviceAttached(0xC));
        EXPECT_TRUE(connection->sendBufferSizeChanged(256));
    }
    for (auto& editor : editors)
    {
        EXPECT_EQ(editor->receive(), testing::bytesOf(editor_link::VostrelIpcMessages::DeviceAttachedMessage{0xC}.encode()));
        EXPECT_EQ(editor->receive(), testing::bytesOf(editor_link::VostrelIpcMessages::BufferSizeChangedMessage{256}.encode()));
    }
    ASSERT_TRUE(editor_link::testing::pumpMessagesUntil([&] {
        return slaveClients[0]->bufferSizes.size() == 1 && slaveClients[1]->bufferSizes.size() == 1;
    }));

    // One editor leaves; the others are still served.
    editors[1]->close();
    // Five connections less the editor that left.
    ASSERT_TRUE(editor_link::testing::pumpMessagesUntil([&] { return master.connectionCount() == 4; }));
    EXPECT_EQ(master.countEvents("disconnected"), 1);
    ASSERT_TRUE(editors[2]->send(editor_link::VostrelIpcMessages::DeviceListRequestMessage{}.encode()));
    EXPECT_EQ(editors[2]->receive(), testing::bytesOf(editor_link::VostrelIpcMessages::DeviceListMessage{}.encode()));
}

TEST_F(MasterMessageServer, AFailedSendClosesOnlyThatConnection)
{
    editor_link::testing::LogCapture log;
    auto leaving = acceptedPeer();
    auto staying = acceptedPeer();
    // Plain pointers in order of acceptance, so index 0 belongs to the leaving peer. They stay
    // valid only while the master owns the connections, so they must not be used once the message
    // loop has handled the loss.
    auto connections = master.acceptedConnections();
    ASSERT_EQ(connections.size(), 2u);

    leaving->close();
    // Without running the message loop: the connection stays owned, and its
    // sends fail once the loss has reached the socket.
    EXPECT_TRUE(editor_link::testing::waitUntil([&] { return ! connections[0]->sendDeviceAttached(1); }));
    EXPECT_GE(log.count("Failed to send message"), 1);

    // Only now does the message loop run, and the master drops the lost connection.
    ASSERT_TRUE(editor_link::testing::pumpMessagesUntil([&] { return master.connectionCount() == 1; }));
    EXPECT_EQ(master.countEvents("disconnected"), 1);
    ASSERT_EQ(master.acceptedConnections().size(), 1u);
    // The list is fetched again, since the earlier copy still holds the pointer to the dropped
    // connection.
    EXPECT_TRUE(master.acceptedConnections().front()->sendDeviceDetached(2));
    EXPECT_EQ(staying->receive(), testing::bytesOf(editor_link::VostrelIpcMessages::DeviceDetachedMessage{2}.encode()));
}

TEST_F(MasterMessageServer, AFrameOverTheLimitClosesThatConnection)
{
    editor_link::testing::LogCapture log;
    auto hostile = acceptedPeer();
    auto other = acceptedPeer();
    // The header announces 2,097,152 bytes but no body follows, so the refusal has to come from
    // the length alone, before any payload is awaited.
    testing::Bytes header = frame(kMessageMagic, 2 * 1024 * 1024, {});
    // Written straight to the socket, because the peer's send would build a frame with a true
    // length.
    ASSERT_TRUE(editor_link::testing::writeRaw(hostile->socket, header));

    ASSERT_TRUE(editor_link::testing::pumpMessagesUntil([&] { return master.connectionCount() == 1; }));
    EXPECT_TRUE(editor_link::testing::peerClosed(hostile->socket));
    EXPECT_EQ(log.count("exceeds the limit"), 1);
    ASSERT_TRUE(other->send(editor_link::VostrelIpcMessages::DeviceListRequestMessage{}.encode()));
    EXPECT_EQ(other->receive(), testing::bytesOf(editor_link::VostrelIpcMessages::DeviceListMessage{}.encode()));
}

TEST_F(MasterMessageServer, AJuceInterprocessConnectionTalksToIt)
{
    // Editors use JUCE's own connection class; the framing must be the same.
    class JucePeer : public juce::InterprocessConnection
    {
    public:
        // The false asks JUCE to run the callbacks on the connection's own thread instead of the
        // message thread, which is why the received list needs a mutex.
        JucePeer() : juce::InterprocessConnection(false, editor_link::VostrelIpcMessages::kMessageMagic) {}
        // JUCE requires a derived class to disconnect in its own destructor, so that no callback
        // reaches an object already partly destroyed.
        ~JucePeer() override { disconnect(); }
        void connectionMade() override {}
        void connectionLost() override {}
        void messageReceived(const juce::MemoryBlock& message) override
        {
            const std::lock_guard<std::mutex> lock(mutex);
            received.push_back(testing::bytesOf(message));
            // Answers the master's hello with its own; without this the peer would never be
            // accepted.
            if (editor_link::VostrelIpcMessages::IpcMemoryBlock(message).peekType() == 1)
                sendMessage(editor_link::VostrelIpcMessages::IpcProtocolVersionMessage{5}.encode());
        }
        size_t count()
        {
            const std::lock_guard<std::mutex> lock(mutex);
            return received.size();
        }
        std::mutex mutex;
        std::vector<testing::Bytes> received;
    };

    JucePeer peer;
    ASSERT_TRUE(peer.connectToSocket("127.0.0.1", port, 1000));
    ASSERT_TRUE(editor_link::testing::pumpMessagesUntil([&] { return master.acceptedCount() == 1; }));
    ASSERT_TRUE(peer.sendMessage(editor_link::VostrelIpcMessages::DeviceListRequestMessage{}.encode()));
    // Two messages are expected in all: the hello and the answer to the list request.
    ASSERT_TRUE(editor_link::testing::pumpMessagesUntil([&] { return peer.count() == 2; }));
    EXPECT_EQ(peer.received[0], kHello);
    EXPECT_EQ(peer.received[1], testing::bytesOf(editor_link::VostrelIpcMessages::DeviceListMessage{}.encode()));
}

TEST(MasterSlaveConnectionServerStandalone, ATakenPortThrowsWithTheHostAndPort)
{
    // Holds its port until the end of the test, so the server's start is bound to collide with it.
    editor_link::testing::LoopbackListener taken;
    testing::FakeMaster master;
    MasterSlaveConnectionServer server(&master, taken.port());
    // Caught by hand rather than with EXPECT_THROW, so that the message can be compared as well.
    try
    {
        server.start();
        FAIL() << "start() should have thrown";
    }
    catch (const MasterSlaveConnectionServer::SocketAlreadyBoundException& e)
    {
        EXPECT_EQ(std::string(e.what()), "Socket is already bound (127.0.0.1:" + std::to_string(taken.port()) + ")");
    }
    EXPECT_EQ(MasterSlaveConnectionServer::SocketAlreadyBoundException("127.0.0.1", 46000).what(),
              std::string("Socket is already bound (127.0.0.1:46000)"));
    EXPECT_EQ(editor_link::VostrelIpcMessages::kEngineMasterPort, 46000);
}

// What holds a port the master cannot listen on: only a master greets a new
// peer with its hello.
TEST(MasterSlaveConnectionServerStandalone, OnlyAMasterAnswersTheHelloProbe)
{
    juce::ScopedJuceInitialiser_GUI juce;
    testing::FakeMaster master;
    MasterSlaveConnectionServer server(&master, 0);
    server.start();
    // The master greets from its accepting thread: it answers even while its
    // message thread is busy (here, with the probe itself).
    EXPECT_TRUE(masterAnswersOn("127.0.0.1", server.getBoundPort(), 5000));
    server.stop();

    // A plain listener that accepts and says nothing, one that says something
    // else, and a port nobody holds.
    editor_link::testing::LoopbackListener silent;
    // Nothing is ever sent here, so the probe has to give up by itself when its 300 ms are over.
    EXPECT_FALSE(masterAnswersOn("127.0.0.1", silent.port(), 300));

    editor_link::testing::LoopbackListener talking;
    // The probe blocks until it gets an answer, so it runs on another thread while this one
    // accepts the connection and writes the reply.
    auto other = std::async(std::launch::async, [&] { return masterAnswersOn("127.0.0.1", talking.port(), 5000); });
    auto accepted = talking.accept();
    ASSERT_NE(accepted, nullptr);
    const std::string reply = "HTTP/1.1 400 Bad Request\r\n\r\n";
    accepted->write(reply.data(), static_cast<int>(reply.size()));
    // Any bytes are not enough: the reply must be the hello in the master's framing.
    EXPECT_FALSE(other.get());

    editor_link::testing::LoopbackListener closed;
    // Read before the listener closes; afterwards the number stands for a port with nobody behind
    // it.
    const int closedPort = closed.port();
    closed.close();
    EXPECT_FALSE(masterAnswersOn("127.0.0.1", closedPort, 300));
}

TEST(MasterSlaveConnectionServerStandalone, StopReturnsWhenNoPeerEverConnectedAndFreesThePort)
{
    juce::ScopedJuceInitialiser_GUI juce;
    testing::FakeMaster master;
    auto server = std::make_unique<MasterSlaveConnectionServer>(&master, 0);
    server->start();
    // Kept for the second server, as getBoundPort gives -1 once the server has stopped.
    const int port = server->getBoundPort();

    const auto started = std::chrono::steady_clock::now();
    server->stop();
    // The limit only has to tell a prompt return from a stop stuck waiting for a peer.
    EXPECT_LT(std::chrono::steady_clock::now() - started, 3s);
    EXPECT_EQ(server->getBoundPort(), -1);
    EXPECT_EQ(master.connectionCount(), 0u); // the wake-up knocks are not served
    server.reset();

    // Asks for the very port just given up; start would throw if anything still held it.
    MasterSlaveConnectionServer again(&master, port);
    EXPECT_NO_THROW(again.start());
    again.stop();
}
} // namespace linqora::engine_app
