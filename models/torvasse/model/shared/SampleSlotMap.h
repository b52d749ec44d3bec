#pragma once

// A project's sample slots as the unit last listed them: for each slot
// number the slot's four words (first word, sample file hash, sample file
// size, fourth word). The settings object of every model whose unit keeps
// sample slots holds one, sized by the model's count of slots (128 or
// 1024); it is filled only from the unit's settings records and read by the
// panels, so it has its own lock and copies out what it is asked for.

#include <array>
#include <cstdint>
#include <mutex>
#include <unordered_map>

namespace linqora::torvasse::Torvasse
{
class SampleSlotMap
{
public:
    using SlotWords = std::array<uint32_t, 4>;

    explicit SampleSlotMap(int slotCount);

    int slotCount() const noexcept { return count; }

    // Replaces a slot's words; false (nothing stored) for a number outside
    // 0 .. slotCount() - 1.
    bool store(int slot, const uint32_t (&words)[4]);
    // Copies a listed slot's words; false for a slot no record has listed.
    bool find(int slot, SlotWords& words) const;

private:
    const int count;
    mutable std::mutex mutex;
    std::unordered_map<int, SlotWords> slots;
};
} // namespace linqora::torvasse::Torvasse
