/*
 * Checks SoundSlotsTable, the list of the 128 pool slots, from the reported listing through to the
 * calls it makes on the unit. A pool listing fills the rows by slot, so here row and slot are the
 * same number. Drops, keys, menu items and delete buttons then become calls that rig.calls records
 * as text, and take() empties that list between checks. A drop needs a move over the row first,
 * and its effect comes one message later, which the drop() helper takes care of. Unlike a library
 * deletion, deleting from the pool asks no question.
 */
#include "editor/components/browser/SoundSlotsTable.h"

#include "models/pembrak/editor/common/tests/BrowserRig.h"
#include "editor/components/testsupport/BrowserTestSupport.h"
#include "editor/widgets/FontButton.h"
#include "models/pembrak/model/data/ParameterIdentifiers.h"

#include <gtest/gtest.h>

namespace linqora::editor_components
{
namespace
{
using testing::Calls;
using testing::itemList;
using testing::tableItem;
using testing::trackKey;

class PoolTable : public ::testing::Test
{
protected:
    // Slot 6 is used but has no name, which separates tests for use from tests for a name. Slot 11
    // stands in the way of a drop that starts at 10, and 127 is the table's last row.
    PoolTable()
    {
        rig.reportPool({{2, 0, "KICK"}, {5, 8, "SNARE", 0x401u}, {6, 8, ""}, {11, 3, "TOM"}, {127, 35, "LAST"}});
        table = std::make_unique<SoundSlotsTable>(*rig.processor, 128, "Sound");
        table->setSize(462, 400);
        EXPECT_TRUE(testing::deliverQueuedMessages());
    }

    // Points 8 pixels below the centre of the row, which still counts as that row.
    juce::DragAndDropTarget::SourceDetails over(int row, const juce::var& description)
    {
        const auto at = table->getRowPosition(row, true).getCentre().translated(0, 8);
        return {description, nullptr, at};
    }

    // A drop as the container makes it: moves over the row, then the drop;
    // the table acts one message later.
    void drop(int row, const juce::var& description)
    {
        table->itemDragMove(over(row, description));
        table->itemDropped(over(row, description));
        ASSERT_TRUE(testing::deliverQueuedMessages());
    }

