/*
 * Tests the editor's side of the link to a master, in three set-ups that share one listener
 * recording events as text. The first runs a real connection server with a fake master behind it,
 * the second speaks hand-built frames over a loopback socket, and the third replaces the transport
 * so that no socket is used. In each, a connection is built, given the listener and started; the
 * master's hello then comes before the notifications and requests under test. Reconnect timing
 * runs on a manual timer and response limits on a manual clock, while the waits for threads and
 * sockets use real time.
 */
#include "editor/core/RemoteIpcMessageConnection.h"
#include "editor/core/VostrelInterProcessConnection.h"
#include "engine/app/MasterSlaveConnectionServer.h"
#include "engine/app/testsupport/MessageServerTestSupport.h"
#include "foundation/testing/ManualClock.h"

#include <gtest/gtest.h>

#include <fmt/format.h>

#include <future>

namespace linqora::editor_core
{
using namespace linqora::engine_app::testing;
using namespace editor_link::VostrelIpcMessages;
using Clock = std::chrono::steady_clock;

namespace
{
// Two little-endian 32-bit words: type 1, then version 5. The tests compare the editor's answer
// with these bytes whatever version the master announced, so it stays 5 even when the master says
// 4.
const Bytes kEditorHello = {1, 0, 0, 0, 5, 0, 0, 0};

// Records every listener call as a line of text.
class RecordingListener : public RemoteIpcMessageConnectionIfc::Listener
{
public:
    // Ids are written in hex without a prefix, so 0x1a2b becomes "attached 1a2b"; engine values
    // are written in decimal. The tests compare these strings exactly, so changing a format here
    // means changing the expectations too.
    void deviceAttached(uint64_t uid) override { record(fmt::format("attached {:x}", uid)); }
    void deviceDetached(uint64_t uid) override { record(fmt::format("detached {:x}", uid)); }
    void deviceDescriptionUpdated(uint64_t uid) override { record(fmt::format("updated {:x}", uid)); }
    void engineValueReceived(int32_t value) override { record(fmt::format("value {}", value)); }
    void connected(bool protocolOk) override { record(protocolOk ? "connected ok" : "connected not ok"); }
    void connectionLost() override { record("lost"); }

    std::vector<std::string> events()
    {
        // Hands out a copy made under the lock, so a test can go through the events while another
        // thread is still adding to them.
        const std::lock_guard<std::mutex> lock(mutex);
        return recorded;
    }

    int count(const std::string& event)
    {
        // Counts on the copy from events(). The mutex must not be held here, because events()
        // takes it and a std::mutex cannot be locked twice by the same thread.
        const auto all = events();
        return static_cast<int>(std::count(all.begin(), all.end(), event));
    }

    bool has(const std::string& event) { return count(event) > 0; }

private:
    void record(std::string event)
    {
        const std::lock_guard<std::mutex> lock(mutex);
        recorded.push_back(std::move(event));
    }

    std::mutex mutex;
    std::vector<std::string> recorded;
};

// A master that speaks the frames byte by byte, for what the real one never
// sends (other versions, wrong answers, late answers).
class RawMaster
{
public:
    int port() const { return listener.port(); }

    // Has to succeed before a send or receive, since both use the socket without checking it. A
    // further accept() replaces the socket with that of the next connection.
    bool accept()
    {
        socket = listener.accept();
        return socket != nullptr;
    }

    bool send(const juce::MemoryBlock& payload) { return sendBytes(bytesOf(payload)); }

    bool sendBytes(const Bytes& payload)
    {
        // The length sent is the real size of the payload, so even a message that is too short for
        // its type arrives in a well-formed frame. That lets a test check how content is handled
        // apart from framing.
        return writeRaw(*socket, frame(editor_link::VostrelIpcMessages::kMessageMagic, static_cast<int32_t>(payload.size()), payload));
    }

    // The editor's next message, or nothing within the limit.
    std::optional<Bytes> receive(std::chrono::milliseconds limit = kWaitLimit)
    {
        // The header is 8 bytes: the magic, then the payload length, both little-endian. A
        // timeout, a closed socket and a wrong magic all give nothing, so a test cannot tell them
        // apart by the result. The limit is passed to the header and payload reads separately, so
        // both together may take longer than one limit.
        const auto header = readRaw(*socket, 8, limit);
        if (header.size() != 8 || linqora::editor_link::getLittleEndian32(header.data()) != editor_link::VostrelIpcMessages::kMessageMagic)
            return std::nullopt;
        const auto length = linqora::editor_link::getLittleEndian32(header.data() + 4);
        auto payload = readRaw(*socket, length, limit);
        if (payload.size() != length)
            return std::nullopt;
        return payload;
    }

