#pragma once

// The Quillon's parameter table: one constant row per numeric parameter, rows
// 0..163; a row's index is the parameter's logical id. A row says which part
// of the unit the parameter belongs to (its kind), its device number (its word
// in a sound, FX or MIDI setup record), its range and default, the unit's MIDI
// numbers for it and the object id by which the unit reports it. Row 0 is the
// fall-back for any index or object id that names no row.
//
// Values are on the unit's 16-bit scale: a displayed n is stored as n x 256;
// only rows with the fine flag use the low byte.

#include <cstdint>
#include <span>

namespace linqora::quillon
{
constexpr int kParameterTableSize = 164;
constexpr int kObjectIdCount = 207; // object ids 0..206

// The part of the unit a row belongs to. 5 is not used.
enum ParameterKind : std::int32_t
{
    kKindTrack = -1, // track-level rows, in no record map
    kKindSamplePlayer = 0,
    kKindWarp = 1,
    kKindRepitch = 2,
    kKindSlice = 3,
    kKindAmp = 4,
    kKindFilter = 6,
    kKindReverb = 7,
    kKindDelay = 8,
    kKindCompressor = 9,
    kKindInputs = 10,
    kKindNotes = 11,
    kKindMidiSource = 12,
    kKindMidiCcValue = 13,
    kKindMidiCcSelect = 14,
    kKindLfo1 = 15,
    kKindLfo2 = 16,
    kKindTrig = 17,
    kKindNone = 18,
};

// Flag words a row hands to its data object's parameter declaration.
constexpr std::int32_t kFlagsModulatable = 0xE00;
constexpr std::int32_t kFlagsLfo1Page = 0x600;
constexpr std::int32_t kFlagsLfo2Page = 0x200;
constexpr std::int32_t kFlagsLfo1Destination = 0x20000;
constexpr std::int32_t kFlagsLfo2Destination = 0x10000;

struct ParamMapEntry
{
    std::int32_t kind;
    std::int32_t deviceNumber; // 0..52, -1 for none
    std::int32_t minimum;
    std::int32_t maximum;
    std::int32_t defaultValue;
    std::int32_t fine; // 1: the values use their low byte
    std::int16_t controlChange;       // -1 for none
    std::int16_t secondControlChange; // -1 for none
    std::int32_t nrpn;                // MSB x 128 + LSB, -1 for none
    std::int32_t objectId;            // 0..206
    std::int32_t flags;
    const char* name;
    const char* group; // may be empty
    const char* shortName;
};

// The whole table, indexed by logical id.
std::span<const ParamMapEntry, kParameterTableSize> parameterTable();

// The row of a logical id; an index outside 0..163 gives row 0. A row without
// the fine flag whose minimum, maximum or default has a low byte is printed
// (index, kind, device number, minimum, maximum, default, fine), as a check
// of the table; no row of it does.
const ParamMapEntry& getParamMapEntry(int logicalId);

// The row that carries an object id (the first where two share one, so 0
// gives row 0), 0 for an id that no row carries. An id outside 0..206 is
// reported ("getLogicalParamIdFromObId(): invalid param!") and gives 0.
// Constant from the start; safe from any thread.
int getLogicalParamIdFromObId(int objectId);
} // namespace linqora::quillon
