// The Brennic kit and sound editor: its seven pages, their captions following
// the kit's and the sounds' names, the unit's edit track selecting a page,
// the page told to the processor, the layout and the look.

#include "models/brennic/editor/tabs/KitSoundEditor.h"

#include "editor/components/testsupport/MachinePanelTesting.h"
#include "editor/widgets/tests/ChangeMessageCounter.h"
#include "editor/widgets/tests/LayoutChecks.h"
#include "editor/widgets/tests/WidgetBoard.h"
#include "models/brennic/editor/panels/CvTab.h"
#include "models/brennic/editor/panels/tests/BrennicPanelsRig.h"
#include "models/brennic/editor/tabs/FxTab.h"
#include "models/brennic/editor/tabs/KitTab.h"
#include "models/brennic/editor/tabs/TheTrackTab.h"
#include "models/brennic/model/KitDataObject.h"
#include "models/brennic/model/SettingsDataObject.h"
#include "models/brennic/model/SoundDataObject.h"
#include "models/brennic/model/data/ParameterIdentifiers.h"

#include <gtest/gtest.h>

#include <memory>

namespace linqora::brennic
{
namespace
{
using testing::BrennicPanelsRig;

struct BrennicKitSoundEditor : ::testing::Test
{
    BrennicKitSoundEditor()
    {
        editor = std::make_unique<KitSoundEditor>(processor);
        editor->setSize(1200, 800);
        settle();
        // Building the editor and the first tick may already have announced changes; emptying the
        // counter here lets a test count from zero.
        messages.take();
    }

    ~BrennicKitSoundEditor() override
    {
        // The editor goes first, then the change messages still waiting are delivered while the
        // rig and the counter are alive, since members are destroyed only after this body.
        editor.reset();
        widgets::testing::ChangeMessageCounter::deliverPending();
    }

    widgets::MyTabbedButtonBar& bar() { return editor->getTabs().getTabbedButtonBar(); }
    juce::String caption(int page) { return bar().getTabNames()[page]; }

    // The timer's tick and the tab bar's change message, both as the message
    // loop would deliver them.
    void settle()
    {
        // The tick must come first: it can turn the page, which queues the change message that the
        // next line delivers.
        rig.tick();
        bar().dispatchPendingMessages();
    }

    // Turns the page without a tick of the rig. JUCE's bar does nothing when the index is already
    // the current one, so a test that counts messages must pick a different page.
    void select(int page)
    {
        bar().setCurrentTabIndex(page);
        bar().dispatchPendingMessages();
    }

