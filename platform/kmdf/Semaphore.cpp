#include "platform/kmdf/Semaphore.h"

namespace linqora::kmdf
{
// Both signals notify while they hold the lock: a waiter may destroy the
// object as soon as its wait returns (an event on the waiter's stack).
bool Semaphore::release(int32_t adjustment)
{
    std::lock_guard lock(mutex_);
    if (adjustment <= 0 || count_ > limit_ - adjustment)
        return false;
    count_ += adjustment;
    changed_.notify_all();
    return true;
}

bool Semaphore::wait(std::optional<std::chrono::nanoseconds> timeout)
{
    std::unique_lock lock(mutex_);
    auto available = [this] { return count_ > 0; };
    if (timeout)
    {
        if (!changed_.wait_for(lock, *timeout, available))
            return false;
    }
    else
    {
        changed_.wait(lock, available);
    }
    --count_;
    return true;
}

int32_t Semaphore::count() const
{
    std::lock_guard lock(mutex_);
    return count_;
}

void Event::set()
{
    std::lock_guard lock(mutex_);
    set_ = true;
    changed_.notify_all();
}

void Event::reset()
{
    std::lock_guard lock(mutex_);
    set_ = false;
}

bool Event::isSet() const
{
    std::lock_guard lock(mutex_);
    return set_;
}

bool Event::wait(std::optional<std::chrono::nanoseconds> timeout)
{
    std::unique_lock lock(mutex_);
    auto signalled = [this] { return set_; };
    if (timeout)
    {
        if (!changed_.wait_for(lock, *timeout, signalled))
            return false;
    }
    else
    {
        changed_.wait(lock, signalled);
    }
    if (type_ == Type::Synchronization)
        set_ = false;
    return true;
}
} // namespace linqora::kmdf
