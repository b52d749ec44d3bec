#pragma once

#include <array>
#include <algorithm>
#include <atomic>
#include <cstddef>

namespace linqora::editor_core
{
// A single-producer, single-consumer ring of fixed size: one slot stays
// empty, so Capacity - 1 entries fit. Neither side allocates, locks or waits.
template <typename T, std::size_t Capacity>
class SpscFifo
{
public:
    static constexpr std::size_t kUsable = Capacity - 1;

    // Producer. False (and nothing stored) when full.
    bool push(const T& value)
    {
        const auto write = writeIndex.load(std::memory_order_relaxed);
        const auto next = (write + 1) % Capacity;
        if (next == readIndex.load(std::memory_order_acquire))
            return false;
        slots[write] = value;
        writeIndex.store(next, std::memory_order_release);
        return true;
    }

    // Producer: all `count` values in order, or none (false) when they do
    // not all fit.
    bool pushAll(const T* values, std::size_t count)
    {
        const auto write = writeIndex.load(std::memory_order_relaxed);
        if (count > kUsable - used(write, readIndex.load(std::memory_order_acquire)))
            return false;
        const auto first = std::min(count, Capacity - write);
        std::copy(values, values + first, slots.begin() + static_cast<std::ptrdiff_t>(write));
        std::copy(values + first, values + count, slots.begin());
        writeIndex.store((write + count) % Capacity, std::memory_order_release);
        return true;
    }

    // Consumer: exactly `count` of the oldest entries into `destination`, or
    // none (false) when fewer wait.
    bool popInto(T* destination, std::size_t count)
    {
        const auto read = readIndex.load(std::memory_order_relaxed);
        if (used(writeIndex.load(std::memory_order_acquire), read) < count)
            return false;
        const auto first = std::min(count, Capacity - read);
        std::copy(slots.begin() + static_cast<std::ptrdiff_t>(read),
                  slots.begin() + static_cast<std::ptrdiff_t>(read + first), destination);
        std::copy(slots.begin(), slots.begin() + static_cast<std::ptrdiff_t>(count - first), destination + first);
        readIndex.store((read + count) % Capacity, std::memory_order_release);
        return true;
    }

    // Consumer: the oldest entry, or null when empty.
    const T* peek() const
    {
        const auto read = readIndex.load(std::memory_order_relaxed);
        if (read == writeIndex.load(std::memory_order_acquire))
            return nullptr;
        return &slots[read];
    }

    // Consumer: drops the oldest entry (after peek answered one).
    void pop() { readIndex.store((readIndex.load(std::memory_order_relaxed) + 1) % Capacity, std::memory_order_release); }

    // Either side while the other stands still.
    void clear() { readIndex.store(writeIndex.load(std::memory_order_acquire), std::memory_order_release); }

    std::size_t size() const
    {
        return used(writeIndex.load(std::memory_order_acquire), readIndex.load(std::memory_order_acquire));
    }

private:
    static std::size_t used(std::size_t write, std::size_t read) { return (write + Capacity - read) % Capacity; }

    std::array<T, Capacity> slots{};
    std::atomic<std::size_t> readIndex{0};
    std::atomic<std::size_t> writeIndex{0};
};
} // namespace linqora::editor_core
