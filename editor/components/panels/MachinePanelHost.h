#pragma once

// The machine area of a track's page, for every model: it holds one panel
// per machine type the track can run, built up front by the model, and
// shows exactly the one whose type a watched parameter of the sound holds.
// A machine change only switches which panel is visible; every panel keeps
// its own bindings while hidden. A type without a panel keeps the one
// shown. Message thread only.

#include "editor/core/MachineDataObject.h"
#include "editor/core/MachineDataUpdateTimer.h"
#include "editor/widgets/Panel.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <map>
#include <memory>
#include <vector>

namespace linqora::editor_components
{
class MachinePanelHost : public vostrel::Panel, public editor_core::MachineDataObject::Listener<int>
{
public:
    MachinePanelHost(editor_core::MachineDataUpdateTimer::Provider& processor, editor_core::MachineDataObject* data);
    // The panels go before the listener detaches: each holds its own.
    ~MachinePanelHost() override;

    // Watches the parameter that selects the machine and shows its value now
    // (when it is a listed type).
    void setWatchedParameter(const juce::String& identifier);
    // Nothing for a type not in the list or the current one; else hides
    // every panel and shows the type's.
    void switchToMachineType(int machineType);
    void valueChanged(editor_core::MachineDataObject* source, const juce::Identifier& id, int value) override;
    // Every panel fills the host inside an 8-pixel margin.
    void resized() override;

    int getCurrentMachine() const noexcept { return currentMachine; }
    const std::vector<int>& getMachineTypes() const noexcept { return machineTypes; }
    const std::map<int, std::shared_ptr<juce::Component>>& getPanels() const noexcept { return panels; }
    // The panel of a type; null when there is none.
    juce::Component* getPanel(int machineType) const;

protected:
    // Lists the type (once) and stores its panel, visible and a child; a
    // panel stored for the type before is removed and released.
    void addMachinePanel(int machineType, std::shared_ptr<juce::Component> panel);
    // Forgets every panel and type.
    void clearMachinePanels();
    editor_core::MachineDataObject* getHostedData() const noexcept { return getDataObject(); }

private:
    std::vector<int> machineTypes;
    juce::Identifier watchedParameter; // pooled: compared by identity
    std::map<int, std::shared_ptr<juce::Component>> panels;
    int currentMachine = -1;
};
} // namespace linqora::editor_components
