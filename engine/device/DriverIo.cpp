#include "engine/device/DriverIo.h"

#include "drivers/IoctlCodes.h"
#include "foundation/VostrelLogger.h"
#include "platform/win32io/Win32Io.h"

#include <algorithm>
#include <cstring>
#include <iterator>

namespace linqora::engine_device
{
std::string_view getIoctlName(uint32_t ioControlCode)
{
    // The engine names the codes up to the firmware USB errors; the
    // performance mode belongs to the control panel.
    if (ioControlCode == driver_interface::IOCTL_LQ_SETTINGS_SET_PERFORMANCE_MODE)
        return "Unknown";
    const driver_interface::IoctlContract* contract = driver_interface::findIoctlContract(ioControlCode);
    return contract != nullptr ? contract->name : std::string_view("Unknown");
}

std::string getWindowsErrorMessage(uint32_t error)
{
    if (error == 0)
        return {};
    std::string text = win32io::formatMessage(error);
    text.erase(std::remove(text.begin(), text.end(), '\n'), text.end());
    return text;
}

bool closeHandle(win32io::Handle& handle)
{
    if (handle == win32io::kInvalidHandleValue)
        return true;
    if (!win32io::closeHandle(handle))
    {
        foundation::getGlobalLogger()->error("Got error when calling CloseHandle. handle: {}. {}", handle,
                                 getWindowsErrorMessage(win32io::getLastError()));
        return false;
    }
    handle = win32io::kInvalidHandleValue;
    return true;
}

bool cancelThreadIo(std::thread& thread, std::string_view label)
{
    // A worker that never started has no call to cancel.
    if (!thread.joinable())
        return true;
    if (win32io::cancelSynchronousIo(thread.native_handle()))
        return true;
    const uint32_t error = win32io::getLastError();
    if (error == win32io::kErrorNotFound)
        return true;
    foundation::getGlobalLogger()->error("Could not cancel io for {}. {}", label, getWindowsErrorMessage(error));
    return false;
}

void RepeatedCallLog::succeeded()
{
    if (failing.exchange(false))
        foundation::getGlobalLogger()->info("{} works again", name);
}

namespace
{
// What a synchronous call hands to the driver: the record, its event and the
// output buffer stay valid until the request has come back, even when the
// caller stopped waiting for it.
struct SynchronousCall
{
    win32io::Overlapped overlapped{};
    win32io::Handle event = nullptr;
    std::vector<uint8_t> output;

