/*
 * Turns the engine's byte stream into whole transactions. receive() appends to a buffer, cutOne()
 * takes one header and its chunk off the front and offers them to the channels, and these call
 * take() for a completed transaction, which copies or expands the payload and passes it on. All of
 * this runs in the thread that calls receive(), without a lock.
 */
#include "editor/core/AsyncTransactionReceiver.h"

#include "editor/core/Lz4Frame.h"
#include "foundation/VostrelLogger.h"

#include <algorithm>
#include <span>

namespace linqora::editor_core
{
namespace
{
constexpr size_t kHeaderBytes = LqAsyncDataHeader::kWireBytes;
}

AsyncTransactionReceiver::AsyncTransactionReceiver(AsyncTransactionChannel& channel0,
                                                   AsyncTransactionChannel& channel1, Deliver deliver)
    : channel0(channel0), channel1(channel1), deliver(std::move(deliver))
{
    buffer.reserve(2048);
    // The callbacks capture this, so the receiver must not move, and the channels must get no
    // bytes once it is gone.
    for (auto* each : {&channel0, &channel1})
        each->setReceiveCallback([this](uint8_t, const LqAsyncDataHeader& header, const uint8_t* payload,
                                        int length) { take(header, payload, length); });
}

void AsyncTransactionReceiver::receive(const uint8_t* data, int length)
{
    if (length > 0)
        buffer.insert(buffer.end(), data, data + length);
    if (! cutOne())
        return;
    // One call cuts one transaction; it cuts more only while the backlog is above
    // kMaxBacklogBytes.
    while (buffer.size() > kMaxBacklogBytes && cutOne())
    {
    }
}

bool AsyncTransactionReceiver::cutOne()
{
    if (buffer.size() < kHeaderBytes)
        return false;
    const auto header = LqAsyncDataHeader::readFrom(buffer.data());
    const size_t size = kHeaderBytes + header.chunkLength;
    // An incomplete chunk stays in the buffer until later bytes complete it.
    if (buffer.size() < size)
        return false;
    if (! channel0.handleAsyncData(buffer.data(), static_cast<int>(size)))
        channel1.handleAsyncData(buffer.data(), static_cast<int>(size));
    // Erased whatever the channels answered, or a refused transaction would block those behind it.
    buffer.erase(buffer.begin(), buffer.begin() + static_cast<std::ptrdiff_t>(size));
    return true;
}

void AsyncTransactionReceiver::take(const LqAsyncDataHeader& header, const uint8_t* payload, int length)
{
    auto& transaction = incoming;
    transaction.header = header;
    // The previous deliver() may have moved the payload out; clear() gives the vector a known
    // state again.
    transaction.payload.clear();
    const std::span<const uint8_t> bytes(payload, static_cast<size_t>(std::max(length, 0)));
    if (! header.isCompressed())
    {
        transaction.payload.assign(bytes.begin(), bytes.end());
    }
    else
    {
        // A frame of a few kilobytes may expand to gigabytes: past the limit
        // it is not queued at all.
        const auto outcome = expandLz4Frame(bytes, transaction.payload);
        if (outcome == Lz4FrameOutcome::tooLarge)
        {
            foundation::getGlobalLogger()->error("Async packet payload expands beyond {} bytes, transaction {} dropped",
                                                 kMaxAsyncPayloadBytes, header.seqNr);
            return;
        }
        // Only logged: the transaction is still delivered with its header.
        if (outcome == Lz4FrameOutcome::malformed)
            foundation::getGlobalLogger()->error("Failed to decompress async packet payload");
    }
    deliver(transaction);
}
} // namespace linqora::editor_core
