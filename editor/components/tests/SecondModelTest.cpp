// The shared components on a model that is not the first one: six voices
// with names, sounds and machines of their own, its own pads, pool, library
// and total recall. What the components show and send must come from the
// model's face, never from a model they were written for.

#include "editor/components/browser/SoundBrowser.h"
#include "editor/components/browser/TagPanel.h"
#include "editor/components/browser/TrackFilters.h"
#include "editor/components/browser/TrackOverviewPanel.h"
#include "editor/components/header/MidiPadsComponent.h"
#include "editor/components/header/TotalRecallComponent.h"
#include "editor/components/tests/SecondModelRig.h"
#include "linqora/testing/Pictures.h"

#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <vector>

namespace linqora::editor_components
{
namespace
{
using testing::Calls;
using testsupport::pumpMessagesUntil;

using namespace second_model;

// The name for voice index 3 is reported before the panel exists, so the panel has to pick it up
// on its first timer tick. The log and call checks compare whole lists, so a message for the wrong
// voice, or one message too many, fails the test.
TEST_F(SecondModel, TheTrackOverviewShowsTheModelsVoicesAndWritesItsFocus)
{
    model().sounds[3]->setStringValueFromMachine(kVoiceName, "GLASS BELL");
    TrackOverviewPanel overview(*processor);
    overview.setSize(400, 120);
    runUpdateTimer();

    ASSERT_EQ(overview.getNumRows(), kVoices);
    // Voice indices count from zero and the shown names from one, so index 3 reads "VOX4 ". The
    // joining space belongs to the texts: it ends the upper one and starts the lower one.
    const struct
    {
        int voice;
        const char* upper;
        const char* lower;
    } cases[] = {{0, "VOX1 ", " VOICE SOUND 1"}, {3, "VOX4 ", " GLASS BELL"}, {5, "VOX6 ", " VOICE SOUND 6"}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.voice);
        EXPECT_EQ(overview.getRow(c.voice).getTrackLabel().getText(), c.upper);
        EXPECT_EQ(overview.getRow(c.voice).getNameLabel().getText(), c.lower);
    }
    // Six keys: a row of four and a row of two.
    EXPECT_EQ(overview.getRow(0).getBounds(), juce::Rectangle<int>(8, 8, 93, 50));
    // At 400 by 120 a key is 93 by 50, with 4 px between keys and 8 px around them. The row of
    // four ends at 8 + 4 * 93 + 3 * 4 = 392, and the second row starts at 8 + 50 + 4 = 62.
    EXPECT_EQ(overview.getRow(4).getBounds(), juce::Rectangle<int>(8, 62, 93, 50));
    EXPECT_EQ(overview.getRow(5).getBounds(), juce::Rectangle<int>(105, 62, 93, 50));

    // A press makes the voice the one being edited; the unit's answer marks it.
    auto& key = overview.getRow(4);
    key.mouseDown(juce::MouseEvent(juce::Desktop::getInstance().getMainMouseSource(), {}, {}, 1.0f, 0, 0, 0, 0, &key,
                                   &key, juce::Time(), {}, juce::Time(), 1, false));
    // The press leaves its write pending in the setup object, and this flush brings it into the
    // log. The highlight is checked later, after the value has come back from the unit and a tick
    // has run.
    model().setup.processPendingUpdates();
    EXPECT_EQ(model().log.sent, (std::vector<std::string>{"Setup_FocusVoice=4"}));
    model().setup.setValueFromMachine(kFocusVoice, 4, false);
    runUpdateTimer();
    EXPECT_TRUE(overview.getRow(4).isActiveEditTrackShown());
    EXPECT_FALSE(overview.getRow(0).isActiveEditTrackShown());

