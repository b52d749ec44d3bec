#include "editor/core/LqAsyncDataHeader.h"

namespace linqora::editor_core
{
namespace
{
void put16(uint8_t* out, uint16_t value) noexcept
{
    out[0] = static_cast<uint8_t>(value >> 8);
    out[1] = static_cast<uint8_t>(value);
}

void put32(uint8_t* out, uint32_t value) noexcept
{
    out[0] = static_cast<uint8_t>(value >> 24);
    out[1] = static_cast<uint8_t>(value >> 16);
    out[2] = static_cast<uint8_t>(value >> 8);
    out[3] = static_cast<uint8_t>(value);
}

uint16_t get16(const uint8_t* in) noexcept
{
    return static_cast<uint16_t>((in[0] << 8) | in[1]);
}

uint32_t get32(const uint8_t* in) noexcept
{
    return (uint32_t{in[0]} << 24) | (uint32_t{in[1]} << 16) | (uint32_t{in[2]} << 8) | uint32_t{in[3]};
}
} // namespace

void LqAsyncDataHeader::writeTo(uint8_t* out) const noexcept
{
    out[0] = connection;
    out[1] = version;
    put32(out + 2, seqNr);
    put32(out + 6, replySeqNr);
    put32(out + 10, chunkOffset);
    out[14] = cmd;
    out[15] = type;
    put16(out + 16, index);
    put32(out + 18, totalLength);
    put16(out + 22, chunkLength);
    put16(out + 24, crc);
    put16(out + 26, reserved);
}

LqAsyncDataHeader LqAsyncDataHeader::readFrom(const uint8_t* in) noexcept
{
    LqAsyncDataHeader header;
    header.connection = in[0];
    header.version = in[1];
    header.seqNr = get32(in + 2);
    header.replySeqNr = get32(in + 6);
    header.chunkOffset = get32(in + 10);
    header.cmd = in[14];
    header.type = in[15];
    header.index = get16(in + 16);
    header.totalLength = get32(in + 18);
    header.chunkLength = get16(in + 22);
    header.crc = get16(in + 24);
    header.reserved = get16(in + 26);
    return header;
}

uint16_t asyncByteSum(const uint8_t* data, size_t length) noexcept
{
    // Blocks of a fixed size, so that the compiler sums each with vector
    // instructions; the 32-bit lanes cannot overflow within a block.
    constexpr size_t kBlock = 64;
    uint32_t sum = 0;
    size_t i = 0;
    for (; i + kBlock <= length; i += kBlock)
    {
        uint32_t block = 0;
        for (size_t k = 0; k < kBlock; ++k)
            block += data[i + k];
        sum += block;
    }
    for (; i < length; ++i)
        sum += data[i];
    return static_cast<uint16_t>(sum);
}
} // namespace linqora::editor_core
