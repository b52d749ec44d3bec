// The Quillon's sound name strip: its texts, the name both ways, the tags
// line, what Clear and a library choice send to the unit, and its layout.

#include "models/quillon/editor/panels/SoundNamePanel.h"

#include "editor/core/LqAsyncDataHeader.h"
#include "editor/core/testing/WireReader.h"
#include "editor/components/testsupport/MachinePanelTesting.h"
#include "editor/components/testsupport/MenuTesting.h"
#include "models/quillon/editor/panels/tests/PanelTesting.h"
#include "models/quillon/model/ReadRecords.h"

#include <linqora/testing/MessagePump.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <vector>

namespace linqora::quillon
{
namespace
{
using Transaction = editor_core::testing::WireReader::Transaction;
using Bytes = std::vector<uint8_t>;

// Lets a test tell a silent update of the label from one that notifies its listeners, since only
// the latter raises the count.
struct LabelChanges : juce::Label::Listener
{
    void labelTextChanged(juce::Label*) override { ++count; }
    int count = 0;
};

// The library's bank as the unit lists it: every position named by `name`
// (empty: an empty slot).
Quillon::SoundBankListing bankListing(int bank, const std::function<std::string(int)>& name)
{
    Quillon::SoundBankListing listing;
    for (int i = 0; i < 256; ++i)
    {
        auto& record = listing.entries[static_cast<size_t>(i)];
        // Positions run across the whole library, not within the bank: entry 43 of bank 1 is 1 *
        // 256 + 43 = 299, and entry 255 of bank 7 is 2047.
        record.position = static_cast<uint16_t>(bank * 256 + i);
        const auto text = name(record.position);
        // An empty slot is told by status 255, not by its blank name; a named one gets 1.
        record.status = text.empty() ? 255 : 1;
        // The copy stops at the field's size, so a name that fills the field is left without a
        // terminator.
        std::copy_n(text.begin(), std::min<size_t>(text.size(), record.name.size()), record.name.begin());
    }
    return listing;
}

// A leaf of the menu with the titles of the submenus above it.
struct Leaf
{
    juce::String path;
    int id;
    // Compares path and id together, so one expectation on a leaf checks both its place in the
    // menu and the answer it gives.
    bool operator==(const Leaf&) const = default;
};

// Walks the menu depth first and appends in menu order, so a leaf's index in the result is its
// place counted over all submenus. Results are added to what the vector already holds.
void collectLeaves(const juce::PopupMenu& menu, const juce::String& path, std::vector<Leaf>& out)
{
    // The iterator stays on one level by default; the recursion below is what carries the submenu
    // titles into the path.
    for (juce::PopupMenu::MenuItemIterator it(menu); it.next();)
    {
        const auto& item = it.getItem();
        if (item.subMenu != nullptr)
            collectLeaves(*item.subMenu, path + item.text + "/", out);
        else if (! item.isSeparator)
            out.push_back({path + item.text, item.itemID});
    }
}

// Each test gets its own processor, kit and menu runner. Panels are made per test, and a test
// passes changes on by hand: tick() for the panel, processPendingUpdates() for the wire.
struct QuillonSoundNamePanelTest : ::testing::Test
{
    static constexpr int kTrack = 2;

    // Runs the timer's callback directly, so a change in the model reaches the panel at a known
    // point and not after a real delay.
    void tick() { rig.processor->getMachineDataUpdateTimer().timerCallback(); }

    // With identify false the panel is left without its name identifier, the state before
    // setNameIdentifier() is called. The closing tick brings the panel up to date before the test
    // looks at it.
    std::unique_ptr<SoundNamePanel> make(int track, bool identify = true)
    {
        auto panel = std::make_unique<SoundNamePanel>(*rig.processor, track);
        if (identify)
            panel->setNameIdentifier();
        panel->setSize(600, 80);
        tick();
        return panel;
    }

    // The transactions on channel 1 since the last call.
    std::vector<Transaction> sentOnChannel1()
    {
        // Taking from the link also empties it, so tests call this and drop the result to start a
        // check from a clean wire.
        return editor_core::testing::WireReader::onChannelOf(rig.link->take(), 1);
    }

    juce::String storedName(int track)
    {
        juce::String text;
        EXPECT_TRUE(kit.getSound(track).getStringValue(Sound_Name, text));
        return text;
    }

    // An edit of the name ended with a key, as the user types it.
    void type(SoundNamePanel& panel, const juce::String& text, int key)
    {
        // The label has a text editor only while it is being edited, so it must be opened before
        // the text and the key can be given to it. An ASSERT that fails in here leaves this helper
        // only; the calling test goes on.
        panel.nameEditor.showEditor();
        auto* editor = panel.nameEditor.getCurrentTextEditor();
        ASSERT_NE(editor, nullptr);
        editor->setText(text, false);
        editor->keyPressed(juce::KeyPress(key));
        // The editor reports its keys through a posted message.
        ASSERT_TRUE(testsupport::pumpMessagesUntil([&] { return panel.nameEditor.getCurrentTextEditor() == nullptr; }));
    }

