// The Marrowin II's sound editor over its own pages: the nineteen tabs, the
// tab that follows the unit's track and synth page, the "KIT" tab holding
// against the unit, what a turned tab tells the processor, the setup pages
// kept in step and the trig dots' repaints.

#include "models/marrowin2/editor/SoundEditor.h"

#include "models/marrowin2/editor/MixerPages.h"
#include "models/marrowin2/editor/TrackTab.h"
#include "models/marrowin2/editor/tests/PageRig.h"

#include "editor/components/testsupport/MachinePanelTesting.h"
#include "editor/components/testsupport/SoundEditorDriving.h"
#include "models/quillon2/editor/panels/KitBrowser.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace linqora::marrowin2
{
namespace
{
using quillon2::SoundEditor;

constexpr int kWidth = 1200;
constexpr int kHeight = 832;

struct Marrowin2SoundEditorTest : ::testing::Test
{
    Marrowin2SoundEditorTest()
    {
        editor->setSize(kWidth, kHeight);
        drive.tick();
        // The pages' opening messages are heard before any case acts.
        EXPECT_TRUE(testsupport::deliverQueuedMessages());
    }

    // Tracks count from 0. The cast to a reference throws std::bad_cast if the tab holds another
    // kind of page, so a wrong tab fails the test at once.
    TrackTab& trackPage(int track) const
    {
        return dynamic_cast<TrackTab&>(*editor->getTabs().getTabContentComponent(SoundEditor::kFirstTrackTab + track));
    }

    // Puts the level where the editor's timerCallback finds it; the dot takes it up when that next
    // runs.
    void setTrig(int track, float level)
    {
        rig.processor->getRealtimeStates().trigActivity[static_cast<size_t>(track)].store(level);
    }

    // The order matters: the editor is built from the rig's processor, and the driver from the
    // processor and the settings. Destruction runs the other way, so the editor is gone before its
    // processor and the look.
    editor_components::testing::ScopedLook look;
    testing::PageRig rig;
    editor_core::MachineDataObject& settings = rig.processor->getSettings();
    std::unique_ptr<SoundEditor> editor = makeSoundEditor(*rig.processor);
    editor_components::testing::SoundEditorDriver drive{*rig.processor, settings, Settings_ActiveEditTrack,
                                                        Settings_ActiveSynthParamPage, [this] { return editor.get(); }};
};

TEST_F(Marrowin2SoundEditorTest, NineteenTabsEndingWithTheMixerEachTrackTabOnItsTracksSound)
{
    // 1 + 16 + 2 = 19 names. With "KIT" at index 0, tab index t is "TRK t".
    std::vector<juce::String> expected{"KIT"};
    for (int t = 1; t <= 16; ++t)
        expected.push_back("TRK " + juce::String(t));
    expected.insert(expected.end(), {"SEND FX", "MIXER"});
    ASSERT_EQ(drive.bar().getNumTabs(), static_cast<int>(expected.size()));
    for (size_t i = 0; i < expected.size(); ++i)
        EXPECT_EQ(drive.bar().getTabNames()[static_cast<int>(i)], expected[i]) << i;

    auto& tabs = editor->getTabs();
    EXPECT_NE(dynamic_cast<quillon2::gui_widgets::KitTab*>(tabs.getTabContentComponent(SoundEditor::kKitTab)), nullptr);
    EXPECT_NE(dynamic_cast<SendFx*>(tabs.getTabContentComponent(SoundEditor::kSendFxTab)), nullptr);
    EXPECT_NE(dynamic_cast<quillon2::MixerTab*>(tabs.getTabContentComponent(SoundEditor::kMixerTab)), nullptr);
    // Each track page binds its own track's sound.
    rig.fromUnit(rig.sound(2), Sound_MachineType, 2);
    rig.fromUnit(rig.sound(15), Sound_MachineType, 3);
    EXPECT_EQ(trackPage(2).machineBox.getText(), "FM Drum");
    EXPECT_EQ(trackPage(15).machineBox.getText(), "Swarmer");
    // Track index 3 was sent no machine and must keep its starting one; a page bound to track
    // index 2 would read "FM Drum" here.
    EXPECT_EQ(trackPage(3).machineBox.getText(), "FM Tone");
    EXPECT_EQ(drive.current(), "TRK 1");
}

// The tab set 12 px below the editor's top edge with its bar 22 px deep,
// every tab in the tab colour 0xFF1E1E1E, and every track page painted in
// it: what lies behind a page never shows round its sections.
TEST_F(Marrowin2SoundEditorTest, TheTabsAndEveryTrackPageShowTheTabColour)
{
    constexpr juce::uint32 kTabColour = 0xFF1E1E1Eu;
    auto& tabs = editor->getTabs();
    EXPECT_EQ(tabs.getBounds(), juce::Rectangle<int>(0, 12, kWidth, kHeight - 12));
    EXPECT_EQ(tabs.getTabBarDepth(), 22);
    for (int i = 0; i < tabs.getNumTabs(); ++i)
        EXPECT_EQ(tabs.getTabbedButtonBar().getTabBackgroundColour(i).getARGB(), kTabColour) << i;
    for (int track = 0; track < SoundEditor::kTracks; ++track)
    {
        SCOPED_TRACE(track);
        auto& page = trackPage(track);
        // The points sampled below lie 1 px from the edges, so a page without a real size would
        // put them outside the picture.
        ASSERT_GT(page.getWidth(), 8);
        ASSERT_GT(page.getHeight(), 8);
        const auto image = page.createComponentSnapshot(page.getLocalBounds());
        // Inside the gap that runs round the sections.
        for (const auto& at : {juce::Point<int>(1, 1), juce::Point<int>(page.getWidth() - 2, page.getHeight() - 2),
                               juce::Point<int>(page.getWidth() / 2, 1)})
            EXPECT_EQ(image.getPixelAt(at.x, at.y).getARGB(), kTabColour) << at.toString();
    }
}

TEST_F(Marrowin2SoundEditorTest, FollowsTheUnitsTrackAndPage)
{
    // Each step gives the unit's track index, its page and the tab expected; the steps run on from
    // one another, so their order matters. Page 7 opens "SEND FX" while the track stays 4, but a
    // move to track 9 at page 7 opens "TRK 10": a change of track wins over the page. Index 16 is
    // past the last track, 15, so the open tab stays.
    const editor_components::testing::SoundEditorDriver::Step steps[] = {
        {"the unit's track opens its tab", 4, 0, "TRK 5"},
        {"page 7 opens SEND FX", 4, 7, "SEND FX"},
        {"page 8 opens MIXER", 4, 8, "MIXER"},
        {"another page opens the track's tab again", 4, 2, "TRK 5"},
        {"page 7 again", 4, 7, "SEND FX"},
        {"a new track at page 7 opens its tab", 9, 7, "TRK 10"},
        {"track 16 changes nothing", 16, 7, "TRK 10"},
        {"the last track", 15, 0, "TRK 16"},
    };
    drive.expectFollows(steps);
}

TEST_F(Marrowin2SoundEditorTest, AHandPickedTabStaysWhileTheUnitKeepsItsTrack)
{
    drive.unit(2, 0);
    ASSERT_EQ(drive.current(), "TRK 3");
    // Tab index 6 is "TRK 6". The next step changes only the unit's page, 0 to 3, and leaves the
    // picked tab open; the one after changes the track and moves the editor to it.
    drive.click(6);
    drive.unit(2, 3);
    EXPECT_EQ(drive.current(), "TRK 6");
    drive.unit(3, 3);
    EXPECT_EQ(drive.current(), "TRK 4");
}

TEST_F(Marrowin2SoundEditorTest, TheKitTabHoldsAgainstTheUnit)
{
    // Pairs of track and page. From another tab, a new track would open its own tab and page 8
    // "MIXER"; here "KIT" must stay open.
    const std::pair<int, int> pairs[] = {{5, 0}, {5, 8}, {6, 7}};
    drive.expectHolds(kSoundEditorHoldingTab, pairs);
}

// "SEND FX" by hand gives the processor no track.
TEST_F(Marrowin2SoundEditorTest, ATurnedTabTellsTheProcessorItsTrackAndTab)
{
    // Tab index, then the track expected: a track tab gives its index less one, so 16 gives 15 and
    // 3 gives 2, and a tab without a track gives -1.
    const editor_components::testing::SoundEditorDriver::Turn turns[] = {
        {SoundEditor::kSendFxTab, -1}, {16, 15}, {SoundEditor::kMixerTab, -1}, {SoundEditor::kKitTab, -1}, {3, 2}};
    drive.expectTurnsTellTheProcessor(turns);
}

TEST_F(Marrowin2SoundEditorTest, ASetupPagePickedOnOneTrackPageShowsOnAllSixteen)
{
    trackPage(4).setupSection.setCurrentTabIndex(2);
    // The other pages may follow only once messages have been delivered, so the test pumps until
    // page 0 shows the choice and then checks all sixteen.
    ASSERT_TRUE(testsupport::pumpMessagesUntil([&] { return trackPage(0).setupSection.getCurrentTabIndex() == 2; }));
    for (int track = 0; track < SoundEditor::kTracks; ++track)
        EXPECT_EQ(trackPage(track).setupSection.getCurrentTabIndex(), 2) << track;
    // This pick comes through a button on the last page. triggerClick is posted, so nothing turns
    // until the pump below runs.
    trackPage(15).setupSection.buttons.tabButtons[1]->triggerClick();
    ASSERT_TRUE(testsupport::pumpMessagesUntil([&] { return trackPage(0).setupSection.getCurrentTabIndex() == 1; }));
    for (int track = 0; track < SoundEditor::kTracks; ++track)
        EXPECT_EQ(trackPage(track).setupSection.getCurrentTabIndex(), 1) << track;
}

TEST_F(Marrowin2SoundEditorTest, ADotRepaintsForAMoveAboveAHundredthOnly)
{
    struct Step
    {
        float level;
        int repaints;
    };
    // Setting up the fixture may already have counted repaints, so the steps compare differences.
    const int before = editor->getTrigRepaints();
    // The move to 0.5 repaints. 0.505 is 0.005 away and is dropped; 0.525 is 0.025 from the 0.5
    // shown and repaints; 0.52 is 0.005 back and is dropped.
    for (const auto& s : std::vector<Step>{{0.5f, 1}, {0.505f, 1}, {0.525f, 2}, {0.52f, 2}})
    {
        setTrig(6, s.level);
        // Called by hand, so the count does not depend on when a timer fires.
        editor->timerCallback();
        EXPECT_EQ(editor->getTrigRepaints() - before, s.repaints) << s.level;
    }
    // The dot keeps the level it last painted: 0.52 was stored, but 0.525 stays.
    EXPECT_FLOAT_EQ(editor->getTrigIndicator(6)->triggerLevel, 0.525f);
}
} // namespace
} // namespace linqora::marrowin2
