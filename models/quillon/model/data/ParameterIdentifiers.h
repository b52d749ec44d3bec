#pragma once

// The Quillon's parameter identifiers: one juce::Identifier constant per value
// that its data objects keep, named as its text (Sound_WarpSegSize keys
// "Sound_WarpSegSize"). The prefix names the data object: FX_ the FX track,
// Sound_ an audio track's sound, Kit_ the kit, Settings_ the unit's current
// state. These are the model's own constants.
//
// Identifiers compare by their pooled string, so the constants are built once
// while the program starts and all code refers to them. Tables of them are
// built on first use (function-local statics), never as namespace-scope
// objects in other files, whose order of static initialisation is unspecified.

#include "models/quillon/model/data/MachineTypes.h"

#include <juce_core/juce_core.h>

#include <array>
#include <vector>

namespace linqora::quillon
{
#define LINQORA_QUILLON_IDENTIFIER(name) extern const juce::Identifier name;
#include "models/quillon/model/data/ParameterIdentifiers.inc"
#undef LINQORA_QUILLON_IDENTIFIER

// Every key above in order of definition, for checks over the whole vocabulary.
const std::vector<juce::Identifier>& allParameterIdentifiers();

// A machine's identifiers of the sound words 17..24 (tune, play mode, bit
// reduction, sample slot, then its own four): the warp's word 21 is its
// segment size, word 22 its segment mode (Sound_WarpAlgorithm).
// A value outside the four machines gives the sample player's.
const std::array<juce::Identifier, 8>& machineParameterIdentifiers(MachineType machine);
// The identifier of a machine's device number 17..24; empty for another
// number or a machine type outside 0..3.
const juce::Identifier& machineParameterIdentifier(int machineType, int deviceNumber);

// The destinations that the panels offer a sound's LFOs, in the order they
// list them. A control whose identifier is in the LFO 1 list offers "LFO1"
// in its popup menu, one in the LFO 2 list "LFO2".
// LFO 1: the sample player's eight, the filter's, the amp's, then the slice's,
// the warp's (its algorithm before its segment size) and the repitch's eight.
const std::vector<juce::Identifier>& lfo1Destinations(); // 53
// LFO 2: LFO 1's eight values, then the 53 LFO 1 destinations.
const std::vector<juce::Identifier>& lfo2Destinations(); // 61
const std::vector<juce::Identifier>& filterDestinations(); // 13

// The destination box's sections, each in the order it lists them: a
// machine's eight (the warp's algorithm before its segment size; a value
// outside the four machines gives the sample player's), the amp's eight and
// LFO 1's eight.
const std::vector<juce::Identifier>& machineDestinations(int machineType);
const std::vector<juce::Identifier>& ampDestinations();
const std::vector<juce::Identifier>& lfo1ParameterDestinations();

// "Kit_TrackLevel1" .. "Kit_TrackLevel8" for tracks 0..7; any other track,
// negative ones included, gives the empty identifier.
const juce::Identifier& kitTrackLevelIdentifier(int track);
// "Kit_PatternTrackMute1" .. "Kit_PatternTrackMute8" likewise.
const juce::Identifier& kitPatternMuteIdentifier(int track);
} // namespace linqora::quillon
