/*
 * Checks the panel row that names, loads, saves and clears kits, by clicking its controls and
 * reading what reaches the rig's link. State goes in through the device interface (a listing of
 * slot names, the active kit index) and through the kit's name parameter, and the panel turns it
 * into menu items, label text and command targets. The fixture swaps in a menu runner that holds a
 * menu open until a test answers it. Since the link, the sequence counter and the outstanding jobs
 * are shared, tests drain or sample them just before the step they measure. A last test draws the
 * panel and its load menu to picture files.
 */
#include "models/brennic/editor/panels/KitNamePanel.h"

#include "editor/core/testing/WireReader.h"
#include "editor/widgets/LookAndFeelVostrel.h"
#include "foundation/testing/LogCapture.h"
#include "models/brennic/editor/panels/tests/BrennicSoundPanelTesting.h"
#include "models/brennic/model/BrennicReadRecords.h"
#include "models/brennic/model/data/ParameterIdentifiers.h"

#include <gtest/gtest.h>

#include <cstring>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace linqora::brennic
{
namespace
{
using testing::BrennicPanelsRig;

// The default size leaves a row of 28 between margins of 8: 44 - 2 * 8 = 28. The positions
// expected in the layout test follow from these two values.
constexpr int kWidth = 600;
constexpr int kHeight = 44;
constexpr int kKitType = 13;

// Records where a menu asks to be placed.
struct PlacingRunner : editor_components::testing::RecordingRunner
{
    void showPlaced(juce::PopupMenu menu, const juce::PopupMenu::Options& asked,
                    std::function<void(int)> done) override
    {
        // Copied, since the caller's options are a reference that may end with the call. The menu
        // then takes the ordinary recording path, so shown, last and answer work as for a menu
        // without a place.
        options = asked;
        show(std::move(menu), std::move(done));
    }
    // Empty until a first menu is placed; after that it holds the latest request.
    std::optional<juce::PopupMenu::Options> options;
};

// One header-only transaction as the unit reads it.
struct BrennicKitNamePanel : testing::SoundPanelFixture
{
    PlacingRunner placing;
    // Holds a reference to placing, so it has to be declared after it: members go in reverse
    // order, and the runner outlives its registration.
    editor_components::ScopedMenuRunner placed{placing};
    Brennic::BrennicInterface& device = rig.processor->getBrennicInterface();

    std::unique_ptr<KitName> make(int width = kWidth, int height = kHeight)
    {
        auto panel = std::make_unique<KitName>(*rig.processor);
        shown(*panel, width, height);
        // Drops whatever building and showing the panel put on the link, so that a test sees
        // traffic from its own actions.
        rig.link->take();
        return panel;
    }



    // 128 named slots, "KIT <slot + 1>", but for the given ones.
    void listing(const std::map<int, std::string>& except = {})
    {
        // Starts from a fresh listing on each call, so a second call replaces the earlier names
        // instead of adding to them. An empty exception copies no bytes and leaves its slot as
        // constructed.
        Brennic::KitNameListing names;
        for (int slot = 0; slot < KitName::kKitSlots; ++slot)
        {
            const auto found = except.find(slot);
            const std::string name = found != except.end() ? found->second : "KIT " + std::to_string(slot + 1);
            // Copies the characters without a terminator, so the end of a name rests on what the
            // fresh slot holds behind them. A given name must fit its slot.
            std::memcpy(names.names[static_cast<size_t>(slot)].data(), name.data(), name.size());
        }
        device.applyKitNames(names);
    }

    void activeKit(int index)
    {
        // The index counts from zero, as the slots do, and arrives as a machine notification, so
        // the device handles it as a report from the unit.
        auto data = std::make_shared<editor_core::LqAsyncParamData>();
        data->value = static_cast<uint16_t>(index);
        device.handleMachineNotification(Brennic::ReadType::kActiveKitIndex, 0, data);
    }

    // Counts outstanding jobs of the processor, whatever they are for. The absolute number says
    // little, so tests compare it before and after a click.
    int listingRequests() { return rig.processor->getOutstandingJobCount(); }

    void openLoadMenu(KitName& panel)
    {
        const int before = placing.shown;
        widgets::testing::click(panel.loadButton);
        // A failed assertion here leaves this helper, not the calling test.
        ASSERT_EQ(placing.shown, before + 1);
    }
};

// --- the commands ------------------------------------------------------------------------

TEST_F(BrennicKitNamePanel, EachButtonWritesItsCommandOnTheKitWithTheSharedCounter)
{
    struct Row
    {
        const char* what;
        // A pointer to member lets the table stand before the panel exists; it is bound to the
        // panel inside the loop.
        widgets::ActionButton KitName::*button;
        int command;
        int slot;
        bool asksForListing;
    };
    // Slot 9 is the first free one.
    const Row rows[] = {
        {"Reload", &KitName::reloadButton, 64, 0, false},
        {"Save", &KitName::saveButton, 65, 0, true},
        {"Clear", &KitName::clearButton, 66, 0, false},
        {"Save to empty", &KitName::saveToEmptyButton, 68, 9, true},
    };
    listing({{9, ""}});
    auto panel = make();
    for (const auto& row : rows)
    {
        SCOPED_TRACE(row.what);
        juce::Button& button = (*panel).*row.button;
        EXPECT_EQ(button.getButtonText(), row.what);
        // Taking a number uses it up. If this returns 10, the click must send 11 and the next take
        // must give 12, which shows that one click draws exactly one number from the shared
        // counter.
        const uint32_t before = takeSeqNr();
        const int requests = listingRequests();
        widgets::testing::click(button);
        const auto sent = commandsSent();
        ASSERT_EQ(sent.size(), 1u);
        EXPECT_EQ(sent[0].command, row.command);
        EXPECT_EQ(sent[0].type, kKitType);
        EXPECT_EQ(sent[0].index, row.slot);
        EXPECT_EQ(sent[0].seqNr, before + 1);
        EXPECT_EQ(takeSeqNr(), before + 2);
        // The two saving buttons leave one more job outstanding; reloading and clearing leave the
        // count as it was.
        EXPECT_EQ(listingRequests(), requests + (row.asksForListing ? 1 : 0));
    }
}

TEST_F(BrennicKitNamePanel, TheLoadMenuSendsTheChosenSlotAndNothingWhenDismissed)
{
    listing();
    auto panel = make();
    // Sampled once before the loop, so the check at the end covers the loads and the dismissal
    // together.
    const int requests = listingRequests();
    struct Row
    {
        int answer;
        std::optional<int> slot;
    };
    // Answers are item IDs, one above the slot, because 0 means the menu was dismissed: 38 loads
    // slot 37. The rows 1 and 128 are the two ends of the range.
    for (const Row& row : {Row{1, 0}, Row{128, 127}, Row{38, 37}, Row{0, std::nullopt}})
    {
        SCOPED_TRACE(row.answer);
        openLoadMenu(*panel);
        // The button stays lit while its menu is open and goes out on either outcome. Opening
        // alone sends nothing.
        EXPECT_TRUE(panel->loadButton.getToggleState());
        EXPECT_TRUE(commandsSent().empty());
        const uint32_t before = takeSeqNr();
        placing.answer(row.answer);
        EXPECT_FALSE(panel->loadButton.getToggleState());
        const auto sent = commandsSent();
        if (! row.slot)
        {
            EXPECT_TRUE(sent.empty());
            continue;
        }
        ASSERT_EQ(sent.size(), 1u);
        EXPECT_EQ(sent[0].command, 67);
        EXPECT_EQ(sent[0].type, kKitType);
        EXPECT_EQ(sent[0].index, *row.slot);
        EXPECT_EQ(sent[0].seqNr, before + 1);
    }
    EXPECT_EQ(listingRequests(), requests);
}

TEST_F(BrennicKitNamePanel, TheLoadMenuListsTheSlotsInSixteensWithTheActiveKitTicked)
{
    // The two kinds of unnamed slot read differently in the menu: slot 5 becomes "empty", slot 7
    // keeps its "--". Both stay selectable.
    listing({{5, ""}, {7, "--"}});
    activeKit(37);
    auto panel = make();
    openLoadMenu(*panel);

    const juce::StringArray groups{"1 - 16",  "17 - 32", "33 - 48",  "49 - 64",
                                   "65 - 80", "81 - 96", "97 - 112", "113 - 128"};
    // Counted beside the iterator. Slot 37 lies in group 37 / 16 = 2, "33 - 48", so that group is
    // ticked as well as the entry itself.
    int group = 0;
    for (juce::PopupMenu::MenuItemIterator it(placing.last); it.next(); ++group)
    {
        const auto& item = it.getItem();
        SCOPED_TRACE(item.text);
        // Stops before an extra group would index past the expected texts.
        ASSERT_LT(group, groups.size());
        EXPECT_EQ(item.text, groups[group]);
        EXPECT_TRUE(item.isEnabled);
        EXPECT_EQ(item.isTicked, group == 2);
        ASSERT_NE(item.subMenu, nullptr);
        // Group 2 starts at slot 32, so its item IDs run from 33 to 48. The count after the inner
        // loop catches a group with too few or too many entries.
        int slot = group * 16;
        for (juce::PopupMenu::MenuItemIterator sub(*item.subMenu); sub.next(); ++slot)
        {
            const auto& entry = sub.getItem();
            EXPECT_EQ(entry.itemID, slot + 1);
            EXPECT_TRUE(entry.isEnabled);
            EXPECT_EQ(entry.isTicked, slot == 37) << slot;
            const juce::String expected = slot == 5 ? "empty" : slot == 7 ? "--" : "KIT " + juce::String(slot + 1);
            EXPECT_EQ(entry.text, expected);
        }
        EXPECT_EQ(slot, group * 16 + 16);
    }
    EXPECT_EQ(group, 8);

    // Under the button, one column of items as high as the row, as wide as the
    // button at least.
    ASSERT_TRUE(placing.options.has_value());
    EXPECT_EQ(placing.options->getTargetScreenArea(), panel->loadButton.getScreenBounds());
    EXPECT_EQ(placing.options->getStandardItemHeight(), 28);
    EXPECT_EQ(placing.options->getMaximumNumColumns(), 1);
    EXPECT_EQ(placing.options->getMinimumWidth(), panel->loadButton.getWidth());
    // Dismisses the menu while the panel still exists, so the pending callback is settled within
    // the test.
    placing.answer(0);
}

TEST_F(BrennicKitNamePanel, TheMenuFollowsANewListingAndAMenuAnsweredAfterThePanelWentSendsNothing)
{
    listing();
    activeKit(0);
    auto panel = make();
    // Both changes come after the panel was built, so the menu must take its names and tick from
    // the device's present state when it opens. Kit 127 is in the last group, which leaves the
    // first group and its first entry unticked.
    listing({{0, "FIRST"}});
    activeKit(127);
    openLoadMenu(*panel);
    juce::PopupMenu::MenuItemIterator it(placing.last);
    ASSERT_TRUE(it.next());
    EXPECT_FALSE(it.getItem().isTicked);
    juce::PopupMenu::MenuItemIterator first(*it.getItem().subMenu);
    ASSERT_TRUE(first.next());
    EXPECT_EQ(first.getItem().text, "FIRST");
    EXPECT_FALSE(first.getItem().isTicked);

    // The runner still holds the callback here. Answer 5 would load slot 4 if the panel were
    // alive; with the panel gone it must do nothing.
    panel.reset();
    placing.answer(5);
    EXPECT_TRUE(commandsSent().empty());
}

TEST_F(BrennicKitNamePanel, SaveToEmptyPicksTheFirstSlotWithoutAKit)
{
    struct Row
    {
        const char* what;
        std::map<int, std::string> except;
        int slot; // -1: none free
    };
    // A slot is free when its name is empty or exactly "--", and the lowest free one wins. "--X"
    // counts as a name, so that row skips slot 3 and lands on 4.
    const Row rows[] = {
        {"slot 5 empty, slot 7 --", {{5, ""}, {7, "--"}}, 5},
        {"slot 7 --", {{7, "--"}}, 7},
        {"only the last", {{127, ""}}, 127},
        {"a name that only begins with --", {{3, "--X"}, {4, ""}}, 4},
        {"all named", {}, -1},
    };
    // One panel serves all rows, so each search has to read the listing just applied and keep
    // nothing from the row before.
    auto panel = make();
    for (const auto& row : rows)
    {
        SCOPED_TRACE(row.what);
        listing(row.except);
        // Made anew for each row, so the counts cover one click.
        foundation::testing::LogCapture log;
        const int requests = listingRequests();
        widgets::testing::click(panel->saveToEmptyButton);
        const auto sent = commandsSent();
        if (row.slot < 0)
        {
            // With no free slot the click ends in a logged error: no command goes out and no job
            // is added.
            EXPECT_TRUE(sent.empty());
            EXPECT_EQ(log.count("error Could not find empty save slot"), 1);
            EXPECT_EQ(listingRequests(), requests);
            continue;
        }
        ASSERT_EQ(sent.size(), 1u);
        EXPECT_EQ(sent[0].command, 68);
        EXPECT_EQ(sent[0].type, kKitType);
        EXPECT_EQ(sent[0].index, row.slot);
        EXPECT_EQ(log.count("Could not find empty save slot"), 0);
        EXPECT_EQ(listingRequests(), requests + 1);
    }
}

TEST_F(BrennicKitNamePanel, BeforeAnyListingSaveToEmptySavesOverNothing)
{
    // Every slot would look free: the unit's first kit is not saved over.
    ASSERT_TRUE(device.getKitNames().isEmpty());
    auto panel = make();
    foundation::testing::LogCapture log;
    widgets::testing::click(panel->saveToEmptyButton);
    EXPECT_TRUE(commandsSent().empty());
    EXPECT_EQ(log.count("error Could not find empty save slot"), 1);
}

// --- the name ----------------------------------------------------------------------------

TEST_F(BrennicKitNamePanel, TheNameFollowsTheKitAndWritesNothingBack)
{
    // Stands for a name coming from the unit. The panel must show it as soon as it is built,
    // without waiting for a tick.
    kit.setStringValueFromMachine(Kit_Name, "START");
    auto panel = make();
    EXPECT_EQ(panel->nameEditor.getText(), "START");
    rig.link->take();

    kit.setStringValueFromMachine(Kit_Name, "BASS KIT");
    // A later change reaches the label on the tick. Showing it must not count as an edit, or the
    // name would be sent straight back to the unit.
    rig.tick();
    EXPECT_EQ(panel->nameEditor.getText(), "BASS KIT");
    EXPECT_TRUE(rig.link->take().empty());
    juce::String stored;
    ASSERT_TRUE(kit.getStringValue(Kit_Name, stored));
    EXPECT_EQ(stored, "BASS KIT");
    EXPECT_EQ(panel->nameEditor.getTooltip(), "Enter the name of your kit. ENTER to save. ESCAPE to cancel.");
    EXPECT_EQ(panel->nameEditor.getBorderSize(), juce::BorderSize<int>(4));
}

TEST_F(BrennicKitNamePanel, TypedTextKeepsToTheUnitsCharactersAndFifteenLetters)
{
    struct Row
    {
        const char* typed;
        const char* kept;
    };
    // Letters are raised to capitals, spaces stay and characters outside the set are dropped: "abc
    // !x" loses its "!" and becomes "ABC X". Twenty letters are cut to the first fifteen.
    const Row rows[] = {
        {"abc !x", "ABC X"},
        {"ABCDEFGHIJKLMNOPQRST", "ABCDEFGHIJKLMNO"},
        {"~@#$%&?+-=/", "~@#$%&?+-=/"},
        {"^()_*.,:;'\"<>", ""},
        {"0123456789", "0123456789"},
    };
    auto panel = make();
    for (const auto& row : rows)
    {
        SCOPED_TRACE(row.typed);
        // The editor opens with the label's text, so the label is emptied first, without a
        // notification that would count as an edit.
        panel->nameEditor.setText({}, juce::dontSendNotification);
        panel->nameEditor.showEditor();
        auto* editor = panel->nameEditor.getCurrentTextEditor();
        ASSERT_NE(editor, nullptr);
        editor->insertTextAtCaret(row.typed);
        EXPECT_EQ(editor->getText(), row.kept);
        // A full name takes nothing more.
        editor->setText("FIFTEEN LETTERS", false);
        // The text set above is 7 + 1 + 7 = 15 characters, exactly the limit, so even an allowed
        // letter at the end is refused.
        editor->moveCaretToEnd();
        editor->insertTextAtCaret("A");
        EXPECT_EQ(editor->getText(), "FIFTEEN LETTERS");
        panel->nameEditor.hideEditor(true);
    }
}

TEST_F(BrennicKitNamePanel, ACommittedEditWritesTheNameADiscardedOneNothing)
{
    kit.setStringValueFromMachine(Kit_Name, "OLD");
    auto panel = make();
    juce::String stored;

    panel->nameEditor.showEditor();
    auto* editor = panel->nameEditor.getCurrentTextEditor();
    ASSERT_NE(editor, nullptr);
    // Selecting everything makes the insertion replace "OLD" rather than add to it.
    editor->selectAll();
    editor->insertTextAtCaret("lost");
    // What ESCAPE ends in. (The key itself is handled through posted
    // messages, among them the text change, which commits at once when no
    // window has the focus, as in this test.)
    panel->nameEditor.hideEditor(true);
    // Runs posted messages before looking, so a commit that arrives late would still be caught.
    ASSERT_TRUE(testsupport::deliverQueuedMessages());
    EXPECT_EQ(panel->nameEditor.getText(), "OLD");
    ASSERT_TRUE(kit.getStringValue(Kit_Name, stored));
    EXPECT_EQ(stored, "OLD");
    EXPECT_TRUE(rig.link->take().empty());

    panel->nameEditor.showEditor();
    // The label makes a new text editor for each edit, so the earlier pointer must not be used
    // again.
    editor = panel->nameEditor.getCurrentTextEditor();
    ASSERT_NE(editor, nullptr);
    editor->selectAll();
    editor->insertTextAtCaret("my kit!");
    // What ENTER ends in.
    panel->nameEditor.hideEditor(false);
    ASSERT_TRUE(testsupport::deliverQueuedMessages());
    EXPECT_EQ(panel->nameEditor.getText(), "MY KIT");
    ASSERT_TRUE(kit.getStringValue(Kit_Name, stored));
    EXPECT_EQ(stored, "MY KIT");
    // This also empties the link, so the check after the tick sees just what the tick sent.
    EXPECT_FALSE(rig.link->take().empty());

    // The next tick brings the written name back: nothing moves, nothing more is sent.
    rig.tick();
    EXPECT_EQ(panel->nameEditor.getText(), "MY KIT");
    EXPECT_TRUE(rig.link->take().empty());
}

// --- the row -----------------------------------------------------------------------------

TEST_F(BrennicKitNamePanel, TheRowAtTheUsualWidthAndWhenSqueezed)
{
    auto panel = make();
    // The caption ends at 8 + 26 = 34, where the name begins. The name ends at 234, and after a
    // gap of 10 the buttons follow in steps of 80: 76 wide with 4 between.
    EXPECT_EQ(panel->caption.getBounds(), juce::Rectangle<int>(8, 8, 26, 28));
    EXPECT_EQ(panel->nameEditor.getBounds(), juce::Rectangle<int>(34, 8, 200, 28));
    const std::pair<juce::Component*, juce::Rectangle<int>> buttons[] = {
        {&panel->loadButton, {244, 8, 76, 28}},  {&panel->saveButton, {324, 8, 76, 28}},
        {&panel->reloadButton, {404, 8, 76, 28}}, {&panel->clearButton, {484, 8, 76, 28}},
        {&panel->saveToEmptyButton, {564, 8, 26, 28}},
    };
    for (const auto& [button, bounds] : buttons)
        EXPECT_EQ(button->getBounds(), bounds) << button->getName();

    // Taller: the row in the middle.
    panel->setSize(kWidth, 60);
    // (60 - 28) / 2 = 16: the row keeps its height and is centred.
    EXPECT_EQ(panel->loadButton.getY(), 16);
    // Too narrow for the last two buttons.
    panel->setSize(500, kHeight);
    // Buttons are cut off 10 before the panel's right edge. At 500 that is 490, which leaves 490 -
    // 484 = 6 for this one and nothing for the next; at 600 the last button gets 590 - 564 = 26.
    EXPECT_EQ(panel->clearButton.getBounds(), juce::Rectangle<int>(484, 8, 6, 28));
    EXPECT_EQ(panel->saveToEmptyButton.getWidth(), 0);

    // Sizes smaller than the margins, down to zero, must give clipped bounds and not negative
    // ones.
    testing::expectNoNegativeSizes(*panel, {{0, 0}, {10, 10}, {40, 20}, {300, 0}});
}

TEST_F(BrennicKitNamePanel, TextsAndTooltips)
{
    auto panel = make();
    EXPECT_EQ(panel->hue, 9);
    EXPECT_EQ(panel->caption.getText(), "Kit");
    EXPECT_EQ(panel->caption.findColour(widgets::smallLabelTextColourId), juce::Colour(0xff7c7c7c));
    const std::pair<juce::Button*, const char*> tooltips[] = {
        {&panel->reloadButton, "Click to reload the kit."},
        {&panel->saveButton, "Click to save the kit to the currently loaded kit."},
        {&panel->clearButton, "Click to clear the kit."},
        {&panel->loadButton, "Click to load a kit."},
        {&panel->saveToEmptyButton, "Save kit to an empty slot"},
    };
    for (const auto& [button, tooltip] : tooltips)
        EXPECT_EQ(button->getTooltip(), tooltip) << button->getButtonText();
    EXPECT_EQ(panel->loadButton.getButtonText(), "Load ...");
}
// A menu's items drawn one under the other as the look-and-feel draws them in
// an open menu, for the gallery.
class MenuItemsPicture : public juce::Component
{
public:
    MenuItemsPicture(const juce::PopupMenu& shown, int itemWidth) : menu(shown)
    {
        int items = 0;
        // The iterator does not go into submenus, so the load menu counts its 8 groups, which
        // gives a height of 8 * 28 = 224.
        for (juce::PopupMenu::MenuItemIterator it(menu); it.next();)
            ++items;
        setSize(itemWidth, items * kItemHeight);
    }
    void paint(juce::Graphics& g) override
    {
        // Resolved through the parents and then the desktop default, which the picture test sets
        // before it draws.
        auto& lookAndFeel = getLookAndFeel();
        lookAndFeel.drawPopupMenuBackground(g, getWidth(), getHeight());
        int y = 0;
        for (juce::PopupMenu::MenuItemIterator it(menu); it.next(); y += kItemHeight)
        {
            const auto& item = it.getItem();
            lookAndFeel.drawPopupMenuItem(g, {0, y, getWidth(), kItemHeight}, item.isSeparator, item.isEnabled,
                                          false, item.isTicked, item.subMenu != nullptr, item.text, {}, nullptr,
                                          nullptr);
        }
    }

private:
    // The same height the panel asks for in its menu options. The board below is laid out with 28
    // written out, so the two have to change together.
    static constexpr int kItemHeight = 28;
    // A copy, so painting does not depend on the menu passed in.
    juce::PopupMenu menu;
};
} // namespace

TEST(BrennicPanelPictures, TheKitNamePanel)
{
    widgets::LookAndFeelVostrel lookAndFeel;
    juce::Desktop::getInstance().setDefaultLookAndFeel(&lookAndFeel);
    {
        // The inner scope destroys the panel, board and rig before the default look-and-feel is
        // reset and the local one ends, so no component outlives the look it uses.
        BrennicPanelsRig rig;
        rig.kit().setStringValueFromMachine(Kit_Name, "DEEP PULSE 02");
        KitName panel(*rig.processor);
        panel.setSize(kWidth, kHeight);
        rig.tick();
        widgets::testing::writePicture(panel, "kit-name.png");

        // The load menu with slot 37 active: the groups, and the active group
        // with an empty and an unnamed slot.
        Brennic::KitNameListing names;
        for (int slot = 0; slot < KitName::kKitSlots; ++slot)
        {
            // Slots 35 and 40 fall in the third group, slots 32 to 47, as does the active slot 37,
            // so one submenu shows a tick, an empty slot and an unnamed one.
            const std::string name = slot == 35 ? "" : slot == 40 ? "--" : "KIT " + std::to_string(slot + 1);
            std::memcpy(names.names[static_cast<size_t>(slot)].data(), name.data(), name.size());
        }
        rig.processor->getBrennicInterface().applyKitNames(names);
        auto index = std::make_shared<editor_core::LqAsyncParamData>();
        index->value = 37;
        rig.processor->getBrennicInterface().handleMachineNotification(Brennic::ReadType::kActiveKitIndex, 0, index);
        const auto menu = panel.makeLoadKitMenu();
        juce::PopupMenu::MenuItemIterator group(menu);
        // The first call to next moves onto the first item, so three calls reach group 2, the
        // ticked one.
        for (int k = 0; k <= 2; ++k)
            ASSERT_TRUE(group.next());
        // Two columns of 160 with three gaps of 8 make 344 across. The height fits the longer
        // column, 16 items of 28, with 8 above and below.
        widgets::testing::Board board(2 * 160 + 24, 16 * 28 + 16);
        board.add<MenuItemsPicture>({8, 8, 160, 8 * 28}, menu, 160);
        board.add<MenuItemsPicture>({176, 8, 160, 16 * 28}, *group.getItem().subMenu, 160);
        widgets::testing::writePicture(board, "kit-name-load-menu.png");
    }
    juce::Desktop::getInstance().setDefaultLookAndFeel(nullptr);
}
} // namespace linqora::brennic
