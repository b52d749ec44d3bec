/*
 * Connects a recording subclass of the message connection to a raw loopback peer and checks the
 * bytes on the wire and the callbacks that follow. One group of tests takes callbacks without a
 * message loop and polls counters for them. The other uses a fixture that makes the test thread
 * the message thread, where callbacks wait until the test pumps messages. Both cover the order
 * made, messages, lost, and the ways a connection ends.
 */
#include "editor/core/link/InterprocessMessageConnection.h"
#include "editor/core/link/testsupport/LinkTestSupport.h"

#include <gtest/gtest.h>

#include <atomic>
#include <mutex>

namespace linqora::editor_link
{
using namespace testing;

namespace
{
constexpr uint32_t kMagic = 0x3ADE68B1;

// Counts the callbacks and keeps a copy of each message. The counters are atomic and the messages
// sit behind a mutex because the test thread polls them while callbacks may come from another
// thread.
class RecordingConnection : public InterprocessMessageConnection
{
public:
    explicit RecordingConnection(bool onMessageThread, int maxBytes = kMaxFramePayloadBytes)
        : InterprocessMessageConnection(onMessageThread, kMagic, maxBytes)
    {
    }

    ~RecordingConnection() override
    {
        // Done here and not left to the base class: once this destructor has finished, the
        // overrides and the members they write to no longer exist.
        stopCallbacks();
        disconnect();
    }

    void connectionMade() override
    {
        ++made;
        onMessageThread = juce::MessageManager::existsAndIsCurrentThread();
    }
    void connectionLost() override
    {
        // Counted before the callback runs, since no member may be touched after a callback that
        // destroyed the object.
        ++lost;
        // A copy: the callback may destroy this object, and with it onLost.
        if (auto callback = onLost)
            callback();
    }
    void messageReceived(const juce::MemoryBlock& message) override
    {
        const std::lock_guard<std::mutex> lock(mutex);
        const auto* bytes = static_cast<const uint8_t*>(message.getData());
        messages.emplace_back(bytes, bytes + message.getSize());
    }

    size_t messageCount()
    {
        const std::lock_guard<std::mutex> lock(mutex);
        return messages.size();
    }

    std::atomic<int> made{0};
    std::atomic<int> lost{0};
    std::atomic<bool> onMessageThread{false};
    std::function<void()> onLost;
    std::mutex mutex;
    std::vector<std::vector<uint8_t>> messages;
};

// A connection with callbacks off the message thread, joined to a raw peer. The server is declared
// first, so it is listening and has a port before the constructor body connects.
struct OwnThreadPair
{
    explicit OwnThreadPair(int maxBytes = kMaxFramePayloadBytes) : connection(false, maxBytes)
    {
        // EXPECT is used because gtest's ASSERT macros return from the function and cannot be used
        // in a constructor.
        EXPECT_TRUE(connection.connectToSocket("127.0.0.1", server.port(), 1000));
        peer = server.accept();
        EXPECT_NE(peer, nullptr);
    }

