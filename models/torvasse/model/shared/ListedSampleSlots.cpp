/*
 * Slot queries read a slot's four words through the virtual findSampleSlot, so an override of it
 * changes the name, size and hash answers alike. Names need a second step, from word 1 through the
 * virtual getListedSampleName.
 */
#include "models/torvasse/model/shared/ListedSampleSlots.h"

namespace linqora::torvasse::Torvasse
{
ListedSampleSlots::ListedSampleSlots(int slotCount) : sampleSlots(slotCount) {}

ListedSampleSlots::~ListedSampleSlots() = default;

bool ListedSampleSlots::findSampleSlot(int slot, SlotWords& words) const
{
    return sampleSlots.find(slot, words);
}

void ListedSampleSlots::getSampleSlotNames(juce::StringArray& names) const
{
    appendSampleSlotNames(*this, sampleSlots.slotCount(), names);
}

bool ListedSampleSlots::getSampleName(int slot, juce::String& name) const
{
    if (slot == 0)
    {
        name = "OFF";
        return true;
    }
    SlotWords words{};
    // An unlisted slot leaves the name untouched, whereas a listed one whose name the cache lacks
    // also returns false but sets the placeholder.
    if (! findSampleSlot(slot, words))
        return false;
    return getListedSampleName(static_cast<int>(words[1]), name);
}

bool ListedSampleSlots::getSampleSize(int slot, int& size) const
{
    SlotWords words{};
    if (! findSampleSlot(slot, words))
        return false;
    size = static_cast<int>(words[2]);
    return true;
}

bool ListedSampleSlots::getSampleHash(int slot, int& hash) const
{
    SlotWords words{};
    if (! findSampleSlot(slot, words))
        return false;
    // Words above 0x7FFFFFFF come out negative, 0xFFFFFFFF as -1; the waveform cache casts its
    // keys the same way, so the two match.
    hash = static_cast<int>(words[1]);
    return true;
}

void ListedSampleSlots::storeSampleSlot(int slot, const uint32_t (&words)[4])
{
    sampleSlots.store(slot, words);
}

bool ListedSampleSlots::getListedSampleName(int hash, juce::String& name) const
{
    return sampleInfoCache.getSampleName(hash, name);
}
} // namespace linqora::torvasse::Torvasse
