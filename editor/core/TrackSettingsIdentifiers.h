#pragma once

// The settings object's mute, solo and level parameter of each track, looked
// up by track number (0 = track 1) by the settings objects, the device
// interfaces and the mixer panels. Each model passes its own count of
// tracks that have the parameter (the twelve-track models take the
// default); the tables hold up to sixteen. A number at or past the count (a
// negative one included, seen unsigned) gives the empty identifier, except
// that the twelve-track models' FX level follows their last track.

#include <juce_core/juce_core.h>

namespace linqora::editor_core
{
constexpr unsigned kTrackSettingsTracks = 12;
constexpr unsigned kTrackSettingsMaxTracks = 16;

// "Settings_TrackMute1" .. "Settings_TrackMute<count>"
const juce::Identifier& getTrackMuteIdentifier(unsigned track, unsigned count = kTrackSettingsTracks);
// "Settings_TrackSolo1" .. "Settings_TrackSolo<count>"
const juce::Identifier& getTrackSoloIdentifier(unsigned track, unsigned count = kTrackSettingsTracks);
// "Settings_TrackLevel1" .. "Settings_TrackLevel<count>"; with the default
// count, "Settings_TrackLevelFX" for 12.
const juce::Identifier& getSettingsTrackLevelIdentifier(unsigned track, unsigned count = kTrackSettingsTracks);
// The kit's pattern mute of each track: "Kit_TrackPatternMute1" .. "Kit_TrackPatternMute12"
const juce::Identifier& getTrackPatternMuteIdentifier(unsigned track);
} // namespace linqora::editor_core
