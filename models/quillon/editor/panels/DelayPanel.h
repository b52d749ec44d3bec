#pragma once

// The FX track's delay: time in 128th notes, feedback, high- and low-pass
// filtering, stereo width, ping-pong, the send into the reverb and the mix
// volume, with the ring picture of the echoes drawn from time, feedback,
// width and ping-pong. Two filter graphs follow the high- and low-pass values
// but are given no room. The captions turn dark on light while the project's
// global delay settings are in force. Nothing is written before
// listenToParameters. Message thread only.

#include "editor/components/panels/GlobalMode.h"
#include "editor/widgets/DelayRingGraph.h"
#include "editor/widgets/DrawnSliders.h"
#include "editor/widgets/FilterGraph.h"
#include "editor/widgets/KnobVariants.h"
#include "editor/widgets/LabeledOnOffButton.h"
#include "editor/widgets/Labels.h"
#include "models/quillon/editor/panels/QuillonPanel.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <array>
#include <vector>

namespace linqora::quillon
{
namespace Quillon
{
class Fx;
}

class DelayPanel : public QuillonPanel
{
public:
    enum Slot : size_t
    {
        time,
        feedback,
        hpFilter,
        lpFilter,
        width,
        pingPong,
        reverbSend,
        volume,
        slotCount
    };

    // The ring graph as a picture only: the knobs set it, a drag on it moves
    // nothing (the shared graph's own drag would change the picture without
    // the parameters).
    class RingPicture : public widgets::DelayRingGraph
    {
    public:
        void mouseDown(const juce::MouseEvent&) override {}
        void mouseDrag(const juce::MouseEvent&) override {}
    };

    // The delay time's knob runs one above the stored value, 1..128 in 8.8.
    static constexpr int kTimeOffset = 256;
    // The width knob is the stored value about its centre.
    static constexpr int kWidthCentre = 16384;

    DelayPanel(QuillonAudioProcessor& processor, Quillon::Fx& fx, int track);
    ~DelayPanel() override;

    void listenToParameters();

    void paint(juce::Graphics& g) override;
    void resized() override;
    void valueChanged(editor_core::MachineDataObject* source, const juce::Identifier& id, int value) override;
    void changeListenerCallback(foundation::SafeChangeBroadcaster* source) override;

    const juce::Identifier& getId(Slot slot) const { return ids[slot]; }
    bool isInGlobalMode() const noexcept { return globalMode; }
    std::vector<juce::Component*> captions();

    RingPicture ringGraph;
    widgets::HPFilter hpGraph;
    widgets::LPFilter lpGraph;
    widgets::SmallLabel timeCaption{"Delay Time"}, hpCaption{"HP Filter"}, lpCaption{"LP Filter"},
        feedbackCaption{"Feedback"}, widthCaption{"Stereo Width"}, pingPongCaption{"Pingpong"},
        volumeCaption{"Mix Volume"}, reverbCaption{"Reverb"};
    widgets::UniHighResKnob timeKnob{"Delay Time"};
    widgets::UniHighResKnob hpKnob{"HP Filter"};
    widgets::UniHighResKnob lpKnob{"LP Filter"};
    widgets::ListKnob feedbackKnob;
    widgets::UniHighResKnob widthKnob{"Stereo Width"};
    widgets::LabeledOnOffButton pingPongButton{{}};
    widgets::UniHighResKnob volumeKnob{"Mix Volume"};
    widgets::CubeSlider reverbSlider{1};

private:
    void onTimerTick() override;
    void showPingPong(bool on);
    void showGlobalMode(int mask);

    std::array<juce::Identifier, slotCount> ids;
    bool globalMode = false;
    editor_components::GlobalModeWatcher globalModeWatcher;
};
} // namespace linqora::quillon
