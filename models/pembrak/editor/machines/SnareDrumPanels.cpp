/*
 * Builds the five snare panels from tables of eight columns each, starting with the tune and
 * ending with the overdrive. Two small helpers make these outer rows, and the rows between are
 * written out because captions, tooltips and parameters differ. A constructor hands its table to
 * MachinePanel, which derives the watched parameters from the machine type, and then finishes
 * construction. The destructors stop the updates before the base is taken down.
 */
#include "models/pembrak/editor/machines/SnareDrumPanels.h"

#include "models/pembrak/model/data/ParameterIdentifiers.h"

namespace linqora::pembrak
{
namespace
{
constexpr auto K7 = ControlKind::knob;
constexpr auto L = BindingStyle::listener;
// Used by the acoustic snare alone; the other four panels bind their knobs with the listener
// style.
constexpr auto V = BindingStyle::valueChange;
// Tooltips used by more than one row or panel are kept here; those that belong to a single row
// stand in the table itself.
constexpr const char* kNoiseDecayTip = "Sets the length of the noise decay phase.";
constexpr const char* kNoiseLevelTip = "Sets the noise level.";
constexpr const char* kDecayTip = "Sets the length of the decay phase.";
constexpr const char* kHoldTip = "Sets the hold time, the time before the decay phase starts.";
constexpr const char* kOverdriveTip =
    "Sets the overdrive (gain increase boost of the amp), located before the multi-mode filter in the signal path.";

// The row keeps the address of id, so pass a parameter identifier that outlives the panel, never a
// temporary. No binding style is given, so all five tune columns share the row's default.
ColumnRow tune(const juce::Identifier& id, const char* tooltip) { return {"Tune", ControlKind::tune, &id, tooltip}; }
// The style is an argument because the acoustic snare needs valueChange where the others need
// listener. As with tune, the address of id is stored.
ColumnRow overdrive(const juce::Identifier& id, BindingStyle style)
{
    return {"Overdrive", ControlKind::overdrive, &id, kOverdriveTip, style};
}
} // namespace

// Every row after the tune uses the valueChange style, including the overdrive. When adding a
// column, keep to V here; copying a row from another snare would bring the listener style along.
SnareDrumAcousticPanel::SnareDrumAcousticPanel(WembelAudioProcessor& owner, Wembel::trackID_enum track)
    : MachinePanel(owner, track,
                   {kSnareDrumAcousticType,
                    {tune(Sound_SdAcousticTune, "Sets the pitch of the oscillators."),
                     {"Noise Decay", K7, &Sound_SdAcousticNoiseDecay, kNoiseDecayTip, V},
                     {"Noise Level", K7, &Sound_SdAcousticNoiseLevel, kNoiseLevelTip, V},
                     {"Body Decay", K7, &Sound_SdAcousticDecay, "Sets the length of the body decay phase.", V},
                     {"Hold Time", K7, &Sound_SdAcousticHoldTime, kHoldTip, V},
                     {"Impact", K7, &Sound_SdAcousticImpact, "Sets the level of the transient tick.", V},
                     {"Sweep Depth", K7, &Sound_SdAcousticSweepDepth, "Sets the depth of the pitch sweep.", V},
                     overdrive(Sound_SdAcousticLevel, V)}})
{
    // The last step of each snare constructor: the classes are final and the table is in place, so
    // virtual calls made from here reach the finished panel type.
    finishConstruction();
}

// The balance is the one bipolar knob, as it leans either way between the two oscillators. Detune
// is a plain knob: it sets the second oscillator relative to the first, whose pitch comes from the
// common tune.
SnareDrumClassicPanel::SnareDrumClassicPanel(WembelAudioProcessor& owner, Wembel::trackID_enum track)
    : MachinePanel(
          owner, track,
          {kSnareDrumClassicType,
           {tune(Sound_SdClassicTune, "Sets the common pitch of the oscillators."),
            {"Detune", K7, &Sound_SdClassicDetune,
             "Sets the pitch of the second oscillator in relation to the first.", L},
            {"Osc Balance", ControlKind::bipolarKnob, &Sound_SdClassicOscBalance,
             "Sets the balance between the levels of oscillator 1 and oscillator 2.", L},
            {"Decay Time", K7, &Sound_SdClassicDecayTime, kDecayTip, L},
            {"Snap Amount", K7, &Sound_SdClassicSnapAmount, "Sets the amount of snap.", L},
            {"Noise Decay", K7, &Sound_SdClassicNoiseDecay, kNoiseDecayTip, L},
            {"Noise Level", K7, &Sound_SdClassicNoiseLevel, kNoiseLevelTip, L},
            overdrive(Sound_SdClassicLevel, L)}})
{
    finishConstruction();
}

// The columns mix the two oscillators: Tune and Decay Time belong to the modulated one, FM Tune
// and FM Decay Time to the modulating one, so check the identifier when moving a row. FM Decay
// Time alone fills the field after the binding style; the other rows keep its default.
SnareDrumFMPanel::SnareDrumFMPanel(WembelAudioProcessor& owner, Wembel::trackID_enum track)
    : MachinePanel(
          owner, track,
          {kSnareDrumFMType,
           {tune(Sound_SdFmTune, "Sets the pitch of the first (modulated) oscillator."),
            {"FM Tune", ControlKind::bipolarKnob, &Sound_SdFmFmTune,
             "Sets the pitch of the second (modulating) oscillator.", L},
            {"FM Decay Time", K7, &Sound_SdFmFmDecayTime,
             "Sets the decay time of the second (modulating) oscillator.", L, 2},
            {"Decay Time", K7, &Sound_SdFmDecayTime, "Sets the decay time of the first (modulated) oscillator.", L},
            {"FM Amount", K7, &Sound_SdFmFmAmount,
             "Sets the amount of frequency modulation from the second oscillator to the first.", L},
            {"Noise Decay", K7, &Sound_SdFmNoiseDecay, kNoiseDecayTip, L},
            {"Noise Level", K7, &Sound_SdFmNoiseLevel, kNoiseLevelTip, L},
            overdrive(Sound_SdFmLevel, L)}})
{
    finishConstruction();
}

// The oscillators share one tune, and no detune column is offered because their interval is fixed.
SnareDrumHardPanel::SnareDrumHardPanel(WembelAudioProcessor& owner, Wembel::trackID_enum track)
    : MachinePanel(owner, track,
                   {kSnareDrumHardType,
                    {tune(Sound_SdHardTune, "Sets the pitch of the oscillators. The interval between them is fixed."),
                     {"Sweep Time", K7, &Sound_SdHardSweepTime, "Sets the pitch sweep time.", L},
                     {"Sweep Depth", K7, &Sound_SdHardSweepDepth, "Sets the depth of the pitch sweep.", L},
                     {"Decay Time", K7, &Sound_SdHardDecayTime, kDecayTip, L},
                     {"Tick Level", K7, &Sound_SdHardTickLevel, "Sets the level of the transient tick.", L},
                     {"Noise Decay", K7, &Sound_SdHardNoiseDecay, kNoiseDecayTip, L},
                     {"Noise Level", K7, &Sound_SdHardNoiseLevel, kNoiseLevelTip, L},
                     overdrive(Sound_SdHardLevel, L)}})
{
    finishConstruction();
}

// Noise LPF and Noise Resonance fill the field after the binding style with values of their own,
// -4 and 6; keep each number with its row when columns are reordered.
SnareDrumNaturalPanel::SnareDrumNaturalPanel(WembelAudioProcessor& owner, Wembel::trackID_enum track)
    : MachinePanel(owner, track,
                   {kSnareDrumNaturalType,
                    {tune(Sound_SdNaturalTune, "Sets the pitch of the first oscillator."),
                     {"Noise Decay", K7, &Sound_SdNaturalNoiseDecay, kNoiseDecayTip, L},
                     {"Noise Balance", K7, &Sound_SdNaturalNoiseBalance,
                      "Sets the balance between the noise and the oscillator.", L},
                     {"Body Decay", K7, &Sound_SdNaturalBodyDecay, "Sets the length of the decay phase of the oscillator.",
                      L},
                     {"Noise HPF", K7, &Sound_SdNaturalNoiseHPF, "Sets the highpass filtering cutoff frequency.", L},
                     {"Noise LPF", K7, &Sound_SdNaturalNoiseLPF, "Sets the lowpass filtering cutoff frequency.", L, -4},
                     {"Noise Resonance", K7, &Sound_SdNaturalNoiseResonance,
                      "Adds a resonant peak to the Noise LPF. Zero value quenches noise resonance altogether.", L, 6},
                     overdrive(Sound_SdNaturalLevel, L)}})
{
    finishConstruction();
}

// Each destructor stops updates while its object is still of the full panel type. The base
// destructor calls stopUpdates once more, which must therefore be harmless when repeated.
SnareDrumAcousticPanel::~SnareDrumAcousticPanel() { stopUpdates(); }
SnareDrumClassicPanel::~SnareDrumClassicPanel() { stopUpdates(); }
SnareDrumFMPanel::~SnareDrumFMPanel() { stopUpdates(); }
SnareDrumHardPanel::~SnareDrumHardPanel() { stopUpdates(); }
SnareDrumNaturalPanel::~SnareDrumNaturalPanel() { stopUpdates(); }
} // namespace linqora::pembrak
