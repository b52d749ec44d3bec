// Test mode's judgement of the callbacks' timing and its duration timer, on
// the test-mode object alone (the client's tests run the whole unattended
// run at one buffer size).

#include "engine/device/DeviceClientTestMode.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <optional>
#include <vector>

namespace linqora::engine_device
{

namespace
{
struct ScheduleCase
{
    const char* name;
    uint32_t bufferSize;       // at the first callback
    uint32_t laterBufferSize;  // passed with every later callback
    std::vector<double> gapsMs; // between consecutive callbacks
    uint32_t failed;
};

std::vector<double> repeated(double gap, size_t n, std::vector<double> tail = {})
{
    std::vector<double> gaps(n, gap);
    gaps.insert(gaps.end(), tail.begin(), tail.end());
    return gaps;
}

constexpr double period(uint32_t frames)
{
    return frames / 48.0;
}

constexpr double allowance(uint32_t frames)
{
    return period(frames) + DeviceClientTestMode::kLongestDriverTransferMs;
}

TEST(TestModeSchedule, ACallbackIsLateOnlyBeyondAPeriodAndTheLongestTransferBehindTheSchedule)
{
    const std::vector<ScheduleCase> cases = {
        {"steady at the period", 128, 128, repeated(period(128), 200), 0},
        {"the period is the first callback's: a later buffer size does not change it", 512, 32,
         repeated(period(512), 50), 0},
        {"just within the allowance behind the schedule", 32, 32, {period(32), period(32) + allowance(32) - 0.01}, 0},
        {"just beyond it", 32, 32, {period(32), period(32) + allowance(32) + 0.01}, 1},
        {"transfer-boundary jitter: a long gap, then a short one", 256, 256,
         {period(256) + 3.0, period(256) - 3.0, period(256) + 3.0, period(256) - 3.0}, 0},
        {"one stall, then the callbacks catch up quickly", 512, 512,
         repeated(period(512), 5, {30.0, 1.0, 1.0, period(512), period(512)}), 1},
        {"a unit clock slower than ours is followed", 64, 64, repeated(period(64) + 0.02, 2000), 0},
        // 4 ms early, then a callback an allowance and a little after it: late
        // against the moved schedule, in time against the first one.
        {"an early callback moves the schedule earlier", 256, 256,
         {period(256) - 4.0, period(256) + allowance(256) + 0.1}, 1},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        DevicePacketLink link(true, true, DevicePacketLink::Hooks{});
        DeviceClientTestMode testMode(link, std::nullopt, DeviceClientTestMode::Hooks{});
        float left[8]{};
        float right[8]{};
        float* outputs[2] = {left, right};
        double now = 1'000.0;
        testMode.testModeBufferSwitch(now, c.bufferSize, 8, 2, outputs);
        for (const double gap : c.gapsMs)
        {
            now += gap;
            testMode.testModeBufferSwitch(now, c.laterBufferSize, 8, 2, outputs);
        }
        EXPECT_EQ(testMode.getFailedCallbacks(), c.failed);
        EXPECT_EQ(testMode.runTestReport(static_cast<uint32_t>(c.gapsMs.size() + 1), c.bufferSize),
                  c.failed > 0 ? -1 : 0);
    }
}

TEST(TestModeSchedule, TheDurationTimerPeriodIsClampedToTheLargestTimerPeriod)
{
    constexpr int kLargest = std::numeric_limits<int>::max();
    const std::vector<std::pair<std::optional<uint64_t>, std::optional<int>>> cases = {
        {std::nullopt, std::nullopt},
        {0, 0},
        {3, 3000},
        {2'147'483, 2'147'483'000},
        {2'147'484, kLargest},
        {std::numeric_limits<uint64_t>::max() / 1000 + 1, kLargest}, // its milliseconds would overflow
        {std::numeric_limits<uint64_t>::max(), kLargest},
    };
    DevicePacketLink link(true, true, DevicePacketLink::Hooks{});
    for (const auto& [seconds, periodMs] : cases)
    {
        SCOPED_TRACE(seconds.value_or(0));
        const DeviceClientTestMode testMode(link, seconds, DeviceClientTestMode::Hooks{});
        EXPECT_EQ(testMode.getDurationTimerPeriodMs(), periodMs);
    }
}
} // namespace
} // namespace linqora::engine_device
