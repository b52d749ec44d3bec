/*
 * Turns sound storage requests into unit transactions. Load, save and copy pick a command code, an
 * area and the order of their two indices, while the deletes pass an area and one index; two
 * helpers do the writing and report success as a bool. The faces drop that result, so a caller
 * going through them does not learn of a failed write.
 */
#include "editor/core/SoundStorageCommands.h"

#include "editor/core/LqAsyncDataHeader.h"

namespace linqora::editor_core
{
SoundStorageCommands::SoundStorageCommands(AsyncIoProcessor& processor, uint8_t pool, uint8_t library,
                                           Refreshes r)
    : io(processor), poolArea(pool), libraryArea(library), refreshes(std::move(r))
{
}

bool SoundStorageCommands::writeTwoWords(uint8_t command, uint8_t area, int first, int second)
{
    // There is no range check here: a negative index goes out as a large unsigned word, -1 as
    // 0xFFFFFFFF.
    return io.channel(1).writeTwoWordTransaction(io.nextSeqNr(), command, area, 0, static_cast<uint32_t>(first),
                                                 static_cast<uint32_t>(second));
}

// The header-only form is the delete command (0x42).
bool SoundStorageCommands::writeDelete(uint8_t area, int index)
{
    // The index travels in 16 bits, so it must stay within 0 to 65535.
    return io.channel(1).writeHeaderOnlyTransaction(io.nextSeqNr(), AsyncCommand::kClear, area,
                                                    static_cast<uint16_t>(index));
}

bool SoundStorageCommands::poolSaveTrackSound(int track, int slot)
{
    return writeTwoWords(AsyncCommand::kSave, poolArea, track, slot);
}

bool SoundStorageCommands::poolLoadSoundToTrack(int track, int slot)
{
    // The words are swapped against the parameters because the slot is the source: track 2 and
    // slot 17 send 17, then 2.
    return writeTwoWords(AsyncCommand::kLoad, poolArea, slot, track);
}

bool SoundStorageCommands::poolDeleteSound(int slot) { return writeDelete(poolArea, slot); }

bool SoundStorageCommands::librarySaveTrackSound(int track, int position)
{
    return writeTwoWords(AsyncCommand::kSave, libraryArea, track, position);
}

bool SoundStorageCommands::libraryLoadSoundToTrack(int track, int position)
{
    return writeTwoWords(AsyncCommand::kLoad, libraryArea, position, track);
}

bool SoundStorageCommands::copyPoolSoundToLibrary(int poolSlot, int position)
{
    // The area belongs to the source: pool slot 5 to position 300 sends the pool area, 5, 300.
    return writeTwoWords(AsyncCommand::kCopy, poolArea, poolSlot, position);
}

bool SoundStorageCommands::copyLibrarySoundToPool(int position, int poolSlot)
{
    return writeTwoWords(AsyncCommand::kCopy, libraryArea, position, poolSlot);
}

bool SoundStorageCommands::libraryDeleteSound(int position) { return writeDelete(libraryArea, position); }

void SoundStorageCommands::PoolFace::refreshListing()
{
    // Calling an empty std::function would throw, so without a callback the request does nothing.
    if (commands.refreshes.poolListing)
        commands.refreshes.poolListing();
}

void SoundStorageCommands::LibraryFace::refreshBank(int bank)
{
    if (commands.refreshes.bank)
        commands.refreshes.bank(bank);
}
} // namespace linqora::editor_core
