#pragma once

// What the Solvenar's processor does with each realtime status frame the
// decoder cuts from the unit's stream: thirteen live values for the editor's
// panels and the frame's counter; the envelope, follower, trigger and LFO
// samples of the waveform display, each times the processor's fade, to the
// processor's trace publisher; and the modulation reports as the ranges of
// 48 slots, one per device number, which each frame accumulates.
//
// Threads: one frame thread ("PrivateDataDecoder"; no allocation, no lock);
// the values may be read anywhere.

#include "editor/core/processor/RealtimeModulationStates.h"
#include "models/solvenar/model/RealtimeFrame.h"
#include "models/solvenar/model/bases/RealtimeScales.h"

#include <array>
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <iterator>

namespace linqora::solvenar
{
class PrivateDataReceiver
{
public:
    using Frame = usb_audio_packet_device2host_t;
    static constexpr int kRealtimeValues = 13;
    static constexpr int kModulationSlots = RealtimeScales::kModulationSlots;
    static constexpr float kFullScale = RealtimeScales::kFullScale;

    // Which realtime value each field of the frame feeds.
    enum RealtimeValue : int
    {
        kFollowerValue = 0,
        kEnvelopeValue = 1,
        kLfoValue = 2,
        kStatusValue = 5,
        kSpareValue = 6,          // 6 and 7
        kControlInputValue = 8,   // 8 .. 11: CV A, CV B, expression A, expression B
    };
    // The traces' channels in the trace group.
    enum TraceChannel : int
    {
        kEnvelopeTrace = 0,
        kFollowerTrace = 1,
        kTriggerTrace = 2,
        kLfoTrace = 3,
    };
    static constexpr int kTraces = 4;

    explicit PrivateDataReceiver(editor_core::RealtimeModulationStates& modulationStates)
        : modulationStates(modulationStates)
    {
    }

    // One frame; publishTrace(channel, sample) takes each trace's sample,
    // already times `fade`.
    template <typename PublishTrace>
    void processFrame(const Frame& frame, float fade, PublishTrace&& publishTrace)
    {
        storeValues(frame);
        const float traces[kTraces] = {
            frame.word(Frame::kEnvelopeOffset) / kFullScale * fade,
            frame.word(Frame::kFollowerOffset) / kFullScale * fade,
            static_cast<float>(frame.status() & 1) * fade,
            frame.word(Frame::kLfoOutputOffset) / kFullScale * fade,
        };
        for (int channel = 0; channel < static_cast<int>(std::size(traces)); ++channel)
            publishTrace(channel, traces[channel]);
        addReports(frame);
    }

    int16_t getRealtimeValue(int index) const
    {
        return index >= 0 && index < kRealtimeValues ? realtimeValues[static_cast<size_t>(index)].load() : 0;
    }
    uint32_t getFrameCounter() const noexcept { return frameCounter.load(); }

private:
    void storeValues(const Frame& frame);
    // The reports' amounts on their slots, then the frame's ranges.
    void addReports(const Frame& frame);

    editor_core::RealtimeModulationStates& modulationStates;
    std::array<std::atomic<int16_t>, kRealtimeValues> realtimeValues{};
    std::atomic<uint32_t> frameCounter{0};
};
} // namespace linqora::solvenar
