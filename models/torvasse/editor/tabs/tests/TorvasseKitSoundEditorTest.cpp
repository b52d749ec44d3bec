// The Torvasse kit and sound editor: its tabs, the tab and the unit's edit
// track following each other, the kit name in the kit tab, the other look.

#include "models/torvasse/editor/tabs/TorvasseKitSoundEditor.h"

#include "models/torvasse/editor/kit/KitTab.h"

#include "models/torvasse/editor/tabs/FxTab.h"
#include "models/torvasse/editor/tabs/TrackTab.h"
#include "models/torvasse/editor/tabs/tests/TabsTesting.h"
#include "models/torvasse/model/SettingsDataObject.h"
#include "models/torvasse/model/data/ParameterIdentifiers.h"

#include <linqora/testing/MessagePump.h>

#include <memory>

namespace linqora::torvasse
{
namespace
{
// Counts the editor broadcaster's messages.
struct Probe : foundation::SafeChangeListener
{
    void changeListenerCallback(foundation::SafeChangeBroadcaster*) override { ++messages; }
    int messages = 0;
};

// Holds a live editor on the rig's processor with a listener on its broadcaster. The processor
// belongs to the base fixture, so it is destroyed after the editor and the probe.
struct TorvasseKitSoundEditorTest : testing::TabsFixture
{
    TorvasseKitSoundEditorTest()
    {
        editor = std::make_unique<TorvasseKitSoundEditor>(processor);
        editor->setSize(1200, 728);
        settle();
        // Added after the first settle, and the tests compare counts before and after a step
        // rather than expect a total.
        processor.getEditorBroadcaster().addChangeListener(&probe);
    }

    // The probe is a member and dies before the processor, so it has to leave the broadcaster
    // first.
    ~TorvasseKitSoundEditorTest() override { processor.getEditorBroadcaster().removeChangeListener(&probe); }

    widgets::MyTabbedButtonBar& bar() { return editor->getTabs().getTabbedButtonBar(); }

    // The timer's tick and the tab bar's change message, both as the message
    // loop would deliver them.
    void settle()
    {
        // The order matters: the tick delivers the unit's new values, which may change the current
        // tab, and only then does the bar have a change message to dispatch.
        tick();
        bar().dispatchPendingMessages();
    }

    void select(int tab)
    {
        // The bar announces a new tab by a queued change message; dispatching it at once lets the
        // editor react before select returns.
        bar().setCurrentTabIndex(tab);
        bar().dispatchPendingMessages();
    }

    Probe probe;
    std::unique_ptr<TorvasseKitSoundEditor> editor;
};

TEST_F(TorvasseKitSoundEditorTest, FourteenTabsInOrderWithTheirPages)
{
    const char* texts[] = {"BD 1", "SD 2", "RS 3", "CP 4",  "BT 5",  "LT 6",
                           "MT 7", "HT 8", "CH 9", "OH 10", "CY 11", "CB 12"};
    auto& tabs = editor->getTabs();
    ASSERT_EQ(tabs.getNumTabs(), TorvasseKitSoundEditor::kTabs);
    EXPECT_TRUE(bar().getTabNames()[0].startsWith("KIT"));
    EXPECT_NE(dynamic_cast<KitTab*>(tabs.getTabContentComponent(0)), nullptr);
    // The kit holds tab 0, so track n is looked up at n + 1, up to tab 12 for "CB 12".
    for (int track = 0; track < 12; ++track)
    {
        EXPECT_EQ(bar().getTabNames()[track + 1], texts[track]);
        EXPECT_NE(dynamic_cast<TrackTab*>(tabs.getTabContentComponent(track + 1)), nullptr) << track;
    }
    EXPECT_EQ(bar().getTabNames()[13], "FX");
    EXPECT_NE(dynamic_cast<FxTab*>(tabs.getTabContentComponent(13)), nullptr);
    // The same colour id the track and FX pages fill their background with, so a tab matches its
    // page.
    const auto colour = look.look.findColour(0x2000100);
    for (int i = 0; i < tabs.getNumTabs(); ++i)
        EXPECT_EQ(bar().getTabBackgroundColour(i), colour) << i;
    EXPECT_EQ(tabs.getTabBarDepth(), TorvasseKitSoundEditor::kTabBarDepth);
}

TEST_F(TorvasseKitSoundEditorTest, SelectedTabSetsTheEditedTrackAndTab)
{
    const struct
    {
        int tab;
        int track;
    } cases[] = {{13, -1}, {2, 1}, {0, -1}, {1, 0}, {12, 11}, {5, 4}, {13, -1}};
    // Tabs 1 to 12 stand for tracks 0 to 11, one less than the tab; the kit tab 0 and the FX tab
    // 13 have no keyboard track and give -1. Neighbouring cases differ, since selecting the tab
    // already shown would announce nothing.
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.tab);
        // 99 is neither a track nor a tab, so the checks below pass only if the selection really
        // wrote both values.
        processor.keyboardTrack = 99;
        processor.editorTab = 99;
        const int before = probe.messages;
        select(c.tab);
        EXPECT_EQ(processor.keyboardTrack.load(), c.track);
        EXPECT_EQ(processor.editorTab.load(), c.tab);
        // One message for the track, one for the tab.
        ASSERT_TRUE(testsupport::pumpMessagesUntil([&] { return probe.messages >= before + 2; }));
    }
}

