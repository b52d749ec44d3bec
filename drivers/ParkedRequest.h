#pragma once

// Requests that end later with a CompletionRecord: the answer itself, and a
// request parked alone in a private queue until its work is done (an audio
// stop, a stream-settings change, an abort of the asynchronous transfers).

#include "drivers/DriverAudioBuffer.h"
#include "platform/kmdf/ManualQueue.h"
#include "platform/kmdf/Request.h"

#include <cstdint>
#include <memory>

namespace linqora::driver
{
// Normal answers wake the waiting client with this boost; answers written
// because a holder went away carry none.
inline constexpr int kCompletionRecordPriorityBoost = 16;

// Success with 16 bytes and {status, value}; STATUS_UNSUCCESSFUL instead when
// the request's output is not exactly 16 bytes. Bytes 4..7 are not written.
void answerWithCompletionRecord(const linqora::kmdf::RequestPtr& request, uint32_t status, uint64_t value = 0,
                                int priorityBoost = kCompletionRecordPriorityBoost);

class ParkedRequest
{
public:
    // Parks the request in a new private queue. Null, with the request left
    // to the caller, when the queue cannot be made or the forward fails.
    static std::unique_ptr<ParkedRequest> park(const linqora::kmdf::RequestPtr& request);

    // A request still waiting is answered {1, 0} without a boost.
    ~ParkedRequest();
    ParkedRequest(const ParkedRequest&) = delete;
    ParkedRequest& operator=(const ParkedRequest&) = delete;

    // Answers the parked request once; false when it no longer waits (its
    // sender cancelled it, or it was answered already).
    bool answer(uint32_t status, uint64_t value = 0);

    // Takes the request back out unanswered (null when it no longer waits).
    linqora::kmdf::RequestPtr takeBack();

private:
    explicit ParkedRequest(std::unique_ptr<linqora::kmdf::ManualQueue> queue) : queue_(std::move(queue)) {}
    std::unique_ptr<linqora::kmdf::ManualQueue> queue_;
};
} // namespace linqora::driver
