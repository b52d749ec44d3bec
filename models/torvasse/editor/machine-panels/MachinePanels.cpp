/*
 * Finds the panel for a machine number by trying the family makers in a fixed order; the first
 * non-null panel ends the search, and null means that no family took the number.
 */
#include "models/torvasse/editor/machine-panels/MachinePanels.h"

namespace linqora::torvasse
{
std::shared_ptr<TorvasseMachinePanel> makeMachinePanel(int machine, editor_core::SynthAudioProcessor& processor,
                                                       Torvasse::trackID_t track, ModulationPopupMenu& menu)
{
    for (auto* make : {&makeBassDrumPanel, &makeSnareDrumPanel, &makeRimshotPanel, &makeTomPanel, &makeHihatPanel,
                       &makeCymbalPanel, &makeNoisePanel})
        if (auto panel = make(machine, processor, track, menu))
            return panel;
    return nullptr;
}
} // namespace linqora::torvasse
