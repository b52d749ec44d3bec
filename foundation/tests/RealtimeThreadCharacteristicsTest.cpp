#include "foundation/RealtimeThreadCharacteristics.h"
#include "LogCapture.h"

#include <gtest/gtest.h>

#include <pthread.h>
#include <sys/resource.h>
#include <unistd.h>

#include <cstdlib>
#include <stdexcept>
#include <string>
#include <thread>

namespace linqora::foundation
{
namespace
{
using testing::LogCapture;

struct Scheduling
{
    int policy = -1;
    int priority = -1;
    bool operator==(const Scheduling& o) const { return policy == o.policy && priority == o.priority; }
};

Scheduling currentScheduling()
{
    Scheduling s;
    sched_param param{};
    pthread_getschedparam(pthread_self(), &s.policy, &param);
    s.priority = param.sched_priority;
    return s;
}

// Whether this machine lets the test give a thread realtime scheduling.
bool realtimeAllowed()
{
    bool allowed = false;
    std::thread([&] {
        sched_param param{};
        param.sched_priority = 1;
        allowed = pthread_setschedparam(pthread_self(), SCHED_FIFO, &param) == 0;
    }).join();
    return allowed;
}

// Runs the function on a thread of its own, so the test's thread keeps its scheduling.
template <typename Function>
void onOwnThread(Function function)
{
    std::thread(function).join();
}
} // namespace

TEST(RealtimeThreadCharacteristics, UnknownArgumentsThrowBeforeAnythingIsRegistered)
{
    struct Case
    {
        int taskType;
        int priority;
        const char* message;
    };
    const Case cases[] = {{2, 3, "Unknown task type."},
                          {-1, 0, "Unknown task type."},
                          {2, 7, "Unknown task type."},
                          {1, 4, "Unknown priority."},
                          {0, -1, "Unknown priority."}};

    for (const auto& c : cases)
        onOwnThread([&] {
            LogCapture capture;
            const auto before = currentScheduling();
            try
            {
                RealtimeThreadCharacteristics characteristics(c.taskType, c.priority);
                ADD_FAILURE() << c.taskType << "/" << c.priority << " did not throw";
            }
            catch (const std::invalid_argument& e)
            {
                EXPECT_STREQ(e.what(), c.message) << c.taskType << "/" << c.priority;
            }
            EXPECT_EQ(currentScheduling(), before) << c.taskType << "/" << c.priority << " left the thread registered";
            EXPECT_TRUE(capture.lines().empty());
        });
}

TEST(RealtimeThreadCharacteristics, RegistersTheThreadAndRevertsItWithTheirLogLines)
{
    if (! realtimeAllowed())
        GTEST_SKIP() << "this machine refuses realtime scheduling";

    struct Case
    {
        int taskType;
        int priority;
        const char* task;
        int relative;
    };
    const Case cases[] = {{RealtimeThreadCharacteristics::ProAudio, RealtimeThreadCharacteristics::Critical, "Pro Audio", 2},
                          {RealtimeThreadCharacteristics::ProAudio, RealtimeThreadCharacteristics::Low, "Pro Audio", -1},
                          {RealtimeThreadCharacteristics::Audio, RealtimeThreadCharacteristics::Normal, "Audio", 0},
                          {RealtimeThreadCharacteristics::Audio, RealtimeThreadCharacteristics::High, "Audio", 1}};

    for (const auto& c : cases)
        onOwnThread([&] {
            LogCapture capture;
            const auto before = currentScheduling();
            const auto index = std::to_string(::gettid());
            {
                RealtimeThreadCharacteristics characteristics(c.taskType, c.priority);
                EXPECT_TRUE(characteristics.isRegistered());
                EXPECT_EQ(std::to_string(characteristics.getTaskIndex()), index);
                const auto now = currentScheduling();
                EXPECT_EQ(now.policy, SCHED_FIFO) << c.task;
                EXPECT_EQ(now.priority, RealtimeThreadCharacteristics::basePriority(c.taskType) + c.relative) << c.task;
                EXPECT_EQ(capture.lines(),
                          (std::vector<std::string>{
                              "debug|Thread characteristics set to '" + std::string(c.task) + "' for thread with index " + index + ".",
                              "debug|Relative thread priority set to " + std::to_string(c.relative) + " for thread with index " + index + "."}));
            }
            EXPECT_EQ(currentScheduling(), before) << c.task;
            EXPECT_EQ(capture.count("debug|Thread characteristics reverted for thread with index " + index + "."), 1u);
        });
}

// In a child process: with the right to realtime scheduling taken away, the
// constructor logs the refusal, registers nothing and does not throw.
[[noreturn]] void constructWithoutTheRightToRealtime()
{
    rlimit none{0, 0};
    ::setrlimit(RLIMIT_RTPRIO, &none);
    if (::geteuid() == 0 && (::setgid(65534) != 0 || ::setuid(65534) != 0))
        std::_Exit(10);

    LogCapture capture;
    const auto before = currentScheduling();
    bool ok = true;
    {
        RealtimeThreadCharacteristics characteristics(RealtimeThreadCharacteristics::ProAudio,
                                                      RealtimeThreadCharacteristics::Critical);
        ok = ok && ! characteristics.isRegistered();
        ok = ok && currentScheduling() == before;
        ok = ok && capture.lines() == std::vector<std::string>{"error|Failed to set thread characteristics to 'Pro Audio'. Error: 1"};
    }
    ok = ok && capture.lines().size() == 1; // nothing to revert
    std::_Exit(ok ? 0 : 1);
}

TEST(RealtimeThreadCharacteristics, ARefusalIsLoggedAndTheCallerCarriesOn)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(constructWithoutTheRightToRealtime(), ::testing::ExitedWithCode(0), "");
}
} // namespace linqora::foundation
