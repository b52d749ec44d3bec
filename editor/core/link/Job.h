#pragma once

#include <juce_core/juce_core.h>

#include <cstdint>
#include <functional>
#include <string>

namespace linqora::editor_link
{
// A named piece of work on a juce::ThreadPool. A body that answers
// jobNeedsRunningAgain is run again, but no sooner than rescheduleIntervalMs
// after its previous run; between runs the pool keeps re-queuing the job.
class Job : public juce::ThreadPoolJob
{
public:
    using Body = std::function<JobStatus(juce::ThreadPoolJob*)>;

    // What a test replaces to run the job on its own time.
    struct Hooks
    {
        // Steady milliseconds; the steady clock (in nanoseconds) when empty.
        std::function<int64_t()> nowMs;
        // The pause of a job that is not due yet; the pool thread's wait
        // (which new work for the pool ends early) when empty.
        std::function<void(int pauseMs)> pause;
    };

    Job(const std::string& name, Body body, Hooks hooks = {});
    ~Job() override;

    JobStatus runJob() override;

    static constexpr int kRescheduleIntervalMs = 2000;

    // The longest pause of a job that is not due yet.
    static constexpr int kNotDuePauseMs = 5;

private:
    int64_t nowNs() const;

    Body body;
    Hooks hooks;
    int rescheduleIntervalMs = kRescheduleIntervalMs;
    int64_t nextRunTime = 0; // steady clock, nanoseconds
    bool hasRun = false;

    JUCE_DECLARE_NON_COPYABLE(Job)
};
} // namespace linqora::editor_link
