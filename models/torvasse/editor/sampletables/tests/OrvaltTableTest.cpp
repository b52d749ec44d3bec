/*
 * Checks the storage table from outside: a test sets up a listing, moves a hand-driven timer
 * forward, acts on the table and compares the calls the file system recorded. The fixture leaves
 * six rows, the parent link, one folder and nodes 4 to 7, so a file's row is its node number minus
 * 2. A listing changed later reaches the rows only after its change message is delivered and a
 * refresh period has passed. take() hands back the calls made since it was last asked, which lets
 * one test check several steps.
 */
#include "models/torvasse/editor/sampletables/OrvaltTable.h"

#include "models/torvasse/editor/sampletables/tests/SampleTablesTesting.h"

#include <gtest/gtest.h>

#include <functional>

#include <memory>

namespace linqora::torvasse
{
namespace
{
using testing::Calls;

constexpr int kTrack = 7;
constexpr int kParent = 1;
constexpr int kLoops = 3;
// The top bit is set, so this is a negative int, and the tests that compare it also cover hashes
// that read negative.
const int kKickHash = static_cast<int>(0x9F2E3D01u);

struct OrvaltTableTest : testing::SampleTablesTest
{
    OrvaltTableTest()
    {
        // As a listing of a directory below the top arrives: its parent
        // link, a folder, files (one with no key), names for all but one.
        list(4);
        // Nodes 6 and 7 are given no name, so their rows read "<wait>".
        fileSystem.setFileName(kLoops, "LOOPS");
        fileSystem.setFileName(4, "KICK 1.WAV");
        fileSystem.setFileName(5, "SNARE 1.WAV");
        table = std::make_unique<OrvaltTable>(fileSystem, kTrack, timer.hooks());
        table->spaceKeyDown = [this] { return spaceHeld; };
        table->setSize(292, 300);
        timer.advance(OrvaltTable::kRefreshPeriodMs);
    }

    ~OrvaltTableTest() override { table.reset(); }

    // The parent link, LOOPS, then `files` files from node 4 on.
    void list(int files)
    {
        fileSystem.clearEntries();
        fileSystem.addEntry(9, kParent, 0, 0, 0, true, true);
        // The folder is listed with 55 and 66 on purpose: the table must not pass them on, and the
        // first test expects 0 for both in its row.
        fileSystem.addEntry(9, kLoops, 55, 66, 0, true, false);
        // With four files this gives node 4 size 400, node 5 hash 5000 and size 500, node 6 zeros,
        // and node 7 hash 7000 and size 700.
        for (int node = 4; node < 4 + files; ++node)
        {
            // node 6 is listed without a key
            const int hash = node == 6 ? 0 : node == 4 ? kKickHash : node * 1000;
            fileSystem.addEntry(9, node, hash, node == 6 ? 0 : node * 100, 0, false, false);
        }
        fileSystem.notifyListeners();
    }

    // Fails the test when no change message is waiting, so a change that was not announced shows
    // up here and not as a puzzling row count later.
    void deliver() { ASSERT_TRUE(widgets::testing::ChangeMessageCounter::deliverPending()); }

    std::unique_ptr<juce::Component> previewCell(int row)
    {
        // No existing component is passed in, so whatever comes back is new and belongs to the
        // caller; the pointer is null for a cell without a button.
        return std::unique_ptr<juce::Component>(
            table->refreshComponentForCell(row, OrvaltTable::previewColumn, false, nullptr));
    }

