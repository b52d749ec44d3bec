#pragma once

// The dark fills behind the halves of the models' envelope panels: the upper
// half holds the envelope, the lower half (where a panel has one) the filter.
// Both rectangles start 8 px in from the left and right edges; neither is
// ever negative in size.

#include <juce_gui_basics/juce_gui_basics.h>

namespace linqora::editor_components
{
struct EnvelopeFills
{
    juce::Rectangle<int> upper;
    juce::Rectangle<int> lower;
};

// For a panel of width x height. A half is the height halved, rounded as
// juce::roundToInt does (halves to even); each fill is 4 px taller than that
// half less its 16 px margin, the lower one starting 4 px below the middle.
EnvelopeFills envelopeFillsFor(int width, int height);

enum class EnvelopeHalves
{
    upperOnly,
    both
};

// Fills the panel's upper fill, and with both halves its lower one too, in
// the dark (fourth) colour of the hue's palette entry.
void paintEnvelopeFills(juce::Graphics& g, juce::Component& panel, int hue, EnvelopeHalves halves);

// The fill behind an LFO panel's left column (waveform buttons, graph and
// trigger row): 8 px in from the top and left, as wide as the panel less its
// margins but at most 168 px, down to 8 px above the bottom; never negative.
juce::Rectangle<int> lfoColumnFillFor(int width, int height);

// Fills that rectangle of the panel in the dark (fourth) colour of the hue's
// palette entry.
void paintLfoColumnFill(juce::Graphics& g, juce::Component& panel, int hue);

// The base-width filter panels' fill: the whole panel less its 8 px margin on
// every side, never negative in size.
juce::Rectangle<int> baseWidthFilterFillFor(int width, int height);

// Fills it in the dark (fourth) colour of the hue's palette entry; a hue past
// the palette's last entry takes that entry.
void paintBaseWidthFilterFill(juce::Graphics& g, juce::Component& panel, int hue);
} // namespace linqora::editor_components
