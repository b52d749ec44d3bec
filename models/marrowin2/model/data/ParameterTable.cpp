/*
 * Holds the constant table that describes each parameter and answers questions about single rows.
 * A row's position is its logical id, the number that the lookup maps store and that the functions
 * here take. A second constant array, computed from the table by the compiler, leads from protocol
 * numbers back to rows. Reads by id go through rowOf, which puts row 0 in place of an id outside
 * the table. isSoundParameterRow and isMidiParameterRow decide, by page and by a few single rows,
 * what fillParameterMaps enters in the sound and MIDI spaces.
 */
#include "models/marrowin2/model/data/ParameterTable.h"

#include "foundation/ReportPrint.h"
#include "foundation/VostrelLogger.h"

#include <algorithm>
#include <array>

namespace linqora::marrowin2
{
namespace
{
// The formatters the rows name: the second-generation set is the Quillon
// II's, the FM engine's texts the Marrowin's, the machines' own texts this
// namespace's. The Quillon II's three-step filter type and long LFO texts are
// named with their namespace, as the Marrowin has namesakes of them.
using marrowin::formatHarmonics;
using marrowin::formatPhaseReset;
using marrowin::formatRatioA;
using marrowin::formatRatioB;
using marrowin::formatRatioC;
using marrowin::formatRatioOffset;
using quillon2::formatAmpMode;
using quillon2::formatBipolar;
using quillon2::formatBipolarFixed;
using quillon2::formatBitReduction;
using quillon2::formatBoolOperator;
using quillon2::formatDelayTime;
using quillon2::formatEnvelopeTime;
using quillon2::formatFeedbackGain;
using quillon2::formatFilterRouting;
using quillon2::formatFixedPoint8_8;
using quillon2::formatFxRouting;
using quillon2::formatHoldTime;
using quillon2::formatLargeMultiplier;
using quillon2::formatLfoDepth;
using quillon2::formatMakeupGain;
using quillon2::formatMultiplier;
using quillon2::formatOnOff;
using quillon2::formatOneBased;
using quillon2::formatPan;
using quillon2::formatPercent;
using quillon2::formatPitchBend;
using quillon2::formatPortamentoEnabled;
using quillon2::formatRatio;
using quillon2::formatRetrigRate;
using quillon2::formatReverbDecay;
using quillon2::formatRotation;
using quillon2::formatSendLevel;
using quillon2::formatSidechainSource;
using quillon2::formatSidechainSourceDualMono;
using quillon2::formatTrigLength;
using quillon2::formatTrigNote;
using quillon2::formatValue;

// Marks a controller number that a row does not have. It has to be negative, since 0 is a valid
// control-change and NRPN number and would claim entry 0 of a map; the map builder drops negative
// numbers. Row 95 shows the effect: both of its control-change fields are none and its NRPN is
// 186, so the LFO3 speed can be found by NRPN 186 but by no control-change number. The type is
// that of the control-change fields, and the value widens unchanged to -1 where a row passes it as
// its NRPN.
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
    // Reorders the arguments into the order of the descriptor's fields, which differs from the
    // order of a table row. The numbers come first and the texts later, and name goes before group
    // although a row lists group first. The neighbours here share types, so two swapped entries
    // would still compile and would quietly exchange, say, a minimum with a maximum or a name with
    // its group. A new field needs its place in this list as well as in the parameter list. Rows
    // that give no help text pass the default, an empty string.
    return {page,  slot, minValue, maxValue,        defaultValue, fineResolution, ccMsb,     ccLsb,
            nrpn,  lqId, modulationFlags, name,     group,        shortName,      formatter, description};
}

// clang-format off
constexpr std::array<ParameterDescriptor, kParameterCount> kTable{{
    // Track and global values, in no array; "Error" rows hold protocol numbers the editor does not use.
    /*   0 */ row(-1, -1, "", "Error", "ERR", 0, 0, 0, 0, none, none, none, 0, 0, formatFixedPoint8_8),
    /*   1 */ row(-1, -1, "", "Error", "ERR", 0, 0, 0, 1, 1, 33, none, 1, 0, formatFixedPoint8_8),
    /*   2 */ row(-1, -1, "", "Error", "ERR", 0, 0, 0, 1, 2, 34, none, 2, 0, formatFixedPoint8_8),
    /*   3 */ row(-1, -1, "", "Error", "ERR", 0, 0, 0, 1, 6, 38, none, 3, 0, formatFixedPoint8_8),
    /*   4 */ row(-1, -1, "", "Error", "ERR", 0, 0, 0, 0, 7, none, none, 4, 0, formatFixedPoint8_8),
    /*   5 */ row(-1, -1, "", "Error", "ERR", 0, 0, 0, 0, 10, none, none, 5, 0, formatFixedPoint8_8),
    /*   6 */ row(-1, -1, "", "Machine Type", "TYP", 0, 0, 0, 0, 15, none, 234, 6, 0, formatFixedPoint8_8),
    /*   7 */ row(-1, -1, "", "Solo", "ERR", 0, 0x100, 0, 0, 93, none, 235, 7, 0, formatFixedPoint8_8),
    /*   8 */ row(-1, -1, "", "Mute", "ERR", 0, 0x100, 0, 0, 94, none, 236, 8, 0, formatFixedPoint8_8),
    /*   9 */ row(-1, -1, "", "Pattern Mute", "ERR", 0, 0x100, 0, 0, 110, none, 237, 9, 0, formatFixedPoint8_8),
    /*  10 */ row(-1, -1, "", "Track Level", "LEV", 0, 0x7F00, 0x6400, 0, 95, none, 238, 10, 0, formatValue),
    /*  11 */ row(-1, -1, "", "Error", "ERR", 0, 0, 0, 1, 99, 98, none, 11, 0, formatFixedPoint8_8),
    /*  12 */ row(-1, -1, "", "Error", "ERR", 0, 0, 0, 0, 120, none, none, 12, 0, formatFixedPoint8_8),
    /*  13 */ row(-1, -1, "", "Error", "ERR", 0, 0, 0, 0, 121, none, none, 13, 0, formatFixedPoint8_8),
    /*  14 */ row(-1, -1, "", "Error", "ERR", 0, 0, 0, 0, 123, none, none, 14, 0, formatFixedPoint8_8),
    /*  15 */ row(-1, -1, "", "Active Track", "ERR", 0, 0xF00, 0, 0, none, none, none, 15, 0, formatFixedPoint8_8),
    /*  16 */ row(-1, -1, "", "Global Mix Mode", "GLB", 0, 0x7F00, 0, 0, none, none, none, 16, 0, formatValue),
    /*  17 */ row(-1, -1, "", "Error", "ERR", 0x3F00, 0x4000, 0x3F00, 0, 64, none, none, 17, 0, formatFixedPoint8_8),
    /*  18 */ row(-1, -1, "", "Error", "ERR", 0x3F00, 0x4000, 0x3F00, 0, 66, none, none, 18, 0, formatFixedPoint8_8),
    // The empty modulation destination, on slot 0 of the sound, FX and MIDI spaces.
    /*  19 */ row(30, 0, "", "None", "---", 0, 0x7F00, 0, 0, none, none, none, 20, 0x1E00, formatFixedPoint8_8),
    // Trig settings and a MIDI track's chord notes.
    /*  20 */ row(29, 0, "", "Trig Note", "NOTE", 0, 0x7F00, 0x3C00, 0, 3, none, 384, 22, 0, formatTrigNote,
                  "Trig Note sets the pitch of the note when trigged."),
    /*  21 */ row(29, 1, "", "Trig Velocity", "VEL", 0x100, 0x7F00, 0x6400, 0, 4, none, 385, 23, 0, formatValue),
    /*  22 */ row(29, 2, "", "Trig Length", "LEN", 0, 0x7F00, 0xE00, 0, 5, none, 386, 24, 0, formatTrigLength),
    /*  23 */ row(29, 3, "", "Micro Timing", "uTM", -0x1700, 0x1700, 0, 0, none, none, none, 25, 0, formatBipolarFixed),
    /*  24 */ row(29, 5, "", "Trig Condition", "COND", 0, 0x4B00, 0, 0, none, none, none, 26, 0, formatValue),
    /*  25 */ row(29, 4, "", "Amp Trig", "AMP.T", 0, 0x100, 0x100, 0, none, none, none, 27, 0, formatOnOff),
    /*  26 */ row(29, 4, "", "Filter Trig", "FLT.T", 0, 0x100, 0x100, 0, 13, none, none, 28, 0, formatOnOff),
    /*  27 */ row(29, 7, "", "LFO Trig", "LFO.T", 0, 0x100, 0x100, 0, 14, none, none, 29, 0, formatOnOff),
    /*  28 */ row(22, 8, "", "Note 1", "NOTE", 0, 0x7F00, 0x3C00, 0, 3, none, none, 30, 0, formatValue),
    /*  29 */ row(22, 9, "", "Note 2", "NOT2", 0, 0x7F00, 0x4000, 0, none, none, none, 31, 0, formatBipolar),
    /*  30 */ row(22, 10, "", "Note 3", "NOT3", 0, 0x7F00, 0x4000, 0, none, none, none, 32, 0, formatBipolar),
    /*  31 */ row(22, 11, "", "Note 4", "NOT4", 0, 0x7F00, 0x4000, 0, none, none, none, 33, 0, formatBipolar),
    /*  32 */ row(29, 12, "", "Trig Probability", "PROB", 0, 0x6400, 0x6400, 0, none, none, none, 34, 0, formatPercent),
    /*  33 */ row(29, 25, "", "Trig Fill", "FILL", 0, 0x6400, 0x6400, 0, none, none, none, 35, 0, formatOnOff),
    // Portamento.
    /*  34 */ row(14, 93, "Portamento", "Portamento Time", "PTIM", 0, 0x7F00, 0x2700, 0, 9, none, 390, 36, 0, formatOneBased),
    /*  35 */ row(14, 94, "Portamento", "Portamento Enabled", "PORT", 0x3F00, 0x4000, 0x3F00, 0, 65, none, 391, 37, 0, formatPortamentoEnabled),
    // The filters: slots 66..68 of a sound by filter type (multimode, lowpass 4, equaliser, comb minus,
    // legacy, comb plus), and the filter envelope, base and width of every type.
    /*  36 */ row(5, 67, "Filter", "Frequency", "FREQ", 0, 0x7F00, 0x7F00, 1, 16, none, 148, 39, 0x1E00, formatFixedPoint8_8),
    /*  37 */ row(5, 68, "Filter", "Resonance", "RESO", 0, 0x7F00, 0, 0, 17, none, 149, 40, 0x1E00, formatValue),
    /*  38 */ row(5, 66, "Filter", "Filter Type", "TYPE", 0, 0x7F00, 0, 0, 18, none, 150, 41, 0x1E00, formatValue),
    /*  39 */ row(6, 67, "Filter", "Frequency", "FREQ", 0, 0x7F00, 0x7F00, 1, 16, none, 148, 42, 0x1E00, formatFixedPoint8_8),
    /*  40 */ row(6, 68, "Filter", "Resonance", "RESO", 0, 0x7F00, 0, 0, 17, none, 149, 43, 0x1E00, formatValue),
    /*  41 */ row(7, 67, "Filter", "Frequency", "FREQ", 0, 0x7F00, 0x7F00, 1, 16, none, 148, 44, 0x1E00, formatFixedPoint8_8),
    /*  42 */ row(7, 68, "Filter", "Gain", "GAIN", 0, 0x7F00, 0x4000, 0, 17, none, 149, 45, 0x1E00, formatBipolar),
    /*  43 */ row(7, 66, "Filter", "Q", "Q", 0, 0x7F00, 0, 0, 18, none, 150, 46, 0x1E00, formatValue),
    /*  44 */ row(13, 70, "Filter", "Env. Delay", "DEL", 0, 0x7F00, 0, 0, 19, none, 151, 47, 0x1E00, formatValue),
    /*  45 */ row(13, 71, "Filter", "Attack Time", "ATK", 0, 0x7F00, 0, 0, 20, none, 144, 48, 0x1E00, formatValue),
    /*  46 */ row(13, 72, "Filter", "Decay Time", "DEC", 0, 0x7F00, 0x4000, 0, 21, none, 145, 49, 0x1E00, formatEnvelopeTime),
    /*  47 */ row(13, 73, "Filter", "Sustain Level", "SUS", 0, 0x7F00, 0, 0, 22, none, 146, 50, 0x1E00, formatValue),
    /*  48 */ row(13, 74, "Filter", "Release Time", "REL", 0, 0x7F00, 0x4000, 0, 23, none, 147, 51, 0x1E00, formatEnvelopeTime),
    /*  49 */ row(13, 69, "Filter", "Env. Depth", "ENV", 0, 0x7F00, 0x4000, 0, 24, none, 154, 52, 0x1E00, formatBipolar),
    /*  50 */ row(13, 75, "Filter", "Env. Reset", "RSET", 0, 0x100, 0, 0, 25, none, 196, 53, 0x1E00, formatOnOff),
    /*  51 */ row(13, 79, "Filter", "Key Tracking", "KEY.T", 0, 0x6400, 0, 0, 26, none, 197, 54, 0x1E00, formatPercent),
    /*  52 */ row(13, 76, "Filter", "Base", "BASE", 0, 0x7F00, 0, 0, 27, none, 152, 55, 0x1E00, formatValue),
    /*  53 */ row(13, 77, "Filter", "Width", "WDTH", 0, 0x7F00, 0x7F00, 0, 28, none, 153, 56, 0x1E00, formatValue),
    /*  54 */ row(8, 67, "Filter", "Frequency", "FREQ", 0, 0x7F00, 0x7F00, 1, 16, none, 148, 57, 0x1E00, formatFixedPoint8_8),
    /*  55 */ row(8, 68, "Filter", "Feedback", "FDBK", 0, 0x7F00, 0, 0, 17, none, 149, 58, 0x1E00, formatValue),
    /*  56 */ row(8, 66, "Filter", "Lowpass Filter", "LPF", 0, 0x7F00, 0x7F00, 0, 18, none, 150, 59, 0x1E00, formatValue),
    /*  57 */ row(9, 67, "Filter", "Frequency", "FREQ", 0, 0x7F00, 0x7F00, 1, 16, none, 148, 60, 0x1E00, formatFixedPoint8_8),
    /*  58 */ row(9, 68, "Filter", "Resonance", "RESO", 0, 0x7F00, 0, 0, 17, none, 149, 61, 0x1E00, formatValue),
    /*  59 */ row(9, 66, "Filter", "Filter Type", "TYPE", 0, 0x200, 0, 0, 18, none, 150, 62, 0x1E00, quillon2::formatFilterType),
    /*  60 */ row(13, 78, "Filter", "BW Routing", "BW.RT", 0, 0x100, 0, 0, none, none, none, 63, 0x1E00, formatFilterRouting),
    // Amp and the sound's effect sends.
    /*  61 */ row(11, 80, "Amp", "Delay Time", "DEL", 0, 0x7F00, 0, 0, none, none, none, 64, 0, formatValue),
    /*  62 */ row(11, 81, "Amp", "Attack Time", "ATK", 0, 0x7F00, 0x800, 0, 84, none, 158, 65, 0x1E00, formatValue),
    /*  63 */ row(11, 82, "Amp", "Hold Time", "HOLD", 0, 0x7F00, 0x7F00, 0, 85, none, 159, 66, 0x1E00, formatHoldTime),
    /*  64 */ row(11, 83, "Amp", "Decay Time", "DEC", 0, 0x7F00, 0x2000, 0, 86, none, 160, 67, 0x1E00, formatEnvelopeTime),
    /*  65 */ row(11, 84, "Amp", "Sustain Level", "SUS", 0, 0x7F00, 0x6000, 0, 87, none, 161, 68, 0x1E00, formatValue),
    /*  66 */ row(11, 85, "Amp", "Release Time", "REL", 0, 0x7F00, 0x1800, 0, 88, none, 162, 69, 0x1E00, formatEnvelopeTime),
    /*  67 */ row(15, 88, "FX", "Chorus Send", "CHR", 0, 0x7F00, 0, 0, 29, none, 163, 70, 0x1E00, formatSendLevel),
    /*  68 */ row(15, 86, "FX", "Delay Send", "DEL", 0, 0x7F00, 0, 0, 30, none, 164, 71, 0x1E00, formatSendLevel),
    /*  69 */ row(15, 87, "FX", "Reverb Send", "REV", 0, 0x7F00, 0, 0, 31, none, 165, 72, 0x1E00, formatSendLevel),
    /*  70 */ row(11, 89, "Amp", "Balance", "BAL", 0, 0x7F00, 0x4000, 0, 89, none, none, 73, 0x1E00, formatPan),
    /*  71 */ row(11, 89, "Amp", "Pan", "PAN", 0, 0x7F00, 0x4000, 0, 89, none, 166, 74, 0x1E00, formatPan),
    /*  72 */ row(11, 90, "Amp", "Volume", "VOL", 0, 0x7F00, 0x6E00, 0, 90, none, 167, 75, 0x1E00, formatValue),
    /*  73 */ row(11, 91, "Amp", "Mode", "MODE", 0, 0x100, 0x100, 0, 91, none, 168, 76, 0, formatAmpMode),
    /*  74 */ row(11, 92, "Amp", "Amp Env Reset", "RSET", 0, 0x100, 0x100, 0, 92, none, 169, 77, 0, formatOnOff),
    // The LFOs. Each multiplier is there twice on one slot: the long form for the sound and the FX
    // block, the short one (rows 84, 94, 104) for the MIDI track; Start Phase follows Slew on its slot.
    /*  75 */ row(26, 1, "LFO1", "Speed", "SPD", 0, 0x7FFE, 0x7000, 1, 102, none, 170, 79, 0xE00, formatBipolarFixed),
    /*  76 */ row(26, 2, "LFO1", "Multiplier", "MULT", 0, 0x1700, 0x100, 0, 103, none, 171, 80, 0xE00, formatLargeMultiplier),
    /*  77 */ row(26, 3, "LFO1", "Fade In/Out", "FADE", 0, 0x7F00, 0x4000, 0, 104, none, 172, 81, 0xE00, formatBipolar),
    /*  78 */ row(26, 4, "LFO1", "Destination", "DEST", 0, 0x7F00, 0, 0, 105, none, 173, 82, 0x40000, formatValue),
    /*  79 */ row(26, 5, "LFO1", "Waveform", "WAVE", 0, 0x600, 0x100, 0, 106, none, 174, 83, 0xE00, quillon2::formatLfoWaveform),
    /*  80 */ row(26, 6, "LFO1", "Slew", "SLEW", 0, 0x7F00, 0, 0, 107, none, none, 84, 0, formatValue),
    /*  81 */ row(26, 6, "LFO1", "Start Phase", "SPH", 0, 0x7F00, 0, 0, 107, none, 175, 85, 0xE00, formatValue),
    /*  82 */ row(26, 7, "LFO1", "Trig Mode", "MODE", 0, 0x400, 0, 0, 108, none, 176, 86, 0xE00, quillon2::formatLfoTrigMode),
    /*  83 */ row(26, 8, "LFO1", "Depth", "DEP", 0, 0x7FFE, 0x4000, 1, 109, none, 177, 87, 0xE00, formatLfoDepth),
    /*  84 */ row(26, 2, "LFO1", "Multiplier", "MULT", 0, 0xB00, 0x100, 0, 103, none, 171, 88, 0xE00, formatMultiplier),
    /*  85 */ row(27, 9, "LFO2", "Speed", "SPD", 0, 0x7FFE, 0x7000, 1, 111, none, 178, 89, 0x600, formatBipolarFixed),
    /*  86 */ row(27, 10, "LFO2", "Multiplier", "MULT", 0, 0x1700, 0x300, 0, 112, none, 179, 90, 0x600, formatLargeMultiplier),
    /*  87 */ row(27, 11, "LFO2", "Fade In/Out", "FADE", 0, 0x7F00, 0x4000, 0, 113, none, 180, 91, 0x600, formatBipolar),
    /*  88 */ row(27, 12, "LFO2", "Destination", "DEST", 0, 0x7F00, 0, 0, 114, none, 181, 92, 0x20000, formatValue),
    /*  89 */ row(27, 13, "LFO2", "Waveform", "WAVE", 0, 0x600, 0, 0, 115, none, 182, 93, 0x600, quillon2::formatLfoWaveform),
    /*  90 */ row(27, 14, "LFO2", "Slew", "SLEW", 0, 0x7F00, 0, 0, 116, none, none, 94, 0, formatValue),
    /*  91 */ row(27, 14, "LFO2", "Start Phase", "SPH", 0, 0x7F00, 0, 0, 116, none, 183, 95, 0x600, formatValue),
    /*  92 */ row(27, 15, "LFO2", "Trig Mode", "MODE", 0, 0x400, 0, 0, 117, none, 184, 96, 0x600, quillon2::formatLfoTrigMode),
    /*  93 */ row(27, 16, "LFO2", "Depth", "DEP", 0, 0x7FFE, 0x4000, 1, 118, none, 185, 97, 0x600, formatLfoDepth),
    /*  94 */ row(27, 10, "LFO2", "Multiplier", "MULT", 0, 0xB00, 0x300, 0, 112, none, 179, 98, 0x600, formatMultiplier),
    /*  95 */ row(28, 17, "LFO3", "Speed", "SPD", 0, 0x7FFE, 0x7000, 1, none, none, 186, 99, 0x200, formatBipolarFixed),
    /*  96 */ row(28, 18, "LFO3", "Multiplier", "MULT", 0, 0x1700, 0x300, 0, none, none, 187, 100, 0x200, formatLargeMultiplier),
    /*  97 */ row(28, 19, "LFO3", "Fade In/Out", "FADE", 0, 0x7F00, 0x4000, 0, none, none, 188, 101, 0x200, formatBipolar),
    /*  98 */ row(28, 20, "LFO3", "Destination", "DEST", 0, 0x7F00, 0, 0, none, none, 189, 102, 0x10000, formatValue),
    /*  99 */ row(28, 21, "LFO3", "Waveform", "WAVE", 0, 0x600, 0, 0, none, none, 190, 103, 0x200, quillon2::formatLfoWaveform),
    /* 100 */ row(28, 22, "LFO3", "Slew", "SLEW", 0, 0x7F00, 0, 0, none, none, none, 104, 0, formatValue),
    /* 101 */ row(28, 22, "LFO3", "Start Phase", "SPH", 0, 0x7F00, 0, 0, none, none, 198, 105, 0x200, formatValue),
    /* 102 */ row(28, 23, "LFO3", "Trig Mode", "MODE", 0, 0x400, 0, 0, none, none, 199, 106, 0x200, quillon2::formatLfoTrigMode),
    /* 103 */ row(28, 24, "LFO3", "Depth", "DEP", 0, 0x7FFE, 0x4000, 1, none, none, 200, 107, 0x200, formatLfoDepth),
    /* 104 */ row(28, 18, "LFO3", "Multiplier", "MULT", 0, 0xB00, 0x300, 0, none, none, 187, 108, 0x200, formatMultiplier),
    // Chorus. The "Mix Vol." rows of chorus, delay and reverb give way on their slots to "Mix Volume".
    /* 105 */ row(16, 25, "Chorus", "Depth", "DPTH", 0, 0x7F00, 0x7F00, 0, 16, none, 297, 110, 0, formatValue),
    /* 106 */ row(16, 26, "Chorus", "Speed", "SPD", 0, 0x7F00, 0x2000, 0, 9, none, 298, 111, 0, formatValue),
    /* 107 */ row(16, 27, "Chorus", "High-pass", "HPF", 0, 0x7F00, 0, 0, 70, none, 299, 112, 0, formatValue),
    /* 108 */ row(16, 28, "Chorus", "Width", "WDTH", 0, 0x7F00, 0x7F00, 0, 71, none, 300, 113, 0, formatValue),
    /* 109 */ row(16, 29, "Chorus", "Delay Send", "DEL", 0, 0x7F00, 0, 0, 12, none, 301, 114, 0, formatValue),
    /* 110 */ row(16, 30, "Chorus", "Reverb Send", "REV", 0, 0x7F00, 0, 0, 13, none, 302, 115, 0, formatValue),
    /* 111 */ row(16, 31, "Chorus", "Chorus Mix Vol.", "CHR", 0, 0x7F00, 0x6400, 0, none, none, none, 116, 0, formatValue),
    /* 112 */ row(16, 31, "Chorus", "Mix Volume", "VOL", 0, 0x7F00, 0x6400, 0, 14, none, 303, 117, 0, formatValue),
    // Delay.
    /* 113 */ row(18, 32, "Delay", "Delay Time", "TIME", 0, 0x7F00, 0x1700, 1, 21, none, 256, 119, 0x1E00, formatDelayTime,
                  "Sets the delay time relative to the current BPM. Measured in 128th notes. A setting of 32 equals a one "
                  "beat delay (four 1/16th notes)."),
    /* 114 */ row(18, 33, "Delay", "Pingpong", "X", 0, 0x100, 0, 0, 22, none, 257, 120, 0x1E00, formatOnOff),
    /* 115 */ row(18, 34, "Delay", "Stereo Width", "WID", 0, 0x7F00, 0x4000, 0, 23, none, 258, 121, 0x1E00, formatBipolar),
    /* 116 */ row(18, 35, "Delay", "Feedback Gain", "FDBK", 0, 0x7F00, 0x2000, 1, 24, none, 259, 122, 0x1E00, formatFeedbackGain),
    /* 117 */ row(18, 36, "Delay", "Feedback HPF", "HPF", 0, 0x7F00, 0x2000, 0, 25, none, 260, 123, 0x1E00, formatValue),
    /* 118 */ row(18, 37, "Delay", "Feedback LPF", "LPF", 0, 0x7F00, 0x6000, 0, 26, none, 261, 124, 0x1E00, formatValue),
    /* 119 */ row(18, 38, "Delay", "Reverb Send", "REV", 0, 0x7F00, 0, 0, 27, none, 262, 125, 0x1E00, formatValue),
    /* 120 */ row(18, 39, "Delay", "Delay Mix Vol.", "DEL", 0, 0x7F00, 0x6E00, 0, none, none, none, 126, 0, formatValue),
    /* 121 */ row(18, 39, "Delay", "Mix Volume", "VOL", 0, 0x7F00, 0x6E00, 0, 28, none, 263, 127, 0x1E00, formatValue),
    /* 122 */ row(18, 40, "Delay", "Delay FX Routing", "DEL", 0, 0x100, 0x100, 0, none, none, none, 128, 0x1E00, formatFxRouting),
    // Reverb.
    /* 123 */ row(17, 41, "Reverb", "Pre-delay", "PRE", 0, 0x7F00, 0x1000, 0, 29, none, 264, 130, 0x1E00, formatValue),
    /* 124 */ row(17, 42, "Reverb", "Decay Time", "DEC", 0, 0x7F00, 0x1F00, 1, 30, none, 265, 131, 0x1E00, formatReverbDecay),
    /* 125 */ row(17, 43, "Reverb", "FB Shelving Freq", "FREQ", 0, 0x7F00, 0x4000, 0, 31, none, 266, 132, 0x1E00, formatValue),
    /* 126 */ row(17, 44, "Reverb", "FB Shelving Gain", "GAIN", 0, 0x7F00, 0x3200, 0, 89, none, 267, 133, 0x1E00, formatValue),
    /* 127 */ row(17, 45, "Reverb", "Input HPF", "HPF", 0, 0x7F00, 0x2000, 0, 90, none, 268, 134, 0x1E00, formatValue),
    /* 128 */ row(17, 46, "Reverb", "Input LPF", "LPF", 0, 0x7F00, 0x6000, 0, 91, none, 269, 135, 0x1E00, formatValue),
    /* 129 */ row(17, 47, "Reverb", "Reverb Mix Vol.", "REV", 0, 0x7F00, 0x6E00, 0, none, none, none, 136, 0, formatValue),
    /* 130 */ row(17, 47, "Reverb", "Mix Volume", "VOL", 0, 0x7F00, 0x6E00, 0, 92, none, 271, 137, 0x1E00, formatValue),
    /* 131 */ row(17, 48, "Reverb", "Reverb FX Routing", "REV", 0, 0x100, 0x100, 0, none, none, none, 138, 0x1E00, formatFxRouting),
    // The external inputs: the left input's own row follows the stereo row on its slot and holds it.
    /* 132 */ row(21, 49, "Ext-in", "Input Level", "IN", 0, 0x7F00, 0, 0, none, none, none, 140, 0, formatValue),
    /* 133 */ row(21, 49, "Ext-in", "Stereo In Level", "IN LR", 0, 0x7F00, 0, 0, 72, none, 286, 141, 0x1E00, formatValue),
    /* 134 */ row(21, 49, "Ext-in", "Input L Volume", "IN L", 0, 0x7F00, 0, 0, 72, none, 286, 142, 0x1E00, formatValue),
    /* 135 */ row(21, 50, "Ext-in", "Input R Volume", "IN R", 0, 0x7F00, 0, 0, 73, none, 287, 143, 0x1E00, formatValue),
    /* 136 */ row(21, 51, "Ext-in", "Stereo In Balance", "BAL", 0, 0x7F00, 0x4000, 0, 74, none, 288, 144, 0x1E00, formatPan),
    /* 137 */ row(21, 51, "Ext-in", "Input L Pan", "LPAN", 0, 0x7F00, 0x4000, 0, 74, none, 288, 145, 0x1E00, formatPan),
    /* 138 */ row(21, 52, "Ext-in", "Input R Pan", "RPAN", 0, 0x7F00, 0x4000, 0, 75, none, 289, 146, 0x1E00, formatPan),
    /* 139 */ row(21, 53, "Ext-in", "In Chorus Send", "CHR", 0, 0x7F00, 0, 0, 76, none, 290, 147, 0x1E00, formatValue),
    /* 140 */ row(21, 53, "Ext-in", "In Chorus Send L", "LCHR", 0, 0x7F00, 0, 0, 76, none, 290, 148, 0x1E00, formatValue),
    /* 141 */ row(21, 54, "Ext-in", "In Chorus Send R", "RCHR", 0, 0x7F00, 0, 0, 77, none, 291, 149, 0x1E00, formatValue),
    /* 142 */ row(21, 55, "Ext-in", "In Delay Send", "DEL", 0, 0x7F00, 0, 0, 78, none, 292, 150, 0x1E00, formatValue),
    /* 143 */ row(21, 55, "Ext-in", "In Delay Send L", "LDEL", 0, 0x7F00, 0, 0, 78, none, 292, 151, 0x1E00, formatValue),
    /* 144 */ row(21, 56, "Ext-in", "In Delay Send R", "RDEL", 0, 0x7F00, 0, 0, 79, none, 293, 152, 0x1E00, formatValue),
    /* 145 */ row(21, 57, "Ext-in", "In Reverb Send", "REV", 0, 0x7F00, 0, 0, 80, none, 294, 153, 0x1E00, formatValue),
    /* 146 */ row(21, 57, "Ext-in", "In Reverb Send L", "LREV", 0, 0x7F00, 0, 0, 80, none, 294, 154, 0x1E00, formatValue),
    /* 147 */ row(21, 58, "Ext-in", "In Reverb Send R", "RREV", 0, 0x7F00, 0, 0, 81, none, 295, 155, 0x1E00, formatValue),
    /* 148 */ row(21, 59, "Ext-in", "Dual Mono", "DUAL", 0, 0x100, 0, 0, 82, none, 296, 156, 0, formatOnOff),
    // Master: overdrive, the compressor and the pattern volume.
    /* 149 */ row(19, 68, "Master", "Master Overdrive", "MOVD", 0, 0x7F00, 0, 0, 17, none, 306, 158, 0, formatSendLevel),
    /* 150 */ row(20, 60, "Master", "Threshold", "THR", 0, 0x7F00, 0x2000, 0, 111, none, 272, 160, 0, formatValue),
    /* 151 */ row(20, 61, "Master", "Attack Time", "ATK", 0, 0x7F00, 0x1800, 0, 112, none, 273, 161, 0, formatValue),
    /* 152 */ row(20, 62, "Master", "Release Time", "REL", 0, 0x7F00, 0x2000, 0, 113, none, 274, 162, 0, formatValue),
    /* 153 */ row(20, 63, "Master", "Makeup Gain", "MUP", 0, 0x7F00, 0x4000, 0, 114, none, 275, 163, 0, formatMakeupGain),
    /* 154 */ row(20, 64, "Master", "Ratio", "RAT", 0, 0x700, 0x300, 0, 115, none, 276, 164, 0, formatRatio),
    /* 155 */ row(20, 65, "Master", "Sidechain Src", "SCS", 0, 0x1200, 0, 0, 116, none, 277, 165, 0, formatSidechainSource),
    /* 156 */ row(20, 65, "Master", "Sidechain Src", "SCS", 0, 0x1300, 0, 0, 116, none, 277, 166, 0, formatSidechainSourceDualMono),
    /* 157 */ row(20, 66, "Master", "Sidechain Filter", "SCF", 0, 0x7F00, 0x5000, 0, 117, none, 278, 167, 0, formatBipolar),
    /* 158 */ row(20, 67, "Master", "Dry/Wet Mix", "MIX", 0, 0x7F00, 0, 0, 118, none, 279, 168, 0, formatValue),
    /* 159 */ row(19, 69, "Master", "Pattern Volume", "VOL", 0, 0x7F00, 0x6400, 0, 119, none, 280, 169, 0, formatValue),
    // A MIDI track's source, controller values and controller selections.
    /* 160 */ row(23, 25, "Src", "Channel", "CHAN", 0, 0xF00, 0, 0, none, none, none, 171, 0, formatOneBased),
    /* 161 */ row(23, 26, "Src", "Bank", "BANK", 0, 0x7F00, 0, 0, none, none, none, 172, 0, formatOneBased),
    /* 162 */ row(23, 27, "Src", "Program", "PROG", 0, 0x7F00, 0, 0, none, none, none, 173, 0, formatOneBased),
    /* 163 */ row(23, 29, "Src", "Pitch Bend", "PB", 0, 0x4000, 0x2000, 1, none, none, none, 174, 0x1E00, formatPitchBend),
    /* 164 */ row(23, 30, "Src", "Aftertouch", "AT", 0, 0x7F00, 0, 0, none, none, none, 175, 0x1E00, formatValue),
    /* 165 */ row(23, 31, "Src", "Mod Wheel", "MW", 0, 0x7F00, 0, 0, none, none, none, 176, 0x1E00, formatValue),
    /* 166 */ row(23, 32, "Src", "Breath Controller", "BC", 0, 0x7F00, 0, 0, none, none, none, 177, 0x1E00, formatValue),
    /* 167 */ row(23, 28, "Src", "Sub Bank", "SBNK", 0, 0x7F00, 0, 0, none, none, none, 178, 0, formatOneBased),
    /* 168 */ row(24, 33, "CC", "CC1 Value", "VAL1", 0, 0x7F00, 0, 0, 70, none, 144, 180, 0x1E00, formatValue),
    /* 169 */ row(24, 34, "CC", "CC2 Value", "VAL2", 0, 0x7F00, 0, 0, 71, none, 145, 181, 0x1E00, formatValue),
    /* 170 */ row(24, 35, "CC", "CC3 Value", "VAL3", 0, 0x7F00, 0, 0, 72, none, 146, 182, 0x1E00, formatValue),
    /* 171 */ row(24, 36, "CC", "CC4 Value", "VAL4", 0, 0x7F00, 0, 0, 73, none, 147, 183, 0x1E00, formatValue),
    /* 172 */ row(24, 37, "CC", "CC5 Value", "VAL5", 0, 0x7F00, 0, 0, 74, none, 148, 184, 0x1E00, formatValue),
    /* 173 */ row(24, 38, "CC", "CC6 Value", "VAL6", 0, 0x7F00, 0, 0, 75, none, 149, 185, 0x1E00, formatValue),
    /* 174 */ row(24, 39, "CC", "CC7 Value", "VAL7", 0, 0x7F00, 0, 0, 76, none, 150, 186, 0x1E00, formatValue),
    /* 175 */ row(24, 40, "CC", "CC8 Value", "VAL8", 0, 0x7F00, 0, 0, 77, none, 151, 187, 0x1E00, formatValue),
    /* 176 */ row(24, 41, "CC", "CC9 Value", "VAL9", 0, 0x7F00, 0, 0, 78, none, 188, 188, 0x1E00, formatValue),
    /* 177 */ row(24, 42, "CC", "CC10 Value", "VAL10", 0, 0x7F00, 0, 0, 79, none, 189, 189, 0x1E00, formatValue),
    /* 178 */ row(24, 43, "CC", "CC11 Value", "VAL11", 0, 0x7F00, 0, 0, 80, none, 190, 190, 0x1E00, formatValue),
    /* 179 */ row(24, 44, "CC", "CC12 Value", "VAL12", 0, 0x7F00, 0, 0, 81, none, 191, 191, 0x1E00, formatValue),
    /* 180 */ row(24, 45, "CC", "CC13 Value", "VAL13", 0, 0x7F00, 0, 0, 82, none, 192, 192, 0x1E00, formatValue),
    /* 181 */ row(24, 46, "CC", "CC14 Value", "VAL14", 0, 0x7F00, 0, 0, 83, none, 193, 193, 0x1E00, formatValue),
    /* 182 */ row(24, 47, "CC", "CC15 Value", "VAL15", 0, 0x7F00, 0, 0, 84, none, 194, 194, 0x1E00, formatValue),
    /* 183 */ row(24, 48, "CC", "CC16 Value", "VAL16", 0, 0x7F00, 0, 0, 85, none, 195, 195, 0x1E00, formatValue),
    /* 184 */ row(25, 49, "", "CC1 Select", "SEL1", 0x100, 0x7700, 0x4600, 0, none, none, none, 197, 0, formatValue),
    /* 185 */ row(25, 50, "", "CC2 Select", "SEL2", 0x100, 0x7700, 0x4700, 0, none, none, none, 198, 0, formatValue),
    /* 186 */ row(25, 51, "", "CC3 Select", "SEL3", 0x100, 0x7700, 0x4800, 0, none, none, none, 199, 0, formatValue),
    /* 187 */ row(25, 52, "", "CC4 Select", "SEL4", 0x100, 0x7700, 0x4900, 0, none, none, none, 200, 0, formatValue),
    /* 188 */ row(25, 53, "", "CC5 Select", "SEL5", 0x100, 0x7700, 0x4A00, 0, none, none, none, 201, 0, formatValue),
    /* 189 */ row(25, 54, "", "CC6 Select", "SEL6", 0x100, 0x7700, 0x4B00, 0, none, none, none, 202, 0, formatValue),
    /* 190 */ row(25, 55, "", "CC7 Select", "SEL7", 0x100, 0x7700, 0x4C00, 0, none, none, none, 203, 0, formatValue),
    /* 191 */ row(25, 56, "", "CC8 Select", "SEL8", 0x100, 0x7700, 0x4D00, 0, none, none, none, 204, 0, formatValue),
    /* 192 */ row(25, 57, "", "CC9 Select", "SEL9", 0x100, 0x7700, 0x4E00, 0, none, none, none, 205, 0, formatValue),
    /* 193 */ row(25, 58, "", "CC10 Select", "SEL10", 0x100, 0x7700, 0x4F00, 0, none, none, none, 206, 0, formatValue),
    /* 194 */ row(25, 59, "", "CC11 Select", "SEL11", 0x100, 0x7700, 0x5000, 0, none, none, none, 207, 0, formatValue),
    /* 195 */ row(25, 60, "", "CC12 Select", "SEL12", 0x100, 0x7700, 0x5100, 0, none, none, none, 208, 0, formatValue),
    /* 196 */ row(25, 61, "", "CC13 Select", "SEL13", 0x100, 0x7700, 0x5200, 0, none, none, none, 209, 0, formatValue),
    /* 197 */ row(25, 62, "", "CC14 Select", "SEL14", 0x100, 0x7700, 0x5300, 0, none, none, none, 210, 0, formatValue),
    /* 198 */ row(25, 63, "", "CC15 Select", "SEL15", 0x100, 0x7700, 0x5400, 0, none, none, none, 211, 0, formatValue),
    /* 199 */ row(25, 64, "", "CC16 Select", "SEL16", 0x100, 0x7700, 0x5500, 0, none, none, none, 212, 0, formatValue),
    // The FM tone machine (machine 0) on slots 25..64.
    /* 200 */ row(0, 25, "SYN", "Algorithm", "ALGO", 0, 0x700, 0, 0, 40, none, 201, 214, 0x1E00, formatOneBased),
    /* 201 */ row(0, 26, "SYN", "Ratio C", "RTOC", 0, 0x1200, 0x300, 0, 41, none, 202, 215, 0x1E00, formatRatioC),
    /* 202 */ row(0, 27, "SYN", "Ratio A", "RTOA", 0, 0x2300, 0x300, 0, 42, none, 203, 216, 0x1E00, formatRatioA),
    /* 203 */ row(0, 28, "SYN", "Ratio B", "RTOB", 0, 0x2D0, 0x78, 1, 43, none, 204, 217, 0x1E00, formatRatioB),
    /* 204 */ row(0, 29, "SYN", "Harmonics", "HARM", 0x2500, 0x5900, 0x3F00, 1, 44, none, 205, 218, 0x1E00, formatHarmonics),
    /* 205 */ row(0, 30, "SYN", "Detune", "DTUN", 0, 0x7F00, 0, 1, 45, none, 206, 219, 0x1E00, formatFixedPoint8_8),
    /* 206 */ row(0, 31, "SYN", "Feedback", "FDBK", 0, 0x7F00, 0, 1, 46, none, 207, 220, 0x1E00, formatValue),
    /* 207 */ row(0, 32, "SYN", "Mix", "MIX", 0, 0x7F00, 0, 1, 47, none, 208, 221, 0x1E00, formatBipolar),
    /* 208 */ row(0, 58, "SYN", "Ratio C Offset", "COFF", 0, 0x7FFE, 0x4000, 1, 70, none, 225, 223, 0x1E00, formatRatioOffset),
    /* 209 */ row(0, 59, "SYN", "Ratio A Offset", "AOFF", 0, 0x7FFE, 0x4000, 1, 71, none, 226, 224, 0x1E00, formatRatioOffset),
    /* 210 */ row(0, 60, "SYN", "Ratio B1 Offset", "B1OF", 0, 0x7FFE, 0x4000, 1, 72, none, 227, 225, 0x1E00, formatRatioOffset),
    /* 211 */ row(0, 61, "SYN", "Ratio B2 Offset", "B2OF", 0, 0x7FFE, 0x4000, 1, 73, none, 228, 226, 0x1E00, formatRatioOffset),
    /* 212 */ row(0, 35, "SYN", "A Env Attack", "ATK", 0, 0x7F00, 0, 0, 48, none, 209, 228, 0x1E00, formatValue),
    /* 213 */ row(0, 36, "SYN", "A Env Decay", "DEC", 0, 0x7F00, 0x2000, 0, 49, none, 210, 229, 0x1E00, formatValue),
    /* 214 */ row(0, 37, "SYN", "A Env End", "END", 0, 0x7F00, 0x7F00, 0, 50, none, 211, 230, 0x1E00, formatValue),
    /* 215 */ row(0, 38, "SYN", "A Level", "LEV", 0, 0x7F00, 0, 0, 51, none, 212, 231, 0x1E00, formatValue),
    /* 216 */ row(0, 39, "SYN", "B Env Attack", "ATK", 0, 0x7F00, 0, 0, 52, none, 213, 232, 0x1E00, formatValue),
    /* 217 */ row(0, 40, "SYN", "B Env Decay", "DEC", 0, 0x7F00, 0x2000, 0, 53, none, 214, 233, 0x1E00, formatValue),
    /* 218 */ row(0, 41, "SYN", "B Env End", "END", 0, 0x7F00, 0x7F00, 0, 54, none, 215, 234, 0x1E00, formatValue),
    /* 219 */ row(0, 42, "SYN", "B Level", "LEV", 0, 0x7F00, 0, 0, 55, none, 216, 235, 0x1E00, formatValue),
    /* 220 */ row(0, 43, "SYN", "A Delay", "ADEL", 0, 0x7F00, 0, 0, 56, none, 217, 237, 0x1E00, formatValue),
    /* 221 */ row(0, 44, "SYN", "A Trig", "ATRG", 0, 0x100, 0x100, 0, 57, none, 218, 238, 0, formatOnOff),
    /* 222 */ row(0, 45, "SYN", "A Env Reset", "ARST", 0, 0x100, 0x100, 0, 58, none, 219, 239, 0, formatOnOff),
    /* 223 */ row(0, 46, "SYN", "B Delay", "BDEL", 0, 0x7F00, 0, 0, 60, none, 221, 240, 0x1E00, formatValue),
    /* 224 */ row(0, 47, "SYN", "B Trig", "BTRG", 0, 0x100, 0x100, 0, 61, none, 222, 241, 0, formatOnOff),
    /* 225 */ row(0, 48, "SYN", "B Env Reset", "BRST", 0, 0x100, 0x100, 0, 62, none, 223, 242, 0, formatOnOff),
    /* 226 */ row(0, 33, "SYN", "Phase Reset", "PHRT", 0, 0x400, 0x100, 0, 59, none, 220, 243, 0, formatPhaseReset),
    // The macros: each moves several operators' values at once.
    /* 227 */ row(0, 50, "SYN", "Pitch All", "PITCH", 0, 0x7F00, 0x4000, 0, none, none, none, 245, 0x1E00, formatBipolar),
    /* 228 */ row(0, 51, "SYN", "Pitch A and B2", "P2A4", 0, 0x7F00, 0x4000, 0, none, none, none, 246, 0x1E00, formatBipolar),
    /* 229 */ row(0, 52, "SYN", "Ratio All", "RALL", 0, 0x7F00, 0x4000, 0, none, none, none, 247, 0x1E00, formatBipolar),
    /* 230 */ row(0, 53, "SYN", "AB Level", "LVAB", 0, 0x7F00, 0x4000, 0, none, none, none, 248, 0x1E00, formatBipolar),
    /* 231 */ row(0, 54, "SYN", "AB Attack", "ATAB", 0, 0x7F00, 0x4000, 0, none, none, none, 249, 0x1E00, formatBipolar),
    /* 232 */ row(0, 55, "SYN", "AB Decay", "DCAB", 0, 0x7F00, 0x4000, 0, none, none, none, 250, 0x1E00, formatBipolar),
    /* 233 */ row(0, 56, "SYN", "AB End", "EDAB", 0, 0x7F00, 0x4000, 0, none, none, none, 251, 0x1E00, formatBipolar),
    /* 234 */ row(0, 57, "SYN", "AB Delay", "DEAB", 0, 0x7F00, 0x4000, 0, none, none, none, 252, 0x1E00, formatBipolar),
    /* 235 */ row(0, 62, "SYN", "Key Tracking A", "KSA", 0, 0x7F00, 0, 0, 75, none, 230, 313, 0, formatValue),
    /* 236 */ row(0, 63, "SYN", "Key Tracking B1", "KSB1", 0, 0x7F00, 0, 0, 76, none, 231, 314, 0, formatValue),
    /* 237 */ row(0, 64, "SYN", "Key Tracking B2", "KSB2", 0, 0x7F00, 0, 0, 77, none, 232, 315, 0, formatValue),
    // The wavetone machine (machine 1).
    /* 238 */ row(1, 25, "SYN", "Osc1 Tune", "TUN1", 0x400, 0x7C00, 0x4000, 1, 40, none, 201, 254, 0x1E00, formatBipolarFixed),
    /* 239 */ row(1, 26, "SYN", "Osc1 Waveform", "WAV1", 0, 0x7800, 0, 0, 41, none, 202, 255, 0x1E00, formatValue),
    /* 240 */ row(1, 29, "SYN", "Osc1 Phase Dist", "PD1", 0, 0x6400, 0x3200, 0, 42, none, 203, 256, 0x1E00, formatPercent),
    /* 241 */ row(1, 30, "SYN", "Osc1 Level", "LEV1", 0, 0x7F00, 0x6400, 1, 43, none, 204, 257, 0x1E00, formatValue),
    /* 242 */ row(1, 31, "SYN", "Osc2 Tune", "TUN2", 0x400, 0x7C00, 0x4000, 1, 44, none, 205, 258, 0x1E00, formatBipolarFixed),
    /* 243 */ row(1, 32, "SYN", "Osc2 Waveform", "WAV2", 0, 0x7800, 0, 0, 45, none, 206, 259, 0x1E00, formatValue),
    /* 244 */ row(1, 35, "SYN", "Osc2 Phase Dist", "PD2", 0, 0x6400, 0x3200, 0, 46, none, 207, 260, 0x1E00, formatPercent),
    /* 245 */ row(1, 36, "SYN", "Osc2 Level", "LEV2", 0, 0x7F00, 0x6400, 1, 47, none, 208, 261, 0x1E00, formatValue),
    /* 246 */ row(1, 28, "SYN", "Osc1 Lin Offset", "OFS1", 0, 0x6400, 0x3200, 0, 48, none, 209, 262, 0x1E00, formatLinearOffset),
    /* 247 */ row(1, 27, "SYN", "Osc1 Wave Table", "TBL1", 0, 0x100, 0, 0, 49, none, 210, 263, 0x1E00, formatWaveTable),
    /* 248 */ row(1, 37, "SYN", "Osc Mod", "MOD", 0, 0x300, 0, 0, 50, none, 211, 264, 0x1E00, formatOscMod),
    /* 249 */ row(1, 39, "SYN", "Osc Phase Reset", "RSET", 0, 0x200, 0x100, 0, 51, none, 212, 265, 0x1E00, formatOscPhaseReset),
    /* 250 */ row(1, 34, "SYN", "Osc2 Lin Offset", "OFS2", 0, 0x6400, 0x3200, 0, 52, none, 213, 266, 0x1E00, formatLinearOffset),
    /* 251 */ row(1, 33, "SYN", "Osc2 Wave Table", "TBL2", 0, 0x100, 0, 0, 53, none, 214, 267, 0x1E00, formatWaveTable),
    /* 252 */ row(1, 38, "SYN", "Osc Drift", "DRIF", 0, 0x7F00, 0, 0, 55, none, 216, 269, 0x1E00, formatValue),
    /* 253 */ row(1, 40, "SYN", "Noise Attack", "ATK", 0, 0x7F00, 0, 0, 56, none, 217, 271, 0x1E00, formatValue),
    /* 254 */ row(1, 41, "SYN", "Noise Hold Time", "HOLD", 0, 0x7F00, 0x7F00, 0, 57, none, 218, 272, 0x1E00, formatValue),
    /* 255 */ row(1, 42, "SYN", "Noise Decay", "DEC", 0, 0x7F00, 0x7F00, 0, 58, none, 219, 273, 0x1E00, formatValue),
    /* 256 */ row(1, 43, "SYN", "Noise Level", "NLEV", 0, 0x7F00, 0, 1, 59, none, 220, 274, 0x1E00, formatValue),
    /* 257 */ row(1, 44, "SYN", "Noise Filt Base", "BASE", 0, 0x7F00, 0, 0, 60, none, 221, 275, 0x1E00, formatValue),
    /* 258 */ row(1, 45, "SYN", "Noise Filt Width", "WDTH", 0, 0x7F00, 0x7F00, 0, 61, none, 222, 276, 0x1E00, formatValue),
    /* 259 */ row(1, 46, "SYN", "Noise Type", "TYPE", 0, 0x200, 0, 0, 62, none, 223, 277, 0x1E00, formatValue),
    /* 260 */ row(1, 47, "SYN", "Noise Character", "CHAR", 0, 0x7F00, 0, 0, 63, none, 224, 278, 0x1E00, formatValue),
    /* 261 */ row(1, 48, "SYN", "Master Tune", "MAST", 0, 0x7F00, 0x4000, 0, none, none, none, 281, 0x1E00, formatValue),
    /* 262 */ row(1, 49, "SYN", "Master Fine", "FINE", 0, 0x7F00, 0x4000, 0, none, none, none, 282, 0x1E00, formatValue),
    // The FM drum machine (machine 2).
    /* 263 */ row(2, 25, "SYN", "Tune", "TUNE", 0x400, 0x7C00, 0x4000, 1, 40, none, 201, 316, 0x1E00, formatBipolarFixed),
    /* 264 */ row(2, 26, "SYN", "Sweep Time", "STIM", 0, 0x7F00, 0, 1, 41, none, 202, 317, 0x1E00, formatFixedPoint8_8),
    /* 265 */ row(2, 27, "SYN", "Sweep Depth", "SDEP", 0, 0x7F00, 0, 1, 42, none, 203, 318, 0x1E00, formatValue),
    /* 266 */ row(2, 29, "SYN", "Algorithm", "ALGO", 0, 0x600, 0, 0, 43, none, 204, 319, 0x1E00, formatOneBased),
    /* 267 */ row(2, 31, "SYN", "Operator C Wave", "OP.C", 0, 0x7F00, 0, 1, 44, none, 205, 320, 0x1E00, formatFixedPoint8_8),
    /* 268 */ row(2, 32, "SYN", "Operator AB Wave", "OP.AB", 0, 0x7F00, 0, 1, 45, none, 206, 321, 0x1E00, formatFixedPoint8_8),
    /* 269 */ row(2, 30, "SYN", "Feedback", "FDBK", 0, 0x7F00, 0, 1, 46, none, 207, 322, 0x1E00, formatValue),
    /* 270 */ row(2, 28, "SYN", "Wave Fold", "FOLD", 0, 0x7F00, 0, 1, 47, none, 208, 323, 0x1E00, formatFixedPoint8_8),
    /* 271 */ row(2, 33, "SYN", "Decay A", "DEC", 0, 0x7F00, 0, 1, 49, none, 210, 324, 0x1E00, formatFixedPointOneDecimal),
    /* 272 */ row(2, 34, "SYN", "End A", "END", 0, 0x7F00, 0x4000, 1, 50, none, 211, 325, 0x1E00, formatFixedPointOneDecimal),
    /* 273 */ row(2, 35, "SYN", "Ratio A", "RATIO", 0, 0x7F00, 0x200, 1, 48, none, 209, 326, 0x1E00, formatDrumRatio),
    /* 274 */ row(2, 36, "SYN", "Mod A", "MOD", 0, 0x7F00, 0, 1, 51, none, 212, 327, 0x1E00, formatValue),
    /* 275 */ row(2, 37, "SYN", "Decay B", "DEC", 0, 0x7F00, 0, 1, 53, none, 214, 328, 0x1E00, formatFixedPointOneDecimal),
    /* 276 */ row(2, 38, "SYN", "End B", "END", 0, 0x7F00, 0x4000, 1, 54, none, 215, 329, 0x1E00, formatFixedPointOneDecimal),
    /* 277 */ row(2, 39, "SYN", "Ratio B", "RATIO", 0, 0x7F00, 0x800, 1, 52, none, 213, 330, 0x1E00, formatDrumRatio),
    /* 278 */ row(2, 40, "SYN", "Mod B", "MOD", 0, 0x7F00, 0, 1, 55, none, 216, 331, 0x1E00, formatValue),
    /* 279 */ row(2, 41, "SYN", "Body Hold", "HOLD", 0, 0x7F00, 0, 1, 56, none, 217, 332, 0x1E00, formatFixedPoint8_8),
    /* 280 */ row(2, 48, "SYN", "Body Decay", "DEC", 0, 0x7F00, 0x7F00, 1, 57, none, 218, 333, 0x1E00, formatDecayFixedPoint),
    /* 281 */ row(2, 50, "SYN", "Op C Phase", "PH.C", 0, 0x5B00, 0, 0, 58, none, 219, 334, 0x1E00, formatValue),
    /* 282 */ row(2, 49, "SYN", "Body Level", "LEV", 0, 0x7F00, 0x7F00, 1, 59, none, 220, 335, 0x1E00, formatValue),
    /* 283 */ row(2, 51, "SYN", "Noise Reset", "N.RST", 0, 0x100, 0, 0, 62, none, 223, 338, 0x1E00, formatOnOff),
    /* 284 */ row(2, 52, "SYN", "Noise Ring Mod", "N.RM", 0, 0x100, 0, 0, 63, none, 224, 339, 0x1E00, formatOnOff),
    /* 285 */ row(2, 53, "SYN", "Noise Hold", "N.HLD", 0, 0x7F00, 0, 1, 70, none, 225, 340, 0x1E00, formatFixedPoint8_8),
    /* 286 */ row(2, 45, "SYN", "Noise Decay", "N.DEC", 0, 0x7F00, 0x4000, 1, 71, none, 226, 341, 0x1E00, formatDecayFixedPoint),
    /* 287 */ row(2, 42, "SYN", "Drum Transient", "TRAN", 0, 0x7C00, 0, 1, 72, none, 227, 342, 0x1E00, formatFixedPoint8_8),
    /* 288 */ row(2, 47, "SYN", "Transient Level", "T.LEV", 0, 0x7F00, 0, 1, 73, none, 228, 343, 0x1E00, formatValue),
    /* 289 */ row(2, 43, "SYN", "Noise Base", "BASE", 0, 0x7F00, 0, 1, 74, none, 229, 344, 0x1E00, formatValue),
    /* 290 */ row(2, 44, "SYN", "Noise Width", "WDTH", 0, 0x7F00, 0x7F00, 1, 75, none, 230, 345, 0x1E00, formatValue),
    /* 291 */ row(2, 54, "SYN", "Noise Grain", "GRAN", 0, 0x7F00, 0, 0, 76, none, 231, 346, 0x1E00, formatValue),
    /* 292 */ row(2, 46, "SYN", "Noise Level", "N.LEV", 0, 0x7F00, 0, 1, 77, none, 232, 347, 0x1E00, formatValue),
    // The swarmer (machine 3).
    /* 293 */ row(3, 25, "SYN", "Tune", "TUNE", 0x400, 0x7C00, 0x4000, 1, 40, none, 201, 380, 0x1E00, formatBipolarFixed),
    /* 294 */ row(3, 26, "SYN", "Swarm Detune", "DET", 0, 0x7F00, 0x4600, 0, 42, none, 203, 381, 0x1E00, formatValue),
    /* 295 */ row(3, 29, "SYN", "Swarm Mix", "MIX", 0, 0x7F00, 0x7F00, 0, 43, none, 204, 382, 0x1E00, formatValue),
    /* 296 */ row(3, 27, "SYN", "Main Waveform", "MAIN", 0, 0x7800, 0x5000, 0, 45, none, 206, 383, 0x1E00, formatValue),
    /* 297 */ row(3, 30, "SYN", "Main Octave", "M.OCT", 0, 0x200, 0x200, 0, 44, none, 205, 384, 0x1E00, formatMainOctave,
                  "Main Octave detunes the main oscillator down one or two octaves but leaves the swarm oscillators "
                  "pitch unchanged."),
    /* 298 */ row(3, 31, "SYN", "Swarm Animation", "ANIM", 0, 0x7F00, 0xF00, 0, 46, none, 207, 385, 0x1E00, formatValue),
    /* 299 */ row(3, 32, "SYN", "Noise Modulation", "N.MOD", 0, 0x7F00, 0x1400, 0, 47, none, 208, 386, 0x1E00, formatValue),
    /* 300 */ row(3, 28, "SYN", "Swarm Waveform", "SWRM", 0, 0x7800, 0x5000, 0, 41, none, 202, 387, 0x1E00, formatValue),
    // The sound's distortion stage.
    /* 301 */ row(15, 95, "FX", "Bit Reduction", "BR", 0, 0x7F00, 0, 0, 78, none, 133, 295, 0x1E00, formatBitReduction),
    /* 302 */ row(15, 96, "FX", "Sample-Rate Redux", "SRR", 0, 0x7F00, 0, 0, 79, none, 134, 296, 0x1E00, formatValue),
    /* 303 */ row(15, 97, "FX", "SRR Routing", "SR.RT", 0, 0x100, 0, 0, 80, none, 135, 297, 0x1E00, formatFilterRouting),
    /* 304 */ row(15, 98, "FX", "Overdrive", "OVER", 0, 0x7F00, 0, 0, 81, none, 136, 298, 0x1E00, formatValue),
    /* 305 */ row(15, 99, "FX", "OVR Routing", "OD.RT", 0, 0x100, 0, 0, 82, none, 137, 299, 0x1E00, formatFilterRouting),
    // Retrig and euclidean trig settings.
    /* 306 */ row(29, 13, "Retrig", "Retrig", "RTRG", 0, 0x100, 0, 0, none, none, 129, 300, 0, formatOnOff),
    /* 307 */ row(29, 14, "Retrig", "Velocity Fade", "VFAD", 0, 0x7F00, 0x4000, 0, none, none, 130, 301, 0, formatBipolar),
    /* 308 */ row(29, 15, "Retrig", "Length", "LEN", 0, 0x7F00, 0xE00, 0, none, none, 131, 302, 0, formatTrigLength),
    /* 309 */ row(29, 16, "Retrig", "Rate", "RATE", 0, 0x1000, 0xC00, 0, none, none, 132, 303, 0, formatRetrigRate),
    /* 310 */ row(29, 17, "Euclidean", "Pulse Gen 1", "PL1", 0, 0x8000, 0, 0, none, none, 392, 305, 0, formatValue),
    /* 311 */ row(29, 18, "Euclidean", "Pulse Gen 2", "PL2", 0, 0x8000, 0, 0, none, none, 393, 306, 0, formatValue),
    /* 312 */ row(29, 19, "Euclidean", "Euclidean Mode", "EUC", 0, 0x100, 0, 0, none, none, 398, 307, 0, formatOnOff),
    /* 313 */ row(29, 20, "Euclidean", "Rotation Gen 1", "RO1", 0, 0xFF00, 0x7F00, 0, none, none, 395, 308, 0, formatRotation),
    /* 314 */ row(29, 21, "Euclidean", "Rotation Gen 2", "RO2", 0, 0xFF00, 0x7F00, 0, none, none, 396, 309, 0, formatRotation),
    /* 315 */ row(29, 22, "Euclidean", "Track Rotation", "TRO", 0, 0xFF00, 0x7F00, 0, none, none, 397, 310, 0, formatRotation),
    /* 316 */ row(29, 23, "Euclidean", "Bool Operator", "OP", 0, 0x300, 0, 0, none, none, 394, 311, 0, formatBoolOperator),
    /* 317 */ row(29, 24, "Euclidean", "Track Length", "LEN", 0x200, 0x8000, 0x1000, 0, none, none, none, 312, 0, formatValue),
    // The comb plus filter (filter type 5).
    /* 318 */ row(10, 67, "Filter", "Frequency", "FREQ", 0, 0x7F00, 0x7F00, 1, 16, none, 148, 348, 0x1E00, formatFixedPoint8_8),
    /* 319 */ row(10, 68, "Filter", "Feedback", "FDBK", 0, 0x7F00, 0, 0, 17, none, 149, 349, 0x1E00, formatValue),
    /* 320 */ row(10, 66, "Filter", "Lowpass Filter", "LPF", 0, 0x7F00, 0x7F00, 0, 18, none, 150, 350, 0x1E00, formatValue),
}};
// clang-format on

constexpr auto kRowByLqId = marrowin::invertLqIds<kLqIdCount>(kTable);

// The one place where a logical id becomes a table row, shared by the functions below so that they
// agree on what an unknown id means. It cannot fail: an id below 0 or past the last row gives row
// 0, an "Error" row with page -1, slot -1 and a range of 0 to 0. That fits the lookup maps, which
// use 0 for "no row", so their result can be passed on without a test. The reference points into
// constant storage and stays valid for the whole run of the program.
const ParameterDescriptor& rowOf(int logicalId)
{
    // The cast folds two tests into one: -1 becomes 4294967295 with 32-bit integers, which is not
    // below the table size, so index 0 is used. The table's rows are numbered 0..320, so id 320
    // gives its own row and id 321 gives row 0. The index is replaced before the table is touched,
    // so no read falls outside the array.
    return kTable[static_cast<unsigned>(logicalId) < kTable.size() ? static_cast<std::size_t>(logicalId) : 0];
}

// Trig values a MIDI track has no use for.
constexpr int kTrigNoteRow = 20;
// Like kTrigNoteRow, this is a position in the table and not a protocol number; row 26 has
// protocol number 28. A row inserted above it would shift the position without any complaint from
// the compiler, and isMidiParameterRow would then leave out the wrong row. Row 26 has control
// change 13, which no other row of the MIDI space uses, so with this row left out a MIDI track's
// control change 13 reaches nothing.
constexpr int kFilterTrigRow = 26;
} // namespace

