/*
 * Plays both the client and the USB unit for the async bulk transfers. A create request lends a
 * buffer and stays pending while the transfer is registered; a start names that transfer by index
 * and byte count. The test then ends the bulk transfer on the fake device and reads the 16-byte
 * record in the start's answer. A start that is turned away shows it in the returned status, while
 * one that returns STATUS_PENDING reports its outcome, good or bad, in the record. The tests
 * settle the unit before they look for transfers on the fake device, as a pending start does not
 * yet mean that the transfer is there.
 */
#include "StreamTestSupport.h"

#include "drivers/AsyncTransfers.h"
#include "drivers/IoctlCodes.h"

#include <gtest/gtest.h>

#include <array>
#include <cstring>
#include <memory>
#include <vector>

namespace linqora::driver
{
using namespace linqora;
using namespace linqora::kmdf;
using namespace testing;
using usb::FakeUsbDevice;

namespace
{
// The fake second-generation unit's bulk pipes.
constexpr uint8_t kBulkIn = 0x82;
constexpr uint8_t kBulkOut = 0x02;

// The transfers one async handle registered, with the memory it lent.
struct Handle
{
    AsyncTransferSlots writes{AsyncDirection::Write};
    AsyncTransferSlots reads{AsyncDirection::Read};
    // Positions match the transfer indexes within a direction, because create() appends a buffer
    // just when the registration was accepted.
    std::vector<std::shared_ptr<std::vector<uint8_t>>> writeMemory, readMemory;
    // Holds the create requests of both directions in one list, in the order they were accepted,
    // so a position here is not a transfer index.
    std::vector<Answer> creates;

    AsyncTransferSlots& slots(AsyncDirection direction)
    {
        return direction == AsyncDirection::Read ? reads : writes;
    }
    std::vector<uint8_t>& memory(AsyncDirection direction, size_t index)
    {
        return *(direction == AsyncDirection::Read ? readMemory : writeMemory).at(index);
    }

    // Registers one buffer of `size` bytes for the direction. STATUS_PENDING means accepted: the
    // request stays open and the memory and answer are recorded. With another status nothing is
    // recorded, so memory() indexes stay in step with the slots.
    NtStatus create(DeviceContext& context, AsyncDirection direction, size_t size = driver_interface::kAsyncTransferBytes)
    {
        auto memory = std::make_shared<std::vector<uint8_t>>(size, 0);
        Answer answer;
        auto done = answer.done;
        Request::Parameters parameters;
        parameters.ioControlCode = direction == AsyncDirection::Read ? driver_interface::IOCTL_LQ_ASYNC_CREATE_READ_TRANSFER
                                                                     : driver_interface::IOCTL_LQ_ASYNC_CREATE_WRITE_TRANSFER;
        parameters.mappedOutput = std::span<uint8_t>(memory->data(), memory->size());
        // The request shares ownership of the bytes, so the mapped span stays valid while the
        // request holds it, even if the registration is refused and this function drops its own
        // pointer.
        parameters.mappedOutputKeepAlive = memory;
        // The callback captures the shared event and not the Answer, whose request is set just
        // below and would still be empty in a copy taken here.
        parameters.onCompleted = [done](Request&) { done->set(); };
        answer.request = Request::create(std::move(parameters));
        const NtStatus status = createAsyncTransfer(context, slots(direction), answer.request);
        if (status == STATUS_PENDING)
        {
            (direction == AsyncDirection::Read ? readMemory : writeMemory).push_back(memory);
            creates.push_back(answer);
        }
        return status;
    }

    // Pairs the status returned by the start call with the answer that may complete later; a
    // refused start has an answer that stays open.
    struct Started
    {
        NtStatus status;
        Answer answer;
    };
    // Sends a start request for one registered transfer. The two lengths can be set apart from the
    // record's real size to try malformed requests; the index is signed so that -1 can be sent as
    // well.
    Started start(DeviceContext& context, AsyncDirection direction, int16_t index, uint32_t byteCount,
                  size_t inputLength = sizeof(driver_interface::AsyncRequestRecord), size_t outputLength = 16)
    {
        driver_interface::AsyncRequestRecord record{};
        record.transferIndex = index;
        record.byteCount = byteCount;
        std::vector<uint8_t> input(inputLength, 0);
        // The smaller length bounds the copy on both sides: 15 input bytes get a record cut short
        // by one byte, and a longer input keeps zeros after the record.
        std::memcpy(input.data(), &record, std::min(inputLength, sizeof(record)));
        Started started{STATUS_PENDING, Answer::deviceControl(direction == AsyncDirection::Read ? driver_interface::IOCTL_LQ_ASYNC_READ
                                                                                               : driver_interface::IOCTL_LQ_ASYNC_WRITE,
                                                              std::move(input), outputLength)};
        started.status = startAsyncTransfer(context, slots(direction), started.answer.request);
        return started;
    }
};

struct AsyncUnit : StreamUnit
{
    AsyncUnit() : StreamUnit(33) {}

