#include "foundation/DeviceNameFilter.h"

#include <array>

namespace linqora::foundation
{
namespace
{
using CharacterTable = std::array<bool, 256>;

// The unit's 60 characters, built once.
const CharacterTable& deviceNameCharacters()
{
    static const CharacterTable set = [] {
        CharacterTable s{};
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

// The one filter of both forms: the characters of the first 16 (or up to a
// zero byte), raised to upper case, that the table allows, in order. Returns
// how many it wrote.
int filterName(const char* source, const CharacterTable& allowed, char* out)
{
    int written = 0;
    for (int i = 0; i < kDeviceNameFieldLength && source[i] != '\0'; ++i)
    {
        auto c = static_cast<unsigned char>(source[i]);
        if (c >= 'a' && c <= 'z')
            c = static_cast<unsigned char>(c - 'a' + 'A');
        if (allowed[c])
            out[written++] = static_cast<char>(c);
    }
    return written;
}
} // namespace

bool sanitiseDeviceName(char* destination, const char* source)
{
    if (source[0] == '\0')
    {
        destination[0] = '\0';
        return true;
    }
    filterName(source, deviceNameCharacters(), destination);
    return true;
}

std::string normaliseDeviceName(const char* stored, std::string_view characterSet)
{
    CharacterTable allowed{};
    for (char c : characterSet)
        allowed[static_cast<unsigned char>(c)] = true;
    char kept[kDeviceNameFieldLength];
    const int length = filterName(stored, allowed, kept);
    return std::string(kept, static_cast<size_t>(length));
}
} // namespace linqora::foundation
