#pragma once

// DriverWorkerThread: one of a unit's two worker threads (the audio worker at
// priority 31, the control worker at priority 25). Work is a pair
// {operation, argument} posted into a fixed ring of 1025 slots (1024 usable)
// and run one at a time, in order, on the worker's thread. Posting never
// allocates or waits: producers take a short lock, the worker is the only
// consumer and reads the ring without it. A pair posted to a full ring is
// dropped.
//
// runSynchronously posts a wrapper and waits until the operation has run; it
// answers false (without waiting) when the work could not be posted, and
// false when the worker stopped before running it. Called on the worker
// itself it runs the operation at once.

#include "platform/kmdf/Semaphore.h"
#include "platform/kmdf/SpinLock.h"
#include "platform/kmdf/SystemThread.h"

#include <array>
#include <atomic>
#include <cstdint>
#include <memory>
#include <string>
#include <thread>
#include <type_traits>

namespace linqora::driver
{
class DriverWorkerThread
{
public:
    using Operation = void (*)(void* argument);

    static constexpr uint32_t kRingSlots = 1025;
    static constexpr uint32_t kHighestPriority = 31;

    // Null when memory runs out.
    static std::unique_ptr<DriverWorkerThread> create(std::string name);
    ~DriverWorkerThread(); // stops the thread if it still runs

    DriverWorkerThread(const DriverWorkerThread&) = delete;
    DriverWorkerThread& operator=(const DriverWorkerThread&) = delete;

    // False for a priority above 31 or when the thread cannot be made.
    bool start(uint32_t priority);
    bool isRunning() const { return thread_ != nullptr && !stopRequested_.load(); }
    uint32_t priority() const { return priority_; }

    // False when the ring was full and the pair was dropped (or the worker
    // is stopping).
    bool post(Operation operation, void* argument);

    bool runSynchronously(Operation operation, void* argument);

    // Any callable, run on the worker; no allocation (the callable stays on
    // the caller's stack).
    template <class F>
    bool runSynchronously(F&& function)
    {
        using Callable = std::remove_reference_t<F>;
        return runSynchronously([](void* f) { (*static_cast<Callable*>(f))(); }, &function);
    }

    void stop();
    bool isWorkerThread() const;
    // Pairs posted and not yet taken by the worker.
    uint32_t pendingCount() const;

private:
    explicit DriverWorkerThread(std::string name);
    void run();

    struct Work
    {
        Operation operation = nullptr;
        void* argument = nullptr;
    };

    std::string name_;
    uint32_t priority_ = 0;
    std::unique_ptr<linqora::kmdf::SystemThread> thread_;
    std::atomic<std::thread::id> threadId_{};
    linqora::kmdf::Semaphore posted_{0, 0x7FFFFFFF};
    std::array<Work, kRingSlots> ring_{};
    std::atomic<uint32_t> readIndex_{0};
    std::atomic<uint32_t> writeIndex_{0};
    linqora::kmdf::SpinLock producerLock_;
    std::atomic<bool> stopRequested_{false};
};
} // namespace linqora::driver
