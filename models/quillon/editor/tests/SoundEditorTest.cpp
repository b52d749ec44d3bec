// The Quillon's sound editor: its ten tabs with their pages and trig dots,
// the tab that follows the unit's track and synth page, what a turned tab
// tells the processor, the dots' repaints, the wheel flag and a picture of
// every tab.

#include "models/quillon/editor/SoundEditor.h"

#include "editor/components/testsupport/MachinePanelTesting.h"
#include "editor/components/testsupport/SoundEditorDriving.h"
#include "editor/widgets/tests/ChangeMessageCounter.h"
#include "models/quillon/editor/KitTab.h"
#include "models/quillon/editor/SampleSelectionComponent.h"
#include "models/quillon/editor/TrackTab.h"
#include "models/quillon/editor/common/testsupport/QuillonProcessorRig.h"
#include "models/quillon/model/KitDataObject.h"
#include "models/quillon/model/QuillonAudioProcessor.h"
#include "models/quillon/model/SettingsDataObject.h"
#include "models/quillon/model/SoundDataObject.h"
#include "models/quillon/model/data/ParameterIdentifiers.h"

#include <linqora/testing/MessagePump.h>
#include <linqora/testing/Pictures.h>

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>

namespace linqora::quillon
{
namespace
{
#ifndef LINQORA_EDITOR_PICTURES
#define LINQORA_EDITOR_PICTURES "gallery/quillon-editor"
#endif

using widgets::testing::ChangeMessageCounter;
using Rect = juce::Rectangle<int>;

constexpr int kWidth = 1200;
constexpr int kHeight = 520;
// Stands here for the pages that open no effect tab. In the steps below 5, 6 and 7 show FX/MASTER,
// while 0 to 4 and 8 leave the choice to the track.
constexpr int kNonEffectPage = 0;

// Each test gets a processor and an editor that has already had its first pass, so it starts on
// TRK 1. The members are built in the order they are declared: the references need the rig, and
// the driver needs the processor and the settings.
struct QuillonSoundEditorTest : ::testing::Test
{
    QuillonSoundEditorTest()
    {
        editor = std::make_unique<SoundEditor>(*rig.processor);
        editor->setSize(kWidth, kHeight);
        drive.tick();
    }

    // The editor goes first, and the messages still queued are then delivered while the rig, a
    // member that is destroyed later, still exists.
    ~QuillonSoundEditorTest() override
    {
        editor.reset();
        ChangeMessageCounter::deliverPending();
    }

