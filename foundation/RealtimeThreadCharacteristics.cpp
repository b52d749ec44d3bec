#include "foundation/RealtimeThreadCharacteristics.h"

#include "foundation/VostrelLogger.h"

#include <cerrno>
#include <stdexcept>
#include <unistd.h>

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
    return taskType == ProAudio ? 70 : 50;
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
    const auto self = pthread_self();
    int policy = SCHED_OTHER;
    sched_param param{};
    if (const int error = pthread_getschedparam(self, &policy, &param); error != 0)
    {
        getGlobalLogger()->error("Failed to set thread characteristics to '{}'. Error: {}", name, error);
        return;
    }

    sched_param realtime{};
    realtime.sched_priority = basePriority(taskType);
    if (const int error = pthread_setschedparam(self, SCHED_FIFO, &realtime); error != 0)
    {
        getGlobalLogger()->error("Failed to set thread characteristics to '{}'. Error: {}", name, error);
        return;
    }

    registered = true;
    thread = self;
    previousPolicy = policy;
    previousParam = param;
    taskIndex = static_cast<uint32_t>(::gettid());
    getGlobalLogger()->debug("Thread characteristics set to '{}' for thread with index {}.", name, taskIndex);

    const int relative = relativePriority(priority);
    // A failure here keeps the registration at the task's base priority.
    if (const int error = pthread_setschedprio(self, basePriority(taskType) + relative); error != 0)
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
        if (const int error = pthread_setschedparam(thread, previousPolicy, &previousParam); error != 0)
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
