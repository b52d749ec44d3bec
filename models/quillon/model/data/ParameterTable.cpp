#include "models/quillon/model/data/ParameterTable.h"

#include "foundation/ReportPrint.h"
#include "foundation/VostrelLogger.h"

#include <array>

namespace linqora::quillon
{
namespace
{
constexpr int no = -1; // no device number, controller or NRPN

constexpr int track = kKindTrack;
constexpr int sample = kKindSamplePlayer;
constexpr int warp = kKindWarp;
constexpr int repitch = kKindRepitch;
constexpr int slice = kKindSlice;
constexpr int amp = kKindAmp;
constexpr int filter = kKindFilter;
constexpr int reverb = kKindReverb;
constexpr int delay = kKindDelay;
constexpr int comp = kKindCompressor;
constexpr int input = kKindInputs;
constexpr int note = kKindNotes;
constexpr int source = kKindMidiSource;
constexpr int ccValue = kKindMidiCcValue;
constexpr int ccSelect = kKindMidiCcSelect;
constexpr int lfo1 = kKindLfo1;
constexpr int lfo2 = kKindLfo2;
constexpr int trig = kKindTrig;
constexpr int none = kKindNone;

// kind, device, min, max, default, fine, CC, CC 2, NRPN, object id, flags, name, group, short
// Row 124 (the repitch tune) carries no flag word, unlike the other machines' tunes; the unit has it so.
constexpr std::array<ParamMapEntry, kParameterTableSize> kTable{{
    /* 0 */ {track, no, 0, 0, 0, 0, no, no, no, 0, 0x0, "Error", "", "ERR"},
    /* 1 */ {track, no, 0, 0, 0, 1, 1, 33, no, 1, 0x0, "Error", "", "ERR"},
    /* 2 */ {track, no, 0, 0, 0, 1, 2, 34, no, 2, 0x0, "Error", "", "ERR"},
    /* 3 */ {track, no, 0, 0, 0, 1, 6, 38, no, 3, 0x0, "Error", "", "ERR"},
    /* 4 */ {track, no, 0, 0, 0, 0, 7, no, no, 4, 0x0, "Error", "", "ERR"},
    /* 5 */ {track, no, 0, 0, 0, 0, 10, no, no, 5, 0x0, "Error", "", "ERR"},
    /* 6 */ {track, no, 0, 0, 0, 0, 15, no, 231, 6, 0x0, "Machine Type", "", "TYP"},
    /* 7 */ {track, no, 0, 256, 0, 0, 93, no, 230, 8, 0x0, "Solo", "", "ERR"},
    /* 8 */ {track, no, 0, 256, 0, 0, 94, no, 229, 9, 0x0, "Mute", "", "ERR"},
    /* 9 */ {track, no, 0, 256, 0, 0, 110, no, 232, 16, 0x0, "Pattern Mute", "", "ERR"},
    /* 10 */ {track, no, 0, 32512, 25600, 0, 95, no, 228, 10, 0x0, "Track Level", "", "LEV"},
    /* 11 */ {track, no, 0, 0, 0, 1, 99, 98, no, 11, 0x0, "Error", "", "ERR"},
    /* 12 */ {track, no, 0, 0, 0, 0, 120, no, no, 12, 0x0, "Error", "", "ERR"},
    /* 13 */ {track, no, 0, 0, 0, 0, 121, no, no, 13, 0x0, "Error", "", "ERR"},
    /* 14 */ {track, no, 0, 0, 0, 0, 123, no, no, 14, 0x0, "Error", "", "ERR"},
    /* 15 */ {track, no, 0, 3840, 0, 0, no, no, no, 15, 0x0, "Active Track", "", "ERR"},
    /* 16 */ {track, no, 0, 7936, 0, 0, no, no, no, 17, 0x0, "Global Mix Mode", "", "GLB"},
    /* 17 */ {none, 0, 0, 32512, 0, 0, no, no, no, 35, 0xE00, "None", "", "---"},
    /* 18 */ {trig, 0, 3072, 21504, 15360, 0, 3, no, 384, 40, 0x0, "Trig Note", "", "NOTE"},
    /* 19 */ {trig, 1, 256, 32512, 25600, 0, 4, no, 385, 41, 0x0, "Trig Velocity", "", "VEL"},
    /* 20 */ {trig, 2, 0, 32512, 3584, 0, 5, no, 386, 42, 0x0, "Trig Length", "", "LEN"},
    /* 21 */ {trig, 3, -5888, 5888, 0, 0, no, no, no, 43, 0x0, "Micro Timing", "", "uTM"},
    /* 22 */ {trig, 5, 0, 16384, 0, 0, no, no, no, 44, 0x0, "Trig Condition", "", "COND"},
    /* 23 */ {trig, 4, 0, 256, 256, 0, 13, no, no, 45, 0x0, "Filter Trig", "", "FLT.T"},
    /* 24 */ {trig, 7, 0, 256, 256, 0, 14, no, no, 47, 0x0, "LFO Trig", "", "LFO.T"},
    /* 25 */ {note, 8, 0, 32512, 15360, 0, 3, no, no, 48, 0x0, "Note 1", "", "NOT1"},
    /* 26 */ {note, 9, 0, 32512, 16384, 0, no, no, no, 49, 0x0, "Note 2", "", "NOT2"},
    /* 27 */ {note, 10, 0, 32512, 16384, 0, no, no, no, 50, 0x0, "Note 3", "", "NOT3"},
    /* 28 */ {note, 11, 0, 32512, 16384, 0, no, no, no, 51, 0x0, "Note 4", "", "NOT4"},
    /* 29 */ {trig, 12, 0, 25600, 25600, 0, no, no, no, 52, 0x0, "Trig Probability", "", "PROB"},
    /* 30 */ {filter, 26, 0, 32512, 32512, 1, 74, no, 148, 60, 0xE00, "Frequency", "Filter", "FREQ"},
    /* 31 */ {filter, 27, 0, 32512, 0, 1, 75, no, 149, 0, 0xE00, "Gain", "Filter", "GAIN"},
    /* 32 */ {filter, 27, 0, 32512, 0, 1, 75, no, 149, 61, 0xE00, "Resonance", "Filter", "RESO"},
    /* 33 */ {filter, 25, 0, 1792, 256, 0, 76, no, 150, 62, 0x0, "Filter Type", "Filter", "TYPE"},
    /* 34 */ {filter, 29, 0, 32512, 0, 0, 70, no, 144, 63, 0xE00, "Attack Time", "Filter", "ATK"},
    /* 35 */ {filter, 30, 0, 32512, 16384, 0, 71, no, 145, 64, 0xE00, "Decay Time", "Filter", "DEC"},
    /* 36 */ {filter, 31, 0, 32512, 0, 0, 72, no, 146, 65, 0xE00, "Sustain Level", "Filter", "SUS"},
    /* 37 */ {filter, 32, 0, 32512, 16384, 0, 73, no, 147, 66, 0xE00, "Release Time", "Filter", "REL"},
    /* 38 */ {filter, 28, 0, 32512, 16384, 1, 77, no, 151, 67, 0xE00, "Env. Depth", "Filter", "ENV"},
    /* 39 */ {filter, 35, 0, 32512, 0, 1, 86, no, 178, 70, 0xE00, "Env. Delay", "Filter", "DEL"},
    /* 40 */ {filter, 33, 0, 32512, 0, 0, 84, no, 179, 68, 0xE00, "Base", "Filter", "BASE"},
    /* 41 */ {filter, 34, 0, 32512, 32512, 0, 85, no, 180, 69, 0xE00, "Width", "Filter", "WDTH"},
    /* 42 */ {filter, 36, 0, 32512, 0, 1, 87, no, 181, 79, 0xE00, "Sample-rate redux", "Filter", "SRR"},
    /* 43 */ {filter, 37, 0, 256, 0, 1, 88, no, 182, 89, 0xE00, "SRR Routing", "Filter", "ROUT"},
    /* 44 */ {amp, 38, 0, 32512, 0, 0, 78, no, 152, 71, 0xE00, "Attack Time", "Amp", "ATK"},
    /* 45 */ {amp, 39, 0, 32512, 32512, 0, 79, no, 153, 72, 0xE00, "Hold Time", "Amp", "HOLD"},
    /* 46 */ {amp, 40, 0, 32512, 16384, 0, 80, no, 154, 73, 0xE00, "Decay Time", "Amp", "DEC"},
    /* 47 */ {amp, 41, 0, 32512, 0, 1, 81, no, 155, 74, 0xE00, "Overdrive", "Amp", "OVER"},
    /* 48 */ {amp, 42, 0, 32512, 0, 1, 82, no, 156, 75, 0xE00, "Delay Send", "Amp", "DEL"},
    /* 49 */ {amp, 43, 0, 32512, 0, 1, 83, no, 157, 76, 0xE00, "Reverb Send", "Amp", "REV"},
    /* 50 */ {amp, 44, 0, 32512, 16384, 0, 10, no, 158, 77, 0xE00, "Pan", "Amp", "PAN"},
    /* 51 */ {amp, 45, 0, 32512, 28160, 1, 7, no, 159, 78, 0xE00, "Volume", "Amp", "VOL"},
    /* 52 */ {lfo1, 1, 0, 32766, 28672, 1, 102, 60, 160, 80, 0x600, "Speed", "LFO1", "SPD"},
    /* 53 */ {lfo1, 2, 0, 5888, 1024, 0, 103, no, 161, 81, 0x600, "Multiplier", "LFO1", "MULT"},
    /* 54 */ {lfo1, 3, 0, 32512, 16384, 0, 104, no, 162, 82, 0x600, "Fade In/Out", "LFO1", "FADE"},
    /* 55 */ {lfo1, 4, 0, 32512, 0, 0, 105, no, 163, 83, 0x20000, "Destination", "LFO1", "DEST"},
    /* 56 */ {lfo1, 5, 0, 1536, 0, 0, 106, no, 164, 84, 0x600, "Waveform", "LFO1", "WAVE"},
    /* 57 */ {lfo1, 6, 0, 32512, 0, 0, 107, no, 165, 85, 0x600, "Start Phase", "LFO1", "PHAS"},
    /* 58 */ {lfo1, 7, 0, 1024, 0, 0, 108, no, 166, 86, 0x600, "Trig Mode", "LFO1", "MODE"},
    /* 59 */ {lfo1, 8, 0, 32766, 16384, 1, 109, 61, 167, 87, 0x600, "Depth", "LFO1", "DEP"},
    /* 60 */ {lfo1, 2, 0, 2816, 768, 0, 103, no, 161, 88, 0x600, "Multiplier", "LFO1", "MULT"},
    /* 61 */ {lfo2, 9, 0, 32766, 28672, 1, 112, 62, 168, 160, 0x200, "Speed", "LFO2", "SPD"},
    /* 62 */ {lfo2, 10, 0, 5888, 1024, 0, 113, no, 169, 161, 0x200, "Multiplier", "LFO2", "MULT"},
    /* 63 */ {lfo2, 11, 0, 32512, 16384, 0, 114, no, 170, 162, 0x200, "Fade In/Out", "LFO2", "FADE"},
    /* 64 */ {lfo2, 12, 0, 32512, 0, 0, 115, no, 171, 163, 0x10000, "Destination", "LFO2", "DEST"},
    /* 65 */ {lfo2, 13, 0, 1536, 256, 0, 116, no, 172, 164, 0x200, "Waveform", "LFO2", "WAVE"},
    /* 66 */ {lfo2, 14, 0, 32512, 0, 0, 117, no, 173, 165, 0x200, "Start Phase", "LFO2", "PHAS"},
    /* 67 */ {lfo2, 15, 0, 1024, 0, 0, 118, no, 174, 166, 0x200, "Trig Mode", "LFO2", "MODE"},
    /* 68 */ {lfo2, 16, 0, 32766, 16384, 1, 119, 63, 175, 167, 0x200, "Depth", "LFO2", "DEP"},
    /* 69 */ {lfo2, 10, 0, 2816, 768, 0, 113, no, 169, 168, 0x200, "Multiplier", "LFO2", "MULT"},
    /* 70 */ {delay, 17, 0, 32512, 5888, 1, 85, no, 256, 90, 0xE00, "Delay Time", "", "TIME"},
    /* 71 */ {delay, 18, 0, 256, 0, 1, 86, no, 257, 91, 0xE00, "Pingpong", "Delay", "X"},
    /* 72 */ {delay, 19, 0, 32512, 16384, 1, 87, no, 258, 92, 0xE00, "Stereo Width", "Delay", "WID"},
    /* 73 */ {delay, 20, 0, 32512, 8192, 1, 88, no, 259, 93, 0xE00, "Feedback Gain", "Delay", "FDBK"},
    /* 74 */ {delay, 21, 0, 32512, 8192, 1, 89, no, 260, 94, 0xE00, "Feedback HPF", "Delay", "HPF"},
    /* 75 */ {delay, 22, 0, 32512, 24576, 1, 90, no, 261, 95, 0xE00, "Feedback LPF", "Delay", "LPF"},
    /* 76 */ {delay, 23, 0, 32512, 0, 1, 91, no, 262, 96, 0xE00, "Reverb Send", "Delay", "REV"},
    /* 77 */ {delay, 24, 0, 32512, 28160, 1, 92, no, 263, 97, 0xE00, "Mix Volume", "Delay", "VOL"},
    /* 78 */ {reverb, 25, 0, 32512, 2048, 1, 24, no, 264, 100, 0xE00, "Pre-delay", "Reverb", "PRE"},
    /* 79 */ {reverb, 26, 0, 32512, 4096, 1, 25, no, 265, 101, 0xE00, "Decay Time", "Reverb", "DEC"},
    /* 80 */ {reverb, 27, 0, 32512, 16384, 1, 26, no, 266, 102, 0xE00, "FB Shelving Freq", "Reverb", "FREQ"},
    /* 81 */ {reverb, 28, 0, 32512, 8192, 1, 27, no, 267, 103, 0xE00, "FB Shelving Gain", "Reverb", "GAIN"},
    /* 82 */ {reverb, 29, 0, 32512, 8192, 1, 28, no, 268, 104, 0xE00, "Input HPF", "Reverb", "HPF"},
    /* 83 */ {reverb, 30, 0, 32512, 24576, 1, 29, no, 269, 105, 0xE00, "Input LPF", "Reverb", "LPF"},
    /* 84 */ {reverb, 31, 0, 32512, 28160, 1, 31, no, 271, 106, 0xE00, "Mix Volume", "Reverb", "VOL"},
    /* 85 */ {reverb, 32, 0, 256, 256, 0, 30, no, 270, 107, 0x0, "Rev", "Reverb", "REV"},
    /* 86 */ {comp, 33, 0, 32512, 8192, 0, 111, no, 272, 148, 0x0, "Threshold", "Master", "THR"},
    /* 87 */ {comp, 34, 0, 32512, 6144, 0, 112, no, 273, 149, 0x0, "Attack Time", "Master", "ATK"},
    /* 88 */ {comp, 35, 0, 32512, 8192, 0, 113, no, 274, 150, 0x0, "Release Time", "Master", "REL"},
    /* 89 */ {comp, 36, 0, 32512, 16384, 0, 114, no, 275, 151, 0x0, "Makeup Gain", "Master", "MUP"},
    /* 90 */ {comp, 37, 0, 1792, 768, 0, 115, no, 276, 152, 0x0, "Ratio", "Master", "RAT"},
    /* 91 */ {comp, 38, 0, 2560, 0, 0, 116, no, 277, 153, 0x0, "Sidechain Src", "Master", "SCS"},
    /* 92 */ {comp, 39, 0, 32512, 20480, 0, 117, no, 278, 154, 0x0, "Sidechain Filter", "Master", "SCF"},
    /* 93 */ {comp, 40, 0, 32512, 0, 0, 118, no, 279, 155, 0x0, "Dry/Wet Mix", "Master", "MIX"},
    /* 94 */ {comp, 41, 0, 32512, 32512, 0, 119, no, 280, 156, 0x0, "Pattern Volume", "Master", "VOL"},
    /* 95 */ {input, 43, 0, 32512, 0, 0, 102, no, 286, 179, 0x0, "Stereo In Level", "Master", "INLR"},
    /* 96 */ {input, 45, 0, 32512, 16384, 0, 103, no, 287, 180, 0x0, "Stereo In Balance", "Master", "BAL"},
    /* 97 */ {input, 47, 0, 32512, 0, 1, 106, no, 290, 181, 0x0, "Stereo In Delay", "Master", "DEL"},
    /* 98 */ {input, 49, 0, 32512, 0, 1, 108, no, 292, 182, 0x0, "Stereo In Reverb", "Master", "REV"},
    /* 99 */ {input, 43, 0, 32512, 0, 1, 102, no, 286, 170, 0x0, "Input L Volume", "Master", "IN L"},
    /* 100 */ {input, 45, 0, 32512, 16384, 0, 103, no, 287, 171, 0x0, "Input L Pan", "Master", "LPAN"},
    /* 101 */ {input, 44, 0, 32512, 0, 1, 104, no, 288, 172, 0x0, "Input R Volume", "Master", "IN R"},
    /* 102 */ {input, 46, 0, 32512, 16384, 0, 105, no, 289, 173, 0x0, "Input R Pan", "Master", "RPAN"},
    /* 103 */ {input, 47, 0, 32512, 0, 1, 106, no, 290, 174, 0x0, "Input L Delay", "Master", "LDEL"},
    /* 104 */ {input, 48, 0, 32512, 0, 1, 107, no, 291, 175, 0x0, "Input R Delay", "Master", "RDEL"},
    /* 105 */ {input, 49, 0, 32512, 0, 1, 108, no, 292, 176, 0x0, "Input L Reverb", "Master", "LREV"},
    /* 106 */ {input, 50, 0, 32512, 0, 1, 109, no, 293, 177, 0x0, "Input R Reverb", "Master", "RREV"},
    /* 107 */ {input, 51, 0, 256, 256, 0, 84, no, 294, 178, 0x0, "Dual Mono", "Master", "DUAL"},
    /* 108 */ {sample, 17, 1024, 22528, 16384, 1, 16, no, 128, 110, 0xE00, "Tune", "Sample", "TUNE"},
    /* 109 */ {sample, 18, 0, 768, 768, 1, 17, no, 129, 111, 0xE00, "Play Mode", "Sample", "PLAY"},
    /* 110 */ {sample, 19, 0, 32512, 0, 0, 18, no, 130, 112, 0xE00, "Bit Reduction", "Sample", "BR"},
    /* 111 */ {sample, 20, 0, 32512, 0, 1, 19, no, 131, 113, 0xE00, "Sample Slot", "Sample", "SAMP"},
    /* 112 */ {sample, 21, 0, 30720, 0, 1, 20, no, 132, 114, 0xE00, "Start", "Sample", "STRT"},
    /* 113 */ {sample, 22, 0, 30720, 30720, 1, 21, no, 133, 115, 0xE00, "Length", "Sample", "LEN"},
    /* 114 */ {sample, 23, 0, 30722, 0, 1, 22, no, 134, 116, 0xE00, "Loop Pos", "Sample", "LOOP"},
    /* 115 */ {sample, 24, 0, 32512, 25600, 1, 23, no, 135, 117, 0xE00, "Sample Level", "Sample", "LEV"},
    /* 116 */ {warp, 17, 1024, 22528, 16384, 1, 16, no, 128, 183, 0xE00, "Tune", "Werp", "TUNE"},
    /* 117 */ {warp, 18, 0, 768, 768, 1, 17, no, 129, 184, 0xE00, "Play Mode", "Werp", "PLAY"},
    /* 118 */ {warp, 19, 0, 32512, 0, 0, 18, no, 130, 185, 0xE00, "Bit Reduction", "Werp", "BR"},
    /* 119 */ {warp, 20, 0, 32512, 0, 1, 19, no, 131, 186, 0xE00, "Sample Slot", "Werp", "SAMP"},
    /* 120 */ {warp, 21, 0, 512, 256, 1, 20, no, 132, 187, 0xE00, "Segment Size", "Werp", "SEG"},
    /* 121 */ {warp, 22, 0, 768, 768, 1, 21, no, 133, 188, 0xE00, "Segment Mode", "Werp", "MODE"},
    /* 122 */ {warp, 23, 0, 768, 512, 1, 22, no, 134, 189, 0xE00, "Bars", "Werp", "BARS"},
    /* 123 */ {warp, 24, 0, 32512, 25600, 1, 23, no, 135, 190, 0xE00, "Level", "Werp", "LEV"},
    /* 124 */ {repitch, 17, 1024, 22528, 16384, 1, 16, no, 128, 191, 0x0, "Tune", "Repitch", "TUNE"},
    /* 125 */ {repitch, 18, 0, 768, 768, 1, 17, no, 129, 192, 0xE00, "Play Mode", "Repitch", "PLAY"},
    /* 126 */ {repitch, 19, 0, 32512, 0, 0, 18, no, 130, 193, 0xE00, "Bit Reduction", "Repitch", "BR"},
    /* 127 */ {repitch, 20, 0, 32512, 0, 1, 19, no, 131, 194, 0xE00, "Sample Slot", "Repitch", "SAMP"},
    /* 128 */ {repitch, 21, 0, 30720, 0, 1, 20, no, 132, 195, 0xE00, "Start", "Repitch", "STRT"},
    /* 129 */ {repitch, 22, 0, 30720, 30720, 1, 21, no, 133, 196, 0xE00, "Length", "Repitch", "LEN"},
    /* 130 */ {repitch, 23, 0, 768, 512, 1, 22, no, 134, 197, 0xE00, "Bars", "Repitch", "BARS"},
    /* 131 */ {repitch, 24, 0, 32512, 25600, 1, 23, no, 135, 198, 0xE00, "Level", "Repitch", "LEV"},
    /* 132 */ {slice, 17, 1024, 22528, 16384, 1, 16, no, 128, 199, 0xE00, "Tune", "Slice", "TUNE"},
    /* 133 */ {slice, 18, 0, 768, 768, 1, 17, no, 129, 200, 0xE00, "Play Mode", "Slice", "PLAY"},
    /* 134 */ {slice, 19, 0, 32512, 0, 0, 18, no, 130, 201, 0xE00, "Bit Reduction", "Slice", "BR"},
    /* 135 */ {slice, 20, 0, 32512, 0, 1, 19, no, 131, 202, 0xE00, "Sample Slot", "Slice", "SAMP"},
    /* 136 */ {slice, 21, 0, 16384, 0, 1, 20, no, 132, 203, 0xE00, "Slice Select", "Slice", "SLICE"},
    /* 137 */ {slice, 22, 0, 16128, 0, 1, 21, no, 133, 204, 0xE00, "Slice Length", "Slice", "LEN"},
    /* 138 */ {slice, 23, 0, 1024, 0, 1, 22, no, 134, 205, 0xE00, "Slice Grid", "Slice", "GRID"},
    /* 139 */ {slice, 24, 0, 32512, 25600, 1, 23, no, 135, 206, 0xE00, "Level", "Slice", "LEV"},
    /* 140 */ {source, 17, 0, 3840, 0, 0, no, no, no, 120, 0x0, "Channel", "Src", "CHAN"},
    /* 141 */ {source, 18, 0, 32512, 0, 0, no, no, no, 121, 0x0, "Bank", "Src", "BANK"},
    /* 142 */ {source, 19, 0, 32512, 0, 0, no, no, no, 122, 0x0, "Program", "Src", "PROG"},
    /* 143 */ {source, 21, 0, 16384, 8192, 1, no, no, no, 123, 0xE00, "Pitch Bend", "Src", "PB"},
    /* 144 */ {source, 22, 0, 32512, 0, 0, no, no, no, 124, 0xE00, "Aftertouch", "Src", "AT"},
    /* 145 */ {source, 23, 0, 32512, 0, 0, no, no, no, 125, 0xE00, "Mod Wheel", "Src", "MW"},
    /* 146 */ {source, 24, 0, 32512, 0, 0, no, no, no, 126, 0xE00, "Breath Controller", "Src", "BC"},
    /* 147 */ {source, 20, 0, 32512, 0, 0, no, no, no, 127, 0x0, "Sub Bank", "Src", "SBNK"},
    /* 148 */ {ccValue, 25, 0, 32512, 0, 0, 70, no, 144, 130, 0xE00, "CC1 Value", "CC", "VAL1"},
    /* 149 */ {ccValue, 26, 0, 32512, 0, 0, 71, no, 145, 131, 0xE00, "CC2 Value", "CC", "VAL2"},
    /* 150 */ {ccValue, 27, 0, 32512, 0, 0, 72, no, 146, 132, 0xE00, "CC3 Value", "CC", "VAL3"},
    /* 151 */ {ccValue, 28, 0, 32512, 0, 0, 73, no, 147, 133, 0xE00, "CC4 Value", "CC", "VAL4"},
    /* 152 */ {ccValue, 29, 0, 32512, 0, 0, 74, no, 148, 134, 0xE00, "CC5 Value", "CC", "VAL5"},
    /* 153 */ {ccValue, 30, 0, 32512, 0, 0, 75, no, 149, 135, 0xE00, "CC6 Value", "CC", "VAL6"},
    /* 154 */ {ccValue, 31, 0, 32512, 0, 0, 76, no, 150, 136, 0xE00, "CC7 Value", "CC", "VAL7"},
    /* 155 */ {ccValue, 32, 0, 32512, 0, 0, 77, no, 151, 137, 0xE00, "CC8 Value", "CC", "VAL8"},
    /* 156 */ {ccSelect, 33, 256, 30464, 17920, 0, no, no, no, 140, 0x0, "CC1 Select", "", "SEL1"},
    /* 157 */ {ccSelect, 34, 256, 30464, 18176, 0, no, no, no, 141, 0x0, "CC2 Select", "", "SEL2"},
    /* 158 */ {ccSelect, 35, 256, 30464, 18432, 0, no, no, no, 142, 0x0, "CC3 Select", "", "SEL3"},
    /* 159 */ {ccSelect, 36, 256, 30464, 18688, 0, no, no, no, 143, 0x0, "CC4 Select", "", "SEL4"},
    /* 160 */ {ccSelect, 37, 256, 30464, 18944, 0, no, no, no, 144, 0x0, "CC5 Select", "", "SEL5"},
    /* 161 */ {ccSelect, 38, 256, 30464, 19200, 0, no, no, no, 145, 0x0, "CC6 Select", "", "SEL6"},
    /* 162 */ {ccSelect, 39, 256, 30464, 19456, 0, no, no, no, 146, 0x0, "CC7 Select", "", "SEL7"},
    /* 163 */ {ccSelect, 40, 256, 30464, 19712, 0, no, no, no, 147, 0x0, "CC8 Select", "", "SEL8"},
}};

// Object id to row, the first row that carries it.
constexpr std::array<std::int32_t, kObjectIdCount> kRowByObjectId = [] {
    std::array<std::int32_t, kObjectIdCount> rows{};
    std::array<bool, kObjectIdCount> taken{};
    for (int r = 0; r < kParameterTableSize; ++r)
    {
        const int id = kTable[static_cast<std::size_t>(r)].objectId;
        if (id >= 0 && id < kObjectIdCount && ! taken[static_cast<std::size_t>(id)])
        {
            rows[static_cast<std::size_t>(id)] = r;
            taken[static_cast<std::size_t>(id)] = true;
        }
    }
    return rows;
}();
} // namespace

std::span<const ParamMapEntry, kParameterTableSize> parameterTable()
{
    return kTable;
}

const ParamMapEntry& getParamMapEntry(int logicalId)
{
    const int index = static_cast<unsigned>(logicalId) < static_cast<unsigned>(kParameterTableSize) ? logicalId : 0;
    const auto& entry = kTable[static_cast<std::size_t>(index)];
    if (entry.fine == 0 && ((entry.minimum | entry.maximum | entry.defaultValue) & 0xFF) != 0)
        foundation::printReport("%d %d %d %d %d %d %d\n", index, entry.kind, entry.deviceNumber, entry.minimum,
                                entry.maximum, entry.defaultValue, entry.fine);
    return entry;
}

int getLogicalParamIdFromObId(int objectId)
{
    if (objectId < 0 || objectId >= kObjectIdCount)
    {
        static constexpr const char* message = "getLogicalParamIdFromObId(): invalid param!";
        foundation::printReport("%s\n", message);
        foundation::getGlobalLogger()->warn("{} ({})", message, objectId);
        return 0;
    }
    return kRowByObjectId[static_cast<std::size_t>(objectId)];
}
} // namespace linqora::quillon
