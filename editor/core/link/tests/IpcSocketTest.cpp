/*
 * Checks the framed socket at the byte level: a raw loopback peer writes exact bytes and reads
 * back what was sent. The tests tie each kind of input to the status receive returns, and check
 * that a rejected header leaves the stream aligned on the next one. Others cover what is logged,
 * reconnecting on the same object, a disconnect that releases a blocked receive, and several
 * threads sending at once.
 */
#include "editor/core/link/IpcSocket.h"
#include "editor/core/link/SocketIo.h"
#include "editor/core/link/testsupport/LinkTestSupport.h"

#include <gtest/gtest.h>

#include <future>
#include <set>
#include <thread>

namespace linqora::editor_link
{
using namespace testing;

namespace
{
constexpr uint32_t kMagic = 0x3671A379;

// An IpcSocket connected to a raw socket on the other end, which the tests
// use to put exact bytes on the wire and read them back.
struct ConnectedPair
{
    ConnectedPair()
    {
        EXPECT_TRUE(client.connect("127.0.0.1", listener.port()));
        peer = listener.accept();
        EXPECT_NE(peer, nullptr);
    }

    testing::LoopbackListener listener;
    IpcSocket client;
    std::unique_ptr<juce::StreamingSocket> peer;
};

// Status 0 means a frame was received, 1 a wrong magic, 2 a length of zero or less. Status 3 means
// that no frame could be read: the stream ended, the socket is gone or the frame was too large.
struct ExpectedReceive
{
    int status;
    std::string payload; // checked when status is 0
};

// One stream of bytes and the results of the receive calls made on it in turn, one for each entry
// in expected.
struct ReceiveCase
{
    const char* name;
    std::vector<uint8_t> wire;
    bool peerClosesAfterwards;
    std::vector<ExpectedReceive> expected;
    bool stillConnectedAfterwards;
};

std::vector<uint8_t> concat(std::initializer_list<std::vector<uint8_t>> parts)
{
    std::vector<uint8_t> all;
    for (const auto& part : parts)
        all.insert(all.end(), part.begin(), part.end());
    return all;
}
} // namespace

TEST(IpcSocket, ReceiveReportsEveryStatusAndStaysAlignedAfterBadHeaders)
{
    // After status 1 or 2 exactly 8 bytes have been consumed, so the following frame is still read
    // correctly. A peer's close gives status 3 yet the socket goes on reporting itself connected.
    // A frame one byte over the limit makes the socket close itself, after which the stream is not
    // read any further.
    const std::vector<ReceiveCase> cases = {
        {"valid frame", testing::frame(kMagic, 3, testing::bytesOf("abc")), false, {{0, "abc"}}, true},
        {"wrong magic consumes exactly the header",
         concat({testing::frame(0x12345678, 3, {}), testing::frame(kMagic, 2, testing::bytesOf("ok"))}),
         false,
         {{1, ""}, {0, "ok"}},
         true},
        {"length 0 is rejected and the next header is read",
         concat({frame(kMagic, 0, {}), frame(kMagic, 4, testing::bytesOf("next"))}),
         false,
         {{2, ""}, {0, "next"}},
         true},
        {"negative length", concat({frame(kMagic, -5, {}), frame(kMagic, 1, bytesOf("x"))}), false, {{2, ""}, {0, "x"}}, true},
        {"payload cut short by the peer", frame(kMagic, 10, bytesOf("abc")), true, {{3, ""}}, true},
        {"header cut short by the peer", {0x79, 0xA3, 0x71}, true, {{3, ""}}, true},
        {"peer closes between frames", frame(kMagic, 1, bytesOf("a")), true, {{0, "a"}, {3, ""}}, true},
        {"a frame over 1 MiB closes the connection",
         frame(kMagic, kMaxFramePayloadBytes + 1, {}),
         false,
         {{3, ""}},
         false},
        {"a frame of exactly 1 MiB is accepted",
         frame(kMagic, kMaxFramePayloadBytes,
               std::vector<uint8_t>(static_cast<size_t>(kMaxFramePayloadBytes), 'z')),
         false,
         {{0, std::string(static_cast<size_t>(kMaxFramePayloadBytes), 'z')}},
         true},
    };

    for (const auto& testCase : cases)
    {
        SCOPED_TRACE(testCase.name);
        ConnectedPair pair;
        ASSERT_NE(pair.peer, nullptr);

        // The writer runs beside the reader: a 1 MiB frame does not fit into
        // the socket buffers at once.
        auto writer = std::async(std::launch::async, [&] {
            const bool written = testing::writeRaw(*pair.peer, testCase.wire);
            if (testCase.peerClosesAfterwards)
                pair.peer->close();
            return written;
        });

        for (const auto& expected : testCase.expected)
        {
            // Starts with seven stale bytes, so that a receive which appended to the buffer or
            // kept its old size would fail the comparison.
            std::vector<uint8_t> payload(7, 0xEE);
            const int status = pair.client.receive(payload);
            ASSERT_EQ(status, expected.status);
            if (status == 0)
            {
                EXPECT_EQ(std::string(payload.begin(), payload.end()), expected.payload);
            }
        }
        // Waits for the writer to finish before the connection state is checked and the pair is
        // destroyed.
        EXPECT_TRUE(writer.get());
        EXPECT_EQ(pair.client.isConnected(), testCase.stillConnectedAfterwards);
    }
}

TEST(IpcSocket, OnlyTheWrongMagicIsLogged)
{
    testing::LogCapture log;
    ConnectedPair pair;
    // Two bare headers: the first has a wrong magic and gives status 1, the second has length 0
    // and gives status 2. Both are rejected, but the log must hold a single line.
    ASSERT_TRUE(testing::writeRaw(*pair.peer, concat({testing::frame(0xDEADBEEF, 1, {}), testing::frame(kMagic, 0, {})})));
    std::vector<uint8_t> payload;
    EXPECT_EQ(pair.client.receive(payload), 1);
    EXPECT_EQ(pair.client.receive(payload), 2);
    EXPECT_EQ(log.count("Invalid magic header in IPC message"), 1);
    EXPECT_EQ(log.lines().size(), 1u);
}

TEST(IpcSocket, ReceiveBufferGrowsAndShrinksToTheFrame)
{
    ConnectedPair pair;
    const std::vector<uint8_t> large(16385, 0x5A);
    ASSERT_TRUE(testing::writeRaw(*pair.peer, concat({testing::frame(kMagic, 16385, large), testing::frame(kMagic, 3, testing::bytesOf("end"))})));

    // Ten bytes must grow to 16385 and then shrink to 3. Comparing whole vectors checks the size
    // too, so leftovers of the large frame would be noticed.
    std::vector<uint8_t> payload(10);
    ASSERT_EQ(pair.client.receive(payload), 0);
    EXPECT_EQ(payload, large);
    ASSERT_EQ(pair.client.receive(payload), 0);
    EXPECT_EQ(payload, testing::bytesOf("end"));
}

TEST(IpcSocket, SendPutsHeaderAndPayloadOnTheWire)
{
    ConnectedPair pair;
    EXPECT_TRUE(pair.client.send("hello", 5));
    EXPECT_TRUE(pair.client.send(std::vector<uint8_t>{0x01, 0x02}));
    EXPECT_TRUE(pair.client.send(nullptr, 0));

    // The magic 0x3671A379 goes out little-endian as 79 A3 71 36, then the length in four bytes.
    // The null payload of length 0 still puts its 8-byte header on the wire, which makes 13 + 10 +
    // 8 = 31 bytes.
    const std::vector<uint8_t> expected = {
        0x79, 0xA3, 0x71, 0x36, 0x05, 0x00, 0x00, 0x00, 'h', 'e', 'l', 'l', 'o',
        0x79, 0xA3, 0x71, 0x36, 0x02, 0x00, 0x00, 0x00, 0x01, 0x02,
        0x79, 0xA3, 0x71, 0x36, 0x00, 0x00, 0x00, 0x00,
    };
    EXPECT_EQ(testing::readRaw(*pair.peer, expected.size()), expected);
}

TEST(IpcSocket, AnEmptyFrameIsRejectedByTheReceiverWhichStaysAligned)
{
    testing::LoopbackListener listener;
    IpcSocket client;
    ASSERT_TRUE(client.connect("127.0.0.1", listener.port()));
    IpcSocket server(listener.accept());
    ASSERT_TRUE(server.isConnected());

    // The sender reports success for an empty frame although the receiver answers it with status
    // 2. The next frame shows that the connection survives this.
    EXPECT_TRUE(client.send(nullptr, 0));
    EXPECT_TRUE(client.send("after", 5));

    std::vector<uint8_t> payload;
    EXPECT_EQ(server.receive(payload), 2);
    ASSERT_EQ(server.receive(payload), 0);
    EXPECT_EQ(payload, testing::bytesOf("after"));
}

TEST(IpcSocket, SendFailuresAreLoggedOnlyWhenThereIsASocket)
{
    testing::LogCapture log;
    IpcSocket neverConnected;
    EXPECT_FALSE(neverConnected.send("x", 1));
    EXPECT_EQ(log.count("Error writing IPC header to socket"), 1);

    // Built from an empty pointer, this one has no socket at all. Its failures add nothing to the
    // log, so the line from the never-connected socket remains the only one.
    IpcSocket withoutSocket(std::unique_ptr<juce::StreamingSocket>{});
    EXPECT_FALSE(withoutSocket.send("x", 1));
    EXPECT_FALSE(withoutSocket.isConnected());
    EXPECT_FALSE(withoutSocket.isMarkedConnected());
    std::vector<uint8_t> payload;
    EXPECT_EQ(withoutSocket.receive(payload), 3);
    EXPECT_EQ(log.lines().size(), 1u);
}

TEST(IpcSocket, SendToAPeerThatHasGoneAwayFailsWithoutKillingTheProcess)
{
    testing::LogCapture log;
    ConnectedPair pair;
    pair.peer->close();
    // The first sends may still land in the socket buffer; a later one fails
    // once the peer's reset has arrived (and must not raise SIGPIPE).
    const bool failed = testing::waitUntil([&] { return ! pair.client.send("payload", 7); });
    EXPECT_TRUE(failed);
    // Matches just the start of the message, so it does not matter at which stage of writing the
    // frame the send failed.
    EXPECT_GE(log.count("Error writing IPC"), 1);
}

TEST(IpcSocket, ConnectStateAndReconnectOnTheSameObject)
{
    IpcSocket socket;
    EXPECT_FALSE(socket.isConnected());
    EXPECT_FALSE(socket.isMarkedConnected());

    {
        testing::LoopbackListener nobody;
        // The port is noted while the listener is open. After the close nobody listens there and
        // the connect must fail, leaving the socket unmarked.
        const int freePort = nobody.port();
        nobody.close();
        EXPECT_FALSE(socket.connect("127.0.0.1", freePort));
        EXPECT_FALSE(socket.isMarkedConnected());
    }

    testing::LoopbackListener listener;
    ASSERT_TRUE(socket.connect("127.0.0.1", listener.port()));
    auto first = listener.accept();
    EXPECT_TRUE(socket.isConnected());
    EXPECT_TRUE(socket.isMarkedConnected());
    EXPECT_TRUE(socket.disconnect());
    EXPECT_FALSE(socket.isConnected());
    EXPECT_FALSE(socket.isMarkedConnected());
    // Returns false because the call above has already disconnected the socket.
    EXPECT_FALSE(socket.disconnect());
    EXPECT_TRUE(testing::peerClosed(*first));

    // The same object and the same listener serve a second connection, so a disconnect does not
    // use up the socket.
    ASSERT_TRUE(socket.connect("127.0.0.1", listener.port()));
    auto second = listener.accept();
    ASSERT_NE(second, nullptr);
    EXPECT_TRUE(socket.send("again", 5));
    // Thirteen bytes are the 8 of the header and the 5 of the payload.
    EXPECT_EQ(testing::readRaw(*second, 13).size(), 13u);
}

TEST(IpcSocket, DisconnectFromAnotherThreadReleasesABlockedReceive)
{
    ConnectedPair pair;
    auto reader = std::async(std::launch::async, [&] {
        std::vector<uint8_t> payload;
        return pair.client.receive(payload);
    });
    // The timeout is the wanted result: it shows that receive has not returned, so the disconnect
    // below meets a call still in progress.
    EXPECT_EQ(reader.wait_for(50ms), std::future_status::timeout);
    pair.client.disconnect();
    ASSERT_EQ(reader.wait_for(testing::kWaitLimit), std::future_status::ready);
    EXPECT_EQ(reader.get(), 3);
}

TEST(IpcSocket, ConcurrentSendersKeepEachFrameTogether)
{
    testing::LoopbackListener listener;
    IpcSocket client;
    ASSERT_TRUE(client.connect("127.0.0.1", listener.port()));
    IpcSocket server(listener.accept());

    constexpr int kThreads = 4;
    constexpr int kFramesPerThread = 200;
    std::vector<std::thread> senders;
    for (int t = 0; t < kThreads; ++t)
        senders.emplace_back([&client, t] {
            for (int i = 0; i < kFramesPerThread; ++i)
            {
                // Payloads of different sizes, each filled with one byte.
                const std::vector<uint8_t> payload(static_cast<size_t>(100 + 37 * t + i), static_cast<uint8_t>(t));
                client.send(payload);
            }
        });

    std::set<std::pair<int, size_t>> received;
    for (int n = 0; n < kThreads * kFramesPerThread; ++n)
    {
        std::vector<uint8_t> payload;
        // If two senders mixed their writes, a header would land inside another payload. That
        // would show up as a bad status here or as a foreign byte in the loop below.
        ASSERT_EQ(server.receive(payload), 0);
        ASSERT_FALSE(payload.empty());
        const uint8_t owner = payload.front();
        for (uint8_t byte : payload)
            ASSERT_EQ(byte, owner);
        // The pair of fill byte and size identifies a frame. A lost or doubled one would leave
        // fewer than the 800 entries expected at the end.
        received.insert({owner, payload.size()});
    }
    // Joined after the frames have been read, because a sender can block while the socket buffers
    // are full and nobody is reading.
    for (auto& sender : senders)
        sender.join();
    EXPECT_EQ(received.size(), static_cast<size_t>(kThreads * kFramesPerThread));
}
} // namespace linqora::editor_link
