#pragma once

// The driver statuses this layer itself writes into overlapped records (the
// driver's own come from the host as they are).

#include <cstdint>

namespace linqora::win32io
{
namespace status
{
inline constexpr int32_t kSuccess = 0;
inline constexpr int32_t kPending = 0x103;
inline constexpr int32_t kCancelled = static_cast<int32_t>(0xC0000120u);
inline constexpr int32_t kDeviceNotConnected = static_cast<int32_t>(0xC000009Du);
inline constexpr int32_t kIoTimeout = static_cast<int32_t>(0xC00000B5u);
inline constexpr int32_t kInsufficientResources = static_cast<int32_t>(0xC000009Au);

constexpr bool succeeded(int32_t value) { return value >= 0; }
} // namespace status
} // namespace linqora::win32io
