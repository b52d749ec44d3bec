#include "editor/core/RemoteDeviceClient.h"
#include "editor/core/RemoteDeviceClientFactory.h"
#include "editor/core/SharedMemoryUser.h"
#include "editor/core/SynthPluginState.h"
#include "editor/core/VostrelInterProcessConnection.h"
#include "editor/core/link/IpcSocket.h"
#include "engine/app/MasterSlaveConnectionServer.h"
#include "engine/app/SharedMemoryOwner.h"
#include "engine/app/testsupport/MessageServerTestSupport.h"
#include "foundation/SharedStateIdentifiers.h"
#include "foundation/testing/ManualClock.h"

#include <gtest/gtest.h>

#include <spdlog/sinks/ringbuffer_sink.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <future>
#include <thread>
#include <unistd.h>

namespace linqora::editor_core
{
using namespace linqora::engine_app::testing;
using editor_link::VostrelIpcMessages::DeviceConnectionData;
using editor_link::VostrelIpcMessages::DeviceDescription;
namespace ids = linqora::foundation::ids;

namespace
{
const std::set<int> kPembrakTypes{33};
constexpr uint64_t kBusyUnit = 0xA1;
constexpr uint64_t kFreeUnit = 0xB2;
constexpr uint64_t kOtherFreeUnit = 0xC3;

std::string uniqueBlockId()
{
    static int counter = 0;
    return "LQclienttest" + std::to_string(::getpid()) + "x" + std::to_string(++counter);
}

size_t threadCount()
{
    size_t count = 0;
    for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator("/proc/self/task"))
        ++count;
    return count;
}

// Lines of this process's memory map that map the block file `id`.
int mappingsOf(const std::string& id)
{
    std::ifstream maps("/proc/self/maps");
    int count = 0;
    for (std::string line; std::getline(maps, line);)
        if (line.find(id) != std::string::npos)
            ++count;
    return count;
}

// A master whose connection answers are set by the test.
class TestMaster : public FakeMaster
{
public:
    void deviceConnectionRequest(uint64_t uid, engine_app::MasterCommunicationIfc* connection) override
    {
        FakeMaster::deviceConnectionRequest(uid, &silent);
        const std::lock_guard<std::mutex> lock(answerMutex);
        connection->sendDeviceConnectionResponse(answer);
    }

    void setAnswer(editor_link::VostrelIpcMessages::DeviceConnectionData data)
    {
        const std::lock_guard<std::mutex> lock(answerMutex);
        answer = std::move(data);
    }

    // Counted always, answered only while answersLists holds.
    void deviceListRequest(engine_app::MasterCommunicationIfc* connection) override
    {
        ++listRequests;
        if (answersLists)
            FakeMaster::deviceListRequest(connection);
    }

    std::atomic<bool> answersLists{true};
    std::atomic<int> listRequests{0};

private:
    // Swallows the base's own answer: it only records the request.
    class Silent : public engine_app::MasterCommunicationIfc
    {
    public:
        void setOwner(Owner*) override {}
        void disconnect() override {}
        bool sendDeviceAttached(uint64_t) override { return true; }
        bool sendDeviceDetached(uint64_t) override { return true; }
        bool sendDeviceDescriptionUpdated(uint64_t) override { return true; }
        bool sendBufferSizeChanged(int32_t) override { return true; }
        bool sendDeviceList(const std::vector<editor_link::VostrelIpcMessages::DeviceDescription>&) override { return true; }
        bool sendDeviceConnectionResponse(const editor_link::VostrelIpcMessages::DeviceConnectionData&) override { return true; }
    } silent;

    std::mutex answerMutex;
    editor_link::VostrelIpcMessages::DeviceConnectionData answer;
};

// The slave's side of one unit: the async-data and signalling listeners and
// the shared block with an audio thread that serves it like the slave does.
class FakeSlave
{
public:
    FakeSlave() : id(uniqueBlockId()) { owner.open(id); }

    ~FakeSlave()
    {
        stopAudio();
        linqora::editor_link::removeSharedMemoryObjects(id);
    }

    editor_link::VostrelIpcMessages::DeviceConnectionData connectionData() const
    {
        return {asyncListener.port(), asyncListener.port() + 2, signallingListener.port(), juce::String(id)};
    }

    void startAudio()
    {
        running = true;
        audioThread = std::thread([this] { serve(); });
    }

    void stopAudio()
    {
        running = false;
        if (audioThread.joinable())
            audioThread.join();
    }

    editor_link::SharedMemoryAudioData& block() { return *owner.getData(); }

    std::atomic<int> frames{128};
    std::atomic<int> latency{0};
    std::atomic<uint32_t> cycles{0};
    std::atomic<float> lastAnswer{0.0f};

