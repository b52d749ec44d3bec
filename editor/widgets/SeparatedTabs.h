#pragma once

#include "foundation/SafeChangeBroadcaster.h"

#include <juce_gui_basics/juce_gui_basics.h>

namespace linqora::widgets
{
enum SeparatedTabbedComponentColourIds
{
    separatedTabsBackgroundColourId = 0x20028101,
    separatedTabsDividerColourId = 0x20028102,
};

// The editor window's row of section tabs, which sits apart from the pages it
// selects: the owner places it, listens to its change messages and shows the
// page of `currentIndex` (-1 when no tab is selected, which is allowed).
class SeparatedTabButtonBar : public juce::Component,
                              public foundation::SafeChangeBroadcaster,
                              public juce::Button::Listener
{
public:
    SeparatedTabButtonBar() = default;
    ~SeparatedTabButtonBar() override = default;

    // Appends a button the bar then owns: a visible child the bar listens to.
    void addTabButton(juce::Button* button);

    // Clamped to -1 .. count - 1; sets the buttons without notification and
    // sends no change message.
    void setCurrentTabIndex(int index);

    void buttonClicked(juce::Button* button) override;
    void resized() override;

    int currentIndex = -1;
    // Clicking the selected tab again leaves no tab selected.
    bool allowDeselect = true;
    juce::OwnedArray<juce::Button> tabButtons;
};

// The page stack the separated bar selects: one page visible, a thin divider
// at the left edge, of which an opaque page leaves one pixel showing.
class SeparatedTabbedComponent : public juce::Component
{
public:
    SeparatedTabbedComponent() = default;
    ~SeparatedTabbedComponent() override = default;

    // Appends a page the component then owns, as a hidden child.
    void addPage(juce::Component* page);

    // Hides every page, then shows the one at the index clamped into the list.
    void setCurrentTabIndex(int index);

    void paint(juce::Graphics& g) override;
    void resized() override;

    juce::OwnedArray<juce::Component> pages;
};
} // namespace linqora::widgets
