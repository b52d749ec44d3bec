#pragma once

// ManualQueue: a queue in which requests wait until the driver takes them out
// (the pending callback requests of an audio buffer, the held buffer-creation
// request, the parked answer of a stop or a settings change, a USB message
// subscriber's armed requests).
//
//    auto queue = ManualQueue::create();          // null when it cannot be made
//    queue->forward(request);                     // the request now waits; the
//                                                 // dispatch returns STATUS_PENDING
//    if (auto oldest = queue->retrieveNextRequest())   // oldest first, or null
//        oldest->complete(STATUS_SUCCESS, 16, 16);
//    if (auto same = queue->retrieveFoundRequest(*request))  // take one given
//        same->complete(STATUS_UNSUCCESSFUL);     // request back, if still there
//    queue.reset();                               // what still waits completes
//                                                 // with STATUS_CANCELLED
//
// A request cancelled by its sender while it waits leaves the queue and is
// completed with STATUS_CANCELLED. Retrieving neither allocates nor waits
// (one short lock per queue), so the streaming path may use it.

#include "platform/kmdf/IoQueue.h"

#include <memory>

namespace linqora::kmdf
{
class ManualQueue : public IoQueue
{
public:
    static std::unique_ptr<ManualQueue> create();

    // The oldest waiting request, taken out of the queue; null when empty.
    RequestPtr retrieveNextRequest();

    // Takes the given request out if it still waits in this queue; null when
    // another path has already taken it.
    RequestPtr retrieveFoundRequest(const Request& request);

private:
    ManualQueue();
};
} // namespace linqora::kmdf
