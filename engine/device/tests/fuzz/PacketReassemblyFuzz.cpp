// The unit's asynchronous pipe as the link's reader thread takes it in: the
// input is a mode byte (bit 0: test firmware) and then chunks as the driver
// delivers them (a big-endian 16-bit length, at most one read buffer, then the
// bytes). Every packet handed on must be one whole packet of its header.
#include "engine/device/DevicePacketLink.h"
#include "engine/device/PacketAssembler.h"

#include <algorithm>
#include <cstdlib>

namespace
{
using linqora::engine_device::AsyncChunkReader;
using linqora::engine_device::AsyncPacketHeader;

struct Checks : AsyncChunkReader::Handler
{
    void heartbeatReceived() override { ++heartbeats; }

    void packetReceived(const AsyncPacketHeader& header, const std::vector<uint8_t>& packet) override
    {
        if (packet.size() != AsyncPacketHeader::kSize + header.payloadLength || (packet[0] & 0xE0) != 0xE0
            || header.version != AsyncPacketHeader::kVersion || header.channel != packet[0])
            std::abort();
    }

    int heartbeats = 0;
};
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size == 0)
        return 0;
    AsyncChunkReader reader((data[0] & 1) != 0);
    Checks checks;
    size_t at = 1;
    std::vector<uint8_t> chunk;
    while (at + 2 <= size)
    {
        const size_t stated = (static_cast<size_t>(data[at]) << 8 | data[at + 1])
                              % (linqora::engine_device::DevicePacketLink::kReadBufferBytes + 1);
        at += 2;
        const size_t length = std::min(stated, size - at);
        chunk.assign(data + at, data + at + length);
        at += length;
        reader.read(chunk, checks);
    }
    return 0;
}
