#pragma once

// The FX track's two LFOs. An LFO has a waveform (0..6), a trigger mode
// (0..4), a speed and a fade (bipolar), a multiplier (0..11 synced to the
// tempo, 12..23 free running, each a power of two), a start phase and two
// destinations with a depth each (the depth the whole 16-bit word). The graph
// shows the waveform and, once the LFO is triggered, where its phase starts;
// a drag on it changes nothing.
//
// The panel follows the FX panels' scheme: its sliders and knobs write their
// words and follow the unit's values, the depth knobs light up. The waveform
// row moves the graph at once, the trigger row only when its value comes
// back. A right press in the graph's top 20 pixels stands for the waveform,
// below them for the start phase. The owner binds a panel once, with
// setParameterIds. Message thread only.

#include "editor/widgets/DrawnSliders.h"
#include "editor/widgets/KnobVariants.h"
#include "editor/widgets/LFOVisualizer.h"
#include "editor/widgets/Labels.h"
#include "editor/widgets/Selectors.h"
#include "editor/widgets/TextBoxSliders.h"
#include "models/brennic/editor/panels/LfoGraph.h"
#include "models/brennic/editor/panels/DestinationBox.h"
#include "models/brennic/editor/panels/FxPanel.h"

#include <juce_gui_basics/juce_gui_basics.h>

namespace linqora::brennic
{
class FxLFOPanel : public FxPanel, private lfo_graph::LfoParameterIds
{
public:
    static constexpr double kDepthTop = 32766.72;
    static constexpr int kMultiplierTop = 23;

    // fx: the FX data object; sources: the sub-menus the right click offers.
    FxLFOPanel(BrennicAudioProcessor& processor, BrennicDataObject& fx, int sources);
    ~FxLFOPanel() override;

    // The parameters in this order: waveform, depth 1, depth 2, destination
    // 1, destination 2, speed, multiplier, start phase, fade, trigger mode.
    void setParameterIds(const juce::Identifier& waveform, const juce::Identifier& depth1,
                         const juce::Identifier& depth2, const juce::Identifier& destination1,
                         const juce::Identifier& destination2, const juce::Identifier& speed,
                         const juce::Identifier& multiplier, const juce::Identifier& startPhase,
                         const juce::Identifier& fade, const juce::Identifier& triggerMode);

    void valueChanged(editor_core::MachineDataObject* source, const juce::Identifier& id, int value) override;
    void changeListenerCallback(foundation::SafeChangeBroadcaster* source) override;
    juce::Identifier parameterUnder(const juce::MouseEvent& event) const override;
    // Also the depth knobs' and the destination buttons' backgrounds, in the
    // panel's own backdrop.
    void setHue(int newHue) override;
    void paint(juce::Graphics& g) override;
    void resized() override;

    widgets::LFOVisualizer visualizer;
    DestinationBox destinationA, destinationB;
    widgets::SmallLabel startPhaseCaption{"Start Phase"}, fadeCaption{"Fade"}, multiplierCaption{"Multiplier"},
        speedCaption{"Speed"}, destinationCaption{"Destination"}, depthCaption{"Depth"}, title{"FX LFO 1"};
    widgets::SelectLFOWaveform waveformSelector;
    widgets::TextBoxSlider startPhaseSlider, fadeSlider, multiplierSlider, speedSlider;
    widgets::TriggerModeSelector triggerSelector;
    widgets::HighResKnob depth1Knob{"Depth 1"}, depth2Knob{"Depth 2"};

};

// The FX track's two LFO panels side by side, "FX LFO 1" and "FX LFO 2"; the
// second LFO can modulate the first, not the other way round.
class DoubleLfoPanel : public juce::Component
{
public:
    // The menu sources of each LFO: LFO 2 and the performance macros on the
    // first, the macros alone on the second.
    static constexpr int kFirstSources = 0x600;
    static constexpr int kSecondSources = 0x200;

    DoubleLfoPanel(BrennicAudioProcessor& processor, BrennicDataObject& fx);

    void resized() override;

    FxLFOPanel lfo1, lfo2;
};
} // namespace linqora::brennic