    // Expects STATUS_PENDING even when no transfer is in flight, so the caller learns from the
    // answer, not from the status, when the abort has finished.
    Answer abort()
    {
        Answer answer = Answer::deviceControl(driver_interface::IOCTL_LQ_ASYNC_ABORT_PENDING_REQUESTS);
        EXPECT_EQ(abortAsyncTransfers(context(), answer.request), STATUS_PENDING);
        return answer;
    }
};

// Waits for the answer before reading it. The request itself succeeds even if the transfer failed;
// the failure is in the record's status. The ASSERT leaves this helper only, so a test goes on
// after a timeout here.
void expectRecord(const Answer& answer, uint32_t status, uint64_t value)
{
    ASSERT_TRUE(answer.wait());
    EXPECT_EQ(answer.request->status(), STATUS_SUCCESS);
    EXPECT_EQ(answer.request->information(), 16u);
    EXPECT_EQ(answer.record().status, status);
    EXPECT_EQ(answer.record().value, value);
}

// Covers a full write, a short read and an empty read. The record's value is the number of bytes
// moved, which for a read can be less than the number asked for.
TEST(AsyncTransfers, ReadsAndWritesMoveBytesBothWaysWithTheirRecords)
{
    AsyncUnit unit;
    Handle handle;
    ASSERT_EQ(handle.create(unit.context(), AsyncDirection::Write), STATUS_PENDING);
    ASSERT_EQ(handle.create(unit.context(), AsyncDirection::Read), STATUS_PENDING);
    EXPECT_FALSE(handle.creates[0].isDone()); // the create requests hold the buffers

    // Filled after the create call, because the lent memory is read when a write starts.
    // Multiplying by 7 gives 256 different bytes before the pattern repeats, so data sent from a
    // slightly wrong offset would not match: index 36 holds 252, index 37 holds 3.
    auto& out = handle.memory(AsyncDirection::Write, 0);
    for (size_t i = 0; i < out.size(); ++i)
        out[i] = static_cast<uint8_t>(i * 7);
    auto write = handle.start(unit.context(), AsyncDirection::Write, 0, 100);
    ASSERT_EQ(write.status, STATUS_PENDING);
    unit.settle();
    ASSERT_TRUE(unit.usb->completeNext(kBulkOut, [&](usb::Transfer& t) {
        // The ASSERT returns from the lambda on a wrong length, which keeps the 100-byte compare
        // below from running on a shorter buffer.
        ASSERT_EQ(t.length, 100u);
        EXPECT_EQ(std::memcmp(t.buffer.data(), out.data(), 100), 0);
    }));
    expectRecord(write.answer, driver_interface::CompletionRecord::Success, 100);

    auto read = handle.start(unit.context(), AsyncDirection::Read, 0, driver_interface::kAsyncTransferBytes);
    ASSERT_EQ(read.status, STATUS_PENDING);
    unit.settle();
    ASSERT_TRUE(unit.usb->completeNext(kBulkIn, [](usb::Transfer& t) {
        EXPECT_EQ(t.length, driver_interface::kAsyncTransferBytes);
        // A short read: 37 of the requested bytes arrive. Index 36 is then the last byte changed,
        // and index 37 still has the zero that create() put there.
        std::memset(t.buffer.data(), 0xA5, 37);
        t.bytesTransferred = 37;
    }));
    expectRecord(read.answer, driver_interface::CompletionRecord::Success, 37);
    const auto& in = handle.memory(AsyncDirection::Read, 0);
    EXPECT_EQ(in[0], 0xA5);
    EXPECT_EQ(in[36], 0xA5);
    EXPECT_EQ(in[37], 0);

    // A read of 0 bytes is sent as such; its answer has what the unit moved.
    auto empty = handle.start(unit.context(), AsyncDirection::Read, 0, 0);
    ASSERT_EQ(empty.status, STATUS_PENDING);
    unit.settle();
    ASSERT_TRUE(unit.usb->completeNext(kBulkIn, [](usb::Transfer& t) { EXPECT_EQ(t.length, 0u); }));
    expectRecord(empty.answer, driver_interface::CompletionRecord::Success, 0);
}

// A start that finds the transfer busy is queued for an answer but sends nothing. Here the
// completion with 5 bytes answers the first start, and the second needs another completion, which
// the third start brings about.
TEST(AsyncTransfers, ASecondStartOnABusyTransferWaitsForItsNextCompletion)
{
    AsyncUnit unit;
    Handle handle;
    ASSERT_EQ(handle.create(unit.context(), AsyncDirection::Read), STATUS_PENDING);
    auto first = handle.start(unit.context(), AsyncDirection::Read, 0, 64);
    auto second = handle.start(unit.context(), AsyncDirection::Read, 0, 64);
    ASSERT_EQ(second.status, STATUS_PENDING);
    unit.settle();
    EXPECT_EQ(unit.usb->pendingTransfers(kBulkIn), 1u);
    ASSERT_TRUE(unit.usb->completeNext(kBulkIn, [](usb::Transfer& t) { t.bytesTransferred = 5; }));
    expectRecord(first.answer, driver_interface::CompletionRecord::Success, 5);
    // Settles again so that a wrong early answer to the second start would have arrived before the
    // check.
    unit.settle();
    EXPECT_FALSE(second.answer.isDone());

    // The transfer is idle now, so this start sends it. Its 9 bytes go to the second start, the
    // oldest one waiting, and the third is left waiting in turn.
    auto third = handle.start(unit.context(), AsyncDirection::Read, 0, 64);
    unit.settle();
    ASSERT_TRUE(unit.usb->completeNext(kBulkIn, [](usb::Transfer& t) { t.bytesTransferred = 9; }));
    expectRecord(second.answer, driver_interface::CompletionRecord::Success, 9); // in arrival order
    unit.settle();
    EXPECT_FALSE(third.answer.isDone());
}

// Separates two failures: a transfer that reached the device and came back with an error gives
// TransferError, and one that could not be submitted gives Failed. Both records have the value 0.
TEST(AsyncTransfers, ErrorsAnswerTwoAndAFailedSendAnswersOne)
{
    AsyncUnit unit;
    Handle handle;
    ASSERT_EQ(handle.create(unit.context(), AsyncDirection::Read), STATUS_PENDING);
    ASSERT_EQ(handle.create(unit.context(), AsyncDirection::Write), STATUS_PENDING);

    auto read = handle.start(unit.context(), AsyncDirection::Read, 0, 64);
    unit.settle();
    ASSERT_TRUE(unit.usb->completeNext(kBulkIn, {}, STATUS_UNSUCCESSFUL));
    expectRecord(read.answer, driver_interface::CompletionRecord::TransferError, 0);

    unit.usb->failSubmits(STATUS_UNSUCCESSFUL);
    auto write = handle.start(unit.context(), AsyncDirection::Write, 0, 10);
    // The failed submit is not visible in the returned status, which stays STATUS_PENDING; the
    // record has it. There is no transfer to complete on the fake device, so the answer is awaited
    // directly.
    ASSERT_EQ(write.status, STATUS_PENDING);
    expectRecord(write.answer, driver_interface::CompletionRecord::Failed, 0);

    // Both stay usable.
    unit.usb->failSubmits(STATUS_SUCCESS);
    auto again = handle.start(unit.context(), AsyncDirection::Write, 0, 10);
    unit.settle();
    ASSERT_TRUE(unit.usb->completeNext(kBulkOut));
    expectRecord(again.answer, driver_interface::CompletionRecord::Success, 10);
}

TEST(AsyncTransfers, IndexAndSizeChecks)
{
    AsyncUnit unit;
    Handle handle;
    ASSERT_EQ(handle.create(unit.context(), AsyncDirection::Write), STATUS_PENDING);

    // One refused start per row. A bad index or byte count gives STATUS_INVALID_PARAMETER, and a
    // bad request buffer length gives STATUS_UNSUCCESSFUL; a client can tell the two apart.
    struct Case
    {
        AsyncDirection direction;
        int16_t index;
        uint32_t byteCount;
        size_t inputLength, outputLength;
        NtStatus expected;
    } cases[] = {
        {AsyncDirection::Write, -1, 10, 16, 16, STATUS_INVALID_PARAMETER},
        {AsyncDirection::Write, 1, 10, 16, 16, STATUS_INVALID_PARAMETER},   // not below the handle's count
        {AsyncDirection::Write, 128, 10, 16, 16, STATUS_INVALID_PARAMETER}, // whatever is registered
        {AsyncDirection::Read, 0, 10, 16, 16, STATUS_INVALID_PARAMETER},    // no read registered
        {AsyncDirection::Write, 0, driver_interface::kAsyncTransferBytes + 1, 16, 16, STATUS_INVALID_PARAMETER},
        {AsyncDirection::Write, 0, 10, 15, 16, STATUS_UNSUCCESSFUL},
        {AsyncDirection::Write, 0, 10, 16, 8, STATUS_UNSUCCESSFUL},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(::testing::Message() << c.index << " " << c.byteCount << " " << c.inputLength << " "
                                          << c.outputLength);
        auto started = handle.start(unit.context(), c.direction, c.index, c.byteCount, c.inputLength, c.outputLength);
        EXPECT_EQ(started.status, c.expected);
        EXPECT_FALSE(started.answer.isDone()); // the dispatch completes it
    }
    unit.settle();
    // None of the refused rows may have put a transfer on the bus.
    EXPECT_EQ(unit.usb->pendingTransfers(), 0u);

    // Creation: the buffer must be 8192 bytes; one numbering per unit, so a
    // second handle cannot register a write beside the first one's; at most
    // 128 per direction.
    EXPECT_EQ(handle.create(unit.context(), AsyncDirection::Read, driver_interface::kAsyncTransferBytes - 1), STATUS_UNSUCCESSFUL);
    Handle other;
    EXPECT_EQ(other.create(unit.context(), AsyncDirection::Write), STATUS_UNSUCCESSFUL);
    // Starts at 1 because write 0 was registered at the top of the test; 127 more make 128, with
    // indexes 0 to 127.
    for (int i = 1; i < 128; ++i)
        ASSERT_EQ(handle.create(unit.context(), AsyncDirection::Write), STATUS_PENDING);
    EXPECT_EQ(handle.create(unit.context(), AsyncDirection::Write), STATUS_UNSUCCESSFUL);
    // 127 is the highest index there can be. It works here, while 128 was refused above.
    auto last = handle.start(unit.context(), AsyncDirection::Write, 127, 1);
    EXPECT_EQ(last.status, STATUS_PENDING);
    unit.settle();
    EXPECT_EQ(unit.usb->pendingTransfers(kBulkOut), 1u);
}

// An abort cancels what is in flight and is answered after those transfers have come back; their
// starts get TransferError. The registrations survive, so the same indexes can be started again.
TEST(AsyncTransfers, AbortEndsEveryTransferInFlightAndLeavesThemUsable)
{
    AsyncUnit unit;
    expectRecord(unit.abort(), driver_interface::CompletionRecord::Success, 0); // nothing in flight: at once

    Handle handle;
    ASSERT_EQ(handle.create(unit.context(), AsyncDirection::Read), STATUS_PENDING);
    // Read 1 stays idle through the first abort. It is used later to show that a refusal comes
    // from the waiting abort and not from a busy transfer.
    ASSERT_EQ(handle.create(unit.context(), AsyncDirection::Read), STATUS_PENDING);
    ASSERT_EQ(handle.create(unit.context(), AsyncDirection::Write), STATUS_PENDING);
    auto read = handle.start(unit.context(), AsyncDirection::Read, 0, 64);
    auto write = handle.start(unit.context(), AsyncDirection::Write, 0, 64);
    unit.settle();
    ASSERT_EQ(unit.usb->pendingTransfers(), 2u);

    const Answer aborted = unit.abort();
    expectRecord(read.answer, driver_interface::CompletionRecord::TransferError, 0);
    expectRecord(write.answer, driver_interface::CompletionRecord::TransferError, 0);
    expectRecord(aborted, driver_interface::CompletionRecord::Success, 0);
    EXPECT_EQ(unit.usb->pendingTransfers(), 0u);

    // While an abort waits for a transfer to come back, no new one starts.
    auto slow = handle.start(unit.context(), AsyncDirection::Read, 0, 64);
    unit.settle();
    // Taking the transfer out of the fake device leaves it outstanding for the driver, which holds
    // the abort open until the test finishes it by hand.
    auto outstanding = unit.usb->takeTransfer(kBulkIn); // its cancel finds nothing to cancel
    ASSERT_TRUE(outstanding);
    const Answer waiting = unit.abort();
    unit.settle();
    EXPECT_FALSE(waiting.isDone());
    auto refused = handle.start(unit.context(), AsyncDirection::Read, 1, 64);
    EXPECT_EQ(refused.status, STATUS_UNSUCCESSFUL);
    // The late return answers both sides: the read that was cut off, and the abort that was
    // waiting for it.
    FakeUsbDevice::finish(*outstanding, STATUS_CANCELLED, usb::kUsbdStatusCanceled);
    expectRecord(slow.answer, driver_interface::CompletionRecord::TransferError, 0);
    expectRecord(waiting, driver_interface::CompletionRecord::Success, 0);

    // Registered and usable afterwards.
    auto after = handle.start(unit.context(), AsyncDirection::Read, 1, 64);
    ASSERT_EQ(after.status, STATUS_PENDING);
    unit.settle();
    ASSERT_TRUE(unit.usb->completeNext(kBulkIn, [](usb::Transfer& t) { t.bytesTransferred = 3; }));
    expectRecord(after.answer, driver_interface::CompletionRecord::Success, 3);
}

// Transfers belong to the unit, not to the handle that made them. Ending them from one handle must
// also end the other's, and must leave that handle's slots in a state where a start is refused.
TEST(AsyncTransfers, EndingOneHandlesTransfersMakesTheOtherHandlesLaterRequestsFailCleanly)
{
    AsyncUnit unit;
    Handle first, second;
    ASSERT_EQ(first.create(unit.context(), AsyncDirection::Write), STATUS_PENDING);
    // The handles use different directions, because a second handle cannot register in a direction
    // where another handle already has transfers.
    ASSERT_EQ(second.create(unit.context(), AsyncDirection::Read), STATUS_PENDING);
    auto read = second.start(unit.context(), AsyncDirection::Read, 0, 64);
    unit.settle();
    ASSERT_EQ(unit.usb->pendingTransfers(kBulkIn), 1u);

    // The first handle's cleanup ends every transfer of the unit.
    endAllAsyncTransfers(unit.context());
    expectRecord(read.answer, driver_interface::CompletionRecord::TransferError, 0);
    for (auto* handle : {&first, &second})
    {
        // Ending completes the create requests with STATUS_CANCELLED, which hands the buffers
        // back. The interrupted start, by contrast, succeeded with an error record.
        ASSERT_TRUE(handle->creates[0].wait()); // the lent buffers are released
        EXPECT_EQ(handle->creates[0].request->status(), STATUS_CANCELLED);
    }
    EXPECT_EQ(unit.usb->pendingTransfers(), 0u);

    // The second handle still names its transfer: it fails, and touches nothing.
    auto late = second.start(unit.context(), AsyncDirection::Read, 0, 64);
    // STATUS_UNSUCCESSFUL and not STATUS_INVALID_PARAMETER: index 0 is still within this handle's
    // count, but the transfer behind it has ended.
    EXPECT_EQ(late.status, STATUS_UNSUCCESSFUL);
    auto lateWrite = first.start(unit.context(), AsyncDirection::Write, 0, 64);
    EXPECT_EQ(lateWrite.status, STATUS_UNSUCCESSFUL);
    unit.settle();
    EXPECT_EQ(unit.usb->pendingTransfers(), 0u);

    // A new handle numbers its transfers from 0 again.
    Handle third;
    // Registering a read from a new handle works again because ending the transfers also freed the
    // numbering that the second handle had held.
    ASSERT_EQ(third.create(unit.context(), AsyncDirection::Read), STATUS_PENDING);
    auto fresh = third.start(unit.context(), AsyncDirection::Read, 0, 64);
    unit.settle();
    ASSERT_TRUE(unit.usb->completeNext(kBulkIn, [](usb::Transfer& t) { t.bytesTransferred = 2; }));
    expectRecord(fresh.answer, driver_interface::CompletionRecord::Success, 2);
}

// Suspend ends the async read in flight with an error record and empties the stream's input
// transfers, but keeps the registration.
TEST(AsyncTransfers, SuspendStopsTheStreamAndTheTransfersInFlight)
{
    AsyncUnit unit;
    ASSERT_TRUE(unit.addHold());
    Handle handle;
    ASSERT_EQ(handle.create(unit.context(), AsyncDirection::Read), STATUS_PENDING);
    auto read = handle.start(unit.context(), AsyncDirection::Read, 0, 64);
    unit.settle();
    ASSERT_EQ(unit.usb->pendingTransfers(kBulkIn), 1u);

    EXPECT_EQ(unit.device->suspend(), STATUS_SUCCESS);
    expectRecord(read.answer, driver_interface::CompletionRecord::TransferError, 0);
    EXPECT_TRUE(unit.engine().inputTransfers.empty());
    EXPECT_EQ(unit.usb->pendingTransfers(), 0u);
    // Unlike endAllAsyncTransfers, suspend leaves the create request open, so the buffer stays
    // lent.
    EXPECT_FALSE(handle.creates[0].isDone()); // still registered
}
} // namespace
} // namespace linqora::driver
