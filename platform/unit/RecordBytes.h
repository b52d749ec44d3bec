#pragma once

// The byte forms a model's firmware writes its records in: big-endian words,
// fixed name fields, a stored layout as its bytes, the 6-byte parameter
// write the editor sends for one value, and bytes as hexadecimal text.

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <iterator>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

namespace linqora::unit
{
inline void putBigEndian16(uint8_t* at, uint16_t value)
{
    at[0] = static_cast<uint8_t>(value >> 8);
    at[1] = static_cast<uint8_t>(value);
}

inline void putBigEndian32(uint8_t* at, uint32_t value)
{
    for (int i = 0; i < 4; ++i)
        at[i] = static_cast<uint8_t>(value >> (24 - 8 * i));
}

inline uint16_t bigEndian16(const uint8_t* at)
{
    return static_cast<uint16_t>((at[0] << 8) | at[1]);
}

inline uint32_t bigEndian32(const uint8_t* at)
{
    return (uint32_t{at[0]} << 24) | (uint32_t{at[1]} << 16) | (uint32_t{at[2]} << 8) | at[3];
}

// A record of one big-endian word: a 32-bit mask (an effect block's routing)
// or a 16-bit one (a kit's pattern mutes).
inline std::vector<uint8_t> bigEndianRecord32(uint32_t value)
{
    std::vector<uint8_t> bytes(4);
    putBigEndian32(bytes.data(), value);
    return bytes;
}

inline std::vector<uint8_t> bigEndianRecord16(uint16_t value)
{
    std::vector<uint8_t> bytes(2);
    putBigEndian16(bytes.data(), value);
    return bytes;
}

// The last index of a table that holds `value`, -1 for none: where a model
// stores a value its reader takes from a table in order (the last one read
// is the one kept).
template <typename Table, typename Value>
int lastIndexOf(const Table& table, Value value)
{
    for (size_t index = std::size(table); index-- > 0;)
        if (table[index] == value)
            return static_cast<int>(index);
    return -1;
}

// A layout's bytes as they lie in memory (the caller has put them in wire order).
template <typename Record>
std::vector<uint8_t> bytesOf(const Record& record)
{
    std::vector<uint8_t> bytes(sizeof(Record));
    std::memcpy(bytes.data(), &record, sizeof(Record));
    return bytes;
}

// A layout from the first bytes of a payload, still in the wire's order;
// none when the payload is shorter.
template <typename Record>
std::optional<Record> recordOf(std::span<const uint8_t> payload)
{
    if (payload.size() < sizeof(Record))
        return std::nullopt;
    Record record{};
    std::memcpy(&record, payload.data(), sizeof(Record));
    return record;
}

// A name into a fixed field: cut to the field, the rest zero.
template <typename Byte, size_t N>
void putName(Byte (&field)[N], std::string_view name)
{
    static_assert(sizeof(Byte) == 1);
    std::memset(field, 0, N);
    std::memcpy(field, name.data(), std::min(N, name.size()));
}

// A fixed field's text up to its first zero (all of it when there is none).
inline std::string nameOf(const void* field, size_t size)
{
    const auto* bytes = static_cast<const char*>(field);
    return std::string(bytes, std::find(bytes, bytes + size, '\0'));
}

// A mask with one bit set or cleared: a track's mute, solo or pattern mute.
template <typename Mask>
constexpr Mask withBit(Mask mask, int bit, bool on)
{
    using Bits = std::make_unsigned_t<Mask>;
    const auto bits = static_cast<Bits>(mask);
    const auto one = static_cast<Bits>(1u << bit);
    return static_cast<Mask>(on ? (bits | one) : (bits & ~one));
}

// One value as the editor writes it: the index it belongs to (a track, a
// kit, 0), the unit's parameter number and the value, each big-endian.
struct ParameterWrite
{
    uint16_t a = 0;
    uint16_t id = 0;
    uint16_t value = 0;
};

// The write a payload holds; none unless it is exactly six bytes.
inline std::optional<ParameterWrite> parameterWrite(std::span<const uint8_t> payload)
{
    if (payload.size() != 6)
        return std::nullopt;
    return ParameterWrite{bigEndian16(&payload[0]), bigEndian16(&payload[2]), bigEndian16(&payload[4])};
}

// The two big-endian words of a command's payload (source, destination);
// none when the payload is shorter.
struct CommandWords
{
    uint32_t first = 0;
    uint32_t second = 0;
};
inline std::optional<CommandWords> commandWords(std::span<const uint8_t> payload)
{
    if (payload.size() < 8)
        return std::nullopt;
    return CommandWords{bigEndian32(&payload[0]), bigEndian32(&payload[4])};
}

// Bytes as upper-case hexadecimal, two digits each: a record in a report line.
inline std::string hexText(const void* bytes, size_t size)
{
    static constexpr char kDigits[] = "0123456789ABCDEF";
    std::string text;
    text.reserve(2 * size);
    for (size_t i = 0; i < size; ++i)
    {
        const uint8_t byte = static_cast<const uint8_t*>(bytes)[i];
        text += kDigits[byte >> 4];
        text += kDigits[byte & 0x0F];
    }
    return text;
}
} // namespace linqora::unit
