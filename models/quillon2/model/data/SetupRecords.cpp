/*
 * Turns the multi-byte fields of a kit or sound setup record from one byte order into the other
 * and returns the result as a new record. Both functions start from a whole copy and then
 * overwrite the wide fields, reading each from the untouched input. A wide field without a line of
 * its own would keep its old byte order, so adding one to a record means adding its swap here.
 */
#include "models/quillon2/model/data/SetupRecords.h"

#include "foundation/ByteSwap.h"

namespace linqora::quillon2
{
using foundation::byteswap::copyOf;
using foundation::byteswap::swapped;

LqAsyncKitSetupData byteSwapKitSetupData(const LqAsyncKitSetupData& record)
{
    // The copy carries the name bytes as they are.
    auto converted = copyOf(record);
    for (std::size_t i = 0; i < 16; ++i)
    {
        // The cast yields a plain value, so no reference to the packed field is formed; 0x0102
        // comes back as 0x0201.
        converted.firstValues[i] = swapped(static_cast<std::uint16_t>(record.firstValues[i]));
        converted.secondValues[i] = swapped(static_cast<std::uint16_t>(record.secondValues[i]));
    }
    return converted;
}

LqAsyncSoundSetupData byteSwapSoundSetupData(const LqAsyncSoundSetupData& record)
{
    // The copy carries every single byte (name, machine and play settings,
    // each slot's destination code) as it is.
    auto converted = copyOf(record);
    converted.track = swapped(static_cast<std::uint16_t>(record.track));
    converted.tags = swapped(static_cast<std::uint32_t>(record.tags));
    converted.reserved37 = swapped(static_cast<std::uint32_t>(record.reserved37));
    converted.sampleFileHash = swapped(static_cast<std::uint32_t>(record.sampleFileHash));
    converted.sampleFileSize = swapped(static_cast<std::uint32_t>(record.sampleFileSize));
    converted.reserved49 = swapped(static_cast<std::uint32_t>(record.reserved49));
    for (std::size_t source = 0; source < 6; ++source)
        for (std::size_t slot = 0; slot < 4; ++slot)
            converted.modulation[source][slot].depth =
                swapped(static_cast<std::int16_t>(record.modulation[source][slot].depth));
    return converted;
}
} // namespace linqora::quillon2
