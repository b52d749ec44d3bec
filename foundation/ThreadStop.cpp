#include "foundation/ThreadStop.h"

#include "foundation/VostrelLogger.h"

#include <algorithm>

namespace linqora::foundation
{
namespace
{
thread_local const StopDeadline* deadlineInScope = nullptr;

std::string nameOf(juce::Thread& thread)
{
    return thread.getThreadName().toStdString();
}
} // namespace

int StopDeadline::remainingMs() const
{
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(at - Clock::now()).count();
    return static_cast<int>(std::clamp<long long>(left, 0, std::max(bound, 0)));
}

ScopedStopDeadline::ScopedStopDeadline(const StopDeadline& deadline) : outer(deadlineInScope)
{
    deadlineInScope = &deadline;
}

ScopedStopDeadline::~ScopedStopDeadline()
{
    deadlineInScope = outer;
}

const StopDeadline* ScopedStopDeadline::current()
{
    return deadlineInScope;
}

StopDeadline sharedOr(int boundMs)
{
    if (const auto* inScope = ScopedStopDeadline::current())
        return *inScope;
    return StopDeadline(boundMs);
}

void askToStop(juce::Thread& thread)
{
    thread.signalThreadShouldExit();
    thread.notify();
}

bool waitUntilStopped(juce::Thread& thread, const StopDeadline& deadline)
{
    jassert(juce::Thread::getCurrentThread() != &thread);
    // waitForThreadToExit(0) would wait without a bound: a deadline that has
    // passed still looks once.
    if (thread.waitForThreadToExit(std::max(1, deadline.remainingMs())))
        return true;
    getGlobalLogger()->error("Thread {} still runs {} ms after it was asked to stop", nameOf(thread),
                                         deadline.getBoundMs());
    return false;
}

bool stopBeforeFreeing(juce::Thread& thread, const StopDeadline& deadline)
{
    askToStop(thread);
    if (waitUntilStopped(thread, deadline))
        return true;
    thread.waitForThreadToExit(-1);
    getGlobalLogger()->info("Thread {} has ended", nameOf(thread));
    return false;
}
bool drainBeforeFreeing(juce::ThreadPool& pool, const StopDeadline& deadline, bool interrupt, const char* what)
{
    if (pool.removeAllJobs(interrupt, std::max(1, deadline.remainingMs())))
        return true;
    getGlobalLogger()->error("A job of {} still runs {} ms after it was asked to stop", what,
                                         deadline.getBoundMs());
    pool.removeAllJobs(interrupt, -1);
    getGlobalLogger()->info("The jobs of {} have ended", what);
    return false;
}
} // namespace linqora::foundation
