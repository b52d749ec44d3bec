#include "models/marrowin/editor/ChannelSets.h"
#include "models/marrowin/editor/panels/SoundEditor.h"
#include "models/marrowin/editor/tests/MarrowinEditorRig.h"

#include "editor/components/window/testsupport/WindowChecks.h"
#include "editor/widgets/FontButton.h"

#include <linqora/testing/MessagePump.h>
#include <linqora/testing/Pictures.h>

#include <gtest/gtest.h>

namespace linqora::marrowin::testing
{
namespace
{
using R = juce::Rectangle<int>;
using editor_window::testing::ChannelRow;
using editor_window::testing::Place;
using editor_window::testing::ScaleRow;
const juce::Identifier& showKeyboard = MarrowinEditorModel::kKeyboardProperty;

// Every offered scale with the keyboard closed and open (832 and 892 units
// scaled, rounded up to whole pixels); the toggle writes "ShowKeyboard".
TEST(MarrowinEditorWindow, EveryScaleOpensClosedAndGrowsByTheKeyboard)
{
    const ScaleRow rows[] = {{80, 960, 666, 714},
                             {100, 1200, 832, 892},
                             {120, 1440, 999, 1071},
                             {140, 1680, 1165, 1249},
                             {200, 2400, 1664, 1784}};
    editor_window::testing::expectEveryScaleGrowsByTheStrip<MarrowinEditorRig>(rows, 832, 892);
}

// A stored zoom off the box's steps: beyond them the nearest end, between
// them 100 %; the window takes that size and the box stores it back.
TEST(MarrowinEditorWindow, AStoredZoomOffTheStepsOpensAtTheNearestOffered)
{
    const editor_window::testing::StoredZoomCase cases[] = {
        {50, 80, 960, 666}, {250, 200, 2400, 1664}, {90, 100, 1200, 832}, {120, 120, 1440, 999}};
    editor_window::testing::expectAStoredZoomOpensAtTheNearestOffered<MarrowinEditorRig>(cases);
}

// A state saved with the keyboard open opens with it; a later write of
// "ShowKeyboard" by someone else leaves the window's size to the toggle.
TEST(MarrowinEditorWindow, TheStoredKeyboardOpensItAndTheToggleKeepsTheSize)
{
    MarrowinEditorRig rig;
    rig.state().setBoolProperty(showKeyboard, true);
    auto& editor = rig.open();
    auto& c = rig.content();
    EXPECT_EQ(editor.getHeight(), 892);
    EXPECT_TRUE(c.keyboardToggle->getToggleState());
    EXPECT_TRUE(c.keyboard.isVisible());
    EXPECT_EQ(c.keyboard.getBounds(), R(0, 792, 1209, 60));
    rig.state().setBoolProperty(showKeyboard, false);
    c.resized();
    EXPECT_TRUE(testsupport::deliverQueuedMessages());
    EXPECT_EQ(editor.getHeight(), 892);
    EXPECT_TRUE(c.keyboard.isVisible());
}

// The content at both heights the window gives it, as a plug-in: the header
// from both ends, the zoom box over the logo's strip, the keyboard above the
// footer while it is open, the pages and the hidden label above them.
TEST(MarrowinMainContent, HeaderFooterKeyboardAndPagesAtBothHeights)
{
    MarrowinEditorRig rig;
    rig.open();
    auto& c = rig.content();
    const Place places[] = {
        {"logo", &c.logo, {0, 0, 200, 32}, {0, 0, 200, 32}},
        {"unit selector", &c.deviceSelector, {255, 8, 244, 16}, {255, 8, 244, 16}},
        {"total recall", &c.totalRecallButton, {500, 8, 60, 16}, {500, 8, 60, 16}},
        {"section tabs", &c.sectionTabBar, {1023, 0, 186, 32}, {1023, 0, 186, 32}},
        {"keyboard toggle", c.keyboardToggle.get(), {951, 0, 40, 32}, {951, 0, 40, 32}},
        {"sync settings", &c.syncSettings, {763, 0, 160, 32}, {763, 0, 160, 32}},
        {"zoom", &c.scaleSelector, {190, 8, 60, 16}, {190, 8, 60, 16}},
        {"footer", &c.footer, {0, 792, 1209, 40}, {0, 852, 1209, 40}},
        {"keyboard", &c.keyboard, {}, {0, 792, 1209, 60}},
        {"pages", &c.sectionPages, {0, 36, 1201, 756}, {0, 36, 1201, 756}},
        {"disconnected label", &c.disconnectedLabel, {0, 32, 1200, 760}, {0, 32, 1200, 760}},
    };
    editor_window::testing::expectPlacesWithTheStripClosedAndOpen(rig, places, 832, 892, [&](bool open) {
        EXPECT_EQ(c.getBounds(), R(-1, 0, 1209, open ? 892 : 832));
        EXPECT_EQ(c.keyboard.isVisible(), open);
        EXPECT_EQ(rig.state().getBoolProperty(showKeyboard, ! open), open);
    });
    EXPECT_FALSE(c.disconnectedLabel.isVisible());
    EXPECT_EQ(c.disconnectedLabel.getText(), "This device is currently disconnected from the system.");
}

// Squeezed, the later header items get nothing and nothing a negative size.
TEST(MarrowinMainContent, ANarrowContentGivesNoNegativeSizes)
{
    MarrowinEditorRig rig;
    rig.state().setBoolProperty(showKeyboard, true);
    rig.open();
    auto& c = rig.content();
    editor_window::testing::expectNoNegativeSizesAtAnySize(c);
    c.setSize(230, 32);
    EXPECT_EQ(c.logo.getWidth(), 200);
    EXPECT_EQ(c.sectionTabBar.getWidth(), 0);
    EXPECT_EQ(c.keyboardToggle->getWidth(), 0);
    EXPECT_EQ(c.syncSettings.getWidth(), 0);
}

// Turning to a track's tab in the sound editor moves the keyboard to the
// track's channel; FX/MASTER leaves it on the last track's.
TEST(MarrowinMainContent, TheKeyboardFollowsTheSoundEditorsTrackTab)
{
    MarrowinEditorRig rig;
    rig.open();
    auto& c = rig.content();
    auto* editor = dynamic_cast<SoundEditor*>(c.firstPage);
    ASSERT_NE(editor, nullptr);
    auto& bar = editor->getTabs().getTabbedButtonBar();
    const struct
    {
        const char* tab;
        int channel;
    } cases[] = {{"TR 3", 3}, {"FX/MASTER", 3}, {"TR 4", 4}, {"TR 1", 1}, {"FX/MASTER", 1}, {"TR 2", 2}};
    for (const auto& step : cases)
    {
        SCOPED_TRACE(step.tab);
        const int index = bar.getTabNames().indexOf(step.tab);
        ASSERT_GE(index, 0);
        bar.getTabButton(index)->triggerClick();
        EXPECT_TRUE(testsupport::pumpMessagesUntil([&] { return bar.getCurrentTabIndex() == index; }));
        ASSERT_TRUE(testsupport::deliverQueuedMessages());
        EXPECT_EQ(c.keyboard.getMidiChannel(), step.channel);
        EXPECT_EQ(c.keyboard.getMidiChannelsToDisplay(), 1 << (step.channel - 1));
    }
    const editor_window::testing::TrackCase held[] = {{0, 1}, {3, 4}, {-1, 3}, {4, 3}};
    editor_window::testing::expectKeyboardFollowsTheEditedTrack(c, rig.processor(), held);
}

// The record names, colours and arranges the window: the accent, the mark,
// the two pages and their tabs, the toggle's glyph, tip and colours, the
// keyboard over all 128 notes, no pads, no sidechain, the browser's four
// track keys.
TEST(MarrowinEditorWindow, TheRecordNamesColoursAndArrangesTheWindow)
{
    MarrowinEditorRig rig;
    rig.open();
    auto& c = rig.content();
    editor_window::testing::expectTheRecordsNameAndMark(c, 0xFFFE7652u, "Marrowin", "Brennic Linqora Plugin");
    ASSERT_FALSE(MarrowinEditorModel::makeLogoMark().isEmpty());
    EXPECT_EQ(c.getModel().productTypes, (std::set<int>{24, 30}));
    editor_window::testing::expectTheKitEditorAndTheBrowser<SoundEditor>(c, "Sound Browser");
    EXPECT_TRUE(c.sectionPages.pages[0]->isVisible());
    c.sectionTabBar.tabButtons[1]->triggerClick();
    EXPECT_TRUE(testsupport::pumpMessagesUntil([&] { return c.soundBrowser->isVisible(); }));
    EXPECT_FALSE(c.sectionPages.pages[0]->isVisible());
    ASSERT_EQ(c.soundBrowser->trackOverview.getNumRows(), 4);
    EXPECT_EQ(c.soundBrowser->trackOverview.getRow(3).getNameLabel().getText(), "TR 4");

    EXPECT_EQ(c.padsToggle, nullptr);
    EXPECT_EQ(c.pads.getParentComponent(), nullptr);
    EXPECT_EQ(c.sidechainButton.getParentComponent(), nullptr);
    EXPECT_EQ(c.keyboardToggle->getTooltip(), "Show/hide keyboard");
    auto& toggle = *c.keyboardToggle;
    EXPECT_EQ(toggle.findColour(widgets::fontButtonGlyphColourId).getARGB(), 0x57F0F0F0u);
    EXPECT_EQ(toggle.findColour(widgets::fontButtonGlyphOnColourId).getARGB(), 0xFFF0F0F0u);
    EXPECT_EQ(toggle.findColour(widgets::fontButtonBackgroundColourId).getARGB(), 0xFF2B2B2Bu);
    EXPECT_EQ(toggle.findColour(widgets::fontButtonBackgroundOnColourId).getARGB(), 0xFF2B2B2Bu);
    EXPECT_EQ(c.keyboard.getRangeStart(), 0);
    EXPECT_EQ(c.keyboard.getRangeEnd(), 127);
    EXPECT_EQ(c.keyboard.getLowestVisibleKey(), 0);
    EXPECT_FALSE(c.keyboard.getWantsKeyboardFocus());
    EXPECT_EQ(c.audioCaptureButton, nullptr) << "a plug-in has no capture button";
}

// Opening and closing: closing either of two editors leaves a live look;
// opening hands the wheel preference on without writing it inverted; the
// data-update timer (33 ms) runs only while an editor is open.
TEST(MarrowinEditorWindow, OpeningAndClosingLeaveTheLookTheWheelAndTheUpdatesRight)
{
    editor_window::testing::expectClosingKeepsALiveLookAndOpeningLeavesTheWheelAlone<MarrowinEditorRig>();
    editor_window::testing::expectUpdatesRunOnlyWhileOpen<MarrowinEditorRig>();
}

// The channels from the unit: left before right, track 1 before track 4,
// numbered across the set.
TEST(MarrowinChannelSets, TheUnitsTwelveChannelsInSixEntries)
{
    const ChannelRow rows[] = {
        {0, "Main L", 0, "Main", "Main", 0},         {1, "Main R", 0, "Main", "Main", 0},
        {2, "Track 1 L", 1, "Track 1", "1", 1},      {3, "Track 1 R", 1, "Track 1", "1", 1},
        {4, "Track 2 L", 2, "Track 2", "2", 1},      {5, "Track 2 R", 2, "Track 2", "2", 1},
        {6, "Track 3 L", 3, "Track 3", "3", 1},      {7, "Track 3 R", 3, "Track 3", "3", 1},
        {8, "Track 4 L", 4, "Track 4", "4", 1},      {9, "Track 4 R", 4, "Track 4", "4", 1},
        {10, "Input L", 5, "Input", "In", 2},        {11, "Input R", 5, "Input", "In", 2},
    };
    editor_window::testing::expectChannels(Marrowin::makeChannelSets().channelSet,
                                           {"Main", "Individual tracks", "Inputs"}, 6, rows);
}

// The channels to the unit start again from 0: the main pair.
TEST(MarrowinChannelSets, TheComputersTwoChannelsToTheUnit)
{
    const ChannelRow rows[] = {{0, "Main L", 0, "Main", "Main", 0}, {1, "Main R", 0, "Main", "Main", 0}};
    editor_window::testing::expectChannels(Marrowin::makeChannelSets().toUnitSet, {"Main"}, 1, rows);
}

TEST(MarrowinEditorScreenshots, TheWindowWithTheKeyboardOpen)
{
    MarrowinEditorRig rig;
    rig.state().setBoolProperty(showKeyboard, true);
    auto& editor = rig.open();
    rig.tick();
    const auto image =
        testsupport::writeAndCheckPicture(editor, juce::File(LINQORA_SCREENSHOT_FOLDER), "marrowin-editor.png");
    EXPECT_EQ(image.getWidth(), 1200);
    EXPECT_EQ(image.getHeight(), 892);
    EXPECT_GT(testsupport::distinctColours(image), 8u);
}
} // namespace
} // namespace linqora::marrowin::testing
