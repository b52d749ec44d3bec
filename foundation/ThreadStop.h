#pragma once

#include <juce_core/juce_core.h>

#include <chrono>

namespace linqora::foundation
{
// Stopping a juce::Thread without JUCE's forced kill. A thread killed inside
// a send leaves the socket's write lock held and its objects half-changed, so
// a stop here only ever tells the thread to end, wakes it, and waits; what
// keeps the wait short is that whoever stops a thread first releases what it
// may block on (closing its connection releases a send or a receive on a
// peer that stopped answering).

// The moment by which a group of threads told to end together should have
// ended: a teardown tells every thread first and then waits for all of them
// against this one moment, not against a bound per thread.
class StopDeadline
{
public:
    using Clock = std::chrono::steady_clock;

    explicit StopDeadline(int boundMs) : bound(boundMs), at(Clock::now() + std::chrono::milliseconds(boundMs)) {}

    int getBoundMs() const noexcept { return bound; }
    // Milliseconds left, 0 once it has passed.
    int remainingMs() const;
    bool hasPassed() const { return Clock::now() >= at; }

private:
    int bound;
    Clock::time_point at;
};

// While one is in scope, the stops made on this thread without a deadline of
// their own wait against its deadline (the stops of one teardown, made one
// after another by code that does not know of the teardown, share its bound).
class ScopedStopDeadline
{
public:
    explicit ScopedStopDeadline(const StopDeadline& deadline);
    ~ScopedStopDeadline();
    ScopedStopDeadline(const ScopedStopDeadline&) = delete;
    ScopedStopDeadline& operator=(const ScopedStopDeadline&) = delete;

    // The deadline in scope on this thread, or null.
    static const StopDeadline* current();

private:
    const StopDeadline* outer;
};

// The deadline in scope on this thread, else a new one of boundMs.
StopDeadline sharedOr(int boundMs);

// Tells the thread to end and wakes its wait(). Returns at once.
void askToStop(juce::Thread& thread);

// Waits until the thread has ended or the deadline has passed; answers
// whether it ended. A thread still running at the deadline is named in an
// error line and left running (told to end): the caller's object still
// exists, and the thread ends once what it waits for is released.
bool waitUntilStopped(juce::Thread& thread, const StopDeadline& deadline);

// For an owner about to free what the thread uses: askToStop, then
// waitUntilStopped; when the deadline passes first, the thread is still
// waited for until it ends (freeing under it or killing it would be worse
// than the wait), and its end is logged. Not from the thread itself.
bool stopBeforeFreeing(juce::Thread& thread, const StopDeadline& deadline);
// For an owner about to destroy a pool: removes its queued jobs and waits
// for the running ones until the deadline (told to end when `interrupt` is
// set); a job still running then is logged, with `what` naming the pool, and
// still waited for. JUCE's pool, destroyed with a job running, kills the
// job's thread; after this it finds none.
bool drainBeforeFreeing(juce::ThreadPool& pool, const StopDeadline& deadline, bool interrupt, const char* what);
} // namespace linqora::foundation
