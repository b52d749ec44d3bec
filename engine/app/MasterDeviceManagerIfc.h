#pragma once

#include <cstdint>
#include <optional>

namespace linqora::engine_app
{
// What the master process needs of the engine's device manager: the numbered
// list of units that the driver serves, the USB product id and UID of each,
// and arrival and removal callbacks. It has the shape of the device manager's
// own interface (without opening units), so the program hands the master an
// adapter over the real manager and tests hand it a fake.
class MasterDeviceManagerIfc
{
public:
    // Opaque, pointer-sized; names one present unit within the process and
    // stays the same when the unit is detached and attached again.
    using DeviceId = void*;

    struct DeviceInfo
    {
        uint16_t productId = 0; // the USB product id
        uint64_t uid = 0;
    };

    class Listener
    {
    public:
        virtual ~Listener() = default;
        // Both on the message thread.
        virtual void onDeviceAdded(DeviceId deviceId) = 0;
        virtual void onDeviceDetached(DeviceId deviceId) = 0;
    };

    virtual ~MasterDeviceManagerIfc() = default;

    virtual void setListener(Listener* listener) = 0;
    virtual void start() = 0;
    virtual void stop() = 0;
    virtual uint32_t getNumDevices() = 0;
    virtual std::optional<DeviceId> getDeviceId(uint32_t index) = 0;
    virtual bool getDeviceInfo(uint32_t index, DeviceInfo& info) = 0;
    virtual void refresh() = 0;
};
} // namespace linqora::engine_app