    editor_components::testing::ScopedLook look;
    testing::QuillonRig rig;
    Quillon::Settings& settings = rig.processor->getSettings();
    Quillon::Kit& kit = rig.processor->getKit();
    std::unique_ptr<SoundEditor> editor;
    // The lambda looks the editor up at each call instead of keeping a pointer, so a test may
    // replace the editor and go on using the same driver.
    editor_components::testing::SoundEditorDriver drive{*rig.processor, settings, Settings_ActiveEditTrack,
                                                        Settings_ActiveSynthParamPage, [this] { return editor.get(); }};
};

TEST_F(QuillonSoundEditorTest, TenTabsWithTheirPagesAndATrigDotOnEachTrack)
{
    auto& tabs = editor->getTabs();
    // Fatal, because the loop below indexes tabs, buttons and pages up to this count.
    ASSERT_EQ(tabs.getNumTabs(), SoundEditor::kTabs);
    const juce::StringArray names{"TRK 1", "TRK 2", "TRK 3", "TRK 4",     "TRK 5",
                                  "TRK 6", "TRK 7", "TRK 8", "FX/MASTER", "ASSIGN SAMPLES"};
    EXPECT_EQ(drive.bar().getTabNames(), names);
    for (int i = 0; i < SoundEditor::kTabs; ++i)
    {
        SCOPED_TRACE(i);
        EXPECT_EQ(drive.bar().getTabBackgroundColour(i), juce::Colour(0xff1e1e1eu));
        auto* page = tabs.getTabContentComponent(i);
        // Comparing two booleans checks presence and absence at once: at index 8 the page has to
        // be a KitTab and must be neither of the other two kinds.
        EXPECT_EQ(dynamic_cast<TrackTab*>(page) != nullptr, i < SoundEditor::kTracks);
        EXPECT_EQ(dynamic_cast<KitTab*>(page) != nullptr, i == SoundEditor::kKitTab);
        EXPECT_EQ(dynamic_cast<SampleSelectionComponent*>(page) != nullptr, i == SoundEditor::kSampleAssignTab);

        auto* button = drive.bar().getTabButton(i);
        ASSERT_NE(button, nullptr);
        auto* dot = editor->getTrigIndicator(i);
        // For a tab without a dot both sides are null, so this also checks that its button carries
        // no extra component.
        EXPECT_EQ(button->getExtraComponent(), dot);
        if (dot == nullptr)
            continue;
        EXPECT_EQ(dot->getParentComponent(), button);
        EXPECT_EQ(button->extraComponentPlacement, widgets::MyTabBarButton::afterText);
        // Both positions are in the button's coordinates, since the dot was just found to be its
        // child.
        EXPECT_GE(dot->getX(), button->getTextArea().getRight()) << "after the text";
        EXPECT_EQ(button->extraComponentSize, Rect(0, 0, 16, 16));
        EXPECT_TRUE(dot->isOpaque());
        // Both start as true, so the false expected below has to come from the call. A dot that
        // took clicks would keep them from the tab button beneath it.
        bool clicks = true, childClicks = true;
        dot->getInterceptsMouseClicks(clicks, childClicks);
        EXPECT_FALSE(clicks);
    }
    EXPECT_EQ(editor->getTrigIndicator(-1), nullptr);
    EXPECT_EQ(tabs.getTabBarDepth(), 22);
    EXPECT_TRUE(editor->isOpaque());
    // The top 12 rows stay free, which leaves 520 - 12 = 508 for the tabs.
    EXPECT_EQ(tabs.getBounds(), Rect(0, 12, kWidth, kHeight - 12));
    editor->setSize(300, 8);
    // With only 8 rows the height stops at 0 instead of becoming -4, and the top edge stays at 12.
    EXPECT_EQ(tabs.getBounds(), Rect(0, 12, 300, 0));

    // The kit's name shows on no tab.
    kit.setStringValueFromMachine(Kit_Name, "BEATS");
    // Delivers the new name first; without this pass the names would be compared before the editor
    // could have heard of it.
    drive.tick();
    EXPECT_EQ(drive.bar().getTabNames(), names);
}

// The unit's steps, one after the other, from the first pass (track 0 on a
// plain page) on: the tab that shows and the page it was opened with.
TEST_F(QuillonSoundEditorTest, TheTabFollowsTheUnitsTrackAndEffectPage)
{
    EXPECT_EQ(drive.current(), "TRK 1");
    EXPECT_EQ(editor->getLastTrack(), 0);
    EXPECT_EQ(editor->getLastPage(), kNonEffectPage);
    // The steps build on each other, so their order matters. On an effect page the last track
    // reads 8, the index of FX/MASTER, and going back to track 7 on page 1 therefore opens TRK 8
    // again with page 1. A step that opens nothing, such as track 12, leaves both last values as
    // they were.
    const struct
    {
        int track, page;
        const char* tab;
        int lastTrack, lastPage;
    } steps[] = {
        {3, kNonEffectPage, "TRK 4", 3, kNonEffectPage},
        {3, 6, "FX/MASTER", 8, 6},
        // Another track on the same effect page opens it.
        {5, 6, "TRK 6", 5, 6},
        // Leaving the effect page for the track already open keeps it and
        // the page it was opened with.
        {5, 2, "TRK 6", 5, 6},
        {2, 2, "TRK 3", 2, 2},
        // A MIDI track has no tab.
        {12, 2, "TRK 3", 2, 2},
        {12, 3, "TRK 3", 2, 2},
        {7, 3, "TRK 8", 7, 3},
        // Every effect page, and back from it to the track last shown.
        {7, 5, "FX/MASTER", 8, 5},
        {7, 7, "FX/MASTER", 8, 7},
        {7, 1, "TRK 8", 7, 1},
        {0, 1, "TRK 1", 0, 1},
        {0, 8, "TRK 1", 0, 1},
        {4, 4, "TRK 5", 4, 4},
        // Both in one pass: the effect page wins, though the listener
        // reports each of the two.
        {1, 6, "FX/MASTER", 8, 6},
        {1, 6, "FX/MASTER", 8, 6},
        {3, 0, "TRK 4", 3, 0},
    };
    for (const auto& s : steps)
    {
        SCOPED_TRACE(juce::String(s.track) + " on page " + juce::String(s.page));
        drive.unit(s.track, s.page);
        EXPECT_EQ(drive.current(), s.tab);
        EXPECT_EQ(editor->getLastTrack(), s.lastTrack);
        EXPECT_EQ(editor->getLastPage(), s.lastPage);
        const int tab = drive.bar().getCurrentTabIndex();
        EXPECT_EQ(rig.processor->editorTab.load(), tab);
        // The keyboard plays the track whose tab shows: TRK 4 gives 3, while FX/MASTER at index 8
        // gives -1.
        EXPECT_EQ(rig.processor->keyboardTrack.load(), tab < SoundEditor::kTracks ? tab : -1);
    }
}

TEST_F(QuillonSoundEditorTest, TheFirstPassOpensTheUnitsTrackOrItsEffectPage)
{
    // Each case starts from a new editor, so no earlier step plays a part. Track 9 has no tab and
    // leaves TRK 1 in place.
    const struct
    {
        int track, page;
        const char* tab;
    } cases[] = {{6, 0, "TRK 7"}, {2, 6, "FX/MASTER"}, {9, 0, "TRK 1"}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.tab);
        settings.setValueFromMachine(Settings_ActiveEditTrack, c.track, false);
        settings.setValueFromMachine(Settings_ActiveSynthParamPage, c.page, false);
        // The new editor is built before the assignment destroys the old one, so for a moment both
        // exist on the same processor.
        editor = std::make_unique<SoundEditor>(*rig.processor);
        EXPECT_EQ(drive.current(), "TRK 1") << "nothing before the first pass";
        drive.tick();
        EXPECT_EQ(drive.current(), c.tab);
    }
}

TEST_F(QuillonSoundEditorTest, WhileSamplesAreAssignedTheUnitMovesNoTab)
{
    drive.unit(3, kNonEffectPage);
    drive.click(SoundEditor::kSampleAssignTab);
    // The three moves are a new track, an effect page, and a change of track and page together.
    for (const auto& [track, page] : {std::pair{5, kNonEffectPage}, std::pair{5, 6}, std::pair{1, 2}})
    {
        drive.unit(track, page);
        EXPECT_EQ(drive.current(), "ASSIGN SAMPLES");
    }
    EXPECT_EQ(editor->getLastTrack(), 3) << "nothing was opened meanwhile";
    // Back on a track tab, the unit leads again.
    drive.click(0);
    // The page stays at 2 from the last move above, so the change of track alone has to move the
    // tab.
    drive.unit(6, 2);
    EXPECT_EQ(drive.current(), "TRK 7");
}

// Each click: the keyboard's track, then the tab, each with its message.
TEST_F(QuillonSoundEditorTest, AClickedTabSetsTheProcessorsTrackAndTab)
{
    ChangeMessageCounter messages(rig.processor->getEditorBroadcaster());
    // Drops what the setup has already sent, so that the counts below start from zero.
    messages.take();
    const struct
    {
        // The kit and the sample tab both give track -1 and are therefore never neighbours here:
        // from case to case the track and the tab both change, and two messages are due.
        int tab, track;
    } cases[] = {{SoundEditor::kKitTab, -1}, {2, 2}, {SoundEditor::kSampleAssignTab, -1}, {7, 7}, {0, 0}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.tab);
        drive.click(c.tab);
        EXPECT_EQ(rig.processor->keyboardTrack.load(), c.track);
        EXPECT_EQ(rig.processor->editorTab.load(), c.tab);
        EXPECT_EQ(messages.take(), 2);
    }
    // The unit's own choice says so too.
    drive.unit(4, kNonEffectPage);
    EXPECT_EQ(rig.processor->keyboardTrack.load(), 4);
    EXPECT_EQ(messages.take(), 2);
    drive.unit(4, kNonEffectPage);
    EXPECT_EQ(messages.take(), 0) << "nothing changed";
}

