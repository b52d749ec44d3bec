#pragma once

// The control panel's message dialog: a title, a read-only message and either
// one "OK" button or "YES", "NO" and "CANCEL". Nothing here runs a modal loop:
// the window is shown in front and its owner learns the end through the
// callback (an answer) or the window hiding (closed without one).

#include "editor/widgets/ActionButton.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>
#include <memory>

namespace linqora::controlpanel
{
class YesNoCancelDialogComponent : public juce::Component, public juce::Button::Listener
{
public:
    enum Response
    {
        yes = 0, // also "OK"
        no = 1,
        cancel = 2
    };

    enum ButtonSet
    {
        okOnly = 0,
        yesNoCancel = 1
    };

    enum ColourIds
    {
        backgroundColourId = 0x20933a0,
        messageTextColourId = 0x20933a1,
        titleTextColourId = 0x20933a2
    };

    static constexpr int kMargin = 8;
    static constexpr int kButtonWidth = 80;
    static constexpr int kRowHeight = 30;

    // Any other button set shows no buttons.
    YesNoCancelDialogComponent(const juce::String& title, const juce::String& message, int buttonSet,
                               std::function<void(Response)> callback);
    ~YesNoCancelDialogComponent() override;

    void paint(juce::Graphics& g) override;
    void resized() override;
    void visibilityChanged() override;
    void buttonClicked(juce::Button* button) override;

    juce::Label& getTitleLabel() { return title; }
    juce::TextEditor& getMessageEditor() { return message; }
    // "OK" or "YES"; null in a set without buttons.
    widgets::ActionButton* getFirstButton() { return firstButton.get(); }
    widgets::ActionButton* getNoButton() { return noButton.get(); }
    widgets::ActionButton* getCancelButton() { return cancelButton.get(); }

private:
    int buttonSet;
    std::function<void(Response)> callback;
    juce::Label title{"title"};
    std::unique_ptr<widgets::ActionButton> firstButton;
    std::unique_ptr<widgets::ActionButton> noButton;
    std::unique_ptr<widgets::ActionButton> cancelButton;
    juce::TextEditor message;
};

// The one-button dialog in its own window: close button only, Escape and the
// close button hide it without an answer.
class YesNoCancelDialogWindow : public juce::DialogWindow
{
public:
    static constexpr juce::uint32 kBackground = 0xff242424;

    YesNoCancelDialogWindow(const juce::String& title, const juce::String& message,
                            std::function<void(YesNoCancelDialogComponent::Response)> callback);

    void closeButtonPressed() override;
    void visibilityChanged() override;

    YesNoCancelDialogComponent& getDialog();

    // Once hidden, call `onHidden` and delete the window (from the message
    // loop, never inside the click that hid it).
    void deleteWhenHidden(std::function<void()> onHidden);

private:
    bool selfOwned = false;
    std::function<void()> onHiddenCallback;
};

// Shows a one-button dialog centred in front, without blocking; the window
// deletes itself when it hides. `onHidden` (may be empty) is called then,
// after the callback when there was an answer.
YesNoCancelDialogWindow* showMessageDialog(const juce::String& title, const juce::String& message,
                                           std::function<void(YesNoCancelDialogComponent::Response)> callback,
                                           std::function<void()> onHidden = {});
} // namespace linqora::controlpanel
