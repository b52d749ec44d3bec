#pragma once

// Discovery of the units the driver host serves, in the shape of the
// system's device enumeration and device-change notifications.
//
//  - getPresentDeviceInterfaces: the interface paths of a class that are
//    present now (for the units: their discovery class), in a stable order.
//  - getPresentUsbDevices: every node of the USB bus, for the polling finder
//    (units in other modes and with legacy product ids included).
//  - A notification window receives device-change events for its
//    registrations: an interface class (arrival, remove-complete of its
//    interfaces) or an open device file of this process (query-remove,
//    query-remove-failed, remove-pending, remove-complete of its unit).
//    A unit pulled off the bus is a surprise removal: the handle's
//    remove-complete, then the interface's. An orderly removal asks first
//    (query-remove) and either goes on (remove-pending, then the interface's
//    remove-complete) or stays (query-remove-failed) when a handle stays open.
//
// Events are handed to the window's procedure on the caller's message
// thread: with EventDelivery::MessageThread through
// juce::MessageManager::callAsync (the window needs a running JUCE message
// manager; events still queued when the window is closed are dropped), with
// EventDelivery::Pumped only inside pumpDeviceNotifications, on the thread
// that calls it. The procedure may register and unregister; it must not close
// its own window. A registration's events stop with unregisterDeviceNotification
// (or closeHandle on it); closing the window ends them all.

#include "platform/win32io/Win32Types.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace linqora::win32io
{
// None (and the last error) when the driver host cannot be asked.
// interfaceClass: braced GUID text, any case.
std::optional<std::vector<std::string>> getPresentDeviceInterfaces(std::string_view interfaceClass);

struct UsbDeviceNode
{
    std::string hardwareId;   // "USB\VID_3B4C&PID_0B4A&REV_0100", "...&MI_01" for an interface node
    std::string locationPath; // "PCIROOT(0)#PCI(1400)#USBROOT(0)#USB(1)", "...#USBMI(1)"
};
std::optional<std::vector<UsbDeviceNode>> getPresentUsbDevices();

enum class DeviceEventType : uint32_t
{
    Arrival = 0x8000,
    QueryRemove = 0x8001,
    QueryRemoveFailed = 0x8002,
    RemovePending = 0x8003,
    RemoveComplete = 0x8004,
};

enum class DeviceEventSource : uint32_t
{
    Interface = 5, // a device interface (path and class)
    Handle = 6,    // an open device file (file)
};

struct DeviceChangeEvent
{
    DeviceEventType type = DeviceEventType::Arrival;
    DeviceEventSource source = DeviceEventSource::Interface;
    std::string interfaceClass; // interface events: the registration's class as given
    std::string path;           // the interface path (handle events: the one the file was opened on)
    Handle file = nullptr;      // handle events: the file
    Handle notification = nullptr; // the registration that delivered it
};

using DeviceChangeProcedure = std::function<void(const DeviceChangeEvent&)>;

enum class EventDelivery
{
    MessageThread,
    Pumped,
};

// Connects to the driver host; null (and the last error) when it cannot.
// Closed with closeHandle.
Handle createDeviceNotificationWindow(DeviceChangeProcedure procedure, EventDelivery delivery);
// Pumped windows: waits up to milliseconds for an event, then hands every
// queued one to the procedure. The number handed.
size_t pumpDeviceNotifications(Handle window, uint32_t milliseconds);

// Null (and the last error) on failure: kErrorInvalidParameter for a class
// that is not a braced GUID; for a file, kErrorInvalidHandle when it is not
// an open device file.
Handle registerDeviceInterfaceNotification(Handle window, std::string_view interfaceClass);
Handle registerDeviceHandleNotification(Handle window, Handle file);
bool unregisterDeviceNotification(Handle notification);
} // namespace linqora::win32io
