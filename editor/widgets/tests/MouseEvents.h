#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace linqora::widgets::testing
{
// A left-button mouse event on `component` at `position`, the button having
// gone down at `downAt`: what the mouse source hands the handlers.
inline juce::MouseEvent mouseAt(juce::Component& component, juce::Point<float> position,
                                juce::Point<float> downAt = {}, bool buttonDown = true)
{
    const auto now = juce::Time::getCurrentTime();
    const juce::ModifierKeys modifiers(buttonDown ? juce::ModifierKeys::leftButtonModifier : 0);
    return juce::MouseEvent(juce::Desktop::getInstance().getMainMouseSource(), position, modifiers, 1.0f, 0.0f, 0.0f,
                            0.0f, 0.0f, &component, &component, now, downAt, now, 1, position != downAt);
}

// A pointer that moves to `from`, presses, drags by each offset in turn and
// releases at the last one, through the listener's handlers.
struct Drag
{
    Drag(juce::MouseListener& listener, juce::Component& component, juce::Point<float> from)
        : listener(listener), component(component), from(from)
    {
    }

    void move() { listener.mouseMove(mouseAt(component, from, from, false)); }
    void press() { listener.mouseDown(mouseAt(component, from, from)); }
    void by(float dx, float dy)
    {
        last = from + juce::Point<float>(dx, dy);
        listener.mouseDrag(mouseAt(component, last, from));
    }
    void release() { listener.mouseUp(mouseAt(component, last, from, false)); }

    juce::MouseListener& listener;
    juce::Component& component;
    juce::Point<float> from;
    juce::Point<float> last = from;
};
} // namespace linqora::widgets::testing