    testing::LoopbackListener server;
    RecordingConnection connection;
    std::unique_ptr<juce::StreamingSocket> peer;
};
} // namespace

TEST(InterprocessMessageConnection, FramesAreJucesInterprocessFrames)
{
    OwnThreadPair pair;
    // No waiting is needed: connectionMade has already run by the time the pair is built.
    EXPECT_EQ(pair.connection.made, 1);
    EXPECT_TRUE(pair.connection.isConnected());

    // The size is given explicitly because the payload contains zero bytes, at which a C string
    // would end.
    ASSERT_TRUE(pair.connection.sendMessage(juce::MemoryBlock("\x01\x00\x00\x00\x05\x00\x00\x00", 8)));
    // Header first, both fields little-endian: the magic 0x3ADE68B1 becomes B1 68 DE 3A and the
    // length 8 becomes 08 00 00 00. The eight payload bytes follow unchanged.
    const std::vector<uint8_t> expected = {0xB1, 0x68, 0xDE, 0x3A, 0x08, 0x00, 0x00, 0x00,
                                           0x01, 0x00, 0x00, 0x00, 0x05, 0x00, 0x00, 0x00};
    EXPECT_EQ(testing::readRaw(*pair.peer, expected.size()), expected);

    std::vector<uint8_t> wire = testing::frame(kMagic, 0, {}); // skipped
    const auto one = testing::frame(kMagic, 3, testing::bytesOf("one"));
    wire.insert(wire.end(), one.begin(), one.end());
    ASSERT_TRUE(testing::writeRaw(*pair.peer, wire));
    // The empty frame in front causes no message and does not end the connection, so "one" is the
    // first message recorded.
    ASSERT_TRUE(testing::waitUntil([&] { return pair.connection.messageCount() == 1; }));
    EXPECT_EQ(pair.connection.messages[0], testing::bytesOf("one"));
}

TEST(InterprocessMessageConnection, BrokenStreamsEndTheConnection)
{
    struct Case
    {
        const char* name;
        std::vector<uint8_t> wire;
        bool peerCloses;
    };
    const int limit = 4096;
    // The first two cases leave the peer open, so the connection itself must hang up. The first
    // sends a bare header announcing 4097 bytes, so the length alone has to cause the rejection.
    // The third announces 100 bytes, brings 5 and then closes.
    const std::vector<Case> cases = {
        {"frame over the limit", testing::frame(kMagic, limit + 1, {}), false},
        {"wrong magic", testing::frame(0x3671A379, 2, testing::bytesOf("ab")), false},
        {"announced length never arrives", testing::frame(kMagic, 100, testing::bytesOf("short")), true},
        {"peer closes", {}, true},
    };
    for (const auto& testCase : cases)
    {
        SCOPED_TRACE(testCase.name);
        testing::LogCapture log;
        OwnThreadPair pair(limit);
        ASSERT_TRUE(testing::writeRaw(*pair.peer, testCase.wire));
        if (testCase.peerCloses)
            pair.peer->close();
        ASSERT_TRUE(testing::waitUntil([&] { return pair.connection.lost == 1; }));
        // Polled separately from the lost counter, because the callback may run before the
        // connection reports itself closed.
        EXPECT_TRUE(testing::waitUntil([&] { return ! pair.connection.isConnected(); }));
        EXPECT_EQ(pair.connection.messageCount(), 0u);
        // Where the test has closed the peer itself, asking whether the other side hung up would
        // say nothing.
        if (! testCase.peerCloses)
        {
            EXPECT_TRUE(testing::peerClosed(*pair.peer));
        }
    }
}

// The limit is inclusive: 4096 bytes pass here, while 4097 end the connection in the test above.
TEST(InterprocessMessageConnection, AFrameAtTheLimitIsDelivered)
{
    const int limit = 4096;
    OwnThreadPair pair(limit);
    const std::vector<uint8_t> payload(static_cast<size_t>(limit), 0x33);
    ASSERT_TRUE(testing::writeRaw(*pair.peer, testing::frame(kMagic, limit, payload)));
    ASSERT_TRUE(testing::waitUntil([&] { return pair.connection.messageCount() == 1; }));
    EXPECT_EQ(pair.connection.messages[0], payload);
}

TEST(InterprocessMessageConnection, DisconnectNotifiesOnceAndSendsFail)
{
    OwnThreadPair pair;
    pair.connection.disconnect();
    EXPECT_EQ(pair.connection.lost, 1);
    EXPECT_FALSE(pair.connection.isConnected());
    EXPECT_FALSE(pair.connection.sendMessage(juce::MemoryBlock("x", 1)));
    // A second disconnect finds nothing to end, so the count stays at 1.
    pair.connection.disconnect();
    EXPECT_EQ(pair.connection.lost, 1);
    EXPECT_TRUE(testing::peerClosed(*pair.peer));

    pair.connection.disconnect(-1, InterprocessMessageConnection::Notify::no);
    // The same object can connect again after a disconnect, and connectionMade is then called a
    // second time.
    ASSERT_TRUE(pair.connection.connectToSocket("127.0.0.1", pair.server.port(), 1000));
    EXPECT_EQ(pair.connection.made, 2);
}

TEST(InterprocessMessageConnection, ConnectToNobodyFails)
{
    // Opening a listener and closing it again yields a port on which nobody listens.
    testing::LoopbackListener nobody;
    const int port = nobody.port();
    nobody.close();
    RecordingConnection connection(false);
    EXPECT_FALSE(connection.connectToSocket("127.0.0.1", port, 200));
    EXPECT_EQ(connection.made, 0);
    EXPECT_FALSE(connection.isConnected());
}

class MessageThreadConnection : public ::testing::Test
{
protected:
    // Sets up JUCE's message manager with the test's thread as the message thread, for as long as
    // the fixture lives.
    juce::ScopedJuceInitialiser_GUI juce;
};

TEST_F(MessageThreadConnection, CallbacksArriveInOrderOnTheMessageThread)
{
    testing::LoopbackListener server;
    RecordingConnection connection(true);
    ASSERT_TRUE(connection.connectToSocket("127.0.0.1", server.port(), 1000));
    auto peer = server.accept();
    ASSERT_NE(peer, nullptr);

    std::vector<uint8_t> wire = testing::frame(kMagic, 1, testing::bytesOf("a"));
    const auto b = testing::frame(kMagic, 1, testing::bytesOf("b"));
    wire.insert(wire.end(), b.begin(), b.end());
    ASSERT_TRUE(testing::writeRaw(*peer, wire));
    peer->close();

    // Nothing is called until the message loop runs.
    EXPECT_TRUE(testing::waitUntil([&] { return ! connection.isConnected(); }));
    EXPECT_EQ(connection.made, 0);
    EXPECT_EQ(connection.messageCount(), 0u);

    // The loss was queued last, so once it arrives the connection and both messages must have been
    // delivered before it. The close does not discard messages that were already received.
    ASSERT_TRUE(testing::pumpMessagesUntil([&] { return connection.lost == 1; }));
    EXPECT_EQ(connection.made, 1);
    EXPECT_TRUE(connection.onMessageThread);
    ASSERT_EQ(connection.messageCount(), 2u);
    EXPECT_EQ(connection.messages[0], testing::bytesOf("a"));
    EXPECT_EQ(connection.messages[1], testing::bytesOf("b"));
}

TEST_F(MessageThreadConnection, DisconnectDeliversConnectionLostSoTheOwnerMayDestroyIt)
{
    testing::LoopbackListener server;
    auto connection = std::make_unique<RecordingConnection>(true);
    ASSERT_TRUE(connection->connectToSocket("127.0.0.1", server.port(), 1000));
    auto peer = server.accept();
    ASSERT_TRUE(testing::pumpMessagesUntil([&] { return connection->made == 1; }));

    bool destroyed = false;
    connection->onLost = [&] {
        // This destroys the object whose connectionLost is still on the stack. The lambda itself
        // survives because connectionLost runs a copy, so the next line can still use its
        // captures.
        connection.reset(); // the owner destroys the connection inside its callback
        destroyed = true;
    };
    connection->disconnect();
    ASSERT_TRUE(testing::pumpMessagesUntil([&] { return destroyed; }));
    EXPECT_TRUE(testing::peerClosed(*peer));
}
} // namespace linqora::editor_link
