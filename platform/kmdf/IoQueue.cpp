/*
 * Holds requests in linked lists and hands them out, one at a time to a handler (sequential) or on
 * demand (manual). forward() links a request and starts dispatchPending(), which presents the head
 * and records it in current. Nothing more is presented until presentationEnded() clears current,
 * once that request is completed or forwarded elsewhere. The list lives in a shared IoQueueState,
 * which can outlast the IoQueue itself. Its mutex guards the list and current, and is not held
 * while handlers or completions run.
 */
#include "platform/kmdf/IoQueue.h"

#include "platform/kmdf/IoQueueState.h"
#include "platform/kmdf/ManualQueue.h"

#include <new>

namespace linqora::kmdf
{
namespace
{
// The sequential queues whose dispatch loop runs on this thread: a request
// completed inside a handler lets that loop present the next one, instead of
// presenting it from deeper down the same stack.
struct DispatchFrame
{
    const IoQueueState* state;
    DispatchFrame* outer;
};
thread_local DispatchFrame* tlsDispatchFrames = nullptr;

bool dispatchingOnThisThread(const IoQueueState* state)
{
    // Searches outer frames too: if a handler of queue A forwards to B, B's loop runs on top of
    // A's, and both are found.
    for (auto* frame = tlsDispatchFrames; frame != nullptr; frame = frame->outer)
        if (frame->state == state)
            return true;
    return false;
}
} // namespace

// Appends at the tail. The caller holds the queue's mutex; membershipMutex_ is taken inside it, so
// code holding membershipMutex_ must not lock a queue.
void IoQueueState::link(Request& request, const std::shared_ptr<IoQueueState>& self)
{
    request.prev_ = tail;
    request.next_ = nullptr;
    if (tail != nullptr)
        tail->next_ = &request;
    else
        head = &request;
    tail = &request;
    ++count;
    request.owner_ = this;
    // The list uses raw pointers, so the request holds a reference to itself while queued.
    request.selfWhileQueued_ = request.shared_from_this();
    std::lock_guard lock(request.membershipMutex_);
    request.queueRef_ = self;
}

// The caller holds the queue's mutex and the request must be in this list. The result may be the
// last reference, so it has to be kept while the request is in use.
RequestPtr IoQueueState::unlink(Request& request)
{
    if (request.prev_ != nullptr)
        request.prev_->next_ = request.next_;
    else
        head = request.next_;
    if (request.next_ != nullptr)
        request.next_->prev_ = request.prev_;
    else
        tail = request.prev_;
    request.prev_ = request.next_ = nullptr;
    request.owner_ = nullptr;
    --count;
    {
        std::lock_guard lock(request.membershipMutex_);
        request.queueRef_.reset();
    }
    return std::move(request.selfWhileQueued_);
}

void IoQueueState::dispatchPending(const std::shared_ptr<IoQueueState>& self)
{
    DispatchFrame frame{self.get(), tlsDispatchFrames};
    // The frame lives on this stack and is taken off again after the loop, so every exit from the
    // loop must be a break, not a return.
    tlsDispatchFrames = &frame;
    for (;;)
    {
        RequestPtr request;
        IoQueue* queue = nullptr;
        {
            std::lock_guard lock(self->mutex);
            // Stops when the queue object is gone, a request is still presented or nothing waits.
            if (self->queue == nullptr || self->current != nullptr || self->head == nullptr)
                break;
            request = self->unlink(*self->head);
            self->current = request.get();
            queue = self->queue;
        }
        {
            std::lock_guard lock(request->membershipMutex_);
            // Set before the handler runs, so that a forward() inside the handler can find the
            // queue whose presentation it ends.
            request->presentedBy_ = self;
        }
        if (self->handler)
            self->handler(*queue, request, request->outputBufferLength(), request->inputBufferLength(),
                          request->ioControlCode());
        else
            request->complete(STATUS_INVALID_DEVICE_REQUEST);

        std::lock_guard lock(self->mutex);
        // If the handler completed the request, current has changed and the loop goes on. The
        // local reference keeps the address from being reused, so the comparison holds.
        if (self->current == request.get())
            break; // still outstanding: its completion or forward presents the next
    }
    tlsDispatchFrames = frame.outer;
}

void IoQueueState::presentationEnded(const std::shared_ptr<IoQueueState>& self, const Request* request)
{
    {
        std::lock_guard lock(self->mutex);
        // Ignores a request that is not the one being presented, so current is cleared only by its
        // own request.
        if (self->current != request)
            return;
        self->current = nullptr;
    }
    // A loop already on this thread picks up the next request when the handler returns. On another
    // thread there is none, so dispatching starts here.
    if (!dispatchingOnThisThread(self.get()))
        dispatchPending(self);
}

IoQueue::IoQueue(DispatchType type, DeviceControlHandler handler) : state_(std::make_shared<IoQueueState>())
{
    state_->type = type;
    state_->handler = std::move(handler);
    state_->queue = this;
}

IoQueue::~IoQueue()
{
    {
        std::lock_guard lock(state_->mutex);
        // Stops further presentation: a dispatch loop on another thread ends when it next checks.
        state_->queue = nullptr;
    }
    for (;;)
    {
        RequestPtr request;
        {
            std::lock_guard lock(state_->mutex);
            if (state_->head == nullptr)
                break;
            request = state_->unlink(*state_->head);
        }
        // Requests are unlinked one by one and completed without the lock, so a completion handler
        // can use the queue state without deadlock.
        request->complete(STATUS_CANCELLED);
    }
}

std::unique_ptr<IoQueue> IoQueue::createSequential(DeviceControlHandler handler)
{
    try
    {
        return std::unique_ptr<IoQueue>(new IoQueue(DispatchType::Sequential, std::move(handler)));
    }
    catch (const std::bad_alloc&)
    {
        return nullptr;
    }
}

IoQueue::DispatchType IoQueue::dispatchType() const { return state_->type; }

NtStatus IoQueue::forward(const RequestPtr& request)
{
    if (!request)
        return STATUS_INVALID_PARAMETER;
    if (request->isCompleted() || request->isQueued())
        return STATUS_INVALID_DEVICE_REQUEST;

    std::shared_ptr<IoQueueState> presenter;
    {
        std::lock_guard lock(request->membershipMutex_);
        presenter = request->presentedBy_.lock();
        // Cleared before linking, because a dispatch on another thread may set it anew as soon as
        // the request is in the list.
        request->presentedBy_.reset();
    }
    {
        std::lock_guard lock(state_->mutex);
        state_->link(*request, state_);
    }
    // A cancel that ran before the link saw no queue; take the request out here.
    if (request->isCancelled())
    {
        RequestPtr self;
        {
            std::lock_guard lock(state_->mutex);
            // The request may have been presented or taken out between the two locks; only the
            // side that unlinks it here completes it.
            if (request->owner_ == state_.get())
                self = state_->unlink(*request);
        }
        if (self)
            self->complete(STATUS_CANCELLED);
    }
    // Forwarding ends the request's turn in the queue that presented it, which may then present
    // its next one.
    if (presenter)
        IoQueueState::presentationEnded(presenter, request.get());
    if (state_->type == DispatchType::Sequential)
        IoQueueState::dispatchPending(state_);
    return STATUS_SUCCESS;
}

size_t IoQueue::size() const
{
    std::lock_guard lock(state_->mutex);
    return state_->count;
}

// The handler is empty because forward() does not dispatch on manual queues; requests wait until
// retrieved.
ManualQueue::ManualQueue() : IoQueue(DispatchType::Manual, {}) {}

std::unique_ptr<ManualQueue> ManualQueue::create()
{
    try
    {
        return std::unique_ptr<ManualQueue>(new ManualQueue());
    }
    catch (const std::bad_alloc&)
    {
        return nullptr;
    }
}

RequestPtr ManualQueue::retrieveNextRequest()
{
    std::lock_guard lock(state_->mutex);
    if (state_->head == nullptr)
        return nullptr;
    return state_->unlink(*state_->head);
}

RequestPtr ManualQueue::retrieveFoundRequest(const Request& request)
{
    std::lock_guard lock(state_->mutex);
    // Checked under the lock, so a request that was retrieved or cancelled in the meantime gives
    // null.
    if (request.owner_ != state_.get())
        return nullptr;
    return state_->unlink(const_cast<Request&>(request));
}
} // namespace linqora::kmdf
