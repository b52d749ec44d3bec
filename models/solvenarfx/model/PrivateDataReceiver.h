#pragma once

// What the +FX's processor does with each realtime block the decoder cuts
// from the unit's stream: the latest LFO values, status bits, control
// inputs, gain reduction and bass-band samples for the editor's panels; the
// envelope, follower, trigger, LFO and gate samples of the waveform display,
// each times the processor's fade, to the processor's trace publisher; and
// the modulation pairs as the ranges of 48 slots, one per preset word, which
// each block accumulates.
//
// Threads: one block thread ("PrivateDataDecoder"; no allocation, no lock);
// the values may be read anywhere.

#include "editor/core/processor/RealtimeModulationStates.h"
#include "models/solvenar/model/bases/RealtimeScales.h"
#include "models/solvenarfx/model/RealtimeBlock.h"

#include <array>
#include <atomic>
#include <cstddef>
#include <cstdint>

namespace linqora::solvenarfx
{
class PrivateDataReceiver
{
public:
    using Block = usb_audio_packet_device2host_t;
    static constexpr int kModulationSlots = solvenar::RealtimeScales::kModulationSlots;
    static constexpr float kFullScale = solvenar::RealtimeScales::kFullScale;
    // The gate's level is a fraction of 2^31 below full.
    static constexpr double kGateScale = 2147483648.0;

    enum TraceChannel : int
    {
        kEnvelopeTrace = 0,
        kFollowerTrace = 1,
        kTriggerTrace = 2,
        kLfoTrace = 3, // 3 .. 5
        kGateTrace = 6,
    };
    static constexpr int kTraces = 7;

    explicit PrivateDataReceiver(editor_core::RealtimeModulationStates& modulationStates)
        : modulationStates(modulationStates)
    {
    }

    // One block; publishTrace(channel, sample) takes each trace's sample,
    // already times `scale` (the processor's fade).
    template <typename PublishTrace>
    void processBlock(const Block& block, float scale, PublishTrace&& publishTrace)
    {
        const auto publish = [&](int channel, float value) { publishTrace(channel, value * scale); };

        if (block.kind() == Block::kModulationKind)
        {
            storeLfoValues(block);
            for (int lfo = 0; lfo < Block::kLfos; ++lfo)
                publish(kLfoTrace + lfo, block.word(Block::kLfoOutputOffsets[lfo]) / kFullScale);
            addPairs(block);
        }
        else if (block.kind() == Block::kDynamicsKind)
        {
            storeDynamics(block);
            publish(kGateTrace, static_cast<float>(1.0 - block.longWord(Block::kGateOffset) / kGateScale));
        }

        storeCommon(block);
        publish(kEnvelopeTrace, block.word(Block::kEnvelopeOffset) / kFullScale);
        publish(kFollowerTrace, block.word(Block::kFollowerOffset) / kFullScale);
        // The trigger has a trace of its own: the gate's keeps the gate's levels.
        publish(kTriggerTrace, static_cast<float>(statusBits.load() & 1));
        modulationStates.accumulate();
    }

    int16_t getLfoValue(int lfo) const
    {
        return lfo >= 0 && lfo < Block::kLfos ? lfoValues[static_cast<size_t>(lfo)].load() : 0;
    }
    int16_t getStatusBits() const noexcept { return statusBits.load(); }
    uint16_t getControlInputLevel(int input) const
    {
        return input >= 0 && input < Block::kControlInputs ? controlInputs[static_cast<size_t>(input)].load() : 0;
    }
    int16_t getGainReduction() const noexcept { return gainReduction.load(); }
    int32_t getBassSample(int which) const
    {
        return which == 0 || which == 1 ? bassSamples[static_cast<size_t>(which)].load() : 0;
    }

private:
    // Kind 0.
    void storeLfoValues(const Block& block);
    void addPairs(const Block& block);
    // Kind 1.
    void storeDynamics(const Block& block);
    // Every kind: the status bits and the control inputs.
    void storeCommon(const Block& block);

    editor_core::RealtimeModulationStates& modulationStates;
    std::array<std::atomic<int16_t>, Block::kLfos> lfoValues{};
    std::atomic<int16_t> statusBits{0};
    std::array<std::atomic<uint16_t>, Block::kControlInputs> controlInputs{};
    std::atomic<int16_t> gainReduction{0};
    std::array<std::atomic<int32_t>, 2> bassSamples{};
};
} // namespace linqora::solvenarfx
