/*
 * Checks SoundExplorerTable, the list of library sounds, on two reported banks: filtering, row
 * contents, drag and drop, loading, deletion and painting. Tests set the filters through show(),
 * address sounds by library position, and turn a position into a row with rowOf(), because filters
 * change which row a sound is in. What the table asks of the unit is read back as text from
 * rig.calls, where take() also empties the list for the next check. Deletion differs from the
 * rest: it first raises a question and goes on in a processor job, so those tests answer the
 * notification and wait for the job's calls.
 */
#include "editor/components/browser/SoundExplorerTable.h"

#include "editor/components/browser/TrackFilters.h"
#include "models/pembrak/editor/common/tests/BrowserRig.h"
#include "editor/components/testsupport/BrowserTestSupport.h"
#include "linqora/testing/WaitFor.h"
#include "models/pembrak/model/data/ParameterIdentifiers.h"

#include <gtest/gtest.h>

#include <chrono>

namespace linqora::editor_components
{
namespace
{
using testing::Calls;
using testing::itemList;
using testing::tableItem;
using testing::trackKey;

class LibraryTable : public ::testing::Test
{
protected:
    // The sounds of bank 1 differ in what the tests need: 256 and 264 have machine type 0, 257 has
    // type 35, which fits all twelve tracks, 258 is write-protected, and 259 has type 21, which
    // fits none. Positions 260, 261 and 263 stay empty as drop targets, with the used 264 right
    // behind 263.
    LibraryTable()
    {
        rig.reportBank(0, {{0, 0, "A KICK", 0x1u}, {3, 8, "A DRUM", 0x401u}});
        rig.reportBank(1, {{256, 0, "KICKBASS", 0x401u},
                           {257, 35, "ANY", 0x400u},
                           {258, 8, "LOCKED", 0x401u, true},
                           {259, 21, "NOWHERE", 0x401u},
                           {262, 22, "T12"},
                           {264, 0, "USED"}});
        table = std::make_unique<SoundExplorerTable>(*rig.processor, "Sound");
        table->setSize(654, 400);
        EXPECT_TRUE(testing::deliverQueuedMessages());
    }

    // The filters are plain fields, so nothing changes in the rows until applyFilters runs. The
    // defaults, no tags and track -1, let the whole bank through, which makes a row index equal to
    // position - 256 for bank 1.
    void show(int bank, uint32_t tags = 0, int track = -1)
    {
        table->bankFilter = bank;
        table->tagMask = tags;
        table->trackFilter = track;
        table->applyFilters();
    }

    std::vector<int> shownPositions() const
    {
        std::vector<int> positions;
        for (const auto& r : table->getRows())
            positions.push_back(r.position);
        return positions;
    }

    // Gives -1 for a position that the current filters leave out, so call show() with the right
    // bank first.
    int rowOf(int position) const
    {
        for (const auto& r : table->getRows())
            if (r.position == position)
                return r.rowIndex;
        return -1;
    }

    // The point lies 8 pixels below the centre of the row and still counts as that row: over(5,
    // ...) makes dropRow 5.
    juce::DragAndDropTarget::SourceDetails over(int row, const juce::var& description)
    {
        return {description, nullptr, table->getRowPosition(row, true).getCentre().translated(0, 8)};
    }

    // The move has to come first: it sets dropRow, and a drop with dropRow at -1 does nothing.
    void drop(int row, const juce::var& description)
    {
        table->itemDragMove(over(row, description));
        table->itemDropped(over(row, description));
    }

