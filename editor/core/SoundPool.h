#pragma once

// The editor's mirrors of a unit's two lists of stored sounds: the project's
// sound pool (128 slots) and the library slots (banks of 256, as many as the
// model mirrors) that the editor shows. The model's interface object fills them from the unit's
// listings on its update jobs while the panels read them on the message
// thread, both under the list's lock; after a listing has been applied the
// empty identifier is broadcast and the panels read the entries again.

#include "editor/core/LqAsyncRecords.h"
#include "foundation/SafeChangeBroadcaster.h"

#include <juce_core/juce_core.h>

#include <atomic>
#include <vector>

namespace linqora::editor_core
{
struct SoundPoolEntry
{
    bool occupied = false;
    bool flag = false;
    int kind = -1; // 255 for an empty slot once listed
    juce::String name;
    int tags = 0;
};

struct SoundLibraryEntry
{
    bool occupied = false;
    bool flag = false;
    int position = 0; // the slot on the unit; bank = position / 256
    int kind = -1;
    juce::String name;
    int tags = 0;
};

// One listing record as an entry: the name stops at the first zero byte
// (at most 16) and passes through the unit's character set.
SoundPoolEntry soundPoolEntryFromListing(const LqAsyncListingEntry& record);

// The pool's view of the model, which turns each call into a transaction to
// the unit. The callers that change the pool ask for a new listing after it.
class MachineSoundPoolIfc
{
public:
    virtual ~MachineSoundPoolIfc() = default;

    // Store the sound of `track` in pool slot `slot`.
    virtual void saveTrackSound(int track, int slot) = 0;
    virtual void loadSoundToTrack(int track, int slot) = 0;
    virtual void deleteSound(int slot) = 0;
    // Read the pool's listing again from the unit and apply it.
    virtual void refreshListing() = 0;
};

class SoundPoolCommon : public foundation::SafeChangeBroadcaster
{
public:
    // The project pool's slots; other lists give their own count.
    static constexpr int kEntries = 128;

    explicit SoundPoolCommon(int entryCount);
    ~SoundPoolCommon() override;

    std::vector<SoundPoolEntry> getEntries() const;

    // Slot i from record i, then the empty identifier is broadcast. The
    // listing's object type is the model's.
    template <size_t Entries, uint8_t ObjectType>
    void applyListing(const LqAsyncListing<Entries, ObjectType>& listing)
    {
        applyListingEntries(listing.entries.data(), Entries);
    }

protected:
    void applyListingEntries(const LqAsyncListingEntry* records, size_t count);


    juce::CriticalSection lock;
    std::vector<SoundPoolEntry> entries;
};

class SoundPool : public SoundPoolCommon
{
public:
    explicit SoundPool(MachineSoundPoolIfc* machine, int entryCount = kEntries);
    ~SoundPool() override;

    // The model's interface; tests point it at a recording stand-in.
    MachineSoundPoolIfc* getMachine() const noexcept { return machine.load(); }
    void setMachine(MachineSoundPoolIfc* replacement) noexcept { machine.store(replacement); }

private:
    std::atomic<MachineSoundPoolIfc*> machine;
};
} // namespace linqora::editor_core
