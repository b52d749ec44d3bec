#include "editor/components/browser/TrackFilters.h"

#include "models/pembrak/model/data/MachineTypes.h"

#include <algorithm>

namespace linqora::editor_components
{
bool soundFitsTrack(int machineType, int trackIndex)
{
    return pembrak::machineRunsOnTrack(machineType, trackIndex + 1);
}

void filterSoundsForTrack(int track, std::vector<editor_core::SoundLibraryEntry>& entries)
{
    if (track < 0)
        return;
    entries.erase(std::remove_if(entries.begin(), entries.end(),
                                 [track](const editor_core::SoundLibraryEntry& e) {
                                     return ! soundFitsTrack(e.kind, track);
                                 }),
                  entries.end());
}

void addLoadSoundToTrackItems(juce::PopupMenu& menu, const editor_core::SoundLibraryEntry& entry)
{
    for (int n = 1; n <= 12; ++n)
        if (soundFitsTrack(entry.kind, n - 1))
            menu.addItem(n, "Load sound into T" + juce::String(n));
}

DropState dropStateForItem(const juce::var& item, int trackIndex)
{
    if (! item.isArray() || item.size() < 6)
        return dropRefused;
    // Descriptions may carry the type as a number or as text; text that is
    // no number reads as 0.
    const int machineType = item[5].toString().getIntValue();
    return soundFitsTrack(machineType, trackIndex) ? dropFits : dropRefused;
}
} // namespace linqora::editor_components
