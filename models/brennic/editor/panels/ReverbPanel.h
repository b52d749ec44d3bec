#pragma once

// The FX track's reverb: pre-delay, decay time, the shelving filter in the
// reverb's feedback (frequency and gain), the high-pass and low-pass filtering
// of its input and its output volume. A graph shows the decay and flashes
// when it changes; the shelving graph and the input-filter graph show the
// filters and the user drags them: the shelf's dot carries the frequency and
// the gain, the band's lower edge the high-pass and its width (at most 127)
// the low-pass. The FX tab binds it with bindParameters right after making
// it. Message thread only.

#include "editor/widgets/BaseKnob.h"
#include "editor/widgets/FilterGraph.h"
#include "editor/widgets/KnobVariants.h"
#include "editor/widgets/Labels.h"
#include "editor/widgets/VerticalSlider.h"
#include "models/brennic/editor/panels/FxPanel.h"
#include "models/brennic/widgets/EffectGraphs.h"

namespace linqora::brennic
{
class ReverbPanel : public FxPanel
{
public:
    static constexpr int kCaptionHeight = 16;
    static constexpr int kKnobHeight = 54;
    // The longest decay, which lasts for ever.
    static constexpr int kInfiniteDecay = 128;
    // The hue the panel has until the tab gives it its own.
    static constexpr int kOwnHue = 7;
    static constexpr int kDecayGraphHue = 9;

    explicit ReverbPanel(BrennicAudioProcessor& processor);
    ~ReverbPanel() override;

    // The reverb's seven parameters of the FX data object.
    void bindParameters();

    void changeListenerCallback(foundation::SafeChangeBroadcaster* source) override;
    void timerCallback() override;
    void paint(juce::Graphics& g) override;
    void resized() override;

    // "Infinite" for the longest decay, else the whole number.
    static juce::String decayText(double value);

    widgets::SmallLabel predelayCaption{"Predelay"}, frequencyCaption{"Frequency"}, gainCaption{"Gain"},
        hpCaption{"HP Filter"}, lpCaption{"LP Filter"}, decayCaption{"Decay"};
    widgets::UnidirectionalKnob predelayKnob{"Predelay"}, frequencyKnob{"Frequency"}, gainKnob{"Gain"},
        hpKnob{"HP Filter"}, lpKnob{"LP Filter"};
    widgets::VerticalSlider volume;
    widgets::ListKnob decayKnob;
    ReverbDecayGraph decayGraph;
    widgets::BPFilter filterGraph;
    widgets::ShelvingFilter shelvingGraph;

private:
    void showDecay(int decay);
    void showFrequency(int frequency);
    void showGain(int gain);
    void showHighPass(int position);
    void showLowPass(int width);

    juce::Identifier predelayId, decayId, frequencyId, gainId, hpId, lpId, volumeId;
};
} // namespace linqora::brennic
