#pragma once

// Cutting a row of slices off a rectangle along one axis: each slice has a
// fixed length or a weight in the length the fixed slices leave over. The
// panels place their columns of controls with it.

#include <juce_graphics/juce_graphics.h>

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>

namespace linqora::vostrel
{
namespace internal
{
enum class Orientation
{
    horizontal,
    vertical
};

using WidthOrHeightFunction = std::function<int(const juce::Rectangle<int>&)>;
using RemoveFunction = std::function<juce::Rectangle<int>(juce::Rectangle<int>&, int)>;

// The rectangle's extent along the axis.
WidthOrHeightFunction getWidthOrHeightFunction(Orientation orientation);
// Cuts a slice of the given length (at most the rectangle's extent) from the
// start side (left or top), shrinking the rectangle.
RemoveFunction getRemoveFunction(Orientation orientation);
} // namespace internal

struct SliceItem
{
    enum Kind : std::uint8_t
    {
        fixed = 0,
        proportional = 1
    };

    int length = 0;
    // Any other kind gets no slice and takes no length.
    std::uint8_t kind = fixed;
};

// Fills `slices` with one rectangle per item, in order along the axis. What
// the fixed items leave over is shared by the proportional ones by weight
// (truncated); when the fixed items take it all, or no weight is given, the
// proportional slices are empty.
template <std::size_t N>
void layoutSlicesAlong(internal::Orientation orientation, juce::Rectangle<int> area,
                       const std::array<SliceItem, N>& items, std::array<juce::Rectangle<int>, N>& slices)
{
    const auto extentOf = internal::getWidthOrHeightFunction(orientation);
    const auto remove = internal::getRemoveFunction(orientation);
    long long fixedLength = 0;
    long long weights = 0;
    for (const auto& item : items)
    {
        if (item.kind == SliceItem::fixed)
            fixedLength += std::max(0, item.length);
        else if (item.kind == SliceItem::proportional)
            weights += std::max(0, item.length);
    }
    const long long spare = std::max(0LL, static_cast<long long>(extentOf(area)) - fixedLength);
    for (std::size_t i = 0; i < N; ++i)
    {
        const auto& item = items[i];
        if (item.kind == SliceItem::proportional)
        {
            const long long share = weights > 0 ? spare * std::max(0, item.length) / weights : 0;
            slices[i] = remove(area, static_cast<int>(share));
        }
        else if (item.kind == SliceItem::fixed)
        {
            slices[i] = remove(area, std::max(0, item.length));
        }
    }
}

// The panels' form: three slices, side by side.
void layoutSlices(juce::Rectangle<int> area, const std::array<SliceItem, 3>& items,
                  std::array<juce::Rectangle<int>, 3>& slices);
} // namespace linqora::vostrel
