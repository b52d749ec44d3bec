/*
 * Implements events as a flag guarded by a mutex, with a condition variable to wake waiters, and
 * looks them up by handle. A set that comes before the wait is remembered in the flag.
 */
#include "platform/win32io/EventObject.h"

#include <chrono>

namespace linqora::win32io
{
void EventObject::set()
{
    {
        std::lock_guard lock(mutex_);
        signalled_ = true;
    }
    if (manualReset_)
        changed_.notify_all();
    else
        changed_.notify_one();
}

void EventObject::reset()
{
    std::lock_guard lock(mutex_);
    signalled_ = false;
}

bool EventObject::wait(uint32_t milliseconds)
{
    std::unique_lock lock(mutex_);
    auto ready = [this] { return signalled_; };
    if (milliseconds == kInfinite)
        changed_.wait(lock, ready);
    else if (!changed_.wait_for(lock, std::chrono::milliseconds(milliseconds), ready))
        return false;
    // The flag is cleared under the lock that saw it set, so one set releases one waiter.
    if (!manualReset_)
        signalled_ = false;
    return true;
}

std::shared_ptr<EventObject> eventOf(Handle event)
{
    if (event == nullptr)
        return nullptr;
    return HandleTable::instance().get<EventObject>(event);
}
} // namespace linqora::win32io
