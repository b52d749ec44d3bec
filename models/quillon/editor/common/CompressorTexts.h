#pragma once

// The read-out of the Quillon compressor's makeup gain, which more than one
// editor shows.

#include <juce_core/juce_core.h>

namespace linqora::quillon
{
// Position 0..127 (truncated, clamped) as 0..24 dB in tenths: position x 24
// / 127 rounded to one decimal, without trailing zeros, then " dB" ("0 dB",
// "0.2 dB", "12.9 dB", "24 dB").
juce::String makeupGainText(double position);
} // namespace linqora::quillon
