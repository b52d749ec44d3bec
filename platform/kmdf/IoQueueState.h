#pragma once

// Internal to the framework stand-in: the shared state behind an IoQueue.
// Requests refer to it weakly, so a cancel racing with the queue's
// destruction finds either a live queue or none.

#include "platform/kmdf/IoQueue.h"
#include "platform/kmdf/PriorityInheritanceMutex.h"

#include <mutex>

namespace linqora::kmdf
{
struct IoQueueState
{
    IoQueue::DispatchType type = IoQueue::DispatchType::Manual;
    IoQueue::DeviceControlHandler handler;
    IoQueue* queue = nullptr; // null once the queue is being destroyed

    PriorityInheritanceMutex mutex; // the streaming path retrieves from queues that clients forward into
    Request* head = nullptr;
    Request* tail = nullptr;
    size_t count = 0;
    Request* current = nullptr; // presented by a sequential queue, not yet done

    // Under mutex.
    void link(Request& request, const std::shared_ptr<IoQueueState>& self);
    RequestPtr unlink(Request& request);

    // Presents waiting requests while none is outstanding (sequential only).
    static void dispatchPending(const std::shared_ptr<IoQueueState>& self);
    // The presented request was completed or forwarded.
    static void presentationEnded(const std::shared_ptr<IoQueueState>& self, const Request* request);
};
} // namespace linqora::kmdf
