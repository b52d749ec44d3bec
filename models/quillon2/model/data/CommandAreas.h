#pragma once

// The Quillon II's storage areas as its commands name them (header byte 15):
// the sample slots, the sound pool, the sound library and the kit library.
// The editor's commands and the simulated unit's answers to them go by these
// numbers.

#include <cstdint>

namespace linqora::quillon2::CommandArea
{
inline constexpr uint8_t kSampleFileSystem = 0x24;
inline constexpr uint8_t kPool = 0x25;
inline constexpr uint8_t kLibrary = 0x27;
inline constexpr uint8_t kKitLibrary = 0x29;
} // namespace linqora::quillon2::CommandArea
