#pragma once

// The drive block's equalizer section: low and high controls on bipolar
// knobs over the curve of the equalizer, which depends on the drive circuit
// chosen in the character section. Knobs and curve start in hue 10, the drive
// block's hue replaces it; the plate behind caption and curve keeps hue 10.
//
// Threads: message thread only.

#include "models/solvenarfx/editor/EffectPanelBinding.h"

#include "models/solvenar/editor/shared/EqualizerGraph.h"
#include "models/solvenar/editor/shared/ParameterRanges.h"

#include "editor/widgets/Labels.h"
#include "editor/widgets/Panel.h"

namespace linqora::solvenarfx
{
class EqualizerPanel : public vostrel::Panel
{
public:
    static constexpr int kSectionHue = 10;
    // The curve's flat word.
    static constexpr int kFlat = 16384;

    explicit EqualizerPanel(SolvenarAudioProcessor& processor);

    EffectPanelBinding& getBinding() noexcept { return binding; }
    void paint(juce::Graphics& g) override;
    void resized() override;

    widgets::SmallLabel heading{"Equalizer"};
    widgets::SmallLabel lowCaption{"Low"};
    widgets::SmallLabel highCaption{"High"};
    solvenar::SolvenarBidirectionalHighResKnob lowKnob{"Low"};
    solvenar::SolvenarBidirectionalHighResKnob highKnob{"High"};
    solvenar::EqualizerGraph graph;

private:
    void showFromData(const juce::Identifier& id, int raw);

    // Last: its handlers refer to the controls above.
    EffectPanelBinding binding;
};
} // namespace linqora::solvenarfx
