#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>

namespace linqora::widgets::gallery
{
// The gallery's pages of buttons and of text entry.
std::unique_ptr<juce::Component> buttonsPage();
std::unique_ptr<juce::Component> textEntryPage();
} // namespace linqora::widgets::gallery