    // Drops the connection but keeps the listener, so the port stays the same and a later
    // connection can be accepted on it.
    void close() { socket.reset(); }

private:
    LoopbackListener listener;
    std::unique_ptr<juce::StreamingSocket> socket;
};

std::unique_ptr<RemoteIpcMessageConnection> makeConnection(int port, std::chrono::milliseconds limit = 5000ms,
                                                           RemoteIpcMessageConnection::Hooks hooks = {})
{
    return std::make_unique<RemoteIpcMessageConnection>(std::make_unique<VostrelInterProcessConnection>(), port,
                                                        limit, std::move(hooks));
}

// Runs a request on a worker thread, as the owner's jobs do, while the test's
// thread goes on pumping the master's message-thread callbacks.
template <typename Function>
auto onWorker(Function&& function)
{
    // The future has to be kept: one from std::async waits for its thread when destroyed, so
    // dropping it at once would turn the call into a blocking one. Declare whatever the function
    // captures by reference before the future, so that on an early return the thread has ended
    // before those variables go.
    return std::async(std::launch::async, std::forward<Function>(function));
}

template <typename Result>
bool pumpUntilReady(std::future<Result>& future, std::chrono::milliseconds limit = 10s)
{
    // Looks at the future without blocking, so the message loop keeps running in between. A plain
    // wait here would stop the callbacks the master needs to produce its answer.
    return pumpMessagesUntil([&] { return future.wait_for(0ms) == std::future_status::ready; }, limit);
}

// A free port on 127.0.0.1 where, for now, nobody listens.
int unusedPort()
{
    // Port 0 lets the system pick a free port. The number is read before the probe closes and
    // gives the port back.
    juce::StreamingSocket probe;
    probe.createListener(0, "127.0.0.1");
    const int port = probe.getBoundPort();
    probe.close();
    return port;
}

class AgainstTheRealMaster : public ::testing::Test
{
protected:
    void TearDown() override
    {
        // The connection goes first, while the listener and timer it refers to still exist and
        // before the server it talks to is stopped. A test that never started a master has no
        // server, hence the check.
        connection.reset();
        if (server != nullptr)
            server->stop();
    }

    void startMaster(int port = 0)
    {
        // With port 0 the actual port is known only after the start, so it is read back into
        // masterPort for connectEditor(). The reconnect test passes a fixed port instead, so that
        // a new master appears where the editor is already looking.
        server = std::make_unique<engine_app::MasterSlaveConnectionServer>(&master, port);
        server->start();
        masterPort = server->getBoundPort();
        ASSERT_GT(masterPort, 0);
    }

    // Drops every connection the master holds, as a master that quits does.
    void dropMastersConnections()
    {
        for (auto* peer : master.allConnections())
            peer->disconnect();
    }

    void connectEditor()
    {
        connection = makeConnection(masterPort);
        // The listener is added before start(), because the first attempt is made at once and its
        // "connected ok" could otherwise be missed.
        connection->addListener(&listener);
        connection->start();
        // Waits for both sides, as either may finish first: the master has to have accepted the
        // peer that editorsPeer() returns, and the editor has to have handled the hello.
        ASSERT_TRUE(pumpMessagesUntil([&] { return master.acceptedCount() == 1 && listener.has("connected ok"); }));
    }

    engine_app::MasterCommunicationIfc& editorsPeer()
    {
        const auto accepted = master.acceptedConnections();
        EXPECT_EQ(accepted.size(), 1u);
        return *accepted.front();
    }

