/*
 * Draws the small pictures of the oscillator parameters from a value and its range. The component
 * classes ask for a repaint when a value arrives but not when a range does, so the range belongs
 * before its value. Scattered offsets, arrows and the letter are made in resized(), while dot and
 * line positions are worked out during painting. The free paint functions keep no state and read
 * value, range and hue from the PaintVisualizer they are given.
 */
#include "models/marrowin2/editor/OscillatorDisplays.h"

#include "models/marrowin2/editor/MachineDrawing.h"

#include "editor/widgets/LookAndFeelLookups.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace linqora::marrowin2::gui_widgets
{
namespace
{
using marrowin::gui_widgets::normalisedIn;

constexpr int kUnitsPerSemitone = 256;
constexpr int kPixelsPerSemitone = 3;
constexpr int kSemitonesPerOctave = 12;
constexpr float kOctaveTick = 1.6f;
constexpr float kEvenStepTick = 1.25f;
// The swarm starts one step long, each branch a quarter of pi to the left.
constexpr float kSwarmStep = 0.70710677f;
constexpr float kSwarmScale = 4.0f / 7.0f;
constexpr float kSwarmAngle = -0.7853982f;
constexpr float kPi = 3.1415927f;

const widgets::HueColours& coloursOf(const juce::Component& component, int hue)
{
    return widgets::hueColoursOf(component, hue);
}

float widthOf(const juce::Component& c)
{
    return static_cast<float>(c.getWidth());
}

float heightOf(const juce::Component& c)
{
    return static_cast<float>(c.getHeight());
}

float fractionOf(const PaintVisualizer& visualizer)
{
    return normalisedIn(visualizer.range, visualizer.value);
}
} // namespace

// ---- the scattered dots

ScatteredDotsComponent::ScatteredDotsComponent(int initialValue, float dot, float dotPitch,
                                               std::vector<float> initialOffsets, IntRange initialRange)
    : value(initialValue), dotHeight(dot), pitch(dotPitch), offsets(std::move(initialOffsets)), range(initialRange)
{
}

void ScatteredDotsComponent::setParameterValue(int, int newValue)
{
    value = newValue;
    repaint();
}

void ScatteredDotsComponent::setParameterRange(int, IntRange newRange)
{
    range = newRange;
}

void ScatteredDotsComponent::resizeOffsets(size_t count, void (*fill)(std::vector<float>&))
{
    // An unchanged count keeps the old offsets, so the dots do not jump when the size changes only
    // across their row.
    if (offsets.size() == count)
        return;
    offsets.resize(count);
    fill(offsets);
}

// ---- oscillator drift

std::vector<VisualizationIfc::ParameterInteraction> OscillatorDriftComponent::getParameterInteractions() const
{
    return {{kBoth, 0.0f, 1.0f, true}};
}

void OscillatorDriftComponent::resized()
{
    // One offset for each row of dots: 40 px at a pitch of 2 give 20. Without a pitch the initial
    // offsets stay.
    if (pitch > 0.0f)
        resizeOffsets(static_cast<size_t>(heightOf(*this) / pitch), makeDriftSpectrum);
}

std::vector<juce::Rectangle<float>> OscillatorDriftComponent::dots() const
{
    // The value's fraction scales how far a dot swings from the centre. A width of 40, an offset
    // of 0.5 and a fraction of 0.5 give x = 5 + 20 - 0.5 = 24.5.
    const float f = normalisedIn(range, value);
    const float g = widthOf(*this) / 2.0f;
    std::vector<juce::Rectangle<float>> shown;
    for (size_t e = 0; e < offsets.size(); ++e)
    {
        // At the minimum the dots stand in one straight column; leaving out every second one makes
        // it a dotted line.
        if (value == range.min && e % 2 == 1)
            continue;
        const auto x = static_cast<float>(static_cast<int>(g * offsets[e] * f)) + g - 0.5f;
        shown.emplace_back(x, static_cast<float>(e) * pitch + 0.1f, pitch, dotHeight);
    }
    return shown;
}

void OscillatorDriftComponent::paint(juce::Graphics& g)
{
    g.setColour(coloursOf(*this, hue).bright);
    for (const auto& dot : dots())
        g.fillEllipse(dot);
    const float w = widthOf(*this);
    const float h = heightOf(*this);
    g.drawLine(0.3f * w, h, 0.7f * w, h, pitch);
}

// ---- noise modulation

std::vector<VisualizationIfc::ParameterInteraction> NoiseModulationComponent::getParameterInteractions() const
{
    return {{kVertical, 0.0f, 1.0f, true}};
}

void NoiseModulationComponent::resized()
{
    if (pitch > 0.0f)
        resizeOffsets(static_cast<size_t>(static_cast<int>(widthOf(*this) / pitch)), makeNoiseModulationSpectrum);
}

std::vector<juce::Rectangle<float>> NoiseModulationComponent::dots() const
{
    const float f = normalisedIn(range, value);
    // Here the dots advance along the width and swing about the middle row: a height of 40, an
    // offset of -0.5 and a fraction of 0.5 give y = 20 - 5 = 15.
    const auto g = static_cast<float>(getHeight() / 2);
    std::vector<juce::Rectangle<float>> shown;
    for (size_t e = 0; e < offsets.size(); ++e)
        shown.emplace_back(static_cast<float>(e) * pitch, g + g * offsets[e] * f, pitch, dotHeight);
    return shown;
}

void NoiseModulationComponent::paint(juce::Graphics& g)
{
    g.setColour(coloursOf(*this, hue).dim);
    for (const auto& dot : dots())
        g.fillEllipse(dot);
}

// ---- detune and mix

DetuneAndMixComponent::DetuneAndMixComponent() = default;

std::vector<VisualizationIfc::ParameterInteraction> DetuneAndMixComponent::getParameterInteractions() const
{
    return {{kHorizontal, detuneLow, detuneHigh, false}, {kVertical, mixLow, mixHigh, false}};
}

void DetuneAndMixComponent::setParameterValue(int index, int newValue)
{
    // The value is kept as a position between the picture's own limits, the same ones the drag
    // uses, and not as the raw number. A later change of range therefore does not move the handle
    // until the next value comes.
    if (index == 1)
        mix = mixLow + (mixHigh - mixLow) * normalisedIn(mixRange, newValue);
    else
        detune = detuneLow + (detuneHigh - detuneLow) * normalisedIn(detuneRange, newValue);
    repaint();
}

void DetuneAndMixComponent::setParameterRange(int index, IntRange newRange)
{
    (index == 1 ? mixRange : detuneRange) = newRange;
}

void DetuneAndMixComponent::setParameterHighlighted(int index, bool highlighted)
{
    (index == 1 ? mixFlag : detuneFlag) = highlighted ? 1 : 0;
    repaint();
}

void DetuneAndMixComponent::resized()
{
    // The arrows and the letter depend on the width alone, so paint() only has to fill them. The
    // large arrow reaches 2 px further on every side and becomes a dark edge around the small one.
    const auto x = static_cast<float>(getWidth() / 2);
    smallArrow.clear();
    smallArrow.addArrow({x, 0.0f, x, 14.0f}, 10.0f, 10.0f, 5.0f);
    largeArrow.clear();
    largeArrow.addArrow({x, -2.0f, x, 16.0f}, 14.0f, 14.0f, 7.0f);
    mixGlyphs.clear();
    const auto font = juce::Font("Grotesk Text 55", 800.0f, juce::Font::plain).withPointHeight(8.4f);
    mixGlyphs.addJustifiedText(font, "M", x - 5.0f, 8.4f, 10.0f, juce::Justification::centred);
}

juce::Point<float> DetuneAndMixComponent::handleCentre() const
{
    // The same point as the outermost stem's top in paint(), so the two formulas have to change
    // together. Detune 0.75 and mix 0.25 on 100 by 80 px give (75, 60).
    const float w = widthOf(*this);
    return {(detune - 0.5f) * w + w / 2.0f, (1.0f - mix) * heightOf(*this)};
}

void DetuneAndMixComponent::paint(juce::Graphics& g)
{
    const auto& colours = coloursOf(*this, hue);
    const float w = widthOf(*this);
    const float h = heightOf(*this);
    g.fillAll(colours.dark);
    g.setColour(colours.dim);
    const float base = (1.0f - mixLow) * h + 2.0f;
    g.drawLine(0.0f, base + 2.0f, w, base + 2.0f, 2.0f);
    const float top = (1.0f - mix) * h;
    for (int i = 1; i <= 3; ++i)
    {
        // The stems stand at one third, two thirds and the full detune distance, mirrored about
        // the centre: detune 0.8 on 100 px gives 60, 70 and 80, with mirrors at 40, 30 and 20.
        const float xi = (detune - 0.5f) * static_cast<float>(i) / 3.0f * w + w / 2.0f;
        g.drawLine(xi, top, xi, base, 2.0f);
        g.drawLine(w - xi, top, w - xi, base, 2.0f);
        if (i != 3)
            continue;
        g.setColour(colours.medium);
        g.fillEllipse(juce::Rectangle<float>(6.0f, 6.0f).withCentre({xi, top}));
        if (detuneFlag != 0 && mixFlag != 0)
            g.drawEllipse(juce::Rectangle<float>(14.0f, 14.0f).withCentre({xi, top}), 2.0f);
        g.setColour(colours.dim);
    }
    g.setColour(colours.medium);
    // Drawn after the stems so that it covers them where they meet at detune 0.5; the arrows and
    // the letter then go on top.
    g.drawLine(w / 2.0f, 0.0f, w / 2.0f, base, 6.0f);
    g.setColour(colours.dark);
    g.fillPath(largeArrow);
    g.setColour(colours.medium);
    g.fillPath(smallArrow);
    g.setColour(colours.dark);
    mixGlyphs.draw(g);
}

// ---- the paint functions

std::vector<TuneRulerMark> tuneRulerMarks(int minimum, int maximum)
{
    // Steps count semitones from the middle of the range. For 0 to 6144 the start is -3072: k = 0
    // gives step -12 at x 0, and k = 3072 gives step 0 at x 36. The step divisions are exact only
    // if half the span is a multiple of 256. A maximum below the minimum gives no marks.
    const int span = maximum - minimum;
    const int start = -span / 2;
    std::vector<TuneRulerMark> marks;
    for (int k = 0; k <= span; k += kUnitsPerSemitone)
    {
        TuneRulerMark mark;
        mark.step = (start + k) / kUnitsPerSemitone;
        mark.x = k / kUnitsPerSemitone * kPixelsPerSemitone;
        const int octave = mark.step / kSemitonesPerOctave;
        if (mark.step == octave * kSemitonesPerOctave)
            mark.octave = octave;
        // The long tick also marks half octaves such as step 6, which carry no number.
        if (mark.step % 6 == 0)
            mark.tickFactor = kOctaveTick;
        else if (mark.step % 2 == 0)
            mark.tickFactor = kEvenStepTick;
        marks.push_back(mark);
    }
    return marks;
}

float tuneRulerShift(int width, int value, int minimum)
{
    // Puts the value under the centre: width 100, value 3072 and minimum 0 give 50 - 36 = 14, so a
    // mark at x 36 lands on 50.
    return static_cast<float>(width) / 2.0f -
           static_cast<float>(value - minimum) * kPixelsPerSemitone / static_cast<float>(kUnitsPerSemitone);
}

void paintTuneRuler(juce::Graphics& g, PaintVisualizer& visualizer)
{
    const auto& colours = coloursOf(visualizer, visualizer.hue);
    const float w = widthOf(visualizer);
    const float h = heightOf(visualizer);
    g.fillAll(colours.dim);
    const int t = static_cast<int>(0.2f * h);
    const auto tf = static_cast<float>(t);
    g.setColour(colours.dark);
    g.fillRect(w / 2.0f - 0.5f, 0.0f, 2.0f, tf);
    g.fillRect(w / 2.0f - 0.5f, h - tf, 2.0f, tf);
    g.drawLine(w / 2.0f + 0.5f, 0.0f, w / 2.0f + 0.5f, h, 0.5f);

    // The centre line and its end marks are drawn before this move, so they stay put while the
    // scale slides.
    juce::Graphics::ScopedSaveState saved(g);
    g.addTransform(juce::AffineTransform::translation(
        tuneRulerShift(visualizer.getWidth(), visualizer.value, visualizer.range.min), 0.0f));
    const juce::Font font("Grotesk Text 55", static_cast<float>(static_cast<int>(0.4f * h)), juce::Font::plain);
    g.setFont(font);
    const int baseline = static_cast<int>((font.getHeight() * 0.5f + h) * 0.5f + 1.0f);
    const auto tickColour = colours.medium.interpolatedWith(colours.dim, 0.5f);
    for (const auto& mark : tuneRulerMarks(visualizer.range.min, visualizer.range.max))
    {
        if (mark.octave)
        {
            g.setColour(colours.medium);
            // The digits are centred without their sign, which is drawn apart on the left, so -1
            // and 1 sit alike on their marks.
            const juce::String text(std::abs(*mark.octave));
            g.drawSingleLineText(text, mark.x + 1, baseline, juce::Justification::horizontallyCentred);
            if (*mark.octave < 0)
                g.drawSingleLineText("-", mark.x + 1 - static_cast<int>(font.getStringWidthFloat(text)), baseline,
                                     juce::Justification::horizontallyCentred);
        }
        if (mark.tickFactor <= 0.0f)
            continue;
        g.setColour(tickColour);
        // Only the part beyond the edge band is drawn. With h at 50 the band is 10 px and a factor
        // of 1.6 leaves 6: y 10 to 16 at the top and 34 to 40 at the bottom.
        const float length = mark.tickFactor * tf - tf;
        if (length > 0.0f)
        {
            const auto x = static_cast<float>(mark.x);
            g.fillRect(x, tf, 1.0f, length);
            g.fillRect(x, h - mark.tickFactor * tf, 1.0f, length);
        }
    }
}

void paintWavefold(juce::Graphics& g, PaintVisualizer& visualizer)
{
    const auto& colours = coloursOf(visualizer, visualizer.hue);
    g.fillAll(colours.dark);
    const int width = visualizer.getWidth();
    const float h = heightOf(visualizer);
    if (width <= 0 || h <= 0.0f)
        return;
    g.setColour(colours.dim);
    const float fold = fractionOf(visualizer);
    juce::Path path;
    for (int i = 0; i <= width; ++i)
    {
        // A half sine whose height grows with the fold; the next line folds it by its distance to
        // the nearest whole number. At fold 0 it runs from 0.25 to 0.5, one hump from the middle
        // to the top. At fold 1 it reaches 1.5, so the curve touches the top at 0.5, the bottom at
        // 1 and the top again half way across.
        const float o =
            std::sin(kPi * static_cast<float>(i) / static_cast<float>(width)) * (4.0f * fold + 1.0f) * 0.25f + 0.25f;
        const float y = (1.0f - (std::abs(o - std::nearbyint(o)) - 0.25f) * 4.0f) * 0.5f * h;
        if (i == 0)
            path.startNewSubPath(0.0f, y);
        else
            path.lineTo(static_cast<float>(i), y);
    }
    // Squeezed about the middle by 1 px at either end, so that the 2 px stroke is not cut off at
    // the peaks.
    g.strokePath(path, juce::PathStrokeType(2.0f), juce::AffineTransform::scale(1.0f, (h - 2.0f) / h, 0.0f, h / 2.0f));
}

void paintPositionMarker(juce::Graphics& g, PaintVisualizer& visualizer)
{
    const auto& colours = coloursOf(visualizer, visualizer.hue);
    const float w = widthOf(visualizer);
    const float h = heightOf(visualizer);
    const float fifth = h / 5.0f;
    g.fillAll(colours.dark);
    g.setColour(colours.dim);
    g.drawLine(0.0f, fifth, w, fifth, 2.0f);
    g.drawLine(0.0f, h - fifth, w, h - fifth, 2.0f);
    g.drawLine(w / 2.0f, 0.0f, w / 2.0f, fifth, 2.0f);
    g.drawLine(w / 2.0f, h - fifth, w / 2.0f, h, 2.0f);
    g.drawLine(w / 2.0f, fifth, w / 2.0f, h - fifth, 0.5f);
    g.setColour(colours.bright);
    const float x = fractionOf(visualizer) * w;
    g.drawLine(x, fifth + 4.0f, x, h - fifth - 4.0f, 1.0f);
}

juce::String tableNameText(int value, int maximum)
{
    // Only the top of the range reads as the second name: with a range of 0 to 1, value 0 gives
    // the first and value 1 the second.
    return value < maximum ? "Prim." : "Harm.";
}

void paintTableName(juce::Graphics& g, PaintVisualizer& visualizer)
{
    const auto& colours = coloursOf(visualizer, visualizer.hue);
    const float w = widthOf(visualizer);
    const float h = heightOf(visualizer);
    g.fillAll(colours.dark);
    g.setColour(colours.dim);
    g.drawLine(0.0f, h / 5.0f, w, h / 5.0f, 2.0f);
    g.drawLine(0.0f, h - h / 5.0f, w, h - h / 5.0f, 2.0f);
    g.setColour(colours.bright);
    g.setFont(juce::Font(18.0f));
    g.drawText(tableNameText(visualizer.value, visualizer.range.max), visualizer.getLocalBounds(),
               juce::Justification::centred);
}

int octaveScalePointerY(int value, int minimum, int maximum, int height)
{
    // The scale runs upwards: the minimum sits at d + 5 and the maximum at 5. Height 50 gives d =
    // 40, and value 1 in 0 to 2 gives -40 / 2 + 45 = 25. An empty range points at the bottom
    // instead of dividing by zero.
    const int d = std::max(0, height - 10);
    if (maximum <= minimum)
        return d + 5;
    return (value - minimum) * (5 - (d + 5)) / (maximum - minimum) + d + 5;
}

void paintOctaveScale(juce::Graphics& g, PaintVisualizer& visualizer)
{
    const auto& colours = coloursOf(visualizer, visualizer.hue);
    g.setColour(colours.dark);
    g.fillRect(visualizer.getLocalBounds());
    const int d = std::max(0, visualizer.getHeight() - 10);
    const int a = visualizer.getWidth() / 2;
    const auto af = static_cast<float>(a);
    g.setColour(colours.dim);
    g.drawLine(af, 5.0f, af, static_cast<float>(d + 5), 2.0f);
    const char* const texts[] = {"0", "-1", "-2"};
    for (int k = 0; k < 3; ++k)
    {
        // At height 50 the ticks lie at 5, 25 and 45, where octaveScalePointerY() puts the top,
        // middle and bottom of the range.
        const int y = k * d / 2 + 5;
        g.setColour(colours.dim);
        g.drawLine(af - 4.0f, static_cast<float>(y), af + 4.0f, static_cast<float>(y), 2.0f);
        g.setColour(colours.medium);
        g.drawText(texts[k], a + 8, y - 10, 12, 20, juce::Justification::centred);
    }
    const auto yv = static_cast<float>(
        octaveScalePointerY(visualizer.value, visualizer.range.min, visualizer.range.max, visualizer.getHeight()));
    juce::Path pointer;
    pointer.addArrow({af - 20.0f, yv, af - 10.0f, yv}, 10.0f, 10.0f, 5.0f);
    g.setColour(colours.medium);
    g.fillPath(pointer);
}

void paintSwarmAnimation(juce::Graphics& g, PaintVisualizer& visualizer)
{
    const auto& colours = coloursOf(visualizer, visualizer.hue);
    const float w = widthOf(visualizer);
    const float h = heightOf(visualizer);
    juce::Path path;
    path.startNewSubPath(0.0f, 0.0f);
    // The value adds to the starting step, from about 0.707 at the minimum to 1.707 at the
    // maximum, while the path's ends stay in the top left and bottom right corners.
    addSwarmBranch({path, {w / 2.0f, h / 2.0f}, w, h}, fractionOf(visualizer) + kSwarmStep, kSwarmStep, kSwarmScale,
                   kSwarmAngle);
    path.lineTo(w, h);
    g.fillAll(colours.dark);
    g.setColour(colours.dim);
    g.strokePath(path, juce::PathStrokeType(3.0f));
}
} // namespace linqora::marrowin2::gui_widgets
