#pragma once

// The Warble block's content: depth, speed, stereo width and mix of the
// tape-wobble effect, its band filter (base frequency and width, in value
// boxes and on a band graph the user drags) and the added noise with its
// level and high-pass filter. The boxes take their wide bracketed form once
// the block gives the panel its hue.
//
// Threads: message thread only.

#include "models/solvenarfx/editor/EffectPanelBinding.h"

#include "editor/widgets/FilterGraph.h"
#include "editor/widgets/HasHue.h"
#include "editor/widgets/KnobVariants.h"
#include "editor/widgets/Labels.h"
#include "editor/widgets/TextBoxSliders.h"
#include "foundation/SafeChangeBroadcaster.h"

namespace linqora::solvenarfx
{
class WarblePanel : public juce::Component,
                    public widgets::HasHue,
                    public juce::Timer,
                    public foundation::SafeChangeListener
{
public:
    static constexpr int kFilterHue = 11;
    static constexpr juce::uint32 kSeparatorColour = 0x2BF0F0F0;

    explicit WarblePanel(SolvenarAudioProcessor& processor);
    ~WarblePanel() override;

    void setHue(int newHue) override;
    EffectPanelBinding& getBinding() noexcept { return binding; }
    void changeListenerCallback(foundation::SafeChangeBroadcaster* source) override;
    void timerCallback() override;
    void paint(juce::Graphics& g) override;
    void resized() override;

private:
    SolvenarAudioProcessor& processor;

public:
    widgets::SmallLabel depthCaption{"Depth"};
    widgets::SmallLabel speedCaption{"Speed"};
    widgets::SmallLabel filterCaption{"Base/Width Filter"};
    widgets::SmallLabel stereoCaption{"Stereo"};
    widgets::SmallLabel mixCaption{"Mix"};
    widgets::SmallLabel noiseLevelCaption{"Noise Level"};
    widgets::SmallLabel noiseFilterCaption{"Noise Filter"};
    widgets::SmallLabel baseCaption{"Base"};
    widgets::SmallLabel widthCaption{"Width"};
    widgets::UnidirectionalKnob depthKnob{"Depth"};
    widgets::UnidirectionalKnob speedKnob{"Speed"};
    widgets::BPFilter graph;
    widgets::UnidirectionalKnob stereoKnob{"Stereo"};
    widgets::UnidirectionalKnob mixKnob{"Mix"};
    widgets::UnidirectionalKnob noiseLevelKnob{"Noise Level"};
    widgets::UnidirectionalKnob noiseHpKnob{"Noise High Pass Filter"};
    widgets::TextBoxSlider baseBox;
    widgets::TextBoxSlider widthBox;
    widgets::ModulationSlider baseBar;
    widgets::ModulationSlider widthBar;

private:
    void showFromData(const juce::Identifier& id, int raw);
    void showWidth(int width);

    // Last: its handlers refer to the controls above.
    EffectPanelBinding binding;
};
} // namespace linqora::solvenarfx
