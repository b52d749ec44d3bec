#pragma once

// The pictures of the FM tone panel that follow its parameters and are
// dragged like knobs: the harmonics waveform, the algorithm diagram, the
// detune and the feedback picture. Each is a VisualizationIfc that an
// AnimatedComponent owns and feeds values in; the pictures draw, the
// container handles the mouse.
//
// Message thread only.

#include "editor/widgets/HasHue.h"
#include "editor/widgets/SmallIndicators.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>
#include <memory>
#include <vector>

namespace linqora::marrowin::gui_widgets
{
// A picture whose parameters 0, 1, ... take integer values in a range each.
class VisualizationIfc : public juce::Component
{
public:
    // How the container turns the pointer into parameter i's value.
    struct ParameterInteraction
    {
        // 0 none, 1 horizontal, 2 vertical, 3 both.
        int axis = 0;
        // The part of the width or height that spans the range (absolute).
        float startFraction = 0.0f;
        float endFraction = 1.0f;
        // True: the value follows the drag distance; false: the position.
        bool relative = true;
    };

    struct IntRange
    {
        int min = 0;
        int max = 0;
    };

    static constexpr int kNone = 0;
    static constexpr int kHorizontal = 1;
    static constexpr int kVertical = 2;
    static constexpr int kBoth = 3;

    ~VisualizationIfc() override = default;

    virtual std::vector<ParameterInteraction> getParameterInteractions() const = 0;
    virtual void setParameterValue(int index, int value) = 0;
    virtual void setParameterRange(int index, IntRange range) = 0;
    // The pointer is over parameter i's hot zone.
    virtual void setParameterHighlighted(int index, bool highlighted) = 0;
};

using Waveform = std::function<float(float)>;

// Where `value` stands in `range`, 0..1 (0 for an empty range).
float normalisedIn(VisualizationIfc::IntRange range, int value);

// One period of a set of waveforms, crossfaded by position: mode 0 one
// parameter (which waveform), mode 1 also a split point dragged sideways.
// The tables are sampled once per pixel of width in resized().
class WaveformComponent : public VisualizationIfc, public widgets::HasHue
{
public:
    WaveformComponent(std::vector<Waveform> waveforms, int mode, float lineThickness);

    std::vector<ParameterInteraction> getParameterInteractions() const override;
    void setParameterValue(int index, int value) override;
    void setParameterRange(int index, IntRange range) override;
    void setParameterHighlighted(int index, bool highlighted) override;

    void resized() override;
    void paint(juce::Graphics& g) override;

    // The samples the display draws now, and the path in pixels.
    std::vector<float> currentSamples() const;
    juce::Path makePath() const;

    const std::vector<Waveform> waveforms;
    const int mode;
    static constexpr float splitMin = 0.04f;
    static constexpr float splitMax = 0.96f;
    const float lineThickness;
    float markerThickness = 1.0f;
    std::vector<std::vector<float>> sampledWaveforms;
    juce::AffineTransform pathTransform;
    float position = 0.0f;
    IntRange range0;
    float splitPosition = 0.0f;
    IntRange range1;
    bool splitHighlighted = false;
};

// Every table sampled `width` times over one period and divided by its
// largest sample (a table whose largest sample is not above 0 is left as it
// is).
std::vector<std::vector<float>> sampleWaveforms(const std::vector<Waveform>& waveforms, int width);
// The crossfade at position 0..1 between the two neighbouring tables.
std::vector<float> interpolateWaveforms(const std::vector<std::vector<float>>& tables, float position);

// One of a list of pictures by value: the first at range.min, the last at
// range.max.
class ImageVisualizer : public VisualizationIfc, public widgets::HasHue
{
public:
    explicit ImageVisualizer(std::vector<std::unique_ptr<widgets::SvgIcon>> pictures);

    std::vector<ParameterInteraction> getParameterInteractions() const override;
    void setParameterValue(int index, int value) override;
    void setParameterRange(int index, IntRange range) override;
    void setParameterHighlighted(int, bool) override {}

    void resized() override;
    void paint(juce::Graphics& g) override;

    // The picture drawn now: 0 for an empty range, the nearest end for a
    // value outside it.
    int shownIndex() const;

    int value = 0;
    IntRange range;
    std::vector<std::unique_ptr<widgets::SvgIcon>> icons;
};

// A picture drawn by a function of the visualizer's value and range (an
// empty function draws nothing).
class PaintVisualizer : public VisualizationIfc, public widgets::HasHue
{
public:
    using Painter = std::function<void(juce::Graphics&, PaintVisualizer&)>;

    PaintVisualizer(Painter painter, int axis);

    std::vector<ParameterInteraction> getParameterInteractions() const override;
    void setParameterValue(int index, int value) override;
    void setParameterRange(int index, IntRange range) override;
    void setParameterHighlighted(int, bool) override {}

    void paint(juce::Graphics& g) override;

    const Painter painter;
    const int axis;
    int value = 0;
    IntRange range;
};

std::unique_ptr<PaintVisualizer> makePaintVisualizer(PaintVisualizer::Painter painter, int axis);

namespace waveforms
{
// s(1) plus s(i)/i for i = 5, 7, 9, ... up to `bound`, leaving out `skipped`
// (0 leaves out nothing); s(n) = sin(n 2 pi x).
float sineWithOddHarmonics(float x, int bound, int skipped);
// s(1) plus s(h)/h for the first n of h = 4, 7, 10, 13.
float sineWithHarmonicSeries(float x, int n);
// The 27 harmonic waveforms w1 (the pure sine) ... w27, in order.
std::vector<Waveform> harmonicWaveforms();
// The FM tone panel's 53: w27 ... w2, w1, w2 ... w27, the sine in the middle.
std::vector<Waveform> mirroredHarmonicWaveforms();
} // namespace waveforms

// The eight algorithm diagrams, in algorithm order.
std::vector<std::unique_ptr<widgets::SvgIcon>> makeAlgorithmIcons();

// The detune picture: three lines that bend apart as the detune grows,
// built in -1..1 units.
juce::Path makeDetunePath(float v);
void drawDetuneVisual(juce::Graphics& g, PaintVisualizer& visualizer);
// The feedback picture: concentric diamonds, larger and more of them with
// more feedback.
int feedbackSquareCount(int width, float v);
void drawFeedbackVisual(juce::Graphics& g, PaintVisualizer& visualizer);
} // namespace linqora::marrowin::gui_widgets
