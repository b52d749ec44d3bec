#pragma once

// The strip in the engine window's header that announces a newer version: it
// slides in when the update check finds one, and a click opens the product's
// page and slides it out to the right.

#include "foundation/SafeChangeBroadcaster.h"

#include <juce_gui_basics/juce_gui_basics.h>

namespace linqora::engine_window
{
// The page the strip holds before a check has found a newer version (a build
// setting, LINQORA_SUPPORT_PAGE_URL).
const char* getSupportPageUrl();

// Whether a link may be handed to the desktop: web links only. The link comes
// from the update service, and the desktop's opener would as gladly run a file
// or a handler of another scheme.
bool isWebLink(const juce::URL& link);

class UpdateNotificationComponent : public juce::Component, public foundation::SafeChangeListener
{
public:
    static constexpr int kAnimationMs = 150;

    // Slides into the bounds its parent last gave it (and becomes visible).
    void show();

    void paint(juce::Graphics& g) override;
    void visibilityChanged() override;
    // The strip has no children, so every click reaches this once. (It is no
    // mouse listener of its own: that would deliver each event twice.)
    void mouseUp(const juce::MouseEvent& event) override;
    void changeListenerCallback(foundation::SafeChangeBroadcaster* source) override;

    // Where the parent's layout puts the strip while it is shown. The parent
    // lays out again whenever the help list changes, which must neither bring
    // back a strip the user slid out nor cut an animation short.
    void setShownBounds(juce::Rectangle<int> bounds);
    juce::Rectangle<int> slidOutBounds() const;

    bool isHidden() const { return hidden; }
    juce::Rectangle<int> getShownBounds() const { return shownBounds; }

    juce::Rectangle<int> shownBounds;
    bool hidden = true;
    juce::String text = "New version available! Click to open in browser";
    juce::URL link{juce::String(getSupportPageUrl())};
};
} // namespace linqora::engine_window
