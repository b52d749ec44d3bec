#pragma once

// A frameless modal pop-up beside the area that opened it (a small selector
// opened from a table cell, say): it places itself as the call-out box does,
// 16 px from the opening area on the side with room, but draws nothing of
// its own; the content is the whole visible pop-up. It closes on a click
// elsewhere (at once), on Escape or a click on the opening area
// (asynchronously, so the click does not open it again, and only once 200 ms
// have passed since it opened: the click that opened it may still be on its
// way) and when another program comes to the front.
//
// A pop-up is opened by creating a QuickModalCallback on the heap (see
// ModalPopup.h).
//
// RectangleWidget: a plain filled rectangle (a coloured bar or separator).

#include "editor/widgets/ModalPopup.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <cstdint>
#include <functional>
#include <memory>

namespace linqora::widgets
{
class QuickModal : public ModalPopup, public juce::Timer
{
public:
    // Clicks on the opening area sooner than this after opening are ignored.
    static constexpr int64_t kOpeningClickGuardMs = 200;
    static constexpr int kBringToFrontDelayMs = 100;

    // Milliseconds since the epoch; tests hand their own clock.
    using Clock = std::function<int64_t()>;

    QuickModal(juce::Component& content, juce::Rectangle<int> area, juce::Component* parent, Clock clock = {});
    ~QuickModal() override;

    void updatePosition(const juce::Rectangle<int>& newTargetArea,
                        const juce::Rectangle<int>& newAvailableArea) override;

    int64_t getCreationTime() const noexcept { return creationTime; }

    void paint(juce::Graphics&) override {}
    void resized() override;
    // Only for a pop-up on the desktop: to the front with keyboard focus,
    // once.
    void timerCallback() override;

private:
    bool closesOnOpenerClick() const override;
    void refreshOutline() override;

    Clock clock;
    int64_t creationTime = 0;

    JUCE_DECLARE_NON_COPYABLE(QuickModal)
};

// Owns a pop-up and its content while the pop-up is modal (its `popup`).
using QuickModalCallback = ModalPopupCallback<QuickModal>;

class RectangleWidget : public juce::Component
{
public:
    // Owners set it; the look-and-feel has none of its own.
    static constexpr int kColourId = 0x390002;

    RectangleWidget();
    void paint(juce::Graphics& g) override;
};
} // namespace linqora::widgets
