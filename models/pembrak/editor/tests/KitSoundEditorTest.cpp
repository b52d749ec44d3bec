/*
 * Drives the kit page inside an open editor and reads the result back from its tabs, the on-screen
 * keyboard and the processor. A track selection enters as a value reported by the unit, goes out
 * to listeners on an update tick, and ends in the current tab, the keyboard's channel and two
 * atomics on the processor. Trig levels take another path: they are written to shared realtime
 * state and read when the kit's own timer callback runs. Selections, clicks and preference changes
 * may land later, so those tests turn the message loop before checking.
 */
#include "models/pembrak/editor/tests/EditorTestSupport.h"

#include "models/pembrak/editor/common/ChannelInfo.h"
#include "models/pembrak/model/data/ParameterIdentifiers.h"

#include <gtest/gtest.h>

namespace linqora::pembrak::testing
{
namespace
{
// GoogleTest builds a new fixture for every test, so a selected track or a changed preference does
// not carry over to the next one.
struct KitSoundEditor : ::testing::Test
{
    void SetUp() override { rig.open(); }

    // The unit reports its active edit track; the next update tick shows it.
    void unitSelects(int track)
    {
        // The value has to be set before the tick, because the tick is what hands it to the
        // listeners. Calling the timer's callback directly saves waiting for its interval.
        rig.processor().getWembelInterface().getSettings().setValueFromMachine(Settings_ActiveEditTrack, track, false);
        rig.processor().getMachineDataUpdateTimer().timerCallback();
    }
    widgets::MyTabbedButtonBar& bar() { return rig.kit().getTabs().getTabbedButtonBar(); }

