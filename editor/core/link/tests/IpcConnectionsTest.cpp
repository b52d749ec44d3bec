/*
 * Exercises two kinds of connection built on IpcSocket, each against a loopback peer: one delivers
 * byte frames to a client, the other delivers texts. A reader thread receives frames, passes them
 * to the client and reports the loss of the connection to the listeners. The tests cover both ways
 * of opening, by connect on the editor side and by bindSocket plus startThread on the engine side.
 * They also show how the two differ on bad frames, and that stop and destruction deal with a
 * reader that is blocked or busy.
 */
#include "editor/core/link/IpcAudioConnectionSignalling.h"
#include "editor/core/link/IpcConnectionAsyncData.h"
#include "editor/core/link/IpcSocket.h"
#include "editor/core/link/testsupport/LinkTestSupport.h"
#include "foundation/testing/DestroyedAside.h"

#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace linqora::editor_link
{
using namespace testing;

namespace
{
constexpr uint32_t kMagic = 0x3671A379;

// Counts the reports. The counters are atomic because a report may come from the reader thread or
// from the thread that calls stop.
class RecordingListener : public IpcConnection::ConnectionListener
{
public:
    void ipcConnected(IpcConnection* connection) override
    {
        EXPECT_NE(connection, nullptr);
        ++connected;
    }
    void ipcDisconnected(IpcConnection* connection) override
    {
        EXPECT_NE(connection, nullptr);
        ++disconnected;
    }

    std::atomic<int> connected{0};
    std::atomic<int> disconnected{0};
};

// Serves as the client of both connection kinds. It stores what it was given and the name of the
// delivering thread, under a mutex because the test thread polls the counts meanwhile.
class RecordingClient : public IpcConnectionAsyncData::Client, public IpcAudioConnectionSignalling::MessageClient
{
public:
    void asyncDataReceived(IpcConnection* connection, const std::vector<uint8_t>& bytes) override
    {
        const std::lock_guard<std::mutex> lock(mutex);
        from = connection;
        frames.push_back(bytes);
        // getCurrentThread returns null on a thread that JUCE did not start, hence the check
        // before the name is read.
        threadName = juce::Thread::getCurrentThread() != nullptr ? juce::Thread::getCurrentThread()->getThreadName() : "";
    }

    void onStringReceived(const std::string& text) override
    {
        const std::lock_guard<std::mutex> lock(mutex);
        texts.push_back(text);
        threadName = juce::Thread::getCurrentThread() != nullptr ? juce::Thread::getCurrentThread()->getThreadName() : "";
    }

    size_t frameCount()
    {
        const std::lock_guard<std::mutex> lock(mutex);
        return frames.size();
    }

    size_t textCount()
    {
        const std::lock_guard<std::mutex> lock(mutex);
        return texts.size();
    }

    std::mutex mutex;
    IpcConnection* from = nullptr;
    std::vector<std::vector<uint8_t>> frames;
    std::vector<std::string> texts;
    juce::String threadName;
};

// An editor-side async-data connection, opened against a raw peer.
struct OpenedAsyncData
{
    OpenedAsyncData()
    {
        // Client and listener are registered before connect, because connect starts the reader and
        // reports the connection. Registered later, they could miss the first calls.
        connection.setClient(&client);
        connection.addConnectionListener(&listener);
        EXPECT_TRUE(connection.connect("127.0.0.1", server.port()));
        peer = server.accept();
        EXPECT_NE(peer, nullptr);
    }

    testing::LoopbackListener server;
    // The test keeps its own reference to the socket the connection uses, so it can ask the socket
    // about its state directly.
    std::shared_ptr<IpcSocket> socket = std::make_shared<IpcSocket>();
    IpcConnectionAsyncData connection{socket};
    RecordingClient client;
    RecordingListener listener;
    std::unique_ptr<juce::StreamingSocket> peer;
};
} // namespace

TEST(IpcConnectionAsyncData, DeliversFramesOnItsThreadAndSkipsBadHeaders)
{
    OpenedAsyncData open;
    EXPECT_EQ(open.listener.connected, 1);
    EXPECT_TRUE(open.connection.isThreadRunning());
    EXPECT_TRUE(open.connection.isConnected());

    const std::vector<uint8_t> large(16385, 0x42);
    // The header announces 4 bytes but none follow. The reader must drop just the 8 header bytes:
    // dropping the announced 4 as well would eat the magic of the next header and lose the
    // alignment.
    std::vector<uint8_t> wire = testing::frame(0xBADBAD00, 4, {});             // skipped, 8 bytes
    const auto empty = testing::frame(kMagic, 0, {});                           // skipped
    const auto first = testing::frame(kMagic, 3, testing::bytesOf("one"));
    const auto second = frame(kMagic, static_cast<int32_t>(large.size()), large);
    wire.insert(wire.end(), empty.begin(), empty.end());
    wire.insert(wire.end(), first.begin(), first.end());
    wire.insert(wire.end(), second.begin(), second.end());
    ASSERT_TRUE(testing::writeRaw(*open.peer, wire));

    ASSERT_TRUE(testing::waitUntil([&] { return open.client.frameCount() == 2; }));
    EXPECT_EQ(open.client.frames[0], testing::bytesOf("one"));
    EXPECT_EQ(open.client.frames[1], large);
    EXPECT_EQ(open.client.from, &open.connection);
    EXPECT_EQ(open.client.threadName, "Async data IPC Client");
    // Neither the wrong magic nor the empty frame ended this connection. The signalling connection
    // below treats both as the end of the channel.
    EXPECT_EQ(open.listener.disconnected, 0);
}

TEST(IpcConnectionAsyncData, OwnersFramesGoOutOnTheSameSocket)
{
    OpenedAsyncData open;
    ASSERT_TRUE(open.connection.getSocket()->send("tx", 2));
    // Ten bytes are the 8 of the header and the 2 of the payload.
    EXPECT_EQ(testing::readRaw(*open.peer, 10), testing::frame(kMagic, 2, testing::bytesOf("tx")));
}

TEST(IpcConnectionAsyncData, APeerThatClosesIsReportedOnceByTheReaderAndAgainByStop)
{
    OpenedAsyncData open;
    open.peer->close();
    ASSERT_TRUE(testing::waitUntil([&] { return open.listener.disconnected == 1; }));
    // The reader reports the loss before its thread is over, so the end of the thread needs a wait
    // of its own.
    ASSERT_TRUE(testing::waitUntil([&] { return ! open.connection.isThreadRunning(); }));
    EXPECT_EQ(open.listener.disconnected, 1);

    // The socket still reports itself connected after the peer's close, so
    // stop reports the loss a second time; listeners must tolerate it.
    const bool stillConnected = open.socket->isConnected();
    open.connection.stop();
    EXPECT_EQ(open.listener.disconnected, stillConnected ? 2 : 1);
    EXPECT_FALSE(open.socket->isConnected());
}

TEST(IpcConnectionAsyncData, StopReleasesTheBlockedReaderAndTheObjectIsReusable)
{
    OpenedAsyncData open;
    const auto started = std::chrono::steady_clock::now();
    // The peer has sent nothing, so the reader is blocked in its receive. The two-second bound
    // shows that stop releases it and does not sit out a long timeout.
    open.connection.stop();
    EXPECT_LT(std::chrono::steady_clock::now() - started, 2s);
    EXPECT_FALSE(open.connection.isThreadRunning());
    EXPECT_EQ(open.listener.disconnected, 1); // from stop; the reader stays quiet
    EXPECT_TRUE(testing::peerClosed(*open.peer));

    // The same object connects again to the same listener. A new reader must be running, since the
    // frame sent below has to reach the client.
    ASSERT_TRUE(open.connection.connect("127.0.0.1", open.server.port()));
    auto again = open.server.accept();
    ASSERT_NE(again, nullptr);
    ASSERT_TRUE(testing::writeRaw(*again, testing::frame(kMagic, 5, testing::bytesOf("again"))));
    ASSERT_TRUE(testing::waitUntil([&] { return open.client.frameCount() == 1; }));
    EXPECT_EQ(open.listener.connected, 2);
}

TEST(IpcConnectionAsyncData, StopWithoutAThreadOnlyDisconnects)
{
    auto socket = std::make_shared<IpcSocket>();
    testing::LoopbackListener server;
    // The socket is connected before the connection object exists, so no reader was ever started.
    // Stop then has no thread to wait for but still closes the socket and reports the loss once.
    ASSERT_TRUE(socket->connect("127.0.0.1", server.port()));
    IpcConnectionAsyncData connection(socket);
    RecordingListener listener;
    connection.addConnectionListener(&listener);

    const auto started = std::chrono::steady_clock::now();
    connection.stop();
    EXPECT_LT(std::chrono::steady_clock::now() - started, 500ms);
    EXPECT_EQ(listener.disconnected, 1);
    EXPECT_FALSE(socket->isConnected());
}

TEST(IpcConnectionAsyncData, EngineFormBindsOnlyAConnectedAcceptedSocket)
{
    testing::LoopbackListener server;
    IpcSocket editor;
    ASSERT_TRUE(editor.connect("127.0.0.1", server.port()));
    auto accepted = std::make_shared<IpcSocket>(server.accept());

    RecordingClient client;
    // Built from a client and no socket, this form gets its socket later through bindSocket. A
    // null socket and one that never connected are both refused, and a refusal leaves the object
    // ready for a valid one.
    IpcConnectionAsyncData connection(&client);
    EXPECT_FALSE(connection.bindSocket(nullptr));
    EXPECT_FALSE(connection.bindSocket(std::make_shared<IpcSocket>()));
    ASSERT_TRUE(connection.bindSocket(accepted));
    // Binding does not start the reader. Without this call the editor's frame would stay unread.
    connection.startThread();

    ASSERT_TRUE(editor.send("from editor", 11));
    ASSERT_TRUE(testing::waitUntil([&] { return client.frameCount() == 1; }));
    EXPECT_EQ(client.frames[0], testing::bytesOf("from editor"));
}

TEST(IpcConnectionAsyncData, AListenerRemovedIsNotCalled)
{
    OpenedAsyncData open;
    RecordingListener removed;
    open.connection.addConnectionListener(&removed);
    open.connection.removeConnectionListener(&removed);
    open.connection.removeConnectionListener(&removed); // not in the list: nothing happens
    open.peer->close();
    // Waiting for the listener that stayed shows that the loss was really reported. Without it, a
    // count of zero for the removed one would prove nothing.
    ASSERT_TRUE(testing::waitUntil([&] { return open.listener.disconnected == 1; }));
    EXPECT_EQ(removed.disconnected, 0);
}

namespace
{
// The two ends of an audio-signalling connection: the editor's (connected,
// thread never started) and the engine's (bound to the accepted socket, with
// its reader delivering texts).
struct SignallingPair
{
    SignallingPair()
    {
        // Each side gets its listener before its connection is opened, and the engine also gets
        // its message client before its reader starts, so no early call is missed.
        editor.addConnectionListener(&editorListener);
        EXPECT_TRUE(editor.connect("127.0.0.1", server.port()));
        auto accepted = std::make_shared<IpcSocket>(server.accept());
        engine.addConnectionListener(&engineListener);
        // The second argument switches the delivery of texts on.
        engine.setMessageClient(&engineClient, true);
        EXPECT_TRUE(engine.bindSocket(accepted));
        engine.startThread();
    }

    testing::LoopbackListener server;
    std::shared_ptr<IpcSocket> editorSocket = std::make_shared<IpcSocket>();
    IpcAudioConnectionSignalling editor{editorSocket};
    RecordingListener editorListener;
    IpcAudioConnectionSignalling engine;
    RecordingListener engineListener;
    RecordingClient engineClient;
};
} // namespace

TEST(IpcAudioConnectionSignalling, TheEditorsClientNameReachesTheEngine)
{
    SignallingPair pair;
    EXPECT_EQ(pair.editorListener.connected, 1);
    // Connecting does not start a reader here, unlike connect on the async-data connection.
    EXPECT_FALSE(pair.editor.isThreadRunning());

    // The temporary string lives until the end of the full expression, so its data stays valid
    // during the send. The nine characters go out without a terminating zero.
    ASSERT_TRUE(pair.editorSocket->send(std::string("LQAWG4711").data(), 9));
    ASSERT_TRUE(testing::waitUntil([&] { return pair.engineClient.textCount() == 1; }));
    EXPECT_EQ(pair.engineClient.texts[0], "LQAWG4711");
    EXPECT_EQ(pair.engineClient.threadName, "IPC Audio Connection Signalling");
}

TEST(IpcAudioConnectionSignalling, TextsAreDroppedWhileDeliveryIsOff)
{
    SignallingPair pair;
    // Switches delivery off while the reader is already running. The client stays the same, so a
    // text that got through would show in its count.
    pair.engine.setMessageClient(&pair.engineClient, false);
    ASSERT_TRUE(pair.editorSocket->send("LQAWG1", 6));
    // The reader reads the frame before it sees the close that follows it.
    pair.editor.stop();
    ASSERT_TRUE(testing::waitUntil([&] { return pair.engineListener.disconnected == 1; }));
    // The loss is reported after the frame has been read, so zero here means the text was dropped,
    // not that it is still on its way.
    EXPECT_EQ(pair.engineClient.textCount(), 0u);
}

TEST(IpcAudioConnectionSignalling, ClosingTheEditorEndsTheEnginesReader)
{
    SignallingPair pair;
    const auto started = std::chrono::steady_clock::now();
    pair.editor.stop(); // no thread to wait for
    EXPECT_LT(std::chrono::steady_clock::now() - started, 500ms);
    EXPECT_EQ(pair.editorListener.disconnected, 1);

    // The editor's close reaches the engine as a failed read, which ends its reader and is
    // reported to its listener.
    ASSERT_TRUE(testing::waitUntil([&] { return pair.engineListener.disconnected == 1; }));
    ASSERT_TRUE(testing::waitUntil([&] { return ! pair.engine.isThreadRunning(); }));
}

TEST(IpcAudioConnectionSignalling, ABadFrameEndsTheChannel)
{
    // One frame has a wrong magic, the other a correct magic and length 0. Each gets a fresh
    // connection, since either one ends the channel.
    for (const auto& wire : {testing::frame(0x01020304, 1, testing::bytesOf("x")), testing::frame(kMagic, 0, {})})
    {
        testing::LoopbackListener server;
        // A raw socket plays the editor, because IpcSocket writes its own magic and could not send
        // the wrong one.
        auto editorEnd = std::make_unique<juce::StreamingSocket>();
        ASSERT_TRUE(editorEnd->connect("127.0.0.1", server.port(), 1000));
        IpcAudioConnectionSignalling engine;
        RecordingListener listener;
        RecordingClient client;
        engine.addConnectionListener(&listener);
        engine.setMessageClient(&client, true);
        ASSERT_TRUE(engine.bindSocket(std::make_shared<IpcSocket>(server.accept())));
        engine.startThread();

        ASSERT_TRUE(testing::writeRaw(*editorEnd, wire));
        ASSERT_TRUE(testing::waitUntil([&] { return listener.disconnected == 1; }));
        EXPECT_EQ(client.textCount(), 0u);
    }
}

TEST(IpcAudioConnectionSignalling, FramesToTheEditorAreNeverRead)
{
    SignallingPair pair;
    // The engine writes to the editor, whose reader is not running: nothing
    // is consumed, and closing the unit still returns at once.
    ASSERT_TRUE(pair.engine.getSocket()->send("ignored", 7));
    EXPECT_FALSE(pair.editor.isThreadRunning());
    pair.editor.stop();
    EXPECT_FALSE(pair.editorSocket->isConnected());
}

namespace
{
// Holds the reader inside its call until the test lets it go, then keeps a
// copy of what it was handed, as a client that goes on with it.
class HeldClient : public IpcConnectionAsyncData::Client, public IpcAudioConnectionSignalling::MessageClient
{
public:
    void asyncDataReceived(IpcConnection*, const std::vector<uint8_t>& bytes) override
    {
        hold();
        // Copied after the hold on purpose: if the buffer had been freed meanwhile, the copy would
        // not match the payload.
        kept.assign(bytes.begin(), bytes.end());
    }
    void onStringReceived(const std::string& text) override
    {
        hold();
        kept.assign(text.begin(), text.end());
    }

    std::atomic<bool> held{false};
    std::atomic<bool> released{false};
    // Has no lock. The test reads it after the channel's destructor has returned, when the reader
    // has ended.
    std::vector<uint8_t> kept;

private:
    void hold()
    {
        // Tells the test that the reader is now inside the client's call. The loop then keeps it
        // there until released is set.
        held = true;
        while (! released)
            std::this_thread::sleep_for(1ms);
    }
};

// The peer sends one frame, the channel's reader is held in the client's
// call past the stop's bound, and the channel is destroyed meanwhile: the
// destructor names the reader at the bound and goes on waiting, returning
// only once the reader has been let go; what the reader was handed is still
// whole then, and the reader was not killed.
void expectDestroyingWaitsForItsHeldReader(std::unique_ptr<IpcSocketConnection> channel, HeldClient& client,
                                           juce::StreamingSocket& peer)
{
    LogCapture log;
    JuceLogCapture juceLog;
    // Read now, because the channel is handed over for destruction below and must not be used
    // afterwards.
    const std::string name = channel->getThreadName().toStdString();
    const std::vector<uint8_t> payload(64, 0x5A);
    ASSERT_TRUE(writeRaw(peer, frame(kMagic, static_cast<int32_t>(payload.size()), payload)));
    ASSERT_TRUE(waitUntil([&] { return client.held.load(); })) << "the reader never called its client";

    {
        // The destructor must run beside this thread: it blocks until the reader is let go, and it
        // is this thread that lets it go.
        foundation::testing::DestroyedAside closing(channel, 20);
        EXPECT_TRUE(waitUntil([&] { return log.has("Thread " + name + " still runs 20 ms"); }))
            << "the held reader was not named at the bound";
        // Goes well beyond the 20 ms bound, so the next check looks at a destructor that has
        // passed its bound and is still waiting.
        std::this_thread::sleep_for(50ms);
        EXPECT_FALSE(closing.hasReturned()) << "the channel was freed under its reader";
        // The checks above are EXPECT, not ASSERT, so this line is reached even when one fails.
        // Otherwise the reader would be held for good and the destructor with it.
        client.released = true;
        EXPECT_TRUE(waitUntil([&] { return closing.hasReturned(); })) << "the destructor did not return once let go";
    }
    EXPECT_EQ(client.kept, payload) << "the reader's frame was freed under it";
    EXPECT_TRUE(log.has("Thread " + name + " has ended"));
    EXPECT_FALSE(juceLog.threadKilled());
}
} // namespace

TEST(IpcConnectionAsyncData, DestroyingItWaitsForAReaderHeldInItsClientPastTheBound)
{
    LoopbackListener server;
    // Declared before the channel, so it outlives the reader that calls it.
    HeldClient client;
    auto channel = std::make_unique<IpcConnectionAsyncData>(std::make_shared<IpcSocket>());
    channel->setClient(&client);
    ASSERT_TRUE(channel->connect("127.0.0.1", server.port()));
    const auto peer = server.accept();
    ASSERT_NE(peer, nullptr);
    expectDestroyingWaitsForItsHeldReader(std::move(channel), client, *peer);
}

TEST(IpcAudioConnectionSignalling, DestroyingItWaitsForAReaderHeldInItsClientPastTheBound)
{
    LoopbackListener server;
    HeldClient client;
    juce::StreamingSocket editorEnd;
    ASSERT_TRUE(editorEnd.connect("127.0.0.1", server.port(), 1000));
    auto channel = std::make_unique<IpcAudioConnectionSignalling>();
    channel->setMessageClient(&client, true);
    ASSERT_TRUE(channel->bindSocket(std::make_shared<IpcSocket>(server.accept())));
    // After bindSocket the reader must be started by hand, whereas connect did it in the
    // async-data case.
    channel->startThread();
    expectDestroyingWaitsForItsHeldReader(std::move(channel), client, editorEnd);
}
} // namespace linqora::editor_link
