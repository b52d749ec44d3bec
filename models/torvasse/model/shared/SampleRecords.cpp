/*
 * Converts the unit's big-endian bytes into host-order records, reading each field at a fixed
 * offset. The fromStored functions take no length and check none, so the caller must supply at
 * least kStoredBytes; receiveRecord tests that before it converts.
 */
#include "models/torvasse/model/shared/SampleRecords.h"

#include "foundation/BigEndian.h"

#include <algorithm>

namespace linqora::torvasse
{
namespace
{
using foundation::readBigEndian32;

// The bytes of a name field up to its first zero, at most `length` of them.
std::string bytesUpToZero(const uint8_t* bytes, size_t length)
{
    const auto* end = std::find(bytes, bytes + length, uint8_t{0});
    return std::string(bytes, end);
}
} // namespace

LqAsyncSampleFsDirEntry LqAsyncSampleFsDirEntry::fromStored(const uint8_t* stored) noexcept
{
    LqAsyncSampleFsDirEntry entry;
    entry.nodeNumber = readBigEndian32(stored);
    entry.hash = readBigEndian32(stored + 4);
    entry.size = readBigEndian32(stored + 8);
    entry.extra = readBigEndian32(stored + 12);
    entry.kind = stored[16];
    entry.spare = stored[17];
    return entry;
}

LqAsyncSampleFsDirListing LqAsyncSampleFsDirListing::fromStored(const uint8_t* stored) noexcept
{
    LqAsyncSampleFsDirListing listing;
    listing.directoryNumber = readBigEndian32(stored);
    listing.entryCount = readBigEndian32(stored + 4);
    // Entries follow the 8 byte head at 18 byte steps: entry 2 starts at 8 + 2 * 18 = 44, and
    // entry 511 at 9206, ending at 9224, which is kStoredBytes.
    for (size_t e = 0; e < kEntries; ++e)
        listing.entries[e] =
            LqAsyncSampleFsDirEntry::fromStored(stored + 8 + e * LqAsyncSampleFsDirEntry::kStoredBytes);
    return listing;
}

std::string LqAsyncSampleFsFileInfo::nameBytes() const
{
    // With a nameLength of 8 and a zero as the fifth byte, the result has 4 bytes; without a zero
    // it has 8.
    return bytesUpToZero(name.data(), std::min<size_t>(nameLength, kNameBytes));
}

LqAsyncSampleFsFileInfo LqAsyncSampleFsFileInfo::fromStored(const uint8_t* stored) noexcept
{
    LqAsyncSampleFsFileInfo info;
    info.nodeNumber = readBigEndian32(stored);
    info.hash = readBigEndian32(stored + 4);
    info.words = {readBigEndian32(stored + 8), readBigEndian32(stored + 12)};
    info.nameLength = stored[16];
    std::copy_n(stored + 17, kNameBytes, info.name.begin());
    return info;
}

LqAsyncSampleWaveformInfo LqAsyncSampleWaveformInfo::fromStored(const uint8_t* stored) noexcept
{
    LqAsyncSampleWaveformInfo info;
    for (size_t w = 0; w < info.head.size(); ++w)
        info.head[w] = readBigEndian32(stored + 4 * w);
    // The 360 upper values fill bytes 16 to 375 and the lower ones 376 to 735. The cast makes them
    // signed: a stored 0xC0 becomes -64, half of full scale below zero.
    for (size_t k = 0; k < kPoints; ++k)
    {
        info.upper[k] = static_cast<int8_t>(stored[16 + k]);
        info.lower[k] = static_cast<int8_t>(stored[16 + kPoints + k]);
    }
    return info;
}
} // namespace linqora::torvasse
