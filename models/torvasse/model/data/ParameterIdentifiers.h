#pragma once

// The Torvasse's parameter identifiers: one juce::Identifier constant per
// value that the model keeps, named as its text (Sound_AmpAttack keys
// "Sound_AmpAttack"). The prefix names the data object that holds the value:
// Sound_ a track's sound, FX_ the FX track, Kit_ the kit, Settings_ the
// project settings. Some texts are irregular and kept so because the unit's
// saved states and the panels use them: "Sound_XyClassicDecayTime" is the
// XT Classic's decay time, "Sound_DVCOOsc1Tune" keeps its run of capitals.
//
// Identifiers compare by their pooled string, so the constants are built once
// while the program starts and all code refers to them. Code in other files
// that keeps its own table of them builds it on first use (a function-local
// static), never as a namespace-scope object: the order of static
// initialisation between files is unspecified.

#include <juce_core/juce_core.h>

#include <vector>

namespace linqora::torvasse
{
#define LINQORA_TORVASSE_IDENTIFIER(name) extern const juce::Identifier name;
#include "models/torvasse/model/data/ParameterIdentifiers.inc"
#undef LINQORA_TORVASSE_IDENTIFIER

// Every constant above in order of definition (sound, FX, kit, settings), for
// checks over the whole vocabulary.
const std::vector<juce::Identifier>& allParameterIdentifiers();
} // namespace linqora::torvasse