    juce::ScopedJuceInitialiser_GUI juce;
    FakeMaster master;
    std::unique_ptr<engine_app::MasterSlaveConnectionServer> server;
    int masterPort = 0;
    RecordingListener listener;
    // For a connection on the test's own time; it outlives the connection.
    linqora::foundation::testing::ManualTimer timer;
    // Declared last so that it is destroyed first; the listener and timer it points to are
    // declared above it.
    std::unique_ptr<RemoteIpcMessageConnection> connection;
};
} // namespace

TEST_F(AgainstTheRealMaster, HelloIsExchangedAndTheMastersNotificationsReachTheListeners)
{
    startMaster();
    connectEditor();
    EXPECT_EQ(connection->getProtocolVersion(), 5);
    EXPECT_EQ(listener.events(), std::vector<std::string>{"connected ok"});

    auto& peer = editorsPeer();
    ASSERT_TRUE(peer.sendDeviceAttached(0x1a2b));
    // The largest 64-bit id shows that no upper bits get lost on the way, and the -64 after it
    // that the value keeps its sign.
    ASSERT_TRUE(peer.sendDeviceDescriptionUpdated(0xffffffffffffffffull));
    ASSERT_TRUE(peer.sendBufferSizeChanged(-64));
    ASSERT_TRUE(peer.sendDeviceDetached(0x1a2b));
    // Waiting for the last message sent is enough: the comparison that follows then checks that
    // the earlier ones arrived too, once each and in order.
    ASSERT_TRUE(waitUntil([&] { return listener.has("detached 1a2b"); }));
    EXPECT_EQ(listener.events(), (std::vector<std::string>{"connected ok", "attached 1a2b", "updated ffffffffffffffff",
                                                           "value -64", "detached 1a2b"}));

    // A removed listener hears nothing more.
    RecordingListener second;
    connection->addListener(&second);
    connection->removeListener(&listener);
    ASSERT_TRUE(peer.sendDeviceAttached(7));
    // Once the second listener has heard the message, it has demonstrably been delivered, so its
    // absence from the first is not just a check made too early.
    ASSERT_TRUE(waitUntil([&] { return second.has("attached 7"); }));
    EXPECT_FALSE(listener.has("attached 7"));
    // This listener lives in the test body, while the connection lives until TearDown(), so it has
    // to be taken off before it goes out of scope.
    connection->removeListener(&second);
}

TEST_F(AgainstTheRealMaster, RequestsAreAnsweredOnTheirOwnConnection)
{
    startMaster();
    connectEditor();
    // The second name has a non-ASCII letter, written as UTF-8 bytes, to check that text comes
    // through the encoding unchanged.
    master.devices = {{0x1a2b, 33, "My unit", 129, 1, 0}, {0x77, 39, juce::String::fromUTF8("\xC3\x84rger"), 128, 0, 2}};

    // Starts with an entry the master does not have. The comparison below fails if the answer is
    // appended to the vector instead of replacing its contents.
    std::vector<editor_link::VostrelIpcMessages::DeviceDescription> devices{{1, 2, "stale", 3, 4, 5}};
    auto list = onWorker([&] { return connection->getDeviceList(devices); });
    ASSERT_TRUE(pumpUntilReady(list));
    EXPECT_TRUE(list.get());
    EXPECT_EQ(devices, master.devices);

    editor_link::VostrelIpcMessages::DeviceConnectionData data;
    auto request = onWorker([&] { return connection->deviceConnectionRequest(0x1a2b, data); });
    ASSERT_TRUE(pumpUntilReady(request));
    EXPECT_TRUE(request.get());
    EXPECT_EQ(data, (DeviceConnectionData{0x1a2b, 0x1a2d, 0x1a2c, "LQ0x1a2b"}));
    EXPECT_TRUE(master.hasEvent("request 1a2b"));

    // An empty list is an answer too: the caller's vector is emptied.
    master.devices.clear();
    auto empty = onWorker([&] { return connection->getDeviceList(devices); });
    ASSERT_TRUE(pumpUntilReady(empty));
    EXPECT_TRUE(empty.get());
    EXPECT_TRUE(devices.empty());
}

namespace
{
// The editor's real transport, with every connection attempt noted at the
// moment of the test's fake time it was made.
class AttemptRecordingTransport : public IpcSocketConnectionIfc
{
public:
    struct Attempt
    {
        int64_t atMs;
        bool connected;
        // Lets a test compare whole lists of attempts, so a wrong time, a wrong result and an
        // extra attempt all show up in one check.
        bool operator==(const Attempt& other) const { return atMs == other.atMs && connected == other.connected; }
    };

    explicit AttemptRecordingTransport(const linqora::foundation::testing::ManualTimer& clock) : clock(clock) {}

    void setClient(Client* client) override { real.setClient(client); }
    bool sendMessage(const juce::MemoryBlock& message) override { return real.sendMessage(message); }
    void disconnect() override { real.disconnect(); }

    bool connectToSocket(const std::string& host, int port, int timeOutMs) override
    {
        // The time is taken before the call, so an attempt is dated by its start. The lock is
        // taken only afterwards, so a slow connect does not hold up getAttempts().
        const auto at = clock.nowMs();
        const bool connected = real.connectToSocket(host, port, timeOutMs);
        const std::lock_guard<std::mutex> lock(mutex);
        attempts.push_back({at, connected});
        return connected;
    }

