#pragma once

#include <juce_core/juce_core.h>

#include <functional>
#include <string>

namespace linqora::editor_link
{
// Where named, possibly repeating jobs go (the audio processor's pool).
class JobExecutor
{
public:
    using JobStatus = juce::ThreadPoolJob::JobStatus;

    virtual ~JobExecutor() = default;

    // False, and the body never runs, while no jobs are accepted.
    virtual bool addJob(const std::string& name, std::function<JobStatus(juce::ThreadPoolJob*)> body) = 0;
    // A job whose work runs once.
    virtual bool addOneTimeJob(const std::string& name, std::function<void(juce::ThreadPoolJob*)> work) = 0;
    // Removes every job the predicate selects, waiting for selected jobs that
    // are running (they are asked to stop); the pool's result.
    virtual bool removeJobs(std::function<bool(juce::ThreadPoolJob*)> predicate) = 0;
};
} // namespace linqora::editor_link
