/*
 * Opens call-outs for controls nested inside a scaled editor: the opener's parents are searched
 * for the marked content, and the opener's screen offset from it is divided by the scale to give
 * the box its place.
 */
#include "editor/components/panels/ScaledMainContent.h"

#include "editor/widgets/CustomCallOutBox.h"

#include <cmath>

namespace linqora::editor_components
{
juce::Component* findScaledMainContent(const juce::Component& component)
{
    // The walk begins at the parent, so a component that is itself a scaled main content does not
    // find itself.
    for (auto* parent = component.getParentComponent(); parent != nullptr; parent = parent->getParentComponent())
        if (dynamic_cast<ScaledMainContent*>(parent) != nullptr)
            return parent;
    return nullptr;
}

juce::Rectangle<int> getUnscaledAreaIn(const juce::Component& target, const juce::Component& content)
{
    const auto transform = content.getTransform();
    const double determinant = std::abs(double(transform.mat00) * transform.mat11
                                        - double(transform.mat01) * transform.mat10);
    // A zero determinant falls back to 1 to keep the division below defined. At a uniform scale of
    // 1.5 the determinant is 2.25, its root 1.5, and a screen offset of 150 becomes 100.
    const double scale = content.isTransformed() && determinant > 0.0 ? std::sqrt(determinant) : 1.0;
    // Float screen positions: a scaled position is rarely a whole pixel.
    const auto origin = juce::Point<float>();
    const auto offset =
        (target.localPointToGlobal(origin) - content.localPointToGlobal(origin)).toDouble() / scale;
    return {juce::roundToInt(offset.x), juce::roundToInt(offset.y), target.getWidth(), target.getHeight()};
}

void openCallOutFrom(const juce::Component& opener, std::unique_ptr<juce::Component> content)
{
    auto* main = findScaledMainContent(opener);
    const auto area = main != nullptr ? getUnscaledAreaIn(opener, *main) : juce::Rectangle<int>();
    // The modal manager deletes the callback, and with it the box and content.
    new widgets::CustomCallOutBoxCallback(std::move(content), area, main);
}
} // namespace linqora::editor_components
