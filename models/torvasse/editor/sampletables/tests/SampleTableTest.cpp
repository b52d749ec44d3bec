/*
 * Sets up a SampleTable on a fake slot source, drives it as a user or a broadcaster would, and
 * compares what it asked for and what its rows show. A test edits `slots.listed`, makes the table
 * act through a click, key, drop or change message, then reads the recorded calls with take(),
 * which also empties the record for the next step. Editing `slots.listed` alone changes no row:
 * the rows are a copy that refreshRows(), a page change or the delayed rebuild reads again. That
 * delay runs on the manual timer, so it passes only when a test advances it.
 */
#include "models/torvasse/editor/sampletables/SampleTable.h"

#include "models/torvasse/editor/sampletables/TableDrawing.h"
#include "models/torvasse/editor/sampletables/tests/SampleTablesTesting.h"

#include <gtest/gtest.h>

#include <memory>

namespace linqora::torvasse
{
namespace
{
using testing::Calls;
using testing::FakeSlots;
using testing::itemList;
using testing::sampleItem;

constexpr int kTrack = 3;
// Above the largest int: 3735928559 becomes -559038737. A hash that lost its top bit on the way
// through the table would not match.
const int kSnareHash = static_cast<int>(0xDEADBEEFu);

struct SampleTableTest : testing::SampleTablesTest
{
    // Slots left out of the map, such as 0 and 9, are unlisted, which differs from listed with the
    // name "---". Tests use both kinds.
    SampleTableTest()
    {
        slots.listed = {
            {1, {"KICK.WAV", 0x1F2E3D01, 96000}},
            {2, {"---", 0, 0}},
            {3, {"NO SIZE.WAV", 77, 0}},
            {4, {kNameNotYetKnown, 5, 6}},
            {5, {"SNARE.WAV", kSnareHash, 144000}},
            {126, {"---", 0, 0}},
            {127, {"---", 0, 0}},
        };
        table = std::make_unique<SampleTable>(fileSystem, slots, kTrack, timer.hooks());
        // The table asks this callback whether space is down, so a test sets spaceHeld before it
        // calls keyStateChanged().
        table->spaceKeyDown = [this] { return spaceHeld; };
        // The width is the sum of the columns, 28 + 200 + 55 + 55 = 338. The height holds only
        // part of the 128 rows, so far rows have to be scrolled to.
        table->setSize(338, 400);
    }

    // The table was built on the slots, the file system and the timer hooks, so it goes first,
    // while they all still exist.
    ~SampleTableTest() override { table.reset(); }

    // The position is relative to the table and follows its scrolling, so it lands on the row only
    // while that row is in view.
    juce::DragAndDropTarget::SourceDetails over(int row, const juce::var& description)
    {
        return {description, nullptr, table->getRowPosition(row, true).getCentre()};
    }

    // A drop as the container makes it: a move over the row, then the drop.
    void drop(int row, const juce::var& description)
    {
        // Without this, a row such as 126 would have its centre below the visible list and the
        // drag would miss it.
        table->scrollToEnsureRowIsOnscreen(row);
        table->itemDragMove(over(row, description));
        table->itemDropped(over(row, description));
    }

    // What sits in the cell: a preview button, a remove button or nothing.
    std::unique_ptr<juce::Component> cell(int row, int column)
    {
        // A null existing component makes the table create a new one if the cell needs it. The
        // caller owns the result, hence the unique_ptr.
        return std::unique_ptr<juce::Component>(table->refreshComponentForCell(row, column, false, nullptr));
    }

    // Paints one unselected row's background into a small image that starts out transparent and
    // reads its middle pixel, so row states can be compared by colour.
    juce::Colour rowColour(int row)
    {
        juce::Image image(juce::Image::ARGB, 20, 20, true);
        juce::Graphics g(image);
        table->paintRowBackground(g, row, 20, 20, false);
        return image.getPixelAt(10, 10);
    }

