/*
 * Builds the panels of the clap, HH Lab, noise, impulse and empty machines. Most are a table
 * passed to MachinePanel, followed by finishConstruction. The HH Lab panel first stores its
 * identifiers in a base class, because its table is made from them, and it brings its own list of
 * watched parameters. The impulse panel leaves one column to a shared polarity base, and the empty
 * machine has no columns and stops its updates at once.
 */
#include "models/pembrak/editor/machines/VoicePanels.h"

#include "models/pembrak/editor/machines/CommonRows.h"
#include "models/pembrak/model/data/ParameterIdentifiers.h"
#include "models/pembrak/model/data/ParameterLists.h"

#include <algorithm>
#include <utility>

namespace linqora::pembrak
{
namespace
{
constexpr auto K7 = ControlKind::knob;
constexpr auto L = BindingStyle::listener;

// Both arguments are used by address: the table keeps a pointer to parameterIds, and ids supplies
// the identifiers its rows refer to. They must live as long as the table is used.
PanelTable hihatLabTable(const editor_components::HihatLabIdentifiers& ids,
                         const std::vector<juce::Identifier>& parameterIds)
{
    // The machine is the one whose own list this is (there is no type of its own to pass).
    int type = -1;
    // Compares addresses, not contents, so only an element of machineParameterIds itself is
    // recognised. A copy with equal entries leaves type at -1.
    for (size_t t = 0; t < machineParameterIds.size(); ++t)
        if (&machineParameterIds[t] == &parameterIds)
            type = static_cast<int>(t);
    // With parameterIds set, the watched list is taken from this pointer even when type is -1.
    PanelTable table{type, editor_components::hihatLabRows(ids), {}, &parameterIds};
    // Added last, so the shared rows keep their column indices.
    table.columns.push_back(overdriveRow(ids.levelId, BindingStyle::valueChange));
    return table;
}
} // namespace

// The clap has two separate decays, one for the claps and one for the noise. The overdrive row is
// made without a binding style and takes the helper's default, unlike the rows before it, which
// name the listener style.
HandClapClassicPanel::HandClapClassicPanel(WembelAudioProcessor& owner, Wembel::trackID_enum track)
    : MachinePanel(owner, track,
                   {kHandClapClassicType,
                    {{"Clap Rate", K7, &Sound_ClapClassicRate, "Sets the rate of the hand claps.", L},
                     {"Clap Number", K7, &Sound_ClapClassicNumber, "Sets the number of hand claps.", L},
                     {"Random Claps", K7, &Sound_ClapClassicRandom, "Randomizes the timing of the hand claps.", L},
                     {"Clap Decay", K7, &Sound_ClapClassicDecay, kDecayPhaseTooltip, L},
                     {"Noise Tone", K7, &Sound_ClapClassicNoiseTone, "Sets the pitch of the noise.", L},
                     {"Noise Decay", K7, &Sound_ClapClassicNoiseDecay,
                      "Sets the length of the decay phase of the noise.", L},
                     {"Noise Level", K7, &Sound_ClapClassicNoiseLevel, "Sets the noise level.", L},
                     overdriveRow(Sound_ClapClassicLevel)}})
{
    finishConstruction();
}

HandClapClassicPanel::~HandClapClassicPanel() { stopUpdates(); }

// The identifiers arrive by value and are stored in the HihatLabIdentifiers base. That base must
// be constructed ahead of MachinePanel, whose table is built from *this; the order follows the
// class declaration, not this list.
HihatLabCommonPanel::HihatLabCommonPanel(WembelAudioProcessor& owner, Wembel::trackID_enum track,
                                         const std::vector<juce::Identifier>& parameterIds, juce::Identifier level,
                                         juce::Identifier decay, juce::Identifier oscillator1,
                                         juce::Identifier oscillator2, juce::Identifier oscillator3,
                                         juce::Identifier oscillator4, juce::Identifier oscillator5,
                                         juce::Identifier oscillator6)
    : editor_components::HihatLabIdentifiers(level, decay, {oscillator1, oscillator2, oscillator3, oscillator4,
                                                             oscillator5, oscillator6}),
      MachinePanel(owner, track, hihatLabTable(*this, parameterIds))
{
    // Runs before a derived constructor body, so virtual calls from here stop at this class;
    // HihatLabPanel cannot count on an override of its own being reached.
    finishConstruction();
}

// Updates end here before either base goes, including the one that holds the identifiers.
HihatLabCommonPanel::~HihatLabCommonPanel() { stopUpdates(); }

// Passes the list element itself by reference, so the address search finds index kHihatLabType.
// The six tunes must stay in oscillator order.
HihatLabPanel::HihatLabPanel(WembelAudioProcessor& owner, Wembel::trackID_enum track)
    : HihatLabCommonPanel(owner, track, machineParameterIds[kHihatLabType], Sound_HhLabLevel, Sound_HhLabDecay,
                          Sound_HhLabTune1, Sound_HhLabTune2, Sound_HhLabTune3, Sound_HhLabTune4, Sound_HhLabTune5,
                          Sound_HhLabTune6)
{
}

// Nothing to stop here: the common panel's destructor does it.
HihatLabPanel::~HihatLabPanel() = default;

// Columns left to right; the parameter's own caption stays over each knob.
NoiseGenPanel::NoiseGenPanel(WembelAudioProcessor& owner, Wembel::trackID_enum track)
    : MachinePanel(owner, track,
                   {kNoiseGenType,
                    {{"Sweep Depth", ControlKind::bipolarKnob, &Sound_NoiseGenSweepDepth,
                      "Sets the depth of the LP Filter sweep. Negative values for below, positive values for above "
                      "the threshold.",
                      L},
                     {"Sweep Time", K7, &Sound_NoiseGenSweepTime,
                      "Sets the time it takes for the sweep to complete, from the depth set by Sweep Depth. Low "
                      "values result in snappy sweeps, while high values result in longer sweeps.",
                      L},
                     {"Attack Time", K7, &Sound_NoiseGenAttackTime, "Sets the length of the attack phase.", L},
                     {"Decay Time", K7, &Sound_NoiseGenDecayTime, kDecayPhaseTooltip, L},
                     {"HP Frequency", K7, &Sound_NoiseGenHPFreq, "Sets the highpass filtering cutoff frequency.", L},
                     {"LP Frequency", K7, &Sound_NoiseGenLPFreq, "Sets the lowpass filtering cutoff frequency.", L},
                     {"LP Resonance", K7, &Sound_NoiseGenLPReso,
                      "Sets the amount of resonance around the cutoff frequency of the LP Filter. Zero value "
                      "quenches resonance altogether.",
                      L},
                     {"Level", K7, &Sound_NoiseGenLevel, "Sets the volume of the noise.", L}}})
{
    // The noise table has no overdrive row; its last column is a plain level knob.
    finishConstruction();
}

NoiseGenPanel::~NoiseGenPanel() { stopUpdates(); }

namespace
{
// Must match the place of the Polarity row in the table below: attack is 0, decay 1, polarity 2.
constexpr size_t kPolarityColumn = 2;
} // namespace

// The polarity row is of the custom kind, so its control comes from PolarityPanel rather than from
// the standard knobs. It names no binding style. finishConstruction is not called in this body.
ImpulsePanel::ImpulsePanel(WembelAudioProcessor& owner, Wembel::trackID_enum track)
    : editor_components::PolarityPanel<MachinePanel>(
          kPolarityColumn, owner, track,
          PanelTable{kImpulseType,
                     {{"Attack Time", K7, &Sound_ImpulseAttackTime, "Sets the length of the attack phase.", L},
                      {"Decay Time", K7, &Sound_ImpulseDecayTime, kDecayPhaseTooltip, L},
                      {"Polarity", ControlKind::custom, &Sound_ImpulsePolarity,
                       "Sets the polarity, positive or negative."},
                      {"Level", K7, &Sound_ImpulseLevel, "Sets the volume of the impulse.", L}}})
{
}

ImpulsePanel::~ImpulsePanel() = default;

// The table has a type but no columns, and finishConstruction is left out.
NoMachinePanel::NoMachinePanel(WembelAudioProcessor& owner, Wembel::trackID_enum track)
    : MachinePanel(owner, track, {kNoMachineType, {}})
{
    // Neither the panel nor its children take the mouse, so clicks go to whatever lies behind.
    setInterceptsMouseClicks(false, false);
    // There is no control to refresh, so updates end as soon as the panel is built.
    stopUpdates();
}

NoMachinePanel::~NoMachinePanel() = default;
} // namespace linqora::pembrak
