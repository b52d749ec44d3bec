#pragma once

// LatencyMeasurer: measures the unit's audio round trip from the audio thread.
// The buffer switch sends a pulse command to the unit in the private data of
// one output buffer; the measurer counts the samples until a full-scale sample
// comes back on any input. Five agreeing results end a series; its median is
// the latency. Log lines go through the realtime logger, never synchronously.
//
// Nothing here allocates or locks once constructed: the results live in a
// fixed array of five.

#include "engine/device/EngineRealtimeLogger.h"
#include "foundation/ProductTypes.h"

#include <juce_events/juce_events.h>

#include <array>
#include <atomic>
#include <cstdint>
#include <functional>

namespace linqora::engine_device
{
class LatencyMeasurer : public juce::ChangeBroadcaster
{
public:
    enum State : int32_t
    {
        ready = 0,
        waiting = 1,
        timedOut = 2,
        fire = 3,
        listening = 4,
        detected = 5
    };

    static constexpr int kMeasurementsWanted = 5;
    static constexpr int kMaxRestarts = 10;
    static constexpr int kMaxTimeouts = 10;
    // A unit that keeps sending loud audio while it is measured would start
    // the series again for ever and never be announced: after this many new
    // series the measurement gives up as it does when nothing answers.
    static constexpr int kMaxUnexpectedSignals = 10;
    static constexpr int kPulseGapMs = 100;
    static constexpr double kAnswerTimeoutMs = 1000.0;
    static constexpr int kMaxInputSlots = static_cast<int>(foundation::kMaxInputChannels);

    // The clock is the 32-bit millisecond counter; tests give their own.
    explicit LatencyMeasurer(EngineRealtimeLogger* logger, std::function<uint32_t()> millisecondCounter = {});

    // Begins a new series after delayMs; resets the counters. The done flag
    // falls last, so a series may begin while the audio thread streams: it
    // touches nothing here while done is set.
    void start(uint32_t delayMs);
    // A series after one the unit drowned in its own audio: as start, but
    // the first unexpected signal ends it (silently: the first series said
    // it gave up), so that a unit that still plays loses only a few buffers
    // of its input each time the slave tries again.
    void retry(uint32_t delayMs);
    // Ends a retry that runs at once, without a result and as drowned out
    // as the series before it (audio thread; nothing when no retry runs).
    void abandonRetry();
    // Begins the series again, keeping the counters and the deadline.
    void restart();
    // One audio buffer: inputs are the 42 input slots. False only when the
    // series was started again because the unit sends real audio.
    bool process(const float* const* inputs, uint32_t channels, uint32_t frames);
    void updateDone();

    // Called by the buffer switch once it has written the pulse.
    void pulseSent(double pulseTimeMs, uint32_t frames);

    bool isDone() const noexcept { return done.load(std::memory_order_acquire); }
    int32_t getMedian() const noexcept { return median.load(std::memory_order_acquire); }
    int32_t getState() const noexcept { return state.load(std::memory_order_acquire); }
    int32_t getRestarts() const noexcept { return restarts.load(); }
    int32_t getTimeouts() const noexcept { return timeouts.load(); }
    int32_t getUnexpectedSignals() const noexcept { return unexpectedSignals.load(); }
    // The running or last series is a retry (see retry).
    bool isRetrying() const noexcept { return retrying.load(std::memory_order_acquire); }
    // The series holds all its results, so its median is a measurement
    // (audio thread).
    bool hasAllResults() const noexcept { return numResults >= measurementsWanted; }
    // No latency could be measured: the unit never answered, or never stopped
    // sending audio loud enough to hide the answer.
    bool gaveUp() const noexcept
    {
        return timeouts.load() >= kMaxTimeouts || drownedOut.load();
    }
    // The series ended because the unit never stopped sending audio loud
    // enough to hide the answer (worth trying again once it may be quiet).
    bool wasDrownedOut() const noexcept { return drownedOut.load(); }
    uint32_t now() const { return clock(); }

private:
    void push(const RealtimeLogEntry& entry) noexcept;
    bool deadlinePassed() const;
    // Resets the series and its counters, the done flag last.
    void begin(uint32_t delayMs);

    EngineRealtimeLogger* logger;
    std::function<uint32_t()> clock;
    const int32_t measurementsWanted = kMeasurementsWanted;
    std::array<int32_t, kMeasurementsWanted> results{};
    int numResults = 0;
    std::atomic<bool> done{false};
    std::atomic<int32_t> median{0};
    std::atomic<int32_t> restarts{0};
    std::atomic<int32_t> timeouts{0};
    std::atomic<int32_t> unexpectedSignals{0};
    std::atomic<bool> drownedOut{false};
    // New series an unexpected signal may start before the measurement gives
    // up; none in a retry, which also gives up without a message.
    int32_t unexpectedSignalLimit = kMaxUnexpectedSignals;
    std::atomic<bool> retrying{false};
    int32_t sampleCount = 0;
    int32_t result = 0;
    double pulseTime = 0.0;
    uint32_t deadline = 0;
    const int32_t maximumSpread = 0;
    std::atomic<int32_t> state{waiting};
};
} // namespace linqora::engine_device
