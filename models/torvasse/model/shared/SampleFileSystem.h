#pragma once

// The unit's sample file system as the editor sees it: the listing of one
// directory at a time, as the unit last reported it, a cache of the entries'
// names by node number, and the sample operations the editor's tables need
// (put a sample into a project sample slot, clear a slot, preview a sample),
// forwarded to the device interface. The device interface owns the file
// system, fills it from the unit's answers and implements
// MachineSampleFileSystemIfc, both through a SampleFileSystemLink; any
// model whose unit keeps a sample file system uses the same classes with its
// own device interface.
//
// A sample file is known by its key, two 32-bit values: its hash and its size
// in bytes. A 0 in either means no sample.
//
// Locks: every operation of the file system holds its lock throughout, also
// while it calls the name cache or the device interface; the name cache
// holds its own and never calls the file system. An entry calls only the name
// cache, so entries and the copies getEntries hands out may be used without
// any lock of the file system. Change messages carry the empty identifier
// and are delivered on the message thread.

#include "foundation/SafeChangeBroadcaster.h"

#include <juce_core/juce_core.h>

#include <memory>
#include <unordered_map>
#include <vector>

namespace linqora::torvasse
{
struct SampleKey
{
    int hash = 0;
    int size = 0;

    bool isSample() const noexcept { return hash != 0 && size != 0; }
    bool operator==(const SampleKey&) const = default;
};

// What entries show while a name has not arrived.
inline const char* const kNameNotYetKnown = "<wait>";

class SampleFileSystemNameCacheIfc : public foundation::SafeChangeBroadcaster
{
public:
    ~SampleFileSystemNameCacheIfc() override = default;
    // Inserts or replaces the node's name and sends a change message.
    virtual void setName(int node, juce::String name) = 0;
    // The node's name and true; "<wait>" and false for a node without one.
    virtual bool getName(int node, juce::String& name) const = 0;
    virtual bool contains(int node) const = 0;
    // Removes every name; sends no change message.
    virtual void clear() = 0;
};

// One entry of a directory listing; immutable.
class SampleFileSystemDirEntryIfc
{
public:
    virtual ~SampleFileSystemDirEntryIfc() = default;
    // ".." for a parent link; otherwise the cached name of the node, or
    // "<wait>" while there is none.
    virtual juce::String getName() const = 0;
    // The unit's node number: the key of the name and, for a directory, the
    // number to list when it is opened.
    virtual int getId() const = 0;
    virtual bool isDirectory() const = 0;
    virtual bool isParentLink() const = 0;
    // A directory has no size and no hash, whatever its listing carried.
    virtual bool hasSize() const = 0;
    virtual int getSize() const = 0;
    virtual bool hasHash() const = 0;
    virtual int getHash() const = 0;
    // A fourth value of the listing, carried and not interpreted.
    virtual int getExtra() const = 0;
};

// The device side of the file system.
class MachineSampleFileSystemIfc
{
public:
    virtual ~MachineSampleFileSystemIfc() = default;
    // Puts the sample into the project sample slot; a slot of -1 passes
    // through unchanged.
    virtual void assignSampleToSlot(int slot, int hash, int size) = 0;
    virtual void clearSampleSlot(int slot) = 0;
    // Starts the sample on the track and remembers that a preview plays.
    virtual void startSamplePreview(int hash, int size, int track) = 0;
    // Stops a playing preview; nothing when none plays.
    virtual void stopSamplePreview() = 0;
    // Schedules the read of the directory's listing and returns at once.
    virtual void requestSampleDirListing(int directory) = 0;
};

// The project's sample slots. Slot 0 is always "OFF". The object sends a
// change message whenever the project's slot list is replaced.
class SampleSlotIfc : public foundation::SafeChangeBroadcaster
{
public:
    ~SampleSlotIfc() override = default;
    // Slot 0: "OFF" and true. A listed slot: its sample's name, or "<wait>"
    // and false while the name is missing. An unlisted slot: false, the
    // string untouched.
    virtual bool getSampleName(int slot, juce::String& name) const = 0;
    // A listed slot's sample size or hash and true; otherwise false, the int
    // untouched.
    virtual bool getSampleSize(int slot, int& size) const = 0;
    virtual bool getSampleHash(int slot, int& hash) const = 0;
};

// The names of slots 0 .. count - 1 appended in order, "<wait>" for each
// whose name is not known yet.
void appendSampleSlotNames(const SampleSlotIfc& slots, int count, juce::StringArray& names);

class SampleFileSystemIfc : public foundation::SafeChangeBroadcaster
{
public:
    using Entries = std::vector<std::unique_ptr<SampleFileSystemDirEntryIfc>>;

