#pragma once

// What the editor animates from a second-generation unit's private data:
// each track's 16-bit value and its three LFO outputs, the packets' shared
// 16-bit value, each track's trig light and the last value of each of its
// six controller sources. The decoder's thread writes every field whole with
// an atomic store, the message thread reads them without a lock.
//
// The 50 ms timer (message thread) decays the trig lights (halved each tick,
// 0 once at or below 0.01) and writes the log lines the decoder's thread
// leaves to it: that thread must not wait on the log file.

#include "editor/core/processor/ResynchronisationLog.h"
#include "editor/core/processor/TrigLights.h"

#include <juce_events/juce_events.h>

#include <array>
#include <atomic>
#include <cstdint>

namespace linqora::quillon2
{
class LqRealtimeStates : public juce::Timer
{
public:
    static constexpr int kTracks = 16;
    static constexpr int kLfos = 3;
    static constexpr int kTimerMs = 50;

    // The order of sourceValues.
    using Source = editor_core::RealtimeControllerSource;
    using enum editor_core::RealtimeControllerSource;

    LqRealtimeStates() { startTimer(kTimerMs); }
    ~LqRealtimeStates() override { stopTimer(); }

    void timerCallback() override;

    // Decoder thread: the packets' counters had a gap and the decoder has
    // found its way back; the next tick logs it.
    void reportResynchronisation() noexcept { resynchronisations.report(); }

    // Tracks 1..8 or 9..16 from each packet's half.
    std::array<std::atomic<uint16_t>, kTracks> trackValues{};
    // LFO 1's output, LFO 2's, LFO 3's.
    std::array<std::array<std::atomic<uint8_t>, kLfos>, kTracks> lfoOutputs{};
    // The 16-bit value every packet carries beside the tracks'.
    std::atomic<uint16_t> packetValue{0};
    std::array<std::atomic<float>, kTracks> trigActivity{};
    // Per source and track: the byte / 127; pitch bend (byte - 64) / 127,
    // key tracking byte × 16 / 127.
    std::array<std::array<std::atomic<float>, kTracks>, kSources> sourceValues{};

private:
    editor_core::ResynchronisationLog resynchronisations;
};
} // namespace linqora::quillon2
