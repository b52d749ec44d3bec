#pragma once

// FileObject: one open handle on a device. The name under which it was
// opened (the part after the device interface path, "\audio") tells the
// driver what kind of client it is. Contexts attached to it live until the
// handle's close has run; after that context<T>() gives null, so a late
// request on a closed handle finds no state instead of freed state.

#include "platform/kmdf/ObjectContext.h"

#include <atomic>
#include <memory>
#include <string>

namespace linqora::kmdf
{
class Device;

class FileObject
{
public:
    const std::string& fileName() const { return fileName_; }
    Device& device() const { return *device_; }
    const std::shared_ptr<Device>& devicePtr() const { return device_; }

    template <class T>
    T* context() const
    {
        return contexts_.get<T>();
    }
    template <class T>
    T* allocateContext()
    {
        return contexts_.allocate<T>();
    }

    bool isCleanedUp() const { return cleanedUp_.load(); }
    bool isClosed() const { return closed_.load(); }

    FileObject(std::shared_ptr<Device> device, std::string fileName)
        : device_(std::move(device)), fileName_(std::move(fileName))
    {
    }
    FileObject(const FileObject&) = delete;
    FileObject& operator=(const FileObject&) = delete;

private:
    friend class Device;

    std::shared_ptr<Device> device_;
    std::string fileName_;
    ObjectContexts contexts_;
    std::atomic<bool> created_{false};
    std::atomic<bool> cleanedUp_{false};
    std::atomic<bool> closed_{false};
};
} // namespace linqora::kmdf
