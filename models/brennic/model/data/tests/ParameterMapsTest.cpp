/*
 * Checks the lookups that turn a group and a number into a row of the parameter table, by group
 * index, by controller and by device number. The lookups read maps shared by the whole process, so
 * each lookup test first calls buildQuietly and then works alone or in any order. Literal cases
 * pin chosen rows and the edges, and a sweep over the table covers the rest. The last tests cover
 * repeated and concurrent builds, and filling separate map objects directly.
 */
#include "models/brennic/model/data/ParameterMaps.h"

#include "foundation/ReportPrint.h"

#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

namespace linqora::brennic
{
namespace
{
// A build after the first one reports a line; the capture, alive until the function returns, keeps
// that line out of the test output.
void buildQuietly()
{
    foundation::ScopedReportCapture quiet;
    buildParameterMaps();
}

// The meaning of number depends on the test: a group index, a controller or a device number. A row
// of 0 means nothing was found.
struct LookupCase
{
    const char* what;
    int group;
    int number;
    int row;
};

TEST(BrennicParameterMaps, RowsByGroupIndex)
{
    buildQuietly();
    // Out-of-range input on either side, in group or in number, must give 0 just like a gap inside
    // the range, so callers need only one check.
    const std::vector<LookupCase> cases{
        {"Osc1 coarse tune, not its fine tune", 1, 0, 40},
        {"Osc2 coarse tune, not its fine tune", 1, 1, 53},
        {"sound none", 1, 96, 37},
        {"noise colour", 1, 100, 75},
        {"LFO 2 depth B", 1, 95, 139},
        {"FX external left volume", 7, 0, 145},
        {"FX none", 7, 73, 140},
        {"CV none", 8, 68, 197},
        {"CV channel D source", 8, 19, 223},
        {"performance J", 3, 9, 10},
        {"arpeggiator note 4", 0, 7, 18},
        {"probability", 6, 10, 29},
        {"external CC 10", 5, 9, 275},
        {"a sound word without a parameter", 1, 101, 0},
        {"past the indices", 1, 112, 0},
        {"negative index", 1, -1, 0},
        {"a group past the table's", 9, 0, 0},
        {"negative group", -1, 0, 0},
        {"track values have no index", 4, 0, 0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(getRowByGroupIndex(c.group, c.number), c.row) << c.what;
}

TEST(BrennicParameterMaps, RowsByController)
{
    buildQuietly();
    // Both halves of a controller pair lead to one row: 16 and 48 give row 40. The group matters
    // as much as the number: controller 5 is row 69 in group 1 but row 149 in group 7.
    const std::vector<LookupCase> cases{
        {"Osc1 tune MSB", 1, 16, 40},
        {"Osc1 tune LSB", 1, 48, 40},
        {"filter 1 frequency LSB", 1, 50, 78},
        {"sound slide time", 1, 5, 69},
        {"FX external right pan, the same controller in another group", 7, 5, 149},
        {"CV coarse 1", 8, 12, 198},
        {"FX external left chorus, the same controller in another group", 7, 12, 141},
        {"CV envelope 1 depth A", 8, 20, 233},
        {"sound filter envelope depth A", 1, 20, 107},
        {"track level", 4, 95, 30},
        {"mod wheel MSB", 4, 1, 33},
        {"mod wheel LSB", 4, 33, 33},
        {"performance J", 3, 68, 10},
        {"data entry MSB", 2, 6, 276},
        {"data entry LSB", 2, 38, 276},
        {"NRPN MSB", 2, 99, 277},
        {"NRPN LSB", 2, 98, 277},
        {"all sound off", 2, 120, 278},
        {"poly mode on", 2, 127, 285},
        {"a controller no sound row has", 1, 0, 0},
        {"past the controllers", 1, 128, 0},
        {"negative controller", 2, -1, 0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(getRowByController(c.group, c.number), c.row) << c.what;
}

TEST(BrennicParameterMaps, RowsByDeviceNumber)
{
    buildQuietly();
    // 483 and 484 mark the upper edge, the last number and the first one past it, while 129 is a
    // gap within the range.
    const std::vector<LookupCase> cases{
        {"Osc1 coarse tune, not its fine tune", 1, 128, 40},
        {"Osc2 coarse tune, not its fine tune", 1, 148, 53},
        {"noise level", 1, 142, 77},
        {"track level", 4, 228, 30},
        {"track mute", 4, 229, 31},
        {"FX reverb send level", 7, 325, 176},
        {"CV LFO 2 depth B, the last number", 8, 483, 265},
        {"performance A", 3, 0, 1},
        {"a number no sound row has", 1, 129, 0},
        {"past the numbers", 8, 484, 0},
        {"negative number", 1, -1, 0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(getRowByDeviceNumber(c.group, c.number), c.row) << c.what;
}

TEST(BrennicParameterMaps, EveryRowIsFoundByItsNumbersUnlessAnEarlierRowHasThem)
{
    buildQuietly();
    const auto table = parameterDescriptionTable();
    // Starts at 1 because row 0 is the answer for "not found" and so cannot be looked up.
    for (int row = 1; row < kParameterTableSize; ++row)
    {
        const auto& d = table[static_cast<std::size_t>(row)];
        SCOPED_TRACE("row " + std::to_string(row) + " " + d.name);
        // Rows may share a number, and then the earliest wins, so the found row may come before
        // the current one but never after it. The assertions leave the lambda at once, before the
        // table is indexed with a row that failed them.
        const auto check = [&](int found) {
            ASSERT_GT(found, 0);
            ASSERT_LE(found, row);
            EXPECT_EQ(table[static_cast<std::size_t>(found)].group, d.group);
        };
        // A negative number means the row has none of that sort, so that lookup is skipped.
        if (d.groupIndex >= 0)
        {
            const int found = getRowByGroupIndex(d.group, d.groupIndex);
            check(found);
            EXPECT_EQ(table[static_cast<std::size_t>(found)].groupIndex, d.groupIndex);
        }
        if (d.msbController() >= 0)
            check(getRowByController(d.group, d.msbController()));
        if (d.lsbController() >= 0)
            check(getRowByController(d.group, d.lsbController()));
        if (d.deviceNumber >= 0)
        {
            const int found = getRowByDeviceNumber(d.group, d.deviceNumber);
            check(found);
            EXPECT_EQ(table[static_cast<std::size_t>(found)].deviceNumber, d.deviceNumber);
        }
    }
}

TEST(BrennicParameterMaps, ALaterBuildSaysSoAndChangesNothing)
{
    buildQuietly();
    ASSERT_TRUE(parameterMapsBuilt());
    const int before = getRowByController(1, 16);
    // Starts only after the first build, so the captured list must hold exactly the one line from
    // the repeated call.
    foundation::ScopedReportCapture capture;
    buildParameterMaps();
    EXPECT_EQ(capture.lines(),
              (std::vector<std::string>{
                  "Parameter maps already built. Check for redundant call to buildParameterMaps()."}));
    EXPECT_EQ(getRowByController(1, 16), before);
}

// Run alone, the four threads compete for the first build; after an earlier test in the same
// process each of them is a later build.
TEST(BrennicParameterMaps, ConcurrentBuildsLeaveOneCompleteSet)
{
    foundation::ScopedReportCapture quiet;
    std::vector<std::thread> threads;
    for (int i = 0; i < 4; ++i)
        threads.emplace_back([] { buildParameterMaps(); });
    // All threads must finish before the lookups, and destroying a std::thread that was not joined
    // ends the program.
    for (auto& thread : threads)
        thread.join();
    EXPECT_TRUE(parameterMapsBuilt());
    EXPECT_EQ(getRowByDeviceNumber(8, 483), 265);
    EXPECT_EQ(getRowByGroupIndex(1, 0), 40);
}

// Works on its own map objects, so the shared maps and their build-once rule play no part.
TEST(BrennicParameterMaps, TheFillIsTheSameEachTime)
{
    ParameterMaps first;
    ParameterMaps second;
    // No row uses controller 0 in group 1, so a fill that only wrote its own entries would leave
    // the 99 behind. The last check expects 0.
    second.byController[1][0] = 99; // a fill starts from nothing
    fillParameterMaps(first);
    fillParameterMaps(second);
    EXPECT_EQ(first.byGroupIndex, second.byGroupIndex);
    EXPECT_EQ(first.byController, second.byController);
    EXPECT_EQ(first.byDeviceNumber, second.byDeviceNumber);
    EXPECT_EQ(second.byController[1][0], 0);
}
} // namespace
} // namespace linqora::brennic
