/*
 * Keeps which client threads the handles have named and answers the driver's lookups from that
 * list. Each lookup checks /proc again, because a named thread may have ended since.
 */
#include "platform/driverhost/ClientThreadDirectory.h"

#include "foundation/VostrelLogger.h"

#include <string>
#include <sys/stat.h>

namespace linqora::driverhost
{
bool isThreadOfProcess(pid_t pid, uint64_t threadId)
{
    // Linux thread ids are positive signed 32-bit numbers, so zero and anything above 0x7FFFFFFF
    // are refused before a path is built.
    if (pid <= 0 || threadId == 0 || threadId > 0x7FFFFFFF)
        return false;
    const std::string path = "/proc/" + std::to_string(pid) + "/task/" + std::to_string(threadId);
    struct stat status{};
    return ::stat(path.c_str(), &status) == 0;
}

void ClientThreadDirectory::allow(uint64_t threadId, pid_t pid, uint64_t owner)
{
    std::lock_guard lock(mutex_);
    // Naming the same thread twice through one handle adds nothing, but two handles naming it get
    // an entry each. Revoking one handle therefore leaves the thread known through the other.
    auto [first, last] = threads_.equal_range(threadId);
    for (auto it = first; it != last; ++it)
        if (it->second.owner == owner && it->second.pid == pid)
            return;
    threads_.emplace(threadId, Entry{pid, owner});
}

void ClientThreadDirectory::revokeOwner(uint64_t owner)
{
    std::lock_guard lock(mutex_);
    std::erase_if(threads_, [owner](const auto& entry) { return entry.second.owner == owner; });
}

bool ClientThreadDirectory::exists(uint64_t threadId)
{
    std::lock_guard lock(mutex_);
    auto [first, last] = threads_.equal_range(threadId);
    for (auto it = first; it != last; ++it)
        if (isThreadOfProcess(it->second.pid, threadId))
            return true;
    return false;
}

bool ClientThreadDirectory::setPriority(uint64_t threadId, int kernelPriority)
{
    if (!exists(threadId))
        return false;
    if (kmdf::setThreadPriorityById(threadId, kernelPriority))
    {
        foundation::getGlobalLogger()->info("driverhost: client thread {} runs at priority {}", threadId, kernelPriority);
        return true;
    }
    foundation::getGlobalLogger()->info("driverhost: client thread {} keeps its priority; the system refused {}", threadId,
                            kernelPriority);
    return false;
}
} // namespace linqora::driverhost
