#include "editor/core/AsyncTransactionReceiver.h"
#include "editor/core/testing/FakeAsyncInterface.h"
#include "editor/core/testing/WireReader.h"

#include <gtest/gtest.h>

#include <vector>

namespace linqora::editor_core
{
namespace
{
using Bytes = std::vector<uint8_t>;

LqAsyncDataHeader notification(uint32_t seqNr, uint32_t length)
{
    LqAsyncDataHeader header;
    header.connection = 0xE1;
    header.version = 2;
    header.seqNr = seqNr;
    header.replySeqNr = LqAsyncDataHeader::kNoReply;
    header.cmd = 0x10;
    header.type = 7;
    header.totalLength = length;
    header.chunkLength = static_cast<uint16_t>(length);
    return header;
}

// A peer that packs two transactions into every frame: one call cuts one
// transaction, so without a bound the second of each frame would pile up.
TEST(AsyncTransactionReceiver, FramesOfSeveralTransactionsLeaveABoundedBacklogAndLoseNothing)
{
    testing::FakeAsyncInterface link;
    IpcAsyncOutputStream stream0(link);
    IpcAsyncOutputStream stream1(link);
    AsyncTransactionChannel channel0(0, false, stream0);
    AsyncTransactionChannel channel1(1, true, stream1);
    std::vector<uint32_t> delivered;
    AsyncTransactionReceiver receiver(channel0, channel1,
                                      [&](ReceivedTransaction& transaction) { delivered.push_back(transaction.header.seqNr); });

    const Bytes payload(12, 0x5A);
    const size_t transactionBytes = LqAsyncDataHeader::kWireBytes + payload.size();
    constexpr uint32_t kFrames = 30000; // a backlog of 40 bytes a frame would reach 1.2 MB
    size_t mostBuffered = 0;
    for (uint32_t i = 0; i < kFrames; ++i)
    {
        auto frame = testing::makeFrame(notification(2 * i, 12), payload);
        const auto second = testing::makeFrame(notification(2 * i + 1, 12), payload);
        frame.insert(frame.end(), second.begin(), second.end());
        receiver.receive(frame.data(), static_cast<int>(frame.size()));
        mostBuffered = std::max(mostBuffered, receiver.bufferedBytes());
    }

    EXPECT_LE(mostBuffered, AsyncTransactionReceiver::kMaxBacklogBytes + 2 * transactionBytes);
    ASSERT_EQ(delivered.size() + receiver.bufferedBytes() / transactionBytes, 2 * kFrames);
    for (size_t i = 0; i < delivered.size(); ++i)
        ASSERT_EQ(delivered[i], i) << "in order, none skipped";
    // In the first frames the engine's rule holds: one transaction per call.
    EXPECT_GT(receiver.bufferedBytes(), AsyncTransactionReceiver::kMaxBacklogBytes - 2 * transactionBytes);
}
} // namespace
} // namespace linqora::editor_core
