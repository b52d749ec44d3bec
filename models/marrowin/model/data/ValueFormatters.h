#pragma once

// The Marrowin's own value texts: the FM engine's ratios, offsets, harmonics
// and phase reset, the drive, and the Marrowin's three-letter LFO and filter
// texts. The texts every second-generation model shares (steps, fixed point,
// pans, envelope and delay times ...) are the Quillon II's formatters; the
// parameter table names each row's formatter from either set.
//
// A formatter writes one NUL-terminated text of at most nine characters into
// a buffer of at least quillon2::kValueTextCapacity bytes. Values are 8.8
// fixed point: the step n is the value shifted right by 8 with its sign kept.
// A value past the end of a list shows "ERR" or the list's nearest end, as
// each says. No formatter keeps state: any thread may call any of them.

#include "models/quillon2/model/data/ValueFormatters.h"

namespace linqora::marrowin
{
using quillon2::ValueFormatter;

// Fixed point of value - 0x3F00: the default 0x3F00 shows "0.00".
void formatHarmonics(int value, char* text);
// "OFF" for 0, else the value in fixed point.
void formatDrive(int value, char* text);
// Steps 0..6 "TRI", "SIN", "SQR", "SAW", "EXP", "RMP", "RND"; else "ERR".
void formatLfoWaveform(int value, char* text);
// Steps 0..4 "FRE", "TRG", "HLD", "ONE", "HLF"; else "ERR".
void formatLfoTrigMode(int value, char* text);
// Steps 0..4 "OFF", "ALL", "C", "A+B1+B2", "A+B2" (which operators restart
// their phase on a note); else "ERR".
void formatPhaseReset(int value, char* text);
// Steps clamped to 0..3: "OFF", "LP2", "HP", "LP4".
void formatFilterType(int value, char* text);
// The carrier's ratio: the C/B list ("0.25" .. "16.0", 19 entries) at the
// step, the top entry for any step above it and the first below 0.
void formatRatioC(int value, char* text);
// Operator A's ratio from its own list of 36 ("0.25" .. "16.0"), clamped alike.
void formatRatioA(int value, char* text);
// One value holds both B ratios: k = value >> 1 is 19 x (B2's entry) + B1's
// entry of the C/B list, shown "B1/B2" ("1.00/1.00" at the default 0x78);
// "ERR/ERR" for a k outside 0..360.
void formatRatioB(int value, char* text);
// The offset added to a ratio, -1.000 .. +0.999 over 0 .. 0x7FFE with
// "0.000" at 0x4000.
void formatRatioOffset(int value, char* text);
} // namespace linqora::marrowin
