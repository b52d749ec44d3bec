/*
 * Describes two rimshot panels and a hand clap panel as tables of eight rows, with no layout or
 * control code of their own. A constructor passes its table to TorvasseMachinePanel and then calls
 * finishConstruction from its body. makeRimshotPanel chooses among the three by machine number.
 * The position of a row is its column, so reordering rows reorders the controls.
 */
#include "models/torvasse/editor/machine-panels/RimshotPanels.h"

#include "models/torvasse/editor/machine-panels/MachinePanels.h"
#include "models/torvasse/model/data/ParameterIdentifiers.h"

namespace linqora::torvasse
{
namespace
{
constexpr auto K7 = ControlKind::knob;
constexpr auto T = ControlKind::wideTune;
// These four texts are shared between panels, so an edit here changes the tooltip in more than one
// machine: the tick text serves both rimshots, the other three serve the hand clap too.
constexpr const char* kDecayTip = "Sets the length of the decay phase.";
constexpr const char* kTickTip = "Sets the level of the transient tick.";
constexpr const char* kNoiseLevelTip = "Sets the noise level.";
constexpr const char* kLevelTip = "Sets the synth volume.";
} // namespace

// kMachine is the same constant that makeRimshotPanel switches on, so the table and the factory
// agree on the number. The rows hold pointers to the identifiers, not copies, which is why those
// must live as long as the panel.
RimshotHardPanel::RimshotHardPanel(editor_core::SynthAudioProcessor& processor, Torvasse::trackID_t track,
                                   ModulationPopupMenu& menu)
    : TorvasseMachinePanel(
          processor, track, menu,
          PanelTable{kMachine,
                     {{"Tune", T, &Sound_RsHardTune, "Sets the pitch of the oscillator."},
                      {"Sweep Time", K7, &Sound_RsHardSweepTime, "Sets the pitch sweep time."},
                      {"Sweep Depth", K7, &Sound_RsHardSweepDepth, "Sets the depth of the pitch sweep."},
                      {"Decay Time", K7, &Sound_RsHardDecayTime, kDecayTip},
                      {"Symmetry", K7, &Sound_RsHardSymmetry,
                       "Sets rimshot circuit non-linearity for any value except center position."},
                      {"Tick", K7, &Sound_RsHardTickLevel, kTickTip},
                      {"Noise", K7, &Sound_RsHardNoiseLevel, kNoiseLevelTip},
                      {"Level", K7, &Sound_RsHardLevel, kLevelTip}}})
{
    // Called from the body, when the base class has been constructed and already has the table.
    finishConstruction();
}

// Two separate tuning rows, one for each oscillator, take the place of the hard rimshot's Tune and
// sweep rows. Balance and Symmetry use the bipolar knob because their neutral point is the centre;
// giving either the plain kind would change the range it shows.
RimshotClassicPanel::RimshotClassicPanel(editor_core::SynthAudioProcessor& processor, Torvasse::trackID_t track,
                                         ModulationPopupMenu& menu)
    : TorvasseMachinePanel(
          processor, track, menu,
          PanelTable{kMachine,
                     {{"Tune Osc1", T, &Sound_RsClassicTune1, "Sets the pitch of the first oscillator."},
                      {"Tune Osc2", T, &Sound_RsClassicTune2, "Sets the pitch of the second oscillator."},
                      {"Balance", ControlKind::bipolarKnob, &Sound_RsClassicOscBalance,
                       "Sets the balance between oscillator 1 and oscillator 2."},
                      {"Decay Time", K7, &Sound_RsClassicDecayTime, kDecayTip},
                      {"Symmetry", ControlKind::bipolarKnob, &Sound_RsClassicSymmetry,
                       "Sets rim shot circuit non-linearity for any value except center position."},
                      {"Tick", K7, &Sound_RsClassicTickLevel, kTickTip},
                      {"Noise", K7, &Sound_RsClassicNoiseLevel, kNoiseLevelTip},
                      {"Level", K7, &Sound_RsClassicLevel, kLevelTip}}})
{
    finishConstruction();
}

// There are two decays here: Clap Decay takes the general decay text, while Noise Decay has its
// own wording so that the tooltips tell them apart. No row uses the wide tuning kind; even Noise
// Tone is a plain knob.
HandClapClassicPanel::HandClapClassicPanel(editor_core::SynthAudioProcessor& processor, Torvasse::trackID_t track,
                                           ModulationPopupMenu& menu)
    : TorvasseMachinePanel(
          processor, track, menu,
          PanelTable{kMachine,
                     {{"Clap Rate", K7, &Sound_ClapClassicRate, "Sets the rate of the hand claps."},
                      {"Clap Number", K7, &Sound_ClapClassicNumber, "Sets the number of hand claps."},
                      {"Random Claps", K7, &Sound_ClapClassicRandom, "Randomizes the timing of the hand claps."},
                      {"Clap Decay", K7, &Sound_ClapClassicDecay, kDecayTip},
                      {"Noise Tone", K7, &Sound_ClapClassicNoiseTone, "Sets the pitch of the noise."},
                      {"Noise Decay", K7, &Sound_ClapClassicNoiseDecay,
                       "Sets the length of the decay phase of the noise."},
                      {"Noise", K7, &Sound_ClapClassicNoiseLevel, kNoiseLevelTip},
                      {"Level", K7, &Sound_ClapClassicLevel, kLevelTip}}})
{
    finishConstruction();
}

// Machine 5, for example, gives a RimshotClassicPanel. A new panel in this family needs its own
// case here, or makeMachinePanel will not find it.
std::shared_ptr<TorvasseMachinePanel> makeRimshotPanel(int machine, editor_core::SynthAudioProcessor& processor,
                                                       Torvasse::trackID_t track, ModulationPopupMenu& menu)
{
    switch (machine)
    {
    case RimshotHardPanel::kMachine:
        return std::make_shared<RimshotHardPanel>(processor, track, menu);
    case RimshotClassicPanel::kMachine:
        return std::make_shared<RimshotClassicPanel>(processor, track, menu);
    case HandClapClassicPanel::kMachine:
        return std::make_shared<HandClapClassicPanel>(processor, track, menu);
    // Not an error: null tells makeMachinePanel to try the next family.
    default:
        return nullptr;
    }
}
} // namespace linqora::torvasse
