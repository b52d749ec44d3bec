/*
 * Maps a byte range of a shared-memory descriptor for reading and writing, and unmaps it when the
 * last owner lets go. The descriptor's kind, its seals and the range are checked before anything
 * is mapped; a failure returns null with the reason in error.
 */
#include "platform/driverhost/SharedOutputMapping.h"

#include <fmt/format.h>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

namespace linqora::driverhost
{
std::shared_ptr<SharedOutputMapping> SharedOutputMapping::map(int fd, uint64_t offset, size_t length,
                                                              std::string& error)
{
    struct stat status{};
    if (::fstat(fd, &status) != 0 || !S_ISREG(status.st_mode))
    {
        error = "the descriptor is not shared memory";
        return nullptr;
    }
    // Without the shrink seal the file could be cut after the size check, and touching the lost
    // pages would raise SIGBUS.
    const int seals = ::fcntl(fd, F_GET_SEALS);
    if (seals < 0 || (seals & F_SEAL_SHRINK) == 0)
    {
        error = "the shared memory is not sealed against shrinking";
        return nullptr;
    }
    const uint64_t size = static_cast<uint64_t>(status.st_size);
    // Testing offset first keeps size - offset from wrapping; offset + length could overflow.
    if (length == 0 || offset > size || length > size - offset)
    {
        error = fmt::format("a buffer of {} bytes at {} does not fit the shared memory of {} bytes", length, offset,
                            size);
        return nullptr;
    }
    // mmap needs a page-aligned offset. With 4096-byte pages, offset 5000 and length 100 map 4096
    // to 8192, and the buffer starts 904 bytes in.
    const uint64_t page = static_cast<uint64_t>(::sysconf(_SC_PAGESIZE));
    const uint64_t start = offset / page * page;
    const uint64_t end = (offset + length + page - 1) / page * page;
    std::shared_ptr<SharedOutputMapping> mapping(new SharedOutputMapping());
    // Populated now, on the connection's thread: the driver's streaming path
    // writes these pages (the reset at a client's start clears every buffer
    // on the audio worker), and must not take their page faults there.
    void* base = ::mmap(nullptr, static_cast<size_t>(end - start), PROT_READ | PROT_WRITE, MAP_SHARED | MAP_POPULATE,
                        fd, static_cast<off_t>(start));
    // MAP_FAILED is not null, so it must not reach base_, where the destructor would try to unmap
    // it.
    if (base == MAP_FAILED)
    {
        error = fmt::format("the shared memory cannot be mapped: {}", std::strerror(errno));
        return nullptr;
    }
    mapping->base_ = base;
    mapping->mappedLength_ = static_cast<size_t>(end - start);
    mapping->buffer_ = std::span<uint8_t>(static_cast<uint8_t*>(base) + (offset - start), length);
    return mapping;
}

SharedOutputMapping::~SharedOutputMapping()
{
    if (base_ != nullptr)
        ::munmap(base_, mappedLength_);
}
} // namespace linqora::driverhost
