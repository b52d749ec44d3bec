#pragma once

// The one clock of the shared components: the wall clock (times shown to the
// user, a notification's age) and the steady clock (periods). Tests replace
// both for their lifetime with ScopedComponentClock and move them by hand.

#include <cstdint>
#include <functional>

namespace linqora::editor_components
{
// Milliseconds since 1970 (wall) and since an arbitrary start (steady).
int64_t wallClockMs();
int64_t steadyClockMs();

class ScopedComponentClock
{
public:
    using Source = std::function<int64_t()>;
    // An empty source keeps the real clock for that side.
    ScopedComponentClock(Source wall, Source steady);
    ~ScopedComponentClock();
    ScopedComponentClock(const ScopedComponentClock&) = delete;
    ScopedComponentClock& operator=(const ScopedComponentClock&) = delete;

private:
    Source previousWall;
    Source previousSteady;
};
} // namespace linqora::editor_components
