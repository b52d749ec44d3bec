#pragma once

// Which of the model's tracks can run a stored sound, as the browser asks it:
// the library's track filter, the "Load sound into" items of its menu and the
// verdict a track key shows while a sound is dragged over it. A sound's
// machine type decides, through the model's track masks.

#include "editor/core/SoundLibrary.h"
#include "editor/core/processor/ComponentsModelInterface.h"

#include <juce_core/juce_core.h>
#include <juce_gui_basics/juce_gui_basics.h>

#include <vector>

namespace linqora::editor_components
{
using editor_core::ComponentsModelInterface;

// Whether a sound of machineType may sit on track trackIndex (0-based);
// false for an empty position (255), an unlisted one (-1) and a track
// outside the kit.
bool soundFitsTrack(const ComponentsModelInterface& model, int machineType, int trackIndex);

// Keeps, in order, the entries that can run on track; a negative track keeps
// everything, a track past the kit nothing.
void filterSoundsForTrack(const ComponentsModelInterface& model, int track,
                          std::vector<editor_core::SoundLibraryEntry>& entries);

// Item n (1..tracks, "Load sound into Tn") for every track that can run the
// entry.
void addLoadSoundToTrackItems(const ComponentsModelInterface& model, juce::PopupMenu& menu,
                              const editor_core::SoundLibraryEntry& entry);

// What a key shows while a table's item is dragged over it: 1 the sound fits
// the track, 2 it does not (or the item is not a full table item).
enum DropState : int
{
    noDrag = 0,
    dropFits = 1,
    dropRefused = 2,
};
DropState dropStateForItem(const ComponentsModelInterface& model, const juce::var& item, int trackIndex);
} // namespace linqora::editor_components
