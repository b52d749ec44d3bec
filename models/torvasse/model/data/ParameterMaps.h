#pragma once

// Lookups from the positions of the decoded records to parameter ids (entries
// of the parameter table; 0 means "no parameter"):
// - a sound's logical position L 0..41 (machine slots 9..16 stay 0 here:
//   they depend on the machine, see the machine map);
// - the FX track's logical position 0..41;
// - a machine's slot 0..7 (L 9..16).
// They are process-wide and filled from the table by the first
// buildParameterMaps() call (every processor's constructor makes one; later
// calls only say so). Before that every lookup answers 0.
//
// The unit's object ids (its own parameter numbers, as notifications carry
// them) map to parameter ids through a fixed table that needs no build.

#include <array>
#include <cstdint>

namespace linqora::torvasse
{
struct ParameterTableEntry;

constexpr int kLogicalPositions = 42;
constexpr int kMachineCount = 53;
constexpr int kMachineSlots = 8;       // L 9 to 16
constexpr int kFirstMachinePosition = 9;
constexpr int kObjectIdCount = 448;

using PositionMap = std::array<std::int32_t, kLogicalPositions>;
using MachineMap = std::array<std::array<std::int32_t, kMachineSlots>, kMachineCount>;

struct ParameterMaps
{
    PositionMap sound{};
    PositionMap fx{};
    MachineMap machine{};
};

// Fills the maps from a table indexed by parameter id.
void fillParameterMaps(ParameterMaps& maps, const ParameterTableEntry* table, int entries);

// Builds the process-wide maps, once. Every later call (and one that waited
// for another thread's build) prints "Parameter maps already built. ..." and
// leaves the maps as they are, so a second processor never sees them change.
void buildParameterMaps();
bool parameterMapsBuilt();
// The process-wide maps; all zero until built.
const ParameterMaps& parameterMaps();

// Reads of the process-wide maps; a position outside a map answers 0.
std::int32_t getSoundParameterId(int logicalPosition);
std::int32_t getFxParameterId(int logicalPosition);
std::int32_t getMachineParameterId(int machine, int slot);

// The default value of the parameter behind a position, 0 when there is none.
std::int32_t getSoundDefault(int logicalPosition);
std::int32_t getFxDefault(int logicalPosition);
std::int32_t getMachineDefault(int machine, int slot);

struct ParamMapEntry
{
    std::int32_t minimum;
    std::int32_t maximum;
    std::int32_t defaultValue;
};
// The range and default of an entry (entry 0 for an id outside 0..468). An
// entry without the fine-resolution flag whose values have a low byte (which
// the table never has) is printed as seven numbers, one a line: the id, the
// group, index, minimum, maximum, default and the flag.
ParamMapEntry getParamMapEntry(int parameterId);

// Object id to parameter id, the inverse of the table's object id column.
const std::array<std::int32_t, kObjectIdCount>& objectIdToParameterId();
// Its element, or 0 with "getLogicalParamIdFromObId(): invalid param!" for an
// id outside 0..447.
std::int32_t getLogicalParamIdFromObId(int objectId);
} // namespace linqora::torvasse
