/*
 * Draws two effect graphs, of which the reverb one can be edited with the mouse. ReverbGraph
 * builds its outline in a unit square and maps it to pixels, and the same call places its two
 * handles, so painting, resizing and hovering all refresh them. A mouse move marks the nearest
 * handle, a press stores that handle's value, and a drag adds the scaled mouse offset to the
 * stored value and sends a change message. DistGraph derives its line and curve from amount and
 * symmetry at each paint.
 */
#include "models/torvasse/editor/widgets/FxGraphs.h"

#include "models/torvasse/editor/widgets/WidgetColours.h"

#include <algorithm>
#include <cmath>

namespace linqora::torvasse
{
namespace
{
constexpr float kMaximum = 127.0f;

float nearest(float value) { return static_cast<float>(juce::roundToInt(value)); }

void clearHighlights(std::array<widgets::GraphHandle, 2>& points)
{
    for (auto& point : points)
        point.hovered = false;
}
} // namespace

// ---- reverb

ReverbGraph::ReverbGraph()
{
    for (auto& point : points)
        point.diameter = 6.0f;
    // The grid covers the whole graph as a child; if it took mouse events, the graph's own
    // handlers would not get them.
    grid.setInterceptsMouseClicks(false, false);
    addAndMakeVisible(grid);
    setOpaque(true);
}

juce::AffineTransform ReverbGraph::unitToPixels() const
{
    // Unit y 0 is the top. With a margin of 5, a 210 pixel wide graph maps unit x 0 to pixel 5 and
    // 1 to pixel 205; a graph smaller than its margins gets a scale of zero.
    const float w = static_cast<float>(innerWidth());
    const float h = static_cast<float>(std::max(getHeight() - 2 * margin, 0));
    return juce::AffineTransform::scale(w, h).translated(static_cast<float>(margin), static_cast<float>(margin));
}

juce::Path ReverbGraph::makePath()
{
    const float s = preDelayShare;
    // The decay uses the width the pre-delay's share leaves free and starts at x1, so x2 stays
    // within 1 for values up to 127. With both values at 64 and a share of 0.33, x1 is about 0.166
    // and x2 about 0.504.
    const float x1 = static_cast<float>(preDelay) / kMaximum * s;
    const float x2 = static_cast<float>(decay) / kMaximum * (1.0f - s) + x1;
    juce::Path path;
    path.startNewSubPath(x1, 1.0f);
    path.lineTo(x1, 0.0f);
    const bool endless = decay == 127;
    if (endless)
    {
        // The tail leaves the graph on the right and never comes down inside it.
        path.cubicTo(x1, 0.0f, 1.0f, 0.25f, 5.0f, 0.25f);
        path.lineTo(5.0f, 1.0f);
    }
    else
        path.cubicTo(x1, 0.0f, (x2 - x1) * 0.5f + x1, 1.0f, x2, 1.0f);
    // Drawing and hovering both skip a hidden point, so an endless decay cannot be picked up by a
    // mouse move.
    points[1].visible = !endless;

    const auto transform = unitToPixels();
    path.applyTransform(transform);
    const auto start = juce::Point<float>(x1, 0.0f).transformedBy(transform);
    const auto end = juce::Point<float>(x2, 1.0f).transformedBy(transform);
    points[0].x = start.x;
    points[0].y = start.y;
    points[1].x = end.x;
    points[1].y = end.y;
    return path;
}

void ReverbGraph::paint(juce::Graphics& g)
{
    g.fillAll(hueShade(hue, HueShade::dark));
    g.setColour(hueShade(hue, HueShade::bright));
    g.strokePath(makePath(), juce::PathStrokeType(2.0f, juce::PathStrokeType::mitered, juce::PathStrokeType::butt));
    drawControlPoints(g);
}

void ReverbGraph::drawControlPoints(juce::Graphics& g)
{
    const auto colour = hueShade(hue, HueShade::bright);
    for (const auto& point : points)
        if (point.visible)
            widgets::drawControlPoint(point, g, colour, isMouseButtonDown());
}

juce::Point<float> ReverbGraph::getCentre() const
{
    return juce::Point<float>(0.5f, 0.5f).transformedBy(unitToPixels());
}

void ReverbGraph::resized()
{
    grid.setBounds(getLocalBounds());
    // Called for its side effect of placing the points; the path itself is dropped.
    makePath();
}

void ReverbGraph::mouseEnter(const juce::MouseEvent&)
{
    clearHighlights(points);
    repaint();
}

void ReverbGraph::mouseExit(const juce::MouseEvent&)
{
    clearHighlights(points);
    repaint();
}

void ReverbGraph::mouseMove(const juce::MouseEvent& e)
{
    clearHighlights(points);
    if (getLocalBounds().contains(e.getPosition()))
    {
        // The owner may have changed the fields since the last paint, so the points are placed
        // afresh before distances are measured.
        makePath();
        size_t best = 0;
        float bestDistance = 4000.0f;
        for (size_t i = 0; i < points.size(); ++i)
        {
            if (!points[i].visible)
                continue;
            const float distance = e.position.getDistanceFrom({points[i].x, points[i].y});
            if (distance < bestDistance)
            {
                bestDistance = distance;
                best = i;
            }
        }
        // If no visible point is nearer than the starting distance, this falls back to the
        // pre-delay point, which nothing here hides.
        points[best].hovered = true;
    }
    repaint();
}

void ReverbGraph::mouseDown(const juce::MouseEvent& e)
{
    if (!getLocalBounds().contains(e.getPosition()))
        return;
    // The handle comes from the last mouse move's highlight, not from the press position, so a
    // press anywhere in the graph takes hold of the nearest point.
    for (size_t i = 0; i < points.size(); ++i)
        if (points[i].hovered)
        {
            dragStart = static_cast<float>(i == 0 ? preDelay : decay);
            break;
        }
    armed = true;
}

void ReverbGraph::mouseDrag(const juce::MouseEvent& e)
{
    if (!armed)
        return;
    const float w = static_cast<float>(innerWidth());
    // Measured from the press and added to the value stored then, so rounding does not build up
    // over a long drag.
    const float dx = static_cast<float>(juce::roundToInt(e.position.x - e.mouseDownPosition.x));
    // Without inner width a pixel has no value.
    if (w > 0.0f)
        for (size_t i = 0; i < points.size(); ++i)
        {
            if (!points[i].hovered)
                continue;
            // With 200 inner pixels and a share of 0.33, the pre-delay's 127 steps span 66 pixels:
            // a drag of 10 pixels from 20 gives 39.2, cut to 39. The decay's steps span the other
            // 134 pixels, so the same drag moves it by about 9.5.
            if (i == 0)
                preDelay =
                    juce::jlimit(0, 127, static_cast<int>(std::trunc(dx * kMaximum / (w * preDelayShare) + dragStart)));
            else
                // A drag stops short of the endless decay.
                decay = std::min(
                    juce::jlimit(
                        0, 127, static_cast<int>(std::trunc(dx * kMaximum / ((1.0f - preDelayShare) * w) + dragStart))),
                    126);
            break;
        }
    sendChangeMessage({});
    repaint();
}

// ---- distortion

DistGraph::DistGraph()
{
    grid.setInterceptsMouseClicks(false, false);
    addAndMakeVisible(grid);
    setOpaque(true);
}

void DistGraph::resized() { grid.setBounds(getLocalBounds()); }

juce::Line<float> DistGraph::referenceLine() const
{
    const float W = static_cast<float>(getWidth());
    const float H = static_cast<float>(getHeight());
    const float yTop = nearest(H * 0.166667f);
    const float yBottom = nearest(H * 0.833333f);
    // Full amount moves the ends to 95% of the way to the middle: at a width of 200, x1 is 95 and
    // x2 is 105, a steep line that still leans. Amount 0 runs from edge to edge.
    const float x1 = amount / kMaximum * 0.95f * nearest(W * 0.5f);
    const float x2 = W - x1;
    const juce::Line<float> line(x1, yBottom, x2, yTop);
    // Finding a point along a line divides by its length, so a line without length is returned as
    // a single point. Otherwise it is drawn from 45 pixels before its start to 240 pixels past its
    // start, whatever its own length.
    if (line.getLength() <= 0.0f)
        return {line.getStart(), line.getStart()};
    return {line.getPointAlongLine(-45.0f), line.getPointAlongLine(240.0f)};
}

std::array<juce::Point<float>, 4> DistGraph::cornerPoints() const
{
    const float W = static_cast<float>(getWidth());
    const float H = static_cast<float>(getHeight());
    float yTop = nearest(H * 0.166667f);
    float yBottom = nearest(H * 0.833333f);
    float x1 = amount / kMaximum * 0.95f * nearest(W * 0.5f);
    float x2 = W - x1;
    const float t = nearest(H * 0.3333f);
    const float k = symmetry / 64.0f;
    // The sign picks the side that bends. In a 200 by 120 graph with amount 0, symmetry -32 lowers
    // the top level from y 20 to 40 and pulls x2 from 200 to 150; +32 raises the bottom level from
    // 100 to 80 and pushes x1 from 0 to 50.
    if (symmetry < 0.0f)
    {
        yTop -= t * k;
        x2 -= (x2 - W * 0.5f) * -k;
    }
    else if (symmetry > 0.0f)
    {
        yBottom -= t * k;
        x1 += (W * 0.5f - x1) * k;
    }
    return {juce::Point<float>(0.0f, yBottom), {x1, yBottom}, {x2, yTop}, {W, yTop}};
}

void DistGraph::paint(juce::Graphics& g)
{
    const int W = getWidth();
    const int H = getHeight();
    g.fillAll(widgetColour(*this, distGraphBackgroundColourId));
    g.setColour(widgetColour(*this, distGraphCrossColourId));
    if (W > 0)
        g.fillRect(0, juce::roundToInt(static_cast<float>(H) * 0.5f), W, 1);
    if (H > 0)
        g.fillRect(juce::roundToInt(static_cast<float>(W) * 0.5f), 0, 1, H);

    g.setColour(hueShade(hue, HueShade::bright).withAlpha(static_cast<juce::uint8>(0x99)));
    g.drawLine(referenceLine());

    const auto corners = cornerPoints();
    juce::Path sharp;
    sharp.startNewSubPath(corners[0]);
    for (size_t i = 1; i < corners.size(); ++i)
        sharp.lineTo(corners[i]);
    const auto curve = sharp.createPathWithRoundedCorners(12.0f);
    const auto curveColour = widgetColour(*this, distGraphCurveColourId);
    g.setColour(curveColour);
    g.strokePath(curve, juce::PathStrokeType(1.0f, juce::PathStrokeType::curved, juce::PathStrokeType::rounded));

    g.setColour(curveColour.withAlpha(0.34f));
    g.drawRect(getLocalBounds().toFloat(), 1.0f);
}
} // namespace linqora::torvasse
