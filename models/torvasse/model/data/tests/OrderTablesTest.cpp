/*
 * Checks the lookups between storage order and logical order for sound and FX positions: a round
 * trip from each storage index, then chosen values and indices past both ends.
 */
#include "models/torvasse/model/data/OrderTables.h"

#include <gtest/gtest.h>

namespace linqora::torvasse
{
namespace
{
TEST(OrderTables, EachLogicalToStorageTableInvertsItsStorageToLogicalTable)
{
    for (int s = 0; s < kSoundStoredPositions; ++s)
        EXPECT_EQ(mapSoundLogicalIndex(mapSoundStorageIndex(s)), s) << s;
    for (int s = 0; s < kFxStoredPositions; ++s)
        EXPECT_EQ(mapFxLogicalIndex(mapFxStorageIndex(s)), s) << s;
}

TEST(OrderTables, NamedPositionsAndIndicesOutsideTheTables)
{
    struct Case
    {
        int (*map)(int);
        int index;
        int expected;
    };
    // A result of 0 has two meanings here: storage index 41 really maps to logical 0, since
    // logical 0 maps back to 41, while 42 and -1 get 0 as the fallback for an index outside the
    // table.
    const Case cases[] = {
        {mapSoundStorageIndex, 0, 9},   {mapSoundStorageIndex, 20, 30}, {mapSoundStorageIndex, 36, 4},
        {mapSoundStorageIndex, 41, 0},  {mapSoundStorageIndex, 42, 0},  {mapSoundStorageIndex, -1, 0},
        {mapFxStorageIndex, 29, 5},     {mapFxStorageIndex, 32, 4},     {mapFxStorageIndex, 37, 0},
        {mapFxStorageIndex, 38, 0},     {mapFxStorageIndex, -1, 0},     {mapSoundLogicalIndex, 0, 41},
        {mapSoundLogicalIndex, 30, 20}, {mapSoundLogicalIndex, 42, 0},  {mapFxLogicalIndex, 4, 32},
        {mapFxLogicalIndex, 37, 28},    {mapFxLogicalIndex, 38, 0},     {mapFxLogicalIndex, -5, 0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.map(c.index), c.expected) << c.index;
}
} // namespace
} // namespace linqora::torvasse
