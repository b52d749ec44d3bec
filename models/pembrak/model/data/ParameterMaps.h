#pragma once

// The unit addresses a parameter either by its place in a record (one of the
// 71 values of a sound, of the FX track or of a track's MIDI setup) or by its
// device parameter id (single values reported one by one). These maps turn
// both into the editor's logical ids, the parameter table's rows; 0 means no
// parameter. The opposite direction needs no map: a row carries its device
// id, and its destination code is the slot it occupies.
//
// The slot maps are process-wide and built once from the table by the first
// buildParameterMaps() call (every processor's constructor makes one; later
// calls only say so). Lookups are a bounds check and an array read, from any
// thread; before the build they answer 0.

#include <array>
#include <cstdint>

namespace linqora::pembrak
{
struct ParameterTableEntry;

constexpr int kRecordSlots = 71;
constexpr int kFirstMachineSlot = 17;
constexpr int kMachineSlots = 10; // slots 17 to 26
constexpr int kDeviceIdCount = 736;

using SlotMap = std::array<std::int32_t, kRecordSlots>;
using MachineSlotMap = std::array<std::array<std::int32_t, kMachineSlots>, 45>;

struct ParameterMaps
{
    // Sound records of the machine types outside the digital track class.
    SlotMap soundSlotMapAnalog{};
    // Sound records of the digital track class (tracks 1 to 8 only) and of MIDI.
    SlotMap soundSlotMapDigital{};
    SlotMap fxSlotMap{};
    SlotMap midiSetupSlotMap{};
    // Per machine type, the rows of slots 17 to 26.
    MachineSlotMap machineSlotMap{};
};

// Fills the maps from a table indexed by logical id, later rows overwriting
// earlier ones that target the same slot, and prints what does not fit: a
// machine row with a controller or NRPN outside the machine range, and every
// row of a section that no record holds ("unmapped parameter: %d").
void fillParameterMaps(ParameterMaps& maps, const ParameterTableEntry* table, int rows);

// Builds the process-wide maps from the parameter table, once. Every later
// call, and a call that waited for another thread's build, prints "Parameter
// maps already built. ..." and leaves the maps as they are.
void buildParameterMaps();
bool parameterMapsBuilt();
// The process-wide maps; all zero until built.
const ParameterMaps& parameterMaps();

// The logical id that a slot of a sound record holds for a machine type, or
// 0. A slot outside 0..70 prints "invalid parameter request"; a machine slot
// (17..26) of a value that is no machine type answers 0 silently.
std::int32_t getLogicalParamIdForSlot(int slot, int machineType);

// Device parameter id to logical id: the inverse of the table's device id
// column, constant from the start.
const std::array<std::int32_t, kDeviceIdCount>& deviceIdToLogicalId();
// Its element, or 0 with "getLogicalParamIdFromObId(): invalid param!" for
// an id outside 0..735.
std::int32_t getLogicalParamIdFromObId(int deviceId);

struct ParamMapEntry
{
    std::int32_t minimum;
    std::int32_t maximum;
    std::int32_t defaultValue;
};
// The range and default of a row (row 0 for an index outside 0..504). A row
// that claims no high resolution but has a low byte in its values is printed
// as seven numbers: the index, section, code, minimum, maximum, default and
// high-resolution flag.
ParamMapEntry getParamMapEntry(int logicalId);
} // namespace linqora::pembrak
