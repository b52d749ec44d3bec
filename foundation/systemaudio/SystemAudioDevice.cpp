/*
 * Builds the registry key paths that may hold a model's UID and reads the UID from them. A missing
 * id, key or value travels between the functions as an empty optional, and only
 * getSystemAudioDeviceUid turns it into 0.
 */
#include "foundation/systemaudio/SystemAudioDevice.h"

#include "foundation/ProductTypes.h"

#include <cstdio>

namespace linqora::foundation_systemaudio
{
std::optional<uint16_t> getLegacyUsbProductId(int productType)
{
    // The table answers 0 for a type without an older id.
    const uint16_t id = foundation::legacyUsbProductIdOf(productType);
    return id == 0 ? std::nullopt : std::optional<uint16_t>(id);
}

std::string systemAudioDeviceKey(int productType)
{
    return std::string(registry::kDriverServiceKey) + "\\" + std::string(foundation::getModelName(productType));
}

std::optional<std::string> legacySystemAudioDeviceKey(int productType)
{
    const auto productId = getLegacyUsbProductId(productType);
    if (! productId)
        return std::nullopt;
    // With four-digit ids the name takes 20 characters and the terminator: type 33 gives
    // Parameters_3B4C_001E.
    char name[32];
    std::snprintf(name, sizeof name, "Parameters_%04X_%04X", unsigned(foundation::unitVendorId), unsigned(*productId));
    return std::string(registry::kDriverServiceKey) + "\\" + name;
}

std::optional<uint64_t> readSystemAudioDeviceUid(const registry::RegistryStore& store, const std::string& keyPath)
{
    const auto value = store.getValue(keyPath, kSystemAudioDeviceValue);
    return value ? value->asQword() : std::nullopt;
}

std::optional<uint64_t> readLegacySystemAudioDeviceUid(const registry::RegistryStore& store, int productType)
{
    const auto key = legacySystemAudioDeviceKey(productType);
    return key ? readSystemAudioDeviceUid(store, *key) : std::nullopt;
}

uint64_t getSystemAudioDeviceUid(const registry::RegistryStore& store, int productType)
{
    // Presence decides, not the value: a stored 0 in the model's own subkey is returned and the
    // older subkey is not read.
    if (const auto uid = readSystemAudioDeviceUid(store, systemAudioDeviceKey(productType)))
        return *uid;
    return readLegacySystemAudioDeviceUid(store, productType).value_or(0);
}
} // namespace linqora::foundation_systemaudio
