#pragma once

// The FX track's reverb: pre-delay, decay time (with an endless setting,
// "Inf", which keeps the decay it replaced), the damping shelf's frequency
// and gain, the input's high- and low-pass filters and the volume. The
// reverb, shelf and band graphs are dragged as well as drawn.

#include "editor/widgets/BaseKnob.h"
#include "editor/widgets/FilterGraph.h"
#include "editor/widgets/KnobVariants.h"
#include "editor/widgets/LabeledOnOffButton.h"
#include "editor/widgets/Labels.h"
#include "editor/widgets/VerticalSlider.h"
#include "models/torvasse/editor/panels/BoundPanel.h"
#include "models/torvasse/editor/widgets/FxGraphs.h"
#include "models/torvasse/model/FxDataObject.h"
#include "models/torvasse/model/data/MachineTable.h"

#include <array>

namespace linqora::torvasse
{
class ReverbPanel : public BoundPanel
{
public:
    enum Parameter : size_t
    {
        preDelay = 0,
        decayTime,
        shelvingFrequency,
        shelvingGain,
        lpFilter,
        hpFilter,
        volume,
        parameterCount
    };
    static constexpr int kEndless = 127;

    ReverbPanel(TorvasseAudioProcessor& processor, Torvasse::Fx& fx, Torvasse::trackID_t track);
    ~ReverbPanel() override;

    void bindParameters();

    void resized() override;
    void paint(juce::Graphics& g) override;
    void valueChanged(editor_core::MachineDataObject* source, const juce::Identifier& id, int value) override;
    void changeListenerCallback(foundation::SafeChangeBroadcaster* source) override;

    widgets::SmallLabel preDelayCaption{"Pre-Delay"}, decayCaption{"Decay Time"}, frequencyCaption{"Frequency"},
        gainCaption{"Gain"}, lpCaption{"LP Filter"}, hpCaption{"HP Filter"};
    widgets::UnidirectionalKnob preDelayKnob{"Pre-Delay"};
    widgets::UnidirectionalKnob frequencyKnob{"Shelving Frequency"};
    widgets::UnidirectionalKnob gainKnob{"Shelving Gain"};
    widgets::UnidirectionalKnob lpKnob{"LP Filter"};
    widgets::UnidirectionalKnob hpKnob{"HP Filter"};
    widgets::VerticalSlider volumeSlider;
    widgets::ListKnob decayKnob;
    widgets::LabeledOnOffButton infButton{"Inf"};
    widgets::BPFilter bandGraph;
    ReverbGraph reverbGraph;
    widgets::ShelvingFilter shelvingGraph;

private:
    void switchEndless();
    void showPreDelay(int value);
    void showDecay(int value);

    std::array<juce::Identifier, parameterCount> ids;
    int decay = 0;
    // What "Inf" brings back when it is switched off.
    int decayBeforeEndless = kEndless - 1;
};
} // namespace linqora::torvasse
