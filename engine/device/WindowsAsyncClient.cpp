/*
 * Moves data over the driver's async channel with pre-registered transfers that travel between a
 * free and a busy list per direction. A submit takes a free transfer, marks it busy and hands its
 * index to the driver; the completion arrives on the async thread, which copies read data out,
 * frees the transfer and then calls the client. Each direction's lists have their own mutex, and
 * abort state has a third. Closing aborts and waits for the busy lists to drain but keeps the
 * pools and the thread, while stop ends the thread and closes the handles.
 */
#include "engine/device/WindowsAsyncClient.h"

#include "drivers/IoctlCodes.h"
#include "foundation/VostrelLogger.h"
#include "platform/win32io/SharedMemory.h"
#include "platform/win32io/Win32Io.h"

#include <algorithm>
#include <chrono>
#include <cstring>

namespace linqora::engine_device
{
namespace
{
// Serves the error log lines only; the views point at string literals, so they stay valid after
// the return.
std::string_view statusName(uint32_t status)
{
    switch (status)
    {
    case driver_interface::CompletionRecord::Failed: return "Error";
    case driver_interface::CompletionRecord::TransferError: return "Aborted";
    default: return "unknown result";
    }
}
} // namespace

// The buffer is null when its allocation failed. Otherwise the driver may write to it for as long
// as the registration is pending, so a registered transfer must not be destroyed before the handle
// is closed.
WindowsAsyncClient::Transfer::~Transfer()
{
    if (buffer != nullptr)
        win32io::freeSharedMemory(buffer);
}

WindowsAsyncClient::WindowsAsyncClient(win32io::Handle asyncHandle) : handle(asyncHandle)
{
    // Passing no existing port creates a new one and ties the handle to it in the same call, so
    // completions of requests on this handle are queued there.
    port = win32io::createIoCompletionPort(handle, nullptr, 0, 0);
    if (port == nullptr)
    {
        // Failure is reported as null, but this class marks a missing port with
        // kInvalidHandleValue, as the member's default does.
        port = win32io::kInvalidHandleValue;
        foundation::getGlobalLogger()->error("CreateIoCompletionPort failed with error {}",
                                 getWindowsErrorMessage(win32io::getLastError()));
    }
}

WindowsAsyncClient::~WindowsAsyncClient()
{
    // The close must come before stop: the abort's confirmation and the returning transfers are
    // delivered by the async thread, which stop ends.
    asyncClose();
    stop();
    // The handle is closed: the driver holds no buffer and no request any more.
    std::lock_guard readLock(readMutex);
    std::lock_guard writeLock(writeMutex);
    freeReads.clear();
    busyReads.clear();
    freeWrites.clear();
    busyWrites.clear();
    rejected.clear();
}

// Registers one buffer with the driver. The good outcome is a request that stays pending, so only
// a false result with kErrorIoPending yields a transfer. On any other failure the local pointer
// frees the transfer and its buffer on return.
std::unique_ptr<WindowsAsyncClient::Transfer> WindowsAsyncClient::createTransfer(bool isRead, uint32_t index)
{
    auto transfer = std::make_unique<Transfer>();
    transfer->owner = this;
    transfer->buffer = static_cast<uint8_t*>(win32io::allocateSharedMemory(kTransferBytes));
    transfer->submission.callback = isRead ? &WindowsAsyncClient::onReadCompletion
                                           : &WindowsAsyncClient::onWriteCompletion;
    // The raw pointer stays valid while the transfer changes lists, because the lists move the
    // owning pointer and not the Transfer itself.
    transfer->submission.argument = transfer.get();
    // Starts as Failed so that a record the driver has not filled in yet does not read as success.
    transfer->submission.record = driver_interface::CompletionRecord{driver_interface::CompletionRecord::Failed, 0, 0};
    // The registration needs a request context of its own: it stays pending while the submission
    // context is used again for each read or write.
    transfer->registration.callback = &ignoreCompletion;
    transfer->registration.argument = nullptr;

    bool result = false;
    if (transfer->buffer != nullptr)
    {
        transfer->registration.resetOverlapped();
        result = win32io::deviceIoControl(handle,
                                          isRead ? driver_interface::IOCTL_LQ_ASYNC_CREATE_READ_TRANSFER
                                                 : driver_interface::IOCTL_LQ_ASYNC_CREATE_WRITE_TRANSFER,
                                          nullptr, 0, transfer->buffer, kTransferBytes, nullptr,
                                          &transfer->registration.overlapped);
        if (!result && win32io::getLastError() == win32io::kErrorIoPending)
        {
            transfer->index = index;
            return transfer;
        }
    }

    const std::string error = getWindowsErrorMessage(win32io::getLastError());
    if (isRead)
        foundation::getGlobalLogger()->error("Failed to create async read transfer. GetLastError(): {}, return value {}", error,
                                 result);
    else
        foundation::getGlobalLogger()->error("Failed to create async write transfer. GetLastError(): {}, return value {}", error,
                                 result);
    if (result)
    {
        // Ended at once, so the driver does not hold the buffer; its packet is
        // on the way to the port and must not find freed memory.
        std::lock_guard lock(readMutex);
        rejected.push_back(std::move(transfer));
    }
    return nullptr;
}

// The count goes up only after a successful registration, so it is also the next index. If the
// driver refuses index 40, the pool holds transfers 0 to 39 and a later open tries again from 40.
void WindowsAsyncClient::registerTransfers(bool isRead)
{
    uint32_t& registeredCount = isRead ? registeredReads : registeredWrites;
    while (registeredCount < kTransfersPerDirection)
    {
        auto transfer = createTransfer(isRead, registeredCount);
        if (transfer == nullptr)
            return;  // the driver refuses: the pool stays smaller
        ++registeredCount;
        std::lock_guard lock(isRead ? readMutex : writeMutex);
        (isRead ? freeReads : freeWrites).push_back(std::move(transfer));
    }
}

uint32_t WindowsAsyncClient::asyncOpen()
{
    if (open.load())
        return ResultNotOpen;

    // Transfers registered by an earlier open stay with the driver and are
    // used again; only what is missing is registered.
    registerTransfers(true);
    registerTransfers(false);

    // The thread outlives asyncClose, so a reopen finds it joinable and keeps it. Assigning a new
    // thread over a joinable one would terminate the process.
    if (!worker.joinable())
    {
        worker = std::thread([this] {
            foundation::getGlobalLogger()->info("Async thread is running");
            runCompletionPort(port);
            foundation::getGlobalLogger()->debug("Async thread stopped");
            foundation::getGlobalLogger()->info("Async thread will terminate");
        });
    }
    // Set last, so submit turns callers away until the pools and the thread exist.
    open.store(true);
    return ResultSuccess;
}

uint32_t WindowsAsyncClient::submitReadTransfer(void* destination, uint32_t length, void* context)
{
    return submit(true, nullptr, destination, length, context);
}

uint32_t WindowsAsyncClient::submitWriteTransfer(const void* data, uint32_t length, void* context)
{
    return submit(false, data, nullptr, length, context);
}

// Common path of reads and writes. ResultPending promises a later client callback; any other
// result means none will come for this call. Write data is copied before the return, so the caller
// may release it then, but a read's destination must stay valid until its completion.
uint32_t WindowsAsyncClient::submit(bool isRead, const void* data, void* destination, uint32_t length,
                                    void* context)
{
    if (!open.load())
        return ResultNotOpen;
    if (length > kTransferBytes)
    {
        // The transfer's buffer holds one packet; more would overrun it.
        foundation::getGlobalLogger()->error("Async transfer of {} bytes is longer than the {} bytes of a transfer", length,
                                 kTransferBytes);
        return ResultError;
    }

    Transfer* transfer = nullptr;
    {
        std::lock_guard lock(isRead ? readMutex : writeMutex);
        TransferList& freeList = isRead ? freeReads : freeWrites;
        // With the full pool registered, this is reached once 128 transfers of this direction are
        // in flight.
        if (freeList.empty())
            return ResultNoTransfer;
        TransferList& busyList = isRead ? busyReads : busyWrites;
        // The transfer must be on the busy list before the request goes out, because its
        // completion can run on the async thread before deviceIoControl returns and giveBack looks
        // for it there. Splicing relinks the node without allocating.
        busyList.splice(busyList.end(), freeList, freeList.begin());
        transfer = busyList.back().get();
    }

    if (isRead)
        transfer->destination.store(destination);
    else if (length > 0)
        std::memcpy(transfer->buffer, data, length);
    // Set anew for each request, since the completion overwrites length with the count
    // transferred. Length and context must both be in place before the request is sent.
    transfer->length.store(length);
    transfer->context.store(context);

    driver_interface::AsyncRequestRecord request{};
    // Indexes run from 0 to 127, so the narrowing to 16 bits loses nothing.
    request.transferIndex = static_cast<int16_t>(transfer->index & 0xFFFFu);
    request.byteCount = length;
    // The driver reads the low four bytes of a 64-bit count.
    static_assert(offsetof(driver_interface::AsyncRequestRecord, byteCount) == 8 && offsetof(driver_interface::AsyncRequestRecord, unused2) == 12);

    // The same OVERLAPPED serves each submission of this transfer, so the state left by the last
    // one has to be cleared first.
    transfer->submission.resetOverlapped();
    // Once this call is accepted, the async thread may finish the transfer and another submit may
    // take it, so the pending path does not touch it again.
    const bool result = win32io::deviceIoControl(handle, isRead ? driver_interface::IOCTL_LQ_ASYNC_READ : driver_interface::IOCTL_LQ_ASYNC_WRITE,
                                                 &request, sizeof(request), &transfer->submission.record,
                                                 sizeof(driver_interface::CompletionRecord), nullptr, &transfer->submission.overlapped);
    // Ended at once with success: its packet still comes to the port.
    if (result || win32io::getLastError() == win32io::kErrorIoPending)
        return ResultPending;

    const std::string error = getWindowsErrorMessage(win32io::getLastError());
    if (isRead)
        foundation::getGlobalLogger()->error("Failed to submit async read transfer. GetLastError(): {}, return value {}", error,
                                 result);
    else
        foundation::getGlobalLogger()->error("Failed to submit async write transfer. GetLastError(): {}, return value {}", error,
                                 result);
    // No completion will come for a refused request: the transfer is free
    // again and the caller learns of the failure now.
    giveBack(isRead, transfer);
    return ResultError;
}

// Takes the direction's mutex itself, so the caller must not hold it. A transfer that is not on
// the busy list is logged and both lists stay as they were.
void WindowsAsyncClient::giveBack(bool isRead, Transfer* transfer)
{
    std::lock_guard lock(isRead ? readMutex : writeMutex);
    TransferList& busyList = isRead ? busyReads : busyWrites;
    auto it = std::find_if(busyList.begin(), busyList.end(),
                           [transfer](const auto& entry) { return entry.get() == transfer; });
    if (it == busyList.end())
    {
        foundation::getGlobalLogger()->error("assert failed: false && \"Could not find transfer\"");
        return;
    }
    TransferList& freeList = isRead ? freeReads : freeWrites;
    freeList.splice(freeList.end(), busyList, it);
}

// The argument is the Transfer set in createTransfer, and its owner leads back to the client
// object; the write callback differs only in the direction it passes on.
bool WindowsAsyncClient::onReadCompletion(void* argument, driver_interface::CompletionRecord record)
{
    auto* transfer = static_cast<Transfer*>(argument);
    transfer->owner->onCompleted(true, *transfer, record);
    return true;
}

bool WindowsAsyncClient::onWriteCompletion(void* argument, driver_interface::CompletionRecord record)
{
    auto* transfer = static_cast<Transfer*>(argument);
    transfer->owner->onCompleted(false, *transfer, record);
    return true;
}

// Runs on the async thread. Everything needed from the transfer is read before giveBack, since
// another thread may reuse it right after. The client is called last and with no lock held, so it
// can submit again from the callback and find this transfer free.
void WindowsAsyncClient::onCompleted(bool isRead, Transfer& transfer, const driver_interface::CompletionRecord& record)
{
    const uint64_t bytes = record.value;
    // Must be read before the next line replaces the requested length; it limits the copy below. A
    // request for 100 bytes copies at most 100, even if the driver reports more.
    const uint32_t requested = transfer.length.load();
    // Capped rather than cut: a count of 0x100000005 is stored as 0xFFFFFFFF, not 5.
    transfer.length.store(static_cast<uint32_t>(std::min<uint64_t>(bytes, 0xFFFFFFFFu)));
    void* context = transfer.context.load();

    if (record.status == driver_interface::CompletionRecord::Success)
    {
        if (isRead)
        {
            // Never more than the caller asked for: the destination is that long.
            const size_t copied = static_cast<size_t>(std::min<uint64_t>(bytes, requested));
            if (copied > 0)
                std::memcpy(transfer.destination.load(), transfer.buffer, copied);
        }
        giveBack(isRead, &transfer);
        if (client != nullptr)
            isRead ? client->onReadCompleted(context, ResultSuccess, bytes)
                   : client->onWriteCompleted(context, ResultSuccess, bytes);
        return;
    }

    // The transfers an abort of ours ends are its doing, not errors.
    const bool endedByAbort = record.status == driver_interface::CompletionRecord::TransferError && abortRequested();
    if (endedByAbort)
        foundation::getGlobalLogger()->debug("Async {} aborted, bytes transfered: {}", isRead ? "read" : "write", bytes);
    else if (isRead)
        foundation::getGlobalLogger()->error("Async read error {}, bytes transfered: {}", statusName(record.status), bytes);
    else
        foundation::getGlobalLogger()->error("Async write error {}, bytes transfered: {}", statusName(record.status), bytes);
    giveBack(isRead, &transfer);
    // A TransferError is reported as ResultAborted even when no abort of ours is running;
    // abortRequested only chooses the log level.
    const uint32_t result = record.status == driver_interface::CompletionRecord::TransferError ? ResultAborted : ResultError;
    if (client != nullptr)
        isRead ? client->onReadCompleted(context, result, bytes) : client->onWriteCompleted(context, result, bytes);
}

bool WindowsAsyncClient::abortRequested()
{
    std::lock_guard lock(abortMutex);
    return aborting;
}

// True means the driver confirmed or the client was not open. Don't call it on the async thread:
// the confirmation is delivered there, so the wait would block the very thread it depends on.
bool WindowsAsyncClient::abort()
{
    // Closed, nothing of ours is outstanding, and no async thread would
    // deliver the confirmation: the wait could only run out.
    if (! open.load())
        return true;
    foundation::getGlobalLogger()->debug("Aborting async transfers");
    {
        std::lock_guard lock(abortMutex);
        // Set before the request goes out. Set afterwards, it could overwrite a confirmation that
        // had already arrived, and transfers ended in between would be logged as errors.
        aborting = true;
    }

    // The request lives in pendingRequests and not on the stack, because the confirmation may
    // still arrive after the wait below has given up.
    PendingRequestContext* request = addPendingRequest(pendingRequests, &WindowsAsyncClient::onAbortConfirmation, this);
    request->resetOverlapped();
    const bool result = win32io::deviceIoControl(handle, driver_interface::IOCTL_LQ_ASYNC_ABORT_PENDING_REQUESTS, nullptr, 0,
                                                 &request->record, sizeof(driver_interface::CompletionRecord), nullptr,
                                                 &request->overlapped);
    if (!result && win32io::getLastError() != win32io::kErrorIoPending)
    {
        foundation::getGlobalLogger()->error("Failed to submit abort transfers. GetLastError(): {}, return value {}",
                                 getWindowsErrorMessage(win32io::getLastError()), result);
        return false;
    }

    std::unique_lock lock(abortMutex);
    // The wait releases abortMutex so the async thread can clear the flag. The predicate covers a
    // confirmation that came before the wait began, as well as spurious wake-ups.
    const bool confirmed = abortDone.wait_for(lock, std::chrono::seconds(1), [this] { return !aborting; });
    if (confirmed)
    {
        foundation::getGlobalLogger()->debug("All async transfers aborted and completed");
        return true;
    }
    foundation::getGlobalLogger()->warn("Did not get callback about all async transfers being completed. Waited {} seconds", 1);
    return false;
}

// Any status but success leaves the flag set, so the waiting abort runs out its second and returns
// false.
void WindowsAsyncClient::onAbortConfirmation(void* argument, const driver_interface::CompletionRecord& record)
{
    auto* self = static_cast<WindowsAsyncClient*>(argument);
    if (record.status != driver_interface::CompletionRecord::Success)
    {
        foundation::getGlobalLogger()->error("Got non succesful result from aborting transfers");
        return;
    }
    {
        std::lock_guard lock(self->abortMutex);
        self->aborting = false;
    }
    // Notified after the lock is released, so the woken thread does not run straight into a held
    // mutex.
    self->abortDone.notify_all();
}

// Holds one mutex at a time. The destructor takes the read mutex before the write mutex, so
// holding both here in the opposite order would risk a deadlock.
bool WindowsAsyncClient::busyListsEmpty()
{
    bool writesIdle = false;
    {
        std::lock_guard lock(writeMutex);
        writesIdle = busyWrites.empty();
    }
    std::lock_guard lock(readMutex);
    return writesIdle && busyReads.empty();
}

void WindowsAsyncClient::asyncClose()
{
    if (!open.load())
        return;

    // The clock starts before the abort, so its wait counts against the limit: an abort that takes
    // its full second leaves no polling. After a quick abort the lists are checked at about 0, 100
    // and 200 ms, because the second sleep ends past the limit.
    const auto started = std::chrono::steady_clock::now();
    const bool aborted = abort();
    bool idle = busyListsEmpty();
    while (!idle && std::chrono::steady_clock::now() - started <= std::chrono::nanoseconds(199'999'999))
    {
        std::this_thread::sleep_until(std::chrono::steady_clock::now() + std::chrono::milliseconds(100));
        idle = busyListsEmpty();
    }

    if (!aborted || !idle)
        foundation::getGlobalLogger()->error("Transfers are still active");
    else
        foundation::getGlobalLogger()->info("All transfer cancelled");

    // Closed: the next asyncOpen opens again on the pools registered so far.
    open.store(false);
}

// The thread is dealt with first because it works on this port. The transfers stay in their lists
// until the destructor clears them, after the handle is closed.
void WindowsAsyncClient::stop()
{
    cancelThreadIo(worker, "async thread");
    stopCompletionPortThread(handle, port, worker);
    closeHandle(handle);
    closeHandle(port);
}

// Transfers change lists under this same mutex, so a single count is exact. Free and busy counts
// read one after the other may not add up to the pool size while transfers are running.
size_t WindowsAsyncClient::numFreeReads() const
{
    std::lock_guard lock(readMutex);
    return freeReads.size();
}

size_t WindowsAsyncClient::numBusyReads() const
{
    std::lock_guard lock(readMutex);
    return busyReads.size();
}

size_t WindowsAsyncClient::numFreeWrites() const
{
    std::lock_guard lock(writeMutex);
    return freeWrites.size();
}

size_t WindowsAsyncClient::numBusyWrites() const
{
    std::lock_guard lock(writeMutex);
    return busyWrites.size();
}
} // namespace linqora::engine_device
