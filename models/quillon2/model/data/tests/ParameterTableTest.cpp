#include "models/quillon2/model/data/ParameterTable.h"

#include "models/quillon2/model/data/ValueFormatters.h"
#include "foundation/ReportPrint.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstring>
#include <map>
#include <ostream>
#include <set>
#include <string>
#include <vector>

namespace linqora::quillon2
{
namespace
{
const std::string kInvalidLqId = "getLogicalParamIdFromLqId(): invalid param!";

struct ChosenRow
{
    int row;
    std::int32_t group;
    std::int32_t blockIndex;
    std::int32_t minValue;
    std::int32_t maxValue;
    std::int32_t defaultValue;
    std::int32_t highResolution;
    std::int32_t lqId;
    std::int32_t modulationMask;
    ValueFormatter valueToText;
    const char* section;
    const char* longName;
    const char* shortName;
    const char* helpText;
};

// Rows with something of their own in some column: the fall-back row and the
// last, a track value with help, the empty destination, negative and 16128
// minimums, the first Lq id out of order, Pan over Balance, the three LFO
// destination selectors, a MIDI-only multiplier, help with quotes and a
// double blank, a dual-mono row, a row with no section, the crossfades with
// the high Lq ids, the machine rows with odd maximums and no mask, the trig
// rows without Lq id.
const ChosenRow kChosenRows[] = {
    {0, -1, -1, 0, 0, 0, 0, 0, 0, formatFixedPoint8_8, "", "Error", "ERR", ""},
    {10, -1, -1, 0, 32512, 25600, 0, 10, 0, formatValue, "", "Track Level", "LEV", "Change the volume of the track."},
    {19, 32, 0, 0, 32512, 0, 0, 19, 7680, formatFixedPoint8_8, "", "None", "---", ""},
    {23, 31, 3, -5888, 5888, 0, 0, 23, 0, formatBipolarFixed, "", "Micro Timing", "uTM", ""},
    {35, 16, 63, 16128, 16384, 16128, 0, 35, 0, formatPortamentoEnabled, "Portamento", "Portamento Enabled", "PORT",
     "Portamento turns the portamento on/off."},
    {59, 11, 35, 0, 512, 0, 0, 59, 7680, formatFilterType, "Filter", "Filter Type", "TYPE",
     "Filter Type lets you select between a Lowpass or Highpass filter, both a  2-pole, 12 dB/octave slope."},
    {60, 15, 47, 0, 256, 0, 0, 250, 7680, formatFilterRouting, "Filter", "BW Routing", "BW.RT", ""},
    {71, 13, 58, 0, 32512, 16384, 0, 70, 7680, formatPan, "Amp", "Pan", "PAN",
     "Positions the sound in the stereo field."},
    {75, 28, 1, 0, 32766, 28672, 1, 74, 3584, formatBipolarFixed, "LFO1", "Speed", "SPD",
     "Sets the speed of the LFO. The control is bipolar: LFO shape can be played backwards by using negative values."},
    {78, 28, 4, 0, 32512, 0, 0, 77, 262144, formatValue, "LFO1", "Destination", "DEST", "Selects LFO destination."},
    {84, 28, 2, 0, 2816, 256, 0, 83, 3584, formatMultiplier, "LFO1", "Multiplier", "MULT", ""},
    {88, 29, 12, 0, 32512, 0, 0, 87, 131072, formatValue, "LFO2", "Destination", "DEST", "Selects LFO destination."},
    {96, 30, 18, 0, 5888, 768, 0, 95, 512, formatLargeMultiplier, "LFO3", "Multiplier", "MULT",
     "Sets LFO sync mode, and multiplies the Speed parameter by an integer factor. Prefix (x) syncs the LFO to the "
     "tempo, while (.) lets the LFO run free."},
    {98, 30, 20, 0, 32512, 0, 0, 97, 65536, formatValue, "LFO3", "Destination", "DEST", "Selects LFO destination."},
    {114, 20, 33, 0, 256, 0, 0, 113, 7680, formatOnOff, "Delay", "Pingpong", "X",
     "Sets the delay signal to alternate, \"ping pong\", across the stereo field."},
    {124, 19, 42, 0, 32512, 7936, 1, 123, 7680, formatReverbDecay, "Reverb", "Decay Time", "DEC",
     "Sets the decay time of the reverberated signal."},
    {156, 22, 65, 0, 4864, 0, 0, 155, 0, formatSidechainSourceDualMono, "Master", "Sidechain Src", "SCS",
     "Set the sidechain source."},
    {163, 25, 29, 0, 16384, 8192, 1, 162, 7680, formatPitchBend, "Src", "Pitch Bend", "PB", ""},
    {199, 27, 64, 256, 30464, 21760, 0, 198, 0, formatValue, "", "CC16 Select", "SEL16", ""},
    {204, 0, 27, 0, 32512, 0, 0, 279, 0, formatValue, "Sample", "Crossfade", "CFADE", ""},
    {208, 0, 33, 0, 30722, 0, 1, 206, 7680, formatLoopPosition, "Sample", "Loop Pos", "LOOP",
     "Sets the loop point for the playback of the sample, the point to which the playback continues when it "
     "reaches end."},
    {215, 1, 31, 0, 512, 256, 0, 213, 7680, formatSegmentSize, "Werp", "Segment Size", "SEG",
     "Segment Size determines the rate at which the loop is cut into smaller segments. The smaller the value, the "
     "smaller the segments."},
    {230, 3, 25, 1024, 31744, 16384, 1, 228, 0, formatBipolarFixed, "Repitch", "Tune", "TUNE", ""},
    {250, 6, 27, 0, 32512, 0, 0, 284, 0, formatValue, "MSlice", "Crossfade", "CFADE", ""},
    {258, 17, 67, 0, 32512, 0, 0, 247, 7680, formatValue, "FX", "Overdrive", "OVER",
     " Overdrive sets the gain amount into the digital overdrive."},
    {267, 31, 20, 0, 65280, 32512, 0, 0, 0, formatRotation, "Euclidean", "Rotation Gen 1", "RO1", ""},
    {271, 31, 24, 512, 32768, 4096, 0, 0, 0, formatValue, "Euclidean", "Track Length", "LEN", ""},
    {274, 12, 35, 0, 32512, 32512, 0, 262, 7680, formatValue, "Filter", "Lowpass Filter", "LPF",
     "Low Pass Filter sets the cutoff frequency of the low pass filter that is implemented in the feedback signal."},
};

// Names the case by its row in test output instead of its bytes.
void PrintTo(const ChosenRow& row, std::ostream* out)
{
    *out << "row " << row.row;
}

class Quillon2ParameterTableRows : public ::testing::TestWithParam<ChosenRow>
{
};

TEST_P(Quillon2ParameterTableRows, RowHasItsValueInEveryColumn)
{
    const auto& expected = GetParam();
    const auto& row = parameterDescriptions()[static_cast<std::size_t>(expected.row)];
    EXPECT_EQ(row.group, expected.group);
    EXPECT_EQ(row.blockIndex, expected.blockIndex);
    EXPECT_EQ(row.minValue, expected.minValue);
    EXPECT_EQ(row.maxValue, expected.maxValue);
    EXPECT_EQ(row.defaultValue, expected.defaultValue);
    EXPECT_EQ(row.highResolution, expected.highResolution);
    EXPECT_EQ(row.midiCcMsb, -1);
    EXPECT_EQ(row.midiCcLsb, -1);
    EXPECT_EQ(row.nrpn, -1);
    EXPECT_EQ(row.lqId, expected.lqId);
    EXPECT_EQ(row.modulationMask, expected.modulationMask);
    EXPECT_EQ(row.valueToText, expected.valueToText);
    EXPECT_STREQ(row.section, expected.section);
    EXPECT_STREQ(row.longName, expected.longName);
    EXPECT_STREQ(row.shortName, expected.shortName);
    EXPECT_STREQ(row.helpText, expected.helpText);
    EXPECT_EQ(&getParameterDescription(expected.row), &row);
}

INSTANTIATE_TEST_SUITE_P(Chosen, Quillon2ParameterTableRows, ::testing::ValuesIn(kChosenRows),
                         [](const auto& info) { return "Row" + std::to_string(info.param.row); });

// The rows of each page, as the unit's page list gives them.
const std::map<int, std::vector<std::pair<int, int>>> kPageRows{
    {-1, {{0, 18}}},
    {0, {{200, 209}}},
    {1, {{210, 218}}},
    {2, {{219, 227}}},
    {3, {{228, 236}}},
    {4, {{237, 245}}},
    {6, {{246, 254}}},
    {7, {{36, 38}}},
    {8, {{39, 40}}},
    {9, {{41, 43}}},
    {10, {{54, 56}}},
    {11, {{57, 59}}},
    {12, {{272, 274}}},
    {13, {{61, 66}, {70, 74}}},
    {15, {{44, 53}, {60, 60}}},
    {16, {{34, 35}}},
    {17, {{67, 69}, {255, 259}}},
    {18, {{105, 112}}},
    {19, {{123, 131}}},
    {20, {{113, 122}}},
    {21, {{149, 149}, {159, 159}}},
    {22, {{150, 158}}},
    {23, {{132, 148}}},
    {24, {{28, 31}}},
    {25, {{160, 167}}},
    {26, {{168, 183}}},
    {27, {{184, 199}}},
    {28, {{75, 84}}},
    {29, {{85, 94}}},
    {30, {{95, 104}}},
    {31, {{20, 27}, {32, 33}, {260, 271}}},
    {32, {{19, 19}}},
};

// The section texts each page's rows may carry.
const std::map<int, std::set<std::string>> kPageSections{
    {-1, {""}},
    {0, {"Slot", "Bank", "Sample"}},
    {1, {"Slot", "Bank", "Werp"}},
    {2, {"Slot", "Bank", "Stretch"}},
    {3, {"Slot", "Bank", "Repitch"}},
    {4, {"Slot", "Bank", "Slice"}},
    {6, {"Slot", "Bank", "MSlice"}},
    {7, {"Filter"}},
    {8, {"Filter"}},
    {9, {"Filter"}},
    {10, {"Filter"}},
    {11, {"Filter"}},
    {12, {"Filter"}},
    {13, {"Amp"}},
    {15, {"Filter"}},
    {16, {"Portamento"}},
    {17, {"FX"}},
    {18, {"Chorus"}},
    {19, {"Reverb"}},
    {20, {"Delay"}},
    {21, {"Master"}},
    {22, {"Master"}},
    {23, {"Ext-in"}},
    {24, {""}},
    {25, {"Src"}},
    {26, {"CC"}},
    {27, {""}},
    {28, {"LFO1"}},
    {29, {"LFO2"}},
    {30, {"LFO3"}},
    {31, {"", "Retrig", "Euclidean"}},
    {32, {""}},
};

TEST(Quillon2ParameterTable, EveryRowSitsOnItsPageWithThatPagesSectionAndBlock)
{
    std::map<int, int> pageOfRow;
    for (const auto& [page, ranges] : kPageRows)
        for (const auto& [first, last] : ranges)
            for (int r = first; r <= last; ++r)
                EXPECT_TRUE(pageOfRow.emplace(r, page).second) << r;
    ASSERT_EQ(pageOfRow.size(), static_cast<std::size_t>(kParameterCount));

    for (int r = 0; r < kParameterCount; ++r)
    {
        const auto& row = parameterDescriptions()[static_cast<std::size_t>(r)];
        EXPECT_EQ(row.group, pageOfRow.at(r)) << r;
        EXPECT_EQ(kPageSections.at(row.group).count(row.section), 1u) << r << " " << row.section;
        if (row.group == kPageTrack)
            EXPECT_EQ(row.blockIndex, -1) << r;
        else
        {
            EXPECT_GE(row.blockIndex, 0) << r;
            EXPECT_LE(row.blockIndex, 70) << r;
        }
        // The machine pages overlay block indexes 25..34, the filter pages 35..37.
        if (row.group >= kPageSampleMachine && row.group <= kPageManualSliceMachine)
        {
            EXPECT_GE(row.blockIndex, 25) << r;
            EXPECT_LE(row.blockIndex, 34) << r;
        }
        if (row.group >= kPageFirstFilter && row.group <= kPageLastFilter)
        {
            EXPECT_GE(row.blockIndex, 35) << r;
            EXPECT_LE(row.blockIndex, 37) << r;
        }
    }
}

TEST(Quillon2ParameterTable, EveryRowIsWholeAndConsistent)
{
    const std::set<std::int32_t> masks{0, 512, 1536, 3584, 7680, 65536, 131072, 262144};
    foundation::ScopedReportCapture capture;
    for (int r = 0; r < kParameterCount; ++r)
    {
        const auto& row = parameterDescriptions()[static_cast<std::size_t>(r)];
        ASSERT_NE(row.longName, nullptr) << r;
        ASSERT_NE(row.section, nullptr) << r;
        ASSERT_NE(row.shortName, nullptr) << r;
        ASSERT_NE(row.helpText, nullptr) << r;
        EXPECT_NE(row.valueToText, nullptr) << r;
        EXPECT_GT(std::strlen(row.longName), 0u) << r;
        EXPECT_GT(std::strlen(row.shortName), 0u) << r;
        EXPECT_LE(std::strlen(row.shortName), 5u) << r;
        EXPECT_LE(row.minValue, row.defaultValue) << r;
        EXPECT_LE(row.defaultValue, row.maxValue) << r;
        EXPECT_TRUE(row.highResolution == 0 || row.highResolution == 1) << r;
        EXPECT_EQ(masks.count(row.modulationMask), 1u) << r << " " << row.modulationMask;
        // The range check finds nothing, and the range is the row's.
        EXPECT_EQ(getLogicalParamRange(r), (LogicalParamRange{row.minValue, row.maxValue, row.defaultValue})) << r;
    }
    EXPECT_EQ(capture.text(), "");
}

TEST(Quillon2ParameterTable, OnlyRegisteredRowsCarryHelp)
{
    // The rows no data object registers are used only by their numbers.
    const std::vector<std::pair<int, int>> unregistered{{0, 6},     {11, 14},   {17, 18},   {20, 33},
                                                        {84, 84},   {94, 94},   {104, 104}, {160, 199},
                                                        {204, 204}, {250, 250}, {260, 271}};
    for (const auto& [first, last] : unregistered)
        for (int r = first; r <= last; ++r)
            EXPECT_STREQ(getParameterDescription(r).helpText, "") << r;
    // Registered rows without help keep the empty text too: an engaged, empty help.
    EXPECT_STREQ(getParameterDescription(60).helpText, "");
    EXPECT_STREQ(getParameterDescription(122).helpText, "");
    EXPECT_GT(std::strlen(getParameterDescription(7).helpText), 0u);
}

TEST(Quillon2ParameterTable, IdsOutsideTheTableGiveRowZero)
{
    for (int id : {275, 300, -1, INT_MIN, INT_MAX})
    {
        EXPECT_EQ(&getParameterDescription(id), &parameterDescriptions()[0]) << id;
        EXPECT_EQ(getLogicalParamRange(id), (LogicalParamRange{0, 0, 0})) << id;
    }
    EXPECT_EQ(getLogicalParamRange(35), (LogicalParamRange{16128, 16384, 16128}));
    EXPECT_EQ(getLogicalParamRange(274), (LogicalParamRange{0, 32512, 32512}));
}

struct RangeCheckCase
{
    std::int32_t minValue;
    std::int32_t maxValue;
    std::int32_t defaultValue;
    std::int32_t highResolution;
    const char* printed;
};

// Each of the three values alone with a low byte, a negative one, and the
// same values on a high-resolution row.
const RangeCheckCase kRangeCheckCases[] = {
    {1, 32512, 256, 0, "421351325122560"},
    {0, 32511, 0, 0, "4213503251100"},
    {0, 512, 300, 0, "4213505123000"}, // 300 has the low byte 44
    {-5889, 0, 0, 0, "42135-5889000"},
    {-5888, 5888, 0, 0, ""},
    {1, 32511, 300, 1, ""},
};

TEST(Quillon2ParameterTable, RangeCheckPrintsARowWithFineValuesButNoHighResolution)
{
    for (const auto& c : kRangeCheckCases)
    {
        auto description = getParameterDescription(36);
        description.group = 13;
        description.blockIndex = 5;
        description.minValue = c.minValue;
        description.maxValue = c.maxValue;
        description.defaultValue = c.defaultValue;
        description.highResolution = c.highResolution;
        foundation::ScopedReportCapture capture;
        EXPECT_EQ(checkedRange(42, description), (LogicalParamRange{c.minValue, c.maxValue, c.defaultValue}));
        EXPECT_EQ(capture.text(), c.printed) << c.minValue << " " << c.maxValue << " " << c.defaultValue;
    }
}

struct LqCase
{
    int lqId;
    int row;
    bool reported;
};

const LqCase kLqCases[] = {
    {0, 0, false},     {59, 59, false},   {60, 61, false},   {158, 159, false}, {203, 205, false},  {244, 255, false},
    {248, 0, false},   {250, 60, false},  {251, 259, false}, {260, 272, false}, {263, 0, false},    {270, 246, false},
    {279, 204, false}, {284, 250, false}, {285, 0, true},    {-1, 0, true},     {INT_MIN, 0, true}, {INT_MAX, 0, true},
};

TEST(Quillon2ParameterTable, LqIdsGiveTheirRowsAndTheOutsideIsReported)
{
    for (const auto& c : kLqCases)
    {
        foundation::ScopedReportCapture capture;
        EXPECT_EQ(getLogicalParamIdFromLqId(c.lqId), c.row) << c.lqId;
        if (c.reported)
            EXPECT_EQ(capture.lines(), std::vector<std::string>{kInvalidLqId}) << c.lqId;
        else
            EXPECT_EQ(capture.text(), "") << c.lqId;
    }
}

TEST(Quillon2ParameterTable, LqIdTableAndRowsAgreeBothWays)
{
    // Every Lq id's row carries it, every row with an Lq id is found by it,
    // and no two rows share one; the trig rows 260..271 carry 0 and are not.
    std::map<int, int> rowOfLqId;
    for (int r = 1; r < kParameterCount; ++r)
    {
        const int lqId = parameterDescriptions()[static_cast<std::size_t>(r)].lqId;
        if (lqId == 0)
        {
            EXPECT_TRUE(r >= 260 && r <= 271) << r;
            continue;
        }
        EXPECT_TRUE(rowOfLqId.emplace(lqId, r).second) << "Lq id " << lqId << " twice";
        EXPECT_EQ(getLogicalParamIdFromLqId(lqId), r) << lqId;
    }
    for (int q = 1; q < kLqIdCount; ++q)
    {
        const auto found = rowOfLqId.find(q);
        EXPECT_EQ(getLogicalParamIdFromLqId(q), found == rowOfLqId.end() ? 0 : found->second) << q;
    }
}

struct TrackKindCase
{
    int id;
    bool audio;
    bool midi;
};

const TrackKindCase kTrackKindCases[] = {
    {19, true, true},                                           // the empty destination
    {20, true, false},                                          // trig note
    {26, true, false},                                          // filter trig
    {28, false, true},                                          // MIDI note
    {31, false, true},   {36, true, true},                      // a filter page
    {44, true, false},                                          // filter envelope
    {61, true, false},                                          // amp
    {67, true, true},                                           // a sound's send
    {76, true, false},                                          // the 24-step multipliers
    {86, true, false},   {96, true, false},  {84, false, true}, // the 12-step multipliers
    {94, false, true},   {104, false, true}, {105, true, true}, // chorus
    {113, false, false},                                        // delay
    {123, false, false},                                        // reverb
    {133, false, false},                                        // external input
    {150, true, true},                                          // compressor
    {160, false, true},                                         // MIDI source
    {184, false, true},                                         // MIDI CC select
    {202, true, true},                                          // a machine
    {300, true, true},                                          // row 0
    {-5, true, true},
};

TEST(Quillon2ParameterTable, AudioAndMidiTrackRowsByPageAndByNumber)
{
    for (const auto& c : kTrackKindCases)
    {
        EXPECT_EQ(isAudioTrackParam(c.id), c.audio) << c.id;
        EXPECT_EQ(isMidiTrackParam(c.id), c.midi) << c.id;
    }
}
} // namespace
} // namespace linqora::quillon2
