/*
 * Builds the hi-hat panels from tables of columns, with makeHihatPanel choosing the class by
 * machine number. The classic pair and the metallic pair each share a table builder, while the
 * basic panel writes out its own table and adds a reset button that it places, refreshes and
 * reports itself through the custom-column overrides. The lab panel passes its identifiers and a
 * parameter list to a common base, which looks up the machine number from the list and assembles
 * the table from generated rows plus a level knob. Each constructor chain ends in one
 * finishConstruction call, after the panel's own controls are set up.
 */
#include "models/torvasse/editor/machine-panels/HihatPanels.h"

#include "models/torvasse/editor/machine-panels/MachinePanels.h"
#include "models/torvasse/model/data/ParameterIdentifiers.h"

#include <utility>

namespace linqora::torvasse
{
namespace
{
constexpr auto K7 = ControlKind::knob;
constexpr auto K64 = ControlKind::bipolarKnob;
constexpr const char* kVolumeTip = "Sets the volume of the sound.";
constexpr const char* kHihatLengthTip = "Sets the length of the hi-hat sound.";
constexpr const char* kMetalTuneTip = "Sets the pitch of the interacting oscillators of the metal hi-hat.";
constexpr const char* kOscResetTip = "Activate in order to reset the oscillators for each triggering of the sound, "
                                     "or deactivate to let the oscillators run free. ";
// Zero-based index of "Osc Reset" in the basic panel's table, the fifth row. placeCustom and
// customComponents both compare against it, so it must follow the row if the table is reordered.
constexpr size_t kOscResetColumn = 4;

// References again, so that the addresses taken in classicTable are those of the original
// identifiers and stay valid after this short-lived struct is gone. The members are filled by
// position, in the order tune, decay, noise color, level.
struct ClassicIds
{
    const juce::Identifier& tune;
    const juce::Identifier& decay;
    const juce::Identifier& noiseColor;
    const juce::Identifier& level;
};

// The classic hi-hats differ only in their parameters and three tooltips.
PanelTable classicTable(int machine, const ClassicIds& ids, const char* tuneTip, const char* decayTip,
                        const char* colorTip)
{
    // Only the level tooltip is fixed here; the other three texts come from the caller.
    return {machine,
            {{"Tune", K64, &ids.tune, tuneTip},
             {"Decay Time", K7, &ids.decay, decayTip},
             {"Noise Color", K64, &ids.noiseColor, colorTip},
             {"Level", K7, &ids.level, kVolumeTip}}};
}

// The metallic ones only in their parameters.
PanelTable metallicTable(int machine, const juce::Identifier& tune, const juce::Identifier& decay,
                         const juce::Identifier& level)
{
    // The identifiers arrive by reference, so &tune is the address of the caller's object. Taking
    // them by value would leave the table pointing at dead parameters.
    return {machine,
            {{"Tune", K64, &tune, kMetalTuneTip},
             {"Decay Time", K7, &decay, "Sets the length of the decay phase."},
             {"Level", K7, &level, kVolumeTip}}};
}

// The lab's own list, kept for the panels' lifetime.
const std::vector<juce::Identifier>& hihatLabParameterIds()
{
    // The static is filled on the first call and then stays at one address until the program ends.
    // That matters because the lab panel passes on a pointer to this vector, which a local or
    // returned copy would not survive.
    static const auto ids = Torvasse::getMachineParameterIds(HihatLabPanel::kMachine);
    return ids;
}

// The machine whose own list the common panel is given (it names none).
int machineOfList(const std::vector<juce::Identifier>& ids)
{
    // Compares whole lists, contents and order, and returns the first machine that matches, with
    // kLastMachine included in the search. If two machines had equal lists, the lower number would
    // win. An empty list matches nothing, even a machine whose own list is empty, and ends in -1.
    for (int machine = 0; machine <= kLastMachine; ++machine)
        if (! ids.empty() && Torvasse::getMachineParameterIds(machine) == ids)
            return machine;
    return -1;
}

PanelTable hihatLabTable(const editor_components::HihatLabIdentifiers& ids,
                         const std::vector<juce::Identifier>* parameterIds)
{
    // The list pointer is dereferenced at once, so it must not be null. Both this pointer and
    // &ids.levelId go into the table, so the list and the identifiers have to live as long as the
    // table is used.
    PanelTable table{machineOfList(*parameterIds), editor_components::hihatLabRows(ids), {}, parameterIds};
    // Appended after the generated rows, which makes the level knob the last column however many
    // rows there are.
    table.columns.push_back({"Level", K7, &ids.levelId, kVolumeTip});
    return table;
}
} // namespace

ClosedHihatClassicPanel::ClosedHihatClassicPanel(editor_core::SynthAudioProcessor& processor,
                                                 Torvasse::trackID_t track, ModulationPopupMenu& menu)
    : TorvasseMachinePanel(
          processor, track, menu,
          classicTable(kMachine,
                       {Sound_ChClassicTune, Sound_ChClassicDecayTime, Sound_ChClassicNoiseColor, Sound_ChClassicLevel},
                       "Sets the pitch of the six oscillators of the classic closed hi-hat.", kHihatLengthTip,
                       "Sets the timbral color, the virtual hardness of the imaginary metal alloy of which the "
                       "immaterial hihat is made."))
{
    finishConstruction();
}

OpenHihatClassicPanel::OpenHihatClassicPanel(editor_core::SynthAudioProcessor& processor, Torvasse::trackID_t track,
                                             ModulationPopupMenu& menu)
    : TorvasseMachinePanel(
          processor, track, menu,
          classicTable(kMachine,
                       {Sound_OhClassicTune, Sound_OhClassicDecayTime, Sound_OhClassicNoiseColor, Sound_OhClassicLevel},
                       "Sets the pitch of the six oscillators of the open hihat.", "Sets the length of the sound.",
                       "Sets the timbral color."))
{
    finishConstruction();
}

ClosedHihatMetallicPanel::ClosedHihatMetallicPanel(editor_core::SynthAudioProcessor& processor,
                                                   Torvasse::trackID_t track, ModulationPopupMenu& menu)
    : TorvasseMachinePanel(
          processor, track, menu,
          metallicTable(kMachine, Sound_ChMetallicTune, Sound_ChMetallicDecayTime, Sound_ChMetallicLevel))
{
    finishConstruction();
}

OpenHihatMetallicPanel::OpenHihatMetallicPanel(editor_core::SynthAudioProcessor& processor,
                                               Torvasse::trackID_t track, ModulationPopupMenu& menu)
    : TorvasseMachinePanel(
          processor, track, menu,
          metallicTable(kMachine, Sound_OhMetallicTune, Sound_OhMetallicDecayTime, Sound_OhMetallicLevel))
{
    finishConstruction();
}

// "Osc Reset" is a custom row, so the table supplies its caption, parameter and tooltip while the
// button itself is set up in the body.
HihatBasicPanel::HihatBasicPanel(editor_core::SynthAudioProcessor& processor, Torvasse::trackID_t track,
                                 ModulationPopupMenu& menu)
    : TorvasseMachinePanel(
          processor, track, menu,
          PanelTable{kMachine,
                     {{"Tune", K64, &Sound_HhBasicTune,
                       "Sets the pitch of the six oscillators that combine to make the basic hi-hat sound."},
                      {"Tone", K64, &Sound_HhBasicTone,
                       "Sets the tone of the sound. Positive values produce an increasingly shrill tone, while "
                       "negative values result in a deeper tone."},
                      {"Transient Decay", K7, &Sound_HhBasicTransientDecay,
                       "Sets the early decay rate of the sound. Shorter settings emphasize the transient. ",
                       BindingStyle::valueChange, 8},
                      {"Decay Time", K7, &Sound_HhBasicDecayTime, kHihatLengthTip},
                      {"Osc Reset", ControlKind::custom, &Sound_HhBasicOscReset, kOscResetTip},
                      {"Level", K7, &Sound_HhBasicLevel, kVolumeTip}}})
{
    addAndShow(oscReset, juce::translate(kOscResetTip));
    oscReset.vertical = true; // upright, under its caption
    // No text on the button, because the table's caption already labels the column.
    oscReset.setButtonText({});
    oscReset.setClickingTogglesState(true);
    // The button flips its own state before onClick runs, so getToggleState gives the new state:
    // switching on sends 256 and switching off sends 0. refreshCustom reads the same coding back,
    // so the two have to be changed together.
    oscReset.onClick = [this] { send(Sound_HhBasicOscReset, oscReset.getToggleState() ? 256 : 0); };
    finishConstruction();
}

// The body of a destructor runs before the members are destroyed, so updates are stopped while
// oscReset still exists. Left to the base class, this would come too late, as refreshCustom
// touches the button.
HihatBasicPanel::~HihatBasicPanel() { stopUpdates(); }

void HihatBasicPanel::placeCustom(size_t column, juce::Rectangle<int> box)
{
    // Starts 20 pixels below the top of the box to leave room for the caption and is always 32
    // high, whatever the height of the box. A box at y 10 puts the button from 30 to 62.
    if (column == kOscResetColumn)
        oscReset.setBounds(box.getX(), box.getY() + 20, box.getWidth(), 32);
}

void HihatBasicPanel::refreshCustom(const juce::Identifier& id, int value)
{
    // The state sits above the low eight bits: 256 >> 8 is 1 and shows on, while 0 to 255 shift to
    // 0 and show off. Without dontSendNotification, showing a stored value would trigger onClick
    // and send the parameter again.
    if (id == Sound_HhBasicOscReset)
        oscReset.setToggleState((value >> 8) != 0, juce::dontSendNotification);
}

std::vector<juce::Component*> HihatBasicPanel::customComponents(size_t column)
{
    // Hands out a pointer to the panel's own button, which the receiver must not delete. Other
    // columns give an empty list.
    if (column == kOscResetColumn)
        return {&oscReset};
    return {};
}

// hihatLabTable reads the identifiers through *this, so the HihatLabIdentifiers base must be
// constructed before TorvasseMachinePanel. C++ takes that order from the base list in the class
// declaration, not from this initializer list; with the bases swapped there, the table would be
// built from identifiers that don't exist yet.
HihatLabCommonPanel::HihatLabCommonPanel(editor_core::SynthAudioProcessor& processor, Torvasse::trackID_t track,
                                         ModulationPopupMenu& menu, const std::vector<juce::Identifier>* parameterIds,
                                         juce::Identifier level, juce::Identifier decay, juce::Identifier oscillator1,
                                         juce::Identifier oscillator2, juce::Identifier oscillator3,
                                         juce::Identifier oscillator4, juce::Identifier oscillator5,
                                         juce::Identifier oscillator6)
    : editor_components::HihatLabIdentifiers(level, decay, {oscillator1, oscillator2, oscillator3, oscillator4,
                                                             oscillator5, oscillator6}),
      TorvasseMachinePanel(processor, track, menu, hihatLabTable(*this, parameterIds))
{
    finishConstruction();
}

// The body stays empty because the common constructor has already called finishConstruction. All
// the identifiers have the same type, so their order counts: level, then decay, then oscillators 1
// to 6.
HihatLabPanel::HihatLabPanel(editor_core::SynthAudioProcessor& processor, Torvasse::trackID_t track,
                             ModulationPopupMenu& menu)
    : HihatLabCommonPanel(processor, track, menu, &hihatLabParameterIds(), Sound_HhLabLevel, Sound_HhLabDecay,
                          Sound_HhLabTune1, Sound_HhLabTune2, Sound_HhLabTune3, Sound_HhLabTune4, Sound_HhLabTune5,
                          Sound_HhLabTune6)
{
}

std::shared_ptr<TorvasseMachinePanel> makeHihatPanel(int machine, editor_core::SynthAudioProcessor& processor,
                                                     Torvasse::trackID_t track, ModulationPopupMenu& menu)
{
    // Matches the machine number against each class's kMachine and returns null for a number that
    // belongs to no hi-hat panel, so the result needs a check. The panel comes back as a pointer
    // to the base class, yet the shared pointer still destroys it as the class it was made as.
    switch (machine)
    {
    case ClosedHihatClassicPanel::kMachine:
        return std::make_shared<ClosedHihatClassicPanel>(processor, track, menu);
    case OpenHihatClassicPanel::kMachine:
        return std::make_shared<OpenHihatClassicPanel>(processor, track, menu);
    case ClosedHihatMetallicPanel::kMachine:
        return std::make_shared<ClosedHihatMetallicPanel>(processor, track, menu);
    case OpenHihatMetallicPanel::kMachine:
        return std::make_shared<OpenHihatMetallicPanel>(processor, track, menu);
    case HihatBasicPanel::kMachine:
        return std::make_shared<HihatBasicPanel>(processor, track, menu);
    case HihatLabPanel::kMachine:
        return std::make_shared<HihatLabPanel>(processor, track, menu);
    default:
        return nullptr;
    }
}
} // namespace linqora::torvasse
