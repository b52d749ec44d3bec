#pragma once

// Which of the Pembrak's twelve tracks can run a stored sound, as the browser
// asks it: the library's track filter, the "Load sound into" items of its
// menu and the verdict a track key shows while a sound is dragged over it.
// A sound's machine type decides, through the machine's track mask.

#include "editor/core/SoundLibrary.h"

#include <juce_core/juce_core.h>
#include <juce_gui_basics/juce_gui_basics.h>

#include <vector>

namespace linqora::editor_components
{
// Whether a sound of machineType may sit on track trackIndex (0..11); false
// for an empty position (255), an unlisted one (-1) and any other index.
bool soundFitsTrack(int machineType, int trackIndex);

// Keeps, in order, the entries that can run on track; a negative track keeps
// everything, a track above 11 nothing.
void filterSoundsForTrack(int track, std::vector<editor_core::SoundLibraryEntry>& entries);

// Item n (1..12, "Load sound into Tn") for every track that can run the entry.
void addLoadSoundToTrackItems(juce::PopupMenu& menu, const editor_core::SoundLibraryEntry& entry);

// What a key shows while a table's item is dragged over it: 1 the sound fits
// the track, 2 it does not (or the item is not a full table item).
enum DropState : int
{
    noDrag = 0,
    dropFits = 1,
    dropRefused = 2,
};
DropState dropStateForItem(const juce::var& item, int trackIndex);
} // namespace linqora::editor_components
