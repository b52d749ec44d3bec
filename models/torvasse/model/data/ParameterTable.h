#pragma once

// The Torvasse's parameter table: one constant entry per parameter id 0..468.
// The entry number is the parameter id the whole model uses (data objects
// declare their parameters by it). Entry 0 is the "Error" placeholder that
// every lookup outside the table lands on; 0 in a map means "no parameter".
//
// Values are on the unit's 16-bit scale: a coarse step is 256, full scale
// 32512 (127 x 256), 16384 the centre of bipolar values. Only entries with the
// fine-resolution flag carry anything in the low byte.

#include <cstdint>
#include <span>

namespace linqora::torvasse
{
constexpr int kParameterTableSize = 469;

// Groups of the table: 0..52 are the machines' own parameters.
enum ParameterGroup : std::int32_t
{
    kGroupGlobal = -1, // global and track items, performance macros
    kGroupAmp = 53,
    kGroupSample = 54,
    kGroupFilter = 55,
    kGroupReverb = 56,
    kGroupDelay = 57,
    kGroupCompressor = 58,
    kGroupDistortion = 59,
    kGroupLfo = 60,     // shared by the sounds and the FX track
    kGroupTrig = 61,    // trig and euclidean values: in no record
    kGroupNone = 62,    // the "None" destination, in both spaces
};

// The flags word handed to a parameter's declaration.
constexpr std::int32_t kFlagsLfoPage = 512;
constexpr std::int32_t kFlagsModulatable = 1536;
constexpr std::int32_t kFlagsLfoDestination = 65536;

struct ParameterTableEntry
{
    std::int32_t group;
    // Position in the group's space: the sound logical index (amp, sample,
    // filter, LFO, None), the FX logical index (reverb, delay, compressor,
    // distortion, LFO, None), the slot 9..16 of a machine, 0..17 for trig
    // values, -1 for the global items. Scene and performance assignments
    // carry it as the parameter number.
    std::int32_t index;
    std::int32_t minimum;
    std::int32_t maximum;
    std::int32_t defaultValue;
    std::int32_t fineResolution; // 1: the low byte carries fine steps
    std::int32_t objectId;       // the unit's number, 0 for none
    std::int32_t flags;
    const char* name;
    const char* section;
};

// The entry of a parameter id; an id outside 0..468 gives entry 0.
const ParameterTableEntry& getParameterTableEntry(int parameterId);

// The whole table, indexed by parameter id.
std::span<const ParameterTableEntry, kParameterTableSize> parameterTable();
} // namespace linqora::torvasse
