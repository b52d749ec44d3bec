#pragma once

// One of the Brennic's two external audio inputs as the FX track sees it: how
// much of it goes to the chorus, the delay and the reverb (a cone, rings and a
// cube), its volume (a fader) and its place in the stereo field (a bipolar
// knob). The FX tab makes one per input and binds it once with
// setParameterIds; until then it writes and watches nothing. A right press on
// a send, the fader or the pan knob opens that parameter's modulation menu.
// Message thread only.

#include "editor/widgets/BaseKnob.h"
#include "editor/widgets/DrawnSliders.h"
#include "editor/widgets/Labels.h"
#include "editor/widgets/VerticalSlider.h"
#include "models/brennic/editor/panels/FxPanel.h"
#include "models/brennic/widgets/ConeSlider.h"

namespace linqora::brennic
{
class ChannelInPanel : public FxPanel
{
public:
    static constexpr int kSendHeight = 57;
    static constexpr int kPanHeight = 54;

    explicit ChannelInPanel(BrennicAudioProcessor& processor);

    // The input's five parameters ("FX_ExtIn1ChorusSend" .. or the "FX_ExtIn2"
    // ones).
    void setParameterIds(const juce::Identifier& chorusSend, const juce::Identifier& delaySend,
                         const juce::Identifier& reverbSend, const juce::Identifier& level,
                         const juce::Identifier& pan);

    void resized() override;

    ConeSlider chorusSend;
    widgets::CircleSlider delaySend;
    widgets::CubeSlider reverbSend;
    widgets::VerticalSlider volume;
    widgets::SmallLabel chorusCaption{"Chorus"}, delayCaption{"Delay"}, reverbCaption{"Reverb"}, panCaption{"Pan"};
    widgets::DuodirectionalKnob panKnob{"Pan"};

private:
    juce::Identifier chorusSendId, delaySendId, reverbSendId, levelId, panId;
};
} // namespace linqora::brennic
