#pragma once

// The live pictures beside the machine panels' sliders: the wavetone's
// oscillator drift, the swarmer's noise modulation and its detune and mix,
// and the paint functions of the panels' picture visualizers (tune ruler,
// wavefold, wavetable position and name, octave scale, swarm). Each picture
// is the content of an animated container, which feeds it its parameters'
// values and ranges and turns the mouse into new values. A picture whose
// range is empty draws its value at the start. Message thread only.

#include "models/marrowin/editor/fm/FmDisplays.h"

#include "editor/widgets/HasHue.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <optional>
#include <string>
#include <vector>

namespace linqora::marrowin2::gui_widgets
{
using marrowin::gui_widgets::PaintVisualizer;
using marrowin::gui_widgets::VisualizationIfc;

// What the drift and noise pictures share: a row of dots a pitch apart, each
// moved off its line by its spectrum offset times the value's place in the
// range. The value repaints; the range is kept for the next one.
class ScatteredDotsComponent : public VisualizationIfc, public widgets::HasHue
{
public:
    ScatteredDotsComponent(int value, float dotHeight, float pitch, std::vector<float> offsets, IntRange range);

    void setParameterValue(int index, int value) override;
    void setParameterRange(int index, IntRange range) override;
    void setParameterHighlighted(int, bool) override {}

    // The dots drawn now, in pixels.
    virtual std::vector<juce::Rectangle<float>> dots() const = 0;

    int value;
    float dotHeight;
    float pitch;
    std::vector<float> offsets;
    IntRange range;

protected:
    // One offset per `count` dots, refilled by `fill` when the count changed.
    void resizeOffsets(size_t count, void (*fill)(std::vector<float>&));
};

// A column of dots, one per row, that scatter sideways by the drift
// spectrum as the drift grows; at the minimum every other row is left out.
class OscillatorDriftComponent : public ScatteredDotsComponent
{
public:
    using ScatteredDotsComponent::ScatteredDotsComponent;

    std::vector<ParameterInteraction> getParameterInteractions() const override;
    void resized() override;
    void paint(juce::Graphics& g) override;
    std::vector<juce::Rectangle<float>> dots() const override;
};

// A row of dots, one per column, that spread up and down by the noise
// spectrum as the modulation grows.
class NoiseModulationComponent : public ScatteredDotsComponent
{
public:
    using ScatteredDotsComponent::ScatteredDotsComponent;

    std::vector<ParameterInteraction> getParameterInteractions() const override;
    void resized() override;
    void paint(juce::Graphics& g) override;
    std::vector<juce::Rectangle<float>> dots() const override;
};

// The swarm's voices as vertical lines: the detune (point 0, dragged
// sideways) spreads them, the mix (point 1, dragged up and down) raises the
// outer ones; their shared handle is ringed while the pointer is on it.
class DetuneAndMixComponent : public VisualizationIfc, public widgets::HasHue
{
public:
    static constexpr float kDetuneLow = 0.6f;
    static constexpr float kDetuneHigh = 0.95f;
    static constexpr float kMixLow = 0.05f;
    static constexpr float kMixHigh = 0.93f;

    DetuneAndMixComponent();

    std::vector<ParameterInteraction> getParameterInteractions() const override;
    void setParameterValue(int index, int value) override;
    void setParameterRange(int index, IntRange range) override;
    void setParameterHighlighted(int index, bool highlighted) override;

    void resized() override;
    void paint(juce::Graphics& g) override;

    // The handle at the top of the outermost right line, in pixels.
    juce::Point<float> handleCentre() const;

    float detuneLow = kDetuneLow;
    float detuneHigh = kDetuneHigh;
    float detune = 0.0f;
    IntRange detuneRange;
    int detuneFlag = 0;
    float mixLow = kMixLow;
    float mixHigh = kMixHigh;
    float mix = 0.0f;
    IntRange mixRange;
    int mixFlag = 0;
    juce::Path smallArrow;
    juce::Path largeArrow;
    juce::GlyphArrangement mixGlyphs;
};

// One mark of the tune ruler, a semitone step of the range: its x before
// the ruler is shifted, its octave number when it starts an octave, and its
// tick length in multiples of a fifth of the height (0 for no tick).
struct TuneRulerMark
{
    int x = 0;
    int step = 0;
    std::optional<int> octave;
    float tickFactor = 0.0f;
};
// 256 value units to the semitone, 3 px to the semitone.
std::vector<TuneRulerMark> tuneRulerMarks(int minimum, int maximum);
// How far the ruler moves left so that `value` sits under the centre line.
float tuneRulerShift(int width, int value, int minimum);

// The text of the wavetable view: "Prim." below the range maximum, "Harm."
// at it.
juce::String tableNameText(int value, int maximum);
// The octave pointer's height: the maximum at the top tick (y 5), the
// minimum at the bottom one (y height - 5).
int octaveScalePointerY(int value, int minimum, int maximum, int height);

void paintTuneRuler(juce::Graphics& g, PaintVisualizer& visualizer);
void paintWavefold(juce::Graphics& g, PaintVisualizer& visualizer);
void paintPositionMarker(juce::Graphics& g, PaintVisualizer& visualizer);
void paintTableName(juce::Graphics& g, PaintVisualizer& visualizer);
void paintOctaveScale(juce::Graphics& g, PaintVisualizer& visualizer);
void paintSwarmAnimation(juce::Graphics& g, PaintVisualizer& visualizer);
} // namespace linqora::marrowin2::gui_widgets
