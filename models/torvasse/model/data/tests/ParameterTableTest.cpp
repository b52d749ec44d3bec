// The table against a second transcription of the unit's parameter list,
// kept in the list's own shape (machines as one line each), so a slip in
// either copy shows.

#include "models/torvasse/model/data/ParameterTable.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <utility>
#include <vector>

namespace linqora::torvasse
{
namespace
{
// One entry written out in full, with no defaults or derived values, for the ids that belong to no
// machine: 0 to 99 and 461 to 468, which makes 108 rows. The member order is the column order of
// the rows below, so moving a member would silently shift numbers between columns of the same
// type.
struct PlainRow
{
    // Also the entry's place in parameterTable(). expectEntry uses it as a raw array index, so it
    // must lie from 0 to 468.
    int id;
    // Values from 0 to 52 are machine numbers, so these rows use 53 to 62, or -1 for entries that
    // have no position. Groups 60 and 62 count as positions of both the sound and the FX track.
    int group;
    // The logical position within the sound or FX order, so it must be unique across the groups
    // that share an order, not just within one. Id 47 has index 30, and getSoundParameterId(30)
    // gives 47. Group 61 counts from 0 on its own, and rows with group -1 have -1 here too.
    int index;
    const char* name;
    const char* section;
    // Values are in steps of 256: 32512 is 127 * 256 and -5888 is -23 * 256. A low byte other than
    // 0, as in the 32767 of id 71 (127 * 256 + 255), is allowed only where the entry has fine
    // resolution.
    int minimum;
    int maximum;
    // Must lie from minimum to maximum, both included. Id 47 sits on its upper end with 32512, and
    // id 72 inside its range with 5888, which is 23 * 256.
    int defaultValue;
    // 0 means that the entry has no object id, as for id 38 and ids 461 to 468. The other values
    // must be unique over the whole table, because they are also looked up in reverse. They
    // needn't equal the id: id 16 has object id 20.
    int objectId;
    // Compared as one whole number, so an extra or missing bit fails. Rows within a group can
    // differ: the LFO rows have 512, except for id 67 with 65536.
    int flags;
};

// Everything outside the machines.
const std::vector<PlainRow> kPlainRows{
    {0, -1, -1, "Error", "", 0, 0, 0, 0, 0},
    {1, -1, -1, "Error", "", 0, 0, 0, 1, 0},
    {2, -1, -1, "Error", "", 0, 0, 0, 2, 0},
    {3, -1, -1, "Error", "", 0, 0, 0, 3, 0},
    {4, -1, -1, "Error", "", 0, 0, 0, 4, 0},
    {5, -1, -1, "Error", "", 0, 0, 0, 5, 0},
    {6, -1, -1, "Machine Type", "", 0, 0, 0, 6, 0},
    {7, -1, -1, "Error", "", 0, 0, 0, 7, 0},
    {8, -1, -1, "Solo", "", 0, 256, 0, 8, 0},
    {9, -1, -1, "Mute", "", 0, 256, 0, 9, 0},
    {10, -1, -1, "Level", "", 0, 32512, 25600, 10, 0},
    {11, -1, -1, "Error", "", 0, 0, 0, 11, 0},
    {12, -1, -1, "Error", "", 0, 0, 0, 12, 0},
    {13, -1, -1, "Error", "", 0, 0, 0, 13, 0},
    {14, -1, -1, "Error", "", 0, 0, 0, 14, 0},
    {15, -1, -1, "Active Track", "", 0, 3072, 0, 15, 0},
    {16, -1, -1, "Performance 1", "", 0, 32512, 0, 20, 0},
    {17, -1, -1, "Performance 2", "", 0, 32512, 0, 21, 0},
    {18, -1, -1, "Performance 3", "", 0, 32512, 0, 22, 0},
    {19, -1, -1, "Performance 4", "", 0, 32512, 0, 23, 0},
    {20, -1, -1, "Performance 5", "", 0, 32512, 0, 24, 0},
    {21, -1, -1, "Performance 6", "", 0, 32512, 0, 25, 0},
    {22, -1, -1, "Performance 7", "", 0, 32512, 0, 26, 0},
    {23, -1, -1, "Performance 8", "", 0, 32512, 0, 27, 0},
    {24, -1, -1, "Performance 9", "", 0, 32512, 0, 28, 0},
    {25, -1, -1, "Performance 10", "", 0, 32512, 0, 29, 0},
    {26, -1, -1, "Performance 11", "", 0, 32512, 0, 30, 0},
    {27, -1, -1, "Performance 12", "", 0, 32512, 0, 31, 0},
    {28, 62, 0, "None", "", 0, 32512, 0, 35, 1536},
    {29, 61, 0, "Note", "", 9216, 21504, 15360, 40, 0},
    {30, 61, 1, "Velocity", "", 256, 32512, 25600, 41, 0},
    {31, 61, 2, "Length", "", 0, 32512, 3584, 42, 0},
    {32, 61, 3, "Micro Timing", "", -5888, 5888, 0, 43, 0},
    {33, 61, 8, "Trig Condition", "", 0, 16384, 0, 44, 0},
    {34, 61, 4, "Synthesis Trig", "", 0, 256, 256, 45, 0},
    {35, 61, 5, "Sample Trig", "", 0, 256, 0, 46, 0},
    {36, 61, 6, "Env.F Trig", "", 0, 256, 256, 47, 0},
    {37, 61, 7, "LFO Trig", "", 0, 256, 0, 48, 0},
    {38, 61, 9, "Probability", "", 0, 25600, 25600, 0, 0},
    {39, 54, 17, "Tune", "Sample", 10240, 22528, 16384, 50, 1536},
    {40, 54, 18, "Fine Tune", "Sample", 0, 32512, 16384, 51, 1536},
    {41, 54, 19, "Sample Slot", "Sample", 0, 32512, 0, 52, 1536},
    {42, 54, 20, "Bit Reduction", "Sample", 0, 32512, 0, 53, 1536},
    {43, 54, 21, "Start", "Sample", 0, 30720, 0, 54, 1536},
    {44, 54, 22, "End", "Sample", 0, 30720, 30720, 55, 1536},
    {45, 54, 23, "Loop", "Sample", 0, 256, 0, 56, 1536},
    {46, 54, 24, "Level", "Sample", 0, 32512, 25600, 57, 1536},
    {47, 55, 30, "Frequency", "Filter", 0, 32512, 32512, 60, 1536},
    {48, 55, 31, "Resonance", "Filter", 0, 32512, 0, 61, 1536},
    {49, 55, 32, "Filter Type", "", 0, 1536, 0, 62, 0},
    {50, 55, 26, "Attack Time", "Filter", 0, 32512, 0, 63, 1536},
    {51, 55, 27, "Decay Time", "Filter", 0, 32512, 16384, 64, 1536},
    {52, 55, 28, "Sustain Level", "Filter", 0, 32512, 0, 65, 1536},
    {53, 55, 29, "Release Time", "Filter", 0, 32512, 16384, 66, 1536},
    {54, 55, 25, "Env. Depth", "Filter", 0, 32512, 16384, 67, 1536},
    {55, 53, 39, "Accent Level", "", 0, 32512, 8192, 70, 1536},
    {56, 53, 33, "Attack Time", "Amp", 0, 32512, 0, 71, 1536},
    {57, 53, 34, "Hold Time", "Amp", 0, 32512, 0, 72, 1536},
    {58, 53, 35, "Decay Time", "Amp", 0, 32512, 32512, 73, 1536},
    {59, 53, 36, "Overdrive", "", 0, 32512, 0, 74, 1536},
    {60, 53, 40, "Delay Send", "", 0, 32512, 0, 75, 1536},
    {61, 53, 41, "Reverb Send", "", 0, 32512, 0, 76, 1536},
    {62, 53, 38, "Pan", "", 0, 32512, 16384, 77, 1536},
    {63, 53, 37, "Volume", "", 0, 32512, 28160, 78, 1536},
    {64, 60, 5, "Speed", "LFO", 0, 32512, 28672, 80, 512},
    {65, 60, 1, "Multiplier", "LFO", 0, 5888, 1024, 81, 512},
    {66, 60, 6, "Fade In/Out", "LFO", 0, 32512, 16384, 82, 512},
    {67, 60, 4, "Destination", "LFO", 0, 32512, 0, 83, 65536},
    {68, 60, 2, "Waveform", "LFO", 0, 1536, 0, 84, 512},
    {69, 60, 7, "Start Phase", "LFO", 0, 32512, 0, 85, 512},
    {70, 60, 3, "Trig Mode", "LFO", 0, 1024, 0, 86, 512},
    {71, 60, 8, "Depth", "LFO", 0, 32767, 16384, 87, 512},
    {72, 57, 9, "Delay Time", "", 0, 32512, 5888, 90, 1536},
    {73, 57, 10, "Pingpong", "Delay", 0, 256, 0, 91, 1536},
    {74, 57, 11, "Stereo Width", "Delay", 0, 32512, 16384, 92, 1536},
    {75, 57, 12, "Feedback", "Delay", 0, 32512, 8192, 93, 1536},
    {76, 57, 13, "HP Filter", "Delay", 0, 32512, 8192, 94, 1536},
    {77, 57, 14, "LP Filter", "Delay", 0, 32512, 24576, 95, 1536},
    {78, 57, 15, "Reverb Send", "Delay", 0, 32512, 0, 96, 1536},
    {79, 57, 16, "Mix Volume", "Delay", 0, 32512, 28160, 97, 1536},
    {80, 57, 17, "Delay Overdr.", "", 0, 32512, 0, 98, 1536},
    {81, 57, 18, "Del Dist/Comp", "", 0, 256, 0, 99, 0},
    {82, 56, 19, "Pre-delay", "Reverb", 0, 32512, 2048, 100, 1536},
    {83, 56, 20, "Decay Time", "Reverb", 0, 32512, 10240, 101, 1536},
    {84, 56, 21, "Shelving Freq", "Reverb", 0, 32512, 16384, 102, 1536},
    {85, 56, 22, "Shelving Gain", "Reverb", 0, 32512, 8192, 103, 1536},
    {86, 56, 23, "HP Filter", "Reverb", 0, 32512, 8192, 104, 1536},
    {87, 56, 24, "LP Filter", "Reverb", 0, 32512, 24576, 105, 1536},
    {88, 56, 25, "Mix Volume", "Reverb", 0, 32512, 28160, 106, 1536},
    {89, 56, 26, "Rev Dist/Comp", "", 0, 256, 256, 107, 0},
    {90, 59, 27, "Dist Amount", "", 0, 32512, 0, 110, 1536},
    {91, 59, 28, "Dist Symmetry", "", 0, 32512, 16384, 111, 1536},
    {92, 58, 30, "Threshold", "Compressor", 0, 32512, 24576, 120, 1536},
    {93, 58, 35, "Makeup Gain", "Compressor", 0, 32512, 0, 121, 1536},
    {94, 58, 36, "Dry/Wet Mix", "Compressor", 0, 32512, 0, 122, 1536},
    {95, 58, 31, "Attack (ms)", "Compressor", 0, 1536, 512, 123, 1536},
    {96, 58, 32, "Release (s)", "Compressor", 0, 1792, 512, 124, 1536},
    {97, 58, 34, "Sidechain EQ", "Compressor", 0, 768, 256, 125, 1536},
    {98, 58, 33, "Comp. Ratio", "Compressor", 0, 768, 0, 126, 1536},
    {99, 58, 37, "Volume", "Compressor", 0, 32512, 16384, 127, 1536},
    {461, 61, 10, "Pulse Gen 1", "Euclidean", 0, 16384, 0, 0, 0},
    {462, 61, 11, "Pulse Gen 2", "Euclidean", 0, 16384, 0, 0, 0},
    {463, 61, 12, "Euclidean Mode", "Euclidean", 0, 256, 0, 0, 0},
    {464, 61, 13, "Rotation Gen 1", "Euclidean", 0, 32256, 16128, 0, 0},
    {465, 61, 14, "Rotation Gen 2", "Euclidean", 0, 32256, 16128, 0, 0},
    {466, 61, 15, "Track Rotation", "Euclidean", 0, 32256, 16128, 0, 0},
    {467, 61, 16, "Bool Operator", "Euclidean", 0, 768, 0, 0, 0},
    {468, 61, 17, "Track Length", "Euclidean", 0, 32512, 0, 0, 0},
};

// One parameter of a machine. The initialisers at the end let the common case stop after the
// default value: {101, 9, "Level", 25600} gets the range 0 to 32512 and the machine's flags. The
// default comes before the range here, unlike in PlainRow, so a row can't be copied from one shape
// to the other as it is.
struct Slot
{
    int id;
    // The table index, from 9 to 16, not the zero-based slot that getMachineParameterId takes.
    // Index 9 is slot 0 and index 16 is slot 7.
    int index;
    const char* name;
    int defaultValue;
    // Values are filled in order, so a slot with a range of its own gives both ends: {100, 10,
    // "Tune", 15616, 8192, 24576} runs from 8192 to 24576.
    int minimum = 0;
    int maximum = 32512;
    // The marker has to be negative because 0 is a real value: slot 225 has flags 0 on a machine
    // whose line says 1536. Such a slot must also spell out its range, even the usual 0 and 32512,
    // to reach this member.
    int flags = -1; // -1: the machine's
};

// One machine with what its slots have in common. The test expands it to one table entry per slot,
// taking the group, the section and, as a rule, the flags from here and counting the object ids up
// from the first.
struct MachineLine
{
    // Becomes the group of each expanded entry. The lines follow the parameter ids rather than
    // this number, which is why 11 and 12 come before 9 and 10.
    int machine;
    const char* section;
    // The slots take consecutive object ids from here in the order they are listed. Machine 0
    // starts at 130, so ids 100 to 107 get 130 to 137. Gaps between machines are normal: machine 7
    // uses 200 to 205, and machine 8 starts at 210.
    int firstObjectId; // 0: none
    // Used for each slot that leaves its own flags at -1. Machines 43 to 52 have 0 here and the
    // others 1536.
    int flags;
    // Listed by id and not by index, since the order decides the object ids. In machine 0, id 100
    // with index 10 comes first and gets 130, then id 101 with index 9 gets 131. Swapping the two
    // would make both comparisons fail. The length varies from three to eight slots.
    std::vector<Slot> slots;
};

// One line per machine, in table order: id, slot, name, default, range where
// it is not 0..32512, flags where they are not the machine's.
const std::vector<MachineLine> kMachineLines{
    {0, "BD HD", 130, 1536, {{100, 10, "Tune", 15616, 8192, 24576}, {101, 9, "Level", 25600}, {102, 12, "Hold Time", 10240}, {103, 11, "Decay Time", 12032}, {104, 13, "Sweep Time", 23040}, {105, 14, "Snap Amount", 1536}, {106, 15, "Waveform", 0, 0, 512}, {107, 16, "Tick Level", 16384}}},
    {1, "BD CL", 140, 1536, {{108, 10, "Tune", 14848, 8192, 24576}, {109, 9, "Level", 25600}, {110, 12, "Hold Time", 8192}, {111, 11, "Decay Time", 8192}, {112, 13, "Sweep Time", 16384}, {113, 14, "Sweep Depth", 10752}, {114, 15, "Waveform", 256, 0, 512}, {115, 16, "Transient", 4352, 0, 14080}}},
    {2, "SD HD", 150, 1536, {{116, 12, "Sweep Depth", 32512}, {117, 11, "Decay Time", 19456}, {118, 9, "Level", 25600}, {119, 13, "Tick Level", 16384}, {120, 14, "Noise Decay", 8192}, {121, 15, "Noise Level", 16384}, {122, 10, "Tune", 16384, 8192, 24576}, {123, 16, "Sweep Time", 11008}}},
    {3, "SD CL", 160, 1536, {{124, 10, "Tune", 14848, 8192, 24576}, {125, 16, "Osc Balance", 8192}, {126, 12, "Detune", 3072, 0, 8192}, {127, 11, "Decay Time", 12288}, {128, 14, "Noise Decay", 16384}, {129, 13, "Snap Amount", 16384}, {130, 15, "Noise Level", 16384}, {131, 9, "Level", 25600}}},
    {4, "RS HD", 170, 1536, {{132, 12, "Sweep Depth", 32512}, {133, 11, "Decay Time", 13312}, {134, 9, "Level", 25600}, {135, 13, "Tick Level", 12288}, {136, 14, "Noise Level", 2048}, {137, 15, "Symmetry", 16384}, {138, 10, "Tune", 16384, 8192, 24576}, {139, 16, "Sweep Time", 8704}}},
    {5, "RS CL", 180, 1536, {{140, 12, "Osc Balance", 16384}, {141, 11, "Decay Time", 16384}, {142, 10, "Tune Osc1", 16384, 8192, 24576}, {143, 13, "Tune Osc2", 16384, 8192, 24576}, {144, 9, "Level", 25600}, {145, 16, "Tick Level", 16384}, {146, 15, "Noise Level", 4096}, {147, 14, "Symmetry", 16384}}},
    {6, "CP CL", 190, 1536, {{148, 9, "Level", 29440}, {149, 11, "Noise Decay", 14080}, {150, 13, "Clap Rate", 21760}, {151, 12, "Clap Number", 512}, {152, 10, "Noise Tone", 16384}, {153, 14, "Noise Level", 23040}, {154, 15, "Random Claps", 8192}, {155, 16, "Clap Decay", 23040}}},
    {7, "BT CL", 200, 1536, {{156, 9, "Level", 25600}, {157, 10, "Tune", 20480}, {158, 11, "Decay Time", 16128}, {159, 14, "Snap", 256, 0, 768}, {160, 13, "Noise Level", 0}, {161, 15, "Sweep Depth", 0}}},
    {8, "XT CL", 210, 1536, {{162, 9, "Level", 25600}, {163, 10, "Tune", 27648}, {164, 11, "Decay Time", 17920}, {165, 12, "Sweep Depth", 10752}, {166, 13, "Sweep Time", 7424}, {167, 14, "Noise Decay", 1280}, {168, 15, "Noise Level", 25600}, {169, 16, "Noise Tone", 16384}}},
    {11, "CY CL", 220, 1536, {{170, 9, "Level1", 32512}, {171, 10, "Tune", 16384}, {172, 11, "Decay", 16384}, {173, 12, "Noise Color", 16384}, {174, 13, "Tone", 16384}}},
    {12, "CB CL", 230, 1536, {{175, 9, "Level", 25600}, {176, 11, "Decay Time", 5120}, {177, 10, "Tune", 16640}, {178, 12, "Detune", 13824}, {179, 13, "Pulse Width 1", 16384}, {180, 14, "Pulse Width 2", 16384}}},
    {9, "CH CL", 240, 1536, {{181, 9, "Level", 25600}, {182, 11, "Decay Time", 8192}, {183, 10, "Tune", 16384}, {184, 12, "Noise Color", 16384}}},
    {10, "OH CL", 250, 1536, {{185, 9, "Level", 25600}, {186, 11, "Decay Time", 8192}, {187, 10, "Tune", 16384}, {188, 12, "Noise Color", 16384}}},
    {13, "BD FM", 260, 1536, {{189, 10, "Tune", 14848, 8192, 24576}, {190, 9, "Level", 25600}, {191, 12, "FM Amount", 8192}, {192, 11, "Decay Time", 8192}, {193, 13, "Sweep Time", 12288}, {194, 14, "FM Sweep Time", 8192}, {195, 15, "FM Decay Time", 12288}, {196, 16, "FM Tune", 12288, 8192, 24576}}},
    {14, "SD FM", 270, 1536, {{197, 10, "Tune", 14848, 8192, 24576}, {198, 16, "FM Amount", 32512}, {199, 12, "FM Tune", 19456, 8192, 24576}, {200, 11, "Decay Time", 16384}, {201, 14, "Noise Decay", 8192}, {202, 13, "FM Decay Time", 16384}, {203, 15, "Noise Level", 16384}, {204, 9, "Level", 25600}}},
    {21, "BD PL", 280, 1536, {{205, 10, "Tune", 14848, 8192, 24576}, {206, 9, "Level", 25600}, {207, 12, "Mod Type", 256, 0, 256}, {208, 11, "Decay Time", 20480}, {209, 16, "Tick Level", 16384}, {210, 13, "Mod Level", 8192}, {211, 15, "Sweep Depth", 25600}, {212, 14, "Sweep Time", 16384}}},
    {17, "CH MT", 290, 1536, {{213, 9, "Level", 25600}, {214, 11, "Decay Time", 10240}, {215, 10, "Tune", 16384}}},
    {18, "OH MT", 300, 1536, {{216, 9, "Level", 25600}, {217, 11, "Decay Time", 10240}, {218, 10, "Tune", 16384}}},
    {24, "HH BA", 310, 1536, {{219, 9, "Level", 28160}, {220, 11, "Decay Time", 7424}, {221, 10, "Tune", 16384}, {222, 12, "Tone", 16384}, {223, 13, "Transient Decay", 17408}, {224, 14, "Osc Reset", 0, 0, 256}, {225, 15, "Noise Level", 0, 0, 32512, 0}, {226, 16, "Noise Decay", 5120, 0, 32512, 0}}},
    {19, "CY MT", 320, 1536, {{227, 9, "Level", 25600}, {228, 11, "Decay Time", 8960}, {229, 10, "Tune", 16384}, {230, 12, "Tone", 25344}, {231, 13, "Transient Decay", 23040}}},
    {20, "CB MT", 330, 1536, {{232, 9, "Level", 25600}, {233, 11, "Decay Time", 12800}, {234, 10, "Tune", 22272}, {235, 12, "Detune", 14848}, {236, 13, "Pulse Width 1", 16384}, {237, 14, "Pulse Width 2", 16384}}},
    {15, "Noise", 340, 1536, {{238, 10, "LP Freq", 32512}, {239, 13, "LP Reso", 0}, {240, 12, "HP Freq", 0}, {241, 14, "Attack", 0}, {242, 15, "Sweep Time", 16384}, {243, 16, "Sweep Depth", 16384}, {244, 11, "Decay", 10240}, {245, 9, "Level", 25600}}},
    {16, "Pulse", 350, 1536, {{246, 10, "Attack Time", 0}, {247, 12, "Hold Time", 6400, 0, 32512, 0}, {248, 13, "Decay Shape", 0, 0, 256, 0}, {249, 11, "Decay Time", 6400}, {250, 14, "Repeat Time", 12800, 0, 32512, 0}, {251, 15, "Repeat Count", 0, 0, 32512, 0}, {252, 16, "Polarity", 0, 0, 256}, {253, 9, "Level", 16384}}},
    {22, "BD SI", 360, 1536, {{254, 10, "Tune", 14848, 8192, 24576}, {255, 9, "Level", 25600}, {256, 12, "Hold Time", 8192}, {257, 11, "Decay Time", 16384}, {258, 16, "VCO Click", 25600}, {259, 15, "Dust Level", 16384}, {260, 14, "Sweep Depth", 16384}, {261, 13, "Sweep Time", 16384}}},
    {26, "BD SH", 370, 1536, {{262, 10, "Tune", 14848, 8192, 24576}, {263, 9, "Level", 25600}, {264, 12, "Hold Time", 8192}, {265, 11, "Decay Time", 20480}, {266, 16, "Tick Level", 16384}, {267, 15, "Waveform", 0, 0, 2816}, {268, 14, "Sweep Depth", 25600}, {269, 13, "Sweep Time", 25600}}},
    {23, "SD NA", 380, 1536, {{270, 10, "Tune", 17920, 8192, 24576}, {271, 9, "Level", 25600}, {272, 11, "Body Decay", 23040}, {273, 12, "Noise Decay", 8192}, {274, 14, "Noise LPF", 23040}, {275, 13, "Noise Balance", 16384}, {276, 16, "Noise Reso", 8192}, {277, 15, "Noise HPF", 8192}}},
    {25, "CY RD", 390, 1536, {{278, 9, "Level", 25600}, {279, 10, "Tune", 16384}, {280, 11, "Tail Decay", 16384}, {281, 13, "Hit Decay", 16384}, {282, 12, "Cymbal Type", 0, 0, 768}, {283, 14, "Component 1", 16384}, {284, 15, "Component 2", 16384}, {285, 16, "Component 3", 8192}}},
    {28, "DUAL", 400, 1536, {{286, 9, "Level", 25600}, {287, 14, "Balance", 16384}, {288, 10, "Osc 1 Tune", 16384, 8192, 24576}, {289, 12, "Osc 2 Detune", 16384, 12288, 20480}, {290, 16, "Osc Config", 4096, 0, 20224}, {291, 13, "Osc 2 Decay", 17920}, {292, 15, "Bend", 16384}, {293, 11, "Osc 1 Decay", 17920}}},
    {29, "SCHP", 408, 1536, {{294, 10, "Tune", 19456, 10240, 22528}, {295, 15, "Waveform", 512}, {296, 16, "Speed", 10496, 0, 16640}, {297, 11, "Decay", 10752}, {298, 12, "Offset2", 17152, 10240, 22528}, {299, 13, "Offset3", 18176, 10240, 22528}, {300, 14, "Offset4", 18944, 10240, 22528}, {301, 9, "Level", 25600}}},
    {30, "BD AC", 416, 1536, {{302, 10, "Tune", 15616, 10240, 22528}, {303, 9, "Level", 25600}, {304, 12, "Hold Time", 16384}, {305, 11, "Decay Time", 16384}, {306, 16, "Impact", 16384}, {307, 15, "Waveform", 512, 0, 2816}, {308, 14, "Sweep Depth", 23552}, {309, 13, "Sweep Time", 20480}}},
    {31, "SD AC", 424, 1536, {{310, 10, "Tune", 17920, 10240, 22528}, {311, 9, "Level", 25600}, {312, 11, "Body Decay", 16384}, {313, 12, "Noise Decay", 16384}, {314, 14, "Hold Time", 16384}, {315, 13, "Noise Level", 16384}, {316, 16, "Impact", 16384}, {317, 15, "Sweep Depth", 8192}}},
    {32, "SYRA", 432, 1536, {{318, 9, "Level", 25600}, {319, 11, "Osc 2 Decay", 32512}, {320, 13, "Noise Level", 3840}, {321, 10, "Tune", 16384, 10240, 22528}, {322, 12, "Osc 2 Detune", 13312, 10240, 22528}, {323, 14, "Waveform 1", 1024, 0, 1536}, {324, 15, "Waveform 2", 0, 0, 768}, {325, 16, "Balance", 16384}}},
    {33, "HLAB", 440, 1536, {{326, 9, "Level", 28160}, {327, 10, "Osc1 Freq", 512}, {328, 11, "Decay Time", 7424}, {329, 12, "Osc2 Freq", 768}, {330, 13, "Osc3 Freq", 1024}, {331, 14, "Osc4 Freq", 1280}, {332, 15, "Osc5 Freq", 1536}, {333, 16, "Osc6 Freq", 1792}}},
    {35, "B2 HD", 0, 1536, {{334, 10, "Tune", 14848}, {335, 9, "Level", 25600}, {336, 12, "Hold Time", 10240}, {337, 11, "Decay Time", 12032}, {338, 13, "Sweep Time", 23040}, {339, 14, "Snap Amount", 1536}, {340, 15, "Waveform", 0, 0, 512}, {341, 16, "Tick Level", 16384}}},
    {36, "B2 CL", 0, 1536, {{342, 10, "Tune", 13312}, {343, 9, "Level", 25600}, {344, 12, "Hold Time", 8192}, {345, 11, "Decay Time", 8192}, {346, 13, "Sweep Time", 16384}, {347, 14, "Sweep Depth", 10752}, {348, 15, "Waveform", 256, 0, 512}, {349, 16, "Transient", 4352, 0, 14080}}},
    {37, "SD HD", 0, 1536, {{350, 12, "Sweep Depth", 32512}, {351, 11, "Decay Time", 19456}, {352, 9, "Level", 25600}, {353, 13, "Tick Level", 16384}, {354, 14, "Noise Decay", 8192}, {355, 15, "Noise Level", 16384}, {356, 10, "Tune", 16384}, {357, 16, "Sweep Time", 11008}}},
    {38, "SD CL", 0, 1536, {{358, 10, "Tune", 13312}, {359, 16, "Osc Balance", 8192}, {360, 12, "Detune", 12288}, {361, 11, "Decay Time", 12288}, {362, 14, "Noise Decay", 16384}, {363, 13, "Snap Amount", 16384}, {364, 15, "Noise Level", 16384}, {365, 9, "Level", 25600}}},
    {39, "R2 HD", 0, 1536, {{366, 12, "Sweep Depth", 32512}, {367, 11, "Decay Time", 13312}, {368, 9, "Level", 25600}, {369, 13, "Tick Level", 12288}, {370, 14, "Noise Level", 2048}, {371, 15, "Symmetry", 16384}, {372, 10, "Tune", 16384}, {373, 16, "Sweep Time", 8704}}},
    {40, "R2 CL", 0, 1536, {{374, 12, "Osc Balance", 16384}, {375, 11, "Decay Time", 16384}, {376, 10, "Tune Osc1", 16384}, {377, 13, "Tune Osc2", 16384}, {378, 9, "Level", 25600}, {379, 16, "Tick Level", 16384}, {380, 15, "Noise Level", 4096}, {381, 14, "Symmetry", 16384}}},
    {41, "B2 FM", 0, 1536, {{382, 10, "Tune", 13312}, {383, 9, "Level", 25600}, {384, 12, "FM Amount", 8192}, {385, 11, "Decay Time", 8192}, {386, 13, "Sweep Time", 12288}, {387, 14, "FM Sweep Time", 8192}, {388, 15, "FM Decay Time", 12288}, {389, 16, "FM Tune", 8192}}},
    {42, "S2 FM", 0, 1536, {{390, 10, "Tune", 13312}, {391, 16, "FM Amount", 32512}, {392, 12, "FM Tune", 22528}, {393, 11, "Decay Time", 16384}, {394, 14, "Noise Decay", 8192}, {395, 13, "FM Decay Time", 16384}, {396, 15, "Noise Level", 16384}, {397, 9, "Level", 25600}}},
    {34, "BT CL", 0, 1536, {{398, 9, "Level", 25600}, {399, 10, "Tune", 20480}, {400, 11, "Decay Time", 16128}, {401, 14, "Snap", 256, 0, 768}, {402, 13, "Noise Level", 0}}},
    {43, "FG X", 0, 0, {{403, 9, "Noise Level", 0, 0, 32767}, {404, 10, "Sinus Level", 0, 0, 32767}, {405, 11, "Sinus Frequency", 6400, 0, 32767}, {406, 12, "Pulse Level", 0, 0, 32767}, {407, 13, "Pulse Length", 1280, 0, 32767}}},
    {44, "", 0, 0, {{408, 9, "BD_TUNE1", 16384, 0, 32766}, {409, 10, "BD_TUNE2", 16384, 0, 32766}, {410, 11, "BD_LEVEL1", 16384}, {411, 12, "BD_LEVEL2", 16384}, {412, 13, "BD_WAVE1", 0, 0, 256}, {413, 14, "BD_WAVE2", 0, 0, 1280}, {414, 15, "BD_FMOD_EN", 0, 0, 256}, {415, 16, "BD_RMOD_EN", 0, 0, 256}}},
    {45, "", 0, 0, {{416, 9, "SD_TUNE1", 16384, 0, 32767}, {417, 10, "SD_TUNE2", 16384, 0, 32767}, {418, 11, "SD_LEVEL1", 16384}, {419, 12, "SD_LEVEL2", 16384}, {420, 15, "SAW1 SAW2 SINE2", 0, 0, 1792}, {421, 16, "FM RM OFS", 0, 0, 1792}}},
    {46, "", 0, 0, {{422, 9, "RS_TUNE1", 16384, 0, 32767}, {423, 10, "RS_TUNE2", 16384, 0, 32767}, {424, 11, "RS_LEVEL1", 16384}, {425, 12, "RS_LEVEL2", 16384}, {426, 13, "RS_RS1", 16384, 0, 32767}, {427, 14, "RS_RS2", 16384, 0, 32767}, {428, 15, "SAW1 SAW2 SINE2", 0, 0, 1792}, {429, 16, "FM RM OFS", 0, 0, 1792}}},
    {47, "", 0, 0, {{430, 9, "BT_TUNE", 2816}, {431, 10, "BT_DECAY", 17152}, {432, 11, "Pulse Level", 8192}, {433, 12, "Pulse Width", 4096}, {434, 13, "BT_BIT", 256, 0, 256}}},
    {48, "", 0, 0, {{435, 9, "LT_TUNE", 16384}, {436, 10, "LT_DECAY", 16384}, {437, 11, "Pulse Level", 16384}, {438, 12, "Pulse Width", 6144}}},
    {49, "", 0, 0, {{439, 9, "MT_TUNE", 16384}, {440, 10, "MT_DECAY", 16384}, {441, 11, "Pulse Level", 16384}, {442, 12, "Pulse Width", 6144}}},
    {50, "", 0, 0, {{443, 9, "HH_TUNE", 16384}, {444, 10, "HH_SELECT", 0, 0, 768}, {445, 11, "HH_LEVEL", 0}, {446, 16, "HH_VCA", 4096}, {447, 12, "HH_MIN", 16384}, {448, 13, "HH_MAX", 16384}}},
    {51, "", 0, 0, {{449, 9, "CY_TUNE", 16384}, {450, 10, "CY_SELECT", 0, 0, 512}, {451, 11, "CY_5ENV1", 16384}, {452, 12, "CY_5ENV2", 16384}, {453, 13, "CY_8ENV1", 16384}, {454, 14, "CY_8ENV2", 16384}, {455, 15, "CY_8ENV3", 16384}, {456, 16, "CY_VCA", 4096}}},
    {52, "", 0, 0, {{457, 10, "CB_OSC_SELECT", 0, 0, 256}, {458, 11, "CB_5ENV", 16384}, {459, 12, "CB_8ENV", 16384}, {460, 16, "CB_VCA", 4096}}},
};

// The entries whose low byte carries fine steps; every other one has 0.
const std::set<int> kFineEntries{1,   2,   3,   11,  43,  44,  71,  100, 108, 122, 124, 126, 138, 142, 143,
                                 189, 196, 197, 199, 205, 254, 262, 270, 288, 289, 294, 302, 310, 321, 322,
                                 327, 329, 330, 331, 332, 333, 403, 404, 405, 406, 407, 408, 409, 416, 417,
                                 422, 423, 426, 427, 430, 431, 432, 435, 436, 437, 439, 440, 441};

// Compares each field of one table entry with the listed values. The checks are EXPECTs, so one
// run shows all the fields that differ, and each failure prints the id, since the line number is
// the same for every entry. Both listings go through here, which holds plain rows and machine
// slots to the same rules.
void expectEntry(int id, int group, int index, const std::string& name, const std::string& section, int minimum,
                 int maximum, int defaultValue, int objectId, int flags)
{
    // Reads the array itself and not getParameterTableEntry, whose fallback to entry 0 would hide
    // a wrong id in the listing. There is no bounds check in return, so the listed ids must exist
    // in the table.
    const auto& e = parameterTable()[static_cast<std::size_t>(id)];
    EXPECT_EQ(e.group, group) << id;
    EXPECT_EQ(e.index, index) << id;
    // Turned into a std::string so that the characters are compared. Two char pointers would
    // compare by address and could differ for equal texts.
    EXPECT_EQ(std::string(e.name), name) << id;
    EXPECT_EQ(std::string(e.section), section) << id;
    EXPECT_EQ(e.minimum, minimum) << id;
    EXPECT_EQ(e.maximum, maximum) << id;
    EXPECT_EQ(e.defaultValue, defaultValue) << id;
    EXPECT_EQ(e.objectId, objectId) << id;
    EXPECT_EQ(e.flags, flags) << id;
    // The set is a list of its own because the flag can't be worked out from the range. Id 100 has
    // it although 8192, 24576 and 15616 are all multiples of 256. An id that is absent from the
    // set must have exactly 0, so a flag set by mistake fails as well.
    EXPECT_EQ(e.fineResolution, kFineEntries.count(id) ? 1 : 0) << id;
}

// Walks both listings, turns each line into the fields of a table entry and compares them, then
// checks that the listings together reach the whole table. Without that last step, an entry left
// out of the listing would go unchecked and the test would still pass.
TEST(ParameterTable, EveryEntryIsAsListed)
{
    // Collects the ids from both loops for the size check at the end.
    std::set<int> seen;
    for (const auto& r : kPlainRows)
    {
        expectEntry(r.id, r.group, r.index, r.name, r.section, r.minimum, r.maximum, r.defaultValue, r.objectId,
                    r.flags);
        seen.insert(r.id);
    }
    for (const auto& line : kMachineLines)
    {
        // Restarts for each machine, so a wrong start or a missing slot upsets the object ids of
        // that machine alone.
        int objectId = line.firstObjectId;
        for (const auto& s : line.slots)
        {
            // The machine number goes in as the group. For slot 224 the flags are -1, so the
            // line's 1536 is expected; for slot 225 they are 0, which is not negative and is
            // therefore taken as it stands.
            expectEntry(s.id, line.machine, s.index, s.name, line.section, s.minimum, s.maximum, s.defaultValue,
                        objectId, s.flags < 0 ? line.flags : s.flags);
            // A start of 0 must stay 0 for the whole machine. If it counted up, the second slot of
            // machine 35, id 335, would be expected to have object id 1, which belongs to entry 1.
            if (objectId != 0)
                ++objectId;
            seen.insert(s.id);
        }
    }
    // The set counts distinct ids: 108 plain rows and 361 machine slots make 469, the size of the
    // table. A missing id leaves the count short, and so does a mistyped one that repeats another.
    EXPECT_EQ(seen.size(), static_cast<size_t>(kParameterTableSize)) << "the listing covers every entry once";
}

// Checks a rule inside the table itself, without the listing: an entry without fine resolution
// holds whole steps of 256 only, and each default lies within its range. A new entry is covered as
// soon as the table size includes it.
TEST(ParameterTable, WholeStepEntriesHaveNoLowByte)
{
    for (int id = 0; id < kParameterTableSize; ++id)
    {
        const auto& e = getParameterTableEntry(id);
        if (e.fineResolution == 0)
        {
            // OR keeps a low bit that is set in any of the three values, so one mask tests them
            // all. For id 32 the values are -5888, 5888 and 0; the negative one also ends in a
            // zero byte in two's complement, so the result is 0.
            EXPECT_EQ((e.minimum | e.maximum | e.defaultValue) & 0xFF, 0) << id;
        }
        // Holds for fine entries too, so it stands outside the if. Equality is allowed: the error
        // entry is 0 in all three values, and many defaults sit on one end of their range.
        EXPECT_LE(e.minimum, e.defaultValue) << id;
        EXPECT_LE(e.defaultValue, e.maximum) << id;
    }
}

// A position or an object id is a key that leads back to one parameter id. If two entries had the
// same key, a map with one id per key could hold only one of them and the other could not be
// reached. Each insert reports in its second member whether the key was new.
TEST(ParameterTable, NoTwoEntriesShareAPositionOrAnObjectId)
{
    // The key needs the machine as well as the index, because each machine uses indices from the
    // same range, 9 to 16.
    std::set<std::pair<int, int>> machinePositions;
    std::set<int> soundPositions, fxPositions, objectIds;
    for (int id = 0; id < kParameterTableSize; ++id)
    {
        const auto& e = getParameterTableEntry(id);
        // Entries with group -1 or 61 reach none of the three position checks. The first all have
        // index -1, and the second count from 0 again, so index 0 of group 61 would clash with the
        // "None" entry of group 62.
        if (e.group >= 0 && e.group <= 52)
        {
            EXPECT_TRUE(machinePositions.insert({e.group, e.index}).second) << id;
        }
        // The five groups share one order: 62 has position 0, 60 has 1 to 8, 54 has 17 to 24, 55
        // has 25 to 32 and 53 has 33 to 41. Positions 9 to 16 stay free for the machine's slots.
        if (e.group == 53 || e.group == 54 || e.group == 55 || e.group == 60 || e.group == 62)
        {
            EXPECT_TRUE(soundPositions.insert(e.index).second) << id;
        }
        // This is no else branch, because groups 60 and 62 belong to the FX order too and must be
        // free of clashes in both. The FX groups fill 9 to 28 and 30 to 37, which leaves 29
        // unused.
        if ((e.group >= 56 && e.group <= 60) || e.group == 62)
        {
            EXPECT_TRUE(fxPositions.insert(e.index).second) << id;
        }
        // Many entries have no object id and share the 0, so counting it would fail at the second
        // of them.
        if (e.objectId != 0)
        {
            EXPECT_TRUE(objectIds.insert(e.objectId).second) << id;
        }
    }
}

// The accessor takes any int and answers with entry 0 instead of reading outside the array, so
// callers that pass a bad id get an entry whose range and default are 0.
TEST(ParameterTable, AnIdOutsideTheTableReadsTheErrorEntry)
{
    // One id below the table, the first one past its end (the last entry is 468) and one far
    // beyond.
    for (int id : {-1, 469, 100000})
    {
        const auto& e = getParameterTableEntry(id);
        // Compares addresses because the name alone would not prove it: entries 1 to 5 are called
        // "Error" as well. It also requires the accessor to return a reference into the table and
        // not a copy.
        EXPECT_EQ(&e, &parameterTable()[0]) << id;
        EXPECT_EQ(std::string(e.name), "Error");
    }
}
} // namespace
} // namespace linqora::torvasse
