#include "platform/kmdf/Semaphore.h"
#include "linqora/testing/WaitFor.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <csignal>
#include <fstream>
#include <functional>
#include <memory>
#include <pthread.h>
#include <string>
#include <thread>
#include <unistd.h>
#include <vector>

namespace linqora::kmdf
{
using namespace std::chrono_literals;

namespace
{
bool waitFor(const std::function<bool()>& condition, std::chrono::milliseconds timeout = 5s)
{
    return linqora::testsupport::waitFor(condition, timeout, 100us);
}

// A signal handler that parks the thread it lands on, wherever it was: the
// stand-in for an ordinary thread that the scheduler preempts in the middle
// of a post and lets run again only much later.
std::atomic<bool> parked{false};
std::atomic<bool> resume{false};

void park(int)
{
    parked.store(true);
    while (!resume.load())
    {
    }
    parked.store(false); // out of the handler: the next round may begin
}

class ParkingSignal
{
public:
    ParkingSignal()
    {
        struct sigaction action{};
        action.sa_handler = park;
        sigemptyset(&action.sa_mask);
        action.sa_flags = SA_RESTART;
        sigaction(SIGUSR2, &action, &previous);
    }
    ~ParkingSignal() { sigaction(SIGUSR2, &previous, nullptr); }

private:
    struct sigaction previous{};
};

// Parks a thread that posts without a pause, many times at random points of
// its post, and each time has another thread take a signal that is already
// there. A wait that shares a lock with the post stops behind the parked
// poster whenever the park lands inside the post; a lock-free one never does.
// Answers the number of takes that were kept waiting.
int takesKeptWaitingBehindAParkedPoster(const std::function<void()>& post, const std::function<bool()>& take)
{
    ParkingSignal signal;
    std::atomic<bool> stop{false};
    std::thread poster([&] {
        while (!stop.load())
            post();
    });
    int keptWaiting = 0;
    for (int round = 0; round < 200 && keptWaiting == 0; ++round)
    {
        resume = false;
        pthread_kill(poster.native_handle(), SIGUSR2);
        EXPECT_TRUE(waitFor([] { return parked.load(); }));
        std::atomic<bool> taken{false};
        std::thread taker([&] { taken = take(); });
        if (!waitFor([&] { return taken.load(); }, 2s))
            ++keptWaiting;
        resume = true;
        taker.join();
        EXPECT_TRUE(taken.load());
        EXPECT_TRUE(waitFor([] { return !parked.load(); }));
    }
    stop = true;
    resume = true;
    poster.join();
    return keptWaiting;
}
// A thread that takes `takes` units of a semaphore, and says when it has
// gone to sleep for the first (the scheduler shows it sleeping).
class Taker
{
public:
    Taker(Semaphore& semaphore, int takes)
        : thread_([this, &semaphore, takes] {
              tid_ = static_cast<pid_t>(::gettid());
              for (int i = 0; i < takes; ++i)
                  if (semaphore.wait(5s))
                      ++taken_;
          })
    {
    }
    ~Taker() { thread_.join(); }