TEST_F(TorvasseKitSoundEditorTest, UnitsEditTrackSelectsItsTab)
{
    auto& settings = processor.getSettings();
    const struct
    {
        int value;
        int tab;
    } cases[] = {{12, 13}, {0, 1}, {1, 2}, {11, 12}, {5, 6}};
    // An edit track v selects tab v + 1, so 0 goes to tab 1 and 12, the FX track, to tab 13. For
    // 12 the keyboard track becomes -1, as it would after a click on that tab.
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.value);
        settings.setValueFromMachine(Settings_ActiveEditTrack, c.value, false);
        settle();
        EXPECT_EQ(bar().getCurrentTabIndex(), c.tab);
        // Followed like a click.
        EXPECT_EQ(processor.editorTab.load(), c.tab);
        EXPECT_EQ(processor.keyboardTrack.load(), c.value < 12 ? c.value : -1);
    }
}

TEST_F(TorvasseKitSoundEditorTest, OutOfRangeEditTrackChangesNothing)
{
    // Tab 4 gives track 3; every later check in this test expects these two to stay.
    select(4);
    for (const int value : {13, -1, 14, 100, -20})
    {
        SCOPED_TRACE(value);
        // Calls the listener directly, without the data object or the timer in between, so the
        // editor itself has to turn these values down. 13 is the first number past the FX track's
        // 12.
        editor->valueChanged(&processor.getSettings(), Settings_ActiveEditTrack, value);
        bar().dispatchPendingMessages();
        EXPECT_EQ(bar().getCurrentTabIndex(), 4);
        EXPECT_EQ(processor.editorTab.load(), 4);
        EXPECT_EQ(processor.keyboardTrack.load(), 3);
    }
    // Another identifier with a valid number is no edit track either.
    editor->valueChanged(&processor.getSettings(), Kit_ActiveScene, 2);
    // Taken for an edit track, the 2 would have selected tab 3.
    EXPECT_EQ(bar().getCurrentTabIndex(), 4);
}

TEST_F(TorvasseKitSoundEditorTest, KitNameInTheKitTabWithoutNeedlessLayout)
{
    kit.setStringValueFromMachine(Kit_Name, "ABC");
    settle();
    auto* kitButton = bar().getTabButton(0);
    ASSERT_NE(kitButton, nullptr);
    EXPECT_EQ(kitButton->getButtonText(), "KIT - ABC");
    EXPECT_EQ(bar().getTabNames()[0], "KIT - ABC");

    // A layout would put the buttons back where the bar wants them.
    const auto laidOut = kitButton->getBounds();
    // Serves as a marker: the button keeps these bounds only as long as the bar is not laid out
    // again.
    const juce::Rectangle<int> moved(1, 1, 3, 3);
    kitButton->setBounds(moved);
    // Sent straight to the editor with the text already shown, so it is the editor that has to
    // notice that nothing changed.
    editor->valueChanged(&kit, Kit_Name, juce::String("ABC"));
    EXPECT_EQ(kitButton->getBounds(), moved) << "the same name again lays nothing out";

    kit.setStringValueFromMachine(Kit_Name, "LONGER NAME");
    settle();
    EXPECT_EQ(kitButton->getButtonText(), "KIT - LONGER NAME");
    EXPECT_NE(kitButton->getBounds(), moved);
    EXPECT_GT(kitButton->getWidth(), laidOut.getWidth()) << "the longer text gets a wider tab";
}

