/*
 * Wraps one POSIX semaphore handle, which openOrCreate fills and close gives up. The posting and
 * waiting calls need that handle and report EBADF without it. Waits that a signal interrupts are
 * started again inside the loops, so callers see a post, a time-out or a real error. Opening and
 * unlinking pass the name through the same helper, so both reach the same semaphore.
 */
#include "platform/os/NamedSemaphore.h"

#include <cerrno>
#include <ctime>
#include <fcntl.h>
#include <semaphore.h>

namespace linqora::os
{
namespace
{
// POSIX names start with one slash; the system's code names them without.
std::string systemName(const std::string& name)
{
    // "events" becomes "/events", while "/events" stays as it is; an empty name becomes "/".
    return (! name.empty() && name.front() == '/') ? name : "/" + name;
}

sem_t* semaphoreOf(void* handle)
{
    return static_cast<sem_t*>(handle);
}
} // namespace

int NamedSemaphore::openOrCreate(const std::string& name, unsigned initialCount, int permissions)
{
    // Gives up any earlier handle first, so the object holds at most one. If opening then fails,
    // the object stays closed.
    close();
    const auto path = systemName(name);
    for (;;)
    {
        // Create first, so that the permissions and count are ours; a name
        // that exists is opened as it is. A name removed between the two
        // calls is created again.
        sem_t* opened = ::sem_open(path.c_str(), O_CREAT | O_EXCL, static_cast<mode_t>(permissions), initialCount);
        if (opened == SEM_FAILED && errno == EEXIST)
        {
            // Without O_CREAT the permissions and initial count play no part, so an existing
            // semaphore keeps its own.
            opened = ::sem_open(path.c_str(), 0);
            if (opened == SEM_FAILED && errno == ENOENT)
                continue;
        }
        if (opened == SEM_FAILED)
            return errno;
        handle = opened;
        return 0;
    }
}

int NamedSemaphore::post()
{
    if (handle == nullptr)
        return EBADF;
    // sem_post answers -1 on failure and leaves the reason in errno, which becomes the result.
    return ::sem_post(semaphoreOf(handle)) == 0 ? 0 : errno;
}

int NamedSemaphore::wait()
{
    if (handle == nullptr)
        return EBADF;
    while (::sem_wait(semaphoreOf(handle)) != 0)
        if (errno != EINTR)
            return errno;
    return 0;
}

NamedSemaphore::WaitResult NamedSemaphore::waitUntil(std::chrono::steady_clock::time_point deadline, int& error)
{
    if (handle == nullptr)
    {
        error = EBADF;
        return WaitResult::Failed;
    }
    // The steady clock is CLOCK_MONOTONIC; sem_clockwait waits on it directly.
    const auto sinceEpoch = std::chrono::duration_cast<std::chrono::nanoseconds>(deadline.time_since_epoch()).count();
    // A deadline at or before the clock's epoch stays at zero, which is already past; a negative
    // remainder would make tv_nsec invalid. 2500000000 ns gives 2 s and 500000000 ns.
    timespec absolute{};
    if (sinceEpoch > 0)
    {
        absolute.tv_sec = static_cast<time_t>(sinceEpoch / 1'000'000'000);
        absolute.tv_nsec = static_cast<long>(sinceEpoch % 1'000'000'000);
    }
    for (;;)
    {
        // The time is absolute, so going round again after an interruption keeps the same deadline
        // and does not lengthen the wait.
        if (::sem_clockwait(semaphoreOf(handle), CLOCK_MONOTONIC, &absolute) == 0)
            return WaitResult::Posted;
        if (errno == ETIMEDOUT)
            return WaitResult::TimedOut;
        if (errno != EINTR)
        {
            error = errno;
            return WaitResult::Failed;
        }
    }
}

NamedSemaphore::WaitResult NamedSemaphore::tryWait(int& error)
{
    if (handle == nullptr)
    {
        error = EBADF;
        return WaitResult::Failed;
    }
    for (;;)
    {
        if (::sem_trywait(semaphoreOf(handle)) == 0)
            return WaitResult::Posted;
        // EAGAIN means the count was zero; it is reported as TimedOut, like a wait whose deadline
        // has passed.
        if (errno == EAGAIN)
            return WaitResult::TimedOut;
        if (errno != EINTR)
        {
            error = errno;
            return WaitResult::Failed;
        }
    }
}

void NamedSemaphore::close() noexcept
{
    if (handle != nullptr)
        ::sem_close(semaphoreOf(handle));
    // The null makes a second close, or the destructor after a close, do nothing.
    handle = nullptr;
}

bool NamedSemaphore::unlink(const std::string& name)
{
    return ::sem_unlink(systemName(name).c_str()) == 0;
}
} // namespace linqora::os