    std::unique_ptr<OrvaltTable> table;
};

TEST_F(OrvaltTableTest, TheFirstTickShowsTheListingTheFileSystemHolds)
{
    const auto rows = table->getRows();
    // This has to be an assertion that ends the test, because the loop below uses the row index on
    // the six expected entries.
    ASSERT_EQ(rows.size(), 6u);
    const struct
    {
        const char* name;
        int id;
        bool directory;
        int hash;
        int size;
    } expected[] = {
        {"..", kParent, true, 0, 0},         {"LOOPS", kLoops, true, 0, 0}, {"KICK 1.WAV", 4, false, kKickHash, 400},
        {"SNARE 1.WAV", 5, false, 5000, 500}, {"<wait>", 6, false, 0, 0},   {"<wait>", 7, false, 7000, 700},
    };
    for (size_t i = 0; i < rows.size(); ++i)
    {
        SCOPED_TRACE(i);
        EXPECT_EQ(rows[i].name, expected[i].name);
        EXPECT_EQ(rows[i].id, expected[i].id);
        EXPECT_EQ(rows[i].directory, expected[i].directory);
        EXPECT_EQ(rows[i].hash, expected[i].hash);
        EXPECT_EQ(rows[i].size, expected[i].size);
    }
    auto& header = table->getTable().getHeader();
    ASSERT_EQ(header.getNumColumns(false), 3);
    EXPECT_EQ(header.getColumnName(OrvaltTable::iconColumn), "");
    EXPECT_EQ(header.getColumnWidth(OrvaltTable::nameColumn), 204);
    EXPECT_EQ(header.getColumnWidth(OrvaltTable::previewColumn), 60);
    // several rows at once
    table->getTable().selectRow(2);
    // The last argument keeps row 2 selected; a list limited to single selection would count 1
    // below.
    table->getTable().selectRow(3, false, false);
    EXPECT_EQ(table->getTable().getNumSelectedRows(), 2);
}

TEST_F(OrvaltTableTest, FilesHaveAPreviewButtonAndDirectoriesNone)
{
    // Row 4 is node 6, with hash and size 0, and it still gets its button, whereas SampleTable
    // gives none for size 0. Row 6 is one past the last row and must yield nothing.
    const struct
    {
        int row;
        bool button;
    } cases[] = {{0, false}, {1, false}, {2, true}, {4, true} /* no key */, {6, false} /* past the last */};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.row);
        const auto cell = previewCell(c.row);
        EXPECT_EQ(dynamic_cast<OrvaltTable::OrvaltPreviewButton*>(cell.get()) != nullptr, c.button);
    }
    EXPECT_EQ(table->refreshComponentForCell(2, OrvaltTable::nameColumn, false, nullptr), nullptr);
}

TEST_F(OrvaltTableTest, APreviewButtonPlaysItsFileWhileHeld)
{
    const auto cell = previewCell(2);
    auto* button = dynamic_cast<OrvaltTable::OrvaltPreviewButton*>(cell.get());
    ASSERT_NE(button, nullptr);
    button->setState(juce::Button::buttonDown);
    // Going from down to over is a release with the mouse still on the button, and it has to stop
    // the preview.
    button->setState(juce::Button::buttonOver);
    EXPECT_EQ(take(), (Calls{{"start", {kKickHash, 400, kTrack}}, {"stop", {}}}));
}

TEST_F(OrvaltTableTest, OnlyNamedFilesAreDraggedInRowOrder)
{
    // The selection is a sorted set, so choosing rows 1, 3, 2 gives nodes 4 and 5 in row order
    // once the folder is left out. Without any file the result is still an array, only empty. Row
    // 5 is node 7, which shows "<wait>" and is dragged all the same, while row 40 does not exist.
    const struct
    {
        const char* what;
        std::vector<int> selected;
        std::vector<int> ids; // the dragged rows' nodes
    } cases[] = {
        {"a folder and two files", {1, 3, 2}, {4, 5}},
        {"the parent link and the folder", {0, 1}, {}},
        {"rows past the listing", {5, 40}, {7}},
    };
    const auto rows = table->getRows();
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        juce::SparseSet<int> selected;
        for (int row : c.selected)
            selected.addRange({row, row + 1});
        const auto description = table->getDragSourceDescription(selected);
        ASSERT_TRUE(description.isArray());
        ASSERT_EQ(description.size(), static_cast<int>(c.ids.size()));
        for (size_t i = 0; i < c.ids.size(); ++i)
        {
            // The search cannot miss, since each expected id is a node of the fixture's listing;
            // that is why its result is used unchecked.
            const auto& row = *std::find_if(rows.begin(), rows.end(), [&](const auto& r) { return r.id == c.ids[i]; });
            const auto& item = description[static_cast<int>(i)];
            ASSERT_EQ(item.size(), 3);
            EXPECT_EQ(item[0].toString(), row.name);
            EXPECT_EQ(static_cast<int>(item[1]), row.hash);
            EXPECT_EQ(static_cast<int>(item[2]), row.size);
        }
    }
}

