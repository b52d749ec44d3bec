#pragma once

// What both Solvenar waveform panels share: the live display with the four
// audio traces (groups 0 and 1 of the sample publisher, left and right) and
// the two follower traces, the channel and speed selectors' choices, the
// toggled signal traces each model lists in a table (its button, its plug-in
// state property, its generators, rate, hue and colour), "Freeze", the
// welcome screen hiding the display, and "UIScale". Every choice lives in the
// plug-in state; the panel follows it there, so two editors on one
// processor stay in step. The model builds its buttons, selectors and
// layout, lists its traces with startTraces and places the traces inside
// its display with placeTraces.
//
// Threads: message thread, except the group-0 watcher's delayChanged (the
// publisher's thread), which only triggers the asynchronous refresh.

#include "foundation/GlobalPreferencesIfc.h"
#include "foundation/SafeChangeBroadcaster.h"
#include "editor/widgets/HasHue.h"
#include "editor/widgets/Panel.h"
#include "models/solvenar/editor/shared/ScrollingAudioDisplay.h"
#include "models/solvenar/editor/shared/WaveformPathGenerators.h"
#include "models/solvenar/editor/shared/WaveformSelectors.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <array>
#include <memory>
#include <vector>

namespace linqora::solvenar
{
class SolvenarProcessorBase;
class SolvenarPluginStateBase;

class WaveformPanelBase : public vostrel::Panel,
                          public foundation::SafeChangeListener,
                          public juce::AsyncUpdater,
                          public foundation::GlobalPreferencesIfc::Listener
{
public:
    static constexpr int kBackgroundColourId = 0x2000100;
    static constexpr juce::uint32 kInputColour = 0xff444444;
    static constexpr int kLowestAudioRate = 22050;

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

    // One toggled signal trace: its button (a HasHue too), the plug-in state
    // property with its default, the generators it switches (all on one
    // channel of the trace bus), their rate, the button's hue while on and
    // the traces' colour.
    struct Trace
    {
        juce::Button* button;
        juce::Identifier key;
        bool defaultOn;
        std::vector<std::shared_ptr<WaveformPathGeneratorBase>> generators;
        int channel;
        int rate;
        int hue;
        juce::Colour colour;
    };

    ~WaveformPanelBase() override;

    void setHue(int newHue) override;
    void changeListenerCallback(foundation::SafeChangeBroadcaster* source) override;
    void handleAsyncUpdate() override;
    void globalPreferencesChanged() override { triggerAsyncUpdate(); }

    // Every registered trace's samples per display step: rate × 64, 256 or
    // 1024 (index 0, 1, anything else) / 48000.
    void applySpeed(int index);

    ScrollingAudioDisplay& getDisplay() noexcept { return *display; }
    // Group 0 and group 1 of the publisher, channel 0 then channel 1.
    const std::shared_ptr<AudioPathGenerator>& getAudioTrace(int group, int channel) const;
    const std::shared_ptr<EnvFollowerPathGenerator>& getFollowerTrace(int channel) const;
    // Whether the channel-1 traces were registered (both main buses stereo).
    bool isStereo() const noexcept { return stereo; }

protected:
    WaveformPanelBase(SolvenarProcessorBase& processor, WaveformSelectorBase& channelSelector,
                      WaveformSelectorBase& speedSelector);

    // Registers the channel-0 traces, then the channel-1 ones when stereo,
    // then the traces' generators that are not followers; shows each trace
    // by its property, makes its button toggle it and the freeze button
    // freeze the display; selects the stored channels and speed; subscribes
    // everything to the publisher and starts listening to the plug-in state
    // and the preferences. Call once, from the model's constructor.
    void startTraces(std::vector<Trace> toggled, juce::Button& freezeButton);

    // The signal traces over the whole area, the channel traces by the
    // channel selector: both halves, channel 0 or channel 1.
    void placeTraces(juce::Rectangle<int> area);

    float uiScale() const;
    SolvenarPluginStateBase& state;

private:
    void showTrace(const Trace& trace, bool on);
    void refreshButtonHue(const Trace& trace);
    void refreshDisplayVisibility();
    bool isFollower(const WaveformPathGeneratorBase* generator) const;

    SolvenarProcessorBase& processor;
    std::shared_ptr<foundation::GlobalPreferencesIfc> preferences;
    WaveformSelectorBase& channelSelector;
    WaveformSelectorBase& speedSelector;
    std::array<std::array<std::shared_ptr<AudioPathGenerator>, 2>, 2> audio;
    std::array<std::shared_ptr<EnvFollowerPathGenerator>, 2> followers;
    bool stereo = false;
    std::shared_ptr<ScrollingAudioDisplay> display;
    std::shared_ptr<DelaySubscriber> delaySubscriber;
    std::vector<Trace> traces;

    JUCE_DECLARE_NON_COPYABLE(WaveformPanelBase)
};
} // namespace linqora::solvenar
