#pragma once

// The unit's records hold a track sound's (audio or MIDI) and the FX track's
// parameters as a block of 71 16-bit values; these maps turn a block index
// into the description table's row (0 meaning none). An audio sound's block
// indexes 25..34 belong to its machine and 35..37 to its filter, so they
// resolve through the machine map of the sound's machine type and the filter
// map of its filter type. Where two rows share a block index in one map, the
// later row holds it.
//
// The maps are process-wide and filled once from the table by the first
// buildParameterMaps() call (the processor's constructor makes it). Later
// calls, and one that found another thread building, print "Parameter maps
// already built. ..." and change nothing, so the readers of a processor
// already running never see them cleared. Before the build every entry is 0.
// Lookups are a bounds check and an array read, from any thread, unlocked.

#include <array>
#include <cstdint>

namespace linqora::quillon2
{
constexpr int kBlockValueCount = 71; // block indexes 0..70

constexpr int kMachineTypeCount = 7; // machine types 0..6 (5 has no rows)
constexpr int kFirstMachineBlockIndex = 25;
constexpr int kMachineBlockCount = 10; // block indexes 25..34

constexpr int kFilterTypeCount = 6; // filter types 0..5
constexpr int kFirstFilterBlockIndex = 35;
constexpr int kFilterBlockCount = 3; // block indexes 35..37

using BlockMap = std::array<std::int32_t, kBlockValueCount>;
using MachineBlockMap = std::array<std::array<std::int32_t, kMachineBlockCount>, kMachineTypeCount>;
using FilterBlockMap = std::array<std::array<std::int32_t, kFilterBlockCount>, kFilterTypeCount>;

struct ParameterMaps
{
    BlockMap audioBlockMap{};          // an audio sound's block, outside the overlays
    MachineBlockMap machineBlockMap{}; // per machine type, block indexes 25..34
    FilterBlockMap filterBlockMap{};   // per filter type, block indexes 35..37
    BlockMap fxBlockMap{};             // the FX track's block
    BlockMap midiBlockMap{};           // a MIDI sound's block

    bool operator==(const ParameterMaps&) const = default;
};

// Fills the maps from the table, in row order; each track-page row prints
// "unmapped parameter: %d".
void fillParameterMaps(ParameterMaps& maps);

// Builds the process-wide maps once; see above for a repeated call.
void buildParameterMaps();
bool parameterMapsBuilt();
// The process-wide maps; all zero until built.
const ParameterMaps& parameterMaps();

// The process-wide maps' parts, read as they are by the kit update and the
// default-record builders.
const BlockMap& audioBlockMap();
const BlockMap& fxBlockMap();
const BlockMap& midiBlockMap();

// The row of an audio sound's block value: block indexes 25..34 through the
// machine map of the machine type (0 for a type outside 0..6), 35..37
// through the filter map of the filter type (0 for a type outside 0..5), the
// others through the audio map. A block index outside 0..70 prints "invalid
// parameter request" and gives 0.
int getLogicalParamIdFromBlockIndex(int blockIndex, int machineType, int filterType);

// The row of an FX or a MIDI sound's block value, 0 for a block index
// outside 0..70 (quietly).
int getFxLogicalParamId(int blockIndex);
int getMidiLogicalParamId(int blockIndex);
} // namespace linqora::quillon2
