#pragma once

// The FX track's delay: the delay time in 128th notes of the tempo (1..128),
// the feedback (read as a percentage, 0..198), the stereo width or ping-pong,
// the overdrive, the taps' high-pass and low-pass filtering, the send to the
// reverb and the delay's output volume. A ring graph shows time, feedback,
// width and ping-pong and is dragged for time and feedback; an input-filter
// graph shows the two filters and is dragged for them. The FX tab binds it
// with bindParameters right after making it. Message thread only.

#include "editor/widgets/BaseKnob.h"
#include "editor/widgets/DelayRingGraph.h"
#include "editor/widgets/DrawnSliders.h"
#include "editor/widgets/FilterGraph.h"
#include "editor/widgets/KnobVariants.h"
#include "editor/widgets/Labels.h"
#include "editor/widgets/LabeledOnOffButton.h"
#include "editor/widgets/VerticalSlider.h"
#include "models/brennic/editor/panels/FxPanel.h"

namespace linqora::brennic
{
class DelayPanel : public FxPanel
{
public:
    static constexpr int kCaptionHeight = 16;
    static constexpr int kKnobHeight = 54;
    static constexpr int kFeedbackHeight = 56;
    static constexpr int kButtonHeight = 52;
    static constexpr int kCubeSize = 56;
    static constexpr int kCubeHeight = 58;

    explicit DelayPanel(BrennicAudioProcessor& processor);
    ~DelayPanel() override;

    // The delay's nine parameters of the FX data object.
    void bindParameters();

    void valueChanged(editor_core::MachineDataObject* source, const juce::Identifier& id, int value) override;
    void changeListenerCallback(foundation::SafeChangeBroadcaster* source) override;
    void paint(juce::Graphics& g) override;
    void resized() override;

    widgets::SmallLabel timeCaption{"Time"}, hpCaption{"HP Filter"}, lpCaption{"LP Filter"},
        overdriveCaption{"Overdrive"}, feedbackCaption{"Feedback"}, widthCaption{"Width"}, reverbCaption{"Reverb"};
    widgets::UnidirectionalKnob timeKnob{"Time"}, hpKnob{"HP Filter"}, lpKnob{"LP Filter"},
        overdriveKnob{"Overdrive"};
    widgets::ListKnob feedbackKnob;
    widgets::DuodirectionalKnob widthKnob{"Width"};
    widgets::LabeledOnOffButton pingPongButton{"Ping Pong"};
    widgets::CubeSlider reverbSend;
    widgets::VerticalSlider volume;
    widgets::BPFilter filterGraph;
    widgets::DelayRingGraph ringGraph;
    // Only a stored mode of 1 is ping-pong.
    bool pingPong = false;

private:
    void showFeedback(int shown);
    void showHighPass(int position);
    void showLowPass(int width);
    void pingPongClicked();

    juce::Identifier timeId, feedbackId, widthId, hpId, lpId, overdriveId, modeId, reverbSendId, volumeId;
};
} // namespace linqora::brennic