    bool asleep() const
    {
        if (tid_.load() == 0)
            return false;
        std::ifstream stat("/proc/self/task/" + std::to_string(tid_.load()) + "/stat");
        std::string line;
        std::getline(stat, line);
        const auto end = line.rfind(')');
        return end != std::string::npos && end + 2 < line.size() && line[end + 2] == 'S';
    }
    int taken() const { return taken_.load(); }

private:
    std::atomic<pid_t> tid_{0};
    std::atomic<int> taken_{0};
    std::thread thread_;
};
} // namespace

TEST(DeferredWakes, ASleeperReleasedInsideTheScopeIsWokenOnceWhenTheScopeEnds)
{
    Semaphore semaphore(0, 10);
    Taker taker(semaphore, 2);
    ASSERT_TRUE(waitFor([&] { return taker.asleep(); }));
    {
        DeferredWakes run;
        EXPECT_TRUE(semaphore.release());
        EXPECT_TRUE(semaphore.release());
        EXPECT_EQ(DeferredWakes::pending(), 1u) << "one wake for both releases, held back";
        {
            DeferredWakes inner;
        }
        EXPECT_EQ(DeferredWakes::pending(), 1u) << "only the outermost scope wakes";
    }
    EXPECT_EQ(DeferredWakes::pending(), 0u);
    EXPECT_TRUE(waitFor([&] { return taker.taken() == 2; }));
}

TEST(DeferredWakes, OutsideAScopeAReleaseWakesAtOnce)
{
    Semaphore semaphore(0, 10);
    Taker taker(semaphore, 1);
    ASSERT_TRUE(waitFor([&] { return taker.asleep(); }));
    EXPECT_TRUE(semaphore.release());
    EXPECT_EQ(DeferredWakes::pending(), 0u);
    EXPECT_TRUE(waitFor([&] { return taker.taken() == 1; }));
}

TEST(DeferredWakes, AThreadThatWaitsInsideTheScopeFirstWakesWhatItReleased)
{
    // The releasing thread waits for an answer that only the thread it
    // released can give: holding that wake back would wait for ever.
    for (const bool onSemaphore : {false, true})
    {
        Semaphore request(0, 10);
        Event answer(Event::Type::Notification);
        Semaphore answerSemaphore(0, 10);
        std::thread worker([&] {
            if (request.wait(5s))
            {
                answer.set();
                answerSemaphore.release();
            }
        });
        {
            DeferredWakes run;
            request.release();
            EXPECT_TRUE(onSemaphore ? answerSemaphore.wait(5s) : answer.wait(5s));
            EXPECT_EQ(DeferredWakes::pending(), 0u);
        }
        worker.join();
    }
}

TEST(DeferredWakes, ReleasesPastWhatTheScopeHoldsWakeAtOnceAndNoneIsLost)
{
    constexpr int kSemaphores = 12;
    std::vector<std::unique_ptr<Semaphore>> semaphores;
    std::vector<std::unique_ptr<Taker>> takers;
    for (int i = 0; i < kSemaphores; ++i)
    {
        semaphores.push_back(std::make_unique<Semaphore>(0, 1));
        takers.push_back(std::make_unique<Taker>(*semaphores.back(), 1));
    }
    for (auto& taker : takers)
        ASSERT_TRUE(waitFor([&] { return taker->asleep(); }));
    {
        DeferredWakes run;
        for (auto& semaphore : semaphores)
            semaphore->release();
        EXPECT_LT(DeferredWakes::pending(), static_cast<size_t>(kSemaphores));
        EXPECT_GT(DeferredWakes::pending(), 0u);
    }
    for (auto& taker : takers)
        EXPECT_TRUE(waitFor([&] { return taker->taken() == 1; }));
    takers.clear();
}

TEST(Semaphore, CountsUpToItsLimitAndTakesOneUnitPerWait)
{
    Semaphore semaphore(1, 3);
    EXPECT_EQ(semaphore.count(), 1);
    EXPECT_TRUE(semaphore.release(2));
    EXPECT_FALSE(semaphore.release()) << "past the limit";
    EXPECT_FALSE(semaphore.release(0));
    EXPECT_EQ(semaphore.count(), 3);
    for (int i = 0; i < 3; ++i)
        EXPECT_TRUE(semaphore.wait(0ns));
    EXPECT_FALSE(semaphore.wait(0ns));
    EXPECT_FALSE(semaphore.wait(5ms)) << "times out with nothing posted";
    EXPECT_EQ(semaphore.count(), 0);

    Semaphore full(0, 0x7FFFFFFF);
    EXPECT_TRUE(full.release(0x7FFFFFFF));
    EXPECT_FALSE(full.release());
    EXPECT_EQ(full.count(), 0x7FFFFFFF);
}

TEST(Semaphore, EveryPostWakesOneOfSeveralWaitersAndNoneIsLost)
{
    Semaphore semaphore(0, 1000);
    constexpr int waiters = 4;
    constexpr int postsEach = 2000;
    std::atomic<int> taken{0};
    std::vector<std::thread> threads;
    for (int i = 0; i < waiters; ++i)
        threads.emplace_back([&] {
            for (int j = 0; j < postsEach; ++j)
                if (semaphore.wait(5s))
                    ++taken;
        });
    for (int i = 0; i < waiters * postsEach; ++i)
        while (!semaphore.release())
            std::this_thread::yield();
    for (auto& thread : threads)
        thread.join();
    EXPECT_EQ(taken.load(), waiters * postsEach);
    EXPECT_EQ(semaphore.count(), 0);
}

TEST(Event, NotificationStaysSetSynchronizationReleasesOneWaiter)
{
    Event notification(Event::Type::Notification);
    EXPECT_FALSE(notification.wait(1ms));
    notification.set();
    EXPECT_TRUE(notification.wait(0ns));
    EXPECT_TRUE(notification.wait(0ns)) << "stays set";
    EXPECT_TRUE(notification.isSet());
    notification.reset();
    EXPECT_FALSE(notification.isSet());
    EXPECT_FALSE(notification.wait(0ns));

    Event synchronization(Event::Type::Synchronization, true);
    EXPECT_TRUE(synchronization.wait(0ns));
    EXPECT_FALSE(synchronization.isSet()) << "the waiter took it";
    EXPECT_FALSE(synchronization.wait(1ms));

    // Two waiters, one set: one goes on and takes the event with it, so the
    // other waits for the next set.
    std::atomic<int> woken{0};
    std::thread first([&] { woken += synchronization.wait(5s) ? 1 : 0; });
    std::thread second([&] { woken += synchronization.wait(5s) ? 1 : 0; });
    synchronization.set();
    EXPECT_TRUE(waitFor([&] { return woken.load() == 1; }));
    EXPECT_FALSE(synchronization.isSet());
    synchronization.set();
    first.join();
    second.join();
    EXPECT_EQ(woken.load(), 2);
}

TEST(Event, AWaiterMayDestroyTheEventAsSoonAsItsWaitReturns)
{
    // Completion events live on the waiter's stack or in a block the waiter
    // frees: the setter must not touch the event once a waiter can return.
    for (int i = 0; i < 2000; ++i)
    {
        auto event = std::make_unique<Event>(Event::Type::Synchronization);
        Event* raw = event.get();
        std::thread setter([raw] { raw->set(); });
        EXPECT_TRUE(event->wait(5s));
        event.reset();
        setter.join();
    }
    for (int i = 0; i < 2000; ++i)
    {
        auto semaphore = std::make_unique<Semaphore>(0, 1);
        Semaphore* raw = semaphore.get();
        std::thread poster([raw] { raw->release(); });
        EXPECT_TRUE(semaphore->wait(5s));
        semaphore.reset();
        poster.join();
    }
}

TEST(Semaphore, ATakeIsNeverKeptWaitingBehindAPosterTheSchedulerParked)
{
    Semaphore semaphore(0x40000000, 0x7FFFFFFF);
    EXPECT_EQ(takesKeptWaitingBehindAParkedPoster([&] { semaphore.release(); }, [&] { return semaphore.wait(0ns); }),
              0);
}

TEST(Event, AWaitIsNeverKeptWaitingBehindASetterTheSchedulerParked)
{
    Event event(Event::Type::Notification, true);
    EXPECT_EQ(takesKeptWaitingBehindAParkedPoster([&] { event.set(); }, [&] { return event.wait(0ns); }), 0);
}
} // namespace linqora::kmdf
