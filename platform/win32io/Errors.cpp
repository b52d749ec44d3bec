/*
 * Keeps a last error code for each thread and translates driver statuses to error codes and error
 * codes to text. A failing call stores its code with setLastError, and the caller reads it on the
 * same thread with getLastError. A driver status passes through errorFromStatus first, while
 * formatMessage serves callers that want words. Both translations search constant tables, so they
 * need no lock.
 */
#include "platform/win32io/StatusCodes.h"
#include "platform/win32io/Win32Io.h"

#include <sys/syscall.h>
#include <unistd.h>

namespace linqora::win32io
{
namespace
{
// Each thread has its own copy, starting at success, so a failure on one thread cannot overwrite
// the code another is about to read. The value stays until the same thread sets a new one.
thread_local uint32_t lastError = kErrorSuccess;

struct ErrorText
{
    uint32_t code;
    const char* text;
};

constexpr ErrorText kTexts[] = {
    {kErrorSuccess, "The operation succeeded."},
    {kErrorInvalidFunction, "The device does not support this function."},
    {kErrorFileNotFound, "No such device or file."},
    {kErrorAccessDenied, "Access is refused."},
    {kErrorInvalidHandle, "The handle is not valid."},
    {kErrorNotEnoughMemory, "Not enough memory for this operation."},
    {kErrorBadCommand, "The device does not accept this command now."},
    {kErrorGenFailure, "The device reported a failure."},
    {kErrorInvalidParameter, "A parameter is not valid."},
    {kErrorSemTimeout, "The operation timed out."},
    {kErrorInsufficientBuffer, "The buffer is too small for the data."},
    {kErrorMoreData, "More data is available than the buffer holds."},
    {kErrorWaitTimeout, "The wait timed out."},
    {kErrorAbandonedWait0, "The wait ended because the object was closed."},
    {kErrorOperationAborted, "The operation was cancelled."},
    {kErrorIoIncomplete, "The operation has not completed yet."},
    {kErrorIoPending, "The operation is in progress."},
    {kErrorDeviceNotConnected, "The device is not connected."},
    {kErrorNotFound, "Nothing was found."},
    {kErrorNoSystemResources, "Not enough system resources for this operation."},
    {kErrorWorkingSetQuota, "The limit of locked memory is too low."},
    {kErrorInvalidUserBuffer, "The buffer cannot be used for this operation."},
};

// Driver statuses, as the framework stand-in numbers them.
struct StatusError
{
    // Unsigned, because values such as 0xC0000001 do not fit an int32_t and would be refused in
    // the braces below.
    uint32_t status;
    uint32_t error;
};

// Several statuses may share one error (0xC0000022 and 0xC0000056 both become kErrorAccessDenied),
// so an error cannot be turned back into its status.
constexpr StatusError kStatusErrors[] = {
    {0x00000103u, kErrorIoPending},           // pending
    {0x80000005u, kErrorMoreData},            // buffer overflow
    {0xC0000001u, kErrorGenFailure},          // unsuccessful
    {0xC0000002u, kErrorInvalidFunction},     // not implemented
    {0xC0000008u, kErrorInvalidHandle},       // invalid handle
    {0xC000000Du, kErrorInvalidParameter},    // invalid parameter
    {0xC0000010u, kErrorInvalidFunction},     // invalid device request
    {0xC0000022u, kErrorAccessDenied},        // access denied
    {0xC0000023u, kErrorInsufficientBuffer},  // buffer too small
    {0xC0000034u, kErrorFileNotFound},        // object name not found
    {0xC0000056u, kErrorAccessDenied},        // delete pending
    {0xC000009Au, kErrorNoSystemResources},   // insufficient resources
    {0xC000009Du, kErrorDeviceNotConnected},  // device not connected
    {0xC00000B5u, kErrorSemTimeout},          // I/O time-out
    {0xC0000120u, kErrorOperationAborted},    // cancelled
    {0xC0000184u, kErrorBadCommand},          // invalid device state
};
} // namespace

uint32_t getLastError() { return lastError; }

void setLastError(uint32_t error) { lastError = error; }

std::string formatMessage(uint32_t error)
{
    for (const auto& entry : kTexts)
        if (entry.code == error)
            return std::string(entry.text) + "\r\n";
    return {};
}

uint32_t errorFromStatus(int32_t value)
{
    // The signed status is compared by its bit pattern: a negative value holding 0xC0000120
    // matches that entry and gives kErrorOperationAborted.
    const auto raw = static_cast<uint32_t>(value);
    for (const auto& entry : kStatusErrors)
        if (entry.status == raw)
            return entry.error;
    // The table comes first because 0x103 is not negative and would otherwise count as success. Of
    // the unlisted values, 1 gives kErrorSuccess and 0xC0000099 gives kErrorGenFailure.
    return status::succeeded(value) ? kErrorSuccess : kErrorGenFailure;
}

uint32_t getCurrentThreadId() { return static_cast<uint32_t>(::syscall(SYS_gettid)); }
} // namespace linqora::win32io
