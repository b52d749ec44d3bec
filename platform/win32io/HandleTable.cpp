/*
 * Maps handle values to shared objects under a reader-writer lock. Callers receive shared
 * ownership, so an object in use outlives its removal from the table.
 */
#include "platform/win32io/HandleTable.h"

#include "platform/win32io/Win32Io.h"

#include <mutex>

namespace linqora::win32io
{
HandleTable& HandleTable::instance()
{
    static HandleTable table;
    return table;
}

Handle HandleTable::insert(std::shared_ptr<KernelObject> object)
{
    std::unique_lock lock(mutex_);
    // Values are multiples of four (4, 8, 12), leaving the lowest bit free as a marker.
    const uintptr_t value = next_++ << 2;
    objects_.emplace(value, std::move(object));
    return reinterpret_cast<Handle>(value);
}

std::shared_ptr<KernelObject> HandleTable::find(Handle handle) const
{
    const uintptr_t value = reinterpret_cast<uintptr_t>(handle) & ~uintptr_t{1};
    std::shared_lock lock(mutex_);
    auto it = objects_.find(value);
    return it == objects_.end() ? nullptr : it->second;
}

std::shared_ptr<KernelObject> HandleTable::remove(Handle handle)
{
    // The marker is not masked here: 4 removes the first object, 5 finds nothing.
    const uintptr_t value = reinterpret_cast<uintptr_t>(handle);
    std::unique_lock lock(mutex_);
    auto it = objects_.find(value);
    if (it == objects_.end())
        return nullptr;
    auto object = std::move(it->second);
    objects_.erase(it);
    return object;
}

bool fail(uint32_t error)
{
    setLastError(error);
    return false;
}
} // namespace linqora::win32io
