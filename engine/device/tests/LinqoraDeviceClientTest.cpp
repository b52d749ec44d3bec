#include "engine/device/LinqoraDeviceClient.h"
#include "engine/device/tests/PacketLinkFakes.h"

#include <gtest/gtest.h>

#include <juce_events/juce_events.h>

using namespace linqora::engine_device::link_testing;

namespace
{
constexpr uint64_t kUid = 0x1234ABCDull;

class FakeMaster : public SlaveMasterLinkIfc
{
public:
    struct State
    {
        std::mutex mutex;
        bool reachable = true;
        bool sendsSucceed = true;
        std::vector<std::string> sent;
        Client* client = nullptr;

        int count(const std::string& prefix)
        {
            const std::lock_guard lock(mutex);
            int n = 0;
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
    static std::string hex(uint64_t v) { return juce::String::toHexString(static_cast<juce::int64>(v)).toStdString(); }
    bool record(const std::string& what)
    {
        const std::lock_guard lock(state->mutex);
        state->sent.push_back(what);
        return state->sendsSucceed || what.rfind("connect", 0) == 0;
    }
    std::shared_ptr<State> state;
};

class FakeManager : public DeviceManagerIfc
{
public:
    struct State
    {
        std::vector<uint64_t> uids;
        bool createFails = false;
        bool initFails = false;
        int driversCreated = 0;
        FakeDriver* driver = nullptr;  // owned by the client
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
        if (index >= state->uids.size())
            return false;
        info.uid = state->uids[index];
        return true;
    }
    void refresh() override {}
    std::unique_ptr<DeviceDriverIfc> createDeviceDriver(DeviceId) override
    {
        if (state->createFails)
            return nullptr;
        ++state->driversCreated;
        struct InitDriver : FakeDriver
        {
            bool fails = false;
            bool init() override { return ! fails; }
        };
        auto driver = std::make_unique<InitDriver>();
        driver->fails = state->initFails;
        state->driver = driver.get();
        return driver;
    }

    static DeviceId idFor(uint32_t index) { return reinterpret_cast<DeviceId>(static_cast<uintptr_t>(0x100 + index)); }

private:
    std::shared_ptr<State> state;
};

class ClientFixture
{
public:
    std::shared_ptr<FakeMaster::State> master = std::make_shared<FakeMaster::State>();
    std::shared_ptr<FakeManager::State> units = std::make_shared<FakeManager::State>();
    FakeClock clock;
    std::atomic<int> quits{0};

    ClientFixture() { units->uids = {0x99, kUid}; }

    std::unique_ptr<LinqoraDeviceClient> make(int32_t productType = 11, bool testMode = false, int32_t bufferSize = 128)
    {
        return std::make_unique<LinqoraDeviceClient>(
            kUid, productType, 46010, testMode, std::nullopt, bufferSize, 5000,
            std::make_unique<FakeManager>(units), std::make_unique<FakeMaster>(master), "LQ0x1",
            LinqoraDeviceClient::Hooks{[this] { ++quits; }, clock.fn()});
    }

    FakeDriver& driver() { return *units->driver; }

private:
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
    bool unitOpened;
};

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
        Logs logs;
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
        EXPECT_EQ(f.units->driversCreated > 0, c.unitOpened);
        EXPECT_EQ(f.master->count("connect 127.0.0.1:46000 100"), 1);
        EXPECT_EQ(f.master->count("hello"), c.masterReachable ? 1 : 0);
        EXPECT_TRUE(logs.has("info Found device with UID: 99") || c.uids.front() != 0x99);
    }
}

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
        Logs logs;
        ClientFixture f;
        auto client = f.make();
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
        EXPECT_EQ(f.master->count("os 1234abcd 259 1.03"), 1);
        EXPECT_EQ(f.master->count("name 1234abcd My Unit"), 1);
        EXPECT_TRUE(logs.has("info Device OS Version: 1.03 : 259"));
        if (c.versions.has_value())
        {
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
            EXPECT_EQ(f.master->count("status"), 0);
        }
        if (c.status == 5)
        {
            EXPECT_TRUE(logs.has("error Firmware is incompatible. Async header version: Engine: 2, Device: 3. "));
        }
        EXPECT_EQ(client->isStreaming(), c.streaming);
        EXPECT_TRUE(client->isTimerRunning(LinqoraDeviceClient::masterHeartbeatTimer));
        EXPECT_EQ(client->getTimerInterval(LinqoraDeviceClient::masterHeartbeatTimer), 5000);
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
        Logs logs;
        ClientFixture f;
        auto client = f.make(c.productType, false, c.frames);
        EXPECT_EQ(client->getBufferSize(), c.stored);
        EXPECT_TRUE(logs.has("info New buffer size: " + std::to_string(c.frames)));
        EXPECT_EQ(logs.has("warning Buffer size limited to 64 for LQ generation 1."), c.warned);
    }
    EXPECT_TRUE(LinqoraDeviceClient::isGeneration2ProductType(42));
    EXPECT_FALSE(LinqoraDeviceClient::isGeneration2ProductType(8));
    EXPECT_FALSE(LinqoraDeviceClient::isGeneration2ProductType(44));
}

