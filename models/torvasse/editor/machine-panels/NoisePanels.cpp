/*
 * Builds the noise and impulse panels from column tables. A constructor lists its rows of caption,
 * control kind, parameter identifier and tooltip, and hands the table to its base class. The rows
 * carry the addresses of the Sound_ identifiers, so those objects have to outlive the panel.
 * makeNoisePanel picks the class by machine number; since it is the last maker in
 * makeMachinePanel's list, a null from it becomes that function's result.
 */
#include "models/torvasse/editor/machine-panels/NoisePanels.h"

#include "models/torvasse/editor/machine-panels/MachinePanels.h"
#include "models/torvasse/model/data/ParameterIdentifiers.h"

#include <memory>

namespace linqora::torvasse
{
namespace
{
constexpr auto K7 = ControlKind::knob;
constexpr const char* kAttackTip = "Sets the length of the attack phase.";
constexpr const char* kDecayTip = "Sets the length of the decay phase.";
// Zero-based place of the Polarity row in ImpulsePanel's table: Attack Time is 0, Decay Time 1,
// Polarity 2. Adding or moving a row ahead of it means changing this number as well.
constexpr size_t kPolarityColumn = 2;

// A knob named shorter than its caption.
template <const char* name>
std::unique_ptr<juce::Slider> namedKnob()
{
    auto knob = std::make_unique<widgets::UnidirectionalKnob>();
    knob->setName(name);
    // The return converts to a pointer to the Slider base and passes ownership to the caller.
    return knob;
}
// Named arrays, because a string literal cannot be a template argument. With the name fixed that
// way, namedKnob<kLpFreqName> is a plain function without parameters that a table row can hold.
constexpr char kLpFreqName[] = "LP Freq";
constexpr char kLpResoName[] = "LP Reso";
constexpr char kHpFreqName[] = "HP Freq";
} // namespace

// The rows are filled by position, so the three with a short knob name must also give the binding
// style and two zeros to reach the factory after them. The other five stop at the tooltip and
// leave the later fields at their defaults.
NoiseGenPanel::NoiseGenPanel(editor_core::SynthAudioProcessor& processor, Torvasse::trackID_t track,
                             ModulationPopupMenu& menu)
    : TorvasseMachinePanel(
          processor, track, menu,
          PanelTable{kMachine,
                     {{"LP Frequency", K7, &Sound_NoiseGenLPFreq, "Sets the lowpass filtering cutoff frequency.",
                       BindingStyle::valueChange, 0, 0, namedKnob<kLpFreqName>},
                      {"LP Resonance", K7, &Sound_NoiseGenLPReso,
                       "Sets the amount of resonance around the cutoff frequency of the LP Filter. Zero value "
                       "quenches resonance altogether.",
                       BindingStyle::valueChange, 0, 0, namedKnob<kLpResoName>},
                      {"Attack Time", K7, &Sound_NoiseGenAttackTime, kAttackTip},
                      {"Decay Time", K7, &Sound_NoiseGenDecayTime, kDecayTip},
                      {"HP Frequency", K7, &Sound_NoiseGenHPFreq, "Sets the highpass filtering cutoff frequency.",
                       BindingStyle::valueChange, 0, 0, namedKnob<kHpFreqName>},
                      {"Sweep Depth", ControlKind::bipolarKnob, &Sound_NoiseGenSweepDepth,
                       "Sets the depth of the LP Filter sweep. Negative values for below, positive values for above "
                       "the threshold."},
                      {"Sweep Time", K7, &Sound_NoiseGenSweepTime,
                       "Sets the time it takes for the sweep to complete, from the depth set by Sweep Depth. Low "
                       "values result in snappy sweeps, while high values result in longer sweeps."},
                      {"Level", K7, &Sound_NoiseGenLevel, "Sets the volume of the noise."}}})
{
    finishConstruction();
}

// The first argument tells the PolarityPanel base which column is the polarity; the rest are what
// a TorvasseMachinePanel takes. That row is of the custom kind, unlike its three knob neighbours.
ImpulsePanel::ImpulsePanel(editor_core::SynthAudioProcessor& processor, Torvasse::trackID_t track,
                           ModulationPopupMenu& menu)
    : editor_components::PolarityPanel<TorvasseMachinePanel>(
          kPolarityColumn, processor, track, menu,
          PanelTable{kMachine,
                     {{"Attack Time", K7, &Sound_ImpulseAttackTime, kAttackTip},
                      {"Decay Time", K7, &Sound_ImpulseDecayTime, kDecayTip},
                      {"Polarity", ControlKind::custom, &Sound_ImpulsePolarity,
                       "Sets the polarity, positive or negative."},
                      {"Level", K7, &Sound_ImpulseLevel, "Sets the volume of the impulse."}}})
{
}

std::shared_ptr<TorvasseMachinePanel> makeNoisePanel(int machine, editor_core::SynthAudioProcessor& processor,
                                                     Torvasse::trackID_t track, ModulationPopupMenu& menu)
{
    switch (machine)
    {
    case NoiseGenPanel::kMachine:
        return std::make_shared<NoiseGenPanel>(processor, track, menu);
    case ImpulsePanel::kMachine:
        return std::make_shared<ImpulsePanel>(processor, track, menu);
    default:
        return nullptr;
    }
}
} // namespace linqora::torvasse
