#pragma once

#include "editor/widgets/GraphShapes.h"
#include "editor/widgets/HasHue.h"

#include <juce_gui_basics/juce_gui_basics.h>

namespace linqora::widgets
{
// The LFO panels' picture of the waveform: two cycles side by side, with an
// optional start-phase marker and an optional dot that follows the live LFO
// position. The inner graph draws the waveform; the visualizer puts the dot on
// top. The panel writes the settings into the inner graph, calls its
// updatePath, and feeds the live position through setCurrentValue.
class LFOVisualizer : public juce::Component, public juce::SettableTooltipClient, public HasHue
{
public:
    class InternalGraph : public juce::Component, public HasHue
    {
    public:
        InternalGraph();

        void paint(juce::Graphics& g) override;
        void resized() override;
        void setHue(int newHue) override;

        // Rebuilds the waveform from the settings and fits it into the graph
        // with a 2 px inset; the panel calls it after writing the settings.
        void updatePath();

        LfoSettings settings;
        // In pixels of this graph.
        juce::Path waveformPath;
        bool showPhaseMarker = false;
        bool showGrid = true;
        juce::Colour dim;
        juce::Colour dark;
        juce::PathStrokeType stroke{2.0f, juce::PathStrokeType::curved, juce::PathStrokeType::rounded};
    };

    LFOVisualizer();

    void paintOverChildren(juce::Graphics& g) override;
    void resized() override;
    void colourChanged() override;
    void setHue(int newHue) override;

    // Stores the live position (0 at the left edge; the two cycles span
    // about 1 / 1.55 of it) and repaints when the dot is shown; an equal value
    // does nothing, so the modulation feed costs no paints while it stands.
    void setCurrentValue(float value);
    void refreshColours();

    InternalGraph graph;
    float currentValue = 0.0f;
    bool showCurrentValue = false;
    juce::Colour bright;
    juce::Colour dark;
    juce::Rectangle<int> graphArea;
};
} // namespace linqora::widgets
