/*
 * Describes two rimshot panels purely as tables: each constructor passes its machine type and
 * column rows to MachinePanel and then finishes construction. The rows store addresses of
 * parameter identifiers, so these must outlive the panel. Neither class has members or a
 * destructor of its own, and the base destructor stops the updates.
 */
#include "models/pembrak/editor/machines/RimshotPanels.h"

#include "models/pembrak/model/data/ParameterIdentifiers.h"

namespace linqora::pembrak
{
namespace
{
constexpr auto K7 = ControlKind::knob;
constexpr auto L = BindingStyle::listener;
// These tooltips are shared by both panels, so an edit here changes the text in both.
constexpr const char* kDecayTip = "Sets the length of the decay phase.";
constexpr const char* kTickTip = "Sets the level of the transient tick.";
constexpr const char* kNoiseLevelTip = "Sets the noise level.";
constexpr const char* kOverdriveTip =
    "Sets the overdrive (gain increase boost of the amp), located before the multi-mode filter in the signal path.";
} // namespace

// Row order is column order. The two tune rows name no binding style and keep the row's default,
// while the others ask for the listener style. The overdrive column edits Sound_RsClassicLevel;
// there is no separate level column.
RimshotClassicPanel::RimshotClassicPanel(WembelAudioProcessor& owner, Wembel::trackID_enum track)
    : MachinePanel(owner, track,
                   {kRimshotClassicType,
                    {{"Tune Osc1", ControlKind::tune, &Sound_RsClassicTune1, "Sets the pitch of the first oscillator."},
                     {"Tune Osc2", ControlKind::wideTune, &Sound_RsClassicTune2,
                      "Sets the pitch of the second oscillator."},
                     {"Balance", ControlKind::bipolarKnob, &Sound_RsClassicOscBalance,
                      "Sets the balance between oscillator 1 and oscillator 2.", L},
                     {"Decay Time", K7, &Sound_RsClassicDecayTime, kDecayTip, L},
                     {"Tick Level", K7, &Sound_RsClassicTickLevel, kTickTip, L},
                     {"Noise Level", K7, &Sound_RsClassicNoiseLevel, kNoiseLevelTip, L},
                     {"Overdrive", ControlKind::overdrive, &Sound_RsClassicLevel, kOverdriveTip, L}}})
{
    // Called from the body, when the base and its table are complete.
    finishConstruction();
}

// One oscillator only, so the pitch sweep pair takes the place of the second tune and the balance.
RimshotHardPanel::RimshotHardPanel(WembelAudioProcessor& owner, Wembel::trackID_enum track)
    : MachinePanel(owner, track,
                   {kRimshotHardType,
                    {{"Tune", ControlKind::tune, &Sound_RsHardTune, "Sets the pitch of the oscillator."},
                     {"Sweep Time", K7, &Sound_RsHardSweepTime, "Sets the pitch sweep time.", L},
                     {"Sweep Depth", K7, &Sound_RsHardSweepDepth, "Sets the depth of the pitch sweep.", L},
                     {"Decay Time", K7, &Sound_RsHardDecayTime, kDecayTip, L},
                     {"Tick Level", K7, &Sound_RsHardTickLevel, kTickTip, L},
                     {"Noise Level", K7, &Sound_RsHardNoiseLevel, kNoiseLevelTip, L},
                     {"Overdrive", ControlKind::overdrive, &Sound_RsHardLevel, kOverdriveTip, L}}})
{
    finishConstruction();
}
} // namespace linqora::pembrak