    std::vector<Attempt> getAttempts()
    {
        const std::lock_guard<std::mutex> lock(mutex);
        return attempts;
    }

private:
    const linqora::foundation::testing::ManualTimer& clock;
    VostrelInterProcessConnection real;
    std::mutex mutex;
    std::vector<Attempt> attempts;
};

// Used by the test framework to print attempts in failure messages, as in "refused at 1000 ms". It
// has to stand in the namespace of the type to be found.
std::ostream& operator<<(std::ostream& out, const AttemptRecordingTransport::Attempt& attempt)
{
    return out << (attempt.connected ? "connected at " : "refused at ") << attempt.atMs << " ms";
}
} // namespace

TEST_F(AgainstTheRealMaster, ReconnectsEverySecondWhileNoMasterRuns)
{
    using Attempt = AttemptRecordingTransport::Attempt;
    auto owned = std::make_unique<AttemptRecordingTransport>(timer);
    // The connection takes ownership just below; this plain pointer stays valid for as long as the
    // connection keeps its transport.
    auto* transport = owned.get();

    // Nobody listens yet: the editor keeps trying, a second apart, without logging.
    LogCapture log;
    masterPort = unusedPort();
    connection = std::make_unique<RemoteIpcMessageConnection>(std::move(owned), masterPort,
                                                              RemoteIpcMessageConnection::kResponseLimit,
                                                              RemoteIpcMessageConnection::Hooks{timer.hooks(), {}});
    connection->addListener(&listener);
    connection->start();
    timer.advance(1500);
    // 1500 ms cover the attempt at 0, made by start(), and the one at 1000. The next is due at
    // 2000, which is why the 499 ms further down must bring none and the 1 ms after them must
    // bring it.
    EXPECT_EQ(transport->getAttempts(), (std::vector<Attempt>{{0, false}, {1000, false}}));
    EXPECT_TRUE(listener.events().empty());
    EXPECT_TRUE(log.lines().empty());

    // The master comes up: the next attempt, at most a second later, finds it.
    startMaster(masterPort);
    timer.advance(499);
    EXPECT_EQ(transport->getAttempts().size(), 2u);
    timer.advance(1);
    ASSERT_TRUE(pumpMessagesUntil([&] { return listener.has("connected ok"); }));
    EXPECT_EQ(transport->getAttempts().back(), (Attempt{2000, true}));
    // While connected there is nothing to retry, so no timer may be left running.
    EXPECT_FALSE(timer.isRunning());

    // The master goes away: listeners hear it and the editor comes back a
    // second later, not at once.
    timer.advance(300);
    server->stop();
    dropMastersConnections();
    ASSERT_TRUE(pumpMessagesUntil([&] { return listener.has("lost"); }));
    EXPECT_EQ(connection->getProtocolVersion(), 0);
    startMaster(masterPort);
    // The connection was made at 2000 and lost 300 ms later, so the next attempt is due at 2300 +
    // 1000 = 3300. The new master is already listening by then, which shows that the editor waits
    // for the timer and not for the master.
    EXPECT_EQ(timer.dueMs(), std::optional<int64_t>(3300));
    timer.advance(999);
    EXPECT_EQ(transport->getAttempts().size(), 3u);
    timer.advance(1);
    ASSERT_TRUE(pumpMessagesUntil([&] { return listener.count("connected ok") == 2; }));
    EXPECT_EQ(transport->getAttempts().back(), (Attempt{3300, true}));
    EXPECT_EQ(connection->getProtocolVersion(), 5);
    EXPECT_TRUE(pumpMessagesUntil([&] { return master.acceptedCount() == 1; }));

    // Stopped, it stays away from a master that is still there; started, it comes back at once.
    connection->stop();
    ASSERT_TRUE(pumpMessagesUntil([&] { return listener.count("lost") == 2 && master.acceptedCount() == 0; }));
    EXPECT_FALSE(timer.isRunning());
    timer.advance(5000);
    // Four attempts so far: at 0, 1000, 2000 and 3300. The 5000 ms that passed since the stop
    // would have had room for five more.
    EXPECT_EQ(transport->getAttempts().size(), 4u);
    EXPECT_EQ(listener.count("connected ok"), 2);
    EXPECT_EQ(master.acceptedCount(), 0u);
    connection->start();
    // No waiting is needed, since start() makes its attempt before it returns. The timer stands at
    // 3300 + 5000 = 8300.
    EXPECT_EQ(transport->getAttempts().back(), (Attempt{8300, true}));
    EXPECT_TRUE(pumpMessagesUntil([&] { return listener.count("connected ok") == 3; }));
}

namespace
{
class AgainstARawMaster : public ::testing::Test
{
protected:
    // The response limit runs on the test's clock, which stands still until
    // the test moves it.
    void connectEditor(std::chrono::milliseconds limit = 5000ms)
    {
        // The first hook is left empty and the second is the manual clock: response limits are
        // under the test's control here, reconnect timing is not. The fixtures with a manual timer
        // do it the other way round.
        connection = makeConnection(master.port(), limit, {{}, clock.hook()});
        connection->addListener(&listener);
        // The first attempt is made at once, so no message loop is needed here.
        connection->start();
        // The system completes a connection to a listening port before accept() is called, so
        // start() can connect first and the socket be picked up here on the same thread.
        ASSERT_TRUE(master.accept());
    }

    void TearDown() override
    {
        connection.reset();
    }

    // Moves the clock and returns once the waiting request has looked at it
    // twice since: the first look saw the new time, and what it decided has
    // been done before the second.
    bool moveClockTo(int64_t ms)
    {
        clock.set(ms);
        // The count is taken after the clock is set, so both reads waited for are sure to see the
        // new time. A request must still be waiting, as otherwise nothing might read the clock and
        // this would return false.
        const auto reads = clock.readCount();
        return waitUntil([&] { return clock.readCount() >= reads + 2; });
    }

