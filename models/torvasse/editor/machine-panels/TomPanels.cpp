/*
 * Describes the bass tom and tom panels as column tables and picks between them by machine number.
 * Both hand their table to TorvasseMachinePanel and end with finishConstruction. The tom panel
 * does one thing more in between: it gives its knobs colours of their own, which needs the
 * controls to exist already and so happens in the constructor body.
 */
#include "models/torvasse/editor/machine-panels/TomPanels.h"

#include "editor/widgets/LookAndFeelLookups.h"
#include "models/torvasse/editor/machine-panels/MachinePanels.h"
#include "models/torvasse/model/data/ParameterIdentifiers.h"

#include <iterator>

namespace linqora::torvasse
{
namespace
{
constexpr auto K7 = ControlKind::knob;
constexpr auto K64 = ControlKind::bipolarKnob;
constexpr const char* kTuneTip = "Sets the pitch of the oscillator.";
constexpr const char* kDecayTip = "Sets the length of the decay phase.";
constexpr const char* kNoiseTip = "Sets the noise level.";
constexpr const char* kLevelTip = "Sets the synth volume.";
} // namespace

// Six columns; the sweep has a depth but no time. Snap sets its own range of 0..3, one knob step
// standing for 256 in the stored value, so position 2 is stored as 512. Being filled by position,
// that row has to list the fields before the range, with a null factory among them.
BassTomClassicPanel::BassTomClassicPanel(editor_core::SynthAudioProcessor& processor, Torvasse::trackID_t track,
                                         ModulationPopupMenu& menu)
    : TorvasseMachinePanel(
          processor, track, menu,
          PanelTable{kMachine,
                     {{"Tune", K64, &Sound_BtClassicTune, kTuneTip},
                      {"Sweep Depth", K7, &Sound_BtClassicSweepDepth, "Sets the sweep depth of the pitch envelope."},
                      {"Decay Time", K7, &Sound_BtClassicDecayTime, kDecayTip},
                      // Four snap lengths: stored 0, 256, 512, 768.
                      {"Snap", K7, &Sound_BtClassicSnap, "Sets the length of the snap transient.",
                       BindingStyle::valueChange, 0, 0, nullptr, {0.0, 3.0}},
                      {"Noise", K7, &Sound_BtClassicNoiseLevel, kNoiseTip},
                      {"Level", K7, &Sound_BtClassicLevel, kLevelTip}}})
{
    finishConstruction();
}

TomClassicPanel::TomClassicPanel(editor_core::SynthAudioProcessor& processor, Torvasse::trackID_t track,
                                 ModulationPopupMenu& menu)
    : TorvasseMachinePanel(
          processor, track, menu,
          PanelTable{kMachine,
                     {{"Tune", K64, &Sound_XtClassicTune, kTuneTip},
                      {"Sweep Time", K7, &Sound_XtClassicSweepTime, "Sets the pitch sweep time."},
                      {"Sweep Depth", K7, &Sound_XtClassicSweepDepth, "Sets the depth of the pitch sweep."},
                      // The sound keeps this machine's decay under its irregular name.
                      {"Decay Time", K7, &Sound_XyClassicDecayTime, kDecayTip},
                      {"Noise Tone", K64, &Sound_XtClassicNoiseTone, "Sets the pitch of the noise."},
                      {"Noise Decay", K7, &Sound_XtClassicNoiseDecay, "Sets the length of the noise decay phase."},
                      {"Noise", K7, &Sound_XtClassicNoiseLevel, kNoiseTip},
                      {"Level", K7, &Sound_XtClassicLevel, kLevelTip}}})
{
    // The panel has no parent yet: its look-and-feel is the default one.
    const auto& colours = widgets::hueColoursOf(*this, kKnobHue);
    // Matched by index with kKnobColourIds: entries 0 and 2 are dim, 1 and 3 bright. The inner
    // loop counts the ids and not this array, so the two must keep the same length.
    const juce::Colour knobColours[] = {colours.dim, colours.bright, colours.dim, colours.bright};
    // A column for which getControl gives null is skipped. JUCE prefers a colour set on the
    // component to the look-and-feel's, so the knobs keep this hue after the panel gets a parent.
    for (size_t column = 0; column < getTable().columns.size(); ++column)
        if (auto* knob = getControl(column))
            for (size_t i = 0; i < std::size(kKnobColourIds); ++i)
                knob->setColour(kKnobColourIds[i], knobColours[i]);
    // Comes last, so the knobs already have their colours when construction is finished.
    finishConstruction();
}

std::shared_ptr<TorvasseMachinePanel> makeTomPanel(int machine, editor_core::SynthAudioProcessor& processor,
                                                   Torvasse::trackID_t track, ModulationPopupMenu& menu)
{
    switch (machine)
    {
    case BassTomClassicPanel::kMachine:
        return std::make_shared<BassTomClassicPanel>(processor, track, menu);
    case TomClassicPanel::kMachine:
        return std::make_shared<TomClassicPanel>(processor, track, menu);
    // Null sends makeMachinePanel on to makeHihatPanel.
    default:
        return nullptr;
    }
}
} // namespace linqora::torvasse