    // Members are built in this order and destroyed in reverse: the look outlasts the editor, the
    // rig exists before the references into it, and the editor comes last because the constructor
    // builds it from the processor.
    editor_components::testing::ScopedLook look;
    BrennicPanelsRig rig;
    BrennicAudioProcessor& processor = *rig.processor;
    Brennic::Kit& kit = rig.kit();
    widgets::testing::ChangeMessageCounter messages{processor.getEditorBroadcaster()};
    std::unique_ptr<KitSoundEditor> editor;
};

TEST_F(BrennicKitSoundEditor, SevenPagesInOrderInTheTabColour)
{
    auto& tabs = editor->getTabs();
    ASSERT_EQ(tabs.getNumTabs(), KitSoundEditor::kPages);
    EXPECT_NE(dynamic_cast<KitTab*>(tabs.getTabContentComponent(0)), nullptr);
    // Page 0 is the kit, so track t sits on page t + 1. The addresses are compared, which tells
    // the kit's own sound from one that merely has equal values.
    for (int track = 0; track < 4; ++track)
    {
        auto* page = dynamic_cast<TheTrackTab*>(tabs.getTabContentComponent(track + 1));
        ASSERT_NE(page, nullptr) << track;
        EXPECT_EQ(&page->getSound(), &kit.getSound(track));
    }
    EXPECT_NE(dynamic_cast<FxTab*>(tabs.getTabContentComponent(5)), nullptr);
    EXPECT_NE(dynamic_cast<CvTab*>(tabs.getTabContentComponent(6)), nullptr);
    EXPECT_EQ(caption(5), "FX");
    EXPECT_EQ(caption(6), "CV");
    EXPECT_EQ(tabs.getTabBarDepth(), 22);
    const auto colour = look.look.findColour(0x2000100);
    for (int i = 0; i < tabs.getNumTabs(); ++i)
        EXPECT_EQ(bar().getTabBackgroundColour(i), colour) << i;
    EXPECT_TRUE(editor->isOpaque());
}

// Before the first tick the captions read "TR t - NAME"; from then on the
// handlers' "Track t - NAME", and the kit's "Kit - NAME".
TEST_F(BrennicKitSoundEditor, CaptionsFollowTheNames)
{
    kit.setStringValueFromMachine(Kit_Name, "night drive");
    kit.getSound(1).setStringValueFromMachine(Sound_Name, "soft pad");
    KitSoundEditor fresh(processor);
    auto& freshBar = fresh.getTabs().getTabbedButtonBar();
    EXPECT_EQ(freshBar.getTabNames()[0], "Kit - NIGHT DRIVE");
    EXPECT_EQ(freshBar.getTabNames()[2], "TR 2 - SOFT PAD");
    rig.tick();
    EXPECT_EQ(freshBar.getTabNames()[0], "Kit - NIGHT DRIVE");
    EXPECT_EQ(freshBar.getTabNames()[2], "Track 2 - SOFT PAD");

    // The editor made before the renames follows them.
    rig.tick();
    EXPECT_EQ(caption(2), "Track 2 - SOFT PAD");
    EXPECT_EQ(caption(0), "Kit - NIGHT DRIVE");
    kit.getSound(3).setStringValueFromMachine(Sound_Name, "lead");
    rig.tick();
    EXPECT_EQ(caption(4), "Track 4 - LEAD");
    EXPECT_EQ(caption(2), "Track 2 - SOFT PAD");
    kit.setStringValueFromMachine(Kit_Name, "rain");
    rig.tick();
    EXPECT_EQ(caption(0), "Kit - RAIN");
    EXPECT_EQ(caption(5), "FX");
}

TEST_F(BrennicKitSoundEditor, UnitsEditTrackSelectsItsPage)
{
    auto& settings = processor.getSettings();
    // The page is the value plus one: 3 gives page 4 with track 3. Values 4 and 5 stand for the FX
    // and CV pages, which have no track, hence -1. Neighbouring rows differ in page, so each row
    // really turns one.
    const struct
    {
        int value;
        int page;
        int track;
    } cases[] = {{4, 5, -1}, {0, 1, 0}, {3, 4, 3}, {5, 6, -1}, {1, 2, 1}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.value);
        settings.setValueFromMachine(Settings_ActiveEditTrack, c.value, false);
        settle();
        EXPECT_EQ(bar().getCurrentTabIndex(), c.page);
        EXPECT_EQ(processor.keyboardTrack.load(), c.track);
        EXPECT_EQ(processor.editorTab.load(), c.page);
        EXPECT_EQ(messages.take(), 2);
    }
}

TEST_F(BrennicKitSoundEditor, EditTrackOutsideItsRangeChangesNothing)
{
    select(3);
    messages.take();
    auto& settings = processor.getSettings();
    // The table above runs from 0 to 5, so 6 and -1 are the nearest values outside it. They are
    // handed straight to the handler; the bar's messages are then delivered so that a wrongly
    // queued page change would show.
    for (const int value : {6, -1, 7, 100})
    {
        SCOPED_TRACE(value);
        editor->valueChanged(&settings, Settings_ActiveEditTrack, value);
        bar().dispatchPendingMessages();
        EXPECT_EQ(bar().getCurrentTabIndex(), 3);
        EXPECT_EQ(processor.keyboardTrack.load(), 2);
        EXPECT_EQ(processor.editorTab.load(), 3);
        EXPECT_EQ(messages.take(), 0);
    }
    // Another identifier is no edit track.
    editor->valueChanged(&settings, Kit_Name, 1);
    // Taken as an edit track, 1 would have turned to page 2.
    EXPECT_EQ(bar().getCurrentTabIndex(), 3);
}

// A page the user turns to: its track (none for the kit, FX and CV pages)
// and its index, each with a change message.
TEST_F(BrennicKitSoundEditor, SelectedPageSetsTheKeyboardTrackAndEditorTab)
{
    const struct
    {
        int page;
        int track;
    } cases[] = {{2, 1}, {0, -1}, {1, 0}, {4, 3}, {5, -1}, {6, -1}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.page);
        // 99 is no page or track of the table, so a value left from the row before cannot pass for
        // a fresh one.
        processor.keyboardTrack = 99;
        processor.editorTab = 99;
        select(c.page);
        EXPECT_EQ(processor.keyboardTrack.load(), c.track);
        EXPECT_EQ(processor.editorTab.load(), c.page);
        EXPECT_EQ(messages.take(), 2);
    }
}

