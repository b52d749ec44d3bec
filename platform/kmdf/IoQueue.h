#pragma once

// IoQueue: where requests wait and from where they are presented.
//
//  - A sequential queue (IoQueue::createSequential) presents its requests to
//    its device-control handler one at a time, in arrival order: the next one
//    is presented only once the previous one has been completed or forwarded
//    to another queue. The handler runs on the thread that forwarded the
//    request, or on the thread that ended the previous one.
//  - A manual queue (ManualQueue.h) presents nothing: requests wait until the
//    driver takes them out.
//  - forward() moves a request that the driver owns (presented to it, or taken
//    out of a queue) into this queue. A request already cancelled by its sender
//    is completed with STATUS_CANCELLED instead (forward still succeeds, as the
//    framework's forward does); a request cancelled while it waits is taken
//    out and completed with STATUS_CANCELLED.
//  - Destroying a queue completes every request still waiting in it with
//    STATUS_CANCELLED (for out-direct requests this releases the sender's
//    mapped buffer). Driver code that owes another answer takes its requests
//    out before it destroys the queue.
//  - Thread safety: every operation may be called from any thread; each queue
//    has its own short lock, never held while a handler or a completion runs.

#include "platform/kmdf/Request.h"

#include <functional>
#include <memory>

namespace linqora::kmdf
{
class IoQueue
{
public:
    enum class DispatchType
    {
        Sequential,
        Manual
    };

    using DeviceControlHandler = std::function<void(IoQueue& queue, const RequestPtr& request, size_t outputBufferLength,
                                                    size_t inputBufferLength, uint32_t ioControlCode)>;

    // Null when it cannot be made.
    static std::unique_ptr<IoQueue> createSequential(DeviceControlHandler handler);

    virtual ~IoQueue();
    IoQueue(const IoQueue&) = delete;
    IoQueue& operator=(const IoQueue&) = delete;

    DispatchType dispatchType() const;

    // STATUS_SUCCESS, or STATUS_INVALID_DEVICE_REQUEST for a request that is
    // already waiting in a queue or already completed.
    NtStatus forward(const RequestPtr& request);

    // Requests waiting (not counting the one presented by a sequential queue).
    size_t size() const;

protected:
    IoQueue(DispatchType type, DeviceControlHandler handler);

    std::shared_ptr<IoQueueState> state_;
};
} // namespace linqora::kmdf
