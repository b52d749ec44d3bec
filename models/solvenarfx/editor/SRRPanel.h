#pragma once

// The Bits block's content: sample-rate reduction, bit reduction (shown in
// bits), the "DJ" filter after both (low-pass below the centre, high-pass
// above it) and the mix. The filter's band is drawn on a graph that the user
// drags sideways, one step per pixel.
//
// Threads: message thread only.

#include "models/solvenarfx/editor/EffectPanelBinding.h"

#include "editor/widgets/FilterGraph.h"
#include "editor/widgets/HasHue.h"
#include "editor/widgets/KnobVariants.h"
#include "editor/widgets/Labels.h"
#include "editor/widgets/QuickModal.h"

namespace linqora::solvenarfx
{
// The bits a bit-reduction step leaves, as the unit shows them: "16.0" at 0
// down to "2.00" at 127 (values outside are clamped).
juce::String bitReductionToText(double value);

class SRRPanel : public juce::Component, public widgets::HasHue
{
public:
    static constexpr int kBitSteps = 127;

    explicit SRRPanel(SolvenarAudioProcessor& processor);
    ~SRRPanel() override;

    // The knobs and the graph in the block's hue; the connector in its dark shade.
    void setHue(int newHue) override;
    // The band for a filter knob value (-64..63).
    void showFilter(int knobValue);

    EffectPanelBinding& getBinding() noexcept { return binding; }
    void resized() override;

    widgets::SmallLabel srrCaption{"SRR"};
    widgets::SmallLabel brCaption{"Bit Redux"};
    widgets::SmallLabel filterCaption{"Frequency"};
    widgets::SmallLabel mixCaption{"Mix"};
    widgets::SmallLabel graphCaption{"DJ Filter"};
    widgets::UnidirectionalKnob srrKnob{"SRR"};
    widgets::ListKnob brKnob;
    widgets::DuodirectionalKnob filterKnob{"Filter"};
    widgets::UnidirectionalKnob mixKnob{"Mix"};
    widgets::BPFilter graph;
    widgets::RectangleWidget connector;

    // A left press inside the graph starts a drag of the filter value from
    // where the knob stands; right presses belong to the parameter menu.
    struct GraphDrag : juce::MouseListener
    {
        explicit GraphDrag(SRRPanel& owner) : panel(owner) {}
        void mouseDown(const juce::MouseEvent& e) override;
        void mouseDrag(const juce::MouseEvent& e) override;
        void mouseUp(const juce::MouseEvent& e) override;

        SRRPanel& panel;
        int start = 0;
        bool dragging = false;
    };
    GraphDrag drag{*this};

private:
    void showFromData(const juce::Identifier& id, int raw);

    // Last: its handlers refer to the controls above.
    EffectPanelBinding binding;
};
} // namespace linqora::solvenarfx