TEST_F(OrvaltTableTest, OpeningListsADirectoryOrPutsAFileIntoTheSlots)
{
    const struct
    {
        const char* what;
        int row;
        Calls calls;
    } cases[] = {
        {"the parent link", 0, {{"list", {kParent}}}},
        {"a folder", 1, {{"list", {kLoops}}}},
        {"a file", 2, {{"assign", {-1, kKickHash, 400}}}},
        {"past the last row", 6, {}},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        // The listing the directory request emptied comes back each time.
        list(4);
        timer.advance(OrvaltTable::kRefreshPeriodMs);
        // A double click here and Return below must record the same calls for the same row.
        table->cellDoubleClicked(c.row, OrvaltTable::nameColumn, testing::mouseAt(*table, {}, {}));
        EXPECT_EQ(take(), c.calls);
        list(4);
        timer.advance(OrvaltTable::kRefreshPeriodMs);
        table->returnKeyPressed(c.row);
        EXPECT_EQ(take(), c.calls);
    }
}

TEST_F(OrvaltTableTest, SpacePreviewsTheSelectedFileButNeverOnTheFirstRow)
{
    const struct
    {
        const char* what;
        int row;
        bool consumed;
        Calls pressed;
        Calls released;
    } cases[] = {
        {"row 3", 3, true, {{"start", {5000, 500, kTrack}}}, {{"stop", {}}}},
        {"row 0", 0, false, {}, {}},
        {"no selection", -1, false, {}, {}},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        if (c.row < 0)
            table->getTable().deselectAllRows();
        else
            table->getTable().selectRow(c.row);
        spaceHeld = true;
        EXPECT_EQ(table->keyStateChanged(true), c.consumed);
        // Stands for the key repeating while held: the expected calls hold one start, so this
        // second call must add nothing.
        table->keyStateChanged(true);
        EXPECT_EQ(take(), c.pressed);
        spaceHeld = false;
        EXPECT_EQ(table->keyStateChanged(false), c.consumed);
        EXPECT_EQ(take(), c.released);
        // The next case reuses the table, so a preview left running here would swallow its start.
        EXPECT_FALSE(table->isPreviewing());
    }
}

TEST_F(OrvaltTableTest, PreviewsGoWithTheTrackLastSetByButtonAndBySpace)
{
    // The button is made once, before the track changes, so it passes only if it asks the table
    // for the track at each press. It plays row 2 while space plays row 3, which tells the two
    // starts apart in the recorded calls.
    const auto cell = previewCell(2);
    auto* button = dynamic_cast<OrvaltTable::OrvaltPreviewButton*>(cell.get());
    ASSERT_NE(button, nullptr);
    table->getTable().selectRow(3);
    for (const int track : {5, 2, 0})
    {
        SCOPED_TRACE(track);
        table->setPreviewTrack(track);
        EXPECT_EQ(table->getPreviewTrack(), track);
        button->setState(juce::Button::buttonDown);
        button->setState(juce::Button::buttonNormal);
        spaceHeld = true;
        table->keyStateChanged(true);
        spaceHeld = false;
        table->keyStateChanged(false);
        EXPECT_EQ(take(), (Calls{{"start", {kKickHash, 400, track}},
                                 {"stop", {}},
                                 {"start", {5000, 500, track}},
                                 {"stop", {}}}));
    }
}

