#pragma once

// For tests: destroys an object on a thread of its own, with a teardown
// deadline of boundMs in scope there, so that the test can hold what the
// destructor waits for and see whether the destructor has returned
// meanwhile. The test lets go of what it holds before this object goes (its
// destructor waits for that thread).

#include "foundation/ThreadStop.h"

#include <atomic>
#include <memory>
#include <thread>

namespace linqora::foundation::testing
{
class DestroyedAside
{
public:
    template <typename Object>
    DestroyedAside(std::unique_ptr<Object>& object, int boundMs)
        : thread([this, &object, boundMs] {
              const StopDeadline deadline(boundMs);
              const ScopedStopDeadline teardown(deadline);
              object.reset();
              returned = true;
          })
    {
    }
    ~DestroyedAside() { thread.join(); }
    DestroyedAside(const DestroyedAside&) = delete;
    DestroyedAside& operator=(const DestroyedAside&) = delete;

    bool hasReturned() const { return returned.load(); }

private:
    std::atomic<bool> returned{false};
    std::thread thread;
};
} // namespace linqora::foundation::testing
