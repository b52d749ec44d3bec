/*
 * Builds the five cymbal, cowbell and ride panels from tables whose rows give a column its
 * caption, control kind, parameter and tooltip. makeCymbalPanel picks a class by machine number,
 * and that class's constructor hands its table to the base class and then names the knobs after
 * their captions. The two cowbells share one table builder and supply their own identifiers and
 * two of the tooltips. The ride uses a different base class, which is also told which column holds
 * the type buttons. The tables refer to identifiers by address, so the identifiers have to outlive
 * the tables.
 */
#include "models/torvasse/editor/machine-panels/CymbalPanels.h"

#include "models/torvasse/editor/machine-panels/MachinePanels.h"
#include "models/torvasse/model/data/ParameterIdentifiers.h"

namespace linqora::torvasse
{
namespace
{
constexpr auto K7 = ControlKind::knob;
constexpr auto K64 = ControlKind::bipolarKnob;
constexpr const char* kLevelTip = "Sets the synth volume.";
constexpr const char* kComponentTip = "Sets the level of the component.";
// Zero-based position of "Type" in the ride's table, so 1 is the second column. Nothing ties the
// number to the table: if a row is inserted before "Type" or the row is moved, this has to change
// with it.
constexpr size_t kRideTypeColumn = 1;

// The members are references so that &ids.tune in cowbellTable is the address of the original
// identifier. Were they values, it would be the address of a member of the temporary that the
// constructors pass in, and the table would be left with dangling pointers. The braces in those
// constructors fill the members by position, and since all six have the same type the compiler
// can't notice two that are swapped.
struct CowbellIds
{
    const juce::Identifier& tune;
    const juce::Identifier& decay;
    const juce::Identifier& detune;
    const juce::Identifier& pulseWidth1;
    const juce::Identifier& pulseWidth2;
    const juce::Identifier& level;
};

// Each knob is named after its caption.
void nameKnobsByCaption(TorvasseMachinePanel& panel)
{
    // One index serves both lists, so control i is taken to belong to column i. A column whose
    // control is null is skipped, which lets the same loop run on a table with a column that has
    // no knob.
    const auto& columns = panel.getTable().columns;
    for (size_t i = 0; i < columns.size(); ++i)
        if (auto* knob = panel.getControl(i))
            knob->setName(columns[i].caption);
}

// The two cowbells differ only in their parameters and two tooltips.
PanelTable cowbellTable(int machine, const CowbellIds& ids, const char* tuneTip, const char* decayTip)
{
    // Both cowbells take their rows from here, so a new or reordered row changes the two panels
    // together.
    return {machine,
            {{"Tune", K64, &ids.tune, tuneTip},
             {"Decay Time", K7, &ids.decay, decayTip},
             {"Detune", K7, &ids.detune, "Sets the detune offset of the second oscillator."},
             {"Pulse Width 1", K64, &ids.pulseWidth1, "Sets the pulse width of the first oscillator."},
             {"Pulse Width 2", K64, &ids.pulseWidth2, "Sets the pulse width of the second oscillator."},
             {"Level", K7, &ids.level, kLevelTip}}};
}
} // namespace

CymbalClassicPanel::CymbalClassicPanel(editor_core::SynthAudioProcessor& processor, Torvasse::trackID_t track,
                                       ModulationPopupMenu& menu)
    : TorvasseMachinePanel(
          processor, track, menu,
          PanelTable{kMachine,
                     {{"Tune", K64, &Sound_CyClassicTune, "Sets the pitch of the interacting oscillators of the cymbal."},
                      {"Tone", K64, &Sound_CyClassicTone, "Sets the metallic tone of the cymbal."},
                      {"Decay Time", K7, &Sound_CyClassicDecay, "Sets the length of the decay phase of the cymbal."},
                      {"Noise Color", K64, &Sound_CyClassicNoiseColor, "Sets the timbral color of the cymbal."},
                      {"Level", K7, &Sound_CyClassicLevel, kLevelTip}}})
{
    // Runs in the constructor body because the table and the controls belong to the base class,
    // which is complete only by then.
    nameKnobsByCaption(*this);
    finishConstruction();
}

// The DutyCycle1 and DutyCycle2 parameters are the ones shown as "Pulse Width 1" and "Pulse Width
// 2"; the metallic cowbell pairs them in the same way.
CowbellClassicPanel::CowbellClassicPanel(editor_core::SynthAudioProcessor& processor, Torvasse::trackID_t track,
                                         ModulationPopupMenu& menu)
    : TorvasseMachinePanel(processor, track, menu,
                           cowbellTable(kMachine,
                                        {Sound_CbClassicTune, Sound_CbClassicDecayTime, Sound_CbClassicDetune,
                                         Sound_CbClassicDutyCycle1, Sound_CbClassicDutyCycle2, Sound_CbClassicLevel},
                                        "Sets the base pitch of the two cowbell oscillators.",
                                        "Sets the length of the decay phase of the cowbell sound."))
{
    nameKnobsByCaption(*this);
    finishConstruction();
}

// "Transient Decay" is the one row that sets its own binding style and the number after it. The
// other rows leave both out and get the column type's defaults.
CymbalMetallicPanel::CymbalMetallicPanel(editor_core::SynthAudioProcessor& processor, Torvasse::trackID_t track,
                                         ModulationPopupMenu& menu)
    : TorvasseMachinePanel(
          processor, track, menu,
          PanelTable{kMachine,
                     {{"Tune", K64, &Sound_CyMetallicTune,
                       "Sets the pitch of the ringmodulated oscillators of the metallic cymbal."},
                      {"Tone", K64, &Sound_CyMetallicTone, "Sets the tone of the metallic transient."},
                      {"Transient Decay", K7, &Sound_CyMetallicTransientDecay,
                       "Sets the length of the transient decay phase.", BindingStyle::valueChange, 4},
                      {"Decay Time", K7, &Sound_CyMetallicDecayTime,
                       "Sets the length of the decay phase of the oscillators."},
                      {"Level", K7, &Sound_CyMetallicLevel, kLevelTip}}})
{
    nameKnobsByCaption(*this);
    finishConstruction();
}

CowbellMetallicPanel::CowbellMetallicPanel(editor_core::SynthAudioProcessor& processor, Torvasse::trackID_t track,
                                           ModulationPopupMenu& menu)
    : TorvasseMachinePanel(processor, track, menu,
                           cowbellTable(kMachine,
                                        {Sound_CbMetallicTune, Sound_CbMetallicDecay, Sound_CbMetallicDetune,
                                         Sound_CbMetallicDutyCycle1, Sound_CbMetallicDutyCycle2,
                                         Sound_CbMetallicLevel},
                                        "Sets the base pitch of the two oscillators",
                                        "Sets the length of the decay phase of the metallic cowbell sound."))
{
    nameKnobsByCaption(*this);
    finishConstruction();
}

// The base class takes the index of the type column ahead of the usual arguments. That row is
// marked custom instead of knob and still names its parameter and tooltip in the table, like the
// knob rows around it.
CymbalRidePanel::CymbalRidePanel(editor_core::SynthAudioProcessor& processor, Torvasse::trackID_t track,
                                 ModulationPopupMenu& menu)
    : editor_components::RideTypePanel<TorvasseMachinePanel>(
          kRideTypeColumn, processor, track, menu,
          PanelTable{kMachine,
                     {{"Tune", K64, &Sound_CyRideTune,
                       "Sets the pitch of the interacting oscillators that make up the ride cymbal model."},
                      {"Type", ControlKind::custom, &Sound_CyRideType,
                       "Selects different sets of fundamental oscillator frequencies, as well as different "
                       "inter-oscillator logical interaction."},
                      {"Hit Decay", K7, &Sound_CyRideHitDecay, "Sets the top decay."},
                      {"Tail Decay", K7, &Sound_CyRideTailDecay, "Sets the tail decay."},
                      {"Component 1", K7, &Sound_CyRideComponent1, kComponentTip},
                      {"Component 2", K7, &Sound_CyRideComponent2, kComponentTip},
                      {"Component 3", K7, &Sound_CyRideComponent3, kComponentTip},
                      {"Level", K7, &Sound_CyRideLevel, kLevelTip}}})
{
    nameKnobsByCaption(*this);
}

std::shared_ptr<TorvasseMachinePanel> makeCymbalPanel(int machine, editor_core::SynthAudioProcessor& processor,
                                                      Torvasse::trackID_t track, ModulationPopupMenu& menu)
{
    // The labels are the classes' own kMachine constants, so a number is written only once, in the
    // class, and two panels with the same number would not compile. For example, 19 gives a
    // CymbalMetallicPanel, while 13 matches no label and gives null, so a caller has to test the
    // result before using it.
    switch (machine)
    {
    case CymbalClassicPanel::kMachine:
        return std::make_shared<CymbalClassicPanel>(processor, track, menu);
    case CowbellClassicPanel::kMachine:
        return std::make_shared<CowbellClassicPanel>(processor, track, menu);
    case CymbalMetallicPanel::kMachine:
        return std::make_shared<CymbalMetallicPanel>(processor, track, menu);
    case CowbellMetallicPanel::kMachine:
        return std::make_shared<CowbellMetallicPanel>(processor, track, menu);
    case CymbalRidePanel::kMachine:
        return std::make_shared<CymbalRidePanel>(processor, track, menu);
    default:
        return nullptr;
    }
}
} // namespace linqora::torvasse
