#pragma once

// Device: the framework device object of the stand-in, for a unit (a function
// device above the USB device) or for a child a bus driver enumerates.
//
// Driver side (what a device-add callback and the driver's code use):
//   DeviceInit              callbacks to register before the device exists
//   Device::create          the device with its context and destroy callback
//   createDeviceInterface   interfaces by class and reference string
//   createQueue             sequential queues (one is the default queue)
//   defaultChildList        the dynamic child list (ChildList.h)
//   reference/dereference   the device stays until every open handle closed
//
// System side (the driver host and tests play plug and play and the I/O
// manager): start, suspend, resume, remove; createFile/closeFile for handles
// (create, then cleanup and close callbacks); deviceIoControl presents a
// request to the default queue. The device object is destroyed (destroy
// callback, then its contexts) once it has been removed and its last handle
// has closed.

#include "platform/kmdf/Capabilities.h"
#include "platform/kmdf/Guid.h"
#include "platform/kmdf/IoQueue.h"
#include "platform/kmdf/ObjectContext.h"
#include "platform/kmdf/Request.h"
#include "platform/kmdf/Status.h"

#include <atomic>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

namespace linqora::kmdf
{
class ChildInit;
class ChildList;
class Device;
class Driver;
class FileObject;

// The device below a function device, as the bus created it (for a unit: the
// USB device, platform/usb). The framework only passes it on.
class LowerDevice
{
public:
    virtual ~LowerDevice() = default;
};

struct PnpPowerCallbacks
{
    std::function<NtStatus(Device&)> d0Entry;
    std::function<NtStatus(Device&)> d0Exit;
    std::function<NtStatus(Device&)> prepareHardware; // resource lists are not modelled
    std::function<NtStatus(Device&)> releaseHardware;
    std::function<NtStatus(Device&)> selfManagedIoInit;
    std::function<NtStatus(Device&)> selfManagedIoSuspend;
    std::function<NtStatus(Device&)> selfManagedIoRestart;
    std::function<void(Device&)> selfManagedIoFlush;
    std::function<void(Device&)> selfManagedIoCleanup;
    std::function<void(Device&)> surpriseRemoval;
    std::function<NtStatus(Device&)> queryRemove;
    std::function<NtStatus(Device&)> queryStop;
};

struct FileObjectConfig
{
    // The driver completes the create request (at once or later); a failure
    // status means the handle does not open and gets no cleanup or close.
    std::function<void(Device&, const RequestPtr& createRequest, FileObject&)> create;
    std::function<void(FileObject&)> cleanup;
    std::function<void(FileObject&)> close;
    ContextType context; // allocated on every file object before create runs
};

struct ChildListConfig
{
    size_t identificationDescriptionSize = 0;
    std::function<NtStatus(ChildList&, std::span<const uint8_t> identificationDescription, ChildInit&)> createDevice;
};

class DeviceInit
{
public:
    explicit DeviceInit(std::shared_ptr<LowerDevice> lowerDevice) : lowerDevice_(std::move(lowerDevice)) {}

    void setPnpPowerEventCallbacks(PnpPowerCallbacks callbacks) { pnpPower_ = std::move(callbacks); }
    void setFileObjectConfig(FileObjectConfig config) { fileObject_ = std::move(config); }
    void setDefaultChildListConfig(ChildListConfig config) { childList_ = std::move(config); }

    const std::shared_ptr<LowerDevice>& lowerDevice() const { return lowerDevice_; }

private:
    friend class Device;
    friend class DriverObject;
    std::shared_ptr<LowerDevice> lowerDevice_;
    PnpPowerCallbacks pnpPower_;
    std::optional<FileObjectConfig> fileObject_;
    std::optional<ChildListConfig> childList_;
    Driver* driver_ = nullptr;
};

struct DeviceInterface
{
    Guid interfaceClass;
    std::optional<std::string> referenceString;
};

class Device : public std::enable_shared_from_this<Device>
{
public:
    using DestroyCallback = std::function<void(Device&)>;

    // Consumes the init. The device belongs to the driver object that ran the
    // device-add callback; `device` is valid until the device is destroyed.
    static NtStatus create(std::unique_ptr<DeviceInit>& init, ContextType context, DestroyCallback onDestroy,
                           Device*& device);
    // A child device, from a child list's create-device callback.
    static NtStatus createChild(ChildInit& init, ContextType context, Device*& device);

