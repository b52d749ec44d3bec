#pragma once

// The drive block's noise gate: the threshold on a vertical slider with a
// level meter, hold, release and range in value boxes over modulation bars,
// the gate's curve whose hold end, release end and closed level the user
// drags, and a lamp lit for 100 ms of the components' steady clock after the
// unit's last trigger. Controls and curve start in hue 14, the drive block's
// hue replaces it; the painted background keeps hue 14.
//
// Threads: message thread, except the trigger subscriber's sample callback
// (the sample publisher's thread), which only raises an atomic flag.

#include "models/solvenarfx/editor/EffectPanelBinding.h"
#include "models/solvenarfx/editor/GateEnvelopeGraph.h"

#include "models/solvenar/editor/shared/HighResSliders.h"
#include "models/solvenar/editor/shared/TriggerSubscriber.h"

#include "editor/widgets/Labels.h"
#include "editor/widgets/Panel.h"
#include "editor/widgets/SmallIndicators.h"
#include "editor/widgets/TextBoxSliders.h"


namespace linqora::solvenarfx
{
class GatePanel : public vostrel::Panel, public juce::Timer, public juce::Slider::Listener
{
public:
    static constexpr int kSectionHue = 14;
    static constexpr int kThresholdMaximum = 127;

    explicit GatePanel(SolvenarAudioProcessor& processor);
    ~GatePanel() override;

    EffectPanelBinding& getBinding() noexcept { return binding; }
    solvenar::TriggerSubscriber& getTriggerSubscriber() noexcept { return lamp.getSubscriber(); }

    void sliderValueChanged(juce::Slider* slider) override;
    void timerCallback() override;
    void paint(juce::Graphics& g) override;
    void resized() override;

private:
    SolvenarAudioProcessor& processor;

public:
    widgets::SmallLabel heading{"Gate"};
    widgets::SmallLabel thresholdCaption{"Threshold"};
    widgets::SmallLabel holdCaption{"Hold"};
    widgets::SmallLabel releaseCaption{"Release"};
    widgets::SmallLabel rangeCaption{"Range"};
    widgets::Led triggerLed;
    solvenar::VerticalHighResMeterSlider threshold{"Threshold"};
    widgets::TextBoxSlider holdBox;
    widgets::ModulationSlider holdBar;
    widgets::TextBoxSlider releaseBox;
    widgets::ModulationSlider releaseBar;
    widgets::TextBoxSlider rangeBox;
    widgets::ModulationSlider rangeBar;
    GateEnvelopeGraph graph;

private:
    void showFromData(const juce::Identifier& id, int raw);
    // A value from the curve, or from a box or the unit, into the curve.
    void followDrag(int value, widgets::TextBoxSlider& box, widgets::ModulationSlider& bar, const juce::Identifier& id);
    void relayGraph();

    solvenar::TriggerLamp lamp;
    // Last: its handlers refer to the controls above.
    EffectPanelBinding binding;
};
} // namespace linqora::solvenarfx
