/*
 * Describes five snare drum panels as tables of eight rows, sharing small helpers for the rows
 * that recur. A constructor builds its table from helper rows and written-out rows, passes it to
 * TorvasseMachinePanel, and calls finishConstruction once the base exists. makeSnareDrumPanel maps
 * a machine number to one of the five classes or to null. The tables refer to the parameter
 * identifiers by address, so the identifiers must outlive the panels.
 */
#include "models/torvasse/editor/machine-panels/SnareDrumPanels.h"

#include "models/torvasse/editor/machine-panels/MachinePanels.h"
#include "models/torvasse/model/data/ParameterIdentifiers.h"

namespace linqora::torvasse
{
namespace
{
constexpr auto K7 = ControlKind::knob;
// Texts used by more than one row or through the helpers below. A panel whose wording has to
// differ writes its own text in the row instead of changing these.
constexpr const char* kDecayTip = "Sets the length of the decay phase.";
constexpr const char* kNoiseDecayTip = "Sets the length of the noise decay phase.";
constexpr const char* kNoiseLevelTip = "Sets the noise level.";
constexpr const char* kSweepDepthTip = "Sets the depth of the pitch sweep.";
constexpr const char* kTickTip = "Sets the level of the transient tick.";
constexpr const char* kLevelTip = "Sets the synth volume.";

// The row keeps the address of id, not a copy. Pass only a long-lived identifier such as the
// Sound_ ones: a temporary would also bind to this reference and leave the row with a dangling
// pointer.
ColumnRow tune(const juce::Identifier& id, const char* tooltip)
{
    return {"Tune", ControlKind::wideTune, &id, tooltip};
}
// Used by all five panels, which keeps the caption and tooltip of this column the same across
// them. As in tune, the row points to the caller's identifier.
ColumnRow noiseDecay(const juce::Identifier& id) { return {"Noise Decay", K7, &id, kNoiseDecayTip}; }
// The default text suits four of the panels; SnareDrumNaturalPanel passes its own. The level row
// closes each of the five tables.
ColumnRow level(const juce::Identifier& id, const char* tooltip = kLevelTip) { return {"Level", K7, &id, tooltip}; }
} // namespace

// One Tune row moves both oscillators, since their interval is fixed. The sweep's time and depth
// are separate rows, so each is bound to its own parameter.
SnareDrumHardPanel::SnareDrumHardPanel(editor_core::SynthAudioProcessor& processor, Torvasse::trackID_t track,
                                       ModulationPopupMenu& menu)
    : TorvasseMachinePanel(
          processor, track, menu,
          PanelTable{kMachine,
                     {tune(Sound_SdHardTune, "Sets the pitch of the oscillators. The interval between them is fixed."),
                      {"Sweep Time", K7, &Sound_SdHardSweepTime, "Sets the pitch sweep time."},
                      {"Sweep Depth", K7, &Sound_SdHardSweepDepth, kSweepDepthTip},
                      {"Decay Time", K7, &Sound_SdHardDecayTime, kDecayTip},
                      {"Tick", K7, &Sound_SdHardTickLevel, kTickTip},
                      noiseDecay(Sound_SdHardNoiseDecay),
                      {"Noise", K7, &Sound_SdHardNoiseLevel, kNoiseLevelTip},
                      level(Sound_SdHardLevel)}})
{
    // The base class holds the complete table by now, as its constructor has run before this body.
    finishConstruction();
}

// Detune names its fields so that it can set the range without filling in the ones between; those
// keep their defaults. The range 0..8192 is given in the row, and a value such as 4096, the middle
// of the knob, is sent as 4096 and not as 0. Balance is bipolar, with its neutral point in the
// centre.
SnareDrumClassicPanel::SnareDrumClassicPanel(editor_core::SynthAudioProcessor& processor,
                                             Torvasse::trackID_t track, ModulationPopupMenu& menu)
    : TorvasseMachinePanel(
          processor, track, menu,
          PanelTable{kMachine,
                     {tune(Sound_SdClassicTune, "Sets the common pitch of the oscillators."),
                      {.caption = "Detune",
                       .kind = ControlKind::highRes,
                       .id = &Sound_SdClassicDetune,
                       .tooltip = "Sets the pitch of the second oscillator in relation to the first.",
                       .range = {0.0, 8192.0}},
                      {"Balance", ControlKind::bipolarKnob, &Sound_SdClassicOscBalance,
                       "Sets the balance between the levels of oscillator 1 and oscillator 2."},
                      {"Decay Time", K7, &Sound_SdClassicDecayTime, kDecayTip},
                      {"Snap Amount", K7, &Sound_SdClassicSnapAmount, "Sets the amount of snap."},
                      noiseDecay(Sound_SdClassicNoiseDecay),
                      {"Noise", K7, &Sound_SdClassicNoiseLevel, kNoiseLevelTip},
                      level(Sound_SdClassicLevel)}})
{
    finishConstruction();
}

// The identifiers are easy to mix up: Sound_SdFmDecayTime belongs to the modulated oscillator,
// Sound_SdFmFmDecayTime to the modulating one. Swapping them would still compile and leave each
// knob editing the other's decay. FM Tune is written out because tune() fixes the caption to
// "Tune". FM Decay Time has a caption growth of 2 to make room for its longer text.
SnareDrumFMPanel::SnareDrumFMPanel(editor_core::SynthAudioProcessor& processor, Torvasse::trackID_t track,
                                   ModulationPopupMenu& menu)
    : TorvasseMachinePanel(
          processor, track, menu,
          PanelTable{kMachine,
                     {tune(Sound_SdFmTune, "Sets the pitch of the first (modulated) oscillator."),
                      {"FM Tune", ControlKind::wideTune, &Sound_SdFmFmTune,
                       "Sets the pitch of the second (modulating) oscillator."},
                      {.caption = "FM Decay Time",
                       .kind = K7,
                       .id = &Sound_SdFmFmDecayTime,
                       .tooltip = "Sets the decay time of the second (modulating) oscillator.",
                       .captionGrowth = 2},
                      {"Decay Time", K7, &Sound_SdFmDecayTime,
                       "Sets the decay time of the first (modulated) oscillator."},
                      {"FM Amount", K7, &Sound_SdFmFmAmount,
                       "Sets the amount of frequency modulation from the second oscillator to the first."},
                      noiseDecay(Sound_SdFmNoiseDecay),
                      {"Noise", K7, &Sound_SdFmNoiseLevel, kNoiseLevelTip},
                      level(Sound_SdFmLevel)}})
{
    finishConstruction();
}

// Body Envelope edits the parameter named BodyDecay, so search for the identifier and not the
// caption. The caption growths of the two neighbouring rows work as a pair: -4 for Noise LPF and 6
// for Noise Resonance, a net gain of 2, so change them together. Noise Balance is a plain knob,
// unlike the bipolar Balance of SnareDrumClassicPanel.
SnareDrumNaturalPanel::SnareDrumNaturalPanel(editor_core::SynthAudioProcessor& processor,
                                             Torvasse::trackID_t track, ModulationPopupMenu& menu)
    : TorvasseMachinePanel(
          processor, track, menu,
          PanelTable{kMachine,
                     {tune(Sound_SdNaturalTune, "Sets the pitch of the first oscillator."),
                      noiseDecay(Sound_SdNaturalNoiseDecay),
                      {"Noise Balance", K7, &Sound_SdNaturalNoiseBalance,
                       "Sets the balance between the noise and the oscillator."},
                      {"Body Envelope", K7, &Sound_SdNaturalBodyDecay,
                       "Sets the length of the decay phase of the oscillator."},
                      {"Noise HPF", K7, &Sound_SdNaturalNoiseHPF, "Sets the highpass filtering cutoff frequency."},
                      // Narrowed so that the wider Resonance caption beside it overlaps less.
                      {.caption = "Noise LPF",
                       .kind = K7,
                       .id = &Sound_SdNaturalNoiseLPF,
                       .tooltip = "Sets the lowpass filtering cutoff frequency.",
                       .captionGrowth = -4},
                      {.caption = "Noise Resonance",
                       .kind = K7,
                       .id = &Sound_SdNaturalNoiseResonance,
                       .tooltip = "Adds a resonant peak to the Noise LPF. Zero value quenches noise resonance "
                                  "altogether.",
                       .captionGrowth = 6},
                      level(Sound_SdNaturalLevel, "Sets the volume of the sound.")}})
{
    finishConstruction();
}

// Tune is written out here because tune() would give it the wideTune kind, whose range is not the
// one this machine uses. Body Decay is bound to Sound_SdAcousticDecay, whose name leaves out the
// body, and Impact shares the tick text of SnareDrumHardPanel.
SnareDrumAcousticPanel::SnareDrumAcousticPanel(editor_core::SynthAudioProcessor& processor,
                                               Torvasse::trackID_t track, ModulationPopupMenu& menu)
    : TorvasseMachinePanel(
          processor, track, menu,
          PanelTable{kMachine,
                     {{"Tune", ControlKind::tune, &Sound_SdAcousticTune, "Sets the pitch of the oscillators."},
                      noiseDecay(Sound_SdAcousticNoiseDecay),
                      {"Noise Level", K7, &Sound_SdAcousticNoiseLevel, kNoiseLevelTip},
                      {"Body Decay", K7, &Sound_SdAcousticDecay, "Sets the length of the body decay phase."},
                      {"Hold Time", K7, &Sound_SdAcousticHoldTime,
                       "Sets the hold time, the time before the decay phase starts."},
                      {"Impact", K7, &Sound_SdAcousticImpact, kTickTip},
                      {"Sweep Depth", K7, &Sound_SdAcousticSweepDepth, kSweepDepthTip},
                      level(Sound_SdAcousticLevel)}})
{
    finishConstruction();
}

// The case labels are the classes' own kMachine constants, so renumbering a panel needs no change
// here, and two snare panels with the same number would not compile. Machine 14 gives the FM
// panel, for example. The caller receives a shared pointer to the base class.
std::shared_ptr<TorvasseMachinePanel> makeSnareDrumPanel(int machine, editor_core::SynthAudioProcessor& processor,
                                                         Torvasse::trackID_t track, ModulationPopupMenu& menu)
{
    switch (machine)
    {
    case SnareDrumHardPanel::kMachine:
        return std::make_shared<SnareDrumHardPanel>(processor, track, menu);
    case SnareDrumClassicPanel::kMachine:
        return std::make_shared<SnareDrumClassicPanel>(processor, track, menu);
    case SnareDrumFMPanel::kMachine:
        return std::make_shared<SnareDrumFMPanel>(processor, track, menu);
    case SnareDrumNaturalPanel::kMachine:
        return std::make_shared<SnareDrumNaturalPanel>(processor, track, menu);
    case SnareDrumAcousticPanel::kMachine:
        return std::make_shared<SnareDrumAcousticPanel>(processor, track, menu);
    // Numbers of other families end here, and makeMachinePanel then asks makeRimshotPanel.
    default:
        return nullptr;
    }
}
} // namespace linqora::torvasse