// A dot keeps the level it last took until a new one is more than 0.01 away. From 1.0 to 0.995 is
// a move of 0.005, so the dot stays at 1.0; from 0.0 to 0.02 is enough to repaint.
TEST_F(QuillonSoundEditorTest, TrigDotsRepaintOnlyForMovesAboveAHundredth)
{
    auto& trigs = rig.processor->getRealtimeStates().trigs;
    const struct
    {
        int track;
        float value;
        bool repaints;
        float shown;
    } steps[] = {
        {0, 1.0f, true, 1.0f},     {0, 0.995f, false, 1.0f}, {0, 0.5f, true, 0.5f},
        {7, 0.005f, false, 0.0f},  {7, 0.02f, true, 0.02f},  {3, 0.3f, true, 0.3f},
        {3, 0.305f, false, 0.3f},  {3, 0.0f, true, 0.0f},    {0, 0.5f, false, 0.5f},
    };
    // One pass before the count is read, so that a repaint left over from the setup is not taken
    // for one of the steps.
    editor->timerCallback();
    const int before = editor->getTrigRepaints();
    int repaints = before;
    for (const auto& s : steps)
    {
        SCOPED_TRACE(juce::String(s.track) + ": " + juce::String(s.value));
        trigs[static_cast<size_t>(s.track)] = s.value;
        editor->timerCallback();
        // The expected count is a running total. Each step writes one track and the others keep
        // their levels, so a pass may add one repaint at most.
        repaints += s.repaints ? 1 : 0;
        EXPECT_EQ(editor->getTrigRepaints(), repaints);
        EXPECT_FLOAT_EQ(editor->getTrigIndicator(s.track)->triggerLevel, s.shown);
    }
    // Silent tracks cost nothing.
    for (auto& trig : trigs)
        trig = 0.0f;
    // This pass may still repaint, since track 0 was left at 0.5 and track 7 at 0.02. Only the ten
    // passes after it have to be free of repaints.
    editor->timerCallback();
    const int settled = editor->getTrigRepaints();
    for (int i = 0; i < 10; ++i)
        editor->timerCallback();
    EXPECT_EQ(editor->getTrigRepaints(), settled);
}