    LoopbackListener asyncListener;
    LoopbackListener signallingListener;
    const std::string id;

private:
    void serve()
    {
        owner.setOutputWaitLimit(std::chrono::milliseconds(200));
        auto& shared = block();
        while (running)
        {
            // Like the slave: buffers go out only while an editor serves the block.
            if (editor_link::loadClientPresent(shared) == 0)
            {
                std::this_thread::sleep_for(1ms);
                continue;
            }
            const uint32_t counter = cycles + 1;
            shared.callbackCounter = counter;
            shared.numFrames = static_cast<uint16_t>(frames.load());
            shared.latencySamples = static_cast<uint16_t>(latency.load());
            shared.numChannelsFromDevice = 4;
            shared.numChannelsToDevice = 2;
            shared.timeStamp = counter * 2.5;
            shared.privateDataToDeviceLength = 512;
            shared.privateDataFromDeviceLength = 16;
            for (int channel = 0; channel < 4; ++channel)
                shared.inputChannels[channel][0] = static_cast<float>(counter);
            owner.signalInputAvailable();
            if (owner.waitForOutputAvailable())
            {
                lastAnswer = shared.outputChannels[1][0];
                cycles = counter;
            }
        }
    }

    engine_app::SharedMemoryOwner<editor_link::SharedMemoryAudioData> owner;
    std::atomic<bool> running{false};
    std::thread audioThread;
};

// Records the listener calls; answers every cycle with the first input sample
// (times 10 on output 1) so that the slave sees the editor's own answer.
class RecordingDeviceListener : public RemoteDeviceClient::DeviceListener
{
public:
    void deviceOpened() override { ++opened; }
    void deviceClosed() override { ++closed; }
    void deviceCharacteristicsChanged() override
    {
        if (holdCharacteristics)
            holdCharacteristics();
        ++characteristics;
    }

    void processDeviceAudio(float* const* inputs, int numInputs, float* const* outputs, int numOutputs, int frames,
                            double) override
    {
        lastInputs = numInputs;
        lastOutputs = numOutputs;
        lastFrames = frames;
        lastInput = inputs[0][0];
        outputs[numOutputs - 1][0] = inputs[0][0] * 10.0f;
        ++cycles;
    }

    void privateDataReceived(const uint8_t*, int length) override { lastPrivateFromDevice = length; }

    void fillPrivateData(uint8_t*, int capacity, int, int bytesPerFrame) override
    {
        lastCapacity = capacity;
        lastBytesPerFrame = bytesPerFrame;
    }

    bool asyncDataReceived(const uint8_t* data, int length) override
    {
        const std::lock_guard<std::mutex> lock(mutex);
        received.emplace_back(data, data + length);
        return true;
    }

    std::vector<std::vector<uint8_t>> receivedFrames()
    {
        const std::lock_guard<std::mutex> lock(mutex);
        return received;
    }

    std::atomic<int> opened{0}, closed{0}, characteristics{0};
    std::atomic<int> cycles{0}, lastInputs{0}, lastOutputs{0}, lastFrames{0};
    std::atomic<int> lastCapacity{0}, lastBytesPerFrame{0}, lastPrivateFromDevice{0};
    std::atomic<float> lastInput{0.0f};
    // Runs on the characteristics thread while the change is still pending.
    std::function<void()> holdCharacteristics;

private:
    std::mutex mutex;
    std::vector<std::vector<uint8_t>> received;
};

class RemoteDeviceClientTest : public ::testing::Test
{
protected:
    // requestsOnTheTestsClock: the engine's answers are waited for on
    // requestClock, which stands still until the test moves it.
    explicit RemoteDeviceClientTest(bool requestsOnTheTestsClock = false)
    {
        // This thread is the message thread: the master's callbacks, the timers
        // and the change messages run on it while the test pumps.
        juce::MessageManager::getInstance();
        logger->set_level(spdlog::level::trace);
        foundation::installGlobalLogger(logger);
        server.start();

        auto signallingOwned = std::make_unique<editor_link::IpcAudioConnectionSignalling>(std::make_shared<editor_link::IpcSocket>());
        auto asyncOwned = std::make_unique<editor_link::IpcConnectionAsyncData>(std::make_shared<editor_link::IpcSocket>());
        auto audioOwned = std::make_unique<SharedMemoryAudioConnection>(
            std::make_unique<SharedMemoryUser<editor_link::SharedMemoryAudioData>>());
        signalling = signallingOwned.get();
        asyncData = asyncOwned.get();
        audio = audioOwned.get();
        auto messages = std::make_shared<RemoteIpcMessageConnection>(
            std::make_unique<VostrelInterProcessConnection>(), server.getBoundPort(),
            RemoteIpcMessageConnection::kResponseLimit,
            RemoteIpcMessageConnection::Hooks{reconnectTimer.hooks(),
                                              requestsOnTheTestsClock ? requestClock.hook() : std::function<int64_t()>{}});
        client = std::make_unique<RemoteDeviceClient>(kPembrakTypes, state, std::move(signallingOwned),
                                                      std::move(asyncOwned), std::move(audioOwned), messages, 128,
                                                      kSupportedLinqoraProtocolVersion);
        client->setDeviceListener(&listener);
    }

