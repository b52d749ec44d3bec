/*
 * Completes requests with a status and value record, either at once or after they have waited in a
 * private queue. park forwards a request into that queue; answer, takeBack and the destructor all
 * pull from it, so whichever comes first gets the request and the others find nothing.
 */
#include "drivers/ParkedRequest.h"

#include <cstring>
#include <new>

namespace linqora::driver
{
using namespace linqora::kmdf;

void answerWithCompletionRecord(const RequestPtr& request, uint32_t status, uint64_t value, int priorityBoost)
{
    auto output = request->outputBuffer();
    if (output.size() != sizeof(driver_interface::CompletionRecord))
    {
        // This ends the request too, so answer still returns true after a size mismatch.
        request->complete(STATUS_UNSUCCESSFUL, 0, priorityBoost);
        return;
    }
    std::memcpy(output.data() + offsetof(driver_interface::CompletionRecord, status), &status, sizeof(status));
    std::memcpy(output.data() + offsetof(driver_interface::CompletionRecord, value), &value, sizeof(value));
    request->complete(STATUS_SUCCESS, sizeof(driver_interface::CompletionRecord), priorityBoost);
}

std::unique_ptr<ParkedRequest> ParkedRequest::park(const RequestPtr& request)
{
    auto queue = ManualQueue::create();
    if (!queue)
        return nullptr;
    std::unique_ptr<ParkedRequest> parked(new (std::nothrow) ParkedRequest(std::move(queue)));
    // A failed forward leaves the new queue empty, so the destructor run by this return does not
    // answer the caller's request.
    if (!parked || !ntSuccess(parked->queue_->forward(request)))
        return nullptr;
    return parked;
}

ParkedRequest::~ParkedRequest()
{
    while (auto request = queue_->retrieveNextRequest())
        answerWithCompletionRecord(request, driver_interface::CompletionRecord::Failed, 0, 0);
}

bool ParkedRequest::answer(uint32_t status, uint64_t value)
{
    auto request = queue_->retrieveNextRequest();
    if (!request)
        return false;
    answerWithCompletionRecord(request, status, value);
    return true;
}

RequestPtr ParkedRequest::takeBack() { return queue_->retrieveNextRequest(); }
} // namespace linqora::driver
