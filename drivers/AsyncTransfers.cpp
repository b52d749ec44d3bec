/*
 * Runs a client's asynchronous bulk transfers on a unit, from creation through start and
 * completion to abort and removal. Creating a transfer holds the create request, whose output
 * buffer becomes the client's side of the data; a start queues its request and has a worker submit
 * the transfer, and the completion answers the oldest queued request. Stops form a queue of tasks:
 * the first marks the transfers, cancels those in flight and ends when the last has drained, and
 * then the next one runs. Atomic flags settle races between callers, worker and bus, and a
 * transfer in flight keeps itself alive.
 */
#include "drivers/AsyncTransfers.h"

#include "drivers/DeviceContext.h"
#include "drivers/DriverWorkerThread.h"
#include "drivers/ParkedRequest.h"
#include "foundation/VostrelLogger.h"

#include <algorithm>
#include <chrono>
#include <cstring>
#include <mutex>
#include <new>

namespace linqora::driver
{
using namespace linqora;
using namespace linqora::kmdf;
using namespace std::chrono_literals;

namespace
{
// Cleanup and suspend wait this long for cancelled transfers to come back.
constexpr auto kStopWaitLimit = 5s;

void answerAll(ManualQueue& queue, uint32_t status)
{
    while (auto request = queue.retrieveNextRequest())
        answerWithCompletionRecord(request, status, 0, 0);
}

// ---- the "StopAsyncTransfers" tasks (control worker) ----

template <class F>
void forEachTransfer(AsyncState& state, F&& action)
{
    for (AsyncTransferList* list : {&state.writes, &state.reads})
        for (uint32_t i = 0; i < list->count(); ++i)
            if (AsyncTransfer* transfer = list->at(i))
                action(*transfer);
}

// The first task's run: every transfer stops; true when nothing was in
// flight, so the task is finished at once.
bool runStop(AsyncState& state)
{
    // Raised before the transfers are looked at, so startAsyncTransfer() stops sending new work
    // while they are counted.
    state.stopping.store(true, std::memory_order_seq_cst);
    uint32_t busy = 0;
    // Each transfer is marked before its busy flag is read, so a start that claims it after the
    // count sees the mark and backs out.
    forEachTransfer(state, [&busy](AsyncTransfer& transfer) {
        transfer.setStopping(true);
        if (transfer.isBusy())
            ++busy;
    });
    // Both counters are set before the cancels below, since the drains are measured against them.
    // With three busy transfers the third transferDrained() ends the task.
    state.expectedDrains = busy;
    state.drained.store(0, std::memory_order_release);
    if (busy == 0)
        return true;
    // Each cancelled transfer drains through its completion on this worker.
    forEachTransfer(state, [](AsyncTransfer& transfer) {
        if (transfer.isBusy())
            transfer.cancelSent();
    });
    return false;
}

// Reopens the transfers and then reports the end, in that order, so a client that starts again on
// the answer is not turned away by a leftover mark. With no task queued it just clears the state.
void finishFirstTask(AsyncState& state)
{
    state.stopping.store(false, std::memory_order_seq_cst);
    state.expectedDrains = 0;
    state.drained.store(0, std::memory_order_release);
    forEachTransfer(state, [](AsyncTransfer& transfer) { transfer.setStopping(false); });
    if (state.tasks.empty())
        return;
    // Taken out of the queue before anyone is told, so the queue no longer holds a task that has
    // been answered.
    AsyncState::StopTask task = std::move(state.tasks.front());
    state.tasks.erase(state.tasks.begin());
    if (task.parked)
        task.parked->answer(driver_interface::CompletionRecord::Success);
    if (task.done)
        task.done->set();
}

// Works through the queue as long as the stops end at once. When one has to wait, its task stays
// at the front and transferDrained() takes up the work from there.
void runTasks(AsyncState& state)
{
    while (!state.tasks.empty())
    {
        if (!runStop(state))
            return; // continues when the last transfer has drained
        finishFirstTask(state);
    }
}

// Takes an abort's parked request, a waiter's event, or neither, and reports true once the task is
// queued, which does not mean the stop has ended. Runs on the control worker, as the task list has
// no lock here.
bool addStopTask(AsyncState& state, std::unique_ptr<ParkedRequest> parked, std::shared_ptr<Event> done)
{
    try
    {
        state.tasks.push_back(AsyncState::StopTask{std::move(parked), std::move(done)});
    }
    catch (const std::bad_alloc&)
    {
        if (parked)
            parked->answer(driver_interface::CompletionRecord::Failed);
        return false;
    }
    // A size of one means no earlier stop is under way. With more, the task waits until the one
    // before it has finished.
    if (state.tasks.size() == 1)
        runTasks(state);
    return true;
}

// Queues a stop and waits (bounded) for its end. False when it could not be
// queued or did not end in time.
bool stopAndWait(AsyncState& state, DriverWorkerThread& worker, std::shared_ptr<Event>& done)
{
    try
    {
        // Shared between the waiter and the task: after a timeout the waiter leaves, and the task
        // can still set the event later.
        done = std::make_shared<Event>();
    }
    catch (const std::bad_alloc&)
    {
        return false;
    }
    bool added = false;
    // False both when the worker did not run the call and when the task could not be stored; in
    // either case there is no end to wait for.
    if (!worker.runSynchronously([&] { added = addStopTask(state, nullptr, done); }) || !added)
        return false;
    // The wait is on the calling thread, because cancelled transfers drain through the worker.
    // Called on that worker, it would hold up the drains it waits for.
    if (done->wait(kStopWaitLimit))
        return true;
    foundation::getGlobalLogger()->error("driver: asynchronous transfers did not drain within {} s",
                             std::chrono::duration_cast<std::chrono::seconds>(kStopWaitLimit).count());
    return false;
}
} // namespace

// ---- AsyncTransfer ----

AsyncTransfer::AsyncTransfer(DriverWorkerThread* worker, usb::UsbPipe* pipe, std::unique_ptr<ManualQueue> queue,
                             std::span<uint8_t> clientBuffer, AsyncState* state)
    : worker_(worker),
      pipe_(pipe),
      state_(state),
      input_(pipe->isInEndpoint()),
      completionQueue_(std::move(queue)),
      clientBuffer_(clientBuffer)
{
    // USB data goes through this buffer of the transfer's own and is copied from or to the
    // client's. The span set below points into it, so it must not be resized afterwards.
    buffer_.assign(driver_interface::kAsyncTransferBytes, 0);
    usb_ = std::make_shared<usb::Transfer>();
    usb_->buffer = std::span<uint8_t>(buffer_.data(), buffer_.size());
    // A plain pointer, which is valid in the callback because keepAlive_ holds the object while
    // the transfer is out.
    usb_->context = this;
    usb_->onComplete = [](usb::Transfer& t) { static_cast<AsyncTransfer*>(t.context)->usbCompleted(); };
}

// Takes over the completion queue. Whenever no transfer can be made, the requests already in the
// queue are answered as failed; a null queue has nothing to answer.
std::shared_ptr<AsyncTransfer> AsyncTransfer::create(DriverWorkerThread* worker, usb::UsbPipe* pipe,
                                                     std::unique_ptr<ManualQueue> completionQueue,
                                                     std::span<uint8_t> clientBuffer, AsyncState* state)
{
    if (!completionQueue)
        return nullptr;
    std::shared_ptr<AsyncTransfer> created;
    if (worker != nullptr && pipe != nullptr)
    {
        try
        {
            // The queue is not handed to the constructor, so it is still here to be answered when
            // an allocation throws.
            created.reset(new AsyncTransfer(worker, pipe, nullptr, clientBuffer, state));
        }
        catch (const std::bad_alloc&)
        {
            created.reset();
        }
    }
    if (!created)
    {
        answerAll(*completionQueue, driver_interface::CompletionRecord::Failed);
        return nullptr;
    }
    created->completionQueue_ = std::move(completionQueue);
    return created;
}

// Requests still waiting get a failed answer, and dropping the held queue lets go of the create
// request.
AsyncTransfer::~AsyncTransfer()
{
    if (completionQueue_)
        answerAll(*completionQueue_, driver_interface::CompletionRecord::Failed);
    held_.reset();
}

// Does nothing when the queue is empty, for example when the sender has cancelled its request.
void AsyncTransfer::answerOldest(uint32_t status, uint64_t value)
{
    if (auto request = completionQueue_->retrieveNextRequest())
        answerWithCompletionRecord(request, status, value);
}

// Expects the request to be in the completion queue already. It claims the transfer, fills the
// buffer and posts the send; a transfer that is busy, stopping or removed is left alone.
void AsyncTransfer::start(uint32_t byteCount)
{
    if (removed_.load() || stopping_.load())
        return;
    // The exchange lets one of several simultaneous starts through; the others see true and
    // return.
    if (busy_.exchange(true, std::memory_order_acq_rel))
        return; // the request waits for this transfer's next completion
    // Asked again after the claim, because a stop or a removal may have come between the first
    // look and the exchange.
    if (removed_.load() || stopping_.load())
    {
        busy_.store(false, std::memory_order_release);
        return;
    }
    byteCount_ = std::min<uint32_t>(byteCount, driver_interface::kAsyncTransferBytes);
    // A write takes the client's data now, up to the smaller of the two sizes. A read is copied
    // the other way in completeOnWorker().
    if (!input_)
        std::memcpy(buffer_.data(), clientBuffer_.data(), std::min<size_t>(byteCount_, clientBuffer_.size()));
    usb_->reset();
    usb_->length = byteCount_;
    // Set before the post, as the worker may run the send, and give this reference up, before
    // post() returns.
    keepAlive_ = shared_from_this();
    if (worker_->post(&AsyncTransfer::sendOnWorker, this))
        return;
    // The worker cannot take the send: a failed send.
    auto self = std::move(keepAlive_);
    // Idle before the answer, so a client that starts again as soon as it hears back finds the
    // transfer free.
    busy_.store(false, std::memory_order_release);
    answerOldest(driver_interface::CompletionRecord::Failed, 0);
}

// Submits the transfer, or ends it here when a stop or removal came first or the pipe refuses it.
// In both of those cases it becomes idle, answers one request and reports a drain, since no
// completion will do so.
void AsyncTransfer::sendOnWorker(void* argument)
{
    auto* transfer = static_cast<AsyncTransfer*>(argument);
    const auto self = transfer->shared_from_this(); // until this returns, whatever the completion does
    if (transfer->stopping_.load() || transfer->removed_.load())
    {
        auto released = std::move(transfer->keepAlive_);
        transfer->busy_.store(false, std::memory_order_release);
        transfer->answerOldest(driver_interface::CompletionRecord::TransferError, 0);
        // runStop() may have counted this transfer as busy, so ending it without a report would
        // leave the stop waiting.
        if (transfer->state_ != nullptr)
            transfer->state_->transferDrained();
        return;
    }
    // Raised before submit() so that a stop arriving during the call finds something to cancel.
    // Raised afterwards, it could also overwrite the false set by a completion that was faster.
    transfer->sent_.store(true, std::memory_order_seq_cst);
    if (ntSuccess(transfer->pipe_->submit(transfer->usb_)))
    {
        // An abort that marked it meanwhile found nothing out to cancel.
        if (transfer->stopping_.load(std::memory_order_seq_cst))
            transfer->cancelSent();
        return;
    }
    // A refused submit brings no completion, so the flag, the self-reference and the claim are all
    // given back here.
    transfer->sent_.store(false, std::memory_order_release);
    auto released = std::move(transfer->keepAlive_);
    transfer->busy_.store(false, std::memory_order_release);
    transfer->answerOldest(driver_interface::CompletionRecord::Failed, 0);
    if (transfer->state_ != nullptr)
        transfer->state_->transferDrained();
}

// When the worker takes no more work the completion runs right here, so the request is still
// answered and the transfer released.
void AsyncTransfer::usbCompleted()
{
    // Only the hand-over on the bus's thread; the answer comes from the worker.
    if (!worker_->post(&AsyncTransfer::completeOnWorker, this))
        completeOnWorker(this);
}

// Reads the result, copies the data of a read, takes the request, frees the transfer and answers,
// in that order. A failed or stopped transfer is also reported as drained.
void AsyncTransfer::completeOnWorker(void* argument)
{
    auto* transfer = static_cast<AsyncTransfer*>(argument);
    // Moves the self-reference into this call, so the transfer lives until the function returns
    // even if its list entry has gone.
    const auto self = std::move(transfer->keepAlive_);
    transfer->sent_.store(false, std::memory_order_release);
    usb::Transfer& usb = *transfer->usb_;
    // Read once, so the whole function follows one view. While a stop runs, even a transfer that
    // moved its data is answered as a transfer error.
    const bool stopping = transfer->stopping_.load();
    const bool succeeded = !stopping && ntSuccess(usb.status) && usb.usbdStatus >= 0;
    const uint32_t moved = std::min<uint32_t>(usb.bytesTransferred, driver_interface::kAsyncTransferBytes);
    // Copied before the transfer is idle: the next start reuses the buffer.
    if (succeeded && transfer->input_ && !transfer->removed_.load())
        std::memcpy(transfer->clientBuffer_.data(), transfer->buffer_.data(),
                    std::min<size_t>(moved, transfer->clientBuffer_.size()));
    // Only after status and byte count have been read above, because the reset prepares the
    // structure for the next send.
    usb.reset();
    // Taken while the transfer is still busy; once it is idle, another start could run and its
    // completion would compete for the same queue.
    auto request = transfer->completionQueue_->retrieveNextRequest();
    transfer->busy_.store(false, std::memory_order_release);
    if (!succeeded)
    {
        if (request)
            answerWithCompletionRecord(request, driver_interface::CompletionRecord::TransferError, 0);
        // Reported after every failure; outside a stop transferDrained() ignores it.
        if (transfer->state_ != nullptr)
            transfer->state_->transferDrained();
        return;
    }
    if (request)
        answerWithCompletionRecord(request, driver_interface::CompletionRecord::Success, moved);
}

// Cancels only what has been handed to the pipe. A transfer that is busy but not yet sent is
// caught by the checks in sendOnWorker().
void AsyncTransfer::cancelSent()
{
    if (sent_.load(std::memory_order_seq_cst))
        pipe_->cancel(*usb_);
}

void AsyncTransfer::remove()
{
    // Raised before the queue is emptied: a start that queues its request later sees the flag and
    // takes that request back.
    removed_.store(true, std::memory_order_seq_cst);
    answerAll(*completionQueue_, driver_interface::CompletionRecord::Failed);
    held_.reset(); // ends the create request: the client's buffer is released
}

// ---- AsyncTransferSlots ----

std::shared_ptr<AsyncTransfer> AsyncTransferSlots::at(uint32_t index) const
{
    // The slots hold weak references, so a handle does not keep a transfer alive, and null comes
    // back for one that has gone as well as for an index beyond the count.
    return index < count() ? slots_[index].lock() : nullptr;
}

bool AsyncTransferSlots::append(const std::shared_ptr<AsyncTransfer>& transfer)
{
    const uint32_t n = count_.load(std::memory_order_relaxed);
    if (n >= kCapacity)
        return false;
    // The slot is written before the count is published with release order, so a reader that sees
    // the new count also sees the entry.
    slots_[n] = transfer;
    count_.store(n + 1, std::memory_order_release);
    return true;
}

// ---- AsyncState ----

std::unique_ptr<AsyncState> AsyncState::create(UnitStreamEngine* engine, DriverWorkerThread* controlWorker)
{
    std::unique_ptr<AsyncState> state(new (std::nothrow) AsyncState());
    if (!state)
        return nullptr;
    try
    {
        // Room for four stops, so queuing them normally needs no allocation.
        state->tasks.reserve(4);
    }
    catch (const std::bad_alloc&)
    {
        return nullptr;
    }
    state->engine = engine;
    state->controlWorker = controlWorker;
    return state;
}

AsyncState::~AsyncState()
{
    removeAll();
    tasks.clear(); // a parked abort still waiting is answered {1, 0}
}

// Adds a transfer only at the index its handle expects. The lock keeps two handles from taking the
// same slot.
bool AsyncState::append(AsyncDirection direction, uint32_t expectedIndex,
                        const std::shared_ptr<AsyncTransfer>& transfer)
{
    std::lock_guard lock(listLock);
    AsyncTransferList& target = list(direction);
    const uint32_t n = target.count_.load(std::memory_order_relaxed);
    // If the unit already has two writes, a handle without any expects 0, which is not 2, and is
    // refused; otherwise its indices would differ from the unit's.
    if (n != expectedIndex || n >= AsyncTransferList::kCapacity)
        return false;
    target.slots_[n] = transfer;
    target.count_.store(n + 1, std::memory_order_release);
    return true;
}

// Moves the references out under the lock and removes the transfers after releasing it, because
// removal answers requests and may destroy the transfer, which should not happen with the list
// locked.
void AsyncState::removeAll()
{
    std::array<std::shared_ptr<AsyncTransfer>, AsyncTransferList::kCapacity> taken[2];
    uint32_t counts[2]{};
    {
        std::lock_guard lock(listLock);
        AsyncTransferList* lists[2] = {&writes, &reads};
        for (size_t l = 0; l < 2; ++l)
        {
            counts[l] = lists[l]->count_.load(std::memory_order_relaxed);
            for (uint32_t i = 0; i < counts[l]; ++i)
                taken[l][i] = std::move(lists[l]->slots_[i]);
            lists[l]->count_.store(0, std::memory_order_release);
        }
    }
    for (size_t l = 0; l < 2; ++l)
        for (uint32_t i = counts[l]; i-- > 0;)
        {
            taken[l][i]->remove();
            taken[l][i].reset();
        }
}

// Counts the transfers that end during a stop, and outside one returns at once. The last drain
// finishes the front task and starts the next.
void AsyncState::transferDrained()
{
    if (!stopping.load(std::memory_order_seq_cst))
        return;
    // fetch_add returns the old value, hence the + 1. With two expected, the first drain gives 1
    // and returns, the second gives 2 and goes on.
    if (drained.fetch_add(1, std::memory_order_acq_rel) + 1 < expectedDrains)
        return;
    finishFirstTask(*this);
    runTasks(*this);
}

// ---- the I/O controls ----

NtStatus createAsyncTransfer(DeviceContext& context, AsyncTransferSlots& slots, const RequestPtr& request)
{
    AsyncState* state = context.asyncState.get();
    if (state == nullptr || !context.transport)
        return STATUS_UNSUCCESSFUL;
    const std::span<uint8_t> buffer = request->outputBuffer();
    // The client's buffer must have exactly the size of a transfer, and a handle with all slots
    // taken is refused before anything is made.
    if (buffer.size() != driver_interface::kAsyncTransferBytes || slots.count() >= AsyncTransferSlots::kCapacity)
        return STATUS_UNSUCCESSFUL;
    auto completionQueue = ManualQueue::create();
    auto held = ManualQueue::create();
    if (!completionQueue || !held)
        return STATUS_UNSUCCESSFUL;

    const AsyncDirection direction = slots.direction();
    std::shared_ptr<AsyncTransfer> transfer =
        direction == AsyncDirection::Read
            ? context.transport->createBulkReadTransfer(std::move(completionQueue), buffer, state)
            : context.transport->createBulkWriteTransfer(std::move(completionQueue), buffer, state);
    if (!transfer)
        return STATUS_UNSUCCESSFUL;
    // The create request stays in this queue as long as the transfer exists, which keeps its
    // output buffer available for the copies.
    if (!ntSuccess(held->forward(request)))
        return STATUS_UNSUCCESSFUL;
    transfer->holdCreateRequest(std::move(held));

    // The unit's index for it must be the handle's: one numbering per unit.
    if (!state->append(direction, slots.count(), transfer) || !slots.append(transfer))
    {
        // Found in the held queue, the request is this function's again and the caller can
        // complete it with the error.
        if (transfer->heldCreateRequests()->retrieveFoundRequest(*request))
            return STATUS_UNSUCCESSFUL;
        return STATUS_PENDING; // its sender cancelled it meanwhile; it has ended
    }
    return STATUS_PENDING;
}

// Checks the record, queues the request at its transfer and then starts it. Pending means the
// answer comes through the queue; any other status leaves the request to the caller.
NtStatus startAsyncTransfer(DeviceContext& context, AsyncTransferSlots& slots, const RequestPtr& request)
{
    AsyncState* state = context.asyncState.get();
    if (state == nullptr)
        return STATUS_UNSUCCESSFUL;
    const auto input = request->inputBuffer();
    if (input.size() != sizeof(driver_interface::AsyncRequestRecord) || request->outputBufferLength() != sizeof(driver_interface::CompletionRecord))
        return STATUS_UNSUCCESSFUL;
    driver_interface::AsyncRequestRecord record{};
    std::memcpy(&record, input.data(), sizeof(record));
    // The sign is tested before the cast to unsigned, and the index must also be one this handle
    // has filled.
    if (record.transferIndex < 0 || record.transferIndex >= driver_interface::kAsyncMaxTransfersPerDirection
        || static_cast<uint32_t>(record.transferIndex) >= slots.count())
        return STATUS_INVALID_PARAMETER;
    // More than the transfer's buffer cannot be moved.
    if (record.byteCount > driver_interface::kAsyncTransferBytes)
        return STATUS_INVALID_PARAMETER;

    // Gone when any async handle's cleanup ended the unit's transfers.
    const std::shared_ptr<AsyncTransfer> transfer = slots.at(static_cast<uint32_t>(record.transferIndex));
    if (!transfer || transfer->isRemoved())
        return STATUS_UNSUCCESSFUL;
    ManualQueue& queue = transfer->completionQueue();
    // Queued before the start, because a fast completion looks for its request in this queue.
    if (!ntSuccess(queue.forward(request)))
        return STATUS_UNSUCCESSFUL;
    if (!state->stopping.load(std::memory_order_seq_cst) && !transfer->isRemoved())
    {
        // If the transfer is already busy this sends nothing, and the request stays queued for a
        // later completion.
        transfer->start(record.byteCount);
        return STATUS_PENDING;
    }
    // Stopped or removed meanwhile: take it back, unless another path (the
    // removal, a completion) already answered it.
    if (queue.retrieveFoundRequest(*request))
        return STATUS_UNSUCCESSFUL;
    return STATUS_PENDING;
}

// Parks the abort request and queues a stop for it. The request is answered when that stop ends,
// so the caller gets pending as soon as it is parked.
NtStatus abortAsyncTransfers(DeviceContext& context, const RequestPtr& request)
{
    AsyncState* state = context.asyncState.get();
    DriverWorkerThread* worker = context.controlWorker.get();
    if (state == nullptr || worker == nullptr || request->outputBufferLength() != sizeof(driver_interface::CompletionRecord))
        return STATUS_UNSUCCESSFUL;
    auto parked = ParkedRequest::park(request);
    if (!parked)
        return STATUS_UNSUCCESSFUL;
    bool added = false;
    // The lambda moves the parked request into the task. If the worker did not run it, the request
    // is still held here and is answered as failed below.
    const bool ran = worker->runSynchronously([&] { added = addStopTask(*state, std::move(parked), nullptr); });
    if (!ran && parked)
        parked->answer(driver_interface::CompletionRecord::Failed);
    (void)added; // a task that could not be added answered {1, 0} itself
    return STATUS_PENDING;
}

// Ends the transfers for good: first a bounded stop, then removal, which goes ahead even if some
// did not drain in time. Without a running worker it does nothing.
void endAllAsyncTransfers(DeviceContext& context)
{
    AsyncState* state = context.asyncState.get();
    DriverWorkerThread* worker = context.controlWorker.get();
    if (state == nullptr || worker == nullptr || !worker->isRunning())
        return;
    std::shared_ptr<Event> done;
    const bool drained = stopAndWait(*state, *worker, done);
    if (!drained)
        foundation::getGlobalLogger()->error("driver: asynchronous transfers removed while still out");
    // Done on the worker, where the stop tasks are also run, so removal and task handling do not
    // overlap.
    worker->runSynchronously([state] {
        state->removeAll();
        // A stop whose transfers never came back must not hold up later ones:
        // with the lists empty, every queued stop ends at once.
        while (state->stopping.load())
        {
            finishFirstTask(*state);
            runTasks(*state);
        }
    });
}

// Unlike endAllAsyncTransfers(), this leaves the transfers in their lists, so they can be started
// again afterwards. False means there was no state or running worker, the stop could not be
// queued, or it did not end in time.
bool stopAsyncTransfersAndWait(DeviceContext& context)
{
    AsyncState* state = context.asyncState.get();
    DriverWorkerThread* worker = context.controlWorker.get();
    if (state == nullptr || worker == nullptr || !worker->isRunning())
        return false;
    std::shared_ptr<Event> done;
    return stopAndWait(*state, *worker, done);
}
} // namespace linqora::driver
