#pragma once

// A fixed ring of transfer pointers (one slot always stays empty, so Slots - 1
// entries). Plain positions: every use is under the ring's spin lock (the
// stream engine's input lock or output lock). Nothing allocates.

#include <array>
#include <cstdint>

namespace linqora::driver
{
template <class T, uint32_t Slots>
class TransferRing
{
public:
    static constexpr uint32_t kSlots = Slots;
    static constexpr uint32_t kUsable = Slots - 1;

    bool push(T* item)
    {
        const uint32_t next = (write_ + 1) % Slots;
        if (next == read_ || item == nullptr)
            return false;
        slots_[write_] = item;
        write_ = next;
        return true;
    }

    // The oldest entry, or null.
    T* pop()
    {
        if (read_ == write_)
            return nullptr;
        T* item = slots_[read_];
        slots_[read_] = nullptr;
        read_ = (read_ + 1) % Slots;
        return item;
    }

    // Takes one given entry out wherever it sits (completions may come out of
    // order); false when it is not in the ring.
    bool remove(const T* item)
    {
        for (uint32_t at = read_; at != write_; at = (at + 1) % Slots)
        {
            if (slots_[at] != item)
                continue;
            // Close the gap: every later entry moves one slot back.
            for (uint32_t from = (at + 1) % Slots; from != write_; from = (from + 1) % Slots)
            {
                slots_[at] = slots_[from];
                at = from;
            }
            slots_[at] = nullptr;
            write_ = at;
            return true;
        }
        return false;
    }

    bool contains(const T* item) const
    {
        for (uint32_t at = read_; at != write_; at = (at + 1) % Slots)
            if (slots_[at] == item)
                return true;
        return false;
    }

    // Write position minus read position, plus the capacity when negative.
    uint32_t fill() const
    {
        const int64_t difference = int64_t{write_} - int64_t{read_};
        return static_cast<uint32_t>(difference < 0 ? difference + Slots : difference);
    }
    bool empty() const { return read_ == write_; }

    void clear()
    {
        slots_.fill(nullptr);
        read_ = write_ = 0;
    }

private:
    std::array<T*, Slots> slots_{};
    uint32_t read_ = 0;
    uint32_t write_ = 0;
};
} // namespace linqora::driver