// Gives read access to all rows in logical id order, for code that walks the whole table as
// fillParameterMaps does. That order carries meaning. A row's index is its id, and where two rows
// claim the same slot or controller number the later one ends up in the maps. Rows 155 and 156
// both have slot 65, control change 116 and NRPN 277, so the effect maps lead to row 156, and row
// 155 is reached only by its id. Moving a row can therefore change both ids and lookups.
std::span<const ParameterDescriptor, kParameterCount> parameterTable()
{
    // The array converts to a view of the same fixed length without copying a row, so a table of
    // another length would not compile here. The view may be kept, as the table is constant and
    // outlives all its users. Being constexpr, it is also complete before any static object is
    // constructed, so maps and lists built on first use can read it at any time. Indexing the view
    // does not apply rowOf's fallback to row 0; callers must keep to 0..kParameterCount - 1.
    return kTable;
}

// Gives code outside this file the same lookup as rowOf, with the same fallback to row 0. It
// chains directly with the map lookups once the maps are built: fxSlotMap(65) gives 156 and so the
// sidechain source with a maximum of 0x1300, while soundSlotMap(65) finds nothing, gives 0 and so
// leads to the "Error" row. A caller that has to tell a real parameter from a missing one must
// look at the id or at page -1, since no null or error value comes back.
const ParameterDescriptor& getParameterDescriptor(int logicalId)
{
    return rowOf(logicalId);
}