    FakeSlots slots;
    // Declared after the slots, so that member destruction also takes the table before them.
    std::unique_ptr<SampleTable> table;
};

TEST_F(SampleTableTest, RowsShowEverySlotAsTheSlotInterfaceNamesIt)
{
    const auto& rows = table->getRows();
    ASSERT_EQ(rows.size(), 128u);
    // Whether a slot holds a sample does not depend on its size: row 3 has size 0 and still counts
    // as filled. Row 0 reads "OFF" although slot 0 is not listed.
    const struct
    {
        int row;
        const char* name;
        int hash;
        int size;
        bool holdsSample;
    } cases[] = {
        {0, "OFF", 0, 0, false},
        {1, "KICK.WAV", 0x1F2E3D01, 96000, true},
        {2, "---", 0, 0, false},
        {3, "NO SIZE.WAV", 77, 0, true},
        // a sample whose information has not arrived yet
        {4, "<wait>", 5, 6, true},
        {5, "SNARE.WAV", kSnareHash, 144000, true},
        // a slot the project does not list (its slot list not read yet)
        {9, "", 0, 0, false},
        {127, "---", 0, 0, false},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.row);
        const auto& r = rows[static_cast<size_t>(c.row)];
        EXPECT_EQ(r.slot, c.row);
        EXPECT_EQ(r.name, c.name);
        EXPECT_EQ(r.hash, c.hash);
        EXPECT_EQ(r.size, c.size);
        EXPECT_EQ(r.holdsSample, c.holdsSample);
    }
    auto& header = table->getHeader();
    ASSERT_EQ(header.getNumColumns(false), 4);
    // The ids skip 3, so position and id differ from the third column on: index 2 has id 4. Titles
    // and widths are therefore asked for by id.
    const int ids[] = {1, 2, 4, 5};
    const char* titles[] = {"Pos", "Name", "Preview", "Remove"};
    const int widths[] = {28, 200, 55, 55};
    for (int i = 0; i < 4; ++i)
    {
        EXPECT_EQ(header.getColumnIdOfIndex(i, false), ids[i]);
        EXPECT_EQ(header.getColumnName(ids[i]), titles[i]);
        EXPECT_EQ(header.getColumnWidth(ids[i]), widths[i]);
    }
}

// A later bank's rows are its own slots: its first row is a slot like any
// other, the only "OFF" row is the first bank's.
TEST_F(SampleTableTest, ABankShowsItsOwnSlotsAndEveryCommandGoesToThem)
{
    // Page 2 begins at slot 2 * 128 = 256, so slot 300 is its row 300 - 256 = 44.
    slots.listed[256] = {"LOOP.WAV", 41, 4800};
    slots.listed[300] = {"VOX.WAV", 42, 9600};
    table->setPage(2);
    EXPECT_EQ(table->getPage(), 2);
    const auto& rows = table->getRows();
    ASSERT_EQ(rows.size(), 128u);
    EXPECT_EQ(rows[0].slot, 256);
    EXPECT_EQ(rows[0].name, "LOOP.WAV");
    EXPECT_TRUE(rows[0].holdsSample);
    EXPECT_EQ(rows[44].slot, 300);
    EXPECT_EQ(rows[44].name, "VOX.WAV");
    EXPECT_EQ(rows[1].name, "") << "slot 257 is not listed";
    EXPECT_NE(dynamic_cast<SampleTable::SampleSlotRemoveButton*>(cell(0, SampleTable::removeColumn).get()), nullptr);
    EXPECT_NE(rowColour(0), juce::Colour(0xffff0000));

    // Callers pass rows of the page and the recorded calls carry slots: row 44 clears slot 300,
    // and a drop on row 0 assigns slot 256. On the first page that same drop would do nothing.
    table->deleteKeyPressed(44);
    drop(0, itemList({sampleItem("A.WAV", 11, 12)}));
    EXPECT_EQ(take(), (Calls{{"clear", {300}}, {"assign", {256, 11, 12}}}));

    table->setPage(-1);
    EXPECT_EQ(table->getPage(), 2) << "no bank before the first";
    table->setPage(0);
    EXPECT_EQ(table->getRows()[0].name, "OFF");
    EXPECT_EQ(table->getRows()[5].name, "SNARE.WAV");
}

TEST_F(SampleTableTest, ButtonsOnlyWhereASlotHoldsSomething)
{
    // The two buttons follow different rules. Preview also needs a size, so row 3 with size 0 can
    // be removed but not played.
    const struct
    {
        int row;
        bool preview;
        bool remove;
    } cases[] = {
        {0, false, false}, // "OFF"
        {1, true, true},
        {2, false, false},  // "---"
        {3, false, true},   // a name but no size
        {4, true, true},    // a name on its way
        {9, false, false},  // unlisted: nothing known to remove
        {200, false, false} // past the last row
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.row);
        const auto preview = cell(c.row, SampleTable::previewColumn);
        const auto remove = cell(c.row, SampleTable::removeColumn);
        EXPECT_EQ(dynamic_cast<SampleTable::SampleSlotPreviewButton*>(preview.get()) != nullptr, c.preview);
        EXPECT_EQ(dynamic_cast<SampleTable::SampleSlotRemoveButton*>(remove.get()) != nullptr, c.remove);
        EXPECT_EQ(cell(c.row, SampleTable::nameColumn), nullptr);
    }

