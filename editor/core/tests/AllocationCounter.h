#pragma once

// Counts the allocations made on the current thread while an instance
// exists. The test binary replaces the global operator new and delete
// (AllocationCounter.cpp) for this; counters on other threads are untouched.

#include <cstddef>

namespace linqora::editor_core::testing
{
class AllocationCounter
{
public:
    AllocationCounter();
    ~AllocationCounter();
    AllocationCounter(const AllocationCounter&) = delete;
    AllocationCounter& operator=(const AllocationCounter&) = delete;

    // Allocations on this thread since construction.
    std::size_t count() const;

private:
    std::size_t startCount;
    bool wasArmed;
};
} // namespace linqora::editor_core::testing
