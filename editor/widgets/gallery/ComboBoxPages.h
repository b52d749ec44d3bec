#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>

namespace linqora::widgets::gallery
{
// The gallery's page of combo boxes, menus, menu bars and text editors.
std::unique_ptr<juce::Component> comboBoxesPage();
} // namespace linqora::widgets::gallery
