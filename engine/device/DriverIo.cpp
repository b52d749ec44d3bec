#include "engine/device/DriverIo.h"

#include "drivers/IoctlCodes.h"
#include "foundation/VostrelLogger.h"
#include "platform/win32io/Win32Io.h"

#include <algorithm>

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

bool callDeviceIoControl(win32io::Handle handle, uint32_t ioControlCode, const void* input, uint32_t inputSize,
                         void* output, uint32_t expectedOutputSize)
{
    const auto name = getIoctlName(ioControlCode);
    win32io::Handle event = win32io::createEvent(true, false);
    if (event == nullptr)
    {
        foundation::getGlobalLogger()->error("Call failed: {}", name);
        return false;
    }

    // The lowest bit of the event keeps the completion off the handle's port.
    win32io::Overlapped overlapped{};
    overlapped.event = reinterpret_cast<win32io::Handle>(reinterpret_cast<uintptr_t>(event) | 1u);

    bool succeeded = false;
    uint32_t bytesReturned = 0;
    if (win32io::deviceIoControl(handle, ioControlCode, input, inputSize, output, expectedOutputSize,
                                 &bytesReturned, &overlapped))
    {
        succeeded = bytesReturned == expectedOutputSize;
        if (!succeeded)
            foundation::getGlobalLogger()->error("{} completed directly, we expected {} bytes, got {}", name, expectedOutputSize,
                                     bytesReturned);
    }
    else if (win32io::getLastError() == win32io::kErrorIoPending)
    {
        uint32_t bytesTransferred = 0;
        if (!win32io::getOverlappedResult(handle, &overlapped, &bytesTransferred, true))
            foundation::getGlobalLogger()->error("Call failed: {}", name);
        else if (bytesTransferred != expectedOutputSize)
            foundation::getGlobalLogger()->error("Expected {} bytes but got {} when calling: {}", expectedOutputSize,
                                     bytesTransferred, name);
        else
            succeeded = true;
    }
    else
    {
        foundation::getGlobalLogger()->error("Call failed: {}", name);
    }

    // Closing the event must not change the error the caller may report.
    const uint32_t error = win32io::getLastError();
    win32io::closeHandle(event);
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
