/*
 * Holds the unit's parameters as one compile-time table and derives two look-ups from it. A row
 * number is a position in kTable, so moving a row changes what the number names.
 * getLogicalParamIdFromLqId turns a wire number into a row, and getLogicalSoundWord turns a sound
 * group index into a row with its identifier and default. Both build their array on the first call
 * and only read it afterwards. Controller numbers are packed by cc and msb and unpacked by
 * ParameterDescription's two getters. Row 0 stands for anything that has no match.
 */
#include "models/brennic/model/data/ParameterTable.h"

#include "foundation/ReportPrint.h"
#include "foundation/VostrelLogger.h"
#include "models/brennic/model/data/ParameterIdentifiers.h"

#include <array>
#include <vector>

namespace linqora::brennic
{
namespace
{
// Being negative, it fails the lower bound tests made before a group index, device number or
// controller is used as an index, so a row without one does not land in slot 0. In the controllers
// column it stands for the whole packed word, not for one half; a row with a single controller
// uses msb instead.
constexpr int no = -1; // no group index, device number or controllers

// Both controllers of a 14-bit pair; one controller in the MSB half.
constexpr std::int32_t cc(int msbNumber, int lsbNumber)
{
    // The LSB number takes the upper 16 bits and the MSB number the lower 16. cc(16, 48) gives 48
    // * 65536 + 16 = 3145744, from which msbController reads 16 and lsbController 48. Both numbers
    // go through unsigned so that the shift and the OR work on plain bit patterns, even where the
    // upper half sets the top bit of the word. Neither number is range checked: an MSB number
    // above 65535 would spill into the LSB half.
    return static_cast<std::int32_t>((static_cast<std::uint32_t>(lsbNumber) << 16) |
                                     static_cast<std::uint32_t>(msbNumber));
}
// Packs a controller that has no LSB partner. The marker in the upper half is what lets
// lsbController answer -1; an ordinary number left there would be entered in the controller map as
// a second controller of the row.
constexpr std::int32_t msb(int number)
{
    return cc(number, kNoControllerHalf);
}

// The empty entries' short name: three middle dots, one byte each.
constexpr const char* dots = "\xB7\xB7\xB7";

// group, index, min, max, default, hi-res, controllers, device no., wire no.,
// flags, name, section, short, section short
constexpr std::array<ParameterDescription, kParameterTableSize> kTable{{
    /* 0 */ {2, no, 0, 0, 0, 0, no, no, 0, 0x0, "Invalid parameter", "", "ERR", ""},
    /* 1 */ {3, 0, 0, 32512, 0, 0, msb(3), 0, 10, 0x0, "Performance A", "", "A", "PERF"},
    /* 2 */ {3, 1, 0, 32512, 0, 0, msb(4), 1, 11, 0x0, "Performance B", "", "B", "PERF"},
    /* 3 */ {3, 2, 0, 32512, 0, 0, msb(8), 2, 12, 0x0, "Performance C", "", "C", "PERF"},
    /* 4 */ {3, 3, 0, 32512, 0, 0, msb(9), 3, 13, 0x0, "Performance D", "", "D", "PERF"},
    /* 5 */ {3, 4, 0, 32512, 0, 0, msb(11), 4, 14, 0x0, "Performance E", "", "E", "PERF"},
    /* 6 */ {3, 5, 0, 32512, 0, 0, msb(64), 5, 15, 0x0, "Performance F", "", "F", "PERF"},
    /* 7 */ {3, 6, 0, 32512, 0, 0, msb(65), 6, 16, 0x0, "Performance G", "", "G", "PERF"},
    /* 8 */ {3, 7, 0, 32512, 0, 0, msb(66), 7, 17, 0x0, "Performance H", "", "H", "PERF"},
    /* 9 */ {3, 8, 0, 32512, 0, 0, msb(67), 8, 18, 0x0, "Performance I", "", "I", "PERF"},
    /* 10 */ {3, 9, 0, 32512, 0, 0, msb(68), 9, 19, 0x0, "Performance J", "", "J", "PERF"},
    /* 11 */ {0, 0, 0, 1792, 0, 0, no, no, 20, 0x0, "Mode", "", "MOD", "ARP"},
    /* 12 */ {0, 1, 0, 24320, 1280, 0, no, no, 21, 0x0, "Speed", "", "SPD", "ARP"},
    /* 13 */ {0, 2, 0, 1792, 512, 0, no, no, 22, 0x0, "Octave Range", "", "RNG", "ARP"},
    /* 14 */ {0, 3, 0, 32512, 3584, 0, no, no, 23, 0x0, "Note Length", "", "LEN", "ARP"},
    /* 15 */ {0, 4, 0, 256, 0, 0, no, no, 24, 0x0, "Legato", "", "LEG", "ARP"},
    /* 16 */ {0, 5, 0, 32512, 16384, 0, no, no, 25, 0x0, "Note 2", "", "NO2", "ARP"},
    /* 17 */ {0, 6, 0, 32512, 16384, 0, no, no, 26, 0x0, "Note 3", "", "NO3", "ARP"},
    /* 18 */ {0, 7, 0, 32512, 16384, 0, no, no, 27, 0x0, "Note 4", "", "NO4", "ARP"},
    /* 19 */ {6, 0, 0, 32512, 12288, 0, no, no, 30, 0x0, "Main Note", "", "NOT", "NOTE"},
    /* 20 */ {6, 1, 256, 32512, 25600, 0, no, no, 31, 0x0, "Velocity", "", "VEL", "NOTE"},
    /* 21 */ {6, 2, 0, 32512, 3584, 0, no, no, 32, 0x0, "Note Length", "", "LEN", "NOTE"},
    /* 22 */ {6, 3, 10496, 22272, 16384, 0, no, no, 33, 0x0, "Micro Timing", "", "uTM", "NOTE"},
    /* 23 */ {6, 4, 0, 32512, 0, 0, no, no, 34, 0x0, "Global Quantize", "", "GLQ", "NOTE"},
    /* 24 */ {6, 5, 0, 256, 0, 0, no, no, 35, 0x0, "EnvF Retrig", "", "ENV", "NOTE"},
    /* 25 */ {6, 6, 0, 256, 0, 0, no, no, 36, 0x0, "Env2 Retrig", "", "ENV", "NOTE"},
    /* 26 */ {6, 7, 0, 256, 0, 0, no, no, 37, 0x0, "LFO 1 Retrig", "", "LFO", "NOTE"},
    /* 27 */ {6, 8, 0, 256, 0, 0, no, no, 38, 0x0, "LFO 2 Retrig", "", "LFO", "NOTE"},
    /* 28 */ {6, 9, 0, 16384, 0, 0, no, no, 39, 0x0, "Trig Condition", "", "TRC", "NOTE"},
    /* 29 */ {6, 10, 0, 25600, 25600, 0, no, no, 0, 0x0, "Probability", "", "PRB", "NOTE"},
    /* 30 */ {4, no, 0, 32512, 25600, 0, msb(95), 228, 40, 0x0, "Level", "", "LEV", "TRACK"},
    /* 31 */ {4, no, 0, 256, 0, 0, msb(94), 229, 41, 0x0, "Track Mute", "", "MUT", "TRACK"},
    /* 32 */ {4, no, 0, 32766, 16384, 1, no, no, 42, 0x0, "Pitch Bend", "", "PB", "TRACK"},
    /* 33 */ {4, no, 0, 32766, 0, 1, cc(1, 33), no, 43, 0x0, "Modulation Wheel", "", "MW", "TRACK"},
    /* 34 */ {4, no, 0, 32766, 0, 1, cc(2, 34), no, 44, 0x0, "Breath Controller", "", "BC", "TRACK"},
    /* 35 */ {4, no, 0, 32766, 0, 1, no, no, 45, 0x0, "Aftertouch", "", "AT", "TRACK"},
    /* 36 */ {2, no, 0, 1280, 0, 0, no, no, 46, 0x0, "Active Track", "", "ERR", ""},
    // The sound (synth track) parameters.
    /* 37 */ {1, 96, 0, 32512, 0, 0, no, no, 50, 0x3E00, "None", "", dots, "META"},
    /* 38 */ {1, 18, 16384, 16384, 16384, 1, no, no, 55, 0x3E00, "Pitch Mod", "Osc1", "PM1", "OSC1"},
    /* 39 */ {1, 97, 16384, 16384, 16384, 1, no, no, 56, 0x3E00, "Freq Mod", "Osc1", "FM1", "OSC1"},
    /* 40 */ {1, 0, 128, 32638, 16384, 1, cc(16, 48), 128, 57, 0x0, "Coarse Tune", "Osc1", "TUN", "OSC1"},
    /* 41 */ {1, 0, 128, 32638, 16384, 1, cc(16, 48), 128, 58, 0x0, "Fine Tune", "Osc1", "FIN", "OSC1"},
    /* 42 */ {1, 2, 0, 32512, 16384, 0, no, 130, 59, 0x3E00, "Linear Detune", "Osc1", "DET", "OSC1"},
    /* 43 */ {1, 4, 0, 256, 256, 0, no, 131, 60, 0x3E00, "Keytrack", "Osc1", "TRK", "OSC1"},
    /* 44 */ {1, 6, 0, 32512, 25600, 0, msb(69), 132, 61, 0x3E00, "Level", "Osc1", "LEV", "OSC1"},
    /* 45 */ {1, 8, 0, 1792, 0, 0, msb(70), 133, 62, 0x3E00, "Waveform", "Osc1", "WAV", "OSC1"},
    /* 46 */ {1, 10, 0, 1024, 0, 0, msb(71), 134, 63, 0x3E00, "Sub Oscillator", "Osc1", "SUB", "OSC1"},
    /* 47 */ {1, 12, 0, 32512, 16384, 0, msb(72), 135, 64, 0x3E00, "Pulsewidth", "Osc1", "PW", "OSC1"},
    /* 48 */ {1, 14, 0, 32512, 2560, 0, msb(73), 136, 65, 0x3E00, "PWM Speed", "Osc1", "SPD", "OSC1"},
    /* 49 */ {1, 16, 0, 32512, 0, 0, msb(74), 137, 66, 0x3E00, "PWM Depth", "Osc1", "PWM", "OSC1"},
    /* 50 */ {1, 24, 0, 256, 0, 0, no, 158, 67, 0x3E00, "Osc1 AM", "", "AM1", "OSC1"},
    /* 51 */ {1, 19, 16384, 16384, 16384, 1, no, no, 70, 0x3E00, "Pitch Mod", "Osc2", "PM2", "OSC2"},
    /* 52 */ {1, 98, 16384, 16384, 16384, 1, no, no, 71, 0x3E00, "Freq Mod", "Osc2", "FM2", "OSC2"},
    /* 53 */ {1, 1, 128, 32638, 16384, 1, cc(17, 49), 148, 72, 0x0, "Coarse Tune", "Osc2", "TUN", "OSC2"},
    /* 54 */ {1, 1, 128, 32638, 16384, 1, cc(17, 49), 148, 73, 0x0, "Fine Tune", "Osc2", "FIN", "OSC2"},
    /* 55 */ {1, 3, 0, 32512, 16384, 0, no, 150, 74, 0x3E00, "Linear Detune", "Osc2", "DET", "OSC2"},
    /* 56 */ {1, 5, 0, 256, 256, 0, no, 151, 75, 0x3E00, "Keytrack", "Osc2", "TRK", "OSC2"},
    /* 57 */ {1, 7, 0, 32512, 0, 0, msb(78), 152, 76, 0x3E00, "Level", "Osc2", "LEV", "OSC2"},
    /* 58 */ {1, 9, 0, 1792, 0, 0, msb(79), 153, 77, 0x3E00, "Waveform", "Osc2", "WAV", "OSC2"},
    /* 59 */ {1, 11, 0, 1024, 0, 0, msb(80), 154, 78, 0x3E00, "Sub Oscillator", "Osc2", "SUB", "OSC2"},
    /* 60 */ {1, 13, 0, 32512, 16384, 0, msb(81), 155, 79, 0x3E00, "Pulsewidth", "Osc2", "PW", "OSC2"},
    /* 61 */ {1, 15, 0, 32512, 9472, 0, msb(82), 156, 80, 0x3E00, "PWM Speed", "Osc2", "SPD", "OSC2"},
    /* 62 */ {1, 17, 0, 32512, 0, 0, msb(83), 157, 81, 0x3E00, "PWM Depth", "Osc2", "PWM", "OSC2"},
    /* 63 */ {1, 25, 0, 256, 0, 0, no, 163, 82, 0x3E00, "Osc2 AM", "", "AM2", "OSC2"},
    /* 64 */ {1, 20, 16384, 16384, 16384, 1, no, no, 85, 0x3E00, "Pitch Mod", "Osc1+2", "PMX", "OSCX"},
    /* 65 */ {1, 99, 16384, 16384, 16384, 1, no, no, 86, 0x3E00, "Freq Mod", "Osc1+2", "FMX", "OSCX"},
    /* 66 */ {1, 26, 0, 768, 0, 0, no, 159, 87, 0x3E00, "Sync Mode", "Osc1+2", "SMD", "OSCX"},
    /* 67 */ {1, 27, 0, 32512, 32512, 0, msb(84), 160, 88, 0x3E00, "Sync Amount", "Osc1+2", "SNC", "OSCX"},
    /* 68 */ {1, 28, 0, 32512, 16384, 0, msb(85), 161, 89, 0x3E00, "Bend Depth", "Osc1+2", "BND", "OSCX"},
    /* 69 */ {1, 29, 0, 32512, 8192, 0, msb(5), 162, 90, 0x3E00, "Note Slide Time", "Osc1+2", "SLI", "OSCX"},
    /* 70 */ {1, 30, 0, 256, 0, 0, no, 164, 91, 0x0, "Osc Retrig", "", "TRG", "OSCX"},
    /* 71 */ {1, 31, 0, 32512, 16384, 0, no, 165, 92, 0x3E00, "Vibrato Fade", "Osc1+2", "FAD", "OSCX"},
    /* 72 */ {1, 32, 0, 32512, 8192, 0, msb(87), 166, 93, 0x3E00, "Vibrato Speed", "Osc1+2", "SPD", "OSCX"},
    /* 73 */ {1, 33, 0, 32512, 0, 0, msb(88), 167, 94, 0x3E00, "Vibrato Depth", "Osc1+2", "VIB", "OSCX"},
    /* 74 */ {1, 21, 0, 32512, 0, 0, msb(75), 138, 100, 0x3E00, "Noise S&H", "", "SNH", "NOISE"},
    /* 75 */ {1, 100, 0, 32512, 16384, 0, no, 139, 101, 0x3E00, "Noise Color", "", "COL", "NOISE"},
    /* 76 */ {1, 22, 0, 32512, 16384, 0, msb(76), 140, 102, 0x3E00, "Noise Fade", "", "FAD", "NOISE"},
    /* 77 */ {1, 23, 0, 32512, 0, 0, msb(77), 142, 103, 0x3E00, "Noise Level", "", "LEV", "NOISE"},
    /* 78 */ {1, 34, 0, 32766, 32512, 1, cc(18, 50), 168, 110, 0x3E00, "F1 Frequency", "", "FRQ", "FILT"},
    /* 79 */ {1, 35, 0, 32512, 5120, 0, msb(89), 169, 111, 0x3E00, "F1 Resonance", "", "RES", "FILT"},
    /* 80 */ {1, 37, 0, 32512, 16384, 0, no, 171, 112, 0x0, "F1 Keytrack", "", "TRK", "FILT"},
    /* 81 */ {1, 38, 0, 32512, 16384, 0, msb(102), 172, 113, 0x3E00, "F1 EnvF.Depth", "", "DEP", "FILT"},
    /* 82 */ {1, 36, 0, 32512, 16384, 0, msb(86), 170, 114, 0x3E00, "F1 Overdrive", "", "OVR", "FILT"},
    /* 83 */ {1, 39, 0, 32766, 0, 1, cc(19, 51), 173, 115, 0x3E00, "F2 Frequency", "", "FRQ", "FILT"},
    /* 84 */ {1, 40, 0, 32512, 3072, 0, msb(90), 174, 116, 0x3E00, "F2 Resonance", "", "RES", "FILT"},
    /* 85 */ {1, 42, 0, 32512, 16384, 0, no, 176, 117, 0x0, "F2 Keytrack", "", "TRK", "FILT"},
    /* 86 */ {1, 43, 0, 32512, 16384, 0, msb(103), 177, 118, 0x3E00, "F2 EnvF.Depth", "", "DEP", "FILT"},
    /* 87 */ {1, 41, 0, 1536, 1024, 0, no, 175, 119, 0x0, "F2 Type", "", "TYP", "FILT"},
    /* 88 */ {1, 44, 16384, 16384, 16384, 1, no, no, 120, 0x3E00, "F1+F2 Freq.", "", "F12", "FILT"},
    /* 89 */ {1, 53, 0, 32512, 0, 0, msb(104), 178, 125, 0x3E00, "EnvA Attack", "", "ATK", "AMP"},
    /* 90 */ {1, 56, 0, 32512, 16384, 0, msb(105), 179, 126, 0x3E00, "EnvA Decay", "", "DEC", "AMP"},
    /* 91 */ {1, 59, 0, 32512, 25600, 0, msb(106), 180, 127, 0x3E00, "EnvA Sustain", "", "SUS", "AMP"},
    /* 92 */ {1, 62, 0, 32512, 2048, 0, msb(107), 181, 128, 0x3E00, "EnvA Release", "", "REL", "AMP"},
    /* 93 */ {1, 65, 0, 2816, 512, 0, no, 182, 129, 0x3E00, "EnvA Shape", "", "SHP", "AMP"},
    /* 94 */ {1, 45, 0, 32512, 0, 0, msb(91), 183, 130, 0x3E00, "Chorus Send", "", "CHO", "AMP"},
    /* 95 */ {1, 46, 0, 32512, 0, 0, msb(92), 184, 131, 0x3E00, "Delay Send", "", "DEL", "AMP"},
    /* 96 */ {1, 47, 0, 32512, 0, 0, msb(93), 185, 132, 0x3E00, "Reverb Send", "", "REV", "AMP"},
    /* 97 */ {1, 48, 0, 32512, 16384, 0, msb(10), 186, 133, 0x3E00, "Pan", "", "PAN", "AMP"},
    /* 98 */ {1, 49, 0, 32512, 25600, 0, msb(7), 187, 134, 0x3E00, "Volume", "", "VOL", "AMP"},
    /* 99 */ {1, 50, 0, 32512, 8192, 0, no, no, 135, 0x3E00, "Accent Level", "", "ACC", "AMP"},
    /* 100 */ {1, 51, 0, 32512, 0, 0, msb(108), 188, 140, 0x1E00, "Attack", "EnvF", "ATK", "ENVF"},
    /* 101 */ {1, 54, 0, 32512, 16384, 0, msb(109), 189, 141, 0x1E00, "Decay", "EnvF", "DEC", "ENVF"},
    /* 102 */ {1, 57, 0, 32512, 16384, 0, msb(110), 190, 142, 0x1E00, "Sustain", "EnvF", "SUS", "ENVF"},
    /* 103 */ {1, 60, 0, 32512, 2048, 0, msb(111), 191, 143, 0x1E00, "Release", "EnvF", "REL", "ENVF"},
    /* 104 */ {1, 63, 0, 2816, 512, 0, no, 192, 144, 0x1E00, "Shape", "EnvF", "SHP", "ENVF"},
    /* 105 */ {1, 66, 0, 32512, 0, 0, no, 193, 145, 0x0, "GateLen", "EnvF", "LEN", "ENVF"},
    /* 106 */ {1, 68, 0, 32512, 3072, 0, no, 194, 146, 0x4000, "Dest A", "EnvF", "DST", "ENVF"},
    /* 107 */ {1, 72, 0, 32766, 16384, 1, cc(20, 52), 195, 147, 0x1E00, "Depth A", "EnvF", "DEP", "ENVF"},
    /* 108 */ {1, 69, 0, 32512, 3328, 0, no, 196, 148, 0x4000, "Dest B", "EnvF", "DST", "ENVF"},
    /* 109 */ {1, 73, 0, 32766, 16384, 1, cc(21, 53), 197, 149, 0x1E00, "Depth B", "EnvF", "DEP", "ENVF"},
    /* 110 */ {1, 52, 0, 32512, 0, 0, msb(112), 198, 150, 0x600, "Attack", "Env2", "ATK", "ENV2"},
    /* 111 */ {1, 55, 0, 32512, 16384, 0, msb(113), 199, 151, 0x600, "Decay", "Env2", "DEC", "ENV2"},
    /* 112 */ {1, 58, 0, 32512, 16384, 0, msb(114), 200, 152, 0x600, "Sustain", "Env2", "SUS", "ENV2"},
    /* 113 */ {1, 61, 0, 32512, 2048, 0, msb(115), 201, 153, 0x600, "Release", "Env2", "REL", "ENV2"},
    /* 114 */ {1, 64, 0, 2816, 512, 0, no, 202, 154, 0x600, "Shape", "Env2", "SHP", "ENV2"},
    /* 115 */ {1, 67, 0, 32512, 0, 0, no, 203, 155, 0x0, "GateLen", "Env2", "LEN", "ENV2"},
    /* 116 */ {1, 70, 0, 32512, 5120, 0, no, 204, 156, 0x8000, "Dest A", "Env2", "DST", "ENV2"},
    /* 117 */ {1, 74, 0, 32766, 16384, 1, cc(22, 54), 205, 157, 0x600, "Depth A", "Env2", "DEP", "ENV2"},
    /* 118 */ {1, 71, 0, 32512, 19456, 0, no, 206, 158, 0x8000, "Dest B", "Env2", "DST", "ENV2"},
    /* 119 */ {1, 75, 0, 32766, 16384, 1, cc(23, 55), 207, 159, 0x600, "Depth B", "Env2", "DEP", "ENV2"},
    /* 120 */ {1, 76, 0, 32512, 28672, 0, msb(116), 208, 160, 0xE00, "Speed", "LFO1", "SPD", "LFO1"},
    /* 121 */ {1, 78, 0, 8960, 1024, 0, msb(117), 209, 161, 0xE00, "Multiplier", "LFO1", "MUL", "LFO1"},
    /* 122 */ {1, 80, 0, 32512, 16384, 0, no, 210, 162, 0xE00, "Fade In/Out", "LFO1", "FAD", "LFO1"},
    /* 123 */ {1, 82, 0, 32512, 0, 0, no, 211, 163, 0xE00, "Start Phase", "LFO1", "SPH", "LFO1"},
    /* 124 */ {1, 84, 0, 1024, 0, 0, no, 212, 164, 0x0, "Trig Mode", "LFO1", "MOD", "LFO1"},
    /* 125 */ {1, 86, 0, 1536, 0, 0, no, 213, 165, 0x0, "Waveform", "LFO1", "WAV", "LFO1"},
    /* 126 */ {1, 88, 0, 32512, 8704, 0, no, 214, 166, 0x10000, "Dest A", "LFO1", "DST", "LFO1"},
    /* 127 */ {1, 92, 0, 32766, 16384, 1, cc(24, 56), 215, 167, 0xE00, "Depth A", "LFO1", "DEP", "LFO1"},
    /* 128 */ {1, 89, 0, 32512, 9984, 0, no, 216, 168, 0x10000, "Dest B", "LFO1", "DST", "LFO1"},
    /* 129 */ {1, 93, 0, 32766, 16384, 1, cc(25, 57), 217, 169, 0xE00, "Depth B", "LFO1", "DEP", "LFO1"},
    /* 130 */ {1, 77, 0, 32512, 24576, 0, msb(118), 218, 170, 0x200, "Speed", "LFO2", "SPD", "LFO2"},
    /* 131 */ {1, 79, 0, 8960, 1024, 0, msb(119), 219, 171, 0x200, "Multiplier", "LFO2", "MUL", "LFO2"},
    /* 132 */ {1, 81, 0, 32512, 16384, 0, no, 220, 172, 0x200, "Fade In/Out", "LFO2", "FAD", "LFO2"},
    /* 133 */ {1, 83, 0, 32512, 0, 0, no, 221, 173, 0x200, "Start Phase", "LFO2", "SPH", "LFO2"},
    /* 134 */ {1, 85, 0, 1024, 0, 0, no, 222, 174, 0x0, "Trig Mode", "LFO2", "MOD", "LFO2"},
    /* 135 */ {1, 87, 0, 1536, 0, 0, no, 223, 175, 0x0, "Waveform", "LFO2", "WAV", "LFO2"},
    /* 136 */ {1, 90, 0, 32512, 12544, 0, no, 224, 176, 0x20000, "Dest A", "LFO2", "DST", "LFO2"},
    /* 137 */ {1, 94, 0, 32766, 16384, 1, cc(26, 58), 225, 177, 0x200, "Depth A", "LFO2", "DEP", "LFO2"},
    /* 138 */ {1, 91, 0, 32512, 12288, 0, no, 226, 178, 0x20000, "Dest B", "LFO2", "DST", "LFO2"},
    /* 139 */ {1, 95, 0, 32766, 16384, 1, cc(27, 59), 227, 179, 0x200, "Depth B", "LFO2", "DEP", "LFO2"},
    // The FX track's parameters.
    /* 140 */ {7, 73, 0, 32512, 0, 0, no, no, 180, 0x3E00, "None", "", dots, "META"},
    /* 141 */ {7, 4, 0, 32512, 0, 0, msb(12), 256, 190, 0x3E00, "Ext.L Chorus", "", "CHO", "EXT"},
    /* 142 */ {7, 5, 0, 32512, 0, 0, msb(13), 257, 191, 0x3E00, "Ext.L Delay", "", "DEL", "EXT"},
    /* 143 */ {7, 6, 0, 32512, 0, 0, msb(14), 258, 192, 0x3E00, "Ext.L Reverb", "", "REV", "EXT"},
    /* 144 */ {7, 2, 0, 32512, 0, 0, msb(10), 259, 193, 0x3E00, "Ext.L Pan", "", "PAN", "EXT"},
    /* 145 */ {7, 0, 0, 32512, 0, 0, msb(7), 260, 194, 0x3E00, "Ext.L Volume", "", "VOL", "EXT"},
    /* 146 */ {7, 7, 0, 32512, 0, 0, msb(28), 261, 195, 0x3E00, "Ext.R Chorus", "", "CHO", "EXT"},
    /* 147 */ {7, 8, 0, 32512, 0, 0, msb(29), 262, 196, 0x3E00, "Ext.R Delay", "", "DEL", "EXT"},
    /* 148 */ {7, 9, 0, 32512, 0, 0, msb(30), 263, 197, 0x3E00, "Ext.R Reverb", "", "REV", "EXT"},
    /* 149 */ {7, 3, 0, 32512, 32512, 0, msb(5), 264, 198, 0x3E00, "Ext.R Pan", "", "PAN", "EXT"},
    /* 150 */ {7, 1, 0, 32512, 0, 0, msb(31), 265, 199, 0x3E00, "Ext.R Volume", "", "VOL", "EXT"},
    /* 151 */ {7, 26, 0, 32512, 29952, 0, msb(69), 296, 200, 0x3E00, "Predelay", "Chorus", "PRE", "CHOR"},
    /* 152 */ {7, 27, 0, 32512, 13056, 0, msb(70), 297, 201, 0x3E00, "Speed", "Chorus", "SPD", "CHOR"},
    /* 153 */ {7, 28, 0, 32512, 23040, 0, msb(71), 298, 202, 0x3E00, "Depth", "Chorus", "DEP", "CHOR"},
    /* 154 */ {7, 29, 0, 32512, 32512, 0, msb(72), 299, 203, 0x3E00, "Width", "Chorus", "WID", "CHOR"},
    /* 155 */ {7, 30, 0, 32512, 24576, 0, msb(73), 300, 204, 0x3E00, "Feedback", "Chorus", "FDB", "CHOR"},
    /* 156 */ {7, 31, 0, 32512, 0, 0, msb(74), 301, 205, 0x3E00, "HP Filter", "Chorus", "HPF", "CHOR"},
    /* 157 */ {7, 32, 0, 32512, 32512, 0, msb(75), 302, 206, 0x3E00, "LP Filter", "Chorus", "LPF", "CHOR"},
    /* 158 */ {7, 33, 0, 32512, 0, 0, msb(76), 303, 207, 0x3E00, "Delay Send", "Chorus", "DEL", "CHOR"},
    /* 159 */ {7, 34, 0, 32512, 0, 0, msb(77), 304, 208, 0x3E00, "Reverb Send", "Chorus", "REV", "CHOR"},
    /* 160 */ {7, 35, 0, 32512, 32512, 0, msb(91), 305, 209, 0x3E00, "Mix Volume", "Chorus", "VOL", "CHOR"},
    /* 161 */ {7, 36, 0, 32512, 5888, 0, msb(78), 306, 210, 0x3E00, "Delay Time", "", "TIM", "DEL"},
    /* 162 */ {7, 37, 0, 256, 0, 0, msb(79), 307, 211, 0x3E00, "Pingpong", "Delay", "X", "DEL"},
    /* 163 */ {7, 39, 0, 32512, 16384, 0, msb(81), 309, 212, 0x3E00, "Stereo Width", "Delay", "WID", "DEL"},
    /* 164 */ {7, 40, 0, 32512, 8192, 0, msb(82), 310, 213, 0x3E00, "Feedback", "Delay", "FDB", "DEL"},
    /* 165 */ {7, 41, 0, 32512, 0, 0, msb(83), 311, 214, 0x3E00, "HP Filter", "Delay", "HPF", "DEL"},
    /* 166 */ {7, 42, 0, 32512, 32512, 0, msb(84), 312, 215, 0x3E00, "LP Filter", "Delay", "LPF", "DEL"},
    /* 167 */ {7, 43, 0, 32512, 0, 0, msb(85), 313, 216, 0x3E00, "Overdrive", "Delay", "OVR", "DEL"},
    /* 168 */ {7, 44, 0, 32512, 0, 0, msb(86), 314, 217, 0x3E00, "Reverb Send", "Delay", "REV", "DEL"},
    /* 169 */ {7, 45, 0, 32512, 11520, 0, msb(92), 315, 218, 0x3E00, "Mix Volume", "Delay", "VOL", "DEL"},
    /* 170 */ {7, 46, 0, 32512, 2048, 0, msb(87), 316, 220, 0x3E00, "Pre-delay", "Reverb", "PRE", "REV"},
    /* 171 */ {7, 47, 0, 32512, 8192, 0, msb(88), 317, 221, 0x3E00, "Decay Time", "Reverb", "DEC", "REV"},
    /* 172 */ {7, 48, 0, 32512, 16384, 0, msb(89), 318, 222, 0x3E00, "Shelving Freq", "Reverb", "FRQ", "REV"},
    /* 173 */ {7, 49, 0, 32512, 16384, 0, msb(90), 319, 223, 0x3E00, "Shelving Gain", "Reverb", "GAI", "REV"},
    /* 174 */ {7, 50, 0, 32512, 0, 0, msb(102), 321, 224, 0x3E00, "HP Filter", "Reverb", "HPF", "REV"},
    /* 175 */ {7, 51, 0, 32512, 32512, 0, msb(103), 322, 225, 0x3E00, "LP Filter", "Reverb", "LPF", "REV"},
    /* 176 */ {7, 52, 0, 32512, 16384, 0, msb(93), 325, 226, 0x3E00, "Mix Volume", "Reverb", "VOL", "REV"},
    /* 177 */ {7, 53, 0, 32512, 24576, 0, msb(116), 336, 230, 0xE00, "Speed", "LFO1", "SPD", "LFO1"},
    /* 178 */ {7, 55, 0, 5888, 1024, 0, msb(117), 337, 231, 0xE00, "Multiplier", "LFO1", "MUL", "LFO1"},
    /* 179 */ {7, 57, 0, 32512, 16384, 0, no, 338, 232, 0xE00, "Fade In/Out", "LFO1", "FAD", "LFO1"},
    /* 180 */ {7, 59, 0, 32512, 0, 0, no, 339, 233, 0xE00, "Start Phase", "LFO1", "SPH", "LFO1"},
    /* 181 */ {7, 61, 0, 1024, 0, 0, no, 340, 234, 0x0, "Trig Mode", "LFO1", "MOD", "LFO1"},
    /* 182 */ {7, 63, 0, 1536, 0, 0, no, 341, 235, 0x0, "Waveform", "LFO1", "WAV", "LFO1"},
    /* 183 */ {7, 65, 0, 32512, 9216, 0, no, 342, 236, 0x10000, "Dest A", "LFO1", "DST", "LFO1"},
    /* 184 */ {7, 69, 0, 32766, 16384, 1, cc(24, 56), 343, 237, 0xE00, "Depth A", "LFO1", "DEP", "LFO1"},
    /* 185 */ {7, 66, 0, 32512, 10240, 0, no, 344, 238, 0x10000, "Dest B", "LFO1", "DST", "LFO1"},
    /* 186 */ {7, 70, 0, 32766, 16384, 1, cc(25, 57), 345, 239, 0xE00, "Depth B", "LFO1", "DEP", "LFO1"},
    /* 187 */ {7, 54, 0, 32512, 24576, 0, msb(118), 346, 240, 0x200, "Speed", "LFO2", "SPD", "LFO2"},
    /* 188 */ {7, 56, 0, 5888, 1024, 0, msb(119), 347, 241, 0x200, "Multiplier", "LFO2", "MUL", "LFO2"},
    /* 189 */ {7, 58, 0, 32512, 16384, 0, no, 348, 242, 0x200, "Fade In/Out", "LFO2", "FAD", "LFO2"},
    /* 190 */ {7, 60, 0, 32512, 0, 0, no, 349, 243, 0x200, "Start Phase", "LFO2", "SPH", "LFO2"},
    /* 191 */ {7, 62, 0, 1024, 0, 0, no, 350, 244, 0x0, "Trig Mode", "LFO2", "MOD", "LFO2"},
    /* 192 */ {7, 64, 0, 1536, 0, 0, no, 351, 245, 0x0, "Waveform", "LFO2", "WAV", "LFO2"},
    /* 193 */ {7, 67, 0, 32512, 6912, 0, no, 352, 246, 0x20000, "Dest A", "LFO2", "DST", "LFO2"},
    /* 194 */ {7, 71, 0, 32766, 16384, 1, cc(26, 58), 353, 247, 0x200, "Depth A", "LFO2", "DEP", "LFO2"},
    /* 195 */ {7, 68, 0, 32512, 13312, 0, no, 354, 248, 0x20000, "Dest B", "LFO2", "DST", "LFO2"},
    /* 196 */ {7, 72, 0, 32766, 16384, 1, cc(27, 59), 355, 249, 0x200, "Depth B", "LFO2", "DEP", "LFO2"},
    // The CV track's parameters.
    /* 197 */ {8, 68, 0, 32512, 0, 0, no, no, 250, 0x3E00, "None", "", dots, "META"},
    /* 198 */ {8, 0, 0, 32512, 16384, 0, msb(12), 384, 260, 0x3E00, "Coarse Tune", "CV A", "TUN", "CVA"},
    /* 199 */ {8, 4, 0, 32512, 16384, 0, msb(13), 385, 261, 0x3E00, "Fine Tune", "CV A", "FIN", "CVA"},
    /* 200 */ {8, 8, 0, 32512, 16384, 0, msb(14), 386, 262, 0x3E00, "Value", "CV A", "VAL", "CVA"},
    /* 201 */ {8, 12, 0, 2816, 1792, 0, msb(15), 387, 263, 0x0, "Clock", "CV A", "CLK", "CVA"},
    /* 202 */ {8, 16, 0, 1280, 1280, 0, msb(69), 388, 264, 0x3E00, "Source Track", "CV A", "TRK", "CVA"},
    /* 203 */ {8, 60, 0, 32512, 16384, 0, no, 389, 265, 0x3E00, "Bend Depth", "CV A", "BND", "CVA"},
    /* 204 */ {8, 64, 0, 32512, 8192, 0, no, 390, 266, 0x3E00, "Note Slide Time", "CV A", "SLI", "CVA"},
    /* 205 */ {8, 1, 0, 32512, 16384, 0, msb(70), 404, 270, 0x3E00, "Coarse Tune", "CV B", "TUN", "CVB"},
    /* 206 */ {8, 5, 0, 32512, 16384, 0, msb(71), 405, 271, 0x3E00, "Fine Tune", "CV B", "FIN", "CVB"},
    /* 207 */ {8, 9, 0, 32512, 16384, 0, msb(72), 406, 272, 0x3E00, "Value", "CV B", "VAL", "CVB"},
    /* 208 */ {8, 13, 0, 2816, 1792, 0, msb(73), 407, 273, 0x0, "Clock", "CV B", "CLK", "CVB"},
    /* 209 */ {8, 17, 0, 1280, 1280, 0, msb(74), 408, 274, 0x3E00, "Source Track", "CV B", "TRK", "CVB"},
    /* 210 */ {8, 61, 0, 32512, 16384, 0, no, 409, 275, 0x3E00, "Bend Depth", "CV B", "BND", "CVB"},
    /* 211 */ {8, 65, 0, 32512, 8192, 0, no, 410, 276, 0x3E00, "Note Slide Time", "CV B", "SLI", "CVB"},
    /* 212 */ {8, 2, 0, 32512, 16384, 0, msb(75), 424, 280, 0x3E00, "Coarse Tune", "CV C", "TUN", "CVC"},
    /* 213 */ {8, 6, 0, 32512, 16384, 0, msb(76), 425, 281, 0x3E00, "Fine Tune", "CV C", "FIN", "CVC"},
    /* 214 */ {8, 10, 0, 32512, 16384, 0, msb(77), 426, 282, 0x3E00, "Value", "CV C", "VAL", "CVC"},
    /* 215 */ {8, 14, 0, 2816, 1792, 0, msb(78), 427, 283, 0x0, "Clock", "CV C", "CLK", "CVC"},
    /* 216 */ {8, 18, 0, 1280, 1280, 0, msb(79), 428, 284, 0x3E00, "Source Track", "CV C", "TRK", "CVC"},
    /* 217 */ {8, 62, 0, 32512, 16384, 0, no, 429, 285, 0x3E00, "Bend Depth", "CV C", "BND", "CVC"},
    /* 218 */ {8, 66, 0, 32512, 8192, 0, no, 430, 286, 0x3E00, "Note Slide Time", "CV C", "SLI", "CVC"},
    /* 219 */ {8, 3, 0, 32512, 16384, 0, msb(80), 434, 290, 0x3E00, "Coarse Tune", "CV D", "TUN", "CVD"},
    /* 220 */ {8, 7, 0, 32512, 16384, 0, msb(81), 435, 291, 0x3E00, "Fine Tune", "CV D", "FIN", "CVD"},
    /* 221 */ {8, 11, 0, 32512, 16384, 0, msb(82), 436, 292, 0x3E00, "Value", "CV D", "VAL", "CVD"},
    /* 222 */ {8, 15, 0, 2816, 1792, 0, msb(83), 437, 293, 0x0, "Clock", "CV D", "CLK", "CVD"},
    /* 223 */ {8, 19, 0, 1280, 1280, 0, msb(84), 438, 294, 0x3E00, "Source Track", "CV D", "TRK", "CVD"},
    /* 224 */ {8, 63, 0, 32512, 16384, 0, no, 439, 295, 0x3E00, "Bend Depth", "CV D", "BND", "CVD"},
    /* 225 */ {8, 67, 0, 32512, 8192, 0, no, 440, 296, 0x3E00, "Note Slide Time", "CV D", "SLI", "CVD"},
    /* 226 */ {8, 20, 0, 32512, 0, 0, msb(108), 444, 300, 0x1E00, "Attack", "Env1", "ATK", "ENV1"},
    /* 227 */ {8, 22, 0, 32512, 16384, 0, msb(109), 445, 301, 0x1E00, "Decay", "Env1", "DEC", "ENV1"},
    /* 228 */ {8, 24, 0, 32512, 16384, 0, msb(110), 446, 302, 0x1E00, "Sustain", "Env1", "SUS", "ENV1"},
    /* 229 */ {8, 26, 0, 32512, 2048, 0, msb(111), 447, 303, 0x1E00, "Release", "Env1", "REL", "ENV1"},
    /* 230 */ {8, 28, 0, 2816, 0, 0, no, 448, 304, 0x0, "Shape", "Env1", "SHP", "ENV1"},
    /* 231 */ {8, 30, 0, 32512, 0, 0, no, 449, 305, 0x1E00, "GateLen", "Env1", "LEN", "ENV1"},
    /* 232 */ {8, 32, 0, 32512, 2048, 0, no, 450, 306, 0x4000, "Dest A", "Env1", "DST", "ENV1"},
    /* 233 */ {8, 36, 0, 32766, 16384, 1, cc(20, 52), 451, 307, 0x1E00, "Depth A", "Env1", "DEP", "ENV1"},
    /* 234 */ {8, 33, 0, 32512, 2304, 0, no, 452, 308, 0x4000, "Dest B", "Env1", "DST", "ENV1"},
    /* 235 */ {8, 37, 0, 32766, 16384, 1, cc(21, 53), 453, 309, 0x1E00, "Depth B", "Env1", "DEP", "ENV1"},
    /* 236 */ {8, 21, 0, 32512, 0, 0, msb(112), 454, 310, 0x600, "Attack", "Env2", "ATK", "ENV2"},
    /* 237 */ {8, 23, 0, 32512, 16384, 0, msb(113), 455, 311, 0x600, "Decay", "Env2", "DEC", "ENV2"},
    /* 238 */ {8, 25, 0, 32512, 16384, 0, msb(114), 456, 312, 0x600, "Sustain", "Env2", "SUS", "ENV2"},
    /* 239 */ {8, 27, 0, 32512, 2048, 0, msb(115), 457, 313, 0x600, "Release", "Env2", "REL", "ENV2"},
    /* 240 */ {8, 29, 0, 2816, 0, 0, no, 458, 314, 0x0, "Shape", "Env2", "SHP", "ENV2"},
    /* 241 */ {8, 31, 0, 32512, 0, 0, no, 459, 315, 0x600, "GateLen", "Env2", "LEN", "ENV2"},
    /* 242 */ {8, 34, 0, 32512, 2560, 0, no, 460, 316, 0x8000, "Dest A", "Env2", "DST", "ENV2"},
    /* 243 */ {8, 38, 0, 32766, 16384, 1, cc(22, 54), 461, 317, 0x600, "Depth A", "Env2", "DEP", "ENV2"},
    /* 244 */ {8, 35, 0, 32512, 2816, 0, no, 462, 318, 0x8000, "Dest B", "Env2", "DST", "ENV2"},
    /* 245 */ {8, 39, 0, 32766, 16384, 1, cc(23, 55), 463, 319, 0x600, "Depth B", "Env2", "DEP", "ENV2"},
    /* 246 */ {8, 40, 0, 32512, 28672, 0, msb(116), 464, 320, 0xE00, "Speed", "LFO1", "SPD", "LFO1"},
    /* 247 */ {8, 42, 0, 5888, 1024, 0, msb(117), 465, 321, 0xE00, "Multiplier", "LFO1", "MUL", "LFO1"},
    /* 248 */ {8, 44, 0, 32512, 16384, 0, no, 466, 322, 0xE00, "Fade In/Out", "LFO1", "FAD", "LFO1"},
    /* 249 */ {8, 46, 0, 32512, 0, 0, no, 467, 323, 0xE00, "Start Phase", "LFO1", "SPH", "LFO1"},
    /* 250 */ {8, 48, 0, 1024, 0, 0, no, 468, 324, 0x0, "Trig Mode", "LFO1", "MOD", "LFO1"},
    /* 251 */ {8, 50, 0, 1536, 0, 0, no, 469, 325, 0x0, "Waveform", "LFO1", "WAV", "LFO1"},
    /* 252 */ {8, 52, 0, 32512, 2048, 0, no, 470, 326, 0x10000, "Dest A", "LFO1", "DST", "LFO1"},
    /* 253 */ {8, 56, 0, 32766, 16384, 1, cc(24, 56), 471, 327, 0xE00, "Depth A", "LFO1", "DEP", "LFO1"},
    /* 254 */ {8, 53, 0, 32512, 2304, 0, no, 472, 328, 0x10000, "Dest B", "LFO1", "DST", "LFO1"},
    /* 255 */ {8, 57, 0, 32766, 16384, 1, cc(25, 57), 473, 329, 0xE00, "Depth B", "LFO1", "DEP", "LFO1"},
    /* 256 */ {8, 41, 0, 32512, 28672, 0, msb(118), 474, 330, 0x200, "Speed", "LFO2", "SPD", "LFO2"},
    /* 257 */ {8, 43, 0, 5888, 1024, 0, msb(119), 475, 331, 0x200, "Multiplier", "LFO2", "MUL", "LFO2"},
    /* 258 */ {8, 45, 0, 32512, 16384, 0, no, 476, 332, 0x200, "Fade In/Out", "LFO2", "FAD", "LFO2"},
    /* 259 */ {8, 47, 0, 32512, 0, 0, no, 477, 333, 0x200, "Start Phase", "LFO2", "SPH", "LFO2"},
    /* 260 */ {8, 49, 0, 1024, 0, 0, no, 478, 334, 0x0, "Trig Mode", "LFO2", "MOD", "LFO2"},
    /* 261 */ {8, 51, 0, 1536, 0, 0, no, 479, 335, 0x0, "Waveform", "LFO2", "WAV", "LFO2"},
    /* 262 */ {8, 54, 0, 32512, 2560, 0, no, 480, 336, 0x20000, "Dest A", "LFO2", "DST", "LFO2"},
    /* 263 */ {8, 58, 0, 32766, 16384, 1, cc(26, 58), 481, 337, 0x200, "Depth A", "LFO2", "DEP", "LFO2"},
    /* 264 */ {8, 55, 0, 32512, 2816, 0, no, 482, 338, 0x20000, "Dest B", "LFO2", "DST", "LFO2"},
    /* 265 */ {8, 59, 0, 32766, 16384, 1, cc(27, 59), 483, 339, 0x200, "Depth B", "LFO2", "DEP", "LFO2"},
    // External MIDI controllers, MIDI channel messages.
    /* 266 */ {5, 0, 0, 32512, 0, 0, no, no, 340, 0x0, "Ext. CC 1", "", "1", ""},
    /* 267 */ {5, 1, 0, 32512, 0, 0, no, no, 341, 0x0, "Ext. CC 2", "", "2", ""},
    /* 268 */ {5, 2, 0, 32512, 0, 0, no, no, 342, 0x0, "Ext. CC 3", "", "3", ""},
    /* 269 */ {5, 3, 0, 32512, 0, 0, no, no, 343, 0x0, "Ext. CC 4", "", "4", ""},
    /* 270 */ {5, 4, 0, 32512, 0, 0, no, no, 344, 0x0, "Ext. CC 5", "", "5", ""},
    /* 271 */ {5, 5, 0, 32512, 0, 0, no, no, 345, 0x0, "Ext. CC 6", "", "6", ""},
    /* 272 */ {5, 6, 0, 32512, 0, 0, no, no, 346, 0x0, "Ext. CC 7", "", "7", ""},
    /* 273 */ {5, 7, 0, 32512, 0, 0, no, no, 347, 0x0, "Ext. CC 8", "", "8", ""},
    /* 274 */ {5, 8, 0, 32512, 0, 0, no, no, 348, 0x0, "Ext. CC 9", "", "9", ""},
    /* 275 */ {5, 9, 0, 32512, 0, 0, no, no, 349, 0x0, "Ext. CC 10", "", "10", ""},
    /* 276 */ {2, no, 0, 32512, 0, 0, cc(6, 38), no, 350, 0x0, "Data Entry", "", "", ""},
    /* 277 */ {2, no, 0, 32512, 0, 0, cc(99, 98), no, 351, 0x0, "NRPN", "", "", ""},
    /* 278 */ {2, no, 0, 32512, 0, 0, msb(120), no, 352, 0x0, "All Sound Off", "", "", ""},
    /* 279 */ {2, no, 0, 32512, 0, 0, msb(121), no, 353, 0x0, "Reset All Controllers", "", "", ""},
    /* 280 */ {2, no, 0, 32512, 0, 0, msb(122), no, 354, 0x0, "Local Control", "", "", ""},
    /* 281 */ {2, no, 0, 32512, 0, 0, msb(123), no, 355, 0x0, "All Notes Off", "", "", ""},
    /* 282 */ {2, no, 0, 32512, 0, 0, msb(124), no, 356, 0x0, "Omni Mode Off", "", "", ""},
    /* 283 */ {2, no, 0, 32512, 0, 0, msb(125), no, 357, 0x0, "Omni Mode On", "", "", ""},
    /* 284 */ {2, no, 0, 32512, 0, 0, msb(126), no, 358, 0x0, "Mono Mode On", "", "", ""},
    /* 285 */ {2, no, 0, 32512, 0, 0, msb(127), no, 359, 0x0, "Poly Mode On", "", "", ""},
    /* 286 */ {5, no, 0, 32512, 0, 0, no, no, 360, 0x0, "Channel Volume", "", "11", ""},
}};

// The wire number map: the inverse of the wireNumber column, the first row
// keeping a number two rows share.
std::array<std::int32_t, kWireNumberCount> buildWireMap()
{
    // Zero-filled, so a wire number that no row carries answers row 0, the invalid parameter.
    // Numbers 28 and 29 are such a gap, between rows 18 and 19.
    std::array<std::int32_t, kWireNumberCount> map{};
    // A separate flag is needed since 0 in the map can mean either a free number or one held by
    // row 0. Rows 0 and 29 both have wire number 0; the flag lets row 0 keep it, whereas a test
    // for a zero entry would let row 29 overwrite it.
    std::array<bool, kWireNumberCount> taken{};
    // Starts at row 0, unlike the loop in fillParameterMaps, so that the invalid row claims wire
    // number 0 before row 29 is reached. The ascending order is what makes the lowest row the
    // winner.
    for (int row = 0; row < kParameterTableSize; ++row)
    {
        // The fine tunes have wire numbers of their own, although they share the coarse tunes'
        // group index, controllers and device number: row 40 has 57 and row 41 has 58. Both can
        // therefore be found here, while the maps by group lead to the coarse row only.
        const int wire = kTable[static_cast<std::size_t>(row)].wireNumber;
        // The range tests come first, as the flag may be indexed only after they pass. A number
        // outside the map is skipped without a report, and its row then can't be found by wire
        // number.
        if (wire < 0 || wire >= kWireNumberCount || taken[static_cast<std::size_t>(wire)])
            continue;
        taken[static_cast<std::size_t>(wire)] = true;
        map[static_cast<std::size_t>(wire)] = row;
    }
    return map;
}

// The sound's machine parameters by row (the fine tunes, rows 41 and 54, are
// declared by no one and stand for no word).
struct SoundRow
{
    // A literal position in kTable, kept in step by hand. A row inserted into the table moves all
    // later ones, and the numbers here must move with them: nothing compares the identifier with
    // the row's name, so a slip pairs a key with another parameter's index and default.
    int row;
    // Refers to a namespace-scope constant, which outlives the temporary list. A reference member
    // rules out assignment, so the list is filled by its initialiser and can't be sorted or edited
    // afterwards. The identifier is copied only when its word is stored.
    const juce::Identifier& identifier;
};

// Turns the row list into an array indexed by group index, which is not the order of the rows: row
// 40 lands in word 0, row 53 in word 1 and row 37 in word 96. The listed rows all belong to group
// 1, and the code relies on that without testing it; a row from another group would compete for
// the same indices, as the FX row 141 would with its index 4, which row 43 holds. The 101 listed
// rows carry the indices 0 to 100, each once.
std::array<LogicalSoundWord, kLogicalSoundSize> buildLogicalSound()
{
    // The order would matter only if two rows shared a group index, when the earlier one would
    // keep the word. The fine tunes would be such a case: row 41 has index 0 like row 40, and row
    // 54 has index 1 like row 53. The identifiers are objects constructed during start-up, so this
    // list must not be built before they exist; getLogicalSoundWord puts it off to its first call.
    const std::vector<SoundRow> rows{
        {37, Sound_None},
        {38, Sound_Osc1PitchMod},
        {39, Sound_Osc1FreqMod},
        {40, Sound_Osc1Tune},
        {42, Sound_Osc1Detune},
        {43, Sound_Osc1Keytrack},
        {44, Sound_Osc1Level},
        {45, Sound_Osc1Waveform},
        {46, Sound_Osc1SubOscillator},
        {47, Sound_Osc1PulseWidth},
        {48, Sound_Osc1PwmSpeed},
        {49, Sound_Osc1PwmDepth},
        {50, Sound_Osc1Am},
        {51, Sound_Osc2PitchMod},
        {52, Sound_Osc2FreqMod},
        {53, Sound_Osc2Tune},
        {55, Sound_Osc2Detune},
        {56, Sound_Osc2Keytrack},
        {57, Sound_Osc2Level},
        {58, Sound_Osc2Waveform},
        {59, Sound_Osc2SubOscillator},
        {60, Sound_Osc2PulseWidth},
        {61, Sound_Osc2PwmSpeed},
        {62, Sound_Osc2PwmDepth},
        {63, Sound_Osc2Am},
        {64, Sound_Osc12PitchMod},
        {65, Sound_Osc12FreqMod},
        {66, Sound_OscSyncMode},
        {67, Sound_OscSyncAmount},
        {68, Sound_OscBendDepth},
        {69, Sound_OscSlideTime},
        {70, Sound_OscNoteSync},
        {71, Sound_OscVibratoFade},
        {72, Sound_OscVibratoSpeed},
        {73, Sound_OscVibratoDepth},
        {74, Sound_NoiseSampleAndHold},
        {75, Sound_NoiseColor},
        {76, Sound_NoiseFade},
        {77, Sound_NoiseLevel},
        {78, Sound_Filter1Frequency},
        {79, Sound_Filter1Resonance},
        {80, Sound_Filter1Keytrack},
        {81, Sound_Filter1EnvDepth},
        {82, Sound_FilterOverdrive},
        {83, Sound_Filter2Frequency},
        {84, Sound_Filter2Resonance},
        {85, Sound_Filter2Keytrack},
        {86, Sound_Filter2EnvDepth},
        {87, Sound_Filter2Type},
        {88, Sound_Filter12Frequency},
        {89, Sound_EnvAmpAttack},
        {90, Sound_EnvAmpDecay},
        {91, Sound_EnvAmpSustain},
        {92, Sound_EnvAmpRelease},
        {93, Sound_EnvAmpShape},
        {94, Sound_FxChorusSend},
        {95, Sound_FxDelaySend},
        {96, Sound_FxReverbSend},
        {97, Sound_AmpPan},
        {98, Sound_AmpVolume},
        {99, Sound_AccentLevel},
        {100, Sound_EnvFilterAttack},
        {101, Sound_EnvFilterDecay},
        {102, Sound_EnvFilterSustain},
        {103, Sound_EnvFilterRelease},
        {104, Sound_EnvFilterShape},
        {105, Sound_EnvFilterGateLength},
        {106, Sound_EnvFilterDest1},
        {107, Sound_EnvFilterDepth1},
        {108, Sound_EnvFilterDest2},
        {109, Sound_EnvFilterDepth2},
        {110, Sound_Env2Attack},
        {111, Sound_Env2Decay},
        {112, Sound_Env2Sustain},
        {113, Sound_Env2Release},
        {114, Sound_Env2Shape},
        {115, Sound_Env2GateLength},
        {116, Sound_Env2Dest1},
        {117, Sound_Env2Depth1},
        {118, Sound_Env2Dest2},
        {119, Sound_Env2Depth2},
        {120, Sound_Lfo1Speed},
        {121, Sound_Lfo1Mult},
        {122, Sound_Lfo1Fade},
        {123, Sound_Lfo1Start},
        {124, Sound_Lfo1Trig},
        {125, Sound_Lfo1Waveform},
        {126, Sound_Lfo1Dest1},
        {127, Sound_Lfo1Depth1},
        {128, Sound_Lfo1Dest2},
        {129, Sound_Lfo1Depth2},
        {130, Sound_Lfo2Speed},
        {131, Sound_Lfo2Mult},
        {132, Sound_Lfo2Fade},
        {133, Sound_Lfo2Start},
        {134, Sound_Lfo2Trig},
        {135, Sound_Lfo2Waveform},
        {136, Sound_Lfo2Dest1},
        {137, Sound_Lfo2Depth1},
        {138, Sound_Lfo2Dest2},
        {139, Sound_Lfo2Depth2},
    };
    std::array<LogicalSoundWord, kLogicalSoundSize> words{};
    // Sets each word to row 0, an empty identifier and a default of 0. Row 0 means unclaimed to
    // the loop below, and the explicit reset keeps that true whatever initialisers
    // LogicalSoundWord has. A word that no row claims stays like this, which is also what
    // getLogicalSoundWord answers for an index out of range.
    for (auto& word : words)
        word = LogicalSoundWord{0, juce::Identifier{}, 0};
    // The row number gives the table entry, the entry's group index gives the word, and the word
    // receives row, identifier and default. For row 78 the index is 34, so word 34 holds 78,
    // Sound_Filter1Frequency and 32512.
    for (const auto& entry : rows)
    {
        const auto& row = kTable[static_cast<std::size_t>(entry.row)];
        // A row without a group index has -1 here, which the cast to std::size_t would turn into a
        // huge index. Such a row is left out, and so is one whose index lies past the last word.
        if (row.groupIndex < 0 || row.groupIndex >= kLogicalSoundSize)
            continue;
        auto& word = words[static_cast<std::size_t>(row.groupIndex)];
        // Row 0 can serve as the free mark because the list begins at row 37. With the present
        // list no two rows meet, so this test acts only when a row with a used index is added, and
        // then the first listed row keeps the word.
        if (word.row != 0)
            continue;
        // The default is read from the table, so a default changed there reaches the sound words
        // without a second edit. The identifier is copied here; a juce::Identifier compares by its
        // pooled string, so the copy equals the constant. Row 42 makes word 2 hold
        // Sound_Osc1Detune with the default 16384.
        word = LogicalSoundWord{entry.row, entry.identifier, row.defaultValue};
    }
    return words;
}
} // namespace

// Gives the controller from the lower half, which is the MSB of a 14-bit pair or a row's only
// controller. The result is -1 when there is none, and fillParameterMaps passes that straight on,
// since its enter step drops numbers below 0. Row 44, made with msb(69), gives 69; row 33, made
// with cc(1, 33), gives 1.
int ParameterDescription::msbController() const
{
    // The whole word is tested before it is split, as the halves of the no-controllers value are
    // not controller numbers and must not be read as such. Row 42 leaves here, since its
    // controllers column is no.
    if (midiControllers == kNoControllers)
        return -1;
    // The mask drops the LSB number from the upper 16 bits: for row 40 the word 3145744 leaves 16.
    const int number = midiControllers & 0xFFFF;
    // Covers a word whose lower half is the marker. The table's rows have a real number there
    // whenever they have a controller, so this matters only to a description made with an empty
    // lower half.
    return number == kNoControllerHalf ? -1 : number;
}

// Gives the second controller of a 14-bit pair, or -1 for a row with one controller or none. Since
// both getters feed byController, either number of a pair finds the same row: 18 and 50 both lead
// to row 78 in group 1.
int ParameterDescription::lsbController() const
{
    if (midiControllers == kNoControllers)
        return -1;
    // Shifting an unsigned copy brings in zeros from the top. On the signed word a set top bit
    // would be repeated downwards, and only the mask would remove it. For row 40, 3145744 shifted
    // right by 16 leaves 48.
    const int number = static_cast<int>((static_cast<std::uint32_t>(midiControllers) >> 16) & 0xFFFF);
    // msb fills the upper half with the marker, so this is where a single controller gets its -1:
    // row 44 gives -1 here while msbController gives 69.
    return number == kNoControllerHalf ? -1 : number;
}

// Answers with a reference to a row in all cases, so callers need no null test. The rows are
// compile-time data that lasts for the whole run, and the reference can be kept. A caller that has
// to tell a bad row from a real one must check the number itself, since nothing is reported here.
const ParameterDescription& getParameterDescription(int row)
{
    // The bounds are tested on the signed number, before the cast: -1 would become the largest
    // std::size_t. A row out of range gets the same entry as row 0 asked for by number, with a
    // minimum, maximum and default of 0.
    if (row < 0 || row >= kParameterTableSize)
        return kTable[0];
    return kTable[static_cast<std::size_t>(row)];
}

// Lends the whole table as a fixed-size span, without copying it; the element at position 40 is
// row 40. fillParameterMaps walks it this way. The size is part of the type: a table initialiser
// with more than kParameterTableSize rows does not compile, but one with fewer does, and leaves
// rows at the end that hold only their members' default values.
std::span<const ParameterDescription, kParameterTableSize> parameterDescriptionTable()
{
    // kTable is constexpr, so the span can be used even while static objects of other files are
    // being constructed, which does not hold for the identifier constants.
    return kTable;
}

// Maps a wire number to a row by one array read. A result of 0 has three sources: wire number 0
// itself, a number in range that no row carries, and a number out of range. Only the last is
// reported, so the result alone does not tell a gap from the invalid row. Wire number 340 gives
// row 266, and 28 gives 0.
int getLogicalParamIdFromLqId(int wireNumber)
{
    // Filled on the first call, even when that call has a number out of range. C++ runs the
    // initialiser of a local static once and makes other threads wait for it; afterwards the array
    // is only read. It depends on kTable alone, so an early first call finds its data ready.
    static const auto map = buildWireMap();
    if (wireNumber < 0 || wireNumber >= kWireNumberCount)
    {
        // One text for both outputs. The report gets it as the argument of %s and not as the
        // format, so a percent sign added to it later would be printed as it stands.
        static constexpr const char* message = "getLogicalParamIdFromLqId(): invalid param!";
        foundation::printReport("%s\n", message);
        // The log entry adds the rejected number, which the printed report leaves out.
        foundation::getGlobalLogger()->warn("{} ({})", message, wireNumber);
        // Row 0 can go straight to getParameterDescription, which then yields the invalid entry.
        return 0;
    }
    return map[static_cast<std::size_t>(wireNumber)];
}

// Gives the row, identifier and default behind one word of a sound, by the parameter's group
// index. The argument is not a row: word 53 is row 89 with Sound_EnvAmpAttack, while row 53
// belongs to word 1. The returned reference points into one of the two statics below, so callers
// may hold it until static objects are destroyed at exit.
const LogicalSoundWord& getLogicalSoundWord(int wordIndex)
{
    // Built on the first call because buildLogicalSound copies identifier constants that have to
    // be constructed by then. A call from the initialiser of another file's static object could
    // come too early; it would copy unconstructed identifiers, and the array is not built a second
    // time.
    static const auto words = buildLogicalSound();
    // Static because it is returned by reference. It has the same content as a word that no row
    // claimed, so callers can test for row 0 or an empty identifier in both cases.
    static const LogicalSoundWord none{0, juce::Identifier{}, 0};
    // Unlike the wire number look-up, an index out of range passes without a report. The check
    // also keeps a negative index from being cast to a huge one.
    if (wordIndex < 0 || wordIndex >= kLogicalSoundSize)
        return none;
    return words[static_cast<std::size_t>(wordIndex)];
}
} // namespace linqora::brennic
