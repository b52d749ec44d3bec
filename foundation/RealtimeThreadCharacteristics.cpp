#include "foundation/RealtimeThreadCharacteristics.h"

#include "foundation/VostrelLogger.h"

#include "platform/os/RealtimePriorities.h"

#include <stdexcept>

namespace linqora::foundation
{
namespace
{
const char* taskName(int taskType)
{
    return taskType == RealtimeThreadCharacteristics::ProAudio ? "Pro Audio" : "Audio";
}
} // namespace

int RealtimeThreadCharacteristics::basePriority(int taskType) noexcept
{
    return taskType == ProAudio ? linqora::os::kProAudioTaskPriority : linqora::os::kAudioTaskPriority;
}

int RealtimeThreadCharacteristics::relativePriority(int priority) noexcept
{
    return priority - 1;
}

RealtimeThreadCharacteristics::RealtimeThreadCharacteristics(int taskType, int priority)
{
    if (taskType != Audio && taskType != ProAudio)
        throw std::invalid_argument("Unknown task type.");
    // Checked before registering: throwing from here after a registration
    // would leave the thread registered, as no destructor would run.
    if (priority < Low || priority > Critical)
        throw std::invalid_argument("Unknown priority.");

    const auto name = taskName(taskType);
    linqora::os::ThreadScheduling before;
    if (const int error = linqora::os::getCurrentThreadScheduling(before); error != 0)
    {
        getGlobalLogger()->error("Failed to set thread characteristics to '{}'. Error: {}", name, error);
        return;
    }

    if (const int error = linqora::os::setCurrentThreadRealtimePriority(basePriority(taskType)); error != 0)
    {
        getGlobalLogger()->error("Failed to set thread characteristics to '{}'. Error: {}", name, error);
        return;
    }

    registered = true;
    previous = before;
    taskIndex = static_cast<uint32_t>(linqora::os::currentThreadId());
    getGlobalLogger()->debug("Thread characteristics set to '{}' for thread with index {}.", name, taskIndex);

    const int relative = relativePriority(priority);
    // A failure here keeps the registration at the task's base priority.
    if (const int error = linqora::os::setCurrentThreadRealtimePriority(basePriority(taskType) + relative); error != 0)
        getGlobalLogger()->error("Failed to set relative thread priority to {}. Error: {} ", relative, error);
    else
        getGlobalLogger()->debug("Relative thread priority set to {} for thread with index {}.", relative, taskIndex);
}

RealtimeThreadCharacteristics::~RealtimeThreadCharacteristics()
{
    if (! registered)
        return;

    try
    {
        if (const int error = linqora::os::setThreadScheduling(taskIndex, previous); error != 0)
            getGlobalLogger()->error("Failed to revert thread characteristics. Error: {}", error);
        else
            getGlobalLogger()->debug("Thread characteristics reverted for thread with index {}.", taskIndex);
    }
    catch (...)
    {
        // Logging must not let a destructor throw.
    }
}
} // namespace linqora::foundation
