#pragma once

// The amp envelope section of a Torvasse track's sound: attack, hold (or
// Auto Gate: held while the note is) and decay (or Infinite: none) drawn in
// the envelope graph, and below them pan, accent, level, overdrive and the
// delay and reverb sends. Knobs and sliders light up when the unit changes
// them; a right click on a control opens the parameter menu. Nothing is
// written until bindParameters. Message thread only.

#include "editor/core/MachineDataObject.h"
#include "editor/widgets/BaseKnob.h"
#include "editor/widgets/DrawnSliders.h"
#include "editor/widgets/EnvelopeGraphs.h"
#include "editor/widgets/LabeledOnOffButton.h"
#include "editor/widgets/Labels.h"
#include "editor/widgets/Panel.h"
#include "editor/widgets/TextBoxSliders.h"
#include "models/torvasse/editor/common/ModulationPopupMenu.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <array>
#include <utility>

namespace linqora::torvasse
{
class TorvasseAudioProcessor;

class AmpEnvelopePanel : public vostrel::Panel,
                         public editor_core::MachineDataObject::Listener<int, juce::Identifier>,
                         public juce::Timer
{
public:
    // The order of the identifiers.
    enum Parameter : size_t
    {
        attack = 0,
        hold,
        decay,
        overdrive,
        pan,
        accent,
        volume,
        delaySend,
        reverbSend,
        parameterCount
    };

    // A stage that a switch can replace by a special value: the hold's auto
    // gate (0) or the decay's infinite (127). saved is what switching the
    // special value off brings back.
    struct SwitchableStage
    {
        int current = 0;
        int saved = 0;
        int special = 0;

        // The switch turned on or off: the value to write, unshifted.
        int switchTo(bool on);
    };

    AmpEnvelopePanel(TorvasseAudioProcessor& processor, editor_core::MachineDataObject& sound, int track);
    ~AmpEnvelopePanel() override;

    // The sound's amp parameters from now on, their defaults on double-click.
    void bindParameters();

    void valueChanged(editor_core::MachineDataObject* source, const juce::Identifier& id, int value) override;
    void mouseDown(const juce::MouseEvent& event) override;
    void timerCallback() override;
    void resized() override;
    void paint(juce::Graphics& g) override;

    ModulationPopupMenu& getPopupMenu() noexcept { return menu; }
    const std::array<juce::Identifier, parameterCount>& getParameterIds() const noexcept { return ids; }
    const SwitchableStage& getHoldState() const noexcept { return holdState; }
    const SwitchableStage& getDecayState() const noexcept { return decayState; }

    widgets::SmallLabel attackCaption{"Attack"}, holdCaption{"Hold"}, decayCaption{"Decay"},
        overdriveCaption{"Overdrive"}, panCaption{"Pan"}, accentCaption{"Accent"}, delayCaption{"Delay"},
        reverbCaption{"Reverb"}, levelCaption{"Level"};
    widgets::SmallLabel title{"Amp Envelope"};
    widgets::AmpEnvelopeGraph graph;
    widgets::TextBoxSlider attackSlider, holdSlider, decaySlider;
    widgets::ModulationSlider attackBar, holdBar, decayBar;
    widgets::SmallLabel infiniteCaption{"Infinite"}, autoGateCaption{"Auto Gate"};
    widgets::LabeledOnOffButton infiniteButton, autoGateButton;
    widgets::OverdriveSlider overdriveSlider;
    widgets::DuodirectionalKnob panKnob{"Pan"};
    widgets::UnidirectionalKnob accentKnob{"Accent"}, levelKnob{"Level"};
    widgets::CircleSlider delaySlider;
    widgets::CubeSlider reverbSlider;

private:
    void write(Parameter parameter, int value);
    // A hold or decay from the unit, in its control, bar, switch and point.
    void showStage(SwitchableStage& stage, int value, juce::Slider& slider, widgets::ModulationSlider& bar,
                   juce::Button& button, float& point);
    // Every parameter's control, in the right-click menu's order.
    std::array<std::pair<juce::Slider*, Parameter>, parameterCount> controls();
    // A stage's control moved by the user or from the graph.
    void stageChanged(Parameter parameter, int value, bool fromGraph);

    std::array<juce::Identifier, parameterCount> ids;
    ModulationPopupMenu menu;
    editor_core::MachineDataObject& data;
    SwitchableStage holdState{0, 1, 0};
    SwitchableStage decayState{0, 126, 127};
};
} // namespace linqora::torvasse
