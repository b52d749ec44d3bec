#include "models/quillon/model/data/StorageChecks.h"

#include "foundation/DeviceNameFilter.h"
#include "foundation/VostrelLogger.h"

#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <string>

namespace linqora::quillon
{
void storageText(const char* format, ...)
{
    char line[512];
    va_list arguments;
    va_start(arguments, format);
    std::vsnprintf(line, sizeof line, format, arguments);
    va_end(arguments);
    foundation::printReport("%s", line);
    std::string text(line);
    while (! text.empty() && text.back() == '\n')
        text.pop_back();
    foundation::getGlobalLogger()->warn("{}", text);
}

int checkedRange(int value, const char* name, int minimum, int maximum, int replacement)
{
    if (maximum != kNoMaximum && value > maximum)
    {
        storageText("WARNING: '%s' > max value %d\n", name, maximum);
        return replacement;
    }
    if (minimum != kNoMinimum && value < minimum)
    {
        storageText("WARNING: '%s' < min value %d\n", name, minimum);
        return replacement;
    }
    return value;
}

void readStoredName(char* destination, const char* stored, const char* fallback)
{
    constexpr size_t length = foundation::kDeviceNameFieldLength;
    std::memset(destination, 0, length);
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
    storageText("ERROR! Serializer::%s() Wrong version: %d\n", reader, static_cast<int>(version));
}

void reportNotFullyUpgraded()
{
    storageText("Not fully upgraded! (missing code?)\n");
}
} // namespace linqora::quillon