    editor_components::testing::ScopedLook look;
    testing::QuillonRig rig;
    // The order of the members matters: the kit comes from the rig, the sound from the kit, and
    // the scoped runner refers to the runner above it. They are destroyed in reverse, so nothing
    // outlives what it refers to.
    Quillon::Kit& kit = rig.processor->getKit();
    Quillon::Sound& sound = kit.getSound(kTrack);
    editor_components::testing::RecordingRunner runner;
    editor_components::ScopedMenuRunner scoped{runner};
};

TEST_F(QuillonSoundNamePanelTest, ItsTextsHelpTextsAndHue)
{
    auto panel = make(kTrack);
    EXPECT_EQ(panel->hue, 9);
    EXPECT_EQ(&panel->getSound(), &sound);
    const struct
    {
        juce::Button* button;
        const char* text;
        const char* tooltip;
    } rows[] = {
        {&panel->saveButton, "Save...", "Save the sound to the first available position in the Orvalt Sound Library."},
        {&panel->loadButton, "Load...", "Load sound from list."},
        {&panel->clearButton, "Clear", "Clear / reset the sound to default settings."}};
    for (const auto& row : rows)
    {
        SCOPED_TRACE(row.text);
        EXPECT_EQ(row.button->getButtonText(), row.text);
        EXPECT_EQ(row.button->getTooltip(), row.tooltip);
        EXPECT_TRUE(row.button->isVisible());
        EXPECT_FALSE(row.button->getWantsKeyboardFocus());
    }
    EXPECT_EQ(panel->nameEditor.getTooltip(), "Change the name of your sound. ENTER to confirm, ESC to cancel.");
    EXPECT_EQ(panel->nameEditor.getBorderSize(), juce::BorderSize<int>(4));
    EXPECT_TRUE(panel->tagSummary.isVisible());
    EXPECT_EQ(panel->tagModel.getParentComponent(), nullptr) << "the tag panel only follows the tags";

    // A track past the kit's is its last one.
    EXPECT_EQ(&make(12)->getSound(), &kit.getSound(7));
    // A negative track is held at the first one. The panel is a temporary, but the address
    // compared belongs to the kit's sound.
    EXPECT_EQ(&make(-1)->getSound(), &kit.getSound(0));
}

TEST_F(QuillonSoundNamePanelTest, TheUnitsNameShowsAndEnterWritesTheNameWhichGoesToTheUnit)
{
    auto panel = make(3);
    LabelChanges changes;
    panel->nameEditor.addListener(&changes);
    kit.getSound(3).setStringValueFromMachine(Sound_Name, "FROM UNIT");
    tick();
    EXPECT_EQ(panel->nameEditor.getText(), "FROM UNIT");
    EXPECT_EQ(changes.count, 0) << "shown without notification";
    // Flushes what the steps above left pending, and the next line drops it, so anything sent
    // later comes from the edits.
    kit.getSound(3).processPendingUpdates();
    sentOnChannel1();

    type(*panel, "Escaped", juce::KeyPress::escapeKey);
    EXPECT_EQ(panel->nameEditor.getText(), "FROM UNIT");
    EXPECT_EQ(storedName(3), "FROM UNIT");
    // Without this flush a wrongly queued name would still be waiting, and the empty wire below
    // would prove nothing.
    kit.getSound(3).processPendingUpdates();
    EXPECT_TRUE(sentOnChannel1().empty()) << "a name from the unit and a cancelled edit are not sent";

    type(*panel, "KICK 2", juce::KeyPress::returnKey);
    // The count was 0 before the two edits, so 1 means that Enter notified once and the cancelled
    // edit not at all.
    EXPECT_EQ(changes.count, 1);
    EXPECT_EQ(storedName(3), "KICK 2");
    EXPECT_EQ(storedName(4), "NEW SOUND") << "another track's sound is untouched";
    kit.getSound(3).processPendingUpdates();
    const auto sent = sentOnChannel1();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].header.type, Quillon::Sound::kSetupRecordType);
    EXPECT_EQ(sent[0].header.index, 3);
    const auto payload = sent[0].expanded();
    const std::string name = "KICK 2";
    // Searches the whole payload, so the test does not depend on where in the record the name
    // lies.
    EXPECT_NE(std::search(payload.begin(), payload.end(), name.begin(), name.end()), payload.end());
    // The listener is declared after the panel and so is destroyed first; the label must not keep
    // a pointer to it.
    panel->nameEditor.removeListener(&changes);
}

