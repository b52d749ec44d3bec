// The +FX's parameter table against the facts its rows state: whole rows
// field by field, the rows LFO 2 and 3, control input B and the circuit
// balances derive from, and the two lookups.
#include "models/solvenarfx/model/data/ParameterTable.h"

#include "foundation/ReportPrint.h"

#include <gtest/gtest.h>

#include <set>
#include <stdexcept>

namespace linqora::solvenarfx::Solvenar
{
namespace
{
using S = ParameterStorage;
using T = ParameterValueType;

struct Row
{
    int index;
    S storage;
    int word;
    int offset;
    int width;
    T type;
    ParameterRange range;
    bool fine;
    MidiAssignment midi;
    int midiIndex;
    int lqId;
    const char* targets; // "123EI"
    const char* name;
    const char* shortName;
    const char* label;
    const char* group;
    const char* groupLabel;
};

constexpr uint16_t no = kNoController;
constexpr uint8_t none = kNoChannelGroup;

std::string targetsOf(const Parameter& p)
{
    std::string t;
    if (p.isLfo1Target())
        t += '1';
    if (p.isLfo2Target())
        t += '2';
    if (p.isLfo3Target())
        t += '3';
    if (p.isEnvelopeTarget())
        t += 'E';
    if (p.isControlInputTarget())
        t += 'I';
    return t;
}

// Rows as the table prints them, and the derived ones worked out from their
// rules.
const Row kRows[] = {
    {0, S::None, -1, 0, 0, T::Unipolar, {0, 0, 0, 256, 2048}, false, {none, no, no}, -1, 0, "", "Error", "", "ERR", "", ""},
    {1, S::None, -1, 0, 0, T::Unipolar, {0, 0, 0, 256, 2048}, false, {none, 6, 38}, -1, 0, "", "Error", "", "", "", ""},
    {4, S::None, -1, 0, 0, T::Unipolar, {0, 0, 0, 256, 2048}, false, {none, 121, no}, -1, 0, "", "Error", "", "ERR", "", ""},
    {9, S::None, -1, 0, 0, T::Unipolar, {0, 256, 0, 256, 2048}, false, {none, no, no}, -1, 14, "", "Footswitch A", "", "FSW A", "", ""},
    {11, S::Preset, 0, 0, 2, T::Bipolar, {0, 0, 0, 256, 2048}, false, {none, no, no}, -1, 0, "123EI", "None", "None", "None", "META", "META"},
    {13, S::None, -1, 0, 0, T::Bipolar, {0, 0, 0, 256, 2048}, false, {none, no, no}, -1, 0, "", "BPM Fine", "", "Fine", "META", "META"},
    {14, S::Preset, 113, 226, 2, T::Toggle, {0, 1, 0, 1, 8}, false, {none, no, no}, -1, 16, "", "Analog Mode", "", "Analog Mode", "META", "META"},
    {17, S::Preset, 18, 36, 2, T::Unipolar, {0, 32512, 32512, 256, 2048}, true, {0, 12, 32}, 140, 33, "3I", "Trig Level", "Trig", "Trig", "Env", "ENV"},
    {22, S::Preset, 26, 52, 2, T::Unipolar, {0, 32000, 21504, 256, 10752}, false, {0, 17, no}, 145, 38, "", "Env Mode", "Mode", "Mode", "Env", "ENV"},
    {24, S::Preset, 25, 50, 2, T::Bipolar, {0, 32640, 16384, 128, 1024}, true, {0, 19, 33}, 147, 40, "3I", "Env Depth1", "Depth1", "Depth1", "Env", "ENV"},
    {25, S::Preset, 66, 132, 2, T::SparseList, {0, 32512, 4096, 256, 2048}, false, {0, 20, no}, 148, 41, "", "Env Dest2", "Dest2", "Dest2", "Env", "ENV"},
    {27, S::Preset, 33, 66, 2, T::List, {0, 1536, 0, 256, 2048}, false, {0, 66, no}, 194, 43, "23EI", "LFO Wave", "Wave", "Wave", "LFO1", "LFO1"},
    {36, S::Preset, 37, 74, 2, T::Bipolar, {0, 32640, 16384, 128, 1024}, true, {0, 75, 49}, 203, 52, "23EI", "LFO Depth2", "Depth2", "Depth2", "LFO1", "LFO1"},
    // LFO 2: ten words, protocol numbers 60.., controllers 76..
    {37, S::Preset, 43, 86, 2, T::List, {0, 1536, 1536, 256, 2048}, false, {0, 76, no}, 204, 60, "3EI", "LFO Wave", "Wave", "Wave", "LFO2", "LFO2"},
    {39, S::Preset, 39, 78, 2, T::List, {0, 5888, 512, 256, 2048}, false, {0, 78, no}, 206, 62, "3EI", "LFO Mult", "Mult", "Mult", "LFO2", "LFO2"},
    {43, S::Preset, 41, 82, 2, T::SparseList, {0, 32512, 3584, 256, 2048}, false, {0, 82, no}, 210, 66, "", "LFO Dest1", "Dest1", "Dest1", "LFO2", "LFO2"},
    {44, S::Preset, 46, 92, 2, T::Bipolar, {0, 32640, 16384, 128, 1024}, true, {0, 83, 35}, 211, 67, "3EI", "LFO Depth1", "Depth1", "Depth1", "LFO2", "LFO2"},
    {46, S::Preset, 47, 94, 2, T::Bipolar, {0, 32640, 16384, 128, 1024}, true, {0, 85, 50}, 213, 69, "3EI", "LFO Depth2", "Depth2", "Depth2", "LFO2", "LFO2"},
    // LFO 3: twenty words on, protocol numbers 90.., controllers 86..
    {47, S::Preset, 53, 106, 2, T::List, {0, 1536, 256, 256, 2048}, false, {0, 86, no}, 214, 90, "I", "LFO Wave", "Wave", "Wave", "LFO3", "LFO3"},
    {49, S::Preset, 49, 98, 2, T::List, {0, 5888, 256, 256, 2048}, false, {0, 88, no}, 216, 92, "I", "LFO Mult", "Mult", "Mult", "LFO3", "LFO3"},
    {52, S::Preset, 54, 108, 2, T::Unipolar, {0, 32512, 0, 256, 2048}, false, {0, 91, no}, 219, 95, "I", "LFO Start", "Start", "Start", "LFO3", "LFO3"},
    {55, S::Preset, 52, 104, 2, T::SparseList, {0, 32512, 6912, 256, 2048}, false, {0, 94, no}, 222, 98, "", "LFO Dest2", "Dest2", "Dest2", "LFO3", "LFO3"},
    {56, S::Preset, 57, 114, 2, T::Bipolar, {0, 32640, 16384, 128, 1024}, true, {0, 95, 51}, 223, 99, "I", "LFO Depth2", "Depth2", "Depth2", "LFO3", "LFO3"},
    {57, S::Preset, 1, 2, 2, T::Unipolar, {3600, 36000, 14400, 120, 1440}, false, {none, no, no}, -1, 70, "", "Preset Tempo", "", "Preset Tempo", "", " "},
    {65, S::Preset, 65, 130, 2, T::Bipolar, {0, 32640, 16384, 128, 1024}, false, {0, 107, no}, 235, 87, "", "Expr B Depth", "", "Expr B Amt", "Control In B", ""},
    {66, S::Preset, 2, 4, 2, T::List, {0, 1792, 256, 256, 2048}, false, {0, 108, no}, 236, 20, "", "Circuit Type", "", "Circ", "Amp", "AMP"},
    {70, S::Preset, 6, 12, 2, T::Unipolar, {0, 32512, 25600, 256, 2048}, false, {0, 112, no}, 240, 24, "123EI", "Preset Vol", "Volume", "Volume", "Preset", "PST"},
    {77, S::Preset, 21, 42, 2, T::Bipolar, {0, 32640, 16384, 128, 1024}, true, {0, 24, 45}, 152, 31, "123I", "Filter Env", "Env", "Env", "Filter", "FLTR"},
    {84, S::Preset, 68, 136, 2, T::Unipolar, {0, 32512, 9216, 256, 2048}, false, {1, 88, no}, 344, 300, "123EI", "Sample Rate Redux", "SRR", "SRR", "Bits", "BITS"},
    {90, S::Preset, 74, 148, 2, T::Unipolar, {0, 32512, 0, 256, 2048}, false, {1, 104, no}, 360, 332, "", "High-pass", "HPF", "HPF", "Chorus", "CHO"},
    {114, S::Preset, 98, 196, 2, T::List, {0, 0, 0, 256, 2048}, false, {1, 25, no}, 281, 365, "", "Sidechain Src", "SC SRC", "Scs", "Compressor", "COMP"},
    {128, S::Preset, 112, 224, 2, T::List, {0, 256, 0, 256, 2048}, false, {1, 118, no}, 374, 383, "123EI", "Bass", "Bass", "Bass", "Crossover", "BASS"},
    {129, S::Preset, 127, 254, 2, T::List, {0, 1024, 0, 256, 2048}, false, {0, no, no}, -1, 384, "", "Output Gain", "Output Gain", "Output Gain", "Output", "OUT"},
    {130, S::Settings, 6, 12, 4, T::List, {0, 1, 1, 1, 8}, false, {none, no, no}, -1, 220, "", "Global Tempo", "", "Global", "", ""},
    {134, S::Settings, 4, 8, 4, T::Unipolar, {3600, 36000, 14400, 120, 1440}, false, {none, no, no}, -1, 101, "", "Internal Tempo", "", "Internal Tempo", "", ""},
    {135, S::Settings, 8, 16, 4, T::Bipolar, {-1, 512, -1, 1, 8}, false, {none, no, no}, -1, 102, "", "Active Preset Slot", "", "Preset Slot", "", ""},
    // Control input B: 32 bytes and 8 protocol numbers past A.
    {163, S::Settings, 64, 128, 4, T::List, {0, 3, 0, 1, 8}, false, {none, no, no}, -1, 130, "", "Control Mode", "", "Control Mode", "", ""},
    {169, S::Settings, 76, 152, 4, T::Bipolar, {-5500, 5500, 5000, 1, 8}, false, {none, no, no}, -1, 136, "", "Footswitch Down Level", "", "FootSw Down Lev", "", ""},
    {170, S::Settings, 78, 156, 4, T::List, {0, 5, 0, 1, 8}, false, {none, no, no}, -1, 137, "", "Footswitch Dest", "", "FootSw Dest", "", ""},
    {172, S::Settings, 104, 208, 4, T::List, {0, 3, 0, 1, 8}, false, {none, no, no}, -1, 139, "", "USB to Main", "", "USB to Main", "", ""},
    // Circuit balances 2..8 continue 1 four bytes at a time.
    {177, S::Settings, 114, 228, 4, T::Bipolar, {-64, 63, 0, 1, 8}, false, {none, no, no}, -1, 0, "", "Circuit Balance 1", "", "Circuit Balance 1", "", ""},
    {178, S::Settings, 116, 232, 4, T::Bipolar, {-64, 63, 0, 1, 8}, false, {none, no, no}, -1, 0, "", "Circuit Balance 2", "", "Circuit Balance 2", "", ""},
    {184, S::Settings, 128, 256, 4, T::Bipolar, {-64, 63, 0, 1, 8}, false, {none, no, no}, -1, 0, "", "Circuit Balance 8", "", "Circuit Balance 8", "", ""},
    {185, S::Settings, 130, 260, 4, T::Toggle, {0, 1, 0, 1, 8}, false, {none, no, no}, -1, 202, "", "Momentary Active", "", "Momentary Active", "", ""},
    {188, S::Settings, 102, 204, 4, T::List, {0, 2, 2, 1, 8}, false, {none, no, no}, -1, 0, "", "Output Channels", "", "Output Channels", "", ""},
};

TEST(SolvenarFxParameterTable, RowsHoldEveryFieldTheirLinesState)
{
    ASSERT_EQ(parameterTable().size(), 189u);
    for (const auto& row : kRows)
    {
        const Parameter& p = getParameter(row.index);
        SCOPED_TRACE(row.index);
        EXPECT_EQ(p.getIndex(), row.index);
        EXPECT_EQ(p.getStorage(), row.storage);
        EXPECT_EQ(p.getRecordWord(), row.word);
        EXPECT_EQ(p.getRecordOffset(), row.offset);
        EXPECT_EQ(p.getWidth(), row.width);
        EXPECT_EQ(p.getValueType(), row.type);
        EXPECT_EQ(p.getRange(), row.range);
        EXPECT_EQ(p.isHighResolution(), row.fine);
        EXPECT_EQ(p.getMidiAssignment(), row.midi);
        EXPECT_EQ(p.getMidiIndex(), row.midiIndex);
        EXPECT_EQ(p.getLqId(), row.lqId);
        EXPECT_EQ(targetsOf(p), row.targets);
        EXPECT_EQ(p.getName(), row.name);
        EXPECT_EQ(p.getShortName(), row.shortName);
        EXPECT_EQ(p.getLabel(), row.label);
        EXPECT_EQ(p.getGroupName(), row.group);
        EXPECT_EQ(p.getGroupLabel(), row.groupLabel);
    }
}

TEST(SolvenarFxParameterTable, UpperCaseTextsAndLfoTargetFollowTheirFields)
{
    const Parameter& filterPan = getParameter(79);
    EXPECT_EQ(filterPan.getNameUpper(), "FILTER PAN");
    EXPECT_EQ(filterPan.getLabelUpper(), "FRQPAN");
    EXPECT_EQ(filterPan.getGroupNameUpper(), "FILTER");
    EXPECT_TRUE(getParameter(27).isLfoTarget()); // LFO 1's wave: LFO 2 and 3 may target it
    EXPECT_FALSE(getParameter(47).isLfoTarget()); // LFO 3's: the control inputs only
}

TEST(SolvenarFxParameterTable, AnIndexOutsideTheTableGivesTheErrorRow)
{
    for (int index : {-1, 189, 100000})
    {
        EXPECT_EQ(getParameter(index).getIndex(), 0) << index;
        EXPECT_EQ(getParameter(index).valueToText(1, 16), "ERR");
    }
}

TEST(SolvenarFxParameterTable, ProtocolNumbersMapBackToTheirEntries)
{
    std::set<int> assigned;
    for (const auto& entry : parameterTable())
    {
        if (entry.getLqId() != 0)
        {
            EXPECT_TRUE(assigned.insert(entry.getLqId()).second) << entry.getIndex();
        }
    }
    EXPECT_EQ(assigned.size(), 169u);
    const std::pair<int, int> cases[] = {{300, 84}, {0, 0}, {10, 5}, {220, 130}, {384, 129}, {99, 56}, {19, 0}};
    for (const auto& [lqId, index] : cases)
        EXPECT_EQ(getLogicalParamIdFromLqId(lqId), index) << lqId;
}

TEST(SolvenarFxParameterTable, AProtocolNumberOutsideTheNumberingIsReported)
{
    for (int lqId : {385, -1})
    {
        foundation::ScopedReportCapture capture;
        EXPECT_EQ(getLogicalParamIdFromLqId(lqId), 0);
        EXPECT_EQ(capture.text(), "getLogicalParamIdFromLqId(): invalid param!\n");
    }
}

TEST(SolvenarFxParameterTable, PresetWordsMapToTheirEntriesAndTheChainHasNone)
{
    EXPECT_EQ(presetWordToParameterMap().size(), 118u);
    const std::pair<int, int> cases[] = {{-1, 0}, {0, 11}, {1, 57}, {113, 14}, {127, 129}, {33, 27}, {53, 47}, {66, 25}};
    for (const auto& [word, index] : cases)
        EXPECT_EQ(presetWordToParameter(word), index) << word;
    for (int word = 116; word <= 126; ++word)
        EXPECT_THROW(presetWordToParameter(word), std::out_of_range) << word;
}

TEST(SolvenarFxParameterTable, TheParameterMapsAreBuiltOnce)
{
    buildParameterMaps();
    EXPECT_EQ(parameterOfPresetIndex(18), 17);
    EXPECT_EQ(parameterOfPresetIndex(116), 0);
    EXPECT_EQ(parameterOfPresetIndex(128), 0);
    foundation::ScopedReportCapture capture;
    buildParameterMaps();
    EXPECT_EQ(capture.text(), "Parameter maps already built. Check for redundant call to buildParameterMaps().\n");
    EXPECT_EQ(parameterOfPresetIndex(127), 129);
}
} // namespace
} // namespace linqora::solvenarfx::Solvenar
