#pragma once

// DeviceId: names one present device interface within the process. It is the
// 64-bit FNV-1a hash of the interface path's bytes exactly as the system gives
// them (no change of case), carried as an opaque pointer-sized value: a unit
// detached and attached again has the same path and therefore the same id.

#include <cstdint>
#include <string_view>

namespace linqora::engine_device
{
using DeviceId = void*;

constexpr uint64_t fnv1a64(std::string_view bytes)
{
    uint64_t hash = 0xcbf29ce484222325ull;
    for (const char c : bytes)
    {
        hash ^= static_cast<uint8_t>(c);
        hash *= 0x100000001b3ull;
    }
    return hash;
}

inline DeviceId deviceIdFromInterfacePath(std::string_view path)
{
    static_assert(sizeof(DeviceId) == sizeof(uint64_t), "a DeviceId holds the whole 64-bit hash");
    return reinterpret_cast<DeviceId>(static_cast<uintptr_t>(fnv1a64(path)));
}
} // namespace linqora::engine_device