    // A slot that empties loses its buttons: the existing ones are deleted.
    slots.listed[1] = {"---", 0, 0};
    // The rows still hold the old sample until they are read again, and the cells go by the rows.
    table->refreshRows();
    // Handing over an existing component gives the table the right to delete it. The SafePointer
    // turns null when that happens, so the deletion can be checked without touching freed memory.
    juce::Component::SafePointer<juce::Component> kept(new SampleTable::SampleSlotPreviewButton(*table));
    EXPECT_EQ(table->refreshComponentForCell(1, SampleTable::previewColumn, false, kept.getComponent()), nullptr);
    EXPECT_EQ(kept.getComponent(), nullptr);
}

TEST_F(SampleTableTest, ARecycledButtonTakesItsNewRow)
{
    auto* first = table->refreshComponentForCell(1, SampleTable::removeColumn, false, nullptr);
    // A button of the right kind is reused and only gets a new row. If its row stayed at 1, a
    // click in row 5 would clear the wrong slot.
    auto* again = table->refreshComponentForCell(5, SampleTable::removeColumn, false, first);
    ASSERT_EQ(again, first);
    auto* remove = dynamic_cast<SampleTable::SampleSlotRemoveButton*>(again);
    ASSERT_NE(remove, nullptr);
    EXPECT_EQ(remove->row, 5);
    EXPECT_FALSE(remove->getWantsKeyboardFocus());
    EXPECT_EQ(remove->glyphInset, 2);
    EXPECT_EQ(remove->getButtonText(), "s");
    // Both pointers name the same object, so it is deleted once.
    delete again;
}

TEST_F(SampleTableTest, DeleteClearsTheLastSelectedRowsSlotWhateverItHolds)
{
    // Rows 0, 2 and 9 have no remove button, yet the delete key still sends their clear.
    for (const int row : {0, 2, 5, 9})
    {
        SCOPED_TRACE(row);
        table->deleteKeyPressed(row);
        EXPECT_EQ(take(), (Calls{{"clear", {row}}}));
    }
}

TEST_F(SampleTableTest, TheRemoveButtonClearsItsSlotAndRereadsTheSlots)
{
    std::unique_ptr<juce::Component> component(table->refreshComponentForCell(5, SampleTable::removeColumn, false,
                                                                              nullptr));
    auto* remove = dynamic_cast<SampleTable::SampleSlotRemoveButton*>(component.get());
    ASSERT_NE(remove, nullptr);
    // Changed before the click while the row still says "SNARE.WAV". No timer is advanced, so the
    // "---" found afterwards must come from a read made during the click.
    slots.listed[5] = {"---", 0, 0};
    testing::click(*remove);
    EXPECT_EQ(take(), (Calls{{"clear", {5}}}));
    EXPECT_EQ(table->getRows()[5].name, "---");
}

TEST_F(SampleTableTest, ThePreviewButtonPlaysWhileHeld)
{
    std::unique_ptr<juce::Component> component(table->refreshComponentForCell(5, SampleTable::previewColumn, false,
                                                                              nullptr));
    auto* preview = dynamic_cast<SampleTable::SampleSlotPreviewButton*>(component.get());
    ASSERT_NE(preview, nullptr);
    preview->setState(juce::Button::buttonDown);
    EXPECT_EQ(take(), (Calls{{"start", {kSnareHash, 144000, kTrack}}}));
    // Leaving the down state ends the preview, even with the mouse still over the button.
    preview->setState(juce::Button::buttonOver);
    EXPECT_EQ(take(), (Calls{{"stop", {}}}));

    // A slot the project no longer lists starts nothing; the release still
    // stops.
    slots.listed.erase(5);
    // The rows were not refreshed after the erase, so the missing start shows that a press looks
    // the slot up again instead of relying on the row.
    preview->setState(juce::Button::buttonDown);
    preview->setState(juce::Button::buttonNormal);
    EXPECT_EQ(take(), (Calls{{"stop", {}}}));
}

