/*
 * Converts 16- and 32-bit values to and from byte buffers, highest byte first whatever the
 * processor's own order, with the caller vouching for two or four accessible bytes.
 */
#pragma once

// Big-endian fields of the unit's own records and packets.

#include <cstdint>

namespace linqora::foundation
{
constexpr uint16_t readBigEndian16(const uint8_t* in) noexcept
{
    return static_cast<uint16_t>((in[0] << 8) | in[1]);
}

constexpr uint32_t readBigEndian32(const uint8_t* in) noexcept
{
    // Widening before the shift keeps a top byte of 0x80 or more out of int's sign bit.
    return (uint32_t{in[0]} << 24) | (uint32_t{in[1]} << 16) | (uint32_t{in[2]} << 8) | uint32_t{in[3]};
}

constexpr void writeBigEndian16(uint8_t* out, uint16_t value) noexcept
{
    out[0] = static_cast<uint8_t>(value >> 8);
    out[1] = static_cast<uint8_t>(value);
}

constexpr void writeBigEndian32(uint8_t* out, uint32_t value) noexcept
{
    out[0] = static_cast<uint8_t>(value >> 24);
    out[1] = static_cast<uint8_t>(value >> 16);
    out[2] = static_cast<uint8_t>(value >> 8);
    out[3] = static_cast<uint8_t>(value);
}
} // namespace linqora::foundation
