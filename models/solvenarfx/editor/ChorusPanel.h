#pragma once

// The Chorus block's content: speed, depth, stereo width and mix of the
// chorus on four knobs, and a small picture of the stereo width that follows
// the Width knob at once. The picture's plate and caption keep hue 12; the
// knobs take the block's hue.
//
// Threads: message thread only.

#include "models/solvenarfx/editor/EffectPanelBinding.h"

#include "models/brennic/widgets/EffectGraphs.h"

#include "editor/widgets/KnobVariants.h"
#include "editor/widgets/Labels.h"
#include "editor/widgets/Panel.h"
#include "editor/widgets/QuickModal.h"

namespace linqora::solvenarfx
{
class ChorusPanel : public vostrel::Panel
{
public:
    static constexpr int kPlateHue = 12;
    static constexpr int kCaptionColourId = 0x200110E;

    explicit ChorusPanel(SolvenarAudioProcessor& processor);

    EffectPanelBinding& getBinding() noexcept { return binding; }
    void paint(juce::Graphics& g) override;
    void resized() override;

    widgets::SmallLabel graphCaption{"Chorus Width"};
    widgets::SmallLabel speedCaption{"Speed"};
    widgets::SmallLabel depthCaption{"Depth"};
    widgets::SmallLabel widthCaption{"Width"};
    widgets::SmallLabel mixCaption{"Mix"};
    widgets::UniHighResKnob speedKnob{"Speed"};
    widgets::UniHighResKnob depthKnob{"Depth"};
    widgets::UnidirectionalKnob widthKnob{"Width"};
    brennic::ChorusGraph graph;
    widgets::UnidirectionalKnob mixKnob{"Mix"};
    // The line from the Width knob to its picture.
    widgets::RectangleWidget connector;

private:
    void showFromData(const juce::Identifier& id, int raw);

    // Last: its handlers refer to the controls above.
    EffectPanelBinding binding;
};
} // namespace linqora::solvenarfx
