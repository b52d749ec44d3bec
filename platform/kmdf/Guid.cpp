/*
 * Converts interface class identifiers to and from their braced text form; parse() reads the
 * digits into 16 bytes in text order and then builds the fields from them.
 */
#include "platform/kmdf/Guid.h"

#include <cstdio>

namespace linqora::kmdf
{
std::string Guid::toString() const
{
    // The text takes 38 characters plus the terminator, which fits in 40.
    char text[40];
    std::snprintf(text, sizeof(text), "{%08X-%04X-%04X-%02X%02X-%02X%02X%02X%02X%02X%02X}", data1, data2, data3,
                  data4[0], data4[1], data4[2], data4[3], data4[4], data4[5], data4[6], data4[7]);
    return text;
}

std::optional<Guid> Guid::parse(std::string_view text)
{
    // {8-4-4-4-12}
    if (text.size() != 38 || text.front() != '{' || text.back() != '}')
        return std::nullopt;
    auto hex = [](char c) -> int {
        if (c >= '0' && c <= '9')
            return c - '0';
        if (c >= 'a' && c <= 'f')
            return c - 'a' + 10;
        if (c >= 'A' && c <= 'F')
            return c - 'A' + 10;
        return -1;
    };
    std::array<uint8_t, 16> bytes{};
    size_t byte = 0;
    for (size_t i = 1; i < 37;)
    {
        // Dashes sit at these indexes; a dash elsewhere fails as a digit. The last pair starts at
        // 35, so i + 1 stays before the closing brace.
        if (i == 9 || i == 14 || i == 19 || i == 24)
        {
            if (text[i] != '-')
                return std::nullopt;
            ++i;
            continue;
        }
        const int high = hex(text[i]);
        const int low = hex(text[i + 1]);
        if (high < 0 || low < 0)
            return std::nullopt;
        // "AC" gives 10 * 16 + 12 = 172.
        bytes[byte++] = static_cast<uint8_t>(high * 16 + low);
        i += 2;
    }
    Guid guid;
    // The first byte is the highest: AC 45 B6 E1 becomes 0xAC45B6E1, whatever the machine's byte
    // order.
    guid.data1 = (uint32_t(bytes[0]) << 24) | (uint32_t(bytes[1]) << 16) | (uint32_t(bytes[2]) << 8) | bytes[3];
    guid.data2 = static_cast<uint16_t>((bytes[4] << 8) | bytes[5]);
    guid.data3 = static_cast<uint16_t>((bytes[6] << 8) | bytes[7]);
    for (size_t i = 0; i < 8; ++i)
        guid.data4[i] = bytes[8 + i];
    return guid;
}
} // namespace linqora::kmdf
