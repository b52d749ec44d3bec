#include "foundation/DeviceNameFilter.h"

#include <array>

namespace linqora::foundation
{
namespace
{
// The unit's 60 characters, built once.
const std::array<bool, 256>& deviceNameCharacters()
{
    static const std::array<bool, 256> set = [] {
        std::array<bool, 256> s{};
        for (unsigned char c = 'A'; c <= 'Z'; ++c)
            s[c] = true;
        for (unsigned char c : {0xC5, 0xC4, 0xD6, 0xDC, 0xDF, 0xC6, 0xD8, 0xC7, 0xD1})
            s[c] = true;
        for (unsigned char c = '0'; c <= '9'; ++c)
            s[c] = true;
        for (const char* p = "~!@#$%^&()_+-= "; *p != '\0'; ++p)
            s[static_cast<unsigned char>(*p)] = true;
        return s;
    }();
    return set;
}
} // namespace

bool sanitiseDeviceName(char* destination, const char* source)
{
    if (source[0] == '\0')
    {
        destination[0] = '\0';
        return true;
    }

    const auto& allowed = deviceNameCharacters();
    int written = 0;
    for (int i = 0; i < kDeviceNameFieldLength && source[i] != '\0'; ++i)
    {
        auto c = static_cast<unsigned char>(source[i]);
        if (c >= 'a' && c <= 'z')
            c = static_cast<unsigned char>(c - 'a' + 'A');
        if (allowed[c])
            destination[written++] = static_cast<char>(c);
    }
    return true;
}
} // namespace linqora::foundation
