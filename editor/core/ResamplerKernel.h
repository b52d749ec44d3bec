#pragma once

// The audio streams' interpolation kernel: 32 phases of 33 taps, tap 16 being
// the sample at the read position's integer part. Each tap holds two
// coefficients, its phase's and the next phase's (phase 31's next is phase 0
// one tap later), so the resampler blends linearly between adjacent phases.
// Every row sums to 1 / kResamplerGain. The table is made by
// scripts/make-resampler-kernel.py; any 33-tap, 32-phase low-pass kernel
// with these properties serves.

namespace linqora::editor_core
{
inline constexpr int kResamplerPhases = 32;
inline constexpr int kResamplerTaps = 33;
// The product loops run four taps at a time; taps 33..35 are zero.
inline constexpr int kResamplerPaddedTaps = 36;
// Samples before the read position that the kernel reaches (taps 0..15).
inline constexpr int kResamplerTapsBefore = 16;
// The factor the blended products are multiplied by.
inline constexpr double kResamplerGain = 31.8613;

extern const double kResamplerKernel[kResamplerPhases][kResamplerTaps][2];
} // namespace linqora::editor_core
