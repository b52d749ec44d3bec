#include "foundation/StorageChecks.h"

#include "foundation/DeviceNameFilter.h"
#include "foundation/ReportPrint.h"

#include <cstring>

namespace linqora::foundation
{
int64_t checkedRange(int64_t value, const char* name, int64_t minimum, int64_t maximum, int64_t replacement)
{
    if (value > maximum)
    {
        printReportAndWarn("WARNING: '%s' > max value %d\n", name, static_cast<int>(maximum));
        return replacement;
    }
    if (value < minimum)
    {
        printReportAndWarn("WARNING: '%s' < min value %d\n", name, static_cast<int>(minimum));
        return replacement;
    }
    return value;
}

void readStoredName(char* destination, const char* stored)
{
    constexpr size_t length = kDeviceNameFieldLength;
    std::memset(destination, 0, length);
    char source[length + 1] = {};
    std::memcpy(source, stored, length);
    sanitiseDeviceName(destination, source);
}

void reportWrongVersion(const char* reader, uint32_t version)
{
    printReportAndWarn("ERROR! Serializer::%s() Wrong version: %d\n", reader, static_cast<int>(version));
}

bool reachedVersion(uint32_t version, uint32_t current)
{
    if (version == current)
        return true;
    reportNotFullyUpgraded();
    return false;
}

void reportNotFullyUpgraded()
{
    printReportAndWarn("Not fully upgraded! (missing code?)\n");
}
} // namespace linqora::foundation
