#pragma once

// The Quillon II's value texts: each formatter turns a parameter's 16-bit
// value into the text the unit itself shows for it, beside knobs, in value
// pop-ups, in destination lists and as the host's parameter text. A row of
// the parameter description table names its formatter; the data objects
// wrap it into the parameter's text function.
//
// Values are 8.8 fixed point: the step is the value shifted right by 8 with
// the sign kept (so -1 is step -1), the 0..127 number the unit shows.
//
// Every formatter writes a NUL-terminated text of a few characters into the
// buffer (which holds at least kValueTextCapacity bytes). A formatter with a
// fixed list of texts writes nothing for a step outside its list, and the
// buffer keeps what it held; the data objects clamp values to their rows'
// ranges, so that happens only to a caller that passes other values.
// No formatter keeps state: any thread may call any of them.

#include <cstddef>

namespace linqora::quillon2
{
using ValueFormatter = void (*)(int value, char* text);

constexpr std::size_t kValueTextCapacity = 128;

// "%d" of the step.
void formatValue(int value, char* text);
// The step counted from 1: "%d" of (value + 256) >> 8.
void formatPortamentoTime(int value, char* text);
void formatOneBased(int value, char* text);
// Signed 8.8 fixed point with two decimals: 256 "1.00", -384 "-1.50". A
// value that is not 0 never reads as zero: 1 and 2 show "0.01".
void formatFixedPoint8_8(int value, char* text);
// "%d%%" of the step.
void formatPercent(int value, char* text);
// Fixed point of value - 16384 (centre 0).
void formatBipolarFixed(int value, char* text);
// Fixed point of 2 x value - 32768.
void formatLfoDepth(int value, char* text);
// Fixed point of 4 x value - 32768.
void formatPitchBend(int value, char* text);
// The step around the centre, rounded towards minus infinity: 16383 is -1.
void formatBipolar(int value, char* text);
// "OFF" for 0, else the step.
void formatSendLevel(int value, char* text);
// "OFF" below 256, else "ON".
void formatOnOff(int value, char* text);
// "ON" only at step 64.
void formatPortamentoEnabled(int value, char* text);
// "Pre" / "Post", "Pre Filter" / "Post Filter", "AHD" / "ADSR": the first
// below 256.
void formatFxRouting(int value, char* text);
void formatFilterRouting(int value, char* text);
void formatAmpMode(int value, char* text);
// Steps 0..3: "REV", "REV.L", "FWD.L", "FWD".
void formatPlayMode(int value, char* text);
// The value itself, not its step.
void formatRawValue(int value, char* text);
// 1 << step: 1, 2, 4, 8 bars.
void formatBars(int value, char* text);
// "1/32", "1/16", "1/8" for steps 0..2.
void formatSegmentSize(int value, char* text);
// "NOTE" at step 0, else the step.
void formatSliceSelect(int value, char* text);
// 4 << step: 4 .. 64.
void formatSliceGrid(int value, char* text);
// "CEN" at exactly 16384, else "L" or "R" and the distance from it in steps
// (16383 "L0", 16640 "R1").
void formatPan(int value, char* text);
// The step around 60 with its sign: "-12", "0", "+7".
void formatTrigNote(int value, char* text);
// The step around 127 with its sign.
void formatRotation(int value, char* text);
// Steps 0..6: "TRI", "SINE", "SQR", "SAW", "EXPO", "RAMP", "RAND"; "ERR"
// for any other.
void formatLfoWaveform(int value, char* text);
// Steps 0..4: "FREE", "TRIG", "HOLD", "ONE", "HALF"; "ERR" for any other.
void formatLfoTrigMode(int value, char* text);
// 1 << (step mod 6): 1 .. 32, repeating.
void formatMultiplier(int value, char* text);
// 1 .. 512, "1k", "2k" for step mod 12.
void formatLargeMultiplier(int value, char* text);
// The step counted from 1 (negative steps count as 0); "INF" above step 126.
void formatReverbDecay(int value, char* text);
// The step; "NOTE" at step 127.
void formatHoldTime(int value, char* text);
// The step; "INF" at step 127.
void formatEnvelopeTime(int value, char* text);
// step x 100 / 64: step 64 is 100.
void formatFeedbackGain(int value, char* text);
// A note value ("1/8.", "1/4") at the 14 values that are one, otherwise the
// time in steps counted from 1, in fixed point.
void formatDelayTime(int value, char* text);
// Steps 0..7: "1.50" .. "20.00".
void formatRatio(int value, char* text);
// Steps 0..18: "Comp Mix", "Not Comp", "Trk1" .. "Trk16", "In LR".
void formatSidechainSource(int value, char* text);
// Steps 0..19: as above up to "Trk16", then "In L", "In R".
void formatSidechainSourceDualMono(int value, char* text);
// 24 x step / 127 dB with one decimal, rounded: step 64 "12.1dB".
void formatMakeupGain(int value, char* text);
// Steps 0..127: "OFF", then the bit depth from "16.0" down to "1.00".
void formatBitReduction(int value, char* text);
// The step clamped to 0..2: "LP", "HP", "OFF".
void formatFilterType(int value, char* text);
// "OFF" for 0, else fixed point of value - 1.
void formatLoopPosition(int value, char* text);
// The step clamped to 0..3: "OR", "XOR", "AND", "SUB".
void formatBoolOperator(int value, char* text);
// Steps 0..127: the length in sixteenths, ".125" .. "128", "INF", with the
// note values where they fall ("1/64" .. "1/2").
void formatTrigLength(int value, char* text);
void formatRetrigLength(int value, char* text);
// Steps 0..16: "1/1" .. "1/80".
void formatRetrigRate(int value, char* text);
} // namespace linqora::quillon2
