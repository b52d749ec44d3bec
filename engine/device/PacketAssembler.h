#pragma once

// PacketAssembler: rebuilds one packet of the unit's asynchronous pipe from
// the byte stream. Every packet starts with a 28-byte header whose fields are
// big-endian (the unit's own byte order); the packet is that header followed
// by exactly payload-length bytes. AsyncChunkReader: what the link's reader
// thread does with each chunk the driver delivers, before any routing.

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

namespace linqora::engine_device
{
struct AsyncPacketHeader
{
    static constexpr size_t kSize = 28;
    static constexpr uint8_t kVersion = 2;
    static constexpr size_t kCommandOffset = 14;
    static constexpr size_t kPayloadLengthOffset = 22;

    uint8_t channel = 0;
    uint8_t version = 0;
    uint8_t command = 0;
    uint16_t payloadLength = 0;

    static AsyncPacketHeader parse(const uint8_t* bytes);
};

class PacketAssembler
{
public:
    enum Result
    {
        Incomplete = 0,
        Complete = 1,
        InvalidHeaderStart = 2,
        InvalidHeaderVersion = 3,
        AlreadyComplete = 4
    };

    Result addByte(uint8_t byte);
    void reset();

    bool isEmpty() const noexcept { return bytes.empty(); }
    const std::vector<uint8_t>& getBytes() const noexcept { return bytes; }
    // Empty until the whole header has arrived.
    const std::shared_ptr<AsyncPacketHeader>& getHeader() const noexcept { return header; }

private:
    std::vector<uint8_t> bytes;
    std::shared_ptr<AsyncPacketHeader> header;
};

// Tells the unit's heartbeats from packet bytes and reassembles the packets
// across chunks. The heartbeat is a chunk of its own, never the middle of a
// packet: outside test mode exactly 00 55; test firmware appends a sequence
// number (ones' complement, big-endian). Bytes that start no packet and
// headers of another version are logged and dropped. One thread only.
class AsyncChunkReader
{
public:
    class Handler
    {
    public:
        virtual ~Handler() = default;
        virtual void heartbeatReceived() = 0;
        // The packet's bytes stay valid until this returns.
        virtual void packetReceived(const AsyncPacketHeader& header, const std::vector<uint8_t>& packet) = 0;
    };

    explicit AsyncChunkReader(bool isTestMode) : testMode(isTestMode) {}

    void read(const std::vector<uint8_t>& chunk, Handler& handler);

private:
    const bool testMode;
    PacketAssembler assembler;
    uint16_t lastReceivedHeartbeat = 0;
};
} // namespace linqora::engine_device
