#pragma once

// What both models' waveform panel tests use: the model's processor on the
// editor core's rig with the sample publisher's passes driven by the test,
// its panel built as the preset editor builds one (also on the standalone
// program's mono input), clicks with the messages they queue delivered, the
// on-states of a selector's buttons and where the panel's parts sit.

#include "models/solvenar/editor/shared/WaveformSelectors.h"

#include "editor/core/SamplePublisher.h"
#include "editor/core/processor/testing/ModelProcessorRig.h"
#include "editor/widgets/LookAndFeelVostrel.h"
#include "linqora/testing/MessagePump.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

namespace linqora::solvenar::testing
{
// A click posts its callback, which posts the change message: each turn
// delivers what the one before queued.
inline void deliverMessages()
{
    for (int turn = 0; turn < 4; ++turn)
        ASSERT_TRUE(testsupport::deliverQueuedMessages());
}

inline std::vector<bool> buttonStates(const WaveformSelectorBase& selector)
{
    std::vector<bool> on;
    for (int k = 0; k < selector.getNumButtons(); ++k)
        on.push_back(selector.getButton(k)->getToggleState());
    return on;
}

// A part of the panel and where it sits in its parent.
struct Placement
{
    const char* name;
    juce::Component* component;
    juce::Rectangle<int> bounds;
};

inline void expectPlacements(const std::vector<Placement>& placements)
{
    for (const auto& p : placements)
        EXPECT_EQ(p.component->getBounds(), p.bounds) << p.name;
}

template <typename Processor, typename State, typename Panel>
struct WaveformPanelRig
{
    using Rig = editor_core::testing::ModelProcessorRig<Processor, State>;
    using Before = std::function<void(Processor&, State&)>;

    widgets::LookAndFeelVostrel look;
    std::unique_ptr<Rig> rig;
    std::unique_ptr<Panel> panel;
    juce::Rectangle<int> bounds;

    WaveformPanelRig(std::shared_ptr<State> state, juce::Rectangle<int> panelBounds, Before before = {},
                     typename Rig::Host host = {})
        : bounds(panelBounds)
    {
        juce::LookAndFeel::setDefaultLookAndFeel(&look);
        typename Processor::Options options;
        options.startDecoderThread = false;
        rig = std::make_unique<Rig>(std::move(state), host, std::move(options));
        // The test drives the publisher's passes itself.
        publisher().stop();
        if (before)
            before(*rig->processor, *rig->state);
        rebuild();
    }
    // The standalone program lets its input pair be a single channel.
    static Before monoInput()
    {
        return [](Processor& processor, State&) {
            ASSERT_TRUE(processor.setChannelLayoutOfBus(true, 0, juce::AudioChannelSet::mono()));
        };
    }
    static typename Rig::Host standalone() { return typename Rig::Host{juce::AudioProcessor::wrapperType_Standalone}; }

    ~WaveformPanelRig()
    {
        panel.reset();
        rig.reset();
        juce::LookAndFeel::setDefaultLookAndFeel(nullptr);
    }
    // A new panel, as the preset editor builds one; the publisher's first
    // pass tells the group-0 watcher, which refreshes the streams.
    void rebuild()
    {
        panel.reset();
        panel = std::make_unique<Panel>(*rig->processor);
        panel->setBounds(bounds);
        publish();
    }
    void publish()
    {
        publisher().runOnePass();
        deliverMessages();
    }
    editor_core::SamplePublisher& publisher() { return rig->processor->getSamplePublisher(); }
    State& state() { return *rig->state; }
    void click(juce::Button& button)
    {
        button.triggerClick();
        deliverMessages();
    }
};
} // namespace linqora::solvenar::testing
