#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>

namespace linqora::widgets::gallery
{
// The gallery pages of the rotary and linear controls.
std::unique_ptr<juce::Component> knobsPage();
std::unique_ptr<juce::Component> slidersPage();
std::unique_ptr<juce::Component> drawnSlidersPage();
} // namespace linqora::widgets::gallery
