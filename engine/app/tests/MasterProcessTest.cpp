#include "engine/app/HttpClientIfc.h"
#include "engine/app/KeyValueSender.h"
#include "engine/app/MasterProcess.h"
#include "engine/app/SlaveProcessConnector.h"

#include "editor/core/link/SharedMemoryCommon.h"
#include "editor/core/link/testsupport/LinkTestSupport.h"

#include <gtest/gtest.h>

#include <set>

#include <juce_events/juce_events.h>

#include <fcntl.h>
#include <semaphore.h>
#include <unistd.h>

#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>

namespace linqora::engine_app
{
using namespace linqora::editor_link::testing;
using editor_link::VostrelIpcMessages::DeviceConnectionData;
using editor_link::VostrelIpcMessages::DeviceDescription;

namespace
{
constexpr uint16_t kPembrakId = 0x0B4A; // product type 33, in the family's own mode
constexpr uint16_t kTorvasseId = 0x0B4D; // product type 8

// Makes a device id from a small number. The fakes only compare ids and never follow them as
// pointers.
void* idOf(uintptr_t n)
{
    return reinterpret_cast<void*>(n);
}

// Named semaphores are machine-wide: every test uses ids of its own process.
std::string uniquePrefix()
{
    // For process 4242 and the first slave the full id is LQt4242x1. The x keeps the numbers
    // apart: without it, process 42 with id 11 and process 421 with id 1 would share a name.
    return fmt::format("LQt{}x", ::getpid());
}

bool semaphoreExists(const std::string& name)
{
    // Opened without O_CREAT, so asking for a name never creates it.
    sem_t* semaphore = ::sem_open(("/" + name).c_str(), 0);
    if (semaphore == SEM_FAILED)
        return false;
    ::sem_close(semaphore);
    // Closing gives up this handle only; the name stays until it is unlinked.
    return true;
}

class FakeDeviceManager : public engine_device::DeviceManagerIfc
{
public:
    struct Unit
    {
        engine_device::DeviceId id;
        uint16_t productId;
        uint64_t uid;
    };

    void setListener(Listener* newListener) override { listener = newListener; }
    // Reports the units already present, as a first scan would; the listener must have been set
    // before.
    void start() override
    {
        started = true;
        for (const auto& unit : units)
            listener->onDeviceAdded(unit.id);
    }
    void stop() override { started = false; }
    uint32_t getNumDevices() override { return static_cast<uint32_t>(units.size()); }
    std::optional<engine_device::DeviceId> getDeviceId(uint32_t index) override
    {
        return index < units.size() ? std::optional<engine_device::DeviceId>(units[index].id) : std::nullopt;
    }
    bool getDeviceInfo(uint32_t index, engine_device::DeviceInfo& info) override
    {
        if (index >= units.size())
            return false;
        info = {units[index].productId, units[index].uid};
        return true;
    }
    void refresh() override {}
    std::unique_ptr<engine_device::DeviceDriverIfc> createDeviceDriver(engine_device::DeviceId) override { return nullptr; }

    // The unit is listed before the listener hears of it, so a lookup made from within the
    // callback finds it. Detaching likewise removes the unit first.
    void attach(Unit unit)
    {
        units.push_back(unit);
        listener->onDeviceAdded(unit.id);
    }
    void detach(engine_device::DeviceId id)
    {
        units.erase(std::remove_if(units.begin(), units.end(), [id](const Unit& u) { return u.id == id; }),
                    units.end());
        listener->onDeviceDetached(id);
    }

    std::vector<Unit> units;
    Listener* listener = nullptr;
    bool started = false;
};

struct StartedSlave
{
    uint64_t uid;
    int32_t productType;
    int32_t bufferSize;
    int32_t basePort;
    bool testMode;
    std::string sharedMemoryId;
};

// What the fake connectors share with the test: every start, and which
// connectors are alive.
struct SlaveLog
{
    std::vector<StartedSlave> starts;
    // Connectors add themselves when constructed and remove themselves when destroyed, so a
    // pointer found here belongs to a living connector. Naming the class in this line also
    // declares it, since its definition follows below.
    std::vector<class FakeConnector*> alive;
};

class FakeConnector : public SlaveProcessConnectorIfc
{
public:
    FakeConnector(SlaveLog& slaveLog, uint64_t unit, int32_t port) : log(slaveLog), uid(unit), basePort(port)
    {
        log.alive.push_back(this);
    }
    // The erase relies on the constructor having entered this connector, so find always has a
    // match.
    ~FakeConnector() override { log.alive.erase(std::find(log.alive.begin(), log.alive.end(), this)); }
    bool start() override { return true; }
    uint64_t getUid() const override { return uid; }
    int32_t getBasePort() const override { return basePort; }
    void heartbeatReceived() override { ++heartbeats; }
    // The slave process ended.
    void end() { sendChangeMessage(juce::Identifier()); }

