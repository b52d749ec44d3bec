#pragma once

// Where a pop-up goes beside the area that opened it: the rule the call-out
// box and the quick modal share. Each side of the target area (below,
// right, left, above, in that order) gives a line along which the pop-up's
// centre may slide with its near edge (border - arrow) past that side; the
// side whose line, kept inside the available area, comes nearest the
// target's centre wins, and a line that lies wholly outside the area counts
// 1000 more.

#include <juce_gui_basics/juce_gui_basics.h>

namespace linqora::widgets
{
struct PopupPlacement
{
    juce::Rectangle<int> bounds;
    // The middle of the chosen side of the target area.
    juce::Point<float> targetPoint;
};

// `border` and `arrow` as the pop-up sees them (already scaled).
PopupPlacement placeBesideTarget(juce::Rectangle<int> targetArea, juce::Rectangle<int> availableArea, int width,
                                 int height, float border, float arrow);
} // namespace linqora::widgets
