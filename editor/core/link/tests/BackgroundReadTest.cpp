/*
 * Checks BackgroundRead while a read is held and after it has ended. A Gate blocks the read inside
 * its call, so the tests follow a fixed order instead of guessing at timing: send, wait until the
 * read has entered, check, release, wait for the end, check again. The last test passes its own
 * runner and needs no gate.
 */
#include "editor/core/link/BackgroundRead.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <stdexcept>
#include <thread>

namespace linqora::editor_link
{
namespace
{
using namespace std::chrono_literals;

// A read held inside the call until the test lets it go, as one on a driver
// host that stopped answering.
struct Gate
{
    void wait()
    {
        std::unique_lock lock(mutex);
        entered = true;
        changed.notify_all();
        // The predicate also covers a release() that came first. There is no time-out, so a held
        // read ends only when the test releases it.
        changed.wait(lock, [this] { return open; });
    }
    bool waitUntilEntered()
    {
        std::unique_lock lock(mutex);
        // Bounded, so that a read that never starts fails the test instead of hanging it.
        return changed.wait_for(lock, 10s, [this] { return entered; });
    }
    void release()
    {
        const std::lock_guard lock(mutex);
        open = true;
        changed.notify_all();
    }

    std::mutex mutex;
    // Serves both directions, entered and open, hence notify_all.
    std::condition_variable changed;
    bool entered = false;
    bool open = false;
};

TEST(BackgroundReadTest, AHeldReadKeepsNoAskerWaitingAndIsSentOnceUntilItsResultIsTaken)
{
    auto gate = std::make_shared<Gate>();
    std::atomic<int> calls{0};
    BackgroundRead<int> read("TestRead");
    const auto reading = [gate, &calls] {
        ++calls;
        gate->wait();
        return 7;
    };

    ASSERT_TRUE(read.send(reading));
    ASSERT_TRUE(gate->waitUntilEntered());
    EXPECT_TRUE(read.isOut());
    EXPECT_FALSE(read.send(reading)) << "one at a time";
    EXPECT_FALSE(read.take().has_value());
    // Meant to time out, as the gate is still closed.
    EXPECT_FALSE(read.waitUntilIdle(20ms));

    gate->release();
    ASSERT_TRUE(read.waitUntilIdle(10s));
    EXPECT_EQ(read.take(), 7);
    EXPECT_FALSE(read.take().has_value()) << "taken once";
    EXPECT_EQ(calls.load(), 1);

    // The next read goes out again; one that fails leaves no result.
    ASSERT_TRUE(read.send([]() -> int { throw std::runtime_error("no answer"); }));
    // Idle means that the read has ended, whether or not it succeeded.
    ASSERT_TRUE(read.waitUntilIdle(10s));
    EXPECT_FALSE(read.take().has_value());
    EXPECT_TRUE(waitForAllBackgroundReads(10s));
}

TEST(BackgroundReadTest, AnOwnerGoneWhileItsReadIsHeldDoesNotWaitAndWhatTheReadHoldsLivesOn)
{
    auto gate = std::make_shared<Gate>();
    auto used = std::make_shared<int>(5);
    std::weak_ptr<int> watch = used;
    // Declared outside the inner scope because the read writes to it after its owner is gone.
    std::atomic<int> seen{0};
    {
        BackgroundRead<int> read("TestRead");
        ASSERT_TRUE(read.send([gate, used, &seen] {
            gate->wait();
            seen = *used;
            return *used;
        }));
        // Drops the test's own reference, so that watch follows only what the read holds.
        used.reset();
        ASSERT_TRUE(gate->waitUntilEntered());
    }
    EXPECT_FALSE(watch.expired()) << "the read still holds what it uses";
    EXPECT_FALSE(waitForAllBackgroundReads(20ms));

    gate->release();
    ASSERT_TRUE(waitForAllBackgroundReads(10s));
    EXPECT_EQ(seen.load(), 5);
    EXPECT_TRUE(watch.expired()) << "let go once the read has ended";
}

// A runner given by the test does the work where it likes: here at once.
TEST(BackgroundReadTest, AGivenRunnerRunsTheRead)
{
    std::string named;
    BackgroundRead<int> read("TestRead", [&named](const std::string& name, std::function<void()> work) {
        named = name;
        work();
    });
    ASSERT_TRUE(read.send([] { return 3; }));
    EXPECT_EQ(named, "TestRead");
    // The work ran inside send(), so the result is there without waiting.
    EXPECT_FALSE(read.isOut());
    EXPECT_EQ(read.take(), 3);
}
} // namespace
} // namespace linqora::editor_link