    // Declared before the table so that it is destroyed after it; the table works on this rig's
    // processor.
    pembrak::testing::BrowserRig rig;
    std::unique_ptr<SoundExplorerTable> table;
};

TEST_F(LibraryTable, FiltersByBankTagsAndTheInstalledTrackFilter)
{
    EXPECT_TRUE(table->getRows().empty()); // no bank chosen yet
    // The table knows nothing of track rules itself; it hands the entries to this function. The
    // model is captured by reference, so it has to outlive the table's use of the filter.
    table->extraFilter = [&model = *rig.processor->getComponentsModel()](int track, auto& entries) {
        filterSoundsForTrack(model, track, entries);
    };
    // A sound must carry all the bits asked for: with 0x401, position 257 drops out because it has
    // only 0x400. With 0x400 and track 8 both 257 and 258 stay, since 0x401 contains that bit.
    // Tracks count from 0 to 11, so 12 matches nothing. Empty positions are listed only while
    // neither tags nor a track are set, hence 256 rows in the first case.
    const struct
    {
        int bank;
        uint32_t tags;
        int track;
        size_t count;
        std::vector<int> named; // positions of the sounds shown, empty ones left out
    } cases[] = {
        {1, 0, -1, 256, {256, 257, 258, 259, 262, 264}},
        {1, 0x401u, -1, 3, {256, 258, 259}},
        {0, 0x401u, -1, 1, {3}},
        {1, 0, 8, 2, {257, 258}},           // the ninth track: masks with bit 0 (and 32..35)
        {1, 0x400u, 8, 2, {257, 258}},
        {1, 0, 12, 0, {}},
        {-1, 0, -1, 0, {}},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(juce::String(c.bank) + " " + juce::String::toHexString(static_cast<int>(c.tags)) + " " +
                     juce::String(c.track));
        show(c.bank, c.tags, c.track);
        EXPECT_EQ(table->getRows().size(), c.count);
        std::vector<int> named;
        for (const auto& r : table->getRows())
            if (r.name.isNotEmpty())
                named.push_back(r.position);
        EXPECT_EQ(named, c.named);
    }
}

TEST_F(LibraryTable, RowsCarryBankSlotAndFlags)
{
    show(1);
    const auto& r = table->getRows()[2];
    EXPECT_EQ(r.rowIndex, 2);
    EXPECT_EQ(r.bank, 1);
    // The slot counts from 0 within the bank: 258 = 1 * 256 + 2.
    EXPECT_EQ(r.slotInBank, 2);
    EXPECT_EQ(r.position, 258);
    EXPECT_TRUE(r.writeProtected);
    EXPECT_EQ(r.machineType, 8);
    // The text is the bank's letter and the slot counted from 1, in three digits: slot 6 of bank 1
    // reads B007.
    EXPECT_EQ(SoundExplorerTable::positionText(table->getRows()[0]), "B001");
    EXPECT_EQ(SoundExplorerTable::positionText(table->getRows()[6]), "B007");
    // an empty position
    EXPECT_FALSE(table->getRows()[4].used);
    EXPECT_EQ(table->getRows()[4].machineType, 255);
}

TEST_F(LibraryTable, ANewBankListingRebuildsTheRows)
{
    show(1);
    rig.reportBank(1, {{300, 4, "FRESH"}});
    ASSERT_TRUE(testing::deliverQueuedMessages());
    // Position 300 is row 300 - 256 = 44. The new listing replaces the old one as a whole, so
    // KICKBASS is gone from row 0.
    EXPECT_EQ(table->getRows()[44].name, "FRESH");
    EXPECT_EQ(table->getRows()[0].name, "");
}

TEST_F(LibraryTable, DescriptionsRefusalsAndDeselection)
{
    show(1);
    juce::SparseSet<int> selected;
    // Range ends are exclusive: these are rows 3 and 4, then row 0. The set keeps its rows sorted,
    // so row 0 comes first in the description whatever the order of adding.
    selected.addRange({3, 5});
    selected.addRange({0, 1});
    const auto d = table->getDragSourceDescription(selected);
    // Row 4 is the empty position 260. It still gets an entry, holding only the source name, so
    // the entries after it would keep their distance from the first.
    EXPECT_EQ(juce::JSON::toString(d, true), R"([["Orvalt", 256, 0, "KICKBASS", true, 0], ["Orvalt", 259, 3, "NOWHERE", true, 21], ["Orvalt"]])");

    const auto interested = [&](const juce::var& v) { return table->isInterestedInDragSource({v, nullptr, {}}); };
    // Rows from the library itself are refused; pool rows and track keys are taken.
    EXPECT_FALSE(interested(d));
    EXPECT_TRUE(interested(itemList({tableItem("SoundPool", 1, "X", true, 0)})));
    EXPECT_TRUE(interested(trackKey(1)));

    table->selectRow(2);
    foundation::SafeChangeBroadcaster other;
    // A change message from some other broadcaster means the selection has moved elsewhere, so the
    // table drops its own.
    table->changeListenerCallback(&other);
    EXPECT_EQ(table->getNumSelectedRows(), 0);
}

TEST_F(LibraryTable, DropsOnFreePositionsOnly)
{
    show(1);
    // The cases share one table, so a position filled by one case stays filled for the next. In
    // the first, P4 goes to 263, P5 meets the used 264, and P6 is not tried on 265. One refresh of
    // bank 1 follows a placement, and a refused drop makes no call at all.
    const struct
    {
        const char* what;
        int position;
        juce::var description;
        Calls calls;
    } cases[] = {
        // the second item meets the used 264 and ends the placement
        {"three pool sounds on free 263 before used 264",
         263,
         itemList({tableItem("SoundPool", 4, "P4", true, 0), tableItem("SoundPool", 5, "P5", true, 0),
                   tableItem("SoundPool", 6, "P6", true, 0)}),
         {"pool to library 4 263", "library refresh 1"}},
        {"the key of track 7 on a used row", 256, trackKey(7), {}},
        {"the key of track 7 on a free row", 260, trackKey(7), {"library save 7 260", "library refresh 1"}},
        {"a pool sound on a write-protected row", 258, itemList({tableItem("SoundPool", 1, "X", true, 0)}), {}},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        drop(rowOf(c.position), c.description);
        EXPECT_EQ(rig.calls.take(), c.calls);
        EXPECT_EQ(table->dropRow, -1);
    }
    // The row shows the dragged sound's name although this test reports no new listing for the
    // bank.
    EXPECT_EQ(table->getRows()[static_cast<size_t>(rowOf(263))].name, "P4");
}

TEST_F(LibraryTable, LeavingTheTableTakesTheDropHighlight)
{
    show(1);
    table->itemDragMove(over(5, trackKey(1)));
    EXPECT_EQ(table->dropRow, 5);
    // Leaving sets dropRow back to -1, so the drop that follows has no target and makes no call.
    table->itemDragExit(over(5, trackKey(1)));
    EXPECT_EQ(table->dropRow, -1);
    table->itemDropped(over(5, trackKey(1)));
    EXPECT_TRUE(rig.calls.take().empty());
}

TEST_F(LibraryTable, DoubleClickAndReturnLoadAUsedPositionIntoTheActiveTrack)
{
    show(1);
    rig.model().getSettings().setValueFromMachine(pembrak::Settings_ActiveEditTrack, 2, false);
    // Return hands over a row, while the call names the position: track index 2, position 257.
    table->returnKeyPressed(rowOf(257));
    table->returnKeyPressed(rowOf(261)); // empty
    EXPECT_EQ(rig.calls.take(), (Calls{"library load 2 257"}));
}

TEST_F(LibraryTable, MenuLoadsIntoATrackOrTheFirstFreePoolSlot)
{
    show(1);
    table->menuItemsFunction = [&model = *rig.processor->getComponentsModel()](juce::PopupMenu& menu,
                                                                             const auto& entry) {
        addLoadSoundToTrackItems(model, menu, entry);
    };
    // Collects the item ids in menu order so that a whole menu can be compared at once.
    const auto itemsOf = [](const juce::PopupMenu& menu) {
        std::vector<int> ids;
        for (juce::PopupMenu::MenuItemIterator it(menu); it.next();)
            ids.push_back(it.getItem().itemID);
        return ids;
    };
    // Track items have the track's number counted from 1 as their id, so type 8, which fits track
    // indexes 8 to 10, gives 9, 10 and 11. Item 100 is there even for type 21, which fits no
    // track. Type 35 gives twelve tracks and that item, 13 in all.
    EXPECT_EQ(itemsOf(table->buildMenu(rowOf(258))), (std::vector<int>{9, 10, 11, 100})); // type 8
    EXPECT_EQ(itemsOf(table->buildMenu(rowOf(259))), (std::vector<int>{100}));            // type 21
    EXPECT_EQ(itemsOf(table->buildMenu(rowOf(257))).size(), 13u);                         // type 35

    // Slots 0 and 1 are taken, so the first free one is 2.
    rig.reportPool({{0, 1, "ONE"}, {1, 2, "TWO"}});
    ASSERT_TRUE(testing::deliverQueuedMessages());
    table->menuItemChosen(SoundExplorerTable::kLoadToPoolItem, 258);
    // The second argument is a library position, not a row. Item 10 means track index 9; item 0 is
    // what a dismissed menu returns and does nothing; position 5000 is cut to the last one, 4095.
    table->menuItemChosen(10, 258);
    table->menuItemChosen(0, 258);
    table->menuItemChosen(3, 5000);
    EXPECT_EQ(rig.calls.take(), (Calls{"library to pool 258 2", "library load 9 258", "library load 2 4095"}));
}

class LibraryRemoval : public LibraryTable
{
protected:
    static constexpr const char* kThree = "Are you sure you want to delete the 3 selected sounds from your Orvalt Library?";

