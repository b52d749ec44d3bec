#include "drivers/StreamTransfers.h"

#include "drivers/DriverWorkerThread.h"
#include "drivers/StreamPipeline.h"
#include "drivers/UnitStreamEngine.h"
#include "drivers/UsbTransport.h"
#include "foundation/ProductTypes.h"
#include "foundation/VostrelLogger.h"
#include "platform/kmdf/Clock.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <mutex>
#include <new>

namespace linqora::driver
{
using namespace linqora;
using namespace linqora::kmdf;
using namespace std::chrono_literals;

namespace
{
constexpr uint32_t kInputTransfers = 200;
constexpr uint32_t kOutputTransfersPerInFlight = 4;
// The output rings hold 32 transfers: 4 × (in flight + prepared) must fit.
constexpr uint32_t kMaxOutputTransfers = decltype(UnitStreamEngine::idleOutput)::kUsable;
constexpr auto kDrainPoll = 1ms;
// A bus that never answers a cancel must not keep the worker for ever.
constexpr auto kDrainLimit = 2s;

void count(UnitStreamEngine& engine, StreamStatistic which, uint64_t n = 1)
{
    std::atomic_ref<uint64_t>(engine.statistics[static_cast<size_t>(which)]).fetch_add(n, std::memory_order_relaxed);
}

void clearStatistics(UnitStreamEngine& engine)
{
    for (auto& value : engine.statistics)
        std::atomic_ref<uint64_t>(value).store(0, std::memory_order_relaxed);
}

uint32_t outputTransferFrames(const UnitStreamEngine& engine)
{
    return framesPerPacket(engine, StreamDirection::Output) * engine.outPacketsPerTransfer;
}

uint32_t preparedOutputTransfers(const UnitStreamEngine& engine)
{
    const uint32_t ringRoom = kMaxOutputTransfers / kOutputTransfersPerInFlight;
    return std::min(engine.initialPrepareCount, ringRoom > engine.numTransfers ? ringRoom - engine.numTransfers : 0);
}

// Back into circulation: a free input transfer or an idle output transfer.
// Not while the stream stops (its rings are being emptied).
void returnToRing(UnitStreamEngine& engine, StreamTransfer& transfer)
{
    if (transfer.isInput())
    {
        std::lock_guard lock(engine.inputLock);
        if (!transfer.isStopping())
            engine.freeInput.push(&transfer);
    }
    else
    {
        std::lock_guard lock(engine.outputLock);
        if (!transfer.isStopping())
            engine.idleOutput.push(&transfer);
    }
}

// Sends a transfer that already sits in its busy ring. One that cannot go out
// (stopping, or the submit failed) leaves the busy ring again; a failed one
// goes back into circulation instead of being lost to the stream.
void submitBusy(UnitStreamEngine& engine, StreamTransfer& transfer, bool sentForMissing = false)
{
    if (!transfer.isStopping() && ntSuccess(transfer.submit()))
        return;
    if (transfer.isInput())
    {
        std::lock_guard lock(engine.inputLock);
        engine.busyInput.remove(&transfer);
        if (!transfer.isStopping())
            engine.freeInput.push(&transfer);
    }
    else
    {
        std::lock_guard lock(engine.outputLock);
        engine.busyOutput.remove(&transfer);
        if (!transfer.isStopping())
            engine.idleOutput.push(&transfer);
        // An idle transfer sent for a missing one that did not go out is no debt.
        if (sentForMissing && engine.outputDebt > 0)
            --engine.outputDebt;
    }
}

void packTransfer(UnitStreamEngine& engine, StreamTransfer& transfer)
{
    for (uint32_t packet = 0; packet < transfer.packetCount(); ++packet)
    {
        const uint32_t frames = engine.format->framesPerOutputPacket();
        engine.format->pack(transfer.packetAt(packet * transfer.packetBytes()), frames);
    }
}

// While the format object holds the output of a whole transfer, pack it into
// an idle transfer and queue it for sending.
void packReadyOutput(UnitStreamEngine& engine)
{
    if (!engine.format)
        return;
    bool hasOutput = engine.format->hasOutputFor(engine.outPacketsPerTransfer);
    if (hasOutput)
    {
        bool idleEmpty = false;
        {
            std::lock_guard lock(engine.outputLock);
            idleEmpty = engine.idleOutput.empty();
        }
        if (idleEmpty)
            count(engine, StreamStatistic::OutputStarvedCount);
    }
    while (hasOutput)
    {
        StreamTransfer* idle = nullptr;
        {
            std::lock_guard lock(engine.outputLock);
            idle = engine.idleOutput.pop();
        }
        if (idle == nullptr)
            return;
        packTransfer(engine, *idle);
        {
            std::lock_guard lock(engine.outputLock);
            if (!idle->isStopping())
                engine.readyOutput.push(idle);
        }
        hasOutput = engine.format->hasOutputFor(engine.outPacketsPerTransfer);
    }
}

// The audio worker's part of a completed transfer: unpack an input transfer
// (which runs the clients' mixing through the format object), return the
// transfer to its ring and pack what output is ready.
void processCompleted(void* argument)
{
    auto& transfer = *static_cast<StreamTransfer*>(argument);
    UnitStreamEngine& engine = *transfer.owner();
    if (!transfer.isStopping())
    {
        if (transfer.isInput())
        {
            const uint32_t packets = engine.format ? transfer.receivedPacketCount() : 0;
            for (uint32_t i = 0; i < packets; ++i)
                engine.format->unpack(transfer.receivedPacket(i), transfer.timeStamp(), packets - i);
        }
        returnToRing(engine, transfer);
        packReadyOutput(engine);
    }
    transfer.release(); // the completion path's reference
}

// The pipeline step of a completed transfer, on the bus's completion thread:
// only ring moves under the spin locks, counters and submits. An input
// transfer lets one new input and one output go to the unit.
void pipelineStep(StreamTransfer& transfer)
{
    UnitStreamEngine* owner = transfer.owner();
    if (owner == nullptr)
    {
        transfer.release();
        return;
    }
    UnitStreamEngine& engine = *owner;

    bool stopping = false;
    StreamTransfer* nextInput = nullptr;
    StreamTransfer* output = nullptr;
    bool outputMissing = false;
    bool sentIdle = false;
    if (transfer.isInput())
    {
        {
            std::lock_guard lock(engine.inputLock);
            engine.busyInput.remove(&transfer);
            stopping = transfer.isStopping();
            if (!stopping)
            {
                nextInput = engine.freeInput.pop();
                if (nextInput != nullptr)
                    engine.busyInput.push(nextInput);
            }
        }
        if (!stopping)
        {
            std::lock_guard lock(engine.outputLock);
            // A stop may have come between the two locks.
            stopping = transfer.isStopping();
            StreamTransfer* ready = stopping ? nullptr : engine.readyOutput.pop();
            if (!stopping && ready != nullptr && engine.outputDebt > 0 && !engine.readyOutput.empty())
            {
                // Repay an extra transfer sent earlier: drop the oldest
                // prepared one unsent and send the next.
                output = engine.readyOutput.pop();
                engine.idleOutput.push(ready);
                --engine.outputDebt;
                ++engine.debtRepaidCount;
            }
            else if (!stopping && ready != nullptr)
            {
                output = ready;
            }
            else if (!stopping)
            {
                // Nothing packed in time: an idle transfer goes out with its
                // previous contents, to be repaid later.
                outputMissing = true;
                output = engine.idleOutput.pop();
                if (output != nullptr)
                {
                    ++engine.outputDebt;
                    sentIdle = true;
                }
            }
            if (output != nullptr)
                engine.busyOutput.push(output);
        }
    }
    else
    {
        std::lock_guard lock(engine.outputLock);
        engine.busyOutput.remove(&transfer);
        stopping = transfer.isStopping();
    }

    // A transfer placed in a busy ring is sent, or taken out again when the
    // stream stops meanwhile.
    if (nextInput != nullptr)
        submitBusy(engine, *nextInput);
    else if (transfer.isInput() && !stopping)
        count(engine, StreamStatistic::InputSlotMissCount);
    if (outputMissing)
        count(engine, StreamStatistic::OutputMissCount);
    if (output != nullptr)
        submitBusy(engine, *output, sentIdle);

    if (!stopping && transfer.succeeded())
    {
        DriverWorkerThread* worker = engine.transport != nullptr ? engine.transport->audioWorker() : nullptr;
        if (worker != nullptr && worker->post(&processCompleted, &transfer))
            return; // the worker releases the reference
    }
    // A transfer that failed (or could not be handed to the worker) is not
    // processed, but it goes straight back into circulation: repeated errors
    // must not drain the pipeline.
    if (!stopping)
        returnToRing(engine, transfer);
    transfer.release();
}

bool createPools(UnitStreamEngine& engine, uint32_t outputCount)
{
    UsbTransport& transport = *engine.transport;
    const AudioTransferParameters out{engine.outPacketBytes, engine.outPacketsPerTransfer, engine.msPerTransfer};
    const AudioTransferParameters in{engine.inPacketBytes, engine.inPacketsPerTransfer, engine.msPerTransfer};
    try
    {
        engine.outputTransfers.reserve(outputCount);
        engine.inputTransfers.reserve(kInputTransfers);
    }
    catch (const std::bad_alloc&)
    {
        return false;
    }
    for (uint32_t i = 0; i < outputCount; ++i)
    {
        auto transfer = transport.createAudioOutputTransfer(out, engine.productType);
        if (!transfer)
            return false;
        transfer->setOwner(&engine, &pipelineStep);
        engine.outputTransfers.push_back(std::move(transfer));
    }
    for (uint32_t i = 0; i < kInputTransfers; ++i)
    {
        auto transfer = transport.createAudioInputTransfer(in, engine.productType);
        if (!transfer)
            return false;
        transfer->setOwner(&engine, &pipelineStep);
        engine.inputTransfers.push_back(std::move(transfer));
    }
    return true;
}

void forEachTransfer(UnitStreamEngine& engine, void (*action)(StreamTransfer&))
{
    for (auto& transfer : engine.inputTransfers)
        action(*transfer);
    for (auto& transfer : engine.outputTransfers)
        action(*transfer);
}

bool busyRingsEmpty(UnitStreamEngine& engine)
{
    std::lock_guard in(engine.inputLock);
    std::lock_guard out(engine.outputLock);
    return engine.busyInput.empty() && engine.busyOutput.empty();
}
} // namespace

// ---- the stream tasks' steps ----

bool startStreamPipeline(UnitStreamEngine& engine)
{
    auto logger = foundation::getGlobalLogger();
    if (!engine.isStreaming())
        return true;
    if (engine.transport == nullptr || !engine.format)
    {
        logger->error("driver: the stream cannot start: no {}", engine.transport == nullptr ? "transport" : "format");
        return false;
    }
    UsbTransport& transport = *engine.transport;
    if (!transport.selectAudioInputSetting(static_cast<uint8_t>(engine.inAltSetting))
        || !transport.selectAudioOutputSetting(static_cast<uint8_t>(engine.outAltSetting)))
    {
        logger->error("driver: the stream cannot start: alternate settings {} / {} refused", engine.inAltSetting,
                      engine.outAltSetting);
        return false;
    }

    const uint32_t outputFrames = outputTransferFrames(engine);
    for (auto* client : engine.mixBus.clients)
        client->resetForStart(outputFrames);

    // Whatever a previous run left (nothing, after a stop).
    stopStreamPipeline(engine, false);

    const uint32_t inFlight = engine.numTransfers;
    const uint32_t prepared = preparedOutputTransfers(engine);
    const uint32_t outputCount = kOutputTransfersPerInFlight * (inFlight + prepared);
    // The output starts with the silence of every transfer packed ahead of the
    // unit, whatever an earlier run or a changed mode left in the rings.
    engine.format->prepare(framesPerPacket(engine, StreamDirection::Input) * engine.outPacketsPerTransfer
                           * (prepared + inFlight));
    if (!createPools(engine, outputCount))
    {
        logger->error("driver: the stream cannot start: {} output and {} input transfers could not be made",
                      outputCount, kInputTransfers);
        engine.inputTransfers.clear();
        engine.outputTransfers.clear();
        return false;
    }
    // The first transfer of each direction starts a little after the bus's
    // current frame again, not where an earlier run ended.
    transport.inputTransferCounter = 0;
    transport.outputTransferCounter = 0;

    {
        std::lock_guard in(engine.inputLock);
        std::lock_guard out(engine.outputLock);
        engine.outputDebt = 0;
        engine.idleOutput.clear();
        engine.readyOutput.clear();
        engine.busyOutput.clear();
        engine.freeInput.clear();
        engine.busyInput.clear();
        for (auto& transfer : engine.outputTransfers)
            engine.idleOutput.push(transfer.get());
        for (auto& transfer : engine.inputTransfers)
            engine.freeInput.push(transfer.get());
    }

    for (uint32_t i = 0; i < inFlight + prepared; ++i)
    {
        StreamTransfer* idle = nullptr;
        {
            std::lock_guard lock(engine.outputLock);
            idle = engine.idleOutput.pop();
        }
        if (idle == nullptr)
            break;
        packTransfer(engine, *idle);
        std::lock_guard lock(engine.outputLock);
        engine.readyOutput.push(idle);
    }

    for (uint32_t i = 0; i < inFlight; ++i)
    {
        StreamTransfer* input = nullptr;
        {
            std::lock_guard lock(engine.inputLock);
            input = engine.freeInput.pop();
            if (input != nullptr)
                engine.busyInput.push(input);
        }
        if (input != nullptr)
            submitBusy(engine, *input);
        StreamTransfer* output = nullptr;
        {
            std::lock_guard lock(engine.outputLock);
            output = engine.readyOutput.pop();
            if (output != nullptr)
                engine.busyOutput.push(output);
        }
        if (output != nullptr)
            submitBusy(engine, *output);
    }
    logger->info("driver: stream started: {} output and {} input transfers, {} prepared, {} in flight", outputCount,
                 kInputTransfers, inFlight + prepared, inFlight);
    return true;
}

void stopStreamPipeline(UnitStreamEngine& engine, bool selectZeroSettings)
{
    const bool hadTransfers = !engine.inputTransfers.empty() || !engine.outputTransfers.empty();
    {
        std::lock_guard in(engine.inputLock);
        std::lock_guard out(engine.outputLock);
        engine.freeInput.clear();
        engine.readyOutput.clear();
        engine.idleOutput.clear();
        forEachTransfer(engine, [](StreamTransfer& t) { t.markStopping(); });
    }
    // Cancelled outside the locks: a bus may complete a cancelled transfer on
    // this very thread, and its completion step takes them.
    forEachTransfer(engine, [](StreamTransfer& t) { t.stop(); });

    Clock& clock = systemClock();
    const uint64_t start = clock.interruptTime();
    const uint64_t limit = static_cast<uint64_t>(std::chrono::nanoseconds(kDrainLimit).count() / 100);
    while (!busyRingsEmpty(engine))
    {
        if (clock.interruptTime() - start > limit)
        {
            foundation::getGlobalLogger()->error("driver: stream transfers did not drain; released while still out");
            break;
        }
        clock.delay(kDrainPoll);
    }
    // A transfer still out keeps itself alive until its completion, which
    // finds it stopping and only releases it.
    engine.inputTransfers.clear();
    engine.outputTransfers.clear();
    {
        std::lock_guard in(engine.inputLock);
        std::lock_guard out(engine.outputLock);
        engine.busyInput.clear();
        engine.busyOutput.clear();
    }
    if (selectZeroSettings && engine.transport != nullptr)
    {
        engine.transport->selectAudioInputSetting(0);
        engine.transport->selectAudioOutputSetting(0);
    }
    if (hadTransfers)
        foundation::getGlobalLogger()->info("driver: stream stopped");
}

// ---- clients and holds ----

bool startClient(UnitStreamEngine& engine, AudioClientState& client)
{
    const bool wasIdle = !engine.isStreaming();
    client.resetForStart(outputTransferFrames(engine));
    try
    {
        engine.mixBus.clients.push_back(&client);
    }
    catch (const std::bad_alloc&)
    {
        return false;
    }
    if (wasIdle)
    {
        clearStatistics(engine);
        if (!addTask(engine, makeStartAudioTask()))
        {
            std::erase(engine.mixBus.clients, &client);
            return false;
        }
    }
    return true;
}

void stopClient(UnitStreamEngine& engine, AudioClientState& client)
{
    const bool wasStreaming = engine.isStreaming();
    std::erase(engine.mixBus.clients, &client);
    if (wasStreaming && !engine.isStreaming() && !addTask(engine, makeStopAudioTask()))
        foundation::getGlobalLogger()->error("driver: the stream's stop could not be queued");
}

bool addSettingsHold(UnitStreamEngine& engine)
{
    const bool wasIdle = !engine.isStreaming();
    ++engine.settingsHolds;
    if (!wasIdle)
        return true;
    clearStatistics(engine);
    if (addTask(engine, makeStartAudioTask()))
        return true;
    --engine.settingsHolds;
    return false;
}

void removeSettingsHold(UnitStreamEngine& engine)
{
    if (engine.settingsHolds <= 0)
        return;
    --engine.settingsHolds;
    if (engine.isStreaming())
        return;
    if (!addTask(engine, makeStopAudioTask()))
        ++engine.settingsHolds;
}

// ---- stream settings ----

namespace
{
// After a filler only fillers and empty entries may follow.
bool fillersLast(const ChannelMap& map)
{
    bool filler = false;
    for (uint8_t entry : map)
    {
        if (filler && entry != kChannelMapFiller && entry != kChannelMapEmpty)
            return false;
        filler = filler || entry == kChannelMapFiller;
    }
    return true;
}
} // namespace

bool addStreamSettingsChange(UnitStreamEngine& engine, const StreamSettings& settings,
                             std::unique_ptr<ParkedRequest> parked)
{
    auto refuse = [&parked] {
        if (parked)
            parked->answer(driver_interface::CompletionRecord::Failed);
        return false;
    };
    const int type = static_cast<int>(engine.productType);
    if (type >= 1 && type <= foundation::kMaxProductType && !foundation::isGeneration1(type))
        return refuse();
    if (!fillersLast(settings.inChannelMap) || !fillersLast(settings.outChannelMap))
        return refuse();

    const bool streaming = engine.isStreaming();
    if (streaming && !addTask(engine, makeStopAudioTask()))
        return refuse();
    // A task that cannot be queued is destroyed, which answers its request {1, 0}.
    const bool queued = addTask(engine, makeStreamSettingsTask(settings, std::move(parked)));
    if (streaming && !addTask(engine, makeStartAudioTask()))
        foundation::getGlobalLogger()->error("driver: the stream's restart after new settings could not be queued");
    return queued;
}

// ---- statistics ----

driver_interface::AudioStatisticsRecord readAudioStatistics(UnitStreamEngine& engine, const AudioClientState& client)
{
    uint32_t fills[5]{};
    {
        std::lock_guard in(engine.inputLock);
        std::lock_guard out(engine.outputLock);
        fills[0] = engine.idleOutput.fill();
        fills[1] = engine.readyOutput.fill();
        fills[2] = engine.busyOutput.fill();
        fills[3] = engine.freeInput.fill();
        fills[4] = engine.busyInput.fill();
    }
    for (size_t i = 0; i < 5; ++i)
        std::atomic_ref<uint64_t>(engine.statistics[static_cast<size_t>(StreamStatistic::IdleOutputFill) + i])
            .store(fills[i], std::memory_order_relaxed);

    driver_interface::AudioStatisticsRecord record{};
    record.missedBuffers = static_cast<uint32_t>(client.totalMisses());
    record.skippedBuffers = static_cast<uint64_t>(static_cast<uint32_t>(client.skippedBuffers()));
    record.outputStarvedCount = streamStatistic(engine, StreamStatistic::OutputStarvedCount);
    record.inputSlotMissCount = streamStatistic(engine, StreamStatistic::InputSlotMissCount);
    record.outputMissCount = streamStatistic(engine, StreamStatistic::OutputMissCount);
    record.idleOutputFill = fills[0];
    record.readyOutputFill = fills[1];
    record.busyOutputFill = fills[2];
    record.freeInputFill = fills[3];
    record.busyInputFill = fills[4];
    return record;
}

uint64_t streamStatistic(const UnitStreamEngine& engine, StreamStatistic which)
{
    auto& value = const_cast<uint64_t&>(engine.statistics[static_cast<size_t>(which)]);
    return std::atomic_ref<uint64_t>(value).load(std::memory_order_relaxed);
}

uint64_t streamOutputDebt(UnitStreamEngine& engine)
{
    std::lock_guard lock(engine.outputLock);
    return engine.outputDebt;
}

uint64_t streamDebtRepaidCount(UnitStreamEngine& engine)
{
    std::lock_guard lock(engine.outputLock);
    return engine.debtRepaidCount;
}

// ---- the unit goes away ----

void shutDownStreaming(UnitStreamEngine& engine, DriverWorkerThread* audioWorker)
{
    bool stopped = false;
    if (audioWorker != nullptr && audioWorker->isRunning())
    {
        stopped = audioWorker->runSynchronously([&engine] {
            engine.tasks.clear();
            stopStreamPipeline(engine);
        });
        // Completions posted while the stop drained run now; they find their
        // transfers stopping and only release them.
        if (stopped)
            audioWorker->runSynchronously([] {});
    }
    if (!stopped)
        stopStreamPipeline(engine, false);
}
} // namespace linqora::driver
