#pragma once

// The byte layouts of the units' isochronous and pipe audio packets, which
// both ends of the wire must agree on: the driver unpacks input packets and
// packs output packets, the simulated unit does the reverse. Header-only:
// numbers and the size rules that follow from them, no code that owns state.

#include "foundation/ProductTypes.h"

#include <cstdint>

namespace linqora::foundation
{
namespace packet
{
// Generation 1: 16- or 24-bit little-endian samples of the channels the
// unit's channel maps select, one packet per millisecond.
inline constexpr uint32_t kGen1NominalFrames = 48;
inline constexpr uint32_t kGen1MaxFrames = 49; // the packet room
inline constexpr uint32_t kGen1InputHeaderBytes = 6;   // 0 frame count, 1-5 unused
// 0 frames, 1 first private index, 2-5 running frame count (big-endian), 6.. private
inline constexpr uint32_t kGen1OutputHeaderBytes = 104;
inline constexpr uint32_t kGen1OutputPrivateOffset = 6;

// Generation 2: seven frames of 32-bit big-endian samples per packet, 28
// private bytes each way.
inline constexpr uint32_t kGen2FramesPerPacket = 7;
inline constexpr uint32_t kGen2HeaderBytes = 32;  // both directions
inline constexpr uint32_t kGen2PrivateOffset = 4; // bytes 4-31
inline constexpr uint32_t kGen2PrivateBytes = 28;
inline constexpr uint32_t kGen2DenseInputAbove = 35; // more input channels: 24-bit dense frames
// A dense input frame: the first 14 channels as 4-byte words whose bytes 1-3
// hold the sample (byte 0 means nothing), every later one as its 3 bytes,
// all big-endian. The units that send it take their output samples shifted
// down by 8 bits.
inline constexpr uint32_t kGen2DenseWordChannels = 14;

// Generation 3: 32-bit little-endian samples of every channel.
inline constexpr uint32_t kGen3InputHeaderBytes = 4;    // 0 frame count, 1-3 unused
inline constexpr uint32_t kGen3OutputHeaderBytes = 102; // 0 frames, 1 first private index, 4.. private
inline constexpr uint32_t kGen3OutputPrivateOffset = 4;

// Byte 1 of an output packet when all of its private bytes are zero.
inline constexpr uint8_t kNoPrivateData = 255;

constexpr uint32_t privateBytesPerFrame(int generation) { return generation == 2 ? 4 : 2; }

constexpr uint32_t gen1InputPacketBytes(uint32_t slots, uint32_t bitDepth)
{
    return slots * (bitDepth / 8) * kGen1MaxFrames + kGen1InputHeaderBytes;
}
constexpr uint32_t gen1OutputPacketBytes(uint32_t slots, uint32_t bitDepth)
{
    return slots * (bitDepth / 8) * kGen1MaxFrames + kGen1OutputHeaderBytes;
}
constexpr bool gen2IsDense(uint32_t inputs) { return inputs > kGen2DenseInputAbove; }
constexpr uint32_t gen2InputFrameBytes(uint32_t inputs)
{
    return gen2IsDense(inputs) ? 3 * inputs + kGen2DenseWordChannels : 4 * inputs;
}
constexpr uint32_t gen2InputPacketBytes(uint32_t inputs)
{
    return (inputs > kGen2DenseInputAbove ? inputs * 21 + 98 : inputs * 28) + kGen2HeaderBytes;
}
static_assert(gen2InputPacketBytes(42) == kGen2HeaderBytes + kGen2FramesPerPacket * gen2InputFrameBytes(42));
static_assert(gen2InputPacketBytes(20) == kGen2HeaderBytes + kGen2FramesPerPacket * gen2InputFrameBytes(20));
constexpr uint32_t gen2OutputPacketBytes(uint32_t outputs)
{
    return outputs > kGen2DenseInputAbove ? outputs * 21 + 130 : outputs * 28 + kGen2HeaderBytes;
}
// Frames per packet of a generation-3 endpoint of this wMaxPacketSize.
constexpr uint32_t gen3InputFramesPerPacket(uint32_t maxPacketSize, uint32_t inputs)
{
    return inputs == 0 ? 0 : (maxPacketSize - kGen3InputHeaderBytes) / (inputs * 4) - 1;
}
constexpr uint32_t gen3OutputFramesPerPacket(uint32_t maxPacketSize, uint32_t outputs)
{
    return outputs == 0 ? 0 : (maxPacketSize - kGen3OutputHeaderBytes) / (outputs * 4) - 1;
}

// The private data to the unit. The engine's latency pulse is the 16-bit
// value 0x40EC at the start of a buffer's private area (bytes EC 40); the
// processor's transport records start with the record type 0xEC too, but
// never carry the flag 0x40 in their second byte.
inline constexpr uint16_t kLatencyPulse = 0x40EC;
inline constexpr uint8_t kPrivateRecordType = 0xEC;
inline constexpr uint8_t kLatencyPulseFlags = 0x40;
inline constexpr uint32_t kTransportRecordBytes = 80;
inline constexpr uint32_t kTransportRecordNotes = 16;
inline constexpr uint8_t kTransportFlagValid = 0x20;
inline constexpr uint8_t kTransportFlagNotes = 0x10;
// Generation 1: the 1-based slot in the packet of the channel a channel map
// names (0 when the identifier names no channel of that unit). The driver and
// the unit read the same maps, so both take the slots from here.
constexpr uint8_t gen1ChannelSlot(int productType, bool input, uint8_t id)
{
    const Gen1ChannelIds ids = gen1ChannelIdsOf(productType);
    if (ids == Gen1ChannelIds::EightBySix)
    {
        if (input)
        {
            switch (id)
            {
            case 0xA1: return 1;
            case 0x80: return 2;
            case 0x81: return 3;
            case 0x82: return 4;
            case 0x83: return 5;
            case 0xC0: return 6;
            case 0xC1: return 7;
            default: return 0;
            }
        }
        switch (id)
        {
        case 0x21: return 1;
        case 0x00: return 2;
        case 0x01: return 3;
        case 0x02: return 4;
        case 0x03: return 5;
        default: return 0;
        }
    }
    if (ids == Gen1ChannelIds::TenByTwelve)
    {
        if (input)
        {
            if (id == 0xA1)
                return 1;
            if (id >= 0x80 && id <= 0x87)
                return static_cast<uint8_t>(id - 0x80 + 2);
            return 0;
        }
        if (id == 0x21)
            return 1;
        if (id == 0x46)
            return 2;
        if (id == 0x47)
            return 3;
        if (id <= 0x07)
            return static_cast<uint8_t>(id + 4);
        return 0;
    }
    return 0;
}

} // namespace packet
} // namespace linqora::foundation
