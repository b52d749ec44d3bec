/*
 * Keeps each slot's words in a hash map that store and find touch only under one mutex, so a
 * reader copies four words of one record and not a mix of two.
 */
#include "models/torvasse/model/shared/SampleSlotMap.h"

#include <algorithm>

namespace linqora::torvasse::Torvasse
{
SampleSlotMap::SampleSlotMap(int slotCount) : count(std::max(slotCount, 0))
{
    slots.max_load_factor(1.0f);
    slots.rehash(16);
}

bool SampleSlotMap::store(int slot, const uint32_t (&words)[4])
{
    if (slot < 0 || slot >= count)
        return false;
    const std::lock_guard<std::mutex> lock(mutex);
    // The subscript creates a missing entry, so one line both adds and replaces.
    std::copy_n(words, 4, slots[slot].begin());
    return true;
}

bool SampleSlotMap::find(int slot, SlotWords& words) const
{
    const std::lock_guard<std::mutex> lock(mutex);
    const auto found = slots.find(slot);
    if (found == slots.end())
        return false;
    words = found->second;
    return true;
}
} // namespace linqora::torvasse::Torvasse
