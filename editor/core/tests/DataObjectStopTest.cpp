// Stopping the data objects' worker threads while a worker cannot finish
// what it does: blocked in a send to a peer that does not read, or held in a
// transmission. A stop ends within its deadline and never kills the thread;
// an object destroyed meanwhile waits for its worker before any part goes.

#include "editor/core/KitThreads.h"
#include "editor/core/MachineDataObject.h"
#include "editor/core/link/IpcSocket.h"
#include "editor/core/link/ThreadStop.h"
#include "editor/core/link/testsupport/LinkTestSupport.h"
#include "foundation/testing/DestroyedAside.h"

#include <gtest/gtest.h>

#include <array>
#include <atomic>
#include <chrono>
#include <memory>
#include <thread>
#include <vector>

namespace linqora::editor_core
{
namespace
{
using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;
using editor_link::testing::JuceLogCapture;
using editor_link::testing::LogCapture;
using editor_link::testing::waitUntil;

const juce::Identifier kLevel("Stop_Level");

long long msSince(Clock::time_point start)
{
    return std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - start).count();
}

// Sends every value as one large frame on its socket.
class SendingObject : public MachineDataObject
{
public:
    static constexpr int kFrameBytes = 256 * 1024;

    explicit SendingObject(std::shared_ptr<editor_link::IpcSocketIfc> socketToUse) : socket(std::move(socketToUse))
    {
        addParameter(kLevel, 0, {0, 1 << 20}, false);
    }

    bool transmitValueToMachine(const juce::Identifier&, int) override { return send(); }
    bool transmitToMachine(const juce::Identifier&) override { return send(); }

    // A send has started and not returned for a while: it is blocked.
    bool blockedInASend()
    {
        const int before = returned;
        std::this_thread::sleep_for(100ms);
        return started > returned && returned == before;
    }

private:
    bool send()
    {
        ++started;
        const bool sent = socket->send(frame.data(), kFrameBytes);
        ++returned;
        return sent;
    }

    std::shared_ptr<editor_link::IpcSocketIfc> socket;
    std::vector<uint8_t> frame = std::vector<uint8_t>(kFrameBytes, 0x5A);
    std::atomic<int> started{0};
    std::atomic<int> returned{0};
};

// What the test holds the workers with, and what a worker saw of its object
// once let go; it outlives the objects.
struct Gate
{
    std::atomic<bool> released{false};
    std::atomic<int> wholeAfterHold{0};
    std::atomic<int> brokenAfterHold{0};
};

// Holds every transmission until the test opens the gate, as a worker stuck in
// its model's code; then it goes on with this object's own members, as a
// model's transmit does.
class HeldObject : public MachineDataObject
{
public:
    explicit HeldObject(Gate& gateToWaitAt) : gate(gateToWaitAt) { addParameter(kLevel, 0, {0, 127}, false); }
    ~HeldObject() override { whole = false; }

    bool transmitValueToMachine(const juce::Identifier&, int) override { return hold(); }
    bool transmitToMachine(const juce::Identifier&) override { return hold(); }

    std::atomic<bool> held{false};

private:
    bool hold()
    {
        held = true;
        while (! gate.released)
            std::this_thread::sleep_for(1ms);
        ++(whole ? gate.wholeAfterHold : gate.brokenAfterHold);
        sentAfterHold.push_back(1);
        return true;
    }

    Gate& gate;
    std::atomic<bool> whole{true};
    std::vector<int> sentAfterHold;
};

struct HeldKitObject : HeldObject
{
    explicit HeldKitObject(Gate& gate) : HeldObject(gate), fx(gate),
          sounds{StoppedFirst<HeldObject>(gate), StoppedFirst<HeldObject>(gate), StoppedFirst<HeldObject>(gate)}
    {
    }
    HeldObject& getFx() { return fx; }
    HeldObject& getSound(int track) { return sounds.at(static_cast<size_t>(track)); }
    std::vector<HeldObject*> all() { return {this, &fx, &sounds[0], &sounds[1], &sounds[2]}; }
    StoppedFirst<HeldObject> fx;
    std::array<StoppedFirst<HeldObject>, 3> sounds;
};
using HeldKit = StoppedFirst<HeldKitObject>;
} // namespace

