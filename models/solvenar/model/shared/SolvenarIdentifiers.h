#pragma once

// The Solvenar family's identifiers: one juce::Identifier constant per key,
// named as its text (Preset_DistDrive keys "Preset_DistDrive"). One pool,
// letter for letter, serves the Solvenar and the Solvenar +FX builds; each
// build uses its part of it. The prefix names what holds the value:
// Settings_ (and Setting_FxActiveOnChannels) the unit's settings, Preset_ the
// current preset; the rest are plug-in state and waveform panel keys.
//
// Identifiers compare and hash by their pooled string, so the constants are
// built once while the program starts; code in other files that keeps its own
// table of them builds it on first use (a function-local static), as the
// order of static initialisation between files is unspecified. Any thread
// may read them once built.

#include <juce_core/juce_core.h>

#include <vector>

namespace linqora::solvenar
{
#define LINQORA_SOLVENAR_IDENTIFIER(name) extern const juce::Identifier name;
#include "models/solvenar/model/shared/SolvenarIdentifiers.inc"
#undef LINQORA_SOLVENAR_IDENTIFIER

// Every constant above in order of definition, for checks over the pool.
const std::vector<juce::Identifier>& allSolvenarIdentifiers();
} // namespace linqora::solvenar
