#pragma once

// An open pop-up menu read through its accessibility handlers, for display
// tests: which rows it shows, which are ticked or can be pressed, and the
// handler that presses one as a click would. GUI test binaries only.

#include <juce_gui_basics/juce_gui_basics.h>

#include <vector>

namespace linqora::testsupport
{
// One row of an open menu as its accessibility handler reports it.
struct MenuRow
{
    juce::String title;
    bool ticked;
    bool canPress;
    juce::AccessibilityHandler* handler;
};

// The menu window on the desktop, other than `except`; null while none shows.
inline juce::Component* findMenuWindow(juce::Component& except)
{
    auto& desktop = juce::Desktop::getInstance();
    for (int i = 0; i < desktop.getNumComponents(); ++i)
        if (auto* c = desktop.getComponent(i); c != &except && c->isVisible())
            return c;
    return nullptr;
}

// Appends the titled rows under `component`, depth first, in their order.
inline void collectRows(juce::Component& component, std::vector<MenuRow>& rows)
{
    for (auto* child : component.getChildren())
    {
        if (auto* handler = child->getAccessibilityHandler(); handler != nullptr && handler->getTitle().isNotEmpty())
            rows.push_back({handler->getTitle(), handler->getCurrentState().isChecked(),
                            handler->getActions().contains(juce::AccessibilityActionType::press), handler});
        collectRows(*child, rows);
    }
}
} // namespace linqora::testsupport