// The peer accepted the connection and reads nothing: the worker's send
// blocks once the socket's buffers are full. Its stop ends at the deadline
// with the thread told to end, not killed; closing the connection releases
// the send, and the worker ends on its own.
TEST(DataObjectStop, AWorkerBlockedInASendIsReleasedByClosingItsConnectionNotKilled)
{
    LogCapture log;
    JuceLogCapture juceLog;
    editor_link::testing::LoopbackListener listener;
    auto socket = std::make_shared<editor_link::IpcSocket>();
    ASSERT_TRUE(socket->connect("127.0.0.1", listener.port()));
    const auto peer = listener.accept();
    ASSERT_NE(peer, nullptr);

    StoppedFirst<SendingObject> object(socket);
    object.startThread();
    for (int value = 1; value <= 64; ++value)
        object.setValueFromGui(kLevel, value);
    ASSERT_TRUE(waitUntil([&] { return object.blockedInASend(); }, 10s)) << "the send never blocked";

    const auto start = Clock::now();
    {
        const editor_link::StopDeadline deadline(300);
        const editor_link::ScopedStopDeadline teardown(deadline);
        EXPECT_FALSE(object.stopThreadGracefully());
    }
    const auto took = msSince(start);
    EXPECT_LT(took, 300 + 500) << "the stop outlasted its deadline";
    EXPECT_TRUE(object.isThreadRunning()) << "the blocked worker was ended by force";
    EXPECT_TRUE(log.has("Thread MachineDataObject still runs 300 ms after it was asked to stop"));

    socket->disconnect();
    EXPECT_TRUE(waitUntil([&] { return ! object.isThreadRunning(); }, 5s)) << "closing the connection did not release it";
    EXPECT_FALSE(juceLog.threadKilled());
}

// A kit's threads are all told to stop before any is waited for, and the
// waits share one deadline: five workers held in their transmissions cost
// the deadline once, not five bounds, and none is killed. Let go, each ends.
TEST(DataObjectStop, AKitsHeldWorkersAreWaitedForAgainstOneDeadline)
{
    LogCapture log;
    JuceLogCapture juceLog;
    Gate gate;
    HeldKit kit(gate);
    StoppedFirst<HeldObject> settings(gate);
    startKitThreads(kit, 3, settings);
    std::vector<HeldObject*> objects = kit.all();
    objects.push_back(&settings);
    for (auto* object : objects)
        object->setValueFromGui(kLevel, 5);
    ASSERT_TRUE(waitUntil([&] {
        for (auto* object : objects)
            if (! object->held)
                return false;
        return true;
    }));

    const auto start = Clock::now();
    {
        const editor_link::StopDeadline deadline(200);
        const editor_link::ScopedStopDeadline teardown(deadline);
        stopKitThreads(kit, 3, settings);
    }
    const auto took = msSince(start);
    EXPECT_GE(took, 190);
    EXPECT_LT(took, 200 + 300) << "each worker was given a bound of its own";
    for (auto* object : objects)
        EXPECT_TRUE(object->isThreadRunning());
    EXPECT_EQ(log.count("Thread MachineDataObject still runs 200 ms"), static_cast<int>(objects.size()));

    gate.released = true;
    EXPECT_TRUE(waitUntil([&] {
        for (auto* object : objects)
            if (object->isThreadRunning())
                return false;
        return true;
    }));
    EXPECT_FALSE(juceLog.threadKilled());
}

// The worker is held inside the derived object's transmission past the
// teardown's deadline while the object is destroyed, as a host closing the
// plug-in does: the destructor names the worker at the deadline and goes on
// waiting, and returns only once the worker has been let go. The worker
// finds its object whole when it goes on (no part freed, no pure call).
TEST(DataObjectStop, AnObjectIsNotFreedWhileItsWorkerIsHeldInItsTransmissionPastTheDeadline)
{
    LogCapture log;
    JuceLogCapture juceLog;
    Gate gate;
    auto object = makeDataObject<HeldObject>(gate);
    auto* heldObject = static_cast<HeldObject*>(object.get());
    object->startThread();
    object->setValueFromGui(kLevel, 5);
    ASSERT_TRUE(waitUntil([&] { return heldObject->held.load(); }));

    {
        foundation::testing::DestroyedAside closing(object, 20);
        EXPECT_TRUE(waitUntil([&] { return log.has("Thread MachineDataObject still runs 20 ms"); }))
            << "the late worker was not named at the deadline";
        std::this_thread::sleep_for(50ms);
        EXPECT_FALSE(closing.hasReturned()) << "the destructor returned while its worker was held";
        gate.released = true;
        EXPECT_TRUE(waitUntil([&] { return closing.hasReturned(); })) << "the destructor did not return once let go";
    }
    EXPECT_EQ(gate.wholeAfterHold.load(), 1);
    EXPECT_EQ(gate.brokenAfterHold.load(), 0) << "the worker went on in an object half destroyed";
    EXPECT_TRUE(log.has("Thread MachineDataObject has ended"));
    EXPECT_FALSE(log.has("destroyed while its worker runs"));
    EXPECT_FALSE(juceLog.threadKilled());
}
} // namespace linqora::editor_core
