#pragma once

// Selects the jobs of one name for JobExecutor::removeJobs. The names are
// compared as UTF-8 bytes, whole: a job whose name only begins with the name,
// or has one character more, is another job.

#include <juce_core/juce_core.h>

#include <cstring>
#include <string>
#include <utility>

namespace linqora::editor_link
{
class JobNamePredicate
{
public:
    explicit JobNamePredicate(std::string utf8Name) : name(std::move(utf8Name)) {}

    // Reads only the job's name; false for no job.
    bool operator()(juce::ThreadPoolJob* job) const
    {
        if (job == nullptr)
            return false;
        const juce::String jobName = job->getJobName();
        const size_t length = jobName.getNumBytesAsUTF8();
        return length == name.size() && std::memcmp(jobName.toRawUTF8(), name.data(), length) == 0;
    }

    const std::string& getName() const noexcept { return name; }

private:
    std::string name;
};
} // namespace linqora::editor_link
