#pragma once

// How the Torvasse tabs put up a frame: titled, given its content (a panel
// bound and hued) if there is one, and shown as a child of the tab (the
// shared placeFrame).

#include "editor/components/panels/TabLayout.h"

#include <memory>

namespace linqora::torvasse
{
// A panel of the tabs, run through its binding step and given its hue.
template <typename P>
std::unique_ptr<P> bound(std::unique_ptr<P> panel, int hue)
{
    panel->bindParameters();
    panel->setHue(hue);
    return panel;
}

using editor_components::placeFrame;
} // namespace linqora::torvasse
