/*
 * Holds the marker values and turns pointer movement into changes of them. Hovering chooses the
 * grabbed marker, pressing remembers its value, dragging computes a new value from that origin,
 * and releasing keeps or drops the marker. The pixel geometry comes from the derived overlay's
 * virtual functions. Drags run the callbacks, the setters do not.
 */
#include "editor/widgets/StartLoopMarkers.h"

#include <algorithm>

namespace linqora::widgets
{
namespace
{
// Since no callback runs here, an owner can call a setter from within its change callback without
// starting a loop.
void store(juce::Component& component, float& field, float value)
{
    if (value == field)
        return;
    field = value;
    component.repaint();
}
} // namespace

void StartLoopMarkers::setStart(float newStart) { store(*this, start, newStart); }

void StartLoopMarkers::setLength(float newLength) { store(*this, length, newLength); }

void StartLoopMarkers::setLoop(float newLoop) { store(*this, loop, newLoop); }

void StartLoopMarkers::setPlayPosition(float newPosition) { store(*this, position, newPosition); }

void StartLoopMarkers::mouseMove(const juce::MouseEvent& event)
{
    const auto pointer = event.getEventRelativeTo(this).getPosition();
    // Whole pixels to the top end of each marker; a loop of 0 still competes.
    const auto distanceTo = [&](float markerX) {
        return pointer.getDistanceFrom({static_cast<int>(markerX), 0});
    };
    const int toStart = distanceTo(xOfStart());
    const int toEnd = distanceTo(xOfEnd());
    const int toLoop = distanceTo(xOfLoop());
    grabbed = nearestOverviewMarker(toStart, toEnd, toLoop);
    repaint();
}

void StartLoopMarkers::mouseExit(const juce::MouseEvent&)
{
    grabbed = noMarker;
    repaint();
}

// Points at the field itself, so a drag writes past store() and has to repaint on its own.
float* StartLoopMarkers::grabbedValue()
{
    switch (grabbed)
    {
    case startMarker: return &start;
    case endMarker: return &length;
    case loopMarker: return &loop;
    default: return nullptr;
    }
}

// With no marker grabbed this still answers loopMaximum; mouseDrag returns before using it in that
// case.
float StartLoopMarkers::grabbedMaximum() const
{
    switch (grabbed)
    {
    case startMarker: return startMaximum;
    case endMarker: return lengthMaximum;
    default: return loopMaximum;
    }
}

void StartLoopMarkers::tellGrabbedChanged() const
{
    const auto& callback = grabbed == startMarker ? onStartChanged
                           : grabbed == endMarker ? onLengthChanged
                                                  : onLoopChanged;
    if (callback)
        callback();
}

void StartLoopMarkers::mouseDown(const juce::MouseEvent&)
{
    if (const auto* value = grabbedValue())
        dragOrigin = *value;
}

void StartLoopMarkers::mouseDrag(const juce::MouseEvent& event)
{
    auto* value = grabbedValue();
    const int width = dragWidth();
    if (value == nullptr || width <= 0)
        return;
    // Measured from the press, not from the previous step, so rounding does not add up during a
    // drag.
    const auto moved = static_cast<float>(roundDragDistance(event.position.x - event.mouseDownPosition.x));
    // With a width of 200, a maximum of 120 and an origin of 30, moving 50 px right gives 50 / 200
    // * 120 + 30 = 60, and moving 100 px left gives -30, clamped to 0. The maximum must not be
    // negative, as std::clamp needs ordered limits.
    const float maximum = grabbedMaximum();
    *value = std::clamp(moved / static_cast<float>(width) * maximum + dragOrigin, 0.0f, maximum);
    tellGrabbedChanged();
    repaint();
}

void StartLoopMarkers::mouseUp(const juce::MouseEvent& event)
{
    // Inside the band the marker stays grabbed, so another press can drag it without a mouse move
    // in between.
    if (! isInsideBand(event.getEventRelativeTo(this).position))
        grabbed = noMarker;
    repaint();
}
} // namespace linqora::widgets
