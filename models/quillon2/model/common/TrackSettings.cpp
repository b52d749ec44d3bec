/*
 * Spreads the unit's settings record over the per-track parameters of the settings object. Mutes
 * and solos come from one mask each, levels from consecutive words that follow the global mode
 * mask. The identifier helpers give both this code and the registration template the same names,
 * so what is registered is also what gets written.
 */
#include "models/quillon2/model/common/TrackSettings.h"

#include "editor/core/TrackSettingsIdentifiers.h"

namespace linqora::quillon2
{
namespace
{
constexpr int kOn = 256;
// The record's level words: the global mode mask, then the tracks'.
constexpr int kGlobalModeMaskValue = 0;
// Shifts the tracks by one word: track 0 reads levels[1] and track 15 reads levels[16].
constexpr int kFirstTrackLevelValue = 1;
} // namespace

const juce::Identifier& settingsMuteIdentifier(int track)
{
    // The cast turns a negative track into a huge number, so callers pass 0 to 15.
    return editor_core::getTrackMuteIdentifier(static_cast<unsigned>(track), kSettingsTracks);
}

const juce::Identifier& settingsSoloIdentifier(int track)
{
    return editor_core::getTrackSoloIdentifier(static_cast<unsigned>(track), kSettingsTracks);
}

const juce::Identifier& settingsLevelIdentifier(int track)
{
    return editor_core::getSettingsTrackLevelIdentifier(static_cast<unsigned>(track), kSettingsTracks);
}

void applyTrackMutes(editor_core::MachineDataObject& settings, const Ferrowane::settings_t& record)
{
    for (int track = 0; track < kSettingsTracks; ++track)
    {
        // Track 3 tests bit 8, so a mute mask of 0x0009 stores 256 for tracks 0 and 3 and 0 for
        // the others.
        const int32_t bit = int32_t{1} << track;
        settings.setValueFromMachine(settingsMuteIdentifier(track), (record.trackMuteMask & bit) != 0 ? kOn : 0,
                                     false);
        settings.setValueFromMachine(settingsSoloIdentifier(track), (record.trackSoloMask & bit) != 0 ? kOn : 0,
                                     false);
    }
}

void applyTrackLevels(editor_core::MachineDataObject& settings, const juce::Identifier& globalModeMask,
                      const Ferrowane::settings_t& record)
{
    settings.setValueFromMachine(globalModeMask, record.levels[kGlobalModeMaskValue], false);
    for (int track = 0; track < kSettingsTracks; ++track)
        settings.setValueFromMachine(settingsLevelIdentifier(track), record.levels[kFirstTrackLevelValue + track],
                                     false);
}
} // namespace linqora::quillon2
