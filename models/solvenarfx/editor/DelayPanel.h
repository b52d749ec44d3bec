#pragma once

// The DELAY block of the effect chain: time, feedback, the feedback path's
// high-pass and low-pass, stereo width, ping-pong, amount and what the amount
// controls. A ring graph pictures time, feedback, width and ping-pong; a band
// graph pictures the feedback filter and drags both its edges; a bar under
// each value box shows the value and its live modulation.
//
// Threads: message thread.

#include "models/solvenarfx/editor/EffectPanelBinding.h"

#include "editor/widgets/DelayRingGraph.h"
#include "editor/widgets/DottedRadioButtonGroupSelector.h"
#include "editor/widgets/FilterGraph.h"
#include "editor/widgets/Labels.h"
#include "editor/widgets/LabeledOnOffButton.h"
#include "editor/widgets/Panel.h"
#include "editor/widgets/TextBoxSliders.h"
#include "foundation/SafeChangeBroadcaster.h"

namespace linqora::solvenarfx
{
// The feedback box's text and the ring graph's feedback: percent of the
// unit's unity step 64 ("100" for 64, "198" for 127).
int delayFeedbackPercent(double value);

class DelayPanel : public vostrel::Panel,
                   public foundation::SafeChangeListener,
                   public juce::ChangeListener,
                   public juce::Timer
{
public:
    // The time box counts the stored word one step of 256 above it, so a
    // stored 0 reads "1.00".
    static constexpr int kTimeOffset = 256;
    static constexpr int kLongestTime = 32768;

    explicit DelayPanel(SolvenarAudioProcessor& processor);
    ~DelayPanel() override;

    EffectPanelBinding& getBinding() noexcept { return binding; }

    // The feedback filter was dragged.
    void changeListenerCallback(foundation::SafeChangeBroadcaster* source) override;
    // The mode selector changed.
    void changeListenerCallback(juce::ChangeBroadcaster* source) override;
    void timerCallback() override;
    void paint(juce::Graphics& g) override;
    void resized() override;

private:
    void showFromData(const juce::Identifier& id, int raw);
    void writeRaw(const juce::Identifier& id, int raw);

    SolvenarAudioProcessor& processor;

public:
    widgets::SmallLabel timeCaption{"Time"};
    widgets::SmallLabel highPassCaption{"HPF"};
    widgets::SmallLabel lowPassCaption{"LPF"};
    widgets::SmallLabel feedbackCaption{"Feedback"};
    widgets::SmallLabel widthCaption{"Stereo Width"};
    widgets::SmallLabel pingPongCaption{"Ping Pong"};
    widgets::SmallLabel amountCaption{"Amount"};
    widgets::SmallLabel modeCaption{"Mode"};
    widgets::SmallLabel filterCaption{"Feedback Filter"};
    widgets::HighResultionTextBoxSlider timeBox;
    widgets::HighResultionTextBoxSlider highPassBox;
    widgets::HighResultionTextBoxSlider lowPassBox;
    widgets::TextBoxSlider feedbackBox;
    widgets::TextBoxSlider widthBox;
    widgets::LabeledOnOffButton pingPongSwitch{""};
    widgets::UnidirectionalKnob amountKnob{"Amount"};
    widgets::DottedRadioButtonGroupSelector modeSelector;
    widgets::ModulationSlider timeBar;
    widgets::ModulationSlider highPassBar;
    widgets::ModulationSlider lowPassBar;
    widgets::ModulationSlider feedbackBar;
    widgets::ModulationSlider widthBar;
    widgets::DelayRingGraph ringGraph;
    widgets::BPFilter filterGraph;

private:
    // Last: its handlers refer to the controls above.
    EffectPanelBinding binding;
};
} // namespace linqora::solvenarfx
