#include "editor/widgets/QuickModal.h"
#include "editor/widgets/PopupPlacement.h"

#include "platform/desktop/ForegroundWindow.h"

namespace linqora::widgets
{
QuickModal::QuickModal(juce::Component& contentToShow, juce::Rectangle<int> area, juce::Component* parent,
                       Clock clockToUse)
    : content(contentToShow), clock(clockToUse ? std::move(clockToUse) : Clock([] {
        return static_cast<int64_t>(juce::Time::currentTimeMillis());
    }))
{
    addAndMakeVisible(content);
    if (parent != nullptr)
    {
        parent->addChildComponent(this);
        updatePosition(area, parent->getLocalBounds());
        setVisible(true);
    }
    else
    {
        setAlwaysOnTop(true);
        if (const auto* display = juce::Desktop::getInstance().getDisplays().getDisplayForRect(area))
            updatePosition(area, display->userArea);
        addToDesktop(juce::ComponentPeer::windowIsTemporary);
        startTimer(kBringToFrontDelayMs);
    }
    creationTime = clock();
}

QuickModal::~QuickModal() = default;

void QuickModal::updatePosition(const juce::Rectangle<int>& newTargetArea,
                                const juce::Rectangle<int>& newAvailableArea)
{
    // The call-out box's placement with no border, no margin and no scale:
    // the pop-up is the content's size, its near edge arrowSize away from the
    // opening area.
    targetArea = newTargetArea;
    availableArea = newAvailableArea;
    const auto placement =
        placeBesideTarget(targetArea, availableArea, content.getWidth(), content.getHeight(), 0.0f, arrowSize);
    targetPoint = placement.targetPoint;
    setBounds(placement.bounds);
}

void QuickModal::updateLayout()
{
    repaint();
    outline.clear();
    outline.addBubble(content.getBoundsInParent().toFloat().expanded(4.5f), getLocalBounds().toFloat(),
                      targetPoint - getPosition().toFloat(), 0.0f, 0.0f);
}

void QuickModal::resized()
{
    content.setTopLeftPosition(0, 0);
    updateLayout();
}

void QuickModal::moved()
{
    updateLayout();
}

void QuickModal::childBoundsChanged(juce::Component*)
{
    updatePosition(targetArea, availableArea);
}

void QuickModal::lookAndFeelChanged()
{
    resized();
    repaint();
}

bool QuickModal::hitTest(int x, int y)
{
    return outline.contains(static_cast<float>(x), static_cast<float>(y), 1.0f);
}

void QuickModal::inputAttemptWhenModal()
{
    if (dismissalMouseClicksAreAlwaysConsumed || targetArea.contains(getMouseXYRelative() + getPosition()))
    {
        if (clock() - creationTime > kOpeningClickGuardMs)
            dismiss();
    }
    else
    {
        exitModalState(0);
        setVisible(false);
    }
}

void QuickModal::setDismissalMouseClicksAreAlwaysConsumed(bool shouldAlwaysBeConsumed) noexcept
{
    dismissalMouseClicksAreAlwaysConsumed = shouldAlwaysBeConsumed;
}

void QuickModal::handleCommandMessage(int commandId)
{
    juce::Component::handleCommandMessage(commandId);
    if (commandId == kDismissCommandId)
    {
        exitModalState(0);
        setVisible(false);
    }
}

void QuickModal::dismiss()
{
    postCommandMessage(kDismissCommandId);
}

bool QuickModal::keyPressed(const juce::KeyPress& key)
{
    if (key.isKeyCode(juce::KeyPress::escapeKey))
    {
        inputAttemptWhenModal();
        return true;
    }
    return false;
}

void QuickModal::timerCallback()
{
    toFront(true);
    stopTimer();
}

std::unique_ptr<juce::AccessibilityHandler> QuickModal::createAccessibilityHandler()
{
    return std::make_unique<juce::AccessibilityHandler>(*this, juce::AccessibilityRole::dialogWindow);
}

QuickModalCallback::QuickModalCallback(std::unique_ptr<juce::Component> ownedContent, juce::Rectangle<int> area,
                                       juce::Component* parent, QuickModal::Clock clock)
    : content(std::move(ownedContent)), modal(*content, area, parent, std::move(clock))
{
    modal.setVisible(true);
    modal.enterModalState(true, this);
    startTimer(kForegroundCheckMs);
}

void QuickModalCallback::timerCallback()
{
    if (desktop::getForegroundWindowOwner() == desktop::ForegroundOwner::otherProcess)
        modal.dismiss();
}

RectangleWidget::RectangleWidget()
{
    setOpaque(true);
    setInterceptsMouseClicks(false, false);
}

void RectangleWidget::paint(juce::Graphics& g)
{
    g.fillAll(findColour(kColourId));
}
} // namespace linqora::widgets
