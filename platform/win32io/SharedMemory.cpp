/*
 * Hands out page-rounded blocks from memfd arenas that another process can map, and adjusts the
 * limits on locked memory. An allocation takes the first fitting free run in an existing arena or
 * creates a new arena, then is recorded by address. That record lets a later free return the run
 * and lets findSharedRegion turn a pointer into a descriptor and offset. One mutex in the
 * allocator guards the arenas and the records, and Arena itself does no locking.
 */
#include "platform/win32io/SharedMemory.h"

#include "foundation/VostrelLogger.h"
#include "platform/win32io/HandleTable.h"
#include "platform/win32io/Win32Io.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <map>
#include <memory>
#include <mutex>
#include <sys/mman.h>
#include <sys/resource.h>
#include <unistd.h>
#include <vector>

namespace linqora::win32io
{
namespace
{
// Room for the 60 audio buffers of one audio client (page-rounded) in one arena.
constexpr size_t kArenaBytes = 8 * 1024 * 1024;

size_t pageSize()
{
    static const size_t size = static_cast<size_t>(::sysconf(_SC_PAGESIZE));
    return size;
}

// Rounds up by integer division: with 4096-byte pages, 5000 becomes 9095 / 4096 * 4096 = 8192, and
// 4096 stays 4096.
size_t roundUpToPages(size_t bytes) { return (bytes + pageSize() - 1) / pageSize() * pageSize(); }

struct Arena
{
    int fd = -1;
    uint8_t* base = nullptr;
    size_t size = 0;
    // Bytes now handed out; zero means that no allocation points into this arena and it can be
    // destroyed.
    size_t used = 0;
    std::map<size_t, size_t> freeRuns; // offset -> length, coalesced

    ~Arena()
    {
        // The defaults mark steps that were not reached, so an arena abandoned halfway through
        // makeArena releases just what it had acquired.
        if (base != nullptr)
            ::munmap(base, size);
        if (fd >= 0)
            ::close(fd);
    }

    // First fit, by lowest offset. Taking 8192 bytes from a run of 32768 at offset 0 returns 0 and
    // leaves a run of 24576 at 8192. The key of a map entry cannot change, so the run is erased
    // and its rest inserted anew.
    std::optional<size_t> take(size_t bytes)
    {
        for (auto it = freeRuns.begin(); it != freeRuns.end(); ++it)
        {
            if (it->second < bytes)
                continue;
            const size_t offset = it->first;
            const size_t left = it->second - bytes;
            freeRuns.erase(it);
            if (left > 0)
                freeRuns.emplace(offset + bytes, left);
            used += bytes;
            return offset;
        }
        return std::nullopt;
    }

    // Puts a run back and joins it with the free runs that touch it. With free runs 0..4096 and
    // 8192..12288, giving back 4096 bytes at 4096 first absorbs the following run and then merges
    // into the preceding one, leaving a single run of 12288 at 0. One look to each side is enough
    // because stored runs never touch each other.
    void give(size_t offset, size_t bytes)
    {
        used -= bytes;
        auto [it, inserted] = freeRuns.emplace(offset, bytes);
        if (auto next = std::next(it); next != freeRuns.end() && it->first + it->second == next->first)
        {
            it->second += next->second;
            freeRuns.erase(next);
        }
        if (it != freeRuns.begin())
        {
            auto previous = std::prev(it);
            if (previous->first + previous->second == it->first)
            {
                previous->second += it->second;
                freeRuns.erase(it);
            }
        }
    }
};

struct Allocation
{
    // Not owned. The pointer stays valid while the arena vector grows, because the vector holds
    // unique_ptrs and the arenas themselves do not move.
    Arena* arena = nullptr;
    size_t offset = 0;
    size_t bytes = 0;
};

class Allocator
{
public:
    static Allocator& instance()
    {
        static Allocator allocator;
        return allocator;
    }

    void* allocate(size_t bytes)
    {
        // A request for zero bytes still gets a page, so a success has an address of its own that
        // can be freed.
        if (bytes == 0)
            bytes = 1;
        const size_t rounded = roundUpToPages(bytes);
        std::lock_guard lock(mutex_);
        for (auto& arena : arenas_)
            if (auto offset = arena->take(rounded))
                return record(*arena, *offset, rounded);
        // A request above kArenaBytes gets an arena of exactly its rounded size.
        auto arena = makeArena(std::max(kArenaBytes, rounded));
        if (!arena)
            return nullptr;
        // This take cannot fail: the new arena is one free run of at least the rounded size.
        const auto offset = arena->take(rounded);
        arenas_.push_back(std::move(arena));
        return record(*arenas_.back(), *offset, rounded);
    }

    bool free(void* memory)
    {
        std::lock_guard lock(mutex_);
        auto it = allocations_.find(reinterpret_cast<uintptr_t>(memory));
        if (it == allocations_.end())
            return false;
        // Copied because erasing the entry destroys it, and the arena is still needed below.
        Allocation allocation = it->second;
        allocations_.erase(it);
        allocation.arena->give(allocation.offset, allocation.bytes);
        if (allocation.arena->used == 0)
            std::erase_if(arenas_, [&](const std::unique_ptr<Arena>& arena) { return arena.get() == allocation.arena; });
        return true;
    }

