/*
 * Compares the parameter table with a separate list of expected rows, then checks rules that span
 * rows: unique ids and device numbers, the preset index, the destination lists and the translation
 * from protocol id back to row. The lookups are also tried just outside their ranges, where some
 * answer with a fallback and one throws. A change to the table needs the same change in kRows, and
 * adding or removing a row also moves the totals and shifts that the later tests state as plain
 * numbers.
 */
#include "models/solvenar/model/data/ParameterTable.h"

#include "foundation/ReportPrint.h"
#include "models/solvenar/model/data/ParameterTexts.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <stdexcept>
#include <string>

namespace linqora::solvenar::Solvenar
{
namespace
{
// Short names keep a row of kRows on one line; as int they compare directly with what the
// accessors return.
constexpr int C = ParameterKind::ControlInput;
constexpr int P = ParameterKind::Preset;
constexpr int S = ParameterKind::Settings;
constexpr int Bi = ParameterType::Bipolar;
constexpr int De = ParameterType::Destination;
constexpr int Li = ParameterType::List;
constexpr int Un = ParameterType::Unipolar;
constexpr int To = ParameterType::Toggle;

// One expected row; the members stand in the order of the initialisers in kRows, so a new member
// has to be added at the same place in each row. Record offset, record width and upper-case names
// are missing here because the first test derives them.
struct Row
{
    int index;
    int kind;
    // -1 for a control input. For a preset row it is the index into preset_t::values; for a
    // settings row it is half the byte offset in settings_t, so 94 means byte 188, the first of
    // highValues.
    int deviceNumber;
    // 0 marks a row without an id: the error rows 0..4, "None", the four Gate rows and the two
    // channel rows 101 and 102. Several rows share it, so it cannot be translated back.
    int protocolId;
    int type;
    int minimum;
    // Inclusive. Preset values count in units of 0x100, so 0x7F00 is 127 units; rows with a step
    // of 0x80 move by halves and reach 0x7F80, which still fits the int16_t word of a preset.
    int maximum;
    int defaultValue;
    int step;
    int largeStep;
    // Does not follow from the step: rows 34 and 44 step by 0x80 as well, yet are false because
    // they have no fine controller.
    bool highResolution;
    // -1 where there is no controller.
    int ccCoarse;
    int ccFine;
    // Equal to ccCoarse except in rows 1..4. Those hold controllers that MIDI itself gives a
    // meaning, such as 6 and 38 for data entry or 99 and 98 for choosing a non-registered
    // parameter, and they answer -1 here.
    int midiController;
    const char* targetedBy; // L LFO, E envelope, I control input
    const char* name;
    const char* shortName;
    const char* group;
};

// Every row as the unit's documentation lists it.
const Row kRows[] = {
    {0, C, -1, 0, Un, 0, 0, 0, 0x100, 0x800, false, -1, -1, -1, "", "Error", "ERR", ""},
    {1, C, -1, 0, Un, 0, 0, 0, 0x100, 0x800, false, 6, 38, -1, "", "Error", "ERR", ""},
    {2, C, -1, 0, Un, 0, 0, 0, 0x100, 0x800, false, 99, 98, -1, "", "Error", "ERR", ""},
    {3, C, -1, 0, Un, 0, 0, 0, 0x100, 0x800, false, 120, -1, -1, "", "Error", "ERR", ""},
    {4, C, -1, 0, Un, 0, 0, 0, 0x100, 0x800, false, 121, -1, -1, "", "Error", "ERR", ""},
    {5, C, -1, 10, Un, 0, 0x7F00, 0, 0x100, 0x800, false, 1, 33, 1, "", "Control Voltage A", "CV A", ""},
    {6, C, -1, 11, Un, 0, 0x7F00, 0, 0x100, 0x800, false, 2, 34, 2, "", "Control Voltage B", "CV B", ""},
    {7, C, -1, 12, Un, 0, 0x7F00, 0, 0x100, 0x800, false, 3, 35, 3, "", "Expression A", "EXPR A", ""},
    {8, C, -1, 13, Un, 0, 0x7F00, 0, 0x100, 0x800, false, 4, 36, 4, "", "Expression B", "EXPR B", ""},
    {9, C, -1, 14, Un, 0, 0x100, 0, 0x100, 0x800, false, 64, -1, 64, "", "Footswitch A", "FSW A", ""},
    {10, C, -1, 15, Un, 0, 0x100, 0, 0x100, 0x800, false, 65, -1, 65, "", "Footswitch B", "FSW B", ""},
    {11, P, 0, 0, Bi, 0, 0, 0, 0x100, 0x800, false, -1, -1, -1, "LEI", "None", "None", "META"},
    {12, P, 1, 20, Li, 0, 0x700, 0, 0x100, 0x800, false, 70, -1, 70, "", "Circuit Type", "Circ", "Amp"},
    {13, P, 2, 21, Un, 0, 0x7F00, 0x4000, 0x100, 0x800, true, 12, 37, 12, "LEI", "Drive", "Drive", "Amp"},
    {14, P, 3, 22, Un, 0, 0x7F00, 0x7F00, 0x100, 0x800, true, 11, 38, 11, "LEI", "Wet Level", "Wet", "Amp"},
    {15, P, 4, 23, Bi, 0, 0x7F00, 0x7F00, 0x100, 0x800, true, 8, 39, 8, "LEI", "Dry/Wet Mix", "Dry/Wet", "Amp"},
    {16, P, 5, 24, Un, 0, 0x7F00, 0x6400, 0x100, 0x800, false, 7, -1, 7, "LEI", "Preset Vol", "Vol", "Amp"},
    {17, P, 10, 25, Bi, 0, 0x7F00, 0x4000, 0x100, 0x800, true, 9, 40, 9, "LEI", "EQ Low", "Eq Lo", "EQ"},
    {18, P, 11, 26, Bi, 0, 0x7F00, 0x4000, 0x100, 0x800, true, 10, 41, 10, "LEI", "EQ High", "Eq Hi", "EQ"},
    {19, P, 12, 27, Li, 0, 0xD00, 0x100, 0x100, 0x800, false, 80, -1, 80, "", "Filter Type", "Type", "Filter"},
    {20, P, 13, 28, Un, 0, 0x7F00, 0x7F00, 0x100, 0x800, true, 74, 42, 74, "LEI", "Filter Freq", "Freq", "Filter"},
    {21, P, 15, 29, Un, 0, 0x7F00, 0, 0x100, 0x800, true, 71, 43, 71, "LEI", "Filter Reso", "Reso", "Filter"},
    {22, P, 16, 30, Un, 0, 0x7F00, 0, 0x100, 0x800, false, 13, -1, 13, "LEI", "Filter Dirt", "Dirt", "Filter"},
    {23, P, 20, 31, Bi, 0, 0x7F80, 0x4000, 0x80, 0x400, true, 14, 44, 14, "LI", "Filter Env", "Env", "Filter"},
    {24, P, 29, 32, Bi, 0, 0x7F80, 0x4000, 0x80, 0x400, true, 15, 45, 15, "LEI", "Filter LFO", "LFO", "Filter"},
    {25, P, 17, 33, Un, 0, 0x7F00, 0x7F00, 0x100, 0x800, true, 16, 46, 16, "I", "Trig Level", "Trig", "Env"},
    {26, P, 18, 34, Un, 0, 0x7F00, 0, 0x100, 0x800, false, 73, -1, 73, "I", "Env Attack", "Atk", "Env"},
    {27, P, 19, 35, Un, 0, 0x7F00, 0x4000, 0x100, 0x800, false, 72, -1, 72, "I", "Env Release", "Rel", "Env"},
    {28, P, 21, 36, Un, 0, 0x7F00, 0, 0x100, 0x800, false, 17, -1, 17, "I", "Env Base", "Base", "Env"},
    {29, P, 22, 37, Un, 0, 0x7F00, 0x7F00, 0x100, 0x800, false, 18, -1, 18, "I", "Env Width", "Width", "Env"},
    {30, P, 25, 38, Un, 0, 0x7D00, 0x5400, 0x100, 0x2A00, false, 19, -1, 19, "", "Env Mode", "Mode", "Env"},
    {31, P, 23, 39, De, 0, 0x7F00, 0x200, 0x100, 0x800, false, 75, -1, 75, "I", "Env Dest1", "Dest1", "Env"},
    {32, P, 24, 40, Bi, 0, 0x7F80, 0x4000, 0x80, 0x400, true, 20, 47, 20, "I", "Env Depth1", "Depth1", "Env"},
    {33, P, 35, 41, De, 0, 0x7F00, 0xF00, 0x100, 0x800, false, 76, -1, 76, "I", "Env Dest2", "Dest2", "Env"},
    {34, P, 36, 42, Bi, 0, 0x7F80, 0x4000, 0x80, 0x400, false, 21, -1, 21, "I", "Env Depth2", "Depth2", "Env"},
    {35, P, 26, 43, Li, 0, 0x600, 0, 0x100, 0x800, false, 83, -1, 83, "EI", "LFO Wave", "Wave", "LFO"},
    {36, P, 27, 44, Bi, 0, 0x7F00, 0x6000, 0x100, 0x800, false, 22, -1, 22, "EI", "LFO Speed", "Speed", "LFO"},
    {37, P, 28, 45, Li, 0, 0x1700, 0x300, 0x100, 0x800, false, 23, -1, 23, "EI", "LFO Mult", "Mult", "LFO"},
    {38, P, 30, 46, Bi, 0, 0x7F00, 0x4000, 0x100, 0x800, false, 24, -1, 24, "EI", "LFO Fade", "Fade", "LFO"},
    {39, P, 31, 47, Li, 0, 0x400, 0, 0x100, 0x800, false, 25, -1, 25, "EI", "LFO Mode", "Mode", "LFO"},
    {40, P, 34, 48, Un, 0, 0x7F00, 0, 0x100, 0x800, false, 26, -1, 26, "EI", "LFO Start", "Start", "LFO"},
    {41, P, 32, 49, De, 0, 0x7F00, 0x400, 0x100, 0x800, false, 77, -1, 77, "EI", "LFO Dest1", "Dest1", "LFO"},
    {42, P, 33, 50, Bi, 0, 0x7F80, 0x4000, 0x80, 0x400, true, 27, 48, 27, "EI", "LFO Depth1", "Depth1", "LFO"},
    {43, P, 37, 51, De, 0, 0x7F00, 0xE00, 0x100, 0x800, false, 78, -1, 78, "EI", "LFO Dest2", "Dest2", "LFO"},
    {44, P, 38, 52, Bi, 0, 0x7F80, 0x4000, 0x80, 0x400, false, 28, -1, 28, "EI", "LFO Depth2", "Depth2", "LFO"},
    {45, P, 14, 53, Bi, 0, 0x7F00, 0x4000, 0x100, 0x800, true, 79, 49, 79, "LEI", "Filter Pan", "FrqPan", "Filter"},
    {46, P, 39, 80, De, 0, 0x7F00, 0xD00, 0x100, 0x800, false, 85, -1, 85, "", "CV A Dest", "CV A Dst", "Control In A"},
    {47, P, 40, 81, Bi, 0, 0x7F80, 0x4000, 0x80, 0x400, false, 86, -1, 86, "", "CV A Depth", "CV A Dep", "Control In A"},
    {48, P, 41, 82, De, 0, 0x7F00, 0x1D00, 0x100, 0x800, false, 87, -1, 87, "", "Expr A Dest", "Expr A Dst", "Control In A"},
    {49, P, 42, 83, Bi, 0, 0x7F80, 0x4000, 0x80, 0x400, false, 88, -1, 88, "", "Expr A Depth", "Expr A Dep", "Control In A"},
    {50, P, 43, 84, De, 0, 0x7F00, 0x400, 0x100, 0x800, false, 89, -1, 89, "", "CV B Dest", "CV B Dst", "Control In B"},
    {51, P, 44, 85, Bi, 0, 0x7F80, 0x4000, 0x80, 0x400, false, 90, -1, 90, "", "CV B Depth", "CV B Dep", "Control In B"},
    {52, P, 45, 86, De, 0, 0x7F00, 0x1400, 0x100, 0x800, false, 91, -1, 91, "", "Expr B Dest", "Expr B Dst", "Control In B"},
    {53, P, 46, 87, Bi, 0, 0x7F80, 0x4000, 0x80, 0x400, false, 92, -1, 92, "", "Expr B Depth", "Expr B Amt", "Control In B"},
    {54, P, 6, 0, Un, 0, 0x7F00, 0x800, 0x100, 0x800, false, -1, -1, -1, "", "Threshold", "Thr", "Gate"},
    {55, P, 7, 0, Un, 0, 0x7F00, 0x4000, 0x100, 0x800, false, -1, -1, -1, "", "Hold", "Hold", "Gate"},
    {56, P, 8, 0, Un, 0, 0x7F00, 0x4000, 0x100, 0x800, false, -1, -1, -1, "", "Release", "Rel", "Gate"},
    {57, P, 9, 0, Un, 0, 0x7F00, 0x4000, 0x100, 0x800, false, -1, -1, -1, "", "Range", "Range", "Gate"},
    {58, S, 0, 200, To, 0, 1, 0, 1, 8, false, -1, -1, -1, "", "Active", "Active", ""},
    {59, S, 94, 201, Li, 0, 2, 0, 1, 8, false, -1, -1, -1, "", "FX on Channels", "FX on Channels", ""},
    {60, S, 2, 100, To, 0, 1, 1, 1, 8, false, -1, -1, -1, "", "Active At Start", "Active At Start", ""},
    {61, S, 4, 101, Un, 3600, 36000, 14400, 120, 1440, false, -1, -1, -1, "", "Internal Tempo", "Internal Tempo", ""},
    {62, S, 6, 102, Bi, -1, 127, -1, 1, 8, false, -1, -1, -1, "", "Active Preset Slot", "Preset Slot", ""},
    {63, S, 8, 103, Li, 0, 3, 2, 1, 8, false, -1, -1, -1, "", "Analog Input Sensitivity", "Input Sensitivity", ""},
    {64, S, 10, 104, Li, 0, 1, 0, 1, 8, false, -1, -1, -1, "", "Noise Gate Mode", "Gate Mode", ""},
    {65, S, 12, 105, Li, 0, 4, 0, 1, 8, false, -1, -1, -1, "", "Analog In/Out", "Analog In/Out", ""},
    {66, S, 14, 106, Li, 0, 1, 0, 1, 8, false, -1, -1, -1, "", "Knob Mode", "Knob Mode", ""},
    {67, S, 16, 107, Li, 0, 11, 0, 1, 8, false, -1, -1, -1, "", "Turbo Speed", "Turbo Speed", ""},
    {68, S, 18, 108, Li, -1, 15, 0, 1, 8, false, -1, -1, -1, "", "MIDI Channel", "MIDI Channel", ""},
    {69, S, 20, 109, Li, 0, 2, 0, 1, 8, false, -1, -1, -1, "", "MIDI OUT Port Func", "OUT Port Func", ""},
    {70, S, 22, 110, Li, 0, 2, 0, 1, 8, false, -1, -1, -1, "", "MIDI THRU Port Func", "THRU Port Func", ""},
    {71, S, 24, 111, Li, 0, 3, 3, 1, 8, false, -1, -1, -1, "", "MIDI Input From", "Input From", ""},
    {72, S, 26, 112, Li, 0, 3, 3, 1, 8, false, -1, -1, -1, "", "MIDI Output To", "Output To", ""},
    {73, S, 28, 113, Li, 0, 1, 1, 1, 8, false, -1, -1, -1, "", "Parameter Output Mode", "Param Output", ""},
    {74, S, 30, 114, To, 0, 1, 0, 1, 8, false, -1, -1, -1, "", "MIDI Clock Receive", "Clock Receive", ""},
    {75, S, 32, 115, To, 0, 1, 0, 1, 8, false, -1, -1, -1, "", "MIDI Clock Send", "Clock Send", ""},
    {76, S, 34, 116, To, 0, 1, 0, 1, 8, false, -1, -1, -1, "", "Program Change Receive", "Prog Chg Receive", ""},
    {77, S, 36, 117, To, 0, 1, 0, 1, 8, false, -1, -1, -1, "", "Program Change Send", "Prog Chg Send", ""},
    {78, S, 38, 118, To, 0, 1, 0, 1, 8, false, -1, -1, -1, "", "Parameter Input Enabled", "Param Input", ""},
    {79, S, 40, 119, To, 0, 1, 0, 1, 8, false, -1, -1, -1, "", "Note Input Enabled", "Note Input", ""},
    {80, S, 42, 120, Li, 0, 1, 0, 1, 8, false, -1, -1, -1, "", "Encoder Destination", "Encoder Dest", ""},
    {81, S, 44, 121, Li, 0, 3, 0, 1, 8, false, -1, -1, -1, "", "Control Mode", "Control Mode", ""},
    {82, S, 46, 122, Bi, -5500, 5500, 0, 1, 8, false, -1, -1, -1, "", "CV Zero Level", "CV Zero Level", ""},
    {83, S, 48, 123, Bi, -5500, 5500, 5000, 1, 8, false, -1, -1, -1, "", "CV Max Level", "CV Max Level", ""},
    {84, S, 50, 124, Bi, -5500, 5500, 0, 1, 8, false, -1, -1, -1, "", "Expr Up Level", "Expr Up Level", ""},
    {85, S, 52, 125, Bi, -5500, 5500, 5000, 1, 8, false, -1, -1, -1, "", "Expr Down Level", "Expr Down Level", ""},
    {86, S, 54, 126, Bi, -5500, 5500, 0, 1, 8, false, -1, -1, -1, "", "Footswitch Up Level", "FootSw Up Level", ""},
    {87, S, 56, 127, Bi, -5500, 5500, 5000, 1, 8, false, -1, -1, -1, "", "Footswitch Down Level", "FootSw Down Lev", ""},
    {88, S, 58, 128, Li, 0, 5, 0, 1, 8, false, -1, -1, -1, "", "Footswitch Dest", "FootSw Dest", ""},
    {89, S, 60, 129, Li, 0, 3, 0, 1, 8, false, -1, -1, -1, "", "Control Mode", "Control Mode", ""},
    {90, S, 62, 130, Bi, -5500, 5500, 0, 1, 8, false, -1, -1, -1, "", "CV Zero Level", "CV Zero Level", ""},
    {91, S, 64, 131, Bi, -5500, 5500, 5000, 1, 8, false, -1, -1, -1, "", "CV Max Level", "CV Max Level", ""},
    {92, S, 66, 132, Bi, -5500, 5500, 0, 1, 8, false, -1, -1, -1, "", "Expr Up Level", "Expr Up Level", ""},
    {93, S, 68, 133, Bi, -5500, 5500, 5000, 1, 8, false, -1, -1, -1, "", "Expr Down Level", "Expr Down Level", ""},
    {94, S, 70, 134, Bi, -5500, 5500, 0, 1, 8, false, -1, -1, -1, "", "Footswitch Up Level", "FootSw Up Level", ""},
    {95, S, 72, 135, Bi, -5500, 5500, 5000, 1, 8, false, -1, -1, -1, "", "Footswitch Down Level", "FootSw Down Lev", ""},
    {96, S, 74, 136, Li, 0, 5, 0, 1, 8, false, -1, -1, -1, "", "Footswitch Dest", "FootSw Dest", ""},
    {97, S, 76, 137, Li, 0, 2, 1, 1, 8, false, -1, -1, -1, "", "USB Mode", "USB Mode", ""},
    {98, S, 100, 138, Li, 0, 3, 0, 1, 8, false, -1, -1, -1, "", "USB to Main", "USB to Main", ""},
    {99, S, 102, 139, Li, 0, 3, 0, 1, 8, false, -1, -1, -1, "", "USB CC Mode", "USB CC Mode", ""},
    {100, S, 104, 140, Li, 0, 5, 5, 1, 8, false, -1, -1, -1, "", "FX to USB", "FX to USB", ""},
    {101, S, 96, 0, Li, 0, 2, 2, 1, 8, false, -1, -1, -1, "", "Input Channels", "Input Channels", ""},
    {102, S, 98, 0, Li, 0, 2, 2, 1, 8, false, -1, -1, -1, "", "Output Channels", "Output Channels", ""},
};

// Each letter is a flag of its own, whatever its position: "LI" in row 23 makes Filter Env a
// target of the LFO and the control inputs, but not of the envelope.
bool has(const char* flags, char flag)
{
    return std::string(flags).find(flag) != std::string::npos;
}

// Only a..z are changed, by the ASCII distance of 32, so the slash and the space in "Dry/Wet Mix"
// stay and the result does not depend on the locale.
std::string upper(std::string text)
{
    std::transform(text.begin(), text.end(), text.begin(),
                   [](char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 32) : c; });
    return text;
}

TEST(SolvenarParameterTable, EveryRowHoldsWhatTheUnitsDocumentationLists)
{
    // The loop walks kRows alone, so a surplus row in the table would go unnoticed without this.
    // It asserts, because with too few rows the comparisons below would run against the fallback
    // row.
    ASSERT_EQ(parameterTable().size(), std::size(kRows));
    for (const auto& r : kRows)
    {
        // Adds the row number to a failure in the loop; the expectations do not name the row
        // themselves.
        SCOPED_TRACE(r.index);
        const Parameter& p = getParameter(r.index);
        EXPECT_EQ(p.getIndex(), r.index);
        EXPECT_EQ(p.getKind(), r.kind);
        EXPECT_EQ(p.getDeviceNumber(), r.deviceNumber);
        // A control input has no place in a record, and its device number of -1 must not become
        // offset -2. Row 98 shows the settings case: 2 * 100 = 200, which is highValues[3].
        EXPECT_EQ(p.getRecordOffset(), r.kind == C ? 0 : 2 * r.deviceNumber);
        // A preset value is an int16_t and a settings value an int32_t. Offsets are twice the
        // device number for both, so settings device numbers have to go up in twos: 2, 4 and 6
        // give bytes 4, 8 and 12.
        EXPECT_EQ(p.getRecordWidth(), r.kind == P ? 2 : (r.kind == S ? 4 : 0));
        EXPECT_EQ(p.getProtocolId(), r.protocolId);
        EXPECT_EQ(p.getType(), r.type);
        // The outer parentheses keep the preprocessor from taking the commas of the braced list as
        // separators of macro arguments.
        EXPECT_EQ(p.getRange(), (ParameterRange{r.minimum, r.maximum, r.defaultValue, r.step, r.largeStep}));
        EXPECT_EQ(p.isHighResolution(), r.highResolution);
        // Braces refuse an implicit narrowing from int, hence the casts; the listed controllers
        // run from -1 to 121, so nothing is lost.
        EXPECT_EQ(p.getMidiControllers(),
                  (MidiControllerPair{static_cast<int16_t>(r.ccCoarse), static_cast<int16_t>(r.ccFine)}));
        EXPECT_EQ(p.getMidiController(), r.midiController);
        EXPECT_EQ(p.isLfoDestination(), has(r.targetedBy, 'L'));
        EXPECT_EQ(p.isEnvelopeDestination(), has(r.targetedBy, 'E'));
        EXPECT_EQ(p.isControlInputDestination(), has(r.targetedBy, 'I'));
        EXPECT_EQ(p.getName(), r.name);
        EXPECT_EQ(p.getShortName(), r.shortName);
        EXPECT_EQ(p.getGroupName(), r.group);
        // The expected upper-case forms are computed from the listed names, so a renamed row needs
        // no second entry here.
        EXPECT_EQ(p.getNameUpperCase(), upper(r.name));
        EXPECT_EQ(p.getShortNameUpperCase(), upper(r.shortName));
        EXPECT_EQ(p.getGroupNameUpperCase(), upper(r.group));
    }
}

TEST(SolvenarParameterTable, AnIndexOutsideTheTableGivesTheFirstErrorRow)
{
    // One below the table, one just past the last row, 102, and one far beyond.
    for (const int index : {-1, 103, 1000})
    {
        const Parameter& p = getParameter(index);
        // Rows 1..4 are called "Error" too, so only the index shows that the first of them was
        // given.
        EXPECT_EQ(p.getIndex(), 0) << index;
        EXPECT_EQ(p.getName(), "Error");
        // The range of row 0 is 0..0, which leaves 0 as its single valid value.
        EXPECT_FALSE(p.isValid(1));
        EXPECT_TRUE(p.isValid(0));
    }
    // The last row is still reached, so the fallback does not start one index too early.
    EXPECT_EQ(getParameter(102).getName(), "Output Channels");
}

TEST(SolvenarParameterTable, TheTablesOwnRules)
{
    int highResolution = 0;
    // A set serves twice: insert() answers false in `second` for a repeated number, and the final
    // size gives the count. Preset and settings numbers need separate sets because both kinds use
    // numbers such as 0 and 2.
    std::set<int> protocolIds;
    std::set<int> presetDevices;
    std::set<int> settingsDevices;
    for (const auto& p : parameterTable())
    {
        highResolution += p.isHighResolution() ? 1 : 0;
        // Exactly the preset rows with a fine controller.
        EXPECT_EQ(p.isHighResolution(), p.getKind() == P && p.getMidiControllers().fine != kNoController)
            << p.getIndex();
        // Rows without an id all carry 0 and would count as duplicates.
        if (p.getProtocolId() != 0)
        {
            EXPECT_TRUE(protocolIds.insert(p.getProtocolId()).second) << p.getProtocolId();
        }
        if (p.getKind() == P)
        {
            EXPECT_TRUE(presetDevices.insert(p.getDeviceNumber()).second) << p.getDeviceNumber();
        }
        if (p.getKind() == S)
        {
            EXPECT_TRUE(settingsDevices.insert(p.getDeviceNumber()).second) << p.getDeviceNumber();
        }
        // Eight steps, but for the two rows that jump further.
        const auto range = p.getRange();
        if (p.getIndex() != 30 && p.getIndex() != 61)
        {
            EXPECT_EQ(range.largeStep, 8 * range.step) << p.getIndex();
        }
        // A default may lie on a bound, so isValid() has to accept both ends: row 62 has -1 as
        // minimum and default, row 14 has 0x7F00 as maximum and default.
        EXPECT_TRUE(p.isValid(range.defaultValue)) << p.getIndex();
    }
    EXPECT_EQ(highResolution, 13);
    // 103 rows less the 12 that carry 0.
    EXPECT_EQ(protocolIds.size(), 91u);
    // The listed numbers start at 0, so 47 different ones with 46 as the highest leave no gap:
    // each word of preset_t::values has its row.
    EXPECT_EQ(presetDevices.size(), 47u);
    EXPECT_EQ(*presetDevices.rbegin(), 46);
    // One row for each number in settings_t: 39 in lowValues and 6 in highValues. The device
    // numbers jump from 76 to 94 because the text lies between, at bytes 156..187.
    EXPECT_EQ(settingsDevices.size(), 45u);
    // Two large steps lead from 0 to the default, 2 * 0x2A00 = 0x5400.
    EXPECT_EQ(getParameter(30).getRange().largeStep, 42 * 0x100);
    EXPECT_EQ(getParameter(61).getRange().largeStep, 12 * 120);
}

TEST(SolvenarParameterTable, ThePresetIndexMapsEveryPresetWordToItsRow)
{
    // The table is ordered by group, not by device number, so no single shift leads from one to
    // the other: numbers 0..5 are rows 11..16, but 6 is row 54 and 14 is row 45.
    const auto& index = presetParameterIndex();
    // The 47 preset words and one more entry under -1, which leads to row 0.
    ASSERT_EQ(index.size(), 48u);
    EXPECT_EQ(index.at(-1), 0);
    for (const auto& p : parameterTable())
        if (p.getKind() == P)
        {
            EXPECT_EQ(presetTableIndex(p.getDeviceNumber()), p.getIndex()) << p.getDeviceNumber();
        }
    // A few pairs as listed, the out-of-order ones among them.
    EXPECT_EQ(index.at(6), 54);
    EXPECT_EQ(index.at(14), 45);
    EXPECT_EQ(index.at(29), 24);
    EXPECT_EQ(index.at(35), 33);
    // Unlike getParameter(), this lookup has no fallback row. 47 is just past the last word and -2
    // just below the extra entry at -1.
    EXPECT_THROW(presetTableIndex(47), std::out_of_range);
    EXPECT_THROW(presetTableIndex(-2), std::out_of_range);
}

TEST(SolvenarParameterTable, TheDestinationListsAreTheRowsFlags)
{
    // Pairs a list of device numbers with the flag that must agree with it; the member pointer
    // lets one loop serve the three sources.
    struct Case
    {
        std::span<const int> list;
        bool (Parameter::*flag)() const;
        size_t size;
    };
    // The sizes follow from the letters in kRows. The LFO reaches 13 rows; the envelope reaches 12
    // of these, not Filter Env, and the ten LFO rows, which makes 22; the control inputs reach all
    // 13, the ten LFO rows and nine Env rows, 32 in all.
    const Case cases[] = {
        {kEnvelopeDestinations, &Parameter::isEnvelopeDestination, 22},
        {kLfoDestinations, &Parameter::isLfoDestination, 13},
        {kControlInputDestinations, &Parameter::isControlInputDestination, 32},
    };
    for (const auto& c : cases)
    {
        std::set<int> flagged;
        // A call binds tighter than .*, so the parentheses around p.*c.flag are needed to pick the
        // member function before calling it.
        for (const auto& p : parameterTable())
            if (p.getKind() == P && (p.*c.flag)())
                flagged.insert(p.getDeviceNumber());
        // Compared as sets, since the order of a list is not part of the rule.
        EXPECT_EQ(std::set<int>(c.list.begin(), c.list.end()), flagged);
        // A number listed twice would vanish in the set above; the length of the list reveals it.
        EXPECT_EQ(c.list.size(), c.size);
    }
}

TEST(SolvenarParameterTable, ProtocolIdsTranslateBackToTheirRows)
{
    // The translation as the device interface documents it.
    for (int id = 0; id < kProtocolIdCount; ++id)
    {
        // Stays 0 for the ids in the gaps between the blocks, such as 16..19 or 54..79.
        int expected = 0;
        // Within a block the ids run in table order, so one shift serves it: 20..53 less 8 are
        // rows 12..45, and 100..140 less 40 are rows 60..100. Ids 200 and 201 come last but belong
        // to rows 58 and 59, ahead of the block from 100.
        if (id >= 10 && id <= 15)
            expected = id - 5;
        else if (id >= 20 && id <= 53)
            expected = id - 8;
        else if (id >= 80 && id <= 87)
            expected = id - 34;
        else if (id >= 100 && id <= 140)
            expected = id - 40;
        else if (id == 200)
            expected = 58;
        else if (id == 201)
            expected = 59;
        EXPECT_EQ(getLogicalParamIdFromLqId(id), expected) << id;
        if (expected != 0)
        {
            // The way back holds only for ids that have a row: a gap such as 16 leads to row 0,
            // whose own id is 0.
            EXPECT_EQ(getParameter(expected).getProtocolId(), id);
        }
    }
}

TEST(SolvenarParameterTable, AProtocolIdOutsideTheTranslationIsReportedAndGivesZero)
{
    // 202 is one past the highest id, 201; -1 is one below the lowest.
    for (const int id : {300, 202, -1})
    {
        // A new capture for each id, so the text must be exactly one message and not a growing run
        // of them.
        foundation::ScopedReportCapture capture;
        EXPECT_EQ(getLogicalParamIdFromLqId(id), 0) << id;
        EXPECT_EQ(capture.text(), "getLogicalParamIdFromLqId(): invalid param!\n");
    }
    // The highest valid id must translate without any report.
    foundation::ScopedReportCapture quiet;
    EXPECT_EQ(getLogicalParamIdFromLqId(201), 59);
    EXPECT_EQ(quiet.text(), "");
}

TEST(SolvenarParameterTable, ACopyCarriesTheCallbacks)
{
    // A copy by value, not a reference into the table: getText() and isValid() have to work on it
    // just as on the row itself.
    const Parameter copy = getParameter(37);
    // 0x300 is the default of this row. The literal is split because a hex escape takes in all hex
    // digits that follow; joined, the 8 would become part of the escape.
    EXPECT_EQ(copy.getText(0x300, 20), "\xD7" "8");
    // 0x1800 is one step above the row's maximum of 0x1700.
    EXPECT_FALSE(copy.isValid(0x1800));
    EXPECT_EQ(copy.getName(), "LFO Mult");
}
} // namespace
} // namespace linqora::solvenar::Solvenar