TEST_F(OrvaltTableTest, ChangesWithinAPeriodMakeOneRebuildOnItsTick)
{
    // The new name and the new listing are two changes, and a single tick has to show both.
    fileSystem.setFileName(6, "HIHAT 1.WAV");
    list(5);
    deliver();
    EXPECT_TRUE(table->isRefreshPending());
    // The fixture's advance ended exactly on a tick, so the next one is due after 100 ms: at 99
    // the six old rows remain, and at 100 the two directories and five files are there.
    timer.advance(OrvaltTable::kRefreshPeriodMs - 1);
    EXPECT_EQ(table->getRows().size(), 6u);
    timer.advance(1);
    EXPECT_EQ(table->getRows().size(), 7u);
    EXPECT_EQ(table->getRows()[4].name, "HIHAT 1.WAV");

    // Nothing announced, nothing rebuilt.
    fileSystem.clearEntries();
    // A rebuild on one of these three ticks would copy the emptied listing, so seven rows prove
    // there was none.
    timer.advance(OrvaltTable::kRefreshPeriodMs * 3);
    EXPECT_EQ(table->getRows().size(), 7u);
}

// The panel that holds the table follows its selection: every change of it
// sends the table's change message (the empty identifier), one each.
TEST_F(OrvaltTableTest, EachSelectionChangeIsAnnouncedForThePanelThatHoldsTheTable)
{
    auto& list = table->getTable();
    widgets::testing::ChangeMessageCounter messages(*table);
    const struct
    {
        const char* what;
        std::function<void()> change;
        int selectedRows;
    } steps[] = {
        {"one row", [&] { list.selectRow(2); }, 1},
        {"a second row beside it", [&] { list.selectRow(4, false, false); }, 2},
        {"another row alone", [&] { list.selectRow(3); }, 1},
        {"none", [&] { list.deselectAllRows(); }, 0},
        {"several at once", [&] { list.selectRangeOfRows(1, 5); }, 5},
    };
    // The steps build on each other: the second adds row 4 to row 2, and the third replaces both
    // with row 3. Selecting rows 1 to 5 in one go still counts as one change.
    for (const auto& step : steps)
    {
        SCOPED_TRACE(step.what);
        step.change();
        EXPECT_EQ(list.getNumSelectedRows(), step.selectedRows);
        EXPECT_EQ(messages.take(), 1);
    }
}

TEST_F(OrvaltTableTest, TheScrollStaysForAListingOfTheSameLengthOnly)
{
    list(40);
    deliver();
    timer.advance(OrvaltTable::kRefreshPeriodMs);
    auto& viewport = *table->getTable().getViewport();
    table->getTable().scrollToEnsureRowIsOnscreen(35);
    const auto position = viewport.getViewPosition();
    // With the view still at the top, the comparison after the rebuild would prove nothing.
    ASSERT_GT(position.y, 0);

    fileSystem.setFileName(30, "LATE.WAV");
    deliver();
    timer.advance(OrvaltTable::kRefreshPeriodMs);
    // Row 28 is node 30. The new name shows that a rebuild took place, so the unchanged position
    // was kept through it and not merely left alone.
    EXPECT_EQ(table->getRows()[28].name, "LATE.WAV");
    EXPECT_EQ(viewport.getViewPosition(), position);

    // Another directory, shorter than the view: shown from its top.
    list(1);
    deliver();
    timer.advance(OrvaltTable::kRefreshPeriodMs);
    // The count drops from 42 rows to 3, so the old position is not restored.
    EXPECT_EQ(table->getRows().size(), 3u);
    EXPECT_EQ(viewport.getViewPosition().y, 0);
}
} // namespace
} // namespace linqora::torvasse
