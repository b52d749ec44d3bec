#pragma once

// PriorityInheritanceMutex: a mutex whose holder runs at the priority of the
// most urgent thread waiting for it (PTHREAD_PRIO_INHERIT).
//
// The streaming path's realtime threads (the unit clock, the audio worker,
// the connections of realtime clients) share short locks with ordinary
// threads (control requests, control commands, other handles). With a plain
// mutex, an ordinary holder that other work preempts keeps a realtime waiter
// waiting for as long as the scheduler pleases; a kernel spin lock cannot be
// preempted at all. Inheritance gives the holder the waiter's priority until
// it lets go.
//
// Usable with std::lock_guard and std::unique_lock, not with
// std::condition_variable. Where the system has no inheriting mutexes it is
// an ordinary one.

#include <pthread.h>

namespace linqora::kmdf
{
class PriorityInheritanceMutex
{
public:
    PriorityInheritanceMutex() noexcept;
    ~PriorityInheritanceMutex();
    PriorityInheritanceMutex(const PriorityInheritanceMutex&) = delete;
    PriorityInheritanceMutex& operator=(const PriorityInheritanceMutex&) = delete;

    // Throws std::system_error where std::mutex would (a lock the calling
    // thread already holds).
    void lock();
    bool try_lock() noexcept;
    void unlock() noexcept;

    // Whether this mutex inherits priorities (false where the system refused).
    bool inheritsPriority() const noexcept { return inherits_; }

private:
    pthread_mutex_t mutex_;
    bool inherits_ = false;
};
} // namespace linqora::kmdf
