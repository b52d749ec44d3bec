/*
 * Keeps an envelope record, its outline in pixels and its handles in step, and turns pointer drags
 * into new record values. The record supplies a shape in unit coordinates; updateShape scales it
 * to the component and copies the handle positions, and paint only draws what was last laid out.
 * So a change to the record or the size needs updateShape before the repaint. Moves choose the
 * hovered handle, a press stores its value, and a drag writes the record, calls the handle's
 * callback and lays the graph out again.
 */
#pragma once

// The member definitions of EnvelopePanelGraph, for the library that
// instantiates the graph for an envelope record of its own (explicitly, in
// one source file: `template class EnvelopePanelGraph<Record>;`). The record
// supplies its shape, which handles show and the fields they drag (see
// EnvDataInfDecayInfRelease for the four members it answers).

#include "editor/widgets/EnvelopeGraphs.h"

#include "foundation/VostrelLogger.h"

#include <cmath>
#include <limits>

namespace linqora::widgets
{
namespace envelope_graph_detail
{
// The visible handle nearest to the pointer, the first one on ties, handle 0
// when none is visible.
template <typename Handles>
size_t nearestVisible(const Handles& handles, juce::Point<float> pointer)
{
    // Index 0 also stands for "none visible", so a caller that needs a visible handle has to check
    // the flag itself, as grabbedHandle does. The list must not be empty if the result is used as
    // an index.
    size_t best = 0;
    float bestDistance = std::numeric_limits<float>::infinity();
    for (size_t i = 0; i < handles.size(); ++i)
    {
        if (!handles[i].visible)
            continue;
        const float distance = pointer.getDistanceFrom({handles[i].x, handles[i].y});
        if (distance < bestDistance)
        {
            bestDistance = distance;
            best = i;
        }
    }
    return best;
}

template <typename Handles>
void clearHover(Handles& handles)
{
    for (auto& handle : handles)
        handle.hovered = false;
}
} // namespace envelope_graph_detail

// The shape is made from the record's initial values, which relies on envelope being declared
// before shape in the class. Handle positions stay in unit coordinates until the first
// updateShape, normally run by resized.
template <typename EnvelopeData>
EnvelopePanelGraph<EnvelopeData>::EnvelopePanelGraph() : shape(envelope.makeShape())
{
    for (auto& handle : shape.handles)
        handle.hovered = false;
    setOpaque(true);
}

template <typename EnvelopeData>
juce::AffineTransform EnvelopePanelGraph<EnvelopeData>::unitToPixels() const
{
    const float w = static_cast<float>(innerWidth());
    const float h = static_cast<float>(innerHeight());
    const float m = static_cast<float>(margin);
    // Flipping mirrors y inside the margins: with height 120 and margin 10, y 0 goes to 110 and y
    // 1 to 10; unflipped they go to 10 and 110.
    if (flipped)
        return juce::AffineTransform(w, 0.0f, m, 0.0f, -h, m + h);
    return juce::AffineTransform(w, 0.0f, m, 0.0f, h, m);
}

template <typename EnvelopeData>
void EnvelopePanelGraph<EnvelopeData>::updateShape()
{
    auto fresh = envelope.makeShape();
    outline = fresh.outline;
    outline.applyTransform(unitToPixels());

    auto& own = shape.handles;
    // Runs before the copy loop because the record may resize the list here. Handles are then
    // updated field by field instead of being replaced, so the hovered flag survives a new layout
    // in the middle of a drag. A shape without handles leaves the old positions in place.
    envelope.showHandles(own, fresh, showDelayHandle);
    const auto transform = unitToPixels();
    for (size_t i = 0; i < own.size() && i < fresh.handles.size(); ++i)
    {
        auto at = juce::Point<float>(fresh.handles[i].x, fresh.handles[i].y).transformedBy(transform);
        own[i].x = at.x;
        own[i].y = at.y;
        own[i].diameter = fresh.handles[i].diameter;
        own[i].vertical = fresh.handles[i].vertical;
    }
}

template <typename EnvelopeData>
void EnvelopePanelGraph<EnvelopeData>::resized()
{
    updateShape();
    repaint();
}

template <typename EnvelopeData>
void EnvelopePanelGraph<EnvelopeData>::setDecay(int value)
{
    // Like the other setters, this calls no callback, so a value the owner writes is not reported
    // back to it as a drag.
    envelope.decay = value;
    updateShape();
    repaint();
}

template <typename EnvelopeData>
void EnvelopePanelGraph<EnvelopeData>::setSustain(int value)
{
    envelope.sustain = value;
    updateShape();
    repaint();
}

template <typename EnvelopeData>
void EnvelopePanelGraph<EnvelopeData>::setRelease(int value)
{
    envelope.release = value;
    updateShape();
    repaint();
}

template <typename EnvelopeData>
void EnvelopePanelGraph<EnvelopeData>::setDelay(int value)
{
    envelope.delay = value;
    updateShape();
    repaint();
}

template <typename EnvelopeData>
void EnvelopePanelGraph<EnvelopeData>::setMarkerVisible(bool visible)
{
    markerVisible = visible;
    repaint();
}

template <typename EnvelopeData>
void EnvelopePanelGraph<EnvelopeData>::paint(juce::Graphics& g)
{
    const auto& row = graphHueRow(std::min(hue, 17));
    g.fillAll(row.dark);
    if (!g.getClipBounds().isEmpty() && !outline.isEmpty())
    {
        g.setColour(row.dim);
        g.strokePath(outline, juce::PathStrokeType(2.0f, juce::PathStrokeType::curved, juce::PathStrokeType::rounded));
    }
    for (const auto& handle : shape.handles)
        if (handle.visible)
            drawControlPoint(handle, g, row.bright, dragging);
    if (showsNoteWord(envelope) && shape.handles.size() > envelopeAttackHandle)
    {
        const auto& attack = shape.handles[envelopeAttackHandle];
        g.setColour(row.bright);
        g.drawText(
            "Note",
            juce::Rectangle<float>(attack.x + attack.diameter / 2.0f, attack.y + attack.diameter / 2.0f, 30.0f, 12.0f),
            juce::Justification::centred, false);
    }
    if (markerVisible)
    {
        const float m = static_cast<float>(margin);
        g.setColour(row.bright);
        g.drawEllipse(m - 1.5f, static_cast<float>(getHeight()) - m - 1.5f, 3.0f, 3.0f, 3.0f);
    }
}

template <typename EnvelopeData>
void EnvelopePanelGraph<EnvelopeData>::mouseMove(const juce::MouseEvent& e)
{
    // The pick uses the handle positions of the last layout; the updateShape that follows leaves
    // the hovered flag alone.
    envelope_graph_detail::clearHover(shape.handles);
    if (getLocalBounds().contains(e.getPosition()) && !shape.handles.empty())
        shape.handles[envelope_graph_detail::nearestVisible(shape.handles, e.position)].hovered = true;
    updateShape();
    repaint();
}

template <typename EnvelopeData>
void EnvelopePanelGraph<EnvelopeData>::mouseEnter(const juce::MouseEvent&)
{
    envelope_graph_detail::clearHover(shape.handles);
    repaint();
}

template <typename EnvelopeData>
void EnvelopePanelGraph<EnvelopeData>::mouseExit(const juce::MouseEvent&)
{
    envelope_graph_detail::clearHover(shape.handles);
    repaint();
}

template <typename EnvelopeData>
int EnvelopePanelGraph<EnvelopeData>::grabbedHandle() const
{
    // Visibility is tested as well as hover, because a handle can be hidden after it was hovered,
    // and the hover pick falls back to handle 0 when none is visible.
    for (size_t i = 0; i < shape.handles.size(); ++i)
        if (shape.handles[i].hovered && shape.handles[i].visible)
            return static_cast<int>(i);
    return -1;
}

template <typename EnvelopeData>
const std::function<void()>& EnvelopePanelGraph<EnvelopeData>::callbackOf(size_t handle) const
{
    switch (handle)
    {
    case envelopeDelayHandle:
        return onDelayChanged;
    case envelopeAttackHandle:
        return onAttackChanged;
    case envelopeDecayHandle:
        return onDecayChanged;
    case envelopeSustainHandle:
        return onSustainChanged;
    default:
        return onReleaseChanged;
    }
}

template <typename EnvelopeData>
void EnvelopePanelGraph<EnvelopeData>::mouseDown(const juce::MouseEvent& e)
{
    if (!getLocalBounds().contains(e.getPosition()))
        return;
    const int handle = grabbedHandle();
    // The pointer leads into the record itself. With no handle grabbed dragStart keeps its earlier
    // value, which does no harm to the record: mouseDrag looks the target up again and writes
    // nothing without one.
    int* value = handle >= 0 ? envelope.valueOf(static_cast<size_t>(handle)) : nullptr;
    if (value != nullptr)
        dragStart = *value;
    else if (auto logger = foundation::getGlobalLogger())
        logger->error("No such parameter target.");
    armed = true;
    dragging = true;
}

template <typename EnvelopeData>
void EnvelopePanelGraph<EnvelopeData>::mouseDrag(const juce::MouseEvent& e)
{
    if (!armed)
        return;
    dragging = true;
    const int grabbed = grabbedHandle();
    int* target = grabbed >= 0 ? envelope.valueOf(static_cast<size_t>(grabbed)) : nullptr;
    if (target != nullptr)
    {
        const auto handle = static_cast<size_t>(grabbed);
        // A graph without inner room (width, or height for the sustain) has
        // no value per pixel: the drag changes nothing.
        const int room = handle == envelopeSustainHandle ? innerHeight() : innerWidth();
        if (room > 0)
        {
            int value = 0;
            if (handle == envelopeSustainHandle)
            {
                // The sustain grows upwards on screen while pixel y grows downwards, hence the
                // subtraction below and the sign change when flipped. With 100 pixels of room, a
                // start of 60 and a drag 10 pixels up, -1270 / 100 is cut to -12 and the value
                // becomes 72.
                float dy = static_cast<float>(juce::roundToInt(e.position.y - e.mouseDownPosition.y));
                if (flipped)
                    dy = -dy;
                value = juce::jlimit(
                    0, 127,
                    dragStart - static_cast<int>(std::trunc(std::trunc(dy * 127.0f) / static_cast<float>(room))));
            }
            else
            {
                const float dx = static_cast<float>(juce::roundToInt(e.position.x - e.mouseDownPosition.x));
                const auto range = envelope.rangeOf(handle);
                // A fifth of the inner width covers the full 127. With 200 pixels of room that is
                // 40 pixels, so a drag of 10 adds 31.75, cut to 31. Cutting towards zero makes
                // both directions behave alike, and the record's range limits the result.
                value = juce::jlimit(range.min, range.max,
                                     dragStart +
                                         static_cast<int>(std::trunc(dx * 127.0f / (static_cast<float>(room) * 0.2f))));
            }
            *target = value;
            // The record already holds the new value here, since the callback gets no argument and
            // has to read it from there. An unset callback is skipped.
            if (const auto& callback = callbackOf(handle))
                callback();
        }
    }
    // Comes after the callback, so a change the callback makes to the record is laid out too.
    updateShape();
    repaint();
}

template <typename EnvelopeData>
void EnvelopePanelGraph<EnvelopeData>::mouseUp(const juce::MouseEvent&)
{
    dragging = false;
}
} // namespace linqora::widgets
