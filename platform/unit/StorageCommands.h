#pragma once

// The four commands of every storage area a model's firmware keeps: its
// sound pool and library (SoundStorage), its kit library (KitLibrary) and its
// sample slots (SampleFileTree, which takes delete and load). A command names
// its area by the area's data type (header byte 15); each area reads the
// payload in its own way.

#include <cstdint>

namespace linqora::unit::storage_commands
{
inline constexpr uint8_t kDelete = 66;
inline constexpr uint8_t kLoad = 67;
inline constexpr uint8_t kSave = 68;
inline constexpr uint8_t kCopy = 69;

constexpr bool isStorageCommand(uint8_t command)
{
    return command >= kDelete && command <= kCopy;
}
} // namespace linqora::unit::storage_commands
