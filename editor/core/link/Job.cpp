#include "editor/core/link/Job.h"

#include <algorithm>
#include <chrono>

namespace linqora::editor_link
{
Job::Job(const std::string& name, Body body, Hooks jobHooks)
    : juce::ThreadPoolJob(juce::String(name)), body(std::move(body)), hooks(std::move(jobHooks))
{
}

int64_t Job::nowNs() const
{
    if (hooks.nowMs)
        return hooks.nowMs() * 1000000;
    return std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

Job::~Job() = default;

juce::ThreadPoolJob::JobStatus Job::runJob()
{
    if (shouldExit() || ! body)
        return jobHasFinished;

    if (hasRun)
    {
        const int64_t remainingNs = nextRunTime - nowNs();
        if (remainingNs > 0)
        {
            // A job that is not due yet goes straight back into the pool's
            // queue, and a pool thread would pick it up again at once: without
            // a pause a waiting repeating job keeps a whole core busy. The
            // pause is short and ends early when the pool is given new work.
            const int pauseMs = static_cast<int>(std::min<int64_t>(kNotDuePauseMs, remainingNs / 1000000 + 1));
            if (hooks.pause)
                hooks.pause(pauseMs);
            else if (auto* thread = juce::Thread::getCurrentThread())
                thread->wait(pauseMs);
            else
                juce::Thread::sleep(pauseMs);
            return jobNeedsRunningAgain;
        }
    }

    if (body(this) != jobNeedsRunningAgain)
        return jobHasFinished;

    nextRunTime = nowNs() + static_cast<int64_t>(rescheduleIntervalMs) * 1000000;
    hasRun = true;
    return jobNeedsRunningAgain;
}
} // namespace linqora::editor_link
