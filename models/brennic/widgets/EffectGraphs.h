#pragma once

#include "editor/widgets/HasHue.h"

#include <juce_gui_basics/juce_gui_basics.h>

namespace linqora::brennic
{
// The chorus amount as two ellipses that move apart as the value grows; at the
// maximum their centres lie 22 px apart.
class ChorusGraph : public juce::Component, public widgets::HasHue
{
public:
    ChorusGraph();

    // Repaints only when the value changed.
    void setValue(double newValue);
    void paint(juce::Graphics& g) override;

    double value = 0.0;
    double maximum = 127.0;
};

// The reverb decay as a wire-frame room in perspective, whose side grows with
// (value - offset) / span of 0.64 of the graph's smaller side. The owner writes
// value and, on a change, highlight = 1 (and fades it), then repaints.
class ReverbDecayGraph : public juce::Component, public widgets::HasHue
{
public:
    ReverbDecayGraph();

    void paint(juce::Graphics& g) override;
    // The room's twelve edges, centred in the area.
    void drawRoom(juce::Graphics& g, juce::Rectangle<int> area, juce::Colour colour) const;
    // The room's side in pixels for an area whose smaller side is `side`.
    float roomSide(float side) const;

    float highlight = 0.0f;
    double value = 0.0;
    double offset = 1.0;
    double span = 128.0;
};
} // namespace linqora::brennic
