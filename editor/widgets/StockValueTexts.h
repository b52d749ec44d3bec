#pragma once

#include <juce_graphics/juce_graphics.h>

#include <functional>

namespace linqora::widgets
{
// Value presenters that panels copy into the knobs and selectors showing a
// parameter; each is one constant of the program. Values are truncated to
// whole numbers first.

// 2 to the power of (value modulo 12, signed as the value): "1", "2", "4" ..
// "512", then "1k" and "2k"; a negative power reads "0".
extern const std::function<juce::String(double)> powerOfTwoText;

// One of three icons by value / 12 (0..11, 12..23, 24..35); an empty path for
// any other group. Each call decodes a fresh path.
extern const std::function<juce::Path(double)> valueGroupIcon;

// value * 100 / 64, truncated: 64 reads "100", 127 reads "198".
extern const std::function<juce::String(double)> percentOf64Text;
} // namespace linqora::widgets
