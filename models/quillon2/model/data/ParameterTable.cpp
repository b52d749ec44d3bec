/*
 * Holds the constant table that describes the parameters, one row per logical id, and answers
 * questions about a row. A row's position is its id, and that position ties the table to the Lq id
 * list, to the ids spelled out in the track tests and to the block maps built from it. An id
 * outside the table is treated as row 0, while an Lq id outside its list is also reported and
 * logged. The track tests look at a row's page first and at its id second. The tables are
 * compile-time constants, so no setup call has to come before a lookup.
 */
#include "models/quillon2/model/data/ParameterTable.h"

#include "models/quillon2/model/data/ValueFormatters.h"
#include "foundation/ReportPrint.h"
#include "foundation/VostrelLogger.h"

#include <array>

namespace linqora::quillon2
{
namespace
{
// A row in the order of its columns: page, block index, minimum, maximum,
// default, high resolution, Lq id, modulation mask, formatter, section,
// display name, short name, help text. The unit's MIDI control change and
// NRPN numbers are not carried (-1): nothing in the editor reads them.
constexpr ParameterDescription row(std::int32_t group, std::int32_t blockIndex, std::int32_t minValue,
                                   std::int32_t maxValue, std::int32_t defaultValue, std::int32_t highResolution,
                                   std::int32_t lqId, std::int32_t modulationMask, ValueFormatter valueToText,
                                   const char* section, const char* longName, const char* shortName,
                                   const char* helpText)
{
    // Fills two neighbouring columns of each row, which is why it appears twice in the initialiser
    // below. It has a 16-bit type of its own, apart from the 32-bit constant that follows.
    constexpr std::int16_t noControlChange = -1;
    // Kept apart from the value above although both are -1, because it goes into a different
    // column with a wider type.
    constexpr std::int32_t noNrpn = -1;
    // The values are placed by position, in the order of the struct's members, and that is not the
    // order of this function's parameters: the section arrives before the long name but is stored
    // after it, and the short name is stored before the formatter. The four texts share one type,
    // so swapping two of them would still compile and would only show up as a wrong label. Row 202
    // arrives as "Sample", "Tune", "TUNE" and is stored as long name "Tune", section "Sample",
    // short name "TUNE".
    return {group,           blockIndex,      minValue,    maxValue, defaultValue,   highResolution,
            noControlChange, noControlChange, noNrpn,      lqId,     modulationMask, longName,
            section,         shortName,       valueToText, helpText};
}

// Help texts are kept only for rows that a data object registers; the others
// are used only by their numbers (block maps, record defaults, Lq ids).
// clang-format off
constexpr std::array<ParameterDescription, kParameterCount> kTable{{
    // Track, kit and settings values, in no block.
    /* 0 */ row(-1, -1, 0, 0, 0, 0, 0, 0, formatFixedPoint8_8, "", "Error", "ERR", ""),
    /* 1 */ row(-1, -1, 0, 0, 0, 1, 1, 0, formatFixedPoint8_8, "", "Error", "ERR", ""),
    /* 2 */ row(-1, -1, 0, 0, 0, 1, 2, 0, formatFixedPoint8_8, "", "Error", "ERR", ""),
    /* 3 */ row(-1, -1, 0, 0, 0, 1, 3, 0, formatFixedPoint8_8, "", "Error", "ERR", ""),
    /* 4 */ row(-1, -1, 0, 0, 0, 0, 4, 0, formatFixedPoint8_8, "", "Error", "ERR", ""),
    /* 5 */ row(-1, -1, 0, 0, 0, 0, 5, 0, formatFixedPoint8_8, "", "Error", "ERR", ""),
    /* 6 */ row(-1, -1, 0, 0, 0, 0, 6, 0, formatFixedPoint8_8, "", "Machine Type", "TYP", ""),
    /* 7 */ row(-1, -1, 0, 256, 0, 0, 7, 0, formatFixedPoint8_8, "", "Solo", "ERR", "Toggle to solo the track."),
    /* 8 */ row(-1, -1, 0, 256, 0, 0, 8, 0, formatFixedPoint8_8, "", "Mute", "ERR", "Toggle to mute the track pattern."),
    /* 9 */ row(-1, -1, 0, 256, 0, 0, 9, 0, formatFixedPoint8_8, "", "Pattern Mute", "ERR", "Toggle to mute the track pattern. Stored in Pattern."),
    /* 10 */ row(-1, -1, 0, 32512, 25600, 0, 10, 0, formatValue, "", "Track Level", "LEV", "Change the volume of the track."),
    /* 11 */ row(-1, -1, 0, 0, 0, 1, 11, 0, formatFixedPoint8_8, "", "Error", "ERR", ""),
    /* 12 */ row(-1, -1, 0, 0, 0, 0, 12, 0, formatFixedPoint8_8, "", "Error", "ERR", ""),
    /* 13 */ row(-1, -1, 0, 0, 0, 0, 13, 0, formatFixedPoint8_8, "", "Error", "ERR", ""),
    /* 14 */ row(-1, -1, 0, 0, 0, 0, 14, 0, formatFixedPoint8_8, "", "Error", "ERR", ""),
    /* 15 */ row(-1, -1, 0, 3840, 0, 0, 15, 0, formatFixedPoint8_8, "", "Active Track", "ERR", ""),
    /* 16 */ row(-1, -1, 0, 32512, 0, 0, 16, 0, formatValue, "", "Global Mix Mode", "GLB", ""),
    /* 17 */ row(-1, -1, 16128, 16384, 16128, 0, 17, 0, formatFixedPoint8_8, "", "Error", "ERR", ""),
    /* 18 */ row(-1, -1, 16128, 16384, 16128, 0, 18, 0, formatFixedPoint8_8, "", "Error", "ERR", ""),
    // The empty modulation destination.
    /* 19 */ row(32, 0, 0, 32512, 0, 0, 19, 7680, formatFixedPoint8_8, "", "None", "---", ""),
    // Trig values.
    /* 20 */ row(31, 0, 0, 32512, 15360, 0, 20, 0, formatTrigNote, "", "Trig Note", "NOTE", ""),
    /* 21 */ row(31, 1, 256, 32512, 25600, 0, 21, 0, formatValue, "", "Trig Velocity", "VEL", ""),
    /* 22 */ row(31, 2, 0, 32512, 3584, 0, 22, 0, formatTrigLength, "", "Trig Length", "LEN", ""),
    /* 23 */ row(31, 3, -5888, 5888, 0, 0, 23, 0, formatBipolarFixed, "", "Micro Timing", "uTM", ""),
    /* 24 */ row(31, 5, 0, 19200, 0, 0, 24, 0, formatValue, "", "Trig Condition", "COND", ""),
    /* 25 */ row(31, 4, 0, 256, 256, 0, 25, 0, formatOnOff, "", "Amp Trig", "AMP.T", ""),
    /* 26 */ row(31, 4, 0, 256, 256, 0, 26, 0, formatOnOff, "", "Filter Trig", "FLT.T", ""),
    /* 27 */ row(31, 7, 0, 256, 256, 0, 27, 0, formatOnOff, "", "LFO Trig", "LFO.T", ""),
    // MIDI notes.
    /* 28 */ row(24, 8, 0, 32512, 15360, 0, 28, 0, formatValue, "", "Note 1", "NOTE", ""),
    /* 29 */ row(24, 9, 0, 32512, 16384, 0, 29, 0, formatBipolar, "", "Note 2", "NOT2", ""),
    /* 30 */ row(24, 10, 0, 32512, 16384, 0, 30, 0, formatBipolar, "", "Note 3", "NOT3", ""),
    /* 31 */ row(24, 11, 0, 32512, 16384, 0, 31, 0, formatBipolar, "", "Note 4", "NOT4", ""),
    /* 32 */ row(31, 12, 0, 25600, 25600, 0, 32, 0, formatPercent, "", "Trig Probability", "PROB", ""),
    /* 33 */ row(31, 25, 0, 25600, 25600, 0, 33, 0, formatOnOff, "", "Trig Fill", "FILL", ""),
    // Portamento.
    /* 34 */ row(16, 62, 0, 32512, 9984, 0, 34, 0, formatPortamentoTime, "Portamento", "Portamento Time", "PTIM", "Portamento Time sets the time for the portamento."),
    /* 35 */ row(16, 63, 16128, 16384, 16128, 0, 35, 0, formatPortamentoEnabled, "Portamento", "Portamento Enabled", "PORT", "Portamento turns the portamento on/off."),
    // Filter types 0, 1 and 2.
    /* 36 */ row(7, 36, 0, 32512, 32512, 1, 36, 7680, formatFixedPoint8_8, "Filter", "Frequency", "FREQ", "Sets the cutoff frequency of the filter."),
    /* 37 */ row(7, 37, 0, 32512, 0, 0, 37, 7680, formatValue, "Filter", "Resonance", "RESO", "Sets the filter resonance. Resonance produces a peak in the spectrum at the cutoff frequency."),
    /* 38 */ row(7, 35, 0, 32512, 0, 0, 38, 7680, formatValue, "Filter", "Filter Type", "TYPE", "Sets the type of the filter. Variable from low pass via band pass to high pass."),
    /* 39 */ row(8, 36, 0, 32512, 32512, 1, 39, 7680, formatFixedPoint8_8, "Filter", "Frequency", "FREQ", "Sets the cutoff frequency of the filter."),
    /* 40 */ row(8, 37, 0, 32512, 0, 0, 40, 7680, formatValue, "Filter", "Resonance", "RESO", "Sets the filter resonance. Resonance produces a peak in the spectrum at the cutoff frequency."),
    /* 41 */ row(9, 36, 0, 32512, 32512, 1, 41, 7680, formatFixedPoint8_8, "Filter", "Frequency", "FREQ", "Sets the cutoff frequency of the filter."),
    /* 42 */ row(9, 37, 0, 32512, 16384, 0, 42, 7680, formatBipolar, "Filter", "Gain", "GAIN", "Gain sets the amount of boost/cut around the center frequency of the EQ."),
    /* 43 */ row(9, 35, 0, 32512, 0, 0, 43, 7680, formatValue, "Filter", "Q", "Q", "Sets the filter Q."),
    // Filter envelope, key tracking, base and width.
    /* 44 */ row(15, 39, 0, 32512, 0, 0, 44, 7680, formatValue, "Filter", "Env. Delay", "DEL", "Sets the filter envelope delay time."),
    /* 45 */ row(15, 40, 0, 32512, 0, 0, 45, 7680, formatValue, "Filter", "Attack Time", "ATK", "Sets the filter envelope attack time."),
    /* 46 */ row(15, 41, 0, 32512, 16384, 0, 46, 7680, formatEnvelopeTime, "Filter", "Decay Time", "DEC", "Sets the filter envelope decay time."),
    /* 47 */ row(15, 42, 0, 32512, 0, 0, 47, 7680, formatValue, "Filter", "Sustain Level", "SUS", "Sets the filter envelope sustain time."),
    /* 48 */ row(15, 43, 0, 32512, 16384, 0, 48, 7680, formatEnvelopeTime, "Filter", "Release Time", "REL", "Sets the filter envelope release time."),
    /* 49 */ row(15, 38, 0, 32512, 16384, 0, 49, 7680, formatBipolar, "Filter", "Env. Depth", "ENV", "Sets the amount of cutoff frequency modulation from the filter envelope. The knob is bipolar and allows both negative and positive modulation depth."),
    /* 50 */ row(15, 44, 0, 256, 0, 0, 50, 7680, formatOnOff, "Filter", "Env. Reset", "RSET", "Toggle if the envelope should restart when triggered."),
    /* 51 */ row(15, 48, 0, 25600, 0, 0, 51, 7680, formatPercent, "Filter", "Key Tracking", "KEY.T", "Sets the frequency key tracking in percent."),
    /* 52 */ row(15, 45, 0, 32512, 0, 0, 52, 7680, formatValue, "Filter", "Base", "BASE", "Sets the base frequency of the filter."),
    /* 53 */ row(15, 46, 0, 32512, 32512, 0, 53, 7680, formatValue, "Filter", "Width", "WDTH", "Sets the frequency width above the base frequency."),
    // Filter types 3 and 4.
    /* 54 */ row(10, 36, 0, 32512, 32512, 1, 54, 7680, formatFixedPoint8_8, "Filter", "Frequency", "FREQ", "Sets the cutoff frequency of the filter."),
    /* 55 */ row(10, 37, 0, 32512, 0, 0, 55, 7680, formatValue, "Filter", "Feedback", "FDBK", "Sets the filter feedback."),
    /* 56 */ row(10, 35, 0, 32512, 32512, 0, 56, 7680, formatValue, "Filter", "Lowpass Filter", "LPF", "Sets the low-pass filter cutoff frequency."),
    /* 57 */ row(11, 36, 0, 32512, 32512, 1, 57, 7680, formatFixedPoint8_8, "Filter", "Frequency", "FREQ", "Sets the cutoff frequency of the filter."),
    /* 58 */ row(11, 37, 0, 32512, 0, 0, 58, 7680, formatValue, "Filter", "Resonance", "RESO", "Sets the filter resonance. Resonance produces a peak in the spectrum at the cutoff frequency."),
    /* 59 */ row(11, 35, 0, 512, 0, 0, 59, 7680, formatFilterType, "Filter", "Filter Type", "TYPE", "Filter Type lets you select between a Lowpass or Highpass filter, both a  2-pole, 12 dB/octave slope."),
    // From here on the Lq ids part from the rows.
    /* 60 */ row(15, 47, 0, 256, 0, 0, 250, 7680, formatFilterRouting, "Filter", "BW Routing", "BW.RT", ""),
    // Amplifier and sends.
    /* 61 */ row(13, 49, 0, 32512, 0, 0, 60, 0, formatValue, "Amp", "Delay Time", "DEL", "Sets the amp envelope delay time."),
    /* 62 */ row(13, 50, 0, 32512, 0, 0, 61, 7680, formatValue, "Amp", "Attack Time", "ATK", "Sets the attack time"),
    /* 63 */ row(13, 51, 0, 32512, 32512, 0, 62, 7680, formatHoldTime, "Amp", "Hold Time", "HOLD", "Sets the hold time. Auto setting means the hold phase lasts as long as the note on event lasts."),
    /* 64 */ row(13, 52, 0, 32512, 16384, 0, 63, 7680, formatEnvelopeTime, "Amp", "Decay Time", "DEC", "Sets the decay time."),
    /* 65 */ row(13, 53, 0, 32512, 32512, 0, 64, 7680, formatValue, "Amp", "Sustain Level", "SUS", "Sets the sustain time."),
    /* 66 */ row(13, 54, 0, 32512, 8192, 0, 65, 7680, formatEnvelopeTime, "Amp", "Release Time", "REL", "Sets the release time."),
    /* 67 */ row(17, 57, 0, 32512, 0, 0, 66, 7680, formatSendLevel, "FX", "Chorus Send", "CHR", "Sets the signal level that will be sent to the Chorus effect."),
    /* 68 */ row(17, 55, 0, 32512, 0, 0, 67, 7680, formatSendLevel, "FX", "Delay Send", "DEL", "Sets the signal level that will be sent to the Delay effect."),
    /* 69 */ row(17, 56, 0, 32512, 0, 0, 68, 7680, formatSendLevel, "FX", "Reverb Send", "REV", "Sets the signal level that will be sent to the Reverb effect."),
    /* 70 */ row(13, 58, 0, 32512, 16384, 0, 69, 7680, formatPan, "Amp", "Balance", "BAL", "Positions the sound in the stereo field."),
    /* 71 */ row(13, 58, 0, 32512, 16384, 0, 70, 7680, formatPan, "Amp", "Pan", "PAN", "Positions the sound in the stereo field."),
    /* 72 */ row(13, 59, 0, 32512, 28160, 0, 71, 7680, formatValue, "Amp", "Volume", "VOL", "Sets the volume of the sound. This parameter is separate from the Track gain level."),
    /* 73 */ row(13, 60, 0, 256, 0, 0, 72, 0, formatAmpMode, "Amp", "Mode", "MODE", "Sets the amplitude envelope to function an AHD or an ADSR envelope."),
    /* 74 */ row(13, 61, 0, 256, 256, 0, 73, 0, formatOnOff, "Amp", "Amp Env Reset", "RSET", "Toggle if the envelope should restart when triggered."),
    // LFO1. Its two multipliers share block index 2: 76 with 24 steps for
    // audio tracks, 84 with 12 for MIDI tracks. Start Phase shares the Slew's
    // block index.
    /* 75 */ row(28, 1, 0, 32766, 28672, 1, 74, 3584, formatBipolarFixed, "LFO1", "Speed", "SPD", "Sets the speed of the LFO. The control is bipolar: LFO shape can be played backwards by using negative values."),
    /* 76 */ row(28, 2, 0, 5888, 256, 0, 75, 3584, formatLargeMultiplier, "LFO1", "Multiplier", "MULT", "Multiplier multiplies the SPD parameter by the set factor either by multiplying the current tempo (BPM settings), or by multiplying a fixed tempo of 120 BPM."),
    /* 77 */ row(28, 3, 0, 32512, 16384, 0, 76, 3584, formatBipolar, "LFO1", "Fade In/Out", "FADE", "Fades the LFO modulation in or out. Positive values for fade-out, negative values for fade-in. Mid position results in no fade in/out."),
    /* 78 */ row(28, 4, 0, 32512, 0, 0, 77, 262144, formatValue, "LFO1", "Destination", "DEST", "Selects LFO destination."),
    /* 79 */ row(28, 5, 0, 1536, 256, 0, 78, 3584, formatLfoWaveform, "LFO1", "Waveform", "WAVE", "Waveform sets the LFO waveform."),
    /* 80 */ row(28, 6, 0, 32512, 0, 0, 79, 0, formatValue, "LFO1", "Slew", "SLEW", "Adds slew to the transitions in the waveform."),
    /* 81 */ row(28, 6, 0, 32512, 0, 0, 80, 3584, formatValue, "LFO1", "Start Phase", "SPH", "Sets the wave phase where the LFO will start when trigged."),
    /* 82 */ row(28, 7, 0, 1024, 0, 0, 81, 3584, formatLfoTrigMode, "LFO1", "Trig Mode", "MODE", "Trig Mode sets how the LFO will act when a note is trigged."),
    /* 83 */ row(28, 8, 0, 32766, 16384, 1, 82, 3584, formatLfoDepth, "LFO1", "Depth", "DEP", "Sets the amount of effect of the LFO on the targeted parameter."),
    /* 84 */ row(28, 2, 0, 2816, 256, 0, 83, 3584, formatMultiplier, "LFO1", "Multiplier", "MULT", ""),
    // LFO2.
    /* 85 */ row(29, 9, 0, 32766, 28672, 1, 84, 1536, formatBipolarFixed, "LFO2", "Speed", "SPD", "Sets the speed of the LFO. The control is bipolar: LFO shape can be played backwards by using negative values."),
    /* 86 */ row(29, 10, 0, 5888, 768, 0, 85, 1536, formatLargeMultiplier, "LFO2", "Multiplier", "MULT", "Sets LFO sync mode, and multiplies the Speed parameter by an integer factor. Prefix (x) syncs the LFO to the tempo, while (.) lets the LFO run free."),
    /* 87 */ row(29, 11, 0, 32512, 16384, 0, 86, 1536, formatBipolar, "LFO2", "Fade In/Out", "FADE", "Fades the LFO modulation in or out. Positive values for fade-out, negative values for fade-in. Mid position results in no fade in/out."),
    /* 88 */ row(29, 12, 0, 32512, 0, 0, 87, 131072, formatValue, "LFO2", "Destination", "DEST", "Selects LFO destination."),
    /* 89 */ row(29, 13, 0, 1536, 0, 0, 88, 1536, formatLfoWaveform, "LFO2", "Waveform", "WAVE", "Waveform sets the LFO waveform."),
    /* 90 */ row(29, 14, 0, 32512, 0, 0, 89, 0, formatValue, "LFO2", "Slew", "SLEW", "Adds slew to the transitions in the waveform."),
    /* 91 */ row(29, 14, 0, 32512, 0, 0, 90, 1536, formatValue, "LFO2", "Start Phase", "SPH", "Sets the wave phase where the LFO will start when trigged."),
    /* 92 */ row(29, 15, 0, 1024, 0, 0, 91, 1536, formatLfoTrigMode, "LFO2", "Trig Mode", "MODE", "Trig Mode sets how the LFO will act when a note is trigged."),
    /* 93 */ row(29, 16, 0, 32766, 16384, 1, 92, 1536, formatLfoDepth, "LFO2", "Depth", "DEP", "Sets the amount of effect of the LFO on the targeted parameter."),
    /* 94 */ row(29, 10, 0, 2816, 768, 0, 93, 1536, formatMultiplier, "LFO2", "Multiplier", "MULT", ""),
    // LFO3.
    /* 95 */ row(30, 17, 0, 32766, 28672, 1, 94, 512, formatBipolarFixed, "LFO3", "Speed", "SPD", "Sets the speed of the LFO. The control is bipolar: LFO shape can be played backwards by using negative values."),
    /* 96 */ row(30, 18, 0, 5888, 768, 0, 95, 512, formatLargeMultiplier, "LFO3", "Multiplier", "MULT", "Sets LFO sync mode, and multiplies the Speed parameter by an integer factor. Prefix (x) syncs the LFO to the tempo, while (.) lets the LFO run free."),
    /* 97 */ row(30, 19, 0, 32512, 16384, 0, 96, 512, formatBipolar, "LFO3", "Fade In/Out", "FADE", "Fades the LFO modulation in or out. Positive values for fade-out, negative values for fade-in. Mid position results in no fade in/out."),
    /* 98 */ row(30, 20, 0, 32512, 0, 0, 97, 65536, formatValue, "LFO3", "Destination", "DEST", "Selects LFO destination."),
    /* 99 */ row(30, 21, 0, 1536, 0, 0, 98, 512, formatLfoWaveform, "LFO3", "Waveform", "WAVE", "Waveform sets the LFO waveform."),
    /* 100 */ row(30, 22, 0, 32512, 0, 0, 99, 0, formatValue, "LFO3", "Slew", "SLEW", "Adds slew to the transitions in the waveform."),
    /* 101 */ row(30, 22, 0, 32512, 0, 0, 100, 512, formatValue, "LFO3", "Start Phase", "SPH", "Sets the wave phase where the LFO will start when trigged."),
    /* 102 */ row(30, 23, 0, 1024, 0, 0, 101, 512, formatLfoTrigMode, "LFO3", "Trig Mode", "MODE", "Trig Mode sets how the LFO will act when a note is trigged."),
    /* 103 */ row(30, 24, 0, 32766, 16384, 1, 102, 512, formatLfoDepth, "LFO3", "Depth", "DEP", "Sets the amount of effect of the LFO on the targeted parameter."),
    /* 104 */ row(30, 18, 0, 2816, 768, 0, 103, 512, formatMultiplier, "LFO3", "Multiplier", "MULT", ""),
    // Chorus.
    /* 105 */ row(18, 25, 0, 32512, 32512, 0, 104, 7680, formatValue, "Chorus", "Depth", "DPTH", "Sets the depth of modulation of the chorus taps."),
    /* 106 */ row(18, 26, 0, 32512, 8192, 0, 105, 7680, formatValue, "Chorus", "Speed", "SPD", "Sets the low frequency modulation speed of the chorus taps."),
    /* 107 */ row(18, 27, 0, 32512, 0, 0, 106, 7680, formatValue, "Chorus", "High-pass", "HPF", "Sets the highpass filtering of the input signal."),
    /* 108 */ row(18, 28, 0, 32512, 32512, 0, 107, 7680, formatValue, "Chorus", "Width", "WDTH", "Sets the stereo width of the Chorus."),
    /* 109 */ row(18, 29, 0, 32512, 0, 0, 108, 7680, formatValue, "Chorus", "Delay Send", "DEL", "Sets how much of the wet Chorus signal to send through to the Delay."),
    /* 110 */ row(18, 30, 0, 32512, 0, 0, 109, 7680, formatValue, "Chorus", "Reverb Send", "REV", "Sets how much of the Chorus signal to send through to the Reverb."),
    /* 111 */ row(18, 31, 0, 32512, 25600, 0, 110, 0, formatValue, "Chorus", "Chorus Mix Vol.", "CHR", "Chorus Mix Volume sets the master volume of the chorus."),
    /* 112 */ row(18, 31, 0, 32512, 25600, 0, 111, 7680, formatValue, "Chorus", "Mix Volume", "VOL", "Adjusts the volume of the chorus signal."),
    // Delay.
    /* 113 */ row(20, 32, 0, 32512, 5888, 1, 112, 7680, formatDelayTime, "Delay", "Delay Time", "TIME", "Sets the delay time relative to the current BPM. Measured in 128th notes. A setting of 32 equals a one beat delay (four 1/16th notes)."),
    /* 114 */ row(20, 33, 0, 256, 0, 0, 113, 7680, formatOnOff, "Delay", "Pingpong", "X", "Sets the delay signal to alternate, \"ping pong\", across the stereo field."),
    /* 115 */ row(20, 34, 0, 32512, 16384, 0, 114, 7680, formatBipolar, "Delay", "Stereo Width", "WID", "Sets the location in the stereo field of the delay signal."),
    /* 116 */ row(20, 35, 0, 32512, 8192, 1, 115, 7680, formatFeedbackGain, "Delay", "Feedback Gain", "FDBK", "Sets the amount of delay output that will be fed back into the input of the delay. High values may result in rapidly increasing, even infinite delays. Note that high feedback can lead to a very loud signal."),
    /* 117 */ row(20, 36, 0, 32512, 8192, 0, 116, 7680, formatValue, "Delay", "Feedback HPF", "HPF", "Sets the highpass filtering of the delay."),
    /* 118 */ row(20, 37, 0, 32512, 24576, 0, 117, 7680, formatValue, "Delay", "Feedback LPF", "LPF", "Sets the lowpass filtering of the delay."),
    /* 119 */ row(20, 38, 0, 32512, 0, 0, 118, 7680, formatValue, "Delay", "Reverb Send", "REV", "Sets the amount of delay signal to send through to the reverb."),
    /* 120 */ row(20, 39, 0, 32512, 28160, 0, 119, 0, formatValue, "Delay", "Delay Mix Vol.", "DEL", "Delay Mix Volume Sets the master volume of the delay."),
    /* 121 */ row(20, 39, 0, 32512, 28160, 0, 120, 7680, formatValue, "Delay", "Mix Volume", "VOL", "Adjusts the volume of the delay signal."),
    /* 122 */ row(20, 40, 0, 256, 256, 0, 121, 7680, formatFxRouting, "Delay", "Delay FX Routing", "DEL", ""),
    // Reverb.
    /* 123 */ row(19, 41, 0, 32512, 4096, 0, 122, 7680, formatValue, "Reverb", "Pre-delay", "PRE", "Sets the predelay time of the Reverb."),
    /* 124 */ row(19, 42, 0, 32512, 7936, 1, 123, 7680, formatReverbDecay, "Reverb", "Decay Time", "DEC", "Sets the decay time of the reverberated signal."),
    /* 125 */ row(19, 43, 0, 32512, 16384, 0, 124, 7680, formatValue, "Reverb", "FB Shelving Freq", "FREQ", "Sets the filter shelving frequency. Use together with the Gain parameter to control the damping of the reverberating signal at the set frequency."),
    /* 126 */ row(19, 44, 0, 32512, 12800, 0, 125, 7680, formatValue, "Reverb", "FB Shelving Gain", "GAIN", "Affects the damping of the reverberating signal at the shelving frequency. At its highest value, the treble is included in the reverberations. Lowering the value gradually dampens it."),
    /* 127 */ row(19, 45, 0, 32512, 8192, 0, 126, 7680, formatValue, "Reverb", "Input HPF", "HPF", "Sets the highpass filtering of the input to the reverb."),
    /* 128 */ row(19, 46, 0, 32512, 24576, 0, 127, 7680, formatValue, "Reverb", "Input LPF", "LPF", "Sets the lowpass filtering of the input to the reverb."),
    /* 129 */ row(19, 47, 0, 32512, 28160, 0, 128, 0, formatValue, "Reverb", "Reverb Mix Vol.", "REV", "Reverb Mix Volume Sets the master volume of the delay."),
    /* 130 */ row(19, 47, 0, 32512, 28160, 0, 129, 7680, formatValue, "Reverb", "Mix Volume", "VOL", "Sets the amount of reverb effect added to the sound depending on the selected MODE."),
    /* 131 */ row(19, 48, 0, 256, 256, 0, 130, 7680, formatFxRouting, "Reverb", "Reverb FX Routing", "REV", ""),
    // External input: a stereo row, then the left and right rows that follow
    // it on the same block index (and so hold it in the map).
    /* 132 */ row(23, 49, 0, 32512, 0, 0, 131, 0, formatValue, "Ext-in", "Input Level", "IN", "Sets the level of the audio from the audio input."),
    /* 133 */ row(23, 49, 0, 32512, 0, 0, 132, 7680, formatValue, "Ext-in", "Stereo In Level", "IN LR", "Sets the level of the audio from the IN L/R audio input."),
    /* 134 */ row(23, 49, 0, 32512, 0, 0, 133, 7680, formatValue, "Ext-in", "Input L Volume", "IN L", "Sets the level of the audio from the IN L audio input."),
    /* 135 */ row(23, 50, 0, 32512, 0, 0, 134, 7680, formatValue, "Ext-in", "Input R Volume", "IN R", "Sets the level of the audio from the IN R audio input."),
    /* 136 */ row(23, 51, 0, 32512, 16384, 0, 135, 7680, formatPan, "Ext-in", "Stereo In Balance", "BAL", "Balance sets the balance of the audio from the INPUT L and INPUT R inputs in the stereo field."),
    /* 137 */ row(23, 51, 0, 32512, 16384, 0, 136, 7680, formatPan, "Ext-in", "Input L Pan", "LPAN", "Balance sets the balance of the audio from the INPUT L input in the stereo field."),
    /* 138 */ row(23, 52, 0, 32512, 16384, 0, 137, 7680, formatPan, "Ext-in", "Input R Pan", "RPAN", "Balance sets the balance of the audio from the INPUT R input in the stereo field."),
    /* 139 */ row(23, 53, 0, 32512, 0, 0, 138, 7680, formatValue, "Ext-in", "In Chorus Send", "CHR", "Sets the amount of sound from the IN L/R audio inputs that is sent through to the chorus effect."),
    /* 140 */ row(23, 53, 0, 32512, 0, 0, 139, 7680, formatValue, "Ext-in", "In Chorus Send L", "LCHR", "Sets the amount of sound from the IN L audio input that is sent through to the chorus effect."),
    /* 141 */ row(23, 54, 0, 32512, 0, 0, 140, 7680, formatValue, "Ext-in", "In Chorus Send R", "RCHR", "Sets the amount of sound from the IN R audio input that is sent through to the chorus effect."),
    /* 142 */ row(23, 55, 0, 32512, 0, 0, 141, 7680, formatValue, "Ext-in", "In Delay Send", "DEL", "Sets the amount of sound from the IN L/R audio inputs that is sent through to the delay effect."),
    /* 143 */ row(23, 55, 0, 32512, 0, 0, 142, 7680, formatValue, "Ext-in", "In Delay Send L", "LDEL", "Sets the amount of sound from the IN L audio input that is sent through to the delay effect."),
    /* 144 */ row(23, 56, 0, 32512, 0, 0, 143, 7680, formatValue, "Ext-in", "In Delay Send R", "RDEL", "Sets the amount of sound from the IN R audio input that is sent through to the delay effect."),
    /* 145 */ row(23, 57, 0, 32512, 0, 0, 144, 7680, formatValue, "Ext-in", "In Reverb Send", "REV", "Sets the amount of sound from the IN L/R audio inputs that is sent through to the reverb effect."),
    /* 146 */ row(23, 57, 0, 32512, 0, 0, 145, 7680, formatValue, "Ext-in", "In Reverb Send L", "LREV", "Sets the amount of sound from the IN L audio input that is sent through to the reverb effect."),
    /* 147 */ row(23, 58, 0, 32512, 0, 0, 146, 7680, formatValue, "Ext-in", "In Reverb Send R", "RREV", "Sets the amount of sound from the IN R audio input that is sent through to the reverb effect."),
    /* 148 */ row(23, 59, 0, 256, 0, 0, 147, 0, formatOnOff, "Ext-in", "Dual Mono", "DUAL", "Dual Mono sets if the inputs are processed as a single stereo input or as two separate mono inputs."),
    // Master overdrive and compressor; the dual-mono sidechain source follows
    // the stereo one on block index 65.
    /* 149 */ row(21, 68, 0, 32512, 0, 0, 148, 0, formatSendLevel, "Master", "Master Overdrive", "MOVD", "Sets the Overdrive value. Non-zero values Introduce distortion into the signal path."),
    /* 150 */ row(22, 60, 0, 32512, 8192, 0, 149, 0, formatValue, "Master", "Threshold", "THR", "Sets the threshold for the compressor."),
    /* 151 */ row(22, 61, 0, 32512, 6144, 0, 150, 0, formatValue, "Master", "Attack Time", "ATK", "Sets the time in milliseconds of the compressor attack phase. This is how quickly the compressor responds to loud peaks."),
    /* 152 */ row(22, 62, 0, 32512, 8192, 0, 151, 0, formatValue, "Master", "Release Time", "REL", "Sets the time in seconds of the compressor release phase. This is how long it takes for the compression to recover in quieter moments."),
    /* 153 */ row(22, 63, 0, 32512, 16384, 0, 152, 0, formatMakeupGain, "Master", "Makeup Gain", "MUP", "Sets the makeup gain of the compressor output, in order to compensate for the reduced signal levels caused by compression."),
    /* 154 */ row(22, 64, 0, 1792, 768, 0, 153, 0, formatRatio, "Master", "Ratio", "RAT", " Compression ratio."),
    /* 155 */ row(22, 65, 0, 4608, 0, 0, 154, 0, formatSidechainSource, "Master", "Sidechain Src", "SCS", "Set the sidechain source."),
    /* 156 */ row(22, 65, 0, 4864, 0, 0, 155, 0, formatSidechainSourceDualMono, "Master", "Sidechain Src", "SCS", "Set the sidechain source."),
    /* 157 */ row(22, 66, 0, 32512, 20480, 0, 156, 0, formatBipolar, "Master", "Sidechain Filter", "SCF", "Sidechain filter frequency."),
    /* 158 */ row(22, 67, 0, 32512, 0, 0, 157, 0, formatValue, "Master", "Dry/Wet Mix", "MIX", "Sets the mix of the uncompressed signal and the compressor output signal. The lowest setting results in an uncompressed signal. The highest setting lets only the compressed signal pass through."),
    /* 159 */ row(21, 69, 0, 32512, 32512, 0, 158, 0, formatValue, "Master", "Pattern Volume", "VOL", "Pattern Volume sets the kits overall audio level."),
    // MIDI track source.
    /* 160 */ row(25, 25, 0, 3840, 0, 0, 159, 0, formatOneBased, "Src", "Channel", "CHAN", ""),
    /* 161 */ row(25, 26, 0, 32512, 0, 0, 160, 0, formatOneBased, "Src", "Bank", "BANK", ""),
    /* 162 */ row(25, 27, 0, 32512, 0, 0, 161, 0, formatOneBased, "Src", "Program", "PROG", ""),
    /* 163 */ row(25, 29, 0, 16384, 8192, 1, 162, 7680, formatPitchBend, "Src", "Pitch Bend", "PB", ""),
    /* 164 */ row(25, 30, 0, 32512, 0, 0, 163, 7680, formatValue, "Src", "Aftertouch", "AT", ""),
    /* 165 */ row(25, 31, 0, 32512, 0, 0, 164, 7680, formatValue, "Src", "Mod Wheel", "MW", ""),
    /* 166 */ row(25, 32, 0, 32512, 0, 0, 165, 7680, formatValue, "Src", "Breath Controller", "BC", ""),
    /* 167 */ row(25, 28, 0, 32512, 0, 0, 166, 0, formatOneBased, "Src", "Sub Bank", "SBNK", ""),
    // MIDI CC values.
    /* 168 */ row(26, 33, 0, 32512, 0, 0, 167, 7680, formatValue, "CC", "CC1 Value", "VAL1", ""),
    /* 169 */ row(26, 34, 0, 32512, 0, 0, 168, 7680, formatValue, "CC", "CC2 Value", "VAL2", ""),
    /* 170 */ row(26, 35, 0, 32512, 0, 0, 169, 7680, formatValue, "CC", "CC3 Value", "VAL3", ""),
    /* 171 */ row(26, 36, 0, 32512, 0, 0, 170, 7680, formatValue, "CC", "CC4 Value", "VAL4", ""),
    /* 172 */ row(26, 37, 0, 32512, 0, 0, 171, 7680, formatValue, "CC", "CC5 Value", "VAL5", ""),
    /* 173 */ row(26, 38, 0, 32512, 0, 0, 172, 7680, formatValue, "CC", "CC6 Value", "VAL6", ""),
    /* 174 */ row(26, 39, 0, 32512, 0, 0, 173, 7680, formatValue, "CC", "CC7 Value", "VAL7", ""),
    /* 175 */ row(26, 40, 0, 32512, 0, 0, 174, 7680, formatValue, "CC", "CC8 Value", "VAL8", ""),
    /* 176 */ row(26, 41, 0, 32512, 0, 0, 175, 7680, formatValue, "CC", "CC9 Value", "VAL9", ""),
    /* 177 */ row(26, 42, 0, 32512, 0, 0, 176, 7680, formatValue, "CC", "CC10 Value", "VAL10", ""),
    /* 178 */ row(26, 43, 0, 32512, 0, 0, 177, 7680, formatValue, "CC", "CC11 Value", "VAL11", ""),
    /* 179 */ row(26, 44, 0, 32512, 0, 0, 178, 7680, formatValue, "CC", "CC12 Value", "VAL12", ""),
    /* 180 */ row(26, 45, 0, 32512, 0, 0, 179, 7680, formatValue, "CC", "CC13 Value", "VAL13", ""),
    /* 181 */ row(26, 46, 0, 32512, 0, 0, 180, 7680, formatValue, "CC", "CC14 Value", "VAL14", ""),
    /* 182 */ row(26, 47, 0, 32512, 0, 0, 181, 7680, formatValue, "CC", "CC15 Value", "VAL15", ""),
    /* 183 */ row(26, 48, 0, 32512, 0, 0, 182, 7680, formatValue, "CC", "CC16 Value", "VAL16", ""),
    // MIDI CC selects.
    /* 184 */ row(27, 49, 256, 30464, 17920, 0, 183, 0, formatValue, "", "CC1 Select", "SEL1", ""),
    /* 185 */ row(27, 50, 256, 30464, 18176, 0, 184, 0, formatValue, "", "CC2 Select", "SEL2", ""),
    /* 186 */ row(27, 51, 256, 30464, 18432, 0, 185, 0, formatValue, "", "CC3 Select", "SEL3", ""),
    /* 187 */ row(27, 52, 256, 30464, 18688, 0, 186, 0, formatValue, "", "CC4 Select", "SEL4", ""),
    /* 188 */ row(27, 53, 256, 30464, 18944, 0, 187, 0, formatValue, "", "CC5 Select", "SEL5", ""),
    /* 189 */ row(27, 54, 256, 30464, 19200, 0, 188, 0, formatValue, "", "CC6 Select", "SEL6", ""),
    /* 190 */ row(27, 55, 256, 30464, 19456, 0, 189, 0, formatValue, "", "CC7 Select", "SEL7", ""),
    /* 191 */ row(27, 56, 256, 30464, 19712, 0, 190, 0, formatValue, "", "CC8 Select", "SEL8", ""),
    /* 192 */ row(27, 57, 256, 30464, 19968, 0, 191, 0, formatValue, "", "CC9 Select", "SEL9", ""),
    /* 193 */ row(27, 58, 256, 30464, 20224, 0, 192, 0, formatValue, "", "CC10 Select", "SEL10", ""),
    /* 194 */ row(27, 59, 256, 30464, 20480, 0, 193, 0, formatValue, "", "CC11 Select", "SEL11", ""),
    /* 195 */ row(27, 60, 256, 30464, 20736, 0, 194, 0, formatValue, "", "CC12 Select", "SEL12", ""),
    /* 196 */ row(27, 61, 256, 30464, 20992, 0, 195, 0, formatValue, "", "CC13 Select", "SEL13", ""),
    /* 197 */ row(27, 62, 256, 30464, 21248, 0, 196, 0, formatValue, "", "CC14 Select", "SEL14", ""),
    /* 198 */ row(27, 63, 256, 30464, 21504, 0, 197, 0, formatValue, "", "CC15 Select", "SEL15", ""),
    /* 199 */ row(27, 64, 256, 30464, 21760, 0, 198, 0, formatValue, "", "CC16 Select", "SEL16", ""),
    // Machine type 0: sample playback.
    /* 200 */ row(0, 30, 0, 32512, 0, 1, 199, 7680, formatRawValue, "Slot", "Sample Slot", "SLOT", "Selects sample slot."),
    /* 201 */ row(0, 29, 0, 1792, 0, 1, 200, 7680, formatValue, "Bank", "Sample Bank", "BANK", "Selects sample bank."),
    /* 202 */ row(0, 25, 1024, 31744, 16384, 1, 201, 7680, formatBipolarFixed, "Sample", "Tune", "TUNE", "Tune sets the pitch of the sample."),
    /* 203 */ row(0, 26, 0, 768, 768, 0, 202, 7680, formatPlayMode, "Sample", "Play Mode", "PLAY", "Select a sample playback mode."),
    /* 204 */ row(0, 27, 0, 32512, 0, 0, 279, 0, formatValue, "Sample", "Crossfade", "CFADE", ""),
    /* 205 */ row(0, 28, 0, 1023, 0, 1, 203, 0, formatRawValue, "Sample", "Sample Slot", "SAMP", "Sets sample slot."),
    /* 206 */ row(0, 31, 0, 30720, 0, 1, 204, 7680, formatFixedPoint8_8, "Sample", "Start", "STRT", "Start sets the start position for playback of the sample."),
    /* 207 */ row(0, 32, 0, 30720, 30720, 1, 205, 7680, formatFixedPoint8_8, "Sample", "Length", "LEN", "Length sets the length of the playback of the sample. Start + Length effectively defines the end point of the portion of the sample that is played."),
    /* 208 */ row(0, 33, 0, 30722, 0, 1, 206, 7680, formatLoopPosition, "Sample", "Loop Pos", "LOOP", "Sets the loop point for the playback of the sample, the point to which the playback continues when it reaches end."),
    /* 209 */ row(0, 34, 0, 32512, 25600, 0, 207, 7680, formatValue, "Sample", "Sample Level", "LEV", "Sets sample playback volume."),
    // Machine type 1: segment playback.
    /* 210 */ row(1, 30, 0, 32512, 0, 1, 208, 7680, formatRawValue, "Slot", "Sample Slot", "SLOT", "Selects sample slot."),
    /* 211 */ row(1, 29, 0, 1792, 0, 1, 209, 7680, formatValue, "Bank", "Sample Bank", "BANK", "Selects sample bank."),
    /* 212 */ row(1, 25, 1024, 31744, 16384, 1, 210, 7680, formatBipolarFixed, "Werp", "Tune", "TUNE", "Tune sets the pitch of the sample."),
    /* 213 */ row(1, 26, 0, 768, 768, 0, 211, 7680, formatPlayMode, "Werp", "Play Mode", "PLAY", "Select a sample playback mode."),
    /* 214 */ row(1, 28, 0, 1023, 0, 1, 212, 0, formatRawValue, "Werp", "Sample Slot", "SAMP", "Sets sample slot."),
    /* 215 */ row(1, 31, 0, 512, 256, 0, 213, 7680, formatSegmentSize, "Werp", "Segment Size", "SEG", "Segment Size determines the rate at which the loop is cut into smaller segments. The smaller the value, the smaller the segments."),
    /* 216 */ row(1, 32, 0, 768, 768, 0, 214, 7680, formatPlayMode, "Werp", "Segment Mode", "MODE", "Segment Mode lets you select how each individual segment will be played back."),
    /* 217 */ row(1, 33, 0, 768, 512, 0, 215, 7680, formatBars, "Werp", "Bars", "BARS", " Bars sets the total duration of the looping sample measured in bars and is relative to the set BPM."),
    /* 218 */ row(1, 34, 0, 32512, 25600, 0, 216, 7680, formatValue, "Werp", "Level", "LEV", "Sets sample playback volume."),
    // Machine type 2.
    /* 219 */ row(2, 30, 0, 32512, 0, 1, 217, 7680, formatRawValue, "Slot", "Sample Slot", "SLOT", "Selects sample slot."),
    /* 220 */ row(2, 29, 0, 1792, 0, 1, 218, 7680, formatValue, "Bank", "Sample Bank", "BANK", "Selects sample bank."),
    /* 221 */ row(2, 25, 1024, 31744, 16384, 1, 219, 7680, formatBipolarFixed, "Stretch", "Tune", "TUNE", ""),
    /* 222 */ row(2, 26, 0, 768, 768, 0, 220, 7680, formatPlayMode, "Stretch", "Play Mode", "PLAY", "Select a sample playback mode."),
    /* 223 */ row(2, 28, 0, 1023, 0, 1, 221, 0, formatRawValue, "Stretch", "Sample Slot", "SAMP", "Sets sample slot."),
    /* 224 */ row(2, 31, 0, 30720, 0, 1, 222, 7680, formatFixedPoint8_8, "Stretch", "Start", "STRT", "Start sets the start position for playback of the sample."),
    /* 225 */ row(2, 32, 0, 30720, 30720, 1, 223, 7680, formatFixedPoint8_8, "Stretch", "Length", "LEN", "Length sets the length of the playback of the sample. Start + Length effectively defines the end point of the portion of the sample that is played."),
    /* 226 */ row(2, 33, 0, 768, 512, 0, 224, 7680, formatBars, "Stretch", "Bars", "BARS", "Bars sets the total duration of the looping sample measured in bars and is relative to the set BPM."),
    /* 227 */ row(2, 34, 0, 32512, 25600, 0, 225, 7680, formatValue, "Stretch", "Level", "LEV", "Sets sample playback volume."),
    // Machine type 3.
    /* 228 */ row(3, 30, 0, 32512, 0, 1, 226, 7680, formatRawValue, "Slot", "Sample Slot", "SLOT", "Selects sample slot."),
    /* 229 */ row(3, 29, 0, 1792, 0, 1, 227, 7680, formatValue, "Bank", "Sample Bank", "BANK", "Selects sample bank."),
    /* 230 */ row(3, 25, 1024, 31744, 16384, 1, 228, 0, formatBipolarFixed, "Repitch", "Tune", "TUNE", ""),
    /* 231 */ row(3, 26, 0, 768, 768, 0, 229, 7680, formatPlayMode, "Repitch", "Play Mode", "PLAY", "Select a sample playback mode."),
    /* 232 */ row(3, 28, 0, 1023, 0, 1, 230, 0, formatRawValue, "Repitch", "Sample Slot", "SAMP", "Sets sample slot."),
    /* 233 */ row(3, 31, 0, 30720, 0, 1, 231, 7680, formatFixedPoint8_8, "Repitch", "Start", "STRT", "Start sets the start position for playback of the sample."),
    /* 234 */ row(3, 32, 0, 30720, 30720, 1, 232, 7680, formatFixedPoint8_8, "Repitch", "Length", "LEN", "Length sets the length of the playback of the sample. Start + Length effectively defines the end point of the portion of the sample that is played."),
    /* 235 */ row(3, 33, 0, 768, 512, 0, 233, 7680, formatBars, "Repitch", "Bars", "BARS", "Bars sets the total duration of the looping sample measured in bars and is relative to the set BPM."),
    /* 236 */ row(3, 34, 0, 32512, 25600, 0, 234, 7680, formatValue, "Repitch", "Level", "LEV", "Sets sample playback volume."),
    // Machine type 4: slices.
    /* 237 */ row(4, 30, 0, 32512, 0, 1, 235, 7680, formatRawValue, "Slot", "Sample Slot", "SLOT", "Selects sample slot."),
    /* 238 */ row(4, 29, 0, 1792, 0, 1, 236, 7680, formatValue, "Bank", "Sample Bank", "BANK", "Selects sample bank."),
    /* 239 */ row(4, 25, 1024, 31744, 16384, 1, 237, 7680, formatBipolarFixed, "Slice", "Tune", "TUNE", "Sets the pitch of the sample in equivalents of chromatic semitones."),
    /* 240 */ row(4, 26, 0, 768, 768, 0, 238, 7680, formatPlayMode, "Slice", "Play Mode", "PLAY", "Select a sample playback mode."),
    /* 241 */ row(4, 28, 0, 1023, 0, 1, 239, 0, formatRawValue, "Slice", "Sample Slot", "SAMP", "Sets sample slot."),
    /* 242 */ row(4, 31, 0, 16384, 0, 0, 240, 7680, formatSliceSelect, "Slice", "Slice Select", "SLICE", "Slice Select lets you set which slice to play. If set to NOTE if you can use the TRIG keys in CHROMATIC mode or incoming MIDI note data to determine which slice to play."),
    /* 243 */ row(4, 32, 0, 16128, 0, 0, 241, 7680, formatOneBased, "Slice", "Slice Length", "LEN", "Slice Length sets how many slices that will play consecutively."),
    /* 244 */ row(4, 33, 0, 1024, 0, 0, 242, 7680, formatSliceGrid, "Slice", "Slice Grid", "GRID", "Slice Grid sets the number of slices the sample is cut in. The slices are evenly spread out over the whole length of the sample."),
    /* 245 */ row(4, 34, 0, 32512, 25600, 0, 243, 7680, formatValue, "Slice", "Level", "LEV", "Sets sample playback volume."),
    // Machine type 6: manual slices (there is no machine type 5).
    /* 246 */ row(6, 30, 0, 32512, 0, 1, 270, 7680, formatRawValue, "Slot", "Sample Slot", "SLOT", "Selects sample slot."),
    /* 247 */ row(6, 29, 0, 1792, 0, 1, 271, 7680, formatValue, "Bank", "Sample Bank", "BANK", "Selects sample bank."),
    /* 248 */ row(6, 25, 1024, 31744, 16384, 1, 272, 7680, formatBipolarFixed, "MSlice", "Tune", "TUNE", "Sets the pitch of the sample in equivalents of chromatic semitones."),
    /* 249 */ row(6, 26, 0, 768, 768, 0, 273, 7680, formatPlayMode, "MSlice", "Play Mode", "PLAY", "Select a sample playback mode."),
    /* 250 */ row(6, 27, 0, 32512, 0, 0, 284, 0, formatValue, "MSlice", "Crossfade", "CFADE", ""),
    /* 251 */ row(6, 28, 0, 1023, 0, 1, 275, 0, formatRawValue, "MSlice", "Sample Slot", "SAMP", "Sets sample slot."),
    /* 252 */ row(6, 31, 0, 16384, 0, 0, 276, 7680, formatSliceSelect, "MSlice", "Slice Select", "SLICE", "Slice Select lets you set which slice to play. If set to NOTE if you can use the TRIG keys in CHROMATIC mode or incoming MIDI note data to determine which slice to play."),
    /* 253 */ row(6, 32, 0, 16128, 0, 0, 277, 7680, formatOneBased, "MSlice", "Slice Length", "LEN", "Slice Length sets how many slices that will play consecutively."),
    /* 254 */ row(6, 34, 0, 32512, 25600, 0, 278, 7680, formatValue, "MSlice", "Level", "LEV", "Sets sample playback volume."),
    // Bit and sample-rate reduction, overdrive.
    /* 255 */ row(17, 64, 0, 32512, 0, 0, 244, 7680, formatBitReduction, "FX", "Bit Reduction", "BR", "Bit Reduction sets the amount of bit reduction of the audio."),
    /* 256 */ row(17, 65, 0, 32512, 0, 0, 245, 7680, formatValue, "FX", "Sample-Rate Redux", "SRR", "Sample Rate Reduction sets the amount of sample rate reduction of the audio."),
    /* 257 */ row(17, 66, 0, 256, 0, 0, 246, 7680, formatFilterRouting, "FX", "SRR Routing", "SR.RT", "Routing sets if the sample rate reduction is done before (PRE) or after (POST) the filters in the audio signal flow."),
    /* 258 */ row(17, 67, 0, 32512, 0, 0, 247, 7680, formatValue, "FX", "Overdrive", "OVER", " Overdrive sets the gain amount into the digital overdrive."),
    /* 259 */ row(17, 68, 0, 256, 0, 0, 251, 7680, formatFilterRouting, "FX", "OVR Routing", "OD.RT", ""),
    // Retrig and euclidean sequencer values; they carry no Lq id.
    /* 260 */ row(31, 13, 0, 256, 0, 0, 0, 0, formatOnOff, "Retrig", "Retrig", "RTRG", ""),
    /* 261 */ row(31, 14, 0, 32512, 16384, 0, 0, 0, formatBipolar, "Retrig", "Velocity Fade", "VFAD", ""),
    /* 262 */ row(31, 15, 0, 32512, 3584, 0, 0, 0, formatRetrigLength, "Retrig", "Length", "LEN", ""),
    /* 263 */ row(31, 16, 0, 4096, 3072, 0, 0, 0, formatRetrigRate, "Retrig", "Rate", "RATE", ""),
    /* 264 */ row(31, 17, 0, 32768, 0, 0, 0, 0, formatValue, "Euclidean", "Pulse Gen 1", "PL1", ""),
    /* 265 */ row(31, 18, 0, 32768, 0, 0, 0, 0, formatValue, "Euclidean", "Pulse Gen 2", "PL2", ""),
    /* 266 */ row(31, 19, 0, 256, 0, 0, 0, 0, formatOnOff, "Euclidean", "Euclidean Mode", "EUC", ""),
    /* 267 */ row(31, 20, 0, 65280, 32512, 0, 0, 0, formatRotation, "Euclidean", "Rotation Gen 1", "RO1", ""),
    /* 268 */ row(31, 21, 0, 65280, 32512, 0, 0, 0, formatRotation, "Euclidean", "Rotation Gen 2", "RO2", ""),
    /* 269 */ row(31, 22, 0, 65280, 32512, 0, 0, 0, formatRotation, "Euclidean", "Track Rotation", "TRO", ""),
    /* 270 */ row(31, 23, 0, 768, 0, 0, 0, 0, formatBoolOperator, "Euclidean", "Bool Operator", "OP", ""),
    /* 271 */ row(31, 24, 512, 32768, 4096, 0, 0, 0, formatValue, "Euclidean", "Track Length", "LEN", ""),
    // Filter type 5.
    /* 272 */ row(12, 36, 0, 32512, 32512, 1, 260, 7680, formatFixedPoint8_8, "Filter", "Frequency", "FREQ", "Frequency sets the resonant frequencies of the comb filter."),
    /* 273 */ row(12, 37, 0, 32512, 0, 0, 261, 7680, formatValue, "Filter", "Feedback", "FDBK", "Feedback sets the gain of the feedback signal."),
    /* 274 */ row(12, 35, 0, 32512, 32512, 0, 262, 7680, formatValue, "Filter", "Lowpass Filter", "LPF", "Low Pass Filter sets the cutoff frequency of the low pass filter that is implemented in the feedback signal."),
}};

// Lq id to row, ten Lq ids a line. The rows follow the Lq ids up to 59; from
// there the unit numbers a few rows out of order (the BW routing 60 is Lq 250,
// the crossfades 204 and 250 are 279 and 284) and leaves gaps, which give 0.
constexpr std::array<std::int16_t, kLqIdCount> kRowByLqId{{
    /* 0 */ 0, 1, 2, 3, 4, 5, 6, 7, 8, 9,
    /* 10 */ 10, 11, 12, 13, 14, 15, 16, 17, 18, 19,
    /* 20 */ 20, 21, 22, 23, 24, 25, 26, 27, 28, 29,
    /* 30 */ 30, 31, 32, 33, 34, 35, 36, 37, 38, 39,
    /* 40 */ 40, 41, 42, 43, 44, 45, 46, 47, 48, 49,
    /* 50 */ 50, 51, 52, 53, 54, 55, 56, 57, 58, 59,
    /* 60 */ 61, 62, 63, 64, 65, 66, 67, 68, 69, 70,
    /* 70 */ 71, 72, 73, 74, 75, 76, 77, 78, 79, 80,
    /* 80 */ 81, 82, 83, 84, 85, 86, 87, 88, 89, 90,
    /* 90 */ 91, 92, 93, 94, 95, 96, 97, 98, 99, 100,
    /* 100 */ 101, 102, 103, 104, 105, 106, 107, 108, 109, 110,
    /* 110 */ 111, 112, 113, 114, 115, 116, 117, 118, 119, 120,
    /* 120 */ 121, 122, 123, 124, 125, 126, 127, 128, 129, 130,
    /* 130 */ 131, 132, 133, 134, 135, 136, 137, 138, 139, 140,
    /* 140 */ 141, 142, 143, 144, 145, 146, 147, 148, 149, 150,
    /* 150 */ 151, 152, 153, 154, 155, 156, 157, 158, 159, 160,
    /* 160 */ 161, 162, 163, 164, 165, 166, 167, 168, 169, 170,
    /* 170 */ 171, 172, 173, 174, 175, 176, 177, 178, 179, 180,
    /* 180 */ 181, 182, 183, 184, 185, 186, 187, 188, 189, 190,
    /* 190 */ 191, 192, 193, 194, 195, 196, 197, 198, 199, 200,
    /* 200 */ 201, 202, 203, 205, 206, 207, 208, 209, 210, 211,
    /* 210 */ 212, 213, 214, 215, 216, 217, 218, 219, 220, 221,
    /* 220 */ 222, 223, 224, 225, 226, 227, 228, 229, 230, 231,
    /* 230 */ 232, 233, 234, 235, 236, 237, 238, 239, 240, 241,
    /* 240 */ 242, 243, 244, 245, 255, 256, 257, 258, 0, 0,
    /* 250 */ 60, 259, 0, 0, 0, 0, 0, 0, 0, 0,
    /* 260 */ 272, 273, 274, 0, 0, 0, 0, 0, 0, 0,
    /* 270 */ 246, 247, 248, 249, 0, 251, 252, 253, 254, 204,
    /* 280 */ 0, 0, 0, 0, 250,
}};
// clang-format on

const ParameterDescription& rowOf(int logicalId)
{
    // Taken unsigned, so a negative id falls outside too.
    const auto index = static_cast<unsigned>(logicalId);
    // Id -1 becomes 4294967295 and id 275 is one past the last row, 274, so both give row 0. That
    // row has page -1, block index -1 and a range of 0 to 0. The result is a reference into the
    // constant table, so it stays valid for the whole run, but a caller can't tell a substituted
    // row 0 from one that it asked for.
    return kTable[index < kTable.size() ? index : 0];
}
} // namespace

// A row doesn't store its own number, so a reader of the span has to take the index as the logical
// id, as fillParameterMaps() does. A row inserted in the middle would shift every later id, and
// with them the numbers in the Lq id list, the ids named in isAudioTrackParam() and
// isMidiTrackParam(), and the 84 and 94 that fillParameterMaps() tests. Rows added at the end
// leave all of these alone: the three rows of filter type 5 stand at 272..274, far from the other
// filter rows at 36..43 and 54..59.
std::span<const ParameterDescription, kParameterCount> parameterDescriptions()
{
    // The span only points at the static table and copies nothing. Its length is part of its type,
    // so a loop up to kParameterCount matches it exactly.
    return kTable;
}

// Gives a row for any int, without a report when the id is outside the table. Code that must tell
// a bad id from row 0 has to compare the id with kParameterCount before it calls.
const ParameterDescription& getParameterDescription(int logicalId)
{
    return rowOf(logicalId);
}

// Gives the minimum, maximum and default of a row, passing through checkedRange() so that each
// lookup also tests the row's resolution. Id 202 gives 1024, 31744 and 16384; an id outside the
// table gives row 0's three zeros. The index is worked out here and not through rowOf(), because
// checkedRange() needs the number of the row as well as the row.
LogicalParamRange getLogicalParamRange(int logicalId)
{
    // The comparison is done unsigned, but the result stays a plain int: id 300 or -5 becomes 0,
    // and id 155 stays 155.
    const auto index = static_cast<unsigned>(logicalId) < kTable.size() ? logicalId : 0;
    // Passes the corrected index and not the caller's id, so a report names the row whose numbers
    // it prints.
    return checkedRange(index, kTable[static_cast<std::size_t>(index)]);
}

// Checks one row and hands back its range. The id is used only for the report, since the row
// itself doesn't hold its number. A row that fails is reported but not corrected: nothing is
// rounded, clamped or refused, and the caller gets the same numbers either way. Values count 256
// to a whole step, so the low byte is the fraction. Row 10's maximum of 32512 is 127 * 256 and its
// default of 25600 is 100 * 256, so both have a low byte of 0. OR-ing the three values lets one
// mask find a fraction in any of them.
LogicalParamRange checkedRange(int logicalId, const ParameterDescription& description)
{
    // A row without high resolution may only hold whole steps.
    if (description.highResolution == 0
        && ((description.minValue | description.maxValue | description.defaultValue) & 0xFF) != 0)
        foundation::printReport("%d%d%d%d%d%d%d", logicalId, description.group, description.blockIndex,
                                description.minValue, description.maxValue, description.defaultValue,
                                description.highResolution);
    // Several rows have a range of zero width, among them row 0 and so also the answer for an id
    // outside the table. Code that scales a value by maximum minus minimum has to allow for a
    // difference of 0. The default can also equal one end of the range, as in row 36, where the
    // maximum and the default are both 32512.
    return {description.minValue, description.maxValue, description.defaultValue};
}

// Turns an Lq id into a logical id by a plain array read; it doesn't search the table's Lq id
// column. The list and that column therefore state the same relation twice, and a row whose Lq id
// changes needs both edited, because nothing here compares them. Rows 260..271 have 0 in the
// column, yet Lq id 0 leads to row 0, so going from one of those rows to its Lq id and back does
// not return to the row.
int getLogicalParamIdFromLqId(int lqId)
{
    // The cast sends a negative Lq id to the top of the unsigned range, so this one comparison
    // covers both ends. It has to come before the array read at the end, which has no check of its
    // own.
    if (static_cast<unsigned>(lqId) >= kRowByLqId.size())
    {
        // One text serves both outputs below, so the printed report and the log entry can be
        // matched by the same words.
        static constexpr const char* message = "getLogicalParamIdFromLqId(): invalid param!";
        // The text goes in as an argument of "%s" and not as the format itself, so a percent sign
        // added to it later would be printed as it is.
        foundation::printReport("%s\n", message);
        // Of the two outputs, only this one includes the Lq id that was asked for. The braces are
        // filled in order: the text first, then the number.
        foundation::getGlobalLogger()->warn("{} ({})", message, lqId);
        // The same 0 is the answer for a gap in the list and for Lq id 0 itself. A caller that
        // gets 0 knows only that no usable row was found; the log tells an out-of-range id from a
        // gap.
        return 0;
    }
    // A gap, such as Lq id 248, 274 or 280, returns 0 here without a message. The distance between
    // the two numberings changes along the list. Lq ids 60..202 lead to the row one higher, so 60
    // gives 61. Lq ids 203..243 lead to the row two higher, so 203 gives 205, because row 204 has
    // its Lq id at 279. Lq ids 244..247 give rows 255..258, and 270 gives 246. An offset worked
    // out in one stretch therefore can't be used in another.
    return kRowByLqId[static_cast<std::size_t>(lqId)];
}

// Tells whether a row counts as an audio track's parameter, and works by exclusion: the first
// switch turns away whole pages, the second single rows, and whatever neither names gives true. An
// id outside the table gives true as well, since rowOf() substitutes row 0 and the second switch
// doesn't know the id. So a true answer doesn't show that the id exists. fillParameterMaps() only
// passes ids from its loop over the table, and asks only for rows on the pages whose values go
// into the audio block.
bool isAudioTrackParam(int logicalId)
{
    // Only the page is taken from this row. The second switch goes back to the caller's own id,
    // which differs from the row's number when the id is outside the table.
    const auto& description = rowOf(logicalId);
    // Going by page first means that a row added later to one of these pages is turned away
    // without an edit here.
    switch (description.group)
    {
        // These are the reverb's own settings, rows 123..131. The level that a track sends to the
        // reverb, row 69, is on a different page and stays an audio parameter.
        case kPageReverb:
        // Likewise the delay's own rows 113..122, while a track's send to it, row 68, stays.
        case kPageDelay:
        // Rows 132..148. Their chorus, delay and reverb sends, rows 139..147, belong to the audio
        // input and not to a track, so they go with the page, although their names resemble those
        // of the track sends in rows 67..69.
        case kPageExternalInput:
        // This page and the next three hold a MIDI sound's values, which use the same block
        // indexes as an audio sound's but with other meanings. Block index 25 is the Channel of
        // row 160 for MIDI and the Tune of row 202 for a machine; block index 49 is CC1 Select in
        // row 184 and the amplifier's Delay Time in row 61. An index alone therefore doesn't name
        // a parameter without the kind of track.
        case kPageMidiNotes:
        case kPageMidiSource:
        case kPageMidiCcValue:
        case kPageMidiCcSelect:
            // Settled by the page alone; the row numbers below are not looked at.
            return false;
        default:
            // Other pages can hold rows of both kinds. Each LFO page has an audio and a MIDI
            // multiplier side by side, so the page can't decide and the id has to.
            break;
    }
    // The numbers below are positions in the table. If a row were inserted or removed before one
    // of them, the number would point at a neighbour, and the compiler wouldn't notice.
    switch (logicalId)
    {
        case 28: // the MIDI notes
        case 29:
        case 30:
        case 31:
        // Row 84 is on the same page and the same block index, 2, as the audio multiplier in row
        // 76, and comes after it in the table. fillParameterMaps() lets the later row win, so
        // without this case the audio map would hold 84 at index 2. The range would then end at
        // 2816, which is 11 * 256 and so step 11, where row 76 goes up to 5888, which is 23 * 256
        // and so step 23.
        case 84: // the MIDI multipliers
        // The same for LFO2: without this case row 94 would replace row 86 at block index 10.
        case 94:
        // And for LFO3, where row 104 would replace row 96 at block index 18. The FX map is filled
        // without this test and does take row 104 there, so the audio and FX maps differ at that
        // index.
        case 104:
            return false;
        default:
            // Reached, for example, by row 75, the LFO1 Speed, which isMidiTrackParam() accepts
            // too, and by row 76, the LFO1 multiplier, which it refuses.
            return true;
    }
}

// The counterpart for MIDI tracks, also by exclusion, but not the opposite of isAudioTrackParam().
// Row 75, the LFO1 Speed, is accepted by both; row 123, the reverb's Pre-delay, by neither; row
// 163, Pitch Bend, only here; row 20, Trig Note, only there. A caller that needs to know both has
// to ask both. As in the audio test, an id outside the table gives true, so the id has to be
// checked beforehand where that matters.
bool isMidiTrackParam(int logicalId)
{
    const auto& description = rowOf(logicalId);
    // The pages turned away here are partly those of the audio test and partly its mirror image:
    // the amplifier and filter envelope pages take the place of the MIDI ones. Changing one list
    // therefore doesn't call for the same change in the other.
    switch (description.group)
    {
        // Rows 61..66 and 70..74. They use block indexes between 49 and 61, where a MIDI sound
        // keeps its CC selects: index 49 is row 184 there, index 61 row 196.
        case kPageAmp:
        case 14:
        // Rows 44..53 and row 60, on block indexes 38..48. In a MIDI sound those same indexes hold
        // CC6 Value to CC16 Value, rows 173..183.
        case kPageFilterEnvelope:
        // This page and the next two are refused by the audio test as well, because their values
        // are kept in the FX track's block. Block index 41 shows the difference: it is the
        // reverb's Pre-delay, row 123, in the FX map, the filter's Decay Time, row 46, in the
        // audio map, and CC9 Value, row 176, in the MIDI map.
        case kPageReverb:
        case kPageDelay:
        case kPageExternalInput:
            return false;
        default:
            // The LFO pages and the trig page come through here, and both have rows that a MIDI
            // track doesn't take, so the decision moves on to the id.
            break;
    }
    // As in the audio test, these are positions in the table and have to move with their rows.
    switch (logicalId)
    {
        // Of the trig page's rows, this one and row 26 are the two that are refused; the others,
        // such as Trig Velocity in row 21 and Trig Length in row 22, are accepted. Row 28, Note 1
        // on the MIDI notes page, is accepted too and has the same range and default as this row:
        // 0 to 32512, starting at 15360, which is 60 * 256.
        case 20: // trig note
        case 26: // filter trig
        // The mirror of the audio test, which refuses 84, 94 and 104 instead, so each multiplier
        // row is accepted by exactly one of the two tests. In the map build the MIDI rows come
        // later and would win their block indexes in any case; the refusal matters to a caller
        // that asks about row 76, 86 or 96 directly.
        case 76: // the audio multipliers
        case 86:
        case 96:
            return false;
        default:
            // Reached by the MIDI rows proper, such as 160..199, and by what the two kinds of
            // track share, such as the LFO speeds in rows 75, 85 and 95.
            return true;
    }
}
} // namespace linqora::quillon2
