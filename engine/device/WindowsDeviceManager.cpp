/*
 * Answers the engine's questions about attached units from the discovery's entries and assembles
 * an opened driver for one of them. A unit is reached in steps: an index gives an id, findDevice
 * turns the id into a path, and openDevice turns both into a handle of one kind. getDeviceInfo
 * holds a properties handle just long enough for two reads. createDeviceDriver collects four
 * handles in a fixed order, and each of its early exits gives back what was opened so far. Events
 * travel the other way, from the discovery through this object to the listener.
 */
#include "engine/device/WindowsDeviceManager.h"

#include "drivers/IoctlCodes.h"
#include "engine/device/KmdfDeviceDriver.h"
#include "foundation/VostrelLogger.h"
#include "platform/win32io/Win32Io.h"

namespace linqora::engine_device
{
std::unique_ptr<WindowsDeviceManager> WindowsDeviceManager::create()
{
    return create(Options{});
}

std::unique_ptr<WindowsDeviceManager> WindowsDeviceManager::create(Options options)
{
    // The constructor is private, so make_unique cannot reach it and the object is made with new.
    auto manager = std::unique_ptr<WindowsDeviceManager>(new WindowsDeviceManager(std::move(options)));
    // The discovery keeps a plain pointer to the manager. It is a member of the manager, so it
    // does not outlive the object it calls, and it is set before anyone can call start().
    manager->discovery.setClient(manager.get());
    return manager;
}

WindowsDeviceManager::WindowsDeviceManager(Options options)
    : expectedDriverVersion(std::move(options.expectedDriverVersion)),
      discovery(kLinqoraDeviceInterfaceClass, options.delivery)
{
}

// Without a listener the arrival is logged and dropped, not kept for later. A listener set
// afterwards has to ask for units already present through getNumDevices and getDeviceId.
void WindowsDeviceManager::onDeviceAdded(DeviceId deviceId)
{
    if (listener == nullptr)
    {
        foundation::getGlobalLogger()->warn("No client to call onDeviceAdded on.");
        return;
    }
    listener->onDeviceAdded(deviceId);
}

void WindowsDeviceManager::onDeviceDetached(DeviceId deviceId)
{
    if (listener == nullptr)
    {
        foundation::getGlobalLogger()->warn("No client to call onDeviceDetached on.");
        return;
    }
    listener->onDeviceDetached(deviceId);
}

uint32_t WindowsDeviceManager::getNumDevices()
{
    return static_cast<uint32_t>(discovery.getNumDevices());
}

// An index is only a position in ascending id order and shifts as units come and go. With ids 0x10
// and 0x30, index 1 is 0x30; once 0x20 arrives, index 1 is 0x20. Keep the id, not the index.
std::optional<DeviceId> WindowsDeviceManager::getDeviceId(uint32_t index)
{
    return discovery.getDeviceId(index);
}

// Writes info only when both reads succeed; on false the caller's values are untouched.
bool WindowsDeviceManager::getDeviceInfo(uint32_t index, DeviceInfo& info)
{
    const auto id = discovery.getDeviceId(index);
    if (!id)
        return false;
    const auto path = discovery.findDevice(*id);
    if (!path)
        return false;
    // Opened without overlapped I/O, because both reads below pass no overlapped structure and
    // wait for their answer.
    auto handle = discovery.openDevice(*id, *path, WindowsDeviceDiscovery::ClientKind::Properties, false);
    if (!handle)
    {
        foundation::getGlobalLogger()->error("Could not create properties handle to read uid and product id");
        return false;
    }

    uint64_t uid = 0;
    uint32_t bytesReturned = 0;
    // A call that succeeds but returns fewer than the 8 bytes of a UID counts as failed too.
    const bool uidRead = win32io::deviceIoControl(*handle, driver_interface::IOCTL_LQ_PROPERTIES_GET_UID, nullptr, 0, &uid, sizeof(uid),
                                                  &bytesReturned, nullptr)
                         && bytesReturned == sizeof(uid);
    if (!uidRead)
        foundation::getGlobalLogger()->error("DeviceIoControl failed when getting UID. {}, numBytesReturned: {}",
                                 getWindowsErrorMessage(win32io::getLastError()), bytesReturned);

    uint32_t productId = 0;
    // Cleared so that the second check and its log line cannot pick up the count of the UID read.
    bytesReturned = 0;
    const bool productIdRead = win32io::deviceIoControl(*handle, driver_interface::IOCTL_LQ_PROPERTIES_GET_PRODUCT_ID, nullptr, 0,
                                                        &productId, sizeof(productId), &bytesReturned, nullptr)
                               && bytesReturned == sizeof(productId);
    if (!productIdRead)
        foundation::getGlobalLogger()->error("DeviceIoControl failed when getting product ID. {}, numBytesReturned: {}",
                                 getWindowsErrorMessage(win32io::getLastError()), bytesReturned);

    // Both reads have run by now, even when the first failed, so one close serves every outcome.
    closeHandle(*handle);
    if (!uidRead || !productIdRead)
        return false;
    info.uid = uid;
    // Keeps the low 16 bits: 0x00012345 becomes 0x2345.
    info.productId = static_cast<uint16_t>(productId & 0xFFFFu);
    return true;
}

std::unique_ptr<DeviceDriverIfc> WindowsDeviceManager::createDeviceDriver(DeviceId deviceId)
{
    using Kind = WindowsDeviceDiscovery::ClientKind;
    auto logger = foundation::getGlobalLogger();
    // The shared last step of a failed attempt: one log line and a null driver. It closes nothing,
    // so each caller releases its handles first.
    const auto failed = [&logger]() -> std::unique_ptr<DeviceDriverIfc> {
        logger->error("Device driver could not be opened");
        return nullptr;
    };

    const auto path = discovery.findDevice(deviceId);
    if (!path)
        return failed();

    auto properties = discovery.openDevice(deviceId, *path, Kind::Properties, false);
    if (!properties)
    {
        logger->error("Could not create properties handle");
        return failed();
    }
    win32io::Handle propertiesHandle = *properties;

    const auto driverVersion = KmdfDeviceDriver::getDriverVersion(propertiesHandle);
    if (!driverVersion)
    {
        logger->warn("Driver version could not be read");
        closeHandle(propertiesHandle);
        return failed();
    }
    logger->info("Driver version: {}, our version: {}", *driverVersion, expectedDriverVersion);
    if (*driverVersion != expectedDriverVersion)
    {
        // "Incorrect driver version": the attempt ends without a line of its own.
        closeHandle(propertiesHandle);
        return failed();
    }

    auto usbMessagesHandle = discovery.openDevice(deviceId, *path, Kind::UsbMessages, true);
    if (!usbMessagesHandle)
    {
        logger->error("Could not create usb messages handle");
        closeHandle(propertiesHandle);
        return failed();
    }
    // From here the client owns the handle, and its constructor has already armed requests at the
    // driver. A later failure must therefore destroy the client, whose destructor stops it and
    // closes the handle.
    auto usbMessageClient = std::make_unique<WindowsUsbMessageClient>(*usbMessagesHandle);

    auto audioHandle = discovery.openDevice(deviceId, *path, Kind::Audio, true);
    if (!audioHandle)
    {
        logger->error("Could not create audio handle");
        usbMessageClient.reset();
        closeHandle(propertiesHandle);
        return failed();
    }
    auto audioClient = std::make_unique<WindowsAudioClient>(*audioHandle);

    auto asyncHandle = discovery.openDevice(deviceId, *path, Kind::Async, true);
    if (!asyncHandle)
    {
        logger->error("Could not create async handle");
        // Undone in the reverse order of opening, with the properties handle last.
        audioClient.reset();
        usbMessageClient.reset();
        closeHandle(propertiesHandle);
        return failed();
    }
    auto asyncClient = std::make_unique<WindowsAsyncClient>(*asyncHandle);

    return std::make_unique<KmdfDeviceDriver>(propertiesHandle, std::move(usbMessageClient), std::move(audioClient),
                                              std::move(asyncClient), deviceId);
}
} // namespace linqora::engine_device
