#pragma once

// A job executor for the tests of a model's device interface: it keeps every
// job it is given, in order, and a test runs them one by one on a thread of
// its own (runJob), each under a stand-alone job whose stop flag the test
// raises when the job outlasts its bound. Removing jobs drops the kept ones
// selected, as the pool drops its queued ones.

#include "editor/core/link/JobExecutor.h"

#include <juce_core/juce_core.h>

#include <chrono>
#include <functional>
#include <future>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

namespace linqora::editor_core::testing
{
class RecordingExecutor : public editor_link::JobExecutor
{
public:
    struct Posted
    {
        std::string name;
        std::function<JobStatus(juce::ThreadPoolJob*)> body;
    };

    // Kept even while refused, so that a test sees what was asked.
    bool addJob(const std::string& name, std::function<JobStatus(juce::ThreadPoolJob*)> body) override
    {
        const std::lock_guard lock(mutex);
        jobs.push_back({name, std::move(body)});
        return accepting;
    }
    bool addOneTimeJob(const std::string& name, std::function<void(juce::ThreadPoolJob*)> work) override
    {
        return addJob(name, [work](juce::ThreadPoolJob* job) {
            work(job);
            return juce::ThreadPoolJob::jobHasFinished;
        });
    }
    // Removes the kept jobs the predicate selects, as a pool removes its
    // queued ones (the predicate sees a job of the kept one's name).
    bool removeJobs(std::function<bool(juce::ThreadPoolJob*)> predicate) override
    {
        const std::lock_guard lock(mutex);
        ++removals;
        std::erase_if(jobs, [&](const Posted& posted) {
            NamedJob named(posted.name);
            return predicate(&named);
        });
        return true;
    }

    std::vector<std::string> names() const
    {
        const std::lock_guard lock(mutex);
        std::vector<std::string> out;
        for (const auto& job : jobs)
            out.push_back(job.name);
        return out;
    }
    Posted take(size_t i) const
    {
        const std::lock_guard lock(mutex);
        return jobs.at(i);
    }
    size_t count() const
    {
        const std::lock_guard lock(mutex);
        return jobs.size();
    }
    void clear()
    {
        const std::lock_guard lock(mutex);
        jobs.clear();
    }

    // Runs job i on a thread of its own: its status, or none when it did not
    // end within the bound (it is then asked to stop, and waited for).
    std::optional<JobStatus> runJob(size_t i, std::chrono::milliseconds bound = std::chrono::seconds(10)) const
    {
        struct StandaloneJob : juce::ThreadPoolJob
        {
            StandaloneJob() : juce::ThreadPoolJob("test") {}
            JobStatus runJob() override { return jobHasFinished; }
        };
        auto posted = take(i);
        StandaloneJob job;
        auto done = std::async(std::launch::async, [&] { return posted.body(&job); });
        if (done.wait_for(bound) != std::future_status::ready)
        {
            job.signalJobShouldExit();
            done.wait();
            return std::nullopt;
        }
        return done.get();
    }

    // How often removeJobs was called.
    size_t removalCount() const
    {
        const std::lock_guard lock(mutex);
        return removals;
    }

    bool accepting = true;

private:
    struct NamedJob : juce::ThreadPoolJob
    {
        explicit NamedJob(const std::string& name) : juce::ThreadPoolJob(name) {}
        JobStatus runJob() override { return jobHasFinished; }
    };

    size_t removals = 0;
    mutable std::mutex mutex;
    std::vector<Posted> jobs;
};
} // namespace linqora::editor_core::testing
