#pragma once

// The Marrowin II's own value texts: the FM drum machine's ratios, decays and
// levels, the swarmer's main octave and the wavetone machine's wave tables,
// oscillator modulation, phase reset and linear offsets. The texts the
// second-generation models share are the Quillon II's formatters and the FM
// engine's are the Marrowin's; the parameter table names each row's
// formatter from the three sets.
//
// A formatter writes one NUL-terminated text into a buffer of at least
// quillon2::kValueTextCapacity bytes. Values are 8.8 fixed point: the step n
// is the value shifted right by 8 with its sign kept. A step past the end of
// a list shows "ERR". No formatter keeps state: any thread may call any of
// them.

#include "models/quillon2/model/data/ValueFormatters.h"

namespace linqora::marrowin2
{
using quillon2::ValueFormatter;

// One decimal of the fixed-point value: "0.0" for 0, 0x180 "1.5", -0x180
// "-1.5"; tenths are truncated, and 1/256 .. 7/256 show "0.1" so that a tiny
// value is not taken for nothing.
void formatFixedPointOneDecimal(int value, char* text);
// The drum operators' ratio: x = (value x 31999) / 32768 + 1 in thousandths,
// "0.001" at 0, "1.0" at 0x400, three decimals below 10, two above ("31.75"
// at 0x7F00), ".0" where the thousandths are whole. A value below 0 shows
// its ratio with a minus sign.
void formatDrumRatio(int value, char* text);
// "INF" for the top step (0x7F00 .. 0x7FFF), else fixed point with two
// decimals.
void formatDecayFixedPoint(int value, char* text);
// The octave below the main oscillator: steps 0, 1, 2 show "-2", "-1", "0".
void formatMainOctave(int value, char* text);
// Steps 0, 1 "Prim.", "Harm."; else "ERR".
void formatWaveTable(int value, char* text);
// Steps 0..3 "Off", "Ring Mod", "Ring Mod Fixed", "Hard Sync"; else "ERR".
void formatOscMod(int value, char* text);
// Steps 0..2 "Off", "On", "Random"; else "ERR".
void formatOscPhaseReset(int value, char* text);
// -10.00 .. 10.00 over 0 .. 0x6400 with "0.00" at 0x3200, two decimals with
// a point whatever the process's locale.
void formatLinearOffset(int value, char* text);
} // namespace linqora::marrowin2
