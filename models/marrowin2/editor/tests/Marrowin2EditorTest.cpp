// The Marrowin II window headless: its record, the zoom it opens at, the
// keyboard toggle and the window's height, the header and pages on the 1200
// px the window shows, the keyboard following the edited track, opening and
// closing.

#include "models/marrowin2/editor/tests/Marrowin2EditorRig.h"

#include "editor/components/window/testsupport/WindowChecks.h"
#include "editor/components/window/testsupport/WindowPictures.h"
#include "editor/widgets/FontButton.h"
#include "models/quillon2/editor/panels/SoundEditor.h"

#include <linqora/testing/MessagePump.h>

#include <gtest/gtest.h>

namespace linqora::marrowin2::testing
{
namespace
{
using R = juce::Rectangle<int>;
using editor_window::testing::Place;

// A stored zoom off the box's steps: below them 80 %, beyond them 200 %,
// between them 100 %; the window takes that size and the box stores it.
TEST(Marrowin2EditorWindow, AStoredZoomOffTheStepsOpensAtTheNearestOffered)
{
    const editor_window::testing::StoredZoomCase cases[] = {
        {75, 80, 960, 666}, {250, 200, 2400, 1664}, {110, 100, 1200, 832}};
    editor_window::testing::expectAStoredZoomOpensAtTheNearestOffered<Marrowin2EditorRig>(cases);
}

// Opened with the keyboard stored open, two clicks close and reopen it:
// the flag and the window's height follow (892, 832, 892 at 100 %).
TEST(Marrowin2EditorWindow, TheKeyboardToggleKeepsTheFlagAndTheHeight)
{
    Marrowin2EditorRig rig;
    rig.state().setBoolProperty(view::OpenedKeyboard, true);
    rig.open();
    auto& c = rig.content();
    ASSERT_TRUE(rig.waitForSize(1200, 892));
    for (const bool open : {false, true})
    {
        SCOPED_TRACE(open);
        c.keyboardToggle->triggerClick();
        ASSERT_TRUE(rig.waitForSize(1200, open ? 892 : 832));
        EXPECT_EQ(rig.state().getBoolProperty(view::OpenedKeyboard, ! open), open);
        EXPECT_EQ(c.keyboard.isVisible(), open);
    }
}

// The content at both heights as a plug-in: 1209 wide, of which the window
// shows 1200; the header from both ends of those 1200, the keyboard above the
// footer while it is open, the pages over the whole shown width and the
// hidden notice label above them.
TEST(Marrowin2MainContent, HeaderFooterKeyboardAndPagesAtBothHeights)
{
    Marrowin2EditorRig rig;
    rig.open();
    auto& c = rig.content();
    const Place places[] = {
        {"logo", &c.logo, {0, 0, 200, 32}, {0, 0, 200, 32}},
        {"zoom", &c.scaleSelector, {200, 8, 60, 16}, {200, 8, 60, 16}},
        {"unit selector", &c.deviceSelector, {270, 8, 240, 16}, {270, 8, 240, 16}},
        {"total recall", &c.totalRecallButton, {510, 8, 60, 16}, {510, 8, 60, 16}},
        {"sync settings", &c.syncSettings, {716, 0, 160, 32}, {716, 0, 160, 32}},
        {"sidechain", &c.sidechainButton, {906, 2, 32, 28}, {906, 2, 32, 28}},
        {"keyboard toggle", c.keyboardToggle.get(), {944, 0, 38, 32}, {944, 0, 38, 32}},
        {"section tabs", &c.sectionTabBar, {1014, 0, 186, 32}, {1014, 0, 186, 32}},
        {"footer", &c.footer, {0, 792, 1209, 40}, {0, 852, 1209, 40}},
        {"keyboard", &c.keyboard, {}, {0, 792, 1200, 60}},
        {"pages", &c.sectionPages, {0, 36, 1201, 756}, {0, 36, 1201, 756}},
        {"notice label", &c.disconnectedLabel, {0, 32, 1200, 760}, {0, 32, 1200, 760}},
    };
    editor_window::testing::expectPlacesWithTheStripClosedAndOpen(rig, places, 832, 892, [&](bool open) {
        EXPECT_EQ(c.getBounds(), R(-1, 0, 1209, open ? 892 : 832));
        EXPECT_EQ(c.keyboard.isVisible(), open);
    });
    EXPECT_FALSE(c.disconnectedLabel.isVisible());
}

// Squeezed, nothing gets a negative size.
TEST(Marrowin2MainContent, ANarrowContentGivesNoNegativeSizes)
{
    Marrowin2EditorRig rig;
    rig.state().setBoolProperty(view::OpenedKeyboard, true);
    rig.open();
    editor_window::testing::expectNoNegativeSizesAtAnySize(rig.content());
}

// The edited track moves the keyboard to its channel: track 0 to channel 1
// alone, the last track to 16; a track past the kit (16) or none leaves it.
TEST(Marrowin2MainContent, TheKeyboardFollowsTheEditedTrack)
{
    Marrowin2EditorRig rig;
    rig.open();
    const editor_window::testing::TrackCase cases[] = {{0, 1}, {15, 16}, {16, 3}, {-1, 3}};
    editor_window::testing::expectKeyboardFollowsTheEditedTrack(rig.content(), rig.processor(), cases);
}

// The record names, colours and arranges the window: the colour, the mark,
// the sound editor and the preset browser with their tabs, the toggle's
// tip and colours, the keyboard over all 128 notes, no pads, the sidechain
// button.
TEST(Marrowin2EditorWindow, TheRecordNamesColoursAndArrangesTheWindow)
{
    Marrowin2EditorRig rig;
    rig.open();
    auto& c = rig.content();
    editor_window::testing::expectTheRecordsNameAndMark(c, 0xFF4EC7D1u, "Marrowin II", "Marrowin II Linqora Plugin");
    EXPECT_EQ(c.getModel().productTypes, (std::set<int>{42}));
    editor_window::testing::expectTheKitEditorAndTheBrowser<quillon2::SoundEditor>(c, "Preset Browser");
    auto& editor = static_cast<quillon2::SoundEditor&>(*c.sectionPages.pages[0]);
    EXPECT_EQ(editor.getTabs().getTabbedButtonBar().getNumTabs(), 19);

    EXPECT_EQ(c.padsToggle, nullptr);
    EXPECT_EQ(c.pads.getParentComponent(), nullptr);
    EXPECT_TRUE(c.sidechainButton.isVisible());
    EXPECT_EQ(c.sidechainButton.glyphInset, 4);
    EXPECT_EQ(c.keyboardToggle->getTooltip(), "Show/hide keyboard");
    auto& toggle = *c.keyboardToggle;
    EXPECT_EQ(toggle.findColour(widgets::fontButtonGlyphColourId).getARGB(), 0x57F0F0F0u);
    EXPECT_EQ(toggle.findColour(widgets::fontButtonGlyphOnColourId).getARGB(), 0xFFF0F0F0u);
    EXPECT_EQ(toggle.findColour(widgets::fontButtonBackgroundColourId).getARGB(), 0xFF2B2B2Bu);
    EXPECT_EQ(c.keyboard.getRangeStart(), 0);
    EXPECT_EQ(c.keyboard.getRangeEnd(), 127);
    EXPECT_FALSE(c.keyboard.getWantsKeyboardFocus());
    EXPECT_EQ(c.audioCaptureButton, nullptr) << "a plug-in has no capture button";
}

// Opening and closing: closing either of two editors leaves a live look;
// opening hands the wheel preference on without writing it inverted; the
// data-update timer runs only while an editor is open.
TEST(Marrowin2EditorWindow, OpeningAndClosingLeaveTheLookTheWheelAndTheUpdatesRight)
{
    editor_window::testing::expectClosingKeepsALiveLookAndOpeningLeavesTheWheelAlone<Marrowin2EditorRig>();
    editor_window::testing::expectUpdatesRunOnlyWhileOpen<Marrowin2EditorRig>();
}

TEST(Marrowin2EditorScreenshots, TheWindowWithTheKeyboardOpen)
{
    Marrowin2EditorRig rig;
    rig.state().setBoolProperty(view::OpenedKeyboard, true);
    editor_window::testing::expectAPictureOfTheOpenWindow(rig, juce::File(LINQORA_SCREENSHOT_FOLDER),
                                                          "marrowin2-editor.png", 1200, 892);
}
} // namespace
} // namespace linqora::marrowin2::testing
