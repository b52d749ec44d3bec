#pragma once

// The WAVEFORM section of the Solvenar's preset editor: the unit's audio
// (input grey, output in the panel's colour) and its modulation signals
// (envelope, follower, LFO, trigger) scrolling live on a ScrollingAudioDisplay,
// with a channel selector ("L+R", "L", "R"), a speed selector ("Fast",
// "Medium", "Slow"), a toggle per modulation trace and "Freeze". The choices
// live in the plug-in state under their own keys ("Freeze" is not kept) and
// the panel follows them when they change there (the shared waveform panel
// base); this class gives the Solvenar's buttons, traces and layout.
//
// Threads: message thread.

#include "models/solvenar/editor/shared/WaveformPanelBase.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <array>
#include <memory>

namespace linqora::solvenar
{
class SolvenarAudioProcessor;

class WaveformPanel : public WaveformPanelBase
{
public:
    static constexpr int kButtonColourId = 0x300002;
    static constexpr int kButtonTextColourId = 0x300003;
    static constexpr juce::uint32 kEnvelopeColour = 0xffeb9f6a;
    static constexpr juce::uint32 kFollowerColour = 0xff2dbce6;
    static constexpr juce::uint32 kLfoColour = 0xff9b85cb;
    static constexpr juce::uint32 kTriggerColour = 0xff2dbc95;
    static constexpr juce::uint32 kFreezeColour = 0xffef9dcc;
    static constexpr int kControlRate = 1500;

    // A toggling button with a hue, filled in its colour (faint while off)
    // under its centred name.
    class SimpleButton : public juce::Button, public widgets::HasHue
    {
    public:
        explicit SimpleButton(const juce::String& name);
        void paintButton(juce::Graphics& g, bool highlighted, bool down) override;
    };

    // Three buttons side by side, about a third of the width each.
    class SelectorRow : public WaveformSelectorBase
    {
    public:
        SelectorRow(int radioGroup, std::initializer_list<const char*> texts);
        void resized() override;
    };
    class ChannelSelector : public SelectorRow
    {
    public:
        ChannelSelector();
    };
    class SpeedSelector : public SelectorRow
    {
    public:
        SpeedSelector();
    };

    enum Toggle
    {
        envelopeToggle,
        followerToggle,
        lfoToggle,
        triggerToggle,
        freezeToggle,
        numToggles
    };

    // The nine generators, in the order they are subscribed.
    struct Generators
    {
        std::shared_ptr<AudioPathGenerator> input0, output0, input1, output1;
        std::shared_ptr<UnipolarPathGenerator> envelope;
        std::shared_ptr<EnvFollowerPathGenerator> follower0, follower1;
        std::shared_ptr<BipolarPathGenerator> lfo;
        std::shared_ptr<UnipolarPathGenerator> trigger;
    };

    explicit WaveformPanel(SolvenarAudioProcessor& processor);

    void paint(juce::Graphics&) override {}
    void resized() override;

    ChannelSelector& getChannelSelector() noexcept { return channelSelector; }
    SpeedSelector& getSpeedSelector() noexcept { return speedSelector; }
    SimpleButton& getToggle(Toggle toggle) noexcept { return *toggles[static_cast<size_t>(toggle)]; }
    const Generators& getGenerators() const noexcept { return generators; }

private:
    Generators generators;
    ChannelSelector channelSelector;
    SpeedSelector speedSelector;
    std::array<std::unique_ptr<SimpleButton>, numToggles> toggles;

    JUCE_DECLARE_NON_COPYABLE(WaveformPanel)
};
} // namespace linqora::solvenar
