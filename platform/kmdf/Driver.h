#pragma once

// Driver: the framework driver object, and DriverObject: what the system
// hands to the driver's entry point.
//
//   DriverObject object(registryPath);    // system side (driver host, tests)
//   DriverEntry(object, registryPath);    // the driver's own entry point:
//       Driver::create(object, registryPath, {deviceAdd}, cleanup, ...)
//   object.addDevice(usbDevice, status);  // runs device add for a new unit
//   device->start(); ... device->remove();
//   object.unload();                      // driver cleanup (also at destruction)

#include "platform/kmdf/Device.h"
#include "platform/kmdf/Status.h"

#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace linqora::kmdf
{
class DriverObject;

struct DriverConfig
{
    std::function<NtStatus(Driver&, std::unique_ptr<DeviceInit>&)> deviceAdd;
};

class Driver
{
public:
    using CleanupCallback = std::function<void(Driver&)>;

    // Fails with STATUS_INVALID_DEVICE_STATE when the object already has one.
    static NtStatus create(DriverObject& object, const std::string& registryPath, DriverConfig config,
                           CleanupCallback cleanup, Driver** driver = nullptr);

    DriverObject& object() const { return *object_; }
    const std::string& registryPath() const { return registryPath_; }

private:
    friend class DriverObject;
    Driver() = default;

    DriverObject* object_ = nullptr;
    std::string registryPath_;
    DriverConfig config_;
    CleanupCallback cleanup_;
};

class DriverObject
{
public:
    // The service key is created when missing, as the installation would.
    explicit DriverObject(std::string registryPath);
    ~DriverObject();
    DriverObject(const DriverObject&) = delete;
    DriverObject& operator=(const DriverObject&) = delete;

    const std::string& registryPath() const { return registryPath_; }
    Driver* driver() const { return driver_.get(); }

    // Runs the driver's device add for a new device above lowerDevice. Null
    // and the failure status when device add fails (a device it created is
    // then torn down again).
    std::shared_ptr<Device> addDevice(std::shared_ptr<LowerDevice> lowerDevice, NtStatus& status);

    std::vector<std::shared_ptr<Device>> devices() const;

    // Removes every device still present, then runs the driver's cleanup.
    void unload();

private:
    friend class Driver;
    friend class Device;

    std::string registryPath_;
    std::unique_ptr<Driver> driver_;
    std::mutex addMutex_; // one device add at a time
    mutable std::mutex mutex_;
    std::vector<std::shared_ptr<Device>> devices_;
    std::shared_ptr<Device> adding_; // created during the running device add
    bool unloaded_ = false;
};
} // namespace linqora::kmdf
