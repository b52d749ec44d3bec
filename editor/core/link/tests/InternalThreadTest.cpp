/*
 * Runs short bodies on a named thread and checks its life cycle: construction leaves it idle,
 * startThread runs the body once, and destruction ends a body that is still waiting.
 */
#include "editor/core/link/InternalThread.h"
#include "linqora/testing/WaitFor.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <functional>
#include <thread>

namespace linqora::editor_link
{
namespace
{
using namespace std::chrono_literals;

bool waitUntil(const std::function<bool()>& condition, std::chrono::milliseconds timeout = 10s)
{
    return linqora::testsupport::waitFor(condition, timeout, 2ms);
}
} // namespace

TEST(InternalThread, RunsItsBodyOnceOnANamedThreadStartedByItsOwner)
{
    std::atomic<int> runs{0};
    juce::String name;
    InternalThread::EvenMoreInternalThread thread("PrivateDataDecoder", [&] {
        // A plain string is enough here, because the test reads it after waitForThreadToExit has
        // reported the end of the thread.
        name = juce::Thread::getCurrentThread()->getThreadName();
        ++runs;
    });
    EXPECT_FALSE(thread.isThreadRunning()) << "the constructor does not start it";

    ASSERT_TRUE(thread.startThread());
    ASSERT_TRUE(thread.waitForThreadToExit(5000));
    EXPECT_EQ(runs.load(), 1);
    EXPECT_EQ(name, "PrivateDataDecoder");
}

TEST(InternalThread, DestroyingARunningThreadStopsIt)
{
    std::atomic<bool> started{false}, ended{false};
    {
        InternalThread::EvenMoreInternalThread thread("CharacteristicsChangedThread", [&] {
            started = true;
            // The exit flag is tested again after each wake-up, since wait(-1) has no time limit
            // and returns when the thread is notified.
            while (! juce::Thread::currentThreadShouldExit())
                juce::Thread::getCurrentThread()->wait(-1);
            ended = true;
        });
        thread.startThread();
        // Without this wait the thread could be destroyed before its body had begun, and ended
        // would stay false.
        ASSERT_TRUE(waitUntil([&] { return started.load(); }));
    }
    EXPECT_TRUE(ended.load());
}
} // namespace linqora::editor_link