    ~RemoteDeviceClientTest() override
    {
        destroyClient();
        server.stop();
        if (HasFailure())
            for (const auto& line : ringbuffer->last_formatted(200))
                std::fprintf(stderr, "log: %s", line.c_str());
        foundation::installGlobalLogger(std::make_shared<spdlog::logger>("discarding"));
    }

    void destroyClient()
    {
        if (client == nullptr)
            return;
        // The master of this test answers on this (message) thread: it goes on
        // pumping while a worker waits for the shutdown.
        auto destroyed = std::async(std::launch::async, [this] { client.reset(); });
        pumpMessagesUntil([&] { return destroyed.wait_for(0ms) == std::future_status::ready; }, 20s);
        destroyed.get();
        pumpMessagesFor(20ms);
    }

    void shutDownPumping()
    {
        auto done = std::async(std::launch::async, [this] { client->shutdown(); });
        pumpMessagesUntil([&] { return done.wait_for(0ms) == std::future_status::ready; }, 20s);
        done.get();
    }

    void selectExplicitly(uint64_t uid)
    {
        state->setBoolProperty(ids::AutoSelectDeviceEnabled, false);
        state->setInt64Property(ids::SelectedDeviceUID, static_cast<juce::int64>(uid));
    }

    uint64_t selectedUid() const { return static_cast<uint64_t>(state->getInt64Property(ids::SelectedDeviceUID, 0)); }

    // Whether a line logged after the first `from` lines holds the text.
    bool logged(const std::string& text, size_t from = 0)
    {
        const auto lines = ringbuffer->last_formatted();
        for (size_t i = from; i < lines.size(); ++i)
            if (lines[i].find(text) != std::string::npos)
                return true;
        return false;
    }

    size_t logMark() { return ringbuffer->last_formatted().size(); }

    // Accepts the editor's two sockets (pumping the master meanwhile); the
    // first frame on the signalling socket is the client name.
    struct SlaveSockets
    {
        std::shared_ptr<editor_link::IpcSocket> async;
        std::shared_ptr<editor_link::IpcSocket> signalling;
        std::string clientName;
    };

    std::optional<SlaveSockets> acceptEditor(FakeSlave& slave)
    {
        auto asyncAccept = std::async(std::launch::async, [&] { return slave.asyncListener.accept(); });
        auto signallingAccept = std::async(std::launch::async, [&] { return slave.signallingListener.accept(); });
        const auto ready = [](auto& future) { return future.wait_for(0ms) == std::future_status::ready; };
        pumpMessagesUntil([&] { return ready(asyncAccept) && ready(signallingAccept); }, 10s);
        auto asyncSocket = asyncAccept.get();
        auto signallingSocket = signallingAccept.get();
        if (asyncSocket == nullptr || signallingSocket == nullptr)
            return std::nullopt;
        SlaveSockets sockets{std::make_shared<editor_link::IpcSocket>(std::move(asyncSocket)),
                             std::make_shared<editor_link::IpcSocket>(std::move(signallingSocket)), {}};
        std::vector<uint8_t> name;
        if (sockets.signalling->receive(name) != editor_link::IpcSocketIfc::receivedFrame)
            return std::nullopt;
        sockets.clientName.assign(name.begin(), name.end());
        return sockets;
    }

    std::shared_ptr<spdlog::sinks::ringbuffer_sink_mt> ringbuffer =
        std::make_shared<spdlog::sinks::ringbuffer_sink_mt>(50000);
    std::shared_ptr<spdlog::logger> logger = std::make_shared<spdlog::logger>("client-test", ringbuffer);
    // The message connection's reconnect timer, which only this test moves; it
    // outlives the connection.
    linqora::foundation::testing::ManualTimer reconnectTimer;
    linqora::foundation::testing::ManualClock requestClock;
    TestMaster master;
    engine_app::MasterSlaveConnectionServer server{&master, 0};
    std::shared_ptr<SynthPluginState> state = std::make_shared<SynthPluginState>(kPembrakTypes);
    RecordingDeviceListener listener;
    editor_link::IpcAudioConnectionSignalling* signalling = nullptr;
    editor_link::IpcConnectionAsyncData* asyncData = nullptr;
    SharedMemoryAudioConnection* audio = nullptr;
    std::unique_ptr<RemoteDeviceClient> client;
};
} // namespace

