/*
 * Formats the crossover texts and implements the crossover graph, the correlation meter and the
 * estimator behind it. In the graph, a paint derives the handles' places from the three values; a
 * mouse move picks the nearest handle, a press stores its value, and a drag changes that value and
 * tells the listeners, so control runs in that order. The meter draws whatever correlation its
 * owner last set. The estimator holds its own window of ten pairs and a smoothed value between
 * calls.
 */
#include "models/solvenarfx/editor/BassDisplays.h"

#include "editor/widgets/LookAndFeelLookups.h"

#include <algorithm>
#include <cmath>

namespace linqora::solvenarfx
{
namespace
{
constexpr int kEntries = 128;
constexpr double kLowestFrequency = 50.0;
constexpr double kFrequencyRatio = 1.040843;
constexpr double kLevelScale = 40.0;
// The middle level reads as the unit's own "-12.0dB", not the formula's.
constexpr int kMiddleLevel = 64;
constexpr float kSmoothing = 0.95f;
constexpr float kDashes[] = {2.0f, 2.0f};
constexpr float kLineThickness = 2.0f;

using TextTable = std::array<juce::String, kEntries>;

// Truncates before clamping, so 64.9 reads entry 64, while -3 reads entry 0 and 200 reads entry
// 127. This keeps both table lookups in bounds.
int tableIndex(double value) { return std::clamp(static_cast<int>(value), 0, kEntries - 1); }

const TextTable& frequencyTable()
{
    static const TextTable table = [] {
        TextTable made;
        for (int i = 0; i < kEntries - 1; ++i)
            made[static_cast<size_t>(i)] = juce::String(std::lround(kLowestFrequency * std::pow(kFrequencyRatio, i))) + "Hz";
        // Written by hand because the formula would give about 8070 here; the loop therefore stops
        // at entry 126.
        made.back() = "8000Hz";
        return made;
    }();
    return table;
}

const TextTable& levelTable()
{
    static const TextTable table = [] {
        TextTable made;
        // Zero has no finite logarithm, so the loop starts at 1, where 40 * log10(1 / 127) gives
        // "-84.2dB".
        made.front() = "-INF";
        for (int i = 1; i < kEntries - 1; ++i)
            made[static_cast<size_t>(i)] =
                juce::String(kLevelScale * std::log10(i / static_cast<double>(kEntries - 1)), 1) + "dB";
        // Must follow the loop, which has just stored "-11.9dB" in this entry.
        made[kMiddleLevel] = "-12.0dB";
        made.back() = "0.0dB";
        return made;
    }();
    return table;
}

void strokeBand(juce::Graphics& g, const juce::Path& path)
{
    if (g.isClipEmpty() || path.isEmpty())
        return;
    g.strokePath(path, juce::PathStrokeType(kLineThickness, juce::PathStrokeType::mitered, juce::PathStrokeType::butt));
}
} // namespace

juce::String crossoverFrequencyText(double value) { return frequencyTable()[static_cast<size_t>(tableIndex(value))]; }

juce::String crossoverLevelText(double value) { return levelTable()[static_cast<size_t>(tableIndex(value))]; }

CrossFilterGraph::CrossFilterGraph() { setTooltip({}); }

CrossFilterGraph::~CrossFilterGraph() = default;

// Maps 0..127 onto the width less 34 pixels at either side. At width 268, value 0 gives 34 and 127
// gives 34 + 200 = 234.
float CrossFilterGraph::crossoverX() const
{
    return kLineInset + (crossover / kLargestValue) * ((static_cast<float>(getWidth()) - kRightMargin) - kLineSpan);
}

void CrossFilterGraph::placeHandles()
{
    const float w = static_cast<float>(getWidth());
    const float h = static_cast<float>(getHeight());
    const float x = crossoverX();
    // Turns a level into a y that falls as the level rises: at height 108, level 0 lies at 104 and
    // 127 at 4.
    const auto level = [h](float gain) { return (1.0f - gain / kLargestValue) * (h - 2.0f * kBandMargin) + kBandMargin; };
    // Each gain handle sits halfway along its band, so moving the split also shifts both sideways.
    // The split's own handle stays at mid-height whatever its value.
    loGainPoint.x = x * 0.5f;
    loGainPoint.y = level(loGain);
    hiGainPoint.x = (w - kRightMargin - x) * 0.5f + x;
    hiGainPoint.y = level(hiGain);
    crossoverPoint.x = x;
    crossoverPoint.y = (h - 2.0f * kBandMargin) * 0.5f + kBandMargin;
}

void CrossFilterGraph::paint(juce::Graphics& g)
{
    const auto& colours = widgets::hueColoursOf(*this, hue);
    const juce::Colour background = colours.dark;
    const juce::Colour foreground = colours.bright;
    const float w = static_cast<float>(getWidth());
    const float h = static_cast<float>(getHeight());
    g.fillAll(background);
    g.setColour(foreground);

    const float x = crossoverX();
    g.drawDashedLine({x, 0.0f, x, h}, kDashes, 2, kLineThickness);

    // Has to run before the two band heights are read below, or the bands would be drawn at the
    // previous paint's levels.
    placeHandles();
    const float yLo = loGainPoint.y;
    const float yHi = hiGainPoint.y;
    const float yBottom = h - kBandMargin;

    juce::Path low;
    low.startNewSubPath(0.0f, yLo);
    low.lineTo(x - kBend, yLo);
    // The band is level up to 20 pixels before the split and reaches the bottom 20 pixels after
    // it. The high band mirrors this from the right, so the two curves cross around the split.
    low.quadraticTo(x, yLo, x + kBend, yBottom);
    strokeBand(g, low);

    juce::Path high;
    high.startNewSubPath(w - kRightMargin, yHi);
    high.lineTo(x + kBend, yHi);
    high.quadraticTo(x, yHi, x - kBend, yBottom);
    strokeBand(g, high);

    for (const auto* point : {&loGainPoint, &hiGainPoint, &crossoverPoint})
        widgets::drawControlPoint(*point, g, foreground, dragging);
}

// Marks exactly one handle, the nearest, with no limit on distance, so a press anywhere in the
// graph grabs something. With distances 30, 30 and 50 neither gain is strictly nearest and the
// split is taken.
void CrossFilterGraph::mouseMove(const juce::MouseEvent& e)
{
    const juce::Point<float> at = e.getPosition().toFloat();
    const auto distance = [at](const widgets::GraphHandle& point) { return at.getDistanceFrom({point.x, point.y}); };
    const float dLo = distance(loGainPoint);
    const float dHi = distance(hiGainPoint);
    const float dX = distance(crossoverPoint);
    loGainPoint.hovered = dLo < dHi && dLo < dX;
    hiGainPoint.hovered = ! loGainPoint.hovered && dHi < dLo && dHi < dX;
    // Every tie goes to the split.
    crossoverPoint.hovered = ! loGainPoint.hovered && ! hiGainPoint.hovered;
    repaint();
}

void CrossFilterGraph::mouseExit(const juce::MouseEvent&)
{
    loGainPoint.hovered = hiGainPoint.hovered = crossoverPoint.hovered = false;
    repaint();
}

// Keeps the value at the press so that mouseDrag can work from it. With no handle hovered, the old
// start value stays and the drag changes nothing.
void CrossFilterGraph::mouseDown(const juce::MouseEvent&)
{
    dragging = true;
    if (loGainPoint.hovered)
        dragStartValue = loGain;
    else if (hiGainPoint.hovered)
        dragStartValue = hiGain;
    else if (crossoverPoint.hovered)
        dragStartValue = crossover;
    repaint();
}

void CrossFilterGraph::mouseDrag(const juce::MouseEvent& e)
{
    // Whole pixels from the press, not from the last event. Starting at 100, 40 pixels up clamps
    // to 127, and coming back to 10 pixels up gives 110, so an overshoot leaves no offset.
    const auto moved = [](float now, float start) { return static_cast<float>(std::lround(now - start)); };
    const float dy = moved(e.position.y, e.mouseDownPosition.y);
    const float dx = moved(e.position.x, e.mouseDownPosition.x);
    const auto clamped = [](float v) { return std::clamp(v, 0.0f, kLargestValue); };
    if (loGainPoint.hovered)
    {
        // Screen y grows downwards, hence the minus: dragging up raises the level. The field is
        // stored before the listeners are called, and they are called even when clamping left it
        // unchanged.
        loGain = clamped(dragStartValue - dy);
        listeners.call([this](Listener& l) { l.lowLevelChanged(loGain); });
    }
    else if (hiGainPoint.hovered)
    {
        hiGain = clamped(dragStartValue - dy);
        listeners.call([this](Listener& l) { l.highLevelChanged(hiGain); });
    }
    else if (crossoverPoint.hovered)
    {
        crossover = clamped(dragStartValue + dx);
        listeners.call([this](Listener& l) { l.crossoverFrequencyChanged(crossover); });
    }
    repaint();
}

void CrossFilterGraph::mouseUp(const juce::MouseEvent&)
{
    dragging = false;
    repaint();
}

BassPhaseCorrelationComponent::~BassPhaseCorrelationComponent() = default;

// At height 116 the track is 100 pixels long: +1 gives 8, 0 gives 58 and -1 gives 108.
int BassPhaseCorrelationComponent::markerY() const
{
    const int h = std::max(getHeight() - 2 * kMargin, 0);
    return static_cast<int>((h + kMargin) - (static_cast<double>(correlation) + 1.0) * 0.5 * h);
}

void BassPhaseCorrelationComponent::paint(juce::Graphics& g)
{
    constexpr int kTrackWidth = 6;
    constexpr int kMarkerHeight = 2;
    constexpr int kZoneGap = 8;
    constexpr int kTextWidth = 20;
    constexpr int kTextHeight = 12;
    const int w = std::max(getWidth() - 2 * kMargin, 0);
    const int h = std::max(getHeight() - 2 * kMargin, 0);
    // The margin is not added back, so the track sits left of centre and leaves room for the
    // labels. At width 50, cx is 17 and the "+1.0" label spans 30 to 50.
    const int cx = w / 2;
    const int cy = h / 2 + kMargin;

    g.fillAll(juce::Colour(0xFF1E1E1E));
    g.setColour(juce::Colour(0xFF000000));
    g.fillRect(cx + 1, kMargin, kTrackWidth, h);
    g.setColour(juce::Colour(0xFFFFFFFF));
    g.fillRect(cx + 1, markerY(), kTrackWidth, kMarkerHeight);

    const float zoneX = static_cast<float>(cx + kZoneGap);
    if (cy > kMargin)
    {
        g.setColour(juce::Colour(0xFF6EE2BA));
        g.fillRect(juce::Rectangle<float>(zoneX, kMargin, 1.0f, static_cast<float>(cy - kMargin)));
    }
    if (h + kMargin > cy)
    {
        g.setColour(juce::Colour(0xFFF24F52));
        g.fillRect(juce::Rectangle<float>(zoneX, static_cast<float>(cy), 1.0f, static_cast<float>(h + kMargin - cy)));
    }

    // The literal has zero alpha, so without withAlpha the labels would be invisible.
    g.setColour(juce::Colour(0xF0F0F0).withAlpha(static_cast<juce::uint8>(173)));
    const auto text = [&g](const char* s, int x, int y) {
        g.drawText(s, x, y, kTextWidth, kTextHeight, juce::Justification::centredLeft, true);
    };
    text("+1.0", cx + 13, 3);
    text(" 0", cx + 15, cy - 5);
    text("-1.0", cx + 13, h + 2);
}

// Stores the pair over the oldest one, then sums the whole window afresh, so no rounding error
// builds up between calls. The means are not subtracted: ten equal nonzero pairs give 1, and
// opposite ones give -1.
float PhaseCorrelationEstimator::update(int leftValue, int rightValue)
{
    left[static_cast<size_t>(writeIndex)] = static_cast<float>(leftValue);
    right[static_cast<size_t>(writeIndex)] = static_cast<float>(rightValue);
    float sxy = 0.0f;
    float sxx = 0.0f;
    float syy = 0.0f;
    for (size_t i = 0; i < left.size(); ++i)
    {
        sxy += left[i] * right[i];
        sxx += left[i] * left[i];
        syy += right[i] * right[i];
    }
    const float d = std::sqrt(sxx * syy);
    writeIndex = (writeIndex + 1) % kPairs;
    // Avoids dividing by zero, which also arises when just one side's ten values are all zero. The
    // write position has already moved on, so silent pairs still push older ones out.
    if (d == 0.0f)
        return 0.0f;
    smoothed = (sxy / d) * (1.0f - kSmoothing) + smoothed * kSmoothing;
    return smoothed;
}
} // namespace linqora::solvenarfx
