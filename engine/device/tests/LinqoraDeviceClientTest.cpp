/*
 * Drives a LinqoraDeviceClient through its construction, start, audio callbacks, timers,
 * connections and close, with its surroundings replaced by fakes. The client takes ownership of
 * the fakes, so each fake for the master, the unit list and the servers writes into a shared State
 * that the test keeps and reads. ClientFixture builds the client from them and supplies its
 * clocks, its shared block and its quit and exit hooks. UnitAudio plays the driver's side of the
 * audio callback, PeerSocket an editor's end of a connection. Tests call timerCallback themselves
 * and wait for queued jobs with waitUntil before they check what a job did. The fixture has to
 * outlive the client, because the hooks point back into it.
 */
#include "engine/device/LinqoraDeviceClient.h"
#include "engine/device/testsupport/PacketLinkFakes.h"

#include <gtest/gtest.h>

#include <fmt/format.h>

#include <juce_events/juce_events.h>

#include <algorithm>
#include <cmath>
#include <condition_variable>
#include <cstdlib>

namespace linqora::engine_device
{
using namespace link_testing;

namespace
{
// FakeMaster writes uids in hexadecimal, so this one appears as "1234abcd" in the lines the tests
// look for.
constexpr uint64_t kUid = 0x1234ABCDull;

// Turns each message to the master into one line of text, a keyword followed by its values, so
// that a test can count messages by their beginning. The client owns the fake itself; the test
// keeps the State.
class FakeMaster : public SlaveMasterCommunicationIfc
{
public:
    // Shared by the fake and the fixture, so the recorded lines can still be read after the client
    // and its FakeMaster have been destroyed.
    struct State
    {
        std::mutex mutex;
        // What connect() answers. It has to be set before the client is made, because the client
        // connects while it is constructed.
        bool reachable = true;
        // What the send calls answer. A message that fails this way is still recorded in sent.
        bool sendsSucceed = true;
        std::vector<std::string> sent;
        // The client's receiving side, through which a test plays messages from the master, such
        // as a new buffer size or a lost connection.
        Client* client = nullptr;

        // Counts the lines that begin with the prefix. A short prefix takes in more: "status"
        // counts each status message, "status 1234abcd 5" those with that value.
        int count(const std::string& prefix)
        {
            const std::lock_guard lock(mutex);
            int n = 0;
            // With a start position of 0, rfind can match at the beginning of the string and
            // nowhere else, so a prefix found later in a line is not counted.
            for (const auto& s : sent)
                if (s.rfind(prefix, 0) == 0)
                    ++n;
            return n;
        }
    };

    explicit FakeMaster(std::shared_ptr<State> s) : state(std::move(s)) {}

    void setClient(Client* c) override { state->client = c; }
    bool connect(const juce::String& host, int port, int timeoutMs) override
    {
        // The attempt is recorded before the answer is given, so a failed connect is counted as
        // well.
        record("connect " + host.toStdString() + ":" + std::to_string(port) + " " + std::to_string(timeoutMs));
        return state->reachable;
    }
    bool sendDeviceAttached(uint64_t u) override { return record("attached " + hex(u)); }
    bool sendLinqoraProtocolVersion(uint64_t u, uint16_t v) override
    {
        return record("protocol " + hex(u) + " " + std::to_string(v));
    }
    bool sendNumberOfClients(uint64_t u, uint16_t a, uint16_t b) override
    {
        return record("clients " + hex(u) + " " + std::to_string(a) + " " + std::to_string(b));
    }
    bool sendDeviceOsVersion(uint64_t u, uint32_t n, const juce::String& t) override
    {
        return record("os " + hex(u) + " " + std::to_string(n) + " " + t.toStdString());
    }
    bool sendDeviceName(uint64_t u, const juce::String& n) override { return record("name " + hex(u) + " " + n.toStdString()); }
    bool sendSlaveProcessStatus(uint64_t u, int32_t s) override
    {
        return record("status " + hex(u) + " " + std::to_string(s));
    }
    bool sendIpcProtocolVersion() override { return record("hello"); }
    bool sendHeartbeat(uint64_t u) override { return record("heartbeat " + hex(u)); }

private:
    // The text has lower-case digits and no leading zeros: 0x1234ABCD becomes "1234abcd". The
    // expected lines in the tests depend on that form.
    static std::string hex(uint64_t v) { return juce::String::toHexString(static_cast<juce::int64>(v)).toStdString(); }
    bool record(const std::string& what)
    {
        // Messages also come from the client's jobs while the test thread counts lines, so both
        // sides take this mutex.
        const std::lock_guard lock(state->mutex);
        state->sent.push_back(what);
        return state->sendsSucceed || what.rfind("connect", 0) == 0;
    }
    std::shared_ptr<State> state;
};

// Lists units by their uids and hands out a fake driver. A unit's place in State::uids is its
// index, and idFor turns that index into its id.
class FakeManager : public DeviceManagerIfc
{
public:
    struct State
    {
        // The order matters: with {0x99, kUid} the client's own unit has index 1 and the other one
        // index 0.
        std::vector<uint64_t> uids;
        bool createFails = false;
        bool initFails = false;
        // Counts the drivers handed out. A creation that fails returns before the count, while a
        // driver whose init() fails is counted.
        int driversCreated = 0;
        // Nothing resets this pointer when the client destroys the driver, so it may be used only
        // while that client exists.
        FakeDriver* driver = nullptr;  // owned by the client
        // Lets a test report a detached unit as the manager would.
        Listener* listener = nullptr;
    };

    explicit FakeManager(std::shared_ptr<State> s) : state(std::move(s)) {}

    void setListener(Listener* l) override { state->listener = l; }
    void start() override {}
    void stop() override {}
    uint32_t getNumDevices() override { return static_cast<uint32_t>(state->uids.size()); }
    std::optional<DeviceId> getDeviceId(uint32_t index) override { return idFor(index); }
    bool getDeviceInfo(uint32_t index, DeviceInfo& info) override
    {
        // An index past the end of the list fails and leaves info as it was.
        if (index >= state->uids.size())
            return false;
        info.uid = state->uids[index];
        return true;
    }
    void refresh() override {}
    std::unique_ptr<DeviceDriverIfc> createDeviceDriver(DeviceId) override
    {
        // Returns before the counter and the driver pointer are touched, so a failed creation
        // leaves no trace in the State.
        if (state->createFails)
            return nullptr;
        ++state->driversCreated;
        // A FakeDriver whose init() result can be chosen, so that a test can tell a driver that is
        // missing from one that does not initialise.
        struct InitDriver : FakeDriver
        {
            bool fails = false;
            bool init() override { return ! fails; }
        };
        auto driver = std::make_unique<InitDriver>();
        driver->fails = state->initFails;
        // The raw pointer is taken before ownership passes to the caller; afterwards the test has
        // no other way to reach the driver.
        state->driver = driver.get();
        return driver;
    }

    // The offset keeps index 0 from becoming a null id: index 0 gives 0x100, index 1 gives 0x101.
    // Tests use the same function to name a unit in messages.
    static DeviceId idFor(uint32_t index) { return reinterpret_cast<DeviceId>(static_cast<uintptr_t>(0x100 + index)); }

private:
    std::shared_ptr<State> state;
};

// The slave's side of the shared block, with the editor played by a function
// that runs inside the wait for its answer.
class FakeBlock : public SharedAudioBlockIfc
{
public:
    // Starts out value-initialised. The test of discarded callbacks relies on callbackCounter
    // being 0 until a buffer passes through the block.
    std::unique_ptr<editor_link::SharedMemoryAudioData> data = std::make_unique<editor_link::SharedMemoryAudioData>();
    // Returns whether the editor answered in time. The default answers without writing anything,
    // so a test that looks at the outputs sets its own function first.
    std::function<bool(editor_link::SharedMemoryAudioData&)> editor = [](editor_link::SharedMemoryAudioData&) { return true; };
    std::atomic<int> inputPosts{0}, waits{0}, aborts{0}, resets{0}, drains{0};
    // Keeps the order of the abort, reset and drain calls, which the counters cannot show. It has
    // no lock, so tests read it after a start or stop call of their own has returned.
    std::vector<std::string> calls;

    editor_link::SharedMemoryAudioData* getData() override { return data.get(); }
    void signalInputAvailable() override { ++inputPosts; }
    // Runs the editor in the calling thread, so its answer is already in the block when the wait
    // returns. No second thread or real semaphore is needed, and each buffer gives the same result
    // every time.
    bool waitForOutputAvailable() override
    {
        ++waits;
        return editor(*data);
    }
    void abortOutputWait() override
    {
        ++aborts;
        calls.push_back("abort");
    }
    bool resetAbortFlags() override
    {
        ++resets;
        calls.push_back("reset");
        return false;
    }
    void drainSemaphores() override
    {
        ++drains;
        calls.push_back("drain");
    }
};

// One of the client's listening ports; the test plays its accepting thread.
class FakeServer : public IpcConnectionServerIfc
{
public:
    struct State
    {
        // Set by the client when it is constructed and cleared when it is destroyed. It is atomic
        // because connections can be offered while another thread changes it.
        std::atomic<Owner*> owner{nullptr};
        // Handed to the owner together with each socket, as the server the connection came in on.
        // The fake's constructor sets it and its destructor clears it.
        IpcConnectionServerIfc* server = nullptr;
        // A failing start() still records the port, the address and the call, so a test can check
        // that it was tried.
        bool startSucceeds = true;
        std::atomic<int> starts{0}, stops{0};
        int port = 0;
        std::string address;

        // A peer connects: the socket goes to the owner as the server's thread would.
        void accept(std::shared_ptr<editor_link::IpcSocketIfc> socket)
        {
            // The owner is loaded once, so the check and the call use the same pointer. Without an
            // owner the socket is dropped, which a peer sees as being refused.
            if (auto* current = owner.load())
                current->ipcServerConnectionAttempt(server, std::move(socket));
        }
    };

    explicit FakeServer(std::shared_ptr<State> s) : state(std::move(s)) { state->server = this; }
    ~FakeServer() override { state->server = nullptr; }

    void setOwner(Owner* owner) override { state->owner = owner; }
    bool start(int port, const juce::String& address) override
    {
        ++state->starts;
        state->port = port;
        state->address = address.toStdString();
        return state->startSucceeds;
    }
    void stop() override { ++state->stops; }

private:
    std::shared_ptr<State> state;
};

// An accepted socket whose peer the test plays: it hands the frames the peer
// sends to the reader, one per receive, and records what the slave sends.
class PeerSocket : public editor_link::IpcSocketIfc
{
public:
    // The connection is already made when the slave receives this socket, so connecting out has no
    // meaning here and fails.
    bool connect(const juce::String&, int) override { return false; }
    // Returns whether the socket was still connected, so a second call returns false. Every call
    // is counted, which is how tests see that the slave closed a connection.
    bool disconnect() override
    {
        const std::lock_guard lock(mutex);
        const bool was = connected;
        connected = false;
        ++disconnects;
        // A reader blocked in receive() waits on this condition. Without the wake-up it would
        // sleep on after the socket has closed, and the thread that waits for the reader would
        // hang with it.
        wake.notify_all();
        return was;
    }
    bool isConnected() const override
    {
        const std::lock_guard lock(mutex);
        return connected;
    }
    bool isMarkedConnected() const override { return isConnected(); }
    // Copies the bytes into a vector and goes through the other overload, so both ways of sending
    // end in the same record.
    bool send(const void* data, int length) override
    {
        const auto* bytes = static_cast<const uint8_t*>(data);
        return send(std::vector<uint8_t>(bytes, bytes + length));
    }
    // Keeps the frame even when the socket is closed; the false result tells the sender that it
    // did not go out.
    bool send(const std::vector<uint8_t>& payload) override
    {
        const std::lock_guard lock(mutex);
        sentFrames.push_back(payload);
        return connected;
    }
    // Blocks until the peer sends or the socket closes (as a real socket's read).
    int receive(std::vector<uint8_t>& payload) override
    {
        std::unique_lock lock(mutex);
        // Counted before the wait. A count of 2 therefore means that the reader has finished with
        // the first frame and has come back for the next, which tests use as their sign that a
        // text was handled.
        ++receives;
        // Wakes for a frame as well as for a closed socket. The condition is checked under the
        // mutex, so a frame that was queued before the wait began is not missed.
        wake.wait(lock, [&] { return ! connected || ! incoming.empty(); });
        // Frames queued before the close are still delivered; the read fails once the queue is
        // empty. A peer can therefore send and close at once without losing its last frame.
        if (incoming.empty())
            return readFailed;
        payload = std::move(incoming.front());
        incoming.pop_front();
        return receivedFrame;
    }