    EditorRig rig;
};

TEST_F(KitSoundEditor, HasFourteenTabsWithTrigsOnTheFirstThirteen)
{
    auto& tabs = rig.kit().getTabs();
    ASSERT_EQ(tabs.getNumTabs(), 14);
    const juce::StringArray expected{"TRK 1", "TRK 2", "TRK 3",  "TRK 4",  "TRK 5",           "TRK 6",  "TRK 7",
                                     "TRK 8", "TRK 9", "TRK 10", "TRK 11", "TRK 12", "ANALOG FX BLOCK", "EFFECTS"};
    EXPECT_EQ(bar().getTabNames(), expected);
    for (int i = 0; i < 14; ++i)
    {
        SCOPED_TRACE(i);
        auto* extra = bar().getTabButton(i)->getExtraComponent();
        // Tabs 0 to 12 must hold the very indicator the kit returns for that index. For tab 13 the
        // expected component is null, which is why the parent check below is conditional.
        EXPECT_EQ(extra, i < 13 ? rig.kit().getTrigIndicator(i) : nullptr);
        if (extra != nullptr)
        {
            EXPECT_EQ(extra->getParentComponent(), bar().getTabButton(i));
        }
        EXPECT_NE(tabs.getTabContentComponent(i), nullptr);
    }
    EXPECT_EQ(tabs.getTabBarDepth(), 22);
    EXPECT_EQ(rig.kit().getComponentID(), "KitSoundEditor");
    // The tabs start 16 pixels down and are 16 shorter than the kit, so they still reach its
    // bottom edge.
    EXPECT_EQ(tabs.getBounds(), juce::Rectangle<int>(0, 16, rig.kit().getWidth(), rig.kit().getHeight() - 16));
}

// The unit's active track selects its tab, tells the processor and moves
// the keyboard to the track's channel; the FX track keeps the channel.
TEST_F(KitSoundEditor, FollowsTheUnitsActiveTrack)
{
    auto& keyboard = rig.content().keyboard;
    // Tracks count from zero, names and MIDI channels from one: track 4 is "TRK 5" on channel 5,
    // and its display mask is bit 4, or 16.
    unitSelects(4);
    ASSERT_TRUE(testsupport::pumpMessagesUntil([&] { return keyboard.getMidiChannel() == 5; }));
    EXPECT_EQ(bar().getCurrentTabIndex(), 4);
    EXPECT_EQ(bar().getCurrentTabName(), "TRK 5");
    EXPECT_EQ(rig.processor().keyboardTrack.load(), 4);
    EXPECT_EQ(rig.processor().editorTab.load(), 4);
    EXPECT_EQ(keyboard.getMidiChannelsToDisplay(), 1 << 4);

    unitSelects(12);
    // The wait is on the tab, since the keyboard's channel stays at 5 here and could not signal
    // that the change arrived.
    ASSERT_TRUE(testsupport::pumpMessagesUntil([&] { return rig.processor().editorTab.load() == 12; }));
    EXPECT_EQ(bar().getCurrentTabName(), "ANALOG FX BLOCK");
    EXPECT_EQ(rig.processor().keyboardTrack.load(), -1);
    EXPECT_EQ(keyboard.getMidiChannel(), 5);
    EXPECT_EQ(keyboard.getMidiChannelsToDisplay(), 1 << 4);

    // Out of range (the settings object clamps what the unit sends, so
    // straight to the listener): the tab stays.
    for (int value : {13, -1, 256})
        rig.kit().valueChanged(nullptr, Settings_ActiveEditTrack, value);
    // 13 is a valid tab index, the effects page, but not a valid active track, so it must not move
    // the tab either.
    EXPECT_EQ(bar().getCurrentTabIndex(), 12);
}

TEST_F(KitSoundEditor, EffectsByMouseSetsTheTabAndNoKeyboardTrack)
{
    // Starting from track 2 puts the keyboard on channel 3, so the last check can tell a kept
    // channel from a reset one.
    unitSelects(2);
    ASSERT_TRUE(testsupport::pumpMessagesUntil([&] { return rig.processor().editorTab.load() == 2; }));
    bar().getTabButton(13)->triggerClick();
    ASSERT_TRUE(testsupport::pumpMessagesUntil([&] { return rig.processor().editorTab.load() == 13; }));
    EXPECT_EQ(rig.processor().keyboardTrack.load(), -1);
    EXPECT_EQ(rig.content().keyboard.getMidiChannel(), 3);
}

// A trig lights its indicator at the next callback; a change of 0.01 or
// less repaints nothing.
TEST_F(KitSoundEditor, TrigLevelsLightTheIndicators)
{
    auto& levels = rig.processor().getRealtimeStates().trigActivity;
    auto& kit = rig.kit();
    // Repaints are compared with this starting count, as opening the editor may already have added
    // some.
    const int before = kit.getTrigRepaints();
    levels[0] = 1.0f;
    levels[12] = 0.5f;
    kit.timerCallback();
    EXPECT_FLOAT_EQ(kit.getTrigIndicator(0)->triggerLevel, 1.0f);
    EXPECT_FLOAT_EQ(kit.getTrigIndicator(12)->triggerLevel, 0.5f);
    EXPECT_FLOAT_EQ(kit.getTrigIndicator(1)->triggerLevel, 0.0f);
    EXPECT_EQ(kit.getTrigRepaints(), before + 2);

    // 0.995 is only 0.005 away from the 1.0 shown, so the indicator keeps 1.0 and the count stands
    // still.
    levels[0] = 0.995f;
    kit.timerCallback();
    EXPECT_EQ(kit.getTrigRepaints(), before + 2);
    EXPECT_FLOAT_EQ(kit.getTrigIndicator(0)->triggerLevel, 1.0f);

    levels[0] = 0.5f;
    kit.timerCallback();
    EXPECT_EQ(kit.getTrigRepaints(), before + 3);
    EXPECT_FLOAT_EQ(kit.getTrigIndicator(0)->triggerLevel, 0.5f);
}

TEST_F(KitSoundEditor, TheWheelPreferenceBlocksWheelEvents)
{
    EXPECT_FALSE(rig.kit().blockWheel);

    // A page of its own under a parent that counts the wheel events it is passed.
    struct Parent : juce::Component
    {
        void mouseWheelMove(const juce::MouseEvent&, const juce::MouseWheelDetails&) override { ++count; }
        int count = 0;
    } parent;
    // This kit sits outside the editor, so it is tied to the preference by hand. It is declared
    // after its parent and therefore destroyed first.
    WembelKitSoundEditor kit(rig.processor());
    kit.referToValue(rig.preferences().getSliderMouseWheelValue());
    parent.addAndMakeVisible(kit);
    const auto event = juce::MouseEvent(juce::Desktop::getInstance().getMainMouseSource(), {10.0f, 10.0f},
                                        juce::ModifierKeys(), 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, &kit, &kit,
                                        juce::Time::getCurrentTime(), {10.0f, 10.0f}, juce::Time::getCurrentTime(), 1,
                                        false);
    const juce::MouseWheelDetails wheel{0.0f, 0.5f, false, false, false};

    rig.preferences().setSliderMouseWheel(true);
    // A juce::Value tells its listeners asynchronously, so both kits are awaited before the event
    // is sent.
    ASSERT_TRUE(testsupport::pumpMessagesUntil([&] { return kit.blockWheel && rig.kit().blockWheel; }));
    kit.mouseWheelMove(event, wheel);
    EXPECT_EQ(parent.count, 0);

    rig.preferences().setSliderMouseWheel(false);
    ASSERT_TRUE(testsupport::pumpMessagesUntil([&] { return ! kit.blockWheel && ! rig.kit().blockWheel; }));
    // Unblocked, the event travels on to the parent, which counts its first one; the blocked event
    // above left the count at 0.
    kit.mouseWheelMove(event, wheel);
    EXPECT_EQ(parent.count, 1);
}

// With another look-and-feel as the default the page stays empty.
TEST(KitSoundEditorLook, BuildsNoTabsWithoutTheFamilyLook)
{
    // The bare processor rig is used because an open editor would install its own look as the
    // default.
    PembrakRig rig;
    juce::LookAndFeel_V4 other;
    juce::LookAndFeel::setDefaultLookAndFeel(&other);
    {
        WembelKitSoundEditor kit(*rig.processor);
        EXPECT_EQ(kit.getTabs().getNumTabs(), 0);
        EXPECT_EQ(kit.getTrigIndicator(0), nullptr);
    }
    // The default must be put back before the local look is destroyed, and the kit's inner scope
    // ends before that. Passing null restores JUCE's own look.
    juce::LookAndFeel::setDefaultLookAndFeel(nullptr);
}
} // namespace
} // namespace linqora::pembrak::testing
