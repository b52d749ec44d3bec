#pragma once

// BusUnitSource: the virtual USB bus as the driver host's source of units.
// A unit that arrives in the family's mode is handed to the host (device
// add and start on its plug-and-play thread); one that leaves is a surprise
// removal. Units in other modes only show in the bus's enumeration, which
// the host answers to USB device list requests.

#include "platform/driverhost/DriverHost.h"
#include "platform/unit/VirtualUsbBus.h"

#include <atomic>
#include <vector>

namespace linqora::driverhost
{
class BusUnitSource : public unit::VirtualUsbBus::Listener
{
public:
    explicit BusUnitSource(DriverHost& host) : host_(host) { host_.setAudioArmsCollectedOnUnitClock(); }

    void deviceArrived(const unit::BusDevice& device) override;
    void deviceRemoved(const unit::BusDevice& device) override;
    // The audio rings' arms reach the driver on the unit clock (DriverHost::collectAudioArms).
    void beforeUnitsRun() override;

    // Arrivals handed to the host so far (units of other modes not counted).
    size_t arrivalsHandedOver() const { return arrivals_.load(); }

private:
    DriverHost& host_;
    std::atomic<size_t> arrivals_{0};
};

std::vector<UsbDeviceNode> usbDeviceNodesOf(const unit::VirtualUsbBus& bus);
} // namespace linqora::driverhost
