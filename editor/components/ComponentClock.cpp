/*
 * Returns wall and steady time in milliseconds, from a replacement source if one is set and
 * otherwise from the std::chrono clocks. ScopedComponentClock swaps both sources in and its
 * destructor puts the previous ones back, so nested scopes must end in reverse order. One mutex
 * guards the shared pair.
 */
#include "editor/components/ComponentClock.h"

#include <chrono>
#include <mutex>
#include <utility>

namespace linqora::editor_components
{
namespace
{
struct Sources
{
    std::mutex mutex;
    ScopedComponentClock::Source wall;
    ScopedComponentClock::Source steady;
};

Sources& sources()
{
    static Sources instance;
    return instance;
}

template <typename Clock>
int64_t millisecondsOf()
{
    return std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now().time_since_epoch()).count();
}
} // namespace

int64_t wallClockMs()
{
    ScopedComponentClock::Source source;
    {
        const std::lock_guard lock(sources().mutex);
        source = sources().wall;
    }
    // The copy is called after the lock is released, so a source may itself read either clock
    // without deadlocking.
    return source ? source() : millisecondsOf<std::chrono::system_clock>();
}

int64_t steadyClockMs()
{
    ScopedComponentClock::Source source;
    {
        const std::lock_guard lock(sources().mutex);
        source = sources().steady;
    }
    return source ? source() : millisecondsOf<std::chrono::steady_clock>();
}

ScopedComponentClock::ScopedComponentClock(Source wall, Source steady)
{
    const std::lock_guard lock(sources().mutex);
    previousWall = std::exchange(sources().wall, std::move(wall));
    previousSteady = std::exchange(sources().steady, std::move(steady));
}

ScopedComponentClock::~ScopedComponentClock()
{
    const std::lock_guard lock(sources().mutex);
    sources().wall = std::move(previousWall);
    sources().steady = std::move(previousSteady);
}
} // namespace linqora::editor_components
