#pragma once

// What the units' stored records share however their layouts differ: the
// host byte order their conversions turn the unit's big-endian fields into,
// and the magic words a record starts and ends with.
//
// Constants; any thread.

#include <bit>
#include <cstdint>

namespace linqora::foundation
{
static_assert(std::endian::native == std::endian::little,
              "the record conversions turn the unit's big-endian fields into little-endian host order");

inline constexpr uint32_t kStoredMagicHead = 0xBEEFBACE;
inline constexpr uint32_t kStoredMagicTail = 0xBACEF00C;
} // namespace linqora::foundation