    ~SampleFileSystemIfc() override = default;
    // Owned by the file system.
    virtual SampleFileSystemNameCacheIfc* getNameCache() = 0;
    // Stores the name in the name cache, then sends a change message.
    virtual void setFileName(int node, juce::String name) = 0;
    // Deletes the listing; sends no change message.
    virtual void clearEntries() = 0;
    // Appends an entry; the directory number is not kept. Sends no change
    // message: the listing's end does (notifyListeners).
    virtual void addEntry(int directory, int node, int hash, int size, int extra, bool isDirectory,
                          bool isParentLink) = 0;
    virtual void notifyListeners() = 0;
    // Deletes the listing at once, then asks the device for the directory's.
    virtual void requestDirectoryListing(int directory) = 0;
    // Appends a copy of each entry, in order, to what the vector holds. A
    // copy asks the name cache when its name is wanted, so a name that
    // arrives later shows in it.
    virtual void getEntries(Entries& copies) = 0;
    virtual void assignSampleToSlot(int slot, int hash, int size) = 0;
    virtual void clearSampleSlot(int slot) = 0;
    virtual void startPreview(int hash, int size, int track) = 0;
    virtual void stopPreview() = 0;
};

class SampleFileSystemNameCache : public SampleFileSystemNameCacheIfc
{
public:
    SampleFileSystemNameCache() = default;
    ~SampleFileSystemNameCache() override;

    void setName(int node, juce::String name) override;
    bool getName(int node, juce::String& name) const override;
    bool contains(int node) const override;
    void clear() override;

private:
    mutable juce::CriticalSection lock;
    std::unordered_map<int, juce::String> names;
};

class SampleFileSystemDirEntry : public SampleFileSystemDirEntryIfc
{
public:
    // Without a name cache the entry never has a name.
    SampleFileSystemDirEntry(const SampleFileSystemNameCacheIfc* nameCache, int id, int hash, int size, int extra,
                             bool directory, bool parentLink);

    juce::String getName() const override;
    int getId() const override { return id; }
    bool isDirectory() const override { return directory; }
    bool isParentLink() const override { return parentLink; }
    bool hasSize() const override { return size != 0 && ! directory; }
    int getSize() const override { return hasSize() ? size : 0; }
    bool hasHash() const override { return hash != 0 && ! directory; }
    int getHash() const override { return hasHash() ? hash : 0; }
    int getExtra() const override { return extra; }

private:
    const SampleFileSystemNameCacheIfc* const nameCache;
    const int id;
    const int hash;
    const int size;
    const int extra;
    const bool directory;
    const bool parentLink;
};

class SampleFileSystem : public SampleFileSystemIfc
{
public:
    // The device interface that owns the file system; never null.
    explicit SampleFileSystem(MachineSampleFileSystemIfc& machine);
    ~SampleFileSystem() override;

    SampleFileSystemNameCacheIfc* getNameCache() override;
    void setFileName(int node, juce::String name) override;
    void clearEntries() override;
    void addEntry(int directory, int node, int hash, int size, int extra, bool isDirectory, bool isParentLink) override;
    void notifyListeners() override;
    void requestDirectoryListing(int directory) override;
    void getEntries(Entries& copies) override;
    void assignSampleToSlot(int slot, int hash, int size) override;
    void clearSampleSlot(int slot) override;
    void startPreview(int hash, int size, int track) override;
    void stopPreview() override;

private:
    // Destroyed in reverse: the entries, then the name cache, then the lock.
    juce::CriticalSection lock;
    MachineSampleFileSystemIfc& machine;
    std::unique_ptr<SampleFileSystemNameCache> nameCache;
    Entries entries;
};
} // namespace linqora::torvasse
