#include "platform/kmdf/PriorityInheritanceMutex.h"
#include "linqora/testing/WaitFor.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <fstream>
#include <functional>
#include <iterator>
#include <mutex>
#include <pthread.h>
#include <sched.h>
#include <sstream>
#include <string>
#include <sys/syscall.h>
#include <thread>
#include <unistd.h>

namespace linqora::kmdf
{
using namespace linqora::kmdf;
using namespace std::chrono_literals;

namespace
{
// The scheduler's effective priority of a thread of this process, as
// /proc shows it: 20 for an ordinary thread at nice 0, -1 - p for a realtime
// thread at priority p (a boosted one included).
int effectivePriorityOf(pid_t threadId)
{
    std::ifstream in("/proc/self/task/" + std::to_string(threadId) + "/stat");
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const auto end = text.rfind(')');
    if (end == std::string::npos)
        return 0;
    std::istringstream fields(text.substr(end + 2)); // from field 3, the state
    std::string field;
    for (int i = 3; i <= 18 && fields >> field; ++i)
        if (i == 18)
            return std::stoi(field);
    return 0;
}

bool waitFor(const std::function<bool()>& condition, std::chrono::milliseconds timeout = 5s)
{
    return linqora::testsupport::waitFor(condition, timeout, 1ms);
}
} // namespace

TEST(PriorityInheritanceMutex, AnOrdinaryHolderRunsAtItsRealtimeWaitersPriorityUntilItLetsGo)
{
    PriorityInheritanceMutex mutex;
    if (!mutex.inheritsPriority())
        GTEST_SKIP() << "this system has no priority-inheriting mutexes";

    std::atomic<pid_t> holderId{0};
    std::atomic<bool> release{false};
    std::atomic<bool> unlocked{false};
    std::atomic<bool> finish{false};
    std::thread holder([&] {
        {
            std::lock_guard lock(mutex);
            holderId = static_cast<pid_t>(::syscall(SYS_gettid));
            waitFor([&] { return release.load(); });
        }
        unlocked = true;
        waitFor([&] { return finish.load(); });
    });
    ASSERT_TRUE(waitFor([&] { return holderId.load() != 0; }));
    // Ordinary: what the test's own thread has (20 at nice 0; a niced run
    // gives its threads more).
    const int ordinary = effectivePriorityOf(holderId);
    EXPECT_EQ(ordinary, effectivePriorityOf(static_cast<pid_t>(::syscall(SYS_gettid))));
    EXPECT_GE(ordinary, 0) << "an ordinary thread, not a realtime one";
    EXPECT_FALSE(mutex.try_lock()) << "held by another thread";

    enum Decision
    {
        Undecided,
        Raised,
        Refused
    };
    std::atomic<int> decision{Undecided};
    std::atomic<bool> locked{false};
    std::thread waiter([&] {
        sched_param parameter{};
        parameter.sched_priority = 10;
        if (pthread_setschedparam(pthread_self(), SCHED_FIFO, &parameter) != 0)
        {
            decision = Refused; // this process may not use realtime priorities
            return;
        }
        decision = Raised;
        std::lock_guard lock(mutex);
        locked = true;
    });
    waitFor([&] { return decision.load() != Undecided; });

    // While the realtime thread waits, the holder has its priority; once it
    // has let go, its own again.
    const bool boosted = decision == Raised && waitFor([&] { return effectivePriorityOf(holderId) == -11; }, 2s);
    release = true;
    EXPECT_TRUE(waitFor([&] { return unlocked.load(); }));
    waiter.join();
    const int afterwards = effectivePriorityOf(holderId);
    finish = true;
    holder.join();
    if (decision == Refused)
        GTEST_SKIP() << "realtime priorities are refused here";
    EXPECT_TRUE(boosted) << "the holder kept priority " << ordinary;
    EXPECT_TRUE(locked);
    EXPECT_EQ(afterwards, ordinary);
    EXPECT_TRUE(mutex.try_lock()) << "free again";
    mutex.unlock();
}
} // namespace linqora::kmdf
