#pragma once

// The Marrowin II's parameter table: one constant row per parameter the unit
// exchanges with the editor, rows 0..320; a row's index is the parameter's
// logical id. A row gives the parameter's page (which space of the unit's
// data it lives in), its slot there, its range and default, whether the
// value's low byte counts, the unit's MIDI numbers for it, its protocol
// number (lqId, 0..387), which modulation sources may target it, and the
// names, value formatter and help text the editor shows. Row 0 is the
// fall-back for any id that names no row. The rows have the Marrowin's form.
//
// A sound, the effect block and a MIDI track's setup are each an array of
// 101 values addressed by slot, a step's trig settings one of 26. A track
// plays one of five machines, so a sound's slots 25..64 mean another row per
// machine (the pages 0..4), and its slots 66..68 another per filter type
// (the pages 5..10).
//
// Values are 8.8 fixed point (0x7F00 is 127); only rows with fineResolution
// 1 use the low byte.
//
// The table is constant data: any thread may read it at any time.

#include "models/marrowin/model/data/ParameterTable.h"
#include "models/marrowin2/model/data/ValueFormatters.h"

#include <array>
#include <cstdint>
#include <span>

namespace linqora::marrowin2
{
using marrowin::ParameterDescriptor;
using marrowin::ParameterValueRange;

constexpr int kParameterCount = 321; // logical ids 0..320
constexpr int kLqIdCount = 388;      // protocol numbers 0..387
constexpr int kSlotCount = 101;      // values of a sound, the effect block or a MIDI setup
constexpr int kTrigSlotCount = 26;   // values of a step's trig settings

constexpr int kMachineCount = 5; // FM tone, wavetone, FM drum, swarmer, MIDI (which has no machine rows)
constexpr int kFirstMachineSlot = 25;
constexpr int kMachineSlotCount = 40; // slots 25..64
constexpr int kFilterTypeCount = 6;   // multimode, lowpass 4, equaliser, comb minus, legacy, comb plus
constexpr int kFirstFilterSlot = 66;
constexpr int kFilterSlotCount = 3; // slots 66..68

// The `page` field: the space a row's value belongs to.
enum ParameterPage : std::int32_t
{
    kPageTrack = -1, // machine type, solo, mutes, levels, active track, global mode; in no array
    kPageFmTone = 0, // pages 0..4: the machines' slots 25..64 of a sound
    kPageWavetone = 1,
    kPageFmDrum = 2,
    kPageSwarmer = 3,
    kPageMidiMachine = 4,
    kPageFirstFilter = 5, // pages 5..10: filter types 0..5 on slots 66..68 of a sound
    kPageLastFilter = 10,
    kPageAmp = 11,
    kPageFilterEnvelope = 13,
    kPagePortamento = 14,
    kPageSoundFx = 15, // the sound's sends, bit and sample-rate reduction, overdrive
    kPageChorus = 16,
    kPageReverb = 17,
    kPageDelay = 18,
    kPageMaster = 19,
    kPageCompressor = 20,
    kPageExternalInput = 21,
    kPageChordNotes = 22, // pages 22..25: a MIDI track's setup
    kPageMidiSource = 23,
    kPageMidiCcValue = 24,
    kPageMidiCcSelect = 25,
    kPageLfo1 = 26,
    kPageLfo2 = 27,
    kPageLfo3 = 28,
    kPageTrig = 29,
    kPageNone = 30, // the empty modulation destination
};

// modulationFlags bits.
constexpr std::int32_t kModulationByControllers = 0x200; // the sources other than the LFOs
constexpr std::int32_t kModulationByLfo3 = 0x400;
constexpr std::int32_t kModulationByLfo2 = 0x800;
constexpr std::int32_t kModulationByLfo1 = 0x1000;
constexpr std::int32_t kModulationSoundRow = 0x1E00; // reachable by every source
constexpr std::int32_t kLfo1DestinationRow = 0x40000;
constexpr std::int32_t kLfo2DestinationRow = 0x20000;
constexpr std::int32_t kLfo3DestinationRow = 0x10000;

// Rows that other code names.
constexpr int kMachineTypeRow = 6;
constexpr int kSoloRow = 7;
constexpr int kMuteRow = 8;
constexpr int kPatternMuteRow = 9;
constexpr int kTrackLevelRow = 10;
constexpr int kActiveTrackRow = 15;
constexpr int kGlobalModeRow = 16;
constexpr int kNoneRow = 19;

// Each LFO's multiplier is there twice on one slot: the long form (0..0x1700)
// of the sound and the effect block, the short one (0..0xB00) of the MIDI
// track. Indexed by LFO.
constexpr std::array<int, 3> kLfoLongMultiplierRows{76, 86, 96};
constexpr std::array<int, 3> kLfoShortMultiplierRows{84, 94, 104};

// The whole table, indexed by logical id.
std::span<const ParameterDescriptor, kParameterCount> parameterTable();

// The row of a logical id; an id outside 0..320 gives row 0.
const ParameterDescriptor& getParameterDescriptor(int logicalId);

// Min, max and default of a row (row 0 for an id outside 0..320). A row
// without fine resolution whose minimum, maximum or default has a low byte
// is printed as a check of the table (the id asked for and the row's first
// six fields, each "%d"); no row of the table does. The values are given as
// they are.
ParameterValueRange getParameterValueRange(int logicalId);

// The row that carries a protocol number: 0 for a number no row carries
// (row 0 carries 0). A number outside 0..387 prints
// "getLogicalParamIdFromLqId(): invalid param!" and gives 0. Constant data;
// safe from any thread.
int getLogicalParamIdFromLqId(int lqId);

// Whether a row's value belongs to a sound (the LFO rows and the trig rows
// may belong to several spaces), and whether to a MIDI track's setup. An id
// outside 0..320 is read as row 0.
bool isSoundParameterRow(int logicalId);
bool isMidiParameterRow(int logicalId);
} // namespace linqora::marrowin2
