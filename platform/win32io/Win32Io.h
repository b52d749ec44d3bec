#pragma once

// The Win32-shaped client layer: the calls through which programs reach the
// driver host's units as the system's own code reaches a kernel driver.
// Every call that fails says why through getLastError(); none throws.
//
//   Handle file = createFile(path + "\\audio", kGenericRead | kGenericWrite,
//                            kFileShareRead | kFileShareWrite, nullptr, kOpenExisting,
//                            kFileFlagOverlapped, nullptr);
//   Handle port = createIoCompletionPort(file, nullptr, 0, 0);
//   Overlapped overlapped{};
//   if (!deviceIoControl(file, code, in, inSize, out, outSize, nullptr, &overlapped)
//       && getLastError() == kErrorIoPending)
//       ... getQueuedCompletionStatus(port, &bytes, &key, &done, kInfinite) ...
//
// Handles and their requests:
//  - A device file is one connection to the driver host; closing it runs the
//    driver's cleanup and close before closeHandle returns (bounded), and
//    requests still outstanding then complete as cancelled.
//  - On a file opened with kFileFlagOverlapped, deviceIoControl needs an
//    Overlapped record: it returns true when the driver completed the
//    request at once, false with kErrorIoPending when it completes later
//    (internal and internalHigh are written then, the record's event is set
//    and a packet goes to the file's completion port), or false with the
//    failure. A request completed at once with success also queues a packet,
//    unless the lowest bit of the record's event handle is set. On a file
//    opened without it the call waits for the request to end, at most
//    kSynchronousCallTimeout; past that it fails with kErrorSemTimeout, the
//    request is cancelled and its late answer dropped.
//  - The output of a buffered request is copied into the caller's buffer when
//    the request completes, so the buffer must stay valid until then. The
//    output of an out-direct request (method 2) must be memory from
//    allocateSharedMemory (SharedMemory.h): the driver works on the same
//    pages for as long as it holds the request.
//  - cancelIo cancels the calling thread's requests on the file, cancelIoEx
//    one request (or all, for a null record) of any thread, and
//    cancelSynchronousIo the call a thread is blocked in on a file opened
//    without overlapped I/O. The request then ends as the driver ends it
//    (cancelled when it was waiting in a queue).
//  - A file whose driver host has gone fails every later call with
//    kErrorDeviceNotConnected, and its outstanding requests complete so.

#include "platform/win32io/Win32Types.h"

#include <chrono>
#include <cstdint>
#include <string>
#include <string_view>
#include <thread>

namespace linqora::win32io
{
// ---- errors ----
uint32_t getLastError();
void setLastError(uint32_t error);
// The text of an error code, ending in "\r\n" as the system's texts do; empty
// for a code this layer has no text for.
std::string formatMessage(uint32_t error);
// The error code that a driver status becomes (0 for success codes).
uint32_t errorFromStatus(int32_t status);

// The calling thread's system id, as an audio start names its thread.
uint32_t getCurrentThreadId();

// ---- any handle ----
// Files, completion ports, events, notification windows.
bool closeHandle(Handle handle);

// ---- device files ----
// fileName: "<interface path>\<kind>", e.g. the path from
// getPresentDeviceInterfaces (DeviceDiscovery.h) followed by "\properties".
// Only kOpenExisting is accepted; kFileFlagOverlapped is the one flag that
// matters.
Handle createFile(std::string_view fileName, uint32_t desiredAccess, uint32_t shareMode, void* securityAttributes,
                  uint32_t creationDisposition, uint32_t flagsAndAttributes, Handle templateFile);

// The bound of a call on a handle opened without overlapped I/O. The driver
// answers every such request at once or within the 5 s of its control
// transfer to the unit; this is the same bound an overlapped call gives the
// host for its first answer.
inline constexpr std::chrono::milliseconds kSynchronousCallTimeout{30000};
// Sets that bound for the process (a test that pauses a host shortens it);
// answers the one before.
std::chrono::milliseconds setSynchronousCallTimeout(std::chrono::milliseconds timeout);

bool deviceIoControl(Handle device, uint32_t ioControlCode, const void* inBuffer, uint32_t inBufferSize,
                     void* outBuffer, uint32_t outBufferSize, uint32_t* bytesReturned, Overlapped* overlapped);

// The outcome of an overlapped request. While it runs: false with
// kErrorIoIncomplete, or, with wait set, blocks until it ends.
bool getOverlappedResult(Handle file, Overlapped* overlapped, uint32_t* bytesTransferred, bool wait);

bool cancelIo(Handle file);
bool cancelIoEx(Handle file, Overlapped* overlapped);
// False with kErrorNotFound when the thread is not blocked in a call.
bool cancelSynchronousIo(std::thread::native_handle_type thread);

// ---- completion ports ----
// fileHandle kInvalidHandleValue with no existing port: a new port. A file
// with no existing port: a new port for it. A file with an existing port:
// the file joins it (a file belongs to one port for its life).
Handle createIoCompletionPort(Handle fileHandle, Handle existingPort, uintptr_t completionKey,
                              uint32_t concurrentThreads);
// Waits up to milliseconds (kInfinite: no limit) for a packet. A packet of a
// failed request gives false with *overlapped set and the request's error; a
// time-out false with *overlapped null and kErrorWaitTimeout; a port closed
// meanwhile false with kErrorAbandonedWait0.
bool getQueuedCompletionStatus(Handle port, uint32_t* bytesTransferred, uintptr_t* completionKey,
                               Overlapped** overlapped, uint32_t milliseconds);
bool postQueuedCompletionStatus(Handle port, uint32_t bytesTransferred, uintptr_t completionKey,
                                Overlapped* overlapped);

// ---- events ----
Handle createEvent(bool manualReset, bool initialState);
bool setEvent(Handle event);
bool resetEvent(Handle event);
// Events only: kWaitObject0, kWaitTimeout, or kWaitFailed.
uint32_t waitForSingleObject(Handle handle, uint32_t milliseconds);
} // namespace linqora::win32io
