#pragma once

// The unit stores a sound's 42 parameter values (and the FX track's 38) in
// its own order, the storage order S; the decoded records hold them in the
// editor's logical order L, which is also the index column of the parameter
// table. Destination numbers inside stored records (LFO destinations,
// modulation slots, assignments, targets) are storage indices too.

#include <array>
#include <cstdint>

namespace linqora::torvasse
{
constexpr int kSoundStoredPositions = 42;
constexpr int kFxStoredPositions = 38;

extern const std::array<std::uint8_t, kSoundStoredPositions> soundStorageToLogical;
extern const std::array<std::uint8_t, kFxStoredPositions> fxStorageToLogical;
extern const std::array<std::uint8_t, kSoundStoredPositions> soundLogicalToStorage;
extern const std::array<std::uint8_t, kFxStoredPositions> fxLogicalToStorage;

// A table's value; any index outside the table (negative, or past its end)
// gives 0, the "None" position.
int mapSoundStorageIndex(int storageIndex);
int mapFxStorageIndex(int storageIndex);
int mapSoundLogicalIndex(int logicalIndex);
int mapFxLogicalIndex(int logicalIndex);
} // namespace linqora::torvasse
