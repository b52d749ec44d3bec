#pragma once

// Semaphore: a counting kernel semaphore with a limit, and Event: a kernel
// event (notification: stays set until reset; synchronization: one waiter
// takes it). Waits take an optional time-out and say whether they were
// satisfied; waits are in real time (the test clock only moves time stamps
// and delays, see Clock.h).

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <optional>

namespace linqora::kmdf
{
class Semaphore
{
public:
    Semaphore(int32_t initialCount, int32_t limit) : count_(initialCount), limit_(limit) {}

    // Adds to the count; false (count unchanged) when that would pass the limit.
    bool release(int32_t adjustment = 1);
    // Takes one unit; false on time-out.
    bool wait(std::optional<std::chrono::nanoseconds> timeout = std::nullopt);
    int32_t count() const;

private:
    mutable std::mutex mutex_;
    std::condition_variable changed_;
    int32_t count_;
    int32_t limit_;
};

class Event
{
public:
    enum class Type
    {
        Notification,
        Synchronization
    };

    Event() = default;
    explicit Event(Type type, bool initiallySet = false) : type_(type), set_(initiallySet) {}

    void set();
    void reset();
    bool isSet() const;
    // False on time-out.
    bool wait(std::optional<std::chrono::nanoseconds> timeout = std::nullopt);

private:
    mutable std::mutex mutex_;
    std::condition_variable changed_;
    Type type_ = Type::Notification;
    bool set_ = false;
};
} // namespace linqora::kmdf
