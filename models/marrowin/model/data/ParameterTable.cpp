/*
 * Describes the Marrowin's parameters in one constant table and finds a row either by logical id,
 * which is its position in the table, or by protocol number. rowOf() serves the first way and
 * kRowByLqId, derived from the same table at compile time, the second, so protocol number 60 leads
 * to row 27 and from there to the filter's Frequency. An id outside the table it is looked up in
 * is answered with row 0, an "Error" row whose range is 0 to 0. The tables are constant, so
 * lookups need no setup call and no lock.
 */
#include "models/marrowin/model/data/ParameterTable.h"

#include "foundation/ReportPrint.h"
#include "foundation/VostrelLogger.h"

#include <array>

namespace linqora::marrowin
{
namespace
{
// The shared formatters the rows name; the Marrowin's own (ratios, offsets,
// harmonics, drive, phase reset and the three-letter LFO and filter texts)
// are this namespace's.
using quillon2::formatBipolar;
using quillon2::formatBipolarFixed;
using quillon2::formatDelayTime;
using quillon2::formatEnvelopeTime;
using quillon2::formatFeedbackGain;
using quillon2::formatFixedPoint8_8;
using quillon2::formatLargeMultiplier;
using quillon2::formatLfoDepth;
using quillon2::formatMultiplier;
using quillon2::formatOnOff;
using quillon2::formatOneBased;
using quillon2::formatPan;
using quillon2::formatPercent;
using quillon2::formatPitchBend;
using quillon2::formatPortamentoEnabled;
using quillon2::formatReverbDecay;
using quillon2::formatTrigLength;
using quillon2::formatValue;

// Marks a missing controller or NRPN number. It has to lie outside the valid numbers: MIDI
// controllers run from 0 to 127 and NRPNs from 0 to 16383, so 0 would name a real one. The type is
// that of the two controller columns; in the NRPN column it widens to a 32-bit -1. Row 27 fills
// both controller columns with 23 and 55, the second being the first plus 32, as MIDI pairs
// controllers 0..31 with 32..63; row 29 has just 74 and puts none beside it.
constexpr std::int16_t none = -1;

// A row in the order the unit's documentation lists it: page, slot, group,
// name, short name, minimum, maximum, default, fine resolution, MIDI control
// change MSB and LSB, NRPN, protocol number, modulation flags, formatter,
// help text.
constexpr ParameterDescriptor row(std::int32_t page, std::int32_t slot, const char* group, const char* name,
                                  const char* shortName, std::int32_t minValue, std::int32_t maxValue,
                                  std::int32_t defaultValue, std::int32_t fineResolution, std::int16_t ccMsb,
                                  std::int16_t ccLsb, std::int32_t nrpn, std::int32_t lqId,
                                  std::int32_t modulationFlags, ValueFormatter formatter,
                                  const char* description = "")
{
    // The descriptor takes its members by position and in another order than the arguments: name
    // stands before group here, although the rows give group before name. Both are const char*, so
    // a swap would compile and show up just as exchanged texts; the same goes for neighbouring
    // integers such as minimum and maximum. The ranges carry the whole number in the upper byte:
    // 0x7F00 is 127, 0x4000 is 64, and the 0x7FFE of row 49 is 127 plus 254/256.
    return {page,  slot, minValue, maxValue,        defaultValue, fineResolution, ccMsb,     ccLsb,
            nrpn,  lqId, modulationFlags, name,     group,        shortName,      formatter, description};
}

// Shared by rows 128 and 131, so the A and B envelopes show the same text and an edit reaches
// both. It has to stay constexpr, because the table that takes the pointer is evaluated at compile
// time. The two literals are joined into one string; the space that ends the first keeps "or" and
// "gated" apart.
constexpr const char* kEnvelopeTrigHelp =
    "Envelope trig sets the trig behavior of the operator envelopes. The envelopes can be either triggered or "
    "gated - making it either an ADE (Attack Decay End) or an ASDE (Attack Sustain Decay End) envelope.";

// clang-format off
constexpr std::array<ParameterDescriptor, kParameterCount> kTable{{
    // Track and global values, in no array; "Error" rows hold protocol numbers the editor does not use.
    /*   0 */ row(-1, -1, "", "Error", "ERR", 0, 0, 0, 0, none, none, none, 0, 0, formatFixedPoint8_8),
    /*   1 */ row(-1, -1, "", "Error", "ERR", 0, 0, 0, 1, 1, 33, none, 1, 0, formatFixedPoint8_8),
    /*   2 */ row(-1, -1, "", "Error", "ERR", 0, 0, 0, 1, 2, 34, none, 2, 0, formatFixedPoint8_8),
    /*   3 */ row(-1, -1, "", "Error", "ERR", 0, 0, 0, 1, 6, 38, none, 3, 0, formatFixedPoint8_8),
    /*   4 */ row(-1, -1, "", "Error", "ERR", 0x3F00, 0x4000, 0x3F00, 0, 64, none, none, 6, 0, formatFixedPoint8_8),
    /*   5 */ row(-1, -1, "", "Error", "ERR", 0x3F00, 0x4000, 0x3F00, 0, 66, none, none, 7, 0, formatFixedPoint8_8),
    /*   6 */ row(-1, -1, "", "Solo", "ERR", 0, 0x100, 0, 0, 93, none, 230, 8, 0, formatFixedPoint8_8),
    /*   7 */ row(-1, -1, "", "Mute", "ERR", 0, 0x100, 0, 0, 94, none, 229, 9, 0, formatFixedPoint8_8),
    /*   8 */ row(-1, -1, "", "Pattern Mute", "ERR", 0, 0x100, 0, 0, none, none, 232, 16, 0, formatFixedPoint8_8),
    /*   9 */ row(-1, -1, "", "Track Level", "LEV", 0, 0x7F00, 0x6400, 0, 95, none, 228, 10, 0, formatValue),
    /*  10 */ row(-1, -1, "", "Error", "ERR", 0, 0, 0, 1, 99, 98, none, 11, 0, formatFixedPoint8_8),
    /*  11 */ row(-1, -1, "", "Error", "ERR", 0, 0, 0, 0, 120, none, none, 12, 0, formatFixedPoint8_8),
    /*  12 */ row(-1, -1, "", "Error", "ERR", 0, 0, 0, 0, 121, none, none, 13, 0, formatFixedPoint8_8),
    /*  13 */ row(-1, -1, "", "Error", "ERR", 0, 0, 0, 0, 123, none, none, 14, 0, formatFixedPoint8_8),
    /*  14 */ row(-1, -1, "", "Active Track", "ERR", 0, 0x700, 0, 0, none, none, none, 15, 0, formatFixedPoint8_8),
    /*  15 */ row(-1, -1, "", "Global Mix Mode", "GLB", 0, 0x1F00, 0, 0, none, none, none, 17, 0, formatFixedPoint8_8),
    // The empty modulation destination, on slot 0 of every array.
    /*  16 */ row(17, 0, "", "None", "---", 0, 0x7F00, 0, 0, none, none, none, 35, 0xE00, formatFixedPoint8_8),
    // Trig settings and the portamento of sound settings.
    /*  17 */ row(16, 0, "", "Root Note", "ROOT", 0, 0x7F00, 0x3C00, 0, 3, none, 384, 40, 0, formatValue),
    /*  18 */ row(16, 1, "", "Trig Velocity", "VEL", 0x100, 0x7F00, 0x6400, 0, 4, none, 385, 41, 0, formatValue),
    /*  19 */ row(16, 2, "", "Trig Length", "LEN", 0, 0x7F00, 0xE00, 0, 5, none, 386, 42, 0, formatTrigLength),
    /*  20 */ row(16, 3, "", "Micro Timing", "uTM", -0x1700, 0x1700, 0, 0, none, none, 387, 43, 0, formatBipolarFixed),
    /*  21 */ row(16, 5, "", "Trig Condition", "COND", 0, 0x4000, 0, 0, none, none, 388, 44, 0, formatValue),
    /*  22 */ row(16, 4, "", "Filter Trig", "FLT.T", 0, 0x100, 0x100, 0, 21, none, 389, 45, 0, formatOnOff),
    /*  23 */ row(16, 7, "", "LFO Trig", "LFO.T", 0, 0x100, 0x100, 0, 22, none, 390, 47, 0, formatOnOff),
    /*  24 */ row(3, 77, "Portamento", "Portamento Time", "PTIM", 0, 0x7F00, 0x2700, 0, 15, none, 391, 48, 0, formatOneBased),
    /*  25 */ row(3, 78, "Portamento", "Portamento Enabled", "PORT", 0x3F00, 0x4000, 0x3F00, 0, 65, none, 392, 49, 0, formatPortamentoEnabled),
    /*  26 */ row(16, 8, "", "Trig Probability", "PROB", 0, 0x6400, 0x6400, 0, none, none, 393, 50, 0, formatPercent),
    // Filter.
    /*  27 */ row(2, 55, "Filter", "Frequency", "FREQ", 0, 0x7F00, 0x7F00, 1, 23, 55, 148, 60, 0xE00, formatFixedPoint8_8,
                  "Sets the cutoff frequency of the multimode filter."),
    /*  28 */ row(2, 56, "Filter", "Resonance", "RESO", 0, 0x7F00, 0, 1, 24, 56, 149, 61, 0xE00, formatFixedPoint8_8,
                  "Sets the filter resonance. Resonance produces a peak in the spectrum at the cutoff frequency. "
                  "The bandstop filter mode produces a notch."),
    /*  29 */ row(2, 54, "Filter", "Filter Type", "TYPE", 0, 0x300, 0x100, 0, 74, none, 150, 62, 0, formatFilterType),
    /*  30 */ row(2, 58, "Filter", "Attack Time", "ATK", 0, 0x7F00, 0, 0, 70, none, 144, 63, 0xE00, formatValue,
                  "Sets the filter envelope attack time."),
    /*  31 */ row(2, 59, "Filter", "Decay Time", "DEC", 0, 0x7F00, 0x4000, 0, 71, none, 145, 64, 0xE00, formatEnvelopeTime,
                  "Sets the filter envelope decay time."),
    /*  32 */ row(2, 60, "Filter", "Sustain Level", "SUS", 0, 0x7F00, 0, 0, 72, none, 146, 65, 0xE00, formatValue,
                  "Sets the filter envelope sustain level."),
    /*  33 */ row(2, 61, "Filter", "Release Time", "REL", 0, 0x7F00, 0x4000, 0, 73, none, 147, 66, 0xE00, formatEnvelopeTime,
                  "Sets the filter envelope release time."),
    /*  34 */ row(2, 57, "Filter", "Env. Depth", "ENV", 0, 0x7F00, 0x4000, 1, 25, 57, 151, 67, 0xE00, formatBipolarFixed,
                  "Sets the amount of cutoff frequency modulation from the filter envelope. The knob is bipolar and "
                  "allows both negative and positive modulation depth."),
    /*  35 */ row(2, 64, "Filter", "Env. Delay", "DEL", 0, 0x7F00, 0, 1, 43, none, 194, 70, 0xE00, formatValue,
                  "Sets the filter envelope pre-delay time."),
    /*  36 */ row(2, 62, "Filter", "Base", "BASE", 0, 0x7F00, 0, 0, 26, none, 152, 68, 0xE00, formatValue),
    /*  37 */ row(2, 63, "Filter", "Width", "WDTH", 0, 0x7F00, 0x7F00, 0, 27, none, 153, 69, 0xE00, formatValue),
    // Amp.
    /*  38 */ row(1, 66, "Amp", "Attack Time", "ATK", 0, 0x7F00, 0x800, 0, 104, none, 160, 71, 0xE00, formatValue),
    /*  39 */ row(1, 67, "Amp", "Decay Time", "DEC", 0, 0x7F00, 0x2000, 0, 105, none, 161, 72, 0xE00, formatEnvelopeTime),
    /*  40 */ row(1, 68, "Amp", "Sustain Level", "SUS", 0, 0x7F00, 0x6000, 0, 106, none, 162, 73, 0xE00, formatValue),
    /*  41 */ row(1, 69, "Amp", "Release Time", "REL", 0, 0x7F00, 0x1800, 0, 107, none, 163, 74, 0xE00, formatEnvelopeTime),
    /*  42 */ row(1, 70, "Amp", "Drive", "DRV", 0, 0x7F00, 0, 1, 9, 41, 164, 75, 0xE00, formatDrive),
    /*  43 */ row(1, 71, "Amp", "Pan", "PAN", 0, 0x7F00, 0x4000, 1, 10, 42, 165, 77, 0xE00, formatPan),
    /*  44 */ row(1, 72, "Amp", "Volume", "VOL", 0, 0x7F00, 0x6E00, 1, 7, 39, 166, 78, 0xE00, formatFixedPoint8_8),
    /*  45 */ row(1, 73, "Amp", "Reverb Send", "REV", 0, 0x7F00, 0, 1, 14, 46, 167, 189, 0xE00, formatFixedPoint8_8),
    /*  46 */ row(1, 74, "Amp", "Delay Send", "DEL", 0, 0x7F00, 0, 1, 13, 45, 168, 190, 0xE00, formatFixedPoint8_8),
    /*  47 */ row(1, 75, "Amp", "Chorus Send", "CHR", 0, 0x7F00, 0, 1, 12, 44, 169, 191, 0xE00, formatFixedPoint8_8),
    /*  48 */ row(1, 76, "Amp", "Amp Env Reset", "AENR", 0, 0x100, 0x100, 0, 102, none, 170, 195, 0, formatOnOff),
    // LFO 1. Row 50's 24-step multiplier is the sound's, row 57's 12-step one the MIDI track's, on one slot.
    /*  49 */ row(13, 1, "LFO1", "Speed", "SPD", 0, 0x7FFE, 0x6000, 1, 28, 60, 176, 80, 0x600, formatBipolarFixed),
    /*  50 */ row(13, 2, "LFO1", "Multiplier", "MULT", 0, 0x1700, 0x500, 0, 108, none, 177, 81, 0x600, formatLargeMultiplier),
    /*  51 */ row(13, 3, "LFO1", "Fade In/Out", "FADE", 0, 0x7F00, 0x4000, 0, 109, none, 178, 82, 0x600, formatBipolar),
    /*  52 */ row(13, 4, "LFO1", "Destination", "DEST", 0, 0x7F00, 0, 0, 110, none, 179, 83, 0x20000, formatValue),
    /*  53 */ row(13, 5, "LFO1", "Waveform", "WAVE", 0, 0x600, 0, 0, 111, none, 180, 84, 0x600, formatLfoWaveform),
    /*  54 */ row(13, 6, "LFO1", "Start Phase", "SPH", 0, 0x7F00, 0, 0, 112, none, 181, 85, 0x600, formatValue),
    /*  55 */ row(13, 7, "LFO1", "Trig Mode", "MODE", 0, 0x400, 0, 0, 113, none, 182, 86, 0x600, formatLfoTrigMode),
    /*  56 */ row(13, 8, "LFO1", "Depth", "DEP", 0, 0x7FFE, 0x4000, 1, 29, 61, 183, 87, 0x600, formatLfoDepth),
    /*  57 */ row(13, 2, "LFO1", "Multiplier", "MULT", 0, 0xB00, 0x300, 0, 108, none, 184, 88, 0x600, formatMultiplier),
    // LFO 2, likewise rows 59 and 66.
    /*  58 */ row(14, 9, "LFO2", "Speed", "SPD", 0, 0x7FFE, 0x6000, 1, 30, 62, 185, 212, 0x200, formatBipolarFixed),
    /*  59 */ row(14, 10, "LFO2", "Multiplier", "MULT", 0, 0x1700, 0x500, 0, 114, none, 186, 213, 0x200, formatLargeMultiplier),
    /*  60 */ row(14, 11, "LFO2", "Fade In/Out", "FADE", 0, 0x7F00, 0x4000, 0, 115, none, 187, 214, 0x200, formatBipolar),
    /*  61 */ row(14, 12, "LFO2", "Destination", "DEST", 0, 0x7F00, 0, 0, 116, none, 188, 215, 0x10000, formatValue),
    /*  62 */ row(14, 13, "LFO2", "Waveform", "WAVE", 0, 0x600, 0, 0, 117, none, 189, 216, 0x200, formatLfoWaveform),
    /*  63 */ row(14, 14, "LFO2", "Start Phase", "SPH", 0, 0x7F00, 0, 0, 118, none, 190, 217, 0x200, formatValue),
    /*  64 */ row(14, 15, "LFO2", "Trig Mode", "MODE", 0, 0x400, 0, 0, 119, none, 191, 218, 0x200, formatLfoTrigMode),
    /*  65 */ row(14, 16, "LFO2", "Depth", "DEP", 0, 0x7FFE, 0x4000, 1, 31, 63, 192, 219, 0x200, formatLfoDepth),
    /*  66 */ row(14, 10, "LFO2", "Multiplier", "MULT", 0, 0xB00, 0x300, 0, 114, none, 193, 220, 0x200, formatMultiplier),
    // Chorus.
    /*  67 */ row(6, 17, "Chorus", "Depth", "DPTH", 0, 0x7F00, 0x7F00, 1, 3, 35, 256, 196, 0, formatFixedPoint8_8),
    /*  68 */ row(6, 18, "Chorus", "Speed", "SPD", 0, 0x7F00, 0x2000, 1, 9, 41, 257, 197, 0, formatFixedPoint8_8),
    /*  69 */ row(6, 19, "Chorus", "High-pass", "HPF", 0, 0x7F00, 0, 0, 70, none, 258, 198, 0, formatValue),
    /*  70 */ row(6, 20, "Chorus", "Width", "WDTH", 0, 0x7F00, 0x7F00, 0, 71, none, 259, 199, 0, formatValue),
    /*  71 */ row(6, 21, "Chorus", "Delay Send", "DEL", 0, 0x7F00, 0, 1, 12, 44, 260, 200, 0, formatFixedPoint8_8),
    /*  72 */ row(6, 22, "Chorus", "Reverb Send", "REV", 0, 0x7F00, 0, 1, 13, 45, 261, 201, 0, formatFixedPoint8_8),
    /*  73 */ row(6, 23, "Chorus", "Mix Volume", "VOL", 0, 0x7F00, 0x6400, 1, 14, none, 262, 202, 0, formatValue),
    // Delay.
    /*  74 */ row(5, 24, "Delay", "Delay Time", "TIME", 0, 0x7F00, 0x1700, 1, 15, 47, 266, 90, 0, formatDelayTime),
    /*  75 */ row(5, 25, "Delay", "Pingpong", "X", 0, 0x100, 0, 1, 16, 48, 267, 91, 0, formatOnOff),
    /*  76 */ row(5, 26, "Delay", "Stereo Width", "WID", 0, 0x7F00, 0x4000, 1, 17, 49, 268, 92, 0, formatBipolarFixed),
    /*  77 */ row(5, 27, "Delay", "Feedback Gain", "FDBK", 0, 0x7F00, 0x2000, 1, 18, 50, 269, 93, 0, formatFeedbackGain),
    /*  78 */ row(5, 28, "Delay", "Feedback HPF", "HPF", 0, 0x7F00, 0x2000, 0, 72, none, 270, 94, 0, formatValue),
    /*  79 */ row(5, 29, "Delay", "Feedback LPF", "LPF", 0, 0x7F00, 0x6000, 0, 73, none, 271, 95, 0, formatValue),
    /*  80 */ row(5, 30, "Delay", "Reverb Send", "REV", 0, 0x7F00, 0, 1, 19, 51, 272, 96, 0, formatFixedPoint8_8),
    /*  81 */ row(5, 31, "Delay", "Mix Volume", "VOL", 0, 0x7F00, 0x6E00, 1, 20, none, 273, 97, 0, formatValue),
    // Reverb.
    /*  82 */ row(4, 32, "Reverb", "Pre-delay", "PRE", 0, 0x7F00, 0x1000, 1, 21, 53, 276, 100, 0, formatFixedPoint8_8),
    /*  83 */ row(4, 33, "Reverb", "Decay Time", "DEC", 0, 0x7F00, 0x3000, 0, 74, none, 277, 101, 0, formatReverbDecay),
    /*  84 */ row(4, 34, "Reverb", "FB Shelving Freq", "FREQ", 0, 0x7F00, 0x4000, 0, 75, none, 278, 102, 0, formatValue),
    /*  85 */ row(4, 35, "Reverb", "FB Shelving Gain", "GAIN", 0, 0x7F00, 0x3C00, 1, 22, 54, 279, 103, 0, formatFixedPoint8_8),
    /*  86 */ row(4, 36, "Reverb", "Input HPF", "HPF", 0, 0x7F00, 0x2000, 0, 76, none, 280, 104, 0, formatValue),
    /*  87 */ row(4, 37, "Reverb", "Input LPF", "LPF", 0, 0x7F00, 0x6000, 0, 77, none, 281, 105, 0, formatValue),
    /*  88 */ row(4, 38, "Reverb", "Mix Volume", "VOL", 0, 0x7F00, 0x6E00, 1, 23, none, 282, 106, 0, formatValue),
    // Master: the external inputs, linked (89, 90, 95..97) or each on its own, overdrive and level.
    /*  89 */ row(7, 39, "Master", "Stereo In Level", "INLR", 0, 0x7F00, 0, 1, none, none, 286, 266, 0, formatFixedPoint8_8),
    /*  90 */ row(7, 41, "Master", "Stereo In Balance", "BAL", 0, 0x7F00, 0x4000, 0, none, none, 287, 267, 0, formatPan),
    /*  91 */ row(7, 39, "Master", "Input L Volume", "IN L", 0, 0x7F00, 0, 1, 24, 56, 286, 148, 0, formatFixedPoint8_8),
    /*  92 */ row(7, 41, "Master", "Input L Pan", "LPAN", 0, 0x7F00, 0x4000, 0, 78, none, 287, 149, 0, formatPan),
    /*  93 */ row(7, 40, "Master", "Input R Volume", "IN R", 0, 0x7F00, 0, 1, 25, 57, 288, 150, 0, formatFixedPoint8_8),
    /*  94 */ row(7, 42, "Master", "Input R Pan", "RPAN", 0, 0x7F00, 0x4000, 0, 79, none, 289, 151, 0, formatPan),
    /*  95 */ row(7, 43, "Master", "In Chorus Send", "CHR", 0, 0x7F00, 0, 1, none, none, 290, 152, 0, formatFixedPoint8_8),
    /*  96 */ row(7, 45, "Master", "In Delay Send", "DEL", 0, 0x7F00, 0, 1, none, none, 291, 153, 0, formatFixedPoint8_8),
    /*  97 */ row(7, 47, "Master", "In Reverb Send", "REV", 0, 0x7F00, 0, 1, none, none, 292, 154, 0, formatFixedPoint8_8),
    /*  98 */ row(7, 50, "Master", "Master Overdrive", "MOVD", 0, 0x7F00, 0, 1, 29, 61, 293, 155, 0, formatDrive),
    /*  99 */ row(7, 51, "Master", "Pattern Volume", "PVOL", 0, 0x7F00, 0x6400, 0, 95, none, 294, 156, 0, formatValue),
    /* 100 */ row(7, 43, "Master", "In Chorus Send L", "LCHR", 0, 0x7F00, 0, 1, 26, 58, 290, 268, 0, formatFixedPoint8_8),
    /* 101 */ row(7, 44, "Master", "In Chorus Send R", "RCHR", 0, 0x7F00, 0, 1, 30, 62, 358, 269, 0, formatFixedPoint8_8),
    /* 102 */ row(7, 45, "Master", "In Delay Send L", "LDEL", 0, 0x7F00, 0, 1, 27, 59, 291, 270, 0, formatFixedPoint8_8),
    /* 103 */ row(7, 46, "Master", "In Delay Send R", "RDEL", 0, 0x7F00, 0, 1, 31, 63, 359, 271, 0, formatFixedPoint8_8),
    /* 104 */ row(7, 47, "Master", "In Reverb Send L", "LREV", 0, 0x7F00, 0, 1, 28, 60, 292, 272, 0, formatFixedPoint8_8),
    /* 105 */ row(7, 48, "Master", "In Reverb Send R", "RREV", 0, 0x7F00, 0, 1, 82, 32, 360, 273, 0, formatFixedPoint8_8),
    /* 106 */ row(7, 49, "Master", "Dual Mono", "DUAL", 0, 0x100, 0x100, 1, 83, none, 361, 274, 0, formatOnOff),
    // The FM engine.
    /* 107 */ row(0, 17, "SYN", "Algorithm", "ALGO", 0, 0x700, 0, 0, 90, none, 200, 157, 0xE00, formatOneBased),
    /* 108 */ row(0, 18, "SYN", "Ratio C", "RTOC", 0, 0x1200, 0x300, 0, 91, none, 201, 158, 0xE00, formatRatioC,
                  "Ratio of the Carry signal."),
    /* 109 */ row(0, 19, "SYN", "Ratio A", "RTOA", 0, 0x2300, 0x300, 0, 92, none, 202, 159, 0xE00, formatRatioA,
                  "Ratio of A signal."),
    /* 110 */ row(0, 20, "SYN", "Ratio B", "RTOB", 0, 0x2D0, 0x78, 1, 16, 48, 203, 160, 0xE00, formatRatioB,
                  "Ratio of B signal."),
    /* 111 */ row(0, 21, "SYN", "Harmonics", "HARM", 0x2500, 0x5900, 0x3F00, 1, 17, 49, 204, 161, 0xE00, formatHarmonics,
                  "Harmonic content."),
    /* 112 */ row(0, 22, "SYN", "Detune", "DTUN", 0, 0x7F00, 0, 1, 18, 50, 205, 162, 0xE00, formatFixedPoint8_8, "Detune."),
    /* 113 */ row(0, 23, "SYN", "Feedback", "FDBK", 0, 0x7F00, 0, 1, 19, 51, 206, 163, 0xE00, formatValue, "Feedback."),
    /* 114 */ row(0, 24, "SYN", "Mix", "MIX", 0, 0x7F00, 0, 1, 20, 52, 207, 164, 0xE00, formatBipolar, "Mix X and Y path."),
    /* 115 */ row(0, 50, "SYN", "Ratio C Offset", "COFF", 0, 0x7FFE, 0x4000, 1, none, none, 223, 166, 0xE00, formatRatioOffset,
                  "Adds offset to the Ratio C operator."),
    /* 116 */ row(0, 51, "SYN", "Ratio A Offset", "AOFF", 0, 0x7FFE, 0x4000, 1, none, none, 224, 167, 0xE00, formatRatioOffset,
                  "Adds offset to the Ratio A operator."),
    /* 117 */ row(0, 52, "SYN", "Ratio B1 Offset", "B1OF", 0, 0x7FFE, 0x4000, 1, none, none, 225, 168, 0xE00, formatRatioOffset,
                  "Adds offset to the Ratio B1 operator."),
    /* 118 */ row(0, 53, "SYN", "Ratio B2 Offset", "B2OF", 0, 0x7FFE, 0x4000, 1, none, none, 226, 169, 0xE00, formatRatioOffset,
                  "Adds offset to the Ratio B2 operator."),
    /* 119 */ row(0, 27, "SYN", "A Env Attack", "ATKA", 0, 0x7F00, 0, 0, 75, none, 208, 173, 0xE00, formatValue,
                  "Attack period of ADE1."),
    /* 120 */ row(0, 28, "SYN", "A Env Decay", "DECA", 0, 0x7F00, 0x2000, 0, 76, none, 209, 174, 0xE00, formatValue,
                  "Decay period of ADE1."),
    /* 121 */ row(0, 29, "SYN", "A Env End", "ENDA", 0, 0x7F00, 0x7F00, 0, 77, none, 210, 175, 0xE00, formatValue,
                  "End level of ADE1."),
    /* 122 */ row(0, 30, "SYN", "A Level", "LEVA", 0, 0x7F00, 0, 0, 78, none, 211, 176, 0xE00, formatValue,
                  "Level sets the modulation amount from operator A."),
    /* 123 */ row(0, 31, "SYN", "B Env Attack", "ATKB", 0, 0x7F00, 0, 0, 79, none, 212, 177, 0xE00, formatValue,
                  "Attack period of ADE2."),
    /* 124 */ row(0, 32, "SYN", "B Env Decay", "DECB", 0, 0x7F00, 0x2000, 0, 80, none, 213, 178, 0xE00, formatValue,
                  "Decay period of ADE2."),
    /* 125 */ row(0, 33, "SYN", "B Env End", "ENDB", 0, 0x7F00, 0x7F00, 0, 81, none, 214, 179, 0xE00, formatValue,
                  "End level of ADE2."),
    /* 126 */ row(0, 34, "SYN", "B Level", "LEVB", 0, 0x7F00, 0, 0, 82, none, 215, 180, 0xE00, formatValue,
                  "Level sets the modulation amount from operator B."),
    /* 127 */ row(0, 35, "SYN", "A Delay", "ADEL", 0, 0x7F00, 0, 0, 83, none, 216, 181, 0xE00, formatValue,
                  "Delay time of ADE1."),
    /* 128 */ row(0, 36, "SYN", "A Trig", "ATRG", 0, 0x100, 0x100, 0, 84, none, 217, 182, 0, formatOnOff, kEnvelopeTrigHelp),
    /* 129 */ row(0, 37, "SYN", "A Env Reset", "ARST", 0, 0x100, 0x100, 0, 85, none, 218, 183, 0, formatOnOff),
    /* 130 */ row(0, 38, "SYN", "B Delay", "BDEL", 0, 0x7F00, 0, 0, 86, none, 219, 185, 0xE00, formatValue,
                  "Delay time of ADE2."),
    /* 131 */ row(0, 39, "SYN", "B Trig", "BTRG", 0, 0x100, 0x100, 0, 87, none, 220, 186, 0, formatOnOff, kEnvelopeTrigHelp),
    /* 132 */ row(0, 40, "SYN", "B Env Reset", "BRST", 0, 0x100, 0x100, 0, 88, none, 221, 187, 0, formatOnOff,
                  "Sets if the envelope B should reset or not when retrigged."),
    /* 133 */ row(0, 25, "SYN", "Phase Reset", "PHRT", 0, 0x400, 0x100, 0, 89, none, 222, 165, 0, formatPhaseReset),
    // The FM engine's macro offsets, centred at 64.
    /* 134 */ row(0, 42, "SYN", "Pitch All", "PITCH", 0, 0x7F00, 0x4000, 0, none, none, none, 204, 0xE00, formatBipolar),
    /* 135 */ row(0, 43, "SYN", "Pitch A and B2", "P2A4", 0, 0x7F00, 0x4000, 0, none, none, none, 205, 0xE00, formatBipolar),
    /* 136 */ row(0, 44, "SYN", "Ratio All", "RALL", 0, 0x7F00, 0x4000, 0, none, none, none, 206, 0xE00, formatBipolar),
    /* 137 */ row(0, 45, "SYN", "AB Level", "LVAB", 0, 0x7F00, 0x4000, 0, none, none, none, 207, 0xE00, formatBipolar),
    /* 138 */ row(0, 46, "SYN", "AB Attack", "ATAB", 0, 0x7F00, 0x4000, 0, none, none, none, 208, 0xE00, formatBipolar),
    /* 139 */ row(0, 47, "SYN", "AB Decay", "DCAB", 0, 0x7F00, 0x4000, 0, none, none, none, 209, 0xE00, formatBipolar),
    /* 140 */ row(0, 48, "SYN", "AB End", "EDAB", 0, 0x7F00, 0x4000, 0, none, none, none, 210, 0xE00, formatBipolar),
    /* 141 */ row(0, 49, "SYN", "AB Delay", "DEAB", 0, 0x7F00, 0x4000, 0, none, none, none, 211, 0xE00, formatBipolar),
    // A MIDI track's source: channel, bank and program, and the controllers it sends.
    /* 142 */ row(10, 17, "Src", "Channel", "CHAN", 0, 0xF00, 0, 0, none, none, none, 120, 0, formatOneBased),
    /* 143 */ row(10, 18, "Src", "Bank", "BANK", 0, 0x7F00, 0, 0, none, none, none, 121, 0, formatOneBased),
    /* 144 */ row(10, 19, "Src", "Program", "PROG", 0, 0x7F00, 0, 0, none, none, none, 122, 0, formatOneBased),
    /* 145 */ row(10, 21, "Src", "Pitch Bend", "PB", 0, 0x4000, 0x2000, 1, none, none, none, 123, 0xE00, formatPitchBend),
    /* 146 */ row(10, 22, "Src", "Aftertouch", "AT", 0, 0x7F00, 0, 0, none, none, none, 124, 0xE00, formatValue),
    /* 147 */ row(10, 23, "Src", "Mod Wheel", "MW", 0, 0x7F00, 0, 0, none, none, none, 125, 0xE00, formatValue),
    /* 148 */ row(10, 24, "Src", "Breath Controller", "BC", 0, 0x7F00, 0, 0, none, none, none, 126, 0xE00, formatValue),
    /* 149 */ row(10, 20, "Src", "Sub Bank", "SBNK", 0, 0x7F00, 0, 0, none, none, none, 127, 0, formatOneBased),
    // A MIDI track's eight controllers: their values and which controller number each sends.
    /* 150 */ row(11, 25, "CC", "CC1 Value", "VAL1", 0, 0x7F00, 0, 0, 70, none, none, 130, 0xE00, formatValue),
    /* 151 */ row(11, 26, "CC", "CC2 Value", "VAL2", 0, 0x7F00, 0, 0, 71, none, none, 131, 0xE00, formatValue),
    /* 152 */ row(11, 27, "CC", "CC3 Value", "VAL3", 0, 0x7F00, 0, 0, 72, none, none, 132, 0xE00, formatValue),
    /* 153 */ row(11, 28, "CC", "CC4 Value", "VAL4", 0, 0x7F00, 0, 0, 73, none, none, 133, 0xE00, formatValue),
    /* 154 */ row(11, 29, "CC", "CC5 Value", "VAL5", 0, 0x7F00, 0, 0, 74, none, none, 134, 0xE00, formatValue),
    /* 155 */ row(11, 30, "CC", "CC6 Value", "VAL6", 0, 0x7F00, 0, 0, 75, none, none, 135, 0xE00, formatValue),
    /* 156 */ row(11, 31, "CC", "CC7 Value", "VAL7", 0, 0x7F00, 0, 0, 76, none, none, 136, 0xE00, formatValue),
    /* 157 */ row(11, 32, "CC", "CC8 Value", "VAL8", 0, 0x7F00, 0, 0, 77, none, none, 137, 0xE00, formatValue),
    /* 158 */ row(12, 33, "", "CC1 Select", "SEL1", 0x100, 0x7700, 0x4600, 0, none, none, none, 140, 0, formatValue),
    /* 159 */ row(12, 34, "", "CC2 Select", "SEL2", 0x100, 0x7700, 0x4700, 0, none, none, none, 141, 0, formatValue),
    /* 160 */ row(12, 35, "", "CC3 Select", "SEL3", 0x100, 0x7700, 0x4800, 0, none, none, none, 142, 0, formatValue),
    /* 161 */ row(12, 36, "", "CC4 Select", "SEL4", 0x100, 0x7700, 0x4900, 0, none, none, none, 143, 0, formatValue),
    /* 162 */ row(12, 37, "", "CC5 Select", "SEL5", 0x100, 0x7700, 0x4A00, 0, none, none, none, 144, 0, formatValue),
    /* 163 */ row(12, 38, "", "CC6 Select", "SEL6", 0x100, 0x7700, 0x4B00, 0, none, none, none, 145, 0, formatValue),
    /* 164 */ row(12, 39, "", "CC7 Select", "SEL7", 0x100, 0x7700, 0x4C00, 0, none, none, none, 146, 0, formatValue),
    /* 165 */ row(12, 40, "", "CC8 Select", "SEL8", 0x100, 0x7700, 0x4D00, 0, none, none, none, 147, 0, formatValue),
    // External controllers, in no array.
    /* 166 */ row(15, 0, "", "Ext. CC A", "A", 0, 0x7F00, 0, 0, none, none, none, 250, 0, formatValue),
    /* 167 */ row(15, 1, "", "Ext. CC B", "B", 0, 0x7F00, 0, 0, none, none, none, 251, 0, formatValue),
    /* 168 */ row(15, 2, "", "Ext. CC C", "C", 0, 0x7F00, 0, 0, none, none, none, 252, 0, formatValue),
    /* 169 */ row(15, 3, "", "Ext. CC D", "D", 0, 0x7F00, 0, 0, none, none, none, 253, 0, formatValue),
    /* 170 */ row(15, 4, "", "Ext. CC E", "E", 0, 0x7F00, 0, 0, none, none, none, 254, 0, formatValue),
    /* 171 */ row(15, 5, "", "Ext. CC F", "F", 0, 0x7F00, 0, 0, none, none, none, 255, 0, formatValue),
    /* 172 */ row(15, 6, "", "Ext. CC G", "G", 0, 0x7F00, 0, 0, none, none, none, 256, 0, formatValue),
    /* 173 */ row(15, 7, "", "Ext. CC H", "H", 0, 0x7F00, 0, 0, none, none, none, 257, 0, formatValue),
    /* 174 */ row(15, 8, "", "Ext. CC 1", "1", 0, 0x7F00, 0, 0, none, none, none, 258, 0, formatValue),
    /* 175 */ row(15, 9, "", "Ext. CC 2", "2", 0, 0x7F00, 0, 0, none, none, none, 259, 0, formatValue),
    /* 176 */ row(15, 10, "", "Ext. CC 3", "3", 0, 0x7F00, 0, 0, none, none, none, 260, 0, formatValue),
    /* 177 */ row(15, 11, "", "Ext. CC 4", "4", 0, 0x7F00, 0, 0, none, none, none, 261, 0, formatValue),
    /* 178 */ row(15, 12, "", "Ext. CC 5", "5", 0, 0x7F00, 0, 0, none, none, none, 262, 0, formatValue),
    /* 179 */ row(15, 13, "", "Ext. CC 6", "6", 0, 0x7F00, 0, 0, none, none, none, 263, 0, formatValue),
    /* 180 */ row(15, 14, "", "Ext. CC 7", "7", 0, 0x7F00, 0, 0, none, none, none, 264, 0, formatValue),
    /* 181 */ row(15, 15, "", "Ext. CC 8", "8", 0, 0x7F00, 0, 0, none, none, none, 265, 0, formatValue),
}};
// clang-format on

constexpr auto kRowByLqId = invertLqIds<kLqIdCount>(kTable);

// Turns a logical id into a row for getParameterDescriptor() and getParameterValueRange(), which
// leave the range check to it. A row inserted in the middle of kTable renumbers those after it,
// and the LFO multiplier rows that ParameterMaps.cpp names by number (50, 57, 59 and 66) would
// have to follow. Rows added at the end leave the existing ids alone. The reference points into
// static data and stays valid for the whole run.
const ParameterDescriptor& rowOf(int logicalId)
{
    // One comparison covers both ends: -1 cast to unsigned becomes 4294967295, which is beyond the
    // table's size, so it selects row 0 just as a too large id does, while 27 passes and selects
    // row 27. Row 0 is therefore reserved as the fallback; a real parameter placed there would be
    // returned for each bad id. Nothing is reported here, unlike in rowOfLqId().
    return kTable[static_cast<unsigned>(logicalId) < kTable.size() ? static_cast<std::size_t>(logicalId) : 0];
}
} // namespace

// Gives the whole table for walks in row order, as fillParameterMaps() does to place the slots.
// The span's length is part of its type, so a caller can loop up to kParameterCount and the two
// cannot disagree. The order matters to such a walk: rows 89 and 91 both have page 7 and slot 39,
// and the later one ends up in the effect map.
std::span<const ParameterDescriptor, kParameterCount> parameterTable()
{
    // A view without a copy: the elements stay in kTable, whose static storage outlasts the span.
    // Indexing the span has no fallback, so an index outside 0 to kParameterCount - 1 is undefined
    // behaviour, where getParameterDescriptor() would give row 0.
    return kTable;
}

// The full description, including what getParameterValueRange() leaves out, such as page, slot,
// controllers and formatter. A caller that starts from a protocol number converts it first with
// getLogicalParamIdFromLqId(). Passing the number directly picks another row: protocol number 60
// belongs to row 27, while row 60 is the fade of LFO 2.
const ParameterDescriptor& getParameterDescriptor(int logicalId)
{
    // The returned row does not show whether 0 or a bad id such as -1 was asked for, so a caller
    // that must tell them apart checks the id beforehand.
    return rowOf(logicalId);
}

// Gives minimum, maximum and default in the table's raw units. Row 111, Harmonics, yields 0x2500,
// 0x5900 and 0x3F00, which are 37, 89 and 63 when the upper byte is read as the whole number. The
// minimum need not be 0: row 20 starts at -0x1700, that is -23, and row 25 spans just 0x3F00 to
// 0x4000. Code that scales into the range has to subtract the minimum and keep the sign.
ParameterValueRange getParameterValueRange(int logicalId)
{
    // A bad id yields row 0 and with it the range 0, 0, 0. Rows 1 to 3 and 10 to 13 have the same
    // empty range, so a caller that divides by maximum minus minimum has to handle a difference of
    // zero even for valid ids.
    const auto& descriptor = rowOf(logicalId);
    // A row that fails the check is reported but still used, and it is reported again on each
    // call. In kTable, rows whose fine resolution is 0 keep minimum, maximum and default on
    // multiples of 0x100; values in between, such as 0x7FFE in row 49 or 0x2D0 and 0x78 in row
    // 110, occur where it is 1. The format puts neither separators nor a newline around the six
    // numbers: page 0, slot 20, then 0, 720, 120 and 1 would read 02007201201.
    if (! holdsWholeSteps(descriptor))
        foundation::printReport("%d%d%d%d%d%d", descriptor.page, descriptor.slot, descriptor.minValue,
                                descriptor.maxValue, descriptor.defaultValue, descriptor.fineResolution);
    // The three are passed by position and are all integers, so exchanging two would compile
    // unnoticed; the rows list them in the same order. For row 49 the result is 0, 0x7FFE and
    // 0x6000, that is 0, 32766 and 24576. The upper end still fits a signed 16-bit value, whose
    // largest is 32767.
    return {descriptor.minValue, descriptor.maxValue, descriptor.defaultValue};
}

// Converts a protocol number to the logical id that the descriptor and range lookups take. The
// numbers run in another order than the rows and have gaps: row 8 carries 16 while row 9 carries
// 10, and no row carries 4 or 5. A table indexed by number makes this a single read instead of a
// search through the rows.
int getLogicalParamIdFromLqId(int lqId)
{
    // kRowByLqId is computed from kTable by invertLqIds(), so a number changed in a row is picked
    // up here without a second list to maintain. Two rows must not share a number, because the
    // inverse has one entry per number and could lead to just one of them.
    return rowOfLqId(kRowByLqId, lqId);
}

// The lookup proper, with the table as an argument: it uses nothing of kTable and works on any
// span indexed by protocol number, whose length sets the valid range. The result is not checked
// against kTable here; getParameterDescriptor() does that when the id is used.
int rowOfLqId(std::span<const std::int16_t> rowsByLqId, int lqId)
{
    // Has to come before the read at the end, since indexing a span is not bound to check. The
    // unsigned cast folds negative numbers into the same test. With a table of 300 entries, 299 is
    // the last number that passes and 300 the first refused; an empty span refuses every number.
    if (static_cast<unsigned>(lqId) >= rowsByLqId.size())
    {
        // One text for both outputs below, so the report and the log entry can be matched. It
        // names getLogicalParamIdFromLqId() even when rowOfLqId() is called directly with another
        // table.
        static constexpr const char* message = "getLogicalParamIdFromLqId(): invalid param!";
        // The text goes in as an argument rather than as the format, so a percent sign added to it
        // would not be taken for a placeholder.
        foundation::printReport("%s\n", message);
        // The log entry adds the number, which the report leaves out: for -1 it reads
        // "getLogicalParamIdFromLqId(): invalid param! (-1)". Both are issued on each bad call, so
        // a caller that keeps asking for a bad number repeats them.
        foundation::getGlobalLogger()->warn("{} ({})", message, lqId);
        // An id that exists, so it can go straight to getParameterDescriptor() and gives the
        // "Error" row. Row 0 itself carries protocol number 0, so a caller cannot recognise a bad
        // number by the result alone.
        return 0;
    }
    // The cast to std::size_t comes after the check, when the number is known not to be negative.
    // The check concerns the table's length, not whether a row exists: a number inside the span
    // that no row carries, such as 4, returns what the table holds there, without a report.
    return rowsByLqId[static_cast<std::size_t>(lqId)];
}
} // namespace linqora::marrowin