TEST_F(QuillonSoundEditorTest, TheWheelPreferenceKeepsWheelEventsOnTheEditor)
{
    // Counts the wheel events that the editor hands on; a JUCE component passes a wheel event it
    // does not use to its parent.
    struct Parent : juce::Component
    {
        void mouseWheelMove(const juce::MouseEvent&, const juce::MouseWheelDetails&) override { ++count; }
        int count = 0;
    } parent;
    parent.addAndMakeVisible(*editor);
    juce::Value preference(false);
    editor->referToValue(preference);
    const juce::MouseEvent event(juce::Desktop::getInstance().getMainMouseSource(), {10.0f, 10.0f},
                                 juce::ModifierKeys(), 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, editor.get(), editor.get(),
                                 juce::Time::getCurrentTime(), {10.0f, 10.0f}, juce::Time::getCurrentTime(), 1,
                                 false);
    const juce::MouseWheelDetails wheel{0.0f, 0.5f, false, false, false};
    int expected = 0;
    for (const bool on : {true, false, true})
    {
        SCOPED_TRACE(on);
        preference = on;
        // A juce::Value tells its listeners asynchronously, so the flag follows only once messages
        // have been pumped.
        ASSERT_TRUE(testsupport::pumpMessagesUntil([&] { return editor->blockWheel == on; }));
        editor->mouseWheelMove(event, wheel);
        // An event is expected at the parent only while the preference is off: the count goes 0,
        // 1, 1 over the three rounds.
        expected += on ? 0 : 1;
        EXPECT_EQ(parent.count, expected);
    }
    // The parent never owned the editor, which belongs to the fixture and outlives this local
    // component.
    parent.removeChildComponent(editor.get());
}

