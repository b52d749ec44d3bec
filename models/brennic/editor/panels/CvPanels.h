#pragma once

// The CV track's output panels. The Brennic has four CV outputs, A to D;
// what each one sends (ground, pitch, a value, triggers, a gate, a clock) is
// set on the unit and only shown here: `CVPanel` reads the type and the
// voltage and trigger settings its sketches draw from the globals object and
// never writes them. It edits the output's CV track parameters (tuning,
// bend, slide, note source, value, clock division), showing only those the
// current type uses; a right click on a visible one opens its modulation
// menu. `CVSourceSelector` is the row of track buttons that picks the notes
// an output follows. Message thread only.

#include "editor/core/MachineDataObject.h"
#include "editor/widgets/ActionButton.h"
#include "editor/widgets/BaseKnob.h"
#include "editor/widgets/KnobVariants.h"
#include "editor/widgets/Labels.h"
#include "models/brennic/editor/panels/SoundPanel.h"
#include "models/brennic/widgets/CVGraphs.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <array>
#include <memory>

namespace linqora::brennic
{
namespace Brennic
{
class Cv;
class Globals;
} // namespace Brennic

class CVSourceSelector : public juce::Component, public editor_core::MachineDataObject::Listener<int>
{
public:
    static constexpr int kButtons = 6;
    static constexpr int kRadioGroup = 984984;

    CVSourceSelector(editor_core::MachineDataUpdateTimer::Provider& processor, editor_core::MachineDataObject& data);
    ~CVSourceSelector() override;

    // Clicks write the chosen track's index to this parameter from now on;
    // its value shows at the next update tick.
    void setParameterId(const juce::Identifier& id);
    const juce::Identifier& getParameterId() const noexcept { return parameterId; }

    // The button of the track, or none: a value whose index (truncated
    // toward zero) lies outside the buttons switches every button off.
    void showValue(int value);
    // The index of the button that is on, or -1.
    int selectedIndex() const;

    void valueChanged(editor_core::MachineDataObject* source, const juce::Identifier& id, int value) override;
    void resized() override;
    void paint(juce::Graphics&) override {}

    std::array<std::unique_ptr<widgets::ActionButton>, kButtons> buttons;

private:
    juce::Identifier parameterId;
};

class CVPanel : public SoundPanel
{
public:
    // The unit's type numbers shown one up: 0 an unknown type, 1 grounded ...
    enum DisplayedType
    {
        error,
        grounded,
        pitchVOct,
        pitchHzV,
        valueLinear,
        noteTrig,
        gate,
        clock,
    };
    static constexpr int kSources = 0x3E00;
    static constexpr ModulationPopupMenu::TargetPage kPage = 6;
    static constexpr int kClockEntries = 12;

    // output: 0..3 for A..D; any other edits nothing.
    CVPanel(BrennicAudioProcessor& processor, int output);
    ~CVPanel() override;

    // The parameters of the panel's output; called by the constructor.
    void setParameterIds();

    void valueChanged(editor_core::MachineDataObject* source, const juce::Identifier& id, int value) override;
    // A value of the globals object: the type and what the sketches draw.
    void globalsChanged(const juce::Identifier& id, int value);
    // "Reset to default" returns a control to its own reset value (0x4000
    // for the tunings and the bend, 0 for the others and the source).
    void resetParameter(const juce::Identifier& id) override;
    void paint(juce::Graphics& g) override;
    void resized() override;

    int getOutput() const noexcept { return output; }
    int getDisplayedType() const noexcept { return displayedType; }
    // The label's text of a type number as the unit reports it.
    static juce::String typeText(int type);
    // The divisor clock division entry `entry` shows.
    static juce::String clockDivisionText(double entry);

    struct Ids
    {
        juce::Identifier coarse, fine, bend, slide, source, value, clock;
        juce::Identifier type, triggerPolarity, triggerLength, triggerLevel, valueLow, valueHigh, noteVoltage1,
            noteVoltage2;
    };
    const Ids& getIds() const noexcept { return ids; }

    widgets::SmallLabel coarseCaption{"Coarse Tune"}, fineCaption{"Fine Tune"}, bendCaption{"Bend Depth"},
        slideCaption{"Note Slide"}, sourceCaption{"Source"}, valueCaption{"Value"},
        clockCaption{"Clock Division"};
    widgets::DuodirectionalKnob coarseKnob{"Coarse Tune"}, fineKnob{"Fine Tune"}, bendKnob{"Bend Depth"};
    widgets::UnidirectionalKnob slideKnob{"Note Slide Time"};
    CVSourceSelector sourceSelector;
    widgets::UnidirectionalKnob valueKnob{"Value"};
    widgets::ListKnob clockKnob;
    widgets::SmallLabel typeLabel{"Type"};
    CVGraphGrounded groundedGraph;
    CVGraphValueLinear valueGraph;
    CVGraphVOct pitchGraph;
    CVGraphTrig trigGraph;
    CVGraphGate gateGraph;
    CVGraphClock clockGraph;
    TipRingComponent jack;

private:
    struct GlobalsWatch : editor_core::MachineDataObject::Listener<int>
    {
        GlobalsWatch(BrennicAudioProcessor& processor, CVPanel& owner);
        void valueChanged(editor_core::MachineDataObject*, const juce::Identifier& id, int value) override
        {
            panel.globalsChanged(id, value);
        }
        CVPanel& panel;
    };

    void layOutPitch(juce::Rectangle<int> area);

    const int output;
    int displayedType = grounded;
    Ids ids;
    GlobalsWatch globals;
};
} // namespace linqora::brennic
