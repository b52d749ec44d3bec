#pragma once

// SharedOutputMapping: the driver host's view of a client's out-direct
// buffer, the same pages as the client's memory (a memfd the client passed
// with the request), mapped for as long as the driver holds the request.
//
// The client's descriptor is checked before it is mapped: it must be a
// regular shared-memory file sealed against shrinking (a client that could
// shrink it would make every later access of the driver fault) and large
// enough for the buffer.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <string>

namespace linqora::driverhost
{
class SharedOutputMapping
{
public:
    // Null, with the reason in error, when the descriptor does not qualify.
    static std::shared_ptr<SharedOutputMapping> map(int fd, uint64_t offset, size_t length, std::string& error);

    ~SharedOutputMapping();
    SharedOutputMapping(const SharedOutputMapping&) = delete;
    SharedOutputMapping& operator=(const SharedOutputMapping&) = delete;

    std::span<uint8_t> buffer() const { return buffer_; }

private:
    SharedOutputMapping() = default;
    void* base_ = nullptr;
    size_t mappedLength_ = 0;
    std::span<uint8_t> buffer_;
};
} // namespace linqora::driverhost
