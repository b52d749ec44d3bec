#pragma once

// Which unit a driver copy opens. A copy serves one model, but several
// units of it, and units of other models, may be attached: the candidates
// are the units of the copy's model whose USB driver has the copy's own
// version, and among them the one the user made the model's system audio
// device in the control panel is preferred, else the first.
//
// Runs on the host's thread inside init; the discovery's lock is taken for
// each look-up on its own, so units that come or go meanwhile are seen or
// missed, never half-read.

#include "engine/device/WindowsDeviceDiscovery.h"
#include "platform/registry/RegistryStore.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace linqora::asio
{
struct MatchingDevice
{
    uint64_t uid = 0;                              // as the USB driver reports it
    engine_device::DeviceId deviceId = nullptr;    // the discovery's id of the interface
    std::string path;                              // the device interface path
};

// True when the USB driver's version text is a leading part of ours
// ("2.25" and "2.25.3" for "2.25.3", not "2.25.4", not "2.25.3.1").
bool isAcceptedDriverVersion(std::string_view driverVersion, std::string_view ownVersion);

// The attached units of the product type, in the discovery's order.
std::vector<MatchingDevice> listMatchingDevices(engine_device::WindowsDeviceDiscovery& discovery, int productType);

// The unit to open: the model's system audio device when it is a candidate,
// else the first candidate; none without candidates.
std::optional<std::pair<engine_device::DeviceId, std::string>>
selectTargetDevice(engine_device::WindowsDeviceDiscovery& discovery, int productType,
                   const registry::RegistryStore& store);
} // namespace linqora::asio
