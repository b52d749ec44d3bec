#include "models/quillon/editor/SoundEditor.h"
#include "models/quillon/editor/PadButton.h"
#include "models/quillon/editor/tests/QuillonEditorRig.h"

#include "editor/components/window/testsupport/WindowChecks.h"
#include "editor/widgets/LogoPart.h"

#include <linqora/testing/Pictures.h>

#include <gtest/gtest.h>

namespace linqora::quillon::testing
{
namespace
{
using R = juce::Rectangle<int>;
using editor_window::testing::ScaleRow;
using M = juce::ModifierKeys;

const juce::Identifier kShowKeyboard{"ShowKeyboard"};

// Every offered scale with the strip closed and open (612 and 672 units
// scaled, rounded up to whole pixels), the position kept.
TEST(QuillonEditorWindow, EveryScaleOpensClosedAndGrowsByTheStrip)
{
    const ScaleRow rows[] = {{80, 960, 490, 538},
                             {100, 1200, 612, 672},
                             {120, 1440, 735, 807},
                             {140, 1680, 857, 941},
                             {200, 2400, 1224, 1344}};
    editor_window::testing::expectEveryScaleGrowsByTheStrip<QuillonEditorRig>(rows, 612, 672);
}

// The zoom box's five steps, a stored value between or beyond them.
TEST(QuillonEditorWindow, TheZoomBoxOffersFiveSteps)
{
    editor_window::testing::expectTheZoomBoxOffersFiveSteps<QuillonEditorRig>();
}

// The keyboard toggle's flag is read when the window is made: stored open,
// the window opens with the strip; written by another party afterwards, it
// changes nothing until the window is made again.
TEST(QuillonEditorWindow, TheStoredKeyboardFlagCountsOnlyWhenTheWindowIsMade)
{
    QuillonEditorRig rig;
    rig.state().setBoolProperty(kShowKeyboard, true);
    auto& editor = rig.open();
    EXPECT_EQ(editor.getHeight(), 672);
    EXPECT_TRUE(rig.content().keyboardToggle->getToggleState());
    EXPECT_TRUE(rig.content().pads.isVisible());
    EXPECT_FALSE(rig.state().getBoolProperty(view::OpenedKeyboard, false)) << "the Quillon keeps its own flag";

    rig.state().setBoolProperty(kShowKeyboard, false);
    ASSERT_TRUE(testsupport::deliverQueuedMessages());
    editor.resized();
    rig.content().resized();
    EXPECT_EQ(editor.getHeight(), 672);
    EXPECT_EQ(rig.content().getHeight(), 672);
    EXPECT_TRUE(rig.content().keyboard.isVisible());

    rig.open();
    EXPECT_EQ(rig.editor->getHeight(), 612);
    EXPECT_FALSE(rig.content().keyboard.isVisible());
}

using editor_window::testing::Place;

// The content at both heights the window gives it: the header from both
// ends, the footer at the bottom with the pads and keyboard above it, the
// pages keeping their 536 rows.
TEST(QuillonMainContent, HeaderFooterStripAndPagesAtBothHeights)
{
    QuillonEditorRig rig;
    rig.open();
    auto& c = rig.content();
    const Place places[] = {
        {"logo", &c.logo, {0, 0, 200, 32}, {0, 0, 200, 32}},
        {"unit selector", &c.deviceSelector, {257, 8, 242, 16}, {257, 8, 242, 16}},
        {"total recall", &c.totalRecallButton, {500, 8, 60, 16}, {500, 8, 60, 16}},
        {"section tabs", &c.sectionTabBar, {1023, 0, 186, 32}, {1023, 0, 186, 32}},
        {"keyboard toggle", c.keyboardToggle.get(), {951, 0, 40, 32}, {951, 0, 40, 32}},
        {"sync settings", &c.syncSettings, {763, 0, 160, 32}, {763, 0, 160, 32}},
        {"zoom", &c.scaleSelector, {188, 8, 60, 16}, {188, 8, 60, 16}},
        {"footer", &c.footer, {0, 572, 1209, 40}, {0, 632, 1209, 40}},
        {"pads", &c.pads, {}, {2, 572, 726, 60}},
        {"keyboard", &c.keyboard, {}, {730, 572, 465, 60}},
        {"pages", &c.sectionPages, {0, 36, 1201, 536}, {0, 36, 1201, 536}},
    };
    // Closed at 1209 x 612; open at 1209 x 672, the pads and the keyboard shown.
    editor_window::testing::expectPlacesWithTheStripClosedAndOpen(rig, places, 612, 672, [&](bool open) {
        EXPECT_EQ(c.getBounds(), R(-1, 0, 1209, open ? 672 : 612));
        EXPECT_EQ(c.pads.isVisible(), open);
        EXPECT_EQ(c.keyboard.isVisible(), open);
        EXPECT_EQ(rig.state().getBoolProperty(kShowKeyboard, ! open), open);
    });
}

// Narrower than the logo, the logo takes the whole width; the selector and
// the total recall keep their sizes where the formulas put them, the items
// from the right get nothing. At any size nothing gets a negative size.
TEST(QuillonMainContent, ANarrowContentGivesTheLogoEverything)
{
    QuillonEditorRig rig;
    rig.open();
    auto& c = rig.content();
    c.setSize(150, 612);
    EXPECT_EQ(c.logo.getBounds(), R(0, 0, 150, 32));
    EXPECT_EQ(c.deviceSelector.getBounds(), R(150 + 56 - 149, 8, 242, 16));
    EXPECT_EQ(c.totalRecallButton.getBounds(), R(150 - 30, 8, 60, 16));
    EXPECT_EQ(c.sectionTabBar.getWidth(), 0);
    EXPECT_EQ(c.keyboardToggle->getWidth(), 0);
    EXPECT_EQ(c.syncSettings.getWidth(), 0);
    editor_window::testing::expectNoNegativeSizesAtAnySize(c);
}

// Turning to a track tab in the sound editor moves the keyboard to its
// channel and shows only that channel's notes; the effects and the sample
// assignment leave it on the last track's.
TEST(QuillonMainContent, TheKeyboardFollowsTheSoundEditorsTrackTab)
{
    QuillonEditorRig rig;
    rig.open();
    auto& c = rig.content();
    auto* editor = dynamic_cast<SoundEditor*>(c.firstPage);
    ASSERT_NE(editor, nullptr);
    auto& bar = editor->getTabs().getTabbedButtonBar();
    const struct
    {
        int tab;
        int channel;
    } cases[] = {{2, 3}, {SoundEditor::kKitTab, 3}, {7, 8}, {SoundEditor::kSampleAssignTab, 8}, {0, 1}};
    for (const auto& step : cases)
    {
        SCOPED_TRACE(step.tab);
        bar.getTabButton(step.tab)->triggerClick();
        EXPECT_TRUE(testsupport::pumpMessagesUntil([&] { return c.keyboard.getMidiChannel() == step.channel; }));
        EXPECT_EQ(c.keyboard.getMidiChannelsToDisplay(), 1 << (step.channel - 1));
    }
    // A key held on the old channel is let go when the channel changes.
    editor_window::testing::TrackCase held[] = {{5, 6}};
    editor_window::testing::expectKeyboardFollowsTheEditedTrack(c, rig.processor(), held);
}

// Only the snapshot key stops in the window: Alt+Tab and Ctrl+End go on to
// the host. (The snapshot itself is written by the display tests.)
TEST(QuillonEditorWindow, OnlyTheSnapshotKeyIsConsumed)
{
    QuillonEditorRig rig;
    auto& editor = rig.open();
    for (const auto& key : {juce::KeyPress(juce::KeyPress::tabKey, M::altModifier, 0),
                            juce::KeyPress(juce::KeyPress::endKey, M::ctrlModifier, 0),
                            juce::KeyPress(juce::KeyPress::endKey, M::shiftModifier, 0),
                            juce::KeyPress(juce::KeyPress::endKey, M::ctrlModifier | M::shiftModifier | M::altModifier,
                                           0)})
        EXPECT_FALSE(editor.keyPressed(key)) << key.getTextDescription();
}

// The record names the window: its colour and mark, the pages, the pads of
// the tracks' samples beside a keyboard of the notes 12 to 108, no
// sidechain and no capture button in a plug-in.
TEST(QuillonEditorWindow, TheRecordNamesColoursAndArrangesTheWindow)
{
    QuillonEditorRig rig;
    rig.open();
    auto& c = rig.content();
    editor_window::testing::expectTheRecordsNameAndMark(c, 0xFF2D9EB2u, "Quillon", "Quillon Linqora Plugin");
    EXPECT_EQ(c.getModel().productTypes, getCompatibleProductTypes());
    editor_window::testing::expectTheKitEditorAndTheBrowser<SoundEditor>(c, "Sound Browser");
    EXPECT_EQ(c.soundBrowser->trackOverview.getNumRows(), 8);

    EXPECT_EQ(c.padsToggle, nullptr);
    EXPECT_EQ(c.pads.getParentComponent(), &c);
    ASSERT_EQ(c.pads.pads.size(), 8u);
    for (const auto& pad : c.pads.pads)
        EXPECT_NE(dynamic_cast<PadButton*>(pad.get()), nullptr);
    EXPECT_EQ(c.keyboard.getRangeStart(), 12);
    EXPECT_EQ(c.keyboard.getRangeEnd(), 108);
    EXPECT_EQ(c.keyboard.getLowestVisibleKey(), 12);
    EXPECT_FALSE(c.keyboard.getWantsKeyboardFocus());
    EXPECT_EQ(c.keyboardToggle->getTooltip(), "Show/hide keyboard");
    EXPECT_EQ(c.sidechainButton.getParentComponent(), nullptr);
    EXPECT_EQ(c.audioCaptureButton, nullptr) << "a plug-in has no capture button";
}

// Opening and closing: closing either of two editors leaves a live look;
// opening hands the wheel preference on without writing it inverted; the
// data update timer (33 ms) and the sample publisher run only while an
// editor is open.
TEST(QuillonEditorWindow, OpeningAndClosingLeaveTheLookTheWheelAndTheUpdatesRight)
{
    editor_window::testing::expectClosingKeepsALiveLookAndOpeningLeavesTheWheelAlone<QuillonEditorRig>();
    editor_window::testing::expectUpdatesRunOnlyWhileOpen<QuillonEditorRig>();
}

TEST(QuillonEditorScreenshots, TheWindowWithThePadsAndKeyboardOpen)
{
    QuillonEditorRig rig;
    rig.state().setBoolProperty(kShowKeyboard, true);
    auto& editor = rig.open();
    rig.tick();
    const auto image =
        testsupport::writeAndCheckPicture(editor, juce::File(LINQORA_SCREENSHOT_FOLDER), "quillon-editor.png");
    EXPECT_EQ(image.getWidth(), 1200);
    EXPECT_EQ(image.getHeight(), 672);
    EXPECT_GT(testsupport::distinctColours(image), 8u);
}
} // namespace
} // namespace linqora::quillon::testing
