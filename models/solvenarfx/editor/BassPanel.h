#pragma once

// The BASS block of the effect chain: the crossover frequency and the two
// bands' levels as value boxes over modulation bars and as a graph whose
// handles drag them, the switch that sums the low band to mono, and the low
// band's phase correlation, which the unit reports, on a meter (1.0 while
// mono).
//
// Threads: message thread; the correlation's samples are atomics the
// processor's realtime decoding writes.

#include "models/solvenarfx/editor/BassDisplays.h"
#include "models/solvenarfx/editor/EffectPanelBinding.h"

#include "editor/widgets/Labels.h"
#include "editor/widgets/LabeledOnOffButton.h"
#include "editor/widgets/Panel.h"
#include "editor/widgets/TextBoxSliders.h"

namespace linqora::solvenarfx
{
class BassPanel : public vostrel::Panel, public juce::Timer, public CrossFilterGraph::Listener
{
public:
    explicit BassPanel(SolvenarAudioProcessor& processor);
    ~BassPanel() override;

    EffectPanelBinding& getBinding() noexcept { return binding; }
    const PhaseCorrelationEstimator& getEstimator() const noexcept { return estimator; }

    void crossoverFrequencyChanged(float value) override;
    void lowLevelChanged(float value) override;
    void highLevelChanged(float value) override;
    void timerCallback() override;
    void setHue(int newHue) override;
    void paint(juce::Graphics& g) override;
    void resized() override;

private:
    void showFromData(const juce::Identifier& id, int raw);
    void dragged(juce::Slider& box, widgets::ModulationSlider& bar, const juce::Identifier& id, float value);

    SolvenarAudioProcessor& processor;
    PhaseCorrelationEstimator estimator;

public:
    widgets::SmallLabel filterCaption{"Crossover Filter"};
    widgets::SmallLabel monoCaption{"Mono"};
    widgets::SmallLabel frequencyCaption{"X Freq."};
    widgets::SmallLabel lowCaption{"LP Level"};
    widgets::SmallLabel highCaption{"HP Level"};
    widgets::SmallLabel correlationCaption{"Bass Phase\nCorrelation"};
    widgets::LabeledOnOffButton monoSwitch;
    widgets::TextBoxSlider frequencyBox;
    widgets::TextBoxSlider lowBox;
    widgets::TextBoxSlider highBox;
    widgets::ModulationSlider frequencyBar;
    widgets::ModulationSlider lowBar;
    widgets::ModulationSlider highBar;
    BassPhaseCorrelationComponent correlationMeter;
    CrossFilterGraph graph;

private:
    // Last: its handlers refer to the controls above.
    EffectPanelBinding binding;
};
} // namespace linqora::solvenarfx
