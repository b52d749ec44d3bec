/*
 * Draws the graph's two axes as arrows, the horizontal one midway between the heights of the two
 * voltages. drawAxes asks horizontalAxisY for that height on every call, so the axis follows the
 * voltages.
 */
#include "models/solvenar/editor/shared/CVGraphValueLinearZeroMax.h"

#include <algorithm>
#include <cmath>

namespace linqora::solvenar
{
namespace
{
constexpr float kInset = 16.0f;
constexpr float kArrowThickness = 1.0f;
constexpr float kArrowHead = 8.0f;
constexpr float kOutline = 0.5f;
} // namespace

float CVGraphValueLinearZeroMax::horizontalAxisY()
{
    const float lower = valueToY(firstVoltage);
    const float upper = valueToY(secondVoltage);
    // With the levels at y 20 and 100 the axis lies at 20 + 40 + 16 = 76, whichever level is the
    // higher.
    return std::min(lower, upper) + std::abs(upper - lower) / 2.0f + kInset;
}

void CVGraphValueLinearZeroMax::drawAxes(juce::Graphics& g)
{
    const float w = plotWidth();
    const float h = plotHeight();
    juce::Path axes;
    axes.addArrow({kInset, h + kInset, kInset, kInset}, kArrowThickness, kArrowHead, kArrowHead);
    const float y = horizontalAxisY();
    axes.addArrow({kInset, y, w + kInset, y}, kArrowThickness, kArrowHead, kArrowHead);
    if (g.getClipBounds().isEmpty() || axes.isEmpty())
        return;
    g.strokePath(axes, juce::PathStrokeType(kOutline, juce::PathStrokeType::mitered, juce::PathStrokeType::butt));
    g.fillPath(axes);
}
} // namespace linqora::solvenar
