/*
 * Holds the description of every parameter as one compile-time array in which a row's position is
 * its logical id. row() packs the readable columns into an entry and replaces missing controller
 * and NRPN numbers with sentinels; the two functions at the end give out one entry or a view of
 * all. Positions are a contract: ParameterMaps.cpp stores them in its maps and names several rows
 * by number, so a row added in the middle renumbers everything after it. Order also matters
 * between rows of a section that share a destination code, because the later one wins when the
 * slot maps are filled.
 */
#include "models/pembrak/model/data/ParameterTable.h"

#include <array>

namespace linqora::pembrak
{
namespace
{
// Zero could not play this part, because code 0 is a real destination, the "None" of row 19. In
// the code column the -1 is stored unchanged and the slot map builder discards it as out of range;
// in the controller and NRPN columns row() translates it into the entry's own sentinels. The
// device id column does not use it: a row without a device parameter has 0 there, which the
// inverse lookup skips.
constexpr int no = -1; // no destination code, control change or NRPN

// Common value shapes on the unit's scale.
constexpr int full = 32512;    // 127 x 256
// The neutral point of bipolar values such as pan and tune. It lies exactly halfway between
// tuneLow and tuneHigh, (10240 + 22528) / 2 = 16384, but not halfway through 0..full, whose middle
// is 16256: a pan has 64 steps of 256 below the centre and 63 above it. Some 0..full rows, such as
// the hold time in row 74, merely use it as a starting value.
constexpr int centre = 16384;  // 64 x 256
// One step of 256, so a maximum of n x 256 gives a list n + 1 positions. The literal maxima in the
// rows follow this: 512 is three positions, 768 the four cymbal types of row 421, 1792 eight
// filter types, 2816 twelve, which is six waveforms with and without reset in row 454, and 5888
// the 24 long LFO multipliers 0..23. Adding a choice to such a list means raising its maximum by
// 256.
constexpr int on = 256;        // a switch runs 0..256
// One semitone is 256, so 16384 - 24 x 256 = 10240. The limit also serves detune and chord
// offsets. Rows 453 and 469 to 471 use it with the high-resolution flag at 0, so they move in
// whole semitones, while the tune rows with the flag at 1 may hold fractions. Ranges of another
// width are written out: row 361 runs 8192..24576, which is 32 semitones each way. The Tune rows
// that span 0..full, such as 384, do not follow this scale limit.
constexpr int tuneLow = 10240; // 40 x 256: 24 semitones below the centre
// 88 x 256, 24 semitones above the centre. It is paired with tuneLow in each row that uses either,
// and the two must stay the same distance from the centre for the default to mean no
// transposition. Row 270 is the one row of this range that does not start at the centre: its 15488
// is 896 below it, or 3.5 semitones down.
constexpr int tuneHigh = 22528;
// 127 x 256 + 254, two short of 128 x 256 = 32768. The low byte is not zero, so a row with this
// maximum needs its high-resolution flag at 1, as rows 86, 94, 96 and 104 have; with 0 there,
// getParamMapEntry() would print the row as inconsistent. These four rows also carry a second
// controller number for the low part, for example 102 with 60 in row 86.
constexpr int lfoFull = 32766; // LFO speed and depth reach just below 128

// Short names keep the flags column narrow. Among the machine rows the ones with 0 here instead
// (402, 406, 412, 431, 432, 442, 443, 445 and 446) also lack a controller and an NRPN. Where two
// rows describe one slot, the flag often tells them apart: 113 and 122 have device id 0 and no
// flag, while 114 and 123, which follow them and win the slot, have a device id and this flag. Row
// 59 breaks the pattern, with the flag but device id 0.
constexpr int E = kFlagsModulatable;
// Marks the rows of section 59 except two: the destination selector, row 89, has a flag value of
// its own, and the slew, row 91, has 0. The slew shares code 6 with the start phase in row 92,
// which comes later and therefore holds slot 6 in the maps.
constexpr int L1 = kFlagsLfo1Page;
// The second LFO mirrors the first ten rows further on: row 86 becomes 96, with destination code +
// 8 (1 to 9), controller + 10 (102 to 112) and NRPN + 8 (160 to 168). Device ids shift by 9,
// except for the slew, which goes from 228 to 229. The multipliers differ in their default, 256
// against 768. A change to one LFO's rows usually needs its counterpart ten rows away, and the
// exceptions are the same: destination in row 99, slew in row 101.
constexpr int L2 = kFlagsLfo2Page;

// Takes plain ints so that a row can write -1 for a missing number, even where the entry stores
// the number in an unsigned field. Being constexpr, it lets the whole table be computed at compile
// time, so the table is usable while other files are still initialising their statics. The
// arguments are positional and ten of them are neighbouring ints, plus the flags: two swapped
// columns still compile, and only the controller and NRPN ranges of machine rows are checked
// later, by fillParameterMaps().
constexpr ParameterTableEntry row(int section, int code, int minimum, int maximum, int defaultValue, int highResolution,
                                  int cc, int ccLow, int nrpn, int deviceId, int flags, const char* name,
                                  const char* group, const char* shortName)
{
    // Braces refuse a narrowing conversion from a run-time int, hence the casts. An NRPN is split
    // into low and high byte: 263 in row 114 is 1 x 256 + 7 and is stored as 7 and 1, and 384 in
    // row 20 as 128 and 1. The field after the two bytes is 0 when the row has an NRPN and 0xFFFF
    // when it has none. The tests are for negative values, so controller 0 or NRPN 0 would count
    // as present. The initialisers follow the member order of ParameterTableEntry and must change
    // with it.
    return ParameterTableEntry{
        section,
        code,
        minimum,
        maximum,
        defaultValue,
        highResolution,
        static_cast<std::uint16_t>(cc < 0 ? kNoControlChange : cc),
        static_cast<std::uint16_t>(ccLow < 0 ? kNoControlChange : ccLow),
        static_cast<std::uint8_t>(nrpn < 0 ? kNoNrpnByte : (nrpn & 0xFF)),
        static_cast<std::uint8_t>(nrpn < 0 ? kNoNrpnByte : (nrpn >> 8)),
        static_cast<std::uint16_t>(nrpn < 0 ? 0xFFFF : 0),
        deviceId,
        flags,
        name,
        group,
        shortName,
    };
}

// One row per logical id, in order; the id is the comment at the end.
// Columns: section, destination code, minimum, maximum, default, high
// resolution, control change, control change low, NRPN, device parameter id,
// flags, name, group, short name. Machine rows carry consecutive device ids
// from their machine's base, control changes 16..25 and NRPN = CC + 112.
constexpr std::array<ParameterTableEntry, kParameterTableSize> kTable{{
    // Track and global controls, reserved controller pairs.
    row(-1, no, 0, 0, 0, 0, no, no, no, 0, 0, "Error", "", "ERR"),                          // 0
    row(-1, no, 0, 0, 0, 1, 1, 33, no, 1, 0, "Error", "", "ERR"),                           // 1
    row(-1, no, 0, 0, 0, 1, 2, 34, no, 2, 0, "Error", "", "ERR"),                           // 2
    row(-1, no, 0, 0, 0, 1, 6, 38, no, 3, 0, "Error", "", "ERR"),                           // 3
    row(-1, no, 0, 0, 0, 0, no, no, no, 4, 0, "Error", "", "ERR"),                          // 4
    row(-1, no, 0, 0, 0, 0, no, no, no, 5, 0, "Error", "", "ERR"),                          // 5
    row(-1, no, 0, 0, 0, 0, 15, no, 231, 6, 0, "Machine Type", "", "MTYP"),                 // 6
    row(-1, no, 0, on, 0, 0, no, no, no, 8, 0, "Solo", "", "SOLO"),                         // 7
    row(-1, no, 0, on, 0, 0, no, no, no, 9, 0, "Mute", "", "MUTE"),                         // 8
    row(-1, no, 0, on, 0, 0, no, no, no, 16, 0, "Pattern Mute", "", "PMUT"),                // 9
    row(-1, no, 0, full, 25600, 0, 95, no, 228, 10, 0, "Track Level", "", "LEV"),           // 10
    row(-1, no, 0, 0, 0, 1, 99, 98, no, 11, 0, "Error", "", "ERR"),                         // 11
    row(-1, no, 0, 0, 0, 0, no, no, no, 12, 0, "Error", "", "ERR"),                         // 12
    row(-1, no, 0, 0, 0, 0, no, no, no, 13, 0, "Error", "", "ERR"),                         // 13
    row(-1, no, 0, 0, 0, 0, no, no, no, 14, 0, "Error", "", "ERR"),                         // 14
    row(-1, no, 0, 3840, 0, 0, no, no, no, 15, 0, "Active Track", "", "TRK"),               // 15
    row(-1, no, 0, full, 0, 0, no, no, no, 17, 0, "Global Mix Mode", "", "GMIX"),           // 16
    row(-1, no, 16128, 16384, 16128, 0, 64, no, no, 18, 0, "Error", "", "ERR"),             // 17
    row(-1, no, 0, 0, 0, 0, no, no, no, 19, 0, "Error", "", "ERR"),                         // 18
    // The no-destination entry of every record family.
    row(62, 0, 0, full, 0, 0, no, no, no, 35, E, "None", "", "---"),                        // 19
    // Trig values.
    row(61, 0, 0, 21504, 15360, 0, 3, no, 384, 40, 0, "Trig Note", "", "NOTE"),             // 20
    row(61, 0, 0, full, 15360, 0, 3, no, 384, 53, 0, "Trig Note", "", "NOTE"),              // 21
    row(61, 1, 0, full, 0, 0, no, no, no, 41, 0, "Trig Velocity", "", "VEL"),               // 22
    row(61, 2, 0, full, 0, 0, no, no, no, 42, 0, "Trig Length", "", "LEN"),                 // 23
    row(61, 3, 0, full, 0, 0, no, no, no, 43, 0, "Micro Timing", "", "MTIM"),               // 24
    row(61, 5, 0, full, 0, 0, no, no, no, 44, 0, "Trig Condition", "", "COND"),             // 25
    row(61, 4, 0, on, 0, 0, no, no, no, 54, 0, "Amp Trig", "", "ATRG"),                     // 26
    row(61, 4, 0, on, 0, 0, no, no, no, 45, 0, "Filter Trig", "", "FTRG"),                  // 27
    row(61, 7, 0, on, 0, 0, no, no, no, 47, 0, "LFO Trig", "", "LTRG"),                     // 28
    // The four notes of a MIDI track.
    row(55, 8, 0, full, 0, 0, no, no, no, 48, 0, "Note 1", "", "NOT1"),                     // 29
    row(55, 9, 0, full, 0, 0, no, no, no, 49, 0, "Note 2", "", "NOT2"),                     // 30
    row(55, 10, 0, full, 0, 0, no, no, no, 50, 0, "Note 3", "", "NOT3"),                    // 31
    row(55, 11, 0, full, 0, 0, no, no, no, 51, 0, "Note 4", "", "NOT4"),                    // 32
    row(61, 12, 0, full, 0, 0, no, no, no, 52, 0, "Trig Probability", "", "PROB"),          // 33
    // Portamento.
    row(48, 52, 0, full, 0, 0, no, no, no, 55, 0, "Portamento Time", "Portamento", "PTIM"), // 34
    row(48, 53, 0, on, 0, 0, no, no, no, 56, 0, "Portamento Enabled", "Portamento", "PORT"), // 35
    // Trig modifiers: no destination, no device parameter.
    row(63, no, 0, full, 0, 0, no, no, no, 0, 0, "Trig", "", "TRIG"),                      // 36
    row(63, no, 0, full, 0, 0, no, no, no, 0, 0, "Modifier 1", "", "MOD1"),                // 37
    row(63, no, 0, full, 0, 0, no, no, no, 0, 0, "Modifier 2", "", "MOD2"),                // 38
    row(63, no, 0, full, 0, 0, no, no, no, 0, 0, "Modifier 3", "", "MOD3"),                // 39
    row(63, no, 0, full, 0, 0, no, no, no, 0, 0, "Modifier 4", "", "MOD4"),                // 40
    row(63, no, 0, full, 0, 0, no, no, no, 0, 0, "Trig", "", "TRIG"),                      // 41
    row(63, no, 0, full, 0, 0, no, no, no, 0, 0, "Modifier 1", "", "MOD1"),                // 42
    row(63, no, 0, full, 0, 0, no, no, no, 0, 0, "Modifier 2", "", "MOD2"),                // 43
    row(63, no, 0, full, 0, 0, no, no, no, 0, 0, "Modifier 3", "", "MOD3"),                // 44
    row(63, no, 0, full, 0, 0, no, no, no, 0, 0, "Modifier 4", "", "MOD4"),                // 45
    row(63, no, 0, full, 0, 0, no, no, no, 0, 0, "Trig", "", "TRIG"),                      // 46
    row(63, no, 0, full, 0, 0, no, no, no, 0, 0, "Destination", "", "DEST"),               // 47
    row(63, no, 0, full, 0, 0, no, no, no, 0, 0, "Modifier 1", "", "MOD1"),                // 48
    row(63, no, 0, full, 0, 0, no, no, no, 0, 0, "Modifier 2", "", "MOD2"),                // 49
    row(63, no, 0, full, 0, 0, no, no, no, 0, 0, "Modifier 3", "", "MOD3"),                // 50
    row(63, no, 0, full, 0, 0, no, no, no, 0, 0, "Modifier 4", "", "MOD4"),                // 51
    row(63, no, 0, full, 0, 0, no, no, no, 0, 0, "Trig", "", "TRIG"),                      // 52
    row(63, no, 0, full, 0, 0, no, no, no, 0, 0, "Destination", "", "DEST"),               // 53
    row(63, no, 0, full, 0, 0, no, no, no, 0, 0, "Modifier 1", "", "MOD1"),                // 54
    row(63, no, 0, full, 0, 0, no, no, no, 0, 0, "Modifier 2", "", "MOD2"),                // 55
    row(63, no, 0, full, 0, 0, no, no, no, 0, 0, "Modifier 3", "", "MOD3"),                // 56
    row(63, no, 0, full, 0, 0, no, no, no, 0, 0, "Modifier 4", "", "MOD4"),                // 57
    // Sound filter.
    row(47, 28, 0, full, full, 1, no, no, no, 60, E, "Frequency", "Filter", "FREQ"),         // 58
    row(47, 29, 0, full, 0, 1, no, no, no, 0, E, "Gain", "Filter", "GAIN"),                  // 59
    row(47, 29, 0, full, 0, 1, 75, no, 149, 61, E, "Resonance", "Filter", "RESO"),           // 60
    row(47, 27, 0, 1792, 0, 0, 76, no, 150, 62, 0, "Filter Type", "Filter", "TYPE"),         // 61
    row(47, 27, 0, 1792, 0, 0, 76, no, 150, 63, 0, "Filter Type", "Filter", "TYPE"),         // 62
    row(47, 31, 0, full, 0, 0, no, no, no, 64, E, "Env. Delay", "Filter", "EDEL"),           // 63
    row(47, 32, 0, full, 0, 0, no, no, no, 65, E, "Attack Time", "Filter", "ATK"),           // 64
    row(47, 33, 0, full, 0, 0, no, no, no, 66, E, "Decay Time", "Filter", "DEC"),            // 65
    row(47, 34, 0, full, 0, 0, no, no, no, 67, E, "Sustain Level", "Filter", "SUS"),         // 66
    row(47, 35, 0, full, 0, 0, no, no, no, 68, E, "Release Time", "Filter", "REL"),          // 67
    row(47, 30, 0, full, 0, 0, no, no, no, 69, E, "Env. Depth", "Filter", "ENV"),            // 68
    row(47, 36, 0, on, 0, 0, no, no, no, 72, E, "Env. Reset", "Filter", "ERST"),             // 69
    row(47, 37, 0, full, 0, 0, 26, no, 178, 70, E, "Base", "Filter", "BASE"),                // 70
    row(47, 38, 0, full, full, 0, 27, no, 179, 71, E, "Width", "Filter", "WDTH"),            // 71
    // Sound amp.
    row(45, 39, 0, full, 0, 0, no, no, no, 80, 0, "Delay Time", "Amp", "DTIM"),              // 72
    row(45, 40, 0, full, 0, 0, no, no, no, 81, E, "Attack Time", "Amp", "ATK"),              // 73
    row(45, 41, 0, full, centre, 0, no, no, no, 82, E, "Hold Time", "Amp", "HOLD"),          // 74
    row(45, 42, 0, full, full, 0, no, no, no, 83, E, "Decay Time", "Amp", "DEC"),            // 75
    row(45, 43, 0, full, 25600, 0, no, no, no, 84, E, "Sustain Level", "Amp", "SUS"),        // 76
    row(45, 44, 0, full, 8192, 0, no, no, no, 85, E, "Release Time", "Amp", "REL"),          // 77
    row(45, 45, 0, full, 0, 0, no, no, no, 87, E, "Delay Send", "Amp", "DEL"),               // 78
    row(45, 46, 0, full, 0, 0, no, no, no, 88, E, "Reverb Send", "Amp", "REV"),              // 79
    row(45, 47, 0, full, centre, 0, no, no, no, 89, E, "Pan", "Amp", "PAN"),                 // 80
    row(45, 48, 0, full, 28160, 0, no, no, no, 90, E, "Volume", "Amp", "VOL"),               // 81
    row(45, 49, 0, on, on, 0, no, no, no, 91, E, "Pre/Post FX", "Amp", "P/P"),               // 82
    row(45, 50, 0, on, on, 0, 87, no, 182, 0, 0, "Mode", "Amp", "MODE"),                     // 83
    row(45, 50, 0, on, 0, 0, 87, no, 182, 92, 0, "Mode", "Amp", "MODE"),                     // 84
    row(45, 51, 0, on, on, 0, no, no, no, 93, E, "Amp Env Reset", "Amp", "ERST"),            // 85
    // LFO 1, on sounds and on the FX track alike.
    row(59, 1, 0, lfoFull, 28672, 1, 102, 60, 160, 210, L1, "Speed", "LFO1", "SPD"),         // 86
    row(59, 2, 0, 5888, 256, 0, 103, no, 161, 211, L1, "Multiplier", "LFO1", "MULT"),        // 87
    row(59, 3, 0, full, 0, 0, 104, no, 162, 212, L1, "Fade In/Out", "LFO1", "FADE"),         // 88
    row(59, 4, 0, full, 0, 0, 105, no, 163, 213, kFlagsLfo1Destination, "Destination", "LFO1", "DEST"), // 89
    row(59, 5, 0, 1536, 256, 0, 106, no, 164, 214, L1, "Waveform", "LFO1", "WAVE"),          // 90
    row(59, 6, 0, full, 0, 0, no, no, no, 228, 0, "Slew", "LFO1", "SLEW"),                   // 91
    row(59, 6, 0, full, 0, 0, 107, no, 165, 215, L1, "Start Phase", "LFO1", "SPH"),          // 92
    row(59, 7, 0, full, 0, 0, 108, no, 166, 216, L1, "Trig Mode", "LFO1", "MODE"),           // 93
    row(59, 8, 0, lfoFull, centre, 1, 109, 61, 167, 217, L1, "Depth", "LFO1", "DEP"),        // 94
    row(59, 2, 0, 2816, 256, 0, 103, no, 161, 218, L1, "Multiplier", "LFO1", "MULT"),        // 95
    // LFO 2.
    row(60, 9, 0, lfoFull, 28672, 1, 112, 62, 168, 219, L2, "Speed", "LFO2", "SPD"),         // 96
    row(60, 10, 0, 5888, 768, 0, 113, no, 169, 220, L2, "Multiplier", "LFO2", "MULT"),       // 97
    row(60, 11, 0, full, 0, 0, 114, no, 170, 221, L2, "Fade In/Out", "LFO2", "FADE"),        // 98
    row(60, 12, 0, full, 0, 0, 115, no, 171, 222, kFlagsLfo2Destination, "Destination", "LFO2", "DEST"), // 99
    row(60, 13, 0, 1536, 256, 0, 116, no, 172, 223, L2, "Waveform", "LFO2", "WAVE"),         // 100
    row(60, 14, 0, full, 0, 0, no, no, no, 229, 0, "Slew", "LFO2", "SLEW"),                  // 101
    row(60, 14, 0, full, 0, 0, 117, no, 173, 224, L2, "Start Phase", "LFO2", "SPH"),         // 102
    row(60, 15, 0, full, 0, 0, 118, no, 174, 225, L2, "Trig Mode", "LFO2", "MODE"),          // 103
    row(60, 16, 0, lfoFull, centre, 1, 119, 63, 175, 226, L2, "Depth", "LFO2", "DEP"),       // 104
    row(60, 10, 0, 2816, 768, 0, 113, no, 169, 227, L2, "Multiplier", "LFO2", "MULT"),       // 105
    // FX delay.
    row(50, 17, 0, full, 0, 0, no, no, no, 100, E, "Delay Time", "Delay", "TIME"),           // 106
    row(50, 18, 0, on, 0, 0, no, no, no, 101, E, "Pingpong", "Delay", "PING"),               // 107
    row(50, 19, 0, full, 0, 0, no, no, no, 102, E, "Stereo Width", "Delay", "WDTH"),         // 108
    row(50, 20, 0, full, 0, 0, no, no, no, 103, E, "Feedback Gain", "Delay", "FDBK"),        // 109
    row(50, 21, 0, full, 0, 0, no, no, no, 104, E, "Feedback HPF", "Delay", "HPF"),          // 110
    row(50, 22, 0, full, 0, 0, no, no, no, 105, E, "Feedback LPF", "Delay", "LPF"),          // 111
    row(50, 23, 0, full, 0, 0, no, no, no, 106, E, "Reverb Send", "Delay", "REV"),           // 112
    row(50, 24, 0, full, 28160, 1, no, no, no, 0, 0, "Delay Mix Vol.", "Delay", "MIX"),      // 113
    row(50, 24, 0, full, 28160, 1, 28, no, 263, 107, E, "Mix Volume", "Delay", "MIX"),       // 114
    row(50, 25, 0, on, 0, 0, no, no, no, 108, 0, "Delay FX Routing", "Delay", "ROUT"),       // 115
    // FX reverb.
    row(49, 27, 0, full, 0, 0, no, no, no, 110, E, "Pre-delay", "Reverb", "PRE"),            // 116
    row(49, 28, 0, full, 0, 0, no, no, no, 111, E, "Decay Time", "Reverb", "DEC"),           // 117
    row(49, 29, 0, full, 0, 0, no, no, no, 112, E, "FB Shelving Freq", "Reverb", "SHLF"),    // 118
    row(49, 30, 0, full, 0, 0, no, no, no, 113, E, "FB Shelving Gain", "Reverb", "SHLG"),    // 119
    row(49, 31, 0, full, 0, 0, no, no, no, 114, E, "Input HPF", "Reverb", "HPF"),            // 120
    row(49, 32, 0, full, 0, 0, no, no, no, 115, E, "Input LPF", "Reverb", "LPF"),            // 121
    row(49, 33, 0, full, 28160, 1, no, no, no, 0, 0, "Reverb Mix Vol.", "Reverb", "MIX"),    // 122
    row(49, 33, 0, full, 28160, 1, no, no, no, 116, E, "Mix Volume", "Reverb", "MIX"),       // 123
    row(49, 34, 0, on, 0, 0, no, no, no, 117, 0, "Reverb FX Routing", "Reverb", "ROUT"),     // 124
    // FX external input.
    row(52, 35, 0, full, 0, 0, no, no, no, 0, 0, "Input Level", "Ext-in", "LEV"),            // 125
    row(52, 35, 0, full, 0, 0, no, no, no, 170, E, "In Left/Right", "Ext-in", "L/R"),        // 126
    row(52, 37, 0, full, 0, 0, no, no, no, 0, 0, "Pan", "Ext-in", "PAN"),                    // 127
    row(52, 37, 0, full, 0, 0, no, no, no, 172, E, "Balance", "Ext-in", "BAL"),              // 128
    row(52, 38, 0, full, 0, 0, no, no, no, 173, E, "Delay Send", "Ext-in", "DEL"),           // 129
    row(52, 40, 0, full, 0, 0, no, no, no, 175, E, "Reverb Send", "Ext-in", "REV"),          // 130
    row(52, 42, 0, on, 0, 0, no, no, no, 177, 0, "Dual Mono", "Ext-in", "DUAL"),             // 131
    row(52, 43, 0, on, 0, 0, no, no, no, 178, E, "In FX Routing", "Ext-in", "ROUT"),         // 132
    // FX filter.
    row(53, 45, 0, full, full, 1, no, no, no, 180, E, "Frequency", "Filter", "FREQ"),        // 133
    row(53, 46, 0, full, 0, 1, no, no, no, 181, E, "Resonance", "Filter", "RESO"),           // 134
    row(53, 44, 0, 1792, 0, 0, no, no, no, 182, 0, "Filter Type", "Filter", "TYPE"),         // 135
    row(53, 47, 0, full, 0, 0, no, no, no, 183, E, "Env. Depth", "Filter", "ENV"),           // 136
    row(53, 48, 0, full, 0, 0, no, no, no, 184, E, "Env. Delay", "Filter", "EDEL"),          // 137
    row(53, 49, 0, full, 0, 0, no, no, no, 185, E, "Attack Time", "Filter", "ATK"),          // 138
    row(53, 50, 0, full, 0, 0, no, no, no, 186, E, "Decay Time", "Filter", "DEC"),           // 139
    row(53, 51, 0, full, 0, 0, no, no, no, 187, E, "Sustain Level", "Filter", "SUS"),        // 140
    row(53, 52, 0, full, 0, 0, no, no, no, 188, E, "Release Time", "Filter", "REL"),         // 141
    row(53, 53, 0, on, 0, 0, no, no, no, 189, E, "Env. Reset", "Filter", "ERST"),            // 142
    row(53, 54, 0, full, 0, 0, no, no, no, 204, E, "Filter Pan", "Filter", "FPAN"),          // 143
    // FX amp.
    row(54, 56, 0, full, 0, 0, no, no, no, 190, 0, "Delay Time", "Amp", "DTIM"),             // 144
    row(54, 57, 0, full, 0, 0, no, no, no, 191, E, "Attack Time", "Amp", "ATK"),             // 145
    row(54, 58, 0, full, full, 0, no, no, no, 192, E, "Hold Time", "Amp", "HOLD"),           // 146
    row(54, 59, 0, full, centre, 0, no, no, no, 193, E, "Decay Time", "Amp", "DEC"),         // 147
    row(54, 60, 0, full, 25600, 0, no, no, no, 194, 0, "Sustain Level", "Amp", "SUS"),       // 148
    row(54, 61, 0, full, centre, 0, no, no, no, 195, 0, "Release Time", "Amp", "REL"),       // 149
    row(54, 62, 0, full, 0, 0, no, no, no, 196, E, "Drive", "Amp", "DRV"),                   // 150
    row(54, 63, 0, full, 0, 0, no, no, no, 197, E, "Delay Send", "Amp", "DEL"),              // 151
    row(54, 64, 0, full, 0, 0, no, no, no, 198, E, "Reverb Send", "Amp", "REV"),             // 152
    row(54, 65, 0, full, centre, 0, no, no, no, 199, E, "Pan", "Amp", "PAN"),                // 153
    row(54, 66, 0, full, 28160, 0, no, no, no, 200, E, "Volume", "Amp", "VOL"),              // 154
    row(54, 68, 0, full, centre, 0, no, no, no, 201, E, "Env Depth", "Amp", "ENV"),          // 155
    row(54, 67, 0, 512, 0, 0, no, no, no, 202, 0, "Mode", "Amp", "MODE"),                    // 156
    row(54, 69, 0, on, on, 0, no, no, no, 203, E, "Amp Env Reset", "Amp", "ERST"),           // 157
    // Machine 0, BD Modern.
    row(0, 18, tuneLow, tuneHigh, centre, 1, 17, no, 129, 301, E, "Tune", "BDMD", "TUNE"),   // 158
    row(0, 19, 0, full, 2560, 0, 21, no, 133, 302, E, "Square Modulation", "BDMD", "SQR"),   // 159
    row(0, 20, 0, full, 0, 0, 16, no, 128, 303, E, "Triangle Mod+Fdbk", "BDMD", "TRI"),      // 160
    row(0, 21, 0, full, 0, 0, 18, no, 130, 304, E, "Pitch Sweep", "BDMD", "SWP"),            // 161
    row(0, 22, 0, full, 0, 0, 22, no, 134, 305, E, "Modulation Env", "BDMD", "MENV"),        // 162
    row(0, 23, 0, on, 0, 0, 19, no, 131, 306, E, "Punch", "BDMD", "PNCH"),                   // 163
    row(0, 26, 0, full, 0, 0, 24, no, 136, 307, E, "Overdrive", "BDMD", "OVR"),              // 164
    row(0, 25, 0, full, centre, 0, 20, no, 132, 308, E, "Decay", "BDMD", "DEC"),             // 165
    // Machine 1, SD Basic.
    row(1, 18, tuneLow, tuneHigh, centre, 1, 16, no, 128, 311, E, "Tune", "SDBA", "TUNE"),   // 166
    row(1, 19, 0, full, 0, 0, 17, no, 129, 312, E, "Inharmonicity", "SDBA", "INH"),          // 167
    row(1, 20, 0, full, 0, 0, 18, no, 130, 313, E, "Mod+Fdbk", "SDBA", "MODF"),              // 168
    row(1, 21, 0, full, 0, 0, 19, no, 131, 314, E, "Pitch Sweep", "SDBA", "SWP"),            // 169
    row(1, 22, 0, full, 0, 0, 20, no, 132, 315, E, "Modulation Env", "SDBA", "MENV"),        // 170
    row(1, 23, 0, on, 0, 0, 21, no, 133, 316, E, "Punch", "SDBA", "PNCH"),                   // 171
    row(1, 26, 0, full, 0, 0, 22, no, 134, 317, E, "Overdrive", "SDBA", "OVR"),              // 172
    row(1, 25, 0, full, 0, 0, 23, no, 135, 318, E, "Decay", "SDBA", "DEC"),                  // 173
    // Machine 2, CY Alloy.
    row(2, 18, tuneLow, tuneHigh, centre, 1, 16, no, 128, 321, E, "Tune", "CYAL", "TUNE"),   // 174
    row(2, 19, 0, full, 0, 0, 17, no, 129, 322, E, "Radio", "CYAL", "RAD"),                  // 175
    row(2, 20, 0, full, 0, 0, 18, no, 130, 323, E, "Modulation", "CYAL", "MOD"),             // 176
    row(2, 21, 0, full, 0, 0, 19, no, 131, 324, E, "Shimmer", "CYAL", "SHIM"),               // 177
    row(2, 22, 0, full, 0, 0, 20, no, 132, 325, E, "Modulation Env", "CYAL", "MENV"),        // 178
    row(2, 23, 0, on, 0, 0, 21, no, 133, 326, E, "Punch", "CYAL", "PNCH"),                   // 179
    row(2, 26, 0, full, 0, 0, 22, no, 134, 327, E, "Overdrive", "CYAL", "OVR"),              // 180
    row(2, 25, 0, full, 0, 0, 23, no, 135, 328, E, "Decay", "CYAL", "DEC"),                  // 181
    // Machine 3, PC Carbon.
    row(3, 18, tuneLow, tuneHigh, centre, 1, 16, no, 128, 331, E, "Tune", "PCCA", "TUNE"),   // 182
    row(3, 19, 0, full, 0, 0, 17, no, 129, 332, E, "Inharmonicity", "PCCA", "INH"),          // 183
    row(3, 20, 0, full, 0, 0, 18, no, 130, 333, E, "Modulation", "PCCA", "MOD"),             // 184
    row(3, 21, 0, full, 0, 0, 19, no, 131, 334, E, "Pitch Sweep", "PCCA", "SWP"),            // 185
    row(3, 22, 0, full, 0, 0, 20, no, 132, 335, E, "Modulation Env", "PCCA", "MENV"),        // 186
    row(3, 23, 0, on, 0, 0, 21, no, 133, 336, E, "Punch", "PCCA", "PNCH"),                   // 187
    row(3, 26, 0, full, 0, 0, 22, no, 134, 337, E, "Overdrive", "PCCA", "OVR"),              // 188
    row(3, 25, 0, full, 0, 0, 23, no, 135, 338, E, "Decay", "PCCA", "DEC"),                  // 189
    // Machine 4, SY Tone.
    row(4, 18, tuneLow, tuneHigh, centre, 1, 16, no, 128, 341, E, "Tune", "SYTN", "TUNE"),   // 190
    row(4, 19, 0, full, 0, 0, 17, no, 129, 342, E, "Mod Ratio", "SYTN", "RAT"),              // 191
    row(4, 20, 0, full, 0, 0, 18, no, 130, 343, E, "Modulation", "SYTN", "MOD"),             // 192
    row(4, 21, 0, full, 0, 0, 19, no, 131, 344, E, "Feedback", "SYTN", "FDBK"),              // 193
    row(4, 22, 0, full, 0, 0, 20, no, 132, 345, E, "Modulation Env", "SYTN", "MENV"),        // 194
    row(4, 23, 0, on, 0, 0, 21, no, 133, 346, E, "Punch", "SYTN", "PNCH"),                   // 195
    row(4, 26, 0, full, 0, 0, 22, no, 134, 347, E, "Overdrive", "SYTN", "OVR"),              // 196
    row(4, 25, 0, full, 0, 0, 23, no, 135, 348, E, "Decay", "SYTN", "DEC"),                  // 197
    // Machine 5, SY Chord.
    row(5, 18, tuneLow, tuneHigh, centre, 1, 16, no, 128, 351, E, "Tune", "SYCH", "TUNE"),   // 198
    row(5, 19, 0, full, 0, 0, 17, no, 129, 352, E, "Chord/Osc Balance", "SYCH", "BAL"),      // 199
    row(5, 20, 0, 9472, 0, 0, 18, no, 130, 353, E, "Mode/Chord", "SYCH", "CHRD"),            // 200
    row(5, 21, 0, full, 0, 0, 19, no, 131, 354, E, "Waveform", "SYCH", "WAVE"),              // 201
    row(5, 22, 0, full, 0, 0, 20, no, 132, 355, E, "Filter Envelope", "SYCH", "FENV"),       // 202
    row(5, 23, 0, on, 0, 0, 21, no, 133, 356, E, "Punch", "SYCH", "PNCH"),                   // 203
    row(5, 26, 0, full, 0, 0, 22, no, 134, 357, E, "Overdrive", "SYCH", "OVR"),              // 204
    row(5, 25, 0, full, 0, 0, 23, no, 135, 358, E, "Decay", "SYCH", "DEC"),                  // 205
    // Machine 6, SD Vintage.
    row(6, 18, tuneLow, tuneHigh, centre, 1, 16, no, 128, 361, E, "Tune", "SDVN", "TUNE"),   // 206
    row(6, 19, 0, full, 0, 0, 17, no, 129, 362, E, "Inharmonicity", "SDVN", "INH"),          // 207
    row(6, 20, 0, full, 0, 0, 18, no, 130, 363, E, "Freq. Complexity", "SDVN", "CPLX"),      // 208
    row(6, 21, 0, full, 0, 0, 19, no, 131, 364, E, "Pitch Sweep", "SDVN", "SWP"),            // 209
    row(6, 22, 0, full, 0, 0, 20, no, 132, 365, E, "Modulation Env", "SDVN", "MENV"),        // 210
    row(6, 23, 0, on, 0, 0, 21, no, 133, 366, E, "Punch", "SDVN", "PNCH"),                   // 211
    row(6, 26, 0, full, 0, 0, 22, no, 134, 367, E, "Overdrive", "SDVN", "OVR"),              // 212
    row(6, 25, 0, full, 0, 0, 23, no, 135, 368, E, "Decay", "SDVN", "DEC"),                  // 213
    // Machine 7, CP Vintage.
    row(7, 18, tuneLow, tuneHigh, centre, 1, 16, no, 128, 371, E, "Tune", "CPVN", "TUNE"),   // 214
    row(7, 19, 0, full, 0, 0, 17, no, 129, 372, E, "Body Character", "CPVN", "BODY"),        // 215
    row(7, 20, 0, full, 0, 0, 18, no, 130, 373, E, "Balance", "CPVN", "BAL"),                // 216
    row(7, 21, 0, full, 0, 0, 19, no, 131, 374, E, "Spacing/Crunch", "CPVN", "SPAC"),        // 217
    row(7, 22, 0, full, 0, 0, 20, no, 132, 375, E, "Body Envelope", "CPVN", "BENV"),         // 218
    row(7, 23, 0, on, 0, 0, 21, no, 133, 376, E, "Punch", "CPVN", "PNCH"),                   // 219
    row(7, 26, 0, full, 0, 0, 22, no, 134, 377, E, "Overdrive", "CPVN", "OVR"),              // 220
    row(7, 25, 0, full, 0, 0, 23, no, 135, 378, E, "Decay", "CPVN", "DEC"),                  // 221
    // Machine 36, SY Toy.
    row(36, 18, tuneLow, tuneHigh, centre, 1, 16, no, 128, 380, E, "Tune", "TOY", "TUNE"),   // 222
    row(36, 19, 0, full, 0, 0, 17, no, 129, 381, E, "Form", "TOY", "FORM"),                  // 223
    row(36, 20, 0, full, 0, 0, 18, no, 130, 382, E, "Impact", "TOY", "IMP"),                 // 224
    row(36, 21, 0, full, 0, 0, 19, no, 131, 383, E, "Brightness", "TOY", "BRIT"),            // 225
    row(36, 22, 0, full, 0, 0, 20, no, 132, 384, E, "Partial Decay", "TOY", "PDEC"),         // 226
    row(36, 23, 0, on, 0, 0, 21, no, 133, 385, E, "Punch", "TOY", "PNCH"),                   // 227
    row(36, 26, 0, full, 0, 0, 22, no, 134, 386, E, "Overdrive", "TOY", "OVR"),              // 228
    row(36, 25, 0, full, 0, 0, 23, no, 135, 387, E, "Decay", "TOY", "DEC"),                  // 229
    // Machine 37, SY Bits.
    row(37, 18, tuneLow, tuneHigh, centre, 1, 16, no, 128, 390, E, "Tune", "BITS", "TUNE"),  // 230
    row(37, 19, tuneLow, tuneHigh, centre, 1, 17, no, 129, 391, E, "Detune", "BITS", "DET"), // 231
    row(37, 20, 0, full, 0, 0, 18, no, 130, 392, E, "Balance", "BITS", "BAL"),               // 232
    row(37, 21, 0, full, 0, 0, 19, no, 131, 393, E, "Sample Rate Redux", "BITS", "SRR"),     // 233
    row(37, 22, 0, full, 0, 0, 20, no, 132, 394, E, "Waveform", "BITS", "WAVE"),             // 234
    row(37, 23, 0, full, 0, 0, 21, no, 133, 395, E, "Bit Redux", "BITS", "BRR"),             // 235
    row(37, 26, 0, full, 0, 0, 22, no, 134, 396, E, "Overdrive", "BITS", "OVR"),             // 236
    row(37, 25, 0, full, 0, 0, 23, no, 135, 397, E, "Decay", "BITS", "DEC"),                 // 237
    // Machine 38, SY Swarm.
    row(38, 18, tuneLow, tuneHigh, centre, 1, 16, no, 128, 700, E, "Tune", "SSAW", "TUNE"),  // 238
    row(38, 19, 0, full, 0, 0, 17, no, 129, 701, E, "Noise Modulation", "SSAW", "NMOD"),     // 239
    row(38, 20, 0, full, 0, 0, 18, no, 130, 702, E, "Detune Animation", "SSAW", "ANIM"),     // 240
    row(38, 21, 0, full, 0, 0, 19, no, 131, 703, E, "Detune", "SSAW", "DET"),                // 241
    row(38, 22, 0, full, 0, 0, 20, no, 132, 704, E, "Oscillator Mix", "SSAW", "MIX"),        // 242
    row(38, 23, 0, 512, 0, 0, 21, no, 133, 705, E, "Fundamental Sub", "SSAW", "SUB"),        // 243
    row(38, 26, 0, full, 0, 0, 22, no, 134, 706, E, "Overdrive", "SSAW", "OVR"),             // 244
    row(38, 25, 0, full, 0, 0, 23, no, 135, 707, E, "Decay", "SSAW", "DEC"),                 // 245
    // A MIDI track's source: channel, bank, program and performance sources.
    row(56, 17, 0, full, 0, 0, no, no, no, 120, 0, "Channel", "Src", "CHAN"),                // 246
    row(56, 18, 0, full, 0, 0, no, no, no, 121, 0, "Bank", "Src", "BANK"),                   // 247
    row(56, 19, 0, full, 0, 0, no, no, no, 122, 0, "Program", "Src", "PROG"),                // 248
    row(56, 21, 0, full, 0, 0, no, no, no, 123, 0, "Pitch Bend", "Src", "PB"),               // 249
    row(56, 22, 0, full, 0, 0, no, no, no, 124, 0, "Aftertouch", "Src", "AT"),               // 250
    row(56, 23, 0, full, 0, 0, no, no, no, 125, 0, "Mod Wheel", "Src", "MW"),                // 251
    row(56, 24, 0, full, 0, 0, no, no, no, 126, 0, "Breath Controller", "Src", "BC"),        // 252
    row(56, 20, 0, full, 0, 0, no, no, no, 127, 0, "Sub Bank", "Src", "SBNK"),               // 253
    // The values of a MIDI track's eight controllers.
    row(57, 25, 0, full, 0, 0, no, no, no, 130, 0, "CC1 Value", "CC", "VAL1"),               // 254
    row(57, 26, 0, full, 0, 0, no, no, no, 131, 0, "CC2 Value", "CC", "VAL2"),               // 255
    row(57, 27, 0, full, 0, 0, no, no, no, 132, 0, "CC3 Value", "CC", "VAL3"),               // 256
    row(57, 28, 0, full, 0, 0, no, no, no, 133, 0, "CC4 Value", "CC", "VAL4"),               // 257
    row(57, 29, 0, full, 0, 0, no, no, no, 134, 0, "CC5 Value", "CC", "VAL5"),               // 258
    row(57, 30, 0, full, 0, 0, no, no, no, 135, 0, "CC6 Value", "CC", "VAL6"),               // 259
    row(57, 31, 0, full, 0, 0, no, no, no, 136, 0, "CC7 Value", "CC", "VAL7"),               // 260
    row(57, 32, 0, full, 0, 0, no, no, no, 137, 0, "CC8 Value", "CC", "VAL8"),               // 261
    // Their controller numbers.
    row(58, 33, 0, full, 0, 0, no, no, no, 140, 0, "CC1 Select", "", "SEL1"),                // 262
    row(58, 34, 0, full, 0, 0, no, no, no, 141, 0, "CC2 Select", "", "SEL2"),                // 263
    row(58, 35, 0, full, 0, 0, no, no, no, 142, 0, "CC3 Select", "", "SEL3"),                // 264
    row(58, 36, 0, full, 0, 0, no, no, no, 143, 0, "CC4 Select", "", "SEL4"),                // 265
    row(58, 37, 0, full, 0, 0, no, no, no, 144, 0, "CC5 Select", "", "SEL5"),                // 266
    row(58, 38, 0, full, 0, 0, no, no, no, 145, 0, "CC6 Select", "", "SEL6"),                // 267
    row(58, 39, 0, full, 0, 0, no, no, no, 146, 0, "CC7 Select", "", "SEL7"),                // 268
    row(58, 40, 0, full, 0, 0, no, no, no, 147, 0, "CC8 Select", "", "SEL8"),                // 269
    // Machine 8, BD Hard.
    row(8, 18, tuneLow, tuneHigh, 15488, 1, 17, no, 129, 400, E, "Tune", "BDHD", "TUNE"),    // 270
    row(8, 17, 0, full, 0, 0, 24, no, 136, 401, E, "Overdrive", "BDHD", "OVR"),              // 271
    row(8, 20, 0, full, 0, 0, 16, no, 128, 402, E, "Hold Time", "BDHD", "HOLD"),             // 272
    row(8, 19, 0, full, 0, 0, 18, no, 130, 403, E, "Decay Time", "BDHD", "DEC"),             // 273
    row(8, 21, 0, full, 0, 0, 19, no, 131, 404, E, "Sweep Time", "BDHD", "SWT"),             // 274
    row(8, 22, 0, full, 0, 0, 20, no, 132, 405, E, "Snap Amount", "BDHD", "SNAP"),           // 275
    row(8, 23, 0, 512, 0, 0, 21, no, 133, 406, E, "Waveform", "BDHD", "WAVE"),               // 276
    row(8, 24, 0, full, 0, 0, 22, no, 134, 407, E, "Tick Level", "BDHD", "TICK"),            // 277
    // Machine 9, BD Classic.
    row(9, 18, tuneLow, tuneHigh, centre, 1, 16, no, 128, 410, E, "Tune", "BDCL", "TUNE"),   // 278
    row(9, 17, 0, full, 0, 0, 17, no, 129, 411, E, "Overdrive", "BDCL", "OVR"),              // 279
    row(9, 20, 0, full, 0, 0, 18, no, 130, 412, E, "Hold Time", "BDCL", "HOLD"),             // 280
    row(9, 19, 0, full, 0, 0, 19, no, 131, 413, E, "Decay Time", "BDCL", "DEC"),             // 281
    row(9, 21, 0, full, 0, 0, 20, no, 132, 414, E, "Sweep Time", "BDCL", "SWT"),             // 282
    row(9, 22, 0, full, 0, 0, 21, no, 133, 415, E, "Sweep Depth", "BDCL", "SWD"),            // 283
    row(9, 23, 0, 512, 0, 0, 22, no, 134, 416, E, "Waveform", "BDCL", "WAVE"),               // 284
    row(9, 24, 0, 14080, 0, 0, 23, no, 135, 417, E, "Transient", "BDCL", "TRAN"),            // 285
    // Machine 10, BD FM.
    row(10, 18, tuneLow, tuneHigh, centre, 1, 16, no, 128, 420, E, "Tune", "BDFM", "TUNE"),  // 286
    row(10, 17, 0, full, 0, 0, 17, no, 129, 421, E, "Overdrive", "BDFM", "OVR"),             // 287
    row(10, 20, 0, full, 0, 0, 18, no, 130, 422, E, "FM Amount", "BDFM", "FMA"),             // 288
    row(10, 19, 0, full, 0, 0, 19, no, 131, 423, E, "Decay Time", "BDFM", "DEC"),            // 289
    row(10, 21, 0, full, 0, 0, 20, no, 132, 424, E, "Sweep Time", "BDFM", "SWT"),            // 290
    row(10, 22, 0, full, 0, 0, 21, no, 133, 425, E, "FM Sweep Time", "BDFM", "FMS"),         // 291
    row(10, 23, 0, full, 0, 0, 22, no, 134, 426, E, "FM Decay Time", "BDFM", "FMD"),         // 292
    row(10, 24, 0, full, centre, 0, 23, no, 135, 427, E, "FM Tune", "BDFM", "FMT"),          // 293
    // Machine 11, BD Plastic.
    row(11, 18, tuneLow, tuneHigh, centre, 1, 16, no, 128, 430, E, "Tune", "BDPL", "TUNE"),  // 294
    row(11, 17, 0, full, 0, 0, 17, no, 129, 431, E, "Overdrive", "BDPL", "OVR"),             // 295
    row(11, 20, 0, on, 0, 0, 18, no, 130, 432, E, "Mod Type", "BDPL", "MTYP"),               // 296
    row(11, 19, 0, full, 0, 0, 19, no, 131, 433, E, "Decay Time", "BDPL", "DEC"),            // 297
    row(11, 24, 0, full, 0, 0, 20, no, 132, 434, E, "Tick Level", "BDPL", "TICK"),           // 298
    row(11, 21, 0, full, 0, 0, 21, no, 133, 435, E, "Mod Level", "BDPL", "MLEV"),            // 299
    row(11, 23, 0, full, 0, 0, 22, no, 134, 436, E, "Sweep Depth", "BDPL", "SWD"),           // 300
    row(11, 22, 0, full, 0, 0, 23, no, 135, 437, E, "Sweep Time", "BDPL", "SWT"),            // 301
    // Machine 12, BD Silky.
    row(12, 18, tuneLow, tuneHigh, centre, 1, 16, no, 128, 440, E, "Tune", "BDSI", "TUNE"),  // 302
    row(12, 17, 0, full, 0, 0, 17, no, 129, 441, E, "Overdrive", "BDSI", "OVR"),             // 303
    row(12, 20, 0, full, 0, 0, 18, no, 130, 442, E, "Hold Time", "BDSI", "HOLD"),            // 304
    row(12, 19, 0, full, 0, 0, 19, no, 131, 443, E, "Decay Time", "BDSI", "DEC"),            // 305
    row(12, 24, 0, full, 0, 0, 20, no, 132, 444, E, "VCO Click", "BDSI", "CLIK"),            // 306
    row(12, 23, 0, full, 0, 0, 21, no, 133, 445, E, "Dust Level", "BDSI", "DUST"),           // 307
    row(12, 22, 0, full, 0, 0, 22, no, 134, 446, E, "Sweep Depth", "BDSI", "SWD"),           // 308
    row(12, 21, 0, full, 0, 0, 23, no, 135, 447, E, "Sweep Time", "BDSI", "SWT"),            // 309
    // Machine 13, BD Sharp.
    row(13, 18, tuneLow, tuneHigh, centre, 1, 16, no, 128, 450, E, "Tune", "BDSH", "TUNE"),  // 310
    row(13, 17, 0, full, 0, 0, 17, no, 129, 451, E, "Overdrive", "BDSH", "OVR"),             // 311
    row(13, 20, 0, full, 0, 0, 18, no, 130, 452, E, "Hold Time", "BDSH", "HOLD"),            // 312
    row(13, 19, 0, full, 0, 0, 19, no, 131, 453, E, "Decay Time", "BDSH", "DEC"),            // 313
    row(13, 24, 0, full, 0, 0, 20, no, 132, 454, E, "Tick Level", "BDSH", "TICK"),           // 314
    row(13, 23, 0, 2816, 0, 0, 21, no, 133, 455, E, "Waveform", "BDSH", "WAVE"),             // 315
    row(13, 22, 0, full, 0, 0, 22, no, 134, 456, E, "Sweep Depth", "BDSH", "SWD"),           // 316
    row(13, 21, 0, full, 0, 0, 23, no, 135, 457, E, "Sweep Time", "BDSH", "SWT"),            // 317
    // Machine 14, SD Hard.
    row(14, 20, 0, full, 0, 0, 16, no, 128, 460, E, "Sweep Depth", "SDHD", "SWD"),           // 318
    row(14, 19, 0, full, 0, 0, 17, no, 129, 461, E, "Decay Time", "SDHD", "DEC"),            // 319
    row(14, 17, 0, full, 0, 0, 18, no, 130, 462, E, "Overdrive", "SDHD", "OVR"),             // 320
    row(14, 21, 0, full, 0, 0, 19, no, 131, 463, E, "Tick Level", "SDHD", "TICK"),           // 321
    row(14, 22, 0, full, 0, 0, 20, no, 132, 464, E, "Noise Decay", "SDHD", "NDEC"),          // 322
    row(14, 23, 0, full, 0, 0, 21, no, 133, 465, E, "Noise Level", "SDHD", "NLEV"),          // 323
    row(14, 18, tuneLow, tuneHigh, centre, 1, 22, no, 134, 466, E, "Tune", "SDHD", "TUNE"),  // 324
    row(14, 24, 0, full, 0, 0, 23, no, 135, 467, E, "Sweep Time", "SDHD", "SWT"),            // 325
    // Machine 15, SD Classic.
    row(15, 18, tuneLow, tuneHigh, centre, 1, 16, no, 128, 470, E, "Tune", "SDCL", "TUNE"),  // 326
    row(15, 24, 0, full, 0, 0, 17, no, 129, 471, E, "Osc Balance", "SDCL", "BAL"),           // 327
    row(15, 20, 0, full, 0, 0, 18, no, 130, 472, E, "Detune", "SDCL", "DET"),                // 328
    row(15, 19, 0, full, 0, 0, 19, no, 131, 473, E, "Decay Time", "SDCL", "DEC"),            // 329
    row(15, 22, 0, full, 0, 0, 20, no, 132, 474, E, "Noise Decay", "SDCL", "NDEC"),          // 330
    row(15, 21, 0, full, 0, 0, 21, no, 133, 475, E, "Snap Amount", "SDCL", "SNAP"),          // 331
    row(15, 23, 0, full, 0, 0, 22, no, 134, 476, E, "Noise Level", "SDCL", "NLEV"),          // 332
    row(15, 17, 0, full, 0, 0, 23, no, 135, 477, E, "Overdrive", "SDCL", "OVR"),             // 333
    // Machine 16, SD FM.
    row(16, 18, tuneLow, tuneHigh, centre, 1, 16, no, 128, 480, E, "Tune", "SDFM", "TUNE"),  // 334
    row(16, 24, 0, full, 0, 0, 17, no, 129, 481, E, "FM Amount", "SDFM", "FMA"),             // 335
    row(16, 20, 0, full, centre, 0, 18, no, 130, 482, E, "FM Tune", "SDFM", "FMT"),          // 336
    row(16, 19, 0, full, 0, 0, 19, no, 131, 483, E, "Decay Time", "SDFM", "DEC"),            // 337
    row(16, 22, 0, full, 0, 0, 20, no, 132, 484, E, "Noise Decay", "SDFM", "NDEC"),          // 338
    row(16, 21, 0, full, 0, 0, 21, no, 133, 485, E, "FM Decay Time", "SDFM", "FMD"),         // 339
    row(16, 23, 0, full, 0, 0, 22, no, 134, 486, E, "Noise Level", "SDFM", "NLEV"),          // 340
    row(16, 17, 0, full, 0, 0, 23, no, 135, 487, E, "Overdrive", "SDFM", "OVR"),             // 341
    // Machine 17, SD Natural.
    row(17, 18, tuneLow, tuneHigh, centre, 1, 16, no, 128, 490, E, "Tune", "SDNA", "TUNE"),  // 342
    row(17, 17, 0, full, 0, 0, 17, no, 129, 491, E, "Overdrive", "SDNA", "OVR"),             // 343
    row(17, 19, 0, full, 0, 0, 18, no, 130, 492, E, "Body Decay", "SDNA", "BDEC"),           // 344
    row(17, 20, 0, full, 0, 0, 19, no, 131, 493, E, "Noise Decay", "SDNA", "NDEC"),          // 345
    row(17, 22, 0, full, 0, 0, 20, no, 132, 494, E, "Noise LPF", "SDNA", "LPF"),             // 346
    row(17, 21, 0, full, 0, 0, 21, no, 133, 495, E, "Noise Balance", "SDNA", "NBAL"),        // 347
    row(17, 24, 0, full, 0, 0, 22, no, 134, 496, E, "Noise Reso", "SDNA", "RESO"),           // 348
    row(17, 23, 0, full, 0, 0, 23, no, 135, 497, E, "Noise HPF", "SDNA", "HPF"),             // 349
    // Machine 18, RS Hard.
    row(18, 20, 0, full, 0, 0, 16, no, 128, 500, E, "Sweep Depth", "RSHD", "SWD"),           // 350
    row(18, 19, 0, full, 0, 0, 17, no, 129, 501, E, "Decay Time", "RSHD", "DEC"),            // 351
    row(18, 17, 0, full, 0, 0, 18, no, 130, 502, E, "Overdrive", "RSHD", "OVR"),             // 352
    row(18, 21, 0, full, 0, 0, 19, no, 131, 503, E, "Tick Level", "RSHD", "TICK"),           // 353
    row(18, 22, 0, full, 0, 0, 20, no, 132, 504, E, "Noise Level", "RSHD", "NLEV"),          // 354
    row(18, 23, 0, full, 0, 0, 21, no, 133, 505, E, "Symmetry", "RSHD", "SYM"),              // 355
    row(18, 18, tuneLow, tuneHigh, centre, 1, 22, no, 134, 506, E, "Tune", "RSHD", "TUNE"),  // 356
    row(18, 24, 0, full, 0, 0, 23, no, 135, 507, E, "Sweep Time", "RSHD", "SWT"),            // 357
    // Machine 19, RS Classic. Its second oscillator tunes wider than the first.
    row(19, 20, 0, full, 0, 0, 16, no, 128, 510, E, "Osc Balance", "RSCL", "BAL"),           // 358
    row(19, 19, 0, full, 0, 0, 17, no, 129, 511, E, "Decay Time", "RSCL", "DEC"),            // 359
    row(19, 18, tuneLow, tuneHigh, centre, 1, 18, no, 130, 512, E, "Tune Osc1", "RSCL", "TUN1"), // 360
    row(19, 21, 8192, 24576, centre, 1, 19, no, 131, 513, E, "Tune Osc2", "RSCL", "TUN2"),   // 361
    row(19, 17, 0, full, 0, 0, 20, no, 132, 514, E, "Overdrive", "RSCL", "OVR"),             // 362
    row(19, 24, 0, full, 0, 0, 21, no, 133, 515, E, "Tick Level", "RSCL", "TICK"),           // 363
    row(19, 23, 0, full, 0, 0, 22, no, 134, 516, E, "Noise Level", "RSCL", "NLEV"),          // 364
    row(19, 22, 0, full, 0, 0, 23, no, 135, 517, E, "Symmetry", "RSCL", "SYM"),              // 365
    // Machine 20, Dual VCO. The detune spans 16 semitones each way.
    row(20, 17, 0, full, 0, 0, 16, no, 128, 520, E, "Overdrive", "DUAL", "OVR"),             // 366
    row(20, 22, 0, full, 0, 0, 17, no, 129, 521, E, "Balance", "DUAL", "BAL"),               // 367
    row(20, 18, tuneLow, tuneHigh, centre, 1, 18, no, 130, 522, E, "Osc 1 Tune", "DUAL", "TUN1"), // 368
    row(20, 20, 12288, 20480, centre, 1, 19, no, 131, 523, E, "Osc 2 Detune", "DUAL", "DET2"), // 369
    row(20, 24, 0, 20224, 0, 0, 20, no, 132, 524, E, "Osc Config", "DUAL", "CONF"),          // 370
    row(20, 21, 0, full, 0, 0, 21, no, 133, 525, E, "Osc 2 Decay", "DUAL", "DEC2"),          // 371
    row(20, 23, 0, full, 0, 0, 22, no, 134, 526, E, "Bend", "DUAL", "BEND"),                 // 372
    row(20, 19, 0, full, 0, 0, 23, no, 135, 527, E, "Osc 1 Decay", "DUAL", "DEC1"),          // 373
    // Machine 21, CP Classic.
    row(21, 17, 0, full, 0, 0, 16, no, 128, 530, E, "Overdrive", "CPCL", "OVR"),             // 374
    row(21, 19, 0, full, 0, 0, 17, no, 129, 531, E, "Noise Decay", "CPCL", "NDEC"),          // 375
    row(21, 21, 0, full, 0, 0, 18, no, 130, 532, E, "Clap Rate", "CPCL", "RATE"),            // 376
    row(21, 20, 0, full, 0, 0, 19, no, 131, 533, E, "Clap Number", "CPCL", "NUM"),           // 377
    row(21, 18, 0, full, 0, 0, 20, no, 132, 534, E, "Noise Tone", "CPCL", "TONE"),           // 378
    row(21, 22, 0, full, 0, 0, 21, no, 133, 535, E, "Noise Level", "CPCL", "NLEV"),          // 379
    row(21, 23, 0, full, 0, 0, 22, no, 134, 536, E, "Random Claps", "CPCL", "RND"),          // 380
    row(21, 24, 0, full, 0, 0, 23, no, 135, 537, E, "Clap Decay", "CPCL", "DEC"),            // 381
    // Machine 22, CH Classic.
    row(22, 17, 0, full, 0, 0, 16, no, 128, 540, E, "Overdrive", "CHCL", "OVR"),             // 382
    row(22, 19, 0, full, 0, 0, 17, no, 129, 541, E, "Decay Time", "CHCL", "DEC"),            // 383
    row(22, 18, 0, full, centre, 0, 18, no, 130, 542, E, "Tune", "CHCL", "TUNE"),            // 384
    row(22, 20, 0, full, 0, 0, 19, no, 131, 543, E, "Noise Color", "CHCL", "COL"),           // 385
    // Machine 23, OH Classic.
    row(23, 17, 0, full, 0, 0, 16, no, 128, 550, E, "Overdrive", "OHCL", "OVR"),             // 386
    row(23, 19, 0, full, 0, 0, 17, no, 129, 551, E, "Decay Time", "OHCL", "DEC"),            // 387
    row(23, 18, 0, full, centre, 0, 18, no, 130, 552, E, "Tune", "OHCL", "TUNE"),            // 388
    row(23, 20, 0, full, 0, 0, 19, no, 131, 553, E, "Noise Color", "OHCL", "COL"),           // 389
    // Machine 24, CY Classic.
    row(24, 17, 0, full, 0, 0, 16, no, 128, 560, E, "Overdrive", "CYCL", "OVR"),             // 390
    row(24, 18, 0, full, centre, 0, 17, no, 129, 561, E, "Tune", "CYCL", "TUNE"),            // 391
    row(24, 19, 0, full, 0, 0, 18, no, 130, 562, E, "Decay", "CYCL", "DEC"),                 // 392
    row(24, 20, 0, full, 0, 0, 19, no, 131, 563, E, "Noise Color", "CYCL", "COL"),           // 393
    row(24, 21, 0, full, 0, 0, 20, no, 132, 564, E, "Tone", "CYCL", "TONE"),                 // 394
    // Machine 25, CB Classic.
    row(25, 17, 0, full, 0, 0, 16, no, 128, 570, E, "Overdrive", "CBCL", "OVR"),             // 395
    row(25, 19, 0, full, 0, 0, 17, no, 129, 571, E, "Decay Time", "CBCL", "DEC"),            // 396
    row(25, 18, 0, full, centre, 0, 18, no, 130, 572, E, "Tune", "CBCL", "TUNE"),            // 397
    row(25, 20, 0, full, 0, 0, 19, no, 131, 573, E, "Detune", "CBCL", "DET"),                // 398
    // Machine 26, CH Metallic; its colour has no controller and no modulation.
    row(26, 17, 0, full, 0, 0, 16, no, 128, 580, E, "Overdrive", "CHMT", "OVR"),             // 399
    row(26, 19, 0, full, 0, 0, 17, no, 129, 581, E, "Decay Time", "CHMT", "DEC"),            // 400
    row(26, 18, 0, full, centre, 0, 18, no, 130, 582, E, "Tune", "CHMT", "TUNE"),            // 401
    row(26, 20, 0, full, full, 0, no, no, no, 583, 0, "Color", "CHMT", "COL"),               // 402
    // Machine 27, OH Metallic.
    row(27, 17, 0, full, 0, 0, 16, no, 128, 590, E, "Overdrive", "OHMT", "OVR"),             // 403
    row(27, 19, 0, full, 0, 0, 17, no, 129, 591, E, "Decay Time", "OHMT", "DEC"),            // 404
    row(27, 18, 0, full, centre, 0, 18, no, 130, 592, E, "Tune", "OHMT", "TUNE"),            // 405
    row(27, 20, 0, full, full, 0, no, no, no, 593, 0, "Color", "OHMT", "COL"),               // 406
    // Machine 28, CY Metallic.
    row(28, 17, 0, full, 0, 0, 16, no, 128, 600, E, "Overdrive", "CYMT", "OVR"),             // 407
    row(28, 19, 0, full, 0, 0, 17, no, 129, 601, E, "Decay Time", "CYMT", "DEC"),            // 408
    row(28, 18, 0, full, centre, 0, 18, no, 130, 602, E, "Tune", "CYMT", "TUNE"),            // 409
    row(28, 20, 0, full, 0, 0, 19, no, 131, 603, E, "Tone", "CYMT", "TONE"),                 // 410
    row(28, 21, 0, full, 0, 0, 20, no, 132, 604, E, "Transient Decay", "CYMT", "TDEC"),      // 411
    row(28, 25, 0, full, full, 0, no, no, no, 605, 0, "Color", "CYMT", "COL"),               // 412
    // Machine 29, CB Metallic.
    row(29, 17, 0, full, 0, 0, 16, no, 128, 610, E, "Overdrive", "CBMT", "OVR"),             // 413
    row(29, 19, 0, full, 0, 0, 17, no, 129, 611, E, "Decay Time", "CBMT", "DEC"),            // 414
    row(29, 18, 0, full, centre, 0, 18, no, 130, 612, E, "Tune", "CBMT", "TUNE"),            // 415
    row(29, 20, 0, full, 0, 0, 19, no, 131, 613, E, "Detune", "CBMT", "DET"),                // 416
    // Machine 30, CY Ride: four cymbal types.
    row(30, 17, 0, full, 0, 0, 16, no, 128, 620, E, "Overdrive", "CYRD", "OVR"),             // 417
    row(30, 18, 0, full, centre, 0, 17, no, 129, 621, E, "Tune", "CYRD", "TUNE"),            // 418
    row(30, 19, 0, full, 0, 0, 18, no, 130, 622, E, "Tail Decay", "CYRD", "TAIL"),           // 419
    row(30, 21, 0, full, 0, 0, 19, no, 131, 623, E, "Hit Decay", "CYRD", "HDEC"),            // 420
    row(30, 20, 0, 768, 0, 0, 20, no, 132, 624, E, "Cymbal Type", "CYRD", "TYPE"),           // 421
    row(30, 22, 0, full, 0, 0, 21, no, 133, 625, E, "Hit", "CYRD", "HIT"),                   // 422
    row(30, 23, 0, full, 0, 0, 22, no, 134, 626, E, "Timbre", "CYRD", "TIMB"),               // 423
    row(30, 24, 0, full, 0, 0, 23, no, 135, 627, E, "Wash", "CYRD", "WASH"),                 // 424
    // Machine 31, HH Basic; its noise pair has no controller and no modulation.
    row(31, 17, 0, full, 0, 0, 16, no, 128, 630, E, "Overdrive", "HHBA", "OVR"),             // 425
    row(31, 19, 0, full, 0, 0, 17, no, 129, 631, E, "Decay Time", "HHBA", "DEC"),            // 426
    row(31, 18, 0, full, centre, 0, 18, no, 130, 632, E, "Tune", "HHBA", "TUNE"),            // 427
    row(31, 20, 0, full, 0, 0, 19, no, 131, 633, E, "Tone", "HHBA", "TONE"),                 // 428
    row(31, 21, 0, full, 0, 0, 20, no, 132, 634, E, "Transient Decay", "HHBA", "TDEC"),      // 429
    row(31, 22, 0, on, 0, 0, 21, no, 133, 635, E, "Osc Reset", "HHBA", "RST"),               // 430
    row(31, 23, 0, full, 0, 0, no, no, no, 636, 0, "Noise Level", "HHBA", "NLEV"),           // 431
    row(31, 24, 0, full, 0, 0, no, no, no, 637, 0, "Noise Decay", "HHBA", "NDEC"),           // 432
    // Machine 32, Noisegen.
    row(32, 18, 0, full, 0, 0, 16, no, 128, 640, E, "LP Freq", "NOIS", "LPF"),               // 433
    row(32, 21, 0, full, 0, 0, 17, no, 129, 641, E, "LP Reso", "NOIS", "RESO"),              // 434
    row(32, 20, 0, full, 0, 0, 18, no, 130, 642, E, "HP Freq", "NOIS", "HPF"),               // 435
    row(32, 22, 0, full, 0, 0, 19, no, 131, 643, E, "Attack", "NOIS", "ATK"),                // 436
    row(32, 23, 0, full, 0, 0, 20, no, 132, 644, E, "Sweep Time", "NOIS", "SWT"),            // 437
    row(32, 24, 0, full, 0, 0, 21, no, 133, 645, E, "Sweep Depth", "NOIS", "SWD"),           // 438
    row(32, 19, 0, full, 0, 0, 22, no, 134, 646, E, "Decay", "NOIS", "DEC"),                 // 439
    row(32, 17, 0, full, 0, 0, 23, no, 135, 647, E, "Level", "NOIS", "LEV"),                 // 440
    // Machine 33, Impulse; four of its parameters have no controller and no modulation.
    row(33, 18, 0, full, 0, 0, 16, no, 128, 650, E, "Attack Time", "PULS", "ATK"),           // 441
    row(33, 20, 0, full, 0, 0, no, no, no, 651, 0, "Hold Time", "PULS", "HOLD"),             // 442
    row(33, 21, 0, full, 0, 0, no, no, no, 652, 0, "Decay Shape", "PULS", "SHAP"),           // 443
    row(33, 19, 0, full, 0, 0, 19, no, 131, 653, E, "Decay Time", "PULS", "DEC"),            // 444
    row(33, 22, 0, full, 0, 0, no, no, no, 654, 0, "Repeat Time", "PULS", "RTIM"),           // 445
    row(33, 23, 0, full, 0, 0, no, no, no, 655, 0, "Repeat Count", "PULS", "RCNT"),          // 446
    row(33, 24, 0, on, 0, 0, 22, no, 134, 656, E, "Polarity", "PULS", "POL"),                // 447
    row(33, 17, 0, full, 0, 0, 23, no, 135, 657, E, "Level", "PULS", "LEV"),                 // 448
    // Machine 39, SY Raw. Oscillator 1 has six waveforms, each with and without reset.
    row(39, 17, 0, full, 0, 0, 16, no, 128, 660, E, "Overdrive", "SYRA", "OVR"),             // 449
    row(39, 19, 0, full, 0, 0, 17, no, 129, 661, E, "Decay", "SYRA", "DEC"),                 // 450
    row(39, 21, 0, full, 0, 0, 18, no, 130, 662, E, "Noise Level", "SYRA", "NLEV"),          // 451
    row(39, 18, tuneLow, tuneHigh, centre, 1, 19, no, 131, 663, E, "Tune", "SYRA", "TUNE"),  // 452
    row(39, 20, tuneLow, tuneHigh, centre, 0, 20, no, 132, 664, E, "Osc 2 Detune", "SYRA", "DET2"), // 453
    row(39, 22, 0, 2816, 0, 0, 21, no, 133, 665, E, "Waveform 1", "SYRA", "WAV1"),           // 454
    row(39, 23, 0, 1536, 0, 0, 22, no, 134, 666, E, "Waveform 2", "SYRA", "WAV2"),           // 455
    row(39, 24, 0, full, 0, 0, 23, no, 135, 667, E, "Osc 2 Level", "SYRA", "LEV2"),          // 456
    // Euclidean sequencer settings.
    row(61, 14, 0, full, 0, 0, no, no, no, 668, 0, "Pulse Gen 1", "Euclidean", "PLS1"),      // 457
    row(61, 15, 0, full, 0, 0, no, no, no, 669, 0, "Pulse Gen 2", "Euclidean", "PLS2"),      // 458
    row(61, 16, 0, on, 0, 0, no, no, no, 670, 0, "Euclidean Mode", "Euclidean", "EUCL"),     // 459
    row(61, 17, 0, full, 0, 0, no, no, no, 671, 0, "Rotation Gen 1", "Euclidean", "ROT1"),   // 460
    row(61, 18, 0, full, 0, 0, no, no, no, 672, 0, "Rotation Gen 2", "Euclidean", "ROT2"),   // 461
    row(61, 19, 0, full, 0, 0, no, no, no, 673, 0, "Track Rotation", "Euclidean", "TROT"),   // 462
    row(61, 20, 0, full, 0, 0, no, no, no, 674, 0, "Bool Operator", "Euclidean", "BOOL"),    // 463
    row(61, 21, 512, 16384, 4096, 0, no, no, no, 0, 0, "Track Length", "Euclidean", "TLEN"), // 464
    // Machine 40, SY Chip. The chord offsets are bipolar, the centre meaning off.
    row(40, 18, tuneLow, tuneHigh, centre, 1, 16, no, 128, 680, E, "Tune", "SCHP", "TUNE"),  // 465
    row(40, 23, 0, full, 0, 0, 17, no, 129, 681, E, "Waveform", "SCHP", "WAVE"),             // 466
    row(40, 24, 0, 16896, 0, 0, 18, no, 130, 682, E, "Speed", "SCHP", "SPD"),                // 467
    row(40, 19, 0, full, 0, 0, 19, no, 131, 683, E, "Decay", "SCHP", "DEC"),                 // 468
    row(40, 20, tuneLow, tuneHigh, centre, 0, 20, no, 132, 684, E, "Offset2", "SCHP", "OFS2"), // 469
    row(40, 21, tuneLow, tuneHigh, centre, 0, 21, no, 133, 685, E, "Offset3", "SCHP", "OFS3"), // 470
    row(40, 22, tuneLow, tuneHigh, centre, 0, 22, no, 134, 686, E, "Offset4", "SCHP", "OFS4"), // 471
    row(40, 17, 0, full, 0, 0, 23, no, 135, 687, E, "Overdrive", "SCHP", "OVR"),             // 472
    // Machine 41, BD Acoustic: six waveforms, each with and without reset.
    row(41, 18, tuneLow, tuneHigh, centre, 1, 16, no, 128, 690, E, "Tune", "BD AC", "TUNE"), // 473
    row(41, 17, 0, full, 0, 0, 17, no, 129, 691, E, "Overdrive", "BD AC", "OVR"),            // 474
    row(41, 20, 0, full, 0, 0, 18, no, 130, 692, E, "Hold Time", "BD AC", "HOLD"),           // 475
    row(41, 19, 0, full, 0, 0, 19, no, 131, 693, E, "Decay Time", "BD AC", "DEC"),           // 476
    row(41, 24, 0, full, 0, 0, 20, no, 132, 694, E, "Impact", "BD AC", "IMP"),               // 477
    row(41, 23, 0, 2816, 0, 0, 21, no, 133, 695, E, "Waveform", "BD AC", "WAVE"),            // 478
    row(41, 22, 0, full, 0, 0, 22, no, 134, 696, E, "Sweep Depth", "BD AC", "SWD"),          // 479
    row(41, 21, 0, full, 0, 0, 23, no, 135, 697, E, "Sweep Time", "BD AC", "SWT"),           // 480
    // Machine 42, SD Acoustic.
    row(42, 18, tuneLow, tuneHigh, centre, 1, 16, no, 128, 710, E, "Tune", "SD AC", "TUNE"), // 481
    row(42, 17, 0, full, 0, 0, 17, no, 129, 711, E, "Overdrive", "SD AC", "OVR"),            // 482
    row(42, 19, 0, full, 0, 0, 18, no, 130, 712, E, "Body Decay", "SD AC", "BDEC"),          // 483
    row(42, 20, 0, full, 0, 0, 19, no, 131, 713, E, "Noise Decay", "SD AC", "NDEC"),         // 484
    row(42, 22, 0, full, 0, 0, 20, no, 132, 714, E, "Hold Time", "SD AC", "HOLD"),           // 485
    row(42, 21, 0, full, 0, 0, 21, no, 133, 715, E, "Noise Level", "SD AC", "NLEV"),         // 486
    row(42, 24, 0, full, 0, 0, 22, no, 134, 716, E, "Impact", "SD AC", "IMP"),               // 487
    row(42, 23, 0, full, 0, 0, 23, no, 135, 717, E, "Sweep Depth", "SD AC", "SWD"),          // 488
    // Machine 43, HH Lab: six oscillator frequencies in fine steps.
    row(43, 17, 0, full, 0, 0, 16, no, 128, 720, E, "Overdrive", "HLAB", "OVR"),             // 489
    row(43, 18, 0, full, 0, 1, 17, no, 129, 721, E, "Osc1 Freq", "HLAB", "OSC1"),            // 490
    row(43, 19, 0, full, 0, 0, 18, no, 130, 722, E, "Decay Time", "HLAB", "DEC"),            // 491
    row(43, 20, 0, full, 0, 1, 19, no, 131, 723, E, "Osc2 Freq", "HLAB", "OSC2"),            // 492
    row(43, 21, 0, full, 0, 1, 20, no, 132, 724, E, "Osc3 Freq", "HLAB", "OSC3"),            // 493
    row(43, 22, 0, full, 0, 1, 21, no, 133, 725, E, "Osc4 Freq", "HLAB", "OSC4"),            // 494
    row(43, 23, 0, full, 0, 1, 22, no, 134, 726, E, "Osc5 Freq", "HLAB", "OSC5"),            // 495
    row(43, 24, 0, full, 0, 1, 23, no, 135, 727, E, "Osc6 Freq", "HLAB", "OSC6"),            // 496
    // Machine 44, SP Twinshot.
    row(44, 18, tuneLow, tuneHigh, centre, 1, 16, no, 128, 728, E, "Tune 1", "SAMP", "TUN1"), // 497
    row(44, 19, 0, full, 0, 0, 17, no, 129, 729, E, "Sample 1", "SAMP", "SMP1"),             // 498
    row(44, 20, 0, full, 0, 0, 18, no, 130, 730, E, "Filter 1", "SAMP", "FLT1"),             // 499
    row(44, 21, 0, full, 0, 0, 19, no, 131, 731, E, "Mix", "SAMP", "MIX"),                   // 500
    row(44, 22, tuneLow, tuneHigh, centre, 1, 20, no, 132, 732, E, "Tune 2", "SAMP", "TUN2"), // 501
    row(44, 23, 0, full, 0, 0, 21, no, 133, 733, E, "Sample 2", "SAMP", "SMP2"),             // 502
    row(44, 26, 0, full, 0, 0, 22, no, 134, 734, E, "Overdrive", "SAMP", "OVR"),             // 503
    row(44, 25, 0, full, full, 0, 23, no, 135, 735, E, "Decay 1", "SAMP", "DEC1"),           // 504
}};
} // namespace

// Always gives a usable entry, so callers need no null check: an id outside the table yields row
// 0, the "Error" row, whose range and default are all 0. That fits the maps, where 0 stands for no
// parameter, so a failed slot or device lookup passed on to this function reaches the same row.
// Nothing is printed for a bad id; a caller that must tell the cases apart has to check the id
// itself. The reference points into static storage and stays valid for the whole program.
const ParameterTableEntry& getParameterTableEntry(int logicalId)
{
    // Folds both range checks into one: a negative id wraps to a value far above the table size,
    // so the single comparison below rejects it too.
    const auto index = static_cast<unsigned>(logicalId);
    // The last valid index is 504; 505 already selects row 0.
    return kTable[index < kTable.size() ? index : 0];
}

// A view of the table itself, not a copy, valid for the whole program. The row count is part of
// the return type, so it can't drift from the array's size without a compile error. Entries do not
// store their logical id, so a loop that needs it must count positions, as fillParameterMaps() and
// deviceIdToLogicalId() do; filtering or sorting a copy loses the ids.
std::span<const ParameterTableEntry, kParameterTableSize> parameterTable()
{
    // The array converts implicitly to a span of the same fixed extent, which only stores a
    // pointer to the first row.
    return kTable;
}
} // namespace linqora::pembrak