    SlaveLog& log;
    const uint64_t uid;
    const int32_t basePort;
    int heartbeats = 0;
};

class FakeFactory : public SlaveProcessConnectorFactoryIfc
{
public:
    explicit FakeFactory(SlaveLog& slaveLog) : log(slaveLog) {}
    // Notes the arguments before building the connector. The entry in starts remains when the
    // connector is gone, so the size of that list is the number of starts so far.
    std::unique_ptr<SlaveProcessConnectorIfc> create(uint64_t uid, int32_t productType, int32_t bufferSize,
                                                     int32_t basePort, bool testMode, std::optional<int64_t>,
                                                     const std::string& sharedMemoryId) override
    {
        log.starts.push_back({uid, productType, bufferSize, basePort, testMode, sharedMemoryId});
        return std::make_unique<FakeConnector>(log, uid, basePort);
    }
    SlaveLog& log;
};

// Finds nothing by itself; tests pass found and lost units straight to the master.
class FakeFinder : public VostrelDeviceFinderIfc
{
public:
    void start() override {}
    void stop() override {}
    void setClient(Client*) override {}
};

// Records every send as a line of text.
class FakeConnection : public MasterCommunicationIfc
{
public:
    // Connections made by the fixture share one sink, so a broadcast to two peers shows up as two
    // equal lines.
    explicit FakeConnection(std::vector<std::string>& sink) : sent(sink) {}
    void setOwner(Owner* newOwner) override { owner = newOwner; }
    void disconnect() override { sent.push_back("disconnect"); }
    bool sendDeviceAttached(uint64_t uid) override { return note(fmt::format("attached {:x}", uid)); }
    bool sendDeviceDetached(uint64_t uid) override { return note(fmt::format("detached {:x}", uid)); }
    bool sendDeviceDescriptionUpdated(uint64_t uid) override { return note(fmt::format("updated {:x}", uid)); }
    bool sendBufferSizeChanged(int32_t frames) override { return note(fmt::format("buffer {}", frames)); }
    bool sendDeviceList(const std::vector<editor_link::VostrelIpcMessages::DeviceDescription>& devices) override
    {
        lastList = devices;
        return note(fmt::format("list {}", devices.size()));
    }
    bool sendDeviceConnectionResponse(const editor_link::VostrelIpcMessages::DeviceConnectionData& data) override
    {
        lastResponse = data;
        return note("response");
    }

    // Returns true for every send, so the master never sees a failed one from this fake.
    bool note(std::string line)
    {
        sent.push_back(std::move(line));
        return true;
    }

    std::vector<std::string>& sent;
    Owner* owner = nullptr;
    std::vector<editor_link::VostrelIpcMessages::DeviceDescription> lastList;
    editor_link::VostrelIpcMessages::DeviceConnectionData lastResponse;
};

class FakeListener : public MasterProcess::Listener
{
public:
    // Keeps just the latest list; each change replaces the one before.
    void devicesChanged(const std::vector<ConnectedDeviceEntry>& newEntries) override { entries = newEntries; }
    void quitRequested() override { ++quits; }
    std::vector<ConnectedDeviceEntry> entries;
    int quits = 0;
};

class RecordingHttpClient : public HttpClientIfc
{
public:
    // The sender calls get() from a thread other than the test's, so the URL list comes with a
    // lock that the test has to take as well.
    explicit RecordingHttpClient(std::vector<std::string>& sink, std::mutex& sinkLock) : urls(sink), mutex(sinkLock) {}
    std::string get(const std::string& url) override
    {
        const std::lock_guard<std::mutex> guard(mutex);
        urls.push_back(url);
        return "ok";
    }
    std::vector<std::string>& urls;
    std::mutex& mutex;
};

class MasterProcessTest : public ::testing::Test
{
protected:
    void makeMaster(bool testMode = false)
    {
        auto manager = std::make_unique<FakeDeviceManager>();
        // Kept for attaching and detaching units later; the master takes over ownership, so the
        // pointer is valid only as long as the master exists.
        devices = manager.get();
        devices->units = initialUnits;
        master = std::make_unique<MasterProcess>(testMode, std::nullopt, 46000, std::move(manager), &listener,
                                                 std::make_unique<FakeFactory>(slaves), &sender, 256,
                                                 std::make_unique<FakeFinder>(), prefix);
        // The machine's own ports play no part here, only those a test takes.
        master->setPortCheck([this](int32_t port) {
            // An empty string means that the port can be listened on, any other text is the reason
            // why not. The set is looked up at each check, so a test can take or free ports while
            // the master runs.
            return takenPorts.count(port) != 0 ? std::string("Address already in use") : std::string();
        });
    }