    // The frame holds the characters alone, without a terminating zero, so the slave has to take
    // the length from the frame.
    void peerSends(const std::string& text)
    {
        const std::lock_guard lock(mutex);
        incoming.emplace_back(text.begin(), text.end());
        wake.notify_all();
    }
    void peerSends(const std::vector<uint8_t>& frame)
    {
        const std::lock_guard lock(mutex);
        incoming.push_back(frame);
        wake.notify_all();
    }
    // Ends the connection from the far side. It does not count as a disconnect, so
    // disconnectCalls() shows what the slave itself has closed.
    void peerCloses()
    {
        const std::lock_guard lock(mutex);
        connected = false;
        wake.notify_all();
    }
    int receiveCalls() const
    {
        const std::lock_guard lock(mutex);
        return receives;
    }
    int disconnectCalls() const
    {
        const std::lock_guard lock(mutex);
        return disconnects;
    }
    // Returns a copy, so a test can index into the frames without holding the mutex while the
    // slave goes on sending.
    std::vector<std::vector<uint8_t>> sent() const
    {
        const std::lock_guard lock(mutex);
        return sentFrames;
    }

private:
    mutable std::mutex mutex;
    std::condition_variable wake;
    bool connected = true;
    std::deque<std::vector<uint8_t>> incoming;
    std::vector<std::vector<uint8_t>> sentFrames;
    int receives = 0;
    int disconnects = 0;
};

// Holds everything a client needs and everything a test looks at afterwards. Declare it before the
// client: locals are destroyed in reverse order, so the client goes first and its hooks never
// point into a dead fixture.
class ClientFixture
{
public:
    // Set while the client is constructed, when it asks its hook for the shared block, and valid
    // until that client is destroyed.
    FakeBlock* block = nullptr; // owned by the client
    std::string blockId;
    // The client's millisecond counter. UnitAudio::buffer moves it on by one per buffer; otherwise
    // it stands still, so no test depends on the speed of the machine.
    std::atomic<uint32_t> msCounter{100'000};
    // The finer clock behind the time stamp in the block and the timing of callbacks in test mode.
    // It moves only when a test changes it.
    std::atomic<double> hiResMs{500'000.0};
    // Starts at a value that the tests expect from no run (they expect 0, 1 or -1), so 42
    // afterwards means that the client reported no exit status.
    std::atomic<int> exitCode{42};

    std::shared_ptr<FakeMaster::State> master = std::make_shared<FakeMaster::State>();
    std::shared_ptr<FakeManager::State> units = std::make_shared<FakeManager::State>();
    // The clock of the link's heartbeat check. A test moves it by hand to let a unit appear silent
    // for a minute.
    FakeClock clock;
    std::atomic<int> quits{0};
    std::shared_ptr<FakeServer::State> audioServer = std::make_shared<FakeServer::State>();
    std::shared_ptr<FakeServer::State> asyncServer = std::make_shared<FakeServer::State>();
    std::shared_ptr<FakeServer::State> rpcServer = std::make_shared<FakeServer::State>();

    // The wanted unit comes second, so a client that simply took the first unit would fail the
    // tests.
    ClientFixture() { units->uids = {0x99, kUid}; }

    // Builds a client from the fixture's current state. Whatever concerns construction, such as
    // reachable, uids, createFails or runDriverRead, must be set before this call; the driver's
    // own settings can be changed after it, because the driver exists only then.
    std::unique_ptr<LinqoraDeviceClient> make(int32_t productType = 11, bool testMode = false, int32_t bufferSize = 128,
                                              std::optional<uint64_t> testDuration = std::nullopt)
    {
        // From the base port 46010 the client uses 46010 for plug-in async, 46011 for audio and
        // 46012 for RPC. The servers are passed as audio, plug-in async, RPC, which is not the
        // order of the ports. The 5000 comes back as the interval of the master heartbeat timer in
        // milliseconds.
        return std::make_unique<LinqoraDeviceClient>(
            kUid, productType, 46010, testMode, testDuration, bufferSize, 5000,
            std::make_unique<FakeServer>(audioServer), std::make_unique<FakeServer>(asyncServer),
            std::make_unique<FakeServer>(rpcServer), std::make_unique<FakeManager>(units), std::make_unique<FakeMaster>(master), "LQ0x1",
            LinqoraDeviceClient::Hooks{[this] { ++quits; }, clock.fn(),
                                       [this](const std::string& id) {
                                           // Keeps the id and the raw pointer before the block
                                           // passes to the client, since the fixture needs both
                                           // later.
                                           blockId = id;
                                           auto made = std::make_unique<FakeBlock>();
                                           block = made.get();
                                           return made;
                                       },
                                       [this] { return msCounter.load(); }, [this] { return hiResMs.load(); },
                                       [this](int code) { exitCode = code; }, runDriverRead});
    }

    // Where the timers' driver reads run: threads of their own when empty.
    editor_link::BackgroundReadRunner runDriverRead;

    // Needs a client whose driver was created and that still exists; before that the pointer is
    // null.
    FakeDriver& driver() { return *units->driver; }

private:
    // JUCE's timers need its message manager, which this object sets up for as long as the fixture
    // lives. Tests check that a timer runs and at what interval, then call timerCallback
    // themselves instead of waiting.
    juce::ScopedJuceInitialiser_GUI juce;
};

struct ConstructionCase
{
    const char* name;
    bool masterReachable;
    bool testMode;
    std::vector<uint64_t> uids;
    bool createFails;
    bool initFails;
    std::string thrown;  // empty: constructed
    std::string logged;
    // Whether a driver was handed out, which is also true when its init() then failed.
    bool unitOpened;
};

// Each case makes a client and lets it go again inside the try block. A failed construction shows
// as the text of the exception, and the logs and the fakes' State show how far it got before that.
TEST(LinqoraDeviceClientTest, Construction)
{
    const std::vector<ConstructionCase> cases = {
        {"opens the unit with the matching uid", true, false, {0x99, kUid}, false, false, "",
         "info Opened device driver for device", true},
        {"unreachable master outside test mode: quits before taking the unit", false, false, {kUid}, false, false,
         "Could not connect to master!", "error Could not connect to master!", false},
        {"unreachable master in test mode: goes on", false, true, {kUid}, false, false, "",
         "error Could not connect to master!", true},
        {"unit not present", true, false, {0x99}, false, false, "open() returned false.",
         "error Could not find device.", false},
        {"driver cannot be created", true, false, {kUid}, true, false, "open() returned false.",
         "error Could not open device.", false},
        {"driver does not initialise", true, false, {kUid}, false, true, "DeviceDriverIfc::init returned false.",
         "error Could not initialise driver", true},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        link_testing::Logs logs;
        ClientFixture f;
        f.master->reachable = c.masterReachable;
        f.units->uids = c.uids;
        f.units->createFails = c.createFails;
        f.units->initFails = c.initFails;
        std::string thrown;
        try
        {
            auto client = f.make(11, c.testMode);
        }
        catch (const std::runtime_error& e)
        {
            thrown = e.what();
        }
        EXPECT_EQ(thrown, c.thrown);
        EXPECT_TRUE(logs.has(c.logged)) << c.logged;
        // An unreachable master outside test mode has to stop the client before it takes the unit,
        // so that case expects no driver at all.
        EXPECT_EQ(f.units->driversCreated > 0, c.unitOpened);
        // The master is tried once, with a timeout of 100 ms, whether it answers or not.
        EXPECT_EQ(f.master->count("connect 127.0.0.1:46000 100"), 1);
        // The version greeting follows a successful connect only. In test mode the client goes on
        // without a master, and without the greeting.
        EXPECT_EQ(f.master->count("hello"), c.masterReachable ? 1 : 0);
        // When 0x99 is the first unit in the list, its uid has to appear in the log, which shows
        // that the search went past it. The second operand lets the lists without it through.
        EXPECT_TRUE(logs.has("info Found device with UID: 99") || c.uids.front() != 0x99);
    }
}

// What the unit answers at start and what the client should then have reported, started and
// scheduled.
struct StartCase
{
    const char* name;
    std::optional<ProtocolVersions> versions;
    bool streamingStarts;
    std::string thrown;
    int status;  // -1: none sent
    bool streaming;
    bool linkHeartbeatTimer;
};

// Separates the two ways in which a start goes wrong. A unit with another header version leaves
// the client alive and idle with status 5, while unreadable versions or a failed stream end
// start() with an exception and no status at all.
TEST(LinqoraDeviceClientTest, StartChecksTheVersionsAndReports)
{
    const std::vector<StartCase> cases = {
        {"compatible unit streams and measures", ProtocolVersions{7, 2}, true, "", 1, true, true},
        {"header version 3 is incompatible: idle, status 5", ProtocolVersions{7, 3}, true, "", 5, false, false},
        {"unreadable versions", std::nullopt, true,
         "Failed to read Linqora protocol version and Async message header version.", -1, false, false},
        {"streaming does not start", ProtocolVersions{7, 2}, false, "Failed to start audio streaming.", -1, false,
         false},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        link_testing::Logs logs;
        ClientFixture f;
        auto client = f.make();
        // The driver is created during construction and asked for its versions in start(), so it
        // can be changed in between.
        f.driver().versions = c.versions;
        f.driver().startStreamingResult = c.streamingStarts;
        std::string thrown;
        try
        {
            client->start();
        }
        catch (const std::runtime_error& e)
        {
            thrown = e.what();
        }
        EXPECT_EQ(thrown, c.thrown);
        // The OS version and the name are expected in every case, also when start() throws, so
        // they have to be sent before the versions are checked. The number 259 is 0x103 and goes
        // out beside the text 1.03.
        EXPECT_EQ(f.master->count("os 1234abcd 259 1.03"), 1);
        EXPECT_EQ(f.master->count("name 1234abcd My Unit"), 1);
        EXPECT_TRUE(logs.has("info Device OS Version: 1.03 : 259"));
        if (c.versions.has_value())
        {
            // The protocol version is reported for an incompatible unit too, so the master learns
            // of it either way.
            EXPECT_EQ(f.master->count("protocol 1234abcd 7"), 1);
            EXPECT_TRUE(logs.has("info Linqora Protocol Version: 7"));
            EXPECT_TRUE(logs.has("info Async Message Header Version: " + std::to_string(c.versions->asyncHeaderVersion)));
        }
        if (c.status >= 0)
        {
            EXPECT_EQ(f.master->count("status 1234abcd " + std::to_string(c.status)), 1);
            EXPECT_EQ(client->getSlaveProcessStatus(), static_cast<uint32_t>(c.status));
        }
        else
        {
            // start() threw before it came to a status, so even the bare keyword must be missing.
            EXPECT_EQ(f.master->count("status"), 0);
        }
        if (c.status == 5)
        {
            EXPECT_TRUE(logs.has("error Firmware is incompatible. Async header version: Engine: 2, Device: 3. "));
        }
        EXPECT_EQ(client->isStreaming(), c.streaming);
        // Expected in each case, including those that threw: the master must go on hearing from a
        // slave that could not start its unit.
        EXPECT_TRUE(client->isTimerRunning(LinqoraDeviceClient::masterHeartbeatTimer));
        EXPECT_EQ(client->getTimerInterval(LinqoraDeviceClient::masterHeartbeatTimer), 5000);
        // Tied to a compatible unit that streams; in the other cases there is no link whose
        // silence could be judged.
        EXPECT_EQ(client->isTimerRunning(LinqoraDeviceClient::linkHeartbeatTimer), c.linkHeartbeatTimer);
        if (c.linkHeartbeatTimer)
        {
            EXPECT_EQ(client->getTimerInterval(LinqoraDeviceClient::linkHeartbeatTimer), 3000);
        }

        // Heartbeats to the master go on whatever the outcome.
        client->timerCallback(LinqoraDeviceClient::masterHeartbeatTimer);
        EXPECT_EQ(f.master->count("heartbeat 1234abcd"), 1);
    }
}

TEST(LinqoraDeviceClientTest, TestModeStartsNoLinkHeartbeatTimer)
{
    ClientFixture f;
    auto client = f.make(11, true);
    client->start();
    EXPECT_FALSE(client->isTimerRunning(LinqoraDeviceClient::linkHeartbeatTimer));
}

// Types 5 and 2 are raised to 64 frames, types 11 and 44 keep 32. The log line names the size that
// was asked for: type 5 with 32 frames logs 32, stores 64 and adds the warning.
TEST(LinqoraDeviceClientTest, BufferSizeFloorForGenerationOne)
{
    struct Case
    {
        int32_t productType;
        int32_t frames;
        uint32_t stored;
        bool warned;
    };
    const std::vector<Case> cases = {{5, 32, 64, true}, {2, 63, 64, true}, {5, 128, 128, false},
                                     {11, 32, 32, false}, {44, 32, 32, false}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.productType << " " << c.frames);
        link_testing::Logs logs;
        ClientFixture f;
        auto client = f.make(c.productType, false, c.frames);
        EXPECT_EQ(client->getBufferSize(), c.stored);
        EXPECT_TRUE(logs.has("info New buffer size: " + std::to_string(c.frames)));
        EXPECT_EQ(logs.has("warning Buffer size limited to 64 for LQ generation 1."), c.warned);
    }
}

// A test run may have no master, so failed reports are expected there and stay out of the log.
// Outside test mode each of them has to leave its own line.
TEST(LinqoraDeviceClientTest, FailedReportsAreLoggedOnlyOutsideTestMode)
{
    for (const bool testMode : {false, true})
    {
        SCOPED_TRACE(testMode);
        link_testing::Logs logs;
        ClientFixture f;
        auto client = f.make(11, testMode);
        // Set after the client is made, so the connection stands and only the later messages fail.
        f.master->sendsSucceed = false;
        client->start();
        client->timerCallback(LinqoraDeviceClient::masterHeartbeatTimer);
        for (const char* text : {"Failed to send DeviceNameMessage", "Failed to send LinqoraProtocolVersionMessage",
                                 "Failed to send SlaveProcessStatusMessage",
                                 "Failed to send IPC HeartbeatMessage to master process"})
            EXPECT_EQ(logs.has(text), ! testMode) << text;
    }
}

// Messages of another unit must have no effect, and those of the own unit are handled as jobs, so
// the test waits for their results instead of checking right after the call.
TEST(LinqoraDeviceClientTest, UsbMessagesRunAsJobsForTheOwnUnitOnly)
{
    link_testing::Logs logs;
    ClientFixture f;
    auto client = f.make();
    client->start();
    // The fixture lists {0x99, kUid}, so index 1 is the client's own unit.
    const DeviceId own = FakeManager::idFor(1);
    const DeviceId other = FakeManager::idFor(0);

    client->onUsbMessage(other, DeviceDriverIfc::Client::USBMSG_VostrelDeviceNameChanged);
    // A message the client does not know serves as a marker: once its warning is in the log, the
    // other unit's message before it has had its turn too, and the name count can be checked.
    client->onUsbMessage(own, static_cast<DeviceDriverIfc::Client::UsbMessage>(9));
    ASSERT_TRUE(waitUntil([&] { return logs.has("warning Unhandled usb message"); }));
    // The one name message is the report from start().
    EXPECT_EQ(f.master->count("name"), 1) << "the other unit's message did nothing";

    client->onUsbMessage(own, DeviceDriverIfc::Client::USBMSG_VostrelDeviceNameChanged);
    EXPECT_TRUE(waitUntil([&] { return f.master->count("name") == 2; }));
    EXPECT_TRUE(logs.has("debug USBMSG_VostrelDeviceNameChanged"));

    // A latency change restarts streaming through a further job.
    f.driver().streamingFrames = 0;
    client->onUsbMessage(own, DeviceDriverIfc::Client::USBMSG_LatencyChanged);
    // 128 is the fixture's default buffer size, so the restart has to use the size the client
    // holds.
    EXPECT_TRUE(waitUntil([&] { return f.driver().streamingFrames == 128 && client->isStreaming(); }));
}

// The new size is stored before the call returns, whereas the driver is restarted later by a job.
// That is why the first check is direct and the second one waits.
TEST(LinqoraDeviceClientTest, BufferSizeFromTheMasterRestartsStreaming)
{
    ClientFixture f;
    auto client = f.make();
    client->start();
    f.master->client->onBufferSizeChangedMessageReceived(256);
    EXPECT_EQ(client->getBufferSize(), 256u);
    EXPECT_TRUE(waitUntil([&] { return f.driver().streamingFrames == 256 && client->isStreaming(); }));
}

// Three reasons for a slave to end. They differ in whether the unit is closed first, and each must
// ask to quit exactly once.
TEST(LinqoraDeviceClientTest, EndsOfTheSlave)
{
    {
        SCOPED_TRACE("master lost: close, then quit");
        link_testing::Logs logs;
        ClientFixture f;
        auto client = f.make();
        client->start();
        // The unit is closed before this call returns, so the checks that follow need no wait.
        f.master->client->masterConnectionLost();
        EXPECT_EQ(f.quits.load(), 1);
        EXPECT_FALSE(client->isStreaming());
        EXPECT_FALSE(f.driver().isOpen()) << "the close job closed the handles";
        EXPECT_TRUE(logs.has("error The connection to the master process was lost! Closing"));
    }
    {
        SCOPED_TRACE("own unit detached: quit without closing; another unit: nothing");
        link_testing::Logs logs;
        ClientFixture f;
        auto client = f.make();
        client->start();
        f.units->listener->onDeviceDetached(FakeManager::idFor(0));
        EXPECT_EQ(f.quits.load(), 0);
        f.units->listener->onDeviceDetached(FakeManager::idFor(1));
        EXPECT_EQ(f.quits.load(), 1);
        // The unit is gone, so the client asks to quit and leaves its stream as it stands.
        EXPECT_TRUE(client->isStreaming());
        EXPECT_TRUE(logs.has("info Our device was detached! Closing"));
    }
    {
        SCOPED_TRACE("unit silent for more than 60 s while the link runs");
        link_testing::Logs logs;
        ClientFixture f;
        auto client = f.make();
        client->start();
        // No async client is connected here, so the test starts the link itself; the silence of a
        // unit is judged while the link runs.
        ASSERT_TRUE(client->getPacketLink().startAsync());
        f.clock.ms += 30'000;
        client->timerCallback(LinqoraDeviceClient::linkHeartbeatTimer);
        // At 30 s the tick sends a packet to the unit and goes on. This wait also makes sure that
        // the packet is out before the clock moves again.
        EXPECT_TRUE(waitUntil([&] { return f.driver().numWrites() == 1; })) << "the heartbeat packet went out";
        EXPECT_EQ(f.quits.load(), 0);
        // 30,000 ms and 30,001 ms make 60,001 ms without a packet from the unit, the first value
        // above the limit of 60 s.
        f.clock.ms += 30'001;
        client->timerCallback(LinqoraDeviceClient::linkHeartbeatTimer);
        EXPECT_EQ(f.quits.load(), 1);
        EXPECT_TRUE(logs.has("error Device heartbeat timeout. Restarting slave process."));
    }
}

// The unit on the driver's side of the buffer switch: two channels each way,
// 48-frame buffers (one millisecond of the fixture's counter), background
// audio on its inputs, and an answer to the latency pulse after `latency`
// samples (never when negative).
class UnitAudio
{
public:
    UnitAudio(LinqoraDeviceClient& c, ClientFixture& f, int latencySamples) : client(c), fixture(f), latency(latencySamples)
    {
    }