    // The table refers to the rig's processor, so the rig is declared first and destroyed last.
    pembrak::testing::BrowserRig rig;
    std::unique_ptr<SoundSlotsTable> table;
};

TEST_F(PoolTable, RowsFollowTheUnitsListing)
{
    const auto& rows = table->getRows();
    ASSERT_EQ(rows.size(), 128u);
    EXPECT_EQ(rows[5].slot, 5);
    EXPECT_EQ(rows[5].name, "SNARE");
    EXPECT_EQ(rows[5].tags, 0x401u);
    EXPECT_TRUE(rows[5].used);
    EXPECT_EQ(rows[5].machineType, 8);
    // A slot missing from the listing still has a row, marked unused and with machine type 255.
    EXPECT_FALSE(rows[4].used);
    EXPECT_EQ(rows[4].machineType, 255);

    // A listing replaces the whole pool: slot 5 is not in this one, so it becomes unused.
    rig.reportPool({{4, 1, "NEW"}});
    ASSERT_TRUE(testing::deliverQueuedMessages());
    EXPECT_EQ(table->getRows()[4].name, "NEW");
    EXPECT_FALSE(table->getRows()[5].used);
}

TEST_F(PoolTable, OnlyNamedUsedSlotsGetADeleteButtonThatDeletesWithoutAQuestion)
{
    // Slot 6 is used but unnamed, 4 is empty and 200 lies past the last row; none of them gets a
    // button.
    const struct
    {
        int row;
        bool button;
    } cases[] = {{2, true}, {5, true}, {6, false}, {4, false}, {200, false}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.row);
        // The caller owns the component a cell returns, hence the unique_ptr. It may be null, and
        // the cast below then gives null as well.
        std::unique_ptr<juce::Component> cell(table->refreshComponentForCell(c.row, SoundSlotsTable::deleteColumn,
                                                                             false, nullptr));
        auto* button = dynamic_cast<widgets::TrashbinButton*>(cell.get());
        EXPECT_EQ(button != nullptr, c.button);
        if (button == nullptr)
            continue;
        // The id carries the row, which is how a click on one of many equal buttons can be traced
        // to its slot.
        EXPECT_EQ(button->getComponentID(), juce::String(c.row));
        EXPECT_EQ(button->getTooltip(), "Click to delete sound from your Sound Pool.");
        table->buttonClicked(button);
        EXPECT_EQ(rig.calls.take(), (Calls{"pool delete " + std::to_string(c.row), "pool refresh"}));
    }
    // other columns never hold a component
    EXPECT_EQ(table->refreshComponentForCell(2, SoundSlotsTable::nameColumn, false, nullptr), nullptr);
}

TEST_F(PoolTable, DropsAskTheUnitAndNeverFillAnOccupiedSlot)
{
    // The cases run on one table. A taken row costs only the item that meets it: A goes to 10, B
    // meets TOM on 11, C still goes to 12. Library positions are cut to 4095, and text that is no
    // number counts as 0. Row 3 takes a drop in two cases in turn, so it must still be free after
    // the first. In the last case the first item meets the used slot 127 and the second would need
    // row 128, so nothing is sent.
    const struct
    {
        const char* what;
        int row;
        juce::var description;
        Calls calls;
    } cases[] = {
        // the second item's row 11 is taken: it is dropped, the third goes on to 12
        {"three library sounds on row 10",
         10,
         itemList({tableItem("Orvalt", 300, "A", true, 0), tableItem("Orvalt", 301, "B", true, 0),
                   tableItem("Orvalt", 302, "C", true, 0)}),
         {"library to pool 300 10", "library to pool 302 12"}},
        {"a position past the unit's last", 3, itemList({tableItem("Orvalt", 5000, "X", true, 0)}),
         {"library to pool 4095 3"}},
        {"a position that is no number",
         3,
         itemList({juce::Array<juce::var>{"Orvalt", "abc", 1, "X", true, 0}}),
         {"library to pool 0 3"}},
        {"the key of track index 3 on an empty row", 7, trackKey(3), {"pool save 3 7", "pool refresh"}},
        {"a track key on an occupied row", 5, trackKey(3), {}},
        {"a library sound on an occupied row", 2, itemList({tableItem("Orvalt", 9, "X", true, 0)}), {}},
        {"the last item past the table's end",
         127,
         itemList({tableItem("Orvalt", 1, "X", true, 0), tableItem("Orvalt", 2, "Y", true, 0)}),
         {}},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        drop(c.row, c.description);
        EXPECT_EQ(rig.calls.take(), c.calls);
        EXPECT_EQ(table->getDropRow(), -1);
    }
}

TEST_F(PoolTable, ALibraryCopyShowsTheSoundsNameAtOnce)
{
    // The listing makes position 300 known to the model before it is copied.
    rig.reportBank(1, {{300, 5, "FROM LIB"}});
    ASSERT_TRUE(testing::deliverQueuedMessages());
    drop(9, itemList({tableItem("Orvalt", 300, "FROM LIB", true, 5)}));
    // Only the library was reported, not a new pool listing, so the name is there before the unit
    // has confirmed the copy.
    EXPECT_EQ(table->getRows()[9].name, "FROM LIB");
}

TEST_F(PoolTable, ADropWithoutARowUnderThePointerDoesNothing)
{
    // With no move before it, the drop finds no target row, even though its own coordinates point
    // at row 7.
    table->itemDragExit(over(7, trackKey(1)));
    table->itemDropped(over(7, trackKey(1)));
    ASSERT_TRUE(testing::deliverQueuedMessages());
    EXPECT_TRUE(rig.calls.take().empty());
}

TEST_F(PoolTable, RefusesItsOwnRowsAndTakesLibraryRowsAndTrackKeys)
{
    const auto interested = [&](const juce::var& d) { return table->isInterestedInDragSource({d, nullptr, {}}); };
    EXPECT_FALSE(interested(itemList({tableItem("SoundPool", 1, "X", true, 0)})));
    // The source name is compared without regard to case.
    EXPECT_FALSE(interested(itemList({tableItem("soundpool", 1, "X", true, 0)})));
    EXPECT_TRUE(interested(itemList({tableItem("Orvalt", 1, "X", true, 0)})));
    EXPECT_TRUE(interested(trackKey(2)));
}

TEST_F(PoolTable, DragDescriptionCarriesEverySelectedRowInOrder)
{
    juce::SparseSet<int> selected;
    // Range ends are exclusive, so this adds rows 5 and 6, and the next line row 2. The set is
    // sorted, which puts row 2 first.
    selected.addRange({5, 7});
    selected.addRange({2, 3});
    const auto d = table->getDragSourceDescription(selected);
    ASSERT_EQ(d.size(), 3);
    EXPECT_EQ(juce::JSON::toString(d[0], true), R"(["SoundPool", 2, 2, "KICK", true, 0])");
    // A used slot without a name is described in full, with an empty string in the name's place.
    EXPECT_EQ(juce::JSON::toString(d[2], true), R"(["SoundPool", 6, 6, "", true, 8])");
}

TEST_F(PoolTable, DoubleClickAndReturnLoadIntoTheActiveTrack)
{
    rig.model().getSettings().setValueFromMachine(pembrak::Settings_ActiveEditTrack, 4, false);
    // Slot 5 goes to the active track index 4. The empty slot and row 300, past the end, make no
    // call.
    table->returnKeyPressed(5);
    table->returnKeyPressed(4); // an empty slot
    table->returnKeyPressed(300);
    EXPECT_EQ(rig.calls.take(), (Calls{"pool load 4 5"}));
}

// Item ids start at 1 because a menu returns 0 when it is dismissed.
TEST_F(PoolTable, MenuItemNLoadsTheRowIntoTrackNMinusOneEvenWhenEmpty)
{
    const auto menu = table->buildTrackMenu();
    std::vector<juce::String> texts;
    for (juce::PopupMenu::MenuItemIterator it(menu); it.next();)
        texts.push_back(juce::String(it.getItem().itemID) + ":" + it.getItem().text);
    ASSERT_EQ(texts.size(), 12u);
    EXPECT_EQ(texts.front(), "1:Load sound into track 1");
    EXPECT_EQ(texts.back(), "12:Load sound into track 12");

    // Item 12 is track index 11. Slot 4 is empty and is loaded all the same, unlike with the
    // return key; only a row below 0 or item 0 stops the load.
    table->menuItemChosen(12, 4);
    table->menuItemChosen(0, 5); // dismissed
    table->menuItemChosen(3, -1);
    EXPECT_EQ(rig.calls.take(), (Calls{"pool load 11 4"}));
}

TEST_F(PoolTable, DeleteRemovesEverySelectedUsedSlotThenAsksForOneListing)
{
    // Rows 2, 3 and 5 end up selected, as the last false keeps the earlier ones. Slot 3 is empty
    // and is passed over, and the listing is asked for once after both deletes.
    table->selectRow(2);
    table->selectRow(3, false, false);
    table->selectRow(5, false, false);
    table->deleteKeyPressed(5);
    EXPECT_EQ(rig.calls.take(), (Calls{"pool delete 2", "pool delete 5", "pool refresh"}));
    // With only an empty slot selected there is nothing to delete, so the refresh is left out too.
    table->selectRow(3);
    table->deleteKeyPressed(3);
    EXPECT_TRUE(rig.calls.take().empty());
}

TEST_F(PoolTable, EverySelectionChangeIsAnnounced)
{
    testing::SenderLog log;
    table->addChangeListener(&log);
    table->selectRow(3);
    table->selectRow(6);
    // Two changes give two entries: they are not merged into one.
    EXPECT_EQ(log.take().size(), 2u);
    // The log is a local that ends with the test body, while the table lives on in the fixture, so
    // it has to be taken off the list here.
    table->removeChangeListener(&log);
}

TEST_F(PoolTable, RowBackgroundsComeFromTheirColourIds)
{
    // One distinct colour for each id, so the centre pixel shows which one was used.
    table->setColour(0x2001030, juce::Colours::red);
    table->setColour(0x2001031, juce::Colours::green);
    table->setColour(0x2001033, juce::Colours::blue);
    const auto background = [&](int row, bool selected) {
        juce::Image image(juce::Image::RGB, 20, 20, true);
        juce::Graphics g(image);
        table->paintRowBackground(g, row, 20, 20, selected);
        return image.getPixelAt(10, 10);
    };
    EXPECT_EQ(background(4, false), juce::Colours::red);
    EXPECT_EQ(background(5, false), juce::Colours::green);
    EXPECT_EQ(background(5, true), juce::Colours::blue);
    // Slot 8 is free and not selected, so its blue comes from the drag alone; it is the colour a
    // selected row has.
    table->itemDragMove(over(8, trackKey(0)));
    EXPECT_EQ(background(8, false), juce::Colours::blue);
}
} // namespace
} // namespace linqora::editor_components
