// The audio handle's codes and the stream-settings change. Starting and
// stopping a client is work for the unit's audio worker: the dispatch posts
// it and goes on (a stop answers its parked request once the worker has taken
// the client out); a settings change runs there while the dispatch waits.
#include "drivers/IoctlCodes.h"
#include "drivers/IoctlHandlers.h"
#include "drivers/StreamTransfers.h"
#include "foundation/VostrelLogger.h"
#include "platform/kmdf/SystemThread.h"

#include <cstring>
#include <memory>
#include <mutex>
#include <new>

namespace linqora::driver
{
using namespace linqora::kmdf;

namespace
{
constexpr int kClientAudioThreadPriority = 31;

bool audioWorkerRuns(const DeviceContext& context)
{
    return context.prepared && context.engine && context.audioWorker && context.audioWorker->isRunning();
}

struct StartWork
{
    UnitStreamEngine* engine;
    AudioClientContext* client;
    uint32_t periodFrames;
};

void runStart(void* argument)
{
    std::unique_ptr<StartWork> work(static_cast<StartWork*>(argument));
    AudioClientContext& client = *work->client;
    // A second start of a running client changes its period and starts it
    // afresh, without putting it into the running list twice.
    if (client.started.load(std::memory_order_acquire) != 0)
    {
        stopClient(*work->engine, *client.state);
        client.started.store(0, std::memory_order_release);
    }
    client.state->setPeriodFrames(work->periodFrames);
    if (startClient(*work->engine, *client.state))
        client.started.store(1, std::memory_order_release);
    else
        foundation::getGlobalLogger()->error("driver: an audio client could not be started");
    client.startsPending.fetch_sub(1, std::memory_order_acq_rel);
}

struct StopWork
{
    UnitStreamEngine* engine;
    AudioClientContext* client;
    std::unique_ptr<ParkedRequest> parked;
};

void runStop(void* argument)
{
    std::unique_ptr<StopWork> work(static_cast<StopWork*>(argument));
    AudioClientContext& client = *work->client;
    if (client.started.load(std::memory_order_acquire) != 0)
    {
        stopClient(*work->engine, *client.state);
        client.started.store(0, std::memory_order_release);
    }
    work->parked->answer(driver_interface::CompletionRecord::Success);
}

bool isAligned(const void* p, size_t alignment) { return reinterpret_cast<uintptr_t>(p) % alignment == 0; }
} // namespace

IoctlResult audioStart(DeviceContext& context, AudioClientContext& audio, const RequestPtr& request)
{
    driver_interface::AudioStartRecord record{};
    std::memcpy(&record, request->inputBuffer().data(), sizeof(record));
    auto logger = foundation::getGlobalLogger();

    if (record.audioThreadId != 0)
    {
        ThreadDirectory& threads = threadDirectory();
        if (!threads.exists(record.audioThreadId))
        {
            logger->error("driver: audio start names thread {}, which does not exist", record.audioThreadId);
            return IoctlResult::failure();
        }
        threads.setPriority(record.audioThreadId, kClientAudioThreadPriority);
    }
    if (!driver_interface::isValidAudioBufferFrames(record.bufferFrames))
    {
        logger->error("driver: audio start with {} frames refused (32 to 512, in steps of 32)", record.bufferFrames);
        return IoctlResult::failure();
    }
    if (!audioWorkerRuns(context))
        return IoctlResult::failure();

    // The client waits for its buffers after a successful start; a start that
    // cannot reach the worker fails here instead of leaving it waiting.
    std::unique_ptr<StartWork> work(new (std::nothrow) StartWork{context.engine.get(), &audio, record.bufferFrames});
    if (!work)
        return IoctlResult::failure();
    audio.startsPending.fetch_add(1, std::memory_order_acq_rel);
    if (!context.audioWorker->post(&runStart, work.get()))
    {
        audio.startsPending.fetch_sub(1, std::memory_order_acq_rel);
        logger->error("driver: the audio start could not be queued");
        return IoctlResult::failure();
    }
    work.release();
    return IoctlResult::success();
}

IoctlResult audioStop(DeviceContext& context, AudioClientContext& audio, const RequestPtr& request)
{
    auto parked = ParkedRequest::park(request);
    if (!parked)
        return IoctlResult::failure();
    if (!audioWorkerRuns(context))
    {
        parked->answer(driver_interface::CompletionRecord::Failed);
        return IoctlResult::pending();
    }
    std::unique_ptr<StopWork> work(new (std::nothrow) StopWork{context.engine.get(), &audio, nullptr});
    if (!work)
    {
        parked->answer(driver_interface::CompletionRecord::Failed);
        return IoctlResult::pending();
    }
    work->parked = std::move(parked);
    if (!context.audioWorker->post(&runStop, work.get()))
    {
        work->parked->answer(driver_interface::CompletionRecord::Failed);
        return IoctlResult::pending();
    }
    work.release();
    return IoctlResult::pending();
}

IoctlResult audioCreateBuffer(DeviceContext& context, AudioClientContext& audio, const RequestPtr& request)
{
    if (!context.stateLock)
        return IoctlResult::failure();
    std::lock_guard lock(*context.stateLock);
    // Buffers are added only while the worker does not use the client's list.
    if (audio.isRunningOrStarting() || audio.state->bufferCount() >= AudioClientState::kMaxBuffers)
        return IoctlResult::failure();
    auto output = request->outputBuffer();
    if (!isAligned(output.data(), alignof(driver_interface::DriverAudioBuffer)))
        return IoctlResult::failure();
    auto callbackQueue = ManualQueue::create();
    auto heldQueue = ManualQueue::create();
    if (!callbackQueue || !heldQueue)
        return IoctlResult::failure();

    ManualQueue* callbacks = callbackQueue.get();
    ManualQueue* held = heldQueue.get();
    if (!ntSuccess(held->forward(request)))
        return IoctlResult::failure();
    const auto index = audio.state->addBuffer(std::move(callbackQueue), std::move(heldQueue),
                                              reinterpret_cast<driver_interface::DriverAudioBuffer*>(output.data()));
    if (!index)
    {
        // Checked above; the queues stayed here, so the request comes back out.
        if (auto back = held->retrieveFoundRequest(*request))
            back->complete(STATUS_UNSUCCESSFUL);
        return IoctlResult::pending();
    }
    audio.bufferRequests[*index] = request;
    audio.callbackQueues.append(callbacks);
    return IoctlResult::pending();
}

IoctlResult audioGetStatistics(DeviceContext& context, AudioClientContext& audio, const RequestPtr& request)
{
    if (!context.engine)
        return IoctlResult::failure();
    const driver_interface::AudioStatisticsRecord record = readAudioStatistics(*context.engine, *audio.state);
    auto output = request->outputBuffer();
    // Bytes 4..7 are not part of the answer.
    std::memcpy(output.data(), &record.missedBuffers, sizeof(record.missedBuffers));
    std::memcpy(output.data() + offsetof(driver_interface::AudioStatisticsRecord, skippedBuffers), &record.skippedBuffers,
                sizeof(record) - offsetof(driver_interface::AudioStatisticsRecord, skippedBuffers));
    return IoctlResult::success(sizeof(record));
}

IoctlResult setStreamSettings(DeviceContext& context, const RequestPtr& request)
{
    driver_interface::StreamSettingsRecord record{};
    std::memcpy(&record, request->inputBuffer().data(), sizeof(record));
    StreamSettings settings;
    std::memcpy(settings.inChannelMap.data(), record.inputChannelMap, settings.inChannelMap.size());
    std::memcpy(settings.outChannelMap.data(), record.outputChannelMap, settings.outChannelMap.size());
    settings.inBitDepth = record.inputBitDepth;
    settings.outBitDepth = record.outputBitDepth;
    settings.inChannelMap = pairChannelMap(settings.inChannelMap);
    settings.outChannelMap = pairChannelMap(settings.outChannelMap);

    auto parked = ParkedRequest::park(request);
    if (!parked)
        return IoctlResult::failure();
    if (!audioWorkerRuns(context))
    {
        parked->answer(driver_interface::CompletionRecord::Failed);
        return IoctlResult::pending();
    }
    // The change and the tasks it starts at once run while the dispatch
    // waits, so no other control request sees the stream half changed.
    UnitStreamEngine& engine = *context.engine;
    const bool ran = context.audioWorker->runSynchronously(
        [&] { addStreamSettingsChange(engine, settings, std::move(parked)); });
    if (!ran && parked)
        parked->answer(driver_interface::CompletionRecord::Failed);
    return IoctlResult::pending();
}
} // namespace linqora::driver