TEST_F(QuillonSoundNamePanelTest, BeforeTheNameIsIdentifiedNothingIsShownOrWritten)
{
    auto panel = make(kTrack, false);
    sound.setStringValueFromMachine(Sound_Name, "LATER");
    tick();
    EXPECT_EQ(panel->nameEditor.getText(), "");
    // The synchronous notification reaches the label's listeners as a finished edit would, yet the
    // stored name must stay as it was.
    panel->nameEditor.setText("EARLY", juce::sendNotificationSync);
    EXPECT_EQ(storedName(kTrack), "LATER");

    panel->setNameIdentifier();
    // A fresh name gives the next tick a change to show now that the panel has its identifier.
    sound.setStringValueFromMachine(Sound_Name, "RENAMED");
    tick();
    EXPECT_EQ(panel->nameEditor.getText(), "RENAMED");
}

TEST_F(QuillonSoundNamePanelTest, TheTagsLineNamesTheTagsOrSaysThereAreNone)
{
    auto panel = make(4);
    // Bits 0 and 2, two tags, so the text needs the separator that is checked for below.
    const uint32_t twoTags = 0b101;
    kit.getSound(4).setValueFromMachine(Sound_Tags, static_cast<int>(twoTags), false);
    tick();
    // The tags line is awaited through the message loop, not read straight after the tick.
    EXPECT_TRUE(testsupport::pumpMessagesUntil(
        [&] { return panel->tagSummary.getText() == editor_components::getTagsText(twoTags); }));
    EXPECT_TRUE(panel->tagSummary.getText().contains(", "));
    kit.getSound(4).setValueFromMachine(Sound_Tags, 0, false);
    tick();
    EXPECT_TRUE(testsupport::pumpMessagesUntil([&] { return panel->tagSummary.getText() == "No tags."; }));
}

TEST_F(QuillonSoundNamePanelTest, ClearSendsTheHeaderOnlyClearOfTheTracksSoundAndChangesNothingHere)
{
    struct Case
    {
        int track;
        uint16_t index;
    };
    // Track 12 is past the kit's eight, so its header must carry index 7, the track the panel
    // really shows, and not the number asked for.
    const Case cases[] = {{3, 3}, {0, 0}, {7, 7}, {12, 7}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.track);
        auto panel = make(c.track);
        sentOnChannel1();
        const auto before = panel->nameEditor.getText();
        // Clicked twice so that two headers can be compared: the sequence number has to move on by
        // one between them.
        panel->buttonClicked(&panel->clearButton);
        panel->buttonClicked(&panel->clearButton);
        const auto sent = sentOnChannel1();
        ASSERT_EQ(sent.size(), 2u);
        for (const auto& t : sent)
        {
            EXPECT_EQ(t.header.cmd, 0x42);
            EXPECT_EQ(t.header.type, 4);
            EXPECT_EQ(t.header.index, c.index);
            EXPECT_EQ(t.header.replySeqNr, editor_core::LqAsyncDataHeader::kNoReply);
            EXPECT_TRUE(t.payload.empty()) << "a header-only transaction";
        }
        EXPECT_EQ(sent[1].header.seqNr, sent[0].header.seqNr + 1) << "numbered by the link's counter";
        tick();
        EXPECT_EQ(panel->nameEditor.getText(), before);
    }
}

TEST_F(QuillonSoundNamePanelTest, TheLoadMenuIsTheUnitsLibraryAndAChoiceLoadsItIntoTheTrack)
{
    auto& library = rig.processor->getQuillonInterface().getSoundLibrary();
    // Bank 1 covers positions 256 to 511 and bank 7 covers 1792 to 2047. The other banks are never
    // listed here, yet the menu must still offer their slots.
    library.applyBankListing(bankListing(1, [](int position) { return position == 299 ? "DEEP KICK" : ""; }));
    library.applyBankListing(bankListing(7, [](int position) { return position == 2047 ? "LAST" : ""; }));

    struct Case
    {
        int track;
        int answer;
        Bytes payload; // empty: nothing is sent
    };
    // A menu id is the position plus one, because 0 means the menu was dismissed. Answer 300 is
    // position 299, 0x012B, sent as four bytes with the high byte first, then the track in four
    // more. Answer 1 picks position 0, which has no name here, and is still sent.
    const Case cases[] = {{3, 300, {0, 0, 0x01, 0x2B, 0, 0, 0, 3}},
                          {0, 2048, {0, 0, 0x07, 0xFF, 0, 0, 0, 0}},
                          {7, 1, {0, 0, 0, 0, 0, 0, 0, 7}},
                          {5, 0, {}}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.answer);
        auto panel = make(c.track);
        sentOnChannel1();
        // The runner is shared by all the cases and its count keeps growing, so each case compares
        // with the count before its own click.
        const int shown = runner.shown;
        panel->buttonClicked(&panel->loadButton);
        ASSERT_EQ(runner.shown, shown + 1);
        EXPECT_TRUE(panel->loadButton.getToggleState()) << "lit while the menu is open";
        EXPECT_TRUE(sentOnChannel1().empty()) << "nothing before the answer";

        std::vector<Leaf> leaves;
        collectLeaves(runner.last, {}, leaves);
        // Eight banks of 256 slots, empty ones included.
        ASSERT_EQ(leaves.size(), 2048u);
        // Position 299 is 43 into bank B, which puts it in the group 33 to 64 as slot 44 when
        // counted from one.
        EXPECT_EQ(leaves[299], (Leaf{"B/33 - 64/44 - DEEP KICK", 300}));
        EXPECT_EQ(leaves[298], (Leaf{"B/33 - 64/43 - Empty", 299}));
        EXPECT_EQ(leaves[2047], (Leaf{"H/225 - 256/256 - LAST", 2048}));

        runner.answer(c.answer);
        // Holds for the dismissed menu too, so the button does not stay lit when nothing was
        // chosen.
        EXPECT_FALSE(panel->loadButton.getToggleState());
        const auto sent = sentOnChannel1();
        if (c.payload.empty())
        {
            EXPECT_TRUE(sent.empty());
            continue;
        }
        ASSERT_EQ(sent.size(), 1u);
        EXPECT_EQ(sent[0].header.cmd, 67);
        EXPECT_EQ(sent[0].header.type, 37);
        EXPECT_EQ(sent[0].expanded(), c.payload) << "the position, then the track";
    }
}