TEST(LinqoraDeviceClientTest, FailedReportsAreLoggedOnlyOutsideTestMode)
{
    for (const bool testMode : {false, true})
    {
        SCOPED_TRACE(testMode);
        Logs logs;
        ClientFixture f;
        auto client = f.make(11, testMode);
        f.master->sendsSucceed = false;
        client->start();
        client->timerCallback(LinqoraDeviceClient::masterHeartbeatTimer);
        for (const char* text : {"Failed to send DeviceNameMessage", "Failed to send LinqoraProtocolVersionMessage",
                                 "Failed to send SlaveProcessStatusMessage",
                                 "Failed to send IPC HeartbeatMessage to master process"})
            EXPECT_EQ(logs.has(text), ! testMode) << text;
    }
}

TEST(LinqoraDeviceClientTest, UsbMessagesRunAsJobsForTheOwnUnitOnly)
{
    Logs logs;
    ClientFixture f;
    auto client = f.make();
    client->start();
    const DeviceId own = FakeManager::idFor(1);
    const DeviceId other = FakeManager::idFor(0);

    client->onUsbMessage(other, DeviceDriverIfc::Client::USBMSG_VostrelDeviceNameChanged);
    client->onUsbMessage(own, static_cast<DeviceDriverIfc::Client::UsbMessage>(9));
    ASSERT_TRUE(waitUntil([&] { return logs.has("warning Unhandled usb message"); }));
    EXPECT_EQ(f.master->count("name"), 1) << "the other unit's message did nothing";

    client->onUsbMessage(own, DeviceDriverIfc::Client::USBMSG_VostrelDeviceNameChanged);
    EXPECT_TRUE(waitUntil([&] { return f.master->count("name") == 2; }));
    EXPECT_TRUE(logs.has("debug USBMSG_VostrelDeviceNameChanged"));

    // A latency change restarts streaming through a further job.
    f.driver().streamingFrames = 0;
    client->onUsbMessage(own, DeviceDriverIfc::Client::USBMSG_LatencyChanged);
    EXPECT_TRUE(waitUntil([&] { return f.driver().streamingFrames == 128 && client->isStreaming(); }));
}

TEST(LinqoraDeviceClientTest, BufferSizeFromTheMasterRestartsStreaming)
{
    ClientFixture f;
    auto client = f.make();
    client->start();
    f.master->client->onBufferSizeChangedMessageReceived(256);
    EXPECT_EQ(client->getBufferSize(), 256u);
    EXPECT_TRUE(waitUntil([&] { return f.driver().streamingFrames == 256 && client->isStreaming(); }));
}

TEST(LinqoraDeviceClientTest, EndsOfTheSlave)
{
    {
        SCOPED_TRACE("master lost: close, then quit");
        Logs logs;
        ClientFixture f;
        auto client = f.make();
        client->start();
        f.master->client->masterConnectionLost();
        EXPECT_EQ(f.quits.load(), 1);
        EXPECT_FALSE(client->isStreaming());
        EXPECT_FALSE(f.driver().isOpen()) << "the close job closed the handles";
        EXPECT_TRUE(logs.has("error The connection to the master process was lost! Closing"));
    }
    {
        SCOPED_TRACE("own unit detached: quit without closing; another unit: nothing");
        Logs logs;
        ClientFixture f;
        auto client = f.make();
        client->start();
        f.units->listener->onDeviceDetached(FakeManager::idFor(0));
        EXPECT_EQ(f.quits.load(), 0);
        f.units->listener->onDeviceDetached(FakeManager::idFor(1));
        EXPECT_EQ(f.quits.load(), 1);
        EXPECT_TRUE(client->isStreaming());
        EXPECT_TRUE(logs.has("info Our device was detached! Closing"));
    }
    {
        SCOPED_TRACE("unit silent for more than 60 s while the link runs");
        Logs logs;
        ClientFixture f;
        auto client = f.make();
        client->start();
        ASSERT_TRUE(client->getPacketLink().startAsync());
        f.clock.ms += 30'000;
        client->timerCallback(LinqoraDeviceClient::linkHeartbeatTimer);
        EXPECT_TRUE(waitUntil([&] { return f.driver().numWrites() == 1; })) << "the heartbeat packet went out";
        EXPECT_EQ(f.quits.load(), 0);
        f.clock.ms += 30'001;
        client->timerCallback(LinqoraDeviceClient::linkHeartbeatTimer);
        EXPECT_EQ(f.quits.load(), 1);
        EXPECT_TRUE(logs.has("error Device heartbeat timeout. Restarting slave process."));
    }
}

} // namespace
