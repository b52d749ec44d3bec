#pragma once

// The REVERB block of the effect chain: pre-delay, decay time (a large
// decay knob and a value box naming an endless decay), the feedback's
// shelving filter, the input's high-pass and low-pass, amount and what the
// amount controls. A shelving graph and a band graph picture the two
// filters and are dragged; a bar under each value box shows the value and
// its live modulation.
//
// Threads: message thread.

#include "models/solvenarfx/editor/EffectPanelBinding.h"
#include "models/solvenarfx/editor/ListTextBoxSlider.h"

#include "editor/widgets/DottedRadioButtonGroupSelector.h"
#include "editor/widgets/FilterGraph.h"
#include "editor/widgets/Labels.h"
#include "editor/widgets/Panel.h"
#include "editor/widgets/ReverbDecayKnob.h"
#include "editor/widgets/TextBoxSliders.h"
#include "foundation/SafeChangeBroadcaster.h"

namespace linqora::solvenarfx
{
// The decay box's text: the step's number, "Infinite" at 127.
juce::String reverbDecayText(double value);

class ReverbPanel : public vostrel::Panel,
                    public foundation::SafeChangeListener,
                    public juce::ChangeListener,
                    public juce::Timer
{
public:
    explicit ReverbPanel(SolvenarAudioProcessor& processor);
    ~ReverbPanel() override;

    EffectPanelBinding& getBinding() noexcept { return binding; }

    // One of the two filter graphs was dragged.
    void changeListenerCallback(foundation::SafeChangeBroadcaster* source) override;
    // The mode selector changed.
    void changeListenerCallback(juce::ChangeBroadcaster* source) override;
    void timerCallback() override;
    void paint(juce::Graphics& g) override;
    void resized() override;

private:
    void showFromData(const juce::Identifier& id, int raw);

    SolvenarAudioProcessor& processor;

public:
    widgets::SmallLabel preDelayCaption{"Pre-Delay"};
    widgets::SmallLabel decayCaption{"Decay Time"};
    widgets::SmallLabel frequencyCaption{"Frequency"};
    widgets::SmallLabel gainCaption{"Gain"};
    widgets::SmallLabel lowPassCaption{"LP Filter"};
    widgets::SmallLabel highPassCaption{"HP Filter"};
    widgets::SmallLabel amountCaption{"Amount"};
    widgets::SmallLabel modeCaption{"Mode"};
    widgets::SmallLabel shelvingCaption{"Feedback Shelving"};
    widgets::SmallLabel inputCaption{"Input Filtering"};
    widgets::HighResultionTextBoxSlider preDelayBox;
    ListTextBoxSlider decayBox;
    widgets::HighResultionTextBoxSlider frequencyBox;
    widgets::HighResultionTextBoxSlider gainBox;
    widgets::HighResultionTextBoxSlider lowPassBox;
    widgets::HighResultionTextBoxSlider highPassBox;
    widgets::ModulationSlider preDelayBar;
    widgets::ModulationSlider decayBar;
    widgets::ModulationSlider frequencyBar;
    widgets::ModulationSlider gainBar;
    widgets::ModulationSlider lowPassBar;
    widgets::ModulationSlider highPassBar;
    widgets::UnidirectionalKnob amountKnob{"Amount"};
    widgets::DottedRadioButtonGroupSelector modeSelector;
    widgets::ReverbDecayKnob decayKnob;
    widgets::BPFilter inputGraph;
    widgets::ShelvingFilter shelvingGraph;

private:
    // Last: its handlers refer to the controls above.
    EffectPanelBinding binding;
};
} // namespace linqora::solvenarfx
