#pragma once

// For tests: sound pool and library listings as the unit stores them, an
// entry of LqAsyncListingEntry::kStoredBytes after the other, big-endian.

#include "editor/core/LqAsyncRecords.h"
#include "foundation/BigEndian.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <vector>

namespace linqora::editor_core::testing
{
inline std::vector<uint8_t> storedListingEntry(uint8_t status, uint8_t flag, uint16_t position, uint32_t value,
                                               const char* name)
{
    std::vector<uint8_t> e(LqAsyncListingEntry::kStoredBytes, 0);
    e[0] = status;
    e[1] = flag;
    foundation::writeBigEndian16(e.data() + 2, position);
    foundation::writeBigEndian32(e.data() + 4, value);
    std::memcpy(e.data() + 8, name, std::min(std::strlen(name), LqAsyncListingEntry::kNameBytes));
    return e;
}

// A library bank's 256 entries, each used (status 7) under the name given,
// entry i at the position positionOf(i).
template <typename PositionOf>
std::vector<uint8_t> storedBankListing(PositionOf positionOf, const char* name)
{
    std::vector<uint8_t> bank;
    for (int i = 0; i < 256; ++i)
    {
        const auto e = storedListingEntry(7, 0, static_cast<uint16_t>(positionOf(i)), 0, name);
        bank.insert(bank.end(), e.begin(), e.end());
    }
    return bank;
}
} // namespace linqora::editor_core::testing
