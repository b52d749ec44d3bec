/*
 * Holds the parameter table to known values and to rules, then uses it as the reference for the
 * two lookups built on it. Chosen rows are compared field by field with literals, while a sweep
 * over the whole table checks ranges and numbering. The row lookup is checked by address and the
 * object id lookup by row number. Both give row 0 when nothing fits, so captured report text is
 * what tells a silent fallback from a reported one.
 */
#include "models/quillon/model/data/ParameterTable.h"

#include "foundation/ReportPrint.h"
#include "foundation/testing/LogCapture.h"

#include <gtest/gtest.h>

#include <string>

namespace linqora::quillon
{
namespace
{
struct ChosenRow
{
    int row;
    std::int32_t kind;
    std::int32_t deviceNumber;
    std::string name;
    std::string group;
    std::string shortName;
    std::int32_t minimum;
    std::int32_t maximum;
    std::int32_t defaultValue;
    std::int32_t fine;
    int controlChange;
    int secondControlChange;
    std::int32_t nrpn;
    std::int32_t objectId;
    std::int32_t flags;
};

// The rows as the unit documents them: the first and last, the last track row,
// the "none" row, both multipliers of LFO 1, an input row sharing its device
// number, the warp's segment size and the repitch tune without a flag word.
const ChosenRow kChosenRows[] = {
    {0, -1, -1, "Error", "", "ERR", 0, 0, 0, 0, -1, -1, -1, 0, 0x0},
    {16, -1, -1, "Global Mix Mode", "", "GLB", 0, 7936, 0, 0, -1, -1, -1, 17, 0x0},
    {17, 18, 0, "None", "", "---", 0, 32512, 0, 0, -1, -1, -1, 35, 0xE00},
    {53, 15, 2, "Multiplier", "LFO1", "MULT", 0, 5888, 1024, 0, 103, -1, 161, 81, 0x600},
    {60, 15, 2, "Multiplier", "LFO1", "MULT", 0, 2816, 768, 0, 103, -1, 161, 88, 0x600},
    {99, 10, 43, "Input L Volume", "Master", "IN L", 0, 32512, 0, 1, 102, -1, 286, 170, 0x0},
    {120, 1, 21, "Segment Size", "Werp", "SEG", 0, 512, 256, 1, 20, -1, 132, 187, 0xE00},
    {124, 2, 17, "Tune", "Repitch", "TUNE", 1024, 22528, 16384, 1, 16, -1, 128, 191, 0x0},
    {163, 14, 40, "CC8 Select", "", "SEL8", 256, 30464, 19712, 0, -1, -1, -1, 147, 0x0},
};

// Has no state of its own; it only ties the parameter type to the suite name.
class QuillonParameterTableRows : public ::testing::TestWithParam<ChosenRow>
{
};

TEST_P(QuillonParameterTableRows, RowIsAsDocumented)
{
    const auto& expected = GetParam();
    // The row is used as an index without a range check, so a row listed above must exist in the
    // table.
    const auto& entry = parameterTable()[static_cast<std::size_t>(expected.row)];
    EXPECT_EQ(entry.kind, expected.kind);
    EXPECT_EQ(entry.deviceNumber, expected.deviceNumber);
    EXPECT_EQ(std::string(entry.name), expected.name);
    EXPECT_EQ(std::string(entry.group), expected.group);
    EXPECT_EQ(std::string(entry.shortName), expected.shortName);
    EXPECT_EQ(entry.minimum, expected.minimum);
    EXPECT_EQ(entry.maximum, expected.maximum);
    EXPECT_EQ(entry.defaultValue, expected.defaultValue);
    EXPECT_EQ(entry.fine, expected.fine);
    EXPECT_EQ(entry.controlChange, expected.controlChange);
    EXPECT_EQ(entry.secondControlChange, expected.secondControlChange);
    EXPECT_EQ(entry.nrpn, expected.nrpn);
    EXPECT_EQ(entry.objectId, expected.objectId);
    EXPECT_EQ(entry.flags, expected.flags);
}

// The suffix comes from the row number, giving names such as Row53. GoogleTest wants unique names,
// so a row may be listed only once.
INSTANTIATE_TEST_SUITE_P(Chosen, QuillonParameterTableRows, ::testing::ValuesIn(kChosenRows),
                         [](const auto& info) { return "Row" + std::to_string(info.param.row); });

TEST(QuillonParameterTable, EveryRowKeepsTheTablesInvariants)
{
    const auto table = parameterTable();
    for (int r = 0; r < kParameterTableSize; ++r)
    {
        const auto& entry = table[static_cast<std::size_t>(r)];
        // Adds the row number to any failure below, which would otherwise not tell which row broke
        // the rule.
        SCOPED_TRACE(r);
        EXPECT_GE(entry.deviceNumber, -1);
        EXPECT_LT(entry.deviceNumber, 53);
        EXPECT_GE(entry.objectId, 0);
        EXPECT_LT(entry.objectId, kObjectIdCount);
        // Together with the next check this also proves minimum <= maximum. Row 124 passes with
        // 1024 <= 16384 <= 22528, and row 0 with three zeros, as equality is allowed.
        EXPECT_LE(entry.minimum, entry.defaultValue);
        EXPECT_LE(entry.defaultValue, entry.maximum);
        EXPECT_NE(entry.kind, 5);
        EXPECT_TRUE(entry.fine == 0 || entry.fine == 1);
        // The machines' CC and NRPN follow their device number.
        if (entry.kind >= kKindSamplePlayer && entry.kind <= kKindSlice)
        {
            // Row 120 shows the pattern: device 21 has CC 20 and NRPN 132. The kind test around
            // this is needed because other rows do not follow it, such as row 53 with device 2, CC
            // 103 and NRPN 161.
            EXPECT_EQ(entry.controlChange, entry.deviceNumber - 1);
            EXPECT_EQ(entry.nrpn, entry.deviceNumber + 111);
        }
        // Only the track-level rows are outside every record.
        EXPECT_EQ(entry.kind == kKindTrack, r <= 16);
    }
}

TEST(QuillonParameterTable, RangeLookupFallsBackToRowZeroAndNoRowFailsTheSelfCheck)
{
    // Created before the first lookup, so the empty text checked below covers the valid rows and
    // both fallbacks: -1 and 164 give row 0 without a report.
    foundation::ScopedReportCapture capture;
    for (int r = 0; r < kParameterTableSize; ++r)
        EXPECT_EQ(&getParamMapEntry(r), &parameterTable()[static_cast<std::size_t>(r)]);
    EXPECT_EQ(&getParamMapEntry(-1), &parameterTable()[0]);
    EXPECT_EQ(&getParamMapEntry(164), &parameterTable()[0]);
    EXPECT_EQ(capture.text(), "");

    const auto& tune = getParamMapEntry(108);
    EXPECT_EQ(tune.minimum, 1024);
    EXPECT_EQ(tune.maximum, 22528);
    EXPECT_EQ(tune.defaultValue, 16384);
}

// A result of 0 has two meanings: row 0 itself, or an id within the range that no row carries.
// Neither case is reported.
TEST(QuillonParameterTable, ObjectIdsResolveToTheFirstRowThatCarriesThem)
{
    struct Case
    {
        int objectId;
        int row;
    };
    const Case cases[] = {
        {0, 0},     // rows 0 and 31 both carry 0
        {35, 17},   {60, 30},  {61, 32}, {81, 53},  {88, 60},  {170, 99}, {187, 120}, {191, 124},
        {206, 139}, {147, 163},
        {7, 0},     // no row carries these
        {18, 0},    {108, 0},
    };
    foundation::ScopedReportCapture capture;
    for (const auto& c : cases)
        EXPECT_EQ(getLogicalParamIdFromObId(c.objectId), c.row) << c.objectId;
    EXPECT_EQ(capture.text(), "");

    // The second check is the one that catches a wrong fallback. If id 35 of row 17 gave 0, then 0
    // <= 17 would still hold, but row 0 carries id 0 and not 35.
    for (int r = 1; r < kParameterTableSize; ++r)
    {
        const int id = parameterTable()[static_cast<std::size_t>(r)].objectId;
        const int found = getLogicalParamIdFromObId(id);
        EXPECT_LE(found, r);
        EXPECT_EQ(parameterTable()[static_cast<std::size_t>(found)].objectId, id) << r;
    }
}

// Id 206 still resolves in the test above, so 207 is the first value past the upper end. The
// result is 0 as for an unused id, and only the message sets the two apart.
TEST(QuillonParameterTable, ObjectIdOutsideTheTableIsReportedAndGivesZero)
{
    for (const int id : {207, -1})
    {
        // Both captures are created anew for each id, so the exact text and the count of one hold
        // per call.
        foundation::ScopedReportCapture capture;
        foundation::testing::LogCapture log;
        EXPECT_EQ(getLogicalParamIdFromObId(id), 0);
        EXPECT_EQ(capture.text(), "getLogicalParamIdFromObId(): invalid param!\n");
        EXPECT_EQ(log.count("warning getLogicalParamIdFromObId(): invalid param!"), 1);
    }
}
} // namespace
} // namespace linqora::quillon