// Gives the limits and the default of a row as the table stores them, in raw units of which 0x100
// make one whole step: row 10 gives 0, 0x7F00 and 0x6400, which is 0 to 127 with a default of 100.
// Limits can be negative or start above 0: row 23 runs from -0x1700 to 0x1700, which is -23 to 23,
// and row 204 starts at 0x2500, which is 37. An unknown id gives row 0's range, where all three
// values are 0, so a caller that divides by the width of a range has to allow for 0.
ParameterValueRange getParameterValueRange(int logicalId)
{
    // Fetched once and used for the check, the report and the result, so all three speak of the
    // same row even when the id was outside the table and row 0 stands in.
    const auto& descriptor = rowOf(logicalId);
    // The check only reports and does not change the result: the range goes back to the caller as
    // the table has it. The test matters for rows whose values are not multiples of 0x100. Row 203
    // is one, with a maximum of 0x2D0 and a default of 0x78, and so is row 75 with a maximum of
    // 0x7FFE; both have fine resolution 1. In the rows with fine resolution 0 the minimum, maximum
    // and default are all multiples of 0x100, and a new row of that kind should keep to this. The
    // first number passed is the id as the caller gave it.
    if (! marrowin::holdsWholeSteps(descriptor))
        foundation::printReport("%d%d%d%d%d%d%d", logicalId, descriptor.page, descriptor.slot, descriptor.minValue,
                                descriptor.maxValue, descriptor.defaultValue, descriptor.fineResolution);
    // The order is minimum, maximum, default, and the three share a type, so an exchange would not
    // be noticed by the compiler. For row 163 this gives 0, 0x4000 and 0x2000, a default in the
    // middle of the range. The values are copied, so the result does not depend on the table
    // afterwards.
    return {descriptor.minValue, descriptor.maxValue, descriptor.defaultValue};
}

