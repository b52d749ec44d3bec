/*
 * Building the fixture brings a unit all the way up and destroying it takes the unit down again,
 * so a test holds one object and reads three statuses to see how far start-up got. Registry values
 * are written under the same service key that the driver is entered with. The system clock is
 * shared state that the fixture replaces for its lifetime, so two fixtures should not overlap.
 */
#pragma once

// A unit on the fake USB target, added and started through the driver's own
// entry point, device add and hardware preparation, with the test clock
// installed (suspend's settling delay takes no real time).

#include "drivers/DeviceContext.h"
#include "drivers/DriverEntry.h"
#include "platform/kmdf/Clock.h"
#include "platform/kmdf/Driver.h"
#include "platform/registry/RegistryStore.h"
#include "platform/usb/FakeUsbDevice.h"

#include <functional>
#include <memory>

namespace linqora::driver
{
namespace testing
{
inline constexpr const char* kServiceKey =
    "\\Registry\\Machine\\System\\CurrentControlSet\\Services\\VOSTREL_LINQORA_USB";

inline void setRegistryDword(const char* name, uint32_t value)
{
    registry::RegistryStore().setValue(kServiceKey, name, registry::Value::dword(value));
}

struct UnitFixture
{
    // beforeStart runs after DriverEntry but before the device is added, so it can change the fake
    // unit while nothing has talked to it yet.
    explicit UnitFixture(usb::FakeUsbDevice::Options options,
                         const std::function<void(usb::FakeUsbDevice&)>& beforeStart = {})
        : usb(usb::FakeUsbDevice::create(std::move(options)))
    {
        kmdf::installSystemClock(clock);
        object = std::make_unique<kmdf::DriverObject>(kServiceKey);
        entryStatus = DriverEntry(*object, kServiceKey);
        if (beforeStart)
            beforeStart(*usb);
        device = object->addDevice(usb, addStatus);
        // When the add gives no device, startStatus stays STATUS_PENDING, so a test that only
        // checks it for success also catches a failed add.
        if (device)
            startStatus = device->start();
    }

    ~UnitFixture()
    {
        // The device goes before the driver object that added it, and the clock goes last so that
        // removal still runs on test time.
        if (device)
            device->remove();
        object.reset();
        kmdf::installSystemClock(nullptr);
    }

    // Needs a device: after a failed add this dereferences null, so check startStatus first.
    DeviceContext& context() const { return *device->context<DeviceContext>(); }
    UnitStreamEngine& engine() const { return *context().engine; }

    std::shared_ptr<kmdf::ManualClock> clock = std::make_shared<kmdf::ManualClock>();
    std::shared_ptr<usb::FakeUsbDevice> usb;
    std::unique_ptr<kmdf::DriverObject> object;
    std::shared_ptr<kmdf::Device> device;
    kmdf::NtStatus entryStatus = kmdf::STATUS_PENDING;
    kmdf::NtStatus addStatus = kmdf::STATUS_PENDING;
    kmdf::NtStatus startStatus = kmdf::STATUS_PENDING;
};
} // namespace testing
} // namespace linqora::driver
