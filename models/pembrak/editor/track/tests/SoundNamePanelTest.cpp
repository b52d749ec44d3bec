#include "models/pembrak/editor/track/SoundNamePanel.h"

#include "editor/components/panels/ParameterMenu.h"
#include "editor/core/LqAsyncDataHeader.h"
#include "models/pembrak/editor/common/testsupport/PembrakProcessorRig.h"
#include "models/pembrak/model/data/ParameterIdentifiers.h"

#include <linqora/testing/MessagePump.h>

#include <gtest/gtest.h>

#include <utility>

namespace linqora::pembrak
{
namespace
{
using Entries = std::vector<editor_core::SoundLibraryEntry>;

struct RecordingRunner : editor_components::MenuRunner
{
    void show(juce::PopupMenu shown, std::function<void(int)> done) override
    {
        menu = std::move(shown);
        pending = std::move(done);
    }
    void answer(int id)
    {
        ASSERT_TRUE(pending);
        std::exchange(pending, {})(id);
    }
    juce::PopupMenu menu;
    std::function<void(int)> pending;
};

struct CountingLabelListener : juce::Label::Listener
{
    void labelTextChanged(juce::Label*) override { ++changes; }
    int changes = 0;
};

Entries listing(int size)
{
    Entries entries(static_cast<size_t>(size));
    for (int i = 0; i < size; ++i)
        entries[static_cast<size_t>(i)].position = i;
    return entries;
}

void place(Entries& entries, int position, int machineType, const juce::String& name)
{
    auto& entry = entries[static_cast<size_t>(position)];
    entry.occupied = true;
    entry.kind = machineType;
    entry.name = name;
}

// Text and id of every item, with the submenu path before it.
std::vector<std::pair<juce::String, int>> flatten(const juce::PopupMenu& menu, const juce::String& path = {})
{
    std::vector<std::pair<juce::String, int>> items;
    for (juce::PopupMenu::MenuItemIterator it(menu); it.next();)
    {
        const auto& item = it.getItem();
        if (item.subMenu != nullptr)
        {
            auto inner = flatten(*item.subMenu, path + item.text + "/");
            items.insert(items.end(), inner.begin(), inner.end());
        }
        else
            items.emplace_back(path + item.text, item.itemID);
    }
    return items;
}

std::vector<juce::String> topNames(const juce::PopupMenu& menu)
{
    std::vector<juce::String> names;
    for (juce::PopupMenu::MenuItemIterator it(menu); it.next();)
        names.push_back(it.getItem().text);
    return names;
}

struct SoundNamePanelTest : ::testing::Test
{
    void tick() { rig.processor->getMachineDataUpdateTimer().timerCallback(); }
    std::vector<editor_core::testing::WireReader::Transaction> channelOne()
    {
        editor_core::testing::WireReader reader;
        reader.readAll(rig.link->sent());
        return reader.onChannel(1);
    }
    std::unique_ptr<SoundNamePanel> make(int track)
    {
        auto panel = std::make_unique<SoundNamePanel>(*rig.processor, track);
        panel->setNameParameter(Sound_Name);
        panel->setSize(620, 90);
        return panel;
    }
    juce::String name(int track)
    {
        juce::String text;
        EXPECT_TRUE(kit.getSound(track).getStringValue(Sound_Name, text));
        return text;
    }