// Leads from a protocol number to the logical id of the row that carries it. The two numberings
// agree only at the start: rows 0..18 have the protocol numbers 0..18, but row 19 has 20 and row
// 20 has 22. Later the numbers do not even rise with the rows, as row 235 has 313 while row 238
// has 254. No fixed offset and no binary search over the table could therefore replace the inverse
// array.
int getLogicalParamIdFromLqId(int lqId)
{
    // The inverse array is computed from the table while compiling, so a changed protocol number
    // in a row is followed here without a second list to maintain. It has kLqIdCount entries, so
    // that constant has to stay above the highest protocol number in use. Protocol number 214
    // leads to row 200 and 316 to row 263.
    return marrowin::rowOfLqId(kRowByLqId, lqId);
}

// Tells whether a row may serve a track's sound. It works by exclusion: a row is refused for its
// page, or because it is the short form of an LFO multiplier, and everything else passes. True
// therefore does not mean that the sound has a slot for the row. Rows 0..18, whose page is -1,
// pass, and so does an id outside the table, which is judged as row 0. fillParameterMaps sorts by
// page first and asks this only for pages that can belong to a sound; other callers need a similar
// test of their own.
bool isSoundParameterRow(int logicalId)
{
    // Applies the same replacement by row 0 as rowOf, but keeps the number, because the last test
    // of this function compares row numbers and not descriptors. With the raw id the two halves
    // could speak of different rows: the page would be that of row 0 while the search would still
    // use the unknown id.
    const int r = static_cast<unsigned>(logicalId) < kTable.size() ? logicalId : 0;
    // The page settles most cases without naming rows, so a row added to one of the listed pages
    // is refused with no change here. A new page is the opposite case: it passes until it is
    // listed.
    switch (rowOf(r).page)
    {
    // These three pages belong to the effect block, which fillParameterMaps enters in the effect
    // space alone. The spaces reuse numbers, which is why the rows must stay apart: control change
    // 30 is the sound's delay send in row 68 and the reverb's decay time in row 124, and slot 80
    // and its neighbours belong to the amp only in a sound.
    case kPageReverb:
    case kPageDelay:
    case kPageExternalInput:
    // From here on the pages are those of a MIDI track. They reuse numbers of the sound as well:
    // NRPN 144 is the filter attack time in row 45 and the first controller value in row 168, and
    // slot 8 is the LFO1 depth in row 83 and the first chord note in row 28. A row of these pages
    // let into the sound space would come later in the table and take such entries away from the
    // sound.
    case kPageChordNotes:
    case kPageMidiSource:
    case kPageMidiCcValue:
    case kPageMidiCcSelect:
        return false;
    // Pages that are not listed go on to the row test below. The LFO pages have to, since their
    // rows differ in this respect: on page 26, row 76 is accepted and row 84 is refused.
    default:
        break;
    }
    // Each LFO has two multiplier rows with the same slot, control change and NRPN, and the sound
    // uses the long one. For LFO1 these are rows 76 and 84, on slot 2 with control change 103 and
    // NRPN 171. The short row comes later in the table, so without this test it would overwrite
    // the long one in the sound maps, and the maximum there would fall from 0x1700 to 0xB00. The
    // list holds row numbers, so it has to follow when rows are moved.
    return std::ranges::find(kLfoShortMultiplierRows, r) == kLfoShortMultiplierRows.end();
}

