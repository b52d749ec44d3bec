#pragma once

// DeviceManagerIfc: the units that the driver currently serves, as a numbered
// list, with their product id and UID, arrival and removal callbacks to one
// listener, and the factory that opens a unit and builds its driver object.

#include "engine/device/DeviceDriverIfc.h"
#include "engine/device/DeviceId.h"

#include <cstdint>
#include <memory>
#include <optional>

namespace linqora::engine_device
{
struct DeviceInfo
{
    uint16_t productId = 0;  // the low half of the driver's 32-bit product id
    uint64_t uid = 0;
};

class DeviceManagerIfc
{
public:
    class Listener
    {
    public:
        virtual ~Listener() = default;
        virtual void onDeviceAdded(DeviceId deviceId) = 0;
        virtual void onDeviceDetached(DeviceId deviceId) = 0;
    };

    virtual ~DeviceManagerIfc() = default;

    virtual void setListener(Listener* listener) = 0;
    virtual void start() = 0;
    virtual void stop() = 0;
    virtual uint32_t getNumDevices() = 0;
    virtual std::optional<DeviceId> getDeviceId(uint32_t index) = 0;
    virtual bool getDeviceInfo(uint32_t index, DeviceInfo& info) = 0;
    virtual void refresh() = 0;
    virtual std::unique_ptr<DeviceDriverIfc> createDeviceDriver(DeviceId deviceId) = 0;
};

// A DeviceInfo's product id gives the product type through
// productTypeFromUsbProductId (foundation/ProductTypes.h). This tells whether
// it is the id that older firmware of its product type presents (the type's
// legacyUsbProductId).
bool isLegacyUsbProductId(uint16_t usbProductId);
} // namespace linqora::engine_device
