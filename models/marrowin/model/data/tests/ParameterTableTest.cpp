#include "models/marrowin/model/data/ParameterTable.h"

#include "models/marrowin/model/data/tests/ParameterTableChecks.h"

#include <gtest/gtest.h>

#include <set>

namespace linqora::marrowin
{
namespace
{
using marrowin::testing::textOf;

TEST(MarrowinParameterTable, ChosenRowsInEveryColumn)
{
    // The columns as the unit's documentation gives them; the formatter is
    // checked through the text it gives the row's default.
    const marrowin::testing::ExpectedRow rows[] = {
        {9, {-1, -1, 0, 0x7F00, 0x6400, 0, 95, -1, 228, 10, 0, "Track Level", "", "LEV", nullptr, ""}, "100"},
        {8, {-1, -1, 0, 0x100, 0, 0, -1, -1, 232, 16, 0, "Pattern Mute", "", "ERR", nullptr, ""}, "0.00"},
        {27,
         {2, 55, 0, 0x7F00, 0x7F00, 1, 23, 55, 148, 60, 0xE00, "Frequency", "Filter", "FREQ", nullptr,
          "Sets the cutoff frequency of the multimode filter."},
         "127.00"},
        {44, {1, 72, 0, 0x7F00, 0x6E00, 1, 7, 39, 166, 78, 0xE00, "Volume", "Amp", "VOL", nullptr, ""}, "110.00"},
        {74, {5, 24, 0, 0x7F00, 0x1700, 1, 15, 47, 266, 90, 0, "Delay Time", "Delay", "TIME", nullptr, ""}, "1/8."},
        {111,
         {0, 21, 0x2500, 0x5900, 0x3F00, 1, 17, 49, 204, 161, 0xE00, "Harmonics", "SYN", "HARM", nullptr,
          "Harmonic content."},
         "0.00"},
        {110, {0, 20, 0, 0x2D0, 0x78, 1, 16, 48, 203, 160, 0xE00, "Ratio B", "SYN", "RTOB", nullptr,
               "Ratio of B signal."}, "1.00/1.00"},
        {52, {13, 4, 0, 0x7F00, 0, 0, 110, -1, 179, 83, 0x20000, "Destination", "LFO1", "DEST", nullptr, ""}, "0"},
        {133, {0, 25, 0, 0x400, 0x100, 0, 89, -1, 222, 165, 0, "Phase Reset", "SYN", "PHRT", nullptr, ""}, "ALL"},
    };
    marrowin::testing::expectColumns(parameterTable(), rows);
}

TEST(MarrowinParameterTable, RowsKeepTheirRules)
{
    std::set<int> lqIds;
    for (int row = 0; row < kParameterCount; ++row)
    {
        SCOPED_TRACE(row);
        const auto& descriptor = getParameterDescriptor(row);
        marrowin::testing::expectCommonRowRules(descriptor, kLqIdCount, lqIds);
        // A row in an array has a slot in it; the others have none.
        if (descriptor.page == kPageTrack)
            EXPECT_EQ(descriptor.slot, -1);
        else
            EXPECT_TRUE(descriptor.slot >= 0 && descriptor.slot < kSlotCount);
        // The longest text of any value in the row's range fits the panels'
        // nine characters.
        for (int value = descriptor.minValue; value <= descriptor.maxValue; value += 0x80)
            EXPECT_LE(textOf(descriptor, value).size(), 9U) << value;
    }
}

TEST(MarrowinParameterTable, RangesOfCoarseRowsHoldWholeStepsOnly)
{
    marrowin::testing::expectWholeStepRanges(getParameterValueRange, kParameterCount);
    EXPECT_EQ(getParameterValueRange(25), (ParameterValueRange{0x3F00, 0x4000, 0x3F00}));
}

TEST(MarrowinParameterTable, ProtocolNumbersLeadBackToTheirRows)
{
    const marrowin::testing::LookUp cases[] = {
        {10, 9, false},   // "Track Level"
        {18, 0, false},   // a number no row carries
        {0, 0, false},    // row 0's own
        {161, 111, false}, // "Harmonics"
        {274, 106, false}, // the last number, "Dual Mono"
        {275, 0, true},
        {-1, 0, true},
    };
    marrowin::testing::expectLookUps(getLogicalParamIdFromLqId, getParameterDescriptor, kParameterCount, cases);
}
} // namespace
} // namespace linqora::marrowin
