#pragma once

// What the editor animates from the Marrowin's private data, per track:
// LFO 1's and LFO 2's outputs, the voices playing, a trigger level that the
// filter envelope lights, and the last value of each of the five input
// sources. The decoder's thread writes every field whole with an atomic
// store, the message thread reads them without a lock.
//
// The 50 ms timer (message thread) decays the trigger levels (halved each
// tick, 0 once at or below 0.01) and writes the log lines the decoder's
// thread leaves to it.

#include "editor/core/processor/ResynchronisationLog.h"
#include "editor/core/processor/TrigLights.h"

#include <juce_events/juce_events.h>

#include <array>
#include <atomic>
#include <cstdint>

namespace linqora::marrowin
{
class LqRealtimeStates : public juce::Timer
{
public:
    static constexpr int kTracks = 4;
    static constexpr int kLfos = 2;
    static constexpr int kTimerMs = 50;

    // The order of sourceValues: the editor core's, up to breath (the
    // Marrowin has no key tracking source).
    using Source = editor_core::RealtimeControllerSource;
    using enum editor_core::RealtimeControllerSource;
    static constexpr int kInputSources = kBreath + 1;

    LqRealtimeStates() { startTimer(kTimerMs); }
    ~LqRealtimeStates() override { stopTimer(); }

    void timerCallback() override;

    // Decoder thread: the packets' sequence had a gap and the decoder has
    // found its way back; the next tick logs it.
    void reportResynchronisation() noexcept { resynchronisations.report(); }

    // LFO 1's output, then LFO 2's, as the unit's signed bytes.
    std::array<std::array<std::atomic<int8_t>, kLfos>, kTracks> lfoOutput{};
    // 1 when the unit reports the track's filter envelope, then decaying.
    std::array<std::atomic<float>, kTracks> triggerLevel{};
    // Bit v: voice v plays on the track.
    std::array<std::atomic<uint8_t>, kTracks> voiceMask{};
    // Per source and track, -1..1: the byte / 127, pitch bend (byte - 64) / 127.
    std::array<std::array<std::atomic<float>, kTracks>, kInputSources> sourceValues{};

private:
    editor_core::ResynchronisationLog resynchronisations;
};
} // namespace linqora::marrowin
