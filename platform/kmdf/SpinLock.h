#pragma once

// SpinLock: the kernel spin lock of the framework stand-in, a plain mutex.
// Held only for a few instructions (ring positions, list links); never held
// while calling out, waiting or allocating. Usable with std::lock_guard.

#include <mutex>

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
    std::mutex mutex_;
};
} // namespace linqora::kmdf
