#pragma once

// The steps a header's layout is made of: a strip cut off one side of what
// is left, never wider than that and never of a negative width, so that a
// squeezed header gives its last items nothing rather than less.

#include <juce_graphics/juce_graphics.h>

#include <algorithm>

namespace linqora::editor_window
{
inline juce::Rectangle<int> takeLeft(juce::Rectangle<int>& area, int n)
{
    return area.removeFromLeft(std::clamp(n, 0, std::max(area.getWidth(), 0)));
}

inline juce::Rectangle<int> takeRight(juce::Rectangle<int>& area, int n)
{
    return area.removeFromRight(std::clamp(n, 0, std::max(area.getWidth(), 0)));
}
} // namespace linqora::editor_window
