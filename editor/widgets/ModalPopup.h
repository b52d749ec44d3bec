#pragma once

// What the editors' two pop-ups (the speech-bubble call-out box and the
// frameless quick modal) share: they sit beside the area that opened them,
// are hit only inside their outline, and close as juce::CallOutBox does: a
// click elsewhere hides them at once; Escape or a click on the opening area
// closes them asynchronously, so the click that would open them again is
// consumed.
//
// A pop-up is opened by creating its callback on the heap; the modal manager
// owns the callback from then on and deletes it, the pop-up and then the
// content when the pop-up leaves its modal state. The callback also closes
// the pop-up when a window of another program comes to the front.

#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>
#include <utility>

namespace linqora::widgets
{
class ModalPopup : public juce::Component
{
public:
    // What the pop-up posts to itself to close asynchronously.
    static constexpr int kDismissCommandId = 0x4F83A04B;

    ~ModalPopup() override;

    // `newTargetArea` is the opening component's bounds in the parent's
    // coordinates (screen coordinates for a pop-up on the desktop).
    virtual void updatePosition(const juce::Rectangle<int>& newTargetArea,
                                const juce::Rectangle<int>& newAvailableArea) = 0;

    // Closes the pop-up asynchronously.
    void dismiss();
    void setDismissalMouseClicksAreAlwaysConsumed(bool shouldAlwaysBeConsumed) noexcept;

    const juce::Path& getOutline() const noexcept { return outline; }
    juce::Point<float> getTargetPoint() const noexcept { return targetPoint; }
    juce::Rectangle<int> getTargetArea() const noexcept { return targetArea; }

    void moved() override;
    void childBoundsChanged(juce::Component* child) override;
    void lookAndFeelChanged() override;
    bool hitTest(int x, int y) override;
    void inputAttemptWhenModal() override;
    void handleCommandMessage(int commandId) override;
    bool keyPressed(const juce::KeyPress& key) override;

    const float arrowSize = 16.0f;

protected:
    explicit ModalPopup(juce::Component& content);

    // Shows the pop-up in the parent, or on the desktop as a window of its
    // own (always on top) when there is none; the available area is the
    // parent's bounds or the user area of the display holding the target.
    void open(juce::Rectangle<int> area, juce::Component* parent);
    // Whether a click on the opening area closes the pop-up now.
    virtual bool closesOnOpenerClick() const { return true; }
    // Rebuilds the outline after a move or a new size.
    virtual void refreshOutline() = 0;

    juce::Component& content;
    juce::Path outline;
    juce::Point<float> targetPoint;
    juce::Rectangle<int> targetArea;
    juce::Rectangle<int> availableArea;

private:
    std::unique_ptr<juce::AccessibilityHandler> createAccessibilityHandler() override;

    bool dismissalMouseClicksAreAlwaysConsumed = false;

    JUCE_DECLARE_NON_COPYABLE(ModalPopup)
};

namespace popup_detail
{
// Another program's window in front (desktop::getForegroundWindowOwner).
bool anotherProgramIsInFront();
} // namespace popup_detail

// Owns a pop-up and its content while the pop-up is modal, and closes the
// pop-up when a window of another program comes to the front (asked every
// 200 ms; this process's window, or none at all, keeps it). Its timer is
// public so that tests can give its ticks.
template <typename Popup>
class ModalPopupCallback : public juce::ModalComponentManager::Callback, public juce::Timer
{
public:
    static constexpr int kForegroundCheckMs = 200;

    template <typename... PopupArguments>
    ModalPopupCallback(std::unique_ptr<juce::Component> ownedContent, juce::Rectangle<int> area,
                       juce::Component* parent, PopupArguments&&... arguments)
        : content(std::move(ownedContent)), popup(*content, area, parent, std::forward<PopupArguments>(arguments)...)
    {
        popup.setVisible(true);
        popup.enterModalState(true, this);
        startTimer(kForegroundCheckMs);
    }

    void modalStateFinished(int) override {}
    void timerCallback() override
    {
        if (popup_detail::anotherProgramIsInFront())
            popup.dismiss();
    }

    // The content first: it is deleted after the pop-up that shows it.
    std::unique_ptr<juce::Component> content;
    Popup popup;

    JUCE_DECLARE_NON_COPYABLE(ModalPopupCallback)
};
} // namespace linqora::widgets
