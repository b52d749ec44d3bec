#include "models/quillon2/editor/panels/SoundEditor.h"
#include "models/quillon2/editor/tests/Quillon2EditorRig.h"

#include "editor/components/window/testsupport/WindowChecks.h"
#include "editor/components/window/testsupport/WindowPictures.h"
#include "editor/widgets/FontButton.h"
#include "editor/widgets/LogoPart.h"

#include <linqora/testing/MessagePump.h>

#include <gtest/gtest.h>

namespace linqora::quillon2::testing
{
namespace
{
using R = juce::Rectangle<int>;
using editor_window::testing::Place;
using editor_window::testing::ScaleRow;

// Every offered scale with the strip closed and open (612 and 672 units
// scaled, rounded up to whole pixels), the position kept.
TEST(Quillon2EditorWindow, EveryScaleOpensClosedAndGrowsByTheStrip)
{
    const ScaleRow rows[] = {{80, 960, 490, 538},
                             {100, 1200, 612, 672},
                             {120, 1440, 735, 807},
                             {140, 1680, 857, 941},
                             {200, 2400, 1224, 1344}};
    editor_window::testing::expectEveryScaleGrowsByTheStrip<Quillon2EditorRig>(rows, 612, 672);
}

// A stored zoom off the box's steps: between them 100 %, beyond them the
// nearest end; the window takes that size and the box stores it back.
TEST(Quillon2EditorWindow, AStoredZoomOffTheStepsOpensAtTheNearestOffered)
{
    const editor_window::testing::StoredZoomCase cases[] = {
        {90, 100, 1200, 612}, {500, 200, 2400, 1224}, {50, 80, 960, 490}, {140, 140, 1680, 857}};
    editor_window::testing::expectAStoredZoomOpensAtTheNearestOffered<Quillon2EditorRig>(cases);
}

// The two toggles take turns: opening the keyboard over the pads closes the
// pads and keeps the window's height; closing the open strip shrinks it.
TEST(Quillon2EditorWindow, TheKeyboardAndThePadsTakeTurnsInTheStrip)
{
    Quillon2EditorRig rig;
    rig.state().setIntProperty(view::UIScale, 120);
    rig.open();
    auto& c = rig.content();
    ASSERT_NE(c.padsToggle, nullptr);
    const struct
    {
        juce::Button* click;
        bool keyboard;
        bool pads;
        int height;
    } steps[] = {{c.padsToggle.get(), false, true, 807},
                 {c.keyboardToggle.get(), true, false, 807},
                 {c.padsToggle.get(), false, true, 807},
                 {c.padsToggle.get(), false, false, 735}};
    for (const auto& step : steps)
    {
        SCOPED_TRACE(step.click == c.padsToggle.get() ? "pads toggle" : "keyboard toggle");
        step.click->triggerClick();
        ASSERT_TRUE(testsupport::pumpMessagesUntil([&] {
            return c.keyboardToggle->getToggleState() == step.keyboard && c.padsToggle->getToggleState() == step.pads;
        }));
        ASSERT_TRUE(rig.waitForSize(1440, step.height));
        EXPECT_EQ(rig.state().getBoolProperty(view::OpenedKeyboard, ! step.keyboard), step.keyboard);
        EXPECT_EQ(rig.state().getBoolProperty(view::OpenedPads, ! step.pads), step.pads);
        EXPECT_EQ(c.keyboardToggle->getToggleState(), step.keyboard);
        EXPECT_EQ(c.padsToggle->getToggleState(), step.pads);
        EXPECT_EQ(c.keyboard.isVisible(), step.keyboard);
        EXPECT_EQ(c.pads.isVisible(), step.pads);
    }
}

// A state saved with both strips open opens with the pads: their toggle
// comes first and clears the keyboard's flag.
TEST(Quillon2EditorWindow, BothStripsStoredOpenOpensWithThePads)
{
    Quillon2EditorRig rig;
    rig.state().setBoolProperty(view::OpenedPads, true);
    rig.state().setBoolProperty(view::OpenedKeyboard, true);
    auto& editor = rig.open();
    auto& c = rig.content();
    EXPECT_EQ(editor.getHeight(), 672);
    EXPECT_TRUE(c.pads.isVisible());
    EXPECT_FALSE(c.keyboard.isVisible());
    EXPECT_EQ(c.pads.getBounds(), R(0, 572, 1200, 60));
    EXPECT_EQ(c.keyboard.getBounds(), R());
    EXPECT_FALSE(rig.state().getBoolProperty(view::OpenedKeyboard, true));
    EXPECT_TRUE(rig.state().getBoolProperty(view::OpenedPads, false));
}

// The content at both heights the window gives it, as a plug-in: the header
// from both ends, the keyboard strip above the footer while it is open, the
// pages keeping their 536 rows.
TEST(Quillon2MainContent, HeaderFooterStripAndPagesAtBothHeights)
{
    Quillon2EditorRig rig;
    rig.open();
    auto& c = rig.content();
    const Place places[] = {
        {"logo", &c.logo, {0, 0, 200, 32}, {0, 0, 200, 32}},
        {"zoom", &c.scaleSelector, {200, 8, 60, 16}, {200, 8, 60, 16}},
        {"unit selector", &c.deviceSelector, {270, 8, 240, 16}, {270, 8, 240, 16}},
        {"total recall", &c.totalRecallButton, {510, 8, 60, 16}, {510, 8, 60, 16}},
        {"section tabs", &c.sectionTabBar, {1014, 0, 186, 32}, {1014, 0, 186, 32}},
        {"keyboard toggle", c.keyboardToggle.get(), {944, 0, 38, 32}, {944, 0, 38, 32}},
        {"pads toggle", c.padsToggle.get(), {904, 0, 38, 32}, {904, 0, 38, 32}},
        {"sidechain", &c.sidechainButton, {866, 2, 32, 28}, {866, 2, 32, 28}},
        {"sync settings", &c.syncSettings, {676, 0, 160, 32}, {676, 0, 160, 32}},
        {"footer", &c.footer, {0, 572, 1209, 40}, {0, 632, 1209, 40}},
        {"keyboard", &c.keyboard, {}, {0, 572, 1200, 60}},
        {"pads", &c.pads, {}, {}},
        {"pages", &c.sectionPages, {0, 36, 1201, 536}, {0, 36, 1201, 536}},
    };
    editor_window::testing::expectPlacesWithTheStripClosedAndOpen(rig, places, 612, 672, [&](bool open) {
        EXPECT_EQ(c.getBounds(), R(-1, 0, 1209, open ? 672 : 612));
        EXPECT_EQ(c.keyboard.isVisible(), open);
        EXPECT_FALSE(c.pads.isVisible());
    });
}

// Squeezed, nothing gets a negative size.
TEST(Quillon2MainContent, ANarrowContentGivesNoNegativeSizes)
{
    Quillon2EditorRig rig;
    rig.state().setBoolProperty(view::OpenedKeyboard, true);
    rig.open();
    editor_window::testing::expectNoNegativeSizesAtAnySize(rig.content());
}

// Turning to a track's tab in the sound editor moves the keyboard to the
// track's channel; the kit, the send effects, the mixer and the sample
// assignment leave it on the last track's.
TEST(Quillon2MainContent, TheKeyboardFollowsTheSoundEditorsTrackTab)
{
    Quillon2EditorRig rig;
    rig.open();
    auto& c = rig.content();
    auto* editor = dynamic_cast<SoundEditor*>(c.firstPage);
    ASSERT_NE(editor, nullptr);
    auto& bar = editor->getTabs().getTabbedButtonBar();
    const struct
    {
        const char* tab;
        int channel;
    } cases[] = {{"TRK 5", 5}, {"MIXER", 5}, {"TRK 16", 16}, {"SEND FX", 16}, {"KIT", 16},
                 {"TRK 1", 1}, {"ASSIGN SAMPLES", 1}};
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
    editor_window::testing::TrackCase held[] = {{4, 5}, {-1, 3}, {16, 3}};
    editor_window::testing::expectKeyboardFollowsTheEditedTrack(c, rig.processor(), held);
}

// The record names, colours and arranges the window: the accent, the mark,
// the two pages and their tabs, the toggles' glyphs, tips and colours, the
// keyboard over all 128 notes, sixteen pads.
TEST(Quillon2EditorWindow, TheRecordNamesColoursAndArrangesTheWindow)
{
    Quillon2EditorRig rig;
    rig.open();
    auto& c = rig.content();
    editor_window::testing::expectTheRecordsNameAndMark(c, 0xFFE89B4Fu, "Quillon II", "Quillon Linqora Plugin");
    EXPECT_EQ(c.getModel().productTypes, getCompatibleProductTypes());
    editor_window::testing::expectTheKitEditorAndTheBrowser<SoundEditor>(c, "Preset Browser");
    EXPECT_TRUE(c.sectionPages.pages[0]->isVisible());
    EXPECT_FALSE(c.soundBrowser->isVisible());
    c.sectionTabBar.tabButtons[1]->triggerClick();
    EXPECT_TRUE(testsupport::pumpMessagesUntil([&] { return c.soundBrowser->isVisible(); }));
    EXPECT_FALSE(c.sectionPages.pages[0]->isVisible());

    ASSERT_NE(c.padsToggle, nullptr);
    EXPECT_EQ(c.padsToggle->getTooltip(), "Show/hide pads");
    EXPECT_EQ(c.keyboardToggle->getTooltip(), "Show/hide keyboard");
    for (juce::Button* button : {static_cast<juce::Button*>(c.padsToggle.get()),
                                 static_cast<juce::Button*>(c.keyboardToggle.get()),
                                 static_cast<juce::Button*>(&c.sidechainButton)})
    {
        EXPECT_EQ(button->findColour(widgets::fontButtonGlyphColourId).getARGB(), 0x57F0F0F0u);
        EXPECT_EQ(button->findColour(widgets::fontButtonGlyphOnColourId).getARGB(), 0xFFF0F0F0u);
        EXPECT_EQ(button->findColour(widgets::fontButtonBackgroundColourId).getARGB(), 0xFF2B2B2Bu);
        EXPECT_EQ(button->findColour(widgets::fontButtonBackgroundOnColourId).getARGB(), 0xFF2B2B2Bu);
    }
    EXPECT_EQ(c.sidechainButton.getParentComponent(), &c);
    EXPECT_EQ(c.keyboard.getRangeStart(), 0);
    EXPECT_EQ(c.keyboard.getRangeEnd(), 127);
    EXPECT_EQ(c.keyboard.getLowestVisibleKey(), 0);
    EXPECT_FALSE(c.keyboard.getWantsKeyboardFocus());
    EXPECT_EQ(c.pads.pads.size(), 16u);
    EXPECT_EQ(c.audioCaptureButton, nullptr) << "a plug-in has no capture button";
}

// Opening and closing: closing either of two editors leaves a live look;
// opening hands the wheel preference on without writing it inverted; the
// data-update timer (33 ms) runs only while an editor is open.
TEST(Quillon2EditorWindow, OpeningAndClosingLeaveTheLookTheWheelAndTheUpdatesRight)
{
    editor_window::testing::expectClosingKeepsALiveLookAndOpeningLeavesTheWheelAlone<Quillon2EditorRig>();
    editor_window::testing::expectUpdatesRunOnlyWhileOpen<Quillon2EditorRig>();
}

TEST(Quillon2EditorScreenshots, TheWindowWithThePadsOpen)
{
    Quillon2EditorRig rig;
    rig.state().setBoolProperty(view::OpenedPads, true);
    editor_window::testing::expectAPictureOfTheOpenWindow(rig, juce::File(LINQORA_SCREENSHOT_FOLDER),
                                                          "quillon2-editor.png", 1200, 672);
}
} // namespace
} // namespace linqora::quillon2::testing
