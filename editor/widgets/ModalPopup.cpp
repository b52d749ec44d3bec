/*
 * Places a modal pop-up beside its opener and decides how it closes. Opening positions the pop-up
 * before it shows; later moves refresh the outline, which also serves as the hit area. Closing
 * runs either at once or through a posted command, and both routes end the modal state before
 * hiding the pop-up.
 */
#include "editor/widgets/ModalPopup.h"

#include "platform/desktop/ForegroundWindow.h"

namespace linqora::widgets
{
ModalPopup::ModalPopup(juce::Component& contentToShow) : content(contentToShow)
{
    addAndMakeVisible(content);
}

ModalPopup::~ModalPopup() = default;

void ModalPopup::open(juce::Rectangle<int> area, juce::Component* parent)
{
    if (parent != nullptr)
    {
        // Added hidden, so that it does not appear at its old bounds before updatePosition has
        // run.
        parent->addChildComponent(this);
        updatePosition(area, parent->getLocalBounds());
        setVisible(true);
        return;
    }
    setAlwaysOnTop(true);
    if (const auto* display = juce::Desktop::getInstance().getDisplays().getDisplayForPoint(area.getCentre()))
        updatePosition(area, display->userArea);
    addToDesktop(juce::ComponentPeer::windowIsTemporary);
}

void ModalPopup::dismiss()
{
    postCommandMessage(kDismissCommandId);
}

void ModalPopup::setDismissalMouseClicksAreAlwaysConsumed(bool shouldAlwaysBeConsumed) noexcept
{
    dismissalMouseClicksAreAlwaysConsumed = shouldAlwaysBeConsumed;
}

void ModalPopup::moved()
{
    refreshOutline();
}

void ModalPopup::childBoundsChanged(juce::Component*)
{
    updatePosition(targetArea, availableArea);
}

void ModalPopup::lookAndFeelChanged()
{
    resized();
    repaint();
}

bool ModalPopup::hitTest(int x, int y)
{
    return outline.contains(static_cast<float>(x), static_cast<float>(y), 1.0f);
}

void ModalPopup::inputAttemptWhenModal()
{
    // The relative mouse position plus the pop-up's own position gives the parent's coordinates,
    // in which targetArea is kept.
    if (dismissalMouseClicksAreAlwaysConsumed || targetArea.contains(getMouseXYRelative() + getPosition()))
    {
        // Closing here would let the click through to the opener, which would
        // open the pop-up again: closing later consumes it.
        if (closesOnOpenerClick())
            dismiss();
    }
    else
    {
        // The modal manager deletes the pop-up asynchronously, so it still exists for the
        // setVisible call.
        exitModalState(0);
        setVisible(false);
    }
}

void ModalPopup::handleCommandMessage(int commandId)
{
    juce::Component::handleCommandMessage(commandId);
    if (commandId == kDismissCommandId)
    {
        exitModalState(0);
        setVisible(false);
    }
}

bool ModalPopup::keyPressed(const juce::KeyPress& key)
{
    if (key.isKeyCode(juce::KeyPress::escapeKey))
    {
        // Escape follows the same route as a click outside, so the mouse position decides here
        // too.
        inputAttemptWhenModal();
        return true;
    }
    return false;
}

std::unique_ptr<juce::AccessibilityHandler> ModalPopup::createAccessibilityHandler()
{
    return std::make_unique<juce::AccessibilityHandler>(*this, juce::AccessibilityRole::dialogWindow);
}

namespace popup_detail
{
bool anotherProgramIsInFront()
{
    return desktop::getForegroundWindowOwner() == desktop::ForegroundOwner::otherProcess;
}
} // namespace popup_detail
} // namespace linqora::widgets
