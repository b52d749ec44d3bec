#pragma once

// The shared-memory allocator for out-direct buffers (the audio buffers and
// the asynchronous transfer buffers the driver keeps). Memory comes from
// memfd arenas sealed against shrinking and growing, so the driver host can
// map exactly the pages the client sees; deviceIoControl finds the arena of
// an out-direct buffer and hands its descriptor to the host with the request.
// An arena is given back to the system when its last buffer is freed.
//
// The calls for keeping such memory resident (virtualLock and the working
// set size) are best effort, as on the system they stand for.

#include "platform/driverhost/SeqPacketSocket.h"

#include <cstddef>
#include <cstdint>
#include <optional>

namespace linqora::win32io
{
// Zeroed, page-aligned memory of at least `bytes` bytes; null (and
// kErrorNotEnoughMemory) when none can be had.
void* allocateSharedMemory(size_t bytes);
// False (kErrorInvalidParameter) for memory that did not come from it.
bool freeSharedMemory(void* memory);

// mlock / munlock of the pages; false (kErrorWorkingSetQuota) when the
// system refuses.
bool virtualLock(void* address, size_t bytes);
bool virtualUnlock(void* address, size_t bytes);
// Raises the process's locked-memory limit to maximumBytes where allowed;
// false (kErrorWorkingSetQuota) when the limit stays below it.
bool setProcessWorkingSetSize(size_t minimumBytes, size_t maximumBytes);

// Where a buffer lies: a duplicate of its arena's descriptor and the offset.
struct SharedRegion
{
    driverhost::UniqueFd fd;
    uint64_t offset = 0;
};
// None unless all of [address, address + bytes) lies in one arena allocation.
std::optional<SharedRegion> findSharedRegion(const void* address, size_t bytes);

// The number of arenas (memfds) this process holds, for leak checks.
size_t sharedMemoryArenaCount();
} // namespace linqora::win32io
