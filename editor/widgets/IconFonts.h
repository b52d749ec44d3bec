#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace linqora::widgets
{
// The two icon fonts the widgets draw their symbols with, both built into the
// program: FontAwesome (its arrows at U+F077, U+F078, U+F106 and U+F107 among
// others) and the family's own FontVostrel, whose characters are plain letters
// and signs ("k" a low-pass curve, "X" a sine wave, "s" a bin, "M" a sample
// file, ...; the outlines are in resources/icon-font). Each typeface is made
// once, on first use, and lives until the process ends.

// A font on FontAwesome: JUCE's default font options, then the height.
juce::Font getFontAwesome(float height);

// The same on FontVostrel.
juce::Font getVostrelIconFont(float height);

// Draws `glyphs` in `font`, centred in the square of side `size` (whole
// pixels) whose left edge is x and top edge 0, without an ellipsis.
void drawIconGlyph(juce::Graphics& g, int x, float size, const juce::String& glyphs, const juce::Font& font);
} // namespace linqora::widgets
