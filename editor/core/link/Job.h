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

    Job(const std::string& name, Body body);
    ~Job() override;

    JobStatus runJob() override;

    static constexpr int kRescheduleIntervalMs = 2000;

private:
    Body body;
    int rescheduleIntervalMs = kRescheduleIntervalMs;
    int64_t nextRunTime = 0; // steady clock, nanoseconds
    bool hasRun = false;

    JUCE_DECLARE_NON_COPYABLE(Job)
};
} // namespace linqora::editor_link
