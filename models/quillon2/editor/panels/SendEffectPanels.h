#pragma once

// The three send effects of the unit, each a panel of its graphs and the
// controls of its parameters: the chorus (speed, depth and width with its
// graph, the high cut with its graph, the sends on to delay and reverb), the
// delay (its ring picture over time, ping-pong, width and feedback, the
// feedback path's band, the send on to the reverb) and the reverb (its decay
// picture, the feedback shelf and the input band). Each is made without
// parameters and bound once afterwards. A control and a graph that show one
// value are bound to one handle. Unlike the other panels they fill only their
// graph areas and columns, so the section behind them shows between.
// Message thread only.

#include "models/quillon2/editor/adapters/BindingRecipes.h"
#include "models/quillon2/editor/adapters/TextBoxModSlider.h"
#include "models/quillon2/editor/adapters/PanelBase.h"

#include "models/brennic/widgets/EffectGraphs.h"

#include "editor/widgets/DelayRingGraph.h"
#include "editor/widgets/DrawnSliders.h"
#include "editor/widgets/FilterGraph.h"
#include "editor/widgets/KnobVariants.h"
#include "editor/widgets/LabeledOnOffButton.h"
#include "editor/widgets/Labels.h"
#include "editor/widgets/Panel.h"
#include "editor/widgets/QuickModal.h"
#include "editor/widgets/ReverbDecayKnob.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <array>
#include <memory>

namespace linqora::quillon2::gui_widgets
{
using SharedParameter = std::shared_ptr<GuiParameterIfc>;

class DuruzivovChorusPanel : public vostrel::Panel
{
public:
    // The graph areas keep the chorus colour whatever hue the panel has.
    static constexpr int kGraphAreaHue = 12;
    static constexpr int kGraphInset = 20;

    DuruzivovChorusPanel();

    void bindParameters(SharedParameter speed, SharedParameter depth, SharedParameter width,
                        SharedParameter highPass, SharedParameter delaySend, SharedParameter reverbSend,
                        SharedParameter mixVolume);

    void setHue(int newHue) override;
    void paint(juce::Graphics& g) override;
    void resized() override;

    widgets::SmallLabel chorusWidthTitle{"Chorus Width"};
    widgets::SmallLabel speedLabel{"Speed"};
    widgets::SmallLabel depthLabel{"Depth"};
    widgets::SmallLabel widthLabel{"Width"};
    widgets::SmallLabel highPassLabel{"HP Filter"};
    widgets::SmallLabel highPassTitle{"High-Pass Filter"};
    widgets::SmallLabel delayLabel{"Delay"};
    widgets::SmallLabel reverbLabel{"Reverb"};
    widgets::SmallLabel volumeLabel{"Volume"};
    Adaptable<widgets::UniversalKnob> speedKnob;
    Adaptable<widgets::UniversalKnob> depthKnob;
    Adaptable<widgets::UniversalKnob> widthKnob;
    Adaptable<widgets::UniversalKnob> highPassKnob;
    Adaptable<brennic::ChorusGraph> chorusGraph;
    Adaptable<widgets::CircleSlider> delaySendSlider;
    Adaptable<widgets::CubeSlider> reverbSendSlider;
    Adaptable<widgets::UniversalKnob> volumeKnob;
    Adaptable<widgets::HPFilter> highPassGraph;
    widgets::RectangleWidget widthLine;
    widgets::RectangleWidget highPassLine;
    juce::Rectangle<int> chorusGraphArea;
    juce::Rectangle<int> highPassGraphArea;
};

class DezoruzodDelayPanel : public vostrel::Panel
{
public:
    static constexpr int kSendColumnWidth = 77;
    // The band of the feedback path starts this wide, until its parameters
    // place it.
    static constexpr int kInitialBandWidth = 128;

    DezoruzodDelayPanel();

    void bindParameters(SharedParameter time, SharedParameter feedback, SharedParameter highPass,
                        SharedParameter lowPass, SharedParameter stereoWidth, SharedParameter mode,
                        SharedParameter reverbSend, SharedParameter mixLevel);

    void setHue(int newHue) override;
    void paint(juce::Graphics& g) override;
    void resized() override;

    widgets::SmallLabel timeLabel{"Time"};
    widgets::SmallLabel pingPongLabel{"Pingpong"};
    widgets::SmallLabel stereoWidthLabel{"Stereo Width"};
    widgets::SmallLabel feedbackLabel{"Feedback"};
    widgets::SmallLabel highPassLabel{"HP Filter"};
    widgets::SmallLabel lowPassLabel{"LP Filter"};
    widgets::SmallLabel volumeLabel{"Volume"};
    widgets::SmallLabel reverbLabel{"Reverb"};
    widgets::SmallLabel feedbackFilterTitle{"Feedback Filter"};
    Adaptable<widgets::DelayRingGraph> ringGraph;
    juce::Rectangle<int> delayColumn;
    Adaptable<widgets::BPFilter> feedbackFilterGraph;
    juce::Rectangle<int> feedbackFilterColumn;
    Adaptable<TextBoxModSlider> timeSlider;
    Adaptable<widgets::LabeledOnOffButton> pingPongSwitch;
    Adaptable<TextBoxModSlider> stereoWidthSlider;
    Adaptable<TextBoxModSlider> feedbackSlider;
    Adaptable<TextBoxModSlider> highPassSlider;
    Adaptable<TextBoxModSlider> lowPassSlider;
    Adaptable<widgets::CubeSlider> reverbSendSlider;
    Adaptable<widgets::UniversalKnob> volumeKnob;
};

class ZuvadidarReverbPanel : public vostrel::Panel
{
public:
    static constexpr int kVolumeColumnWidth = 77;
    static constexpr int kInitialBandWidth = 128;

    ZuvadidarReverbPanel();

    void bindParameters(SharedParameter preDelay, SharedParameter decayTime, SharedParameter shelvingFrequency,
                        SharedParameter shelvingGain, SharedParameter lowPass, SharedParameter highPass,
                        SharedParameter mixVolume);

    void setHue(int newHue) override;
    void paint(juce::Graphics& g) override;
    void resized() override;

    widgets::SmallLabel preDelayLabel{"Pre-Delay"};
    widgets::SmallLabel decayTimeLabel{"Decay Time"};
    widgets::SmallLabel frequencyLabel{"Frequency"};
    widgets::SmallLabel gainLabel{"Gain"};
    widgets::SmallLabel lowPassLabel{"LP Filter"};
    widgets::SmallLabel highPassLabel{"HP Filter"};
    widgets::SmallLabel volumeLabel{"Volume"};
    widgets::SmallLabel shelvingTitle{"Feedback Shelving"};
    widgets::SmallLabel inputFilterTitle{"Input Filtering"};
    Adaptable<TextBoxModSlider> preDelaySlider;
    Adaptable<TextBoxModSlider> decayTimeSlider;
    Adaptable<TextBoxModSlider> shelvingFrequencySlider;
    Adaptable<TextBoxModSlider> shelvingGainSlider;
    Adaptable<TextBoxModSlider> lowPassSlider;
    Adaptable<TextBoxModSlider> highPassSlider;
    Adaptable<widgets::UniversalKnob> volumeKnob;
    Adaptable<widgets::ReverbDecayKnob> decayKnob;
    Adaptable<widgets::BPFilter> inputFilterGraph;
    Adaptable<widgets::ShelvingFilter> shelvingGraph;

private:
    // The three graph columns and the volume column, as laid out and painted.
    std::array<juce::Rectangle<int>, 4> columns() const;
};
} // namespace linqora::quillon2::gui_widgets
