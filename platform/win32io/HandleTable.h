#pragma once

// The process's table of handles: every object a call hands out (files,
// completion ports, events, notification windows and registrations) is found
// again through its handle. Handle values are never reused, so a stale or
// doubly closed handle fails with kErrorInvalidHandle instead of reaching
// another object.

#include "platform/win32io/Win32Types.h"

#include <memory>
#include <shared_mutex>
#include <unordered_map>

namespace linqora::win32io
{
class KernelObject
{
public:
    virtual ~KernelObject() = default;
    // closeHandle on the object's handle (after it left the table).
    virtual void close() {}
};

class HandleTable
{
public:
    static HandleTable& instance();

    Handle insert(std::shared_ptr<KernelObject> object);
    // The object of that handle when it is a T; null otherwise. The lowest
    // bit of the value is ignored (the marker of an event handle).
    template <class T>
    std::shared_ptr<T> get(Handle handle) const
    {
        return std::dynamic_pointer_cast<T>(find(handle));
    }
    std::shared_ptr<KernelObject> remove(Handle handle);

private:
    std::shared_ptr<KernelObject> find(Handle handle) const;

    mutable std::shared_mutex mutex_;
    std::unordered_map<uintptr_t, std::shared_ptr<KernelObject>> objects_;
    uintptr_t next_ = 1;
};

// Sets the last error and returns false / null: the tail of every failing call.
bool fail(uint32_t error);
} // namespace linqora::win32io
