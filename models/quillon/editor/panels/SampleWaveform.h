#pragma once

#include "editor/widgets/GraphShapes.h"
#include "editor/widgets/HasHue.h"
#include "editor/widgets/KnobVariants.h"
#include "models/torvasse/model/shared/SampleCaches.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>
#include <optional>

namespace linqora::quillon
{
// The sample preview of the sample machine panels: three components stacked
// over one rectangle. Markers and the waveform lie between x 10 and
// x 10 + (width - 20); positions are on a 0..120 scale (a stored value / 256),
// three waveform columns to a unit.

// The waveform overview of the track's sample over the zero line.
class StartLoopGraph : public juce::Component, public widgets::HasHue, public juce::SettableTooltipClient
{
public:
    using Overview = torvasse::Torvasse::SampleWaveformCache::Points;

    StartLoopGraph();

    // A copy of the cache's entry, taken when the panel looks the sample up:
    // the cache may replace its entries on another thread meanwhile. None
    // while the sample has no overview yet: no waveform is drawn.
    std::optional<Overview> overview;

    void paint(juce::Graphics& g) override;
    // The columns side by side across the area, each from its low to its
    // high extreme about the area's middle.
    void drawWaveform(juce::Graphics& g, juce::Rectangle<float> area) const;
};

// Over the graph: what is not played shaded, the start, end and loop markers
// as dashed lines that the pointer drags (the nearest one is taken), and the
// play position.
class StartLoopGraphOverlay : public juce::Component, public widgets::HasHue, public juce::SettableTooltipClient
{
public:
    using Marker = widgets::OverviewMarker;
    using enum widgets::OverviewMarker;

    // Called on every drag step of the marker, after the overlay stored it.
    std::function<void()> onStartChanged, onLengthChanged, onLoopChanged;

    // A different value is stored and the overlay repainted; an equal one
    // changes nothing.
    void setStart(float newStart);
    void setLength(float newLength);
    // 0: no loop.
    void setLoop(float newLoop);
    float getStart() const noexcept { return start; }
    // From the start.
    float getLength() const noexcept { return length; }
    float getLoop() const noexcept { return loop; }

    // 0..1 of the sample; the panel writes it and repaints when it changed.
    float playPosition = 0.0f;
    float maximumStart = 120.0f, maximumLength = 120.0f, maximumLoop = 120.0f;

    // The marker the pointer took, a Marker.
    int getActiveMarker() const noexcept { return activeMarker; }

    void paint(juce::Graphics& g) override;
    void mouseMove(const juce::MouseEvent& event) override;
    void mouseDown(const juce::MouseEvent& event) override;
    void mouseDrag(const juce::MouseEvent& event) override;
    void mouseUp(const juce::MouseEvent& event) override;
    void mouseExit(const juce::MouseEvent& event) override;

private:
    float startX() const;
    float endX() const;
    float loopX() const;

    float start = 0.0f;
    float length = 120.0f;
    float loop = 0.0f;
    float dragStartValue = 0.0f;
    int activeMarker = noMarker;
};

// The slice machine's grid over the other two: a line at every slice's left
// edge and at the grid's end, and the slices that play highlighted. Lying on
// top, it takes the pointer: the slice machine's markers are not dragged.
class GridSampleOverlay : public juce::Component, public widgets::HasHue
{
public:
    GridSampleOverlay();

    // 4, 8, 16, 32 or 64.
    int sliceCount = 4;
    // The first slice that plays, from 1; 0: none.
    int selectedSlice = 1;
    // How many slices play from the selected one; the highlight stops at the
    // grid's end.
    int sliceLength = 1;

    void paint(juce::Graphics& g) override;
};

// The loop position: a high-resolution knob whose value 0 reads "OFF" and
// every other value v the position v - 1.
class LoopKnob : public widgets::UniHighResKnob
{
public:
    explicit LoopKnob(const juce::String& name = "Loop");

    juce::String getTextFromValue(double value) override;
};
} // namespace linqora::quillon
