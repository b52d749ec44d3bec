#pragma once

// What the second-generation sounds share of their modulation: the nine
// modulation sources with the parameters each reaches, the registration of a
// controller source's parameters, the name an LFO's start phase takes while
// the LFO runs its random waveform, and the parameter a destination value
// names for the sound's machine and filter. Functions and tables over any
// data object; each model's sound calls them from its own overrides.

#include "editor/core/MachineDataObject.h"
#include "editor/core/ModulationSlots.h"

#include <juce_core/juce_core.h>

#include <span>

namespace linqora::quillon2
{
// The sources' numbers, keys of the source table.
enum ModulationSourceNumber : int
{
    kSourceLfo1 = 0,
    kSourceLfo2 = 1,
    kSourceLfo3 = 2,
    kSourceVelocity = 3,
    kSourcePitchBend = 4,
    kSourceModWheel = 5,
    kSourceBreath = 6,
    kSourceAftertouch = 7,
    kSourceKeyTracking = 8,
};

// The nine sources: the LFOs with their one destination and depth each, the
// six controllers with their slots A..D. Built once, on first use (safe from
// any thread), and constant from then on.
const editor_core::ModulationSourceMap& soundModulationSources();

// The same as MachineDataObject::getModulationSources lists them.
const editor_core::MachineDataObject::ModulationSources& soundModulationSourceList();

// Registers a controller source's parameters on the object: the source's own
// value (0..32512, fine), each depth i (-32768..32512, fine, named "<source>
// Depth <i>", shown as 8.8 fixed point) and each destination i (0..32512,
// coarse, named "<source> Destination <i>"), all starting at 0. A number the
// table does not hold throws std::out_of_range ("invalid map<K, T> key")
// and registers nothing.
void addModulationSourceParameters(editor_core::MachineDataObject& object,
                                   const editor_core::ModulationSourceMap& sources, int number,
                                   const juce::Identifier& sourceId);

// An LFO whose waveform's coarse value is this (its random waveform) slews
// from one random level to the next instead of starting at a phase.
constexpr int kRandomLfoWaveform = 6;

// One LFO's start-phase parameter, its waveform and its slew.
struct LfoStartRule
{
    juce::Identifier start;
    juce::Identifier waveform;
    juce::Identifier slew;
};

// The sound's three LFOs.
std::span<const LfoStartRule> soundLfoStartRules();

// The parameter whose name a start phase shows: the LFO's slew while its
// waveform holds 0x600..0x6FF, else the identifier itself (also when the
// waveform has no value, and for any identifier that is not a start phase).
juce::Identifier resolveLfoStartIdentifier(const editor_core::MachineDataObject& object,
                                           const juce::Identifier& id,
                                           std::span<const LfoStartRule> rules = soundLfoStartRules());

// The parameter a destination parameter points at: its value >> 8 is a
// block index, resolved through the block maps for the object's current
// machine and filter type (0 when they have no value) to a logical id, whose
// first registered parameter is the answer. Empty when the destination has
// no value or no registered parameter carries that logical id.
juce::Identifier modulationTargetOf(const editor_core::MachineDataObject& object,
                                    const juce::Identifier& destination, const juce::Identifier& machineTypeId,
                                    const juce::Identifier& filterTypeId);
} // namespace linqora::quillon2
