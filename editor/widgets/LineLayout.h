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
#include <span>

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

// Fills `slices` with one rectangle per item, in order along the axis, with
// `gap` pixels dropped between neighbouring items. What the fixed items and
// the gaps leave over is shared by the proportional ones by weight
// (truncated, so a remainder stays unassigned at the end); when the fixed
// items and gaps take it all, or no weight is given, the proportional slices
// are empty, never negative, and a fixed slice is cut where the area ends.
// `slices` holds at least as many rectangles as there are items.
void splitRectangleInto(juce::Rectangle<int> area, std::span<const SliceItem> items,
                        std::span<juce::Rectangle<int>> slices, internal::Orientation orientation, int gap);

template <std::size_t N>
void splitRectangle(juce::Rectangle<int> area, const std::array<SliceItem, N>& items,
                    std::array<juce::Rectangle<int>, N>& slices, internal::Orientation orientation, int gap)
{
    splitRectangleInto(area, items, slices, orientation, gap);
}

// The kit rows' form: three slices side by side, 4 px apart.
void splitRectangle(juce::Rectangle<int> area, const std::array<SliceItem, 3>& items,
                    std::array<juce::Rectangle<int>, 3>& slices);

// The same without gaps.
template <std::size_t N>
void layoutSlicesAlong(internal::Orientation orientation, juce::Rectangle<int> area,
                       const std::array<SliceItem, N>& items, std::array<juce::Rectangle<int>, N>& slices)
{
    splitRectangle(area, items, slices, orientation, 0);
}

// The panels' form: three slices, side by side.
void layoutSlices(juce::Rectangle<int> area, const std::array<SliceItem, 3>& items,
                  std::array<juce::Rectangle<int>, 3>& slices);
} // namespace linqora::vostrel