    ~Device();
    Device(const Device&) = delete;
    Device& operator=(const Device&) = delete;

    template <class T>
    T* context() const
    {
        return contexts_.get<T>();
    }

    Driver* driver() const { return driver_; }
    Device* parent() const { return parent_; }
    const std::shared_ptr<LowerDevice>& lowerDevice() const { return lowerDevice_; }

    NtStatus createDeviceInterface(const Guid& interfaceClass, std::optional<std::string> referenceString);
    std::vector<DeviceInterface> deviceInterfaces() const;

    // A sequential queue owned by the device.
    NtStatus createQueue(IoQueue::DeviceControlHandler handler, bool isDefaultQueue, IoQueue*& queue);
    IoQueue* defaultQueue() const { return defaultQueue_; }

    // Null unless device add configured one.
    ChildList* defaultChildList() const { return childList_.get(); }

    void reference() { references_.fetch_add(1); }
    void dereference() { references_.fetch_sub(1); }
    int referenceCount() const { return references_.load(); }

    // Child devices: their identity (from the ChildInit) and capabilities.
    const ChildIdentity& identity() const { return identity_; }
    void setPnpCapabilities(const PnpCapabilities& capabilities) { pnpCapabilities_ = capabilities; }
    void setPowerCapabilities(const PowerCapabilities& capabilities) { powerCapabilities_ = capabilities; }
    const PnpCapabilities& pnpCapabilities() const { return pnpCapabilities_; }
    const PowerCapabilities& powerCapabilities() const { return powerCapabilities_; }

    // ---- system side ----
    // Prepare hardware, D0 entry, then self-managed I/O init (first start) or
    // restart (after a suspend). The first failure stops the start.
    NtStatus start();
    // Self-managed I/O suspend, then D0 exit.
    NtStatus suspend();
    // D0 entry, then self-managed I/O restart.
    NtStatus resume();
    // (Surprise removal,) self-managed I/O flush and cleanup, D0 exit, release
    // hardware; the children go first. The device is destroyed now or, while
    // handles are open, when the last one closes.
    void remove(bool surprise = false);
    bool isRemoved() const { return removed_.load(); }
    bool isDestroyed() const { return destroyed_.load(); }

    // Opens a handle by file name ("\audio"). The create callback runs on the
    // calling thread; a driver that completes the create later makes this
    // call wait for it (bounded; a create that never ends fails the open).
    std::shared_ptr<FileObject> createFile(const std::string& fileName, NtStatus& status);
    // Cleanup, then close. The caller makes sure that no request of this
    // handle is still being presented (requests waiting in queues may stay).
    void closeFile(const std::shared_ptr<FileObject>& file);
    size_t openFileCount() const;
    // Presents an I/O control to the default queue; the request ends through
    // its completion handler. STATUS_PENDING, or a failure status (the request
    // then has been completed with it).
    NtStatus deviceIoControl(const RequestPtr& request);

private:
    friend class ChildList;
    friend class DriverObject;
    Device() = default;

    void destroyIfUnused();
    void destroy();
    void closeAllFiles();

    Driver* driver_ = nullptr;
    Device* parent_ = nullptr;
    std::shared_ptr<LowerDevice> lowerDevice_;
    PnpPowerCallbacks pnpPower_;
    std::optional<FileObjectConfig> fileObject_;
    DestroyCallback onDestroy_;
    ObjectContexts contexts_;
    std::unique_ptr<ChildList> childList_;

    mutable PriorityInheritanceMutex mutex_; // realtime clients' requests pass through it
    std::vector<DeviceInterface> interfaces_;
    std::vector<std::unique_ptr<IoQueue>> queues_;
    IoQueue* defaultQueue_ = nullptr;
    std::vector<std::weak_ptr<FileObject>> files_; // open handles
    std::atomic<int> references_{0};
    bool started_ = false;
    bool suspended_ = false;
    std::atomic<bool> removed_{false};
    std::atomic<bool> destroyed_{false};

    ChildIdentity identity_;
    PnpCapabilities pnpCapabilities_;
    PowerCapabilities powerCapabilities_;
};
} // namespace linqora::kmdf
