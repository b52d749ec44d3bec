#pragma once

// The second-generation units' settings values of the sixteen tracks: their
// mutes, solos and levels, and the global mode mask beside them. The
// settings objects register them from their own rows and take them from the
// settings record: the mutes and solos from their masks (bit t for track t,
// on as 256), the mask and the levels from the record's level words (the
// mask first, then track 0..15). The values arrive without telling the host.
// On the caller's thread, under the object's own lock.

#include "editor/core/MachineDataObject.h"
#include "models/quillon2/model/data/StorageLayouts.h"

#include <juce_core/juce_core.h>

#include <optional>

namespace linqora::quillon2
{
inline constexpr int kSettingsTracks = 16;

const juce::Identifier& settingsMuteIdentifier(int track);
const juce::Identifier& settingsSoloIdentifier(int track);
const juce::Identifier& settingsLevelIdentifier(int track);

// The model's rows of the values.
struct TrackSettingsRows
{
    int mute = 0;
    int solo = 0;
    int globalMode = 0;
    int level = 0;
};

// The mutes and solos (host parameters, each at its track), the global mode
// mask (no index) and the levels (each at its track), in that order, through
// the object's own registration: add(id, row, exposedToHost, index).
template <typename Add>
void addTrackSettingsParameters(const juce::Identifier& globalModeMask, TrackSettingsRows rows, Add&& add)
{
    for (int track = 0; track < kSettingsTracks; ++track)
        add(settingsMuteIdentifier(track), rows.mute, true, track);
    for (int track = 0; track < kSettingsTracks; ++track)
        add(settingsSoloIdentifier(track), rows.solo, true, track);
    add(globalModeMask, rows.globalMode, false, std::nullopt);
    for (int track = 0; track < kSettingsTracks; ++track)
        add(settingsLevelIdentifier(track), rows.level, false, track);
}

void applyTrackMutes(editor_core::MachineDataObject& settings, const Ferrowane::settings_t& record);
void applyTrackLevels(editor_core::MachineDataObject& settings, const juce::Identifier& globalModeMask,
                      const Ferrowane::settings_t& record);
} // namespace linqora::quillon2