TEST_F(BrennicKitSoundEditor, LayoutPaintWheelAndLook)
{
    // The tabs are 92 lower than the editor (800 - 708) and one wider. At a height of 50 the
    // difference would be -42, and the height stops at 0.
    EXPECT_EQ(editor->getTabs().getBounds(), juce::Rectangle<int>(0, 16, 1201, 708));
    editor->setSize(300, 50);
    EXPECT_EQ(editor->getTabs().getBounds(), juce::Rectangle<int>(0, 16, 301, 0));
    // A height of 91 is one short of those 92, the first at which an unguarded subtraction would
    // turn negative.
    widgets::testing::expectNoNegativeSizes(*editor, {{0, 0}, {5, 5}, {100, 91}});

    editor->setMouseWheelChangesValue(true);
    EXPECT_TRUE(editor->blockWheel);
    editor->setMouseWheelChangesValue(false);
    EXPECT_FALSE(editor->blockWheel);

    // A new family look with another colour recolours every tab.
    widgets::LookAndFeelVostrel other;
    other.setColour(0x2000100, juce::Colour(0xff203040u));
    editor->setLookAndFeel(&other);
    for (int i = 0; i < editor->getTabs().getNumTabs(); ++i)
        EXPECT_EQ(bar().getTabBackgroundColour(i), juce::Colour(0xff203040u)) << i;
    // The other look is a local and dies before the fixture's editor, so the editor must let go of
    // it here.
    editor->setLookAndFeel(nullptr);
}

// Under another look the pages are there all the same, in the colour that
// look names.
TEST_F(BrennicKitSoundEditor, PagesUnderAnotherLook)
{
    juce::LookAndFeel_V4 plain;
    plain.setColour(0x2000100, juce::Colour(0xff102030u));
    juce::LookAndFeel::setDefaultLookAndFeel(&plain);
    {
        KitSoundEditor other(processor);
        auto& tabs = other.getTabs();
        ASSERT_EQ(tabs.getNumTabs(), KitSoundEditor::kPages);
        for (int i = 0; i < tabs.getNumTabs(); ++i)
            EXPECT_EQ(tabs.getTabbedButtonBar().getTabBackgroundColour(i), juce::Colour(0xff102030u)) << i;
    }
    // The plain look is about to go out of scope, so the default must point at the fixture's look
    // before that. The inner block has already destroyed the editor made under it.
    juce::LookAndFeel::setDefaultLookAndFeel(&look.look);
}

TEST_F(BrennicKitSoundEditor, Picture)
{
    kit.setStringValueFromMachine(Kit_Name, "DEEP PULSE 02");
    kit.getSound(0).setStringValueFromMachine(Sound_Name, "WARM BASS");
    editor->setSize(1200, 800);
    select(1);
    settle();
    const auto image = widgets::testing::writePicture(*editor, "kit-sound-editor.png");
    // The tabs start at y = 16, so this pixel shows the editor's own background.
    EXPECT_EQ(image.getPixelAt(4, 4), juce::Colour(0xff1e1e1eu));
}
} // namespace
} // namespace linqora::brennic
