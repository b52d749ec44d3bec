#pragma once

// What the family's realtime intakes share with the processor base, which
// include nothing of an audio processor: the unit reports the modulation of
// 48 slots, and its traces and amounts are 16-bit full scale.

namespace linqora::solvenar
{
struct RealtimeScales
{
    static constexpr int kModulationSlots = 48;
    static constexpr float kFullScale = 32767.0f;
};
} // namespace linqora::solvenar
