#pragma once

// The COMPRESSOR block of the effect chain: threshold, attack, release,
// makeup gain, ratio, sidechain filter and mix as knobs; the transfer curve
// as a knee graph whose threshold is dragged; the sidechain filter as a band
// the panel drags sideways (the graph itself takes no mouse); and the unit's
// gain reduction on a meter.
//
// Threads: message thread; the gain reduction is an atomic the processor's
// realtime decoding writes.

#include "models/solvenarfx/editor/EffectPanelBinding.h"

#include "models/torvasse/editor/widgets/KneeGraph.h"

#include "editor/widgets/FilterGraph.h"
#include "editor/widgets/KnobVariants.h"
#include "editor/widgets/Labels.h"
#include "editor/widgets/Panel.h"
#include "editor/widgets/ReductionIndicatorComponent.h"
#include "foundation/SafeChangeBroadcaster.h"

#include <array>

namespace linqora::solvenarfx
{
// The ratio list, 1.5:1 to 20:1, and a ratio's text ("1.5", "4", "20") for a
// value truncated to its index; an empty text outside the list.
inline constexpr std::array<float, 8> kCompressorRatios{1.5f, 2.0f, 3.0f, 4.0f, 6.0f, 8.0f, 16.0f, 20.0f};
juce::String compressorRatioText(double value);

class CompressorPanel : public vostrel::Panel, public foundation::SafeChangeListener, public juce::Timer
{
public:
    explicit CompressorPanel(SolvenarAudioProcessor& processor);
    ~CompressorPanel() override;

    EffectPanelBinding& getBinding() noexcept { return binding; }
    bool isDraggingSidechain() const noexcept { return draggingSidechain; }

    // The knee graph's threshold was dragged.
    void changeListenerCallback(foundation::SafeChangeBroadcaster* source) override;
    void timerCallback() override;
    // The sidechain drag, from a left press on the sidechain graph.
    void mouseDown(const juce::MouseEvent& e) override;
    void mouseDrag(const juce::MouseEvent& e) override;
    void mouseUp(const juce::MouseEvent& e) override;
    void paint(juce::Graphics& g) override;
    void resized() override;

private:
    void showFromData(const juce::Identifier& id, int raw);
    // The band for a stored step p (64 lets everything through).
    void showSidechainBand(int p);

    SolvenarAudioProcessor& processor;
    int sidechainAtPress = 0;
    bool draggingSidechain = false;

public:
    widgets::SmallLabel attackCaption{"Attack"};
    widgets::SmallLabel releaseCaption{"Release"};
    widgets::SmallLabel gainCaption{"Gain"};
    widgets::SmallLabel mixCaption{"Mix"};
    widgets::SmallLabel ratioCaption{"Ratio"};
    widgets::SmallLabel frequencyCaption{"Frequency"};
    widgets::SmallLabel thresholdCaption{"Threshold"};
    widgets::SmallLabel sidechainCaption{"Sidechain Filter"};
    widgets::UnidirectionalKnob thresholdKnob{"Threshold"};
    widgets::UnidirectionalKnob attackKnob{"Attack"};
    widgets::UnidirectionalKnob releaseKnob{"Release"};
    widgets::ListKnob ratioKnob;
    widgets::ListKnob makeupGainKnob;
    widgets::UnidirectionalKnob mixKnob{"Mix"};
    widgets::DuodirectionalKnob sidechainKnob{"Frequency"};
    torvasse::KneeGraph kneeGraph;
    widgets::BPFilter sidechainGraph;
    widgets::ReductionIndicatorComponent reductionMeter;

private:
    // The handlers refer to these.
    const juce::Identifier thresholdId, makeupGainId, mixId, ratioId, sidechainId, attackId, releaseId;
    // Last: its handlers refer to the controls above.
    EffectPanelBinding binding;
};
} // namespace linqora::solvenarfx