TEST_F(RemoteDeviceClientTest, AutoSelectionOpensTheFreeUnitStreamsAndShutsDownCleanly)
{
    FakeSlave slave;
    const int slaveMappings = mappingsOf(slave.id);
    master.setAnswer(slave.connectionData());
    master.devices = {{kBusyUnit, 33, "Busy", 129, 1, 1},
                      {0x77, 8, "Other model", 129, 0, 0},
                      {kFreeUnit, 33, "Free one", 129, 0, 0}};
    slave.startAudio();
    ASSERT_FALSE(client->start());
    EXPECT_TRUE(client->start());

    auto sockets = acceptEditor(slave);
    ASSERT_TRUE(sockets.has_value());

    // The slave serves audio only to names that begin with "LQAWG".
    EXPECT_EQ(sockets->clientName, client->getClientName());
    ASSERT_EQ(sockets->clientName.size(), 37u);
    EXPECT_EQ(sockets->clientName.rfind("LQAWG", 0), 0u);
    EXPECT_EQ(sockets->clientName.find_first_not_of("0123456789abcdef", 5), std::string::npos);

    ASSERT_TRUE(pumpMessagesUntil([&] { return listener.opened == 1 && selectedUid() == kFreeUnit; }));
    EXPECT_TRUE(master.hasEvent("request b2"));
    EXPECT_FALSE(master.hasEvent("request a1"));
    ASSERT_TRUE(pumpMessagesUntil([&] { return state->getSelectedDeviceName() == "Free one"; }));
    EXPECT_TRUE(logged("Auto-selected device b2"));
    EXPECT_TRUE(logged("Opened device with UID=b2"));

    // Audio: the listener sees the slave's buffer and its answer reaches the slave.
    ASSERT_TRUE(waitUntil([&] { return slave.cycles > 5 && slave.lastAnswer.load() > 0.0f; }));
    EXPECT_EQ(listener.lastInputs, 4);
    EXPECT_EQ(listener.lastOutputs, 2);
    EXPECT_EQ(listener.lastFrames, 128);
    EXPECT_EQ(listener.lastBytesPerFrame, 4);
    EXPECT_EQ(listener.lastCapacity, 512);
    EXPECT_EQ(listener.lastPrivateFromDevice, 16);
    EXPECT_EQ(editor_link::loadClientPresent(slave.block()), 1);
    EXPECT_DOUBLE_EQ(audio->getPeriodSeconds(), 128 / 48000.0);
    EXPECT_GT(mappingsOf(slave.id), slaveMappings);

    // Asynchronous data both ways.
    ASSERT_TRUE(sockets->async->send(std::vector<uint8_t>{0xE1, 2, 3}));
    ASSERT_TRUE(waitUntil([&] { return listener.receivedFrames().size() == 1; }));
    EXPECT_EQ(listener.receivedFrames()[0], (std::vector<uint8_t>{0xE1, 2, 3}));
    const uint8_t toUnit[] = {0xE2, 9};
    EXPECT_TRUE(client->write(toUnit, 2));
    std::vector<uint8_t> atSlave;
    ASSERT_EQ(sockets->async->receive(atSlave), editor_link::IpcSocketIfc::receivedFrame);
    EXPECT_EQ(atSlave, (std::vector<uint8_t>{0xE2, 9}));

    // The input gain is applied in place before the listener sees the channels.
    client->setInputGain(0.5f);
    const uint32_t after = slave.cycles + 2;
    ASSERT_TRUE(waitUntil([&] { return slave.cycles > after; }));
    EXPECT_LT(listener.lastInput.load(), static_cast<float>(slave.cycles.load()));
    client->setInputGain(1.0f);

    const size_t threadsWhileOpen = threadCount();
    shutDownPumping();
    EXPECT_EQ(listener.closed, 1);
    EXPECT_FALSE(audio->isRunning());
    EXPECT_FALSE(audio->isConnected());
    EXPECT_FALSE(asyncData->isThreadRunning());
    EXPECT_FALSE(signalling->isConnected());
    EXPECT_EQ(editor_link::loadClientPresent(slave.block()), 0);
    // The editor's mapping of the block is gone with the close.
    EXPECT_EQ(mappingsOf(slave.id), slaveMappings);
    // The slave sees both sockets closed.
    std::vector<uint8_t> nothing;
    EXPECT_EQ(sockets->async->receive(nothing), editor_link::IpcSocketIfc::readFailed);
    EXPECT_EQ(sockets->signalling->receive(nothing), editor_link::IpcSocketIfc::readFailed);
    // Audio, async reader and characteristics threads are gone.
    EXPECT_LE(threadCount() + 3, threadsWhileOpen);
    // The message connection is stopped: it leaves the master and does not come back.
    ASSERT_TRUE(pumpMessagesUntil([&] { return master.connectionCount() == 0; }));
    EXPECT_FALSE(reconnectTimer.isRunning());
    reconnectTimer.advance(5000);
    pumpMessagesFor(20ms);
    EXPECT_EQ(master.connectionCount(), 0u);

    // Nothing is posted any more.
    std::atomic<bool> ran{false};
    EXPECT_FALSE(client->post([&] { ran = true; }));
    EXPECT_TRUE(logged("No more jobs are accepted"));
    EXPECT_FALSE(client->write(toUnit, 2));
    destroyClient();
    EXPECT_FALSE(ran);
}

