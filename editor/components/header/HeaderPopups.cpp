#include "editor/components/header/HeaderPopups.h"

#include "editor/widgets/QuickModal.h"

#include <cmath>

namespace linqora::editor_components
{
namespace
{
const juce::Colour kFill{0xff303030};
const juce::Colour kOutline{0xff646464};
} // namespace

float transformScale(const juce::AffineTransform& t)
{
    return std::sqrt(std::abs(t.mat00 * t.mat11 - t.mat01 * t.mat10));
}

juce::Rectangle<int> headerPopupAnchor(juce::Rectangle<int> buttonBounds, const juce::AffineTransform& parentTransform,
                                       int offsetX, int offsetY)
{
    const float scale = transformScale(parentTransform);
    int dx = 0;
    int dy = 0;
    // Exact comparisons: only the editor's own zoom steps need them.
    if (scale == 0.8f)
        dx = 1, dy = -4;
    else if (scale == 1.2f)
        dx = 0, dy = 2;
    else if (scale == 1.4f)
        dx = -1, dy = 5;
    return buttonBounds.translated(dx - static_cast<int>(static_cast<float>(offsetX) * scale),
                                   dy - static_cast<int>(static_cast<float>(offsetY) * scale));
}

void openHeaderPopup(juce::Component& button, std::unique_ptr<juce::Component> content, int offsetX, int offsetY)
{
    auto* parent = button.getParentComponent();
    const auto transform = parent != nullptr ? parent->getTransform() : juce::AffineTransform();
    content->setTransform(transform);
    // The button as it is shown: in the coordinates of the parent's parent,
    // or of the screen when there is none.
    auto* host = parent != nullptr ? parent->getParentComponent() : nullptr;
    const auto shownButton = host != nullptr ? host->getLocalArea(parent, button.getBounds()) : button.getScreenBounds();
    // The modal manager owns the callback, and with it pop-up and content.
    new widgets::QuickModalCallback(std::move(content), headerPopupAnchor(shownButton, transform, offsetX, offsetY),
                                    host);
}

void closeEnclosingPopup(juce::Component& component)
{
    if (auto* popup = component.findParentComponentOfClass<widgets::QuickModal>())
        popup->exitModalState(kPopupCloseResult);
}

void paintTabbedFrame(juce::Graphics& g, int width, int height, int tabWidth, int tabHeight)
{
    const auto frame = [&g](juce::Rectangle<int> area) {
        g.setColour(kFill);
        g.fillRect(area);
        g.setColour(kOutline);
        g.drawRect(area, 1);
    };
    frame({width - tabWidth, 0, tabWidth, tabHeight + 1});
    frame({0, tabHeight, width, height - tabHeight});
    g.setColour(kFill);
    g.fillRect(width - tabWidth + 1, 1, std::max(tabWidth - 2, 0), std::max(tabHeight - 1, 0) + 2);
}
} // namespace linqora::editor_components