    juce::ScopedJuceInitialiser_GUI juce;
    linqora::foundation::testing::ManualClock clock;
    RawMaster master;
    RecordingListener listener;
    std::unique_ptr<RemoteIpcMessageConnection> connection;
};

template <typename Result>
bool isPending(std::future<Result>& future)
{
    // Zero wait time makes this a pure query. The futures come from a real thread, never a
    // deferred call, so a timeout means the function is still running.
    return future.wait_for(0ms) == std::future_status::timeout;
}
} // namespace

TEST_F(AgainstARawMaster, AMasterWithAnotherVersionIsAnsweredButNotListenedTo)
{
    connectEditor();
    ASSERT_TRUE(master.send(editor_link::VostrelIpcMessages::IpcProtocolVersionMessage{4}.encode()));
    EXPECT_EQ(master.receive(), kEditorHello);
    ASSERT_TRUE(waitUntil([&] { return listener.has("connected not ok"); }));
    EXPECT_EQ(connection->getProtocolVersion(), 4);

    ASSERT_TRUE(master.send(editor_link::VostrelIpcMessages::DeviceAttachedMessage{0x1a2b}.encode()));
    ASSERT_TRUE(master.send(editor_link::VostrelIpcMessages::BufferSizeChangedMessage{64}.encode()));
    // A marker that must still pass: a hello is answered while the version is not ours.
    ASSERT_TRUE(master.send(editor_link::VostrelIpcMessages::IpcProtocolVersionMessage{3}.encode()));
    EXPECT_EQ(master.receive(), kEditorHello);
    // The messages travel over one connection in order, so once the second hello has been handled,
    // the two notifications before it have been as well. The exact list below then shows that
    // neither reached the listener.
    ASSERT_TRUE(waitUntil([&] { return listener.count("connected not ok") == 2; }));
    EXPECT_EQ(listener.events(), (std::vector<std::string>{"connected not ok", "connected not ok"}));
}

TEST_F(AgainstARawMaster, OnlyTheFirstHelloWithOurVersionIsAnswered)
{
    connectEditor();
    ASSERT_TRUE(master.send(editor_link::VostrelIpcMessages::IpcProtocolVersionMessage{5}.encode()));
    ASSERT_TRUE(master.send(editor_link::VostrelIpcMessages::IpcProtocolVersionMessage{5}.encode()));
    // Unknown types and a short hello are ignored as well.
    ASSERT_TRUE(master.sendBytes({0x63, 0, 0, 0}));
    ASSERT_TRUE(master.sendBytes({1, 0, 0, 0}));
    ASSERT_TRUE(master.send(editor_link::VostrelIpcMessages::DeviceAttachedMessage{0x1a2b}.encode()));
    EXPECT_EQ(master.receive(), kEditorHello);
    ASSERT_TRUE(waitUntil([&] { return listener.has("attached 1a2b"); }));
    // Nothing may follow the first answer. The attached event has already been heard, so the
    // second hello has been dealt with by now, and 300 ms of real time are left for a stray reply.
    EXPECT_EQ(master.receive(300ms), std::nullopt);
    EXPECT_EQ(listener.events(), (std::vector<std::string>{"connected ok", "attached 1a2b"}));
}

TEST_F(AgainstARawMaster, RequestsGoOutOneAtATimeWithTheirExactBytes)
{
    connectEditor();
    ASSERT_TRUE(master.send(editor_link::VostrelIpcMessages::IpcProtocolVersionMessage{5}.encode()));
    EXPECT_EQ(master.receive(), kEditorHello);
    // The hello can be read here before the editor's own state shows the new version, so the test
    // waits for that too before it sends requests.
    ASSERT_TRUE(waitUntil([&] { return connection->getProtocolVersion() == 5; }));

    std::vector<editor_link::VostrelIpcMessages::DeviceDescription> devices;
    editor_link::VostrelIpcMessages::DeviceConnectionData data;
    auto list = onWorker([&] { return connection->getDeviceList(devices); });
    // The first request is read before the second thread starts. Started together, the two could
    // go out in either order and the byte checks below would fail at random.
    const auto firstRequest = master.receive();
    ASSERT_TRUE(firstRequest.has_value());
    auto request = onWorker([&] { return connection->deviceConnectionRequest(0x0102030405060708ull, data); });

    // The second request waits for the first one's answer.
    EXPECT_EQ(*firstRequest, (Bytes{4, 0, 0, 0}));
    EXPECT_EQ(master.receive(300ms), std::nullopt);
    const editor_link::VostrelIpcMessages::DeviceDescription unit{0x1a2b, 33, "My unit", 129, 1, 0};
    ASSERT_TRUE(master.send(editor_link::VostrelIpcMessages::DeviceListMessage{{unit}}.encode()));

    const auto secondRequest = master.receive();
    ASSERT_TRUE(secondRequest.has_value());
    EXPECT_EQ(secondRequest->size(), 16u);
    // The 16 bytes are a 4-byte type, 4 bytes this test does not check, and the 8-byte id with its
    // lowest byte first: 0x0102030405060708 goes out as 8, 7, down to 1.
    EXPECT_EQ(Bytes(secondRequest->begin(), secondRequest->begin() + 4), (Bytes{7, 0, 0, 0}));
    EXPECT_EQ(Bytes(secondRequest->begin() + 8, secondRequest->end()), (Bytes{8, 7, 6, 5, 4, 3, 2, 1}));
    // The three numbers are all different, so an answer stored in the wrong fields would be
    // noticed in the final comparison.
    ASSERT_TRUE(master.send(editor_link::VostrelIpcMessages::DeviceConnectionResponseMessage{{46010, 46012, 46011, "LQ0x1"}}.encode()));

    ASSERT_EQ(list.wait_for(5s), std::future_status::ready);
    ASSERT_EQ(request.wait_for(5s), std::future_status::ready);
    EXPECT_TRUE(list.get());
    EXPECT_TRUE(request.get());
    EXPECT_EQ(devices, std::vector<DeviceDescription>{unit});
    EXPECT_EQ(data, (DeviceConnectionData{46010, 46012, 46011, "LQ0x1"}));
}

TEST_F(AgainstARawMaster, AWrongAnswerIsRefusedAndALateOneDropped)
{
    LogCapture log;
    connectEditor(400ms);
    ASSERT_TRUE(master.send(editor_link::VostrelIpcMessages::IpcProtocolVersionMessage{5}.encode()));
    EXPECT_EQ(master.receive(), kEditorHello);
    ASSERT_TRUE(waitUntil([&] { return connection->getProtocolVersion() == 5; }));

    // A connection response to a list request: refused, the request runs into its limit.
    std::vector<editor_link::VostrelIpcMessages::DeviceDescription> devices{{1, 33, "kept", 129, 0, 0}};
    // The request starts at 100 rather than 0, so its 400 ms limit falls at 500. A limit counted
    // from zero would already end it at 400 and fail the check at 499.
    clock.set(100);
    auto list = onWorker([&] { return connection->getDeviceList(devices); });
    ASSERT_TRUE(master.receive().has_value());
    ASSERT_TRUE(master.send(editor_link::VostrelIpcMessages::DeviceConnectionResponseMessage{{1, 2, 3, "x"}}.encode()));
    // Makes sure the wrong answer has been handled before the clock moves. The request still being
    // pending at 499 then shows that the refusal did not end it.
    ASSERT_TRUE(waitUntil([&] { return log.count("Invalid response was received!") == 1; }));
    ASSERT_TRUE(moveClockTo(499));
    EXPECT_TRUE(isPending(list)) << "ended before its limit";
    // Set directly rather than through moveClockTo(), which waits for two reads: a request that
    // ends at the first one may never make the second.
    clock.set(500);
    ASSERT_EQ(list.wait_for(5s), std::future_status::ready);
    EXPECT_FALSE(list.get());
    // A failed request leaves the caller's vector as it was, with the one entry put there above.
    EXPECT_EQ(devices.size(), 1u);
    EXPECT_EQ(log.count("Invalid response was received!"), 1);
    EXPECT_EQ(log.count("Timed out waiting for message response!"), 1);

    // The right answer, too late: logged and dropped.
    ASSERT_TRUE(master.send(editor_link::VostrelIpcMessages::DeviceListMessage{}.encode()));
    ASSERT_TRUE(waitUntil([&] { return log.count("Response arriving after timeout?") == 1; }));
    EXPECT_EQ(devices.size(), 1u);

    // And the next request is served normally.
    auto next = onWorker([&] { return connection->getDeviceList(devices); });
    // The answer may be sent only after the request has come in. Sent earlier, it could be taken
    // for another late response and dropped.
    ASSERT_TRUE(master.receive().has_value());
    ASSERT_TRUE(master.send(editor_link::VostrelIpcMessages::DeviceListMessage{}.encode()));
    ASSERT_EQ(next.wait_for(5s), std::future_status::ready);
    EXPECT_TRUE(next.get());
    EXPECT_TRUE(devices.empty());
}

TEST_F(AgainstARawMaster, ARequestWhoseMasterGoesAwayEndsAtTheFiveSecondLimit)
{
    LogCapture log;
    connectEditor(RemoteIpcMessageConnection::kResponseLimit);
    ASSERT_TRUE(master.send(editor_link::VostrelIpcMessages::IpcProtocolVersionMessage{5}.encode()));
    EXPECT_EQ(master.receive(), kEditorHello);
    ASSERT_TRUE(waitUntil([&] { return connection->getProtocolVersion() == 5; }));

    editor_link::VostrelIpcMessages::DeviceConnectionData data;
    clock.set(700);
    auto request = onWorker([&] { return connection->deviceConnectionRequest(1, data); });
    ASSERT_TRUE(master.receive().has_value());

    // The master quits with the request pending: the listeners hear it at
    // once, the request itself ends when its 5 s are over.
    master.close();
    // The clock still stands at 700 here, so the loss is reported without any of the limit having
    // passed. The request began at 700 and therefore ends at 5700, not at 5699.
    ASSERT_TRUE(waitUntil([&] { return listener.has("lost"); }));
    EXPECT_EQ(connection->getProtocolVersion(), 0);
    ASSERT_TRUE(moveClockTo(5699));
    EXPECT_TRUE(isPending(request)) << "ended before its 5 s";
    clock.set(5700);
    ASSERT_EQ(request.wait_for(5s), std::future_status::ready);
    EXPECT_FALSE(request.get());
    EXPECT_EQ(log.count("Timed out waiting for message response!"), 1);
}

// Whoever stops the connection has no use for the answer of a request still
// out: both kinds of request end at the stop, however long their limit has
// still to run (the clock stands still), with false and no time-out logged.
TEST_F(AgainstARawMaster, ARequestStillOutWhenTheConnectionIsStoppedEndsAtTheStop)
{
    const std::vector<std::pair<const char*, std::function<bool(RemoteIpcMessageConnection&)>>> requests{
        {"device list",
         [](RemoteIpcMessageConnection& c) {
             std::vector<editor_link::VostrelIpcMessages::DeviceDescription> devices;
             return c.getDeviceList(devices);
         }},
        {"connection request",
         [](RemoteIpcMessageConnection& c) {
             editor_link::VostrelIpcMessages::DeviceConnectionData data;
             return c.deviceConnectionRequest(1, data);
         }},
    };
    for (const auto& [name, ask] : requests)
    {
        SCOPED_TRACE(name);
        LogCapture log;
        connectEditor(RemoteIpcMessageConnection::kResponseLimit);
        ASSERT_TRUE(master.send(editor_link::VostrelIpcMessages::IpcProtocolVersionMessage{5}.encode()));
        EXPECT_EQ(master.receive(), kEditorHello);
        ASSERT_TRUE(waitUntil([&] { return connection->getProtocolVersion() == 5; }));

        clock.set(0);
        // The copy `ask = ask` is needed because a name from a structured binding cannot be
        // captured by reference in C++17.
        auto request = onWorker([&, ask = ask] { return ask(*connection); });
        ASSERT_TRUE(master.receive().has_value());
        // Two looks at the clock prove that the request is really in its wait when the stop comes.
        // At 1000 of 5000 ms the limit is still far off, so it cannot be what ends the request.
        ASSERT_TRUE(moveClockTo(1000));
        ASSERT_TRUE(isPending(request));

        connection->stop();
        // Kept as a value instead of asserted at once: leaving the test here would destroy the
        // future, which waits for its thread, and with the clock standing still a request left
        // waiting would never end.
        const bool endedAtTheStop = request.wait_for(5s) == std::future_status::ready;
        // A request the stop left waiting ends at its limit, so that the test ends either way.
        if (! endedAtTheStop)
            clock.set(1000 + RemoteIpcMessageConnection::kResponseLimit.count());
        ASSERT_EQ(request.wait_for(5s), std::future_status::ready);
        EXPECT_TRUE(endedAtTheStop) << "the stop did not end the request";
        EXPECT_FALSE(request.get());
        EXPECT_EQ(log.count("Timed out waiting for message response!"), 0);
        // The next round builds a new connection and accepts a new socket on the same port, so
        // nothing of this round's link is carried over.
        connection.reset();
        master.close();
    }
}

namespace
{
// A transport that records what the connection asks of it.
class FakeTransport : public IpcSocketConnectionIfc
{
public:
    struct Attempt
    {
        std::string host;
        int port;
        int timeOutMs;
        int64_t atMs; // on the test's timer
    };