    testing::PembrakRig rig;
    Wembel::Kit& kit = rig.processor->getWembelInterface().getKit();
};

TEST_F(SoundNamePanelTest, EnterWritesTheNameEscapeNothingAndTheUnitsNameIsNotWrittenBack)
{
    auto panel = make(2);
    CountingLabelListener edits;
    panel->nameEditor.addListener(&edits);
    kit.getSound(2).setStringValueFromMachine(Sound_Name, "FROM UNIT");
    tick();
    EXPECT_EQ(panel->nameEditor.getText(), "FROM UNIT");
    EXPECT_EQ(edits.changes, 0) << "a value from the unit is shown, not confirmed";

    const auto type = [&](const juce::String& text, int key) {
        panel->nameEditor.showEditor();
        auto* editor = panel->nameEditor.getCurrentTextEditor();
        ASSERT_NE(editor, nullptr);
        editor->setText(text, false);
        editor->keyPressed(juce::KeyPress(key));
        // The editor reports its keys through a posted message.
        ASSERT_TRUE(
            testsupport::pumpMessagesUntil([&] { return panel->nameEditor.getCurrentTextEditor() == nullptr; }));
    };
    type("Escaped", juce::KeyPress::escapeKey);
    EXPECT_EQ(panel->nameEditor.getText(), "FROM UNIT");
    EXPECT_EQ(name(2), "FROM UNIT");
    EXPECT_EQ(edits.changes, 0);

    type("Typed", juce::KeyPress::returnKey);
    EXPECT_EQ(edits.changes, 1);
    EXPECT_EQ(name(2), "TYPED") << "stored in the unit's character set";
    EXPECT_EQ(name(3), name(4)) << "another track's sound is untouched";
    panel->nameEditor.removeListener(&edits);
}

TEST_F(SoundNamePanelTest, AnEditBeforeTheParameterIsKnownChangesNothing)
{
    SoundNamePanel panel(*rig.processor, 0);
    const auto before = name(0);
    panel.nameEditor.setText("Early", juce::sendNotificationSync);
    EXPECT_EQ(name(0), before);
}

TEST_F(SoundNamePanelTest, TheSummaryNamesTheTagsOrSaysThereAreNone)
{
    auto panel = make(4);
    kit.getSound(4).setValueFromMachine(Sound_Tags, 0, false);
    tick();
    EXPECT_TRUE(testsupport::pumpMessagesUntil([&] { return panel->tagSummary.getText() == "No tags."; }));
    const uint32_t twoTags = 0b101;
    kit.getSound(4).setValueFromMachine(Sound_Tags, static_cast<int>(twoTags), false);
    tick();
    EXPECT_TRUE(testsupport::pumpMessagesUntil([&] { return panel->tagSummary.getText() != "No tags."; }));
    EXPECT_EQ(panel->tagSummary.getText(), editor_components::getTagNames(twoTags).joinIntoString(", "));
    EXPECT_TRUE(panel->tagSummary.getText().contains(", "));
}

TEST_F(SoundNamePanelTest, ClearAsksTheUnitToResetTheTracksSound)
{
    auto panel = make(0);
    const auto before = channelOne().size();
    panel->buttonClicked(&panel->clearButton);
    const auto sent = channelOne();
    ASSERT_EQ(sent.size(), before + 1);
    EXPECT_EQ(sent.back().header.cmd, editor_core::AsyncCommand::kClear);
    EXPECT_EQ(sent.back().header.type, editor_core::AsyncObjectType::kSound);
    EXPECT_EQ(sent.back().header.index, 0);
    EXPECT_TRUE(sent.back().payload.empty());
}

TEST_F(SoundNamePanelTest, TheLoadMenuOffersWhatRunsOnTheTrackInBanksAndPages)
{
    auto entries = listing(2048);
    place(entries, 300, 9, "Deep Kick");  // bass drum: tracks 9 to 11
    place(entries, 301, 0, "Digital");    // tracks 1 to 8 only
    place(entries, 302, 35, "");          // MIDI runs everywhere
    place(entries, 2047, 34, "Last");     // the last page of bank H
    const auto menu = buildLibraryLoadMenu(entries, 9);
    EXPECT_EQ(topNames(menu), (std::vector<juce::String>{"A", "B", "C", "D", "E", "F", "G", "H"}));
    EXPECT_EQ(flatten(menu), (std::vector<std::pair<juce::String, int>>{
                                 {"B/33 - 64/45 - Deep Kick", 301}, {"B/33 - 64/47 - Empty", 303},
                                 {"H/225 - 256/256 - Last", 2048}}));

    // Track 1 (bit 4) sees the digital sound and the MIDI one; no bit, nothing.
    EXPECT_EQ(flatten(buildLibraryLoadMenu(entries, 0)),
              (std::vector<std::pair<juce::String, int>>{{"B/33 - 64/46 - Digital", 302},
                                                         {"B/33 - 64/47 - Empty", 303}}))
        << "Disable is no machine of the digital tracks";
    EXPECT_TRUE(flatten(buildLibraryLoadMenu(entries, 12)).empty());

    // A bank is only read when the listing holds all of it.
    auto shortListing = listing(300);
    place(shortListing, 10, 9, "Kick");
    place(shortListing, 290, 9, "Beyond");
    EXPECT_EQ(flatten(buildLibraryLoadMenu(shortListing, 9)),
              (std::vector<std::pair<juce::String, int>>{{"A/1 - 32/11 - Kick", 11}}));
    auto tiny = listing(200);
    place(tiny, 10, 9, "Kick");
    EXPECT_TRUE(flatten(buildLibraryLoadMenu(tiny, 9)).empty());
    EXPECT_EQ(topNames(buildLibraryLoadMenu(tiny, 9)).size(), 8u) << "empty banks stay in the menu";
}

TEST_F(SoundNamePanelTest, ChoosingALibrarySoundLoadsItIntoTheTrack)
{
    RecordingRunner runner;
    editor_components::ScopedMenuRunner scoped(runner);
    auto panel = make(9);
    const auto before = channelOne().size();
    panel->buttonClicked(&panel->loadButton);
    ASSERT_TRUE(runner.pending);
    EXPECT_TRUE(panel->loadButton.getToggleState()) << "on while the menu is open";
    EXPECT_EQ(topNames(runner.menu).size(), 8u);
    runner.answer(301);
    EXPECT_FALSE(panel->loadButton.getToggleState());
    const auto sent = channelOne();
    ASSERT_EQ(sent.size(), before + 1);
    EXPECT_EQ(sent.back().header.cmd, editor_core::AsyncCommand::kLoad);
    EXPECT_EQ(sent.back().header.type, Wembel::WembelInterface::kLibraryStorage);
    EXPECT_EQ(sent.back().expanded(), (std::vector<uint8_t>{0, 0, 1, 44, 0, 0, 0, 9}));

    // Dismissed: nothing is sent and the button goes off.
    panel->showLoadMenu();
    runner.answer(0);
    EXPECT_FALSE(panel->loadButton.getToggleState());
    EXPECT_EQ(channelOne().size(), before + 1);
}

TEST_F(SoundNamePanelTest, TheRowLaysOutNameButtonsAndSummary)
{
    auto panel = make(0);
    panel->setSize(636, 92);
    EXPECT_EQ(panel->nameEditor.getBounds(), juce::Rectangle<int>(36, 26, 332, 28));
    EXPECT_EQ(panel->saveButton.getBounds(), juce::Rectangle<int>(374, 26, 70, 28));
    EXPECT_EQ(panel->loadButton.getBounds(), juce::Rectangle<int>(448, 26, 70, 28));
    EXPECT_EQ(panel->clearButton.getBounds(), juce::Rectangle<int>(522, 26, 70, 28));
    EXPECT_EQ(panel->tagSummary.getBounds(), juce::Rectangle<int>(68, 52, 500, 32));
    EXPECT_FALSE(panel->saveButton.getWantsKeyboardFocus());
}

TEST(SoundNameLibraryTest, ATracksBitInTheMachineMask)
{
    EXPECT_EQ(getLibraryTrackBit(0), 4);
    EXPECT_EQ(getLibraryTrackBit(7), 11);
    EXPECT_EQ(getLibraryTrackBit(8), 0);
    EXPECT_EQ(getLibraryTrackBit(11), 3);
    EXPECT_EQ(getLibraryTrackBit(-1), -1);
}
} // namespace
} // namespace linqora::pembrak
