/*
 * Fills one listing entry; clearing all its bytes first leaves the flag, and an empty place's
 * name, at zero.
 */
#include "platform/unit/SoundStorage.h"

#include <cstring>

namespace linqora::unit
{
void putListingEntry(uint8_t* entry, uint16_t position, uint32_t tags, const void* name16)
{
    std::memset(entry, 0, kListingEntryBytes);
    entry[0] = name16 ? 0 : 255;
    putBigEndian16(entry + 2, position);
    putBigEndian32(entry + 4, tags);
    if (name16)
        std::memcpy(entry + 8, name16, 16);
}
} // namespace linqora::unit
