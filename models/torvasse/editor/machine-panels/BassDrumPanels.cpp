#include "models/torvasse/editor/machine-panels/BassDrumPanels.h"

#include "models/torvasse/editor/machine-panels/MachinePanels.h"
#include "models/torvasse/model/data/ParameterIdentifiers.h"

namespace linqora::torvasse
{
namespace
{
constexpr auto K7 = ControlKind::knob;
constexpr const char* kTuneTip = "Sets the pitch of the oscillator.";
constexpr const char* kDecayTip = "Sets the length of the decay phase.";
constexpr const char* kHoldTimeTip = "Sets the hold time, the time before the decay phase starts.";
constexpr const char* kLevelTip = "Sets the synth volume.";
constexpr size_t kHardWaveformColumn = 4;
} // namespace

BassDrumHardPanel::BassDrumHardPanel(editor_core::SynthAudioProcessor& processor, Torvasse::trackID_t track,
                                     ModulationPopupMenu& menu)
    : editor_components::WaveformSelectorPanel<TorvasseMachinePanel>(
          kHardWaveformColumn, true, processor, track, menu,
          PanelTable{kMachine,
                     {{"Tune", ControlKind::wideTune, &Sound_BdHardTune, kTuneTip},
                      {"Sweep Time", K7, &Sound_BdHardSweepTime,
                       "Sets the pitch sweep time. The depth of the sweep is fixed."},
                      {"Snap Amount", K7, &Sound_BdHardSnapAmount, "Sets the snap transient level."},
                      {"Decay Time", K7, &Sound_BdHardDecayTime, kDecayTip},
                      {nullptr, ControlKind::custom, &Sound_BdHardWaveform,
                       "Sets the oscillator waveform to sine, asymmetric sine or triangle."},
                      {"Hold Time", K7, &Sound_BdHardHoldTime, kHoldTimeTip},
                      {"Tick", K7, &Sound_BdHardTickLevel, "Sets the level of transient tick."},
                      {"Level", K7, &Sound_BdHardLevel, kLevelTip}}})
{
}

std::shared_ptr<TorvasseMachinePanel> makeBassDrumPanel(int machine, editor_core::SynthAudioProcessor& processor,
                                                        Torvasse::trackID_t track, ModulationPopupMenu& menu)
{
    switch (machine)
    {
    case BassDrumHardPanel::kMachine:
        return std::make_shared<BassDrumHardPanel>(processor, track, menu);
    default:
        return nullptr;
    }
}
} // namespace linqora::torvasse