TEST_F(RemoteDeviceClientTest, UnitsItMustNotOpenAreRefusedBeforeAnythingConnects)
{
    struct Case
    {
        editor_link::VostrelIpcMessages::DeviceDescription unit;
        const char* expected;
        bool requested;
    };
    const Case cases[] = {
        {{kFreeUnit, 33, "Old", 128, 0, 0}, 
         "Device is not running compatible OS Version for this version of Linqora.", false},
        {{kFreeUnit, 33, "Taken", 129, 1, 1}, "Device is already streaming audio to another client!", false},
        {{kFreeUnit, 33, "Unavailable", 129, 0, 0}, "Device is not available", true},
        {{kOtherFreeUnit, 33, "Some other", 129, 0, 0}, "Device with uid 178 is not in our list.", false},
    };

    FakeSlave slave;
    ASSERT_FALSE(client->start());
    ASSERT_TRUE(pumpMessagesUntil([&] { return master.acceptedCount() == 1; }));

    for (const auto& testCase : cases)
    {
        SCOPED_TRACE(testCase.expected);
        const size_t mark = logMark();
        // No case may get as far as connecting, whatever a stale list lets through.
        auto data = slave.connectionData();
        data.audioPort = -1;
        master.setAnswer(data);
        master.devices = {testCase.unit};
        const int requestsBefore = master.countEvents("request b2");

        // Through a description change, as the engine reports it.
        for (auto* connection : master.acceptedConnections())
            connection->sendDeviceDescriptionUpdated(testCase.unit.uid);
        const auto list = client->getDeviceList();
        ASSERT_TRUE(pumpMessagesUntil([&] { return list->getDeviceName(testCase.unit.uid) == testCase.unit.name; }));
        selectExplicitly(kFreeUnit);
        ASSERT_TRUE(pumpMessagesUntil([&] { return logged(testCase.expected, mark); }));
        pumpMessagesFor(50ms);

        EXPECT_EQ(master.countEvents("request b2") > requestsBefore, testCase.requested);
        EXPECT_EQ(slave.asyncListener.accept(0ms), nullptr);
        EXPECT_EQ(slave.signallingListener.accept(0ms), nullptr);
        EXPECT_FALSE(client->isOpen());
        EXPECT_EQ(listener.opened, 0);
    }

    // Auto-selection finds nothing either: the selection is cleared.
    state->setInt64Property(ids::SelectedDeviceUID, static_cast<juce::int64>(kFreeUnit));
    master.devices = {{kFreeUnit, 33, "Old", 128, 0, 0}};
    for (auto* connection : master.acceptedConnections())
        connection->sendDeviceDescriptionUpdated(kFreeUnit);
    state->setBoolProperty(ids::AutoSelectDeviceEnabled, true);
    ASSERT_TRUE(pumpMessagesUntil([&] { return selectedUid() == 0; }));
    EXPECT_TRUE(logged("No device available for auto-selection."));
}

