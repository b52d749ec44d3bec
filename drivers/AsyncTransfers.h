#pragma once

// The unit's asynchronous bulk transfers: an "async" handle registers read and
// write transfers (each with its own locked 8192-byte client buffer, held by
// the pending create request) and then starts them by index; each start is
// answered with a CompletionRecord when its USB transfer ends: {0, bytes
// moved}, {1, 0} for a failed send or a transfer removed with requests still
// waiting, {2, 0} for a USB error or a cancel. An abort stops every transfer
// in flight on the unit and is answered {0, 0} once they have drained; the
// transfers stay registered and usable.
//
// All transfer work except the USB completion routine runs on the unit's
// control worker. The dispatch looks a handle's transfers up without a lock.
//
// A handle refers to its transfers weakly (AsyncTransferSlots): cleaning up
// any async handle ends and removes every transfer of the unit, and a request
// that another handle sends afterwards on one of them fails cleanly
// (STATUS_UNSUCCESSFUL) instead of reaching freed state.

#include "drivers/IoctlCodes.h"
#include "platform/kmdf/ManualQueue.h"
#include "platform/kmdf/Request.h"
#include "platform/kmdf/Semaphore.h"
#include "platform/kmdf/SpinLock.h"
#include "platform/kmdf/Status.h"
#include "platform/usb/UsbTarget.h"

#include <array>
#include <atomic>
#include <cstdint>
#include <memory>
#include <span>
#include <vector>

namespace linqora::driver
{
class DriverWorkerThread;
class ParkedRequest;
class UnitStreamEngine;
struct AsyncState;
struct DeviceContext;

enum class AsyncDirection : uint8_t
{
    Write, // computer to unit: the bulk OUT pipe
    Read   // unit to computer: the bulk IN pipe
};

// One registered transfer: made by the UsbTransport (bulk slots), owned by the
// unit's AsyncState; kept alive by itself while a send or a completion is on
// its way.
class AsyncTransfer : public std::enable_shared_from_this<AsyncTransfer>
{
public:
    // Null when memory runs out or the pipe is missing.
    static std::shared_ptr<AsyncTransfer> create(DriverWorkerThread* worker, linqora::usb::UsbPipe* pipe,
                                                 std::unique_ptr<linqora::kmdf::ManualQueue> completionQueue,
                                                 std::span<uint8_t> clientBuffer, AsyncState* state);
    // Waiting requests are answered {1, 0}; the held create request ends.
    ~AsyncTransfer();
    AsyncTransfer(const AsyncTransfer&) = delete;
    AsyncTransfer& operator=(const AsyncTransfer&) = delete;

    bool isInput() const { return input_; }
    linqora::kmdf::ManualQueue& completionQueue() const { return *completionQueue_; }
    // The create request, parked for the transfer's life (keeps the client's
    // buffer mapped).
    void holdCreateRequest(std::unique_ptr<linqora::kmdf::ManualQueue> held) { held_ = std::move(held); }
    linqora::kmdf::ManualQueue* heldCreateRequests() const { return held_.get(); }

    // Starts a USB transfer of byteCount bytes (at most 8192). Nothing happens
    // while the transfer is busy or stopping: the client's request waits in
    // the completion queue for the next completion or the removal.
    void start(uint32_t byteCount);

    // Taken out of the unit's lists: later starts fail, waiting requests are
    // answered {1, 0}, the create request ends (releasing the client buffer).
    void remove();
    bool isRemoved() const { return removed_.load(std::memory_order_acquire); }

    // ---- the "StopAsyncTransfers" task (control worker) ----
    bool isBusy() const { return busy_.load(std::memory_order_acquire); }
    void setStopping(bool stopping) { stopping_.store(stopping, std::memory_order_release); }
    bool isStopping() const { return stopping_.load(std::memory_order_acquire); }
    void cancelSent();

private:
    AsyncTransfer(DriverWorkerThread* worker, linqora::usb::UsbPipe* pipe,
                  std::unique_ptr<linqora::kmdf::ManualQueue> completionQueue, std::span<uint8_t> clientBuffer,
                  AsyncState* state);

    static void sendOnWorker(void* self);
    static void completeOnWorker(void* self);
    void usbCompleted();
    void answerOldest(uint32_t status, uint64_t value);

    DriverWorkerThread* worker_;
    linqora::usb::UsbPipe* pipe_;
    AsyncState* state_;
    bool input_;
    std::unique_ptr<linqora::kmdf::ManualQueue> completionQueue_;
    std::unique_ptr<linqora::kmdf::ManualQueue> held_;
    std::span<uint8_t> clientBuffer_;
    std::vector<uint8_t> buffer_; // the transfer's own 8192 bytes
    std::shared_ptr<linqora::usb::Transfer> usb_;
    uint32_t byteCount_ = 0;

    std::atomic<bool> busy_{false};     // a send is on its way or out
    std::atomic<bool> stopping_{false}; // an abort runs
    std::atomic<bool> removed_{false};
    std::atomic<bool> sent_{false};     // the USB transfer is out
    // Set with busy_, dropped when the transfer is idle again.
    std::shared_ptr<AsyncTransfer> keepAlive_;
};

// The transfers one async handle registered in one direction; entry n is
// transfer n. Held by the handle's AsyncClientContext (one per direction),
// appended on the dispatch queue, read there without a lock.
class AsyncTransferSlots
{
public:
    static constexpr uint32_t kCapacity = driver_interface::kAsyncMaxTransfersPerDirection;