    // Runs one callback. It fills the inputs, places a due answer among them, marks the outputs
    // with known values, calls the client and then looks for a pulse in the private data that came
    // back. The arrays hold 512 frames, so frames may not exceed that.
    void buffer(uint32_t frames = 48, uint32_t numInputs = 2, uint32_t numOutputs = 2)
    {
        // All 512 frames are refreshed whatever the buffer size, so nothing from the callback
        // before can be mistaken for a result of this one.
        for (uint32_t frame = 0; frame < 512; ++frame)
        {
            // 0.1309 is about 2*pi/48, so the loud input is one full sine in 48 frames with a peak
            // of 0.5. The quiet input is a small ramp from 0 to 0.1 * 6/7, about 0.086, far below
            // the answer's 1.0.
            inputs[0][frame] = loud ? 0.5f * std::sin(static_cast<float>(frame) * 0.1309f)
                                    : 0.1f * static_cast<float>(frame % 7) / 7.0f;
            // A constant on the second input makes it easy to see whether the editor received the
            // unit's real input or silence.
            inputs[1][frame] = 0.2f;
            // A value that no test expects from the client, so outputs that were left alone can be
            // told from silenced ones.
            outputs[0][frame] = outputs[1][frame] = 0.7f;
        }
        // The answer is due in this buffer when its position lies inside it. It overwrites the
        // background audio with one full-scale sample.
        if (answerAt >= 0 && answerAt < static_cast<int64_t>(frames))
            inputs[0][static_cast<size_t>(answerAt)] = 1.0f;
        // Positions count from the start of the current buffer, so each buffer brings the answer
        // closer by its own length. Once the position is negative it stays so until the next
        // pulse.
        answerAt -= frames;
        // Two different fill bytes: 0x33 has to arrive in the block as the unit's data, and a 0x99
        // left in toDevice afterwards shows that the client did not write that byte.
        std::fill(std::begin(fromDevice), std::end(fromDevice), uint8_t{0x33});
        std::fill(std::begin(toDevice), std::end(toDevice), uint8_t{0x99});
        const float* in[2] = {inputs[0], inputs[1]};
        float* out[2] = {outputs[0], outputs[1]};
        // Private data has its own lengths, 40 bytes from the unit and 64 to it, so a test can see
        // that the client passes on the lengths and not the size of the arrays.
        const PrivateDataInfo from{fromDevice, 40};
        PrivateDataInfo to{toDevice, 64};
        client.onIoBufferSwitch(frames, numInputs, in, numOutputs, out, 0, from, to);
        // These two bytes at the start of the outgoing private data are how the client's pulse is
        // recognised.
        if (toDevice[0] == 0xEC && toDevice[1] == 0x40)
        {
            ++pulses;
            // Latency counts from the start of the pulse's buffer, which has just ended. With 256
            // samples and 48 frames the position becomes 208, then 160, 112, 64 and 16, so the
            // answer lands in frame 16 of the fifth buffer after it: 5 * 48 + 16 = 256.
            answerAt = latency < 0 ? -1'000'000 : latency - static_cast<int64_t>(frames);
        }
        // One millisecond per buffer, whatever the number of frames; this is right for the default
        // of 48.
        fixture.msCounter += 1;
    }

