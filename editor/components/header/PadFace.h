#pragma once

// The face the family's MIDI pads share: a rounded outline, filled white and
// translucent while the pad is pressed (under the pointer and held, or lit by
// its notes), empty otherwise. Each model's pad draws its own texts over it
// in the colour the face answers. Message thread, as any paint.

#include <juce_gui_basics/juce_gui_basics.h>

namespace linqora::editor_components
{
constexpr juce::uint32 kPadPressedFill = 0x80F0F0F0u;
constexpr juce::uint32 kPadPressedLine = 0xFFF0F0F0u;
constexpr juce::uint32 kPadIdleFill = 0x00000000u;
constexpr juce::uint32 kPadIdleLine = 0xFF646464u;

// Fills and outlines the pad inside `padBounds` (the pad's own bounds, from
// 0, 0) one pixel in; answers the colour for its texts, the outline's.
juce::Colour paintPadFace(juce::Graphics& g, juce::Rectangle<int> padBounds, bool pressed);
} // namespace linqora::editor_components
