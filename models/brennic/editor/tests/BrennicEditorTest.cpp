#include "models/brennic/editor/CaptureChannelSets.h"
#include "models/brennic/editor/tests/BrennicEditorRig.h"

#include "editor/components/window/testsupport/WindowChecks.h"

#include "editor/widgets/LogoPart.h"

#include <linqora/testing/Pictures.h>

#include <gtest/gtest.h>

#include <vector>

namespace linqora::brennic::testing
{
namespace
{
using R = juce::Rectangle<int>;

using editor_window::testing::ChannelRow;
using editor_window::testing::ScaleRow;
using editor_window::testing::TrackCase;

// Every offered scale with the keyboard closed and open (728 and 788 units
// scaled, rounded up to whole pixels).
TEST(BrennicEditorWindow, EveryScaleOpensClosedAndGrowsByTheKeyboard)
{
    const ScaleRow rows[] = {{80, 960, 583, 631},
                             {100, 1200, 728, 788},
                             {120, 1440, 874, 946},
                             {140, 1680, 1020, 1104},
                             {200, 2400, 1456, 1576}};
    editor_window::testing::expectEveryScaleGrowsByTheStrip<BrennicEditorRig>(rows, 728, 788);
}

// A stored zoom with the keyboard open: 2400 x 1576 with its ratio.
TEST(BrennicEditorWindow, DoubleZoomWithTheKeyboardStoredOpen)
{
    BrennicEditorRig rig;
    rig.state().setIntProperty(view::UIScale, 200);
    rig.state().setBoolProperty(view::OpenedKeyboard, true);
    auto& editor = rig.open();
    EXPECT_EQ(editor.getWidth(), 2400);
    EXPECT_EQ(editor.getHeight(), 1576);
    EXPECT_DOUBLE_EQ(editor.getConstrainer()->getFixedAspectRatio(), 2400.0 / 1576.0);
    EXPECT_TRUE(rig.content().keyboard.isVisible());
    EXPECT_TRUE(rig.content().keyboardToggle->getToggleState());
}

// The zoom box's five steps, a stored value between or beyond them.
TEST(BrennicEditorWindow, TheZoomBoxOffersFiveSteps)
{
    editor_window::testing::expectTheZoomBoxOffersFiveSteps<BrennicEditorRig>();
}

using editor_window::testing::Place;

// The content at both heights the window gives it: the header from both
// ends, the footer and keyboard at the bottom, the pages reaching under both.
TEST(BrennicMainContent, HeaderFooterKeyboardAndPagesAtBothHeights)
{
    BrennicEditorRig rig;
    rig.open();
    auto& c = rig.content();
    const Place places[] = {
        {"logo", &c.logo, {0, 0, 214, 32}, {0, 0, 214, 32}},
        {"unit selector", &c.deviceSelector, {279, 8, 234, 16}, {279, 8, 234, 16}},
        {"total recall", &c.totalRecallButton, {514, 8, 60, 16}, {514, 8, 60, 16}},
        {"section tabs", &c.sectionTabBar, {1023, 0, 186, 32}, {1023, 0, 186, 32}},
        {"sidechain", &c.sidechainButton, {961, 2, 28, 28}, {961, 2, 28, 28}},
        {"keyboard toggle", c.keyboardToggle.get(), {919, 0, 40, 32}, {919, 0, 40, 32}},
        {"sync settings", &c.syncSettings, {767, 0, 160, 32}, {767, 0, 160, 32}},
        {"zoom", &c.scaleSelector, {214, 8, 60, 16}, {214, 8, 60, 16}},
        {"footer", &c.footer, {0, 688, 1209, 40}, {0, 748, 1209, 40}},
        {"keyboard", &c.keyboard, {}, {0, 688, 1209, 60}},
        {"pages", &c.sectionPages, {0, 36, 1201, 728}, {0, 36, 1201, 728}},
        {"disconnected label", &c.disconnectedLabel, {0, 32, 1200, 656}, {0, 32, 1200, 656}},
        {"slot box", &c.patternSelector, {}, {}},
    };
    // Closed at 1209 x 728; open at 1209 x 788, the keyboard shown.
    editor_window::testing::expectPlacesWithTheStripClosedAndOpen(rig, places, 728, 788);
    EXPECT_FALSE(c.disconnectedLabel.isVisible());
    EXPECT_EQ(c.disconnectedLabel.getText(), "This device is currently disconnected from the system.");
}

// Squeezed to nothing, nothing gets a negative size.
TEST(BrennicMainContent, LaysOutAtAnySizeWithoutNegativeSizes)
{
    BrennicEditorRig rig;
    rig.open();
    editor_window::testing::expectNoNegativeSizesAtAnySize(rig.content());
}

// The kit (-1), the FX (4) and CV (5) tracks leave the keyboard where it is.
TEST(BrennicMainContent, TheKeyboardFollowsTheEditedTrack)
{
    const TrackCase cases[] = {{0, 1}, {1, 2}, {3, 4}, {-1, 3}, {4, 3}, {5, 3}};
    BrennicEditorRig rig;
    rig.open();
    editor_window::testing::expectKeyboardFollowsTheEditedTrack(rig.content(), rig.processor(), cases);
}

// Ctrl+End and Ctrl+Shift+Alt+End are not the snapshot key and go on to the
// host; Alt+Tab stops here. (The snapshot itself is written by the display
// tests.)
TEST(BrennicEditorWindow, AltTabIsConsumedCtrlEndIsNot)
{
    using M = juce::ModifierKeys;
    BrennicEditorRig rig;
    auto& editor = rig.open();
    EXPECT_TRUE(editor.keyPressed(juce::KeyPress(juce::KeyPress::tabKey, M::altModifier, 0)));
    EXPECT_FALSE(editor.keyPressed(juce::KeyPress(juce::KeyPress::tabKey, 0, '\t')));
    EXPECT_FALSE(editor.keyPressed(juce::KeyPress(juce::KeyPress::endKey, M::ctrlModifier, 0)));
    EXPECT_FALSE(editor.keyPressed(juce::KeyPress(juce::KeyPress::endKey, M::shiftModifier, 0)));
    EXPECT_FALSE(editor.keyPressed(
        juce::KeyPress(juce::KeyPress::endKey, M::ctrlModifier | M::shiftModifier | M::altModifier, 0)));
}

// The record names the window: its colour, its own mark in the logo strip,
// the snapshot name, no pads anywhere, the slot box's 128 entries.
TEST(BrennicEditorWindow, TheRecordNamesColoursAndArrangesTheWindow)
{
    BrennicEditorRig rig;
    rig.open();
    auto& c = rig.content();
    editor_window::testing::expectTheRecordsNameAndMark(c, 0xFF50754Cu, "Brennic", "Brennic Linqora Plugin", 214);
    EXPECT_EQ(c.modelLogo, nullptr);
    ASSERT_FALSE(BrennicEditorModel::makeLogoMark().isEmpty());
    EXPECT_EQ(c.padsToggle, nullptr);
    EXPECT_EQ(c.pads.getParentComponent(), nullptr);
    EXPECT_EQ(c.keyboardToggle->getTooltip(), "Show/hide keyboard");
    EXPECT_FALSE(c.keyboard.getWantsKeyboardFocus());
    ASSERT_EQ(c.patternSelector.getNumItems(), 128);
    EXPECT_EQ(c.patternSelector.getItemText(16), "B01");
    EXPECT_EQ(c.patternSelector.getItemId(127), 128);
    ASSERT_EQ(c.sectionPages.pages.size(), 2);
    EXPECT_EQ(c.sectionPages.pages[0]->getComponentID(), "KitSoundEditor");
    EXPECT_EQ(c.sectionPages.pages[1], static_cast<juce::Component*>(c.soundBrowser));
    // The browser of four synth tracks: one row of keys, no track filter.
    EXPECT_EQ(c.soundBrowser->trackOverview.getNumRows(), 4);
    EXPECT_FALSE(c.soundBrowser->libraryPanel.voiceButtons.isVisible());
    // A synth's tags, bit 0 "Bass" and bit 31 "Favourite".
    const auto& tags = c.soundBrowser->libraryPanel.tagButtons.buttons;
    EXPECT_EQ(tags[0]->getButtonText(), "Bass");
    EXPECT_EQ(tags[28]->getButtonText(), "Tempo Sync");
    EXPECT_EQ(tags[31]->getButtonText(), "Favourite");
    EXPECT_EQ(c.audioCaptureButton, nullptr) << "a plug-in has no capture button";
}

// Closing either of two editors leaves a live look; opening hands the wheel
// preference on without writing it inverted.
TEST(BrennicEditorWindow, ClosingKeepsALiveLookAndOpeningLeavesTheWheelAlone)
{
    editor_window::testing::expectClosingKeepsALiveLookAndOpeningLeavesTheWheelAlone<BrennicEditorRig>();
}

// While an editor is open the data update timer runs every 33 ms and the
// sample publisher runs.
TEST(BrennicEditorWindow, UpdatesRunOnlyWhileOpen)
{
    editor_window::testing::expectUpdatesRunOnlyWhileOpen<BrennicEditorRig>();
}

// Left before right and track 1 before track 4.
TEST(BrennicCaptureChannels, ThreeGroupsOfSixEntriesOverEightChannels)
{
    const ChannelRow rows[] = {
        {0, "Main L", 0, "Main", "Main", 0},
        {1, "Main R", 0, "Main", "Main", 0},
        {2, "Synth Trk 1", 1, "Synth Trk 1", "1", 1},
        {3, "Synth Trk 2", 2, "Synth Trk 2", "2", 1},
        {4, "Synth Trk 3", 3, "Synth Trk 3", "3", 1},
        {5, "Synth Trk 4", 4, "Synth Trk 4", "4", 1},
        {6, "Input L", 5, "Input", "In", 2},
        {7, "Input R", 5, "Input", "In", 2},
    };
    editor_window::testing::expectChannels(Brennic::makeChannelSets(), {"Main", "Individual tracks", "Inputs"}, 6,
                                           rows);
}

TEST(BrennicEditorScreenshots, TheWindowWithTheKeyboardOpen)
{
    BrennicEditorRig rig;
    rig.state().setBoolProperty(view::OpenedKeyboard, true);
    auto& editor = rig.open();
    const auto image =
        testsupport::writeAndCheckPicture(editor, juce::File(LINQORA_SCREENSHOT_FOLDER), "brennic-editor.png");
    EXPECT_EQ(image.getWidth(), 1200);
    EXPECT_EQ(image.getHeight(), 788);
    EXPECT_GT(testsupport::distinctColours(image), 8u);
}
} // namespace
} // namespace linqora::brennic::testing