    explicit FakeTransport(const linqora::foundation::testing::ManualTimer& clock) : clock(clock) {}

    void setClient(Client* newClient) override { client = newClient; }

    bool sendMessage(const juce::MemoryBlock& message) override
    {
        const std::lock_guard<std::mutex> lock(mutex);
        sent.push_back(bytesOf(message));
        return sendSucceeds;
    }

    bool connectToSocket(const std::string& host, int port, int timeOutMs) override
    {
        {
            // The lock ends with this block, before the callback below. The client may answer a
            // callback by sending, and sendMessage() takes the same mutex, so holding on to it
            // would deadlock.
            const std::lock_guard<std::mutex> lock(mutex);
            attempts.push_back({host, port, timeOutMs, clock.nowMs()});
        }
        if (! connectSucceeds)
            return false;
        // Called on the caller's thread before this function returns, so by the time start() or a
        // timer step is over, the connection already knows the outcome.
        client->connectionMade();
        return true;
    }

    void disconnect() override
    {
        // Counts the call and reports the loss at once on the same thread, so a test sees its
        // effects as soon as the call that led to it returns.
        ++disconnects;
        client->connectionLost();
    }

    std::vector<Attempt> getAttempts()
    {
        const std::lock_guard<std::mutex> lock(mutex);
        return attempts;
    }

