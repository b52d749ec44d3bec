/*
 * Converts the unit's listing records into entries and keeps the pool's copy of them; the library
 * mirror uses the same conversion. Entries are replaced by index under the lock, and listeners are
 * told afterwards.
 */
#include "editor/core/SoundPool.h"

#include "editor/core/DeviceCharacterSet.h"

#include <algorithm>
#include <string>

namespace linqora::editor_core
{
SoundPoolEntry soundPoolEntryFromListing(const LqAsyncListingEntry& record)
{
    SoundPoolEntry entry;
    // Status 255 means empty; every other value, 0 included, is an occupied slot's kind.
    entry.occupied = record.status != 255;
    entry.flag = record.flag != 0;
    entry.kind = record.status;
    entry.tags = static_cast<int>(record.value);
    const auto end = std::find(record.name.begin(), record.name.end(), uint8_t{0});
    entry.name = fromDeviceCharacterSet(std::string(record.name.begin(), end));
    return entry;
}

SoundPoolCommon::SoundPoolCommon(int entryCount) : entries(static_cast<size_t>(entryCount)) {}

SoundPoolCommon::~SoundPoolCommon() = default;

std::vector<SoundPoolEntry> SoundPoolCommon::getEntries() const
{
    const juce::ScopedLock scoped(lock);
    return entries;
}

void SoundPoolCommon::applyListingEntries(const LqAsyncListingEntry* records, size_t count)
{
    {
        const juce::ScopedLock scoped(lock);
        // Surplus records are dropped, and slots beyond the last record keep their entries: 100
        // records leave slots 100 to 127 of 128 as they were.
        for (size_t i = 0; i < count && i < entries.size(); ++i)
            entries[i] = soundPoolEntryFromListing(records[i]);
    }
    sendChangeMessage({});
}

SoundPool::SoundPool(MachineSoundPoolIfc* machineInterface, int entryCount)
    : SoundPoolCommon(entryCount), machine(machineInterface)
{
}

SoundPool::~SoundPool() = default;
} // namespace linqora::editor_core
