#pragma once

// The drive block's multimode filter: type and bypass (one word: the type in
// the upper bits, bit 0 set while the filter runs), frequency and resonance
// in value boxes and on the response graph's point, the envelope and LFO
// depths of the frequency, the frequency offset between the channels and the
// gain into the filter. The section keeps its own colours: hue 11 while the
// filter runs, grey (hue 9) with a flat, disabled graph while bypassed; a hue
// from its owner changes nothing.
//
// Threads: message thread only.

#include "models/solvenarfx/editor/EffectPanelBinding.h"

#include "models/solvenar/editor/shared/ParameterRanges.h"
#include "models/solvenar/editor/shared/SolvenarEditorModel.h"

#include "editor/widgets/ActionButton.h"
#include "editor/widgets/FilterComponents.h"
#include "editor/widgets/KnobVariants.h"
#include "editor/widgets/Labels.h"
#include "editor/widgets/Panel.h"
#include "editor/widgets/Selectors.h"
#include "editor/widgets/TextBoxSliders.h"
#include "foundation/SafeChangeBroadcaster.h"

#include <array>

namespace linqora::solvenarfx
{
class FilterPanel : public vostrel::Panel, public foundation::SafeChangeListener
{
public:
    static constexpr int kActiveHue = 11;
    static constexpr int kBypassedHue = 9;
    static constexpr int kBypassedButtonHue = 0;
    // The graph's flat curve.
    static constexpr int kBypassedType = 7;
    static constexpr int kKnobBackgroundColourId = 0x2000005;

    explicit FilterPanel(SolvenarAudioProcessor& processor);
    ~FilterPanel() override;

    // The section sets its own hues.
    void setHue(int) override {}
    // Graph, hues and colours from the filter state.
    void updateFilterDisplay();
    const solvenar::FilterMode& getFilterState() const noexcept { return state; }

    EffectPanelBinding& getBinding() noexcept { return binding; }
    void changeListenerCallback(foundation::SafeChangeBroadcaster* source) override;
    void paint(juce::Graphics& g) override;
    void resized() override;

    widgets::SmallLabel heading{"Multimode Filter"};
    widgets::SmallLabel resonanceCaption{"Resonance"};
    widgets::SmallLabel frequencyCaption{"Frequency"};
    widgets::SmallLabel envDepthCaption{"Env. Depth"};
    widgets::SmallLabel lfoDepthCaption{"LFO Depth"};
    widgets::SmallLabel freqPanCaption{"Freq. Pan"};
    widgets::SmallLabel dirtCaption{"Dirt"};
    vostrel::SelectFilterType typeSelector;
    widgets::HighResultionTextBoxSlider resonanceBox;
    widgets::ModulationSlider resonanceBar;
    widgets::HighResultionTextBoxSlider frequencyBox;
    widgets::ModulationSlider frequencyBar;
    widgets::HighResultionTextBoxSlider envDepthBox;
    widgets::ModulationSlider envDepthBar;
    widgets::HighResultionTextBoxSlider lfoDepthBox;
    widgets::ModulationSlider lfoDepthBar;
    solvenar::SolvenarBidirectionalHighResKnob freqPanKnob{"Freq. Pan"};
    widgets::ColorfulActionButton bypassButton{"OFF", juce::translate("Toggle filter bypass.")};
    widgets::UnidirectionalKnob dirtKnob{"Dirt"};
    vostrel::MultimodeFilterComponent graph;

private:
    void showFromData(const juce::Identifier& id, int raw);
    void writeMode();

    solvenar::FilterMode state;
    // Last: its handlers refer to the controls above.
    EffectPanelBinding binding;
};
} // namespace linqora::solvenarfx
