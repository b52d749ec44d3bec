#pragma once

// For the tests of the models that list the unit's sample directories: a
// directory listing as the unit stores it, the directory's number and entry
// count, then the entries; entry e names node 100 + e and nothing more.

#include "foundation/BigEndian.h"
#include "models/torvasse/model/shared/SampleRecords.h"

#include <cstdint>
#include <vector>

namespace linqora::torvasse::testing
{
inline std::vector<uint8_t> storedDirectoryListing(uint32_t directory, uint32_t count)
{
    std::vector<uint8_t> bytes(LqAsyncSampleFsDirListing::kStoredBytes, 0);
    foundation::writeBigEndian32(bytes.data(), directory);
    foundation::writeBigEndian32(bytes.data() + 4, count);
    for (size_t e = 0; e < LqAsyncSampleFsDirListing::kEntries; ++e)
        foundation::writeBigEndian32(bytes.data() + 8 + LqAsyncSampleFsDirEntry::kStoredBytes * e,
                                     static_cast<uint32_t>(100 + e));
    return bytes;
}
} // namespace linqora::torvasse::testing
