#include "editor/core/link/ThreadPoolJobExecutor.h"

#include "editor/core/link/Job.h"
#include "editor/core/link/ThreadStop.h"

namespace linqora::editor_link
{
ThreadPoolJobExecutor::ThreadPoolJobExecutor(int numThreads, Job::Hooks hooks)
    : jobHooks(std::move(hooks)), pool(numThreads)
{
}

ThreadPoolJobExecutor::~ThreadPoolJobExecutor()
{
    acceptingJobs = false;
    drainBeforeFreeing(pool, sharedOr(kStopTimeoutMs), true, "a job pool");
}

bool ThreadPoolJobExecutor::addJob(const std::string& name, std::function<JobStatus(juce::ThreadPoolJob*)> body)
{
    if (! acceptingJobs)
        return false;
    pool.addJob(new Job(name, std::move(body), jobHooks), true); // the pool deletes it when it has finished
    return true;
}

bool ThreadPoolJobExecutor::addOneTimeJob(const std::string& name, std::function<void(juce::ThreadPoolJob*)> work)
{
    // Through the virtual addJob, so that an override is honoured. A job
    // without work finishes at once.
    if (! work)
        return addJob(name, {});
    return addJob(name, [work = std::move(work)](juce::ThreadPoolJob* job) {
        work(job);
        return juce::ThreadPoolJob::jobHasFinished;
    });
}

bool ThreadPoolJobExecutor::removeJobs(std::function<bool(juce::ThreadPoolJob*)> predicate)
{
    if (! predicate)
        return false;

    struct Selector : juce::ThreadPool::JobSelector
    {
        explicit Selector(std::function<bool(juce::ThreadPoolJob*)>& predicate) : predicate(predicate) {}
        bool isJobSuitable(juce::ThreadPoolJob* job) override { return predicate(job); }
        std::function<bool(juce::ThreadPoolJob*)>& predicate;
    } selector(predicate);

    // Running selected jobs are asked to stop (a repeating job would otherwise
    // stay in the pool) and waited for without a time-out.
    return pool.removeAllJobs(true, -1, &selector);
}
} // namespace linqora::editor_link
