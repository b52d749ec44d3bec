/*
 * Forms the handle-based surface of the layer: each call resolves its handle to a typed object,
 * passes the work on and reports failure through the last error. A handle of the wrong kind
 * resolves to null just like an unknown one, so both end as kErrorInvalidHandle. The shared
 * pointer held during a call keeps the object alive even if another thread closes the handle
 * meanwhile. Files and ports are created separately and joined by createIoCompletionPort, after
 * which completions are fetched through the port.
 */
#include "platform/win32io/Win32Io.h"

#include "platform/win32io/CompletionPort.h"
#include "platform/win32io/DeviceFile.h"
#include "platform/win32io/EventObject.h"
#include "platform/win32io/HandleTable.h"
#include "platform/win32io/StatusCodes.h"

#include <new>

namespace linqora::win32io
{
namespace
{
// Both values are failure results of calls here: createFile returns kInvalidHandleValue,
// createIoCompletionPort null.
bool isUsable(Handle handle) { return handle != nullptr && handle != kInvalidHandleValue; }

std::shared_ptr<DeviceFile> fileOf(Handle handle)
{
    return isUsable(handle) ? HandleTable::instance().get<DeviceFile>(handle) : nullptr;
}

std::shared_ptr<CompletionPort> portOf(Handle handle)
{
    return isUsable(handle) ? HandleTable::instance().get<CompletionPort>(handle) : nullptr;
}
} // namespace

bool closeHandle(Handle handle)
{
    if (!isUsable(handle))
        return fail(kErrorInvalidHandle);
    // Removal comes before close, so new lookups already miss the object while it closes, and of
    // two threads closing the same handle only one gets the object.
    auto object = HandleTable::instance().remove(handle);
    if (!object)
        return fail(kErrorInvalidHandle);
    object->close();
    return true;
}

Handle createFile(std::string_view fileName, uint32_t desiredAccess, uint32_t shareMode, void* securityAttributes,
                  uint32_t creationDisposition, uint32_t flagsAndAttributes, Handle templateFile)
{
    (void)desiredAccess;
    (void)shareMode;
    (void)securityAttributes;
    (void)templateFile;
    if (creationDisposition != kOpenExisting)
    {
        setLastError(kErrorInvalidParameter);
        return kInvalidHandleValue;
    }
    uint32_t error = kErrorSuccess;
    auto file = DeviceFile::open(fileName, (flagsAndAttributes & kFileFlagOverlapped) != 0, error);
    if (!file)
    {
        setLastError(error);
        return kInvalidHandleValue;
    }
    // Success clears the last error too, so a code left from an earlier call is not mistaken for
    // this one's.
    setLastError(kErrorSuccess);
    return HandleTable::instance().insert(std::move(file));
}

bool deviceIoControl(Handle device, uint32_t ioControlCode, const void* inBuffer, uint32_t inBufferSize,
                     void* outBuffer, uint32_t outBufferSize, uint32_t* bytesReturned, Overlapped* overlapped)
{
    auto file = fileOf(device);
    if (!file)
        return fail(kErrorInvalidHandle);
    // Zeroed before the request starts, so a caller that ignores a failure does not read a stale
    // count.
    if (bytesReturned != nullptr)
        *bytesReturned = 0;
    return file->ioControl(ioControlCode, inBuffer, inBufferSize, outBuffer, outBufferSize, bytesReturned,
                           overlapped);
}

bool getOverlappedResult(Handle file, Overlapped* overlapped, uint32_t* bytesTransferred, bool wait)
{
    auto deviceFile = fileOf(file);
    if (!deviceFile)
        return fail(kErrorInvalidHandle);
    return deviceFile->overlappedResult(overlapped, bytesTransferred, wait);
}

bool cancelIo(Handle file)
{
    auto deviceFile = fileOf(file);
    if (!deviceFile)
        return fail(kErrorInvalidHandle);
    // The null record together with true selects the calling thread's requests. The result of
    // cancel is dropped, so the call succeeds even if it reports false.
    deviceFile->cancel(nullptr, true);
    setLastError(kErrorSuccess);
    return true;
}

bool cancelIoEx(Handle file, Overlapped* overlapped)
{
    auto deviceFile = fileOf(file);
    if (!deviceFile)
        return fail(kErrorInvalidHandle);
    return deviceFile->cancel(overlapped, false);
}

Handle createIoCompletionPort(Handle fileHandle, Handle existingPort, uintptr_t completionKey,
                              uint32_t concurrentThreads)
{
    (void)concurrentThreads;
    // kInvalidHandleValue here means "no file", not a bad handle: it asks for a port on its own,
    // which contradicts naming an existing port.
    if (fileHandle == kInvalidHandleValue)
    {
        if (existingPort != nullptr)
        {
            setLastError(kErrorInvalidParameter);
            return nullptr;
        }
        return HandleTable::instance().insert(std::make_shared<CompletionPort>());
    }
    auto file = fileOf(fileHandle);
    if (!file)
    {
        setLastError(kErrorInvalidHandle);
        return nullptr;
    }
    std::shared_ptr<CompletionPort> port;
    Handle portHandle = existingPort;
    if (existingPort != nullptr)
    {
        port = portOf(existingPort);
        if (!port)
        {
            setLastError(kErrorInvalidHandle);
            return nullptr;
        }
    }
    else
    {
        port = std::make_shared<CompletionPort>();
    }
    // A new port is joined to the file before it gets a handle, so a refused association leaves no
    // entry in the table and the port is simply released.
    if (!file->associate(port, completionKey))
    {
        setLastError(kErrorInvalidParameter); // a file belongs to one port
        return nullptr;
    }
    // Only a new port is inserted; an existing one is returned under the handle the caller passed.
    if (existingPort == nullptr)
        portHandle = HandleTable::instance().insert(std::move(port));
    return portHandle;
}

bool getQueuedCompletionStatus(Handle port, uint32_t* bytesTransferred, uintptr_t* completionKey,
                               Overlapped** overlapped, uint32_t milliseconds)
{
    // Cleared before any check, so a null record after a failure means that no packet was taken.
    if (overlapped != nullptr)
        *overlapped = nullptr;
    auto completionPort = portOf(port);
    if (!completionPort || bytesTransferred == nullptr || completionKey == nullptr || overlapped == nullptr)
        return fail(completionPort ? kErrorInvalidParameter : kErrorInvalidHandle);
    // The outputs are filled before the status is examined, because a failed request's packet has
    // also left the queue and the caller needs its record to know which request ended. A packet
    // with status 0xC0000120 thus returns false, *overlapped set and kErrorOperationAborted.
    CompletionPacket packet;
    switch (completionPort->get(packet, milliseconds))
    {
    case CompletionPort::Outcome::TimedOut:
        return fail(kErrorWaitTimeout);
    case CompletionPort::Outcome::Closed:
        return fail(kErrorAbandonedWait0);
    case CompletionPort::Outcome::Packet:
        break;
    }
    *bytesTransferred = packet.bytes;
    *completionKey = packet.key;
    *overlapped = packet.overlapped;
    if (!status::succeeded(packet.status))
        return fail(errorFromStatus(packet.status));
    return true;
}

bool postQueuedCompletionStatus(Handle port, uint32_t bytesTransferred, uintptr_t completionKey,
                                Overlapped* overlapped)
{
    auto completionPort = portOf(port);
    if (!completionPort)
        return fail(kErrorInvalidHandle);
    // The packet carries kSuccess, so the thread that receives it gets true from
    // getQueuedCompletionStatus.
    if (!completionPort->post(CompletionPacket{bytesTransferred, completionKey, overlapped, status::kSuccess}))
        return fail(kErrorInvalidHandle);
    return true;
}

Handle createEvent(bool manualReset, bool initialState)
{
    return HandleTable::instance().insert(std::make_shared<EventObject>(manualReset, initialState));
}

bool setEvent(Handle event)
{
    // kInvalidHandleValue is filtered out here because eventOf itself only checks for null.
    auto object = isUsable(event) ? eventOf(event) : nullptr;
    if (!object)
        return fail(kErrorInvalidHandle);
    object->set();
    return true;
}

bool resetEvent(Handle event)
{
    auto object = isUsable(event) ? eventOf(event) : nullptr;
    if (!object)
        return fail(kErrorInvalidHandle);
    object->reset();
    return true;
}

uint32_t waitForSingleObject(Handle handle, uint32_t milliseconds)
{
    auto object = isUsable(handle) ? eventOf(handle) : nullptr;
    if (!object)
    {
        setLastError(kErrorInvalidHandle);
        return kWaitFailed;
    }
    // A time-out is a normal result and leaves the last error untouched; only kWaitFailed comes
    // with a code. A successful wait also resets an auto-reset event.
    return object->wait(milliseconds) ? kWaitObject0 : kWaitTimeout;
}
} // namespace linqora::win32io
