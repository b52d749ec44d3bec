#pragma once

// The Brennic's parameter identifiers: one juce::Identifier constant per value
// that the model keeps, named as its text (Sound_Osc1Tune keys
// "Sound_Osc1Tune"). The prefix names the data object that holds the value:
// Cv1.. Cv4, Click_, Midi_ and Globals_ the globals, Settings_ the unit's
// current state, CV_ the CV track, FX_ the FX track, Sound_ a synth track's
// sound, Kit_ the kit.
//
// The keys both models know (the Pembrak's settings, delay, reverb, LFO,
// modulation slot A to D, name and track level keys) are the Pembrak's own
// constants brought in by name, so one pooled object serves both and a saved
// state of either model names them alike.
//
// Identifiers compare by their pooled string, so the constants are built once
// while the program starts and all code refers to them; nothing builds one of
// these from text at run time. Code in other files that wants its own table of
// them builds it on first use (a function-local static), never as a
// namespace-scope object: the order of static initialisation between files is
// unspecified, and the shared constants live in another library.

#include "models/pembrak/model/data/ParameterIdentifiers.h"

#include <juce_core/juce_core.h>

#include <vector>

namespace linqora::brennic
{
#define LINQORA_BRENNIC_IDENTIFIER(name) extern const juce::Identifier name;
#define LINQORA_BRENNIC_SHARED_IDENTIFIER(name) using linqora::pembrak::name;
#include "models/brennic/model/data/ParameterIdentifiers.inc"
#undef LINQORA_BRENNIC_SHARED_IDENTIFIER
#undef LINQORA_BRENNIC_IDENTIFIER

// Every key above in order of definition (CV outputs, click, MIDI, globals,
// settings, CV track, FX track, sound, kit), for checks over the whole
// vocabulary. Built on first use.
const std::vector<juce::Identifier>& allParameterIdentifiers();

namespace Brennic
{
// The modulation slot keys of one source, by slot 0..4 (A..E). A slot above
// 4 gives the one shared empty identifier, which callers take as naming no
// parameter. The FX track has no depth lookups: code that needs an FX depth
// names the key.
const juce::Identifier& getCvVelocityDestinationIdentifier(unsigned slot);
const juce::Identifier& getCvVelocityDepthIdentifier(unsigned slot);
const juce::Identifier& getCvPitchBendDestinationIdentifier(unsigned slot);
const juce::Identifier& getCvPitchBendDepthIdentifier(unsigned slot);
const juce::Identifier& getCvModWheelDestinationIdentifier(unsigned slot);
const juce::Identifier& getCvModWheelDepthIdentifier(unsigned slot);
const juce::Identifier& getCvBreathDestinationIdentifier(unsigned slot);
const juce::Identifier& getCvBreathDepthIdentifier(unsigned slot);
const juce::Identifier& getCvAftertouchDestinationIdentifier(unsigned slot);
const juce::Identifier& getCvAftertouchDepthIdentifier(unsigned slot);
const juce::Identifier& getFxVelocityDestinationIdentifier(unsigned slot);
const juce::Identifier& getFxPitchBendDestinationIdentifier(unsigned slot);
const juce::Identifier& getFxModWheelDestinationIdentifier(unsigned slot);
const juce::Identifier& getFxBreathDestinationIdentifier(unsigned slot);
const juce::Identifier& getFxAftertouchDestinationIdentifier(unsigned slot);
const juce::Identifier& getSoundVelocityDestinationIdentifier(unsigned slot);
const juce::Identifier& getSoundVelocityDepthIdentifier(unsigned slot);
const juce::Identifier& getSoundPitchBendDestinationIdentifier(unsigned slot);
const juce::Identifier& getSoundPitchBendDepthIdentifier(unsigned slot);
const juce::Identifier& getSoundModWheelDestinationIdentifier(unsigned slot);
const juce::Identifier& getSoundModWheelDepthIdentifier(unsigned slot);
const juce::Identifier& getSoundBreathDestinationIdentifier(unsigned slot);
const juce::Identifier& getSoundBreathDepthIdentifier(unsigned slot);
const juce::Identifier& getSoundAftertouchDestinationIdentifier(unsigned slot);
const juce::Identifier& getSoundAftertouchDepthIdentifier(unsigned slot);
} // namespace Brennic
} // namespace linqora::brennic
