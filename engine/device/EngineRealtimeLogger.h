#pragma once

// EngineRealtimeLogger: the audio thread's way to log. The audio thread pushes
// small fixed-size entries into a lock-free single-producer single-consumer
// ring; a message-thread timer drains the ring every two seconds and writes
// the lines to the process logger. A full ring drops entries.

#include <juce_events/juce_events.h>

#include <array>
#include <atomic>
#include <cstdint>

namespace linqora::engine_device
{
struct RealtimeLogEntry
{
    enum Kind : uint8_t
    {
        nothing = 0,
        message = 1,       // a = message code
        latencyResult = 2, // a = number in the series from 0, c = samples
        seriesResults = 3, // a = minimum, b = maximum, c = range
        strangeCallback = 4, // a = frames, b = channels from the unit, c = channels to it
        rearmFailed = 5      // a = buffer index, b = the system's error number
    };

    int32_t a = 0;
    int32_t b = 0;
    int32_t c = 0;
    uint8_t kind = nothing;
};

class EngineRealtimeLogger : public juce::Timer
{
public:
    enum MessageCode : int32_t
    {
        unexpectedInputSignal = 0,
        measurementTimeout = 1,
        measurementGivenUp = 2,
        tooMuchSpread = 3,
        clientOutputTimeout = 4,
        clientOutputNotificationReset = 5,
        inputNotificationReset = 6
    };

    static constexpr int kCapacity = 1025; // one slot stays free
    static constexpr int kTimerPeriodMs = 2000;

    EngineRealtimeLogger() = default;
    ~EngineRealtimeLogger() override { stopTimer(); }

    // Audio thread only. False when the ring is full and the entry was dropped.
    bool push(const RealtimeLogEntry& entry) noexcept;
    bool pushMessage(int32_t code) noexcept { return push(RealtimeLogEntry{code, 0, 0, RealtimeLogEntry::message}); }

    // Message thread only: logs every pending entry.
    void timerCallback() override;

    int getNumPending() const noexcept;

private:
    static void log(const RealtimeLogEntry& entry);

    std::array<RealtimeLogEntry, kCapacity> entries{};
    std::atomic<int> readIndex{0};
    std::atomic<int> writeIndex{0};
};
} // namespace linqora::engine_device