    explicit AsyncTransferSlots(AsyncDirection direction) : direction_(direction) {}

    AsyncDirection direction() const { return direction_; }
    uint32_t count() const { return count_.load(std::memory_order_acquire); }
    // Null for an index at or past the count, or a transfer that is gone.
    std::shared_ptr<AsyncTransfer> at(uint32_t index) const;
    // One appender at a time (createAsyncTransfer); false when full.
    bool append(const std::shared_ptr<AsyncTransfer>& transfer);

private:

    AsyncDirection direction_;
    std::array<std::weak_ptr<AsyncTransfer>, kCapacity> slots_{};
    std::atomic<uint32_t> count_{0};
};

// A fixed list of the unit's transfers of one direction (index = creation
// order). Appended under the state's lock, read lock-free on the worker.
class AsyncTransferList
{
public:
    static constexpr uint32_t kCapacity = driver_interface::kAsyncMaxTransfersPerDirection;

    uint32_t count() const { return count_.load(std::memory_order_acquire); }
    AsyncTransfer* at(uint32_t index) const { return index < count() ? slots_[index].get() : nullptr; }

private:
    friend struct AsyncState;
    std::array<std::shared_ptr<AsyncTransfer>, kCapacity> slots_{};
    std::atomic<uint32_t> count_{0};
};

// The unit's asynchronous engine (DeviceContext::asyncState).
struct AsyncState
{
    static std::unique_ptr<AsyncState> create(UnitStreamEngine* engine, DriverWorkerThread* controlWorker);
    ~AsyncState(); // removes every transfer still registered

    UnitStreamEngine* engine = nullptr;
    DriverWorkerThread* controlWorker = nullptr;
    AsyncTransferList writes;
    AsyncTransferList reads;

    // The "StopAsyncTransfers" tasks, first = running; control worker only.
    struct StopTask
    {
        std::unique_ptr<ParkedRequest> parked;   // an abort's request, answered {0, 0}
        std::shared_ptr<linqora::kmdf::Event> done; // suspend and cleanup wait on it
    };
    std::vector<StopTask> tasks;
    std::atomic<bool> stopping{false};
    uint32_t expectedDrains = 0;
    std::atomic<uint32_t> drained{0};

    // Guards appending to and emptying the two lists.
    linqora::kmdf::SpinLock listLock;

    AsyncTransferList& list(AsyncDirection direction) { return direction == AsyncDirection::Read ? reads : writes; }

    // Index = count before; false when the list is full or the index differs.
    bool append(AsyncDirection direction, uint32_t expectedIndex, const std::shared_ptr<AsyncTransfer>& transfer);
    // Takes every transfer out (last first) and removes it.
    void removeAll();
    // One transfer of a running stop has ended (control worker, or inline when
    // the worker cannot take it).
    void transferDrained();
};

// ---- the I/O controls (dispatch queue) ----
// Each returns STATUS_PENDING when the request now waits elsewhere, or a
// failure status for the dispatch to complete it with (STATUS_INVALID_PARAMETER
// only for a bad index or byte count of ASYNC_READ / ASYNC_WRITE).

// IOCTL_LQ_ASYNC_CREATE_READ_TRANSFER / _WRITE_TRANSFER (the slots' direction
// says which): the request's 8192-byte output becomes the transfer's client
// buffer and the request stays pending for the transfer's life. Fails when the
// unit's next index of that direction is not the handle's count.
linqora::kmdf::NtStatus createAsyncTransfer(DeviceContext& context, AsyncTransferSlots& slots,
                                            const linqora::kmdf::RequestPtr& request);

// IOCTL_LQ_ASYNC_READ / _WRITE with its 16-byte AsyncRequestRecord: index
// 0..127 and below the handle's count, byte count at most 8192, else
// STATUS_INVALID_PARAMETER; a transfer that was removed or an abort that runs:
// STATUS_UNSUCCESSFUL.
linqora::kmdf::NtStatus startAsyncTransfer(DeviceContext& context, AsyncTransferSlots& slots,
                                           const linqora::kmdf::RequestPtr& request);

// IOCTL_LQ_ASYNC_ABORT_PENDING_REQUESTS (any handle): parks the request and
// queues a "StopAsyncTransfers" task on the control worker (waiting only for
// the task to be added); the request is answered {0, 0} when every transfer
// in flight has ended, {1, 0} when the task could not be made or added.
linqora::kmdf::NtStatus abortAsyncTransfers(DeviceContext& context, const linqora::kmdf::RequestPtr& request);

// ---- lifecycle ----

// The cleanup of any async handle: stops every transfer of the unit, waits
// (bounded) until they drained, then removes them all, last first. Nothing
// when the unit has no asyncState or its control worker no longer runs.
void endAllAsyncTransfers(DeviceContext& context);

// Suspend: stops every transfer in flight and waits (bounded) until they
// drained. False when it could not be queued or timed out.
bool stopAsyncTransfersAndWait(DeviceContext& context);
} // namespace linqora::driver
