/*
 * Shows a message with one or three buttons and reports the choice through a callback. A click
 * runs the callback and then hides the component's parent, which for a message dialog is the
 * window around it. The window notices that it was hidden and, once deleteWhenHidden() has armed
 * it, queues its own deletion on the message thread. showMessageDialog() joins these steps for the
 * OK-only case, so its caller need not own the window.
 */
#include "controlpanel/YesNoCancelDialog.h"

#include <optional>

namespace linqora::controlpanel
{
namespace
{
juce::Font dialogFont(float height)
{
    return juce::Font("Grotesk Text 55", height, juce::Font::plain);
}
} // namespace

YesNoCancelDialogComponent::YesNoCancelDialogComponent(const juce::String& titleText, const juce::String& messageText,
                                                       int set, std::function<void(Response)> responseCallback)
    : buttonSet(set), callback(std::move(responseCallback))
{
    title.setText(titleText, juce::dontSendNotification);
    title.setFont(dialogFont(19.0f));
    title.setJustificationType(juce::Justification::topLeft);
    title.setMinimumHorizontalScale(1.0f);
    title.setColour(juce::Label::textColourId, findColour(titleTextColourId));
    addAndMakeVisible(title);

    auto makeButton = [this](const char* text, const char* name) {
        auto button = std::make_unique<widgets::ActionButton>(text, juce::String());
        button->setName(name);
        button->setButtonText(text);
        button->addListener(this);
        addAndMakeVisible(*button);
        return button;
    };
    // The lone OK takes the place of YES and therefore answers yes. Any other set value creates no
    // buttons, so later code has to check the pointers.
    if (buttonSet == okOnly)
        firstButton = makeButton("OK", "buttonYes");
    else if (buttonSet == yesNoCancel)
    {
        firstButton = makeButton("YES", "buttonYes");
        noButton = makeButton("NO", "buttonNo");
        cancelButton = makeButton("CANCEL", "buttonCancel");
    }

    message.setMultiLine(true);
    message.setReadOnly(true);
    message.setWantsKeyboardFocus(false);
    message.setIndents(0, 0);
    message.setColour(juce::TextEditor::outlineColourId, juce::Colours::transparentBlack);
    message.setColour(juce::TextEditor::textColourId, findColour(messageTextColourId));
    message.setFont(dialogFont(15.0f));
    message.setText(messageText, false);
    addAndMakeVisible(message);

    // Comes last because setting the size runs resized(), which lays out the children created
    // above.
    setSize(500, 260);
}

YesNoCancelDialogComponent::~YesNoCancelDialogComponent() = default;

void YesNoCancelDialogComponent::paint(juce::Graphics& g)
{
    g.fillAll(findColour(backgroundColourId));
}

void YesNoCancelDialogComponent::resized()
{
    auto area = getLocalBounds().reduced(kMargin);
    auto row = area.removeFromBottom(std::min(kRowHeight, area.getHeight()));
    // Buttons are placed from the right edge inwards, so three read YES, NO, CANCEL and a lone OK
    // sits at the far right. noButton needs no check of its own, as it is created together with
    // cancelButton.
    if (cancelButton != nullptr)
    {
        cancelButton->setBounds(row.removeFromRight(kButtonWidth));
        row.removeFromRight(kMargin);
        noButton->setBounds(row.removeFromRight(kButtonWidth));
        row.removeFromRight(kMargin);
    }
    if (firstButton != nullptr)
        firstButton->setBounds(row.removeFromRight(kButtonWidth));

    area.removeFromLeft(std::min(kMargin, area.getWidth()));
    title.setBounds(area.removeFromTop(std::min(kRowHeight, area.getHeight())));
    area.removeFromTop(std::min(kMargin, area.getHeight()));
    area.removeFromBottom(std::min(kMargin, area.getHeight()));
    message.setBounds(area);
}

void YesNoCancelDialogComponent::visibilityChanged()
{
    // isShowing() also requires the parents to be visible, so focus is not requested while the
    // dialog is off screen.
    if (firstButton != nullptr && firstButton->isShowing())
        firstButton->grabKeyboardFocus();
}

void YesNoCancelDialogComponent::buttonClicked(juce::Button* button)
{
    std::optional<Response> answer;
    if (button == firstButton.get())
        answer = yes;
    else if (button == noButton.get())
        answer = no;
    else if (button == cancelButton.get())
        answer = cancel;
    // The callback may be the last word of the dialog's owner: hide after it.
    juce::Component::SafePointer<juce::Component> parent(getParentComponent());
    if (answer && callback)
        callback(*answer);
    // Uses the local pointer taken before the callback ran, not a member, since the callback may
    // have deleted the dialog. If the parent was deleted too, the pointer has become null.
    if (parent != nullptr)
        parent->setVisible(false);
}

YesNoCancelDialogWindow::YesNoCancelDialogWindow(const juce::String& title, const juce::String& message,
                                                 std::function<void(YesNoCancelDialogComponent::Response)> callback)
    : juce::DialogWindow(title, juce::Colour(kBackground), true, true)
{
    setUsingNativeTitleBar(true);
    setTitleBarButtonsRequired(juce::DocumentWindow::closeButton, false);
    setResizable(false, false);
    setResizeLimits(100, 100, 8192, 8192);
    setSize(450, 250);
    // The window takes ownership of the component. The last argument makes it fit its content, so
    // the component's 500 by 260 replaces the size set just above.
    setContentOwned(new YesNoCancelDialogComponent(title, message, YesNoCancelDialogComponent::okOnly,
                                                   std::move(callback)),
                    true);
}

// The cast relies on the content set in the constructor; putting a component of another type there
// would break it.
YesNoCancelDialogComponent& YesNoCancelDialogWindow::getDialog()
{
    return *static_cast<YesNoCancelDialogComponent*>(getContentComponent());
}

// Hides the window without an answer: the response callback does not run, but a self-owned window
// is still deleted.
void YesNoCancelDialogWindow::closeButtonPressed()
{
    setVisible(false);
}

void YesNoCancelDialogWindow::visibilityChanged()
{
    juce::DialogWindow::visibilityChanged();
    if (auto* content = getContentComponent(); content != nullptr && content->isShowing())
        content->grabKeyboardFocus();
    if (selfOwned && !isVisible())
    {
        // Cleared first, so another hide before the queued call runs cannot queue a second
        // deletion.
        selfOwned = false;
        juce::Component::SafePointer<YesNoCancelDialogWindow> self(this);
        // Deferred because the hide can come from a click on a button inside this window, and
        // deleting at once would destroy that button while its handler is running. If the window
        // is deleted earlier, the pointer is null and the delete does nothing.
        juce::MessageManager::callAsync([self, done = std::move(onHiddenCallback)] {
            if (done)
                done();
            delete self.getComponent();
        });
    }
}

// Takes effect at the next change that leaves the window hidden, so it is meant to be called while
// the window is visible.
void YesNoCancelDialogWindow::deleteWhenHidden(std::function<void()> onHidden)
{
    selfOwned = true;
    onHiddenCallback = std::move(onHidden);
}

// The window is shown before it is armed for deletion. The returned pointer is valid until the
// queued deletion that follows hiding, so a caller that stores it should drop it in onHidden,
// which runs just before.
YesNoCancelDialogWindow* showMessageDialog(const juce::String& title, const juce::String& message,
                                           std::function<void(YesNoCancelDialogComponent::Response)> callback,
                                           std::function<void()> onHidden)
{
    auto* window = new YesNoCancelDialogWindow(title, message, std::move(callback));
    window->centreWithSize(window->getWidth(), window->getHeight());
    window->setVisible(true);
    window->toFront(true);
    window->deleteWhenHidden(std::move(onHidden));
    return window;
}
} // namespace linqora::controlpanel
