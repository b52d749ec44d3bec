#pragma once

// What the tests of the sample-based kit and sound editors do to them: one
// pass of the processor's update timer with the tab bar's message delivered
// at once, the unit's active track and page as one pass reports them, and a
// user's click on a tab, delivered. Message thread.

#include "editor/components/KitSoundEditor.h"
#include "editor/core/MachineDataObject.h"
#include "editor/core/processor/SynthAudioProcessor.h"

#include <linqora/testing/MessagePump.h>

#include <gtest/gtest.h>

#include <functional>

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