TEST_F(RemoteDeviceClientTest, SelectionChangesAndLossesCloseTheUnitAndAReselectionReopensIt)
{
    FakeSlave slave;
    master.setAnswer(slave.connectionData());
    master.devices = {{kFreeUnit, 33, "First", 129, 0, 0}, {kOtherFreeUnit, 33, "Second", 129, 0, 0}};
    slave.startAudio();
    selectExplicitly(kFreeUnit);
    client->start();

    auto first = acceptEditor(slave);
    ASSERT_TRUE(first.has_value());
    ASSERT_TRUE(pumpMessagesUntil([&] { return listener.opened == 1; }));
    EXPECT_EQ(client->getWantedDeviceUid(), kFreeUnit);

    // The same uid again changes nothing.
    selectExplicitly(kFreeUnit);
    pumpMessagesFor(100ms);
    EXPECT_EQ(listener.closed, 0);
    EXPECT_EQ(master.countEvents("request b2"), 1);

    // Another uid: the open unit is closed first, then the new one opened.
    selectExplicitly(kOtherFreeUnit);
    auto second = acceptEditor(slave);
    ASSERT_TRUE(second.has_value());
    ASSERT_TRUE(pumpMessagesUntil([&] { return listener.opened == 2; }));
    EXPECT_EQ(listener.closed, 1);
    EXPECT_TRUE(master.hasEvent("request c3"));
    std::vector<uint8_t> nothing;
    EXPECT_EQ(first->async->receive(nothing), editor_link::IpcSocketIfc::readFailed);

    // The slave goes away: the async socket's loss closes the unit.
    second->async->disconnect();
    ASSERT_TRUE(pumpMessagesUntil([&] { return listener.closed == 2; }));
    EXPECT_TRUE(logged("Device disconnected"));
    ASSERT_TRUE(waitUntil([&] { return ! audio->isRunning() && editor_link::loadClientPresent(slave.block()) == 0; }));

    // The engine reports the unit again: the selection opens it again.
    for (auto* connection : master.acceptedConnections())
        connection->sendDeviceAttached(kOtherFreeUnit);
    auto third = acceptEditor(slave);
    ASSERT_TRUE(third.has_value());
    ASSERT_TRUE(pumpMessagesUntil([&] { return listener.opened == 3; }));

    // A detach of the wanted unit closes it with notification.
    master.devices = {};
    for (auto* connection : master.acceptedConnections())
        connection->sendDeviceDetached(kOtherFreeUnit);
    ASSERT_TRUE(pumpMessagesUntil([&] { return listener.closed == 3; }));
    EXPECT_TRUE(logged("The device we want was detached (c3)"));

    // Shutdown without an open unit does not notify.
    shutDownPumping();
    EXPECT_EQ(listener.closed, 3);
}

TEST_F(RemoteDeviceClientTest, ABufferSizeChangeRestartsTheAudioThreadWithTheNewPeriod)
{
    FakeSlave slave;
    master.setAnswer(slave.connectionData());
    master.devices = {{kFreeUnit, 33, "Unit", 129, 0, 0}};
    slave.startAudio();
    client->start();
    auto sockets = acceptEditor(slave);
    ASSERT_TRUE(sockets.has_value());
    ASSERT_TRUE(waitUntil([&] { return slave.cycles > 3; }));
    // The first buffer's characteristics were reported: 128 frames, no restart.
    ASSERT_TRUE(waitUntil([&] { return listener.characteristics >= 1; }));
    EXPECT_DOUBLE_EQ(audio->getPeriodSeconds(), 128 / 48000.0);

    slave.frames = 256;
    ASSERT_TRUE(waitUntil([&] { return client->getBufferSize() == 256 && listener.lastFrames == 256; }));
    EXPECT_DOUBLE_EQ(audio->getPeriodSeconds(), 256 / 48000.0);
    EXPECT_TRUE(audio->isRunning());
    EXPECT_EQ(editor_link::loadClientPresent(slave.block()), 1);

    // Same frames, new latency: no restart, but the latency and the listener follow.
    const int changesBefore = listener.characteristics;
    slave.latency = 77;
    ASSERT_TRUE(waitUntil([&] { return client->getLatencySamples() == 77; }));
    ASSERT_TRUE(waitUntil([&] { return listener.characteristics > changesBefore; }));
    EXPECT_DOUBLE_EQ(audio->getPeriodSeconds(), 256 / 48000.0);
    const uint32_t cyclesNow = slave.cycles;
    EXPECT_TRUE(waitUntil([&] { return slave.cycles > cyclesNow + 3; }));
}

// While a change of the stream's characteristics is pending, the audio cycle
// is skipped, but the unit's private bytes of that cycle still reach the
// processor: the next cycle would overwrite them.
TEST_F(RemoteDeviceClientTest, TheUnitsPrivateBytesArriveWhileTheAudioWaitsForAChange)
{
    std::promise<void> entered;
    std::promise<void> release;
    auto released = release.get_future().share();
    listener.holdCharacteristics = [&entered, released] {
        entered.set_value();
        released.wait_for(10s);
    };
    client->characteristicsChanged(nullptr, 256, 0);
    ASSERT_EQ(entered.get_future().wait_for(10s), std::future_status::ready);

    auto block = std::make_unique<editor_link::SharedMemoryAudioData>();
    block->numFrames = 256;
    block->numChannelsFromDevice = 2;
    block->numChannelsToDevice = 2;
    block->privateDataToDeviceLength = 512;
    block->privateDataFromDeviceLength = 16;
    client->audioBlockReceived(nullptr, block.get());
    EXPECT_EQ(listener.lastPrivateFromDevice, 16);
    EXPECT_EQ(listener.cycles, 0) << "no audio while the change is pending";
    EXPECT_EQ(listener.lastCapacity, 0) << "nothing is sent to the unit either";

    release.set_value();
    ASSERT_TRUE(waitUntil([&] { return listener.characteristics == 1; }));
    listener.holdCharacteristics = nullptr;
    block->privateDataFromDeviceLength = 24;
    client->audioBlockReceived(nullptr, block.get());
    EXPECT_EQ(listener.cycles, 1);
    EXPECT_EQ(listener.lastPrivateFromDevice, 24);
    EXPECT_EQ(listener.lastCapacity, 512);
}

