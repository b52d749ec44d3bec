/*
 * Plays the unit's side for a running worker: what the worker writes is logged and scanned for
 * read requests, which are answered from the stored records. An answer goes from write() through
 * answer() and queueTransaction() into a queue, and the delivery thread hands its frames to the
 * worker in order. One mutex guards the records, the log, the counters and the queue, and it is
 * free while a frame is being handled.
 */
#include "editor/core/testing/ScriptedWorker.h"

#include "editor/core/Lz4Frame.h"

#include <algorithm>

namespace linqora::editor_core::testing
{
namespace
{
constexpr uint8_t kAnswerConnection = 0xE1;
constexpr size_t kChunkBytes = 995;
// Compression is tried only above this size: 400 bytes go out raw, 401 are compressed first.
constexpr size_t kCompressAbove = 400;
} // namespace

ScriptedWorker::ScriptedWorker(LqAsyncDataWorker::Hooks hooks) : worker(*this, std::move(hooks))
{
    // Started in the body, once every member exists, because both threads may use the mutex and
    // the queue at once.
    worker.startThreads();
    delivery = std::thread([this] { deliverLoop(); });
}

ScriptedWorker::~ScriptedWorker()
{
    {
        // Set under the mutex so that the delivery thread cannot miss it between testing its
        // condition and going to sleep.
        const std::lock_guard lock(mutex);
        stopping = true;
    }
    wake.notify_all();
    // Joined before the worker stops, so this thread hands it no frame during its shutdown; frames
    // still queued are dropped.
    delivery.join();
    worker.stopThreads();
}

void ScriptedWorker::setRecord(uint8_t type, uint32_t index, Bytes bytes)
{
    const std::lock_guard lock(mutex);
    records[{type, index}] = std::move(bytes);
}

void ScriptedWorker::removeRecord(uint8_t type, uint32_t index)
{
    const std::lock_guard lock(mutex);
    records.erase({type, index});
}

void ScriptedWorker::enableRequests()
{
    const std::lock_guard lock(mutex);
    queueTransaction(kAnswerConnection, LqAsyncDataHeader::kNoReply, AsyncCommand::kRequestsEnabled, 0, 0, {});
}

void ScriptedWorker::sendNotification(uint8_t type, uint16_t index, uint16_t dataIndex, uint16_t paramId,
                                      uint16_t value)
{
    // Three big-endian words, so a value of 0x1234 ends the payload as 0x12, 0x34.
    const Bytes payload{static_cast<uint8_t>(dataIndex >> 8), static_cast<uint8_t>(dataIndex),
                        static_cast<uint8_t>(paramId >> 8),   static_cast<uint8_t>(paramId),
                        static_cast<uint8_t>(value >> 8),     static_cast<uint8_t>(value)};
    const std::lock_guard lock(mutex);
    queueTransaction(kAnswerConnection, LqAsyncDataHeader::kNoReply, AsyncCommand::kNotification, type, index,
                     payload);
}

std::vector<ScriptedWorker::Bytes> ScriptedWorker::sentFrames() const
{
    const std::lock_guard lock(mutex);
    return sent;
}

size_t ScriptedWorker::answeredReads() const
{
    const std::lock_guard lock(mutex);
    return answered;
}

bool ScriptedWorker::write(const void* data, int length)
{
    const auto* bytes = static_cast<const uint8_t*>(data);
    const std::lock_guard lock(mutex);
    sent.emplace_back(bytes, bytes + length);
    // A frame holds whole transactions; only read requests get an answer.
    for (int at = 0; at + static_cast<int>(LqAsyncDataHeader::kWireBytes) <= length;)
    {
        const auto header = LqAsyncDataHeader::readFrom(bytes + at);
        if (header.cmd == AsyncCommand::kReadRequest)
            answer(header);
        // The chunk length leads to the next header; a tail shorter than a header ends the loop.
        at += static_cast<int>(LqAsyncDataHeader::kWireBytes) + header.chunkLength;
    }
    return true;
}

// Under the mutex.
void ScriptedWorker::answer(const LqAsyncDataHeader& request)
{
    // Counts refused and empty answers too, not only those that carry a record.
    ++answered;
    const auto found = records.find({request.type, request.index});
    if (found == records.end())
        queueTransaction(kAnswerConnection, request.seqNr, AsyncCommand::kReadRefused, request.type, request.index, {});
    else if (found->second.empty())
        queueTransaction(kAnswerConnection, request.seqNr, AsyncCommand::kReadFinished, request.type, request.index,
                         {});
    else
        queueTransaction(kAnswerConnection, request.seqNr, AsyncCommand::kReadResponse, request.type, request.index,
                         found->second);
}

// Under the mutex: the transaction as the unit sends it, one frame per chunk.
void ScriptedWorker::queueTransaction(uint8_t connection, uint32_t replySeqNr, uint8_t cmd, uint8_t type,
                                      uint16_t index, const Bytes& payload)
{
    Bytes sentPayload = payload;
    bool compressed = false;
    if (payload.size() > kCompressAbove)
    {
        Lz4FrameCompressor compressor;
        Bytes frame;
        if (compressor.compressLz4Frame(payload, frame) > 0)
        {
            sentPayload = std::move(frame);
            compressed = true;
        }
    }
    LqAsyncDataHeader header;
    header.connection = connection;
    header.version = LqAsyncDataHeader::kVersion;
    // Taken once per transaction, so all its chunks carry the same number.
    header.seqNr = unitSeqNr++;
    header.replySeqNr = replySeqNr;
    header.cmd = cmd;
    header.type = type;
    header.index = index;
    // Length and checksum describe the bytes as sent, compressed or not, over the whole
    // transaction rather than one chunk.
    header.totalLength = static_cast<uint32_t>(sentPayload.size()) | (compressed ? LqAsyncDataHeader::kCompressedFlag : 0);
    header.crc = asyncByteSum(sentPayload.data(), sentPayload.size());
    size_t offset = 0;
    // Runs at least once, so an empty payload still yields a frame with a header alone. A sent
    // payload of 2000 bytes gives chunks of 995, 995 and 10 at offsets 0, 995 and 1990.
    do
    {
        const size_t chunk = std::min(kChunkBytes, sentPayload.size() - offset);
        header.chunkOffset = static_cast<uint32_t>(offset);
        header.chunkLength = static_cast<uint16_t>(chunk);
        Bytes frame(LqAsyncDataHeader::kWireBytes);
        header.writeTo(frame.data());
        frame.insert(frame.end(), sentPayload.begin() + static_cast<std::ptrdiff_t>(offset),
                     sentPayload.begin() + static_cast<std::ptrdiff_t>(offset + chunk));
        toDeliver.push_back(std::move(frame));
        offset += chunk;
    } while (offset < sentPayload.size());
    wake.notify_all();
}

void ScriptedWorker::deliverLoop()
{
    std::unique_lock lock(mutex);
    while (true)
    {
        wake.wait(lock, [this] { return stopping || ! toDeliver.empty(); });
        if (stopping)
            return;
        auto frame = std::move(toDeliver.front());
        toDeliver.pop_front();
        // write() takes this same mutex, so it must be free while the worker handles the frame and
        // may send in turn.
        lock.unlock();
        worker.getIoProcessor().handleReceivedAsyncData(frame.data(), static_cast<int>(frame.size()));
        lock.lock();
    }
}
} // namespace linqora::editor_core::testing
