/*
 * Drives the sound name panel of one track on a processor rig and checks what its controls show
 * against what goes out on the link. A click either sends its message directly, as clear does, or
 * opens a menu that the recording runner keeps until the test answers with an item id. Messages
 * are read by emptying the link, so a test that counts them empties it once before the action
 * under test. In the other direction, a name set as from the machine reaches the editor after a
 * rig tick.
 */
#include "models/marrowin/editor/panels/SoundNamePanel.h"

#include "models/marrowin/editor/panels/tests/PanelTesting.h"
#include "models/marrowin/model/ReadRecords.h"
#include "models/marrowin/model/data/ParameterIdentifiers.h"

#include "editor/components/testsupport/MenuTesting.h"
#include "editor/core/testing/WireReader.h"
#include "linqora/testing/MessagePump.h"
#include "linqora/testing/Pictures.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace linqora::marrowin
{
namespace
{
using editor_components::testing::RecordingRunner;
using testing::MarrowinRig;
using Transaction = editor_core::testing::WireReader::Transaction;

// The library's bank as the unit lists it: every position named by `name`
// (empty: an empty slot).
Marrowin::SoundBankListing bankListing(int bank, const std::function<std::string(int)>& name)
{
    // Positions run on across banks, 256 to a bank: entry 44 of bank 1 is position 256 + 44 = 300.
    // `name` is called with that running position, not with the index inside the bank.
    Marrowin::SoundBankListing listing;
    for (int i = 0; i < 256; ++i)
    {
        auto& record = listing.entries[static_cast<size_t>(i)];
        record.position = static_cast<uint16_t>(bank * 256 + i);
        const auto text = name(record.position);
        // The status, not the blank name, marks the slot: 255 for an empty one, 1 for a named one.
        record.status = text.empty() ? 255 : 1;
        // A name longer than the record's field is cut to fit, and no terminator is added.
        std::copy_n(text.begin(), std::min<size_t>(text.size(), record.name.size()), record.name.begin());
    }
    return listing;
}

// Members are built in order, so the rig and the menu runner exist before the panel that works on
// them, and the panel is destroyed first. Keep the panel last.
struct SoundNamePanelTest : ::testing::Test
{
    static constexpr int kTrack = 2;

    SoundNamePanelTest()
    {
        // This binds the name editor to the sound's name; a panel that skips the call leaves the
        // stored name alone, as the unbound panel further down shows.
        panel.setNameIdentifier();
        panel.setSize(400, 120);
        rig.tick();
    }

    // Reading takes the messages off the link. Tests call this once and drop the result, so that
    // the next call returns what came after.
    std::vector<Transaction> sentOnChannel1()
    {
        return editor_core::testing::WireReader::onChannelOf(rig.link->take(), 1);
    }

    testing::ScopedLookAndFeel lookAndFeel;
    MarrowinRig rig;
    RecordingRunner runner;
    editor_components::ScopedMenuRunner scopedRunner{runner};
    SoundNamePanel panel{*rig.processor, kTrack};
};

TEST_F(SoundNamePanelTest, ClearSendsTheHeaderOnlyClearOfTheTrack)
{
    sentOnChannel1();
    panel.buttonClicked(&panel.clearButton);
    const auto sent = sentOnChannel1();
    ASSERT_EQ(sent.size(), 1U);
    EXPECT_EQ(sent[0].header.cmd, 0x42);
    EXPECT_EQ(sent[0].header.type, 4);
    EXPECT_EQ(sent[0].header.index, kTrack);
    EXPECT_TRUE(sent[0].payload.empty());
}

// The library mirrors every position of the unit, so each bank is listed;
// the listed banks here are the first two.
TEST_F(SoundNamePanelTest, TheLoadMenuListsTheLibraryByBankAndRangeAndLoadsTheChoice)
{
    auto& library = rig.processor->getMarrowinInterface().getSoundLibrary();
    library.applyBankListing(bankListing(0, [](int) { return "PAD"; }));
    // One named position makes the choice traceable: 300 is index 44 in bank B, shown counting
    // from one as 45, in the range 33 - 64.
    library.applyBankListing(bankListing(1, [](int position) { return position == 300 ? "BELL" : ""; }));
    panel.buttonClicked(&panel.loadButton);
    ASSERT_EQ(runner.shown, 1);
    EXPECT_TRUE(panel.loadButton.getToggleState());

    std::vector<juce::String> banks;
    // Points into the menu kept in runner.last, so it must not be used once another menu has been
    // shown.
    const juce::PopupMenu* bankB = nullptr;
    for (juce::PopupMenu::MenuItemIterator it(runner.last); it.next();)
    {
        const auto& bank = it.getItem();
        ASSERT_NE(bank.subMenu, nullptr);
        banks.push_back(bank.text);
        // 256 positions in ranges of 32 make 8 submenus, also for the banks that were not listed
        // above.
        EXPECT_EQ(bank.subMenu->getNumItems(), 8) << bank.text;
        if (bank.text == "B")
            bankB = bank.subMenu.get();
    }
    EXPECT_EQ(banks, (std::vector<juce::String>{"A", "B", "C", "D", "E", "F", "G", "H"}));
    ASSERT_NE(bankB, nullptr);
    // The text check sits inside nested conditions; without this flag a missing range or item
    // would let the test pass unchecked.
    bool found = false;
    for (juce::PopupMenu::MenuItemIterator range(*bankB); range.next();)
        if (range.getItem().text == "33 - 64")
            for (juce::PopupMenu::MenuItemIterator item(*range.getItem().subMenu); item.next();)
                if (item.getItem().itemID == 301)
                {
                    found = true;
                    EXPECT_EQ(item.getItem().text, "45 - BELL");
                }
    EXPECT_TRUE(found);

    sentOnChannel1();
    // Item ids are the position plus one, 300 + 1 here, because a menu result of 0 means it was
    // dismissed.
    runner.answer(301);
    EXPECT_FALSE(panel.loadButton.getToggleState());
    const auto sent = sentOnChannel1();
    ASSERT_EQ(sent.size(), 1U);
    const auto payload = sent[0].expanded();
    // Byte 7 is read below, so a shorter payload has to end the test here.
    ASSERT_GE(payload.size(), 8U);
    // The position goes high byte first: 300 is 1 * 256 + 44, so bytes 2 and 3 hold 1 and 44.
    EXPECT_EQ((payload[2] << 8) | payload[3], 300) << "the library position";
    EXPECT_EQ(payload[7], kTrack);
}

TEST_F(SoundNamePanelTest, ADismissedMenuLoadsNothing)
{
    panel.buttonClicked(&panel.loadButton);
    // Emptied after the click and before the answer, so the check covers just what the dismissal
    // sends.
    sentOnChannel1();
    runner.answer(0);
    EXPECT_TRUE(sentOnChannel1().empty());
}

TEST_F(SoundNamePanelTest, TheNameTakesFifteenCharacters)
{
    // The label has no text editor until it is shown, hence the null check that follows.
    panel.nameEditor.showEditor();
    auto* editor = panel.nameEditor.getCurrentTextEditor();
    ASSERT_NE(editor, nullptr);
    // Sixteen letters go in through the path that applies the input filter; the sixteenth, P, is
    // dropped.
    editor->insertTextAtCaret("ABCDEFGHIJKLMNOP");
    EXPECT_EQ(editor->getText(), "ABCDEFGHIJKLMNO");
    // True discards the typed text instead of committing it to the label.
    panel.nameEditor.hideEditor(true);
}

TEST_F(SoundNamePanelTest, TabsShowOnePageEach)
{
    EXPECT_TRUE(panel.portamentoTab.getToggleState());
    EXPECT_TRUE(panel.portamento.isVisible());
    EXPECT_FALSE(panel.scaling.isVisible());
    EXPECT_FALSE(panel.other.isVisible());
    // triggerClick posts the click as a message, so the page changes once the queue is delivered.
    panel.scalingTab.triggerClick();
    testsupport::deliverQueuedMessages();
    EXPECT_FALSE(panel.portamento.isVisible());
    EXPECT_TRUE(panel.scaling.isVisible());
    panel.otherTab.triggerClick();
    testsupport::deliverQueuedMessages();
    EXPECT_TRUE(panel.other.isVisible());
    EXPECT_FALSE(panel.scaling.isVisible());
    EXPECT_FALSE(panel.portamento.isVisible());
    EXPECT_TRUE(panel.otherTab.getToggleState());
    EXPECT_FALSE(panel.portamentoTab.getToggleState());
}

TEST_F(SoundNamePanelTest, TheUnitsNameShowsAndAnUnboundPanelWritesNone)
{
    rig.sound(kTrack).setStringValueFromMachine(Sound_Name, "DX BASS");
    rig.tick();
    EXPECT_EQ(panel.nameEditor.getText(), "DX BASS");

    // Unlike the fixture's panel, this one never gets setNameIdentifier, so the synchronous edit
    // below must leave sound 0's name as it was.
    SoundNamePanel unbound(*rig.processor, 0);
    rig.tick();
    unbound.nameEditor.setText("NEW", juce::sendNotificationSync);
    juce::String stored;
    ASSERT_TRUE(rig.sound(0).getStringValue(Sound_Name, stored));
    EXPECT_NE(stored, "NEW");
}

TEST_F(SoundNamePanelTest, Picture)
{
    panel.setSize(420, 110);
    rig.sound(kTrack).setStringValueFromMachine(Sound_Name, "FM EPIANO");
    rig.tick();
    // The section does not own the panel; being local, it is destroyed first and detaches the
    // panel, which the fixture still holds.
    juce::Component section;
    section.setSize(panel.getWidth(), panel.getHeight());
    section.addAndMakeVisible(panel);
    testsupport::writeAndCheckPicture(section, testing::pictureFolder(), "sound-name-panel.png");
}
} // namespace
} // namespace linqora::marrowin
