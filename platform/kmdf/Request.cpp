/*
 * Carries a request from creation through completion, cancellation and reuse. One atomic exchange
 * claims the completion, so of several racing callers a single one records the result, runs the
 * handler and tells the presenting queue. Queue membership spans two locks, taken here one after
 * the other and not nested: membershipMutex_ guards the weak link to the queue, and the queue's
 * own mutex guards the linking itself.
 */
#include "platform/kmdf/Request.h"

#include "foundation/VostrelLogger.h"
#include "platform/kmdf/IoQueueState.h"

#include <algorithm>
#include <new>

namespace linqora::kmdf
{
Request::Request(Parameters&& parameters)
    : type_(parameters.type),
      ioControlCode_(parameters.ioControlCode),
      input_(std::move(parameters.input)),
      keepAlive_(std::move(parameters.mappedOutputKeepAlive)),
      fileObject_(std::move(parameters.fileObject)),
      onCompleted_(std::move(parameters.onCompleted))
{
    // An empty mapping selects the owned buffer, whatever its length; mapped memory is used as it
    // stands, without zeroing.
    if (!parameters.mappedOutput.empty())
    {
        output_ = parameters.mappedOutput;
        mappedOutput_ = true;
    }
    else
    {
        ownOutput_.assign(parameters.outputLength, 0);
        output_ = std::span<uint8_t>(ownOutput_.data(), ownOutput_.size());
    }
}

Request::~Request() = default;

RequestPtr Request::create(Parameters parameters)
{
    try
    {
        return RequestPtr(new Request(std::move(parameters)));
    }
    catch (const std::bad_alloc&)
    {
        return nullptr;
    }
}

RequestPtr Request::createDeviceControl(std::shared_ptr<FileObject> fileObject, uint32_t ioControlCode,
                                        std::vector<uint8_t> input, size_t outputLength,
                                        CompletionHandler onCompleted)
{
    Parameters parameters;
    parameters.type = RequestType::DeviceControl;
    parameters.ioControlCode = ioControlCode;
    parameters.input = std::move(input);
    parameters.outputLength = outputLength;
    parameters.fileObject = std::move(fileObject);
    parameters.onCompleted = std::move(onCompleted);
    return create(std::move(parameters));
}

NtStatus Request::retrieveInputBuffer(size_t minimumLength, std::span<const uint8_t>& buffer) const
{
    // An empty buffer counts as too small even when minimumLength is 0.
    if (input_.empty() || input_.size() < minimumLength)
    {
        buffer = {};
        return STATUS_BUFFER_TOO_SMALL;
    }
    buffer = inputBuffer();
    return STATUS_SUCCESS;
}

NtStatus Request::retrieveOutputBuffer(size_t minimumLength, std::span<uint8_t>& buffer) const
{
    if (output_.empty() || output_.size() < minimumLength)
    {
        buffer = {};
        return STATUS_BUFFER_TOO_SMALL;
    }
    buffer = output_;
    return STATUS_SUCCESS;
}

void Request::complete(NtStatus status, size_t information, int priorityBoost)
{
    if (isQueued())
    {
        foundation::getGlobalLogger()->error("kmdf: request 0x{:X} completed while waiting in a queue; ignored", ioControlCode_);
        return;
    }
    bool expected = false;
    if (!completed_.compare_exchange_strong(expected, true, std::memory_order_acq_rel))
    {
        foundation::getGlobalLogger()->error("kmdf: request 0x{:X} completed twice; ignored", ioControlCode_);
        return;
    }
    status_ = status;
    // Limits a device control's count to its output: 40 reported for a 16-byte buffer becomes 16.
    // A Create request keeps the value as given.
    information_ = information > output_.size() && type_ == RequestType::DeviceControl ? output_.size() : information;
    priorityBoost_ = priorityBoost;

    std::shared_ptr<IoQueueState> presenter;
    {
        std::lock_guard lock(membershipMutex_);
        // Taking a shared reference keeps the queue state alive past the handler; if the state is
        // already gone, nobody is told.
        presenter = presentedBy_.lock();
        presentedBy_.reset();
        queueRef_.reset();
    }
    if (onCompleted_)
        onCompleted_(*this);
    // Comes after the handler, so the presenting queue learns of the end only once the handler has
    // returned.
    if (presenter)
        IoQueueState::presentationEnded(presenter, this);
    completionOver_.store(true, std::memory_order_release);
}

bool Request::reuse(const RequestPtr& request, std::span<const uint8_t> input)
{
    // The completing thread may still be inside complete() after the handler
    // let the sender know; a request used again before that would be taken
    // for the one it ends.
    if (!request || request.use_count() != 1 || !request->completionOver_.load(std::memory_order_acquire))
        return false;
    Request& r = *request;
    // Compared with capacity, not size, so the assign below cannot reallocate; a longer input is
    // refused before anything has changed.
    if (input.size() > r.input_.capacity())
        return false;
    r.input_.assign(input.begin(), input.end());
    if (!r.mappedOutput_)
        std::fill(r.ownOutput_.begin(), r.ownOutput_.end(), uint8_t{0});
    r.status_ = STATUS_PENDING;
    r.information_ = 0;
    r.priorityBoost_ = 0;
    r.cancelled_.store(false, std::memory_order_relaxed);
    r.completionOver_.store(false, std::memory_order_relaxed);
    // Stored last with release order, so a thread that reads this false with acquire also sees the
    // fields reset above.
    r.completed_.store(false, std::memory_order_release);
    return true;
}

void Request::cancel()
{
    // Set before the queue is looked up, so a cancel that finds no queue still leaves its mark on
    // the request.
    cancelled_.store(true, std::memory_order_seq_cst);
    std::shared_ptr<IoQueueState> queue;
    {
        std::lock_guard lock(membershipMutex_);
        queue = queueRef_.lock();
    }
    if (!queue)
        return;
    RequestPtr self;
    {
        std::lock_guard lock(queue->mutex);
        // The request may have left the queue between the two locks; checking again under the
        // queue's mutex lets either this cancel or a retrieving path have it, not both.
        if (owner_ == queue.get())
            self = queue->unlink(*this);
    }
    // Must run after the queue's mutex is released, because complete() can take that mutex again
    // through isQueued().
    if (self)
        self->complete(STATUS_CANCELLED);
}

bool Request::isQueued() const
{
    std::shared_ptr<IoQueueState> queue;
    {
        std::lock_guard lock(membershipMutex_);
        queue = queueRef_.lock();
    }
    if (!queue)
        return false;
    // The weak link only tells which queue to ask; owner_, read under that queue's mutex, decides.
    std::lock_guard lock(queue->mutex);
    return owner_ == queue.get();
}
} // namespace linqora::kmdf
