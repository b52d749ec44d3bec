#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace linqora::widgets
{
// The base of an editor's main tabs: while blockWheel is set the tab
// swallows the mouse wheel (a tab that scrolls its own content), otherwise
// the wheel goes on to the parent as for any component.
class MainTabComponent : public juce::Component
{
public:
    void mouseWheelMove(const juce::MouseEvent& e, const juce::MouseWheelDetails& wheel) override;

    bool blockWheel = false;
};
} // namespace linqora::widgets
