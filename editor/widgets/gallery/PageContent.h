#pragma once

#include "editor/widgets/Labels.h"
#include "editor/widgets/Panel.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>
#include <utility>
#include <vector>

namespace linqora::widgets::gallery
{
// A page of the gallery: a panel that owns its children and lays them out once.
class PageContent : public vostrel::Panel
{
public:
    template <typename T, typename... Args>
    T& add(juce::Rectangle<int> bounds, Args&&... args)
    {
        auto owned = std::make_unique<T>(std::forward<Args>(args)...);
        auto& child = *owned;
        child.setBounds(bounds);
        addAndMakeVisible(child);
        children.push_back(std::move(owned));
        return child;
    }

    SmallLabel& caption(juce::Rectangle<int> bounds, const juce::String& text)
    {
        return add<SmallLabel>(bounds, text);
    }

private:
    std::vector<std::unique_ptr<juce::Component>> children;
};
} // namespace linqora::widgets::gallery
