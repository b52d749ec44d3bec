#pragma once

// The Pembrak's parameter table: one constant row per logical parameter id
// 0..504, the editor's own numbering of the unit's parameters. Row 0 is the
// fall-back: every lookup past the table lands there, and as it has no
// destination code and no device parameter id it maps to nothing.
//
// Values are on the unit's 0..127 scale in steps of 1/256 (32512 is 127,
// 16384 the centre, a switch runs 0..256); only high-resolution rows use the
// low byte. A row's destination code is its slot in the 71-value record of
// its family (sound, FX track, a track's MIDI setup) and the number a
// modulation destination value carries in its high byte.

#include <cstdint>
#include <span>

namespace linqora::pembrak
{
constexpr int kParameterTableSize = 505;
constexpr std::uint16_t kNoControlChange = 0xFFFF;
constexpr std::uint8_t kNoNrpnByte = 0xFF;

// Sections of the table: 0..44 are the machine types' own parameters.
enum ParameterSection : std::int32_t
{
    kSectionGeneral = -1, // track and global controls, reserved controllers
    kSectionSoundAmp = 45,
    kSectionSoundFilter = 47,
    kSectionPortamento = 48,
    kSectionFxReverb = 49,
    kSectionFxDelay = 50,
    kSectionFxExtIn = 52,
    kSectionFxFilter = 53,
    kSectionFxAmp = 54,
    kSectionMidiNotes = 55,
    kSectionMidiSource = 56,
    kSectionMidiControlValues = 57,
    kSectionMidiControlSelect = 58,
    kSectionLfo1 = 59,
    kSectionLfo2 = 60,
    kSectionTrig = 61,
    kSectionNoDestination = 62,
    kSectionTrigModifier = 63,
};

// Flag bits a row carries into the parameter record (MachineDataObject's
// availabilityMask): which modulation sources may reach the parameter.
constexpr std::int32_t kFlagsModulatable = 0xE00;
constexpr std::int32_t kFlagsLfo1Page = 0x600;
constexpr std::int32_t kFlagsLfo2Page = 0x200;
constexpr std::int32_t kFlagsLfo1Destination = 0x20000;
constexpr std::int32_t kFlagsLfo2Destination = 0x10000;

struct ParameterTableEntry
{
    std::int32_t section;
    std::int32_t destinationCode; // -1 for none
    std::int32_t minimum;
    std::int32_t maximum;
    std::int32_t defaultValue;
    std::int32_t highResolution; // non-zero: the value uses its low byte
    std::uint16_t controlChange;    // kNoControlChange for none
    std::uint16_t controlChangeLow; // second number of a 14-bit pair, kNoControlChange for none
    std::uint8_t nrpnLow;           // kNoNrpnByte for none
    std::uint8_t nrpnHigh;          // kNoNrpnByte for none
    std::uint16_t reserved;         // 0 with an NRPN, else 0xFFFF
    std::int32_t deviceParameterId; // 0 for none
    std::int32_t flags;
    const char* name;
    const char* group;
    const char* shortName;

    bool hasControlChange() const { return controlChange != kNoControlChange; }
    bool hasNrpn() const { return nrpnLow != kNoNrpnByte || nrpnHigh != kNoNrpnByte; }
    int nrpn() const { return hasNrpn() ? (nrpnHigh << 8) | nrpnLow : -1; }
};

// The row of a logical id; any index outside 0..504 gives row 0.
const ParameterTableEntry& getParameterTableEntry(int logicalId);

// The whole table, indexed by logical id.
std::span<const ParameterTableEntry, kParameterTableSize> parameterTable();
} // namespace linqora::pembrak
