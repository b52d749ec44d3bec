/*
 * Turns a press and drag into values: a move inside the bounds arms the point, the press records
 * the starting values, drag steps recompute x and y from those, and the release disarms it and
 * sends a last message. Because a step starts from the recorded values and not from the previous
 * step, rounding and clamping do not add up.
 */
#include "editor/widgets/ControlPointComponent.h"

#include "editor/widgets/LookAndFeelVostrel.h"

namespace linqora::widgets
{
namespace
{
float clampMinimumFirst(float value, float minimum, float maximum)
{
    if (value < minimum)
        return minimum;
    return value > maximum ? maximum : value;
}

float nearestPixels(float offset) { return static_cast<float>(juce::roundToInt(offset)); }
} // namespace

ControlPointComponent::ControlPointComponent()
{
    auto* vostrel = dynamic_cast<LookAndFeelVostrel*>(&getLookAndFeel());
    pointColour = vostrel != nullptr ? vostrel->getHueColours(1).bright : juce::Colour(0xffffffff);
}

void ControlPointComponent::mouseMove(const juce::MouseEvent& e)
{
    const auto position = e.getPosition();
    if (position.x >= 0 && position.x < getWidth() && position.y >= 0 && position.y < getHeight())
    {
        // Entering clears this flag, so it turns true with the first move after mouseEnter.
        hovered = true;
        armed = true;
    }
}

void ControlPointComponent::mouseEnter(const juce::MouseEvent&) { hovered = false; }
void ControlPointComponent::mouseExit(const juce::MouseEvent&) { hovered = false; }

void ControlPointComponent::mouseDown(const juce::MouseEvent&)
{
    startX = x;
    startY = y;
    dragging = true;
}

void ControlPointComponent::mouseDrag(const juce::MouseEvent& e)
{
    if (!armed)
        return;
    dragging = true;
    const auto offset = e.position - e.mouseDownPosition;
    if (mode == 0 || mode == 2)
    {
        // With startX 60, scaleX 0.5 and a drag of 10.4 pixels, the offset rounds to 10 and x
        // becomes 65.
        x = clampMinimumFirst(startX + nearestPixels(offset.x) * scaleX, minX, maxX);
        sendChangeMessage(juce::Identifier());
    }
    if (mode == 1 || mode == 2)
    {
        y = clampMinimumFirst(startY - nearestPixels(offset.y) * scaleY, minY, maxY);
        sendChangeMessage(juce::Identifier());
    }
}

void ControlPointComponent::setPointX(float value)
{
    x = clampMinimumFirst(value, minX, maxX);
    repaint();
}

void ControlPointComponent::setPointY(float value)
{
    y = clampMinimumFirst(value, minY, maxY);
    repaint();
}

void ControlPointComponent::mouseUp(const juce::MouseEvent&)
{
    armed = false;
    dragging = false;
    // Sent even when the drag moved nothing, so a listener must cope with unchanged values.
    sendChangeMessage(juce::Identifier());
}
} // namespace linqora::widgets
