/*
 * Carries a device object through its life: building it from its init, running the power
 * callbacks, opening and closing handles, passing I/O controls to the default queue and tearing it
 * down. create() parks the new device in the driver object's adding_ slot, from which addDevice()
 * takes it. started_ and suspended_ decide which callbacks are due, while the atomic removed_ and
 * destroyed_ let the bodies of remove() and destroy() run once. mutex_ guards the interface, queue
 * and file lists and is released before driver callbacks run. remove() and closeFile() both end in
 * destroyIfUnused(), so whichever comes last destroys the device.
 */
#include "platform/kmdf/Device.h"

#include "foundation/VostrelLogger.h"
#include "platform/kmdf/ChildList.h"
#include "platform/kmdf/Driver.h"
#include "platform/kmdf/FileObject.h"
#include "platform/kmdf/Semaphore.h"

#include <algorithm>
#include <new>

namespace linqora::kmdf
{
namespace
{
// How long an open waits for a driver that completes the create later.
constexpr auto kCreateTimeout = std::chrono::seconds(30);

// An unset callback counts as success, so a driver registers just the steps it needs.
NtStatus call(const std::function<NtStatus(Device&)>& callback, Device& device)
{
    return callback ? callback(device) : STATUS_SUCCESS;
}

void call(const std::function<void(Device&)>& callback, Device& device)
{
    if (callback)
        callback(device);
}
} // namespace

NtStatus Device::create(std::unique_ptr<DeviceInit>& init, ContextType context, DestroyCallback onDestroy,
                        Device*& device)
{
    device = nullptr;
    // addDevice() fills in driver_ before it runs device add; an init made elsewhere has none and
    // is refused here.
    if (!init || init->driver_ == nullptr)
        return STATUS_INVALID_PARAMETER;
    std::shared_ptr<Device> created;
    try
    {
        // std::make_shared cannot reach the private constructor, hence the plain new.
        created.reset(new Device());
        created->driver_ = init->driver_;
        created->lowerDevice_ = init->lowerDevice_;
        created->pnpPower_ = std::move(init->pnpPower_);
        created->fileObject_ = std::move(init->fileObject_);
        created->onDestroy_ = std::move(onDestroy);
        if (init->childList_)
            created->childList_ = std::make_unique<ChildList>(*created, init->childList_->identificationDescriptionSize,
                                                              std::move(init->childList_->createDevice));
    }
    catch (const std::bad_alloc&)
    {
        return STATUS_INSUFFICIENT_RESOURCES;
    }
    // A null allocate means that the caller wants no context.
    if (context.allocate != nullptr && !context.allocate(created->contexts_))
        return STATUS_INSUFFICIENT_RESOURCES;
    DriverObject& object = init->driver_->object();
    if (object.adding_)
        return STATUS_INVALID_DEVICE_STATE; // one device per device add
    // The slot holds the owning reference. The caller gets a raw pointer, so without this the
    // device would die when created goes out of scope.
    object.adding_ = created;
    // Resetting the init marks it as consumed; this happens on success only.
    init.reset();
    device = created.get();
    return STATUS_SUCCESS;
}

NtStatus Device::createChild(ChildInit& init, ContextType context, Device*& device)
{
    device = nullptr;
    // One ChildInit yields one device; a second call is refused and leaves the first in place.
    if (init.created_)
        return STATUS_INVALID_DEVICE_STATE;
    std::shared_ptr<Device> created;
    try
    {
        created.reset(new Device());
    }
    catch (const std::bad_alloc&)
    {
        return STATUS_INSUFFICIENT_RESOURCES;
    }
    // A child takes over the parent's driver but gets no power or file callbacks, so start(),
    // suspend() and remove() change its state without calling driver code. The non-null parent_
    // also tells remove() that the child is not listed in the driver object.
    Device& parent = init.childList().device();
    created->parent_ = &parent;
    created->driver_ = parent.driver_;
    created->identity_ = init.identity_;
    if (context.allocate != nullptr && !context.allocate(created->contexts_))
        return STATUS_INSUFFICIENT_RESOURCES;
    // The init keeps the owning reference, as the caller receives a raw pointer.
    init.created_ = created;
    device = created.get();
    return STATUS_SUCCESS;
}

// Defined here because destroying the unique_ptr to ChildList needs the complete type, which the
// header only declares.
Device::~Device() = default;

NtStatus Device::createDeviceInterface(const Guid& interfaceClass, std::optional<std::string> referenceString)
{
    std::lock_guard lock(mutex_);
    // Class and reference string together form the key: one class may appear with several strings,
    // and an interface without a string differs from one with an empty string.
    for (const auto& existing : interfaces_)
        if (existing.interfaceClass == interfaceClass && existing.referenceString == referenceString)
            return STATUS_OBJECT_NAME_EXISTS;
    interfaces_.push_back(DeviceInterface{interfaceClass, std::move(referenceString)});
    return STATUS_SUCCESS;
}

std::vector<DeviceInterface> Device::deviceInterfaces() const
{
    std::lock_guard lock(mutex_);
    return interfaces_;
}

// The device owns the queue; the returned pointer is valid until destroy() drops the queues. A
// second default queue is refused before anything is built.
NtStatus Device::createQueue(IoQueue::DeviceControlHandler handler, bool isDefaultQueue, IoQueue*& queue)
{
    queue = nullptr;
    std::lock_guard lock(mutex_);
    if (isDefaultQueue && defaultQueue_ != nullptr)
        return STATUS_INVALID_DEVICE_STATE;
    auto created = IoQueue::createSequential(std::move(handler));
    if (!created)
        return STATUS_INSUFFICIENT_RESOURCES;
    queue = created.get();
    queues_.push_back(std::move(created));
    if (isDefaultQueue)
        defaultQueue_ = queue;
    return STATUS_SUCCESS;
}

NtStatus Device::start()
{
    if (removed_)
        return STATUS_DELETE_PENDING;
    // Starting a suspended device means resuming it; starting a running one does nothing.
    if (started_)
        return suspended_ ? resume() : STATUS_SUCCESS;
    NtStatus status = call(pnpPower_.prepareHardware, *this);
    if (!ntSuccess(status))
        return status;
    if (status = call(pnpPower_.d0Entry, *this); !ntSuccess(status))
        return status;
    if (status = call(pnpPower_.selfManagedIoInit, *this); !ntSuccess(status))
        return status;
    // Set only after all three callbacks succeeded, so a start after a failure begins again with
    // prepareHardware.
    started_ = true;
    return STATUS_SUCCESS;
}

NtStatus Device::suspend()
{
    if (!started_ || suspended_ || removed_)
        return STATUS_SUCCESS;
    NtStatus status = call(pnpPower_.selfManagedIoSuspend, *this);
    if (!ntSuccess(status))
        return status;
    if (status = call(pnpPower_.d0Exit, *this); !ntSuccess(status))
        return status;
    // A failed callback returns earlier, leaving the device marked as running.
    suspended_ = true;
    return STATUS_SUCCESS;
}

NtStatus Device::resume()
{
    if (!started_ || !suspended_ || removed_)
        return STATUS_SUCCESS;
    NtStatus status = call(pnpPower_.d0Entry, *this);
    if (!ntSuccess(status))
        return status;
    // Cleared before the restart callback, because the device is in D0 from here on. If the
    // restart fails, remove() still sees that a D0 exit is due.
    suspended_ = false;
    return call(pnpPower_.selfManagedIoRestart, *this);
}

void Device::remove(bool surprise)
{
    // The exchange lets one caller through, even when two threads remove the device at once. From
    // here on createFile(), start() and deviceIoControl() refuse new work.
    if (removed_.exchange(true))
        return;
    // Erasing the entry in devices_ below may drop the last outside reference; self keeps the
    // object alive until the method ends.
    auto self = shared_from_this();
    if (childList_)
        childList_->removeAll();
    if (surprise)
        call(pnpPower_.surpriseRemoval, *this);
    if (started_)
    {
        call(pnpPower_.selfManagedIoFlush, *this);
        call(pnpPower_.selfManagedIoCleanup, *this);
        // A suspended device already went through D0 exit in suspend().
        if (!suspended_)
            call(pnpPower_.d0Exit, *this);
        call(pnpPower_.releaseHardware, *this);
    }
    // Only devices made by addDevice() are in devices_; children are skipped. The driver object's
    // mutex is taken here, so callers must not hold it.
    if (driver_ != nullptr && parent_ == nullptr)
    {
        DriverObject& object = driver_->object();
        std::lock_guard lock(object.mutex_);
        std::erase(object.devices_, self);
    }
    destroyIfUnused();
}

std::shared_ptr<FileObject> Device::createFile(const std::string& fileName, NtStatus& status)
{
    if (removed_)
    {
        status = STATUS_DELETE_PENDING;
        return nullptr;
    }
    std::shared_ptr<FileObject> file;
    try
    {
        // The file holds a strong reference to the device, so an open handle keeps a removed
        // device in memory.
        file = std::make_shared<FileObject>(shared_from_this(), fileName);
    }
    catch (const std::bad_alloc&)
    {
        status = STATUS_INSUFFICIENT_RESOURCES;
        return nullptr;
    }
    if (fileObject_ && fileObject_->context.allocate != nullptr && !fileObject_->context.allocate(file->contexts_))
    {
        status = STATUS_INSUFFICIENT_RESOURCES;
        return nullptr;
    }

    status = STATUS_SUCCESS;
    if (fileObject_ && fileObject_->create)
    {
        auto done = std::make_shared<Event>();
        Request::Parameters parameters;
        parameters.type = RequestType::Create;
        parameters.fileObject = file;
        // The lambda shares ownership of the event, so a create completed after the timeout still
        // sets a live object.
        parameters.onCompleted = [done](Request&) { done->set(); };
        auto request = Request::create(std::move(parameters));
        if (!request)
        {
            status = STATUS_INSUFFICIENT_RESOURCES;
            return nullptr;
        }
        fileObject_->create(*this, request, *file);
        // Returns at once if the driver completed the request inside the callback; otherwise
        // blocks this thread for up to 30 seconds.
        if (!done->wait(kCreateTimeout))
        {
            foundation::getGlobalLogger()->error("kmdf: the create of {} did not end; the open fails", fileName);
            request->cancel();
            status = STATUS_IO_TIMEOUT;
            return nullptr;
        }
        status = request->status();
    }
    if (!ntSuccess(status))
    {
        // created_ stays false here, so closeFile() ignores this file and the driver gets no
        // cleanup or close for it.
        file->contexts_.clear();
        file->closed_ = true;
        return nullptr;
    }
    file->created_ = true;
    std::lock_guard lock(mutex_);
    // Entries are weak, since strong ones would form a cycle with the file's reference to the
    // device. Files that have gone are swept out on each successful open.
    std::erase_if(files_, [](const std::weak_ptr<FileObject>& f) { return f.expired(); });
    files_.push_back(file);
    return file;
}

void Device::closeFile(const std::shared_ptr<FileObject>& file)
{
    // Ignores null, files that never opened and files of another device. The exchange comes last,
    // so closed_ is set only for a valid file and a second close does nothing.
    if (!file || !file->created_ || &file->device() != this || file->closed_.exchange(true))
        return;
    if (fileObject_ && fileObject_->cleanup)
        fileObject_->cleanup(*file);
    file->cleanedUp_ = true;
    if (fileObject_ && fileObject_->close)
        fileObject_->close(*file);
    // Contexts go only after both callbacks, which may still use them.
    file->contexts_.clear();
    {
        std::lock_guard lock(mutex_);
        std::erase_if(files_, [&](const std::weak_ptr<FileObject>& f) {
            auto locked = f.lock();
            return !locked || locked == file;
        });
    }
    // Called after the lock is released, because openFileCount() takes mutex_ itself.
    destroyIfUnused();
}

size_t Device::openFileCount() const
{
    std::lock_guard lock(mutex_);
    return static_cast<size_t>(std::count_if(files_.begin(), files_.end(), [](const auto& f) {
        auto locked = f.lock();
        // closed_ is set at the start of closeFile(), so a file whose callbacks are still running
        // no longer counts as open.
        return locked && !locked->isClosed();
    }));
}

void Device::closeAllFiles()
{
    // Strong references are collected first, because closeFile() locks mutex_ and erases from
    // files_, which would break a loop over that list.
    std::vector<std::shared_ptr<FileObject>> open;
    {
        std::lock_guard lock(mutex_);
        for (const auto& f : files_)
            if (auto locked = f.lock())
                open.push_back(locked);
    }
    for (const auto& file : open)
        closeFile(file);
}

NtStatus Device::deviceIoControl(const RequestPtr& request)
{
    if (!request)
        return STATUS_INVALID_PARAMETER;
    NtStatus failure = STATUS_SUCCESS;
    if (removed_)
        failure = STATUS_DELETE_PENDING;
    else if (request->fileObject() != nullptr && request->fileObject()->isClosed())
        failure = STATUS_INVALID_HANDLE;
    else if (defaultQueue_ == nullptr)
        failure = STATUS_INVALID_DEVICE_REQUEST;
    if (failure == STATUS_SUCCESS)
        failure = defaultQueue_->forward(request);
    // Covers a refusal by forward() as well as the checks above. The isCompleted() test avoids
    // completing a request twice.
    if (failure != STATUS_SUCCESS)
    {
        if (!request->isCompleted())
            request->complete(failure);
        return failure;
    }
    // Returned even if the handler has already completed the request during forward(); the result
    // reaches the caller through the request.
    return STATUS_PENDING;
}

void Device::destroyIfUnused()
{
    if (!removed_ || destroyed_)
        return;
    if (openFileCount() != 0)
        return;
    destroy();
}

void Device::destroy()
{
    if (destroyed_.exchange(true))
        return;
    std::vector<std::unique_ptr<IoQueue>> queues;
    {
        // The queues are moved out under the lock but destroyed outside it, as their destructors
        // complete waiting requests and so run completion handlers.
        std::lock_guard lock(mutex_);
        queues.swap(queues_);
        defaultQueue_ = nullptr;
    }
    queues.clear(); // requests still waiting end as cancelled
    // The destroy callback can still read the contexts; they are cleared after it.
    if (onDestroy_)
        onDestroy_(*this);
    contexts_.clear();
}
} // namespace linqora::kmdf
