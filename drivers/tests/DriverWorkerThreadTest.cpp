/*
 * These tests drive a real worker thread through its life: start, posted and synchronous work, a
 * full ring, and a stop with work still waiting. Work goes into a ring in order and is taken out
 * by one thread, so a synchronous call also serves as a barrier behind what was posted earlier. A
 * blocking item parks the thread where a test needs the ring to hold still, and polling with a
 * time limit takes the place of fixed sleeps.
 */
#include "drivers/DriverWorkerThread.h"
#include "linqora/testing/WaitFor.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <functional>
#include <thread>
#include <vector>

namespace linqora::driver
{
using namespace std::chrono_literals;

namespace
{
TEST(DriverWorkerThread, RunsPostedWorkInOrderOnItsOwnThread)
{
    auto worker = DriverWorkerThread::create("testWorker");
    ASSERT_TRUE(worker);
    // A refused start leaves the object usable: 32 is turned down and 25 on the next line still
    // works.
    EXPECT_FALSE(worker->start(32));
    ASSERT_TRUE(worker->start(25));
    EXPECT_TRUE(worker->isRunning());

    // A plain vector is enough, because only the worker appends to it and the test reads it after
    // the synchronous call below has returned.
    std::vector<int> order;
    std::atomic<bool> onWorker{true};
    struct Item
    {
        std::vector<int>* order;
        std::atomic<bool>* onWorker;
        DriverWorkerThread* worker;
        int value;
    };
    // Filled completely before the first post, since the posted pointers would dangle if the
    // vector grew afterwards.
    std::vector<Item> items;
    for (int i = 0; i < 100; ++i)
        items.push_back({&order, &onWorker, worker.get(), i});
    for (auto& item : items)
        ASSERT_TRUE(worker->post(
            [](void* p) {
                auto* item = static_cast<Item*>(p);
                item->order->push_back(item->value);
                if (!item->worker->isWorkerThread())
                    *item->onWorker = false;
            },
            &item));
    bool nested = false;
    ASSERT_TRUE(worker->runSynchronously([&] {
        // Synchronous work from the worker itself runs at once.
        nested = worker->runSynchronously([] {});
    }));
    EXPECT_TRUE(nested);
    ASSERT_EQ(order.size(), 100u);
    for (int i = 0; i < 100; ++i)
        EXPECT_EQ(order[static_cast<size_t>(i)], i);
    EXPECT_TRUE(onWorker);
    worker->stop();
    EXPECT_FALSE(worker->isRunning());
    EXPECT_FALSE(worker->post([](void*) {}, nullptr));
    EXPECT_FALSE(worker->runSynchronously([] {}));
}

// Waits for a condition, at most two seconds.
bool eventually(const std::function<bool()>& condition)
{
    return linqora::testsupport::waitFor(condition, 2s, 1ms);
}

// A work item that keeps the worker busy until it is let go.
struct Blocker
{
    std::atomic<bool> entered{false};
    std::atomic<bool> release{false};

    static void run(void* p)
    {
        auto* self = static_cast<Blocker*>(p);
        self->entered = true;
        while (!self->release.load())
            std::this_thread::sleep_for(1ms);
    }
};

TEST(DriverWorkerThread, AFullRingDropsWorkAndRefusesASynchronousRun)
{
    auto worker = DriverWorkerThread::create("testWorker");
    ASSERT_TRUE(worker->start(31));
    Blocker blocker;
    ASSERT_TRUE(worker->post(&Blocker::run, &blocker));
    // The blocker must have left the ring first, or it would take one of the 1024 slots counted
    // below.
    ASSERT_TRUE(eventually([&] { return blocker.entered.load(); }));

    std::atomic<int> ran{0};
    int accepted = 0;
    for (int i = 0; i < 1100; ++i)
        accepted += worker->post([](void* p) { ++*static_cast<std::atomic<int>*>(p); }, &ran) ? 1 : 0;
    // 1100 posts against 1024 slots: the last 76 are refused.
    EXPECT_EQ(accepted, 1024);
    EXPECT_EQ(worker->pendingCount(), 1024u);
    // Refused at once instead of waiting for work that was dropped.
    EXPECT_FALSE(worker->runSynchronously([] {}));

    blocker.release = true;
    ASSERT_TRUE(eventually([&] { return worker->pendingCount() == 0; }));
    EXPECT_TRUE(worker->runSynchronously([] {})); // the dropped pairs' wake-ups found nothing to run
    EXPECT_EQ(ran.load(), 1024);
}

TEST(DriverWorkerThread, StoppingLetsGoOfACallerWhoseWorkNeverRan)
{
    auto worker = DriverWorkerThread::create("testWorker");
    ASSERT_TRUE(worker->start(25));
    Blocker blocker;
    ASSERT_TRUE(worker->post(&Blocker::run, &blocker));
    ASSERT_TRUE(eventually([&] { return blocker.entered.load(); }));

    std::atomic<bool> ran{false};
    std::atomic<int> result{-1};
    std::thread caller([&] { result = worker->runSynchronously([&] { ran = true; }) ? 1 : 0; });
    // Exactly one pending item means the caller's work is queued behind the blocker, which has
    // already been taken out.
    ASSERT_TRUE(eventually([&] { return worker->pendingCount() == 1; }));
    std::thread stopper([&] { worker->stop(); });
    // The worker stops counting as running while it is still inside the blocker. Releasing it only
    // now keeps it from picking up the queued work before the stop is known.
    ASSERT_TRUE(eventually([&] { return !worker->isRunning(); }));
    blocker.release = true;
    stopper.join();
    caller.join();
    // The result starts at -1, so 0 shows that the call came back and returned false.
    EXPECT_EQ(result.load(), 0);
    EXPECT_FALSE(ran);
}
} // namespace
} // namespace linqora::driver