    // A library sound of machine 3 fits voice 3 only; a drop loads it there.
    const juce::var items = testing::itemList({testing::tableItem("Orvalt", 300, "PLUCK", true, 3)});
    // The first number is a voice index, so machine 3 belongs to index 2. Indices 1 and 4 must
    // refuse the item.
    for (const auto& [voice, state] : std::vector<std::pair<int, int>>{{2, dropFits}, {1, dropRefused}, {4, dropRefused}})
    {
        SCOPED_TRACE(voice);
        auto& row = overview.getRow(voice);
        row.itemDragEnter({items, &row, {}});
        EXPECT_EQ(row.getKey().dropState, state);
        row.itemDragExit({items, &row, {}});
    }
    // The recorded call names the voice index first and then the item's number 300.
    overview.getRow(2).itemDropped({items, &overview.getRow(2), {}});
    EXPECT_EQ(model().calls.take(), (Calls{"library load 2 300"}));
}

TEST_F(SecondModel, TheBrowserListsTheModelsPoolAndLibraryAndFiltersByItsVoices)
{
    // The number after the slot is the machine. In the library, 0 stands for a sound that fits
    // each voice, 2 for one that fits only the second voice and 6 for one that fits only the last.
    testing::reportPool(model().pool, {{0, 0, "POOL PAD", 0x1u}, {3, 5, "POOL FIVE"}});
    testing::reportBank(model().library, 0, {{0, 0, "EVERYWHERE"}, {1, 2, "ONLY TWO"}, {2, 6, "ONLY SIX"}});
    SoundBrowser browser(*processor);
    browser.setSize(1000, 540);
    ASSERT_TRUE(testing::deliverQueuedMessages());

    auto& voices = browser.libraryPanel.voiceButtons;
    ASSERT_EQ(voices.buttons.size(), static_cast<size_t>(kVoices));
    EXPECT_EQ(voices.buttons[0]->getButtonText(), "VOX1");
    EXPECT_EQ(voices.buttons[5]->getButtonText(), "VOX6");
    EXPECT_EQ(browser.trackOverview.getNumRows(), kVoices);

    const auto poolRows = browser.poolPanel.table.getRows();
    // The pool table has a row for each of its 128 slots although two were reported, so a row's
    // index is its slot and slot 1 is there but unused.
    ASSERT_EQ(poolRows.size(), 128u);
    EXPECT_EQ(poolRows[0].name, "POOL PAD");
    EXPECT_EQ(poolRows[3].name, "POOL FIVE");
    EXPECT_FALSE(poolRows[1].used);

    // Rows without a name are skipped, so the comparisons below don't depend on how many empty
    // rows the table holds.
    const auto libraryNames = [&] {
        std::vector<juce::String> names;
        for (const auto& r : browser.libraryPanel.table.getRows())
            if (r.name.isNotEmpty())
                names.push_back(r.name);
        return names;
    };
    EXPECT_EQ(libraryNames(), (std::vector<juce::String>{"EVERYWHERE", "ONLY TWO", "ONLY SIX"}));
    // triggerClick() posts the click, so the list changes once the queue has run. Button 1 is the
    // voice of machine 2: machines 0 and 2 stay, machine 6 drops out.
    voices.buttons[1]->triggerClick();
    ASSERT_TRUE(testing::deliverQueuedMessages());
    EXPECT_EQ(libraryNames(), (std::vector<juce::String>{"EVERYWHERE", "ONLY TWO"}));

    // The load menu offers the model's voices that can run the sound.
    const auto itemsOf = [](const juce::PopupMenu& menu) {
        std::vector<juce::String> texts;
        for (juce::PopupMenu::MenuItemIterator it(menu); it.next();)
            texts.push_back(it.getItem().text);
        return texts;
    };
    // Row 1 is "ONLY TWO", which leaves one voice to load into, plus the pool.
    EXPECT_EQ(itemsOf(browser.libraryPanel.table.buildMenu(1)),
              (std::vector<juce::String>{"Load sound into T2", "Load to Sound Pool"}));
    // Row 0 fits each voice, so its menu has six load entries and the pool entry, seven in all.
    EXPECT_EQ(itemsOf(browser.libraryPanel.table.buildMenu(0)).size(), static_cast<size_t>(kVoices + 1));

    // Voice names reach the overview on a timer tick, not through the message queue, so the
    // picture needs this tick to show them.
    runUpdateTimer();
    EXPECT_EQ(browser.trackOverview.getRow(5).getNameLabel().getText(), " VOICE SOUND 6");
    const auto image = browser.createComponentSnapshot(browser.getLocalBounds(), true, 1.0f);
    ASSERT_TRUE(testsupport::writePicture(image, juce::File(LINQORA_BROWSER_PICTURE_FOLDER), "second-model-browser.png"));
}

TEST_F(SecondModel, TheTagPanelFollowsAndWritesTheModelsTags)
{
    TagPanel tags(*processor, 9); // past the last voice: the last one
    // 0x5 sets bits 0 and 2. Clicking button 1 adds bit 1, so the value written is 7: the tags
    // that came from the unit must survive the click.
    model().sounds[5]->setValueFromMachine(kVoiceTags, 0x5, false);
    runUpdateTimer();
    EXPECT_EQ(tags.tagButtons.mask, 0x5u);
    tags.tagButtons.buttons[1]->triggerClick();
    ASSERT_TRUE(testing::deliverQueuedMessages());
    // Two steps are needed before the log is read: the queue delivers the click, then this flush
    // sends the changed value.
    model().sounds[5]->processPendingUpdates();
    EXPECT_EQ(model().log.sent, (std::vector<std::string>{"Voice_Labels@5=7"}));

    // The pool button stores the voice's sound in the first free slot.
    testing::reportPool(model().pool, {{0, 0, "TAKEN"}});
    // Slot 0 is taken, so the sound of voice 5 goes to slot 1. The refresh must follow the save.
    tags.poolButton.triggerClick();
    ASSERT_TRUE(testing::deliverQueuedMessages());
    EXPECT_EQ(model().calls.take(), (Calls{"pool save 5 1", "pool refresh"}));
}

TEST_F(SecondModel, ThePadsAreTheModelsOwnAndPlayItsVoices)
{
    juce::MidiKeyboardState keyboard;
    MidiPadsComponent pads(keyboard, *processor);
    pads.setSize(600, 60);
    ASSERT_EQ(pads.getNumPads(), kVoices);
    // The cast proves that the pad is of the model's own class and not some general pad.
    EXPECT_NE(dynamic_cast<VoicePad*>(pads.pads[5].get()), nullptr);
    EXPECT_EQ(pads.pads[5]->getName(), "voice pad 5");
    EXPECT_EQ(pads.pads[0]->getBounds(), juce::Rectangle<int>(5, 4, 92, 52));

    // A note on a voice's own channel lights its pad; the seventh channel
    // belongs to no voice.
    keyboard.noteOn(6, 40, 1.0f);
    // MIDI channels count from 1, so channel 6 is pad 5. Channel 7 would be pad 6, one past the
    // last, and asking for that index must simply answer false.
    keyboard.noteOn(7, 40, 1.0f);
    EXPECT_TRUE(pads.isPadNoteOn(5));
    EXPECT_FALSE(pads.isPadNoteOn(6));
    keyboard.noteOff(6, 40, 0.0f);
    EXPECT_FALSE(pads.isPadNoteOn(5));

    pads.pads[4]->setState(juce::Button::buttonDown);
    // A pressed pad plays the note of its own index on the channel shared by the pads, here note
    // 4, and holds it until it is released.
    EXPECT_TRUE(keyboard.isNoteOn(MidiPadsComponent::kPadChannel, 4));
    pads.pads[4]->setState(juce::Button::buttonNormal);
    EXPECT_FALSE(keyboard.isNoteOn(MidiPadsComponent::kPadChannel, 4));
}

TEST_F(SecondModel, TheTotalRecallButtonAsksTheModelsUnit)
{
    TotalRecallButton button("Total Recall", *processor, [] { return int64_t{1'700'000'000'000}; });
    button.setBounds(100, 100, 80, 16);
    button.triggerClick();
    // The popup opens through the message loop, so the test pumps until it is there. The assertion
    // also keeps the code below from using a null popup.
    ASSERT_TRUE(pumpMessagesUntil(
        [] { return juce::ModalComponentManager::getInstance()->getModalComponent(0) != nullptr; }));
    auto* popup = juce::ModalComponentManager::getInstance()->getModalComponent(0);
    auto* view = dynamic_cast<TotalRecallComponent*>(popup->getChildComponent(0));
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->syncButton.getButtonText(), "ENABLE NOW");

    view->syncButton.triggerClick();
    ASSERT_TRUE(testing::deliverQueuedMessages());
    ASSERT_EQ(unitModel->totalRecall.commands().size(), 1u);
    EXPECT_EQ(unitModel->totalRecall.commands()[0].first, editor_core::kTotalRecallCreateNewSessionRequest);
    view->closeButton.triggerClick();
    // Waiting for the popup to close keeps a modal component from staying open into the next test.
    ASSERT_TRUE(pumpMessagesUntil(
        [] { return juce::ModalComponentManager::getInstance()->getModalComponent(0) == nullptr; }));
}
} // namespace
} // namespace linqora::editor_components
