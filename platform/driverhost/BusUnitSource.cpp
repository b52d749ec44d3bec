/*
 * Listens to the virtual bus and passes arrivals and removals of units claimed by the driver on to
 * the host, along with the clock call that collects audio arms before the units run.
 */
#include "platform/driverhost/BusUnitSource.h"

#include "foundation/VostrelLogger.h"

namespace linqora::driverhost
{
void BusUnitSource::deviceArrived(const unit::BusDevice& device)
{
    if (!device.claimedByDriver || !device.usb)
    {
        foundation::getGlobalLogger()->info("driverhost: USB device {:04x}:{:04x} (unit {:x}) at {} is not for the driver",
                                device.vendorId, device.productId, device.uid, device.locationPath);
        return;
    }
    host_.unitArrived(device.usb, UnitIdentity{device.vendorId, device.productId, device.uid});
    // Counted after the hand-over, so whoever sees the count grow knows that unitArrived has
    // returned.
    arrivals_.fetch_add(1);
}

void BusUnitSource::deviceRemoved(const unit::BusDevice& device)
{
    // An unclaimed device was not handed over on arrival, so the host has nothing to remove.
    if (device.claimedByDriver)
        host_.unitRemoved(device.uid);
}

void BusUnitSource::beforeUnitsRun() { host_.collectAudioArms(); }

std::vector<UsbDeviceNode> usbDeviceNodesOf(const unit::VirtualUsbBus& bus)
{
    std::vector<UsbDeviceNode> nodes;
    for (const auto& node : bus.enumerate())
        nodes.push_back(UsbDeviceNode{node.hardwareId, node.locationPath});
    return nodes;
}
} // namespace linqora::driverhost
