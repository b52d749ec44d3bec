/*
 * Keeps a map of the units that are attached and usable, driven by the events of the device
 * discovery. An arriving unit has both its clients opened and its driver version checked before it
 * enters the map and the listener is told; a departing unit leaves the map first and is then
 * reported. The mutex guards the map and is held while the listener runs. Performance modes are
 * addressed by their index in a fixed table, which is compared with the registry to find the
 * current mode and packed into one number to set a new one.
 */
#include "controlpanel/access/KmdfDeviceCreator.h"

#include "engine/device/WindowsDeviceManager.h"
#include "foundation/FamilyVersion.h"
#include "foundation/VostrelLogger.h"
#include "platform/registry/PerformanceMode.h"
#include "platform/win32io/Win32Io.h"

#include <stdexcept>

namespace linqora::controlpanel_access
{
namespace
{
using engine_device::WindowsDeviceDiscovery;

// Each entry gives the name, the number of transfers and then the milliseconds per transfer, so
// "Fast" is 3 transfers of 2 ms. The position is also the id handed out by getPerformanceModeId,
// so reordering the table changes what an index means. The product of both numbers rises from 2 to
// 20 down the list.
std::vector<PerformanceMode> makePerformanceModes()
{
    return {{"Highest speed", 2, 1}, {"High speed", 3, 1}, {"Rapid", 2, 2},  {"Fast", 3, 2},
            {"Normal", 3, 3},        {"Relaxed normal", 4, 4}, {"Relaxed", 4, 5}};
}

uintptr_t keyOf(engine_device::DeviceId deviceId)
{
    return reinterpret_cast<uintptr_t>(deviceId);
}
} // namespace

bool isAcceptedDriverVersion(const std::string& driverVersion, const std::string& ownVersion)
{
    // An empty text would be a leading part of any version; a driver that
    // cannot name its version is not taken for ours (as the ASIO driver does).
    return ! driverVersion.empty() && driverVersion.size() <= ownVersion.size() && ownVersion.compare(0, driverVersion.size(), driverVersion) == 0;
}

KmdfDeviceCreator::KmdfDeviceCreator() : KmdfDeviceCreator(Options{})
{
}

// The discovery reads options.delivery while it is constructed, which works because options is
// declared before it in the class; keep that order.
KmdfDeviceCreator::KmdfDeviceCreator(Options creatorOptions)
    : options(std::move(creatorOptions)),
      discovery(engine_device::kLinqoraDeviceInterfaceClass, options.delivery),
      performanceModes(makePerformanceModes())
{
    discovery.setClient(this);
}

KmdfDeviceCreator::~KmdfDeviceCreator()
{
    // Events are ended before the client is taken away, and both happen while the map and mutex
    // that the handlers use still exist.
    stop();
    discovery.setClient(nullptr);
}

void KmdfDeviceCreator::start()
{
    discovery.start();
}

void KmdfDeviceCreator::stop()
{
    // The check lets stop() be called repeatedly, as happens when the destructor follows an
    // explicit stop.
    if (discovery.isStarted())
        discovery.stop();
}

void KmdfDeviceCreator::onDeviceAdded(engine_device::DeviceId deviceId)
{
    auto logger = foundation::getGlobalLogger();
    const auto path = discovery.findDevice(deviceId);
    std::lock_guard lock(mutex);
    // A second arrival of a known id keeps the existing unit, whose handles are still in use, and
    // does not tell the listener again.
    if (devices.count(keyOf(deviceId)) != 0)
    {
        logger->warn("Device is already attached {}", keyOf(deviceId));
        return;
    }
    if (! path)
    {
        logger->error("Could not create device");
        return;
    }
    try
    {
        auto device = createDevice(deviceId, *path);
        if (device == nullptr)
        {
            logger->error("Could not create device");
            return;
        }
        // Entered before the listener is told, so a listener that calls setPerformanceMode from
        // its callback already reaches the new unit.
        devices[keyOf(deviceId)] = device;
        if (listener != nullptr)
            listener->deviceAttached(device);
    }
    catch (const std::runtime_error& error)
    {
        logger->error("Could not create device {}", error.what());
    }
}

// Returns null on any failure, and until the last line this method owns the raw handles, so each
// early return must close those opened so far. After that the KmdfDevice owns the properties
// handle and its StreamSettingsClient the settings handle.
std::shared_ptr<KmdfDevice> KmdfDeviceCreator::createDevice(engine_device::DeviceId deviceId, const std::string& path)
{
    auto logger = foundation::getGlobalLogger();
    const auto properties = discovery.openDevice(deviceId, path, WindowsDeviceDiscovery::ClientKind::Properties, false);
    if (! properties)
    {
        logger->error("Could not create handle to properties client");
        return nullptr;
    }
    win32io::Handle propertiesHandle = *properties;
    // Opened for overlapped use, unlike the properties handle, because StreamSettingsClient ties
    // it to a completion port.
    const auto settings = discovery.openDevice(deviceId, path, WindowsDeviceDiscovery::ClientKind::Settings, true);
    if (! settings)
    {
        logger->error("Could not create handle to settings client");
        engine_device::closeHandle(propertiesHandle);
        return nullptr;
    }
    win32io::Handle settingsHandle = *settings;
    const std::string ownVersion = options.ownVersion.empty() ? foundation::kFamilyVersion : options.ownVersion;
    const auto driverVersion = KmdfDevice::readDriverVersion(propertiesHandle);
    if (! driverVersion)
    {
        logger->warn("Driver version could not be read");
        engine_device::closeHandle(propertiesHandle);
        engine_device::closeHandle(settingsHandle);
        return nullptr;
    }
    logger->info("Driver version: {}, our version: {}", *driverVersion, ownVersion);
    if (! isAcceptedDriverVersion(*driverVersion, ownVersion))
    {
        engine_device::closeHandle(propertiesHandle);
        engine_device::closeHandle(settingsHandle);
        return nullptr;
    }
    return std::make_shared<KmdfDevice>(propertiesHandle, std::make_unique<StreamSettingsClient>(settingsHandle));
}

void KmdfDeviceCreator::onDeviceDetached(engine_device::DeviceId deviceId)
{
    std::lock_guard lock(mutex);
    const auto found = devices.find(keyOf(deviceId));
    if (found == devices.end())
    {
        foundation::getGlobalLogger()->warn("Unknown device detached {}", keyOf(deviceId));
        return;
    }
    // This copy keeps the unit alive after the erase, so the listener still receives a valid
    // object. If nobody else holds it, its handles are closed when this method ends.
    auto device = found->second;
    devices.erase(found);
    if (listener != nullptr)
        listener->deviceDetached(device);
}

std::string KmdfDeviceCreator::getPerformanceModeName(int index)
{
    if (index < 0 || static_cast<size_t>(index) >= performanceModes.size())
        return {};
    return performanceModes[static_cast<size_t>(index)].name;
}

// Both numbers must match an entry: 3 ms with 3 transfers gives index 4, while 2 ms with 4
// transfers is in no entry and gives nothing.
std::optional<int> KmdfDeviceCreator::findPerformanceMode(int32_t msPerTransfer, int32_t numTransfers) const
{
    for (size_t i = 0; i < performanceModes.size(); ++i)
        if (performanceModes[i].msPerTransfer == msPerTransfer && performanceModes[i].numTransfers == numTransfers)
        {
            foundation::getGlobalLogger()->debug("Found");
            return static_cast<int>(i);
        }
    return std::nullopt;
}

std::optional<int> KmdfDeviceCreator::getCurrentPerformanceMode()
{
    const auto values = registry::readPerformanceModeValues(registry::RegistryStore(options.registryFile));
    const auto& ms = values.msPerTransfer;
    const auto& transfers = values.numTransfers;
    // If either value is missing, both defaults are used, so a stored number is never paired with
    // a default one.
    if (! ms || ! transfers)
    {
        const registry::TransferTiming defaults;
        return findPerformanceMode(static_cast<int32_t>(defaults.msPerTransfer),
                                   static_cast<int32_t>(defaults.numTransfers));
    }
    foundation::getGlobalLogger()->debug("Read performace mode from registry, num:{}, ms: {}", *transfers, *ms);
    return findPerformanceMode(static_cast<int32_t>(*ms), static_cast<int32_t>(*transfers));
}

bool KmdfDeviceCreator::setPerformanceMode(int index)
{
    if (index < 0 || static_cast<size_t>(index) >= performanceModes.size())
        return false;
    std::map<uintptr_t, std::shared_ptr<KmdfDevice>> copy;
    {
        std::lock_guard lock(mutex);
        // The requests run on a copy, so the mutex is not held during driver calls, and the shared
        // pointers keep a unit alive if it detaches meanwhile.
        copy = devices;
    }
    const PerformanceMode& mode = performanceModes[static_cast<size_t>(index)];
    // Milliseconds take the low 32 bits and the transfer count the high 32: "Relaxed" with 5 ms
    // and 4 transfers becomes 0x0000000400000005.
    const uint64_t timing =
        static_cast<uint32_t>(mode.msPerTransfer) | (static_cast<uint64_t>(static_cast<uint32_t>(mode.numTransfers)) << 32);
    bool allSucceeded = true;
    // The call stands left of && so that every unit gets the timing even after one has failed.
    // With no units attached the result is true.
    for (const auto& [key, device] : copy)
        allSucceeded = device->setTransferTiming(timing) && allSucceeded;
    return allSucceeded;
}
} // namespace linqora::controlpanel_access
