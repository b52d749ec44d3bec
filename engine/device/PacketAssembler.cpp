#include "engine/device/PacketAssembler.h"

namespace linqora::engine_device
{
AsyncPacketHeader AsyncPacketHeader::parse(const uint8_t* bytes)
{
    AsyncPacketHeader h;
    h.channel = bytes[0];
    h.version = bytes[1];
    h.command = bytes[kCommandOffset];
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

    if (header != nullptr && bytes.size() == AsyncPacketHeader::kSize + header->payloadLength)
        return Complete;
    return Incomplete;
}

void PacketAssembler::reset()
{
    bytes.clear();
    header.reset();
}
} // namespace linqora::engine_device
