#pragma once

// ClientThreadDirectory: the thread lookup the driver host installs for the
// driver. A client names its audio thread by id when it starts audio; the
// host lets such an id through only when it names a thread of the process at
// the other end of the handle's connection (its peer credentials), and
// registers it here for the handle, so that the driver finds exactly the
// threads its clients have named. Raising one to a realtime priority is best
// effort: a refusal is logged and the caller goes on.

#include "platform/kmdf/SystemThread.h"

#include <sys/types.h>

#include <cstdint>
#include <map>
#include <mutex>

namespace linqora::driverhost
{
// True when /proc/<pid>/task/<threadId> exists.
bool isThreadOfProcess(pid_t pid, uint64_t threadId);

class ClientThreadDirectory : public kmdf::ThreadDirectory
{
public:
    // The handle `owner` of process pid named this thread.
    void allow(uint64_t threadId, pid_t pid, uint64_t owner);
    // The handle is gone: its threads are unknown again.
    void revokeOwner(uint64_t owner);

    bool exists(uint64_t threadId) override;
    bool setPriority(uint64_t threadId, int kernelPriority) override;

private:
    struct Entry
    {
        pid_t pid = 0;
        uint64_t owner = 0;
    };
    std::mutex mutex_;
    std::multimap<uint64_t, Entry> threads_;
};
} // namespace linqora::driverhost
