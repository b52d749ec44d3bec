// The Quillon II's sound editor over pages of its own factories: the twenty
// tabs, the tab that follows the unit's track and synth page, what a turned
// tab tells the processor, the trig dots' repaints and the layout.

#include "models/quillon2/editor/panels/SoundEditor.h"

#include "editor/components/testsupport/MachinePanelTesting.h"
#include "editor/components/testsupport/SoundEditorDriving.h"
#include "editor/widgets/tests/ChangeMessageCounter.h"
#include "models/quillon2/editor/adapters/tests/AdapterTesting.h"
#include "models/quillon2/model/data/ParameterIdentifiers.h"

#include <linqora/testing/MessagePump.h>

#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <string>
#include <vector>

namespace linqora::quillon2
{
namespace
{
using widgets::testing::ChangeMessageCounter;

constexpr int kWidth = 1216;
constexpr int kHeight = 760;

// A blank page whose component name records which factory made it, and for which track, so a test
// can tell what a tab holds.
struct NamedPage : juce::Component
{
    explicit NamedPage(const juce::String& name) { setName(name); }
};

// The editor is declared after the rig and the levels it reads. The destructor still resets it by
// hand, so that messages queued while it closes are delivered before the look and the rig are
// destroyed.
struct Quillon2SoundEditorTest : ::testing::Test
{
    Quillon2SoundEditorTest()
    {
        SoundEditor::Sources sources{*rig.processor,
                                     rig.processor->getSettings(),
                                     rig.kit(),
                                     [this](int track) { return levels[static_cast<size_t>(track)]; },
                                     [] { return std::make_unique<NamedPage>("kit"); },
                                     [](int track) { return std::make_unique<NamedPage>("track " + juce::String(track)); },
                                     [] { return std::make_unique<NamedPage>("send fx"); },
                                     [] { return std::make_unique<NamedPage>("mixer"); },
                                     [] { return std::make_unique<NamedPage>("samples"); }};
        editor = std::make_unique<SoundEditor>(sources);
        editor->setSize(kWidth, kHeight);
        drive.tick();
        // The opening's announcement is heard before any case counts.
        ChangeMessageCounter::deliverPending();
    }

    ~Quillon2SoundEditorTest() override
    {
        editor.reset();
        ChangeMessageCounter::deliverPending();
    }

