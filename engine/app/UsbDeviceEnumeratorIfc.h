#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace linqora::engine_app
{
// One present device node of the USB bus, as the system's device enumeration
// describes it: its first hardware id ("USB\VID_xxxx&PID_yyyy&REV_zzzz", with
// "&MI_nn" for an interface node of a composite device) and its first
// location path ("PCIROOT(0)#PCI(1400)#USBROOT(0)#USB(2)", an interface node
// extending its device's path). Either text is empty when it could not be read.
struct UsbDeviceNode
{
    std::string hardwareId;
    std::string locationPath;
};

// The walk over every present USB device node, of every vendor and class,
// that the polling device finder repeats. The system's implementation asks
// whatever holds the USB bus (on this platform the driver host's virtual bus);
// tests hand the finder a fake.
class UsbDeviceEnumeratorIfc
{
public:
    virtual ~UsbDeviceEnumeratorIfc() = default;
    // Every present node; none when the query itself failed.
    virtual std::optional<std::vector<UsbDeviceNode>> listPresentUsbDevices() = 0;
};

// The enumerator of the running system.
std::shared_ptr<UsbDeviceEnumeratorIfc> createSystemUsbDeviceEnumerator();
} // namespace linqora::engine_app
