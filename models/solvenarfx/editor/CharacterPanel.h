#pragma once

// The drive block's first section: the drive circuit, the drive into it, the
// level of the distorted and filtered signal and the dry/wet mix. The knobs
// start in hue 13; the drive block's hue replaces it.
//
// Threads: message thread only.

#include "models/solvenarfx/editor/EffectPanelBinding.h"

#include "models/solvenar/editor/shared/ParameterRanges.h"

#include "editor/widgets/KnobVariants.h"
#include "editor/widgets/Labels.h"
#include "editor/widgets/Panel.h"

namespace linqora::solvenarfx
{
class CharacterPanel : public vostrel::Panel
{
public:
    static constexpr int kKnobHue = 13;
    static constexpr int kCircuits = 8;

    explicit CharacterPanel(SolvenarAudioProcessor& processor);

    EffectPanelBinding& getBinding() noexcept { return binding; }
    void resized() override;

    widgets::SmallLabel heading{"Character"};
    widgets::SmallLabel driveCaption{"Drive"};
    widgets::SmallLabel levelCaption{"Level"};
    widgets::SmallLabel mixCaption{"Mix"};
    widgets::UniHighResKnob driveKnob{"Drive"};
    juce::ComboBox circuitSelector;
    widgets::UniHighResKnob levelKnob{"Wet Level"};
    solvenar::SolvenarBidirectionalHighResKnob mixKnob{"Dry/Wet Mix"};

private:
    void showFromData(const juce::Identifier& id, int raw);

    // Last: its handlers refer to the controls above.
    EffectPanelBinding binding;
};

// A unit's word on a high-resolution knob: its read-out follows the dial,
// unless the user holds the knob.
template <typename Knob>
void showHighResReadout(Knob& knob, int value)
{
    if (knob.getThumbBeingDragged() >= 0)
        return;
    knob.highResValue = value;
    knob.valueChanged();
}
} // namespace linqora::solvenarfx
