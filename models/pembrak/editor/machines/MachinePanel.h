#pragma once

// The Pembrak's machine panels on the shared table-driven base: each edits
// its track's data object, opens the Pembrak's modulation menu on a right
// click and draws the live modulation of its knobs.

#include "editor/components/panels/ButtonRowSelector.h"
#include "editor/components/panels/MachinePanel.h"
#include "models/pembrak/editor/binding/ModulationPopupMenu.h"
#include "models/pembrak/model/WembelInterface.h"

#include <memory>
#include <optional>
#include <utility>
#include <vector>

namespace linqora::pembrak
{
class WembelAudioProcessor;

using editor_components::BindingStyle;
using editor_components::ButtonRowSelector;
using editor_components::ColumnRow;
using editor_components::ControlKind;
using editor_components::isTune;
using editor_components::PanelForm;
using editor_components::PanelTable;

class MachinePanel : public editor_components::MachinePanel
{
public:
    MachinePanel(WembelAudioProcessor& processor, Wembel::trackID_enum track, PanelTable table);
    ~MachinePanel() override;

    ModulationPopupMenu& getPopupMenu() noexcept { return popupMenu; }

protected:
    void openParameterMenu(const juce::Identifier& id) override;
    std::optional<std::pair<float, float>> getModulation(const juce::Identifier& id) override;

    WembelAudioProcessor& processor;
    ModulationPopupMenu popupMenu;
};

// The panel of a machine type this library builds; null for any other type.
std::unique_ptr<MachinePanel> makeAnalogMachinePanel(int machineType, WembelAudioProcessor& processor,
                                                     Wembel::trackID_enum track);
// The same for the digital machines (DigitalPanels.h).
std::unique_ptr<MachinePanel> makeDigitalMachinePanel(int machineType, WembelAudioProcessor& processor,
                                                      Wembel::trackID_enum track);
} // namespace linqora::pembrak
