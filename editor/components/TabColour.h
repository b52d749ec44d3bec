#pragma once

// The tab colour of the models' kit and sound editors: the family's panel
// background, which the look-and-feel names. Under any other look there is
// none, and those editors build no tabs at all.

#include "editor/widgets/MyTabbedComponent.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <optional>

namespace linqora::editor_components
{
// The family look's colour of id 0x2000100; nothing under another look.
std::optional<juce::Colour> familyTabColour(juce::LookAndFeel& look);

// Fills a page of those editors with the family look's tab colour; under
// another look it paints nothing.
void fillWithFamilyTabColour(juce::Component& page, juce::Graphics& g);

// Gives every tab of the component the look's tab colour again (after a
// change of look-and-feel) and repaints what changed; under another look the
// tabs keep their colours.
void reapplyTabColour(widgets::MyTabbedComponent& tabs, juce::LookAndFeel& look);
} // namespace linqora::editor_components
