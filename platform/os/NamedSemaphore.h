#pragma once

// A named semaphore that other processes open by the same name. On Linux it
// is a POSIX named semaphore in /dev/shm, which outlives its last handle until
// unlinked. Every call answers 0 or the system's error number; none throws.

#include <chrono>
#include <string>

namespace linqora::os
{
class NamedSemaphore
{
public:
    enum class WaitResult
    {
        Posted,
        TimedOut,
        Failed
    };

    NamedSemaphore() = default;
    ~NamedSemaphore() { close(); }

    NamedSemaphore(const NamedSemaphore&) = delete;
    NamedSemaphore& operator=(const NamedSemaphore&) = delete;

    // Opens the semaphore, creating it with initialCount and the permission
    // bits (e.g. 0600) when it does not exist yet.
    int openOrCreate(const std::string& name, unsigned initialCount, int permissions);
    bool isOpen() const noexcept { return handle != nullptr; }

    int post();
    // Blocks until a post arrives; an interrupted wait goes on waiting.
    int wait();
    // Waits until a post arrives or the deadline passes. The deadline is taken
    // on the steady clock as it is, with no conversion to calendar time (which
    // would take the C library's time-zone lock, no place for an audio thread),
    // so that neither a clock change nor an interruption moves it. A deadline
    // already past still takes a post that is there. error is set on Failed.
    WaitResult waitUntil(std::chrono::steady_clock::time_point deadline, int& error);
    // Takes a post when one is there, without blocking.
    WaitResult tryWait(int& error);

    void close() noexcept;

    // Removes the name; the semaphore lives on for the handles still open.
    // False when there was no such name or it could not be removed.
    static bool unlink(const std::string& name);

private:
    void* handle = nullptr;
};
} // namespace linqora::os
