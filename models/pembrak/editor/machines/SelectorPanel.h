#pragma once

// The Pembrak's panels with one button-row selector column (the shared
// SelectorPanel on the Pembrak's panel base).

#include "editor/components/panels/SelectorPanel.h"
#include "models/pembrak/editor/machines/MachinePanel.h"

#include <memory>
#include <utility>
#include <vector>

namespace linqora::pembrak
{
class SelectorPanel : public editor_components::SelectorPanel<MachinePanel>
{
protected:
    // The column's row names the parameter and the tooltip; the selector's
    // box is (x, y0 + top, w, height) in that column.
    SelectorPanel(WembelAudioProcessor& processor, Wembel::trackID_enum track, PanelTable table, size_t column,
                  std::vector<std::unique_ptr<juce::Button>> buttons, int top, int height)
        : editor_components::SelectorPanel<MachinePanel>(column, std::move(buttons), top, height, processor, track,
                                                         std::move(table))
    {
    }
};
} // namespace linqora::pembrak