    std::optional<SharedRegion> find(const void* address, size_t bytes)
    {
        const auto start = reinterpret_cast<uintptr_t>(address);
        std::lock_guard lock(mutex_);
        // The first allocation that starts beyond the address is found, then one step back gives
        // the only one that can contain it. For a block of 8192 bytes at arena offset 4096, an
        // address 4096 bytes into it with a length of 4096 passes and yields offset 8192.
        auto it = allocations_.upper_bound(start);
        if (it == allocations_.begin())
            return std::nullopt;
        --it;
        const Allocation& allocation = it->second;
        // The distance is tested first so that the subtraction after it cannot wrap, and address
        // plus length is never formed, so a huge length cannot overflow past the check.
        if (start - it->first > allocation.bytes || bytes > allocation.bytes - (start - it->first))
            return std::nullopt;
        SharedRegion region;
        // The duplicate is made under the lock, while the arena surely exists, and stays usable if
        // the arena is freed afterwards.
        region.fd.reset(::fcntl(allocation.arena->fd, F_DUPFD_CLOEXEC, 0));
        if (!region.fd.valid())
            return std::nullopt;
        region.offset = allocation.offset + (start - it->first);
        return region;
    }

    size_t arenaCount()
    {
        std::lock_guard lock(mutex_);
        return arenas_.size();
    }

private:
    void* record(Arena& arena, size_t offset, size_t bytes)
    {
        uint8_t* memory = arena.base + offset;
        // A run may have been used before, so the zeroing cannot be left to the fresh memfd pages.
        std::memset(memory, 0, bytes);
        allocations_[reinterpret_cast<uintptr_t>(memory)] = Allocation{&arena, offset, bytes};
        return memory;
    }

    static std::unique_ptr<Arena> makeArena(size_t size)
    {
        auto arena = std::make_unique<Arena>();
        // Sealing must be allowed at creation or F_ADD_SEALS is refused. The size is set before
        // the seals, since F_SEAL_GROW would block it afterwards.
        arena->fd = ::memfd_create("linqora-shared", MFD_CLOEXEC | MFD_ALLOW_SEALING);
        if (arena->fd < 0)
        {
            foundation::getGlobalLogger()->error("win32io: memfd_create failed: {}", std::strerror(errno));
            return nullptr;
        }
        // Sealed, the size can never change under the driver host's mapping.
        if (::ftruncate(arena->fd, static_cast<off_t>(size)) != 0 ||
            ::fcntl(arena->fd, F_ADD_SEALS, F_SEAL_SHRINK | F_SEAL_GROW | F_SEAL_SEAL) != 0)
        {
            foundation::getGlobalLogger()->error("win32io: the shared memory arena cannot be sized and sealed: {}",
                                     std::strerror(errno));
            return nullptr;
        }
        void* base = ::mmap(nullptr, size, PROT_READ | PROT_WRITE, MAP_SHARED, arena->fd, 0);
        if (base == MAP_FAILED)
        {
            foundation::getGlobalLogger()->error("win32io: the shared memory arena cannot be mapped: {}", std::strerror(errno));
            return nullptr;
        }
        arena->base = static_cast<uint8_t*>(base);
        arena->size = size;
        arena->freeRuns.emplace(0, size);
        return arena;
    }

    std::mutex mutex_;
    std::vector<std::unique_ptr<Arena>> arenas_;
    std::map<uintptr_t, Allocation> allocations_; // by address
};
} // namespace

void* allocateSharedMemory(size_t bytes)
{
    void* memory = Allocator::instance().allocate(bytes);
    if (memory == nullptr)
        setLastError(kErrorNotEnoughMemory);
    return memory;
}

bool freeSharedMemory(void* memory)
{
    if (memory == nullptr || !Allocator::instance().free(memory))
        return fail(kErrorInvalidParameter);
    return true;
}

std::optional<SharedRegion> findSharedRegion(const void* address, size_t bytes)
{
    return Allocator::instance().find(address, bytes);
}

size_t sharedMemoryArenaCount() { return Allocator::instance().arenaCount(); }

bool virtualLock(void* address, size_t bytes)
{
    if (::mlock(address, bytes) != 0)
        return fail(kErrorWorkingSetQuota);
    return true;
}

bool virtualUnlock(void* address, size_t bytes)
{
    if (::munlock(address, bytes) != 0)
        return fail(kErrorWorkingSetQuota);
    return true;
}

bool setProcessWorkingSetSize(size_t minimumBytes, size_t maximumBytes)
{
    (void)minimumBytes;
    rlimit limit{};
    if (::getrlimit(RLIMIT_MEMLOCK, &limit) != 0)
        return fail(kErrorWorkingSetQuota);
    // A soft limit that already covers the request is left alone, so this call never lowers it.
    if (limit.rlim_cur != RLIM_INFINITY && limit.rlim_cur < maximumBytes)
    {
        rlimit wanted = limit;
        wanted.rlim_cur = limit.rlim_max == RLIM_INFINITY ? maximumBytes : std::min<rlim_t>(maximumBytes, limit.rlim_max);
        if (wanted.rlim_max != RLIM_INFINITY && wanted.rlim_max < maximumBytes)
        {
            // Without the privilege to raise the hard limit, take what it allows.
            wanted.rlim_max = maximumBytes;
            if (::setrlimit(RLIMIT_MEMLOCK, &wanted) != 0)
            {
                // The soft limit is raised only to the old hard limit, short of the request, so
                // the call still fails: with a hard limit of 1 MiB and 4 MiB asked for, 1 MiB is
                // requested.
                wanted.rlim_max = limit.rlim_max;
                wanted.rlim_cur = limit.rlim_max;
                ::setrlimit(RLIMIT_MEMLOCK, &wanted);
                return fail(kErrorWorkingSetQuota);
            }
            return true;
        }
        if (::setrlimit(RLIMIT_MEMLOCK, &wanted) != 0)
            return fail(kErrorWorkingSetQuota);
    }
    return true;
}
} // namespace linqora::win32io
