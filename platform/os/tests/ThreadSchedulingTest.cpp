#include "platform/os/RealtimePriorities.h"
#include "platform/os/ThreadScheduling.h"

#include "platform/os/Processes.h"

#include "linqora/testing/ForkedChild.h"

#include <gtest/gtest.h>

#include <pthread.h>
#include <sched.h>
#include <sys/resource.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <string>
#include <thread>

namespace linqora::os
{
namespace
{

// What the system says, not what the C library remembers.
ThreadScheduling systemScheduling(uint64_t threadId)
{
    ThreadScheduling scheduling;
    scheduling.policy = ::sched_getscheduler(static_cast<pid_t>(threadId));
    sched_param parameter{};
    ::sched_getparam(static_cast<pid_t>(threadId), &parameter);
    scheduling.priority = parameter.sched_priority;
    return scheduling;
}

template <typename Function>
void onOwnThread(Function function)
{
    std::thread(function).join();
}
} // namespace

TEST(ThreadScheduling, RealtimeIsSetAndRestoredOrItsRefusalReported)
{
    struct Case
    {
        int asked;
        int expected;
    };
    // Priorities outside the system's range are kept within it.
    const Case cases[] = {{kAudioTaskPriority, 50},
                          {kUnitClockPriority, 98},
                          {500, sched_get_priority_max(SCHED_FIFO)},
                          {-3, sched_get_priority_min(SCHED_FIFO)}};
    for (const auto& c : cases)
        onOwnThread([&] {
            const auto self = currentThreadId();
            ThreadScheduling before;
            ASSERT_EQ(getCurrentThreadScheduling(before), 0);
            EXPECT_EQ(before.policy, ThreadScheduling{}.policy) << "a new thread's scheduling is ordinary";

            const int error = setCurrentThreadRealtimePriority(c.asked);
            if (error != 0)
            {
                // No privilege: a refusal, reported, and nothing changed.
                EXPECT_EQ(error, EPERM) << c.asked;
                ThreadScheduling after;
                ASSERT_EQ(getCurrentThreadScheduling(after), 0);
                EXPECT_EQ(after.policy, before.policy);
                EXPECT_EQ(systemScheduling(self).policy, before.policy);
                return;
            }
            ThreadScheduling during;
            ASSERT_EQ(getCurrentThreadScheduling(during), 0);
            EXPECT_EQ(during.policy, SCHED_FIFO);
            EXPECT_EQ(during.priority, c.expected) << c.asked;
            EXPECT_EQ(systemScheduling(self).priority, c.expected);

            ASSERT_EQ(setThreadScheduling(self, before), 0);
            ThreadScheduling after;
            ASSERT_EQ(getCurrentThreadScheduling(after), 0);
            EXPECT_EQ(after.policy, before.policy);
            EXPECT_EQ(after.priority, before.priority);
            EXPECT_EQ(systemScheduling(self).policy, before.policy);
        });
}

TEST(ThreadScheduling, WithoutPrivilegeRealtimeIsRefusedWithAnErrorAndNothingChanges)
{
    // A child without the privilege: no realtime allowance, and not root.
    linqora::testsupport::ForkedChild child([] {
        const rlimit none{0, 0};
        if (::setrlimit(RLIMIT_RTPRIO, &none) != 0)
            return 10;
        if (::geteuid() == 0 && ::setresuid(65534, 65534, 65534) != 0)
            return 11;
        ThreadScheduling before;
        if (getCurrentThreadScheduling(before) != 0)
            return 12;
        if (setCurrentThreadRealtimePriority(kProAudioTaskPriority) != EPERM)
            return 13;
        if (setThreadRealtimePriority(currentThreadId(), kUnitClockPriority)
            != EPERM)
            return 14;
        ThreadScheduling after;
        if (getCurrentThreadScheduling(after) != 0)
            return 15;
        if (after.policy != before.policy || after.priority != before.priority
            || ::sched_getscheduler(0) != before.policy)
            return 16;
        return 0;
    });
    EXPECT_EQ(child.wait(), 0);
}

TEST(ThreadScheduling, AnotherThreadIsReachedByItsId)
{
    std::atomic<uint64_t> workerId{0};
    std::atomic<bool> release{false};
    std::thread worker([&] {
        workerId = currentThreadId();
        while (! release)
            std::this_thread::yield();
    });
    while (workerId == 0)
        std::this_thread::yield();
    const uint64_t id = workerId;
    EXPECT_NE(id, currentThreadId());

    const int error = setThreadRealtimePriority(id, kDriverCompletionPriority);
    if (error == 0)
    {
        EXPECT_EQ(systemScheduling(id).policy, SCHED_FIFO);
        EXPECT_EQ(systemScheduling(id).priority, kDriverCompletionPriority);
        EXPECT_EQ(::sched_getscheduler(0), SCHED_OTHER) << "the caller's scheduling changed instead";
        EXPECT_EQ(setThreadScheduling(id, ThreadScheduling{}), 0);
        EXPECT_EQ(systemScheduling(id).policy, SCHED_OTHER);
    }
    else
    {
        EXPECT_EQ(error, EPERM);
        EXPECT_EQ(systemScheduling(id).policy, SCHED_OTHER);
    }
    release = true;
    worker.join();

    // A thread that does not exist is an error, not a change elsewhere.
    EXPECT_NE(setThreadScheduling(0x7ffffff0, ThreadScheduling{}), 0);
}

TEST(ThreadScheduling, TheTableKeepsItsOrder)
{
    using namespace linqora::os;
    // Audio tasks with their relative priorities (-1..2) stay below the
    // pro-audio tasks, which stay below the driver's completions, which stay
    // below the unit clock; all within the fixed-priority range.
    EXPECT_LT(kAudioTaskPriority + 2, kProAudioTaskPriority - 1);
    EXPECT_LT(kProAudioTaskPriority + 2, kDriverCompletionPriority);
    EXPECT_LT(kDriverCompletionPriority, kUnitClockPriority);
    EXPECT_GE(kAudioTaskPriority - 1, sched_get_priority_min(SCHED_FIFO));
    EXPECT_LE(kUnitClockPriority, sched_get_priority_max(SCHED_FIFO));

    // Every kernel level has its own priority, in order, from the audio tasks to the completions.
    EXPECT_EQ(realtimePriorityOfKernelLevel(kLowestKernelRealtimeLevel), kAudioTaskPriority);
    EXPECT_EQ(realtimePriorityOfKernelLevel(kHighestKernelRealtimeLevel), kDriverCompletionPriority);
    for (int level = kLowestKernelRealtimeLevel; level < kHighestKernelRealtimeLevel; ++level)
        EXPECT_LT(realtimePriorityOfKernelLevel(level), realtimePriorityOfKernelLevel(level + 1)) << level;
}

TEST(ThreadScheduling, TheNiceValueIsThreadsOwnAndAFavourWithoutPrivilegeIsRefused)
{
    const int mine = ::getpriority(PRIO_PROCESS, 0);
    onOwnThread([] {
        ASSERT_EQ(setNiceValue(19), 0);
        EXPECT_EQ(::getpriority(PRIO_PROCESS, 0), 19);
        // Back to a more favoured value needs the privilege (or a limit that allows it).
        const int error = setNiceValue(-20);
        if (error == 0)
            EXPECT_EQ(::getpriority(PRIO_PROCESS, 0), -20);
        else
            EXPECT_EQ(error, EACCES);
    });
    // The other thread's nice value was not this thread's.
    EXPECT_EQ(::getpriority(PRIO_PROCESS, 0), mine);
}
// The name as the system's tools read it back for a thread of its own.
TEST(ThreadName, TheSystemShowsTheNameAndALongOneCutAtFifteenBytesOnACharactersStart)
{
    struct Case
    {
        std::string given;
        std::string shown;
    };
    const Case cases[] = {
        {"SamplePublisher", "SamplePublisher"},
        {"shared memory audio", "shared memory a"},
        // "é" takes bytes 15 and 16: the whole character goes.
        {"AsyncIoProcesso\xc3\xa9r", "AsyncIoProcesso"},
        {"AsyncIoProcess\xc3\xa9r", "AsyncIoProcess"},
    };
    for (const auto& c : cases)
    {
        std::string shown;
        int answer = -1;
        std::thread([&] {
            answer = setCurrentThreadName(c.given);
            char name[32] = {};
            pthread_getname_np(pthread_self(), name, sizeof(name));
            shown = name;
        }).join();
        EXPECT_EQ(answer, 0) << c.given;
        EXPECT_EQ(shown, c.shown) << c.given;
    }
}
} // namespace linqora::os
