/*
 * Ties a machine panel to the object its track edits and hands the shared base a table stamped
 * with the Torvasse's form. Both constructors look the object up in the processor's kit, take the
 * watched ids from the table and pass the table on. The menu is held by reference, so it has to
 * outlive the panel.
 */
#include "models/torvasse/editor/machine-panels/TorvasseMachinePanel.h"

#include "editor/components/panels/ParameterMenu.h"
#include "models/torvasse/model/TorvasseAudioProcessor.h"

#include <utility>
#include <vector>

namespace linqora::torvasse
{
namespace
{
// Changes the caller's table in place and returns that same table, so a constructor can stamp and
// move it within one initializer.
PanelTable& withTorvasseForm(PanelTable& table)
{
    table.form = kTorvassePanelForm;
    return table;
}

std::vector<juce::Identifier> watchedOf(const PanelTable& table)
{
    if (table.parameterIds != nullptr)
        return *table.parameterIds;
    return Torvasse::getMachineParameterIds(table.machineType);
}
} // namespace

editor_core::MachineDataObject& machinePanelDataObject(editor_core::SynthAudioProcessor& processor,
                                                       Torvasse::trackID_t track)
{
    // The cast is to a reference, so a processor of another type throws std::bad_cast here.
    auto& kit = dynamic_cast<TorvasseAudioProcessor&>(processor).getKit();
    if (track == kFxTrack)
        return kit.getFx();
    return kit.getSound(track);
}

TorvasseMachinePanel::TorvasseMachinePanel(editor_core::SynthAudioProcessor& processor, Torvasse::trackID_t track,
                                           ModulationPopupMenu& popupMenu, PanelTable table)
    // The table moves only into the base's member, after the watched list
    // has been read from it.
    : editor_components::MachinePanel(processor, &machinePanelDataObject(processor, track),
                                      watchedOf(table), std::move(withTorvasseForm(table))),
      menu(popupMenu)
{
}

TorvasseMachinePanel::TorvasseMachinePanel(editor_core::SynthAudioProcessor& processor, Torvasse::trackID_t track,
                                           ModulationPopupMenu& popupMenu, PanelTable table, BindLater later)
    : editor_components::MachinePanel(processor, &machinePanelDataObject(processor, track), watchedOf(table),
                                      std::move(withTorvasseForm(table)), later),
      menu(popupMenu)
{
}

TorvasseMachinePanel::~TorvasseMachinePanel() { stopUpdates(); }

void TorvasseMachinePanel::openParameterMenu(const juce::Identifier& id)
{
    // The name goes in first, so the menu already knows its parameter when it opens.
    menu.setParameterName(id);
    editor_components::showParameterPopupMenu(*getDataObject(), menu, *this);
}
} // namespace linqora::torvasse
