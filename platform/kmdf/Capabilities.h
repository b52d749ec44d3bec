/*
 * Holds plain data with no behaviour: capability sets whose fields start out as "not stated", and
 * the identity that a ChildInit collects while a driver describes a new child. Since the defaults
 * mean "not stated", code that fills these structures needs to set only what it knows.
 */
#pragma once

// Plug-and-play and power capabilities of a child device, and its identity
// strings, as a bus driver reports them for the devices it enumerates.

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace linqora::kmdf
{
// False is the zero value, so a zeroed or value-initialised TriState means a definite "no". That
// is why the structures below set UseDefault explicitly on each such field.
enum class TriState : uint8_t
{
    False,
    True,
    UseDefault
};

struct PnpCapabilities
{
    TriState lockSupported = TriState::UseDefault;
    TriState ejectSupported = TriState::UseDefault;
    TriState removable = TriState::UseDefault;
    TriState dockDevice = TriState::UseDefault;
    TriState uniqueId = TriState::UseDefault;
    TriState silentInstall = TriState::UseDefault;
    TriState surpriseRemovalOk = TriState::UseDefault;
    TriState hardwareDisabled = TriState::UseDefault;
    TriState noDisplayInUi = TriState::UseDefault;
    // All bits set marks "no value given", which leaves 0 free as a real address or number.
    uint32_t address = 0xFFFFFFFF;
    uint32_t uiNumber = 0xFFFFFFFF;
};

enum class DevicePowerState : uint8_t
{
    Unspecified,
    D0,
    D1,
    D2,
    D3,
    Maximum
};

// The order is part of the contract, because these values index PowerCapabilities::deviceState.
// Unspecified is 0 and Shutdown is 6, which gives the array its 7 slots; Maximum, 7, is a bound
// and lies outside it.
enum class SystemPowerState : uint8_t
{
    Unspecified,
    Working,
    Sleeping1,
    Sleeping2,
    Sleeping3,
    Hibernate,
    Shutdown,
    Maximum
};

struct PowerCapabilities
{
    TriState deviceD1 = TriState::UseDefault;
    TriState deviceD2 = TriState::UseDefault;
    TriState wakeFromD0 = TriState::UseDefault;
    TriState wakeFromD1 = TriState::UseDefault;
    TriState wakeFromD2 = TriState::UseDefault;
    TriState wakeFromD3 = TriState::UseDefault;
    // Indexed by SystemPowerState, Unspecified .. Shutdown.
    std::array<DevicePowerState, 7> deviceState{};
    DevicePowerState deviceWake = DevicePowerState::Unspecified;
    SystemPowerState systemWake = SystemPowerState::Unspecified;
    uint32_t d1Latency = 0;
    uint32_t d2Latency = 0;
    uint32_t d3Latency = 0;
    DevicePowerState idealDxStateForSx = DevicePowerState::Unspecified;
};

struct DeviceText
{
    std::string description;
    std::string location;
    uint32_t localeId = 0;
};

// ChildInit keeps at most one text per locale. The default locale is a bare number, and setting it
// does not check that a text for it exists.
struct ChildIdentity
{
    std::vector<std::string> hardwareIds;
    std::vector<std::string> compatibleIds;
    std::string deviceId;
    std::string instanceId;
    std::vector<DeviceText> texts;
    uint32_t defaultLocale = 0;
};
} // namespace linqora::kmdf
