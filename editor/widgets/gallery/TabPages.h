#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>

namespace linqora::widgets::gallery
{
// The gallery's page of tab bars, tabbed components and static panels.
std::unique_ptr<juce::Component> tabsPage();
} // namespace linqora::widgets::gallery
