#include "platform/os/ThreadScheduling.h"

#include <algorithm>
#include <cerrno>
#include <pthread.h>
#include <sched.h>
#include <sys/syscall.h>
#include <unistd.h>

namespace linqora::os
{
static_assert(SCHED_OTHER == 0, "ThreadScheduling's default is ordinary time-sharing");

uint64_t currentThreadId()
{
    return static_cast<uint64_t>(::syscall(SYS_gettid));
}

int getCurrentThreadScheduling(ThreadScheduling& scheduling)
{
    sched_param parameter{};
    int policy = SCHED_OTHER;
    if (const int error = pthread_getschedparam(pthread_self(), &policy, &parameter); error != 0)
        return error;
    scheduling.policy = policy;
    scheduling.priority = parameter.sched_priority;
    return 0;
}

int setThreadScheduling(uint64_t threadId, const ThreadScheduling& scheduling)
{
    sched_param parameter{};
    parameter.sched_priority = scheduling.priority;
    // The C library keeps the scheduling it set for its own threads and answers
    // pthread_getschedparam from that: the calling thread goes through it, so
    // that what it reads afterwards is what the system has.
    if (threadId == currentThreadId())
        return pthread_setschedparam(pthread_self(), scheduling.policy, &parameter);
    // Linux schedules threads by their system id: this reaches the one thread.
    return ::sched_setscheduler(static_cast<pid_t>(threadId), scheduling.policy, &parameter) == 0 ? 0 : errno;
}

int setThreadRealtimePriority(uint64_t threadId, int priority)
{
    const int lowest = sched_get_priority_min(SCHED_FIFO);
    const int highest = sched_get_priority_max(SCHED_FIFO);
    return setThreadScheduling(threadId, {SCHED_FIFO, std::clamp(priority, lowest, highest)});
}

int setCurrentThreadRealtimePriority(int priority)
{
    return setThreadRealtimePriority(currentThreadId(), priority);
}

int setCurrentThreadName(const std::string& name)
{
    constexpr size_t kLongestName = 15;
    size_t length = std::min(name.size(), kLongestName);
    // Not inside a character of several bytes: back to the start of the one cut.
    if (length < name.size())
        while (length > 0 && (static_cast<unsigned char>(name[length]) & 0xC0) == 0x80)
            --length;
    return pthread_setname_np(pthread_self(), name.substr(0, length).c_str());
}
} // namespace linqora::os
