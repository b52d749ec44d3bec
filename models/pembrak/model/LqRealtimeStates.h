#pragma once

// What the editor animates from the unit's private data: each track's two
// LFO outputs, its trig light and the last value of each modulation source.
// The decoder's thread writes, the message thread reads and decays the trig
// lights (halved every 50 ms, 0 once at or below 0.01: the eighth tick after
// a trig).

#include "editor/core/processor/TrigLights.h"

#include <juce_events/juce_events.h>

#include <array>
#include <atomic>
#include <cstdint>

namespace linqora::pembrak
{
class LqRealtimeStates : public juce::Timer
{
public:
    static constexpr int kTracks = 13; // 12: the FX track
    static constexpr int kSourceTracks = 12;
    static constexpr int kTimerMs = 50;

    // The order of sourceValues.
    using Source = editor_core::RealtimeControllerSource;
    using enum editor_core::RealtimeControllerSource;

    LqRealtimeStates() { startTimer(kTimerMs); }
    ~LqRealtimeStates() override { stopTimer(); }

    void timerCallback() override { editor_core::decayTrigLights(trigActivity); }

    // LFO 1's output, then LFO 2's, as the unit's signed bytes.
    std::array<std::array<std::atomic<int8_t>, 2>, kTracks> lfoOutputs{};
    std::array<std::atomic<float>, kTracks> trigActivity{};
    std::array<std::array<std::atomic<float>, kSourceTracks>, kSources> sourceValues{};
};
} // namespace linqora::pembrak
