/*
 * Checks the device list functions from the message thread, from worker threads and while the
 * message loop is stuck or quitting. The test's own thread is the message thread, so a posted
 * request is answered only when a test pumps messages, and leaving that out plays a busy program.
 * FakeService supplies known lists and counts the calls, and Asker is the juce::Thread that can be
 * told to exit. Results start as an "unset" list, so that an empty answer can be told from no
 * answer.
 */
#include "editor/widgets/midi/MidiDeviceLists.h"

#include "foundation/ThreadStop.h"
#include "foundation/testing/LogCapture.h"

#include "linqora/testing/ForkedChild.h"
#include "linqora/testing/MessagePump.h"
#include "linqora/testing/WaitFor.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <optional>
#include <stdexcept>
#include <thread>

namespace linqora::widgets_midi
{
namespace
{
using namespace std::chrono_literals;

// The identifier is made from the name, so equal names give equal entries when lists are compared.
MidiDeviceList devices(std::initializer_list<const char*> names)
{
    MidiDeviceList list;
    for (const auto* name : names)
        list.add(juce::MidiDeviceInfo(name, juce::String(name) + "-id"));
    return list;
}

// A service that answers fixed lists and records where it was asked.
class FakeService
{
public:
    MidiDeviceService service()
    {
        // The functions hold a pointer to this object, so the fake must outlive its installation:
        // the tests declare it before the ScopedMidiDeviceService, which is then destroyed first.
        return {[this] { return answer(inputs); }, [this] { return answer(outputs); }};
    }

    const MidiDeviceList inputs = devices({"Pembrak In", "Keyboard"});
    const MidiDeviceList outputs = devices({"Pembrak Out"});
    std::atomic<int> calls{0};
    std::atomic<int> callsOffTheMessageThread{0};

private:
    MidiDeviceList answer(const MidiDeviceList& list)
    {
        // Counted here and checked by the tests on their own thread, since the service may run on
        // whichever thread asked.
        if (! juce::MessageManager::existsAndIsCurrentThread())
            ++callsOffTheMessageThread;
        ++calls;
        return list;
    }
};

// A juce::Thread that asks once and keeps the answer and how long it took.
class Asker : public juce::Thread
{
public:
    explicit Asker(MidiDirection direction) : juce::Thread("MidiAsker"), direction(direction) {}
    // The thread must have ended before the members that run() writes are freed, also when a
    // failed assertion leaves the test early.
    ~Asker() override { foundation::stopBeforeFreeing(*this, foundation::StopDeadline(5000)); }

    void run() override
    {
        const auto start = std::chrono::steady_clock::now();
        result = direction == MidiDirection::inputs ? getAvailableMidiInputDevices() : getAvailableMidiOutputDevices();
        const auto took = std::chrono::steady_clock::now() - start;
        const auto exitAt = exitRequestedAt.load();
        // A zero time point means that no exit was requested, and then there is nothing to
        // measure.
        sinceExit = exitAt.time_since_epoch().count() != 0 ? std::optional(std::chrono::steady_clock::now() - exitAt)
                                                          : std::nullopt;
        elapsed = took;
        // Set last: the plain members above are read by the test's thread only after it has seen
        // this flag.
        done = true;
    }

    void requestExit()
    {
        // Stamped before the signal, so that a run() ended by the signal finds the time already
        // there.
        exitRequestedAt = std::chrono::steady_clock::now();
        signalThreadShouldExit();
    }

