/*
 * Keeps one child component per machine type in a map and makes visible the one that matches a
 * parameter of the sound. Panels are added first; setWatchedParameter then registers the parameter
 * and reads its present value, while later changes arrive through valueChanged, and both paths end
 * in switchToMachineType. That method ignores types that were not added, so a parameter watched
 * before its panels exist selects nothing at that moment.
 */
#include "editor/components/panels/MachinePanelHost.h"

#include <algorithm>
#include <utility>

namespace linqora::editor_components
{
MachinePanelHost::MachinePanelHost(editor_core::MachineDataUpdateTimer::Provider& processor,
                                   editor_core::MachineDataObject* data)
    : editor_core::MachineDataObject::Listener<int>(processor, data, {})
{
}

MachinePanelHost::~MachinePanelHost() { clearMachinePanels(); }

void MachinePanelHost::addMachinePanel(int machineType, std::shared_ptr<juce::Component> panel)
{
    if (std::find(machineTypes.begin(), machineTypes.end(), machineType) == machineTypes.end())
        machineTypes.push_back(machineType);
    // The old panel leaves the child list while the map still holds it; the assignment below then
    // drops the host's reference.
    if (auto old = panels.find(machineType); old != panels.end())
        removeChildComponent(old->second.get());
    auto& stored = panels[machineType];
    stored = std::move(panel);
    stored->setVisible(true);
    addChildComponent(*stored, -1);
}

void MachinePanelHost::clearMachinePanels()
{
    for (auto& [type, panel] : panels)
        removeChildComponent(panel.get());
    panels.clear();
    machineTypes.clear();
}

juce::Component* MachinePanelHost::getPanel(int machineType) const
{
    const auto found = panels.find(machineType);
    return found == panels.end() ? nullptr : found->second.get();
}

void MachinePanelHost::setWatchedParameter(const juce::String& identifier)
{
    watchedParameter = juce::Identifier(identifier);
    addParameterIds({watchedParameter});
    int value = 0;
    if (auto* data = getHostedData(); data != nullptr && data->getValue(watchedParameter, value))
        switchToMachineType(value);
}

void MachinePanelHost::switchToMachineType(int machineType)
{
    if (machineType == currentMachine
        || std::find(machineTypes.begin(), machineTypes.end(), machineType) == machineTypes.end())
        return;
    currentMachine = machineType;
    for (auto& [type, panel] : panels)
        panel->setVisible(false);
    if (auto* panel = getPanel(machineType))
        panel->setVisible(true);
}

void MachinePanelHost::valueChanged(editor_core::MachineDataObject*, const juce::Identifier& id, int value)
{
    // Empty identifiers compare equal, so the validity test keeps an empty id from matching before
    // a parameter is set.
    if (watchedParameter.isValid() && id == watchedParameter)
        switchToMachineType(value);
}

void MachinePanelHost::resized()
{
    // A host 10 pixels wide gives max(10 - 16, 0) = 0, so the width never goes negative.
    const juce::Rectangle<int> inner(8, 8, std::max(getWidth() - 16, 0), std::max(getHeight() - 16, 0));
    for (auto& [type, panel] : panels)
        panel->setBounds(inner);
}
} // namespace linqora::editor_components
