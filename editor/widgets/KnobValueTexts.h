#pragma once

#include <juce_core/juce_core.h>

#include <functional>

namespace linqora::widgets
{
// The text of a signed 8.8 fixed-point number with two decimals (the
// foundation's rule, foundation/FixedPointText.h, in units of 256), shared by
// the high-resolution knobs, the sliders and the graphs. A non-zero value
// never reads as zero: magnitudes below 8 show at least one hundredth.
juce::String formatFixedPointValue(int value);

// The delay multipliers of the knobs that step through 128 of them: index 0
// is "Off", 1..15 are sixteenths up to 1, and from 16 on every 16 indices
// double the value in 16 equal steps, up to 128 at index 127. Three
// significant digits, rounded half up. Indices outside 0..127 are clamped.
extern const std::function<juce::String(double)> multiplierValueText;

// A gate length of 0..127 in the same steps, in multiples of the trig's own
// length: "Off", ".125", ".188" .. "128".
inline const std::function<juce::String(double)>& gateLengthToText = multiplierValueText;
} // namespace linqora::widgets