    const MidiDirection direction;
    MidiDeviceList result = devices({"unset"});
    std::chrono::steady_clock::duration elapsed{};
    std::optional<std::chrono::steady_clock::duration> sinceExit;
    std::atomic<std::chrono::steady_clock::time_point> exitRequestedAt{};
    std::atomic<bool> done{false};
};

TEST(MidiDeviceListsTest, OnTheMessageThreadTheServiceIsAskedAtOnce)
{
    FakeService fake;
    const ScopedMidiDeviceService scoped(fake.service());
    // Nothing is pumped: a posted request could not have been answered.
    EXPECT_EQ(getAvailableMidiInputDevices(), fake.inputs);
    EXPECT_EQ(getAvailableMidiOutputDevices(), fake.outputs);
    EXPECT_EQ(fake.calls.load(), 2);

    auto request = requestMidiDevicesOnMessageThread(MidiDirection::outputs);
    // A wait of zero only looks at the state; the request has to be complete on return.
    ASSERT_EQ(request.future.wait_for(0ms), std::future_status::ready);
    EXPECT_EQ(request.future.get(), fake.outputs);
    EXPECT_EQ(fake.callsOffTheMessageThread.load(), 0);
}

TEST(MidiDeviceListsTest, AWorkerThreadGetsTheListsThroughTheMessageThread)
{
    FakeService fake;
    const ScopedMidiDeviceService scoped(fake.service());
    for (const auto direction : {MidiDirection::inputs, MidiDirection::outputs})
    {
        Asker asker(direction);
        asker.startThread();
        // Pumping is what runs the posted fetch; a plain wait here would leave the asker without
        // its answer.
        ASSERT_TRUE(testsupport::pumpMessagesUntil([&] { return asker.done.load(); }));
        EXPECT_EQ(asker.result, direction == MidiDirection::inputs ? fake.inputs : fake.outputs);
    }
    // And from a plain thread.
    MidiDeviceList fromStdThread;
    std::atomic<bool> done{false};
    std::thread plain([&] {
        fromStdThread = getAvailableMidiInputDevices();
        done = true;
    });
    const bool answered = testsupport::pumpMessagesUntil([&] { return done.load(); });
    // Joined before the assertion, because leaving the test with a joinable std::thread would
    // terminate the program. Pumping comes first, as the worker needs this thread to answer it.
    plain.join();
    ASSERT_TRUE(answered);
    EXPECT_EQ(fromStdThread, fake.inputs);
    // Two calls from the loop over the directions and one from the plain thread.
    EXPECT_EQ(fake.calls.load(), 3);
    EXPECT_EQ(fake.callsOffTheMessageThread.load(), 0);
}

TEST(MidiDeviceListsTest, AnExitRequestWhileTheMessageThreadIsBusyGivesAnEmptyListSoon)
{
    FakeService fake;
    const ScopedMidiDeviceService scoped(fake.service());
    Asker asker(MidiDirection::inputs);
    asker.startThread();
    // The test's thread is the message thread and pumps nothing: it is busy.
    ASSERT_FALSE(testsupport::waitFor([&] { return asker.done.load(); }, 300ms));
    asker.requestExit();
    // waitFor is used instead of pumping, so the asker can only have ended through its exit
    // request.
    ASSERT_TRUE(testsupport::waitFor([&] { return asker.done.load(); }, 5s));
    EXPECT_TRUE(asker.result.isEmpty());
    ASSERT_TRUE(asker.sinceExit.has_value());
    // One wait step, and generously more on a loaded machine.
    EXPECT_LT(*asker.sinceExit, 2s);
    // The posted message is still in the queue, so the service has not been asked yet.
    EXPECT_EQ(fake.calls.load(), 0);

    // The request that was left behind is answered later without harm.
    ASSERT_TRUE(testsupport::pumpMessagesUntil([&] { return fake.calls.load() == 1; }));
}

TEST(MidiDeviceListsTest, AQuittingMessageLoopGivesAnEmptyList)
{
    // Once told to quit, a message loop never runs again: the child process
    // quits its own.
    testsupport::ForkedChild child([] {
        FakeService fake;
        const ScopedMidiDeviceService scoped(fake.service());
        std::atomic<bool> done{false};
        // Both lists start filled, so each call has to replace its own with an empty one.
        MidiDeviceList waiting = devices({"unset"});
        MidiDeviceList afterQuit = devices({"unset"});
        std::thread worker([&] {
            waiting = getAvailableMidiInputDevices();
            afterQuit = getAvailableMidiOutputDevices();
            done = true;
        });
        // Whether the worker is already waiting or asks only after the quit
        // (its post is then refused), it must get an empty list.
        juce::MessageManager::getInstance()->stopDispatchLoop();
        const bool ended = testsupport::waitFor([&] { return done.load(); }, 5s);
        worker.join();
        // The exit code tells the failures apart: 1 for a worker that did not finish in time, 2
        // for a list that was not empty, 3 for a service that was asked after all.
        if (! ended)
            return 1;
        if (! waiting.isEmpty() || ! afterQuit.isEmpty())
            return 2;
        return fake.calls.load() == 0 ? 0 : 3;
    });
    EXPECT_EQ(child.wait(20s), 0);
}

TEST(MidiDeviceListsTest, AFailingServiceIsLoggedAndGivesAnEmptyList)
{
    // Both directions throw, so the result can only come from the error path. The exception
    // crosses from the message thread to the worker inside the promise.
    const ScopedMidiDeviceService scoped(MidiDeviceService{
        [] () -> MidiDeviceList { throw std::runtime_error("sequencer gone"); },
        [] () -> MidiDeviceList { throw std::runtime_error("sequencer gone"); }});
    // In place before the worker starts, so that the error it logs is captured.
    const foundation::testing::LogCapture log;
    MidiDeviceList result = devices({"unset"});
    std::atomic<bool> done{false};
    std::thread worker([&] {
        result = getAvailableMidiOutputDevices();
        done = true;
    });
    const bool answered = testsupport::pumpMessagesUntil([&] { return done.load(); });
    worker.join();
    ASSERT_TRUE(answered);
    EXPECT_TRUE(result.isEmpty());
    EXPECT_TRUE(log.has("error Exception while getting MIDI device list from non-message thread. What: sequencer gone"))
        << log.text();
}
} // namespace
} // namespace linqora::widgets_midi
