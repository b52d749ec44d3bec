#pragma once

// The WAVEFORM section of the Solvenar's preset editor: the unit's audio
// (input grey, output in the panel's colour) and its modulation signals
// (envelope, follower, LFO, trigger) scrolling live on a ScrollingAudioDisplay,
// with a channel selector ("L+R", "L", "R"), a speed selector ("Fast",
// "Medium", "Slow"), a toggle per modulation trace and "Freeze". The choices
// live in the plug-in state under their own keys ("Freeze" is not kept) and
// the panel follows them when they change there.
//
// Threads: message thread, except the delay subscriber's delayChanged (the
// publisher's thread), which only triggers the asynchronous stream refresh.

#include "foundation/GlobalPreferencesIfc.h"
#include "foundation/SafeChangeBroadcaster.h"
#include "editor/widgets/HasHue.h"
#include "editor/widgets/Panel.h"
#include "models/solvenar/editor/shared/ScrollingAudioDisplay.h"
#include "models/solvenar/editor/shared/WaveformPathGenerators.h"
#include "models/solvenar/editor/shared/WaveformSelectors.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <array>
#include <map>
#include <memory>

namespace linqora::solvenar
{
class SolvenarAudioProcessor;
class SolvenarPluginStateBase;

class WaveformPanel : public vostrel::Panel,
                      public foundation::SafeChangeListener,
                      public juce::AsyncUpdater,
                      public foundation::GlobalPreferencesIfc::Listener
{
public:
    static constexpr int kButtonColourId = 0x300002;
    static constexpr int kButtonTextColourId = 0x300003;
    static constexpr int kBackgroundColourId = 0x2000100;
    static constexpr juce::uint32 kInputColour = 0xff444444;
    static constexpr juce::uint32 kEnvelopeColour = 0xffeb9f6a;
    static constexpr juce::uint32 kFollowerColour = 0xff2dbce6;
    static constexpr juce::uint32 kLfoColour = 0xff9b85cb;
    static constexpr juce::uint32 kTriggerColour = 0xff2dbc95;
    static constexpr juce::uint32 kFreezeColour = 0xffef9dcc;
    static constexpr int kControlRate = 1500;
    static constexpr int kLowestAudioRate = 22050;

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

    // Takes no samples; a change of the audio stream it watches triggers
    // the panel's refresh.
    class DelaySubscriber : public editor_core::SampleSubscriberIfc
    {
    public:
        explicit DelaySubscriber(juce::AsyncUpdater& refresh) : refresh(refresh) {}
        void receiveSamples(const float*, int) override {}
        void delayChanged(int) override { refresh.triggerAsyncUpdate(); }
        void reset() override {}

    private:
        juce::AsyncUpdater& refresh;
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
    ~WaveformPanel() override;

    void paint(juce::Graphics&) override {}
    void resized() override;
    void setHue(int newHue) override;
    void changeListenerCallback(foundation::SafeChangeBroadcaster* source) override;
    void handleAsyncUpdate() override;
    void globalPreferencesChanged() override { triggerAsyncUpdate(); }

    // Every generator's samples per column: 64, 256 or 1024 per 48 kHz
    // (index 0, 1, anything else) at its rate.
    void setSpeed(int index);

    ScrollingAudioDisplay& getDisplay() noexcept { return *display; }
    ChannelSelector& getChannelSelector() noexcept { return channelSelector; }
    SpeedSelector& getSpeedSelector() noexcept { return speedSelector; }
    SimpleButton& getToggle(Toggle toggle) noexcept { return *toggles[static_cast<size_t>(toggle)]; }
    const Generators& getGenerators() const noexcept { return generators; }
    // Whether the channel-1 traces were added (both main buses stereo).
    bool isStereo() const noexcept { return stereo; }

private:
    struct Trace
    {
        Toggle toggle;
        juce::Identifier key;
        bool defaultOn;
        std::vector<std::shared_ptr<WaveformPathGeneratorBase>> generators;
    };

    void showTrace(const Trace& trace, bool on);
    void updateToggleHue(Toggle toggle, const WaveformPathGeneratorBase& generator);
    void applyPathColour(WaveformPathGeneratorBase& generator, juce::Colour colour);
    void refreshDisplayVisibility();
    float uiScale() const;
    std::array<std::vector<std::shared_ptr<WaveformPathGeneratorBase>>, 2> channelGroups() const;

    SolvenarAudioProcessor& processor;
    SolvenarPluginStateBase& state;
    std::shared_ptr<foundation::GlobalPreferencesIfc> preferences;
    Generators generators;
    bool stereo = false;
    std::shared_ptr<ScrollingAudioDisplay> display;
    std::shared_ptr<DelaySubscriber> delaySubscriber;
    ChannelSelector channelSelector;
    SpeedSelector speedSelector;
    std::array<std::unique_ptr<SimpleButton>, numToggles> toggles;
    std::map<const WaveformPathGeneratorBase*, int> toggleHues;
    std::vector<Trace> traces;

    JUCE_DECLARE_NON_COPYABLE(WaveformPanel)
};
} // namespace linqora::solvenar
