#pragma once

#include "editor/widgets/LookAndFeelVostrel.h"

#include <juce_gui_basics/juce_gui_basics.h>

namespace linqora::widgets
{
// What the widgets read of the family's look-and-feel, also when a program
// draws them under another one: the hue palette entry of a hue (the family's
// own palette then), one colour of it, and the point height of small text
// (10 then).
const HueColours& hueColoursOf(const juce::Component& component, int hue);
// Colour `index` of the hue's entry: 0 the bright one, 1 medium, 2 dim, and
// 3 (or any other index) the dark background shade.
juce::Colour hueColourOf(const juce::Component& component, int hue, int index);
float fontPointHeightOf(juce::Component& component);
} // namespace linqora::widgets
