#pragma once

// Status codes of the driver framework stand-in: the kernel's 32-bit status
// values, with the same numbers, so that logs and the driver host's wire
// messages show what a Windows driver would return.

#include <cstdint>

namespace linqora::kmdf
{
using NtStatus = int32_t;

inline constexpr NtStatus STATUS_SUCCESS = 0;
inline constexpr NtStatus STATUS_PENDING = 0x00000103;
inline constexpr NtStatus STATUS_OBJECT_NAME_EXISTS = 0x40000000;
inline constexpr NtStatus STATUS_BUFFER_OVERFLOW = static_cast<NtStatus>(0x80000005u);
inline constexpr NtStatus STATUS_UNSUCCESSFUL = static_cast<NtStatus>(0xC0000001u);
inline constexpr NtStatus STATUS_NOT_IMPLEMENTED = static_cast<NtStatus>(0xC0000002u);
inline constexpr NtStatus STATUS_INVALID_HANDLE = static_cast<NtStatus>(0xC0000008u);
inline constexpr NtStatus STATUS_INVALID_PARAMETER = static_cast<NtStatus>(0xC000000Du);
inline constexpr NtStatus STATUS_ACCESS_DENIED = static_cast<NtStatus>(0xC0000022u);
inline constexpr NtStatus STATUS_INVALID_DEVICE_REQUEST = static_cast<NtStatus>(0xC0000010u);
inline constexpr NtStatus STATUS_BUFFER_TOO_SMALL = static_cast<NtStatus>(0xC0000023u);
inline constexpr NtStatus STATUS_DELETE_PENDING = static_cast<NtStatus>(0xC0000056u);
inline constexpr NtStatus STATUS_OBJECT_NAME_NOT_FOUND = static_cast<NtStatus>(0xC0000034u);
inline constexpr NtStatus STATUS_INSUFFICIENT_RESOURCES = static_cast<NtStatus>(0xC000009Au);
inline constexpr NtStatus STATUS_DEVICE_NOT_CONNECTED = static_cast<NtStatus>(0xC000009Du);
inline constexpr NtStatus STATUS_IO_TIMEOUT = static_cast<NtStatus>(0xC00000B5u);
inline constexpr NtStatus STATUS_CANCELLED = static_cast<NtStatus>(0xC0000120u);
inline constexpr NtStatus STATUS_INVALID_DEVICE_STATE = static_cast<NtStatus>(0xC0000184u);

// Success and informational codes are non-negative; warnings and errors are not.
constexpr bool ntSuccess(NtStatus status) { return status >= 0; }
} // namespace linqora::kmdf
