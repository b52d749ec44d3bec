/*
 * Holds the checks and conversions that block readers apply to single stored fields. Bad values
 * are replaced and reported instead of failing the read, so a reader always gets a usable field
 * back. The destination reader builds on the range check, while the two report functions only
 * print and leave the return value to their callers.
 */
#include "models/brennic/model/data/StorageChecks.h"

#include "foundation/DeviceNameFilter.h"

#include <cstdio>
#include <cstring>
#include <string>

namespace linqora::brennic
{
int checkedRange(int value, const char* name, int minimum, int maximum, int replacement)
{
    if (value > maximum)
    {
        foundation::printReportAndWarn("WARNING: '%s' > max value %d\n", name, maximum);
        return replacement;
    }
    if (value < minimum)
    {
        foundation::printReportAndWarn("WARNING: '%s' < min value %d\n", name, minimum);
        return replacement;
    }
    return value;
}

void readStoredName(char (&destination)[16], const uint8_t (&stored)[16], const char* fallback)
{
    std::memset(destination, 0, sizeof destination);
    if (stored[0] == 0)
        return;
    // The stored field is not terminated when all 16 characters are used.
    char terminated[17] = {};
    std::memcpy(terminated, stored, 16);
    foundation::sanitiseDeviceName(destination, terminated);
    // A fallback of 16 or more characters would fill the field and leave no terminator.
    if (destination[0] == 0)
        std::memcpy(destination, fallback, std::min<size_t>(std::strlen(fallback), sizeof destination));
}

modDestination_t readDestination(const Brennic::modDestinationStorage_t& stored)
{
    const Brennic::modDestinationStorage_t entry = stored;
    modDestination_t out{};
    out.depth = entry.depth;
    out.track = static_cast<uint8_t>(checkedRange(entry.track, "src->track", 0, 5, 0));
    // The stored byte is signed, so 0x80 and above arrive negative and become 0, as do 112 to 127.
    out.paramId = static_cast<uint8_t>(checkedRange(entry.paramId, "src->paramId", 0, 111, 0));
    return out;
}

void reportWrongVersion(const char* reader, uint32_t version)
{
    foundation::printReportAndWarn("ERROR! Serializer::%s() Wrong version: %d\n", reader, static_cast<int>(version));
}

void reportNotFullyUpgraded() { foundation::printReportAndWarn("Not fully upgraded! (missing code?)\n"); }

uint16_t halvedAroundCentre(uint16_t stored)
{
    // Read as signed, 0xC000 is -16384 and maps to 0, and 0 maps to 0x2000. Working in int keeps
    // the subtraction from overflowing 16 bits.
    const int v = static_cast<int16_t>(stored);
    return static_cast<uint16_t>((v - 0x4000) / 2 + 0x4000);
}
} // namespace linqora::brennic
