/*
 * Ties the driver to the object the system hands it and keeps the list of its devices.
 * Driver::create() stores the configuration; addDevice() then runs the driver's device add, takes
 * the device that Device::create() left in adding_ and lists it. unload() removes the devices
 * before it runs the driver's cleanup. addMutex_ covers the whole device add, while mutex_ covers
 * just the device list.
 */
#include "platform/kmdf/Driver.h"

#include "foundation/VostrelLogger.h"
#include "platform/registry/RegistryStore.h"

#include <new>

namespace linqora::kmdf
{
NtStatus Driver::create(DriverObject& object, const std::string& registryPath, DriverConfig config,
                        CleanupCallback cleanup, Driver** driver)
{
    if (driver != nullptr)
        *driver = nullptr;
    if (object.driver_)
        return STATUS_INVALID_DEVICE_STATE;
    std::unique_ptr<Driver> created;
    try
    {
        created.reset(new Driver());
    }
    catch (const std::bad_alloc&)
    {
        return STATUS_INSUFFICIENT_RESOURCES;
    }
    created->object_ = &object;
    created->registryPath_ = registryPath;
    created->config_ = std::move(config);
    created->cleanup_ = std::move(cleanup);
    // Stored only once all fields are set; the driver object owns the driver, which points back to
    // it.
    object.driver_ = std::move(created);
    if (driver != nullptr)
        *driver = object.driver_.get();
    return STATUS_SUCCESS;
}

DriverObject::DriverObject(std::string registryPath) : registryPath_(std::move(registryPath))
{
    registry::RegistryStore store;
    // A missing key is only logged; the driver object remains usable.
    if (!store.createKey(registryPath_))
        foundation::getGlobalLogger()->warn("kmdf: cannot create the service key {}", registryPath_);
}

DriverObject::~DriverObject() { unload(); }

std::shared_ptr<Device> DriverObject::addDevice(std::shared_ptr<LowerDevice> lowerDevice, NtStatus& status)
{
    // adding_ is a single slot, so two device adds at once would mix up their devices.
    std::lock_guard adding(addMutex_);
    if (!driver_ || !driver_->config_.deviceAdd || unloaded_)
    {
        status = STATUS_INVALID_DEVICE_STATE;
        return nullptr;
    }
    auto init = std::make_unique<DeviceInit>(std::move(lowerDevice));
    init->driver_ = driver_.get();
    adding_.reset();
    status = driver_->config_.deviceAdd(*driver_, init);
    // Takes ownership out of the slot, so a failed device is released when this method returns.
    auto device = std::move(adding_);
    adding_.reset();
    if (ntSuccess(status) && !device)
        status = STATUS_UNSUCCESSFUL; // device add made no device
    if (!ntSuccess(status))
    {
        if (device)
        {
            // The device is not in devices_ yet, so there is no entry to erase and destroy() is
            // called directly, without remove().
            device->removed_ = true;
            device->destroy();
        }
        return nullptr;
    }
    std::lock_guard lock(mutex_);
    devices_.push_back(device);
    return device;
}

std::vector<std::shared_ptr<Device>> DriverObject::devices() const
{
    std::lock_guard lock(mutex_);
    return devices_;
}

void DriverObject::unload()
{
    if (unloaded_)
        return;
    unloaded_ = true;
    // devices() returns a copy taken under mutex_. remove() locks that same mutex to erase its
    // entry, so holding it across the loop would deadlock.
    for (const auto& device : devices())
    {
        device->remove();
        if (device->openFileCount() != 0)
        {
            foundation::getGlobalLogger()->warn("kmdf: unloading with {} open handles on a device; closing them",
                                    device->openFileCount());
            // Closing the last handle destroys the device, so this happens before the driver's
            // cleanup.
            device->closeAllFiles();
        }
    }
    if (driver_ && driver_->cleanup_)
        driver_->cleanup_(*driver_);
}
} // namespace linqora::kmdf