TEST_F(SampleTableTest, SpacePreviewsTheSelectedSlotOnceUntilReleased)
{
    // Being consumed and starting a sound are separate. Row 9 takes the key but starts nothing,
    // and its release then sends no stop, unlike the preview button's. Row 0 and an empty
    // selection leave the key to others.
    const struct
    {
        const char* what;
        int row; // -1: none selected
        bool consumed;
        Calls pressed;
        Calls released;
    } cases[] = {
        {"row 5", 5, true, {{"start", {kSnareHash, 144000, kTrack}}}, {{"stop", {}}}},
        {"row 0", 0, false, {}, {}},
        {"no selection", -1, false, {}, {}},
        {"a slot the project does not list", 9, true, {}, {}},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        if (c.row < 0)
            table->deselectAllRows();
        else
            table->selectRow(c.row);
        spaceHeld = true;
        EXPECT_EQ(table->keyStateChanged(true), c.consumed);
        // the key's repeats and other keys while it is held start nothing more
        table->keyStateChanged(true);
        // Another key going up while space is held. The table must go by the space callback here,
        // not by the argument, or the preview would stop early.
        table->keyStateChanged(false);
        EXPECT_EQ(take(), c.pressed);
        spaceHeld = false;
        EXPECT_EQ(table->keyStateChanged(false), c.consumed);
        // A second key-up after the release must not add another stop.
        table->keyStateChanged(false);
        EXPECT_EQ(take(), c.released);
        EXPECT_FALSE(table->isPreviewing());
    }
}

TEST_F(SampleTableTest, PreviewsGoWithTheTrackLastSetByButtonAndBySpace)
{
    std::unique_ptr<juce::Component> component(table->refreshComponentForCell(5, SampleTable::previewColumn, false,
                                                                              nullptr));
    auto* preview = dynamic_cast<SampleTable::SampleSlotPreviewButton*>(component.get());
    ASSERT_NE(preview, nullptr);
    // Space plays the selected row 1 and the button plays row 5, so the hashes in the record tell
    // the two apart.
    table->selectRow(1);
    for (const int track : {5, 2, 0})
    {
        SCOPED_TRACE(track);
        // The button already exists when the track changes, so it has to use the table's current
        // track at each press.
        table->setPreviewTrack(track);
        EXPECT_EQ(table->getPreviewTrack(), track);
        preview->setState(juce::Button::buttonDown);
        preview->setState(juce::Button::buttonNormal);
        spaceHeld = true;
        table->keyStateChanged(true);
        spaceHeld = false;
        table->keyStateChanged(false);
        EXPECT_EQ(take(), (Calls{{"start", {kSnareHash, 144000, track}},
                                 {"stop", {}},
                                 {"start", {0x1F2E3D01, 96000, track}},
                                 {"stop", {}}}));
    }
}

