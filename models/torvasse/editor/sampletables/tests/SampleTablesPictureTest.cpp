// The two sample tables as a track's sample page shows them side by side,
// for a person to look at: build/gallery/torvasse-widgets.

#include "models/torvasse/editor/sampletables/OrvaltTable.h"
#include "models/torvasse/editor/sampletables/SampleTable.h"

#include "models/torvasse/editor/sampletables/tests/SampleTablesTesting.h"

#include <gtest/gtest.h>

namespace linqora::torvasse
{
namespace
{
struct SampleTablesPicture : testing::SampleTablesTest
{
    foundation::testing::ManualTimer otherTimer;
};

TEST_F(SampleTablesPicture, SlotsWithAHoverAndASelection)
{
    testing::FakeSlots slots;
    slots.listed = {{1, {"KICK 1.WAV", 1, 96000}},
                    {2, {"SNARE 1.WAV", 2, 144000}},
                    {3, {kNameNotYetKnown, 3, 48000}},
                    {4, {"---", 0, 0}},
                    {5, {"A VERY LONG SAMPLE NAME THAT DOES NOT FIT.WAV", 5, 1}},
                    {6, {"---", 0, 0}}};
    testing::Board board(360, 260);
    auto& table = board.add<SampleTable>({10, 10, 340, 240}, fileSystem, slots, 0, timer.hooks());
    table.selectRow(2);
    table.itemDragMove({juce::var(), nullptr, table.getRowPosition(5, true).getCentre()});
    const auto picture = testing::writePicture(board, "sample-slot-table.png");
    // The row under the drag is lighter than an odd row below it (read in
    // the preview column, above its triangle).
    const auto at = [&](int row) {
        return picture.getPixelAt(table.getX() + 240, table.getY() + table.getRowPosition(row, true).getY() + 2);
    };
    const auto hovered = at(5);
    const auto below = at(7);
    EXPECT_GT(hovered.getBrightness(), below.getBrightness());
}

TEST_F(SampleTablesPicture, StorageWithFoldersFilesAndASelection)
{
    fileSystem.addEntry(2, 3, 0, 0, 0, true, false);
    fileSystem.addEntry(2, 8, 0, 0, 0, true, false);
    for (int node = 4; node < 8; ++node)
        fileSystem.addEntry(2, node, node, node * 1000, 0, false, false);
    const char* names[] = {"LOOPS", "KICK 1.WAV", "SNARE 1.WAV", "HIHAT 1.WAV", "TONE 440.WAV", "ONE SHOTS"};
    for (int node = 3; node < 9; ++node)
        if (node != 7)
            fileSystem.setFileName(node, names[node - 3]);
    testing::Board board(320, 200);
    auto& table = board.add<OrvaltTable>({10, 10, 300, 180}, fileSystem, 0, otherTimer.hooks());
    otherTimer.advance(OrvaltTable::kRefreshPeriodMs);
    ASSERT_EQ(table.getRows().size(), 6u);
    table.getTable().selectRow(3);
    testing::writePicture(board, "storage-library-table.png");
}
} // namespace
} // namespace linqora::torvasse
