/*
 * Turns the pipe's byte chunks into heartbeat and packet callbacks. The reader first tests a chunk
 * for a heartbeat, and only between packets; other chunks go byte by byte through the assembler,
 * whose state survives from one chunk to the next. After a complete packet or a wrong version the
 * assembler must be reset before it takes another byte.
 */
#include "engine/device/PacketAssembler.h"

#include "foundation/VostrelLogger.h"

namespace linqora::engine_device
{
AsyncPacketHeader AsyncPacketHeader::parse(const uint8_t* bytes)
{
    AsyncPacketHeader h;
    h.channel = bytes[0];
    h.version = bytes[1];
    h.command = bytes[kCommandOffset];
    // High byte first: 0x01 then 0x02 gives 258.
    h.payloadLength = static_cast<uint16_t>((bytes[kPayloadLengthOffset] << 8) | bytes[kPayloadLengthOffset + 1]);
    return h;
}

PacketAssembler::Result PacketAssembler::addByte(uint8_t byte)
{
    // A packet starts only with a channel byte: the top three bits set.
    if (bytes.empty() && (byte & 0xE0) != 0xE0)
        return InvalidHeaderStart;

    if (header == nullptr)
    {
        bytes.push_back(byte);
        if (bytes.size() == AsyncPacketHeader::kSize)
        {
            header = std::make_shared<AsyncPacketHeader>(AsyncPacketHeader::parse(bytes.data()));
            // The header stays set on a mismatch so the reader can log its version before
            // resetting.
            if (header->version != AsyncPacketHeader::kVersion)
                return InvalidHeaderVersion;
        }
    }
    else
    {
        if (bytes.size() == AsyncPacketHeader::kSize + header->payloadLength)
            return AlreadyComplete;
        bytes.push_back(byte);
    }

    // A payload length of 0 completes on the 28th byte, a length of 4 on the 32nd.
    if (header != nullptr && bytes.size() == AsyncPacketHeader::kSize + header->payloadLength)
        return Complete;
    return Incomplete;
}

void PacketAssembler::reset()
{
    bytes.clear();
    header.reset();
}

void AsyncChunkReader::read(const std::vector<uint8_t>& chunk, Handler& handler)
{
    // In the middle of a packet 00 55 is ordinary data.
    if (assembler.isEmpty())
    {
        const bool lengthFits = testMode ? chunk.size() >= 2 : chunk.size() == 2;
        if (lengthFits && chunk[0] == 0x00 && chunk[1] == 0x55)
        {
            if (chunk.size() >= 4)
            {
                // Bytes FF FE give sequence number 1. Only a jump ahead is logged, not a repeat or
                // a step back.
                const auto seq = static_cast<uint16_t>(~((chunk[2] << 8) | chunk[3]));
                if (static_cast<int>(seq) > static_cast<int>(lastReceivedHeartbeat) + 1)
                    foundation::getGlobalLogger()->debug("Unexpected RX HB seqNr={}, expected={}", seq,
                                             static_cast<int>(lastReceivedHeartbeat) + 1);
                lastReceivedHeartbeat = seq;
            }
            handler.heartbeatReceived();
            return;
        }
    }

    for (const uint8_t byte : chunk)
    {
        const auto result = assembler.addByte(byte);
        if (result == PacketAssembler::Complete)
        {
            handler.packetReceived(*assembler.getHeader(), assembler.getBytes());
            // Reset only after the handler returns, since it was given references into the
            // assembler.
            assembler.reset();
        }
        else if (result == PacketAssembler::InvalidHeaderStart)
            foundation::getGlobalLogger()->error("Invalid header start received: 0x{:X}", byte);
        else if (result == PacketAssembler::InvalidHeaderVersion)
        {
            foundation::getGlobalLogger()->error("Invalid header version: {}", assembler.getHeader()->version);
            assembler.reset();
        }
        else if (result == PacketAssembler::AlreadyComplete)
            foundation::getGlobalLogger()->error("Packet already complete");
    }
}
} // namespace linqora::engine_device
