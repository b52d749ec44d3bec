#pragma once

// What the two sample tables draw alike: the look-and-feel's list colours,
// the cell font, the hairline between cells, and the number parsing of a
// dropped sample's key.

#include <juce_gui_basics/juce_gui_basics.h>

namespace linqora::torvasse
{
// LookAndFeelVostrel's list colours.
enum SampleTableColourIds
{
    sampleRowEvenColourId = 0x2001030,
    sampleRowOddColourId = 0x2001031,
    sampleRowSelectedColourId = 0x2001033,
    sampleCellTextColourId = 0x2001034,
    sampleCellSelectedTextColourId = 0x2001035,
};

// "Grotesk Text 55" at a point height of 10.
const juce::Font& cellFont();

// A one-pixel line at the cell's right edge, black at alpha 0.2.
void drawCellSeparator(juce::Graphics& g, int width, int height);

// Leading blanks skipped, an optional sign, then decimal digits up to the
// first other character, kept to their low 32 bits; 0 without a digit. A
// sample's hash is a 32-bit word that may read negative as an int.
int parseLow32(const juce::String& text);
} // namespace linqora::torvasse
