/*
 * Supplies the range check, name clean-up and error texts used when stored records are read. A bad
 * value or name is replaced and reading goes on; nothing here stops a reader.
 */
#include "models/quillon/model/data/StorageChecks.h"

#include "foundation/DeviceNameFilter.h"

#include <cstdio>
#include <cstring>
#include <string>

namespace linqora::quillon
{
int checkedRange(int value, const char* name, int minimum, int maximum, int replacement)
{
    // INT_MAX and INT_MIN switch a limit off. The replacement is returned untested, so it may lie
    // outside the limits.
    if (maximum != kNoMaximum && value > maximum)
    {
        foundation::printReportAndWarn("WARNING: '%s' > max value %d\n", name, maximum);
        return replacement;
    }
    if (minimum != kNoMinimum && value < minimum)
    {
        foundation::printReportAndWarn("WARNING: '%s' < min value %d\n", name, minimum);
        return replacement;
    }
    return value;
}

void readStoredName(char* destination, const char* stored, const char* fallback)
{
    constexpr size_t length = foundation::kDeviceNameFieldLength;
    // Cleared before stored is read, so the two must not overlap.
    std::memset(destination, 0, length);
    // The extra byte terminates a name that fills all 16.
    char source[length + 1] = {};
    std::memcpy(source, stored, length);
    if (source[0] == 0)
        return;
    char filtered[length] = {};
    if (foundation::sanitiseDeviceName(filtered, source) && filtered[0] != 0)
        std::memcpy(destination, filtered, length);
    else
        std::memcpy(destination, fallback, std::strlen(fallback));
}

void reportWrongVersion(const char* reader, uint32_t version)
{
    // Printed as signed: 0xFFFFFFFF appears as -1.
    foundation::printReportAndWarn("ERROR! Serializer::%s() Wrong version: %d\n", reader, static_cast<int>(version));
}

void reportNotFullyUpgraded()
{
    foundation::printReportAndWarn("Not fully upgraded! (missing code?)\n");
}
} // namespace linqora::quillon
