#pragma once

// WindowsDeviceDiscovery: the device interfaces of one class that the driver
// serves. It lists the present interfaces at start, follows arrivals and
// removals through a device notification window, and opens client handles to
// a known interface, registering a handle notification for each so that the
// removal of an open unit is noticed.
//
// The window's procedure runs on the thread that runs the caller's message
// loop (the JUCE message thread), or, with pumped delivery, inside
// pumpEvents on the thread that calls it. Callers open handles on that same
// thread, so an entry cannot vanish while a handle is being opened for it.
// The map of entries changes only under `mutex`; no client call is made
// while it is held, so a client may call back.

#include "engine/device/DeviceId.h"
#include "engine/device/DriverIo.h"
#include "platform/win32io/DeviceDiscovery.h"

#include <cstdint>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace linqora::engine_device
{
class WindowsDeviceDiscovery
{
public:
    // The kinds of client a handle to a unit's interface can be; the
    // reference string after the interface path chooses the kind.
    enum class ClientKind : uint32_t
    {
        Audio = 0,
        Async = 1,
        Properties = 2,
        Settings = 3,
        UsbMessages = 4
    };

    // "audio", "async", "properties", "settings", "usbmessages"; "unknown"
    // for any other value.
    static std::string_view getReferenceString(ClientKind kind);

    class Client
    {
    public:
        virtual ~Client() = default;
        virtual void onDeviceAdded(DeviceId deviceId) = 0;
        virtual void onDeviceDetached(DeviceId deviceId) = 0;
    };

    struct DeviceEntry
    {
        DeviceId id = nullptr;
        std::string path;
        // Each file handle opened through the discovery with the notification
        // registered for it.
        std::vector<std::pair<win32io::Handle, win32io::Handle>> handleNotifications;

        DeviceEntry(DeviceId entryId, std::string entryPath) : id(entryId), path(std::move(entryPath)) {}
        ~DeviceEntry();
        DeviceEntry(DeviceEntry&& other) noexcept;
        DeviceEntry& operator=(DeviceEntry&& other) noexcept;
        DeviceEntry(const DeviceEntry&) = delete;
        DeviceEntry& operator=(const DeviceEntry&) = delete;

        void unregisterHandleNotifications();
    };

    // interfaceClass: braced GUID text.
    WindowsDeviceDiscovery(std::string interfaceClass, win32io::EventDelivery delivery);
    ~WindowsDeviceDiscovery();
    WindowsDeviceDiscovery(const WindowsDeviceDiscovery&) = delete;
    WindowsDeviceDiscovery& operator=(const WindowsDeviceDiscovery&) = delete;

    void setClient(Client* newClient) { client = newClient; }

    void start();
    void stop();
    bool isStarted() const { return window != nullptr; }

    // The interface path of a known id; none for an unknown id.
    std::optional<std::string> findDevice(DeviceId id);
    // A handle of the given kind to the unit found as (id, path); none for a
    // unit no longer known or when the open fails. The caller owns the
    // handle; closing it leaves its notification with the entry.
    std::optional<win32io::Handle> openDevice(DeviceId id, const std::string& path, ClientKind kind,
                                              bool overlapped);

    size_t getNumDevices();
    // The id of the n-th entry in ascending id order.
    std::optional<DeviceId> getDeviceId(size_t index);

    // Pumped delivery: hands the events that arrive within the time to the
    // window procedure on this thread. The number handed.
    size_t pumpEvents(uint32_t milliseconds);

    // The window procedure: one device-change event.
    void onDeviceChange(const win32io::DeviceChangeEvent& event);

private:
    std::vector<std::pair<DeviceId, std::string>> enumerateInterfaces();
    void onInterfaceEvent(const win32io::DeviceChangeEvent& event);
    void onHandleEvent(const win32io::DeviceChangeEvent& event);

    Client* client = nullptr;
    win32io::Handle window = nullptr;
    const std::string interfaceGuid;
    const win32io::EventDelivery delivery;
    std::mutex mutex;
    // Ordered by id value, so that indexes follow ascending ids.
    std::map<uintptr_t, DeviceEntry> devices;
    win32io::Handle interfaceNotification = nullptr;
};
} // namespace linqora::engine_device
