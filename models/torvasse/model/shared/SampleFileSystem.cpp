/*
 * Keeps one directory's listing apart from a map of names by node number, because the two arrive
 * at different times. requestDirectoryListing empties the listing and asks the device; entries
 * come back through addEntry, names through setFileName. An entry stores no name, only a pointer
 * to the cache it asks on demand, so a listing can be shown before its names are known. Locks nest
 * in one order, file system first and name cache second; taking them the other way round could
 * deadlock.
 */
#include "models/torvasse/model/shared/SampleFileSystem.h"

namespace linqora::torvasse
{
SampleFileSystemNameCache::~SampleFileSystemNameCache() = default;

void SampleFileSystemNameCache::setName(int node, juce::String name)
{
    const juce::ScopedLock scoped(lock);
    names[node] = std::move(name);
    sendChangeMessage({});
}

bool SampleFileSystemNameCache::getName(int node, juce::String& name) const
{
    const juce::ScopedLock scoped(lock);
    const auto found = names.find(node);
    if (found == names.end())
    {
        // The output is overwritten on a miss too, so a caller that ignores the result shows the
        // placeholder and not an old string.
        name = kNameNotYetKnown;
        return false;
    }
    name = found->second;
    return true;
}

bool SampleFileSystemNameCache::contains(int node) const
{
    const juce::ScopedLock scoped(lock);
    return names.count(node) != 0;
}

void SampleFileSystemNameCache::clear()
{
    const juce::ScopedLock scoped(lock);
    names.clear();
}

SampleFileSystemDirEntry::SampleFileSystemDirEntry(const SampleFileSystemNameCacheIfc* nameCache, int id, int hash,
                                                   int size, int extra, bool directory, bool parentLink)
    : nameCache(nameCache), id(id), hash(hash), size(size), extra(extra), directory(directory), parentLink(parentLink)
{
}

juce::String SampleFileSystemDirEntry::getName() const
{
    // Tested before the cache, so a name cached under this node number never replaces the dots.
    if (parentLink)
        return "..";
    juce::String name;
    if (nameCache == nullptr || ! nameCache->getName(id, name))
        return kNameNotYetKnown;
    return name;
}

SampleFileSystem::SampleFileSystem(MachineSampleFileSystemIfc& machine)
    : machine(machine), nameCache(std::make_unique<SampleFileSystemNameCache>())
{
}

SampleFileSystem::~SampleFileSystem() = default;

SampleFileSystemNameCacheIfc* SampleFileSystem::getNameCache()
{
    const juce::ScopedLock scoped(lock);
    return nameCache.get();
}

void SampleFileSystem::setFileName(int node, juce::String name)
{
    const juce::ScopedLock scoped(lock);
    nameCache->setName(node, std::move(name));
    // setName has already notified the cache's listeners; this message is for those who listen to
    // the file system.
    sendChangeMessage({});
}

void SampleFileSystem::clearEntries()
{
    const juce::ScopedLock scoped(lock);
    entries.clear();
}

void SampleFileSystem::addEntry(int, int node, int hash, int size, int extra, bool isDirectory, bool isParentLink)
{
    const juce::ScopedLock scoped(lock);
    entries.push_back(std::make_unique<SampleFileSystemDirEntry>(nameCache.get(), node, hash, size, extra, isDirectory,
                                                                 isParentLink));
}

void SampleFileSystem::notifyListeners()
{
    const juce::ScopedLock scoped(lock);
    sendChangeMessage({});
}

void SampleFileSystem::requestDirectoryListing(int directory)
{
    const juce::ScopedLock scoped(lock);
    // Clearing and asking share one lock, so an addEntry on another thread waits for both and its
    // entry is not wiped by this clear.
    entries.clear();
    machine.requestSampleDirListing(directory);
}

void SampleFileSystem::getEntries(Entries& copies)
{
    // The copies outlast a later clear of the listing, but they still point at the name cache, so
    // getName must not be called on them once the file system is gone.
    const juce::ScopedLock scoped(lock);
    if (copies.capacity() < entries.size())
        copies.reserve(entries.size());
    // Rebuilt from the getters, so a directory's copy has no hash or size.
    for (const auto& entry : entries)
        copies.push_back(std::make_unique<SampleFileSystemDirEntry>(nameCache.get(), entry->getId(), entry->getHash(),
                                                                    entry->getSize(), entry->getExtra(),
                                                                    entry->isDirectory(), entry->isParentLink()));
}

void SampleFileSystem::assignSampleToSlot(int slot, int hash, int size)
{
    const juce::ScopedLock scoped(lock);
    machine.assignSampleToSlot(slot, hash, size);
}

void SampleFileSystem::clearSampleSlot(int slot)
{
    const juce::ScopedLock scoped(lock);
    machine.clearSampleSlot(slot);
}

void SampleFileSystem::startPreview(int hash, int size, int track)
{
    const juce::ScopedLock scoped(lock);
    machine.startSamplePreview(hash, size, track);
}

void SampleFileSystem::stopPreview()
{
    const juce::ScopedLock scoped(lock);
    machine.stopSamplePreview();
}
void appendSampleSlotNames(const SampleSlotIfc& slots, int count, juce::StringArray& names)
{
    for (int slot = 0; slot < count; ++slot)
    {
        // Set anew for each slot because getSampleName leaves the string untouched for an unlisted
        // slot. With a count of 3 and only slots 0 and 1 listed, the third name added is "<wait>".
        juce::String name = "<wait>";
        slots.getSampleName(slot, name);
        names.add(name);
    }
}
} // namespace linqora::torvasse
