#include "editor/widgets/CustomCallOutBox.h"
#include "editor/widgets/PopupPlacement.h"

#include "platform/desktop/ForegroundWindow.h"

#include <cmath>

namespace linqora::widgets
{
namespace
{
// The user area of the display that holds the point; empty when no display
// does (none is connected).
juce::Rectangle<int> userAreaAt(juce::Point<int> point)
{
    if (const auto* display = juce::Desktop::getInstance().getDisplays().getDisplayForPoint(point))
        return display->userArea;
    return {};
}
} // namespace

CustomCallOutBox::CustomCallOutBox(juce::Component& contentToShow, juce::Rectangle<int> area,
                                   juce::Component* parent)
    : content(contentToShow)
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
        if (const auto available = userAreaAt(area.getCentre()); !available.isEmpty())
            updatePosition(area, available);
        addToDesktop(juce::ComponentPeer::windowIsTemporary);
    }
}

CustomCallOutBox::~CustomCallOutBox() = default;

CustomCallOutBox::LookAndFeelMethods* CustomCallOutBox::getDrawing() const
{
    return dynamic_cast<LookAndFeelMethods*>(&getLookAndFeel());
}

int CustomCallOutBox::getBorderSize() const
{
    const int arrow = static_cast<int>(arrowSize);
    if (auto* drawing = getDrawing())
        return std::max(drawing->getCustomCallOutBoxBorderSize(*this), arrow);
    return arrow;
}

float CustomCallOutBox::getContentScale() const
{
    const auto t = content.getTransform();
    return std::sqrt(std::abs(t.mat00 * t.mat11 - t.mat01 * t.mat10));
}

void CustomCallOutBox::updatePosition(const juce::Rectangle<int>& newTargetArea,
                                      const juce::Rectangle<int>& newAvailableArea)
{
    targetArea = newTargetArea;
    availableArea = newAvailableArea;

    const float scale = getContentScale();
    const float border = static_cast<float>(getBorderSize()) * scale;
    const float margin = contentMargin * scale;
    const float arrow = arrowSize * scale;

    // The content as it shows through its transform, grown by border and
    // margin on every side.
    const auto seen = content.getLocalBounds().toFloat().transformedBy(content.getTransform());
    const auto placement = placeBesideTarget(targetArea, availableArea,
                                             static_cast<int>(seen.getWidth() + 2.0f * (border + margin)),
                                             static_cast<int>(seen.getHeight() + 2.0f * (border + margin)), border,
                                             arrow);
    targetPoint = placement.targetPoint;
    setBounds(placement.bounds);
}

void CustomCallOutBox::refreshPath()
{
    repaint();
    cachedBackground = {};
    outline.clear();
    const float scale = getContentScale();
    const auto body = getLocalArea(&content, content.getLocalBounds().toFloat()).expanded(contentMargin * scale);
    outline.addBubble(body, getLocalBounds().toFloat(), targetPoint - getPosition().toFloat(), 0.0f,
                      arrowSize * 0.7f * scale);
}

void CustomCallOutBox::paint(juce::Graphics& g)
{
    if (auto* drawing = getDrawing())
        drawing->drawCustomCallOutBoxBackground(*this, g, outline, cachedBackground);
}

void CustomCallOutBox::resized()
{
    // Unscaled: the transform itself moves the content's picture.
    const int inset = getBorderSize() + static_cast<int>(contentMargin);
    content.setTopLeftPosition(inset, inset);
    refreshPath();
}

void CustomCallOutBox::moved()
{
    refreshPath();
}

void CustomCallOutBox::childBoundsChanged(juce::Component*)
{
    updatePosition(targetArea, availableArea);
}

bool CustomCallOutBox::hitTest(int x, int y)
{
    return outline.contains(static_cast<float>(x), static_cast<float>(y), 1.0f);
}

void CustomCallOutBox::inputAttemptWhenModal()
{
    if (dismissalMouseClicksAreAlwaysConsumed || targetArea.contains(getMouseXYRelative() + getPosition()))
    {
        // Closing here would let the click through to the opener, which would
        // open the box again: closing later consumes it.
        dismiss();
    }
    else
    {
        exitModalState(0);
        setVisible(false);
    }
}

void CustomCallOutBox::setDismissalMouseClicksAreAlwaysConsumed(bool shouldAlwaysBeConsumed) noexcept
{
    dismissalMouseClicksAreAlwaysConsumed = shouldAlwaysBeConsumed;
}

void CustomCallOutBox::handleCommandMessage(int commandId)
{
    juce::Component::handleCommandMessage(commandId);
    if (commandId == kDismissCommandId)
    {
        exitModalState(0);
        setVisible(false);
    }
}

void CustomCallOutBox::dismiss()
{
    postCommandMessage(kDismissCommandId);
}

bool CustomCallOutBox::keyPressed(const juce::KeyPress& key)
{
    if (key.isKeyCode(juce::KeyPress::escapeKey))
    {
        inputAttemptWhenModal();
        return true;
    }
    return false;
}

void CustomCallOutBox::lookAndFeelChanged()
{
    resized();
    repaint();
}

std::unique_ptr<juce::AccessibilityHandler> CustomCallOutBox::createAccessibilityHandler()
{
    return std::make_unique<juce::AccessibilityHandler>(*this, juce::AccessibilityRole::dialogWindow);
}

CustomCallOutBoxCallback::CustomCallOutBoxCallback(std::unique_ptr<juce::Component> ownedContent,
                                                   juce::Rectangle<int> area, juce::Component* parent)
    : content(std::move(ownedContent)), callout(*content, area, parent)
{
    callout.setVisible(true);
    callout.enterModalState(true, this);
    startTimer(kForegroundCheckMs);
}

void CustomCallOutBoxCallback::timerCallback()
{
    if (desktop::getForegroundWindowOwner() == desktop::ForegroundOwner::otherProcess)
        callout.dismiss();
}
} // namespace linqora::widgets
