#pragma once

// The start, end and loop markers over a sample's overview that the pointer
// drags: their values, maxima and callbacks, the play position and the mouse
// handling. Where the markers lie and how a drag is measured differ between
// the previews that use it, so those are left to each preview's overlay,
// which also paints. Message thread only.

#include "editor/widgets/GraphShapes.h"
#include "editor/widgets/HasHue.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>

namespace linqora::widgets
{
class StartLoopMarkers : public juce::Component, public HasHue
{
public:
    // 0 none, 1 start, 2 end, 3 loop.
    using Marker = OverviewMarker;
    using enum OverviewMarker;

    // Called on each drag step of the marker, after the overlay stored its
    // new value. The end marker moves the length.
    std::function<void()> onStartChanged, onLengthChanged, onLoopChanged;

    // A different value is stored and repainted; an equal one changes nothing.
    void setStart(float newStart);
    void setLength(float newLength);
    // 0 draws no loop marker.
    void setLoop(float newLoop);
    // 0..1 of the sample; the panel's timer writes it.
    void setPlayPosition(float newPosition);

    float getStart() const noexcept { return start; }
    // From the start.
    float getLength() const noexcept { return length; }
    float getLoop() const noexcept { return loop; }
    float getPlayPosition() const noexcept { return position; }
    // The marker the pointer took, a Marker.
    int getGrabbedMarker() const noexcept { return grabbed; }

    // The full scale of each value: a value at its maximum lies at the right
    // end of the markers' band.
    float startMaximum = 120.0f, lengthMaximum = 120.0f, loopMaximum = 120.0f;

    // Moving takes the marker whose top end is nearest; leaving drops it.
    void mouseMove(const juce::MouseEvent& event) override;
    void mouseExit(const juce::MouseEvent& event) override;
    // A drag moves the taken marker by the pointer's distance from where it
    // went down, over the band's width as the marker's maximum, within
    // 0..maximum.
    void mouseDown(const juce::MouseEvent& event) override;
    void mouseDrag(const juce::MouseEvent& event) override;
    // Released outside the band, the marker is dropped.
    void mouseUp(const juce::MouseEvent& event) override;

protected:
    // The markers' x in pixels of the component.
    virtual float xOfStart() const = 0;
    virtual float xOfEnd() const = 0;
    virtual float xOfLoop() const = 0;
    // The pixels that make up a marker's maximum; none or fewer stop a drag.
    virtual int dragWidth() const = 0;
    // Whether a point of the component lies in the markers' band.
    virtual bool isInsideBand(juce::Point<float> at) const = 0;
    // The drag's distance in whole pixels.
    virtual int roundDragDistance(float pixels) const = 0;

private:
    // The grabbed marker's value, its maximum and its callback.
    float* grabbedValue();
    float grabbedMaximum() const;
    void tellGrabbedChanged() const;

    float start = 0.0f;
    float length = 120.0f;
    float loop = 0.0f;
    float position = 0.0f;
    float dragOrigin = 0.0f;
    int grabbed = noMarker;
};
} // namespace linqora::widgets
