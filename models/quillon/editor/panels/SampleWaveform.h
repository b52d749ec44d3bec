#pragma once

#include "editor/widgets/GraphShapes.h"
#include "editor/widgets/HasHue.h"
#include "editor/widgets/KnobVariants.h"
#include "editor/widgets/StartLoopMarkers.h"
#include "models/torvasse/model/shared/SampleCaches.h"

#include <juce_gui_basics/juce_gui_basics.h>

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
// play position. The markers' band lies between the margins; a drag rounds
// its distance half to even.
class StartLoopGraphOverlay : public widgets::StartLoopMarkers, public juce::SettableTooltipClient
{
public:
    void paint(juce::Graphics& g) override;

protected:
    float xOfStart() const override;
    float xOfEnd() const override;
    float xOfLoop() const override;
    int dragWidth() const override;
    bool isInsideBand(juce::Point<float> at) const override;
    int roundDragDistance(float pixels) const override;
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