namespace
{
class RemoteDeviceClientWithAHeldAnswer : public RemoteDeviceClientTest
{
protected:
    RemoteDeviceClientWithAHeldAnswer() : RemoteDeviceClientTest(true) { master.answersLists = false; }
};
} // namespace

// The job running when the shutdown comes waits for an answer the engine
// holds back (its limit runs on the test's clock, which stands still), and
// more jobs wait behind it: the shutdown waits for neither. The queued jobs
// never run, and the listener hears nothing, no unit having been open.
TEST_F(RemoteDeviceClientWithAHeldAnswer, AShutdownWaitsNeitherForTheEnginesAnswerNorForTheQueuedJobs)
{
    ASSERT_FALSE(client->start());
    // The hello's list update asks the master, which keeps its answer.
    ASSERT_TRUE(pumpMessagesUntil([&] { return master.listRequests.load() == 1; }, 10s));
    std::atomic<int> queuedRan{0};
    for (int n = 0; n < 3; ++n)
        ASSERT_TRUE(client->post([&queuedRan] { ++queuedRan; }));

    auto done = std::async(std::launch::async, [this] { client->shutdown(); });
    const auto ready = [&] { return done.wait_for(0ms) == std::future_status::ready; };
    const bool ended = pumpMessagesUntil(ready, 3s);
    // A shutdown still waiting goes on once the request's limit is over, so
    // that the test ends either way.
    if (! ended)
        requestClock.advance(RemoteIpcMessageConnection::kResponseLimit.count());
    ASSERT_TRUE(pumpMessagesUntil(ready, 20s));
    done.get();

    EXPECT_TRUE(ended) << "the shutdown waited for the engine's answer";
    EXPECT_EQ(queuedRan.load(), 0);
    EXPECT_FALSE(client->isStarted());
    EXPECT_EQ(master.listRequests.load(), 1);
    EXPECT_EQ(listener.opened.load(), 0);
    EXPECT_EQ(listener.closed.load(), 0);
}

// The processor takes its listener away before its parts go: a call that is
// still running on one of the client's threads (here the characteristics
// thread) ends before the listener's owner may go.
TEST_F(RemoteDeviceClientTest, TakingTheListenerAwayWaitsForTheCallStillRunning)
{
    std::promise<void> entered;
    std::atomic<bool> release{false};
    std::atomic<bool> callEnded{false};
    listener.holdCharacteristics = [&] {
        entered.set_value();
        const auto until = std::chrono::steady_clock::now() + 10s;
        while (! release.load() && std::chrono::steady_clock::now() < until)
            std::this_thread::sleep_for(1ms);
        callEnded = true;
    };
    client->characteristicsChanged(nullptr, 256, 0);
    ASSERT_EQ(entered.get_future().wait_for(10s), std::future_status::ready);

    auto takenAway = std::async(std::launch::async, [this] { client->setDeviceListener(nullptr); });
    EXPECT_EQ(takenAway.wait_for(200ms), std::future_status::timeout) << "it did not wait for the call";
    release = true;
    ASSERT_EQ(takenAway.wait_for(10s), std::future_status::ready);
    EXPECT_TRUE(callEnded.load());

    // No listener: nothing more is called, and nothing waits.
    const int before = listener.characteristics;
    client->characteristicsChanged(nullptr, 128, 0);
    auto block = std::make_unique<editor_link::SharedMemoryAudioData>();
    block->numFrames = 128;
    client->audioBlockReceived(nullptr, block.get());
    std::this_thread::sleep_for(50ms);
    EXPECT_EQ(listener.characteristics, before);
    EXPECT_EQ(listener.cycles, 0);
}

