#pragma once

// The machine area of a track's page: it builds the panel of every machine
// the track's group can run once, up front, and shows exactly the one whose
// type the track's sound holds. A machine change only switches which panel
// is visible; every panel keeps its own bindings while hidden. Message
// thread only.

#include "editor/core/MachineDataObject.h"
#include "editor/widgets/Labels.h"
#include "editor/widgets/Panel.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <map>
#include <memory>
#include <vector>

namespace linqora::pembrak
{
class WembelAudioProcessor;

// The MIDI machine has nothing to edit here.
class MidiMachinePanel : public vostrel::Panel
{
public:
    static constexpr juce::uint32 kBackground = 0xff1e1e1e;
    MidiMachinePanel();
    ~MidiMachinePanel() override;
    void paint(juce::Graphics& g) override;
    void resized() override;

    widgets::SmallLabel label;
};

class SynthPanel : public vostrel::Panel, public editor_core::MachineDataObject::Listener<int>
{
public:
    SynthPanel(WembelAudioProcessor& processor, editor_core::MachineDataObject* sound, int trackIndex);
    ~SynthPanel() override;

    // Watches the parameter that selects the machine and shows its value now.
    void setWatchedParameter(const juce::String& identifier);
    void setCurrentMachine(int machineType);
    void valueChanged(editor_core::MachineDataObject* source, const juce::Identifier& id, int value) override;
    void resized() override;

    int getCurrentMachine() const noexcept { return currentMachine; }
    const std::vector<int>& getMachineTypes() const noexcept { return machineTypes; }
    const std::map<int, std::shared_ptr<juce::Component>>& getPanels() const noexcept { return panels; }
    // The panel of a type; null when the group has none.
    juce::Component* getPanel(int machineType) const;

    // Builds the group's panels in list order (the cache emptied first).
    void createPanels(int group);
    // Builds, caches and adds the panel of a type 0..44; logs any other.
    void showPanelForMachine(int machineType);

private:

    WembelAudioProcessor& processor;
    editor_core::MachineDataObject* const sound;
    std::vector<int> machineTypes;
    juce::Identifier watchedParameter; // pooled: compared by identity
    std::map<int, std::shared_ptr<juce::Component>> panels;
    int currentMachine = -1;
    const int trackIndex;
};
} // namespace linqora::pembrak
