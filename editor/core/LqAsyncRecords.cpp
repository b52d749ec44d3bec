#include "editor/core/LqAsyncRecords.h"

#include <algorithm>

namespace linqora::editor_core
{
LqAsyncListingEntry LqAsyncListingEntry::fromStored(const uint8_t* stored) noexcept
{
    LqAsyncListingEntry entry;
    entry.status = stored[0];
    entry.flag = stored[1];
    entry.position = static_cast<uint16_t>((stored[2] << 8) | stored[3]);
    entry.value = (uint32_t{stored[4]} << 24) | (uint32_t{stored[5]} << 16) | (uint32_t{stored[6]} << 8) | stored[7];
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

LqAsyncPatternSettingsSetupData LqAsyncPatternSettingsSetupData::fromStored(const uint8_t* stored) noexcept
{
    return {static_cast<uint16_t>((stored[0] << 8) | stored[1])};
}
} // namespace linqora::editor_core
