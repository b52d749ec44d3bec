/*
 * Recolours captions for global or pattern mode and forwards changes of the global-mode mask to a
 * callback.
 */
#include "editor/components/panels/GlobalMode.h"

#include <utility>

namespace linqora::editor_components
{
void setColourScheme(bool inverted, const std::vector<juce::Component*>& components)
{
    // The pointers are used unchecked, so the list must hold no null.
    for (auto* component : components)
    {
        component->setColour(0x200111F, inverted ? juce::Colour(0xFFFAFAFA) : juce::Colours::transparentBlack);
        component->setColour(0x200110E, inverted ? juce::Colour(0xFF1E1E1E) : juce::Colour(0xFFFAFAFA));
    }
}

GlobalModeWatcher::GlobalModeWatcher(editor_core::MachineDataUpdateTimer::Provider& timers,
                                     editor_core::MachineDataObject& settings, std::function<void(int)> onChange)
    : editor_core::MachineDataObject::Listener<int, juce::Identifier>(timers, &settings, {}),
      changed(std::move(onChange))
{
}

void GlobalModeWatcher::valueChanged(editor_core::MachineDataObject*, const juce::Identifier& which, int value)
{
    // The whole mask is handed on, so picking out a section's bit is the callback's job. An empty
    // callback is allowed.
    if (which == id && changed)
        changed(value);
}
} // namespace linqora::editor_components