    // Runs buffers until the measurement is done; checks that the editor's
    // input slots stay silent meanwhile.
    bool measure()
    {
        // The bound keeps a measurement that never ends from hanging the test; false then means
        // that it did not finish.
        for (int i = 0; i < 20'000; ++i)
        {
            // Checked before each buffer, so no further buffer goes through once the measurement
            // is done and the caller decides what comes next.
            if (client.getLatencyMeasurer().isDone())
                return true;
            buffer();
            // The second input carries 0.2 at all times, so anything but zero in this slot means
            // that the unit's audio reached the editor during the measurement.
            if (fixture.block->data->inputChannels[1][0] != 0.0f)
                return false;
        }
        return false;
    }

    // Exact comparison is intended: the expected values are either copied unchanged or set to
    // zero. With 0 frames the result is true, since there is nothing to compare.
    bool outputsAre(float value, uint32_t frames = 48) const
    {
        for (uint32_t frame = 0; frame < frames; ++frame)
            if (outputs[0][frame] != value || outputs[1][frame] != value)
                return false;
        return true;
    }
    bool toDeviceIs(uint8_t value) const
    {
        return std::all_of(std::begin(toDevice), std::end(toDevice), [&](uint8_t b) { return b == value; });
    }

    LinqoraDeviceClient& client;
    ClientFixture& fixture;
    int latency;
    float inputs[2][512]{};
    float outputs[2][512]{};
    uint8_t fromDevice[64]{};
    uint8_t toDevice[64]{};
    // Far below zero means that no answer is pending, which is the state before the first pulse.
    int64_t answerAt = -1'000'000;
    int pulses = 0;
    // A sine at -6 dBFS on the first input: its troughs and the answer's
    // full-scale sample in one buffer look like real audio.
    bool loud = false;
};

// How the unit answers, and what status, latency and log lines should come of it. Each log entry
// is a text and the number of lines it should appear in.
struct MeasurementCase
{
    const char* name;
    int latency;
    uint32_t status;
    uint32_t measured;
    std::vector<std::pair<std::string, int>> logged;
};

// Follows one measurement from start to finish: the budget first, then the measured value, then
// the job that attaches the unit, and a second measurement after a new buffer size. The unit has
// to be attached in each case, also when it never answered.
TEST(SlaveAudioPathTest, MeasuresTheLatencyThenAttachesTheUnit)
{
    // 256 samples at 48 per millisecond are 5.33 ms. Measurements are numbered from 0, so five
    // lines end with number 4. A latency of 17000 is beyond the limit but still kept as the
    // measured value; the status 4 tells it apart.
    const std::vector<MeasurementCase> cases = {
        {"answers after 256 samples", 256, 0, 256,
         {{"info Latency measuement #4: 256 samples (5.33ms)", 1}, {"info Latency measuement #", 5}}},
        {"never answers", -1, 2, 0,
         {{"warning Timeout during latency measurement!", 11},
          {"error Unable to measure latency, no more attempts will be done.", 1}}},
        {"answers beyond the limit", 17000, 4, 17000, {{"info Latency measuement #4: 17000 samples", 1}}},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        link_testing::Logs logs;
        ClientFixture f;
        auto client = f.make();
        EXPECT_EQ(f.blockId, "LQ0x1");
        client->start();
        UnitAudio unit(*client, f, c.latency);
        // Until it is measured, the block carries the path's budget at the
        // buffer size (the default transfer timing: 3 ms, 3 transfers, 4 packed).
        unit.buffer();
        EXPECT_EQ(f.block->data->latencySamples, 1413);
        ASSERT_TRUE(unit.measure()) << "the editor heard the unit while measuring";
        EXPECT_EQ(client->getMeasuredLatency(), c.measured);
        unit.buffer();
        // Without an answer the measured value is 0 and the budget of 1413 stays in the block, so
        // an editor never sees a latency of zero.
        EXPECT_EQ(f.block->data->latencySamples, c.measured != 0 ? c.measured : 1413) << "a measured value replaces it";
        // The audio callback that ends the measurement attaches nothing; that is left to the job
        // queued by the next watchdog tick.
        EXPECT_EQ(f.master->count("attached"), 0);

        // The watchdog's tick queues the finishing job.
        client->timerCallback(LinqoraDeviceClient::audioWatchdogTimer);
        ASSERT_TRUE(waitUntil([&] { return f.master->count("attached 1234abcd") == 1; }));
        EXPECT_EQ(client->getSlaveProcessStatus(), c.status);
        EXPECT_EQ(f.master->count("status 1234abcd " + std::to_string(c.status)), 1);
        EXPECT_FALSE(client->isStreaming()) << "no audio client: streaming stops";
        // Lines logged from the audio callbacks wait in the realtime logger until its timer
        // callback writes them out, so they are drained before they are counted.
        client->getRealtimeLogger().timerCallback();
        for (const auto& [line, times] : c.logged)
            EXPECT_EQ(logs.count(line), times) << line;

        // A new buffer size measures again; the unit is not attached twice.
        f.master->client->onBufferSizeChangedMessageReceived(64);
        // Waiting for the stream alone could pass too early; a measurement that is not done shows
        // that the restart has begun a new one.
        ASSERT_TRUE(waitUntil([&] { return client->isStreaming() && ! client->getLatencyMeasurer().isDone(); }));
        EXPECT_EQ(client->getSlaveProcessStatus(), 1u);
        unit.buffer();
        // Going from 128 to 64 frames lowers the budget by 128 samples, twice the difference: 1413
        // - 1285.
        EXPECT_EQ(f.block->data->latencySamples, 1285) << "the budget at the new buffer size";
        ASSERT_TRUE(unit.measure());
        client->timerCallback(LinqoraDeviceClient::audioWatchdogTimer);
        ASSERT_TRUE(waitUntil([&] { return client->getSlaveProcessStatus() == c.status; }));
        // The client is destroyed before the count, so no job of its own can add another message
        // after the check.
        client.reset();
        EXPECT_EQ(f.master->count("attached"), 1);
    }
}

// A unit that plays loud while the slave starts hides its answers in its
// audio: the slave attaches it unmeasured, tries again every few seconds for
// as long as it plays, and once it is quiet writes the latency into the
// block and the status.
TEST(SlaveAudioPathTest, ALoudUnitIsMeasuredAgainUntilItIsQuiet)
{
    link_testing::Logs logs;
    ClientFixture f;
    auto client = f.make();
    client->start();
    UnitAudio unit(*client, f, 256);
    unit.loud = true;
    const auto finish = [&] {
        // The watchdog's tick queues the finishing job; a later job runs after it.
        client->timerCallback(LinqoraDeviceClient::audioWatchdogTimer);
        // The flag is shared with the job. If the wait gives up, the job may still run later and
        // then writes to memory that it keeps alive itself.
        auto ran = std::make_shared<std::atomic<bool>>(false);
        client->addJob([ran] { *ran = true; });
        return waitUntil([&] { return ran->load(); });
    };
    // Plays the moment when the retry timer fires. The timer has to stop in its own callback, so
    // one period starts one try, and the try then shows as a running stream with an unfinished
    // measurement.
    const auto retry = [&] {
        ASSERT_TRUE(client->isTimerRunning(LinqoraDeviceClient::latencyRetryTimer));
        EXPECT_EQ(client->getTimerInterval(LinqoraDeviceClient::latencyRetryTimer),
                  LinqoraDeviceClient::kLatencyRetryPeriodMs);
        client->timerCallback(LinqoraDeviceClient::latencyRetryTimer);
        EXPECT_FALSE(client->isTimerRunning(LinqoraDeviceClient::latencyRetryTimer));
        ASSERT_TRUE(waitUntil([&] { return client->isStreaming() && ! client->getLatencyMeasurer().isDone(); }));
    };

    // A measurement that gives up also counts as done, so this passes although no latency was
    // found.
    ASSERT_TRUE(unit.measure());
    ASSERT_TRUE(finish());
    EXPECT_EQ(f.master->count("attached 1234abcd"), 1);
    EXPECT_EQ(client->getSlaveProcessStatus(), 2u);
    EXPECT_EQ(client->getMeasuredLatency(), 0u);
    EXPECT_FALSE(client->isStreaming()) << "no audio client: streaming stops";

    // Still loud: the try ends at its first answer; nothing is sent again.
    retry();
    const int pulses = unit.pulses;
    ASSERT_TRUE(unit.measure()) << "the editor heard the unit while measuring";
    // The first measurement may send several pulses; a retry that meets loud audio sends one and
    // ends, so the unit is disturbed as little as possible.
    EXPECT_EQ(unit.pulses, pulses + 1);
    ASSERT_TRUE(finish());
    EXPECT_FALSE(client->isStreaming());
    EXPECT_EQ(client->getSlaveProcessStatus(), 2u);
    // The retry ended with the status that was already known, so the master does not get it a
    // second time.
    EXPECT_EQ(f.master->count("status 1234abcd 2"), 1);

    // Quiet now: the next try measures it.
    unit.loud = false;
    retry();
    ASSERT_TRUE(unit.measure());
    EXPECT_EQ(client->getMeasuredLatency(), 256u);
    ASSERT_TRUE(finish());
    // The status changes from 2 to 0 although the unit was attached long before, so the master
    // learns the result late, without a second attach message.
    EXPECT_EQ(client->getSlaveProcessStatus(), 0u);
    EXPECT_EQ(f.master->count("status 1234abcd 0"), 1);
    EXPECT_EQ(f.master->count("attached"), 1) << "attached once";
    EXPECT_FALSE(client->isStreaming());
    EXPECT_FALSE(client->isTimerRunning(LinqoraDeviceClient::latencyRetryTimer)) << "measured: no more tries";
    unit.buffer();
    EXPECT_EQ(f.block->data->latencySamples, 256);

    client->getRealtimeLogger().timerCallback();
    EXPECT_EQ(logs.count("error Unable to measure latency, no more attempts will be done."), 1);
    // The total covers the first measurement and the loud retry together; the quiet one adds
    // nothing.
    EXPECT_EQ(logs.count("warning Unexpected input signal while measuring latency!"),
              LatencyMeasurer::kMaxUnexpectedSignals + 2);
    EXPECT_EQ(logs.count("info Latency measuement #4: 256 samples (5.33ms)"), 1);
}

// The watchdog's tick reads the driver's count of the output buffers that
// were not ready in time, and logs it each time it grows.
TEST(SlaveAudioPathTest, TheWatchdogLogsTheDriversMissedBuffersWhenTheyGrow)
{
    link_testing::Logs logs;
    ClientFixture f;
    // Each tick's read ends before the tick takes it up.
    f.runDriverRead = [](const std::string&, std::function<void()> work) { work(); };
    auto client = f.make();
    client->start();
    const auto tick = [&] { client->timerCallback(LinqoraDeviceClient::audioWatchdogTimer); };
    // This tick comes before the test has given the driver any statistics, and nothing may be
    // logged for it.
    tick();
    f.driver().audioStatistics = AudioStatistics{};
    tick();
    f.driver().audioStatistics->missedBuffers = 3;
    // The first of these two ticks sees 3 and logs it, the second sees 3 again and stays quiet.
    tick();
    tick();
    f.driver().audioStatistics->missedBuffers = 5;
    // The line gives the driver's total, 5, and not the 2 that were added since the last one.
    tick();
    client->getRealtimeLogger().timerCallback();
    EXPECT_EQ(logs.count("warning Missed audio buffers: 3"), 1);
    EXPECT_EQ(logs.count("warning Missed audio buffers: 5"), 1);
    EXPECT_EQ(logs.count("warning Missed audio buffers"), 2) << "none while the count stays";
}

// A timer's driver read held inside the driver, as on a host that stopped
// answering: the ticks return while it is held, no second read goes out
// meanwhile, and once it has ended a later tick logs what the driver said.
// The close waits for a read still out before it closes the driver's handles.
TEST(SlaveAudioPathTest, ATimersDriverReadHeldInTheDriverKeepsNoTickWaiting)
{
    // One timer whose callback reads from the driver, the change that makes that read worth a log
    // line, and the line itself.
    struct Case
    {
        const char* name;
        int timer;
        bool testMode; // the error counter is read for async clients or in test mode
        std::function<void(FakeDriver&)> change;
        std::string line;
    };
    const std::vector<Case> cases = {
        {"statistics", LinqoraDeviceClient::audioWatchdogTimer, false,
         [](FakeDriver& driver) { driver.audioStatistics = AudioStatistics{4}; }, "warning Missed audio buffers: 4"},
        {"streaming error counter", LinqoraDeviceClient::streamingErrorTimer, true,
         [](FakeDriver& driver) { driver.streamingErrorCounter = 9; }, "warning Streaming error counter: 9"},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        link_testing::Logs logs;
        ClientFixture f;
        auto client = f.make(11, c.testMode);
        client->start();
        auto& driver = f.driver();
        c.change(driver);
        // From here a property read blocks inside the driver until it is released, while the value
        // to be read is already set.
        driver.holdPropertyReads();

        // Should a tick wait for the read, this lets it go in the end.
        std::atomic<bool> ticksReturned{false};
        std::atomic<bool> letGoByRescue{false};
        std::thread rescue([&] {
            if (! waitUntil([&] { return ticksReturned.load(); }, std::chrono::seconds(3)))
            {
                letGoByRescue = true;
                driver.releasePropertyReads();
            }
        });
        // Three ticks during one held read: the first sends it out, and the others have to return
        // without sending another.
        for (int i = 0; i < 3; ++i)
            client->timerCallback(c.timer);
        ticksReturned = true;
        // The thread is joined before the assertion, because an assertion that returns with a
        // joinable std::thread would end the whole program.
        rescue.join();
        ASSERT_FALSE(letGoByRescue.load()) << "a tick waited for the held read";
        EXPECT_TRUE(waitUntil([&] { return driver.propertyReads.load() == 1; }));
        // The value must not show up before the read has ended, since the driver has not answered
        // yet.
        EXPECT_EQ(logs.count(c.line), 0);
        driver.releasePropertyReads();
        EXPECT_EQ(driver.propertyReads.load(), 1) << "one read at a time";

        // The result is taken up by a tick after the read has ended, and that moment is not known,
        // so the test goes on ticking until the line appears.
        ASSERT_TRUE(waitUntil([&] {
            client->timerCallback(c.timer);
            return logs.count(c.line) == 1;
        }));

        // A read out at the close: the handles are closed after it ended.
        driver.holdPropertyReads();
        const int before = driver.propertyReads.load();
        // Ticks until a new read has entered the driver, so that close() really finds one under
        // way.
        ASSERT_TRUE(waitUntil([&] {
            client->timerCallback(c.timer);
            return driver.propertyReads.load() > before;
        }));
        // Lets the read go 100 ms into the close. The handles have to be open at that moment, and
        // only after the release may close() go on to the driver.
        std::thread release([&] {
            juce::Thread::sleep(100);
            EXPECT_TRUE(driver.open.load()) << "closed under the read";
            driver.releasePropertyReads();
        });
        client->close();
        release.join();
        EXPECT_FALSE(driver.open.load());
    }
}

// Follows whole buffers through the block with an editor that answers, one that does not, none at
// all, and after the stream has stopped. Two product types are used because the unit's private
// data is passed on for type 11 and left out for type 5.
TEST(SlaveAudioPathTest, HandsEveryBufferThroughTheBlock)
{
    for (const int32_t productType : {11, 5})
    {
        SCOPED_TRACE(productType);
        ClientFixture f;
        auto client = f.make(productType);
        client->start();
        UnitAudio unit(*client, f, 100);
        ASSERT_TRUE(unit.measure());
        client->timerCallback(LinqoraDeviceClient::audioWatchdogTimer);
        // The measurement has to be over and the stream stopped before the editor joins; otherwise
        // a restart or the silence of the measurement would mix with the buffers checked below.
        ASSERT_TRUE(waitUntil([&] { return f.master->count("attached") == 1 && ! client->isStreaming(); }));

        // An editor joins: it doubles the inputs and answers with 0x77 bytes.
        auto& block = *f.block->data;
        editor_link::storeClientPresent(block, 1);
        f.block->calls.clear();
        ASSERT_TRUE(client->startAudioStreaming());
        // The abort flag left by the last stop and any old semaphore counts are cleared, in this
        // order, before the new stream hands over its first buffer.
        EXPECT_EQ(f.block->calls, (std::vector<std::string>{"reset", "drain"}));
        int served = 0;
        // Works with the channel, frame and length values in the block, as a real editor would, so
        // wrong values there show up as wrong output.
        f.block->editor = [&](editor_link::SharedMemoryAudioData& b) {
            ++served;
            for (int ch = 0; ch < b.numChannelsToDevice; ++ch)
                for (int i = 0; i < b.numFrames; ++i)
                    b.outputChannels[ch][i] = 2.0f * b.inputChannels[ch][i];
            std::fill(b.privateDataToDevice, b.privateDataToDevice + b.privateDataToDeviceLength, uint8_t{0x77});
            return true;
        };
        // Earlier buffers have posted already, so the test counts from here: ten buffers, ten
        // posts, ten answers.
        const int posts = f.block->inputPosts;
        for (int i = 0; i < 10; ++i)
            unit.buffer();
        EXPECT_EQ(served, 10);
        EXPECT_EQ(f.block->inputPosts - posts, 10);
        EXPECT_EQ(block.callbackCounter, client->getCallbackCounter());
        EXPECT_EQ(block.timeStamp, f.hiResMs.load());
        EXPECT_EQ(block.latencySamples, 100);
        EXPECT_EQ(block.numFrames, 48);
        EXPECT_EQ(block.numChannelsFromDevice, 2);
        EXPECT_EQ(block.numChannelsToDevice, 2);
        EXPECT_EQ(block.privateDataToDeviceLength, 64u);
        // The unit delivers 40 bytes in both cases; for type 5 the block has to say 0.
        EXPECT_EQ(block.privateDataFromDeviceLength, productType == 11 ? 40u : 0u);
        if (productType == 11)
        {
            // Index 39 is the last of the 40 bytes, so a copy that stops short would be noticed.
            EXPECT_EQ(block.privateDataFromDevice[39], 0x33);
        }
        EXPECT_EQ(block.inputChannels[1][47], 0.2f) << "the real input is passed on after the measurement";
        // The editor doubles the input of 0.2 in the last frame of the buffer, which shows that
        // the whole buffer went both ways.
        EXPECT_EQ(unit.outputs[1][47], 0.4f);
        EXPECT_EQ(unit.outputs[0][6], 2.0f * unit.inputs[0][6]);
        EXPECT_TRUE(unit.toDeviceIs(0x77));

        // An editor that does not answer, or none: silence, no private data.
        f.block->editor = [](editor_link::SharedMemoryAudioData&) { return false; };
        unit.buffer();
        // The buffers were filled with 0.7 and 0x99 before the callback, so zeros mean that the
        // client itself silenced them.
        EXPECT_TRUE(unit.outputsAre(0.0f));
        EXPECT_TRUE(unit.toDeviceIs(0));
        editor_link::storeClientPresent(block, 0);
        const int postsBefore = f.block->inputPosts;
        unit.buffer();
        EXPECT_EQ(f.block->inputPosts, postsBefore) << "no \"_IA\" without an editor";
        EXPECT_TRUE(unit.outputsAre(0.0f));
        EXPECT_TRUE(unit.toDeviceIs(0));

        // Stopping releases a waiting audio thread before the driver stops.
        editor_link::storeClientPresent(block, 1);
        client->stopAudioStreaming();
        EXPECT_EQ(f.block->calls.back(), "abort");
        EXPECT_FALSE(f.driver().streaming.load());
        const int waits = f.block->waits;
        unit.buffer();
        // The wait count stays the same, so a late callback after the stop cannot be caught
        // waiting for an editor.
        EXPECT_EQ(f.block->waits, waits) << "not streaming: no hand-over";
    }
}

// A callback with no frames, no inputs or no outputs is counted and logged but goes no further.
// Its private data is still cleared, and so are the outputs where there are any.
TEST(SlaveAudioPathTest, StrangeCallbacksAreDiscarded)
{
    struct Case
    {
        uint32_t frames, numInputs, numOutputs;
    };
    link_testing::Logs logs;
    ClientFixture f;
    auto client = f.make();
    client->start();
    UnitAudio unit(*client, f, 100);
    for (const auto& c : std::vector<Case>{{48, 2, 0}, {0, 2, 2}, {48, 0, 2}})
    {
        SCOPED_TRACE(testing::Message() << c.frames << " " << c.numInputs << " " << c.numOutputs);
        const auto counter = client->getCallbackCounter();
        unit.buffer(c.frames, c.numInputs, c.numOutputs);
        unit.buffer(c.frames, c.numInputs, c.numOutputs);
        // Discarded callbacks move the counter too, so the watchdog does not take them for
        // silence.
        EXPECT_EQ(client->getCallbackCounter(), counter + 2);
        EXPECT_EQ(f.block->data->callbackCounter, 0u) << "the block is not touched";
        EXPECT_TRUE(unit.toDeviceIs(0));
        // Without output channels the client has nothing to silence, and the test's own 0.7
        // remains. For 0 frames the check holds trivially.
        EXPECT_TRUE(unit.outputsAre(c.numOutputs == 0 ? 0.7f : 0.0f, c.frames));
        client->getRealtimeLogger().timerCallback();
        // The three sizes are part of the text, so each case counts its own two lines and not
        // those of the cases before it.
        EXPECT_EQ(logs.count("warning Strange callback, discarding frame! buffersize=" + std::to_string(c.frames)
                             + " numChannelsFromDevice=" + std::to_string(c.numInputs)
                             + " numChannelsToDevice=" + std::to_string(c.numOutputs)),
                  2);
    }
}

TEST(SlaveAudioPathTest, AFailedRearmIsLoggedWhenTheRealtimeLoggerDrains)
{
    link_testing::Logs logs;
    ClientFixture f;
    auto client = f.make();
    client->start();
    // The driver layer reports it on the audio thread: nothing is written there.
    client->onAudioRearmFailed(9, 31);
    // The count before the drain shows that the call only queued the line, as an audio thread must
    // not wait for a log to be written.
    EXPECT_EQ(logs.count("Failed to arm audio callback"), 0);
    EXPECT_EQ(client->getRealtimeLogger().getNumPending(), 1);
    client->getRealtimeLogger().timerCallback();
    EXPECT_EQ(logs.count("error Failed to arm audio callback with index 9. GetLastError(): "), 1);
}

// A tick is silent when the callback counter has not moved since the one before. Ticks come every
// 500 ms, so three in a row mean about a second and a half without audio.
TEST(SlaveAudioPathTest, WatchdogRestartsStreamingAfterThreeSilentTicks)
{
    link_testing::Logs logs;
    ClientFixture f;
    auto client = f.make();
    client->start();
    UnitAudio unit(*client, f, 100);
    auto tick = [&] { client->timerCallback(LinqoraDeviceClient::audioWatchdogTimer); };
    // The start of the client logs the same line, so one is taken off to leave the restarts.
    const auto restarts = [&] { return logs.count("info Streaming started!") - 1; };
    EXPECT_TRUE(client->isTimerRunning(LinqoraDeviceClient::audioWatchdogTimer));
    EXPECT_EQ(client->getTimerInterval(LinqoraDeviceClient::audioWatchdogTimer), 500);

    tick(); // first use: the counter counts as moved
    tick();
    tick(); // two silent ticks
    // One buffer moves the counter, and the count of silent ticks begins again at the next tick.
    unit.buffer();
    tick();
    EXPECT_EQ(restarts(), 0);
    EXPECT_FALSE(logs.has("Audio callbacks have ceased"));

    tick();
    tick();
    tick(); // the third silent tick in a row; the restart runs as a job and may already be done
    ASSERT_TRUE(waitUntil([&] { return restarts() == 1 && client->isStreaming(); }));
    EXPECT_EQ(logs.count("error Audio callbacks have ceased. Attempting to restart audio streaming."), 1);
    EXPECT_TRUE(client->isTimerRunning(LinqoraDeviceClient::audioWatchdogTimer));

    // A restart that brings no callbacks is restarted at the next silent tick.
    tick();
    // After a restart a single silent tick is enough, so a stream that stays dead is tried again
    // at once and not after three more ticks.
    ASSERT_TRUE(waitUntil([&] { return restarts() == 2; }));
    EXPECT_EQ(logs.count("error Audio callbacks have ceased. Attempting to restart audio streaming."), 2);
}

// Test mode plays its own tone and judges each callback against a schedule with one period per
// buffer, 256 / 48 = 5.333 ms. The clock moves by hand, so the limits can be tested to a fraction
// of a millisecond.
TEST(SlaveAudioPathTest, TestModePlaysAToneAndTimesTheCallbacks)
{
    for (const bool late : {false, true})
    {
        SCOPED_TRACE(late);
        link_testing::Logs logs;
        ClientFixture f;
        auto client = f.make(11, true, 256);
        client->start();
        UnitAudio unit(*client, f, 100);
        unit.buffer(256);
        EXPECT_EQ(unit.outputs[0][0], 0.0f) << "the tone starts at phase 0";
        // The step of 0.0287979 radians is 2*pi * 220 / 48000, a tone of 220 Hz at 48 kHz, with a
        // peak of 0.05.
        EXPECT_FLOAT_EQ(unit.outputs[1][1], static_cast<float>(std::sin(0.028797933459281923)) * 0.05f);
        EXPECT_EQ(f.block->inputPosts, 0) << "the block is not used";
        // Callbacks on the driver's 3 ms transfer boundaries: after 6 ms and
        // 3 ms gaps they keep the pace of a 5.333 ms period and are in time;
        // the second is 1.667 ms ahead of the schedule.
        f.hiResMs = f.hiResMs + 6.0;
        unit.buffer(256);
        // The first sample of the second buffer is sample 256 of the tone, so the phase has to run
        // on from one buffer to the next.
        EXPECT_FLOAT_EQ(unit.outputs[0][0], static_cast<float>(std::sin(256 * 0.028797933459281923)) * 0.05f);
        f.hiResMs = f.hiResMs + 3.0;
        unit.buffer(256);
        // Late means more than a period and the longest transfer (5.333 + 5
        // ms) behind the schedule, whatever the gap to the callback before.
        f.hiResMs = f.hiResMs + (late ? 16.0 : 15.5);
        // Counted from the callback at 9 ms, the next one is due at 14.333 ms. A gap of 16 ms
        // brings it at 25 ms, 10.667 ms behind and over the limit of 10.333; a gap of 15.5 ms is
        // 10.167 ms behind and still in time.
        unit.buffer(256);
        EXPECT_EQ(client->getFailedCallbacks(), late ? 1u : 0u);
        // Closing ends the test run: it logs the verdict and hands the exit status to the
        // fixture's hook, -1 after a late callback and 0 otherwise.
        client->close();
        if (late)
        {
            EXPECT_EQ(f.exitCode.load(), -1);
            EXPECT_TRUE(logs.has("error Max wait between calls to audio callback 16"));
            EXPECT_TRUE(logs.has("error Failed callbacks 1 of 4 @ buffer size 256"));
            EXPECT_TRUE(logs.has("error Tests failed! Stopping everything and waiting for quit."));
        }
        else
        {
            EXPECT_EQ(f.exitCode.load(), 0);
            EXPECT_TRUE(logs.has("info Tests succeeded @ buffer size 256"));
        }
    }
    {
        SCOPED_TRACE("a unit clock slower than ours, then one stall");
        ClientFixture f;
        auto client = f.make(11, true, 256);
        client->start();
        UnitAudio unit(*client, f, 100);
        // 0.01 ms slower per buffer: 30 ms behind after 3000 buffers.
        for (int i = 0; i < 3000; ++i)
        {
            unit.buffer(256);
            f.hiResMs = f.hiResMs + 256 / 48.0 + 0.01;
        }
        // The total drift of 30 ms is about three times the limit, so the schedule has to follow
        // the unit's clock instead of holding on to the first callback.
        EXPECT_EQ(client->getFailedCallbacks(), 0u);
        // The loop has already moved the clock one period past the last callback, so the gap
        // becomes 5.343 + 11 = 16.343 ms. The callback after it comes only 1 ms later and must not
        // count as another failure.
        f.hiResMs = f.hiResMs + 11.0;
        unit.buffer(256);
        f.hiResMs = f.hiResMs + 1.0;
        unit.buffer(256);
        EXPECT_EQ(client->getFailedCallbacks(), 1u) << "the stall only";
        client->close();
    }
}

// Checks what a test run sets up for three durations: none, 3 seconds, and one that is too long
// for a timer interval.
TEST(EngineTestModeTest, StartsThePipesAndItsTimers)
{
    for (const std::optional<uint64_t> duration : {std::optional<uint64_t>{}, std::optional<uint64_t>{3},
                                                   std::optional<uint64_t>{3'000'000}})
    {
        SCOPED_TRACE(duration.value_or(0));
        link_testing::Logs logs;
        ClientFixture f;
        auto client = f.make(11, true, 128, duration);
        client->start();
        EXPECT_TRUE(logs.has("info In test mode! Will keep audio streaming running, and will start async now!"));
        EXPECT_EQ(client->getTimerInterval(LinqoraDeviceClient::pipeCheckTimer), 1000);
        EXPECT_EQ(client->getTimerInterval(LinqoraDeviceClient::testPacketTimer), 10);
        EXPECT_EQ(client->getTimerInterval(LinqoraDeviceClient::testPaceTimer), 10000);
        EXPECT_EQ(client->isTimerRunning(LinqoraDeviceClient::testDurationTimer), duration.has_value());
        if (duration == 3u)
        {
            EXPECT_EQ(client->getTimerInterval(LinqoraDeviceClient::testDurationTimer), 3000);
        }
        if (duration == 3'000'000u)
        {
            // 3,000,000 seconds are 3,000,000,000 ms, more than an int can hold, so the interval
            // is capped at the largest int.
            EXPECT_EQ(client->getTimerInterval(LinqoraDeviceClient::testDurationTimer), 2'147'483'647);
        }
        // The run begins with 15 packets on their way. No write is completed here, so the number
        // stays at 15.
        ASSERT_TRUE(waitUntil([&] { return f.driver().numWrites() == 15; }));
        const auto writes = f.driver().writesSoFar();
        for (size_t i = 0; i < writes.size(); ++i)
        {
            ASSERT_EQ(writes[i].bytes.size(), 4095u);
            EXPECT_EQ(writes[i].bytes[0], 0xFF);
            EXPECT_EQ(writes[i].bytes[1], 0xAA);
            // Bytes 2 and 3 hold the packet's number, high byte first, so the packets must go out
            // in the order 0 to 14. The rest follows its position: byte 300 is 300 % 256 = 44.
            EXPECT_EQ(writes[i].bytes[2] * 256 + writes[i].bytes[3], static_cast<int>(i));
            EXPECT_EQ(writes[i].bytes[300], 300 % 256);
        }
    }
}

// Compares the client's generator with the C library's drand48 over 500 steps, so that both sides
// of a test run agree on the lengths.
TEST(EngineTestModeTest, RandomLengthsFollowTheWritersGenerator)
{
    // drand48 from state 1: seed48 takes the state's 16-bit words, low first.
    unsigned short seed[3] = {1, 0, 0};
    seed48(seed);
    uint64_t state = 1;
    for (int i = 0; i < 500; ++i)
    {
        // Each turn takes one number from both generators, which keeps them in step; a second
        // drand48 call in the loop would shift every later comparison.
        const double x = std::min(drand48(), 0.9999999);
        const uint32_t length = LinqoraDeviceClient::nextRandomTestLength(state);
        // The cast cuts off the fraction. x = 0 gives 4, and the largest x gives 0.9999999 * 4091
        // + 4 = 4094.9996, thus 4094.
        EXPECT_EQ(length, static_cast<uint32_t>(x * 4091 + 4)) << i;
        EXPECT_GE(length, 4u);
        EXPECT_LE(length, 4094u);
    }
}

// The pipe check compares the counts of finished writes and received packets with those of its
// last run; when either has stood still, the test ends as failed. The pace decides whether a
// finished write queues the next packet or a timer does.
TEST(EngineTestModeTest, PipeCheckPaceAndEnd)
{
    {
        SCOPED_TRACE("the unit sends nothing back: the first check quits");
        link_testing::Logs logs;
        ClientFixture f;
        auto client = f.make(11, true);
        client->start();
        ASSERT_TRUE(waitUntil([&] { return f.driver().numWrites() == 15; }));
        f.driver().completeWrite();
        client->timerCallback(LinqoraDeviceClient::pipeCheckTimer);
        EXPECT_TRUE(logs.has("error At least one pipe has stopped working. Quitting!"));
        // 15 packets are queued, but just the one that was completed counts as sent.
        EXPECT_TRUE(logs.has("info Async TX/RX count: 1/0"));
        EXPECT_EQ(f.quits.load(), 1);
        // Every callback was in time, but a stopped pipe fails the run.
        EXPECT_FALSE(logs.has("Tests succeeded"));
        EXPECT_TRUE(logs.has("error Tests failed! Stopping everything and waiting for quit."));
        EXPECT_EQ(f.exitCode.load(), -1);
    }
    {
        SCOPED_TRACE("both pipes move; high pace queues a packet per completed write");
        link_testing::Logs logs;
        ClientFixture f;
        auto client = f.make(11, true, 128, 3);
        client->start();
        ASSERT_TRUE(waitUntil([&] { return f.driver().numWrites() == 15; }));
        f.driver().completeWrite();
        f.driver().completeWrite();
        ASSERT_TRUE(f.driver().deliver({0x00, 0x55, 0xFF, 0xFE}));
        // 15 packets at the start and one more for each of the two completed writes.
        EXPECT_TRUE(waitUntil([&] { return f.driver().numWrites() == 17; })) << "two more, of random length";
        client->timerCallback(LinqoraDeviceClient::pipeCheckTimer);
        EXPECT_TRUE(logs.has("info Async TX/RX count: 2/1"));
        EXPECT_FALSE(logs.has("At least one pipe has stopped working"));
        EXPECT_EQ(f.quits.load(), 0);

        client->timerCallback(LinqoraDeviceClient::testPaceTimer);
        EXPECT_FALSE(client->isHighPace());
        EXPECT_TRUE(logs.has("info Switching to sporadic test transmission mode"));
        f.driver().completeWrite();
        // In the sporadic mode the timer sends the packet that brings the count to 18; the
        // completed write before it must not have added one of its own.
        client->timerCallback(LinqoraDeviceClient::testPacketTimer);
        EXPECT_TRUE(waitUntil([&] { return f.driver().numWrites() == 18; }));
        client->timerCallback(LinqoraDeviceClient::testPaceTimer);
        EXPECT_TRUE(logs.has("info Switching to high-pace test transmission mode"));
        EXPECT_EQ(f.driver().numWrites(), 18u) << "the sporadic completion queued nothing";

        // The pipe check sees new TX but no new RX.
        client->timerCallback(LinqoraDeviceClient::pipeCheckTimer);
        EXPECT_TRUE(logs.has("error At least one pipe has stopped working. Quitting!"));
        // Since the last check the sent count went from 2 to 3 and the received count stayed at 1,
        // so one pipe that stands still is enough to end the run.
        EXPECT_TRUE(logs.has("info Async TX/RX count: 3/1"));
        EXPECT_EQ(f.quits.load(), 1);
    }
    {
        SCOPED_TRACE("the test duration ends the test once");
        link_testing::Logs logs;
        ClientFixture f;
        auto client = f.make(11, true, 128, 3);
        client->start();
        client->timerCallback(LinqoraDeviceClient::testDurationTimer);
        EXPECT_TRUE(logs.has("info Stopping test mode after 3 seconds"));
        EXPECT_EQ(f.quits.load(), 1);
        // Destroying the client closes it again, and the verdict must not be logged a second time.
        client.reset();
        EXPECT_EQ(logs.count("Tests succeeded"), 1);
    }
}

// ---- the per-unit servers and their connections ----

// Every job queued before this one has run.
bool flushJobs(LinqoraDeviceClient& client)
{
    // The flag is shared with the job, so a job that runs after the wait has given up still has
    // valid memory. Work that an earlier job queues only when it runs can land behind this one and
    // is not covered.
    auto ran = std::make_shared<std::atomic<bool>>(false);
    client.addJob([ran] { *ran = true; });
    return waitUntil([&] { return ran->load(); });
}

// The NumberOfClientsMessages so far, as "<async> <audio>".
std::vector<std::string> clientReports(FakeMaster::State& master)
{
    const std::string prefix = "clients 1234abcd ";
    // Takes the State's own mutex, so count() must not be called while it is held: std::mutex
    // cannot be locked twice by one thread.
    const std::lock_guard lock(master.mutex);
    std::vector<std::string> reports;
    // "clients 1234abcd 1 0" becomes "1 0", one async client and no audio client. The order is
    // kept, so the tests can compare the whole history.
    for (const auto& sent : master.sent)
        if (sent.rfind(prefix, 0) == 0)
            reports.push_back(sent.substr(prefix.size()));
    return reports;
}

// Hands the server one reference and keeps the other, so the test can play the peer and see later
// whether the slave still holds the socket.
std::shared_ptr<PeerSocket> connectTo(FakeServer::State& server)
{
    auto socket = std::make_shared<PeerSocket>();
    server.accept(socket);
    return socket;
}

// An editor on the audio port whose client name starts the stream, once the
// stream has started; null when it did not.
std::shared_ptr<PeerSocket> connectStreamingEditor(ClientFixture& f, LinqoraDeviceClient& client,
                                                   link_testing::Logs& logs)
{
    auto editor = connectTo(*f.audioServer);
    editor->peerSends("LQAWG42");
    // Looks for the log line anywhere in the log, so it suits the first editor of a test; with an
    // earlier one the line would be there already. The flush then makes sure that the jobs around
    // the start have finished.
    if (! waitUntil([&] { return logs.has("info Starting audio"); }) || ! flushJobs(client))
        return nullptr;
    return editor;
}

// A peer the slave refuses: true once the slave has let go of its socket.
bool isRefused(FakeServer::State& server)
{
    // The test gives up its own reference at the end of the block. From then on the slave's are
    // the only ones left, and the pointer expires once the slave has dropped the last of them.
    std::weak_ptr<PeerSocket> watched;
    {
        auto socket = std::make_shared<PeerSocket>();
        watched = socket;
        server.accept(socket);
    }
    return waitUntil([&] { return watched.expired(); });
}

// Each case makes at most one port fail. The other servers still have to be started, and close()
// has to stop all three whatever happened before.
TEST(SlaveConnectionsTest, ServersListenFromStartToClose)
{
    struct Case
    {
        const char* name;
        uint16_t headerVersion;
        int failing; // index into {audio, plug-in async, RPC}; -1: none
        std::string logged;
        bool testMode = false; // a test run needs no editor and goes on
    };
    const std::vector<Case> cases = {
        {"all three listen", 2, -1, ""},
        {"audio port taken", 2, 0, "error Failed to start audio IPC server @ port 46011"},
        {"plug-in async port taken", 2, 1, "error Failed to start plugin async IPC server @ port 46010"},
        {"RPC port taken", 2, 2, "error Failed to start RPC async IPC server @ port 46012"},
        {"incompatible firmware: nothing listens", 3, -1, ""},
        {"RPC port taken in test mode", 2, 2, "error Failed to start RPC async IPC server @ port 46012", true},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        link_testing::Logs logs;
        ClientFixture f;
        const std::array<FakeServer::State*, 3> servers = {f.audioServer.get(), f.asyncServer.get(),
                                                           f.rpcServer.get()};
        // In the same order as servers. From the base port 46010 the audio port is the base plus
        // one and the RPC port the base plus two.
        const std::array<int, 3> ports = {46011, 46010, 46012};
        if (c.failing >= 0)
            servers[static_cast<size_t>(c.failing)]->startSucceeds = false;
        auto client = f.make(11, c.testMode);
        f.driver().versions = ProtocolVersions{7, c.headerVersion};
        // The client makes itself the owner while it is constructed, before any server can accept
        // a peer.
        for (auto* server : servers)
            EXPECT_NE(server->owner.load(), nullptr);
        if (c.failing >= 0 && ! c.testMode)
        {
            // A unit no editor could reach is not served: the slave ends, with
            // a failing status, and its master starts it on another base.
            EXPECT_THROW(client->start(), std::runtime_error);
            EXPECT_TRUE(logs.has(fmt::format("error Port {} cannot be listened on (",
                                             ports[static_cast<size_t>(c.failing)])));
            EXPECT_EQ(f.exitCode.load(), 1);
        }
        else
        {
            client->start();
            // 42 is the fixture's own value: a client that goes on has reported no exit status.
            EXPECT_EQ(f.exitCode.load(), 42);
        }
        for (size_t i = 0; i < servers.size(); ++i)
        {
            if (c.headerVersion != 2)
            {
                EXPECT_EQ(servers[i]->starts.load(), 0);
                continue;
            }
            EXPECT_EQ(servers[i]->starts.load(), 1) << "the others start although one fails";
            EXPECT_EQ(servers[i]->port, ports[i]);
            EXPECT_EQ(servers[i]->address, "127.0.0.1");
        }
        // The exception path logs its own line about the port in other words, so this text appears
        // once per failed server.
        EXPECT_EQ(logs.count("Failed to start"), c.logged.empty() ? 0 : 1);
        if (! c.logged.empty())
        {
            EXPECT_TRUE(logs.has(c.logged));
        }

        client->close();
        // Also expected for servers that were never started, as with incompatible firmware.
        for (auto* server : servers)
            EXPECT_EQ(server->stops.load(), 1);
        client.reset();
        // A peer that comes after the client is gone then finds no owner, and its socket is
        // dropped.
        for (auto* server : servers)
            EXPECT_EQ(server->owner.load(), nullptr);
    }
}

// The first editor keeps the port: the second one changes neither the counts sent to the master
// nor the first one's connection.
TEST(SlaveConnectionsTest, ASecondEditorOnTheSamePortGetsNothing)
{
    struct Case
    {
        const char* name;
        bool audioPort;
        std::string counts;
        std::string connected;
    };
    const std::vector<Case> cases = {
        {"plug-in async port", false, "1 0", "info Plugin async IPC connected!"},
        {"audio port", true, "0 1", "info Audio IPC connected!"},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        link_testing::Logs logs;
        ClientFixture f;
        auto client = f.make();
        client->start();
        FakeServer::State& server = c.audioPort ? *f.audioServer : *f.asyncServer;

        auto first = connectTo(server);
        // The report shows that the first editor has been taken in. Without this wait the second
        // could arrive while the port is still free.
        ASSERT_TRUE(waitUntil([&] { return clientReports(*f.master).size() == 1; }));
        EXPECT_TRUE(isRefused(server));
        ASSERT_TRUE(flushJobs(*client));
        EXPECT_EQ(clientReports(*f.master), std::vector<std::string>{c.counts});
        EXPECT_EQ(logs.count(c.connected), 1);
        EXPECT_EQ(first->disconnectCalls(), 0);
        // An audio client needs no packets from the unit, so the link stays stopped for it.
        EXPECT_EQ(client->getPacketLink().isStopped(), c.audioPort) << "only async clients run the link";

        if (! c.audioPort)
        {
            // The first editor keeps its way to the unit, both ways.
            const auto packet = makePacket(0xE0, 4);
            first->peerSends(packet);
            ASSERT_TRUE(waitUntil([&] { return f.driver().numWrites() == 1; }));
            // A plug-in client's packet reaches the unit byte for byte.
            EXPECT_EQ(f.driver().writesSoFar()[0].bytes, packet);
            const auto reply = makePacket(0xE5, 2, 7);
            ASSERT_TRUE(f.driver().deliver(reply));
            ASSERT_TRUE(waitUntil([&] { return first->sent().size() == 1; }));
            EXPECT_EQ(first->sent()[0], reply);
        }
    }
}

// The name must begin with LQAWG exactly, in capitals; whatever follows is accepted, and so is
// nothing. The last case has a correct name but a unit that does not stream.
TEST(SlaveConnectionsTest, OnlyAClientNameThatBeginsWithThePrefixStartsAudio)
{
    struct Case
    {
        std::string text;
        bool starts;
        bool streamingFails;
    };
    const std::vector<Case> cases = {
        {"LQAWG123", true, false},  {"LQAWG", true, false}, {"xLQAWG", false, false},
        {"LQAW", false, false},     {"lqawg1", false, false},
        {"LQAWG9", true, true}, // the unit does not stream: the audio client is dropped
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.text);
        link_testing::Logs logs;
        ClientFixture f;
        auto client = f.make();
        client->start();
        client->stopAudioStreaming(); // as after a measurement without an audio client
        // Set after start(), which needs a working stream itself.
        f.driver().startStreamingResult = ! c.streamingFails;

        auto editor = connectTo(*f.audioServer);
        ASSERT_TRUE(waitUntil([&] { return clientReports(*f.master).size() == 1; }));
        editor->peerSends(c.text);
        // The reader is back for the next frame once the text has been handled
        // (or the slave has dropped the connection).
        ASSERT_TRUE(waitUntil([&] { return editor->receiveCalls() >= 2 || editor->disconnectCalls() > 0; }));
        ASSERT_TRUE(flushJobs(*client));

        EXPECT_EQ(logs.has("info Starting audio"), c.starts);
        EXPECT_EQ(client->isStreaming(), c.starts && ! c.streamingFails);
        EXPECT_EQ(f.driver().streaming.load(), c.starts && ! c.streamingFails);
        if (c.streamingFails)
        {
            // The client is counted first and taken off again when the stream fails, so the master
            // gets both reports.
            EXPECT_EQ(clientReports(*f.master), (std::vector<std::string>{"0 1", "0 0"}));
            EXPECT_GE(editor->disconnectCalls(), 1);
        }
        else
        {
            EXPECT_EQ(clientReports(*f.master), std::vector<std::string>{"0 1"});
            EXPECT_EQ(editor->disconnectCalls(), 0);
        }
    }
}

// The stream has two users, the measurement and the audio client, and stops when neither needs it
// any more. The two runs let them end in opposite orders.
TEST(SlaveConnectionsTest, AnAudioClientLeavingWhileTheLatencyIsMeasuredLeavesStreamingToTheEnd)
{
    for (const bool leavesWhileMeasuring : {true, false})
    {
        SCOPED_TRACE(leavesWhileMeasuring ? "leaves while measuring" : "leaves after the measurement");
        link_testing::Logs logs;
        ClientFixture f;
        auto client = f.make();
        client->start();
        UnitAudio unit(*client, f, 256);
        auto editor = connectStreamingEditor(f, *client, logs);
        ASSERT_NE(editor, nullptr);
        // The flag is normally set from the editor's side, so the test sets it here; clearing it
        // when the editor has gone is the slave's task, checked in leave().
        editor_link::storeClientPresent(*f.block->data, 1); // the editor's audio thread serves the block

        const auto leave = [&] {
            editor->peerCloses();
            // The first report came when the editor connected, so the second one is its leaving.
            ASSERT_TRUE(waitUntil([&] { return clientReports(*f.master).size() == 2; }));
            EXPECT_EQ(clientReports(*f.master).back(), "0 0");
            EXPECT_TRUE(logs.has("info Audio IPC disconnected!"));
            EXPECT_EQ(editor_link::loadClientPresent(*f.block->data), 0);
        };
        const auto finishMeasurement = [&] {
            ASSERT_TRUE(unit.measure());
            client->timerCallback(LinqoraDeviceClient::audioWatchdogTimer);
            ASSERT_TRUE(waitUntil([&] { return f.master->count("attached 1234abcd") == 1; }));
        };

        if (leavesWhileMeasuring)
        {
            leave();
            EXPECT_TRUE(client->isStreaming()) << "the measurement needs the stream";
            finishMeasurement();
            EXPECT_FALSE(client->isStreaming()) << "no audio client once it has ended";
        }
        else
        {
            finishMeasurement();
            EXPECT_TRUE(client->isStreaming()) << "the audio client keeps the stream";
            leave();
            EXPECT_FALSE(client->isStreaming());
        }
        EXPECT_EQ(client->getMeasuredLatency(), 256u);
    }
}

// While an editor streams from a unit that drowned its measurement in its
// own audio, no try runs: buffer after buffer the editor gets the unit's
// inputs and the unit gets the editor's audio and every byte of its private
// data (the host's notes and transport), and the try waits another period.
// A try that runs when an editor starts to stream ends at once, the status
// as before. Once no editor streams and the unit is quiet, a try measures it.
TEST(SlaveConnectionsTest, NoTryRunsWhileAnEditorStreams)
{
    link_testing::Logs logs;
    ClientFixture f;
    auto client = f.make();
    client->start();
    UnitAudio unit(*client, f, 256);
    unit.loud = true;
    // The tick queues the job that ends a measurement, and the flush waits until that job has run.
    const auto finish = [&] {
        client->timerCallback(LinqoraDeviceClient::audioWatchdogTimer);
        return flushJobs(*client);
    };
    // The editor answers every buffer with its audio and its private data.
    f.block->editor = [](editor_link::SharedMemoryAudioData& data) {
        for (int channel = 0; channel < 2; ++channel)
            std::fill(std::begin(data.outputChannels[channel]), std::end(data.outputChannels[channel]), 0.3f);
        std::fill(std::begin(data.privateDataToDevice), std::end(data.privateDataToDevice), uint8_t{0x5A});
        return true;
    };
    // Buffers of `count` in which the stream lost something either way.
    const auto buffersWithLosses = [&](int count) {
        int lost = 0;
        for (int i = 0; i < count; ++i)
        {
            unit.buffer();
            // A buffer counts as lost when the unit did not get the editor's 0.3, or a private
            // byte is not 0x5A, or the editor did not get the unit's 0.2.
            lost += unit.outputsAre(0.3f) && unit.toDeviceIs(0x5A) && f.block->data->inputChannels[1][0] == 0.2f
                        ? 0
                        : 1;
        }
        return lost;
    };
    // An editor that starts its audio and whose audio thread serves the block.
    const auto startEditor = [&] {
        // Several editors start in this test, so it waits for one line more than before instead of
        // for any such line.
        const int started = logs.count("info Starting audio");
        auto editor = connectTo(*f.audioServer);
        editor->peerSends("LQAWG42");
        EXPECT_TRUE(waitUntil([&] { return logs.count("info Starting audio") == started + 1; }));
        EXPECT_TRUE(flushJobs(*client));
        editor_link::storeClientPresent(*f.block->data, 1);
        return editor;
    };
    const auto leave = [&](PeerSocket& editor) {
        const auto reports = clientReports(*f.master).size();
        editor.peerCloses();
        EXPECT_TRUE(waitUntil([&] { return clientReports(*f.master).size() == reports + 1; }));
        EXPECT_TRUE(flushJobs(*client));
    };
    // The interval is checked as well, so a timer that runs at another pace does not pass for one
    // that waits a full period.
    const auto retryTimerWaits = [&] {
        return client->isTimerRunning(LinqoraDeviceClient::latencyRetryTimer)
            && client->getTimerInterval(LinqoraDeviceClient::latencyRetryTimer)
                   == LinqoraDeviceClient::kLatencyRetryPeriodMs;
    };

    ASSERT_TRUE(unit.measure());
    ASSERT_TRUE(finish());
    EXPECT_EQ(client->getSlaveProcessStatus(), 2u);
    auto editor = startEditor();
    ASSERT_TRUE(client->isStreaming());
    EXPECT_EQ(buffersWithLosses(10), 0);

    {
        SCOPED_TRACE("an editor streams: the try waits");
        const int pulses = unit.pulses;
        for (int period = 0; period < 3; ++period)
        {
            client->timerCallback(LinqoraDeviceClient::latencyRetryTimer);
            ASSERT_TRUE(flushJobs(*client));
            // The timer was put back although no try was made, so tries go on by themselves once
            // the editor has left.
            EXPECT_TRUE(retryTimerWaits());
            EXPECT_EQ(buffersWithLosses(200), 0);
        }
        // No pulse in 600 buffers: one would have replaced the editor's private data in its
        // buffer.
        EXPECT_EQ(unit.pulses, pulses);
        EXPECT_TRUE(client->getLatencyMeasurer().isDone());
    }
    {
        SCOPED_TRACE("an editor starts to stream while a try runs: it ends at once");
        leave(*editor);
        EXPECT_FALSE(client->isStreaming());
        client->timerCallback(LinqoraDeviceClient::latencyRetryTimer);
        ASSERT_TRUE(waitUntil([&] { return client->isStreaming() && ! client->getLatencyMeasurer().isDone(); }));
        // The try gets one buffer before the editor comes, so it is really under way when it has
        // to end.
        unit.buffer();
        editor = startEditor();
        const int pulses = unit.pulses;
        // Not one of the 200 buffers may be lost, the first included, so the try must be over
        // before the editor's first buffer.
        EXPECT_EQ(buffersWithLosses(200), 0);
        EXPECT_EQ(unit.pulses, pulses);
        EXPECT_TRUE(client->getLatencyMeasurer().isDone());
        ASSERT_TRUE(finish());
        EXPECT_TRUE(client->isStreaming());
        EXPECT_EQ(client->getSlaveProcessStatus(), 2u);
        EXPECT_EQ(f.master->count("status 1234abcd 2"), 1) << "the status as before";
        // The one status 1 comes from the start of the client. A retry does not report itself as a
        // new measurement.
        EXPECT_EQ(f.master->count("status 1234abcd 1"), 1);
        EXPECT_TRUE(retryTimerWaits());
        EXPECT_EQ(f.block->data->latencySamples, client->getLatencyBudget()) << "still not measured";
    }
    {
        SCOPED_TRACE("no editor, the unit quiet: the try measures it");
        leave(*editor);
        unit.loud = false;
        client->timerCallback(LinqoraDeviceClient::latencyRetryTimer);
        ASSERT_TRUE(waitUntil([&] { return client->isStreaming() && ! client->getLatencyMeasurer().isDone(); }));
        ASSERT_TRUE(unit.measure());
        ASSERT_TRUE(finish());
        EXPECT_EQ(client->getSlaveProcessStatus(), 0u);
        EXPECT_FALSE(client->isStreaming());
        unit.buffer();
        EXPECT_EQ(f.block->data->latencySamples, 256);
    }
}

// A paused editor answers none of its buffers: after a few in a row its
// connections are closed, so the unit's audio stops waiting on it and the
// next editor can have the unit; one that answers in between keeps them.
TEST(SlaveConnectionsTest, AnEditorThatStopsAnsweringItsBuffersLosesItsConnections)
{
    // Misses count in a row, so the two runs differ in a single answered buffer.
    for (const bool answersBetween : {true, false})
    {
        SCOPED_TRACE(answersBetween ? "answers once in between" : "answers none");
        link_testing::Logs logs;
        ClientFixture f;
        auto client = f.make();
        client->start();
        UnitAudio unit(*client, f, 256);
        auto plugin = connectTo(*f.asyncServer);
        auto audio = connectStreamingEditor(f, *client, logs);
        ASSERT_NE(audio, nullptr);
        ASSERT_TRUE(waitUntil([&] { return logs.has("info Plugin async IPC connected!"); }));
        editor_link::storeClientPresent(*f.block->data, 1);
        ASSERT_TRUE(unit.measure());

        const auto answering = [&](bool answers) {
            f.block->editor = [answers](editor_link::SharedMemoryAudioData&) { return answers; };
        };
        // The audio callbacks count the misses and the watchdog's tick acts on them, so each
        // series ends with a tick.
        const auto silentBuffers = [&](uint32_t count) {
            answering(false);
            for (uint32_t i = 0; i < count; ++i)
                unit.buffer();
            client->timerCallback(LinqoraDeviceClient::audioWatchdogTimer);
        };
        // One miss short of the limit, so this tick must not close anything yet.
        silentBuffers(LinqoraDeviceClient::kMissedAnswersBeforeClosing - 1);
        if (answersBetween)
        {
            answering(true);
            unit.buffer();
            // With the limit as N, 2 * (N - 1) buffers have gone unanswered by now but never N in
            // a row, because the answer between them set the count back.
            silentBuffers(LinqoraDeviceClient::kMissedAnswersBeforeClosing - 1);
        }
        else
        {
            silentBuffers(1);
        }

        const int closes = answersBetween ? 0 : 1;
        EXPECT_EQ(audio->disconnectCalls() > 0, closes == 1);
        // The silent editor is noticed on the audio port, but its plug-in connection has to go as
        // well, so that the next editor finds both ports free.
        EXPECT_EQ(plugin->disconnectCalls() > 0, closes == 1);
        EXPECT_EQ(logs.count("The editor on the audio port stopped answering: closing its connections"), closes);
    }
}

// The link starts with the first async client and stops with the last, whichever port they use. In
// test mode it has been running since start() and belongs to no client.
TEST(SlaveConnectionsTest, TheLinkRunsWhileAnAsyncClientIsConnected)
{
    struct Case
    {
        const char* name;
        bool pluginLeavesFirst;
        bool testMode;
    };
    const std::vector<Case> cases = {
        {"the RPC client leaves first", false, false},
        {"the plug-in client leaves first", true, false},
        {"test mode keeps its link", false, true},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        link_testing::Logs logs;
        ClientFixture f;
        auto client = f.make(11, c.testMode);
        client->start();
        EXPECT_EQ(client->getPacketLink().isStopped(), ! c.testMode);

        auto plugin = connectTo(*f.asyncServer);
        ASSERT_TRUE(waitUntil([&] { return clientReports(*f.master).size() == 1; }));
        // Connected after the first report has arrived, so the reports come in a fixed order.
        auto rpc = connectTo(*f.rpcServer);
        ASSERT_TRUE(waitUntil([&] { return clientReports(*f.master).size() == 2; }));
        EXPECT_EQ(f.driver().asyncOpens.load(), 1) << "the first async client started the link";
        EXPECT_TRUE(logs.has("info device UID 1234abcd, async clients: 2, audio clients: 0"));

        auto& first = c.pluginLeavesFirst ? plugin : rpc;
        auto& last = c.pluginLeavesFirst ? rpc : plugin;
        first->peerCloses();
        ASSERT_TRUE(waitUntil([&] { return clientReports(*f.master).size() == 3; }));
        ASSERT_TRUE(flushJobs(*client));
        EXPECT_FALSE(client->getPacketLink().isStopped()) << "one async client remains";
        // The unit's pipes must stay open without a break for the client that remains, so a close
        // followed by a new open would fail here too.
        EXPECT_EQ(f.driver().asyncCloses.load(), 0);

        last->peerCloses();
        ASSERT_TRUE(waitUntil([&] { return clientReports(*f.master).size() == 4; }));
        ASSERT_TRUE(flushJobs(*client));
        EXPECT_EQ(client->getPacketLink().isStopped(), ! c.testMode);
        EXPECT_EQ(f.driver().asyncCloses.load(), c.testMode ? 0 : 1);

        EXPECT_EQ(clientReports(*f.master), (std::vector<std::string>{"1 0", "2 0", "1 0", "0 0"}));
        EXPECT_EQ(logs.count("info Plugin async IPC disconnected!"), 1);
        EXPECT_EQ(logs.count("info RPC async IPC disconnected!"), 1);
    }
}

// Each RPC client gets a channel of its own, and the slave writes it into the first byte of the
// client's packets. There are six, and a channel returns to the pool when its client leaves or
// could not be served.
TEST(SlaveConnectionsTest, RpcClientsGetTheirOwnChannelsUpToSix)
{
    link_testing::Logs logs;
    ClientFixture f;
    auto client = f.make();
    client->start();

    // The link cannot start: that client is refused, and its channel is free again.
    f.driver().asyncOpenResult = DeviceDriverIfc::UsbError;
    EXPECT_TRUE(isRefused(*f.rpcServer));
    ASSERT_TRUE(flushJobs(*client));
    EXPECT_TRUE(logs.has("error asyncOpen() Failed!"));
    // A refused client must not show up in the counts, not even for a moment.
    EXPECT_TRUE(clientReports(*f.master).empty());
    EXPECT_TRUE(client->getPacketLink().isStopped());
    f.driver().asyncOpenResult = DeviceDriverIfc::Success;

    std::vector<std::shared_ptr<PeerSocket>> rpcs;
    for (size_t i = 1; i <= 6; ++i)
    {
        rpcs.push_back(connectTo(*f.rpcServer));
        // Waiting for each report before the next connection makes sure that the channels are
        // given out in the order of the list.
        ASSERT_TRUE(waitUntil([&] { return clientReports(*f.master).size() == i; }));
    }
    EXPECT_TRUE(isRefused(*f.rpcServer)) << "a seventh client";
    ASSERT_TRUE(flushJobs(*client));
    EXPECT_TRUE(logs.has("error Failed to allocate a channel for the new connection!"));
    EXPECT_EQ(clientReports(*f.master),
              (std::vector<std::string>{"1 0", "2 0", "3 0", "4 0", "5 0", "6 0"}));

    // Each client's packets carry its channel, whatever the client wrote there.
    const auto sendAndCheckChannel = [&](PeerSocket& rpc, uint8_t channel) {
        // Counted before the packet is sent, because the number of writes grows over the whole
        // test.
        const size_t before = f.driver().numWrites();
        rpc.peerSends(makePacket(0xE0, 1));
        ASSERT_TRUE(waitUntil([&] { return f.driver().numWrites() == before + 1; }));
        EXPECT_EQ(f.driver().writesSoFar().back().bytes[0], channel);
    };
    // The packets are made with 0xE0, but arrive with 0xE2 for the first client up to 0xE7 for the
    // sixth.
    for (size_t i = 0; i < rpcs.size(); ++i)
        sendAndCheckChannel(*rpcs[i], static_cast<uint8_t>(0xE2 + i));

    // A client that leaves frees its channel for the next one.
    rpcs[2]->peerCloses();
    ASSERT_TRUE(waitUntil([&] { return clientReports(*f.master).size() == 7; }));
    EXPECT_EQ(clientReports(*f.master).back(), "5 0");
    auto next = connectTo(*f.rpcServer);
    ASSERT_TRUE(waitUntil([&] { return clientReports(*f.master).size() == 8; }));
    EXPECT_EQ(clientReports(*f.master).back(), "6 0");
    // The client that left was at index 2 and had 0xE2 + 2 = 0xE4. The other channels are taken,
    // so the new client gets this one.
    sendAndCheckChannel(*next, 0xE4);
}

// Covers the time between close() and destruction. Connections that exist may still send and
// leave, but nothing may open the unit again; destruction then has to end every connection and let
// go of its socket.
TEST(SlaveConnectionsTest, AClosedClientTakesNoOneAndItsDestructionEndsEveryConnection)
{
    link_testing::Logs logs;
    ClientFixture f;
    auto client = f.make();
    client->start();
    std::vector<std::shared_ptr<PeerSocket>> peers = {connectTo(*f.asyncServer), connectTo(*f.audioServer),
                                                      connectTo(*f.rpcServer), connectTo(*f.rpcServer)};
    ASSERT_TRUE(waitUntil([&] { return clientReports(*f.master).size() == 4; }));
    // The plug-in client and the two RPC clients together.
    EXPECT_EQ(client->getNumAsyncClients(), 3);
    EXPECT_EQ(client->getNumAudioClients(), 1);

    // A peer accepted just before the servers stopped finds the unit closed:
    // nothing starts the link or the stream again.
    client->close();
    // The plug-in client leaves first, so its port is free and the refusal that follows can only
    // come from the closed unit.
    peers[0]->peerCloses();
    ASSERT_TRUE(waitUntil([&] { return clientReports(*f.master).size() == 5; }));
    for (auto* server : {f.asyncServer.get(), f.rpcServer.get()})
        EXPECT_TRUE(isRefused(*server));
    peers[1]->peerSends("LQAWG1");
    // The second receive shows that the name has been read and handled, so the checks do not run
    // too early.
    ASSERT_TRUE(waitUntil([&] { return peers[1]->receiveCalls() >= 2; }));
    ASSERT_TRUE(flushJobs(*client));
    EXPECT_TRUE(client->getPacketLink().isStopped());
    EXPECT_FALSE(client->isStreaming());
    // The one open is from the first async client, before the close.
    EXPECT_EQ(f.driver().asyncOpens.load(), 1);
    EXPECT_EQ(clientReports(*f.master).size(), 5u);

    client.reset();
    for (const auto& peer : peers)
    {
        EXPECT_GE(peer->disconnectCalls(), 1);
        // The test's own vector holds the last reference, so a reader thread or a connection left
        // behind would show up as a higher count.
        EXPECT_EQ(peer.use_count(), 1) << "the slave keeps nothing of its connections";
    }
    // Reader threads that end during destruction must not try to queue a job after the job queue
    // has closed.
    EXPECT_FALSE(logs.has("No more jobs are accepted at this point"));
}

} // namespace
} // namespace linqora::engine_device