    const linqora::foundation::testing::ManualTimer& clock;
    Client* client = nullptr;
    std::atomic<bool> connectSucceeds{false};
    std::atomic<bool> sendSucceeds{true};
    std::atomic<int> disconnects{0};
    std::mutex mutex;
    std::vector<Attempt> attempts;
    std::vector<Bytes> sent;
};

class WithAFakeTransport : public ::testing::Test
{
protected:
    WithAFakeTransport()
    {
        // The connection owns the transport; the plain pointer kept here lets a test switch
        // results and read the records for as long as the connection lives.
        auto owned = std::make_unique<FakeTransport>(timer);
        transport = owned.get();
        connection = std::make_unique<RemoteIpcMessageConnection>(
            std::move(owned), editor_link::VostrelIpcMessages::kEngineMasterPort, RemoteIpcMessageConnection::kResponseLimit,
            RemoteIpcMessageConnection::Hooks{timer.hooks(), {}});
        connection->addListener(&listener);
    }

    // Hands the message straight to the connection, without framing and on the test's thread. Its
    // effects can be checked right after the call, without waiting.
    void deliver(const juce::MemoryBlock& message) { transport->client->messageReceived(message); }

    juce::ScopedJuceInitialiser_GUI juce;
    linqora::foundation::testing::ManualTimer timer;
    FakeTransport* transport = nullptr;
    RecordingListener listener;
    std::unique_ptr<RemoteIpcMessageConnection> connection;
};
} // namespace

TEST_F(WithAFakeTransport, AttemptsGoToTheMastersPortEverySecondWithA100msLimit)
{
    connection->start();
    ASSERT_EQ(transport->getAttempts().size(), 1u); // the first one at once
    timer.advance(999);
    EXPECT_EQ(transport->getAttempts().size(), 1u);
    // 999 + 1001 brings the timer to 2000, so this single step has to fire twice, at 1000 and at
    // 2000. With the first attempt at 0 that makes three, each at 1000 times its index.
    timer.advance(1001);

    const auto attempts = transport->getAttempts();
    ASSERT_EQ(attempts.size(), 3u);
    for (size_t i = 0; i < attempts.size(); ++i)
    {
        EXPECT_EQ(attempts[i].host, "127.0.0.1");
        EXPECT_EQ(attempts[i].port, 46000);
        EXPECT_EQ(attempts[i].timeOutMs, 100);
        EXPECT_EQ(attempts[i].atMs, 1000 * static_cast<int64_t>(i));
    }

    // Connected: the attempts stop until the connection is lost.
    transport->connectSucceeds = true;
    timer.advance(1000);
    ASSERT_EQ(transport->getAttempts().size(), 4u);
    EXPECT_FALSE(timer.isRunning());
    timer.advance(5000);
    EXPECT_EQ(transport->getAttempts().size(), 4u);

    // Lost between two whole seconds: the next attempt is a second after the
    // loss, not at once and not on the old rhythm.
    transport->connectSucceeds = false;
    timer.advance(250);
    transport->client->connectionLost();
    // There is no "connected" entry before the loss: the socket was up, but no hello was
    // delivered, and listeners are told of a connection only once one arrives.
    EXPECT_EQ(listener.events(), std::vector<std::string>{"lost"});
    timer.advance(999);
    EXPECT_EQ(transport->getAttempts().size(), 4u);
    timer.advance(1);
    ASSERT_EQ(transport->getAttempts().size(), 5u);
    // That is 9250. Had the old rhythm gone on, the attempt would have come at 9000.
    EXPECT_EQ(transport->getAttempts().back().atMs, 3000 + 5000 + 250 + 1000);
}

TEST_F(WithAFakeTransport, ANewHostIsUsedFromTheNextAttempt)
{
    connection->setHost("192.0.2.1");
    connection->start();
    // The attempt at 0 has already used the first host, so this change shows up in the one at
    // 1000, without a restart.
    connection->setHost("127.0.0.2");
    timer.advance(1000);
    ASSERT_EQ(transport->getAttempts().size(), 2u);
    EXPECT_EQ(transport->getAttempts()[0].host, "192.0.2.1");
    EXPECT_EQ(transport->getAttempts()[1].host, "127.0.0.2");
}

TEST_F(WithAFakeTransport, AFailedSendIsLoggedAndDisconnects)
{
    LogCapture log;
    transport->connectSucceeds = true;
    connection->start();
    deliver(editor_link::VostrelIpcMessages::IpcProtocolVersionMessage{5}.encode());
    ASSERT_EQ(connection->getProtocolVersion(), 5);

    transport->sendSucceeds = false;
    std::vector<editor_link::VostrelIpcMessages::DeviceDescription> devices;
    const auto started = Clock::now();
    EXPECT_FALSE(connection->getDeviceList(devices));
    // Measured in real time: a request that could not be sent must fail at once and not sit out
    // its five-second limit.
    EXPECT_LT(Clock::now() - started, 1s);
    EXPECT_EQ(transport->disconnects, 1);
    EXPECT_EQ(log.count("Failed to send message"), 1);
    EXPECT_EQ(connection->getProtocolVersion(), 0);

    // The answer to a hello that cannot go out: logged, disconnected, and the
    // listeners still learn the master's version.
    deliver(IpcProtocolVersionMessage{5}.encode());
    EXPECT_EQ(transport->disconnects, 2);
    EXPECT_EQ(log.count("Failed to send message"), 2);
    // The second "lost" comes before the second "connected ok" because the failed answer
    // disconnects first and the listeners are told of the version afterwards.
    EXPECT_EQ(listener.events(), (std::vector<std::string>{"connected ok", "lost", "lost", "connected ok"}));
}

TEST(VostrelInterProcessConnection, DisconnectingFromItsOwnCallbackEndsTheConnection)
{
    juce::ScopedJuceInitialiser_GUI juce;
    RawMaster master;

    // A client that hangs up on the first message, from the reader's thread.
    struct HangingUpClient : IpcSocketConnectionIfc::Client
    {
        void connectionMade() override { ++made; }
        void connectionLost() override { ++lost; }
        void messageReceived(const juce::MemoryBlock&) override
        {
            ++messages;
            transport->disconnect();
        }
        VostrelInterProcessConnection* transport = nullptr;
        std::atomic<int> made{0}, lost{0}, messages{0};
    } client;

    // Declared after the client, so it is destroyed before it and cannot call back into an object
    // that is gone.
    VostrelInterProcessConnection transport;
    client.transport = &transport;
    transport.setClient(&client);
    ASSERT_TRUE(transport.connectToSocket("127.0.0.1", master.port(), 1000));
    ASSERT_TRUE(master.accept());
    EXPECT_EQ(client.made, 1);

    ASSERT_TRUE(master.send(editor_link::VostrelIpcMessages::IpcProtocolVersionMessage{5}.encode()));
    // The loss is reported even though the client itself asked for the disconnect, and from inside
    // messageReceived(). After it the transport has to refuse further messages, which the last
    // check confirms.
    ASSERT_TRUE(waitUntil([&] { return client.lost == 1; }));
    EXPECT_EQ(client.messages, 1);
    EXPECT_FALSE(transport.sendMessage(editor_link::VostrelIpcMessages::IpcProtocolVersionMessage{5}.encode()));
}
} // namespace linqora::editor_core
