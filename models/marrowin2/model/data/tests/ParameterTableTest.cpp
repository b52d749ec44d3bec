#include "models/marrowin2/model/data/ParameterTable.h"

#include "models/marrowin/model/data/tests/ParameterTableChecks.h"

#include <gtest/gtest.h>

#include <set>

namespace linqora::marrowin2
{
namespace
{
using marrowin::testing::textOf;

TEST(Marrowin2ParameterTable, ChosenRowsInEveryColumn)
{
    // The columns as the unit's documentation gives them; the formatter is
    // checked through the text it gives the row's default.
    const marrowin::testing::ExpectedRow rows[] = {
        {200, {0, 25, 0, 0x700, 0, 0, 40, -1, 201, 214, 0x1E00, "Algorithm", "SYN", "ALGO", nullptr, ""}, "1"},
        {204, {0, 29, 0x2500, 0x5900, 0x3F00, 1, 44, -1, 205, 218, 0x1E00, "Harmonics", "SYN", "HARM", nullptr, ""},
         "0.00"},
        {263, {2, 25, 0x400, 0x7C00, 0x4000, 1, 40, -1, 201, 316, 0x1E00, "Tune", "SYN", "TUNE", nullptr, ""}, "0.00"},
        {293, {3, 25, 0x400, 0x7C00, 0x4000, 1, 40, -1, 201, 380, 0x1E00, "Tune", "SYN", "TUNE", nullptr, ""}, "0.00"},
        {318, {10, 67, 0, 0x7F00, 0x7F00, 1, 16, -1, 148, 348, 0x1E00, "Frequency", "Filter", "FREQ", nullptr, ""},
         "127.00"},
        {10, {-1, -1, 0, 0x7F00, 0x6400, 0, 95, -1, 238, 10, 0, "Track Level", "", "LEV", nullptr, ""}, "100"},
        {11, {-1, -1, 0, 0, 0, 1, 99, 98, -1, 11, 0, "Error", "", "ERR", nullptr, ""}, "0.00"},
        {20,
         {29, 0, 0, 0x7F00, 0x3C00, 0, 3, -1, 384, 22, 0, "Trig Note", "", "NOTE", nullptr,
          "Trig Note sets the pitch of the note when trigged."},
         "0"},
        {78, {26, 4, 0, 0x7F00, 0, 0, 105, -1, 173, 82, 0x40000, "Destination", "LFO1", "DEST", nullptr, ""}, "0"},
        {273, {2, 35, 0, 0x7F00, 0x200, 1, 48, -1, 209, 326, 0x1E00, "Ratio A", "SYN", "RATIO", nullptr, ""}, "0.500"},
        {297,
         {3, 30, 0, 0x200, 0x200, 0, 44, -1, 205, 384, 0x1E00, "Main Octave", "SYN", "M.OCT", nullptr,
          "Main Octave detunes the main oscillator down one or two octaves but leaves the swarm oscillators pitch "
          "unchanged."},
         "0"},
        // The Quillon II's three-step filter type, not the Marrowin's namesake.
        {59, {9, 66, 0, 0x200, 0, 0, 18, -1, 150, 62, 0x1E00, "Filter Type", "Filter", "TYPE", nullptr, ""}, "LP"},
        {122, {18, 40, 0, 0x100, 0x100, 0, -1, -1, -1, 128, 0x1E00, "Delay FX Routing", "Delay", "DEL", nullptr, ""},
         "Post"},
        {89, {27, 13, 0, 0x600, 0, 0, 115, -1, 182, 93, 0x600, "Waveform", "LFO2", "WAVE", nullptr, ""}, "TRI"},
    };
    marrowin::testing::expectColumns(parameterTable(), rows);
}

// The slots a row's page may use: the machines' 25..64, the filter types'
// 66..68, a step's 26 trig values, the 101 values of the other spaces.
bool slotFitsPage(int page, int slot)
{
    if (page >= kPageFmTone && page <= kPageMidiMachine)
        return slot >= kFirstMachineSlot && slot < kFirstMachineSlot + kMachineSlotCount;
    if (page >= kPageFirstFilter && page <= kPageLastFilter)
        return slot >= kFirstFilterSlot && slot < kFirstFilterSlot + kFilterSlotCount;
    if (page == kPageTrig)
        return slot >= 0 && slot < kTrigSlotCount;
    return slot >= 0 && slot < kSlotCount;
}

TEST(Marrowin2ParameterTable, RowsKeepTheirRules)
{
    std::set<int> lqIds;
    for (int row = 0; row < kParameterCount; ++row)
    {
        SCOPED_TRACE(row);
        const auto& descriptor = getParameterDescriptor(row);
        marrowin::testing::expectCommonRowRules(descriptor, kLqIdCount, lqIds);
        EXPECT_LE(descriptor.nrpn, 398);
        if (descriptor.page == kPageTrack)
            EXPECT_EQ(descriptor.slot, -1);
        else
            EXPECT_TRUE(slotFitsPage(descriptor.page, descriptor.slot)) << "slot " << descriptor.slot;
        // Every value of the row's range has a text.
        for (int value = descriptor.minValue; value <= descriptor.maxValue; value += 0x80)
            EXPECT_FALSE(textOf(descriptor, value).empty()) << value;
    }
    EXPECT_EQ(kLqIdCount - static_cast<int>(lqIds.size()), 67); // the numbers no row carries
}

TEST(Marrowin2ParameterTable, RangesOfCoarseRowsHoldWholeStepsOnly)
{
    marrowin::testing::expectWholeStepRanges(getParameterValueRange, kParameterCount);
    EXPECT_EQ(getParameterValueRange(313), (ParameterValueRange{0, 0xFF00, 0x7F00}));
    EXPECT_EQ(getParameterValueRange(23), (ParameterValueRange{-0x1700, 0x1700, 0}));
}

TEST(Marrowin2ParameterTable, ProtocolNumbersLeadBackToTheirRows)
{
    const marrowin::testing::LookUp cases[] = {
        {214, 200, false}, // "Algorithm" of the FM tone machine
        {0, 0, false},     // row 0's own
        {21, 0, false},    // a number no row carries
        {387, 300, false}, // the last number, "Swarm Waveform"
        {388, 0, true},
        {-1, 0, true},
    };
    marrowin::testing::expectLookUps(getLogicalParamIdFromLqId, getParameterDescriptor, kParameterCount, cases);
}

TEST(Marrowin2ParameterTable, RowsBelongToTheSoundAndMidiSpaces)
{
    struct Membership
    {
        int row;
        bool sound;
        bool midi;
    };
    const Membership cases[] = {
        {76, true, false},  // LFO 1's long multiplier
        {84, false, true},  // and its short one
        {104, false, true},
        {20, true, false},  // the trig note
        {26, true, false},  // the filter trig
        {25, true, true},   // the amp trig
        {62, true, false},  // amp
        {113, false, false}, // delay
        {105, true, true},  // chorus
        {29, false, true},  // a chord note
        {168, false, true}, // a controller value
        {-1, true, true},   // read as row 0
    };
    for (const auto& [row, sound, midi] : cases)
    {
        EXPECT_EQ(isSoundParameterRow(row), sound) << row;
        EXPECT_EQ(isMidiParameterRow(row), midi) << row;
    }
}
} // namespace
} // namespace linqora::marrowin2
