#pragma once

#include "editor/core/LqAsyncRecords.h"
#include "editor/core/SoundPool.h"
#include "foundation/SafeChangeBroadcaster.h"

#include <juce_core/juce_core.h>

#include <atomic>
#include <vector>

namespace linqora::editor_core
{
// The library's view of the model, which turns each call into a transaction
// to the unit.
class MachineSoundLibraryIfc
{
public:
    virtual ~MachineSoundLibraryIfc() = default;

    // Store the sound `source` at library slot `position`.
    virtual void storeLibrarySound(int source, int position) = 0;
    virtual void removeLibrarySound(int position) = 0;
    // Read bank `bank` again from the unit and apply it.
    virtual void refreshBank(int bank) = 0;

    // The browser's commands; each names its source first. The callers that
    // change the library read the changed bank again afterwards.
    virtual void saveTrackSound(int track, int position) = 0;
    virtual void loadSoundToTrack(int track, int position) = 0;
    virtual void copyPoolSoundToLibrary(int poolSlot, int position) = 0;
    virtual void copyLibrarySoundToPool(int position, int poolSlot) = 0;
    virtual void deleteSound(int position) = 0;
};

class SoundLibrary : public foundation::SafeChangeBroadcaster
{
public:
    static constexpr int kBankEntries = 256;
    // The unit numbers its positions up to here; the editor mirrors the
    // first getNumEntries() of them, as many as the model says.
    static constexpr int kMaxPosition = 4095;

    SoundLibrary(MachineSoundLibraryIfc* machine, int entries);
    ~SoundLibrary() override;

    int getNumEntries() const noexcept { return numEntries; }
    std::vector<SoundLibraryEntry> getEntries() const;
    // The panels clamp positions to 0..4095 only: a position the editor does
    // not mirror gives a fresh entry of that position.
    SoundLibraryEntry getEntry(int index) const;

    // Each asks the unit, then reads the position's bank again.
    void storeSound(int source, int position);
    void removeSound(int position);

    // Each record goes to the entry of its own position (limited to 4095);
    // positions the editor does not mirror are ignored. Then the empty
    // identifier is broadcast. The listing's object type is the model's.
    template <size_t Entries, uint8_t ObjectType>
    void applyBankListing(const LqAsyncListing<Entries, ObjectType>& listing)
    {
        applyBankEntries(listing.entries.data(), Entries);
    }

    // The model's interface; tests point it at a recording stand-in.
    MachineSoundLibraryIfc* getMachine() const noexcept { return machine.load(); }
    void setMachine(MachineSoundLibraryIfc* replacement) noexcept { machine.store(replacement); }

private:
    void applyBankEntries(const LqAsyncListingEntry* records, size_t count);

    const int numEntries;
    juce::CriticalSection lock;
    std::atomic<MachineSoundLibraryIfc*> machine;
    std::vector<SoundLibraryEntry> entries;
};
} // namespace linqora::editor_core
