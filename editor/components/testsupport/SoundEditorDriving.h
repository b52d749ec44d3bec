#pragma once

// What the tests of the sample-based kit and sound editors do to them: one
// pass of the processor's update timer with the tab bar's message delivered
// at once, the unit's active track and page as one pass reports them, and a
// user's click on a tab, delivered; and what they check alike: the tabs the
// unit's pairs show, a tab that holds against the unit, and what a turned
// tab tells the processor.
// Message thread.

#include "editor/components/KitSoundEditor.h"
#include "editor/core/MachineDataObject.h"
#include "editor/core/processor/SynthAudioProcessor.h"
#include "editor/widgets/tests/ChangeMessageCounter.h"

#include <linqora/testing/MessagePump.h>

#include <gtest/gtest.h>

#include <functional>
#include <span>
#include <utility>

namespace linqora::editor_components::testing
{
struct SoundEditorDriver
{
    void tick()
    {
        processor.getMachineDataUpdateTimer().timerCallback();
        bar().dispatchPendingMessages();
    }

    void unit(int track, int page)
    {
        settings.setValueFromMachine(trackId, track, false);
        settings.setValueFromMachine(pageId, page, false);
        tick();
    }

    void click(int tab)
    {
        bar().getTabButton(tab)->triggerClick();
        ASSERT_TRUE(testsupport::pumpMessagesUntil([&] { return bar().getCurrentTabIndex() == tab; }));
        bar().dispatchPendingMessages();
    }

    struct Step
    {
        const char* what;
        int track;
        int page;
        const char* shown; // the tab shown afterwards
    };
    // The unit's pairs one after the other, each showing its tab.
    void expectFollows(std::span<const Step> steps)
    {
        for (const auto& step : steps)
        {
            SCOPED_TRACE(step.what);
            unit(step.track, step.page);
            EXPECT_EQ(current(), step.shown);
        }
    }

    // Clicked to, `tab` stays through every pair (track, page) the unit
    // reports.
    void expectHolds(int tab, std::span<const std::pair<int, int>> pairs)
    {
        unit(1, 0);
        click(tab);
        const auto name = current();
        for (const auto& [track, page] : pairs)
        {
            unit(track, page);
            EXPECT_EQ(current(), name) << track << " " << page;
        }
    }

    struct Turn
    {
        int tab;
        int track; // the processor's keyboard track afterwards
    };
    // Each tab turned to gives the processor its track and its tab, each
    // write followed by a message.
    void expectTurnsTellTheProcessor(std::span<const Turn> turns)
    {
        for (const auto& turn : turns)
        {
            SCOPED_TRACE(turn.tab);
            widgets::testing::ChangeMessageCounter announced(processor.getEditorBroadcaster());
            click(turn.tab);
            EXPECT_EQ(announced.take(), 2);
            EXPECT_EQ(processor.keyboardTrack.load(), turn.track);
            EXPECT_EQ(processor.editorTab.load(), turn.tab);
        }
    }

    widgets::MyTabbedButtonBar& bar() const { return editor()->getTabs().getTabbedButtonBar(); }
    juce::String current() const { return bar().getCurrentTabName(); }

    editor_core::SynthAudioProcessor& processor;
    editor_core::MachineDataObject& settings;
    juce::Identifier trackId;
    juce::Identifier pageId;
    // The editor under test, which a test may make again.
    std::function<KitSoundEditorBase*()> editor;
};
} // namespace linqora::editor_components::testing
