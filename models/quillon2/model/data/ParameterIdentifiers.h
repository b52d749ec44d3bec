#pragma once

// The Quillon II's parameter identifiers: one juce::Identifier constant per
// value that its data objects keep, named as its text (Sound_WarpSegSize keys
// "Sound_WarpSegSize"). The prefix names the data object: Sound_ a track's
// sound, FX_ the FX track, Kit_ the kit, Settings_ the project settings.
// The empty juce::Identifier stands for "no parameter" throughout the model.
//
// Identifiers compare by their pooled string, so the constants are built once
// while the program starts and all code refers to them. Tables of them are
// built on first use (function-local statics, so concurrent first calls build
// them once), never as namespace-scope objects in other files, whose order of
// static initialisation is unspecified.
//
// The settings' per-track mute, solo and level lookups are the editor core's
// (editor/core/TrackSettingsIdentifiers.h, with a count of 16); the
// identifiers they give equal the Settings_ constants here.

#include <juce_core/juce_core.h>

#include <vector>

namespace linqora::quillon2
{
#define LINQORA_QUILLON2_IDENTIFIER(name) extern const juce::Identifier name;
#include "models/quillon2/model/data/ParameterIdentifiers.inc"
#undef LINQORA_QUILLON2_IDENTIFIER

constexpr int kTrackCount = 16;   // audio and MIDI tracks 0..15
constexpr int kFxTrackIndex = 16; // the FX track follows them

// Every key above in order of definition, for checks over the whole vocabulary.
const std::vector<juce::Identifier>& allParameterIdentifiers();

// "Kit_TrackLevel1" .. "Kit_TrackLevel16" for tracks 0..15; any other track,
// negative ones included, gives the empty identifier.
const juce::Identifier& getTrackLevelIdentifier(int track);
// "Kit_PatternTrackMute1" .. "Kit_PatternTrackMute16" likewise.
const juce::Identifier& getTrackPatternMuteIdentifier(int track);

// A track's label in the track overview and lists: "TRK 1" .. "TRK 16" for
// 0..15, "FX" for 16, empty for any other index.
const juce::String& getTrackShortName(int index);
} // namespace linqora::quillon2
