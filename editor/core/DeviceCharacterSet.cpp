/*
 * Converts editor strings to and from single-byte text through two lookup tables and an allow
 * list, which are filled once on first use and only read afterwards. Both conversions fetch them
 * through encodingMaps(), which builds them when needed, so callers need no set-up call. The allow
 * list is indexed by byte, not by code point, and both directions consult it, so they accept the
 * same set.
 */
#include "editor/core/DeviceCharacterSet.h"

#include "foundation/VostrelLogger.h"

#include <array>
#include <cstdint>
#include <mutex>
#include <unordered_map>

namespace linqora::editor_core
{
namespace
{
constexpr uint8_t kQuestionMark = 0x3F;
constexpr uint32_t kUnassigned = 0x0007;

// Windows-1252's characters of 0x80..0x9F; its five unassigned positions
// stand for U+0007.
constexpr std::array<uint16_t, 32> kHighControlBlock{
    0x20AC, kUnassigned, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, kUnassigned, 0x017D, kUnassigned, kUnassigned, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, kUnassigned, 0x017E, 0x0178};

struct EncodingMaps
{
    std::array<uint16_t, 256> byteToUnicode{};
    std::unordered_map<uint32_t, uint8_t> unicodeToByte;
    std::array<bool, 256> allowed{};
};

EncodingMaps maps;
std::once_flag mapsBuilt;

// Printable ASCII less eight punctuation marks, 95 - 8 = 87 bytes; the builder adds 17 letters
// above 0x7F to these.
bool isAllowedAscii(uint8_t b) noexcept
{
    if (b < 0x20 || b > 0x7E)
        return false;
    switch (b)
    {
    case 0x22: // "
    case 0x2A: // *
    case 0x3A: // :
    case 0x3C: // <
    case 0x3E: // >
    case 0x3F: // ?
    case 0x5C: // backslash
    case 0x7C: // |
        return false;
    default:
        return true;
    }
}

const EncodingMaps& encodingMaps()
{
    buildCharacterEncodingMaps();
    return maps;
}
} // namespace

void buildCharacterEncodingMaps()
{
    // The dash entries have to follow the byte loop: it maps U+2013 to 0x96, which is not allowed,
    // and overwriting that with 0x2D lets the dash through as a hyphen.
    std::call_once(mapsBuilt, [] {
        foundation::getGlobalLogger()->info("Building character encoding conversion maps");
        // Ends at 0xFE, so 0xFF gets no entry in either direction; it is not allowed either and
        // reads back as a question mark.
        for (int b = 0; b <= 0xFE; ++b)
        {
            const uint32_t c = (b >= 0x80 && b <= 0x9F) ? kHighControlBlock[static_cast<size_t>(b - 0x80)]
                                                        : static_cast<uint32_t>(b);
            maps.byteToUnicode[static_cast<size_t>(b)] = static_cast<uint16_t>(c);
            // Ascending, so a code point of several bytes keeps the last.
            maps.unicodeToByte[c] = static_cast<uint8_t>(b);
        }
        // Dashes go out as hyphens, the two-dot punctuation as a tilde.
        for (uint32_t dash : {0x2012u, 0x2013u, 0x2014u, 0x2015u})
            maps.unicodeToByte[dash] = 0x2D;
        maps.unicodeToByte[0x2053] = 0x7E;

        for (int b = 0; b < 256; ++b)
            maps.allowed[static_cast<size_t>(b)] = isAllowedAscii(static_cast<uint8_t>(b));
        for (uint8_t letter : {0xC4, 0xC5, 0xC6, 0xC7, 0xD1, 0xD6, 0xD8, 0xDC, 0xDF, 0xE4, 0xE5, 0xE6, 0xE7, 0xF1,
                               0xF6, 0xF8, 0xFC})
            maps.allowed[letter] = true;
    });
}

std::string toDeviceCharacterSet(const juce::String& text)
{
    const auto& tables = encodingMaps();
    std::string bytes;
    bytes.reserve(static_cast<size_t>(text.length()));
    for (auto p = text.getCharPointer(); !p.isEmpty();)
    {
        const auto c = static_cast<uint32_t>(p.getAndAdvance());
        const auto found = tables.unicodeToByte.find(c);
        uint8_t b = found != tables.unicodeToByte.end() ? found->second : kQuestionMark;
        // A character can have a byte and still be refused: U+00E9 finds 0xE9, which is not
        // allowed, and goes out as 0x3F, while U+00C4 passes as 0xC4.
        if (!tables.allowed[b])
            b = kQuestionMark;
        bytes.push_back(static_cast<char>(b));
    }
    return bytes;
}

juce::String fromDeviceCharacterSet(const std::string& bytes)
{
    const auto& tables = encodingMaps();
    std::u32string characters;
    characters.reserve(bytes.size());
    for (char each : bytes)
    {
        const auto b = static_cast<uint8_t>(each);
        // Zero is not an allowed byte, so it becomes a question mark here and cannot end the
        // null-terminated string early.
        characters.push_back(tables.allowed[b] ? char32_t{tables.byteToUnicode[b]} : char32_t{kQuestionMark});
    }
    return juce::String(juce::CharPointer_UTF32(reinterpret_cast<const juce::CharPointer_UTF32::CharType*>(
        characters.c_str())));
}
} // namespace linqora::editor_core