TEST_F(SampleTableTest, DropsFillSlotsFromTheRowUnderTheMouseDown)
{
    // Samples take consecutive rows from the drop row and stop at the last: from row 126 they fill
    // 126 and 127, and the third is left out. Text keys are cut to 32 bits, so "3735928559"
    // arrives as kSnareHash, " -5x" as -5 and "abc" as 0. Unusable items are skipped without using
    // up a row, so "C.WAV" lands on row 7, not 9.
    const struct
    {
        const char* what;
        int row;
        juce::var description;
        Calls calls;
    } cases[] = {
        {"three samples on row 126: the third has no row",
         126,
         itemList({sampleItem("A.WAV", 11, 12), sampleItem("B.WAV", 21, 22), sampleItem("C.WAV", 31, 32)}),
         {{"assign", {126, 11, 12}}, {"assign", {127, 21, 22}}}},
        {"the \"OFF\" row", 0, itemList({sampleItem("A.WAV", 11, 12)}), {}},
        {"no array", 7, juce::var("A.WAV"), {}},
        // a word past 2^31 as text, blanks, a sign, trailing characters
        {"keys as text",
         7,
         itemList({sampleItem("A.WAV", "3735928559", " -5x"), sampleItem("B.WAV", "abc", "+48000")}),
         {{"assign", {7, kSnareHash, -5}}, {"assign", {8, 0, 48000}}}},
        {"items of another kind take no row",
         7,
         itemList({juce::var("A.WAV"), itemList({juce::var("B.WAV"), 1}), sampleItem("C.WAV", 31, 32)}),
         {{"assign", {7, 31, 32}}}},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        // An earlier case's drop wrote into the rows; reading the slots again removes those names.
        table->refreshRows();
        // Every source may drag onto the rows; what it carries decides.
        EXPECT_TRUE(table->isInterestedInDragSource(over(c.row, c.description)));
        drop(c.row, c.description);
        EXPECT_EQ(take(), c.calls);
        EXPECT_EQ(table->getDropRow(), -1);
    }
    // The rows show what was dropped until the slots are read again.
    EXPECT_EQ(table->getRows()[7].name, "C.WAV");
    EXPECT_EQ(table->getRows()[7].hash, 31);
    EXPECT_EQ(table->getRows()[7].slot, 7);
    // The slot was unlisted; what was dropped on it can be removed again.
    EXPECT_TRUE(table->getRows()[7].holdsSample);
    EXPECT_NE(dynamic_cast<SampleTable::SampleSlotRemoveButton*>(cell(7, SampleTable::removeColumn).get()), nullptr);
}

TEST_F(SampleTableTest, TheRowUnderADragIsLitAndTheOffRowRed)
{
    // Taken before any drag, as the reference for the lit and the restored colour.
    const auto plain = rowColour(4);
    table->itemDragMove(over(4, itemList({})));
    EXPECT_EQ(table->getDropRow(), 4);
    EXPECT_EQ(rowColour(4), plain.brighter(1.3f));
    EXPECT_NE(rowColour(4), plain);

    table->itemDragMove(over(0, itemList({})));
    // Red wins over the drag highlight: the drag is over row 0 and its colour is still not
    // brightened.
    EXPECT_EQ(rowColour(0), juce::Colour(0xffff0000));
    EXPECT_EQ(rowColour(4), plain);

    // beside the list
    table->itemDragMove({itemList({}), nullptr, {table->getWidth() + 5, 40}});
    // The point is 5 pixels past the right edge, though its height is within the list, so the
    // former drop row must be forgotten.
    EXPECT_EQ(table->getDropRow(), -1);
}

TEST_F(SampleTableTest, OnlyTheWatchedBroadcastersRebuildTheRowsOnTheNextTick)
{
    foundation::SafeChangeBroadcaster other;
    // The table is registered here but does not watch this source, so the message reaches it and
    // must be ignored by its sender.
    other.addChangeListener(table.get());
    other.sendChangeMessage({});
    // Change messages arrive later, not inside sendChangeMessage(). Asserting the delivery keeps
    // the next check from passing merely because nothing came.
    ASSERT_TRUE(widgets::testing::ChangeMessageCounter::deliverPending());
    EXPECT_FALSE(table->isRefreshPending());

    const struct
    {
        const char* what;
        foundation::SafeChangeBroadcaster* source;
    } sources[] = {
        {"the slots", &slots}, {"the file system", &fileSystem}, {"its name cache", fileSystem.getNameCache()}};
    int hash = 100;
    for (const auto& s : sources)
    {
        SCOPED_TRACE(s.what);
        // A new hash each round, 101, 102 and 103, makes that round's rebuild visible.
        slots.listed[1].hash = ++hash;
        s.source->sendChangeMessage({});
        ASSERT_TRUE(widgets::testing::ChangeMessageCounter::deliverPending());
        EXPECT_TRUE(table->isRefreshPending());
        // One millisecond short of the period the old hash must still show; the last millisecond
        // brings the new one.
        timer.advance(SampleTable::kRefreshPeriodMs - 1);
        EXPECT_NE(table->getRows()[1].hash, hash);
        timer.advance(1);
        EXPECT_EQ(table->getRows()[1].hash, hash);
        EXPECT_FALSE(table->isRefreshPending());
    }
    // The local broadcaster dies before the fixture's table, so the listener is removed while both
    // exist.
    other.removeChangeListener(table.get());
}

