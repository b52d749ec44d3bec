#pragma once

// The check word of the Solvenar family's stored records: CRC-32 with the
// IEEE polynomial (reflected 0xEDB88320), all ones at the start and inverted
// at the end, over the body in the unit's byte order. Stateless; any thread.

#include <cstddef>
#include <cstdint>

namespace linqora::solvenar
{
uint32_t recordCrc32(const uint8_t* bytes, size_t length);
} // namespace linqora::solvenar
