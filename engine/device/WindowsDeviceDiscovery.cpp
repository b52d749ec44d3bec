#include "engine/device/WindowsDeviceDiscovery.h"

#include "foundation/VostrelLogger.h"
#include "platform/win32io/Win32Io.h"

#include <algorithm>

namespace linqora::engine_device
{
namespace
{
uintptr_t keyOf(DeviceId id)
{
    return reinterpret_cast<uintptr_t>(id);
}
} // namespace

std::string_view WindowsDeviceDiscovery::getReferenceString(ClientKind kind)
{
    switch (kind)
    {
    case ClientKind::Audio: return "audio";
    case ClientKind::Async: return "async";
    case ClientKind::Properties: return "properties";
    case ClientKind::Settings: return "settings";
    case ClientKind::UsbMessages: return "usbmessages";
    }
    return "unknown";
}

WindowsDeviceDiscovery::DeviceEntry::~DeviceEntry()
{
    unregisterHandleNotifications();
}

WindowsDeviceDiscovery::DeviceEntry::DeviceEntry(DeviceEntry&& other) noexcept
    : id(other.id), path(std::move(other.path)), handleNotifications(std::move(other.handleNotifications))
{
    other.handleNotifications.clear();
}

WindowsDeviceDiscovery::DeviceEntry& WindowsDeviceDiscovery::DeviceEntry::operator=(DeviceEntry&& other) noexcept
{
    if (this != &other)
    {
        unregisterHandleNotifications();
        id = other.id;
        path = std::move(other.path);
        handleNotifications = std::move(other.handleNotifications);
        other.handleNotifications.clear();
    }
    return *this;
}

void WindowsDeviceDiscovery::DeviceEntry::unregisterHandleNotifications()
{
    for (const auto& [file, notification] : handleNotifications)
        win32io::unregisterDeviceNotification(notification);
    handleNotifications.clear();
}

WindowsDeviceDiscovery::WindowsDeviceDiscovery(std::string interfaceClass, win32io::EventDelivery eventDelivery)
    : interfaceGuid(std::move(interfaceClass)), delivery(eventDelivery)
{
}

WindowsDeviceDiscovery::~WindowsDeviceDiscovery()
{
    stop();
    std::lock_guard lock(mutex);
    devices.clear();
}

std::vector<std::pair<DeviceId, std::string>> WindowsDeviceDiscovery::enumerateInterfaces()
{
    std::vector<std::pair<DeviceId, std::string>> result;
    const auto paths = win32io::getPresentDeviceInterfaces(interfaceGuid);
    if (!paths)
        return result;
    for (const auto& path : *paths)
        result.emplace_back(deviceIdFromInterfacePath(path), path);
    return result;
}

void WindowsDeviceDiscovery::start()
{
    if (window != nullptr)
        return;

    window = win32io::createDeviceNotificationWindow(
        [this](const win32io::DeviceChangeEvent& event) { onDeviceChange(event); }, delivery);
    if (window == nullptr)
    {
        foundation::getGlobalLogger()->error("Failed to create window: {}", getWindowsErrorMessage(win32io::getLastError()));
        return;
    }

    interfaceNotification = win32io::registerDeviceInterfaceNotification(window, interfaceGuid);
    if (interfaceNotification == nullptr)
    {
        foundation::getGlobalLogger()->error("Failed to register for device interface notifications: {}",
                                 getWindowsErrorMessage(win32io::getLastError()));
        win32io::closeHandle(window);
        window = nullptr;
        return;
    }

    const auto present = enumerateInterfaces();
    {
        std::lock_guard lock(mutex);
        devices.clear();
        for (const auto& [id, path] : present)
            devices.try_emplace(keyOf(id), id, path);
    }
    if (client != nullptr)
        for (const auto& [id, path] : present)
            client->onDeviceAdded(id);
}

void WindowsDeviceDiscovery::stop()
{
    if (window == nullptr)
        return;
    win32io::unregisterDeviceNotification(interfaceNotification);
    interfaceNotification = nullptr;
    win32io::Handle closing = window;
    window = nullptr;
    if (!win32io::closeHandle(closing))
        foundation::getGlobalLogger()->error("Failed to unregister class: {}", getWindowsErrorMessage(win32io::getLastError()));
}

std::optional<std::string> WindowsDeviceDiscovery::findDevice(DeviceId id)
{
    std::lock_guard lock(mutex);
    const auto it = devices.find(keyOf(id));
    if (it == devices.end())
        return std::nullopt;
    return it->second.path;
}

size_t WindowsDeviceDiscovery::getNumDevices()
{
    std::lock_guard lock(mutex);
    return devices.size();
}

std::optional<DeviceId> WindowsDeviceDiscovery::getDeviceId(size_t index)
{
    std::lock_guard lock(mutex);
    if (index >= devices.size())
        return std::nullopt;
    return std::next(devices.begin(), static_cast<std::ptrdiff_t>(index))->second.id;
}

std::optional<win32io::Handle> WindowsDeviceDiscovery::openDevice(DeviceId id, const std::string& path, ClientKind kind,
                                                                  bool overlapped)
{
    {
        std::lock_guard lock(mutex);
        if (devices.find(keyOf(id)) == devices.end())
        {
            foundation::getGlobalLogger()->warn("Will not open handle to unknown device: {}:{}", id, path);
            return std::nullopt;
        }
    }

    const std::string fileName = path + "\\" + std::string(getReferenceString(kind));
    win32io::Handle file = win32io::createFile(fileName, win32io::kGenericRead | win32io::kGenericWrite,
                                               win32io::kFileShareRead | win32io::kFileShareWrite, nullptr,
                                               win32io::kOpenExisting,
                                               overlapped ? win32io::kFileFlagOverlapped
                                                          : win32io::kFileAttributeNormal,
                                               nullptr);
    if (file == win32io::kInvalidHandleValue || file == nullptr)
        return std::nullopt;

    // The notification is how the removal of an open unit reaches us.
    win32io::Handle notification =
        window != nullptr ? win32io::registerDeviceHandleNotification(window, file) : nullptr;
    if (notification != nullptr)
    {
        std::lock_guard lock(mutex);
        const auto it = devices.find(keyOf(id));
        if (it != devices.end())
            it->second.handleNotifications.emplace_back(file, notification);
        else
            win32io::unregisterDeviceNotification(notification);
    }
    return file;
}

size_t WindowsDeviceDiscovery::pumpEvents(uint32_t milliseconds)
{
    if (window == nullptr)
        return 0;
    return win32io::pumpDeviceNotifications(window, milliseconds);
}

void WindowsDeviceDiscovery::onDeviceChange(const win32io::DeviceChangeEvent& event)
{
    if (event.source == win32io::DeviceEventSource::Interface)
        onInterfaceEvent(event);
    else if (event.source == win32io::DeviceEventSource::Handle)
        onHandleEvent(event);
}

void WindowsDeviceDiscovery::onInterfaceEvent(const win32io::DeviceChangeEvent& event)
{
    if (event.type == win32io::DeviceEventType::Arrival)
    {
        const DeviceId id = deviceIdFromInterfacePath(event.path);
        bool inserted = false;
        {
            std::lock_guard lock(mutex);
            inserted = devices.try_emplace(keyOf(id), id, event.path).second;
        }
        if (!inserted)
            foundation::getGlobalLogger()->warn("This device is already added {}", id);
        if (client != nullptr)
            client->onDeviceAdded(id);
        return;
    }

    if (event.type == win32io::DeviceEventType::RemoveComplete)
    {
        std::optional<DeviceId> removed;
        {
            std::lock_guard lock(mutex);
            const auto it = std::find_if(devices.begin(), devices.end(),
                                         [&event](const auto& entry) { return entry.second.path == event.path; });
            if (it != devices.end())
            {
                removed = it->second.id;
                devices.erase(it);
            }
        }
        if (!removed)
        {
            foundation::getGlobalLogger()->debug("Could not find device. {}", event.path);
            return;
        }
        if (client != nullptr)
            client->onDeviceDetached(*removed);
    }
}

void WindowsDeviceDiscovery::onHandleEvent(const win32io::DeviceChangeEvent& event)
{
    enum class Call
    {
        None,
        Added,
        Detached
    };
    Call call = Call::None;
    DeviceId id = nullptr;
    {
        std::lock_guard lock(mutex);
        const auto it = std::find_if(devices.begin(), devices.end(), [&event](const auto& entry) {
            const auto& pairs = entry.second.handleNotifications;
            return std::any_of(pairs.begin(), pairs.end(),
                               [&event](const auto& pair) { return pair.second == event.notification; });
        });
        if (it == devices.end())
        {
            foundation::getGlobalLogger()->debug("Device unknown or already removed");
            return;
        }
        id = it->second.id;
        switch (event.type)
        {
        case win32io::DeviceEventType::QueryRemove:
            // The owner is asked to let the unit go; the entry stays until the
            // removal goes on or fails.
            call = Call::Detached;
            break;
        case win32io::DeviceEventType::QueryRemoveFailed:
            it->second.unregisterHandleNotifications();
            call = Call::Added;
            break;
        case win32io::DeviceEventType::RemovePending:
        case win32io::DeviceEventType::RemoveComplete:
            devices.erase(it);
            call = Call::Detached;
            break;
        default: break;
        }
    }

    if (client == nullptr)
        return;
    if (call == Call::Added)
        client->onDeviceAdded(id);
    else if (call == Call::Detached)
        client->onDeviceDetached(id);
}
} // namespace linqora::engine_device