TEST_F(SampleTableTest, ARebuildKeepsTheListScrolledWhereItWas)
{
    table->scrollToEnsureRowIsOnscreen(100);
    const auto position = table->getViewport()->getViewPosition();
    // If the list had not scrolled, an unchanged position would prove nothing.
    ASSERT_GT(position.y, 0);
    slots.listed[100] = {"LATE.WAV", 1, 2};
    slots.sendChangeMessage({});
    ASSERT_TRUE(widgets::testing::ChangeMessageCounter::deliverPending());
    timer.advance(SampleTable::kRefreshPeriodMs);
    EXPECT_EQ(table->getRows()[100].name, "LATE.WAV");
    EXPECT_EQ(table->getViewport()->getViewPosition(), position);
}

TEST_F(SampleTableTest, ASelectionIsAnnouncedForThePageToFollow)
{
    // Listens before the selection is made. selectRow() sends one message, where selectSingleRow()
    // must send none.
    widgets::testing::ChangeMessageCounter messages(*table);
    table->selectRow(5);
    EXPECT_EQ(messages.take(), 1);
    EXPECT_EQ(table->getSelectedRow(0), 5);
}

// The page shows the slot its sound plays: the row alone, in view, and no
// change message that would write it back. A slot past the rows shows none.
TEST_F(SampleTableTest, ASingleRowIsSelectedQuietlyAndARowPastTheRowsSelectsNone)
{
    const int rowHeight = table->getRowHeight();
    const struct
    {
        const char* what;
        int row;
        int selected; // -1: nothing
        bool viewMoves;
    } cases[] = {
        {"a row above the view", 2, 2, true},
        {"a row in the view", 52, 52, false},
        {"a row below the view", 120, 120, true},
        {"the last row", SampleTable::kRowsPerPage - 1, SampleTable::kRowsPerPage - 1, true},
        {"the first row past the rows", SampleTable::kRowsPerPage, -1, false},
        {"far past the rows", 1000, -1, false},
        {"no row", -1, -1, false},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        // Several rows selected, the view around row 50.
        juce::SparseSet<int> several;
        // The end is exclusive: 50 to 55, six rows.
        several.addRange({50, 56});
        table->setSelectedRows(several, juce::dontSendNotification);
        ASSERT_EQ(table->getNumSelectedRows(), 6);
        // Puts row 48 at the top, so row 2 lies above the view, 52 inside it and 120 below.
        table->getViewport()->setViewPosition(0, 48 * rowHeight);
        const auto before = table->getViewport()->getViewPosition();
        widgets::testing::ChangeMessageCounter messages(*table);

        table->selectSingleRow(c.row);

        EXPECT_EQ(messages.take(), 0);
        EXPECT_EQ(table->getNumSelectedRows(), c.selected < 0 ? 0 : 1);
        EXPECT_EQ(table->getSelectedRow(0), c.selected);
        // The delete key acts on the last selected row, so a stale value here could clear a slot
        // no longer shown as selected.
        EXPECT_EQ(table->getLastRowSelected(), c.selected);
        const auto view = table->getViewport()->getViewArea();
        // A row outside 0 to 127 clears the selection but must leave the scroll position alone.
        EXPECT_EQ(view.getPosition() != before, c.viewMoves) << view.toString();
        if (c.selected >= 0)
        {
            // Row n covers n * rowHeight up to (n + 1) * rowHeight; both edges have to be inside
            // the view, so a half-visible row fails.
            EXPECT_LE(view.getY(), c.selected * rowHeight);
            EXPECT_GE(view.getBottom(), (c.selected + 1) * rowHeight);
        }
    }
}

// Leading blanks and a sign are accepted and reading stops at the first other character, so "+9z1"
// gives 9 and "x12" gives 0. Larger values wrap: 4294967297 is 2^32 + 1 and gives 1.
TEST(SampleTableParsing, KeysAreReadAsTheirLow32Bits)
{
    const struct
    {
        const char* text;
        int value;
    } cases[] = {{"0", 0},
                 {"123", 123},
                 {"  -7", -7},
                 {"+9z1", 9},
                 {"", 0},
                 {"x12", 0},
                 {"4294967297", 1},
                 {"3735928559", static_cast<int>(0xDEADBEEFu)}};
    for (const auto& c : cases)
        EXPECT_EQ(parseLow32(c.text), c.value) << c.text;
}
} // namespace
} // namespace linqora::torvasse
