/*
 * Wraps a pthread mutex: the constructor tries for priority inheritance and settles for a default
 * mutex, and the locking calls then work the same on either kind.
 */
#include "platform/kmdf/PriorityInheritanceMutex.h"

#include <system_error>

namespace linqora::kmdf
{
PriorityInheritanceMutex::PriorityInheritanceMutex() noexcept
{
    pthread_mutexattr_t attributes;
    if (pthread_mutexattr_init(&attributes) == 0)
    {
        if (pthread_mutexattr_setprotocol(&attributes, PTHREAD_PRIO_INHERIT) == 0 &&
            pthread_mutex_init(&mutex_, &attributes) == 0)
            inherits_ = true;
        pthread_mutexattr_destroy(&attributes);
    }
    // Reached when attribute setup, the protocol setting or the first mutex init failed, so mutex_
    // is not yet initialised here.
    if (!inherits_)
        pthread_mutex_init(&mutex_, nullptr);
}

PriorityInheritanceMutex::~PriorityInheritanceMutex() { pthread_mutex_destroy(&mutex_); }

void PriorityInheritanceMutex::lock()
{
    const int error = pthread_mutex_lock(&mutex_);
    if (error != 0)
        throw std::system_error(error, std::generic_category(), "PriorityInheritanceMutex::lock");
}

bool PriorityInheritanceMutex::try_lock() noexcept { return pthread_mutex_trylock(&mutex_) == 0; }

void PriorityInheritanceMutex::unlock() noexcept { pthread_mutex_unlock(&mutex_); }
} // namespace linqora::kmdf
