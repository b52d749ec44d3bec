#pragma once

// DeviceClientTestMode: the unattended run of a slave started in test mode,
// owned by the device client (only in test mode) and called from its hooks.
// Instead of serving an editor, the buffer switch plays a quiet tone and
// judges every callback against the stream's schedule; the packet link runs
// without clients and carries numbered test packets, at a high pace
// (one more per completed write) and a sporadic one in turns; a pipe check
// ends the run when either direction stops moving, and so may a duration.
// The verdict ("Tests succeeded" or "Tests failed!") becomes the exit code.
//
// Threads: testModeBufferSwitch runs on the driver's audio thread and alone
// touches the timing and the tone (no allocation, no lock, no logging);
// the timers' calls and the verdict run on the message thread; test packets
// are queued from the message thread and from the driver's write completions,
// so their counters are atomic.

#include "engine/device/DevicePacketLink.h"

#include <atomic>
#include <cstdint>
#include <functional>
#include <optional>

namespace linqora::engine_device
{
class DeviceClientTestMode
{
public:
    // The longest input transfer the driver makes (its performance mode: 1 to
    // 5 ms per transfer); a callback may come this much more than a period
    // behind the stream's schedule.
    static constexpr double kLongestDriverTransferMs = 5.0;
    static constexpr int kInitialTestPackets = 15;
    static constexpr int kPipeCheckPeriodMs = 1000;
    static constexpr int kTestPacketPeriodMs = 10;
    static constexpr int kTestPacePeriodMs = 10000;

    struct Hooks
    {
        // Ends the run: the client closes (which asks for the verdict) and quits.
        std::function<void()> endTest;
    };

    // The link belongs to the client and outlives this object.
    DeviceClientTestMode(DevicePacketLink& link, std::optional<uint64_t> durationSeconds, Hooks hooks);

    // When the client starts: the link runs without clients and gets its
    // first full-length packets.
    void start();
    // The duration timer's period (clamped to the largest timer period); none
    // when the run has no duration.
    std::optional<int> getDurationTimerPeriodMs() const noexcept;

    // Audio thread. The period is that of the buffer size at the first call.
    void testModeBufferSwitch(double nowMs, uint32_t bufferSize, uint32_t numFrames, uint32_t numOutputs,
                              float* const* outputs) noexcept;
    // A write of the link completed: at high pace another test packet follows
    // every packet (not the zero-length writes).
    void onAsyncWriteCompleted(const void* context);

    // Queues one test packet, of full length or of random length.
    void enqueueTestPacket(bool randomLength);
    // The writer's random lengths: 4..4094 from a 48-bit linear congruential
    // generator (that of drand48) starting at state 1.
    static uint32_t nextRandomTestLength(uint64_t& state) noexcept;

    // The client's timers 5 to 8.
    void onPipeCheckTimer();
    void onTestPaceTimer();
    void onTestDurationTimer();

    // Logs the verdict and returns the exit code: 0, or -1 after a late
    // callback or a stopped pipe.
    int runTestReport(uint32_t callbacks, uint32_t bufferSize) const;

    bool isHighPace() const noexcept { return highPace.load(); }
    uint32_t getFailedCallbacks() const noexcept { return failedCallbacks.load(); }

private:
    DevicePacketLink& link;
    const std::optional<uint64_t> durationSeconds;
    Hooks hooks;

    std::atomic<bool> highPace{true};
    std::atomic<uint32_t> failedCallbacks{0};
    std::atomic<uint16_t> testPacketCounter{0};
    std::atomic<uint64_t> randomState{1};
    // The pipe check's counts at its last tick (message thread).
    uint32_t pipeCheckTx = 0;
    uint32_t pipeCheckRx = 0;
    // A pipe check found a pipe stopped: the run has failed (message thread).
    bool pipeStopped = false;
    // The audio thread's timing and tone.
    double maxWaitMs = 0.0;
    bool firstTestCallback = true;
    double previousCallbackMs = 0.0;
    double allowedGapMs = 0.0;
    double testPeriodMs = 0.0;
    double scheduleOffsetMs = 0.0;
    uint64_t testCallbacks = 0;
    double tonePhase = 0.0;
};
} // namespace linqora::engine_device
