/*
 * Tests the Marrowin sound editor as a whole, on a rig that holds a real processor and no running
 * data-update timer. The fixture builds the editor at full size. Tests then change either a tab or
 * a value in the processor's data, let the timer tick or the queued messages run, and read the
 * result on the other side. One test lays out a track tab on its own to check its sections' sizes,
 * and the last draws the track tabs to picture files.
 */
#include "models/marrowin/editor/panels/SoundEditor.h"

#include "models/marrowin/editor/panels/KitTab.h"
#include "models/marrowin/editor/panels/TrackTab.h"
#include "models/marrowin/editor/panels/tests/PanelTesting.h"
#include "models/marrowin/model/data/ParameterIdentifiers.h"

#include "linqora/testing/MessagePump.h"
#include "linqora/testing/Pictures.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <vector>

namespace linqora::marrowin
{
namespace
{
using testing::MarrowinRig;

// The size at which the tab's weights are its sections' sizes in pixels.
constexpr int kRealWidth = 913 + 4 + 270 + 8;
// Three rows of 699 pixels together, two gaps of 4 and a margin of 4 at top and bottom give 715.
constexpr int kRealHeight = 367 + 190 + 142 + 2 * 4 + 8;

struct SoundEditorTest : ::testing::Test
{
    SoundEditorTest()
    {
        // The tab bar's depth is added on top so that the tab's content still gets kRealHeight.
        editor.setBounds(0, 0, kRealWidth, kRealHeight + SoundEditor::kTabBarDepth);
        rig.tick();
        testsupport::deliverQueuedMessages();
    }

    void select(int tab)
    {
        // Messages queued by the switch must run before a test reads what follows from it.
        editor.getTabs().setCurrentTabIndex(tab);
        testsupport::deliverQueuedMessages();
    }

    // The order of these members matters: the editor refers to the rig's processor and is drawn
    // with the look-and-feel, so it is declared last and destroyed first.
    testing::ScopedLookAndFeel lookAndFeel;
    MarrowinRig rig;
    SoundEditor editor{*rig.processor};
};

TEST_F(SoundEditorTest, FourTrackTabsAndFxMaster)
{
    auto& tabs = editor.getTabs();
    // Asserted, not expected, because the loops below dereference the buttons by index.
    ASSERT_EQ(tabs.getNumTabs(), 5);
    const juce::StringArray names{"TR 1", "TR 2", "TR 3", "TR 4", "FX/MASTER"};
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(tabs.getTabbedButtonBar().getTabButton(i)->getName(), names[i]) << i;
    for (int track = 0; track < 4; ++track)
        EXPECT_EQ(tabs.getTabbedButtonBar().getTabButton(track)->getExtraComponent(), &editor.getTrackTrig(track));
    EXPECT_NE(dynamic_cast<KitTab*>(tabs.getTabContentComponent(SoundEditor::kFxMasterTab)), nullptr);
}

TEST_F(SoundEditorTest, TheUnitsActiveTrackSelectsItsTabUnlessFxMasterIsShown)
{
    select(0);
    rig.fromUnit(rig.processor->getSettings(), Settings_ActiveEditTrack, 2);
    EXPECT_EQ(editor.getTabs().getCurrentTabIndex(), 2);

    // The unit's track goes from 2 to 1 here, a real change, so the tab stays put because
    // FX/MASTER is shown and not for want of news.
    select(SoundEditor::kFxMasterTab);
    rig.fromUnit(rig.processor->getSettings(), Settings_ActiveEditTrack, 1);
    EXPECT_EQ(editor.getTabs().getCurrentTabIndex(), SoundEditor::kFxMasterTab);
}

TEST_F(SoundEditorTest, TheShownTabTellsTheProcessorItsKeyboardTrackAndTab)
{
    select(SoundEditor::kFxMasterTab);
    // -1 stands for no keyboard track, as FX/MASTER belongs to none of the four.
    EXPECT_EQ(rig.processor->keyboardTrack.load(), -1);
    EXPECT_EQ(rig.processor->editorTab.load(), 4);
    select(3);
    EXPECT_EQ(rig.processor->keyboardTrack.load(), 3);
    EXPECT_EQ(rig.processor->editorTab.load(), 3);
}

TEST_F(SoundEditorTest, ATriggerLevelChangeOfAtMostAHundredthIsNotShown)
{
    auto& level = rig.processor->getRealtimeStates().triggerLevel[1];
    auto& trig = editor.getTrackTrig(1);
    level = 0.5f;
    editor.timerCallback();
    EXPECT_EQ(trig.triggerLevel, 0.5f);
    // 0.505 is 0.005 from the shown 0.5, so it is held back; 0.52 is 0.02 away and goes through.
    level = 0.505f;
    editor.timerCallback();
    EXPECT_EQ(trig.triggerLevel, 0.5f);
    level = 0.52f;
    editor.timerCallback();
    EXPECT_EQ(trig.triggerLevel, 0.52f);
}

TEST_F(SoundEditorTest, TheTrackTabsSectionsTakeTheirWeightsAtRealSize)
{
    auto tab = std::make_unique<TrackTab>(*rig.processor, 0, rig.sound(0));
    tab->setSize(kRealWidth, kRealHeight);
    struct Case
    {
        const char* name;
        juce::Component* section;
        int width;
        int height;
    };
    // Each row has 1195 - 8 = 1187 pixels. The top row fills it with 913 + 4 + 270 and the bottom
    // with 622 + 4 + 561, but the middle needs only 226 + 494 + 458 + 2 * 4 = 1186.
    const std::vector<Case> cases{{"SYNTH", &tab->synthSection, 913, 367},
                                  {"PRESET", &tab->presetSection, 270, 367},
                                  {"BASE / WIDTH", &tab->baseWidthSection, 226, 190},
                                  {"MULTI-MODE", &tab->filterSection, 494, 190},
                                  {"AMP", &tab->ampSection, 458, 190},
                                  {"MODULATION", &tab->modulationSection, 622, 142},
                                  {"FX", &tab->fxSection, 561, 142}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        // The middle row's weights leave one pixel over between them.
        EXPECT_LE(std::abs(c.section->getWidth() - c.width), 1);
        EXPECT_EQ(c.section->getHeight(), c.height);
    }
    EXPECT_EQ(tab->synthSection.getPosition(), juce::Point<int>(4, 4));
    EXPECT_EQ(tab->fxSection.getRight(), kRealWidth - 4);
}

TEST_F(SoundEditorTest, PicturesOfTheFourTrackTabs)
{
    for (int track = 0; track < 4; ++track)
    {
        select(track);
        auto* tab = editor.getTabs().getTabContentComponent(track);
        ASSERT_NE(tab, nullptr);
        testsupport::writeAndCheckPicture(*tab, testing::pictureFolder(), "track-tab-" + juce::String(track + 1) + ".png");
    }
}
} // namespace
} // namespace linqora::marrowin
