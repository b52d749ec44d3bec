#pragma once

#include "editor/widgets/LookAndFeelVostrel.h"

#include <juce_gui_basics/juce_gui_basics.h>

namespace linqora::widgets
{
// What the widgets read of the family's look-and-feel, also when a program
// draws them under another one: the hue palette entry of a hue (the family's
// own palette then) and the point height of small text (10 then).
const HueColours& hueColoursOf(const juce::Component& component, int hue);
float fontPointHeightOf(juce::Component& component);
} // namespace linqora::widgets
