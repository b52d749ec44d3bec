#pragma once

#include "foundation/SafeChangeBroadcaster.h"

#include <juce_gui_basics/juce_gui_basics.h>

namespace linqora::widgets
{
// An invisible drag handle that turns mouse drags into one or two bounded
// values. A graph registers it as its mouse listener, sets the ranges, the
// scales and the values, and reads them back on each change message (one per
// axis moved by a drag step, and one at release so the final value can be
// committed). A drag moves the values only after the pointer moved inside the
// component since the last release, so a click that merely lands on a graph
// does not jump its values.
class ControlPointComponent : public juce::Component, public foundation::SafeChangeBroadcaster
{
public:
    ControlPointComponent();

    void mouseMove(const juce::MouseEvent& e) override;
    void mouseEnter(const juce::MouseEvent& e) override;
    void mouseExit(const juce::MouseEvent& e) override;
    void mouseDown(const juce::MouseEvent& e) override;
    void mouseDrag(const juce::MouseEvent& e) override;
    void mouseUp(const juce::MouseEvent& e) override;

    // A value from the owner, limited as a drag limits it; no change message.
    void setPointX(float value);
    void setPointY(float value);

    // 0 horizontal only, 1 vertical only, 2 both.
    int mode = 2;
    float x = 0.0f;
    float y = 0.0f;
    // The values when the drag began.
    float startX = 0.0f;
    float startY = 0.0f;
    // Ranges; a value below the minimum becomes the minimum, otherwise it is
    // limited to the maximum (so an inverted range gives the minimum).
    float minX = 0.0f;
    float maxX = 127.0f;
    float minY = 0.0f;
    float maxY = 127.0f;
    bool hovered = false;
    // The colour owners may draw the point in.
    juce::Colour pointColour;
    // The next drag may move the values.
    bool armed = false;
    // A mouse button went down and has not been released.
    bool dragging = false;
    // Value units per pixel of drag; dragging up increases y.
    float scaleX = 1.0f;
    float scaleY = 1.0f;
};
} // namespace linqora::widgets