TEST_F(QuillonSoundNamePanelTest, TheNameSlotShrinksFirstThenTheButtonsInTurn)
{
    using R = juce::Rectangle<int>;
    struct Case
    {
        int width, height;
        R name, save, load, clear, tags;
    };
    // Buttons keep their 70 by 28 and sit centred in their slots, even in a narrower one. At 600
    // the Clear slot is centred on 556, so its button starts at 556 - 35 = 521, over Load's end at
    // 540. At 300 all three share the centre 270. The tags line is the width less 136, so 600
    // gives 464, and ends 8 above the bottom edge.
    const Case cases[] = {
        {600, 80, R(58, 20, 332, 28), R(396, 20, 70, 28), R(470, 20, 70, 28), R(521, 20, 70, 28),
         R(68, 40, 464, 32)},
        {700, 100, R(58, 30, 332, 28), R(396, 30, 70, 28), R(470, 30, 70, 28), R(544, 30, 70, 28),
         R(68, 60, 564, 32)},
        {300, 40, R(-2, 0, 332, 28), R(235, 0, 70, 28), R(235, 0, 70, 28), R(235, 0, 70, 28), R(68, 8, 164, 24)},
        {0, 0, R(-144, -12, 332, 28), R(-49, -12, 70, 28), R(-49, -12, 70, 28), R(-49, -12, 70, 28),
         R(68, 8, 0, 0)},
    };
    auto panel = make(kTrack);
    for (const auto& c : cases)
    {
        SCOPED_TRACE(juce::String(c.width) + " x " + juce::String(c.height));
        // The same panel goes through all the sizes, so a layout that depended on the previous one
        // would show. The first case equals the size set in make() and so checks the layout made
        // there.
        panel->setSize(c.width, c.height);
        EXPECT_EQ(panel->nameEditor.getBounds(), c.name);
        EXPECT_EQ(panel->saveButton.getBounds(), c.save);
        EXPECT_EQ(panel->loadButton.getBounds(), c.load);
        EXPECT_EQ(panel->clearButton.getBounds(), c.clear);
        EXPECT_EQ(panel->tagSummary.getBounds(), c.tags);
        // Positions may be negative in a tiny panel, but sizes may not; the 0 by 0 case is the
        // hardest test of this.
        for (auto* child : panel->getChildren())
            EXPECT_TRUE(child->getWidth() >= 0 && child->getHeight() >= 0) << child->getBounds().toString();
    }
}

TEST_F(QuillonSoundNamePanelTest, APicture)
{
    auto panel = make(kTrack);
    sound.setStringValueFromMachine(Sound_Name, "DEEP KICK");
    // Bits 0, 1 and 3, so the picture has three tags in its line.
    sound.setValueFromMachine(Sound_Tags, 0b1011, false);
    tick();
    ASSERT_TRUE(testsupport::pumpMessagesUntil([&] { return panel->tagSummary.getText() != ""; }));
    // At 600 the Clear slot has shrunk to 28 and its button slides over
    // Load's; at 700 every slot is whole.
    panel->setSize(600, 80);
    testsupport::writeAndCheckPicture(*panel, testing::pictureFolder(), "sound-name.png");
    panel->setSize(700, 80);
    testsupport::writeAndCheckPicture(*panel, testing::pictureFolder(), "sound-name-wide.png");
}
} // namespace
} // namespace linqora::quillon