    editor_components::testing::ScopedLook look;
    testing::Quillon2Rig rig;
    editor_core::MachineDataObject& settings = rig.processor->getSettings();
    std::array<float, SoundEditor::kTracks> levels{};
    std::unique_ptr<SoundEditor> editor;
    // The driver asks for the editor through a function, because the pointer is still null when
    // the driver is built and is filled in the constructor's body.
    editor_components::testing::SoundEditorDriver drive{*rig.processor, settings, Settings_ActiveEditTrack,
                                                        Settings_ActiveSynthParamPage, [this] { return editor.get(); }};
};

TEST_F(Quillon2SoundEditorTest, TwentyTabsEachWithItsPageAndADotOnEveryTrackTab)
{
    std::vector<juce::String> expected{"KIT"};
    for (int t = 1; t <= 16; ++t)
        expected.push_back("TRK " + juce::String(t));
    expected.insert(expected.end(), {"SEND FX", "MIXER", "ASSIGN SAMPLES"});
    ASSERT_EQ(drive.bar().getNumTabs(), SoundEditor::kTabs);
    for (int i = 0; i < SoundEditor::kTabs; ++i)
        EXPECT_EQ(drive.bar().getTabNames()[i], expected[static_cast<size_t>(i)]) << i;

    auto& tabs = editor->getTabs();
    EXPECT_EQ(tabs.getTabContentComponent(SoundEditor::kKitTab)->getName(), "kit");
    // The kit has the first tab, so tab 16 holds the track with index 15, titled "TRK 16".
    EXPECT_EQ(tabs.getTabContentComponent(16)->getName(), "track 15");
    EXPECT_EQ(tabs.getTabContentComponent(SoundEditor::kSendFxTab)->getName(), "send fx");
    EXPECT_EQ(tabs.getTabContentComponent(SoundEditor::kMixerTab)->getName(), "mixer");
    EXPECT_EQ(tabs.getTabContentComponent(SoundEditor::kSampleAssignTab)->getName(), "samples");

    for (int t = 0; t < SoundEditor::kTracks; ++t)
    {
        auto* dot = editor->getTrigIndicator(t);
        ASSERT_NE(dot, nullptr);
        EXPECT_EQ(dot->getParentComponent(), drive.bar().getTabButton(SoundEditor::kFirstTrackTab + t)) << t;
        // Both flags start as true, so a false afterwards can only have come from the dot.
        bool clicks = true;
        bool childClicks = true;
        dot->getInterceptsMouseClicks(clicks, childClicks);
        EXPECT_FALSE(clicks) << t;
    }
    // One past the last track gives a null pointer, so a caller may ask without checking the range
    // first.
    EXPECT_EQ(editor->getTrigIndicator(SoundEditor::kTracks), nullptr);

    // Opened on "TRK 1", announced once the bar's message arrives.
    EXPECT_EQ(drive.current(), "TRK 1");
    // The track counts from 0 and the tab from the kit's, so "TRK 1" is track 0 and tab 1.
    EXPECT_EQ(rig.processor->keyboardTrack.load(), 0);
    EXPECT_EQ(rig.processor->editorTab.load(), 1);
    EXPECT_EQ(tabs.getTabBarDepth(), editor_components::KitSoundEditorBase::kTabBarDepth);
    EXPECT_EQ(tabs.getBounds(), juce::Rectangle<int>(0, SoundEditor::kTopBand, kWidth, kHeight - SoundEditor::kTopBand));
    EXPECT_TRUE(editor->isOpaque());
}

TEST_F(Quillon2SoundEditorTest, FollowsTheUnitsTrackAndPage)
{
    // Each step gives the unit's track, counted from 0, its synth page and the tab expected. Page
    // 8 leads to MIXER and page 7 to SEND FX, but a new track wins over the page: track 9 on page
    // 7 opens "TRK 10". The steps run on one editor and depend on their order, as the result turns
    // on what changed since the step before.
    const editor_components::testing::SoundEditorDriver::Step steps[] = {
        {"the unit's track opens its tab", 4, 0, "TRK 5"},
        {"the mixer page opens MIXER", 4, 8, "MIXER"},
        {"another page opens the track's tab again", 4, 2, "TRK 5"},
        {"the send effect page opens SEND FX", 4, 7, "SEND FX"},
        {"a new track on that page opens its tab", 9, 7, "TRK 10"},
        {"the mixer page after the send effects", 9, 8, "MIXER"},
        {"a track past the kit changes nothing", 16, 8, "MIXER"},
        {"page 0 of track 16", 15, 0, "TRK 16"},
    };
    drive.expectFollows(steps);
}

TEST_F(Quillon2SoundEditorTest, AUsersPickStaysWhileTheUnitKeepsItsTrack)
{
    drive.unit(2, 0);
    ASSERT_EQ(drive.current(), "TRK 3");
    drive.click(SoundEditor::kKitTab);
    // Just the page changes here, from 0 to 3, and neither is the mixer's or the send effects'
    // page, so the user's tab is kept.
    drive.unit(2, 3);
    EXPECT_EQ(drive.current(), "KIT");
    drive.click(6);
    drive.unit(2, 5);
    EXPECT_EQ(drive.current(), "TRK 6");
    // A new track is the unit's pick again.
    drive.unit(3, 5);
    EXPECT_EQ(drive.current(), "TRK 4");
}

TEST_F(Quillon2SoundEditorTest, AssigningSamplesHoldsAgainstTheUnit)
{
    // Pairs of track and page that would each turn the tab elsewhere: a plain page on a new track,
    // the mixer page, and a new track together with the send effects page.
    const std::pair<int, int> pairs[] = {{5, 0}, {5, 8}, {6, 7}};
    drive.expectHolds(SoundEditor::kSampleAssignTab, pairs);
}

TEST_F(Quillon2SoundEditorTest, ATurnedTabTellsTheProcessorItsTrackAndTab)
{
    // Each turn is a tab and the track the processor should then hold, with -1 for a tab that
    // belongs to no track. The editor opens on tab 1, so that tab comes last, when going to it is
    // a real turn.
    const editor_components::testing::SoundEditorDriver::Turn turns[] = {{SoundEditor::kKitTab, -1},
                                                                         {16, 15},
                                                                         {SoundEditor::kSendFxTab, -1},
                                                                         {SoundEditor::kMixerTab, -1},
                                                                         {SoundEditor::kSampleAssignTab, -1},
                                                                         {1, 0}};
    drive.expectTurnsTellTheProcessor(turns);
}

TEST_F(Quillon2SoundEditorTest, DotsRepaintOnlyForMovesAboveAHundredth)
{
    struct Step
    {
        int track;
        float level;
        float shown;
        int repaints;
    };
    // Repaints made before the steps are taken off, so the counts below start at 0 and add up from
    // step to step.
    const int before = editor->getTrigRepaints();
    // A level is compared with the one last shown, not the one last received. After 0.5 is shown,
    // 0.509 differs by 0.009 and is dropped; 0.49 is then 0.019 from that dropped level but no
    // more than 0.01 from 0.5, so it is dropped too. 0.2 is 0.3 away and repaints.
    const std::vector<Step> steps{
        {3, 0.5f, 0.5f, 1}, {3, 0.509f, 0.5f, 1}, {3, 0.49f, 0.5f, 1}, {3, 0.2f, 0.2f, 2}, {15, 1.0f, 1.0f, 3}};
    for (const auto& s : steps)
    {
        levels[static_cast<size_t>(s.track)] = s.level;
        editor->timerCallback();
        EXPECT_EQ(editor->getTrigRepaints() - before, s.repaints) << s.track << " " << s.level;
        EXPECT_FLOAT_EQ(editor->getTrigIndicator(s.track)->triggerLevel, s.shown);
    }
    // With no level changed since the last step, another callback must not repaint anything.
    editor->timerCallback();
    EXPECT_EQ(editor->getTrigRepaints() - before, 3);
}
} // namespace
} // namespace linqora::quillon2
