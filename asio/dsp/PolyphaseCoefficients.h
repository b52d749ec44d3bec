#pragma once

// The resampler's coefficient table: the polyphase decomposition of one
// 1057-tap low-pass prototype at 32 times the input rate into 33 phases of
// 33 taps. Row r holds phase r at the even positions and phase r + 1 at the
// odd ones, so one row feeds both ends of the linear interpolation between
// adjacent phases; phase 32 is phase 0 one tap later. Every phase sums to
// about 67.40 million: 2^26 is unity, a gain of 1.0043.
// Written by scripts/design_polyphase_table.py, which the build never runs.

#include <cstdint>

namespace linqora::asio_dsp
{
inline constexpr int kPolyphaseRows = 32;
inline constexpr int kPolyphaseTaps = 33;
inline constexpr int kPolyphaseRowLength = 2 * kPolyphaseTaps;

extern const int32_t kPolyphaseCoefficients[kPolyphaseRows][kPolyphaseRowLength];

// The table widened to 64 bits for the multiply-accumulate, filled on the
// first call (the driver makes it in its constructor, resamplerInit makes
// sure of it) and read-only after; later calls only return it.
const int64_t* prepareCoefficientTable();
} // namespace linqora::asio_dsp