    ~SynchronousCall()
    {
        if (event != nullptr)
            win32io::closeHandle(event);
    }
    bool hasEnded() const { return win32io::waitForSingleObject(event, 0) == win32io::kWaitObject0; }
};

// Calls given up on while their request was still out, kept until the
// request comes back (or the handle closes, which ends it); each new call
// frees those that have ended.
std::mutex abandonedMutex;
std::vector<std::unique_ptr<SynchronousCall>> abandonedCalls;

void keepUntilEnded(std::unique_ptr<SynchronousCall> call)
{
    const std::lock_guard lock(abandonedMutex);
    abandonedCalls.push_back(std::move(call));
}

void freeEndedCalls()
{
    std::vector<std::unique_ptr<SynchronousCall>> ended;
    {
        const std::lock_guard lock(abandonedMutex);
        const auto stillOut = std::stable_partition(abandonedCalls.begin(), abandonedCalls.end(),
                                                    [](const auto& call) { return !call->hasEnded(); });
        std::move(stillOut, abandonedCalls.end(), std::back_inserter(ended));
        abandonedCalls.erase(stillOut, abandonedCalls.end());
    }
}

uint32_t clampedMilliseconds(std::chrono::milliseconds duration)
{
    return static_cast<uint32_t>(std::clamp<int64_t>(duration.count(), 0, win32io::kInfinite - 1));
}
} // namespace

size_t abandonedCallCount()
{
    freeEndedCalls();
    const std::lock_guard lock(abandonedMutex);
    return abandonedCalls.size();
}

bool callDeviceIoControl(win32io::Handle handle, uint32_t ioControlCode, const void* input, uint32_t inputSize,
                         void* output, uint32_t expectedOutputSize, std::chrono::milliseconds pendingTimeout,
                         const RepeatedCallLog* repeated)
{
    freeEndedCalls();
    const auto name = getIoctlName(ioControlCode);
    // No lines while the request is failing anyway.
    const auto logger = repeated != nullptr && repeated->isFailing() ? nullptr : foundation::getGlobalLogger();
    const auto callFailed = [&logger, name] {
        if (logger)
            logger->error("Call failed: {}", name);
    };

    auto call = std::make_unique<SynchronousCall>();
    call->event = win32io::createEvent(true, false);
    if (call->event == nullptr)
    {
        callFailed();
        return false;
    }
    call->output.resize(expectedOutputSize);

    // The lowest bit of the event keeps the completion off the handle's port.
    call->overlapped.event = reinterpret_cast<win32io::Handle>(reinterpret_cast<uintptr_t>(call->event) | 1u);

    bool succeeded = false;
    uint32_t bytesReturned = 0;
    void* const buffer = expectedOutputSize > 0 ? call->output.data() : nullptr;
    if (win32io::deviceIoControl(handle, ioControlCode, input, inputSize, buffer, expectedOutputSize, &bytesReturned,
                                 &call->overlapped))
    {
        succeeded = bytesReturned == expectedOutputSize;
        if (!succeeded && logger)
            logger->error("{} completed directly, we expected {} bytes, got {}", name, expectedOutputSize,
                          bytesReturned);
    }
    else if (win32io::getLastError() == win32io::kErrorIoPending)
    {
        // A bounded wait: a driver (or a host) that never answers must not
        // hold the caller, which may be a timer on the message thread.
        bool timedOut = false;
        if (win32io::waitForSingleObject(call->event, clampedMilliseconds(pendingTimeout)) != win32io::kWaitObject0)
        {
            timedOut = true;
            win32io::cancelIoEx(handle, &call->overlapped);
            if (win32io::waitForSingleObject(call->event, clampedMilliseconds(kCancelledCallTimeout))
                != win32io::kWaitObject0)
            {
                callFailed();
                keepUntilEnded(std::move(call));
                win32io::setLastError(win32io::kErrorSemTimeout);
                return false;
            }
        }
        uint32_t bytesTransferred = 0;
        if (!win32io::getOverlappedResult(handle, &call->overlapped, &bytesTransferred, false))
        {
            callFailed();
            if (timedOut)
                win32io::setLastError(win32io::kErrorSemTimeout);
        }
        else if (bytesTransferred != expectedOutputSize)
        {
            if (logger)
                logger->error("Expected {} bytes but got {} when calling: {}", expectedOutputSize, bytesTransferred,
                              name);
        }
        else
        {
            succeeded = true;
        }
    }
    else
    {
        callFailed();
    }
    const uint32_t error = win32io::getLastError();

    if (succeeded && expectedOutputSize > 0 && output != nullptr)
        std::memcpy(output, call->output.data(), expectedOutputSize);
    // Closing the event must not change the error the caller may report.
    call.reset();
    win32io::setLastError(error);
    return succeeded;
}

bool ignoreCompletion(void*, driver_interface::CompletionRecord)
{
    return true;
}

size_t PendingRequestList::size() const
{
    std::lock_guard lock(mutex);
    return contexts.size();
}

PendingRequestContext* addPendingRequest(PendingRequestList& list, PendingRequestContext::UserCallback userCallback,
                                         void* userArgument)
{
    auto context = std::make_unique<PendingRequestContext>();
    context->callback = &completePendingRequest;
    context->argument = context.get();
    context->record = driver_interface::CompletionRecord{driver_interface::CompletionRecord::Failed, 0, 0};
    context->owner = &list;
    context->userCallback = userCallback;
    context->userArgument = userArgument;

    PendingRequestContext* result = context.get();
    std::lock_guard lock(list.mutex);
    list.contexts.push_back(std::move(context));
    return result;
}

bool completePendingRequest(void* argument, driver_interface::CompletionRecord record)
{
    auto* context = static_cast<PendingRequestContext*>(argument);
    if (context->userCallback != nullptr)
        context->userCallback(context->userArgument, record);

    PendingRequestList& list = *context->owner;
    std::unique_ptr<PendingRequestContext> finished;
    {
        std::lock_guard lock(list.mutex);
        auto it = std::find_if(list.contexts.begin(), list.contexts.end(),
                               [context](const auto& entry) { return entry.get() == context; });
        if (it != list.contexts.end())
        {
            finished = std::move(*it);
            list.contexts.erase(it);
        }
    }
    return true;
}

void runCompletionPort(win32io::Handle port)
{
    for (;;)
    {
        uint32_t bytes = 0;
        uintptr_t key = 0;
        win32io::Overlapped* overlapped = nullptr;
        const bool ok = win32io::getQueuedCompletionStatus(port, &bytes, &key, &overlapped, win32io::kInfinite);
        if (!ok && overlapped == nullptr)
        {
            // A port that is gone (closed, or never made) would answer at once
            // for ever: the worker has nothing left to serve.
            const uint32_t error = win32io::getLastError();
            if (error == win32io::kErrorAbandonedWait0 || error == win32io::kErrorInvalidHandle)
                return;
            continue;
        }
        if (!ok)
        {
            auto* failed = reinterpret_cast<RequestContext*>(overlapped);
            if (failed->onFailed != nullptr)
                failed->onFailed(failed->argument, win32io::getLastError());
            continue;
        }
        if (bytes == 0 || overlapped == nullptr)
            continue;

        auto* context = reinterpret_cast<RequestContext*>(overlapped);
        const driver_interface::CompletionRecord record = context->record;
        if (!context->callback(context->argument, record))
            return;
    }
}

namespace
{
bool quitWorker(void*, driver_interface::CompletionRecord)
{
    return false;
}
} // namespace

void stopCompletionPortThread(win32io::Handle handle, win32io::Handle port, std::thread& thread)
{
    if (!thread.joinable())
        return;

    // The quit packet reads as a request that completed with one byte, the
    // count the check below expects; a zeroed record would read as 0 bytes.
    RequestContext quit;
    quit.callback = &quitWorker;
    quit.argument = nullptr;
    quit.overlapped.internal = 0;
    quit.overlapped.internalHigh = 1;
    if (!win32io::postQueuedCompletionStatus(port, 1, 0, &quit.overlapped))
        foundation::getGlobalLogger()->error("Failed to post quit message to thread. {}",
                                 getWindowsErrorMessage(win32io::getLastError()));

    uint32_t bytes = 0;
    if (!win32io::getOverlappedResult(handle, &quit.overlapped, &bytes, true) || bytes != 1)
        foundation::getGlobalLogger()->error("GetOverlappedResult failed when shutting down thread, numBytes: {}. {}", bytes,
                                 getWindowsErrorMessage(win32io::getLastError()));
    thread.join();
}
} // namespace linqora::engine_device
