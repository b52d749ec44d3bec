#pragma once

// What the models' kit and track tabs share to lay out their titled frames:
// putting up a frame with its title and content, and taking each size as
// what is wanted or what is left, whichever is less, never below 0.

#include "editor/widgets/StaticPanel.h"

#include <algorithm>
#include <memory>

namespace linqora::editor_components
{
// Titles the frame, gives it its content when there is one and shows it as a
// child of the tab.
inline void placeFrame(juce::Component& tab, vostrel::StaticPanel& frame, const juce::String& title,
                       std::unique_ptr<vostrel::Panel> content)
{
    frame.setTitle(title);
    if (content != nullptr)
        frame.setContent(std::move(content));
    tab.addAndMakeVisible(frame);
}

// Up to `wanted` of `rest`, which loses what is taken.
inline int take(int& rest, int wanted)
{
    const int got = std::clamp(wanted, 0, std::max(rest, 0));
    rest -= got;
    return got;
}
} // namespace linqora::editor_components