    // A peer whose hello was accepted.
    FakeConnection* connect()
    {
        // Follows the order the server uses: the master first becomes the owner, then learns that
        // the hello was accepted. The returned pointer is for use until the connection is reported
        // as disconnected.
        auto connection = std::make_unique<FakeConnection>(sent);
        auto* raw = connection.get();
        master->connectionCreated(std::move(connection));
        master->connectionAccepted(raw);
        return raw;
    }

    // Finds the living slave of a unit, or gives nullptr when it has none, as after a detach or
    // too many restarts.
    FakeConnector* connectorOf(uint64_t uid)
    {
        for (auto* connector : slaves.alive)
            if (connector->uid == uid)
                return connector;
        return nullptr;
    }

    editor_link::VostrelIpcMessages::DeviceConnectionData request(uint64_t uid, FakeConnection* connection)
    {
        // The master answers within this call, so lastResponse already holds the new answer on the
        // next line.
        master->deviceConnectionRequest(uid, connection);
        return connection->lastResponse;
    }

    // The number is written in hex like the master's own: id(17) ends in 11.
    std::string id(int n) const { return prefix + fmt::format("{:x}", n); }

    // The master and the fakes it owns go first, while the logs, the listener and the sender they
    // refer to still exist.
    void TearDown() override { master.reset(); }

