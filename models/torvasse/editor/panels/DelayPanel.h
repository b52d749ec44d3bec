#pragma once

// The FX track's delay: time in 128th notes, feedback, the high- and
// low-pass filters (also the two handles of the band graph), stereo width,
// overdrive, ping pong, the send into the reverb and the volume, with the
// ring graph of the echoes drawn from what is set.

#include "editor/widgets/BaseKnob.h"
#include "editor/widgets/DelayRingGraph.h"
#include "editor/widgets/FilterGraph.h"
#include "editor/widgets/KnobVariants.h"
#include "editor/widgets/LabeledOnOffButton.h"
#include "editor/widgets/Labels.h"
#include "editor/widgets/VerticalSlider.h"
#include "models/torvasse/editor/panels/BoundPanel.h"
#include "models/torvasse/model/FxDataObject.h"
#include "models/torvasse/model/data/MachineTable.h"

#include <array>

namespace linqora::torvasse
{
class DelayPanel : public BoundPanel
{
public:
    enum Parameter : size_t
    {
        time = 0,
        feedback,
        hpFilter,
        lpFilter,
        width,
        pingPong,
        reverbSend,
        volume,
        overdrive,
        parameterCount
    };

    DelayPanel(TorvasseAudioProcessor& processor, Torvasse::Fx& fx, Torvasse::trackID_t track);
    ~DelayPanel() override;

    void bindParameters();

    void resized() override;
    void paint(juce::Graphics& g) override;
    void valueChanged(editor_core::MachineDataObject* source, const juce::Identifier& id, int value) override;
    void changeListenerCallback(foundation::SafeChangeBroadcaster* source) override;

    widgets::DelayRingGraph ringGraph;
    widgets::BPFilter filterGraph;
    widgets::SmallLabel timeCaption{"Time"}, hpCaption{"HP Filter"}, lpCaption{"LP Filter"},
        overdriveCaption{"Overdrive"}, feedbackCaption{"Feedback"}, widthCaption{"Stereo Width"};
    widgets::UnidirectionalKnob timeKnob{"Time"};
    widgets::UnidirectionalKnob hpKnob{"HP Filter"};
    widgets::UnidirectionalKnob lpKnob{"LP Filter"};
    widgets::UnidirectionalKnob overdriveKnob{"Overdrive"};
    widgets::ListKnob feedbackKnob;
    widgets::DuodirectionalKnob widthKnob{"Stereo Width"};
    // Only carries the ping-pong tooltip; it takes no room.
    widgets::SmallLabel pingPongTip{{}};
    widgets::LabeledOnOffButton pingPongButton{"Ping Pong"};
    widgets::VerticalSlider reverbSlider;
    widgets::VerticalSlider volumeSlider;

private:
    void showFeedback(double value);

    std::array<juce::Identifier, parameterCount> ids;
};
} // namespace linqora::torvasse
