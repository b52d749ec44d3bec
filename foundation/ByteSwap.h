#pragma once

// The field conversions the models' record overloads (their swapByteOrder
// functions) are made of: one multi-byte field reversed, a run of single
// bytes copied between two records of the same layout, and a record copied
// out whole before its fields are written, so that source and destination
// may be the same object.

#include <cstddef>
#include <cstdint>
#include <cstring>

namespace linqora::foundation::byteswap
{
constexpr uint16_t swapped(uint16_t v) noexcept
{
    return __builtin_bswap16(v);
}
constexpr int16_t swapped(int16_t v) noexcept
{
    return static_cast<int16_t>(__builtin_bswap16(static_cast<uint16_t>(v)));
}
constexpr uint32_t swapped(uint32_t v) noexcept
{
    return __builtin_bswap32(v);
}
constexpr int32_t swapped(int32_t v) noexcept
{
    return static_cast<int32_t>(__builtin_bswap32(static_cast<uint32_t>(v)));
}

// Bytes [from, to) of the record; nothing to do when converting in place.
template <typename Record>
void copyBytes(const Record& source, Record& destination, size_t from, size_t to)
{
    if (&source == &destination)
        return;
    const auto* in = reinterpret_cast<const uint8_t*>(&source);
    auto* out = reinterpret_cast<uint8_t*>(&destination);
    std::memmove(out + from, in + from, to - from);
}

// The whole record by value; packed records' fields are then read from the
// copy and written to the destination one by one.
template <typename Record>
Record copyOf(const Record& source)
{
    Record copy;
    std::memcpy(&copy, &source, sizeof copy);
    return copy;
}
} // namespace linqora::foundation::byteswap
