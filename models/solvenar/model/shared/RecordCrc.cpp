#include "models/solvenar/model/shared/RecordCrc.h"

#include <zlib.h>

namespace linqora::solvenar
{
uint32_t recordCrc32(const uint8_t* bytes, size_t length)
{
    // zlib's crc32 from a start value of 0 is exactly this check; its length
    // argument is 32-bit, and no record comes near that.
    return static_cast<uint32_t>(crc32(0L, bytes, static_cast<uInt>(length)));
}
} // namespace linqora::solvenar
