#pragma once

// The fixed single-producer rings inside a format object. One slot always stays
// empty, so a ring of `capacity` usable elements has capacity + 1 slots. Only the
// audio worker touches them: no lock, no allocation after construction.

#include <algorithm>
#include <cstddef>
#include <cstring>
#include <memory>
#include <type_traits>

namespace linqora::driver
{
template <typename T>
class AudioFormatRing
{
    static_assert(std::is_trivially_copyable_v<T>);

public:
    explicit AudioFormatRing(size_t capacity)
        : slots_(capacity + 1), storage_(std::make_unique<T[]>(capacity + 1))
    {
    }

    size_t capacity() const { return slots_ - 1; }
    size_t size() const { return write_ >= read_ ? write_ - read_ : write_ + slots_ - read_; }
    size_t space() const { return capacity() - size(); }
    bool empty() const { return read_ == write_; }
    void clear() { read_ = write_ = 0; }

    // All or nothing, so that fixed-size records never end up half written.
    bool push(const T* data, size_t count)
    {
        if (count > space())
            return false;
        const size_t first = std::min(count, slots_ - write_);
        std::memcpy(&storage_[write_], data, first * sizeof(T));
        std::memcpy(&storage_[0], data + first, (count - first) * sizeof(T));
        write_ = (write_ + count) % slots_;
        return true;
    }

    bool pushZeros(size_t count)
    {
        if (count > space())
            return false;
        const size_t first = std::min(count, slots_ - write_);
        std::memset(&storage_[write_], 0, first * sizeof(T));
        std::memset(&storage_[0], 0, (count - first) * sizeof(T));
        write_ = (write_ + count) % slots_;
        return true;
    }

    bool pushValue(const T& value) { return push(&value, 1); }

    // Takes up to `count` elements; returns how many were taken.
    size_t pop(T* data, size_t count)
    {
        count = std::min(count, size());
        const size_t first = std::min(count, slots_ - read_);
        std::memcpy(data, &storage_[read_], first * sizeof(T));
        std::memcpy(data + first, &storage_[0], (count - first) * sizeof(T));
        read_ = (read_ + count) % slots_;
        return count;
    }

    // The element `index` places after the oldest one; index < size().
    const T& peek(size_t index) const { return storage_[(read_ + index) % slots_]; }

private:
    size_t slots_;
    std::unique_ptr<T[]> storage_;
    size_t read_ = 0;
    size_t write_ = 0;
};
} // namespace linqora::driver
