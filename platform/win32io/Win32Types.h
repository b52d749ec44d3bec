#pragma once

// The types and numbers of the Win32-shaped client layer: handles, the
// overlapped record, error codes, and the constants its calls take. The
// error numbers are the system's own (a log line shows the same number as on
// Windows); the message texts are this layer's.

#include <cstdint>

namespace linqora::win32io
{
// A handle: pointer-sized, its lowest two bits always zero (a caller may set
// the lowest bit of an event handle to keep a completion off the port).
using Handle = void*;

inline const Handle kInvalidHandleValue = reinterpret_cast<Handle>(~uintptr_t{0});

// The status of a request still running, as overlapped.internal shows it.
inline constexpr uintptr_t kStatusPending = 0x103;

// One outstanding overlapped request. The layer writes internal (the
// driver's status, kStatusPending while it runs) and internalHigh (bytes
// transferred); it reads event. The record must stay in place until the
// request has completed.
struct Overlapped
{
    uintptr_t internal = 0;
    uintptr_t internalHigh = 0;
    uint32_t offset = 0;
    uint32_t offsetHigh = 0;
    Handle event = nullptr;
};

// True once the request of this record has completed.
bool hasOverlappedIoCompleted(const Overlapped* overlapped);

// ---- error codes (getLastError) ----
inline constexpr uint32_t kErrorSuccess = 0;
inline constexpr uint32_t kErrorInvalidFunction = 1;
inline constexpr uint32_t kErrorFileNotFound = 2;
inline constexpr uint32_t kErrorAccessDenied = 5;
inline constexpr uint32_t kErrorInvalidHandle = 6;
inline constexpr uint32_t kErrorNotEnoughMemory = 8;
inline constexpr uint32_t kErrorBadCommand = 22;
inline constexpr uint32_t kErrorGenFailure = 31;
inline constexpr uint32_t kErrorInvalidParameter = 87;
inline constexpr uint32_t kErrorSemTimeout = 121;
inline constexpr uint32_t kErrorInsufficientBuffer = 122;
inline constexpr uint32_t kErrorWaitTimeout = 258;
inline constexpr uint32_t kErrorMoreData = 234;
inline constexpr uint32_t kErrorAbandonedWait0 = 735;
inline constexpr uint32_t kErrorOperationAborted = 995;
inline constexpr uint32_t kErrorIoIncomplete = 996;
inline constexpr uint32_t kErrorIoPending = 997;
inline constexpr uint32_t kErrorNotFound = 1168;
inline constexpr uint32_t kErrorDeviceNotConnected = 1167;
inline constexpr uint32_t kErrorNoSystemResources = 1450;
inline constexpr uint32_t kErrorWorkingSetQuota = 1453;
inline constexpr uint32_t kErrorInvalidUserBuffer = 1784;

// ---- createFile ----
inline constexpr uint32_t kGenericRead = 0x80000000u;
inline constexpr uint32_t kGenericWrite = 0x40000000u;
inline constexpr uint32_t kFileShareRead = 0x1;
inline constexpr uint32_t kFileShareWrite = 0x2;
inline constexpr uint32_t kOpenExisting = 3;
inline constexpr uint32_t kFileAttributeNormal = 0x80;
inline constexpr uint32_t kFileFlagOverlapped = 0x40000000u;

// ---- waits ----
inline constexpr uint32_t kInfinite = 0xFFFFFFFFu;
inline constexpr uint32_t kWaitObject0 = 0;
inline constexpr uint32_t kWaitTimeout = 258;
inline constexpr uint32_t kWaitFailed = 0xFFFFFFFFu;
} // namespace linqora::win32io
