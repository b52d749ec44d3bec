/*
 * Mirrors the unit's first library slots in a vector whose size is fixed at construction and whose
 * contents the lock guards. Storing or removing a sound does not edit the mirror directly: the
 * request goes to the machine, and the entries change when the bank read afterwards is applied and
 * announced.
 */
#include "editor/core/SoundLibrary.h"

#include <algorithm>

namespace linqora::editor_core
{
namespace
{
SoundLibraryEntry freshEntry(int position)
{
    SoundLibraryEntry entry;
    entry.position = position;
    return entry;
}
} // namespace

SoundLibrary::SoundLibrary(MachineSoundLibraryIfc* machineInterface, int mirrored)
    : numEntries(std::max(0, mirrored)), machine(machineInterface)
{
    entries.reserve(static_cast<size_t>(numEntries));
    for (int i = 0; i < numEntries; ++i)
        entries.push_back(freshEntry(i));
}

SoundLibrary::~SoundLibrary() = default;

std::vector<SoundLibraryEntry> SoundLibrary::getEntries() const
{
    const juce::ScopedLock scoped(lock);
    return entries;
}

SoundLibraryEntry SoundLibrary::getEntry(int index) const
{
    if (index < 0 || index >= numEntries)
        return freshEntry(index);
    const juce::ScopedLock scoped(lock);
    return entries[static_cast<size_t>(index)];
}

void SoundLibrary::storeSound(int source, int position)
{
    // One load serves both calls, so a setMachine() in between cannot split them across two
    // machines.
    auto* target = machine.load();
    if (target == nullptr)
        return;
    target->storeLibrarySound(source, position);
    // Position 300 gives 300 / 256 = bank 1, which holds positions 256 to 511.
    target->refreshBank(position / kBankEntries);
}

void SoundLibrary::removeSound(int position)
{
    auto* target = machine.load();
    if (target == nullptr)
        return;
    target->removeLibrarySound(position);
    target->refreshBank(position / kBankEntries);
}

void SoundLibrary::applyBankEntries(const LqAsyncListingEntry* records, size_t count)
{
    {
        const juce::ScopedLock scoped(lock);
        for (size_t i = 0; i < count; ++i)
        {
            const auto& record = records[i];
            const int position = std::min<int>(record.position, kMaxPosition);
            if (position >= numEntries)
                continue;
            const SoundPoolEntry converted = soundPoolEntryFromListing(record);
            auto& entry = entries[static_cast<size_t>(position)];
            entry.occupied = converted.occupied;
            entry.flag = converted.flag;
            entry.position = position;
            entry.kind = converted.kind;
            entry.name = converted.name;
            entry.tags = converted.tags;
        }
    }
    // Sent once the lock is released, so listeners on other threads can read the entries at once.
    sendChangeMessage({});
}
} // namespace linqora::editor_core
