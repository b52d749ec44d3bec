/*
 * Decides which machines a track offers, builds a panel for each and keeps selector, visible panel
 * and the sound's machine number in step. A choice in the selector runs through comboBoxChanged to
 * machineChosen, which shows the panel and writes the number. A number from the sound runs through
 * valueChanged to showMachine and is not written back. Both ways end in showOnly, which leaves at
 * most one panel visible.
 */
#include "models/torvasse/editor/panels/SynthPanel.h"

#include "foundation/VostrelLogger.h"
#include "models/torvasse/editor/machine-panels/MachinePanels.h"
#include "models/torvasse/editor/panels/SynthVoicePanels.h"
#include "models/torvasse/model/KitDataObject.h"
#include "models/torvasse/model/TorvasseAudioProcessor.h"
#include "models/torvasse/model/data/ParameterIdentifiers.h"

#include <algorithm>

namespace linqora::torvasse
{
namespace
{
constexpr juce::uint32 kSelectorBackground = 0xFF1E1E1E;
constexpr int kVcoMachine = 28;

const std::vector<int> kKickAndSnareMachines = {0, 1, 13, 21, 22, 26, 30, 2, 3, 14, 23, 31, 29, 32, 28};
const std::vector<int> kEveryTrackMachines = {15, 16, kDisabledMachine};
} // namespace

NoMachinePanel::NoMachinePanel() = default;
NoMachinePanel::~NoMachinePanel() = default;

void NoMachinePanel::paint(juce::Graphics& g) { g.fillAll(juce::Colour(kBackground)); }

// Track 2, for example, gets its 3 own numbers, the 15 shared with tracks 0 and 1, and the 3 that
// close every list: 21 in all.
std::vector<int> SynthPanel::offeredMachines(Torvasse::trackID_t track)
{
    std::vector<int> machines;
    switch (track)
    {
    case 0:
    case 1:
        machines = kKickAndSnareMachines;
        break;
    case 2:
    case 3:
        machines = {5, 4, 6};
        machines.insert(machines.end(), kKickAndSnareMachines.begin(), kKickAndSnareMachines.end());
        break;
    case 4:
        machines = {7};
        break;
    case 5:
    case 6:
    case 7:
        machines = {8};
        break;
    case 8:
    case 9:
        machines = {9, 17, 10, 18, 24, 33};
        break;
    case 10:
    case 11:
        machines = {11, 19, 25, 12, 20};
        break;
    default:
        // Returns before the common machines are added, so an unknown track does not even offer
        // the disabled machine.
        return {};
    }
    machines.insert(machines.end(), kEveryTrackMachines.begin(), kEveryTrackMachines.end());
    return machines;
}

juce::String SynthPanel::machineDisplayName(int machine)
{
    // The unit's names in capitals, as its own table holds them (machine
    // 10's trailing blank included).
    const juce::String name = machine >= 0 && machine <= kLastMachine
                                  ? Torvasse::getMachineCodeAndName(machine).first.toUpperCase()
                                  : juce::String("ERROR");
    juce::StringArray words;
    words.addTokens(name, " ", ""); // empty words stay, so a trailing blank survives
    for (auto& word : words)
    {
        // "BD" stays as it is and "HARD" becomes "Hard". Without the exception for machine 28 its
        // "VCO" has three letters and would turn into "Vco".
        if (word.length() <= 2 || (machine == kVcoMachine && word.startsWith("VCO")))
            word = word.toUpperCase();
        else
            word = word.substring(0, 1).toUpperCase() + word.substring(1).toLowerCase();
    }
    return words.joinIntoString(" ");
}

// The processor has to be a TorvasseAudioProcessor, as the cast to a reference throws for any
// other type. The sound may be null; shownMachine then keeps its initial 0 until the end of the
// constructor.
SynthPanel::SynthPanel(editor_core::SynthAudioProcessor& owner, editor_core::MachineDataObject* sound,
                       Torvasse::trackID_t trackIndex)
    : editor_core::MachineDataObject::Listener<int, juce::Identifier>(owner, sound, {}), processor(owner),
      track(trackIndex), menu(dynamic_cast<TorvasseAudioProcessor&>(owner).getKit(), trackIndex, true)
{
    for (int machine : offeredMachines(track))
    {
        // The number is kept even if no panel can be built for it; choosing it then leaves the
        // page without a visible panel.
        offered.push_back(machine);
        createMachinePanel(machine);
    }

    if (int stored = 0; sound != nullptr && sound->getValue(Sound_MachineType, stored))
        shownMachine = stored;

    // The track's own machines first, then the others, each in offering order.
    for (bool own : {true, false})
        for (size_t i = 0; i < offered.size(); ++i)
            if ((homeTrackOfMachine(offered[i]) == track) == own)
            {
                // Stores the index into offered, not the machine number; machineChosen relies on
                // this to get from a selector position back to the machine.
                itemOrder.push_back(static_cast<int>(i));
                itemTexts.add(machineDisplayName(offered[i]));
            }

    typeLabel.setJustificationType(juce::Justification::centred);
    addAndMakeVisible(typeLabel);
    addAndMakeVisible(selector);
    // Item ids start at 1 because a combo box uses 0 for no selection, so an id is always the
    // position plus one.
    selector.addItemList(itemTexts, 1);
    selectItemOf(shownMachine);
    selector.addListener(this);
    selector.setOpaque(true);
    selector.setColour(juce::ComboBox::backgroundColourId, juce::Colour(kSelectorBackground));

    // Until the sound's machine is bound, the page shows no machine. A sound
    // that already plays none shows its panel alone too, not every panel
    // built above on top of each other.
    if (offers(kDisabledMachine) && shownMachine != kDisabledMachine)
        showMachine(kDisabledMachine);
    else
        showOnly(shownMachine);
}

SynthPanel::~SynthPanel() = default;

void SynthPanel::createMachinePanel(int machine)
{
    std::shared_ptr<juce::Component> panel;
    if (machine == kDisabledMachine)
        panel = std::make_shared<NoMachinePanel>();
    else if (auto drum = makeMachinePanel(machine, processor, track, menu))
        panel = std::move(drum);
    else
        panel = makeSynthVoicePanel(machine, processor, track, menu);
    if (panel == nullptr)
    {
        foundation::getGlobalLogger()->error("No such panel: {}", machine);
        return;
    }
    // The old panel leaves the component tree while the map still owns it; the assignment below
    // may then release it.
    if (auto old = panels.find(machine); old != panels.end())
        removeChildComponent(old->second.get());
    panels[machine] = panel;
    // This makes each new panel visible, so the constructor has to finish with a call that hides
    // all but one.
    addAndMakeVisible(*panel);
}

bool SynthPanel::offers(int machine) const
{
    return std::find(offered.begin(), offered.end(), machine) != offered.end();
}

void SynthPanel::selectItemOf(int machine)
{
    // The item is found by its text, so two offered machines with the same display name would both
    // select the first. A name that is not listed clears the selection.
    const int index = itemTexts.indexOf(machineDisplayName(machine)); // exact, case-sensitive
    if (index >= 0)
        selector.setSelectedId(index + 1, juce::dontSendNotification);
    else
        selector.setSelectedId(0, juce::dontSendNotification);
}

void SynthPanel::showMachine(int machine)
{
    // An unchanged machine returns early, which is why the constructor calls showOnly directly
    // when the shown machine is already the right one.
    if (! offers(machine) || machine == shownMachine)
        return;
    shownMachine = machine;
    selectItemOf(machine);
    showOnly(machine);
}

void SynthPanel::showOnly(int machine)
{
    for (auto& [number, panel] : panels)
        panel->setVisible(false);
    if (auto found = panels.find(machine); found != panels.end())
        found->second->setVisible(true);
}

void SynthPanel::bindParameters()
{
    machineType = Sound_MachineType;
    addParameterIds({machineType});
    int stored = 0;
    // The sound's present machine is read right away, so the page does not stay on the empty panel
    // until the next change.
    if (auto* data = getDataObject(); data != nullptr && data->getValue(machineType, stored) && offers(stored)
                                      && stored != shownMachine)
        showMachine(stored);
}

void SynthPanel::valueChanged(editor_core::MachineDataObject*, const juce::Identifier& id, int value)
{
    if (machineType.isNull() || id != machineType || ! offers(value) || value == shownMachine)
        return;
    showMachine(value);
}

// A cleared selector has id 0 and arrives as position -1, which machineChosen logs and ignores.
void SynthPanel::comboBoxChanged(juce::ComboBox*) { machineChosen(selector.getSelectedId() - 1); }

void SynthPanel::machineChosen(int position)
{
    if (position < 0 || position >= static_cast<int>(itemOrder.size()))
    {
        foundation::getGlobalLogger()->error("Invalid machine type: {} ", position);
        return;
    }
    // Two lookups: the position gives an index into offered, and that gives the machine number.
    const int machine = offered[static_cast<size_t>(itemOrder[static_cast<size_t>(position)])];
    if (machine != shownMachine)
        showMachine(machine);
    // The number is written even if its panel was already showing. Before bindParameters the
    // identifier is null, and a choice changes only the display.
    if (! machineType.isNull())
        if (auto* data = getDataObject())
            data->setValueFromGui(machineType, machine);
}

void SynthPanel::resized()
{
    const int w = std::max(getWidth() - 16, 0);
    const int h = std::max(getHeight() - 16, 0);
    const int strip = std::min(84, w);
    const int top = std::min(20, h);
    typeLabel.setBounds(8, 4, strip, top);
    // The selector keeps its size of 88 by 28 whatever the space. With a strip of 84 it starts at
    // (84 - 88) / 2 + 10 = 8; at a height of 116, h is 100 and the top is 8 + 20 - 5 + 26 = 49.
    selector.setBounds((strip - 88) / 2 + 10, 8 + top - 5 + (h - top - 28) / 2, 88, 28);
    // Hidden panels get their bounds too, so a change of machine needs no new layout.
    for (auto& [number, panel] : panels)
        panel->setBounds(8 + strip, 8, w - strip, h);
}
} // namespace linqora::torvasse
