#pragma once

// The unit sends a sound, an FX or a MIDI setup record as words by device
// number (0..52); these maps turn a device number into the parameter table's
// row (0 meaning none). A sound's words 17..24 belong to its machine, so they
// resolve through the machine map for the sound's machine type. Where two
// rows share a device number in one map, the later row holds it.
//
// The maps are process-wide and filled once from the table by the first
// buildParameterMaps() call (every processor's constructor makes one). Later
// calls, and one that found another thread building, print "Parameter maps
// already built. ..." and change nothing, so readers of a processor already
// running never see them cleared. Before the build every lookup answers 0.
// Lookups are a bounds check and an array read, from any thread.

#include "models/quillon/model/data/MachineTypes.h"

#include <array>
#include <cstdint>

namespace linqora::quillon
{
constexpr int kDeviceNumberCount = 53; // device numbers 0..52
constexpr int kFirstMachineDevice = 17;
constexpr int kMachineDeviceCount = 8; // device numbers 17..24

using DeviceMap = std::array<std::int32_t, kDeviceNumberCount>;
using MachineDeviceMap = std::array<std::array<std::int32_t, kMachineDeviceCount>, kMachineTypeCount>;

struct ParameterMaps
{
    DeviceMap soundParamByDevice{};
    DeviceMap fxParamByDevice{};
    DeviceMap midiParamByDevice{};
    MachineDeviceMap machineParamByDevice{}; // per machine, device numbers 17..24

    bool operator==(const ParameterMaps&) const = default;
};

// Fills the maps from the table, in row order, and prints what does not fit:
// a machine row with a controller or NRPN outside the machine range, and each
// track-level row ("unmapped parameter: %d").
void fillParameterMaps(ParameterMaps& maps);

void buildParameterMaps();
bool parameterMapsBuilt();
// The process-wide maps; all zero until built.
const ParameterMaps& parameterMaps();

// The row of a device number in each record, 0 for a number outside 0..52.
int soundParamByDevice(int deviceNumber);
int fxParamByDevice(int deviceNumber);
int midiParamByDevice(int deviceNumber);
// The row of a machine's device number 17..24, 0 for another number or a
// machine type outside 0..3.
int machineParamByDevice(int machineType, int deviceNumber);
// A sound word's row: 17..24 through the machine map of the sound's machine
// type (none for a type above 3), every other number through the sound map.
int soundParamForMachine(int deviceNumber, int machineType);
} // namespace linqora::quillon
