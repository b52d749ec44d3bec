#pragma once

// The FX track's reverb: pre-delay, decay time (the cube knob, 128 an
// endless decay), the feedback shelving filter (frequency and gain, also the
// shelf graph's dot), the input's high- and low-pass filtering (also the band
// graph's edges), the mix volume, and whether the reverb sits before or after
// the compressor. The captions turn dark on light while the project's global
// reverb settings are in force. Nothing is written before
// listenToParameters. Message thread only.

#include "editor/components/header/SmallControls.h"
#include "editor/components/panels/GlobalMode.h"
#include "editor/widgets/FilterGraph.h"
#include "editor/widgets/KnobVariants.h"
#include "editor/widgets/Labels.h"
#include "editor/widgets/ReverbDecayKnob.h"
#include "models/quillon/editor/panels/QuillonPanel.h"
#include "models/torvasse/editor/widgets/Selectors.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <array>
#include <vector>

namespace linqora::quillon
{
namespace Quillon
{
class Fx;
}

class ReverbPanel : public QuillonPanel
{
public:
    enum Slot : size_t
    {
        preDelay,
        decayTime,
        shelvingFrequency,
        shelvingGain,
        lpFilter,
        hpFilter,
        volume,
        slotCount
    };

    // The decay knob's positions 1..128 stand for the stored 0..127; 128 is
    // an endless decay.
    static constexpr int kEndlessDecay = 128;

    ReverbPanel(QuillonAudioProcessor& processor, Quillon::Fx& fx, int track);
    ~ReverbPanel() override;

    void listenToParameters();

    void paint(juce::Graphics& g) override;
    void resized() override;
    void valueChanged(editor_core::MachineDataObject* source, const juce::Identifier& id, int value) override;
    void changeListenerCallback(foundation::SafeChangeBroadcaster* source) override;

    const juce::Identifier& getId(Slot slot) const { return ids[slot]; }
    bool isInGlobalMode() const noexcept { return globalMode; }
    std::vector<juce::Component*> captions();

    widgets::SmallLabel preDelayCaption{"Pre-Delay"}, decayCaption{"Decay Time"}, frequencyCaption{"Frequency"},
        gainCaption{"Gain"}, lpCaption{"LP Filter"}, hpCaption{"HP Filter"}, volumeCaption{"Mix Volume"},
        prePostCaption{"Compressor"};
    widgets::UniHighResKnob preDelayKnob{"Pre-Delay"};
    widgets::UniHighResKnob frequencyKnob{"Frequency"};
    widgets::UniHighResKnob gainKnob{"Gain"};
    widgets::UniHighResKnob lpKnob{"LP Filter"};
    widgets::UniHighResKnob hpKnob{"HP Filter"};
    widgets::UniHighResKnob volumeKnob{"Mix Volume"};
    widgets::ReverbDecayKnob decayKnob;
    widgets::BPFilter inputGraph;
    widgets::ShelvingFilter shelvingGraph;
    torvasse::PrePostSelector prePostSelector;
    editor_components::TitleWithLine shelvingTitle{"FEEDBACK SHELVING"};
    editor_components::TitleWithLine inputTitle{"INPUT FILTERING"};

private:
    void onTimerTick() override;
    void showGlobalMode(int mask);

    std::array<juce::Identifier, slotCount> ids;
    bool globalMode = false;
    editor_components::GlobalModeWatcher globalModeWatcher;
};
} // namespace linqora::quillon
