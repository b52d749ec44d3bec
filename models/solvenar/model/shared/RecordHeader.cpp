/*
 * Converts the header's four words between the unit's order and the host's, and reads the version
 * alone from either order.
 */
#include "models/solvenar/model/shared/RecordHeader.h"

#include "foundation/ByteSwap.h"

namespace linqora::solvenar
{
using foundation::byteswap::swapped;

void byteSwapRecordHeader(const RecordHeader& source, RecordHeader& destination)
{
    // All words are read from a copy, so writing the destination cannot disturb a source that
    // overlaps it.
    const RecordHeader copy = foundation::byteswap::copyOf(source);
    destination.magic = swapped(copy.magic);
    destination.length = swapped(copy.length);
    destination.version = swapped(copy.version);
    destination.crc = swapped(copy.crc);
}

uint32_t recordVersion(const RecordHeader& header, bool inHostOrder)
{
    const uint32_t version = header.version;
    return inHostOrder ? version : swapped(version);
}
} // namespace linqora::solvenar
