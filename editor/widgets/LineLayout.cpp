#include "editor/widgets/LineLayout.h"

namespace linqora::vostrel
{
namespace internal
{
WidthOrHeightFunction getWidthOrHeightFunction(Orientation orientation)
{
    if (orientation == Orientation::horizontal)
        return [](const juce::Rectangle<int>& r) { return r.getWidth(); };
    return [](const juce::Rectangle<int>& r) { return r.getHeight(); };
}

RemoveFunction getRemoveFunction(Orientation orientation)
{
    if (orientation == Orientation::horizontal)
        return [](juce::Rectangle<int>& r, int length) { return r.removeFromLeft(length); };
    return [](juce::Rectangle<int>& r, int length) { return r.removeFromTop(length); };
}
} // namespace internal

void layoutSlices(juce::Rectangle<int> area, const std::array<SliceItem, 3>& items,
                  std::array<juce::Rectangle<int>, 3>& slices)
{
    layoutSlicesAlong(internal::Orientation::horizontal, area, items, slices);
}

void splitRectangle(juce::Rectangle<int> area, const std::array<SliceItem, 3>& items,
                    std::array<juce::Rectangle<int>, 3>& slices)
{
    splitRectangle(area, items, slices, internal::Orientation::horizontal, 4);
}
} // namespace linqora::vostrel
