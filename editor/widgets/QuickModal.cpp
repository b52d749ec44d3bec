#include "editor/widgets/QuickModal.h"
#include "editor/widgets/PopupPlacement.h"

namespace linqora::widgets
{
QuickModal::QuickModal(juce::Component& contentToShow, juce::Rectangle<int> area, juce::Component* parent,
                       Clock clockToUse)
    : ModalPopup(contentToShow), clock(clockToUse ? std::move(clockToUse) : Clock([] {
        return static_cast<int64_t>(juce::Time::currentTimeMillis());
    }))
{
    open(area, parent);
    if (parent == nullptr)
        startTimer(kBringToFrontDelayMs);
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
    // A content drawn through a transform (an editor's scale) takes the room
    // it is shown in, not its own size.
    const auto shown = getLocalArea(&content, content.getLocalBounds());
    const auto placement =
        placeBesideTarget(targetArea, availableArea, shown.getWidth(), shown.getHeight(), 0.0f, arrowSize);
    targetPoint = placement.targetPoint;
    setBounds(placement.bounds);
}

void QuickModal::refreshOutline()
{
    repaint();
    outline.clear();
    outline.addBubble(content.getBoundsInParent().toFloat().expanded(4.5f), getLocalBounds().toFloat(),
                      targetPoint - getPosition().toFloat(), 0.0f, 0.0f);
}

void QuickModal::resized()
{
    content.setTopLeftPosition(0, 0);
    refreshOutline();
}

bool QuickModal::closesOnOpenerClick() const
{
    // The click that opened the pop-up may still be on its way.
    return clock() - creationTime > kOpeningClickGuardMs;
}

void QuickModal::timerCallback()
{
    toFront(true);
    stopTimer();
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
