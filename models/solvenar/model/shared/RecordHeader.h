#pragma once

// The header of the Solvenar family's stored records (presets and settings
// of the Solvenar and the Solvenar +FX): four 32-bit words, big-endian on the
// link, and its byte-order conversion. Stateless; any thread.

#include <cstdint>

namespace linqora::solvenar
{
#pragma pack(push, 1)
struct RecordHeader
{
    uint32_t magic;   // the record's tag
    uint32_t length;  // the record's size minus 8
    uint32_t version; // the layout
    uint32_t crc;     // CRC-32 of the body in the unit's byte order (RecordCrc.h)
};
#pragma pack(pop)
static_assert(sizeof(RecordHeader) == 16);

// The four words turned around; source and destination may be the same.
void byteSwapRecordHeader(const RecordHeader& source, RecordHeader& destination);

// The layout version of a header in host order (`inHostOrder`) or in the
// unit's.
uint32_t recordVersion(const RecordHeader& header, bool inHostOrder);
} // namespace linqora::solvenar
