/*
 * Converts the transaction header between its struct and its wire bytes, and computes the byte sum
 * that goes with it. writeTo() and readFrom() rely on the same offsets, so a field moved in one
 * must move in the other. Neither checks a length, version or sum: the caller must supply 28
 * accessible bytes and judge the contents.
 */
#include "editor/core/LqAsyncDataHeader.h"

#include "foundation/BigEndian.h"

namespace linqora::editor_core
{
using foundation::readBigEndian16;
using foundation::readBigEndian32;
using foundation::writeBigEndian16;
using foundation::writeBigEndian32;

void LqAsyncDataHeader::writeTo(uint8_t* out) const noexcept
{
    out[0] = connection;
    out[1] = version;
    // The wire layout has no padding: seqNr starts at offset 2, where the struct would align it to
    // 4, so the struct cannot be copied as a block.
    writeBigEndian32(out + 2, seqNr);
    writeBigEndian32(out + 6, replySeqNr);
    writeBigEndian32(out + 10, chunkOffset);
    out[14] = cmd;
    out[15] = type;
    writeBigEndian16(out + 16, index);
    // Goes out whole, with the compression flag in bit 31.
    writeBigEndian32(out + 18, totalLength);
    writeBigEndian16(out + 22, chunkLength);
    writeBigEndian16(out + 24, crc);
    writeBigEndian16(out + 26, reserved);
}

LqAsyncDataHeader LqAsyncDataHeader::readFrom(const uint8_t* in) noexcept
{
    LqAsyncDataHeader header;
    header.connection = in[0];
    header.version = in[1];
    header.seqNr = readBigEndian32(in + 2);
    header.replySeqNr = readBigEndian32(in + 6);
    header.chunkOffset = readBigEndian32(in + 10);
    header.cmd = in[14];
    header.type = in[15];
    header.index = readBigEndian16(in + 16);
    header.totalLength = readBigEndian32(in + 18);
    header.chunkLength = readBigEndian16(in + 22);
    header.crc = readBigEndian16(in + 24);
    header.reserved = readBigEndian16(in + 26);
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
    // Adds what is left after the full blocks: of 130 bytes, the last 2.
    for (; i < length; ++i)
        sum += data[i];
    // Keeps the low 16 bits: 300 bytes of 0xFF add up to 76,500 and return 10,964.
    return static_cast<uint16_t>(sum);
}
} // namespace linqora::editor_core