    // Selects 256, the write-protected 258 and 262, then presses delete. The question counts all
    // three selected sounds, although 258 will be left alone. The check here is EXPECT_NE because
    // a fatal assertion cannot be used in a function that returns a value, so callers must test
    // the pointer before using it.
    std::shared_ptr<foundation::Notification> askAboutThree()
    {
        show(1);
        table->selectRow(rowOf(256));
        table->selectRow(rowOf(258), false, false);
        table->selectRow(rowOf(262), false, false);
        table->deleteKeyPressed(rowOf(262));
        auto question = rig.findNotification(kThree);
        EXPECT_NE(question, nullptr);
        return question;
    }
};

TEST_F(LibraryRemoval, YesDeletesTheUnprotectedPositionsInOrder)
{
    auto question = askAboutThree();
    ASSERT_NE(question, nullptr);
    EXPECT_EQ(question->getLevel(), foundation::Notification::Question);
    EXPECT_EQ(question->getButtons(),
              (std::vector<foundation::Notification::Response>{foundation::Notification::Yes,
                                                               foundation::Notification::No}));
    question->setResponse(foundation::Notification::Yes);
    // The answer is handled by a job, so the calls come some time later. Four are due: a delete
    // and a refresh for each of the two unprotected positions.
    ASSERT_TRUE(testsupport::waitFor([&] { return rig.calls.size() >= 4; }));
    EXPECT_EQ(rig.calls.take(),
              (Calls{"library delete 256", "library refresh 1", "library delete 262", "library refresh 1"}));
}

TEST_F(LibraryRemoval, NoDeletesNothing)
{
    auto question = askAboutThree();
    ASSERT_NE(question, nullptr);
    question->setResponse(foundation::Notification::No);
    // Waiting until no job is left gives the empty list its meaning; checked earlier, it could be
    // empty just because the job had not yet acted.
    ASSERT_TRUE(testsupport::waitFor([&] { return rig.processor->getJobCount() == 0; }));
    EXPECT_TRUE(rig.calls.take().empty());
}

TEST_F(LibraryRemoval, AProcessorGoneBeforeTheAnswerEndsTheJob)
{
    ASSERT_NE(askAboutThree(), nullptr);
    // The table goes before the processor it refers to. The question stays unanswered, so the job
    // is still waiting when the processor is destroyed.
    table.reset();
    const auto start = std::chrono::steady_clock::now();
    rig.processor.reset(); // waits for its jobs, which end at their next one-second wait
    // Four seconds leave room for the one-second wait on a slow machine and still catch a job that
    // would hold up the destructor for good.
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(4));
    EXPECT_TRUE(rig.calls.take().empty());
}

TEST_F(LibraryRemoval, OneRowAsksAboutItselfAndAWriteProtectedOneIsIgnored)
{
    show(1);
    table->selectRow(rowOf(258));
    // With nothing deletable selected there is not even a question.
    table->deleteKeyPressed(rowOf(258));
    constexpr const char* kOne = "Are you sure you want to delete this sound from your library?";
    EXPECT_EQ(rig.findNotification(kOne), nullptr);

    // Selecting this way replaces the earlier selection, so one row is left and the wording for a
    // single sound is used.
    table->selectRow(rowOf(264));
    table->deleteKeyPressed(rowOf(264));
    auto question = rig.findNotification(kOne);
    ASSERT_NE(question, nullptr);
    question->setResponse(foundation::Notification::Yes);
    ASSERT_TRUE(testsupport::waitFor([&] { return rig.calls.size() >= 2; }));
    EXPECT_EQ(rig.calls.take(), (Calls{"library delete 264", "library refresh 1"}));
}

TEST_F(LibraryTable, RowBackgroundsByColourId)
{
    show(1);
    // Four distinct colours let one pixel tell which id was used: row 4 takes the first, row 5 the
    // second, a drop on a protected row the third, and both a selected row and a drop on a free
    // row the fourth.
    table->setColour(0x2001030, juce::Colours::red);
    table->setColour(0x2001031, juce::Colours::green);
    table->setColour(0x2001032, juce::Colours::yellow);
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
    // Position 261 is row 5, green without a drag, so the blue can only come from the drop
    // highlight.
    table->itemDragMove(over(rowOf(261), trackKey(0)));
    EXPECT_EQ(background(rowOf(261), false), juce::Colours::blue); // free: takes the drop
    table->itemDragMove(over(rowOf(258), trackKey(0)));
    EXPECT_EQ(background(rowOf(258), false), juce::Colours::yellow); // protected
}

TEST_F(LibraryTable, TheLockShowsOnlyOnWriteProtectedRows)
{
    show(1);
    const auto lockPixels = [&](int row) {
        // The image starts fully transparent, so alpha alone shows what the cell has painted.
        // Pixels above half opacity are counted, and the last two of the 50 columns are left out.
        juce::Image image(juce::Image::ARGB, 50, 20, true);
        juce::Graphics g(image);
        table->paintCell(g, row, SoundExplorerTable::lockColumn, 50, 20, false);
        int count = 0;
        for (int y = 0; y < 20; ++y)
            for (int x = 0; x < 48; ++x)
                count += image.getPixelAt(x, y).getAlpha() > 128 ? 1 : 0;
        return count;
    };
    EXPECT_GT(lockPixels(rowOf(258)), 20);
    EXPECT_EQ(lockPixels(rowOf(257)), 0);
}
} // namespace
} // namespace linqora::editor_components
