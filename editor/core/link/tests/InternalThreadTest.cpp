#include "editor/core/link/InternalThread.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>

namespace linqora::editor_link
{
namespace
{
using namespace std::chrono_literals;

template <typename Condition>
bool waitUntil(Condition condition, std::chrono::milliseconds timeout = 10s)
{
    const auto end = std::chrono::steady_clock::now() + timeout;
    while (! condition())
    {
        if (std::chrono::steady_clock::now() >= end)
            return false;
        std::this_thread::sleep_for(2ms);
    }
    return true;
}
} // namespace

TEST(InternalThread, RunsItsBodyOnceOnANamedThreadStartedByItsOwner)
{
    std::atomic<int> runs{0};
    juce::String name;
    InternalThread::EvenMoreInternalThread thread("PrivateDataDecoder", [&] {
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
            while (! juce::Thread::currentThreadShouldExit())
                juce::Thread::getCurrentThread()->wait(-1);
            ended = true;
        });
        thread.startThread();
        ASSERT_TRUE(waitUntil([&] { return started.load(); }));
    }
    EXPECT_TRUE(ended.load());
}
} // namespace linqora::editor_link
