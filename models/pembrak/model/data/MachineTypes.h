#pragma once

// The Pembrak's 45 machine types (the synthesis engines a track can run), the
// value of Sound_MachineType: each type's four-letter code and short name,
// the tracks it may run on and the track whose machine selector lists it
// first. Plain constant data, usable from any static initialiser.

#include <array>
#include <cstdint>
#include <string_view>

namespace linqora::pembrak
{
constexpr int kMachineTypeCount = 45;
constexpr int kMachineTypeDisable = 34;
constexpr int kMachineTypeMidi = 35;

struct MachineTypeName
{
    std::string_view code;
    std::string_view shortName;
};

// In machine-type order. The short name of type 23 ends in a blank, as the
// unit spells it; the codes of 34 and 36 have three letters.
inline constexpr std::array<MachineTypeName, kMachineTypeCount> machineTypeNames{{
    {"BDMD", "BD Modern"},   {"SDBA", "SD Basic"},    {"CYAL", "CY Alloy"},    {"PCCA", "PC Carbon"},
    {"SYTN", "SY Tone"},     {"SYCH", "SY Chord"},    {"SDVN", "SD Vintage"},  {"CPVN", "CP Vintage"},
    {"BDHD", "BD Hard"},     {"BDCL", "BD Classic"},  {"BDFM", "BD FM"},       {"BDPL", "BD Plastic"},
    {"BDSI", "BD Silky"},    {"BDSH", "BD Sharp"},    {"SDHD", "SD Hard"},     {"SDCL", "SD Classic"},
    {"SDFM", "SD FM"},       {"SDNA", "SD Natural"},  {"RSHD", "RS Hard"},     {"RSCL", "RS Classic"},
    {"DUAL", "Dual VCO"},    {"CPCL", "CP Classic"},  {"CHCL", "CH Classic"},  {"OHCL", "OH Classic "},
    {"CYCL", "CY Classic"},  {"CBCL", "CB Classic"},  {"CHMT", "CH Metallic"}, {"OHMT", "OH Metallic"},
    {"CYMT", "CY Metallic"}, {"CBMT", "CB Metallic"}, {"CYRD", "CY Ride"},     {"HHBA", "HH Basic"},
    {"NOIS", "Noisegen"},    {"PULS", "Impulse"},     {"OFF", "Disable"},      {"MIDI", "MIDI"},
    {"TOY", "SY Toy"},       {"BITS", "SY BITS"},     {"SYSW", "SY SWARM"},    {"SYRA", "SY RAW"},
    {"SCHP", "SY CHIP"},     {"BDAC", "BD Acoustic"}, {"SDAC", "SD Acoustic"}, {"HLAB", "HH Lab"},
    {"SPTS", "SP Twinshot"},
}};

// trackMask follows the unit's voice order, not the track numbers: bits 4 to
// 11 stand for tracks 1 to 8 and bits 0 to 3 for tracks 9 to 12, so track t
// (1..12) is bit (t + 3) mod 12. preferredTrack is a zero-based track index,
// 255 for none.
struct MachineTypeInfo
{
    std::uint8_t preferredTrack;
    std::uint16_t trackMask;
};

constexpr std::uint8_t kNoPreferredTrack = 255;
// Tracks 1 to 8: the digital voices. The mask also picks the sound record's
// slot layout (ParameterMaps.h).
constexpr std::uint16_t kDigitalTrackMask = 0xFF0;

inline constexpr std::array<MachineTypeInfo, kMachineTypeCount> machineTypeInfo{{
    {0, 0xFF0},   {1, 0xFF0},   {2, 0xFF0},   {3, 0xFF0},   {4, 0xFF0},   {5, 0xFF0}, {6, 0xFF0}, {7, 0xFF0}, // 0..7
    {0, 0x007},   {0, 0x007},   {0, 0x007},   {0, 0x007},   {0, 0x007},   {0, 0x007},                         // 8..13
    {1, 0x007},   {1, 0x007},   {1, 0x007},   {1, 0x007},                                                     // 14..17
    {2, 0x007},   {2, 0x007},   {0, 0x007},                                                                   // 18..20
    {3, 0x000},                                                                                               // 21: no track
    {3, 0x008},   {3, 0x008},   {3, 0x008},   {3, 0x008},   {3, 0x008},   {3, 0x008}, {3, 0x008}, {3, 0x008}, // 22..29
    {3, 0x008},   {3, 0x008},                                                                                 // 30, 31
    {255, 0x00F}, {255, 0x00F}, {255, 0x00F}, {255, 0xFFF},                                                   // 32..35
    {0, 0xFF0},   {0, 0xFF0},   {0, 0xFF0},                                                                   // 36..38
    {0, 0x007},   {0, 0x007},   {0, 0x007},   {0, 0x007},                                                     // 39..42
    {3, 0x008},   {0, 0xFF0},                                                                                 // 43, 44
}};

constexpr bool isMachineType(int machineType)
{
    return machineType >= 0 && machineType < kMachineTypeCount;
}

// Whether the machine type may run on track t (1..12); false outside both ranges.
constexpr bool machineRunsOnTrack(int machineType, int track)
{
    if (!isMachineType(machineType) || track < 1 || track > 12)
        return false;
    return (machineTypeInfo[static_cast<std::size_t>(machineType)].trackMask >> ((track + 3) % 12)) & 1u;
}
} // namespace linqora::pembrak
