#pragma once

// The Marrowin's parameter identifiers: one juce::Identifier constant per
// value that the model keeps, named as its text (Sound_FmAlgorithm keys
// "Sound_FmAlgorithm"). The prefix names the data object that holds the
// value: Sound_ a track's sound, Kit_ the kit, FX_ the effect block,
// Settings_ the project settings; a trailing 1..4 numbers the four tracks
// (the arpeggiator's notes number its sixteen steps).
//
// The keys every synth model shares are the constants of the model that had
// them first, brought in by name (SharedIdentifiers.inc says from where), so
// one pooled object serves every model. The shared keys that no earlier model
// has are defined here.
//
// Identifiers compare by their pooled string, so the constants are built once
// while the program starts and all code refers to them. Tables of them are
// built on first use (function-local statics), never as namespace-scope
// objects in other files, whose order of static initialisation is
// unspecified.

#include "models/brennic/model/data/ParameterIdentifiers.h"
#include "models/pembrak/model/data/ParameterIdentifiers.h"
#include "models/quillon/model/data/ParameterIdentifiers.h"
#include "models/quillon2/model/data/ParameterIdentifiers.h"

#include <juce_core/juce_core.h>

#include <vector>

namespace linqora::marrowin
{
#define LINQORA_MARROWIN_IDENTIFIER(name) extern const juce::Identifier name;
#define LINQORA_MARROWIN_COMMON_IDENTIFIER(name) extern const juce::Identifier name;
#include "models/marrowin/model/data/ParameterIdentifiers.inc"
#undef LINQORA_MARROWIN_COMMON_IDENTIFIER
#undef LINQORA_MARROWIN_IDENTIFIER

#define LINQORA_MARROWIN_SHARED_IDENTIFIER(model, name) using linqora::model::name;
#include "models/marrowin/model/data/SharedIdentifiers.inc"
#undef LINQORA_MARROWIN_SHARED_IDENTIFIER

constexpr int kTrackCount = 4; // the Marrowin's four synth tracks

// The kit's per-track keys by track 0..3; any other track, negative ones
// included, gives the empty identifier, which names no parameter.
const juce::Identifier& getKitTrackLevelIdentifier(int track);        // Kit_TrackLevel1..4
const juce::Identifier& getKitPatternTrackMuteIdentifier(int track);  // Kit_PatternTrackMute1..4
const juce::Identifier& getLockedVoicesIdentifier(int track);         // Kit_LockedVoices1..4
const juce::Identifier& getUnisonIdentifier(int track);               // Kit_Unison1..4
const juce::Identifier& getUnisonSpreadIdentifier(int track);         // Kit_UnisonSpread1..4
const juce::Identifier& getLayerIdentifier(int track);                // Kit_Layer1..4
const juce::Identifier& getVoiceReuseIdentifier(int track);           // Kit_VoiceReuse1..4

// The Marrowin's own keys, in order of definition.
const std::vector<juce::Identifier>& ownParameterIdentifiers();

// Every key the model uses: its own, the shared ones defined here and those
// brought in from the earlier models, for checks over the whole vocabulary.
const std::vector<juce::Identifier>& allParameterIdentifiers();

// Where each shared key comes from: the key and the namespace of the model
// library whose constant it is ("marrowin" for the ones defined here).
struct SharedIdentifierSource
{
    const juce::Identifier* identifier;
    const char* name;
    const char* library;
};
const std::vector<SharedIdentifierSource>& sharedIdentifierSources();
} // namespace linqora::marrowin
