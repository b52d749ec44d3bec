#include "models/pembrak/editor/track/SynthPanel.h"

#include "foundation/VostrelLogger.h"
#include "models/pembrak/editor/machines/MachineCatalogue.h"
#include "models/pembrak/editor/panels/TrackGroup.h"
#include "models/pembrak/model/WembelAudioProcessor.h"
#include "models/pembrak/model/data/MachineTypes.h"

#include <algorithm>

namespace linqora::pembrak
{
MidiMachinePanel::MidiMachinePanel() : label(juce::translate("MIDI settings are available on the device"))
{
    label.setJustificationType(juce::Justification::centred);
    addAndMakeVisible(label);
}

MidiMachinePanel::~MidiMachinePanel() = default;

void MidiMachinePanel::paint(juce::Graphics& g) { g.fillAll(juce::Colour(kBackground)); }

void MidiMachinePanel::resized() { label.setBounds(getLocalBounds()); }

SynthPanel::SynthPanel(WembelAudioProcessor& owner, editor_core::MachineDataObject* soundObject, int track)
    : editor_core::MachineDataObject::Listener<int>(owner, soundObject, {}), processor(owner), sound(soundObject),
      trackIndex(track)
{
    createPanels(getTrackGroup(static_cast<unsigned>(trackIndex)));
    if (! machineTypes.empty())
        setCurrentMachine(machineTypes.front());
}

SynthPanel::~SynthPanel()
{
    // The panels go before the listener detaches: each holds its own.
    for (auto& [type, panel] : panels)
        removeChildComponent(panel.get());
    panels.clear();
}

void SynthPanel::createPanels(int group)
{
    panels.clear();
    machineTypes.clear();
    for (int type : getSynthPanelMachineTypes(group))
    {
        machineTypes.push_back(type);
        showPanelForMachine(type);
    }
}

void SynthPanel::showPanelForMachine(int machineType)
{
    if (! isMachineType(machineType))
    {
        foundation::getGlobalLogger()->error("No such panel: {}", machineType);
        return;
    }
    std::shared_ptr<juce::Component> panel;
    if (machineType == kMachineTypeMidi)
        panel = std::make_shared<MidiMachinePanel>();
    else
        panel = makeMachinePanel(machineType, processor, trackIndex);
    if (auto old = panels.find(machineType); old != panels.end())
        removeChildComponent(old->second.get());
    panels[machineType] = panel;
    panel->setVisible(true);
    addChildComponent(*panel, -1);
}

juce::Component* SynthPanel::getPanel(int machineType) const
{
    const auto found = panels.find(machineType);
    return found == panels.end() ? nullptr : found->second.get();
}

void SynthPanel::setWatchedParameter(const juce::String& identifier)
{
    watchedParameter = juce::Identifier(identifier);
    addParameterIds({watchedParameter});
    int value = 0;
    if (sound != nullptr && sound->getValue(watchedParameter, value))
        setCurrentMachine(value);
}

void SynthPanel::setCurrentMachine(int machineType)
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

void SynthPanel::valueChanged(editor_core::MachineDataObject*, const juce::Identifier& id, int value)
{
    if (watchedParameter.isValid() && id == watchedParameter)
        setCurrentMachine(value);
}

void SynthPanel::resized()
{
    const juce::Rectangle<int> inner(8, 8, std::max(getWidth() - 16, 0), std::max(getHeight() - 16, 0));
    for (auto& [type, panel] : panels)
        panel->setBounds(inner);
}
} // namespace linqora::pembrak