// The counterpart of isSoundParameterRow for a MIDI track, again by exclusion: it refuses some
// pages, two trig rows and the long forms of the LFO multipliers. The two answers are independent.
// Row 75, the LFO1 speed, and row 21, the trig velocity, pass both tests, so they enter the maps
// of both spaces. An id outside the table is judged as row 0 and passes here too, so true is no
// proof that a MIDI track has the parameter. fillParameterMaps asks this only on the LFO and trig
// pages.
bool isMidiParameterRow(int logicalId)
{
    // The number is kept for the comparisons at the end, which test row numbers. As row 0 is in
    // none of the lists there, an unknown id cannot be taken for one of the special rows.
    const int r = static_cast<unsigned>(logicalId) < kTable.size() ? logicalId : 0;
    switch (rowOf(r).page)
    {
    // The amp and the filter envelope shape a sound, and a MIDI track has other values on their
    // controller numbers: control change 84 is the amp's attack time in row 62 and the fifteenth
    // controller value in row 182. The sound test lets both of these pages through, so the two
    // lists are not copies of each other and a change in one does not call for the same change in
    // the other.
    case kPageAmp:
    case kPageFilterEnvelope:
    // The effect pages are refused for a MIDI track just as they are for a sound. Slots show why:
    // slot 41 is the reverb's pre-delay in row 123 and the ninth controller value in row 176, and
    // only the effect space may lead to the former.
    case kPageReverb:
    case kPageDelay:
    case kPageExternalInput:
        return false;
    // The LFO and trig pages come through here, as do the MIDI track's own pages, and are left to
    // the tests of single rows below.
    default:
        break;
    }
    // On the trig page just two rows are refused. The note of a MIDI track comes from its chord
    // notes, so control change 3 reaches row 28 there and row 20 only in a sound. For the LFOs the
    // choice is the reverse of the sound's: the long rows 76, 86 and 96 are refused and the short
    // ones stay, so slot 2 of a MIDI track leads to row 84 with a maximum of 0xB00. As each
    // multiplier row is refused by exactly one of the two functions, the sound and MIDI maps never
    // compete for the same form.
    return r != kTrigNoteRow && r != kFilterTrigRow
           && std::ranges::find(kLfoLongMultiplierRows, r) == kLfoLongMultiplierRows.end();
}
} // namespace linqora::marrowin2
