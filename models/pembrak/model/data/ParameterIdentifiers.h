#pragma once

// The Pembrak's parameter identifiers: one juce::Identifier constant per value
// that the model keeps, named as its text (Sound_FilterFrequency keys
// "Sound_FilterFrequency"). The prefix names the data object that holds the
// value: FX_ the FX track, Sound_ a track's sound, Kit_ the kit, Settings_ the
// unit's settings. The same name under two prefixes is two values
// (FX_Lfo1Speed, Sound_Lfo1Speed).
//
// Identifiers compare and hash by their pooled string, so the constants are
// built once while the program starts and all code refers to them; nothing
// builds one of these from text at run time. The page and machine lists copy
// them during static initialisation too, which is why both live in one
// translation unit, the constants first (ParameterIdentifiers.cpp). Code in
// other files that wants its own table of identifiers builds it on first use
// (a function-local static), never as a namespace-scope object: the order of
// static initialisation between files is unspecified.

#include <juce_core/juce_core.h>

#include <vector>

namespace linqora::pembrak
{
#define LINQORA_PEMBRAK_IDENTIFIER(name) extern const juce::Identifier name;
#include "models/pembrak/model/data/ParameterIdentifiers.inc"
#undef LINQORA_PEMBRAK_IDENTIFIER

// Every constant above in order of definition (FX, sound with its machine
// groups, kit, settings), for checks over the whole vocabulary.
const std::vector<juce::Identifier>& allParameterIdentifiers();

// Index lookups of the kit's numbered series, built once on first use; an
// index past the series (a negative one too, seen unsigned) gives the empty
// identifier. Track 12 is the FX track where a series has one.
// "Kit_TrackLevel1" .. "Kit_TrackLevel12", then "Kit_TrackLevelFx" for 12.
const juce::Identifier& getTrackLevelIdentifier(unsigned track);
// "Kit_LayerMask1" .. "Kit_LayerMask13" for 0 .. 12.
const juce::Identifier& getLayerMaskIdentifier(unsigned track);
// "Kit_ChokeMask1" .. "Kit_ChokeMask13" for 0 .. 12.
const juce::Identifier& getChokeMaskIdentifier(unsigned track);
} // namespace linqora::pembrak
