#pragma once

// Semaphore: a counting kernel semaphore with a limit, and Event: a kernel
// event (notification: stays set until reset; synchronization: one waiter
// takes it). Waits take an optional time-out and say whether they were
// satisfied; waits are in real time (the test clock only moves time stamps
// and delays, see Clock.h).
//
// Ordinary threads post both to the streaming path's realtime threads (the
// audio worker among them), so neither takes a lock: the state is one atomic
// word, and a wait sleeps on that word (os::futexWait). With a mutex, an
// ordinary poster that other work preempts while it holds it would keep a
// realtime waiter waiting for as long as the scheduler pleases.
//
// DeferredWakes: the completions of one run of the bus (one interrupt of the
// hardware this stands for) ready the threads their semaphore releases wake
// once, when the last of them has run, as the system dispatches the threads
// a burst of deferred procedure calls readied: a worker handed an output and
// an input completion of the same run wakes once for both, instead of
// finishing the first and going back to sleep just before the second comes.
// Only the releases on the scope's own thread are held back, and only until
// the outermost scope ends or that thread waits on a semaphore or an event
// itself (it might be waiting for what it released).

#include <array>
#include <atomic>
#include <chrono>
#include <cstdint>
#include <optional>

namespace linqora::kmdf
{
class DeferredWakes
{
public:
    DeferredWakes();
    ~DeferredWakes();
    DeferredWakes(const DeferredWakes&) = delete;
    DeferredWakes& operator=(const DeferredWakes&) = delete;

    // Wakes what this thread held back so far.
    static void flush() noexcept;
    // Inside a scope: remembers the word to wake at its end and answers true;
    // false (wake now) outside one, or when the scope holds all it can.
    static bool hold(const std::atomic<uint32_t>& word) noexcept;
    // The wakes this thread holds back.
    static size_t pending() noexcept;

private:
    static constexpr size_t kMaxWords = 8;
    struct Held
    {
        int depth = 0;
        size_t count = 0;
        std::array<const std::atomic<uint32_t>*, kMaxWords> words{};
    };
    static Held& held() noexcept;
};

class Semaphore
{
public:
    Semaphore(int32_t initialCount, int32_t limit)
        : state_(static_cast<uint32_t>(initialCount < 0 ? 0 : initialCount) & kCountMask), limit_(limit)
    {
    }

    // Adds to the count; false (count unchanged) when that would pass the limit.
    bool release(int32_t adjustment = 1);
    // Takes one unit; false on time-out.
    bool wait(std::optional<std::chrono::nanoseconds> timeout = std::nullopt);
    int32_t count() const;

private:
    // The count in the low 31 bits (a limit is at most 0x7FFFFFFF); the top
    // bit says that a waiter may be asleep and the next release must wake it.
    static constexpr uint32_t kSleepers = 0x80000000u;
    static constexpr uint32_t kCountMask = 0x7FFFFFFFu;

    std::atomic<uint32_t> state_;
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
    explicit Event(Type type, bool initiallySet = false) : state_(initiallySet ? kSet : 0u), type_(type) {}

    void set();
    void reset();
    bool isSet() const;
    // False on time-out.
    bool wait(std::optional<std::chrono::nanoseconds> timeout = std::nullopt);

private:
    static constexpr uint32_t kSet = 1;
    static constexpr uint32_t kSleepers = 2; // a waiter may be asleep

    std::atomic<uint32_t> state_{0};
    Type type_ = Type::Notification;
};
} // namespace linqora::kmdf
