#pragma once

// Typed reads of a unit's records: requestRead issues one request through the
// worker and answers its future; readFromMachineAndWait is the body of every
// update job, which waits for the record while watching the job's stop flag
// and hands the record to the job owner's client; postReadJob posts such a
// job.

#include "editor/core/LqAsyncDataWorker.h"
#include "editor/core/link/JobExecutor.h"

#include "foundation/VostrelLogger.h"

#include <juce_core/juce_core.h>

#include <array>
#include <chrono>
#include <exception>
#include <functional>
#include <future>
#include <memory>
#include <string>

namespace linqora::editor_core
{
template <typename T>
using ReadResult = typename LqAsyncDataWorker::ReadRequest<T>::Result;

template <typename T>
using ReadClient = std::function<void(typename ReadResultTraits<T>::ClientValue)>;

// Never blocks beyond the worker's queue lock. The request goes out under
// the given type, for a record that answers more than one kind of request.
template <typename T>
std::future<ReadResult<T>> requestRead(uint8_t type, LqAsyncDataWorker& worker, uint32_t index,
                                       std::array<uint32_t, 2> requestWords)
{
    auto request = std::make_shared<LqAsyncDataWorker::ReadRequest<T>>(type, index, requestWords);
    auto future = request->getFuture();
    worker.enqueueRequest(std::move(request));
    return future;
}

// Under the record's own type.
template <typename T>
std::future<ReadResult<T>> requestRead(LqAsyncDataWorker& worker, uint32_t index,
                                       std::array<uint32_t, 2> requestWords)
{
    return requestRead<T>(ReadResultTraits<T>::kObjectType, worker, index, requestWords);
}

// How long the waiting side waits for a request before it looks at its
// job's stop flag again.
inline constexpr std::chrono::milliseconds kReadWaitStep{1000};

// The waiting side of one read already enqueued: waits for its future while
// watching the job's stop flag, and hands a record to the client.
template <typename T>
juce::ThreadPoolJob::JobStatus awaitRead(std::future<ReadResult<T>> future, juce::ThreadPoolJob& job,
                                         const ReadClient<T>& client, const std::function<void()>& failureCallback,
                                         std::chrono::milliseconds waitStep = kReadWaitStep)
{
    using Traits = ReadResultTraits<T>;
    while (future.wait_for(waitStep) != std::future_status::ready)
        if (job.shouldExit())
            return juce::ThreadPoolJob::jobHasFinished;
    if (job.shouldExit())
        return juce::ThreadPoolJob::jobHasFinished;

    try
    {
        auto result = future.get();
        if (result.index() == 1)
        {
            auto& value = std::get<1>(result);
            if (Traits::isRecord(value) && client)
                client(Traits::forClient(std::move(value)));
            return juce::ThreadPoolJob::jobHasFinished;
        }
        if (std::get<0>(result).status == LqAsyncDataWorker::RequestResponse::kFinishedWithoutData)
            return juce::ThreadPoolJob::jobNeedsRunningAgain;
        return juce::ThreadPoolJob::jobHasFinished;
    }
    catch (const std::exception& e)
    {
        foundation::getGlobalLogger()->error("Error: {}", e.what());
    }
    catch (...)
    {
        foundation::getGlobalLogger()->error("Unexpected exception!");
    }
    if (failureCallback)
        failureCallback();
    return juce::ThreadPoolJob::jobHasFinished;
}

// The request goes out under the given type (see requestRead).
template <typename T>
juce::ThreadPoolJob::JobStatus readFromMachineAndWait(uint8_t type, juce::ThreadPoolJob& job,
                                                      LqAsyncDataWorker& worker, uint32_t index,
                                                      std::array<uint32_t, 2> requestWords,
                                                      const ReadClient<T>& client,
                                                      std::function<void()> failureCallback,
                                                      std::chrono::milliseconds waitStep = kReadWaitStep)
{
    return awaitRead<T>(requestRead<T>(type, worker, index, requestWords), job, client, failureCallback, waitStep);
}

// Under the record's own type.
template <typename T>
juce::ThreadPoolJob::JobStatus readFromMachineAndWait(juce::ThreadPoolJob& job, LqAsyncDataWorker& worker,
                                                      uint32_t index, std::array<uint32_t, 2> requestWords,
                                                      const ReadClient<T>& client,
                                                      std::function<void()> failureCallback,
                                                      std::chrono::milliseconds waitStep = kReadWaitStep)
{
    return readFromMachineAndWait<T>(ReadResultTraits<T>::kObjectType, job, worker, index, requestWords, client,
                                     std::move(failureCallback), waitStep);
}

// Posts one named update job (never merged with another of its name) whose
// body is readFromMachineAndWait: a job the executor refuses is dropped, and
// false says so. The worker outlives the executor's jobs.
// The request goes out under the given type (see requestRead).
template <typename T>
bool postReadJob(uint8_t type, editor_link::JobExecutor& executor, LqAsyncDataWorker& worker,
                 const std::string& name, uint32_t index, std::array<uint32_t, 2> requestWords, ReadClient<T> client,
                 std::function<void()> failureCallback = {})
{
    return executor.addJob(name, [type, &worker, index, requestWords, client = std::move(client),
                                  failure = std::move(failureCallback)](juce::ThreadPoolJob* job) {
        return readFromMachineAndWait<T>(type, *job, worker, index, requestWords, client, failure);
    });
}

// Under the record's own type.
template <typename T>
bool postReadJob(editor_link::JobExecutor& executor, LqAsyncDataWorker& worker, const std::string& name,
                 uint32_t index, std::array<uint32_t, 2> requestWords, ReadClient<T> client,
                 std::function<void()> failureCallback = {})
{
    return postReadJob<T>(ReadResultTraits<T>::kObjectType, executor, worker, name, index, requestWords,
                          std::move(client), std::move(failureCallback));
}
} // namespace linqora::editor_core
