#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>

namespace linqora::widgets::gallery
{
// The gallery's page of selectors and filter displays.
std::unique_ptr<juce::Component> selectorsPage();
} // namespace linqora::widgets::gallery
