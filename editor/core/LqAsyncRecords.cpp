/*
 * Copies raw record bytes into host-order structs at fixed offsets; neither conversion checks a
 * length, so the caller must supply at least kStoredBytes readable bytes.
 */
#include "editor/core/LqAsyncRecords.h"

#include "foundation/BigEndian.h"

#include <algorithm>

namespace linqora::editor_core
{
LqAsyncListingEntry LqAsyncListingEntry::fromStored(const uint8_t* stored) noexcept
{
    LqAsyncListingEntry entry;
    entry.status = stored[0];
    entry.flag = stored[1];
    // Bytes 2..3 hold the high byte first: 0x01 0x2C reads as 300.
    entry.position = foundation::readBigEndian16(stored + 2);
    entry.value = foundation::readBigEndian32(stored + 4);
    std::copy_n(stored + 8, kNameBytes, entry.name.begin());
    return entry;
}

LqAsyncGlobalSampleBankListing LqAsyncGlobalSampleBankListing::fromStored(const uint8_t* stored) noexcept
{
    LqAsyncGlobalSampleBankListing listing;
    for (size_t i = 0; i < kEntries; ++i)
        std::copy_n(stored + i * kEntryBytes, kEntryBytes, listing.entries[i].begin());
    return listing;
}
} // namespace linqora::editor_core
