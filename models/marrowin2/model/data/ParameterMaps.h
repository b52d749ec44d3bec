#pragma once

// Lookup maps built from the parameter table: which row describes each slot
// of a sound, the effect block, a MIDI track's setup and a step's trig
// settings, each machine's slots 25..64 and each filter type's slots 66..68
// of a sound, and which row a MIDI control change or NRPN number of each
// space, machine and filter type reaches. All hold row numbers, 0 for none;
// where two rows claim one entry, the later row holds it.
//
// The maps are process-wide and filled from the table by
// buildParameterMaps(), which the processor calls while it is built, before
// any data object registers a parameter. A later call says so ("Parameter
// maps already built. ...") and builds them again: the slot maps are filled
// afresh and the controller maps are written over, not cleared. As the table
// is constant that leaves every map as it was, and an entry is only written
// where it would change, so readers of a running processor never see one
// cleared and never race with a write. Calls at the same time are
// serialised. Before the first build every lookup gives 0. Lookups read
// without locking, from any thread.

#include "models/marrowin2/model/data/ParameterTable.h"

#include <array>
#include <cstdint>
#include <map>

namespace linqora::marrowin2
{
constexpr int kCcCount = 128;   // MIDI control-change numbers
constexpr int kNrpnCount = 400; // the unit's NRPN numbers 0..399

using SlotMap = std::array<std::int32_t, kSlotCount>;
using TrigSlotMap = std::array<std::int32_t, kTrigSlotCount>;
using MachineSlotMap = std::array<std::array<std::int32_t, kMachineSlotCount>, kMachineCount>;
using FilterSlotMap = std::array<std::array<std::int32_t, kFilterSlotCount>, kFilterTypeCount>;
using CcMap = std::array<std::int32_t, kCcCount>;
using NrpnMap = std::array<std::int32_t, kNrpnCount>;

// The rows of one machine or filter type by control-change number (the MSB
// only) and by NRPN number.
struct ControllerRows
{
    std::map<int, int> byCc;
    std::map<int, int> byNrpn;

    bool operator==(const ControllerRows&) const = default;
};

struct ParameterMaps
{
    SlotMap soundSlotMap{};
    SlotMap fxSlotMap{};
    SlotMap midiSlotMap{};
    TrigSlotMap trigSlotMap{};
    MachineSlotMap machineSlotMap{}; // by machine, then slot - 25
    FilterSlotMap filterSlotMap{};   // by filter type, then slot - 66
    CcMap soundCcMap{};
    CcMap fxCcMap{};
    CcMap midiCcMap{};
    NrpnMap soundNrpnMap{};
    NrpnMap fxNrpnMap{};
    NrpnMap midiNrpnMap{};
    std::array<ControllerRows, kMachineCount> machineControllers{};
    std::array<ControllerRows, kFilterTypeCount> filterControllers{};

    bool operator==(const ParameterMaps&) const = default;
};

// Fills maps from the table in row order: clears the slot, machine and
// filter maps and writes the controller maps over what they hold. Each row
// in no space (rows 0..18) prints "unmapped parameter: %d".
void fillParameterMaps(ParameterMaps& maps);

void buildParameterMaps();
bool parameterMapsBuilt();

// The row on a slot of each space; 0 for a slot outside the space or before
// the maps are built.
int soundSlotMap(int slot);
int fxSlotMap(int slot);
int midiSlotMap(int slot);
int trigSlotMap(int slot);
// The row on a sound's slot 25..64 for a machine 0..4, and on its slot
// 66..68 for a filter type 0..5; 0 for any other.
int machineSlotMap(int machineType, int slot);
int filterSlotMap(int filterType, int slot);

// The row a control-change number 0..127 or an NRPN number 0..399 reaches
// in a space, a machine or a filter type; 0 for none.
int soundCcMap(int cc);
int fxCcMap(int cc);
int midiCcMap(int cc);
int soundNrpnMap(int nrpn);
int fxNrpnMap(int nrpn);
int midiNrpnMap(int nrpn);
int machineRowForCc(int machineType, int cc);
int machineRowForNrpn(int machineType, int nrpn);
int filterRowForCc(int filterType, int cc);
int filterRowForNrpn(int filterType, int nrpn);

// The row that describes slot 0..100 of a sound playing a machine type with
// a filter type: the machine's row on slots 25..64, the filter type's on
// 66..68, the sound's on the others; 0 for a machine outside 0..4 or a
// filter type outside 0..5 on their slots. A slot outside 0..100 prints
// "invalid parameter request" and gives 0.
int getMachineParameterTableEntry(int slot, int machineType, int filterType);

// A copy of the process-wide maps, for checks.
ParameterMaps currentParameterMaps();
} // namespace linqora::marrowin2
