/*
 * Cuts outgoing payloads into chunks, each behind a header, and puts received chunks together
 * again. Sends go through makeRoomForChunk() and writeChunk() with writeMutex held, which also
 * guards the compression and chunk buffers. Incoming bytes enter at handleAsyncData(): a
 * transaction in one chunk reaches the callback at once, while a longer one passes through
 * reassemble(), which keeps one partial transaction between calls. The callback has to be set
 * beforehand, as a transaction completed without one is discarded.
 */
#include "editor/core/AsyncTransactionChannel.h"

#include "foundation/VostrelLogger.h"

#include <algorithm>

namespace linqora::editor_core
{
namespace
{
constexpr int kHeaderBytes = static_cast<int>(LqAsyncDataHeader::kWireBytes);
// One MiB: a reassembly buffer that grew beyond this is released after delivery, a smaller one is
// kept for reuse.
constexpr size_t kKeptReassemblyBytes = size_t{1} << 20;
} // namespace

AsyncTransactionChannel::AsyncTransactionChannel(uint8_t channelId, bool compress, IpcAsyncOutputStream& stream)
    : channelId(channelId), stream(stream), compress(compress), receiveChannelId(channelId)
{
    // Header and chunk together fit one packet, so writeChunk() does not have to grow this buffer.
    chunkBuffer.reserve(IpcAsyncOutputStream::kMaxPacketBytes);
}

void AsyncTransactionChannel::setReceiveCallback(ReceiveCallback callback)
{
    receiveCallback = std::move(callback);
}

bool AsyncTransactionChannel::makeRoomForChunk()
{
    // Strictly more than the header, since a chunk needs at least one byte: 28 free bytes are too
    // few, 29 carry one. With an empty stream there is nothing to flush.
    if (stream.room() > kHeaderBytes || stream.empty())
        return true;
    stream.flush();
    return stream.room() > kHeaderBytes;
}

bool AsyncTransactionChannel::writeChunk(const LqAsyncDataHeader& header, const uint8_t* chunk, int length)
{
    // The caller made room for header and chunk together, so nothing of them
    // leaves the packet before the flush but a send that empties it whole; a
    // failure therefore leaves exactly these bytes at the packet's end.
    chunkBuffer.resize(static_cast<size_t>(kHeaderBytes + length));
    header.writeTo(chunkBuffer.data());
    std::copy(chunk, chunk + length, chunkBuffer.begin() + kHeaderBytes);
    const int before = stream.held();
    if (stream.write(chunkBuffer.data(), static_cast<int>(chunkBuffer.size())) && stream.flush())
        return true;
    // Any other count means that these bytes are not at the packet's end as a whole, and dropping
    // that many would cut into another transaction.
    if (stream.held() == before + static_cast<int>(chunkBuffer.size()))
        stream.dropLast(static_cast<int>(chunkBuffer.size()));
    return false;
}

bool AsyncTransactionChannel::writeTransaction(uint32_t seqNr, uint8_t cmd, uint8_t type, uint16_t index,
                                               const uint8_t* payload, int length)
{
    // Held for the whole transaction: chunks of two long transactions must not mix, since
    // reassemble() follows only one at a time.
    std::lock_guard lock(writeMutex);
    if (length <= 0)
        return true;
    if (payload == nullptr)
    {
        foundation::getGlobalLogger()->error("writeTransaction(): no payload for {} bytes", length);
        return false;
    }

    const uint8_t* data = payload;
    size_t size = static_cast<size_t>(length);
    bool compressed = false;
    if (compress && length > kCompressAboveBytes)
    {
        compressionBuffer.clear();
        const size_t frameBytes = compressor.compressLz4Frame({payload, size}, compressionBuffer);
        // Zero means that there is no frame to send; the plain payload then goes out with the flag
        // clear.
        if (frameBytes != 0)
        {
            data = compressionBuffer.data();
            size = frameBytes;
            compressed = true;
            foundation::getGlobalLogger()->debug("Compressed transaction from {} bytes to {} bytes", length,
                                                 frameBytes);
        }
    }

    LqAsyncDataHeader header;
    header.connection = static_cast<uint8_t>(LqAsyncDataHeader::kConnectionBase + channelId);
    header.version = LqAsyncDataHeader::kVersion;
    header.seqNr = seqNr;
    header.replySeqNr = LqAsyncDataHeader::kNoReply;
    header.cmd = cmd;
    header.type = type;
    header.index = index;
    // The length is that of the bytes sent, not of the original: 500 bytes compressed to 200 give
    // 0x800000C8.
    header.totalLength = static_cast<uint32_t>(size) | (compressed ? LqAsyncDataHeader::kCompressedFlag : 0u);
    // Taken over all bytes as sent, after compression, and repeated in each chunk's header, so
    // reassemble() can compare it before anything is expanded.
    header.crc = asyncByteSum(data, size);

    bool written = true;
    // From an empty stream, 2000 plain bytes go out as chunks of 995, 995 and 10 at the offsets 0,
    // 995 and 1990. When the packet already holds 34 bytes, the first chunk shrinks to 961.
    for (size_t offset = 0; offset < size;)
    {
        if (!makeRoomForChunk())
        {
            written = false;
            break;
        }
        const size_t chunk = std::min(size - offset, static_cast<size_t>(stream.room() - kHeaderBytes));
        header.chunkOffset = static_cast<uint32_t>(offset);
        header.chunkLength = static_cast<uint16_t>(chunk);
        if (!writeChunk(header, data + offset, static_cast<int>(chunk)))
        {
            // The chunks before this one stay sent. A new call starts again at offset 0, where
            // reassemble() discards what it had collected.
            written = false;
            break;
        }
        offset += chunk;
    }
    if (compressed)
        compressionBuffer.clear();
    return written;
}

bool AsyncTransactionChannel::writeHeaderOnlyTransaction(uint32_t seqNr, uint8_t cmd, uint16_t index)
{
    return writeHeaderOnlyTransaction(seqNr, cmd, kKitObjectType, index);
}

bool AsyncTransactionChannel::writeHeaderOnlyTransaction(uint32_t seqNr, uint8_t cmd, uint8_t type, uint16_t index)
{
    std::lock_guard lock(writeMutex);
    if (!makeRoomForChunk())
        return false;
    LqAsyncDataHeader header;
    header.connection = static_cast<uint8_t>(LqAsyncDataHeader::kConnectionBase + channelId);
    header.version = LqAsyncDataHeader::kVersion;
    header.seqNr = seqNr;
    header.replySeqNr = LqAsyncDataHeader::kNoReply;
    header.cmd = cmd;
    header.type = type;
    header.index = index;
    // Null with length 0 is an empty range, so the bare header goes out.
    return writeChunk(header, nullptr, 0);
}

// Takes no lock itself: writeTransaction() locks writeMutex, which one thread cannot lock twice.
// The word 0x01020304 becomes the bytes 01 02 03 04, and 8 bytes stay below the compression
// threshold.
bool AsyncTransactionChannel::writeTwoWordTransaction(uint32_t seqNr, uint8_t cmd, uint8_t type, uint16_t index,
                                                      uint32_t word1, uint32_t word2)
{
    uint8_t payload[8];
    for (int i = 0; i < 4; ++i)
    {
        payload[i] = static_cast<uint8_t>(word1 >> (24 - 8 * i));
        payload[4 + i] = static_cast<uint8_t>(word2 >> (24 - 8 * i));
    }
    return writeTransaction(seqNr, cmd, type, index, payload, 8);
}

// Walks through transactions lying back to back. A truncated tail is logged and ends the walk, but
// the answer is still true, as the transactions before it have been handled.
bool AsyncTransactionChannel::handleAsyncData(const uint8_t* bytes, int length)
{
    if (bytes == nullptr)
        return false;
    if (length <= 0)
        return true;

    auto logger = foundation::getGlobalLogger();
    int transactions = 0;
    for (int position = 0; position < length;)
    {
        if (length - position < kHeaderBytes)
        {
            logger->error("handleAsyncData(): Header points beyond received data!");
            break;
        }
        const auto header = LqAsyncDataHeader::readFrom(bytes + position);
        // Looked at before the version, so that bytes of the other channel are turned down without
        // a log entry.
        if (header.channel() != receiveChannelId)
            return false;
        if (header.version != LqAsyncDataHeader::kVersion)
        {
            logger->error("Wrong protocol version: {}", header.version);
            return false;
        }
        // Also the start of the next header: at position 34, a chunk of 6 bytes ends at 34 + 28 +
        // 6 = 68.
        const int chunkEnd = position + kHeaderBytes + header.chunkLength;
        if (chunkEnd > length)
        {
            logger->error("handleAsyncData(): Header points beyond received data!");
            break;
        }
        ++transactions;
        const uint8_t* chunk = bytes + position + kHeaderBytes;
        // The chunk is the whole payload and is handed over in place. A partial long transaction
        // stays untouched, so short ones may come between its chunks. The sum is compared only in
        // reassemble().
        if (header.chunkLength == header.payloadLength())
        {
            if (receiveCallback)
                receiveCallback(header.channel(), header, chunk, header.chunkLength);
        }
        else if (!reassemble(header, chunk))
        {
            return false;
        }
        position = chunkEnd;
    }
    if (transactions > 1)
        logger->info("Processed {} async transactions in one packet!", transactions);
    return true;
}

// With the buffer empty, the remaining chunks of the dropped transaction fail the offset check,
// until a chunk at offset 0 starts a new one.
void AsyncTransactionChannel::dropReassembly()
{
    reassemblyBuffer.clear();
    reassemblyBuffer.shrink_to_fit();
}

bool AsyncTransactionChannel::reassemble(const LqAsyncDataHeader& header, const uint8_t* chunk)
{
    auto logger = foundation::getGlobalLogger();
    if (header.chunkOffset == 0)
    {
        // The length comes from the wire: refused before anything is reserved
        // for it.
        if (header.payloadLength() > kMaxAsyncPayloadBytes)
        {
            logger->error("Long transaction of {} bytes exceeds the limit of {} bytes. Aborting...",
                          header.payloadLength(), kMaxAsyncPayloadBytes);
            dropReassembly();
            return false;
        }
        // A chunk at offset 0 replaces whatever was collected before. Its header is the one that
        // later chunks must match and that the callback receives.
        savedHeader = header;
        reassemblyBuffer.clear();
        reassemblyBuffer.reserve(header.payloadLength());
    }
    // The offset must equal the bytes collected so far, so chunks have to arrive in order and
    // without gaps: after 995 bytes only offset 995 is accepted, and 1990 shows a missing chunk.
    if (header.chunkOffset != reassemblyBuffer.size())
    {
        logger->error("Long transaction offset mismatch! (at offset {}). Aborting...", header.chunkOffset);
        dropReassembly();
        return false;
    }
    // The chunk's own offset and length change from one chunk to the next and are therefore not
    // compared.
    if (header.connection != savedHeader.connection || header.version != savedHeader.version
        || header.seqNr != savedHeader.seqNr || header.replySeqNr != savedHeader.replySeqNr
        || header.cmd != savedHeader.cmd || header.type != savedHeader.type
        || header.totalLength != savedHeader.totalLength)
    {
        logger->error("Long transaction header mismatch! (at offset {}). Aborting...", header.chunkOffset);
        dropReassembly();
        return false;
    }
    reassemblyBuffer.insert(reassemblyBuffer.end(), chunk, chunk + header.chunkLength);
    const size_t expected = savedHeader.payloadLength();
    if (reassemblyBuffer.size() > expected)
    {
        logger->error("Too much data received! Expected {} bytes, received {} bytes. Aborting long transaction.",
                      expected, reassemblyBuffer.size());
        dropReassembly();
        return false;
    }
    // More chunks are to come: of 2000 bytes, 995 and 1990 return here and 2000 goes on to the
    // sum.
    if (reassemblyBuffer.size() < expected)
        return true;
    if (asyncByteSum(reassemblyBuffer.data(), reassemblyBuffer.size()) != savedHeader.crc)
    {
        logger->error("CRC mismatch of complete transaction data! Aborting");
        dropReassembly();
        return false;
    }
    // The buffer is emptied right after the call, so the callback has to copy what it keeps. The
    // saved header still has the first chunk's chunkLength; the length argument is the one for the
    // whole payload.
    if (receiveCallback)
        receiveCallback(savedHeader.channel(), savedHeader, reassemblyBuffer.data(),
                        static_cast<int>(reassemblyBuffer.size()));
    // A listing of some megabytes is rare; its room is not kept for the
    // records of a few kilobytes that follow.
    if (reassemblyBuffer.capacity() > kKeptReassemblyBytes)
        dropReassembly();
    else
        reassemblyBuffer.clear();
    return true;
}
} // namespace linqora::editor_core
