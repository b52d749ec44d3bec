// Seeds of the packet reassembly target: the engine's own heartbeat packet,
// the unit's heartbeats, and packets split across chunks as the driver
// delivers them.
#include "engine/device/DevicePacketLink.h"

#include "linqora/testing/FuzzSeeds.h"

#include <vector>

namespace
{
using linqora::engine_device::AsyncPacketHeader;
using linqora::engine_device::DevicePacketLink;

// Builds a whole packet: a header whose unset bytes stay zero, then a patterned payload. The
// length field is big-endian, so a payload of 600 (0x0258) is stored as 0x02, 0x58.
std::vector<uint8_t> packet(uint8_t channel, uint8_t command, uint16_t payloadLength)
{
    std::vector<uint8_t> bytes(AsyncPacketHeader::kSize + payloadLength);
    bytes[0] = channel;
    bytes[1] = AsyncPacketHeader::kVersion;
    bytes[AsyncPacketHeader::kCommandOffset] = command;
    bytes[AsyncPacketHeader::kPayloadLengthOffset] = static_cast<uint8_t>(payloadLength >> 8);
    bytes[AsyncPacketHeader::kPayloadLengthOffset + 1] = static_cast<uint8_t>(payloadLength);
    for (size_t i = AsyncPacketHeader::kSize; i < bytes.size(); ++i)
        bytes[i] = static_cast<uint8_t>(i * 7);
    return bytes;
}

// Writes one chunk as the fuzz target reads it: a big-endian 16-bit length, then the bytes. from +
// count must stay within bytes, and count within one read buffer: the target takes the length
// modulo kReadBufferBytes + 1, so a larger one would put every later chunk out of step.
void appendChunk(std::vector<uint8_t>& input, const std::vector<uint8_t>& bytes, size_t from, size_t count)
{
    input.push_back(static_cast<uint8_t>(count >> 8));
    input.push_back(static_cast<uint8_t>(count));
    input.insert(input.end(), bytes.begin() + static_cast<std::ptrdiff_t>(from),
                 bytes.begin() + static_cast<std::ptrdiff_t>(from + count));
}
} // namespace

int main(int argc, char** argv)
{
    linqora::testsupport::FuzzSeedWriter seeds(argc, argv, LINQORA_FUZZ_SEEDS_DIR);
    const auto write = [&](const char* name, const std::vector<uint8_t>& input) {
        seeds.write("PacketReassemblyFuzz", name, input);
    };

    const auto& heartbeat = DevicePacketLink::heartbeatPacket();
    const std::vector<uint8_t> engineHeartbeat(heartbeat.begin(), heartbeat.end());
    const std::vector<uint8_t> unitHeartbeat{0x00, 0x55};
    const std::vector<uint8_t> testHeartbeat{0x00, 0x55, 0xff, 0xfe};

    // Mode byte with bit 0 clear: not the test firmware.
    std::vector<uint8_t> input{0};
    appendChunk(input, unitHeartbeat, 0, 2);
    appendChunk(input, engineHeartbeat, 0, engineHeartbeat.size());
    const auto large = packet(0xE3, 1, 600);
    // The first 10 bytes end inside the header, before the payload length, so the packet's size is
    // not known until the second chunk; that one ends at byte 310, inside the payload.
    appendChunk(input, large, 0, 10);
    appendChunk(input, large, 10, 300);
    appendChunk(input, large, 310, large.size() - 310);
    write("heartbeats-and-a-split-packet", input);

    input = {1};
    appendChunk(input, testHeartbeat, 0, testHeartbeat.size());
    std::vector<uint8_t> two = packet(0xE2, 0, 4);
    const auto second = packet(0xE7, 3, 40);
    // Joined before chunking, so that the second packet starts in the middle of a chunk.
    two.insert(two.end(), second.begin(), second.end());
    appendChunk(input, two, 0, two.size());
    write("test-mode-two-packets-in-one-chunk", input);

    input = {0};
    auto wrongVersion = packet(0xE4, 0, 2);
    // Overwrites the version that packet() filled in; the rest of the header stays valid.
    wrongVersion[1] = 1;
    appendChunk(input, wrongVersion, 0, wrongVersion.size());
    // The heartbeat's two bytes stand at the end here, not at the start of the chunk.
    const std::vector<uint8_t> noise{0x12, 0x34, 0x00, 0x55};
    appendChunk(input, noise, 0, noise.size());
    // The header is taken off the payload, so the whole packet is exactly 8192 bytes.
    const auto full = packet(0xE5, 2, 8192 - AsyncPacketHeader::kSize);
    appendChunk(input, full, 0, full.size());
    write("wrong-version-noise-and-a-full-buffer", input);
    return seeds.finish();
}
