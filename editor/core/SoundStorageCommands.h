#pragma once

// The sound pool's and the sound library's commands to a unit that keeps
// both: each is one transaction on channel 1 under a fresh sequence number,
// whose data type (header byte 15) is the storage area its first index
// belongs to. The two areas are the model's. Delete is a header-only
// transaction whose argument is the slot or position; load, save and copy
// carry two big-endian words, the source first. A model's device interface
// owns one and hands its two faces to its SoundPool and SoundLibrary; asked
// for a new listing, a face calls back into the model, which posts the read.
//
// Any thread: the channel's mutex orders the writes.

#include "editor/core/AsyncIoProcessor.h"
#include "editor/core/SoundLibrary.h"
#include "editor/core/SoundPool.h"

#include <cstdint>
#include <functional>

namespace linqora::editor_core
{
class SoundStorageCommands
{
public:
    struct Refreshes
    {
        std::function<void()> poolListing;
        std::function<void(int bank)> bank;
    };

    SoundStorageCommands(AsyncIoProcessor& io, uint8_t poolArea, uint8_t libraryArea, Refreshes refreshes);

    uint8_t getPoolArea() const noexcept { return poolArea; }
    uint8_t getLibraryArea() const noexcept { return libraryArea; }

    // True when the transaction was written whole; nothing is retried.
    bool poolSaveTrackSound(int track, int slot);
    bool poolLoadSoundToTrack(int track, int slot);
    bool poolDeleteSound(int slot);
    bool librarySaveTrackSound(int track, int position);
    bool libraryLoadSoundToTrack(int track, int position);
    bool copyPoolSoundToLibrary(int poolSlot, int position);
    bool copyLibrarySoundToPool(int position, int poolSlot);
    bool libraryDeleteSound(int position);

    // The pool's and the library's faces: the two interfaces name some
    // operations alike, so each is a face of its own.
    MachineSoundPoolIfc& poolFace() noexcept { return pool; }
    MachineSoundLibraryIfc& libraryFace() noexcept { return library; }

private:
    class PoolFace final : public MachineSoundPoolIfc
    {
    public:
        explicit PoolFace(SoundStorageCommands& owner) : commands(owner) {}
        void saveTrackSound(int track, int slot) override { commands.poolSaveTrackSound(track, slot); }
        void loadSoundToTrack(int track, int slot) override { commands.poolLoadSoundToTrack(track, slot); }
        void deleteSound(int slot) override { commands.poolDeleteSound(slot); }
        void refreshListing() override;

    private:
        SoundStorageCommands& commands;
    };

    class LibraryFace final : public MachineSoundLibraryIfc
    {
    public:
        explicit LibraryFace(SoundStorageCommands& owner) : commands(owner) {}
        void storeLibrarySound(int track, int position) override { commands.librarySaveTrackSound(track, position); }
        void removeLibrarySound(int position) override { commands.libraryDeleteSound(position); }
        void refreshBank(int bank) override;
        void saveTrackSound(int track, int position) override { commands.librarySaveTrackSound(track, position); }
        void loadSoundToTrack(int track, int position) override { commands.libraryLoadSoundToTrack(track, position); }
        void copyPoolSoundToLibrary(int poolSlot, int position) override
        {
            commands.copyPoolSoundToLibrary(poolSlot, position);
        }
        void copyLibrarySoundToPool(int position, int poolSlot) override
        {
            commands.copyLibrarySoundToPool(position, poolSlot);
        }
        void deleteSound(int position) override { commands.libraryDeleteSound(position); }

    private:
        SoundStorageCommands& commands;
    };

    bool writeTwoWords(uint8_t command, uint8_t area, int first, int second);
    bool writeDelete(uint8_t area, int index);

    AsyncIoProcessor& io;
    const uint8_t poolArea;
    const uint8_t libraryArea;
    const Refreshes refreshes;
    PoolFace pool{*this};
    LibraryFace library{*this};
};
} // namespace linqora::editor_core
