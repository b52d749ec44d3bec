#pragma once

// The system audio device of each model: the UID of the unit that the ASIO
// driver opens when a host starts it. The control panel writes it and the
// driver reads it at every init. It lives below the USB driver's service key,
// in a subkey named by the model; older installations kept it in a subkey
// named by the vendor id and the model's older USB product id, which is read
// when the model's own subkey has no value.

#include "platform/registry/RegistryStore.h"

#include <cstdint>
#include <optional>
#include <string>

namespace linqora::foundation_systemaudio
{
inline constexpr const char* kSystemAudioDeviceValue = "SystemAudioDevice";

// The model's older USB product id, for the types that had one.
std::optional<uint16_t> getLegacyUsbProductId(int productType);

// "<service key>\<model name>", and "<service key>\Parameters_VVVV_PPPP"
// (none for a type without an older id).
std::string systemAudioDeviceKey(int productType);
std::optional<std::string> legacySystemAudioDeviceKey(int productType);

// The UID stored under the key: only a REG_QWORD of exactly 8 bytes counts.
std::optional<uint64_t> readSystemAudioDeviceUid(const registry::RegistryStore& store, const std::string& keyPath);
std::optional<uint64_t> readLegacySystemAudioDeviceUid(const registry::RegistryStore& store, int productType);

// The model's own subkey, then the older one; 0 when neither has a value.
uint64_t getSystemAudioDeviceUid(const registry::RegistryStore& store, int productType);
} // namespace linqora::foundation_systemaudio
