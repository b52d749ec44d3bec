/*
 * Narrows the attached units down to the one this driver copy opens. Listing walks the discovery
 * by index, opens a short-lived properties handle on each unit and asks for driver version,
 * product id and UID in turn; the first unsuitable answer drops the unit. Selection then compares
 * the UIDs found with the one stored for the model. It hands back an id and a path, not a handle,
 * so the caller opens its own clients.
 */
#include "asio/AsioUnitSelection.h"

#include "asio/AsioModelIdentity.h"
#include "drivers/IoctlCodes.h"
#include "engine/device/DriverIo.h"
#include "engine/device/KmdfDeviceDriver.h"
#include "foundation/ProductTypes.h"
#include "foundation/VostrelLogger.h"
#include "foundation/systemaudio/SystemAudioDevice.h"
#include "platform/win32io/Win32Io.h"

namespace linqora::asio
{
namespace
{
using engine_device::WindowsDeviceDiscovery;

// A reply of any other length than four bytes counts as a failure, just like a failed call.
std::optional<uint32_t> readProductId(win32io::Handle handle)
{
    uint32_t productId = 0;
    uint32_t bytesReturned = 0;
    if (! win32io::deviceIoControl(handle, driver_interface::IOCTL_LQ_PROPERTIES_GET_PRODUCT_ID, nullptr, 0,
                                   &productId, sizeof(productId), &bytesReturned, nullptr)
        || bytesReturned != sizeof(productId))
        return std::nullopt;
    return productId;
}

std::optional<uint64_t> readUid(win32io::Handle handle)
{
    uint64_t uid = 0;
    uint32_t bytesReturned = 0;
    if (! win32io::deviceIoControl(handle, driver_interface::IOCTL_LQ_PROPERTIES_GET_UID, nullptr, 0, &uid,
                                   sizeof(uid), &bytesReturned, nullptr)
        || bytesReturned != sizeof(uid))
    {
        foundation::getGlobalLogger()->error("DeviceIoControl failed when getting UID. {}, numBytesReturned: {}",
                                             engine_device::getWindowsErrorMessage(win32io::getLastError()),
                                             bytesReturned);
        return std::nullopt;
    }
    return uid;
}

// The candidate behind one properties handle, or none with the reason
// logged; the caller closes the handle.
std::optional<uint64_t> candidateUid(win32io::Handle handle, int productType)
{
    auto logger = foundation::getGlobalLogger();
    const auto driverVersion = engine_device::KmdfDeviceDriver::getDriverVersion(handle);
    if (! driverVersion)
    {
        logger->warn("Driver version could not be read");
        return std::nullopt;
    }
    logger->info("Driver version: {}, our version: {}", *driverVersion, getVersionText());
    // The version is tested before anything else is asked: with 2.25.3 here, a driver that reports
    // 2.24 is dropped without a product id request.
    if (! isAcceptedDriverVersion(*driverVersion, getVersionText()))
        return std::nullopt;
    const auto productId = readProductId(handle);
    // Only the low 16 bits are the USB product id: a reply of 0x00010203 is looked up as 0x0203.
    if (! productId || foundation::productTypeFromUsbProductId(static_cast<uint16_t>(*productId & 0xFFFFu)) != productType)
        return std::nullopt;
    return readUid(handle);
}
} // namespace

bool isAcceptedDriverVersion(std::string_view driverVersion, std::string_view ownVersion)
{
    // An empty text would be a leading part of any version; a driver that
    // cannot name its version is not taken for ours.
    return ! driverVersion.empty() && driverVersion.size() <= ownVersion.size()
           && ownVersion.substr(0, driverVersion.size()) == driverVersion;
}

std::vector<MatchingDevice> listMatchingDevices(WindowsDeviceDiscovery& discovery, int productType)
{
    auto logger = foundation::getGlobalLogger();
    std::vector<MatchingDevice> devices;
    const size_t count = discovery.getNumDevices();
    logger->debug("NumDevices: {}", count);
    for (size_t i = 0; i < count; ++i)
    {
        // A missing id and a null id are folded into one case, and the unit is skipped.
        const engine_device::DeviceId id = discovery.getDeviceId(i).value_or(nullptr);
        if (id == nullptr)
            continue;
        const auto path = discovery.findDevice(id);
        if (! path)
            continue;
        auto handle = discovery.openDevice(id, *path, WindowsDeviceDiscovery::ClientKind::Properties, false);
        if (! handle)
        {
            logger->error("Could not create handle to properties client");
            continue;
        }
        if (const auto uid = candidateUid(*handle, productType))
            devices.push_back({*uid, id, *path});
        // candidateUid leaves the handle open on every exit, so this one close serves accepted and
        // rejected units alike.
        engine_device::closeHandle(*handle);
    }
    return devices;
}

std::optional<std::pair<engine_device::DeviceId, std::string>>
selectTargetDevice(WindowsDeviceDiscovery& discovery, int productType, const registry::RegistryStore& store)
{
    const auto devices = listMatchingDevices(discovery, productType);
    if (devices.empty())
        return std::nullopt;
    auto logger = foundation::getGlobalLogger();
    const uint64_t configured = foundation_systemaudio::getSystemAudioDeviceUid(store, productType);
    // Points into devices, which stays unchanged until the return; the id and path are copied out
    // there.
    const MatchingDevice* chosen = nullptr;
    if (configured != 0)
        for (const MatchingDevice& device : devices)
            if (device.uid == configured)
            {
                chosen = &device;
                logger->info("Found the ASIO default device (UID: 0x{:x})", device.uid);
                break;
            }
    // Also reached when a configured unit is not attached or was not accepted: another unit of the
    // model is taken rather than none.
    if (chosen == nullptr)
    {
        logger->info("Selecting first device");
        chosen = &devices.front();
    }
    return std::make_pair(chosen->deviceId, chosen->path);
}
} // namespace linqora::asio
