/*
 * Puts level dots on tab buttons and repaints them as the levels change. The dots stay owned here,
 * so attaching records the bar and its first tab, and detaching uses both to find the buttons
 * again.
 */
#include "editor/components/TabTrigIndicators.h"

#include <cmath>

namespace linqora::editor_components
{
TabTrigIndicators::TabTrigIndicators(int tracks)
{
    for (int t = 0; t < tracks; ++t)
        dots.push_back(std::make_unique<widgets::TrackTrig>());
}

TabTrigIndicators::~TabTrigIndicators() { detach(); }

void TabTrigIndicators::attach(widgets::MyTabbedButtonBar& bar, int firstTab)
{
    // Frees the buttons of an earlier attach while their bar and first tab are still recorded.
    detach();
    attachedTo = &bar;
    firstAttachedTab = firstTab;
    for (int t = 0; t < size(); ++t)
    {
        auto* button = bar.getTabButton(firstTab + t);
        if (button == nullptr)
            continue;
        button->setExtraComponent(dots[static_cast<size_t>(t)].get());
        button->extraComponentPlacement = widgets::MyTabBarButton::afterText;
        button->resized();
    }
}

void TabTrigIndicators::detach()
{
    auto* bar = attachedTo.getComponent();
    attachedTo = nullptr;
    if (bar == nullptr)
        return;
    // A button given some other component since then keeps it.
    for (int t = 0; t < size(); ++t)
        if (auto* button = bar->getTabButton(firstAttachedTab + t))
            if (button->getExtraComponent() == dots[static_cast<size_t>(t)].get())
                button->setExtraComponent(nullptr);
}

void TabTrigIndicators::refresh(const std::function<float(int track)>& levelOf)
{
    for (int t = 0; t < size(); ++t)
    {
        auto& dot = *dots[static_cast<size_t>(t)];
        const float level = levelOf(t);
        // The comparison is with the level last taken, not last read, so slow drift adds up: from
        // 0.50, a reading of 0.505 is skipped and 0.512 repaints.
        if (std::abs(level - dot.triggerLevel) <= kThreshold)
            continue;
        dot.triggerLevel = level;
        dot.repaint();
        ++repaints;
    }
}

widgets::TrackTrig* TabTrigIndicators::get(int track) const
{
    return track >= 0 && track < size() ? dots[static_cast<size_t>(track)].get() : nullptr;
}
} // namespace linqora::editor_components
