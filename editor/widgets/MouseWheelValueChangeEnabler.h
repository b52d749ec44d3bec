#pragma once

#include <juce_data_structures/juce_data_structures.h>

namespace linqora::widgets
{
// The mix-in through which knobs and sliders follow the user's preference for
// changing values with the mouse wheel ("SliderMouseWheel"). A panel hands
// each such widget the one shared juce::Value of the preferences object
// (GlobalPreferences::getSliderMouseWheelValue) with referToValue: the widget
// takes the current state at once and every later change on the message
// thread, through juce::Value's asynchronous callback, whichever thread
// changed the preference.
class MouseWheelValueChangeEnabler
{
public:
    MouseWheelValueChangeEnabler();
    // Unregisters before the value goes: a change after the widget is gone
    // reaches nobody.
    virtual ~MouseWheelValueChangeEnabler();

    MouseWheelValueChangeEnabler(const MouseWheelValueChangeEnabler&) = delete;
    MouseWheelValueChangeEnabler& operator=(const MouseWheelValueChangeEnabler&) = delete;

    // The widget turns its own wheel handling on or off.
    virtual void setMouseWheelChangesValue(bool enabled) = 0;

    // Follows `source` from now on, starting with its current value.
    void referToValue(juce::Value& source);

    class InternalListener : public juce::Value::Listener
    {
    public:
        explicit InternalListener(MouseWheelValueChangeEnabler& enabler) : owner(&enabler) {}

        // The value as a bool, to the owner.
        void valueChanged(juce::Value& changed) override;

        // Empty until referToValue.
        juce::Value value;
        MouseWheelValueChangeEnabler* owner;
    };

private:
    InternalListener listener;
};
} // namespace linqora::widgets
