#pragma once

// The Torvasse's machine panels on the shared table-driven base: one row of
// eight columns from the top of the panel, every knob compact, a
// high-resolution knob 57 pixels high, and the Torvasse's modulation menu on
// a right click (no live modulation is drawn). Track 12 edits the kit's FX
// object; any other track the kit's sound of that track, clamped to the
// twelve.

#include "editor/components/panels/ButtonRowSelector.h"
#include "editor/components/panels/MachinePanel.h"
#include "models/torvasse/editor/common/ModulationPopupMenu.h"
#include "models/torvasse/model/data/MachineTable.h"

namespace linqora::torvasse
{
using editor_components::BindingStyle;
using editor_components::ColumnRow;
using editor_components::ControlKind;
using editor_components::PanelForm;
using editor_components::PanelTable;

// What every Torvasse panel's table decides once.
inline constexpr PanelForm kTorvassePanelForm{true, true, 9, true, 57};

// The data object a panel of the track edits, as the paragraph above says;
// the processor is a Torvasse processor.
editor_core::MachineDataObject& machinePanelDataObject(editor_core::SynthAudioProcessor& processor,
                                                       Torvasse::trackID_t track);

class TorvasseMachinePanel : public editor_components::MachinePanel
{
public:
    // The table's form is the Torvasse's; the panel watches the table's
    // parameter list when it names one, else its machine's.
    TorvasseMachinePanel(editor_core::SynthAudioProcessor& processor, Torvasse::trackID_t track,
                         ModulationPopupMenu& menu, PanelTable table);
    // The same, built silent for an owner that calls bindParameters.
    TorvasseMachinePanel(editor_core::SynthAudioProcessor& processor, Torvasse::trackID_t track,
                         ModulationPopupMenu& menu, PanelTable table, BindLater);
    ~TorvasseMachinePanel() override;

    ModulationPopupMenu& getPopupMenu() noexcept { return menu; }

protected:
    void openParameterMenu(const juce::Identifier& id) override;

private:
    ModulationPopupMenu& menu;
};
} // namespace linqora::torvasse
