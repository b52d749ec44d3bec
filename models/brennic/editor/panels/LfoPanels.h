#pragma once

// The Brennic's LFO panels. An LFO has a waveform (0..6), a speed (bipolar,
// a negative speed plays the shape backwards), a multiplier whose entry holds
// the sync mode (entry / 12: tempo, free running, oscillator) and a power of
// two, a start phase, a fade (bipolar: in below the centre, out above), a
// trigger mode (0..4) and two destinations with a depth each (the depth the
// whole 16-bit word, at most 32766 from the knob). The graph shows the
// waveform and, once the LFO is triggered, where its phase starts.
//
// Every control writes its word to the data object and follows it; a value
// from the unit moves the controls and writes nothing. The waveform row moves
// the graph at once, the trigger row only when its value comes back. A right
// click on a control opens its parameter's menu; on the graph, its top 20
// pixels are the waveform's and the rest the start phase's.
//
// `LFOPanel` is an LFO of the CV track, `TrackLFOPanel` one of a synth
// track's sound; they differ in their layout, a few texts and how their
// trigger row and depth read-outs are drawn. The owner binds a panel once,
// with setParameterIds, and sets its destination boxes' page and source
// type. Message thread only.

#include "editor/widgets/BaseKnob.h"
#include "editor/widgets/DrawnSliders.h"
#include "editor/widgets/KnobVariants.h"
#include "editor/widgets/LFOVisualizer.h"
#include "editor/widgets/Labels.h"
#include "editor/widgets/Selectors.h"
#include "models/brennic/editor/panels/DestinationBox.h"
#include "models/brennic/editor/panels/LfoGraph.h"
#include "models/brennic/editor/panels/SoundPanel.h"

#include <memory>

namespace linqora::brennic
{
// What both LFO panels share: the controls, their bindings, the values from
// the data object and the right click.
class LfoPanelBase : public SoundPanel, public lfo_graph::LfoParameterIds
{
public:
    static constexpr double kDepthTop = 32766.72;
    static constexpr int kWaveformStrip = lfo_graph::kWaveformStrip;

    ~LfoPanelBase() override;

    // The parameters in this order: waveform, depth 1, depth 2, destination
    // 1, destination 2, speed, multiplier, start phase, fade, trigger mode.
    void setParameterIds(const juce::Identifier& waveform, const juce::Identifier& depth1,
                         const juce::Identifier& depth2, const juce::Identifier& destination1,
                         const juce::Identifier& destination2, const juce::Identifier& speed,
                         const juce::Identifier& multiplier, const juce::Identifier& startPhase,
                         const juce::Identifier& fade, const juce::Identifier& triggerMode);

    void valueChanged(editor_core::MachineDataObject* source, const juce::Identifier& id, int value) override;
    void changeListenerCallback(foundation::SafeChangeBroadcaster* source) override;
    void mouseDown(const juce::MouseEvent& event) override;

    widgets::SmallLabel startPhaseCaption{"Start Phase"}, fadeCaption{"Fade"}, multiplierCaption{"Multiplier"},
        speedCaption{"Speed"}, destinationACaption{"Destination A"}, destinationBCaption{"Destination B"};
    widgets::LFOVisualizer visualizer;
    widgets::SelectLFOWaveform waveformSelector;
    widgets::UnidirectionalKnob startPhaseKnob{"Start Phase"};
    widgets::FadeSlider fadeSlider;
    std::unique_ptr<widgets::ListKnob> multiplierKnob;
    widgets::DuodirectionalKnob speedKnob{"Speed"};
    widgets::TriggerModeSelector triggerSelector;
    DestinationBox destinationA, destinationB;
    widgets::HighResKnob depth1Knob{"Depth 1"}, depth2Knob{"Depth 2"};

protected:
    struct Texts
    {
        const char* graphTooltip;
        const char* startPhaseTooltip;
    };

    // page and sources of the modulation menu; multiplierTop the highest
    // multiplier entry. The panel adds its captions itself.
    LfoPanelBase(BrennicAudioProcessor& processor, BrennicDataObject& data, ModulationPopupMenu::TargetPage page,
                 int sources, int multiplierTop, const Texts& texts);


private:
    // The graph's parameter under the last right click.
    juce::Identifier graphId;
};

class LFOPanel : public LfoPanelBase
{
public:
    // data: the CV track; its page passes page 6, the MIDI sources (0x200)
    // and 23, which leaves out the entries synced to an oscillator.
    LFOPanel(BrennicAudioProcessor& processor, BrennicDataObject& data, ModulationPopupMenu::TargetPage page,
             int sources, int multiplierTop);

    void resized() override;
    void paint(juce::Graphics& g) override;
};

class TrackLFOPanel : public LfoPanelBase
{
public:
    // data: a track's sound; page the track + 1.
    TrackLFOPanel(BrennicAudioProcessor& processor, BrennicDataObject& data, ModulationPopupMenu::TargetPage page,
                  int sources, int multiplierTop);

    void resized() override;
    void paint(juce::Graphics& g) override;

    widgets::SmallLabel depthACaption{"Depth A"}, depthBCaption{"Depth B"};
};
} // namespace linqora::brennic
