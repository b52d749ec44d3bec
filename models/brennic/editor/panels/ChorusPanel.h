#pragma once

// The FX track's chorus: pre-delay, the taps' modulation speed and depth, the
// stereo width, the input's high-pass and low-pass filtering, the taps'
// feedback (bipolar), the sends to the delay and the reverb and the chorus's
// output volume. A graph shows the width, another the input filter, whose two
// handles the user drags: the high-pass follows the lower edge, the low-pass
// the band's width (at most 127). The FX tab binds it with bindParameters
// right after making it. Message thread only.

#include "editor/widgets/BaseKnob.h"
#include "editor/widgets/DrawnSliders.h"
#include "editor/widgets/FilterGraph.h"
#include "editor/widgets/Labels.h"
#include "editor/widgets/VerticalSlider.h"
#include "models/brennic/editor/panels/FxPanel.h"
#include "models/brennic/widgets/EffectGraphs.h"

namespace linqora::brennic
{
class ChorusPanel : public FxPanel
{
public:
    static constexpr int kTopRow = 78;
    static constexpr int kKnobHeight = 56;
    static constexpr int kLowerKnobHeight = 54;
    static constexpr int kCubeSize = 56;
    static constexpr int kCubeHeight = 58;

    explicit ChorusPanel(BrennicAudioProcessor& processor);
    ~ChorusPanel() override;

    // The chorus's ten parameters of the FX data object.
    void bindParameters();

    void changeListenerCallback(foundation::SafeChangeBroadcaster* source) override;
    void paint(juce::Graphics& g) override;
    void resized() override;

    widgets::SmallLabel predelayCaption{"Predelay"}, speedCaption{"Speed"}, depthCaption{"Depth"},
        widthCaption{"Width"}, hpCaption{"HP Filter"}, lpCaption{"LP Filter"}, feedbackCaption{"Feedback"},
        delayCaption{"Delay"}, reverbCaption{"Reverb"};
    widgets::UnidirectionalKnob predelayKnob{"Predelay"}, speedKnob{"Speed"}, depthKnob{"Depth"},
        widthKnob{"Width"}, hpKnob{"HP Filter"}, lpKnob{"LP Filter"};
    widgets::VerticalSlider volume;
    ChorusGraph chorusGraph;
    widgets::DuodirectionalKnob feedbackKnob{"Feedback"};
    widgets::CircleSlider delaySend;
    widgets::CubeSlider reverbSend;
    widgets::BPFilter filterGraph;

private:
    void showWidth(int width);
    void showHighPass(int position);
    void showLowPass(int width);

    juce::Identifier predelayId, speedId, depthId, widthId, hpId, lpId, feedbackId, delaySendId, reverbSendId,
        volumeId;
};
} // namespace linqora::brennic
