#pragma once

// The Torvasse's bass drum panels: BD Hard (machine 0), ...

#include "editor/components/panels/BassDrumColumns.h"
#include "editor/components/panels/SelectorPanel.h"
#include "models/torvasse/editor/machine-panels/TorvasseMachinePanel.h"

namespace linqora::torvasse
{
class BassDrumHardPanel final : public editor_components::WaveformSelectorPanel<TorvasseMachinePanel>
{
public:
    static constexpr int kMachine = 0;
    BassDrumHardPanel(editor_core::SynthAudioProcessor& processor, Torvasse::trackID_t track,
                      ModulationPopupMenu& menu);
};
} // namespace linqora::torvasse
