/*
 * Decides which tracks can run a stored sound, for the library filter, the load menu and the drop
 * verdict. All three go through the same check of machine type and track, so they agree on what
 * fits.
 */
#include "editor/components/browser/TrackFilters.h"

#include <algorithm>

namespace linqora::editor_components
{
bool soundFitsTrack(const ComponentsModelInterface& model, int machineType, int trackIndex)
{
    // The range test comes first, so the model is not asked about a track it does not have.
    return trackIndex >= 0 && trackIndex < model.getNumTracks() && model.machineRunsOnTrack(machineType, trackIndex);
}

void filterSoundsForTrack(const ComponentsModelInterface& model, int track,
                          std::vector<editor_core::SoundLibraryEntry>& entries)
{
    if (track < 0)
        return;
    entries.erase(std::remove_if(entries.begin(), entries.end(),
                                 [&](const editor_core::SoundLibraryEntry& e) {
                                     return ! soundFitsTrack(model, e.kind, track);
                                 }),
                  entries.end());
}

void addLoadSoundToTrackItems(const ComponentsModelInterface& model, juce::PopupMenu& menu,
                              const editor_core::SoundLibraryEntry& entry)
{
    // Ids start at 1 because a JUCE popup menu returns 0 when nothing is chosen; item 3 stands for
    // track index 2.
    for (int n = 1; n <= model.getNumTracks(); ++n)
        if (soundFitsTrack(model, entry.kind, n - 1))
            menu.addItem(n, "Load sound into T" + juce::String(n));
}

DropState dropStateForItem(const ComponentsModelInterface& model, const juce::var& item, int trackIndex)
{
    // The type is read from index 5, so six elements are the minimum.
    if (! item.isArray() || item.size() < 6)
        return dropRefused;
    // Descriptions may carry the type as a number or as text; text that is
    // no number reads as 0.
    const int machineType = item[5].toString().getIntValue();
    return soundFitsTrack(model, machineType, trackIndex) ? dropFits : dropRefused;
}
} // namespace linqora::editor_components
