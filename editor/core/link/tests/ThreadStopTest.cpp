#include "editor/core/link/ThreadStop.h"

#include "editor/core/link/InternalThread.h"
#include "editor/core/link/testsupport/LinkTestSupport.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <memory>
#include <string>
#include <vector>

namespace linqora::editor_link
{
namespace
{
using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

// A thread that goes on past its exit flag until the test lets it end, as
// one blocked on something its stop does not release.
struct StuckThread
{
    explicit StuckThread(const std::string& name)
        : thread(name, [this] {
              while (! released.load())
                  juce::Thread::sleep(1);
              ended = true;
          })
    {
        thread.startThread();
    }
    ~StuckThread() { released = true; }

    std::atomic<bool> released{false};
    std::atomic<bool> ended{false};
    InternalThread::EvenMoreInternalThread thread;
};

long long msSince(Clock::time_point start)
{
    return std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - start).count();
}
} // namespace

// Threads told to stop together are waited for against one deadline: the
// wait costs the deadline once, not once per thread, and none is killed.
TEST(ThreadStop, StuckThreadsAreWaitedForAgainstOneDeadlineAndLeftRunning)
{
    for (const int count : {1, 4})
    {
        SCOPED_TRACE(count);
        testing::LogCapture log;
        testing::JuceLogCapture juceLog;
        std::vector<std::unique_ptr<StuckThread>> threads;
        for (int n = 0; n < count; ++n)
            threads.push_back(std::make_unique<StuckThread>("Stuck" + std::to_string(n)));
        for (auto& stuck : threads)
            askToStop(stuck->thread);

        const auto start = Clock::now();
        const StopDeadline deadline(150);
        for (auto& stuck : threads)
            EXPECT_FALSE(waitUntilStopped(stuck->thread, deadline));
        const auto took = msSince(start);
        EXPECT_GE(took, 140);
        EXPECT_LT(took, 150 + 250) << "each thread was given a bound of its own";

        for (int n = 0; n < count; ++n)
        {
            EXPECT_TRUE(threads[static_cast<size_t>(n)]->thread.isThreadRunning());
            EXPECT_TRUE(log.has("Thread Stuck" + std::to_string(n) + " still runs 150 ms after it was asked to stop"));
        }
        for (auto& stuck : threads)
            stuck->released = true;
        for (auto& stuck : threads)
            EXPECT_TRUE(waitUntilStopped(stuck->thread, StopDeadline(5000)));
        EXPECT_FALSE(juceLog.threadKilled());
    }
}

// Before its owner frees what a thread uses, the thread is waited for past
// the deadline until it ends; the deadline only marks where that is logged.
TEST(ThreadStop, AStopBeforeFreeingWaitsPastTheDeadlineForTheThreadToEnd)
{
    testing::LogCapture log;
    testing::JuceLogCapture juceLog;
    StuckThread stuck("Outlasting");
    std::thread releaser([&] {
        std::this_thread::sleep_for(300ms);
        stuck.released = true;
    });

    const auto start = Clock::now();
    EXPECT_FALSE(stopBeforeFreeing(stuck.thread, StopDeadline(50)));
    EXPECT_GE(msSince(start), 250);
    EXPECT_TRUE(stuck.ended.load()) << "it returned while the thread still ran";
    EXPECT_FALSE(stuck.thread.isThreadRunning());
    releaser.join();
    EXPECT_TRUE(log.has("Thread Outlasting still runs 50 ms"));
    EXPECT_TRUE(log.has("Thread Outlasting has ended"));
    EXPECT_FALSE(juceLog.threadKilled());
}

// The stops made while a teardown's deadline is in scope take it; outside
// one they take their own bound.
TEST(ThreadStop, AScopedDeadlineIsSharedByTheStopsOnItsThreadOnly)
{
    EXPECT_EQ(ScopedStopDeadline::current(), nullptr);
    EXPECT_EQ(sharedOr(700).getBoundMs(), 700);
    const StopDeadline teardown(300);
    {
        const ScopedStopDeadline scope(teardown);
        EXPECT_EQ(sharedOr(700).getBoundMs(), 300);
        std::thread other([] { EXPECT_EQ(sharedOr(700).getBoundMs(), 700); });
        other.join();
    }
    EXPECT_EQ(ScopedStopDeadline::current(), nullptr);
}
} // namespace linqora::editor_link
