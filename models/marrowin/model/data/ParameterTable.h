#pragma once

// The Marrowin's parameter table: one constant row per parameter the unit
// exchanges with the editor, rows 0..181; a row's index is the parameter's
// logical id. A row gives the parameter's page (which of the unit's arrays it
// lives in), its slot in the page's per-track array of 79 values, its range
// and default, whether the value's low byte counts, the unit's MIDI numbers
// for it, its protocol number (lqId, 0..274), which modulation sources may
// target it, and the names, value formatter and help text the editor shows.
// Row 0 is the fall-back for any id that names no row.
//
// Values are 8.8 fixed point (0x7F00 is 127); only rows with fineResolution
// 1 use the low byte.
//
// The table is constant data: any thread may read it at any time.

#include "models/marrowin/model/data/ValueFormatters.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>

namespace linqora::marrowin
{
constexpr int kParameterCount = 182; // logical ids 0..181
constexpr int kLqIdCount = 275;      // protocol numbers 0..274
constexpr int kSlotCount = 79;       // values in a page's per-track array

// The `page` field. Pages 0..3 with the LFO pages make a sound, 4..7 the
// effect block, 10..14 a MIDI track's setup.
enum ParameterPage : std::int32_t
{
    kPageTrack = -1, // solo, mutes, levels, active track, global mode; in no array
    kPageFm = 0,
    kPageAmp = 1,
    kPageFilter = 2,
    kPageSoundSettings = 3, // portamento
    kPageReverb = 4,
    kPageDelay = 5,
    kPageChorus = 6,
    kPageMaster = 7,
    kPageMidiSource = 10,
    kPageMidiCcValue = 11,
    kPageMidiCcSelect = 12,
    kPageLfo1 = 13,
    kPageLfo2 = 14,
    kPageExternalCc = 15,
    kPageTrig = 16,
    kPageNone = 17, // the empty modulation destination
};

// modulationFlags bits.
constexpr std::int32_t kModulationByControllers = 0x200; // the sources other than the LFOs
constexpr std::int32_t kModulationByLfo2 = 0x400;
constexpr std::int32_t kModulationByLfo1 = 0x800;
constexpr std::int32_t kModulationSoundRow = 0xE00; // reachable by every source
constexpr std::int32_t kLfo1DestinationRow = 0x20000;
constexpr std::int32_t kLfo2DestinationRow = 0x10000;

// Rows that other code names.
constexpr int kSoloRow = 6;
constexpr int kMuteRow = 7;
constexpr int kPatternMuteRow = 8;
constexpr int kTrackLevelRow = 9;
constexpr int kActiveTrackRow = 14;
constexpr int kGlobalModeRow = 15;
constexpr int kNoneRow = 16;

struct ParameterDescriptor
{
    std::int32_t page; // a ParameterPage
    std::int32_t slot; // 0..78; -1 where none
    std::int32_t minValue;
    std::int32_t maxValue;
    std::int32_t defaultValue;
    std::int32_t fineResolution; // 1: the low byte counts; 0: multiples of 256 only
    std::int16_t ccMsb;          // -1 for none
    std::int16_t ccLsb;          // -1 for none
    std::int32_t nrpn;           // MSB x 128 + LSB; -1 for none
    std::int32_t lqId;           // 0..274
    std::int32_t modulationFlags;
    const char* name;      // display name
    const char* group;     // "" for none
    const char* shortName; // up to 5 characters
    ValueFormatter formatValue;
    const char* description; // "" for none
};

// The whole table, indexed by logical id.
std::span<const ParameterDescriptor, kParameterCount> parameterTable();

// The row of a logical id; an id outside 0..181 gives row 0.
const ParameterDescriptor& getParameterDescriptor(int logicalId);

struct ParameterValueRange
{
    std::int32_t minValue;
    std::int32_t maxValue;
    std::int32_t defaultValue;

    bool operator==(const ParameterValueRange&) const = default;
};

// Min, max and default of a row (row 0 for an id outside 0..181). A row
// without fine resolution whose minimum, maximum or default has a low byte
// is printed as a check of the table (its first six fields, each "%d"); no
// row of the table does. The values are given as they are.
ParameterValueRange getParameterValueRange(int logicalId);

// The row that carries a protocol number: 0 for a number no row carries
// (row 0 carries 0). A number outside 0..274 prints
// "getLogicalParamIdFromLqId(): invalid param!" and gives 0. Constant data;
// safe from any thread.
int getLogicalParamIdFromLqId(int lqId);

// What the FM models' tables share, the Marrowin II's too.
//
// The inverse of a table's lqId column: the row of each protocol number, 0
// where no row carries it. A table whose numbers repeat or lie outside does
// not compile.
template <std::size_t LqIds, std::size_t Rows>
constexpr std::array<std::int16_t, LqIds> invertLqIds(const std::array<ParameterDescriptor, Rows>& table)
{
    std::array<std::int16_t, LqIds> rows{};
    for (std::size_t r = 0; r < table.size(); ++r)
    {
        const auto id = static_cast<std::size_t>(table[r].lqId);
        if (id >= rows.size() || (rows[id] != 0 && r != 0))
            throw "protocol numbers must be unique and within the table's range";
        rows[id] = static_cast<std::int16_t>(r);
    }
    return rows;
}
// A row without fine resolution may hold whole steps only.
constexpr bool holdsWholeSteps(const ParameterDescriptor& row)
{
    return row.fineResolution != 0 || ((row.minValue | row.maxValue | row.defaultValue) & 0xFF) == 0;
}
// The row of a protocol number through an inverse; a number outside it
// prints "getLogicalParamIdFromLqId(): invalid param!" and gives 0.
int rowOfLqId(std::span<const std::int16_t> rowsByLqId, int lqId);
} // namespace linqora::marrowin
