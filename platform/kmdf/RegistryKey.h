#pragma once

// RegistryKey: a kernel handle on a registry key (the driver's service key),
// on the registry stand-in (platform/registry). Values are read in the
// kernel's "partial information" layout, so that driver code reads them as
// it would on Windows:
//
//   offset 0 u32 title index (0), 4 u32 type, 8 u32 data length, 12 data
//
// queryValuePartial: STATUS_OBJECT_NAME_NOT_FOUND for a missing value;
// STATUS_BUFFER_TOO_SMALL when the buffer cannot hold the 12-byte header and
// STATUS_BUFFER_OVERFLOW when it holds the header but not the data (the
// header is written), both with resultLength = the size needed; else
// STATUS_SUCCESS.

#include "platform/kmdf/Status.h"
#include "platform/registry/RegistryStore.h"

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>

namespace linqora::kmdf
{
inline constexpr size_t kKeyValuePartialHeaderSize = 12;

class RegistryKey
{
public:
    enum class Access
    {
        Read,
        Write
    };

    // STATUS_OBJECT_NAME_NOT_FOUND when the key does not exist.
    static NtStatus open(std::string_view keyPath, Access access, std::unique_ptr<RegistryKey>& key);

    NtStatus queryValuePartial(std::string_view name, std::span<uint8_t> buffer, uint32_t& resultLength) const;
    NtStatus setValue(std::string_view name, registry::ValueType type, std::span<const uint8_t> data);

    const std::string& path() const { return path_; }

private:
    RegistryKey(std::string path, Access access) : path_(std::move(path)), access_(access) {}

    std::string path_;
    Access access_;
    registry::RegistryStore store_;
};
} // namespace linqora::kmdf
