#pragma once

// SpinLock: the kernel spin lock of the framework stand-in, a mutex that
// passes a waiter's priority on to its holder (a kernel spin lock cannot be
// preempted; here an ordinary holder must not keep the streaming path's
// realtime threads waiting). Held only for a few instructions (ring
// positions, list links); never held while calling out, waiting or
// allocating. Usable with std::lock_guard.

#include "platform/kmdf/PriorityInheritanceMutex.h"

namespace linqora::kmdf
{
class SpinLock
{
public:
    void acquire() { mutex_.lock(); }
    void release() { mutex_.unlock(); }

    void lock() { acquire(); }
    void unlock() { release(); }
    bool try_lock() { return mutex_.try_lock(); }

private:
    PriorityInheritanceMutex mutex_;
};
} // namespace linqora::kmdf