// The job running when the shutdown comes does not end (held here): the
// shutdown returns at its deadline, having closed the sockets, instead of
// waiting for it. Let go, the job ends and the shutdown job after it runs.
TEST_F(RemoteDeviceClientTest, AShutdownBehindAJobThatDoesNotEndReturnsAtItsDeadline)
{
    ASSERT_FALSE(client->start());
    std::promise<void> entered;
    std::atomic<bool> release{false};
    ASSERT_TRUE(client->post([&] {
        entered.set_value();
        const auto until = std::chrono::steady_clock::now() + 20s;
        while (! release.load() && std::chrono::steady_clock::now() < until)
            std::this_thread::sleep_for(1ms);
    }));
    ASSERT_EQ(entered.get_future().wait_for(10s), std::future_status::ready);

    auto done = std::async(std::launch::async, [this] {
        const editor_link::StopDeadline deadline(200);
        const editor_link::ScopedStopDeadline teardown(deadline);
        client->shutdown();
    });
    const auto ready = [&] { return done.wait_for(0ms) == std::future_status::ready; };
    EXPECT_TRUE(pumpMessagesUntil(ready, 3s)) << "the shutdown waited for the held job";
    EXPECT_TRUE(logged("The shutdown job has not run after 200 ms; closing the sockets"));
    release = true;
    ASSERT_TRUE(pumpMessagesUntil(ready, 20s));
    done.get();
    EXPECT_TRUE(pumpMessagesUntil([&] { return ! client->isStarted(); }, 10s));
}

// A call that outlasts the deadline of its owner's teardown (here 100 ms; a
// device close stops every data object of the unit inside one) is reported
// at the deadline and still waited for: the owner does not go while it runs.
TEST_F(RemoteDeviceClientTest, ACallHeldPastTheDeadlineIsReportedAndStillWaitedFor)
{
    std::promise<void> entered;
    std::atomic<bool> release{false};
    std::atomic<bool> callEnded{false};
    listener.holdCharacteristics = [&] {
        entered.set_value();
        const auto until = std::chrono::steady_clock::now() + 20s;
        while (! release.load() && std::chrono::steady_clock::now() < until)
            std::this_thread::sleep_for(1ms);
        callEnded = true;
    };
    client->characteristicsChanged(nullptr, 256, 0);
    ASSERT_EQ(entered.get_future().wait_for(10s), std::future_status::ready);

    auto takenAway = std::async(std::launch::async, [this] {
        client->setDeviceListener(nullptr, editor_link::StopDeadline(100));
    });
    const auto reported = [&] { return logged("A call to the device listener still runs after 100 ms"); };
    EXPECT_TRUE(pumpMessagesUntil(reported, 5s));
    EXPECT_EQ(takenAway.wait_for(300ms), std::future_status::timeout) << "it returned while the call still ran";
    release = true;
    ASSERT_EQ(takenAway.wait_for(10s), std::future_status::ready);
    EXPECT_TRUE(callEnded.load());
    EXPECT_TRUE(logged("The call to the device listener has ended"));
}

TEST(RemoteDeviceClientFactory, ALinkBuiltAndDestroyedWithoutStartConnectsNothingAndLeavesNoThread)
{
    auto preferences = std::make_shared<foundation::GlobalPreferences>(true, false);
    preferences->setLinqoraBufferSize(256);
    auto state = std::make_shared<SynthPluginState>(kPembrakTypes);
    const size_t before = threadCount();
    {
        auto client = createRemoteDeviceClient(kPembrakTypes, state, preferences);
        ASSERT_NE(client, nullptr);
        EXPECT_EQ(client->getBufferSize(), 256);
        EXPECT_EQ(client->getDeviceList()->getSupportedProtocolVersion(), 129);
        EXPECT_EQ(client->getDeviceList()->getCompatibleProductTypes(), kPembrakTypes);
        EXPECT_FALSE(client->isOpen());
        EXPECT_EQ(client->getClientName().rfind("LQAWG", 0), 0u);

        // A later change of the preference does not reach a built link.
        preferences->setLinqoraBufferSize(64);
        EXPECT_EQ(client->getBufferSize(), 256);

        auto other = createRemoteDeviceClient(kPembrakTypes, state, preferences);
        EXPECT_NE(other->getClientName(), client->getClientName());
    }
    EXPECT_TRUE(waitUntil([&] { return threadCount() <= before; }));
}

TEST(RemoteDeviceClientPrivateData, GenerationOneUnitsTakeTwoBytesPerFrameAllOthersFour)
{
    for (const int type : {2, 5, 8})
        EXPECT_EQ(RemoteDeviceClient::privateBytesPerFrameFor(type), 2) << type;
    for (const int type : {11, 14, 17, 20, 24, 27, 30, 33, 36, 39, 42, 44, 0, 46})
        EXPECT_EQ(RemoteDeviceClient::privateBytesPerFrameFor(type), 4) << type;
}
} // namespace linqora::editor_core
