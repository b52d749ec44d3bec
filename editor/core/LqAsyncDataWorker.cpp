/*
 * Runs the thread that matches a unit's answers to read requests and passes its parameter
 * notifications to listeners. A request enters through requestQueue, moves to pendingRequests on a
 * pass of the worker, is transmitted from there, and leaves when an answer ends it, its retries
 * run out or the list is cleared. requestsEnabled gates the sending: the unit's 0x00 command sets
 * it and clearPendingRequests() resets it. Requests are settled or released with the pending lock
 * free, since that wakes or fails the code waiting on them.
 */
#include "editor/core/LqAsyncDataWorker.h"

#include "editor/core/link/ThreadStop.h"
#include "foundation/BigEndian.h"
#include "foundation/VostrelLogger.h"
#include "platform/os/ThreadScheduling.h"

#include <algorithm>
#include <chrono>
#include <mutex>

namespace linqora::editor_core
{
// hooks must stay declared before ioProcessor in the class, because ioProcessor's constructor is
// given hooks.io.
LqAsyncDataWorker::LqAsyncDataWorker(IpcAsyncOutputStream::AsyncInterface& asyncInterface, Hooks hooksToUse,
                                     int realtimeControllerTracks)
    : juce::Thread("LqAsyncDataWorker"),
      hooks(std::move(hooksToUse)),
      ioProcessor(asyncInterface, *this, hooks.io, realtimeControllerTracks)
{
}

LqAsyncDataWorker::~LqAsyncDataWorker()
{
    // Both threads are asked before either is waited for, so that they wind down side by side
    // within one deadline.
    askThreadsToStop();
    // What both threads use goes next.
    const auto deadline = editor_link::sharedOr(kStopTimeoutMs);
    editor_link::stopBeforeFreeing(*this, deadline);
    editor_link::stopBeforeFreeing(ioProcessor, deadline);
}

void LqAsyncDataWorker::startThreads()
{
    ioProcessor.startThread(juce::Thread::Priority::high);
    startThread(juce::Thread::Priority::normal);
}

void LqAsyncDataWorker::askThreadsToStop()
{
    editor_link::askToStop(*this);
    editor_link::askToStop(ioProcessor);
}

bool LqAsyncDataWorker::threadsEndWithin(int milliseconds) const
{
    const editor_link::StopDeadline deadline(milliseconds);
    // Both waits draw on one budget: if this thread takes 70 of 100 ms, the other gets about 30.
    // The floor of 1 ms rules out a negative timeout, which juce::Thread takes as waiting for
    // ever. When this thread is still running, the second wait is skipped.
    return waitForThreadToExit(std::max(1, deadline.remainingMs()))
           && ioProcessor.waitForThreadToExit(std::max(1, deadline.remainingMs()));
}

bool LqAsyncDataWorker::stopThreads()
{
    askThreadsToStop();
    const auto deadline = editor_link::sharedOr(kStopTimeoutMs);
    const bool worker = editor_link::waitUntilStopped(*this, deadline);
    // The wait stands before the stored result, so ioProcessor is waited for even when the worker
    // has already missed the deadline.
    return editor_link::waitUntilStopped(ioProcessor, deadline) && worker;
}

void LqAsyncDataWorker::addListener(Listener* listener) { listeners.add(listener); }

void LqAsyncDataWorker::removeListener(Listener* listener) { listeners.remove(listener); }

void LqAsyncDataWorker::enqueueRequest(std::shared_ptr<AbstractReadRequest> request)
{
    {
        const juce::ScopedLock lock(requestQueueLock);
        requestQueue.push_back(std::move(request));
    }
    // run() may be asleep without a timeout. The queue lock is already free here, so the woken
    // thread does not run into it.
    notify();
}

void LqAsyncDataWorker::clearPendingRequests()
{
    std::vector<std::shared_ptr<AbstractReadRequest>> released;
    {
        // Only the pending list is emptied. Requests still in requestQueue survive, join the list
        // on a later pass and wait there for the unit's 0x00.
        const std::unique_lock lock(pendingLock);
        released.swap(pendingRequests);
        requestsEnabled = false;
    }
    // Released outside the lock: a request without a result breaks its
    // promise here, and its waiting side fails.
    released.clear();
}

size_t LqAsyncDataWorker::pendingRequestCount() const
{
    const std::shared_lock lock(pendingLock);
    return pendingRequests.size();
}

int64_t LqAsyncDataWorker::nowMs() const
{
    if (hooks.nowMs)
        return hooks.nowMs();
    using namespace std::chrono;
    return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
}

void LqAsyncDataWorker::run()
{
    os::setCurrentThreadName(getThreadName().toStdString());
    while (! threadShouldExit())
    {
        const bool workPending = runPass();
        if (threadShouldExit())
            break;
        // With nothing pending the thread sleeps until notify(). A notify() that came during the
        // pass is not lost, as the thread's event stays signalled until a wait consumes it.
        wait(workPending ? kPendingWaitMs : -1);
    }
}

bool LqAsyncDataWorker::runPass()
{
    AsyncIoProcessor::ReceivedTransaction received;
    // The cap bounds how long a stream of incoming data can hold up the requests below.
    for (int handled = 0; handled < kMaxReceivedPerPass && ! threadShouldExit(); ++handled)
    {
        if (! ioProcessor.popReceived(received))
            break;
        // A header-only transaction is passed as a null pointer, which the handlers test for.
        handleAsyncTransaction(received.header, received.payload.empty() ? nullptr : received.payload.data(),
                               static_cast<int>(received.payload.size()));
    }

    // The queue lock is released before the pending lock is taken. The two are never held
    // together, so there is no lock order to keep.
    while (! threadShouldExit())
    {
        std::shared_ptr<AbstractReadRequest> next;
        {
            const juce::ScopedLock lock(requestQueueLock);
            if (requestQueue.empty())
                break;
            next = std::move(requestQueue.front());
            requestQueue.pop_front();
        }
        const std::unique_lock lock(pendingLock);
        pendingRequests.push_back(std::move(next));
    }

    // Answers true even with an empty list, so run() wakes every 10 ms until the unit accepts
    // requests.
    if (! requestsEnabled)
        return true;
    transmitDueRequest();
    const std::shared_lock lock(pendingLock);
    return ! pendingRequests.empty();
}

void LqAsyncDataWorker::transmitDueRequest()
{
    auto logger = foundation::getGlobalLogger();
    std::vector<std::shared_ptr<AbstractReadRequest>> discarded;
    {
        const std::unique_lock lock(pendingLock);
        const int64_t now = nowMs();
        // Sends at most one request per pass, the first due in list order. A new request has a due
        // time of 0 and is due at once, so three new ones go out over three passes.
        for (auto it = pendingRequests.begin(); it != pendingRequests.end();)
        {
            auto& request = *it;
            if (request == nullptr || request->nextTransmissionMs > now)
            {
                ++it;
                continue;
            }
            // With four transmissions allowed and no answer, a request goes out at about 0, 30, 60
            // and 90 s and is discarded at about 120 s, when it falls due a fifth time.
            if (request->transmissions < request->maxTransmissions)
            {
                if (request->transmissions > 0)
                    logger->debug("Re-transmitting request! Previous SeqNr (which will now be killed) was: {} ",
                                  request->seqNr);
                // Each transmission gets a fresh number, so a late answer to an earlier one no
                // longer finds the request.
                const uint32_t seqNr = ioProcessor.nextSeqNr();
                // A write that fails still counts as a transmission: the
                // request goes out again when it falls due.
                ioProcessor.channel(1).writeTwoWordTransaction(seqNr, AsyncCommand::kReadRequest, request->type,
                                                               static_cast<uint16_t>(request->index),
                                                               request->requestWords[0], request->requestWords[1]);
                ioProcessor.notify();
                request->seqNr = seqNr;
                request->nextTransmissionMs = now + static_cast<int64_t>(retryIntervalSeconds * 1000.0);
                ++request->transmissions;
                break;
            }
            logger->warn("Warning: Read request discarded (too many retries)");
            // Moving the pointer out first means that erase() drops an empty slot and no request
            // is destroyed under the lock.
            discarded.push_back(std::move(request));
            it = pendingRequests.erase(it);
        }
    }
    // Their promises break here, outside the lock.
    discarded.clear();
}

void LqAsyncDataWorker::handleAsyncTransaction(const LqAsyncDataHeader& header, const uint8_t* payload, int length)
{
    auto logger = foundation::getGlobalLogger();
    // The low four bits of the connection byte give the channel: 0xE1 is channel 1. Numbers are
    // tracked for channels 0 and 1 only, the two slots of lastSeqNr.
    const unsigned channel = header.connection & 0x0Fu;
    if (channel <= 1)
    {
        auto& last = lastSeqNr[channel];
        // A gap is only logged; the transaction is still handled. After 7, number 8 passes and 9
        // warns. A stored 0 means nothing to compare with, so neither the first packet nor the one
        // after a number 0 is checked.
        if (header.seqNr != 0 && last != 0 && header.seqNr != last + 1)
            logger->warn("Warning: async packet loss! SeqNr went from {} to {}", last, header.seqNr);
        last = header.seqNr;
    }

    switch (header.cmd)
    {
    case AsyncCommand::kRequestsEnabled:
        // Received data is handled before the sending step, so a waiting request can go out in
        // this same pass.
        requestsEnabled = true;
        break;
    case AsyncCommand::kReadResponse:
    {
        const auto request = findPendingRequest(header.replySeqNr);
        if (request == nullptr)
            break;
        // A mismatched or undecodable answer leaves the request pending with its due time
        // unchanged, so it is sent again when the interval ends.
        if (request->type != header.type)
        {
            logger->error("Wrong data type in read response!");
            break;
        }
        if (! request->handleResponse(payload, length))
        {
            logger->error("Could not handle response data!");
            break;
        }
        // Null when clearPendingRequests() on another thread emptied the list after the lookup;
        // the request is then not settled here.
        if (const auto ended = handleReadResponse(header.replySeqNr, true))
            ended->settle();
        break;
    }
    case AsyncCommand::kReadFinished:
        if (const auto request = findPendingRequest(header.replySeqNr))
        {
            // Recorded before the removal, because settle() does nothing for a request that has no
            // result yet.
            request->finishWithoutData();
            if (const auto ended = handleReadResponse(header.replySeqNr, true))
                ended->settle();
        }
        break;
    case AsyncCommand::kReadRefused:
        logger->error("Read NAK response! Failure on type={}", header.type);
        // A refusal does not trigger an immediate resend: the request waits for its due time. If
        // it was the last transmission allowed, the returned pointer is dropped here without
        // settle().
        handleReadResponse(header.replySeqNr, false);
        break;
    case AsyncCommand::kNotification:
    {
        if (payload == nullptr || length <= 0)
            break;
        if (length < LqAsyncParamData::kPayloadBytes)
        {
            // Nothing trustworthy to apply: a short notification is dropped.
            logger->error("Parameter notification with {} bytes dropped (type={})", length, header.type);
            break;
        }
        // One object is shared by all listeners; the shared pointer lets a listener keep it after
        // the call returns.
        auto data = std::make_shared<LqAsyncParamData>();
        // Three big-endian 16-bit words: bytes 00 02 01 10 00 7F give index 2, paramId 272 and
        // value 127.
        data->index = foundation::readBigEndian16(payload);
        data->paramId = foundation::readBigEndian16(payload + 2);
        data->value = foundation::readBigEndian16(payload + 4);
        listeners.call([&](Listener& listener) { listener.handleMachineNotification(header.type, header.index, data); });
        break;
    }
    default:
        logger->error("Unhandled Async CMD: {}", header.cmd);
        break;
    }
}

std::shared_ptr<LqAsyncDataWorker::AbstractReadRequest> LqAsyncDataWorker::findPendingRequest(uint32_t seqNr) const
{
    // Requests not yet transmitted all carry this number, so without the test an answer naming it
    // would match the first of them.
    if (seqNr == AbstractReadRequest::kNotSent)
        return nullptr;
    // The returned shared pointer keeps the request alive while its answer is decoded, even if
    // another thread clears the list meanwhile.
    const std::shared_lock lock(pendingLock);
    for (const auto& request : pendingRequests)
        if (request != nullptr && request->seqNr == seqNr)
            return request;
    return nullptr;
}

std::shared_ptr<LqAsyncDataWorker::AbstractReadRequest> LqAsyncDataWorker::handleReadResponse(uint32_t seqNr,
                                                                                               bool success)
{
    auto logger = foundation::getGlobalLogger();
    bool found = false;
    std::shared_ptr<AbstractReadRequest> removed;
    {
        const std::unique_lock lock(pendingLock);
        for (auto it = pendingRequests.begin(); it != pendingRequests.end();)
        {
            const auto& request = *it;
            // Empty entries are cleared out here; the other loops over the list just step past
            // them.
            if (request == nullptr)
            {
                logger->debug("Empty request!");
                it = pendingRequests.erase(it);
                continue;
            }
            if (! found && seqNr != AbstractReadRequest::kNotSent && request->seqNr == seqNr)
            {
                found = true;
                if (success && request->transmissions > 1)
                    logger->warn("Read request successful, but after {} transmissions. Normal if device was busy!",
                                 request->transmissions);
                // A refused request with tries left stays in the list under its current number.
                if (success || request->transmissions >= request->maxTransmissions)
                {
                    removed = std::move(*it);
                    it = pendingRequests.erase(it);
                    continue;
                }
            }
            ++it;
        }
    }
    // Answers 0x21 and 0x22 look the request up first and stop silently when it is gone. This
    // warning is thus for a refusal, or for a list cleared between the two steps.
    if (! found)
        logger->warn("Received alien read response! SeqNr={}.Probably from a timed out request!", seqNr);
    return removed;
}
} // namespace linqora::editor_core