TEST_F(QuillonSoundEditorTest, PictureOfEveryTab)
{
    for (int track = 0; track < SoundEditor::kTracks; ++track)
        kit.getSound(track).setStringValueFromMachine(Sound_Name, "SOUND " + std::to_string(track + 1));
    auto& trigs = rig.processor->getRealtimeStates().trigs;
    trigs[1] = 1.0f;
    trigs[4] = 0.5f;
    drive.tick();
    // The tick brings the names to the pages, and the timer callback brings the two trig levels to
    // their dots.
    editor->timerCallback();
    const char* files[] = {"sound-editor-trk-1.png", "sound-editor-trk-2.png", "sound-editor-trk-3.png",
                           "sound-editor-trk-4.png", "sound-editor-trk-5.png", "sound-editor-trk-6.png",
                           "sound-editor-trk-7.png", "sound-editor-trk-8.png", "sound-editor-fx-master.png",
                           "sound-editor-assign-samples.png"};
    for (int tab = 0; tab < SoundEditor::kTabs; ++tab)
    {
        SCOPED_TRACE(files[tab]);
        drive.bar().setCurrentTabIndex(tab);
        // The bar announces a new tab by a change message; dispatching it here lets the listeners
        // act before the picture is taken.
        drive.bar().dispatchPendingMessages();
        drive.tick();
        const auto image =
            testsupport::writeAndCheckPicture(*editor, juce::File(LINQORA_EDITOR_PICTURES), files[tab]);
        EXPECT_EQ(image.getWidth(), kWidth);
        EXPECT_EQ(image.getHeight(), kHeight);
        // A blank or single-coloured page would have the right size too, so the number of colours
        // shows that something was drawn.
        EXPECT_GT(testsupport::distinctColours(image), 20u);
    }
}
// Under a look other than the family's the ten tabs are there all the same
// and still follow the unit.
TEST(QuillonSoundEditorLook, TheTabsAreThereUnderAnotherLook)
{
    juce::LookAndFeel_V4 other;
    juce::LookAndFeel::setDefaultLookAndFeel(&other);
    {
        // The inner scope destroys the editor and the rig before the default look is taken back
        // and the look itself goes out of scope.
        testing::QuillonRig rig;
        SoundEditor editor(*rig.processor);
        EXPECT_EQ(editor.getTabs().getNumTabs(), SoundEditor::kTabs);
        EXPECT_NE(editor.getTrigIndicator(7), nullptr);
        rig.processor->getSettings().setValueFromMachine(Settings_ActiveEditTrack, 5, false);
        // Calls the timer's callback directly, so the track set above is delivered without
        // waiting. Track 5 counts from zero and is shown as TRK 6.
        rig.processor->getMachineDataUpdateTimer().timerCallback();
        EXPECT_EQ(editor.getTabs().getCurrentTabName(), "TRK 6");
    }
    // Null brings back JUCE's own default, so later tests do not find a pointer to the local look
    // destroyed here.
    juce::LookAndFeel::setDefaultLookAndFeel(nullptr);
}
} // namespace
} // namespace linqora::quillon
