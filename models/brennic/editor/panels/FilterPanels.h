#pragma once

// The two filters of a Brennic track's sound. Filter 1 is the four-pole
// low-pass ladder (frequency, resonance, overdrive, keytrack, envelope depth
// and the resonance boost switch), filter 2 the two-pole multimode filter
// (frequency, resonance, keytrack, envelope depth and its type). Each panel
// draws its filter's response; dragging the graph's point moves frequency
// and resonance together.
//
// Knobs write the sound's 16-bit words: a plain knob x << 8, a bipolar one
// (x + 64) << 8, the frequency its high-resolution value itself (an 8.8
// number of steps); values from the sound come back the same way and write
// nothing. Nothing is written before bindParameters. Message thread only.

#include "editor/widgets/BaseKnob.h"
#include "editor/widgets/FilterComponents.h"
#include "editor/widgets/KnobVariants.h"
#include "editor/widgets/LabeledOnOffButton.h"
#include "editor/widgets/Labels.h"
#include "editor/widgets/Selectors.h"
#include "models/brennic/editor/panels/ControlFactories.h"
#include "models/brennic/editor/panels/SoundPanel.h"
#include "models/brennic/widgets/FourPoleFilterComponent.h"

namespace linqora::brennic
{
namespace Brennic
{
class Sound;
}

// What both filter panels share: the frequency and resonance knobs and
// their graph.
class FilterPanel : public SoundPanel
{
public:
    static constexpr int kSources = 0x3E00;
    static constexpr double kFrequencyTop = 32767.0;

    widgets::SmallLabel frequencyCaption{"Frequency"}, resonanceCaption{"Resonance"}, keytrackCaption{"Keytrack"},
        envDepthCaption{"Env. Depth"};
    widgets::UniHighResKnob frequencyKnob{"Frequency"};
    widgets::UnidirectionalKnob resonanceKnob{"Resonance"};
    widgets::DuodirectionalKnob keytrackKnob{"Keytrack"}, envDepthKnob{"Env. Depth"};

protected:
    FilterPanel(BrennicAudioProcessor& processor, Brennic::Sound& sound);

    // The knobs both filters have: resonance and frequency move the graph
    // too; keytrack and envelope depth are bipolar.
    template <typename Graph>
    void bindKnobs(Graph& graph)
    {
        setOnValueChanged(resonanceKnob, this, resonanceId,
                          [&graph](double x) { graph.setResonance(static_cast<float>(x)); });
        setOnValueChangedHighRes(frequencyKnob, this, frequencyId,
                                 [&graph](double x) { graph.setFrequency(static_cast<float>(x)); });
        const auto none = [](double) {};
        setOnValueChangedBipolar(keytrackKnob, this, keytrackId, none);
        setOnValueChangedBipolar(envDepthKnob, this, envDepthId, none);
    }

    // The frequency knob showing a stored frequency.
    void showFrequency(double value);
    // The graph's point dragged: frequency and resonance written.
    void takeGraphDrag(float frequency, float resonance);

    juce::Identifier frequencyId, resonanceId, keytrackId, envDepthId;
};

class Filter1Panel : public FilterPanel
{
public:
    Filter1Panel(BrennicAudioProcessor& processor, Brennic::Sound& sound);
    ~Filter1Panel() override;

    void bindParameters();

    void valueChanged(editor_core::MachineDataObject* source, const juce::Identifier& id, int value) override;
    void changeListenerCallback(foundation::SafeChangeBroadcaster* source) override;
    void resized() override;
    void paint(juce::Graphics& g) override;

    widgets::SmallLabel overdriveCaption{"Overdrive"};
    widgets::DuodirectionalKnob overdriveKnob{"Overdrive"};
    widgets::LabeledOnOffButton boostButton{"Res. Boost"};
    vostrel::FourPoleFilterComponent graph;

private:
    juce::Identifier overdriveId, boostId;
};

class Filter2Panel : public FilterPanel
{
public:
    Filter2Panel(BrennicAudioProcessor& processor, Brennic::Sound& sound);
    ~Filter2Panel() override;

    void bindParameters();

    void valueChanged(editor_core::MachineDataObject* source, const juce::Identifier& id, int value) override;
    void changeListenerCallback(foundation::SafeChangeBroadcaster* source) override;
    void resized() override;
    void paint(juce::Graphics& g) override;

    // Two-pole low-pass, one-pole low-, band- and high-pass, two-pole
    // high-pass, one-pole band stop and peak.
    vostrel::SelectFilterType typeSelector{{0, 1, 2, 3, 4, 5, 6}};
    vostrel::MultimodeFilterComponent graph;

private:
    juce::Identifier typeId;
};
} // namespace linqora::brennic
