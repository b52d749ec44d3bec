/*
 * Draws a filter outline of flat levels joined by slopes, and lets the user drag its points by
 * handles. Points hold values; createPath builds the outline in value units, snaps each handle
 * onto it and converts both to pixels, so it has to run before handle positions are read.
 * mouseMove marks the nearest handles as hovered, and mouseDrag turns the pointer back into values
 * for the points of those handles. The derived classes supply the starting levels and redirect
 * some setters.
 */
#include "editor/widgets/FilterGraph.h"

#include <cmath>
#include <limits>

namespace linqora::widgets
{
namespace
{
// Far enough out that the outline's vertical ends and their rounded corners stay off the graph.
constexpr float kFarEnd = 1000.0f;
constexpr float kHandleDiameter = 6.0f;
} // namespace

FilterGraph::FilterGraph(const std::vector<PointSpec>& specs, float radius) : cornerRadius(radius)
{
    for (size_t i = 0; i < specs.size(); ++i)
    {
        const auto& spec = specs[i];
        points.push_back({0, 0, spec.slopeKind, spec.handlePlacement});
        const int pointIndex = static_cast<int>(i);
        if (spec.levelFixed == 0)
        {
            Handle handle;
            handle.diameter = kHandleDiameter;
            handle.vertical = true;
            // Taken before the push, so the size is the index the new handle will get; createPath
            // and mouseDrag find the point through this map.
            handlePoints[static_cast<int>(handles.size())] = pointIndex;
            handles.push_back(handle);
        }
        if (spec.positionFixed == 0 && i + 1 < specs.size())
        {
            Handle handle;
            handle.diameter = kHandleDiameter;
            handlePoints[static_cast<int>(handles.size())] = pointIndex;
            handles.push_back(handle);
        }
    }
    if (!points.empty())
        points.back().slopeKind = 1;
    setOpaque(true);
    // Not registered as a listener of itself: JUCE would then deliver each of
    // its own events twice (two change messages per drag step). Children that
    // take no clicks, like a grid, leave the events to the graph anyway.
}

FilterGraph::~FilterGraph() = default;

void FilterGraph::setPointLevel(unsigned index, int level)
{
    points[index].level = level;
    repaint();
}

void FilterGraph::setPointPosition(unsigned index, double position)
{
    setPointPosition(index, static_cast<int>(position));
}

void FilterGraph::setPointPosition(unsigned index, int position)
{
    points[index].position = position;
    repaint();
}

float FilterGraph::slopeOffset(unsigned index) const
{
    // Chooses which part of the slope the position marks: with a slope of 20 and position 50, kind
    // 0 runs from 50 to 70, kind 2 from 30 to 50, others from 40 to 60.
    switch (points[index].slopeKind)
    {
    case 0:
        return slope() / 2.0f;
    case 2:
        return -slope() / 2.0f;
    default:
        return 0.0f;
    }
}

int FilterGraph::minimumGap(unsigned i, unsigned j) const
{
    // The least distance at which slope i ends before slope j starts. With a slope of 20, kind 0
    // followed by kind 2 needs 40, kind 2 followed by kind 0 needs 0.
    const float half = slope() / 2.0f;
    return static_cast<int>((half + slopeOffset(i)) + (half - slopeOffset(j)));
}

juce::AffineTransform FilterGraph::getValueToPixelTransform() const
{
    const float width = static_cast<float>(getWidth());
    const float height = static_cast<float>(getHeight());
    const float left = leftMargin();
    // Level 0 is raised 5 units above the lower 11 px margin. At height 122 and a range of 127,
    // level 127 lands at about y = 7 and level -60 at about 154, below the graph.
    return juce::AffineTransform::translation(left, 5.0f)
        .scaled(width / (range + left + rightMargin()), -(height - 22.0f) / range)
        .translated(0.0f, height - 11.0f);
}

juce::Path FilterGraph::createPath()
{
    juce::Path outline;
    if (points.empty())
        return outline;
    const float s = slope();
    const float left = leftMargin();
    const float right = rightMargin();
    auto level = [&](size_t i) { return static_cast<float>(points[i].level); };
    auto position = [&](size_t i) { return static_cast<float>(points[i].position); };

    outline.startNewSubPath(-(left + kFarEnd), 0.0f);
    outline.lineTo(-(left + kFarEnd), level(0));
    for (size_t i = 0; i + 1 < points.size(); ++i)
    {
        const float o = slopeOffset(static_cast<unsigned>(i));
        outline.lineTo(position(i) - s / 2.0f + o, level(i));
        outline.lineTo(position(i) + s / 2.0f + o, level(i + 1));
    }
    const size_t last = points.size() - 1;
    outline.lineTo(range + right + kFarEnd, level(last));
    outline.lineTo(range + right + kFarEnd, 0.0f);
    if (cornerRadius > 0.0f)
        outline = outline.createPathWithRoundedCorners(cornerRadius);

    const auto toPixels = getValueToPixelTransform();
    for (size_t h = 0; h < handles.size(); ++h)
    {
        const auto i = static_cast<size_t>(handlePoints[static_cast<int>(h)]);
        const auto& point = points[i];
        juce::Point<float> nominal;
        if (!handles[h].vertical)
        {
            const float next = i + 1 < points.size() ? level(i + 1) : level(i);
            // Kind 0 has its position at the slope's start, kind 2 at its end, others in the
            // middle: levels 64 and -60 give 2.
            const float y = point.slopeKind == 0 ? level(i) : point.slopeKind == 2 ? next : (level(i) + next) / 2.0f;
            nominal = {position(i), y};
        }
        else
        {
            const float start =
                i == 0 ? -left : position(i - 1) + s / 2.0f + slopeOffset(static_cast<unsigned>(i - 1));
            const float end = i == last ? range + right : position(i) - s / 2.0f + slopeOffset(static_cast<unsigned>(i));
            const float x = point.handlePlacement == 0 ? start : point.handlePlacement == 2 ? end : (start + end) / 2.0f;
            nominal = {x, level(i)};
        }
        juce::Point<float> onOutline;
        // Rounding cuts the corners where a nominal spot may lie, so the nearest point on the
        // outline is taken.
        outline.getNearestPoint(nominal, onOutline, juce::AffineTransform(), 0.6f);
        onOutline.applyTransform(toPixels);
        handles[h].x = onOutline.x;
        handles[h].y = onOutline.y;
    }
    outline.applyTransform(toPixels);
    return outline;
}

void FilterGraph::paint(juce::Graphics& g)
{
    const auto& row = graphHueRow(std::min(hue, 17));
    g.fillAll(row.dark);
    const auto outline = createPath();
    if (!g.getClipBounds().isEmpty() && !outline.isEmpty())
    {
        g.setColour(row.dim);
        g.strokePath(outline, juce::PathStrokeType(2.0f, juce::PathStrokeType::mitered, juce::PathStrokeType::butt));
    }
    for (const auto& handle : handles)
        drawControlPoint(handle, g, row.bright, mouseIsDown);
}

void FilterGraph::mouseMove(const juce::MouseEvent& event)
{
    const auto e = event.getEventRelativeTo(this);
    // The path is not needed; the call brings the handle positions up to date for the distances
    // below.
    createPath();
    for (auto& handle : handles)
        handle.hovered = false;
    // Distance has no limit: anywhere inside the graph the nearest handle is hovered, and JUCE
    // sends no mouseMove during a drag, so the choice holds until release.
    if (getLocalBounds().contains(e.getPosition()) && !handles.empty())
    {
        std::vector<float> distances;
        float nearest = std::numeric_limits<float>::infinity();
        for (const auto& handle : handles)
        {
            distances.push_back(e.position.getDistanceFrom({handle.x, handle.y}));
            nearest = std::min(nearest, distances.back());
        }
        // A position handle and a level handle on one dot move together.
        for (size_t h = 0; h < handles.size(); ++h)
            handles[h].hovered = distances[h] - nearest < 0.001f;
    }
    repaint();
}

void FilterGraph::mouseExit(const juce::MouseEvent&)
{
    for (auto& handle : handles)
        handle.hovered = false;
    repaint();
}

void FilterGraph::mouseDown(const juce::MouseEvent&)
{
    if (isEnabled())
        mouseIsDown = true;
}

void FilterGraph::mouseUp(const juce::MouseEvent&)
{
    if (isEnabled())
        mouseIsDown = false;
}

void FilterGraph::mouseDrag(const juce::MouseEvent& event)
{
    // isEnabled also answers for the parents.
    if (!isEnabled())
        return;
    const auto e = event.getEventRelativeTo(this);
    bool moved = false;
    for (size_t h = 0; h < handles.size(); ++h)
    {
        if (!handles[h].hovered)
            continue;
        moved = true;
        const auto i = static_cast<unsigned>(handlePoints[static_cast<int>(h)]);
        if (handles[h].vertical)
        {
            const float f = juce::jlimit(0.0f, 1.0f, e.position.y / static_cast<float>(getHeight()));
            setPointLevel(i, static_cast<int>(range - range * f));
            continue;
        }
        // Width of the value area without the margins, used to invert getValueToPixelTransform:
        // with range 100, margins of 10 and width 240 it is 200, and x = 120 gives 50.
        const float px = static_cast<float>(getWidth()) / (rightMargin() / range + leftMargin() / range + 1.0f);
        const float v = juce::jlimit(0.0f, 1.0f, (e.position.x - leftMargin() / range * px) / px);
        float target = range * v;
        if (i > 0)
            target = std::max(target, static_cast<float>(points[i - 1].position + minimumGap(i - 1, i)));
        // The last point's position takes no part in the outline, so it sets no limit. Where both
        // limits clash, this upper one wins.
        if (i + 2 < points.size())
            target = std::min(target, static_cast<float>(points[i + 1].position - minimumGap(i, i + 1)));
        setPointPosition(i, static_cast<double>(target));
    }
    if (moved)
        sendChangeMessage(juce::Identifier());
}

LPFilter::LPFilter() : FilterGraph({{1, 1, 0, 0}, {1, 1, 1, 1}}, 15.0f)
{
    points[0].level = 64;
    points[1].level = -60;
}

HPFilter::HPFilter() : FilterGraph({{1, 1, 2, 0}, {1, 1, 1, 1}}, 15.0f)
{
    points[0].level = -60;
    points[1].level = 64;
}

ShelvingFilter::ShelvingFilter() : FilterGraph({{0, 1, 2, 0}, {0, 0, 1, 1}}, 15.0f)
{
    points[0].level = 127;
    points[1].level = 0;
}

void ShelvingFilter::setPointLevel(unsigned, int level)
{
    // The index is ignored, so the first level stays at 127.
    points[1].level = level;
    repaint();
}

BPFilter::BPFilter() : FilterGraph({{1, 1, 2, 0}, {1, 1, 0, 0}, {1, 1, 0, 1}}, 4.0f)
{
    points[0].level = -60;
    points[1].level = 64;
    points[2].level = -60;
}

void BPFilter::setPointPosition(unsigned index, double x)
{
    // Index 0 keeps the band width and takes the upper point along; index 1 changes only the
    // width, never below 0.
    if (index == 0)
        points[0].position = static_cast<int>(x);
    else if (index == 1)
        bandWidth = static_cast<int>(std::max(0.0, x - points[0].position - minimumWidth / 2) /
                                     ((range - static_cast<float>(minimumWidth)) / range));
    updateUpperPoint();
}

void BPFilter::setPointPosition(unsigned index, int x) { setPointPosition(index, static_cast<double>(x)); }

void BPFilter::updateUpperPoint()
{
    // Scaled so that widths 0..range spread the points by minimumWidth..range: with range 127 and
    // minimum 20, width 127 gives 107 + 20. The cap keeps the point at most one unit beyond the
    // range.
    const double room = (range - static_cast<float>(minimumWidth)) / range;
    points[1].position = static_cast<int>(
        std::min(static_cast<double>(range) + 1.0, room * bandWidth + points[0].position + minimumWidth));
    repaint();
}
} // namespace linqora::widgets
