#pragma once

// The Marrowin II's parameter identifiers: one juce::Identifier constant per
// value that the model keeps, named as its text (Sound_DrumTune keys
// "Sound_DrumTune"). The prefix names the data object that holds the value:
// Sound_ a track's sound, Kit_ the kit; within the sound family the machine
// word (Fm, Va, Drum, Swarmer) names the machine whose page it belongs to,
// since the machine slots of a sound mean another parameter per machine.
//
// The keys the model shares with earlier models are their constants, brought
// in by name (SharedIdentifiers.inc says from where), so one pooled object
// serves every model. The Marrowin II defines only its own.
//
// Identifiers compare by their pooled string, so the constants are built once
// while the program starts and all code refers to them. Tables of them are
// built on first use (function-local statics), never as namespace-scope
// objects in other files, whose order of static initialisation is
// unspecified.

#include "models/brennic/model/data/ParameterIdentifiers.h"
#include "models/marrowin/model/data/ParameterIdentifiers.h"
#include "models/pembrak/model/data/ParameterIdentifiers.h"
#include "models/quillon/model/data/ParameterIdentifiers.h"
#include "models/quillon2/model/data/ParameterIdentifiers.h"
#include "models/torvasse/model/data/ParameterIdentifiers.h"

#include <juce_core/juce_core.h>

#include <vector>

namespace linqora::marrowin2
{
#define LINQORA_MARROWIN2_IDENTIFIER(name) extern const juce::Identifier name;
#include "models/marrowin2/model/data/ParameterIdentifiers.inc"
#undef LINQORA_MARROWIN2_IDENTIFIER

#define LINQORA_MARROWIN2_SHARED_IDENTIFIER(model, name) using linqora::model::name;
#include "models/marrowin2/model/data/SharedIdentifiers.inc"
#undef LINQORA_MARROWIN2_SHARED_IDENTIFIER

constexpr int kTrackCount = 16; // the Marrowin II's tracks

// The Marrowin II's own keys, in order of definition.
const std::vector<juce::Identifier>& ownParameterIdentifiers();

// Every key the model uses: its own and those brought in from the earlier
// models, for checks over the whole vocabulary.
const std::vector<juce::Identifier>& allParameterIdentifiers();

// The kit's per-track families: track 0..15 gives the identifier numbered
// track + 1 ("Kit_LayerMask1" .. "Kit_LayerMask16"), any other track (a
// negative one included) the empty identifier, which matches nothing. The
// track levels and pattern mutes are the Quillon II's lookups
// (quillon2::getTrackLevelIdentifier, getTrackPatternMuteIdentifier).
const juce::Identifier& getKitLayerMaskIdentifier(int track);
const juce::Identifier& getKitLockedVoicesIdentifier(int track);
const juce::Identifier& getKitUnisonIdentifier(int track);
const juce::Identifier& getKitUnisonSpreadIdentifier(int track);
const juce::Identifier& getKitVoiceReuseIdentifier(int track);
const juce::Identifier& getKitVoiceAmountIdentifier(int track);

// Where each borrowed key comes from: the key and the namespace of the model
// library whose constant it is.
struct SharedIdentifierSource
{
    const juce::Identifier* identifier;
    const char* name;
    const char* library;
};
const std::vector<SharedIdentifierSource>& sharedIdentifierSources();
} // namespace linqora::marrowin2
