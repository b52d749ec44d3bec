/*
 * Implements a small in-process driver whose replies are predictable enough to check request
 * handling against. The entry point registers deviceAdd, which sets up the file callbacks, two
 * device interfaces and a queue feeding dispatch. Dispatch either completes a request at once or
 * parks it in a queue belonging to its file object, where a later release request or the file's
 * cleanup completes it. Callbacks also log events to a process-wide EchoDriverState, so the order
 * of calls can be read back afterwards.
 */
#include "platform/driverhost/tests/EchoDriver.h"

#include "drivers/DriverIdentifiers.h"
#include "platform/kmdf/Device.h"
#include "platform/kmdf/FileObject.h"
#include "platform/kmdf/ManualQueue.h"
#include "platform/kmdf/SystemThread.h"

#include <algorithm>
#include <chrono>
#include <cstring>
#include <thread>

namespace linqora::driverhost
{
namespace testing
{
using namespace linqora::kmdf;

namespace
{
// State attached to a file object, so parked requests on one handle are invisible to another. The
// mutex guards lentBuffers, whose spans point into the output memory of requests parked in lent
// and are valid only while those requests are pending.
struct EchoFile
{
    std::unique_ptr<ManualQueue> held = ManualQueue::create();
    std::unique_ptr<ManualQueue> lent = ManualQueue::create();
    std::mutex mutex;
    std::vector<std::span<uint8_t>> lentBuffers;
};

// Copies with memcpy because the offset may be unaligned. There is no bounds check, so the caller
// must first ensure that offset + 4 fits in the input.
uint32_t u32(std::span<const uint8_t> bytes, size_t offset)
{
    uint32_t value = 0;
    std::memcpy(&value, bytes.data() + offset, 4);
    return value;
}

void fill(Request& request, uint8_t value)
{
    auto output = request.outputBuffer();
    std::fill(output.begin(), output.end(), value);
}

// Each path must either complete the request or hand it to a queue, never both. Forwarding
// failures are therefore completed here, while a successful forward leaves the request pending.
void dispatch(IoQueue&, const RequestPtr& request, size_t, size_t, uint32_t code)
{
    FileObject* file = request->fileObject();
    EchoFile* state = file != nullptr ? file->context<EchoFile>() : nullptr;
    if (state == nullptr)
    {
        request->complete(STATUS_INVALID_HANDLE);
        return;
    }
    const auto input = request->inputBuffer();
    switch (code)
    {
    case kEcho:
    {
        // Copies the shorter of the two lengths: 10 input bytes with room for 4 return 4 and still
        // succeed. A zero length skips the copy, since the buffers may then have no valid pointer.
        const size_t bytes = std::min(input.size(), request->outputBufferLength());
        if (bytes > 0)
            std::memcpy(request->outputBuffer().data(), input.data(), bytes);
        request->complete(STATUS_SUCCESS, bytes);
        return;
    }
    case kArmBuffer:
        if (input.size() != 1 || input[0] == 0xFF)
        {
            request->complete(STATUS_UNSUCCESSFUL);
            return;
        }
        // Logged before the request is parked, so the event appears even if the forward below
        // fails. Arming then behaves exactly like a hold.
        EchoDriverState::instance().record("arm " + std::to_string(input[0]));
        [[fallthrough]];
    case kHold:
        if (!ntSuccess(state->held->forward(request)))
            request->complete(STATUS_UNSUCCESSFUL);
        return;
    case kRelease:
    {
        if (input.size() != 8)
        {
            request->complete(STATUS_INVALID_PARAMETER);
            return;
        }
        const uint32_t count = u32(input, 0);
        const auto status = static_cast<NtStatus>(u32(input, 4));
        // Completes up to count held requests with the caller's status. With count 3 and one
        // request held, one is completed and the other turns find the queue empty.
        for (uint32_t i = 0; i < count; ++i)
            if (auto held = state->held->retrieveNextRequest())
            {
                fill(*held, 0xA5);
                held->complete(status, held->outputBufferLength());
            }
        request->complete(STATUS_SUCCESS);
        return;
    }
    case kLend:
    {
        auto output = request->outputBuffer();
        if (!request->hasMappedOutput() || output.size() < 6)
        {
            request->complete(STATUS_INVALID_PARAMETER);
            return;
        }
        // The marker is written before the request is parked, so a later peek at offset 0 can read
        // it while the request is still pending.
        std::memcpy(output.data(), "driver", 6);
        {
            std::lock_guard lock(state->mutex);
            state->lentBuffers.push_back(output);
        }
        if (!ntSuccess(state->lent->forward(request)))
            request->complete(STATUS_UNSUCCESSFUL);
        return;
    }
    case kPeek:
    case kPoke:
    {
        // Held through the copy, so cleanup cannot drop the span and complete its request while
        // the memory is in use.
        std::lock_guard lock(state->mutex);
        if (input.size() < (code == kPeek ? 8u : 4u) || state->lentBuffers.empty())
        {
            request->complete(STATUS_INVALID_PARAMETER);
            return;
        }
        auto buffer = state->lentBuffers.front();
        const size_t offset = u32(input, 0);
        const size_t length = code == kPeek ? u32(input, 4) : input.size() - 4;
        // Testing offset first keeps the subtraction from wrapping. For a 6-byte buffer, offset 4
        // with length 2 passes and length 3 is refused.
        if (offset > buffer.size() || length > buffer.size() - offset ||
            (code == kPeek && length > request->outputBufferLength()))
        {
            request->complete(STATUS_INVALID_PARAMETER);
            return;
        }
        if (code == kPeek)
            std::memcpy(request->outputBuffer().data(), buffer.data() + offset, length);
        else
            std::memcpy(buffer.data() + offset, input.data() + 4, length);
        request->complete(STATUS_SUCCESS, code == kPeek ? length : 0);
        return;
    }
    case kSlow:
    {
        // Capped at 2000 ms because the sleep blocks the thread running dispatch. Input shorter
        // than 4 bytes means no delay.
        const uint32_t ms = input.size() >= 4 ? std::min<uint32_t>(u32(input, 0), 2000) : 0;
        EchoDriverState::instance().record("slow");
        std::this_thread::sleep_for(std::chrono::milliseconds(ms));
        request->complete(STATUS_SUCCESS);
        return;
    }
    case kStartWithThread:
    {
        if (input.size() != 8)
        {
            request->complete(STATUS_UNSUCCESSFUL);
            return;
        }
        const uint32_t threadId = u32(input, 4);
        bool raised = false;
        if (threadId != 0)
        {
            if (!threadDirectory().exists(threadId))
            {
                request->complete(STATUS_UNSUCCESSFUL);
                return;
            }
            // A failed priority change does not fail the request; it is only reported as flag 0.
            // Thread id 0 skips the lookup and also reports 0.
            raised = threadDirectory().setPriority(threadId, kHighRealtimePriority);
        }
        size_t bytes = 0;
        if (request->outputBufferLength() >= 4)
        {
            const uint32_t flag = raised ? 1 : 0;
            std::memcpy(request->outputBuffer().data(), &flag, 4);
            bytes = 4;
        }
        request->complete(STATUS_SUCCESS, bytes);
        return;
    }
    default:
        request->complete(STATUS_UNSUCCESSFUL);
    }
}

// An empty name or "\fail" is refused before anything is logged or counted, which gives callers a
// way to provoke a failed open.
void create(Device&, const RequestPtr& request, FileObject& file)
{
    if (file.fileName().empty() || file.fileName() == "\\fail")
    {
        request->complete(STATUS_UNSUCCESSFUL);
        return;
    }
    EchoDriverState::instance().record("create " + file.fileName());
    EchoDriverState::instance().openFiles++;
    request->complete(STATUS_SUCCESS);
}

void cleanup(FileObject& file)
{
    auto* state = file.context<EchoFile>();
    EchoDriverState::instance().record("cleanup " + file.fileName());
    if (state == nullptr)
        return;
    // Held requests end with the handle, as a driver answers its parked requests.
    while (auto held = state->held->retrieveNextRequest())
        held->complete(STATUS_SUCCESS, 0);
    {
        // The spans go before the lent requests are completed; in the other order a peek or poke
        // could touch memory whose request had already ended.
        std::lock_guard lock(state->mutex);
        state->lentBuffers.clear();
    }
    while (auto lent = state->lent->retrieveNextRequest())
        lent->complete(STATUS_SUCCESS, 0);
}

void close(FileObject& file)
{
    EchoDriverState::instance().record("close " + file.fileName());
    EchoDriverState::instance().openFiles--;
}

// The file callbacks are set on init before Device::create consumes it, and interfaces and queue
// need the resulting device.
NtStatus deviceAdd(Driver&, std::unique_ptr<DeviceInit>& init)
{
    FileObjectConfig files;
    files.create = &create;
    files.cleanup = &cleanup;
    files.close = &close;
    files.context = ContextType::of<EchoFile>();
    init->setFileObjectConfig(files);
    Device* device = nullptr;
    NtStatus status = Device::create(init, {}, {}, device);
    if (!ntSuccess(status))
        return status;
    device->createDeviceInterface(driver_interface::kLinqoraDeviceInterfaceGuid, std::nullopt);
    device->createDeviceInterface(kProbeInterfaceGuid, std::string("probe"));
    IoQueue* queue = nullptr;
    return device->createQueue(&dispatch, true, queue);
}
} // namespace

// The function-local static is built on first use, and C++ makes that initialisation thread-safe.
EchoDriverState& EchoDriverState::instance()
{
    static EchoDriverState state;
    return state;
}

void EchoDriverState::record(std::string event)
{
    std::lock_guard lock(mutex);
    events.push_back(std::move(event));
}

// Returns a copy taken under the lock, so the caller can walk it while callbacks keep recording.
std::vector<std::string> EchoDriverState::snapshot()
{
    std::lock_guard lock(mutex);
    return events;
}

// Matches whole strings, so "arm 1" does not count "arm 12".
size_t EchoDriverState::count(const std::string& event)
{
    std::lock_guard lock(mutex);
    return static_cast<size_t>(std::count(events.begin(), events.end(), event));
}

// Empties only the log; openFiles keeps its value because handles may still be open.
void EchoDriverState::clear()
{
    std::lock_guard lock(mutex);
    events.clear();
}

NtStatus echoDriverEntry(DriverObject& object, const std::string& registryPath)
{
    DriverConfig config;
    config.deviceAdd = &deviceAdd;
    return Driver::create(object, registryPath, std::move(config), {});
}
} // namespace testing
} // namespace linqora::driverhost
