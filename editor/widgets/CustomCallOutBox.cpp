/*
 * Sizes and places the bubble beside its target and builds the outline that the look-and-feel
 * paints. updatePosition works out the bounds and the arrow's tip from the content as its
 * transform shows it; a change of size then runs resized, which places the content and has
 * refreshOutline rebuild the path and drop the cached background.
 */
#include "editor/widgets/CustomCallOutBox.h"
#include "editor/widgets/PopupPlacement.h"

#include <cmath>

namespace linqora::widgets
{
CustomCallOutBox::CustomCallOutBox(juce::Component& contentToShow, juce::Rectangle<int> area,
                                   juce::Component* parent)
    : ModalPopup(contentToShow)
{
    open(area, parent);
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
    // The root of the determinant is the factor by which lengths grow: a uniform scale of 1.5
    // gives sqrt(2.25) = 1.5. The abs keeps a mirroring transform, whose determinant is negative,
    // from giving NaN.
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
    // A 200 x 100 content at scale 1 with a border of 20 asks for 248 x 148, as 20 + 4 is added on
    // both sides.
    const auto placement = placeBesideTarget(targetArea, availableArea,
                                             static_cast<int>(seen.getWidth() + 2.0f * (border + margin)),
                                             static_cast<int>(seen.getHeight() + 2.0f * (border + margin)), border,
                                             arrow);
    // Stored before setBounds, since a size change runs refreshOutline, which reads it.
    targetPoint = placement.targetPoint;
    setBounds(placement.bounds);
}

void CustomCallOutBox::refreshOutline()
{
    repaint();
    cachedBackground = {};
    outline.clear();
    const float scale = getContentScale();
    const auto body = getLocalArea(&content, content.getLocalBounds().toFloat()).expanded(contentMargin * scale);
    // Subtracting the box's position turns the arrow's tip into local coordinates, as the path
    // needs.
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
    // The content has to be in place first, because refreshOutline measures the bubble's body from
    // where it lies.
    content.setTopLeftPosition(inset, inset);
    refreshOutline();
}
} // namespace linqora::widgets
