/*
 * Cuts a rectangle into slices along one axis, working from the left or top. splitRectangleInto
 * measures first, summing fixed lengths, weights and gaps, then cuts the area in item order; the
 * two orientation helpers hand it the matching measure and cut, so one loop serves both axes. The
 * two short forms at the end only fill in an axis and a gap.
 */
#include "editor/widgets/LineLayout.h"

#include <algorithm>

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

void splitRectangleInto(juce::Rectangle<int> area, std::span<const SliceItem> items,
                        std::span<juce::Rectangle<int>> slices, internal::Orientation orientation, int gap)
{
    const auto extentOf = internal::getWidthOrHeightFunction(orientation);
    const auto remove = internal::getRemoveFunction(orientation);
    // A negative gap counts as 0. The sums are long long, so adding many lengths, or multiplying
    // the spare length by a weight below, does not overflow an int.
    const long long gapLength = std::max(0, gap);
    long long fixedLength = 0;
    long long weights = 0;
    for (const auto& item : items)
    {
        if (item.kind == SliceItem::fixed)
            fixedLength += std::max(0, item.length);
        else if (item.kind == SliceItem::proportional)
            weights += std::max(0, item.length);
    }
    const long long gaps = items.size() > 1 ? static_cast<long long>(items.size() - 1) * gapLength : 0;
    const long long spare = std::max(0LL, static_cast<long long>(extentOf(area)) - gaps - fixedLength);
    for (std::size_t i = 0; i < items.size(); ++i)
    {
        // Each item after the first drops a gap, also one of an unknown kind, whose slices entry
        // stays untouched.
        if (i > 0)
            remove(area, static_cast<int>(std::min<long long>(gapLength, extentOf(area))));
        const auto& item = items[i];
        if (item.kind == SliceItem::proportional)
        {
            // Truncating division: 101 px, a gap of 4 and a fixed 20 with weights 1 and 2 leave
            // 101 - 8 - 20 = 73, shared as 24 and 48, with 1 px unassigned.
            const long long share = weights > 0 ? spare * std::max(0, item.length) / weights : 0;
            slices[i] = remove(area, static_cast<int>(share));
        }
        else if (item.kind == SliceItem::fixed)
        {
            slices[i] = remove(area, std::max(0, item.length));
        }
    }
}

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