TEST_F(TorvasseKitSoundEditorTest, OtherIdentifiersLeaveTheKitTabText)
{
    const auto before = bar().getTabButton(0)->getButtonText();
    // The sender is the kit, as it is for a real kit name, so only the identifier can tell the two
    // apart.
    editor->valueChanged(&kit, Sound_Name, juce::String("XYZ"));
    EXPECT_EQ(bar().getTabButton(0)->getButtonText(), before);
}

TEST_F(TorvasseKitSoundEditorTest, TabbedAreaBelowTheTopBand)
{
    const struct
    {
        int w, h;
        juce::Rectangle<int> tabs;
    } cases[] = {{1200, 728, {0, 16, 1201, 712}},
                 {1208, 712, {0, 16, 1209, 696}},
                 {0, 0, {0, 16, 1, 0}},
                 {10, 10, {0, 16, 11, 0}}};
    // The tabs start at y 16, are one pixel wider than the editor, and take the height less 16,
    // never below 0: 1200 x 728 gives 1201 x 712, and 10 x 10 gives 11 x 0.
    for (const auto& c : cases)
    {
        editor->setSize(c.w, c.h);
        EXPECT_EQ(editor->getTabs().getBounds(), c.tabs) << c.w << " x " << c.h;
    }
}

TEST_F(TorvasseKitSoundEditorTest, WheelPreferenceKeepsTheWheel)
{
    // Switches the preference on, off and on again, so a flag that could only be set or only be
    // cleared would fail.
    for (const bool enabled : {true, false, true})
    {
        editor->setMouseWheelChangesValue(enabled);
        EXPECT_EQ(editor->blockWheel, enabled);
    }
}

TEST_F(TorvasseKitSoundEditorTest, NewLookColoursEveryTab)
{
    widgets::LookAndFeelVostrel other;
    const juce::Colour colour(0xff336699u);
    other.setColour(0x2000100, colour);
    editor->setLookAndFeel(&other);
    for (int i = 0; i < bar().getNumTabs(); ++i)
        EXPECT_EQ(bar().getTabBackgroundColour(i), colour) << i;
    // The look is a local and goes out of scope before the editor, which is a fixture member, so
    // the editor has to let go of it first.
    editor->setLookAndFeel(nullptr);
}

TEST_F(TorvasseKitSoundEditorTest, GoneEditorHearsNothing)
{
    editor.reset();
    processor.getSettings().setValueFromMachine(Settings_ActiveEditTrack, 3, false);
    kit.setStringValueFromMachine(Kit_Name, "GONE");
    // Both changes are delivered here. A listener the editor had left registered would now be
    // called on a destroyed object, so getting past this line is the whole test.
    tick();
    SUCCEED();
}

// Under any look but the family's there are no tabs, and neither the unit
// nor the kit name changes the editor's selection.
TEST(TorvasseKitSoundEditorOtherLook, NoTabs)
{
    juce::LookAndFeel_V4 plain;
    // Set before the editor is built, because the constructor decides whether to build pages. The
    // inner block then ends the editor and the rig while this look still exists.
    juce::LookAndFeel::setDefaultLookAndFeel(&plain);
    {
        torvasse::testing::TorvasseRig rig;
        auto& processor = *rig.processor;
        TorvasseKitSoundEditor editor(processor);
        editor.setSize(1200, 728);
        // Chosen to differ from what the unit's edit track 3 would bring, which is keyboard track
        // 3 and tab 4, so any reaction would show.
        processor.keyboardTrack = 7;
        processor.editorTab = 8;
        processor.getSettings().setValueFromMachine(Settings_ActiveEditTrack, 3, false);
        processor.getKit().setStringValueFromMachine(Kit_Name, "ABC");
        processor.getMachineDataUpdateTimer().timerCallback();
        editor.getTabs().getTabbedButtonBar().dispatchPendingMessages();
        EXPECT_EQ(editor.getTabs().getNumTabs(), 0);
        EXPECT_EQ(processor.keyboardTrack.load(), 7);
        EXPECT_EQ(processor.editorTab.load(), 8);
    }
    // Takes the default away from plain before that local is destroyed, so later tests do not
    // inherit a dangling look.
    juce::LookAndFeel::setDefaultLookAndFeel(nullptr);
}
} // namespace
} // namespace linqora::torvasse
