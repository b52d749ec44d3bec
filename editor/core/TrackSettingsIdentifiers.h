#pragma once

// The settings object's mute, solo and level parameter of each track, looked
// up by track number (0 = track 1) by the settings object, the device
// interface and the mixer panel. A number past a table's end (a negative one
// included, seen unsigned) gives the empty identifier.

#include <juce_core/juce_core.h>

namespace linqora::editor_core
{
constexpr unsigned kTrackSettingsTracks = 12;

// "Settings_TrackMute1" .. "Settings_TrackMute12"
const juce::Identifier& getTrackMuteIdentifier(unsigned track);
// "Settings_TrackSolo1" .. "Settings_TrackSolo12"
const juce::Identifier& getTrackSoloIdentifier(unsigned track);
// "Settings_TrackLevel1" .. "Settings_TrackLevel12", then "Settings_TrackLevelFX" for 12
const juce::Identifier& getSettingsTrackLevelIdentifier(unsigned track);
// The kit's pattern mute of each track: "Kit_TrackPatternMute1" .. "Kit_TrackPatternMute12"
const juce::Identifier& getTrackPatternMuteIdentifier(unsigned track);
} // namespace linqora::editor_core
