/*
 * Computes a level curve from a threshold, a slope and an optional range, paints it with its
 * handles and turns drags back into those fields. The curve is built in a unit square; painting
 * maps it to pixels and dragging applies the inverse of the same map, so the two stay aligned. The
 * highlight set by a mouse move decides which field a drag changes.
 */
#include "models/torvasse/editor/widgets/KneeGraph.h"

#include "models/torvasse/editor/widgets/WidgetColours.h"

#include <algorithm>

namespace linqora::torvasse
{
namespace
{
widgets::GraphHandle makePoint()
{
    widgets::GraphHandle point;
    point.diameter = 6.0f;
    return point;
}
} // namespace

KneeGraph::KneeGraph()
{
    points.push_back(makePoint());
    setOpaque(true);
}

void KneeGraph::setMode(int newMode)
{
    mode = newMode;
    matchPointsToMode();
    repaint();
}

void KneeGraph::matchPointsToMode()
{
    const size_t wanted = mode == 1 ? 2 : 1;
    // Growing through makePoint gives new handles their diameter, which a plain resize would not;
    // the resize below then only drops surplus ones.
    while (points.size() < wanted)
        points.push_back(makePoint());
    points.resize(wanted);
}

float KneeGraph::slope() const
{
    if (useRatioSlope)
        return ratioSlope;
    switch (ratioIndex)
    {
    case 0:
        return 0.5f;
    case 1:
        return 0.25f;
    case 2:
        return 0.125f;
    case 3:
        return 0.05f;
    default:
        return 1.0f;
    }
}

juce::Path KneeGraph::unitCurve() const
{
    const float g = threshold / maximum;
    // Height of the range point: threshold 30 and range 10 give 1 - 20/127, about 0.843, below the
    // knee's 0.764.
    const float h = 1.0f - (threshold - range) / maximum;
    juce::Path path;
    if (mode == 1)
    {
        // Starts far outside the square so the diagonal runs off the visible area; the curve then
        // rises vertically at the threshold from h to the knee.
        path.startNewSubPath(g - 2.0f, h + 2.0f);
        path.lineTo(g, h);
    }
    else
        path.startNewSubPath(0.0f, 1.0f);
    path.lineTo(g, 1.0f - g);
    // With g and the slope both 0.5 the curve ends at y 0.25: the input's upper half raises the
    // output by only a quarter.
    path.lineTo(1.0f, (1.0f - slope()) * (1.0f - g));
    // JUCE limits the rounding to half of each segment, and 14 is far longer than the segments of
    // a unit square, so the bend reaches their midpoints.
    if (mode == 0 && roundedKnee)
        return path.createPathWithRoundedCorners(14.0f);
    return path;
}

juce::Point<float> KneeGraph::unitKneePoint() const
{
    const float g = threshold / maximum;
    juce::Point<float> knee;
    // Rounding pulls the curve away from the corner; taking the nearest point keeps the handle on
    // the drawn line.
    unitCurve().getNearestPoint({g, 1.0f - g}, knee, {}, 0.6f);
    return knee;
}

juce::AffineTransform KneeGraph::unitToPixels() const
{
    const float a = mode == 1 ? 0.5f : 1.0f;
    const float b = mode == 1 ? 0.5f : 0.0f;
    const float w = static_cast<float>(getWidth() - 16);
    const float h = static_cast<float>(getHeight() - 12);
    // At a width of 216, mode 0 maps x to 8..208 and mode 1 to 108..208. The y offset stays at 6
    // because both modes start at the top.
    return juce::AffineTransform(a * w, 0.0f, b * w + 8.0f, 0.0f, a * h, 6.0f);
}

void KneeGraph::placePoints()
{
    // The mode field is public and can change without setMode, so the point count is matched
    // before points[1] is used.
    matchPointsToMode();
    const auto transform = unitToPixels();
    const auto knee = unitKneePoint().transformedBy(transform);
    points[0].x = knee.x;
    points[0].y = knee.y;
    if (mode == 1)
    {
        const float g = threshold / maximum;
        const float h = 1.0f - (threshold - range) / maximum;
        const auto at = juce::Point<float>(g, h).transformedBy(transform);
        points[1].x = at.x;
        points[1].y = at.y;
    }
}

void KneeGraph::paint(juce::Graphics& g)
{
    g.fillAll(hueShade(hue, HueShade::dark));
    auto curve = unitCurve();
    curve.applyTransform(unitToPixels());
    g.setColour(hueShade(hue, HueShade::dim));
    g.strokePath(curve, juce::PathStrokeType(2.0f, juce::PathStrokeType::mitered, juce::PathStrokeType::butt));
    placePoints();
    const auto colour = hueShade(hue, HueShade::bright);
    for (const auto& point : points)
        widgets::drawControlPoint(point, g, colour, isMouseButtonDown());
}

void KneeGraph::resized() {}

void KneeGraph::mouseExit(const juce::MouseEvent&)
{
    for (auto& point : points)
        point.hovered = false;
    repaint();
}

void KneeGraph::mouseMove(const juce::MouseEvent& e)
{
    placePoints();
    for (auto& point : points)
        point.hovered = false;
    if (getLocalBounds().contains(e.getPosition()))
    {
        size_t best = 0;
        for (size_t i = 1; i < points.size(); ++i)
            if (e.position.getDistanceFrom({points[i].x, points[i].y}) <
                e.position.getDistanceFrom({points[best].x, points[best].y}))
                best = i;
        points[best].hovered = true;
    }
    repaint();
}

void KneeGraph::mouseDrag(const juce::MouseEvent& e)
{
    matchPointsToMode();
    const auto transform = unitToPixels();
    // A graph too small to have an area maps no pixel back.
    if (transform.getDeterminant() == 0.0f)
        return;
    const auto unit = e.position.transformedBy(transform.inverted());
    for (size_t i = 0; i < points.size(); ++i)
    {
        if (!points[i].hovered)
            continue;
        // The knee follows the pointer's absolute x. The range is the pointer's distance below the
        // knee: at threshold 30, unit y 0.843 gives about 10, and a pointer above the knee gives
        // 0.
        if (i == 0)
            threshold = juce::jlimit(0.0f, 1.0f, unit.x) * maximum;
        else
            range = maximum * juce::jlimit(0.0f, 1.0f, unit.y - (1.0f - threshold / maximum));
    }
    repaint();
    sendChangeMessage({});
}
} // namespace linqora::torvasse
