#pragma once

#include "editor/core/link/Job.h"
#include "editor/core/link/JobExecutor.h"

#include <atomic>

namespace linqora::editor_link
{
// A JobExecutor on its own juce::ThreadPool (eight threads for the audio
// processor). Accepts jobs from construction until setAcceptingJobs(false).
class ThreadPoolJobExecutor : public JobExecutor
{
public:
    static constexpr int kDefaultNumThreads = 8;
    // When the destructor reports a job that has not ended (it waits on).
    static constexpr int kStopTimeoutMs = 5000;

    // Every job it makes gets jobHooks (a test's clock).
    explicit ThreadPoolJobExecutor(int numThreads = kDefaultNumThreads, Job::Hooks jobHooks = {});
    // Refuses jobs, asks the running ones to stop and waits for them: JUCE's
    // pool, destroyed with a job still running after its own wait, kills the
    // job's thread.
    ~ThreadPoolJobExecutor() override;

    bool addJob(const std::string& name, std::function<JobStatus(juce::ThreadPoolJob*)> body) override;
    bool addOneTimeJob(const std::string& name, std::function<void(juce::ThreadPoolJob*)> work) override;
    bool removeJobs(std::function<bool(juce::ThreadPoolJob*)> predicate) override;

    void setAcceptingJobs(bool accepting) noexcept { acceptingJobs = accepting; }
    bool isAcceptingJobs() const noexcept { return acceptingJobs; }

    juce::ThreadPool& getThreadPool() noexcept { return pool; }

private:
    const Job::Hooks jobHooks;
    juce::ThreadPool pool;
    std::atomic<bool> acceptingJobs{true};

    JUCE_DECLARE_NON_COPYABLE(ThreadPoolJobExecutor)
};
} // namespace linqora::editor_link
