#pragma once

#include "editor/core/IpcAsyncOutputStream.h"
#include "editor/core/LqAsyncDataHeader.h"
#include "editor/core/Lz4Frame.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <vector>

namespace linqora::editor_core
{
// One numbered channel of asynchronous transactions. Its writer compresses
// (when asked), sums and cuts a payload into chunks of at most 995 bytes, each
// behind its own copy of the header, into the stream's 1023-byte packets; its
// reader parses received bytes and reassembles long transactions.
//
// Writers of one channel are serialised by its write mutex. The reader is used
// by the one thread that delivers received data and takes no lock.
class AsyncTransactionChannel
{
public:
    using ReceiveCallback =
        std::function<void(uint8_t channelId, const LqAsyncDataHeader& header, const uint8_t* payload, int length)>;

    static constexpr int kMaxChunkBytes = IpcAsyncOutputStream::kMaxPacketBytes
                                          - static_cast<int>(LqAsyncDataHeader::kWireBytes); // 995
    static constexpr int kCompressAboveBytes = 400;

    AsyncTransactionChannel(uint8_t channelId, bool compress, IpcAsyncOutputStream& stream);
    AsyncTransactionChannel(const AsyncTransactionChannel&) = delete;
    AsyncTransactionChannel& operator=(const AsyncTransactionChannel&) = delete;

    uint8_t getChannelId() const noexcept { return channelId; }

    // One transaction, chunked, flushed after each chunk. False when a packet
    // could not be sent; a chunk whose flush failed is taken out of the packet
    // again, so a retry never leaves a second or partial copy. An empty
    // payload writes nothing and answers true.
    bool writeTransaction(uint32_t seqNr, uint8_t cmd, uint8_t type, uint16_t index, const uint8_t* payload,
                          int length);
    // A header without payload: a command on an object type with a 16-bit
    // argument (a slot, a track). Without a type the command is about the kit
    // (type 13), as the kit's reload, save, clear and load are.
    bool writeHeaderOnlyTransaction(uint32_t seqNr, uint8_t cmd, uint8_t type, uint16_t index);
    bool writeHeaderOnlyTransaction(uint32_t seqNr, uint8_t cmd, uint16_t index);
    static constexpr uint8_t kKitObjectType = 13;
    // The payload is the two words, big-endian, word 1 first.
    bool writeTwoWordTransaction(uint32_t seqNr, uint8_t cmd, uint8_t type, uint16_t index, uint32_t word1,
                                 uint32_t word2);

    // Parses received transactions and hands each complete one to the
    // callback (payload still compressed when bit 31 is set). False for bytes
    // of the other channel (nothing logged) and on the errors that drop a
    // transaction being collected.
    bool handleAsyncData(const uint8_t* bytes, int length);
    void setReceiveCallback(ReceiveCallback callback);

private:
    bool reassemble(const LqAsyncDataHeader& header, const uint8_t* chunk);
    void dropReassembly();
    // Sends a non-empty packet that has no room left for a header and one
    // payload byte; false when that room is still missing afterwards.
    bool makeRoomForChunk();
    // Header and chunk into the packet, then the flush; on failure neither
    // stays in the packet.
    bool writeChunk(const LqAsyncDataHeader& header, const uint8_t* chunk, int length);

    const uint8_t channelId;
    IpcAsyncOutputStream& stream;
    std::mutex writeMutex;
    const bool compress;
    Lz4FrameCompressor compressor;
    std::vector<uint8_t> compressionBuffer;
    std::vector<uint8_t> chunkBuffer;

    const uint8_t receiveChannelId;
    std::vector<uint8_t> reassemblyBuffer;
    LqAsyncDataHeader savedHeader;
    ReceiveCallback receiveCallback;
};
} // namespace linqora::editor_core
