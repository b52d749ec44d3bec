#pragma once

// The "SYNTH" section of a Torvasse track page: a selector of the machines
// the track offers beside the panel of the machine its sound plays. Every
// offered machine's panel is built once, up front, and kept; a change of
// machine, from the selector or from the unit, only hides one panel and
// shows another. Choosing a machine writes its number to the sound's
// "Sound_MachineType"; a number the track does not offer is never shown.
// Message thread only.

#include "editor/core/MachineDataObject.h"
#include "editor/core/processor/SynthAudioProcessor.h"
#include "editor/widgets/Labels.h"
#include "editor/widgets/Panel.h"
#include "models/torvasse/editor/common/ModulationPopupMenu.h"
#include "models/torvasse/model/data/MachineTable.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <map>
#include <memory>
#include <vector>

namespace linqora::torvasse
{
// A track without a machine: the background and nothing else.
class NoMachinePanel : public vostrel::Panel
{
public:
    static constexpr juce::uint32 kBackground = 0xff1e1e1e;
    NoMachinePanel();
    ~NoMachinePanel() override;
    void paint(juce::Graphics& g) override;
};

class SynthPanel : public vostrel::Panel,
                   public editor_core::MachineDataObject::Listener<int, juce::Identifier>,
                   public juce::ComboBox::Listener
{
public:
    // The machines a track offers, in offering order; none for a track
    // outside 0..11.
    static std::vector<int> offeredMachines(Torvasse::trackID_t track);
    // A machine's name as the selector shows it: the unit's table name with
    // each word of up to two characters in capitals and every other word
    // capitalised (machine 28's "VCO" kept), blanks kept; "Error" for a
    // number outside 0..52.
    static juce::String machineDisplayName(int machine);

    SynthPanel(editor_core::SynthAudioProcessor& processor, editor_core::MachineDataObject* sound,
               Torvasse::trackID_t track);
    ~SynthPanel() override;

    // Watches the sound's machine and shows the machine it plays.
    void bindParameters();
    // Makes an offered machine the shown one; any other number changes
    // nothing.
    void showMachine(int machine);
    // The selector's item at a position was chosen.
    void machineChosen(int position);

    void valueChanged(editor_core::MachineDataObject* source, const juce::Identifier& id, int value) override;
    void comboBoxChanged(juce::ComboBox* box) override;
    void resized() override;

    int getShownMachine() const noexcept { return shownMachine; }
    const std::vector<int>& getOfferedMachines() const noexcept { return offered; }
    const std::map<int, std::shared_ptr<juce::Component>>& getMachinePanels() const noexcept { return panels; }
    juce::ComboBox& getSelector() noexcept { return selector; }
    widgets::SmallLabel& getTypeLabel() noexcept { return typeLabel; }
    ModulationPopupMenu& getPopupMenu() noexcept { return menu; }

private:
    void createMachinePanel(int machine);
    bool offers(int machine) const;
    void selectItemOf(int machine);
    void showOnly(int machine);

    editor_core::SynthAudioProcessor& processor;
    const Torvasse::trackID_t track;
    ModulationPopupMenu menu;
    std::vector<int> offered;
    std::vector<int> itemOrder; // selector position -> position in `offered`
    juce::Identifier machineType; // empty until bindParameters
    std::map<int, std::shared_ptr<juce::Component>> panels;
    int shownMachine = 0;
    juce::ComboBox selector;
    juce::StringArray itemTexts;
    widgets::SmallLabel typeLabel{"Type"};
};
} // namespace linqora::torvasse