    juce::ScopedJuceInitialiser_GUI juce;
    LogCapture log;
    const std::string prefix = uniquePrefix();
    std::vector<FakeDeviceManager::Unit> initialUnits;
    SlaveLog slaves;
    FakeListener listener;
    std::mutex urlLock;
    std::vector<std::string> urls;
    // Its client refers to the URL list and the lock, so both are declared before it. It is not
    // started here; a test that expects a report has to do so.
    KeyValueSender sender{std::make_unique<RecordingHttpClient>(urls, urlLock), "https://report"};
    std::vector<std::string> sent;
    FakeDeviceManager* devices = nullptr;
    std::set<int32_t> takenPorts;
    std::unique_ptr<MasterProcess> master;
};

TEST(SharedMemoryIds, AreLq0xAndTheNumberInLowerCaseHex)
{
    EXPECT_EQ(makeSharedMemoryId(1), "LQ0x1");
    EXPECT_EQ(makeSharedMemoryId(10), "LQ0xa");
    EXPECT_EQ(makeSharedMemoryId(0x1f3), "LQ0x1f3");
}

TEST_F(MasterProcessTest, EachUnitGetsTheLowestFreeBasePortAndANewId)
{
    initialUnits = {{idOf(1), kPembrakId, 0xa1}, {idOf(2), kTorvasseId, 0xa2}, {idOf(3), kPembrakId, 0xa3}};
    makeMaster();
    master->startDeviceHandling();
    EXPECT_TRUE(devices->started);
    ASSERT_EQ(slaves.starts.size(), 3u);
    // Bases are ten apart, starting at 46010, in the order in which the units were reported.
    EXPECT_EQ(slaves.starts[0].basePort, 46010);
    EXPECT_EQ(slaves.starts[1].basePort, 46020);
    EXPECT_EQ(slaves.starts[2].basePort, 46030);
    EXPECT_EQ(slaves.starts[0].sharedMemoryId, id(1));
    EXPECT_EQ(slaves.starts[2].sharedMemoryId, id(3));
    EXPECT_EQ(slaves.starts[1].productType, 8);
    EXPECT_EQ(slaves.starts[1].bufferSize, 256);
    EXPECT_EQ(log.count("Found device a2 Torvasse (0xB4D)"), 1);

    devices->detach(idOf(2));
    EXPECT_EQ(connectorOf(0xa2), nullptr);
    // The new unit gets 46020, the lowest free base, instead of 46040. Its shared memory id still
    // moves on to 4, so an id is not shared with the slave that ended.
    devices->attach({idOf(4), kPembrakId, 0xa4});
    ASSERT_EQ(slaves.starts.size(), 4u);
    EXPECT_EQ(slaves.starts[3].basePort, 46020); // freed and reused
    EXPECT_EQ(slaves.starts[3].sharedMemoryId, id(4));

    // Running slaves are not started again for a new size; it is passed to those started
    // afterwards.
    master->setNewBufferSize(512);
    devices->attach({idOf(5), kPembrakId, 0xa5});
    EXPECT_EQ(slaves.starts.back().bufferSize, 512);
    EXPECT_EQ(slaves.starts.back().basePort, 46040);
}

// Another program's connection may hold any of a slave's three ports: such a
// base goes to nobody while it is held, and the log names the port and why.
TEST_F(MasterProcessTest, ABaseWithAPortThatCannotBeListenedOnIsSkipped)
{
    struct Case
    {
        const char* name;
        std::set<int32_t> taken;
        std::vector<int32_t> bases; // of the first and the second unit
        std::vector<std::string> logged;
    };
    // A base uses its own number for the plug-in async port, the next for audio and the one after
    // for RPC. With 46012 and 46021 taken, the bases 46010 and 46020 both drop out and the units
    // get 46030 and 46040. Ports 46015 and 46019 belong to no base, so they change nothing and are
    // not logged.
    const std::vector<Case> cases = {
        {"plug-in async port of the first base", {46010}, {46020, 46030},
         {"Base port 46010 skipped: port 46010 cannot be listened on (Address already in use)"}},
        {"audio port of the first base", {46011}, {46020, 46030}, {"Base port 46010 skipped: port 46011"}},
        {"RPC port of the second base", {46022}, {46010, 46030}, {"Base port 46020 skipped: port 46022"}},
        {"ports of two bases", {46012, 46021}, {46030, 46040},
         {"Base port 46010 skipped: port 46012", "Base port 46020 skipped: port 46021"}},
        {"another program's port between bases only", {46015, 46019}, {46010, 46020}, {}},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        slaves.starts.clear();
        takenPorts = c.taken;
        initialUnits = {{idOf(1), kPembrakId, 0xa1}, {idOf(2), kTorvasseId, 0xa2}};
        // The log spans all cases, so the case without skipped bases is compared with the count
        // before it, not with zero.
        const int skippedBefore = log.count("skipped");
        makeMaster();
        master->startDeviceHandling();
        ASSERT_EQ(slaves.starts.size(), 2u);
        EXPECT_EQ(slaves.starts[0].basePort, c.bases[0]);
        EXPECT_EQ(slaves.starts[1].basePort, c.bases[1]);
        // A line may appear more than once, because the second unit's search can meet the same
        // taken base.
        for (const auto& line : c.logged)
            EXPECT_GE(log.count(line), 1) << line;
        if (c.logged.empty())
        {
            EXPECT_EQ(log.count("skipped"), skippedBefore);
        }
        // The old master has to be gone before the next is built; a plain assignment would destroy
        // it only after the new one was constructed.
        master.reset();
    }
}

// A slave that could not listen ends; its unit comes back on the next free
// base, a start like any other.
TEST_F(MasterProcessTest, ASlaveEndedOnATakenPortIsStartedAgainOnTheNextFreeBase)
{
    initialUnits = {{idOf(1), kPembrakId, 0xb1}};
    makeMaster();
    master->startDeviceHandling();
    ASSERT_EQ(slaves.starts.size(), 1u);
    EXPECT_EQ(slaves.starts[0].basePort, 46010);

    // Taken only after the first start, so it matters from the next search for a base onwards.
    takenPorts = {46012};
    connectorOf(0xb1)->end();
    ASSERT_TRUE(pumpMessagesUntil([&] { return slaves.starts.size() == 2u; }));
    EXPECT_EQ(slaves.starts[1].basePort, 46020);
    EXPECT_EQ(log.count("Base port 46010 skipped: port 46012 cannot be listened on (Address already in use)"), 1);

    // Freed again, the first base is the first choice.
    takenPorts.clear();
    connectorOf(0xb1)->end();
    ASSERT_TRUE(pumpMessagesUntil([&] { return slaves.starts.size() == 3u; }));
    EXPECT_EQ(slaves.starts[2].basePort, 46010);
}

TEST_F(MasterProcessTest, OnlyTheFirstRequestAfterTheAudioCountWasZeroGetsTheAudioPorts)
{
    initialUnits = {{idOf(1), kPembrakId, 0x1a2b}};
    makeMaster();
    master->startDeviceHandling();
    master->slaveProcessReady(0x1a2b);
    auto* first = connect();
    auto* second = connect();

    // The fields are the plug-in async, RPC and audio ports and the shared memory id; a port that
    // is not granted is -1.
    const editor_link::VostrelIpcMessages::DeviceConnectionData claimed{46010, 46012, 46011, juce::String(id(1))};
    const editor_link::VostrelIpcMessages::DeviceConnectionData rpcOnly{-1, 46012, -1, {}};
    EXPECT_EQ(request(0x1a2b, first), claimed);
    // The first request already holds the claim, although no audio client has been counted yet.
    EXPECT_EQ(request(0x1a2b, second), rpcOnly);

    // The last argument is the number of audio clients. While it is 1 the audio ports stay taken;
    // its fall to 0 below frees them for the next request.
    master->numberOfClients(0x1a2b, 1, 1);
    EXPECT_EQ(request(0x1a2b, second), rpcOnly);
    master->numberOfClients(0x1a2b, 2, 0); // the audio client went away
    EXPECT_EQ(request(0x1a2b, second), claimed);

    // An unknown unit yields no ports at all, not even the RPC port. The log names it in decimal:
    // 0x4660 is 18016.
    EXPECT_EQ(request(0x4660, first), (editor_link::VostrelIpcMessages::DeviceConnectionData{-1, -1, -1, {}}));
    EXPECT_EQ(log.count("The requested device 18016 is not attached"), 1);
    // One for the first peer's claim and one for the second's, after the audio client had left.
    EXPECT_EQ(log.count("Sending device connection response: " + claimed.toString()), 2);
}

TEST_F(MasterProcessTest, AClaimIsReleasedWhenItsRequesterClosesBeforeItsAudioClientAppeared)
{
    initialUnits = {{idOf(1), kPembrakId, 0x1a2b}};
    makeMaster();
    master->startDeviceHandling();
    master->slaveProcessReady(0x1a2b);
    auto* editor = connect();
    auto* other = connect();
    EXPECT_EQ(request(0x1a2b, editor).audioPort, 46011);

    // No audio client was ever counted for this claim, so closing the requester is the only event
    // that can free it.
    master->disconnected(editor); // failed before connecting its audio
    EXPECT_EQ(request(0x1a2b, other).audioPort, 46011);

    // With its audio client present the claim stays when the requester closes.
    master->numberOfClients(0x1a2b, 1, 1);
    auto* third = connect();
    master->disconnected(other);
    // Still refused: the claim made by the closed peer now belongs to a counted audio client.
    EXPECT_EQ(request(0x1a2b, third).audioPort, -1);
}

TEST_F(MasterProcessTest, PeersHearOfEveryChangeAndListOnlyReadyUnits)
{
    initialUnits = {{idOf(1), kPembrakId, 0xb1}, {idOf(2), kPembrakId, 0xb2}};
    makeMaster();
    master->startDeviceHandling();
    auto* early = connect();
    master->slaveProcessReady(0xb1);
    // A single line: the other unit is attached but not ready, so peers are not told of it.
    EXPECT_EQ(sent, std::vector<std::string>{"attached b1"});

    sent.clear();
    auto* late = connect(); // told of the ready unit only
    EXPECT_EQ(sent, std::vector<std::string>{"attached b1"});

    sent.clear();
    master->linqoraProtocolVersion(0xb1, 129);
    master->deviceName(0xb1, juce::String::fromUTF8("Bühne"));
    master->numberOfClients(0xb1, 1, 0);
    master->deviceListRequest(late);
    // With two peers, four lines amount to two broadcasts for the three reports. The list goes
    // only to the peer that asked.
    EXPECT_EQ(sent, (std::vector<std::string>{"updated b1", "updated b1", "updated b1", "updated b1", "list 1"}));
    ASSERT_EQ(late->lastList.size(), 1u);
    EXPECT_EQ(late->lastList[0], (editor_link::VostrelIpcMessages::DeviceDescription{0xb1, 33, juce::String::fromUTF8("Bühne"), 129, 1, 0}));

    sent.clear();
    // Setting the size already in use sends nothing; the 128 below reaches both peers.
    master->setNewBufferSize(256); // unchanged
    master->setNewBufferSize(128);
    devices->detach(idOf(1));
    EXPECT_EQ(sent, (std::vector<std::string>{"buffer 128", "buffer 128", "detached b1", "detached b1"}));

    // The reported name survives the unit's absence.
    devices->attach({idOf(1), kPembrakId, 0xb1});
    master->slaveProcessReady(0xb1);
    master->deviceListRequest(early);
    ASSERT_EQ(early->lastList.size(), 1u);
    EXPECT_EQ(early->lastList[0].name, juce::String::fromUTF8("Bühne"));

    sent.clear();
    master->numberOfClients(0xdead, 1, 1);
    master->deviceName(0xdead, "x");
    master->slaveProcessStatus(0xdead, 1);
    master->heartbeat(0xdead);
    // Four reports name the unknown unit, but only three lines are logged, and none of the reports
    // reaches a peer.
    EXPECT_EQ(log.count("Device is not attached: dead"), 3);
    EXPECT_TRUE(sent.empty());

    // Heartbeats are passed on to the connector even though this unit's slave has not reported
    // ready.
    master->heartbeat(0xb2);
    EXPECT_EQ(connectorOf(0xb2)->heartbeats, 1);
}

TEST_F(MasterProcessTest, AnEndedSlaveIsReplacedUpToSeventeenStartsPerAttachment)
{
    initialUnits = {{idOf(7), kPembrakId, 0xc1}};
    makeMaster();
    master->startDeviceHandling();
    auto* peer = connect();
    (void) peer;

    // The first start counts, so there are 16 replacements. Each pass ends the current slave and
    // finds its successor at the start of the next.
    for (int start = 1; start <= 17; ++start)
    {
        ASSERT_EQ(slaves.starts.size(), static_cast<size_t>(start));
        EXPECT_EQ(slaves.starts.back().sharedMemoryId, id(start));
        // The ended slave's base is free again by the time its successor starts, so the same one
        // is chosen while the id moves on.
        EXPECT_EQ(slaves.starts.back().basePort, 46010);
        sent.clear();
        connectorOf(0xc1)->end();
        // Waits for the log line rather than for another start, because the seventeenth end is not
        // followed by one.
        ASSERT_TRUE(pumpMessagesUntil([&] { return log.count("Removing slave process connector for c1") == start; }));
        EXPECT_EQ(sent, std::vector<std::string>{"updated c1"});
    }
    EXPECT_EQ(slaves.starts.size(), 17u);
    EXPECT_EQ(connectorOf(0xc1), nullptr);
    EXPECT_EQ(log.count("The slave process for c1 has been restarted too many times"), 1);
    ASSERT_EQ(listener.entries.size(), 1u);
    EXPECT_EQ(listener.entries[0].state, static_cast<int32_t>(EngineDeviceState::CommunicationFault));
    // A unit without a slave has no base port, so the request gets no ports. The log line below
    // gives the unit in decimal, 0xc1 being 193.
    EXPECT_EQ(request(0xc1, peer), (editor_link::VostrelIpcMessages::DeviceConnectionData{-1, -1, -1, {}}));
    EXPECT_EQ(log.count("Could not allocate BasePort for device 193."), 1);

    // Attached again: 17 more starts.
    devices->detach(idOf(7));
    devices->attach({idOf(7), kPembrakId, 0xc1});
    // The 17 starts from before and the first of the new attachment; detaching has reset the
    // count.
    EXPECT_EQ(slaves.starts.size(), 18u);
    EXPECT_NE(connectorOf(0xc1), nullptr);
}

TEST_F(MasterProcessTest, AnEndReportedForADetachedUnitTouchesNoLaterSlave)
{
    initialUnits = {{idOf(1), kPembrakId, 0xd1}};
    makeMaster();
    master->startDeviceHandling();
    connectorOf(0xd1)->end(); // queued ...
    devices->detach(idOf(1)); // ... but the unit goes first
    devices->attach({idOf(1), kPembrakId, 0xd1});
    ASSERT_NE(connectorOf(0xd1), nullptr);
    // Nothing is supposed to happen, so there is no condition to wait for; the stale message just
    // gets 100 ms in which to arrive.
    pumpMessagesFor(100ms);
    EXPECT_NE(connectorOf(0xd1), nullptr);
    // One start for each attachment and no replacement caused by the old slave's end.
    EXPECT_EQ(slaves.starts.size(), 2u);
    EXPECT_EQ(log.count("Removing slave process connector"), 0);
}

TEST_F(MasterProcessTest, TheOverviewIsSortedByNameWithStatesAndFinderUnits)
{
    initialUnits = {{idOf(1), kPembrakId, 0xe1}, {idOf(2), kPembrakId, 0xe2}, {idOf(3), kTorvasseId, 0xe3},
                    {idOf(4), kPembrakId, 0xe4}};
    makeMaster();
    master->startDeviceHandling();
    master->deviceName(0xe1, "b unit 10");
    master->deviceName(0xe2, "B unit 9");
    master->deviceName(0xe4, "c");
    master->slaveProcessReady(0xe1);
    master->slaveProcessReady(0xe2);
    master->numberOfClients(0xe2, 1, 1);
    // A status reported by the slave process decides the state shown, here the latency timeout.
    master->slaveProcessStatus(0xe4, 2);
    master->osVersion(0xe1, "1.20");

    master->unitFound({0x001E, 100}); // Pembrak with its legacy id
    master->unitFound({0x104A, 101}); // Pembrak's third id: not in the family's mode
    master->unitFound({0x102A, 102}); // product type 45: never listed
    master->unitFound({kPembrakId, 103}); // served by the driver

    std::vector<std::string> lines;
    for (const auto& entry : listener.entries)
        lines.push_back(entry.toString());
    // Each line holds name, product, OS version and state. Case is ignored and digits compare as
    // numbers, so "B unit 9" comes before "b unit 10". A unit without a reported name goes by its
    // product's name. Units from the finder follow after those of the driver, which is why Pembrak
    // stands below Torvasse.
    EXPECT_EQ(lines, (std::vector<std::string>{"B unit 9/Pembrak//Streaming",
                                               "b unit 10/Pembrak/1.20/Idle",
                                               "c/Pembrak//LatencyMeasurementTimeout",
                                               "Torvasse/Torvasse//Initializing",
                                               "Pembrak/Pembrak//OldLinqoraPID",
                                               "Pembrak/Pembrak//NotInLinqoraMode"}));
    master->unitLost({0x001E, 100});
    // One of the six entries is gone; a lost unit is matched by both its product id and its
    // number.
    EXPECT_EQ(listener.entries.size(), 5u);
}

TEST_F(MasterProcessTest, TestModeQuitsAfterTheFirstScanFindsNoUnit)
{
    makeMaster(true);
    EXPECT_EQ(listener.quits, 0); // not before the scan
    master->startDeviceHandling();
    EXPECT_EQ(listener.quits, 1);
}

TEST_F(MasterProcessTest, TestModeTestsTheUnitsOfTheFirstScanAndQuitsWhenTheyEnd)
{
    initialUnits = {{idOf(1), kPembrakId, 0xf1}};
    makeMaster(true);
    master->startDeviceHandling();
    EXPECT_EQ(listener.quits, 0);
    ASSERT_EQ(slaves.starts.size(), 1u);
    EXPECT_TRUE(slaves.starts[0].testMode);

    devices->attach({idOf(2), kPembrakId, 0xf2}); // ignored in test mode
    EXPECT_EQ(slaves.starts.size(), 1u);
    connectorOf(0xf1)->end();
    ASSERT_TRUE(pumpMessagesUntil([&] { return listener.quits == 1; }));
    // In test mode an ended slave is not replaced, unlike in normal operation.
    EXPECT_EQ(slaves.starts.size(), 1u);
}

TEST_F(MasterProcessTest, TheFirstAudioClientSendsAUsageReportOnlyWhileReportingIsOn)
{
    initialUnits = {{idOf(1), kPembrakId, 0x11}};
    makeMaster();
    sender.start();
    master->startDeviceHandling();
    master->numberOfClients(0x11, 1, 1); // reporting starts off
    // Back to zero, so that the next audio client is a first one again, this time with reporting
    // on.
    master->numberOfClients(0x11, 1, 0);
    master->setReportingEnabled(true);
    master->numberOfClients(0x11, 1, 1);
    master->numberOfClients(0x11, 1, 1); // not the first
    EXPECT_EQ(log.count("Sent plugin started event."), 1);
    // The request is made on the sender's side, so its arrival has to be awaited and the list read
    // under the lock.
    ASSERT_TRUE(waitUntil([&] {
        const std::lock_guard<std::mutex> guard(urlLock);
        return ! urls.empty();
    }));
    // Stopped before the lock is taken: stop waits for a running request, and that request needs
    // the same lock.
    sender.stop();
    const std::lock_guard<std::mutex> guard(urlLock);
    ASSERT_EQ(urls.size(), 1u);
    EXPECT_NE(urls[0].find("p=Pembrak"), std::string::npos);
}

TEST_F(MasterProcessTest, BlocksAndSemaphoresOfEndedSlavesAndEarlierRunsAreRemoved)
{
    namespace fs = std::filesystem;
    // Stands in for what an earlier run left; it shares this test's prefix, by which the master
    // knows its own names.
    const std::string leftover = prefix + "old";
    linqora::editor_link::ensureInterprocessFolder();
    std::ofstream(linqora::editor_link::blockFilePath(leftover)) << "x";
    { editor_link::SemaphoreWrapper input(leftover + "_IA"); }
    // The wrapper is already gone, so this confirms that the semaphore outlives it and there is
    // something to remove.
    ASSERT_TRUE(semaphoreExists(leftover + "_IA"));

    initialUnits = {{idOf(1), kPembrakId, 0x21}};
    makeMaster();
    // Building the master is enough to clean up; no device handling has started yet. The whole
    // folder goes, so it has to be created again below.
    EXPECT_FALSE(fs::exists(linqora::editor_link::getInterprocessFolder()));
    EXPECT_FALSE(semaphoreExists(leftover + "_IA"));

    master->startDeviceHandling();
    // What a killed slave leaves behind.
    linqora::editor_link::ensureInterprocessFolder();
    std::ofstream(linqora::editor_link::blockFilePath(id(1))) << "x";
    { editor_link::SemaphoreWrapper input(id(1) + "_IA"), output(id(1) + "_OA"); }
    connectorOf(0x21)->end();
    ASSERT_TRUE(pumpMessagesUntil([&] { return slaves.starts.size() == 2; }));
    // The replacement has started under a new id by now, so removing the names of the first slave
    // cannot touch it.
    EXPECT_FALSE(fs::exists(linqora::editor_link::blockFilePath(id(1))));
    EXPECT_FALSE(semaphoreExists(id(1) + "_IA"));
    EXPECT_FALSE(semaphoreExists(id(1) + "_OA"));

    { editor_link::SemaphoreWrapper input(id(2) + "_IA"); }
    master.reset(); // its own at exit
    EXPECT_FALSE(semaphoreExists(id(2) + "_IA"));
}

// The whole master with real processes: the master's server, real connectors and
// stand-in slaves that connect and send heartbeats.
TEST(MasterWithSlaveProcesses, AKilledOrStoppedSlaveIsReplacedAndItsBlockRemoved)
{
    namespace fs = std::filesystem;
    juce::ScopedJuceInitialiser_GUI juce;
    LogCapture log;
    const std::string prefix = uniquePrefix();
    const uint64_t uid = 0x5eed;

    auto manager = std::make_unique<FakeDeviceManager>();
    manager->units = {{idOf(1), kPembrakId, uid}};
    FakeListener listener;
    auto master = std::make_unique<MasterProcess>(
        false, std::nullopt, 46000, std::move(manager), &listener,
        std::make_unique<SlaveProcessConnectorFactory>(LINQORA_FAKE_SLAVE_PATH,
                                                       SlaveSupervisionTiming{20, 400, 3000}),
        nullptr, 256, std::make_unique<FakeFinder>(), prefix);
    // The server listens on a free port, not on the 46000 given to the master; slaves learn the
    // real number from the file written below.
    MasterSlaveConnectionServer server(master.get(), 0);
    server.start();

    const char* temp = std::getenv("TMPDIR");
    const std::string base = std::string(temp != nullptr ? temp : "/tmp") + "/fake-slave-5eed";
    // Has to be written before device handling starts, as that launches the first slave. The
    // temporary stream closes the file at the end of the statement.
    std::ofstream(base + ".conf") << "mode=serve\ncreateBlock=1\nheartbeatMs=50\nmasterPort=" << server.getBoundPort()
                                  << "\n";
    // Each start is a line with the process id, a space and the arguments. stoi stops at the
    // space, and the rest is kept as one string.
    const auto starts = [&] {
        std::vector<std::pair<int, std::string>> all;
        std::ifstream file(base + ".starts");
        for (std::string line; std::getline(file, line);)
            all.emplace_back(std::stoi(line), line.substr(line.find(' ') + 1));
        return all;
    };
    // Idle is reached only when the slave has connected to the server and reported ready, so it
    // proves that the whole chain works.
    const auto idle = [&] {
        return listener.entries.size() == 1
               && listener.entries[0].state == static_cast<int32_t>(EngineDeviceState::Idle);
    };

    master->startDeviceHandling();
    ASSERT_TRUE(pumpMessagesUntil(idle));
    ASSERT_EQ(starts().size(), 1u);
    EXPECT_EQ(starts()[0].second, "uid=0x5eed productType=33 bufferSize=256 heartbeatTransmitInterval=5000 "
                                  "baseServerPort=46010 sharedMemoryId="
                                      + prefix + "1");
    ASSERT_TRUE(fs::exists(linqora::editor_link::blockFilePath(prefix + "1")));

    ::kill(starts()[0].first, SIGKILL);
    // Both conditions are needed: the old slave's Idle state may still be shown just after the
    // kill, and a second start alone does not mean that the new slave is ready.
    ASSERT_TRUE(pumpMessagesUntil([&] { return starts().size() == 2 && idle(); }));
    EXPECT_EQ(log.count("Slave process is no longer running for 5eed"), 1);
    // SIGKILL leaves a process no chance to tidy up, so the block and semaphores can only have
    // been removed by the master.
    EXPECT_FALSE(fs::exists(linqora::editor_link::blockFilePath(prefix + "1")));
    EXPECT_FALSE(semaphoreExists(prefix + "1_IA"));
    EXPECT_FALSE(semaphoreExists(prefix + "1_OA"));
    EXPECT_NE(starts()[1].second.find("baseServerPort=46010 sharedMemoryId=" + prefix + "2"), std::string::npos);

    const int stopped = starts()[1].first;
    ::kill(stopped, SIGSTOP);
    // A stopped process still exists but falls silent, so only its missing heartbeats can give it
    // away.
    ASSERT_TRUE(pumpMessagesUntil([&] { return starts().size() == 3 && idle(); }));
    EXPECT_EQ(log.count("One heartbeat has failed to arrive from slave process 5eed"), 1);
    EXPECT_EQ(log.count("Terminating slave process 5eed. 2 heartbeats in a row have failed to arrive."), 1);
    EXPECT_FALSE(semaphoreExists(prefix + "2_IA"));

    // The last slave ends by itself once its master has gone.
    const int last = starts()[2].first;
    // Closing the server cuts the slave's link first, which is its cue to end before the master is
    // destroyed.
    server.stop();
    master.reset();
    EXPECT_EQ(log.count("did not end within"), 0);
    // Signal 0 delivers nothing and only tests whether the process exists. An ended child that has
    // not been waited for still counts as existing, so this also shows that the master has
    // collected it.
    EXPECT_NE(::kill(last, 0), 0);
    EXPECT_FALSE(semaphoreExists(prefix + "3_IA"));
}
} // namespace
} // namespace linqora::engine_app
