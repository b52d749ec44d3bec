/*
 * Draws the response curves of two filter displays and turns drags over them back into parameter
 * values. Values enter through the setters, which move the control point, resample the curve and
 * repaint; a drag enters through changeListenerCallback, which copies the point back into the same
 * fields and notifies the owner. Curves are sampled in pixels across the width, with y growing
 * downwards from the 0 dB line, fitted by buildCurve and shifted into place by paint. A path that
 * cannot be rebuilt is left as it was.
 */
#include "editor/widgets/FilterComponents.h"

#include "editor/widgets/LookAndFeelVostrel.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace linqora::vostrel
{
namespace
{
constexpr float kBreakpoints[] = {0.0f, 15.0f, 31.0f, 47.0f, 63.0f, 79.0f, 95.0f, 111.0f, 127.0f};
constexpr float kTinyOffset = 1.1920928955078125e-7f;
// Two pixels per decibel.
constexpr float kPixelsPerDecibel = 2.0f;
const juce::PathStrokeType kCurveStroke(2.0f, juce::PathStrokeType::beveled, juce::PathStrokeType::square);

// Entry f of a table, between entries for a fractional f; the last entry at
// and beyond the table's last index.
float lookUp(const std::vector<float>& table, float position)
{
    // The table needs at least one entry, or the last index would be -1. In a five-entry table
    // position 2.5 gives the value halfway between entries 2 and 3.
    const auto last = static_cast<int>(table.size()) - 1;
    const int i = static_cast<int>(position);
    if (i >= last)
        return table[static_cast<size_t>(last)];
    const float t = position - static_cast<float>(i);
    const auto index = static_cast<size_t>(std::max(0, i));
    return table[index] + t * (table[index + 1] - table[index]);
}

float clampToRange(float value, float minimum, float maximum)
{
    if (value < minimum)
        return minimum;
    return value > maximum ? maximum : value;
}

const widgets::HueColours* hueRow(juce::Component& component, int hue)
{
    if (auto* lookAndFeel = dynamic_cast<widgets::LookAndFeelVostrel*>(&component.getLookAndFeel()))
        return &lookAndFeel->getHueColours(std::min(hue, 17));
    return nullptr;
}

juce::Colour strokeColour(const widgets::HueColours& row, bool mouseDown)
{
    return mouseDown ? row.bright.withSaturation(0.0f) : row.bright;
}

// Steps 4 to 7 of a curve update: keeps the usable samples, joins them and
// fits the line to the full width plus one pixel, keeping 2 px per dB. False
// when no sample is usable (the caller keeps its previous path).
template <typename Usable>
bool buildCurve(std::vector<juce::Point<float>>& samples, std::vector<juce::Point<float>>& points, float width,
                float height, bool correctEqualExtremes, Usable usable, juce::Path& result)
{
    float smallest = std::numeric_limits<float>::infinity();
    float largest = -std::numeric_limits<float>::infinity();
    for (const auto& sample : samples)
    {
        smallest = std::min(smallest, sample.y);
        largest = std::max(largest, sample.y);
    }
    if (correctEqualExtremes && smallest == largest)
    {
        // A flat curve: the span must not be zero.
        samples.front().y += kTinyOffset;
        largest += kTinyOffset;
    }
    points.clear();
    const float span = largest - smallest;
    // With a span of 0 the division gives infinity or NaN, so every sample fails and the caller
    // keeps its old path. That is how a flat curve ends when correctEqualExtremes is false.
    for (const auto& sample : samples)
        if (usable(sample.x) && usable(sample.y) && usable(sample.y * height / span))
            points.push_back(sample);
    if (points.empty())
        return false;

    juce::Path path;
    path.startNewSubPath(points.front());
    for (const auto& point : points)
        path.lineTo(point);
    const auto bounds = path.getBounds();
    // The samples stop short of the right edge, so the line is stretched: at width 200, points
    // from 0 to 199.5 are scaled by 201 / 199.5.
    const float xScale = bounds.getWidth() > 0.0f ? (width + 1.0f) / bounds.getWidth() : 1.0f;
    const float yScale = bounds.getHeight() > 0.0f ? span / bounds.getHeight() : 1.0f;
    // Scaling starts from the curve's top left corner; the last shift puts its top back at the
    // smallest sample, so y = 0 remains the 0 dB line for paint.
    path.applyTransform(juce::AffineTransform::translation(-bounds.getX(), -bounds.getY())
                            .scaled(xScale, yScale)
                            .translated(0.0f, smallest));
    result = std::move(path);
    return true;
}

bool finite(float v) { return std::isfinite(v); }
// Stricter than finite: zero fails as well, so the sample at x = 0 is dropped.
bool normal(float v) { return std::isnormal(v); }
} // namespace

float interpolateBreakpoints(float value)
{
    // The scan runs down from the top, so the first hit is the highest breakpoint not above the
    // value: 39 stops at entry 2 (31) and gives 2 + 8 / 16 = 2.5. A negative value hits none and
    // gives a negative result.
    int i = 0;
    for (int candidate = 8; candidate >= 0; --candidate)
    {
        if (kBreakpoints[candidate] <= value)
        {
            i = candidate;
            break;
        }
    }
    if (i == 8)
        return 8.0f;
    return static_cast<float>(i) + (value - kBreakpoints[i]) / (kBreakpoints[i + 1] - kBreakpoints[i]);
}

// ---------------------------------------------------------------------------

MultimodeFilterComponent::MultimodeFilterComponent()
{
    setOpaque(true);
    // The point takes no space of its own and draws nothing: it listens to
    // the whole graph.
    addChildComponent(controlPoint);
    addMouseListener(&controlPoint, true);
    controlPoint.addChangeListener(this);
}

MultimodeFilterComponent::~MultimodeFilterComponent()
{
    // The point is destroyed before the Component base that holds its listener registration, so
    // both links are cut while it still exists.
    controlPoint.removeChangeListener(this);
    removeMouseListener(&controlPoint);
}

bool MultimodeFilterComponent::userIsDragging() const
{
    return controlPoint.hovered && controlPoint.armed && controlPoint.dragging;
}

void MultimodeFilterComponent::setFrequency(float value)
{
    if (userIsDragging())
        return;
    frequency = value / 256.0f;
    controlPoint.x = clampToRange(frequency, controlPoint.minX, controlPoint.maxX);
    controlPoint.repaint();
    updateCurve();
    repaint();
}

void MultimodeFilterComponent::setResonance(float value)
{
    if (userIsDragging())
        return;
    resonance = value;
    // Mapped with the type set at this moment, so setFilterType has to come first.
    mappedQuality = mapResonance(value);
    controlPoint.y = clampToRange(value, controlPoint.minY, controlPoint.maxY);
    controlPoint.repaint();
    updateCurve();
    repaint();
}

void MultimodeFilterComponent::setGain(float value)
{
    if (userIsDragging())
        return;
    // Resonance, gain and comb depth share the point's one vertical position, so the setter called
    // last decides where it sits and should be the one the type drags.
    gain = value;
    // The inverse of the drag mapping, so that a drag continues from here.
    controlPoint.y = clampToRange(value + 64.0f, controlPoint.minY, controlPoint.maxY);
    controlPoint.repaint();
    updateCurve();
    repaint();
}

void MultimodeFilterComponent::setLevel(float value)
{
    if (userIsDragging())
        return;
    combValue = value;
    graph.combFeedback = value / 127.0f;
    controlPoint.y = clampToRange(value, controlPoint.minY, controlPoint.maxY);
    controlPoint.repaint();
    updateCurve();
    repaint();
}

void MultimodeFilterComponent::setFilterType(MultiModeFilterType filterType)
{
    graph.type = filterType;
    graph.curve = MultimodeFilterGraph::getCurveFunction(filterType);
    updateCurve();
    repaint();
}

float MultimodeFilterComponent::mapResonance(float value) const
{
    static const std::vector<float> equaliser{0.77f, 2.3f, 5.3f, 8.3f, 10.0f};
    static const std::vector<float> master{0.51f, 0.7f, 0.9f, 1.1f, 1.2f, 1.4f, 1.6f, 1.8f, 1.9f};
    static const std::vector<float> standard{0.51f, 1.0f, 2.5f, 6.3f, 16.0f, 28.0f, 50.0f, 62.0f, 70.0f};
    switch (graph.type)
    {
    case 8:
        // A 1-based index, kept in 1..5 by the owner.
        return equaliser.at(static_cast<size_t>(static_cast<int>(value) - 1));
    // 64 gives position 2.5 and so 6.8, midway between 5.3 and 8.3; from 102.4 on the position is
    // 4 or more and the result stays at 10.
    case 18: return lookUp(equaliser, value / 128.0f * 5.0f);
    case 13:
    case 14:
    case 15:
    case 16: return lookUp(master, interpolateBreakpoints(value));
    default: return lookUp(standard, interpolateBreakpoints(value));
    }
}

void MultimodeFilterComponent::updateCurve()
{
    graph.cutoff = frequency;
    graph.gain = gain;
    graph.q = std::max(0.5f, mappedQuality);
    samples.clear();

    const auto width = static_cast<float>(getWidth());
    const int t = graph.type;
    // Steep rises (the EQ and comb types) and the parts above the 0 dB line
    // are sampled finer.
    const bool followRises = t == 5 || t == 8 || t == 18 || t == 20 || t == 21;
    float previous = 0.0f;
    // Each pass moves on by at least 0.01 px, also after a NaN: comparisons with it are false, so
    // the 0.5 px step is taken. The finest step costs up to 100 samples per pixel.
    for (float x = 0.0f; x < width;)
    {
        const float y = (graph.*graph.curve)(x / width);
        if (!std::isnan(y))
            samples.emplace_back(x, kPixelsPerDecibel * y);
        if (followRises)
            x += y - previous > 0.01f ? 0.01f : 0.5f;
        else
            x += y < 0.0f ? 0.1f : 0.5f;
        previous = y;
    }
    if (samples.empty())
        return;
    buildCurve(samples, points, width, static_cast<float>(getHeight()), true, finite, curvePath);
}

void MultimodeFilterComponent::paint(juce::Graphics& g)
{
    const auto* row = hueRow(*this, hue);
    if (row == nullptr)
        return;
    g.fillAll(row->dark);
    // The 0 dB line; the band stop's notch needs more room below it.
    auto offset = static_cast<float>(juce::roundToInt(getHeight() * 0.45));
    if (graph.type == 5)
        offset -= static_cast<float>(juce::roundToInt(getHeight() * 0.05));
    if (curvePath.isEmpty() || g.getClipBounds().isEmpty())
        return;
    g.setColour(strokeColour(*row, isMouseButtonDown(true)));
    g.strokePath(curvePath, kCurveStroke, juce::AffineTransform::translation(0.0f, offset));
}

void MultimodeFilterComponent::resized()
{
    controlPoint.setBounds(getLocalBounds());
    // Value units per pixel: at 256 px wide one pixel is 0.5. The test avoids dividing by a zero
    // width.
    controlPoint.scaleX = getWidth() > 0 ? 128.0f / static_cast<float>(getWidth()) : 1.0f;
    controlPoint.scaleY = getHeight() > 0 ? 128.0f / static_cast<float>(getHeight()) : 1.0f;
}

void MultimodeFilterComponent::changeListenerCallback(foundation::SafeChangeBroadcaster* source)
{
    if (source != &controlPoint)
        return;
    if (isEnabled() && userIsDragging())
    {
        frequency = controlPoint.x;
        const float vertical = controlPoint.y;
        // What the vertical position means depends on the type, mirroring the setters; y = 54 is a
        // gain of -10. Type 8 does not reach mapResonance here, so a dragged position cannot
        // overrun its five-entry index.
        switch (graph.type)
        {
        case 8:
        case 18: gain = vertical - 64.0f; break;
        case 20:
        case 21:
            combValue = vertical;
            graph.combFeedback = vertical / 127.0f;
            break;
        default:
            resonance = vertical;
            mappedQuality = mapResonance(vertical);
            break;
        }
        sendChangeMessage(juce::Identifier());
    }
    updateCurve();
    repaint();
}

// ---------------------------------------------------------------------------

MasterFilterComponent::MasterFilterComponent()
{
    setOpaque(true);
    addChildComponent(controlPoint);
    addMouseListener(&controlPoint, true);
    controlPoint.addChangeListener(this);
    // The mixes are still all zero, so the coefficients are too, and no curve can form until
    // setFilterType is called, although type already reads 13.
    updateCoefficients();
}

MasterFilterComponent::~MasterFilterComponent()
{
    controlPoint.removeChangeListener(this);
    removeMouseListener(&controlPoint);
}

bool MasterFilterComponent::userIsDragging() const
{
    return controlPoint.hovered && controlPoint.armed && controlPoint.dragging;
}

void MasterFilterComponent::setFrequency(float value)
{
    if (userIsDragging())
        return;
    frequency = value / 256.0f;
    controlPoint.x = clampToRange(frequency, controlPoint.minX, controlPoint.maxX);
    controlPoint.repaint();
    updateCurve();
    repaint();
}

void MasterFilterComponent::setResonance(float value)
{
    if (userIsDragging())
        return;
    resonance = value;
    controlPoint.y = clampToRange(value, controlPoint.minY, controlPoint.maxY);
    controlPoint.repaint();
    k = mapResonance(value);
    updateCoefficients();
    updateCurve();
    repaint();
}

void MasterFilterComponent::setFilterType(int filterType)
{
    // The type comes first because mapResonance picks its table by it; then quality, coefficients
    // and curve, each built from the one before. A resonance of 39 maps to 1.0 for type 13 but to
    // 0.25 for type 11.
    type = filterType;
    switch (filterType)
    {
    case 7: mixes = {0, 0, 0, 0, 0}; break;
    case 11: mixes = {1, 2, 2, 0, 0}; break;
    case 12: mixes = {1, 4, 12, 16, 8}; break;
    case 13: mixes = {0, 0, 1, 0, 0}; break;
    case 14: mixes = {1, 2, 1, 0, 0}; break;
    case 15: mixes = {0, 1, 1, 0, 0}; break;
    case 16: mixes = {0, 0, 0, 0, 1}; break;
    case 17: mixes = {0, 0, 1, 2, 2}; break;
    default: break; // the shelves and the EQ have no master mix: keep the last one
    }
    k = mapResonance(resonance);
    updateCoefficients();
    updateCurve();
    repaint();
}

const std::vector<float>& MasterFilterComponent::resonanceTable() const
{
    switch (type)
    {
    case 11: return notchTable;
    case 12: return doubleNotchTable;
    case 17: return lowPassNotchTable;
    default: return defaultTable;
    }
}

float MasterFilterComponent::mapResonance(float value) const
{
    return lookUp(resonanceTable(), interpolateBreakpoints(value));
}

void MasterFilterComponent::updateCoefficients()
{
    // The mixes weight powers of (s + 1): c0 the fourth, less q * s * (s + 1)^2, then -c1 the
    // third, c2 the second, -c3 the first and c4 a constant, collected from s^4 down to s^0. Type
    // 13 yields 0, 0, 1, 2, 1, which is (s + 1)^2. The quality counts only where c0 is not 0.
    const double q = k;
    const auto& [c0, c1, c2, c3, c4] = mixes;
    numerator[0] = c0;
    numerator[1] = 4 * c0 - q * c0 - c1;
    numerator[2] = 6 * c0 - 2 * q * c0 - 3 * c1 + c2;
    numerator[3] = 4 * c0 - q * c0 - 3 * c1 + 2 * c2 - c3;
    numerator[4] = c0 - c1 + c2 - c3 + c4;
}

void MasterFilterComponent::sampleCurve(float width)
{
    const double a = std::max(0.5, static_cast<double>(k));
    // The axis is logarithmic from 1 to 128, seven octaves; at frequency 64 the corner is about
    // 11.3 and w reaches 1 in the middle of the width.
    const double corner = std::pow(128.0, static_cast<double>(frequency) / 128.0);
    const auto& [k0, k1, k2, k3, k4] = numerator;
    const bool followRises = type == 11 || type == 12 || type == 17;
    float previous = 0.0f;
    for (float x = 0.0f; x < width;)
    {
        const double w = std::pow(128.0, static_cast<double>(x / width)) / corner;
        const double u = w * w;
        // At s = jw the even powers are real and the odd ones imaginary, so the squared magnitude
        // is the sum of the two squares.
        const double odd = k3 * w - k1 * w * w * w;
        const double even = k0 * u * u - k2 * u + k4;
        const double num = odd * odd + even * even;
        // The quality must stay below 2: at u = 1 the first factor is 2 - a, which the largest
        // table entry, 1.995, leaves at 0.005.
        const double den = ((1 - u) * (1 - u) + (2 - a) * u) * (u + 1) * (u + 1);
        // Negated because y grows downwards: gain lies above the line, loss below. A numerator of
        // 0 gives plus infinity, which is kept here and dropped later by normal.
        const auto m = static_cast<float>(-20.0 * std::log10(std::sqrt(num / den)));
        if (!std::isnan(m))
            samples.emplace_back(x, kPixelsPerDecibel * m);
        if (followRises)
            x += m - previous > 0.01f ? 0.01f : 0.5f;
        else
            x += m < 0.0f ? 0.1f : 0.5f;
        previous = m;
    }
}

void MasterFilterComponent::updateCurve()
{
    samples.clear();
    const auto width = static_cast<float>(getWidth());
    const auto height = static_cast<float>(getHeight());
    sampleCurve(width);
    if (samples.empty())
        return;
    juce::Path line;
    if (!buildCurve(samples, points, width, height, false, normal, line))
        return;
    // Closed below the graph into the filled area.
    line.lineTo(width + 1.0f, height + 2.0f);
    line.lineTo(0.0f, height + 2.0f);
    line.closeSubPath();
    // Pushes the closing edges out of view: at width 200 the sides land at -2 and 203.02, so the 2
    // px stroke shows no vertical line.
    line.applyTransform(juce::AffineTransform::scale(1.02f, 1.0f).translated(-2.0f, 0.0f));
    areaPath = std::move(line);
}

void MasterFilterComponent::paint(juce::Graphics& g)
{
    const auto* row = hueRow(*this, hue);
    if (row == nullptr)
        return;
    g.fillAll(row->dark);
    g.setColour(strokeColour(*row, isMouseButtonDown(true)));
    // All mixes are 0 for type 7, so updateCurve finds no usable sample and areaPath still holds
    // the previous type's outline; a straight line at mid height is drawn instead.
    if (type == 7)
    {
        const auto middle = static_cast<float>(getHeight()) / 2.0f;
        g.drawLine(0.0f, middle, static_cast<float>(getWidth()), middle, 2.0f);
        return;
    }
    g.strokePath(areaPath, kCurveStroke,
                 juce::AffineTransform::translation(0.0f, static_cast<float>(juce::roundToInt(getHeight() * 0.45))));
}

void MasterFilterComponent::resized()
{
    controlPoint.setBounds(getLocalBounds());
    controlPoint.scaleX = getWidth() > 0 ? 128.0f / static_cast<float>(getWidth()) : 1.0f;
    controlPoint.scaleY = getHeight() > 0 ? 128.0f / static_cast<float>(getHeight()) : 1.0f;
}

void MasterFilterComponent::changeListenerCallback(foundation::SafeChangeBroadcaster* source)
{
    if (source != &controlPoint || !isEnabled() || !userIsDragging())
        return;
    // The vertical position is the resonance for every type here. Quality, coefficients and curve
    // must follow in this order, and the message goes out last.
    frequency = controlPoint.x;
    resonance = controlPoint.y;
    k = mapResonance(controlPoint.y);
    updateCoefficients();
    updateCurve();
    repaint();
    sendChangeMessage(juce::Identifier());
}
} // namespace linqora::vostrel
