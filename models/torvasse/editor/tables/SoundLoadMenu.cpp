/*
 * Adds a load item for each track that machineFitsTrack accepts for the entry's kind; ids start at
 * 1 because a menu result of 0 means nothing was chosen.
 */
#include "models/torvasse/editor/tables/SoundLoadMenu.h"

#include "models/torvasse/model/KitDataObject.h"
#include "models/torvasse/model/data/MachineTable.h"

namespace linqora::torvasse
{
void addSoundLoadItems(juce::PopupMenu& menu, const editor_core::SoundLibraryEntry& entry)
{
    for (int track = 0; track < kTrackCount; ++track)
        if (machineFitsTrack(entry.kind, track))
            menu.addItem(track + 1, "Load sound into " + Torvasse::getTrackName(track), true, false);
}
} // namespace linqora::torvasse
