/*
 * Opens a registry key once its path is found to exist, then reads and writes values through the
 * handle's own store, handing it the saved path on each call.
 */
#include "platform/kmdf/RegistryKey.h"

#include <cstring>
#include <new>

namespace linqora::kmdf
{
NtStatus RegistryKey::open(std::string_view keyPath, Access access, std::unique_ptr<RegistryKey>& key)
{
    // Cleared first, so a failed open leaves the caller with null rather than an earlier key.
    key.reset();
    registry::RegistryStore store;
    if (!store.keyExists(keyPath))
        return STATUS_OBJECT_NAME_NOT_FOUND;
    try
    {
        key.reset(new RegistryKey(std::string(keyPath), access));
    }
    catch (const std::bad_alloc&)
    {
        return STATUS_INSUFFICIENT_RESOURCES;
    }
    return STATUS_SUCCESS;
}

NtStatus RegistryKey::queryValuePartial(std::string_view name, std::span<uint8_t> buffer, uint32_t& resultLength) const
{
    resultLength = 0;
    const auto value = store_.getValue(path_, name);
    if (!value)
        return STATUS_OBJECT_NAME_NOT_FOUND;
    const auto dataLength = static_cast<uint32_t>(value->data.size());
    // Set before the size checks, so both short-buffer results report the full need: 5 data bytes
    // give 12 + 5 = 17.
    resultLength = static_cast<uint32_t>(kKeyValuePartialHeaderSize) + dataLength;
    if (buffer.size() < kKeyValuePartialHeaderSize)
        return STATUS_BUFFER_TOO_SMALL;
    const uint32_t header[3] = {0, static_cast<uint32_t>(value->type), dataLength};
    std::memcpy(buffer.data(), header, sizeof(header));
    // A 14-byte buffer for those 17 bytes gets the header and none of the data.
    if (buffer.size() < resultLength)
        return STATUS_BUFFER_OVERFLOW;
    if (dataLength != 0)
        std::memcpy(buffer.data() + kKeyValuePartialHeaderSize, value->data.data(), dataLength);
    return STATUS_SUCCESS;
}

NtStatus RegistryKey::setValue(std::string_view name, registry::ValueType type, std::span<const uint8_t> data)
{
    // Access is enforced here; reads work in either mode.
    if (access_ != Access::Write)
        return STATUS_ACCESS_DENIED;
    registry::Value value{type, std::vector<uint8_t>(data.begin(), data.end())};
    return store_.setValue(path_, name, value) ? STATUS_SUCCESS : STATUS_UNSUCCESSFUL;
}
} // namespace linqora::kmdf
