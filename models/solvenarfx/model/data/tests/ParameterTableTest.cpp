// The +FX's parameter table against the rows its description prints, in
// full and parsed column by column, the rows LFO 2 and 3, control input B
// and the circuit balances derive from them by their rules, and the two
// lookups.
#include "models/solvenarfx/model/data/ParameterTable.h"

#include "foundation/ReportPrint.h"

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

namespace linqora::solvenarfx::Solvenar
{
// Readable failures.
void PrintTo(const ParameterRange& r, std::ostream* out)
{
    *out << r.minimum << ".." << r.maximum << " default " << r.defaultValue << " step " << r.step << "/"
         << r.coarseStep;
}
// The channel group is widened to int because an 8-bit integer would be streamed as a character.
// An absent part prints as the number of its kNo constant.
void PrintTo(const MidiAssignment& m, std::ostream* out)
{
    *out << int{m.channelGroup} << "/" << m.controller << "/" << m.secondController;
}

namespace
{
// Preset entries: # | Name | Short name | Label | Word | Type | Range (step,
// coarse step) | Default | Text | LqId | MIDI | Targets.
// Settings entries: # | Name | Label | Offset | Type | Range | Default |
// Text | LqId. Entries without storage: # | Name | Label | Range | Default |
// Text | LqId | MIDI.
const char* const kPresetRows[] = {
    "11 | None | None | None | 0 | B | 0..0 | 0 | int | 0 | - | 1 2 3 E I",
    "14 | Analog Mode | - | Analog Mode | 113 | T | 0..1 (1, 8) | 0 | list FalseTrue [v≠0] | 16 | - | -",
    "15 | Volume | - | Volume | 114 | U | 0..32512 | 32512 | int | 17 | - | -",
    "16 | Balance | - | Balance | 115 | B | 0..32512 | 16384 | int± | 18 | - | -",
    "17 | Trig Level | Trig | Trig | 18 | Uh | 0..32512 | 32512 | int / dec | 33 | 0/12/32 | 3 I",
    "18 | Env Attack | Attack | Atk | 19 | U | 0..32512 | 0 | int | 34 | 0/13 | 3 I",
    "19 | Env Release | Release | Rel | 20 | U | 0..32512 | 16384 | int | 35 | 0/14 | 3 I",
    "20 | Env Base | Base | Base | 22 | U | 0..32512 | 0 | int | 36 | 0/15 | 3 I",
    "21 | Env Width | Width | Width | 23 | U | 0..32512 | 32512 | int | 37 | 0/16 | 3 I",
    "22 | Env Mode | Mode | Mode | 26 | U | 0..32000 (256, 10752) | 21504 | int | 38 | 0/17 | -",
    "23 | Env Dest1 | Dest1 | Dest1 | 24 | S | 0..32512 | 768 | destination | 39 | 0/18 | -",
    "24 | Env Depth1 | Depth1 | Depth1 | 25 | Bh | 0..32640 (128, 1024) | 16384 | int±128 / dec±128 | 40 | 0/19/33 | 3 I",
    "25 | Env Dest2 | Dest2 | Dest2 | 66 | S | 0..32512 | 4096 | destination | 41 | 0/20 | -",
    "26 | Env Depth2 | Depth2 | Depth2 | 67 | Bh | 0..32640 (128, 1024) | 16384 | int±128 / dec±128 | 42 | 0/21/48 | 3 I",
    "27 | LFO Wave | Wave | Wave | 33 | L | 0..1536 | 0 | list Waveform [v/256] | 43 | 0/66 | 2 3 E I",
    "28 | LFO Speed | Speed | Speed | 28 | B | 0..32512 | 24576 | int± | 44 | 0/67 | 2 3 E I",
    "29 | LFO Mult | Mult | Mult | 29 | L | 0..5888 | 768 | list Multiplier [v/256] | 45 | 0/68 | 2 3 E I",
    "30 | LFO Fade | Fade | Fade | 30 | B | 0..32512 | 16384 | int± | 46 | 0/69 | 2 3 E I",
    "31 | LFO Mode | Mode | Mode | 35 | L | 0..1024 | 0 | list LfoMode [v/256] | 47 | 0/70 | 2 3 E I",
    "32 | LFO Start | Start | Start | 34 | U | 0..32512 | 0 | int | 48 | 0/71 | 2 3 E I",
    "33 | LFO Dest1 | Dest1 | Dest1 | 31 | S | 0..32512 | 1280 | destination | 49 | 0/72 | -",
    "34 | LFO Depth1 | Depth1 | Depth1 | 36 | Bh | 0..32640 (128, 1024) | 16384 | int±128 / dec±128 | 50 | 0/73/34 | 2 3 E I",
    "35 | LFO Dest2 | Dest2 | Dest2 | 32 | S | 0..32512 | 1280 | destination | 51 | 0/74 | -",
    "36 | LFO Depth2 | Depth2 | Depth2 | 37 | Bh | 0..32640 (128, 1024) | 16384 | int±128 / dec±128 | 52 | 0/75/49 | 2 3 E I",
    "57 | Preset Tempo | - | Preset Tempo | 1 | U | 3600..36000 (120, 1440) | 14400 | bpm | 70 | - | -",
    "58 | CV A Dest | - | CV A Dst | 58 | S | 0..32512 | 3584 | destination | 80 | 0/100 | -",
    "59 | CV A Depth | - | CV A Dep | 59 | B | 0..32640 (128, 1024) | 16384 | int±128 | 81 | 0/101 | -",
    "60 | Expr A Dest | - | Expr A Dst | 60 | S | 0..32512 | 6912 | destination | 82 | 0/102 | -",
    "61 | Expr A Depth | - | Expr A Dep | 61 | B | 0..32640 (128, 1024) | 16384 | int±128 | 83 | 0/103 | -",
    "62 | CV B Dest | - | CV B Dst | 62 | S | 0..32512 | 1280 | destination | 84 | 0/104 | -",
    "63 | CV B Depth | - | CV B Dep | 63 | B | 0..32640 (128, 1024) | 16384 | int±128 | 85 | 0/105 | -",
    "64 | Expr B Dest | - | Expr B Dst | 64 | S | 0..32512 | 5376 | destination | 86 | 0/106 | -",
    "65 | Expr B Depth | - | Expr B Amt | 65 | B | 0..32640 (128, 1024) | 16384 | int±128 | 87 | 0/107 | -",
    "66 | Circuit Type | - | Circ | 2 | L | 0..1792 | 256 | list Circuit [v/256] | 20 | 0/108 | -",
    "67 | Drive | Drive | Drive | 3 | Uh | 0..32512 | 24576 | int / dec | 21 | 0/109/37 | 1 2 3 E I",
    "68 | Level | Level | Level | 4 | Uh | 0..32512 | 16384 | int / dec | 22 | 0/110/39 | 1 2 3 E I",
    "69 | Dry/Wet Mix | Mix | Mix | 5 | Uh | 0..32512 | 18176 | int / dec | 23 | 0/111/40 | 1 2 3 E I",
    "70 | Preset Vol | Volume | Volume | 6 | U | 0..32512 | 25600 | int | 24 | 0/112 | 1 2 3 E I",
    "71 | EQ Low | EQ Low | Eq Lo | 11 | Bh | 0..32512 | 16384 | int± / dec± | 25 | 0/28/41 | 1 2 3 E I",
    "72 | EQ High | EQ High | Eq Hi | 12 | Bh | 0..32512 | 16384 | int± / dec± | 26 | 0/29/42 | 1 2 3 E I",
    "73 | Filter Type | Type | Type | 13 | L | 0..3328 | 256 | list FilterType [v/256] | 27 | 0/30 | -",
    "74 | Filter Freq | Freq | Freq | 14 | Uh | 0..32512 | 32512 | int / dec | 28 | 0/22/43 | 1 2 3 E I",
    "75 | Filter Reso | Reso | Reso | 16 | Uh | 0..32512 | 0 | int / dec | 29 | 0/23/44 | 1 2 3 E I",
    "76 | Filter Dirt | Dirt | Dirt | 17 | U | 0..32512 | 0 | int | 30 | 0/27 | 1 2 3 E I",
    "77 | Filter Env | Env | Env | 21 | Bh | 0..32640 (128, 1024) | 16384 | int±128 / dec±128 | 31 | 0/24/45 | 1 2 3 I",
    "78 | Filter LFO1 | LFO1 | LFO1 | 27 | Bh | 0..32640 (128, 1024) | 16384 | int±128 / dec±128 | 32 | 0/25/46 | 1 2 3 E I",
    "79 | Filter Pan | FrqPan | FrqPan | 15 | Bh | 0..32512 | 16384 | int± / dec± | 53 | 0/26/47 | 1 2 3 E I",
    "80 | Threshold | Thrshld | Thr | 7 | U | 0..32512 | 20480 | int | 160 | 0/113 | 1 2 3 E I",
    "81 | Hold | Hold | Hold | 8 | U | 0..32512 | 9216 | int | 161 | 0/114 | 1 2 3 E I",
    "82 | Release | Release | Rel | 9 | U | 0..32512 | 10752 | int | 162 | 0/115 | 1 2 3 E I",
    "83 | Range | Range | Range | 10 | U | 0..32512 | 0 | int | 163 | 0/116 | 1 2 3 E I",
    "84 | Sample Rate Redux | SRR | SRR | 68 | U | 0..32512 | 9216 | int | 300 | 1/88 | 1 2 3 E I",
    "85 | Bit Reduction | BR | BR | 69 | L | 0..32512 | 5888 | list BitDepth [v/256] | 301 | 1/89 | 1 2 3 E I",
    "86 | Filter | Filter | Fltr | 70 | B | 0..32512 | 13824 | int± | 302 | 1/90 | 1 2 3 E I",
    "87 | Dry/Wet Mix | Mix | Mix | 71 | U | 0..32512 | 32512 | int | 303 | 1/91 | 1 2 3 E I",
    "88 | Depth | Depth | Depth | 72 | Uh | 0..32512 | 18432 | int / dec | 330 | 1/102/36 | 1 2 3 E I",
    "89 | Speed | Speed | Speed | 73 | Uh | 0..32512 | 18432 | int / dec | 331 | 1/103/37 | 1 2 3 E I",
    "90 | High-pass | HPF | HPF | 74 | U | 0..32512 | 0 | int | 332 | 1/104 | -",
    "91 | Width | Width | Width | 75 | U | 0..32512 | 12288 | int | 333 | 1/105 | 1 2 3 E I",
    "92 | Dry/Wet Mix | Mix | Mix | 76 | U | 0..32512 | 21504 | int | 334 | 1/106 | 1 2 3 E I",
    "93 | Delay Time | Time | Time | 77 | Uh | 0..32512 | 5888 | int / dec | 340 | 1/107/39 | 1 2 3 E I",
    "94 | Pingpong | Pingpong | Ping | 78 | L | 0..256 | 256 | list OffOn [v/256] | 341 | 1/108 | 1 2 3 E I",
    "95 | Stereo Width | Width | Width | 79 | B | 0..32512 | 22528 | int± | 342 | 1/109 | 1 2 3 E I",
    "96 | Feedback Gain | FDBK | FDBK | 80 | L | 0..32512 | 8192 | list FeedbackGain [v/256] | 343 | 1/110 | 1 2 3 E I",
    "97 | Feedback HPF | HPF | HPF | 81 | Uh | 0..32512 | 8192 | int / dec | 344 | 1/111/40 | 1 2 3 E I",
    "98 | Feedback LPF | LPF | LPF | 82 | Uh | 0..32512 | 16384 | int / dec | 345 | 1/112/41 | 1 2 3 E I",
    "99 | Amount | Amount | Amount | 83 | U | 0..32512 | 16384 | int | 346 | 1/113 | 1 2 3 E I",
    "100 | Mixing mode | Mix Mode | Mode | 84 | L | 0..512 | 0 | list MixingMode [v/256] | 347 | 1/114 | 1 2 3 E I",
    "101 | Pre-delay | Pre-Del | Pre | 85 | Uh | 0..32512 | 12288 | int / dec | 350 | 1/12 | 1 2 3 E I",
    "102 | Decay Time | Decay | Dec | 86 | L | 0..32512 | 16384 | list DecayTime [v/256] | 351 | 1/13 | 1 2 3 E I",
    "103 | FB Shelving Freq | Freq | Freq | 87 | Uh | 0..32512 | 16384 | int / dec | 352 | 1/14 | 1 2 3 E I",
    "104 | FB Shelving Gain | Gain | Gain | 88 | Uh | 0..32512 | 15360 | int / dec | 353 | 1/15 | 1 2 3 E I",
    "105 | Input HPF | HPF | HPF | 89 | Uh | 0..32512 | 8192 | int / dec | 354 | 1/16 | 1 2 3 E I",
    "106 | Input LPF | LPF | LPF | 90 | Uh | 0..32512 | 16384 | int / dec | 355 | 1/17 | 1 2 3 E I",
    "107 | Amount | Amount | Amount | 91 | U | 0..32512 | 12288 | int | 356 | 1/18 | 1 2 3 E I",
    "108 | Mixing mode | Mix Mode | Mode | 92 | L | 0..512 | 0 | list MixingMode [v/256] | 357 | 1/19 | 1 2 3 E I",
    "109 | Threshold | Thrshold | Thr | 93 | U | 0..32512 | 10240 | int | 360 | 1/20 | 1 2 3 E I",
    "110 | Attack Time | Attack | Atk | 94 | U | 0..32512 | 6144 | int | 361 | 1/21 | 1 2 3 E I",
    "111 | Release Time | Release | Rel | 95 | U | 0..32512 | 8192 | int | 362 | 1/22 | 1 2 3 E I",
    "112 | Makeup Gain | MU Gain | MUP | 96 | L | 0..32512 | 4096 | list MakeupGain [v/256] | 363 | 1/23 | 1 2 3 E I",
    "113 | Ratio | Ratio | Ratio | 97 | L | 0..1792 | 768 | list Ratio [v/256] | 364 | 1/24 | 1 2 3 E I",
    "114 | Sidechain Src | SC SRC | Scs | 98 | L | 0..0 | 0 | list SidechainSource [v/256] | 365 | 1/25 | -",
    "115 | Sidechain Filter | SC FLTR | SC Fltr | 99 | U | 0..32512 | 26624 | int± | 366 | 1/26 | 1 2 3 E I",
    "116 | Dry/Wet Mix | Mix | Mix | 100 | U | 0..32512 | 32512 | int | 367 | 1/27 | 1 2 3 E I",
    "117 | Dry/Wet Mix | Mix | Mix | 101 | U | 0..32512 | 32512 | int | 370 | 1/28 | 1 2 3 E I",
    "118 | Depth | Depth | Depth | 102 | U | 0..32512 | 13824 | int | 371 | 1/29 | 1 2 3 E I",
    "119 | Speed | Speed | Speed | 103 | U | 0..32512 | 6656 | int | 372 | 1/30 | 1 2 3 E I",
    "120 | Base | Base | Base | 104 | U | 0..32512 | 0 | int | 373 | 1/31 | 1 2 3 E I",
    "121 | Width | Width | Width | 105 | U | 0..32512 | 32512 | int | 374 | 1/32 | 1 2 3 E I",
    "122 | Stereo Width | Stereo | Stereo | 106 | U | 0..32512 | 6144 | int | 375 | 1/33 | 1 2 3 E I",
    "123 | Noise Level | N Level | N Lev | 107 | U | 0..32512 | 3072 | int | 376 | 1/34 | 1 2 3 E I",
    "124 | Noise High-Pass | HPF | HPF | 108 | U | 0..32512 | 24576 | int | 377 | 1/35 | 1 2 3 E I",
    "125 | Frequency | X Freq | Xfreq | 109 | L | 0..32512 | 11520 | list CrossoverFrequency [v/256] | 380 | 1/115 | 1 2 3 E I",
    "126 | HP Level | HP Lev | HP Lev | 110 | L | 0..32512 | 32512 | list BandLevel [v/256] | 381 | 1/116 | 1 2 3 E I",
    "127 | LP Level | LP Lev | LP Lev | 111 | L | 0..32512 | 32512 | list BandLevel [v/256] | 382 | 1/117 | 1 2 3 E I",
    "128 | Bass | Bass | Bass | 112 | L | 0..256 | 0 | list StereoMono [v/256] | 383 | 1/118 | 1 2 3 E I",
    "129 | Output Gain | Output Gain | Output Gain | 127 | L | 0..1024 | 0 | list OutputGain [v/256] | 384 | - | -",
};
// These rows give a byte offset where the preset rows give a word, and have no columns for MIDI or
// targets. Indexes 163 to 170 and 178 to 184 are absent on purpose: expectedTable derives them
// from rows 155 to 162 and from row 177. A row added here for one of them would be overwritten or
// would overwrite the derived one, depending on the order.
const char* const kSettingsRows[] = {
    "130 | Global Tempo | Global | 12 | L | 0..1 | 1 | list OffOn [v] | 220",
    "131 | Active | Active | 0 | T | 0..1 | 0 | list FalseTrue [v≠0] | 200",
    "132 | FX on Channels | FX on Channels | 196 | L | 0..2 | 0 | list Channels [v] | 201",
    "133 | Active At Start | Active At Start | 4 | T | 0..1 | 1 | list FalseTrue [v≠0] | 100",
    "134 | Internal Tempo | Internal Tempo | 8 | U | 3600..36000 | 14400 | bpm | 101",
    "135 | Active Preset Slot | Preset Slot | 16 | B | -1..512 | -1 | raw | 102",
    "136 | Analog Input Sensitivity | Input Sensitivity | 20 | L | 0..3 | 2 | list Sensitivity [v] | 103",
    "137 | Noise Gate Mode | Gate Mode | 24 | L | 0..1 | 0 | list MonoStereo [v] | 104",
    "138 | Analog In/Out | Analog In/Out | 28 | L | 0..4 | 0 | list AnalogInOut [v] | 105",
    "139 | Knob Mode | Knob Mode | 32 | L | 0..1 | 0 | list KnobMode [v] | 106",
    "140 | Turbo Speed | Turbo Speed | 36 | L | 0..11 | 0 | list TurboSpeed [v] | 107",
    "141 | MIDI CH MAIN | MIDI CH MAIN | 40 | L | -1..15 | 0 | list MidiChannel [v+1] | 108",
    "142 | MIDI CH FX | MIDI CH FX | 44 | L | -1..15 | 1 | list MidiChannel [v+1] | 109",
    "143 | MIDI OUT Port Func | OUT Port Func | 48 | L | 0..2 | 0 | list PortFunction [v] | 110",
    "144 | MIDI THRU Port Func | THRU Port Func | 52 | L | 0..2 | 0 | list PortFunction [v] | 111",
    "145 | MIDI Input From | Input From | 56 | L | 0..3 | 3 | list MidiRoute [v] | 112",
    "146 | MIDI Output To | Output To | 60 | L | 0..3 | 3 | list MidiRoute [v] | 113",
    "147 | Parameter Output Mode | Param Output | 64 | L | 0..1 | 1 | list OutputMode [v] | 114",
    "148 | MIDI Clock Receive | Clock Receive | 68 | T | 0..1 | 0 | list FalseTrue [v≠0] | 115",
    "149 | MIDI Clock Send | Clock Send | 72 | T | 0..1 | 0 | list FalseTrue [v≠0] | 116",
    "150 | Program Change Receive | Prog Chg Receive | 76 | T | 0..1 | 0 | list FalseTrue [v≠0] | 117",
    "151 | Program Change Send | Prog Chg Send | 80 | T | 0..1 | 0 | list FalseTrue [v≠0] | 118",
    "152 | Parameter Input Enabled | Param Input | 84 | T | 0..1 | 0 | list FalseTrue [v≠0] | 119",
    "153 | Note Input Enabled | Note Input | 88 | T | 0..1 | 0 | list FalseTrue [v≠0] | 120",
    "154 | Encoder Destination | Encoder Dest | 92 | L | 0..1 | 0 | list EncoderDestination [v] | 121",
    "155 | Control Mode | Control Mode | 96 | L | 0..3 | 0 | list ControlMode [v] | 122",
    "156 | CV Zero Level | CV Zero Level | 100 | B | -5500..5500 | 0 | raw | 123",
    "157 | CV Max Level | CV Max Level | 104 | B | -5500..5500 | 5000 | raw | 124",
    "158 | Expr Up Level | Expr Up Level | 108 | B | -5500..5500 | 0 | raw | 125",
    "159 | Expr Down Level | Expr Down Level | 112 | B | -5500..5500 | 5000 | raw | 126",
    "160 | Footswitch Up Level | FootSw Up Level | 116 | B | -5500..5500 | 0 | raw | 127",
    "161 | Footswitch Down Level | FootSw Down Lev | 120 | B | -5500..5500 | 5000 | raw | 128",
    "162 | Footswitch Dest | FootSw Dest | 124 | L | 0..5 | 0 | list FootswitchDestination [v] | 129",
    "171 | USB Mode | USB Mode | 160 | L | 0..2 | 1 | list UsbMode [v] | 138",
    "172 | USB to Main | USB to Main | 208 | L | 0..3 | 0 | list UsbToMainGain [v] | 139",
    "173 | USB CC Mode | USB CC Mode | 212 | L | 0..3 | 0 | list UsbCcMode [v] | 140",
    "174 | FX to USB | FX to USB | 216 | L | 0..5 | 0 | list FxToUsbGain [v] | 141",
    "175 | FX Page Order | FX Page Order | 224 | L | 0..2 | 0 | list PageOrder [v] | 142",
    "176 | Page Menu | Page Menu | 220 | T | 0..1 | 0 | list FalseTrue [v≠0] | 0",
    "177 | Circuit Balance 1 | Circuit Balance 1 | 228 | B | -64..63 | 0 | raw | 0",
    "185 | Momentary Active | Momentary Active | 260 | T | 0..1 | 0 | list FalseTrue [v≠0] | 202",
    "186 | Bank Select | Bank Select | 264 | B | 0..3 | 0 | raw | 0",
    "187 | Input Channels | Input Channels | 200 | L | 0..2 | 2 | list ChannelCount [v] | 0",
    "188 | Output Channels | Output Channels | 204 | L | 0..2 | 2 | list ChannelCount [v] | 0",
};
// A MIDI cell may name controllers without a channel group, as in "-/6/38". Such an entry keeps
// its controller numbers but is expected to have no MIDI index.
const char* const kUnstoredRows[] = {
    "0 | Error | ERR | 0..0 | 0 | int | 0 | -",
    "1 | Error | - | 0..0 | 0 | int | 0 | -/6/38",
    "2 | Error | ERR | 0..0 | 0 | int | 0 | -/99/98",
    "3 | Error | ERR | 0..0 | 0 | int | 0 | -/120",
    "4 | Error | ERR | 0..0 | 0 | int | 0 | -/121",
    "5 | Control Voltage A | CV A | 0..32512 | 0 | int | 10 | -",
    "6 | Control Voltage B | CV B | 0..32512 | 0 | int | 11 | -",
    "7 | Expression A | EXPR A | 0..32512 | 0 | int | 12 | -",
    "8 | Expression B | EXPR B | 0..32512 | 0 | int | 13 | -",
    "9 | Footswitch A | FSW A | 0..256 | 0 | int | 14 | -",
    "10 | Footswitch B | FSW B | 0..256 | 0 | int | 15 | -",
    "12 | BPM Coarse | BPM | 0..0 | 0 | int | 0 | -",
    "13 | BPM Fine | Fine | 0..0 | 0 | int | 0 | -",
};

// The last entry of each text list: every list entry shows it at its maximum.
const std::map<std::string, std::string> kLastListTexts{
    {"FalseTrue", "T"},          {"Waveform", "RND"},         {"Multiplier", "2k"},
    {"LfoMode", "HALF"},         {"Circuit", "HG"},           {"FilterType", "PK"},
    {"OffOn", "ON"},             {"MixingMode", "MIX"},       {"Ratio", "20.00"},
    {"SidechainSource", "MAIN"}, {"StereoMono", "MONO"},      {"OutputGain", "+24dB"},
    {"BitDepth", "2.00"},        {"FeedbackGain", "198"},     {"DecayTime", "INF"},
    {"MakeupGain", "24.0dB"},    {"BandLevel", "0.0dB"},      {"CrossoverFrequency", "8000Hz"},
    {"Channels", "R"},           {"Sensitivity", "Max"},      {"MonoStereo", "STEREO"},
    {"AnalogInOut", "OFF"},      {"KnobMode", "JUMP"},        {"TurboSpeed", "x20.0"},
    {"MidiChannel", "CH16"},     {"PortFunction", "DIN48"},   {"MidiRoute", "MIDI+USB"},
    {"OutputMode", "CC"},        {"EncoderDestination", "INT+EXT"}, {"ControlMode", "FOOTSW"},
    {"FootswitchDestination", "ENV TRIG"}, {"UsbMode", "USB AUDIO/MIDI"}, {"UsbToMainGain", "+18dB"},
    {"UsbCcMode", "BYPASS"},     {"FxToUsbGain", "+30dB"},    {"PageOrder", "FIXED"},
    {"ChannelCount", "4 CH"},
};

// One entry as the rows describe it, in the form the comparisons need. The defaults are those of
// an entry without storage, and the row parsers rely on them: unstoredRow sets neither storage,
// word, offset nor width, and settingsRow leaves the MIDI assignment alone.
struct Expected
{
    int index = 0;
    ParameterStorage storage = ParameterStorage::None;
    // In 16-bit units for both records, so a settings entry at byte offset 12 has word 6. It is -1
    // without storage.
    int word = -1;
    // In bytes from the start of the record: twice the word for a preset entry, the printed column
    // for a settings entry.
    int offset = 0;
    int width = 0;
    ParameterValueType type = ParameterValueType::Unipolar;
    // Set by a second letter in the type column, as in "Uh" or "Bh"; it is compared with
    // isHighResolution.
    bool fine = false;
    ParameterRange range{};
    std::string text; // the row's text rule
    int lqId = 0;
    // Absent parts keep these constants, which the table must hold as well, since the whole
    // assignment is compared at once.
    MidiAssignment midi{kNoChannelGroup, kNoController, kNoController};
    std::string targets; // "1 2 3 E I" or "-"
    std::string name;
    std::string shortName;
    std::string label;
};

// Splits a row at the bars and trims the spaces around each cell, so that cells can be compared
// and converted directly. The row parsers index the result without checking its size, so a row
// must have all the columns of its kind.
std::vector<std::string> columns(const std::string& row)
{
    std::vector<std::string> out;
    std::stringstream in(row);
    std::string cell;
    while (std::getline(in, cell, '|'))
    {
        const auto first = cell.find_first_not_of(' ');
        const auto last = cell.find_last_not_of(' ');
        // A cell of spaces only has no first character to find, and substr from npos would throw,
        // so it becomes the empty text.
        out.push_back(first == std::string::npos ? "" : cell.substr(first, last - first + 1));
    }
    return out;
}

// A dash stands for an absent short name or label, which the table holds as an empty text. The
// targets column keeps its dash, because targetsOf also writes "-" for an entry that nothing may
// target.
std::string orEmpty(const std::string& cell)
{
    return cell == "-" ? "" : cell;
}

ParameterValueType typeOf(char letter)
{
    // Only the first letter of the type column arrives here; presetRow reads the "h" of "Uh" or
    // "Bh" itself.
    switch (letter)
    {
    case 'B':
        return ParameterValueType::Bipolar;
    case 'T':
        return ParameterValueType::Toggle;
    case 'L':
        return ParameterValueType::List;
    case 'S':
        return ParameterValueType::SparseList;
    // This is the case for 'U', but any unlisted letter ends here too, so a mistyped letter shows
    // up as a mismatch with the table and not as a parsing error.
    default:
        return ParameterValueType::Unipolar;
    }
}

// "a..b" or "a..b (step, coarse)" and the default.
ParameterRange rangeOf(const std::string& cell, const std::string& defaultValue, int step, int coarse)
{
    ParameterRange r{};
    // Without the parentheses the scan stops after two numbers, and step and coarse keep the
    // values the caller passed as defaults. "0..32512" therefore takes the caller's steps, while
    // "0..32640 (128, 1024)" replaces them with 128 and 1024. Negative limits such as "-64..63"
    // are read the same way.
    std::sscanf(cell.c_str(), "%d..%d (%d, %d)", &r.minimum, &r.maximum, &step, &coarse);
    r.defaultValue = std::stoi(defaultValue);
    r.step = step;
    r.coarseStep = coarse;
    return r;
}

// "-", "0/12", "0/12/32", "-/6/38".
MidiAssignment midiOf(const std::string& cell)
{
    // Starting from the absent values means that each part missing from the cell needs no further
    // handling.
    MidiAssignment m{kNoChannelGroup, kNoController, kNoController};
    std::stringstream in(cell);
    std::string part;
    std::vector<std::string> fields;
    while (std::getline(in, part, '/'))
        fields.push_back(part);
    // A lone "-" gives one field and leaves the assignment empty. "-/6/38" gives three: the group
    // stays absent, while 6 and 38 are still read below.
    if (fields.size() > 0 && fields[0] != "-")
        m.channelGroup = static_cast<uint8_t>(std::stoi(fields[0]));
    if (fields.size() > 1)
        m.controller = static_cast<uint16_t>(std::stoi(fields[1]));
    // Only cells with three parts have a second controller: "0/12/32" sets 32, while "0/13" leaves
    // it absent.
    if (fields.size() > 2)
        m.secondController = static_cast<uint16_t>(std::stoi(fields[2]));
    return m;
}

// Fills an expected entry from the twelve columns of a preset row. For row 17, word 18 gives
// offset 36 and width 2, "Uh" gives a unipolar high-resolution entry, and "0/12/32" gives group 0
// with controllers 12 and 32.
Expected presetRow(const std::string& row)
{
    const auto c = columns(row);
    Expected e;
    e.index = std::stoi(c[0]);
    e.name = c[1];
    e.shortName = orEmpty(c[2]);
    e.label = orEmpty(c[3]);
    e.storage = ParameterStorage::Preset;
    e.word = std::stoi(c[4]);
    // Preset words are two bytes each, so the offset is not a column of its own but follows from
    // the word.
    e.offset = 2 * e.word;
    e.width = 2;
    e.type = typeOf(c[5][0]);
    e.fine = c[5].size() > 1;
    // A row without printed steps moves by 256, one whole step, and coarsely by 2048, eight of
    // them.
    e.range = rangeOf(c[6], c[7], 256, 2048);
    e.text = c[8];
    e.lqId = std::stoi(c[9]);
    e.midi = midiOf(c[10]);
    // The row prints "-" for MIDI, from which midiOf leaves the group absent, so the group has to
    // be set by hand. With no controller, the expected MIDI index is still -1.
    if (e.name == "Output Gain")
        e.midi.channelGroup = 0; // the analog section's, with no controller
    e.targets = c[11];
    return e;
}

// Fills an expected entry from the nine columns of a settings row. Settings are four bytes wide
// and are stored unscaled, so their ordinary steps are 1 and 8 where preset entries have 256 and
// 2048.
Expected settingsRow(const std::string& row)
{
    const auto c = columns(row);
    Expected e;
    e.index = std::stoi(c[0]);
    e.name = c[1];
    e.label = c[2];
    e.storage = ParameterStorage::Settings;
    e.offset = std::stoi(c[3]);
    // The word counts two-byte units even though each setting takes four bytes: offset 196 is word
    // 98.
    e.word = e.offset / 2;
    e.width = 4;
    e.type = typeOf(c[4][0]);
    // The settings rows print no steps, so the tempo's have to be chosen by name. A tempo counts
    // 120 per BPM: 14400 is 120 BPM, a step of 120 is 1 BPM and a coarse step of 1440 is 12 BPM,
    // the same steps that the Preset Tempo row prints.
    const bool tempo = e.name == "Internal Tempo";
    e.range = rangeOf(c[5], c[6], tempo ? 120 : 1, tempo ? 1440 : 8);
    e.text = c[7];
    e.lqId = std::stoi(c[8]);
    e.targets = "-";
    return e;
}

// Fills an expected entry from the eight columns of a row without storage. The storage, word,
// offset and width are left at the defaults of Expected, which is what the table must report for
// such an entry.
Expected unstoredRow(const std::string& row)
{
    const auto c = columns(row);
    Expected e;
    e.index = std::stoi(c[0]);
    e.name = c[1];
    e.label = orEmpty(c[2]);
    // These rows have no type column. The two BPM entries, 12 and 13, are the bipolar ones; the
    // others are unipolar.
    e.type = e.index == 12 || e.index == 13 ? ParameterValueType::Bipolar : ParameterValueType::Unipolar;
    e.range = rangeOf(c[3], c[4], 256, 2048);
    e.text = c[5];
    e.lqId = std::stoi(c[6]);
    e.midi = midiOf(c[7]);
    e.targets = "-";
    return e;
}

// LFO 2 and 3 from LFO 1's rows: ten (twenty) entries and words on, their
// own protocol numbers, controllers, defaults and targets.
Expected lfoRow(Expected e, int lfo)
{
    // The position within LFO 1's block, 0 for Wave at index 27 up to 9 for Depth2 at 36. It must
    // be taken before the index moves on below.
    const int k = e.index - 27;
    const bool destination = e.type == ParameterValueType::SparseList;
    // Index and word move by the same amount: LFO 1's Speed at index 28 and word 28 becomes index
    // 38 and word 38 for LFO 2, and index 48 and word 48 for LFO 3.
    e.index += 10 * (lfo - 1);
    e.word += 10 * (lfo - 1);
    e.offset = 2 * e.word;
    // Protocol numbers do not follow the step of ten: LFO 1 has 43 to 52, LFO 2 has 60 to 69 and
    // LFO 3 has 90 to 99. Depth2, with k = 9, becomes 69 and 99.
    e.lqId = (lfo == 2 ? 60 : 90) + k;
    // Controllers run on without a gap, from 76 to 85 for LFO 2 and from 86 to 95 for LFO 3.
    e.midi.controller = static_cast<uint16_t>((lfo == 2 ? 76 : 86) + k);
    // Only the two depth rows have a second controller, and it moves by one per LFO: 34 becomes 35
    // and 36, and 49 becomes 50 and 51. The guard keeps the absent value from being incremented
    // into a number that looks real.
    if (e.midi.secondController != kNoController)
        e.midi.secondController = static_cast<uint16_t>(e.midi.secondController + lfo - 1);
    // In list positions, 1536 is entry 6, the last waveform, and 256 is entry 1; LFO 1 starts at
    // entry 0.
    if (e.name == "LFO Wave")
        e.range.defaultValue = lfo == 2 ? 1536 : 256;
    // The multiplier defaults are entries 2 and 1, against entry 3 for LFO 1.
    if (e.name == "LFO Mult")
        e.range.defaultValue = lfo == 2 ? 512 : 256;
    // Both destination rows of an LFO take the same default: 3584 is word 14, Filter Freq, and
    // 6912 is word 27, Filter LFO1. Destinations keep "-" as their targets, because no source may
    // target them. The other rows lose the sources up to and including their own LFO, so LFO 3 is
    // left with the control inputs alone.
    if (destination)
        e.range.defaultValue = lfo == 2 ? 3584 : 6912;
    else
        e.targets = lfo == 2 ? "3 E I" : "I";
    return e;
}

// Collects the printed rows and the rows derived from them, keyed by index. A row whose index is
// already present replaces the earlier one silently, so a duplicate shows up only as a total below
// the 189 entries that EveryEntryHoldsTheFieldsOfItsRow requires.
std::map<int, Expected> expectedTable()
{
    std::map<int, Expected> table;
    for (const char* row : kPresetRows)
    {
        const Expected e = presetRow(row);
        table[e.index] = e;
        // Indexes 27 to 36 are LFO 1's block. Each of its ten rows yields two more, which fill 37
        // to 56.
        if (e.index >= 27 && e.index <= 36)
            for (int lfo : {2, 3})
            {
                const Expected derived = lfoRow(e, lfo);
                table[derived.index] = derived;
            }
    }
    for (const char* row : kSettingsRows)
    {
        const Expected e = settingsRow(row);
        table[e.index] = e;
        // Rows 155 to 162 describe control input A, and input B repeats them eight entries later.
        // Eight settings of four bytes make the offset step 32: Control Mode at index 155, offset
        // 96 and number 122 becomes index 163, offset 128 and number 130. Names, labels, ranges
        // and defaults stay the same.
        if (e.index >= 155 && e.index <= 162)
        {
            Expected b = e;
            b.index += 8;
            b.offset += 32;
            b.word = b.offset / 2;
            b.lqId += 8;
            table[b.index] = b;
        }
        // Row 177 is the first of eight circuit balances; the loop adds 178 to 184 at offsets 232
        // to 256. Their protocol number stays 0, copied from the row, so none of them can be found
        // by number.
        if (e.index == 177)
            for (int n = 2; n <= 8; ++n)
            {
                Expected balance = e;
                balance.index = 176 + n;
                balance.offset = 228 + 4 * (n - 1);
                balance.word = balance.offset / 2;
                balance.name = balance.label = "Circuit Balance " + std::to_string(n);
                table[balance.index] = balance;
            }
    }
    for (const char* row : kUnstoredRows)
    {
        const Expected e = unstoredRow(row);
        table[e.index] = e;
    }
    return table;
}

// Writes an entry's target flags in the notation of the rows' last column, separated by single
// spaces. The order of the flags has to stay 1, 2, 3, E, I, since the result is compared as text.
std::string targetsOf(const Parameter& p)
{
    std::string t;
    const std::pair<bool, const char*> flags[] = {{p.isLfo1Target(), "1"},
                                                  {p.isLfo2Target(), "2"},
                                                  {p.isLfo3Target(), "3"},
                                                  {p.isEnvelopeTarget(), "E"},
                                                  {p.isControlInputTarget(), "I"}};
    for (const auto& [set, name] : flags)
        if (set)
            t += (t.empty() ? "" : " ") + std::string(name);
    // An entry without a flag gives the dash that the rows print.
    return t.empty() ? "-" : t;
}

// Writes x / d with two decimals using integers only, the hundredths being truncated: 300 over 256
// is "1.17".
std::string decimals(int x, int d)
{
    char text[32];
    // The sign is printed on its own because the whole part can be zero: -128 over 256 has the
    // whole part 0, which would lose the minus, but gives "-0.50" here.
    std::snprintf(text, sizeof text, "%s%d.%02d", x < 0 ? "-" : "", std::abs(x) / d, std::abs(x % d) * 100 / d);
    return x == 0 ? "0.00" : text;
}

// The texts of the row's maximum by its rule: "rule" or "rule / fine rule".
std::pair<std::string, std::string> textsAtMaximum(const Expected& e)
{
    // The maximum is used because every list rule then shows the last text of its list, which
    // kLastListTexts holds, and one value per entry covers both formats.
    const int v = e.range.maximum;
    // The return type is spelled out because the branches return both std::string and a plain
    // literal.
    const auto one = [&](const std::string& rule) -> std::string {
        // A maximum of 32512 shows as 127.
        if (rule == "int")
            return std::to_string(v / 256);
        // Bipolar values are centred on 16384: 32512 - 16384 = 16128, which is 63 steps of 256.
        if (rule == "int±")
            return std::to_string((v - 16384) / 256);
        // With steps of 128 the same centre gives the full 127 at the maximum: 32640 - 16384 =
        // 16256.
        if (rule == "int±128")
            return std::to_string((v - 16384) / 128);
        if (rule == "dec")
            return decimals(v, 256);
        if (rule == "dec±")
            return decimals(v - 16384, 256);
        if (rule == "dec±128")
            return decimals(v - 16384, 128);
        if (rule == "raw")
            return std::to_string(v);
        // The highest tempo, 36000, shows as 300.
        if (rule == "bpm")
            return std::to_string(v / 120);
        // Word 127 does belong to an entry, Output Gain, but none of the sources may target it.
        // The expected text is therefore the error text and not that entry's name.
        if (rule == "destination")
            return "ERR"; // word 127 is no modulation target
        std::stringstream words(rule); // "list <name> [<index form>]"
        std::string list;
        // The first read takes the word "list" and the second replaces it with the list's name.
        // The index form in brackets is left unread, since the last text is the same whichever
        // form leads to it.
        words >> list >> list;
        // at() throws for a name that the map lacks, so a new list cannot pass without its last
        // text being added above.
        return kLastListTexts.at(list);
    };
    // The spaces are part of the separator: the slash in "[v/256]" has none around it and must not
    // split a list rule.
    const auto slash = e.text.find(" / ");
    // A row with a single rule shows the same text in both formats.
    if (slash == std::string::npos)
        return {one(e.text), one(e.text)};
    return {one(e.text.substr(0, slash)), one(e.text.substr(slash + 3))};
}

TEST(SolvenarFxParameterTable, EveryEntryHoldsTheFieldsOfItsRow)
{
    const auto expected = expectedTable();
    // Both sizes are asserted before the loop. With 189 entries on each side and every expected
    // index looked up, no table entry can go unchecked.
    ASSERT_EQ(parameterTable().size(), 189u);
    ASSERT_EQ(expected.size(), 189u);
    for (const auto& [index, e] : expected)
    {
        // Adds the index to each failure message, as the comparisons below do not print it.
        SCOPED_TRACE(index);
        const Parameter& p = getParameter(index);
        // Needed because getParameter answers an index outside the table with row 0, so a failed
        // lookup would otherwise show only as differing fields.
        EXPECT_EQ(p.getIndex(), index);
        EXPECT_EQ(p.getStorage(), e.storage);
        EXPECT_EQ(p.getRecordWord(), e.word);
        EXPECT_EQ(p.getRecordOffset(), e.offset);
        EXPECT_EQ(p.getWidth(), e.width);
        EXPECT_EQ(p.getValueType(), e.type);
        EXPECT_EQ(p.isHighResolution(), e.fine);
        EXPECT_EQ(p.getRange(), e.range);
        EXPECT_EQ(p.getLqId(), e.lqId);
        EXPECT_EQ(p.getMidiAssignment(), e.midi);
        // Both parts are required: rows 1 to 4 have a controller but no group, and Output Gain has
        // a group but no controller.
        const bool controlled = e.midi.channelGroup != kNoChannelGroup && e.midi.controller != kNoController;
        // Each channel group takes 128 numbers, starting at 128 for group 0: Trig Level with 0/12
        // has 140, and Sample Rate Redux with 1/88 has 344.
        EXPECT_EQ(p.getMidiIndex(), controlled ? 128 * (e.midi.channelGroup + 1) + e.midi.controller : -1);
        EXPECT_EQ(targetsOf(p), e.targets);
        EXPECT_EQ(p.getName(), e.name);
        EXPECT_EQ(p.getShortName(), e.shortName);
        EXPECT_EQ(p.getLabel(), e.label);
        const auto [text, fineText] = textsAtMaximum(e);
        // A size of 32 leaves room for the long texts, such as "USB AUDIO/MIDI", which would
        // otherwise be cut.
        EXPECT_EQ(p.valueToText(e.range.maximum, 32), text);
        EXPECT_EQ(p.valueToFineText(e.range.maximum, 32), fineText);
        // Toggles take any value; a destination's -1 still selects word 0.
        const bool anyValue = e.text.find("[v≠0]") != std::string::npos;
        const bool destination = e.type == ParameterValueType::SparseList;
        // A destination gets no exception on this side: 32513 still divides to word 127, which is
        // not a target.
        EXPECT_EQ(p.isValidValue(e.range.maximum + 1), anyValue);
        // One below the minimum of a destination is -1, and -1 / 256 truncates to 0. Word 0
        // belongs to entry 11, None, which each source may target, so the value passes.
        EXPECT_EQ(p.isValidValue(e.range.minimum - 1), anyValue || destination);
    }
}

TEST(SolvenarFxParameterTable, EveryEntryCarriesItsGroup)
{
    // A run of consecutive entries, first and last included, that share a group name and label.
    struct Group
    {
        int first;
        int last;
        const char* name;
        const char* label;
    };
    // The runs cover 0 to 188 without a gap or an overlap, so every entry is checked once. Name
    // and label are independent: the control inputs have a name and an empty label, while entry 57
    // has an empty name and a label of one space.
    const Group groups[] = {
        {0, 10, "", ""},           {11, 16, "META", "META"},  {17, 26, "Env", "ENV"},
        {27, 36, "LFO1", "LFO1"},  {37, 46, "LFO2", "LFO2"},  {47, 56, "LFO3", "LFO3"},
        {57, 57, "", " "},         {58, 61, "Control In A", ""}, {62, 65, "Control In B", ""},
        {66, 69, "Amp", "AMP"},    {70, 70, "Preset", "PST"}, {71, 79, "Filter", "FLTR"},
        {80, 83, "Gate", "GATE"},  {84, 87, "Bits", "BITS"},  {88, 92, "Chorus", "CHO"},
        {93, 100, "Delay", "DEL"}, {101, 108, "Reverb", "REV"}, {109, 116, "Compressor", "COMP"},
        {117, 124, "Warble", "WARB"}, {125, 128, "Crossover", "BASS"}, {129, 129, "Output", "OUT"},
        {130, 188, "", ""},
    };
    // Each comparison appends the index, because the loop sets no trace and the runs alone would
    // not tell which entry failed.
    for (const auto& g : groups)
        for (int index = g.first; index <= g.last; ++index)
        {
            EXPECT_EQ(getParameter(index).getGroupName(), g.name) << index;
            EXPECT_EQ(getParameter(index).getGroupLabel(), g.label) << index;
        }
}

TEST(SolvenarFxParameterTable, UpperCaseTextsAndLfoTargetFollowTheirFields)
{
    // Filter Pan serves well here because its name, its label "FrqPan" and its group name all
    // contain lower-case letters and differ from each other, so a mix-up between the fields would
    // show.
    const Parameter& filterPan = getParameter(79);
    EXPECT_EQ(filterPan.getNameUpper(), "FILTER PAN");
    EXPECT_EQ(filterPan.getLabelUpper(), "FRQPAN");
    EXPECT_EQ(filterPan.getGroupNameUpper(), "FILTER");
    EXPECT_TRUE(getParameter(27).isLfoTarget()); // LFO 1's wave: LFO 2 and 3 may target it
    EXPECT_FALSE(getParameter(47).isLfoTarget()); // LFO 3's: the control inputs only
}

TEST(SolvenarFxParameterTable, AnIndexOutsideTheTableGivesTheErrorRow)
{
    // One below the table, the first index past its 189 entries, and one far beyond.
    for (int index : {-1, 189, 100000})
    {
        EXPECT_EQ(getParameter(index).getIndex(), 0) << index;
        // Row 0 accepts only 0, so the value 1 gives the error text; the value 0 would show as
        // "0".
        EXPECT_EQ(getParameter(index).valueToText(1, 16), "ERR");
    }
}

TEST(SolvenarFxParameterTable, ProtocolNumbersMapBackToTheirEntries)
{
    std::set<int> assigned;
    for (const auto& entry : parameterTable())
    {
        // Zero means that an entry has no protocol number. Twenty entries share it, so they must
        // be left out of the uniqueness check.
        if (entry.getLqId() != 0)
        {
            // insert reports false for a number already present, which makes this fail at the
            // second entry that uses it.
            EXPECT_TRUE(assigned.insert(entry.getLqId()).second) << entry.getIndex();
        }
    }
    // The 189 entries less the twenty without a number.
    EXPECT_EQ(assigned.size(), 169u);
    // The pairs cover both ends of the numbering, 0 and 384, a derived entry with 99, which is LFO
    // 3's Depth2, and 19, a gap inside the numbering that no entry uses and that leads to entry 0.
    const std::pair<int, int> cases[] = {{300, 84}, {0, 0}, {10, 5}, {220, 130}, {384, 129}, {99, 56}, {19, 0}};
    for (const auto& [lqId, index] : cases)
        EXPECT_EQ(getLogicalParamIdFromLqId(lqId), index) << lqId;
}

TEST(SolvenarFxParameterTable, AProtocolNumberOutsideTheNumberingIsReported)
{
    // One past 384, the highest number in use, and one below zero. Unlike the gap at 19, both must
    // also produce a report.
    for (int lqId : {385, -1})
    {
        // Created anew in each round, so the text compared below comes from that one call.
        foundation::ScopedReportCapture capture;
        EXPECT_EQ(getLogicalParamIdFromLqId(lqId), 0);
        EXPECT_EQ(capture.text(), "getLogicalParamIdFromLqId(): invalid param!\n");
    }
}

TEST(SolvenarFxParameterTable, PresetWordsMapToTheirEntriesAndTheChainHasNone)
{
    // The 117 preset entries have distinct words, 0 to 115 and 127; the remaining key is -1, which
    // leads to entry 0.
    EXPECT_EQ(presetWordToParameterMap().size(), 118u);
    // Besides printed rows, the pairs include word 53, which belongs to the derived LFO 3 Wave.
    // Word and index are unrelated numbers: word 0 is entry 11, and word 127 is entry 129.
    const std::pair<int, int> cases[] = {{-1, 0}, {0, 11}, {1, 57}, {113, 14}, {127, 129}, {33, 27}, {53, 47}, {66, 25}};
    for (const auto& [word, index] : cases)
        EXPECT_EQ(presetWordToParameter(word), index) << word;
    // The eleven words between the last ordinary word, 115, and Output Gain's 127 have no entry.
    // The lookup throws for them and does not fall back to entry 0 as it does for -1.
    for (int word = 116; word <= 126; ++word)
        EXPECT_THROW(presetWordToParameter(word), std::out_of_range) << word;
}

TEST(SolvenarFxParameterTable, TheParameterMapsAreBuiltOnce)
{
    // The maps have to be built before parameterOfPresetIndex is used below.
    buildParameterMaps();
    EXPECT_EQ(parameterOfPresetIndex(18), 17);
    // This lookup answers a word without an entry with 0, where presetWordToParameter throws for
    // the same word 116. The next line expects the same for 128, one past the last word.
    EXPECT_EQ(parameterOfPresetIndex(116), 0);
    EXPECT_EQ(parameterOfPresetIndex(128), 0);
    // The capture starts after the first build, so its text can come only from the repeated call.
    foundation::ScopedReportCapture capture;
    buildParameterMaps();
    EXPECT_EQ(capture.text(), "Parameter maps already built. Check for redundant call to buildParameterMaps().\n");
    // The repeated call must leave the maps usable, not just report itself.
    EXPECT_EQ(parameterOfPresetIndex(127), 129);
}
} // namespace
} // namespace linqora::solvenarfx::Solvenar
