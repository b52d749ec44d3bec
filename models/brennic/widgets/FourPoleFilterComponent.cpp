/*
 * Turns a cutoff and a resonance into the drawn response curve of a ladder filter and lets a drag
 * change both. Values come in through the owner's setters or through the control point's change
 * message, and both routes end in updatePath, which samples the formula and scales the samples
 * into the outline that paint strokes. Each value is held here and in the control point, so the
 * setters write both copies. Only the drag route sends a change message on, so the owner's own
 * updates do not come back to it.
 */
#include "models/brennic/widgets/FourPoleFilterComponent.h"

#include "editor/widgets/LookAndFeelLookups.h"

#include <array>
#include <cmath>

namespace linqora::vostrel
{
namespace
{
// Rows by cutoff position, columns by resonance position.
constexpr std::array<std::array<double, 8>, 5> kResonanceOffsets{{
    {1, 1, 1, 2, 6, 10, 13, 14},
    {1, 1, 2, 3, 10, 14, 14.5, 15.5},
    {1, 2, 5, 12, 14, 15, 16, 16},
    {1, 3, 7, 13, 15, 16, 17, 17},
    {1, 5, 10, 14, 16, 17, 17.2, 17.2},
}};

// The table's rows stand at cutoffs 0, 31, 63, 95 and 127, and the fraction says how far the value
// lies towards the next row: 47 gives 1 + 16 / 32 = 1.5.
double rowPosition(int a)
{
    if (a == 127)
        return 4.0;
    if (a >= 95)
        return 3.0 + (a - 95) * 0.03125;
    if (a >= 63)
        return 2.0 + (a - 63) * 0.03125;
    if (a > 30)
        return 1.0 + (a - 31) * 0.03125;
    if (a < 0)
        return 0.0;
    return a / 31.0;
}

// The same knots as rowPosition up to 127. Above that, where only the boosted scale reaches, a
// column takes 128 steps, so 254 gives about 5.99.
double columnPosition(double e)
{
    if (e >= 127)
        return (e - 127) * 0.0078125 + 5;
    if (e >= 111)
        return (e - 111) * 0.0625 + 4;
    if (e >= 95)
        return (e - 95) * 0.0625 + 3;
    if (e >= 63)
        return (e - 63) * 0.03125 + 2;
    if (e >= 31)
        return (e - 31) * 0.03125 + 1;
    if (e >= 0)
        return e / 31;
    return 0.0;
}

double rowValue(const std::array<double, 8>& row, int column, double fraction)
{
    // The last column has no right neighbour to blend with.
    if (column >= static_cast<int>(row.size()) - 1)
        return row.back();
    return row[static_cast<std::size_t>(column)] +
           (row[static_cast<std::size_t>(column) + 1] - row[static_cast<std::size_t>(column)]) * fraction;
}

// Ties to even, as the unit's own rounding.
int roundHalfEven(float value) { return static_cast<int>(std::nearbyint(value)); }

bool allNormal(float a, float b, float c) { return std::isnormal(a) && std::isnormal(b) && std::isnormal(c); }
} // namespace

// Blends along the resonance in two neighbouring rows, then between the rows. For 47 and 47
// without boost both positions are 1.5: row 1 gives 1.5, row 2 gives 3.5, and the result is 2.5.
double fourPoleResonanceOffset(int frequency, int resonance, bool resonanceBoost)
{
    const double r = rowPosition(frequency);
    float e = static_cast<float>(resonance);
    // The boost factor falls from 2.6 near zero to 2 at 62, where the second branch takes over
    // with 2, so the scale has no jump there.
    if (resonanceBoost)
        e = e < 63.0f ? static_cast<float>((2.6 - e / 62.0 * 0.6) * e) : 2.0f * e;
    const double c = columnPosition(e);

    const int i = static_cast<int>(r);
    const double fr = r - i;
    const int j = static_cast<int>(c);
    const double fc = c - j;
    const int lastRow = static_cast<int>(kResonanceOffsets.size()) - 1;
    const double value = rowValue(kResonanceOffsets[static_cast<std::size_t>(std::min(i, lastRow))], j, fc);
    if (i >= lastRow)
        return value;
    return value + (rowValue(kResonanceOffsets[static_cast<std::size_t>(i) + 1], j, fc) - value) * fr;
}

FourPoleFilterComponent::FourPoleFilterComponent()
{
    // The point draws nothing and stays hidden: it hears the mouse events of
    // the whole graph and its children as a listener, once each.
    addChildComponent(controlPoint);
    addMouseListener(&controlPoint, true);
    controlPoint.addChangeListener(this);
    setOpaque(true);
}

FourPoleFilterComponent::~FourPoleFilterComponent()
{
    // Both links go while the point still exists: the Component base outlives this member and
    // would otherwise keep a pointer to it.
    controlPoint.removeChangeListener(this);
    removeMouseListener(&controlPoint);
}

bool FourPoleFilterComponent::userIsHoldingThePoint() const
{
    return controlPoint.hovered && controlPoint.armed && controlPoint.dragging;
}

void FourPoleFilterComponent::setFrequency(float rawValue)
{
    if (userIsHoldingThePoint())
        return;
    const float value = rawValue / 256.0f;
    if (value == frequency)
        return;
    frequency = value;
    // The point must follow, because a later drag copies both of its coordinates back, even when
    // only one has moved.
    controlPoint.setPointX(value);
    updatePath();
    repaint();
}

void FourPoleFilterComponent::setResonance(float value)
{
    if (userIsHoldingThePoint())
        return;
    if (value == resonance)
        return;
    resonance = value;
    controlPoint.setPointY(value);
    updatePath();
    repaint();
}

void FourPoleFilterComponent::computeResponse(float width)
{
    samples.clear();
    const double offset = fourPoleResonanceOffset(roundHalfEven(frequency), roundHalfEven(resonance), resonanceBoost);
    const double cutoffOctaves = (127.0 - frequency) / 127.0;
    const double resonanceGain = std::pow(10.0, resonance / 40.0);
    for (double x = 0.0; x < width;)
    {
        const double s = static_cast<float>(x / width);
        // w depends only on the sum of the exponents, so a higher cutoff moves the curve to the
        // right: cutoff 127 at the right edge and 63.5 at half the width both give about 1.162.
        const double w = 20.0 * std::pow(1000.0, cutoffOctaves + s) * 5.81192607230036e-05;
        const double q = 20.0 * std::pow(1000.0, s) / 86.0 * resonanceGain;
        const double re = std::pow(w, 4.0) - 14.142 * w * w + 1.0 + offset;
        const double im = 9.514 * w - 6.727 * w * w * w;
        const double m = (1.0 / std::sqrt(re * re + im * im)) * (q / std::sqrt(q * q + 1.0));
        const float y = static_cast<float>(std::log10(m)) * -20.0f;
        if (!std::isnan(y))
            samples.emplace_back(static_cast<float>(x), 2.0f * y);
        x += y < 0.0f ? 0.1 : 0.5;
    }
}

void FourPoleFilterComponent::updatePath()
{
    const auto width = static_cast<float>(getWidth());
    const auto height = static_cast<float>(getHeight());
    computeResponse(width);
    if (samples.empty())
        return;
    float minY = samples.front().y;
    float maxY = samples.front().y;
    for (const auto& sample : samples)
    {
        minY = std::min(minY, sample.y);
        maxY = std::max(maxY, sample.y);
    }
    const float span = maxY - minY;

    keptSamples.clear();
    // A zero is not a normal number, so the sample at x 0 is dropped too. With a zero height or a
    // flat curve (span 0) no sample passes, and the previous outline stays.
    for (const auto& sample : samples)
        if (allNormal(sample.x, sample.y, sample.y * height / span))
            keptSamples.push_back(sample);
    if (keptSamples.empty())
        return;

    juce::Path outline;
    outline.startNewSubPath(keptSamples.front());
    for (const auto& sample : keptSamples)
        outline.lineTo(sample);

    const auto bounds = outline.getBounds();
    // Stretches the kept samples back to the full width and span, which the dropped ones had
    // shortened.
    const float scaleX = bounds.getWidth() > 0.0f ? width / bounds.getWidth() : 1.0f;
    const float scaleY = bounds.getHeight() > 0.0f ? span / bounds.getHeight() : 1.0f;
    outline.applyTransform(juce::AffineTransform::translation(-bounds.getX(), -bounds.getY())
                               .scaled(scaleX, scaleY)
                               .translated(0.0f, minY));
    // Closed below the visible part, so the stroke of the bottom edges stays
    // out of sight.
    outline.lineTo(width, height);
    outline.lineTo(0.0f, height);
    outline.closeSubPath();
    // A little wider than the graph, so that the curve's ends leave the sides.
    outline.applyTransform(juce::AffineTransform(1.02f, 0.0f, -2.0f, 0.0f, 1.0f, 0.0f));
    path = outline;
}

void FourPoleFilterComponent::paint(juce::Graphics& g)
{
    const auto& colours = widgets::hueColoursOf(*this, hue);
    g.fillAll(colours.dark);
    juce::Graphics::ScopedSaveState saved(g);
    g.addTransform(juce::AffineTransform::translation(0.0f, 40.0f));
    const auto stroke = isMouseButtonDown(true) ? colours.bright.withSaturation(0.0f) : colours.bright;
    g.setColour(stroke);
    g.strokePath(path, juce::PathStrokeType(2.0f, juce::PathStrokeType::curved, juce::PathStrokeType::rounded));
}

void FourPoleFilterComponent::resized()
{
    controlPoint.setBounds(getLocalBounds());
    controlPoint.scaleX = getWidth() > 0 ? 128.0f / static_cast<float>(getWidth()) : 1.0f;
    controlPoint.scaleY = getHeight() > 0 ? 128.0f / static_cast<float>(getHeight()) : 1.0f;
    updatePath();
}

void FourPoleFilterComponent::changeListenerCallback(foundation::SafeChangeBroadcaster* source)
{
    if (source != &controlPoint)
        return;
    // Written directly, since the setters ignore values while the point is held.
    frequency = controlPoint.x;
    resonance = controlPoint.y;
    updatePath();
    repaint();
    sendChangeMessage(juce::Identifier());
}
} // namespace linqora::vostrel
