/*
 * Translates positions between the storage and the logical order, for sounds and for the FX track.
 * Four constant tables form two inverse pairs, and the mapping functions read them through one
 * bounds-checked lookup. A change to one table of a pair must be mirrored in the other, or a
 * position no longer survives the round trip.
 */
#include "models/torvasse/model/data/OrderTables.h"

namespace linqora::torvasse
{
// Index 0 first: machine, sample, filter, amplifier values, then the LFO and
// the "None" position.
const std::array<std::uint8_t, kSoundStoredPositions> soundStorageToLogical{
    9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 21, 22, 23, 24, 26, 28, 27, 29, 30,
    31, 32, 25, 33, 34, 35, 36, 40, 41, 38, 37, 39, 5, 1, 6, 4, 2, 7, 3, 8, 0};
const std::array<std::uint8_t, kFxStoredPositions> fxStorageToLogical{
    9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 21, 22, 23, 24, 25, 26, 27,
    28, 29, 30, 31, 32, 33, 34, 35, 36, 37, 5, 1, 6, 4, 2, 7, 3, 8, 0};
// The inverse of soundStorageToLogical: storage position 16 there holds 26, so entry 26 here holds
// 16.
const std::array<std::uint8_t, kSoundStoredPositions> soundLogicalToStorage{
    41, 34, 37, 39, 36, 33, 35, 38, 40, 0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11,
    12, 13, 14, 15, 23, 16, 18, 17, 19, 20, 21, 22, 24, 25, 26, 27, 31, 30, 32, 28, 29};
const std::array<std::uint8_t, kFxStoredPositions> fxLogicalToStorage{
    37, 30, 33, 35, 32, 29, 31, 34, 36, 0, 1, 2, 3, 4, 5, 6, 7, 8, 9,
    10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 21, 22, 23, 24, 25, 26, 27, 28};

namespace
{
template <std::size_t size>
int lookUp(const std::array<std::uint8_t, size>& table, int index)
{
    // The range test precedes the cast, because a negative index would turn into a huge unsigned
    // one.
    return index >= 0 && index < static_cast<int>(size) ? table[static_cast<std::size_t>(index)] : 0;
}
} // namespace

int mapSoundStorageIndex(int storageIndex)
{
    return lookUp(soundStorageToLogical, storageIndex);
}

int mapFxStorageIndex(int storageIndex)
{
    return lookUp(fxStorageToLogical, storageIndex);
}

int mapSoundLogicalIndex(int logicalIndex)
{
    return lookUp(soundLogicalToStorage, logicalIndex);
}

int mapFxLogicalIndex(int logicalIndex)
{
    return lookUp(fxLogicalToStorage, logicalIndex);
}
} // namespace linqora::torvasse
