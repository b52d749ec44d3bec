/*
 * Draws a knob over a disc of noise grains and an operator's start-phase picture, and helps the
 * panels with picture switches and separator lines. The knob fixes its disc and grain positions in
 * resized(), and paint() only picks how many of them to draw, so turning it adds or removes grains
 * without moving the others. The start-phase picture stores just the value and its range; ramp,
 * marker foot and marker top are worked out from the component's size whenever they are needed.
 */
#include "models/marrowin2/editor/Marrowin2Widgets.h"

#include "editor/widgets/LookAndFeelLookups.h"

#include <algorithm>
#include <cstdint>

namespace linqora::marrowin2
{
namespace
{
// An 8-bit Galois shift register from a fixed start, so that the grains fall
// the same way on every layout.
constexpr std::uint32_t kGrainSeed = 148;
// These taps take the register through all 255 non-zero states before one repeats, so the 140
// grains fall on different cells. A seed of 0 would stay 0 and put them all on one spot.
constexpr std::uint32_t kGrainTaps = 184;
constexpr float kGrainSpacing = 2.0f;
} // namespace

// ---- the noise grain knob

int NoiseGrainKnob::shownGrainCount() const
{
    const auto range = getRange();
    // An empty range counts as the minimum, which avoids a division by zero. Half way, the result
    // is 0.5 * 130 + 10 = 75 grains.
    const double f =
        range.getLength() > 0.0 ? std::clamp((getValue() - range.getStart()) / range.getLength(), 0.0, 1.0) : 0.0;
    return static_cast<int>((1.0 - f) * (kGrainPoints - kFewestGrains) + kFewestGrains);
}

void NoiseGrainKnob::resized()
{
    UniversalKnob::resized();
    if (showValueLabel && valueLabel != nullptr)
        valueLabel->setBounds(getValueLabelBounds().translated(0, -1));
    const int c = (getWidth() - kGrainDiameter) / 2;
    const int d = (getHeight() - kGrainDiameter) / 2 - kGrainLift;
    const auto cf = static_cast<float>(c);
    const auto df = static_cast<float>(d);
    grainClip.clear();
    grainClip.addEllipse(cf, df, kGrainDiameter, kGrainDiameter);
    grainCircle = {cf - 1.0f, df - 1.0f, kGrainDiameter + 2.0f, kGrainDiameter + 2.0f};
    std::uint32_t e = kGrainSeed;
    for (auto& point : grainPoints)
    {
        e = (e >> 1) ^ ((e & 1u) != 0 ? kGrainTaps : 0u);
        // The low four bits give the column and the high four the row, 2 px apart. The first state
        // is 148 >> 1 = 74 = 4 * 16 + 10, so the first grain lies at (20, 8) from the disc's
        // corner.
        point = {cf + kGrainSpacing * static_cast<float>(e & 15u), df + kGrainSpacing * static_cast<float>(e >> 4)};
    }
}

void NoiseGrainKnob::paint(juce::Graphics& g)
{
    UniversalKnob::paint(g);
    const auto& colours = widgets::hueColoursOf(*this, hue);
    g.setColour(colours.dark);
    g.fillEllipse(grainCircle);
    juce::Graphics::ScopedSaveState saved(g);
    // The grain cells fill a square as wide as the disc, so the clip cuts off those in its
    // corners.
    g.reduceClipRegion(grainClip);
    g.setColour(colours.dim);
    g.fillPath(grainClip);
    g.setColour(colours.medium);
    const int shown = shownGrainCount();
    for (int i = 0; i < shown; ++i)
        g.fillEllipse(grainPoints[static_cast<size_t>(i)].x, grainPoints[static_cast<size_t>(i)].y, kGrainDotSize,
                      kGrainDotSize);
}

namespace gui_widgets
{
// ---- the start phase

namespace
{
constexpr float kPeakX = 0.6f;
constexpr float kPeakY = 0.2f;
constexpr float kFallEnd = 0.9f;
constexpr float kMarkerDot = 6.0f;

struct Ramp
{
    float peakX;
    float peakY;
    float baseY;
    float slope;
};

Ramp rampOf(const juce::Component& c)
{
    // With a component of 110 by 55 px, w is 100 and h is 50: the peak lies at (60, 10), the base
    // at 55, and the slope is (10 - 55) / 60 = -0.75. A component smaller than the margins gives
    // lengths of 0, not negative ones, and a peak at x 0 gives slope 0 instead of a division by
    // zero.
    const auto w = static_cast<float>(std::max(0, c.getWidth() - 10));
    const auto h = static_cast<float>(std::max(0, c.getHeight() - 5));
    Ramp ramp{kPeakX * w, kPeakY * h, h + 5.0f, 0.0f};
    ramp.slope = ramp.peakX > 0.0f ? (ramp.peakY - ramp.baseY) / ramp.peakX : 0.0f;
    return ramp;
}
} // namespace

std::vector<VisualizationIfc::ParameterInteraction> PhaseStartComponent::getParameterInteractions() const
{
    return {{kBoth, 0.0f, 1.0f, true}};
}

void PhaseStartComponent::setParameterValue(int, int newValue)
{
    value = newValue;
    repaint();
}

void PhaseStartComponent::setParameterRange(int, IntRange range)
{
    minimum = range.min;
    maximum = range.max;
}

juce::Point<float> PhaseStartComponent::markerFoot() const
{
    const auto ramp = rampOf(*this);
    const float t = marrowin::gui_widgets::normalisedIn({minimum, maximum}, value);
    return {t * ramp.peakX, ramp.baseY};
}

juce::Point<float> PhaseStartComponent::markerTop() const
{
    const auto ramp = rampOf(*this);
    const auto foot = markerFoot();
    // Half way through the range, in the same 110 by 55 px, the marker stands at x 30 with its top
    // at 55 - 0.75 * 30 = 32.5.
    return {foot.x, ramp.baseY + ramp.slope * foot.x};
}

void PhaseStartComponent::paint(juce::Graphics& g)
{
    const auto& colours = widgets::hueColoursOf(*this, hue);
    const auto ramp = rampOf(*this);
    const auto foot = markerFoot();
    const auto top = markerTop();
    const float w = static_cast<float>(std::max(0, getWidth() - 10));
    juce::Graphics::ScopedSaveState saved(g);
    g.addTransform(juce::AffineTransform::translation(5.0f, -5.0f));
    g.setColour(colours.dim);

    juce::Path solid;
    solid.startNewSubPath(foot);
    solid.lineTo(top);
    solid.lineTo(ramp.peakX, ramp.peakY);
    g.strokePath(solid, juce::PathStrokeType(2.0f));

    juce::Path dashedSource;
    dashedSource.startNewSubPath(ramp.peakX, ramp.peakY);
    dashedSource.lineTo(kFallEnd * w, (kFallEnd * w - ramp.peakX) * -ramp.slope);
    dashedSource.startNewSubPath(0.0f, ramp.baseY);
    dashedSource.lineTo(top);
    const float dashes[] = {3.0f, 3.0f};
    juce::Path dashed;
    juce::PathStrokeType(1.0f).createDashedStroke(dashed, dashedSource, dashes, 2);
    // createDashedStroke already yields the outlines of the dashes, so they are filled, not
    // stroked.
    g.fillPath(dashed);

    g.setColour(colours.bright);
    g.fillEllipse(juce::Rectangle<float>(kMarkerDot, kMarkerDot).withCentre(foot));
}

std::vector<std::unique_ptr<widgets::SvgIcon>> makeSvgIcons(std::span<const std::pair<const char*, int>> files)
{
    std::vector<std::unique_ptr<widgets::SvgIcon>> icons;
    for (const auto& [bytes, size] : files)
        icons.push_back(std::make_unique<widgets::SvgIcon>(bytes, static_cast<size_t>(size)));
    return icons;
}

std::unique_ptr<ImageVisualizer> makeImageVisualizer(std::vector<std::unique_ptr<widgets::SvgIcon>> images,
                                                     bool stretch)
{
    constexpr int kStretched = juce::RectanglePlacement::stretchToFit | juce::RectanglePlacement::centred;
    constexpr int kAtSize = juce::RectanglePlacement::doNotResize | juce::RectanglePlacement::centred;
    for (auto& image : images)
        image->placement = stretch ? kStretched : kAtSize;
    auto visualizer = std::make_unique<ImageVisualizer>(std::move(images));
    visualizer->hue = 9;
    return visualizer;
}
} // namespace gui_widgets

void drawSeparatorBetween(juce::Graphics& g, juce::Rectangle<int> left, juce::Rectangle<int> right,
                          float thickness)
{
    // Integer midpoint of the gap: edges at 100 and 105 give x 102.
    const auto x = static_cast<float>((left.getX() + left.getWidth() + right.getX()) / 2);
    const auto top = static_cast<float>(std::min(left.getY(), right.getY()) + 16);
    const auto bottom = static_cast<float>(std::max(left.getBottom(), right.getBottom()) - 16);
    g.drawLine(x, top, x, bottom, thickness);
}
} // namespace linqora::marrowin2
