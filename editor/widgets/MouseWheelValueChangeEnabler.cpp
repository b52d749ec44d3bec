/*
 * Ties a widget's mouse wheel handling to a shared juce::Value through an internal listener.
 */
#include "editor/widgets/MouseWheelValueChangeEnabler.h"

namespace linqora::widgets
{
MouseWheelValueChangeEnabler::MouseWheelValueChangeEnabler() : listener(*this) {}

MouseWheelValueChangeEnabler::~MouseWheelValueChangeEnabler()
{
    listener.value.removeListener(&listener);
}

void MouseWheelValueChangeEnabler::referToValue(juce::Value& source)
{
    listener.value.referTo(source);
    listener.value.addListener(&listener);
    // Called by hand because a newly registered listener hears only of later changes, not the
    // present state.
    listener.valueChanged(source);
}

void MouseWheelValueChangeEnabler::InternalListener::valueChanged(juce::Value& changed)
{
    owner->setMouseWheelChangesValue(static_cast<bool>(changed.getValue()));
}
} // namespace linqora::widgets
