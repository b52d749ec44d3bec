/*
 * Checks the maps that turn a logical position, a machine slot or an object id into a parameter
 * id, and the lookups of ranges and defaults. The fixture builds the shared maps before its tests
 * read them. Expected position and slot ids are written out as literal tables, while the expected
 * object id map is computed from the parameter table. Report captures check which calls complain
 * and which stay silent. The concurrent first build runs in a child process, because the maps are
 * process-wide state that is built once.
 */
#include "models/torvasse/model/data/ParameterMaps.h"

#include "foundation/ReportPrint.h"
#include "models/torvasse/model/data/ParameterTable.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <thread>
#include <vector>

namespace linqora::torvasse
{
namespace
{
class ParameterMapsTest : public ::testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        // Takes the already-built report that a repeated run of the suite in one process would
        // cause.
        foundation::ScopedReportCapture quiet;
        buildParameterMaps();
    }
};

// The sound's logical positions L 0..41: None, LFO, eight machine slots,
// sample, filter, amplifier.
const PositionMap kSoundPositions{28, 65, 68, 70, 67, 64, 66, 69, 71, 0,  0,  0,  0,  0,
                                  0,  0,  0,  39, 40, 41, 42, 43, 44, 45, 46, 54, 50, 51,
                                  52, 53, 47, 48, 49, 56, 57, 58, 59, 63, 62, 55, 60, 61};
// The FX track's: None, LFO, delay, reverb, distortion, compressor.
const PositionMap kFxPositions{28, 65, 68, 70, 67, 64, 66, 69, 71, 72, 73, 74, 75, 76,
                               77, 78, 79, 80, 81, 82, 83, 84, 85, 86, 87, 88, 89, 90,
                               91, 0,  92, 95, 96, 98, 97, 93, 94, 99, 0,  0,  0,  0};

// The parameter ids behind slots 9..16 of every machine with a panel.
const std::vector<std::array<int, 8>> kSlotIds{
    {101, 100, 103, 102, 104, 105, 106, 107}, // 0
    {109, 108, 111, 110, 112, 113, 114, 115}, // 1
    {118, 122, 117, 116, 119, 120, 121, 123}, // 2
    {131, 124, 127, 126, 129, 128, 130, 125}, // 3
    {134, 138, 133, 132, 135, 136, 137, 139}, // 4
    {144, 142, 141, 140, 143, 147, 146, 145}, // 5
    {148, 152, 149, 151, 150, 153, 154, 155}, // 6
    {156, 157, 158, 0, 160, 159, 161, 0},     // 7
    {162, 163, 164, 165, 166, 167, 168, 169}, // 8
    {181, 183, 182, 184, 0, 0, 0, 0},         // 9
    {185, 187, 186, 188, 0, 0, 0, 0},         // 10
    {170, 171, 172, 173, 174, 0, 0, 0},       // 11
    {175, 177, 176, 178, 179, 180, 0, 0},     // 12
    {190, 189, 192, 191, 193, 194, 195, 196}, // 13
    {204, 197, 200, 199, 202, 201, 203, 198}, // 14
    {245, 238, 244, 240, 239, 241, 242, 243}, // 15
    {253, 246, 249, 247, 248, 250, 251, 252}, // 16
    {213, 215, 214, 0, 0, 0, 0, 0},           // 17
    {216, 218, 217, 0, 0, 0, 0, 0},           // 18
    {227, 229, 228, 230, 231, 0, 0, 0},       // 19
    {232, 234, 233, 235, 236, 237, 0, 0},     // 20
    {206, 205, 208, 207, 210, 212, 211, 209}, // 21
    {255, 254, 257, 256, 261, 260, 259, 258}, // 22
    {271, 270, 272, 273, 275, 274, 277, 276}, // 23
    {219, 221, 220, 222, 223, 224, 225, 226}, // 24
    {278, 279, 280, 282, 281, 283, 284, 285}, // 25
    {263, 262, 265, 264, 269, 268, 267, 266}, // 26
    {0, 0, 0, 0, 0, 0, 0, 0},                 // 27
    {286, 288, 293, 289, 291, 287, 292, 290}, // 28
    {301, 294, 297, 298, 299, 300, 295, 296}, // 29
    {303, 302, 305, 304, 309, 308, 307, 306}, // 30
    {311, 310, 312, 313, 315, 314, 317, 316}, // 31
    {318, 321, 319, 322, 320, 323, 324, 325}, // 32
    {326, 327, 328, 329, 330, 331, 332, 333}, // 33
};

TEST_F(ParameterMapsTest, SoundAndFxPositionsHoldTheirEntries)
{
    EXPECT_EQ(parameterMaps().sound, kSoundPositions);
    EXPECT_EQ(parameterMaps().fx, kFxPositions);
    // Positions run from 0 to 41, so 42 is the first one past the end. Each of these reads gives
    // 0, the id of the error entry.
    for (int p : {-1, 42, 1000})
    {
        EXPECT_EQ(getSoundParameterId(p), 0) << p;
        EXPECT_EQ(getFxParameterId(p), 0) << p;
    }
}

TEST_F(ParameterMapsTest, MachineSlotsHoldTheMachinesEntries)
{
    // The row number is the machine, and slot s stands for table index 9 + s. Machine 7 shows a
    // gap: it has no entry with index 12, so slot 3 reads 0, while slot 4 gives 160, whose index
    // is 13.
    for (int m = 0; m < static_cast<int>(kSlotIds.size()); ++m)
        for (int s = 0; s < kMachineSlots; ++s)
            EXPECT_EQ(getMachineParameterId(m, s), kSlotIds[static_cast<size_t>(m)][static_cast<size_t>(s)])
                << "machine " << m << " slot " << s;

    struct Case
    {
        int machine, slot, expected;
    };
    // Slot 7 of machine 34 is empty, and so is slot 0 of machine 52, whose first entry, 457, has
    // index 10. Machine 53 is past the last machine group, as the table uses 53 for sound entries,
    // and slot 8 is past the eight slots.
    const Case cases[] = {
        {8, 1, 163}, {9, 4, 0},   {34, 0, 398}, {34, 7, 0}, {43, 4, 407}, {44, 0, 408},
        {52, 0, 0},  {52, 1, 457}, {52, 7, 460}, {53, 0, 0}, {-1, 0, 0},   {0, 8, 0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(getMachineParameterId(c.machine, c.slot), c.expected) << c.machine << ", " << c.slot;
}

TEST_F(ParameterMapsTest, NamedPositionsAndDefaults)
{
    EXPECT_EQ(getSoundParameterId(30), 47);
    EXPECT_STREQ(getParameterTableEntry(47).name, "Frequency");
    EXPECT_STREQ(getParameterTableEntry(47).section, "Filter");
    EXPECT_EQ(getSoundParameterId(4), 67);
    EXPECT_STREQ(getParameterTableEntry(67).name, "Destination");
    EXPECT_STREQ(getParameterTableEntry(67).section, "LFO");
    // The sound map leaves these positions at 0, because their ids depend on the machine and come
    // from getMachineParameterId.
    for (int l = 9; l <= 16; ++l)
        EXPECT_EQ(getSoundParameterId(l), 0) << l;
    EXPECT_EQ(getFxParameterId(9), 72);
    EXPECT_STREQ(getParameterTableEntry(72).name, "Delay Time");
    EXPECT_EQ(getFxParameterId(29), 0);

    // The default is that of the entry at the position: sound 35 holds id 58, whose default is
    // 32512, and FX 20 holds id 83 with 10240.
    EXPECT_EQ(getSoundDefault(35), 32512);
    EXPECT_EQ(getFxDefault(20), 10240);
    EXPECT_EQ(getSoundDefault(12), 0) << "machine slots have no sound default";
    EXPECT_EQ(getFxDefault(29), 0);
    EXPECT_EQ(getMachineDefault(8, 1), 27648);
    EXPECT_EQ(getMachineDefault(9, 4), 0);
}

TEST_F(ParameterMapsTest, EntryRangesFallBackToTheErrorEntry)
{
    struct Case
    {
        int id, minimum, maximum, defaultValue;
    };
    // 469 is one past the last id, 468. The fallback gives zeros without a report.
    const Case cases[] = {
        {469, 0, 0, 0},       {-1, 0, 0, 0},        {100, 8192, 24576, 15616},
        {0, 0, 0, 0},         {32, -5888, 5888, 0}, {468, 0, 32512, 0},
    };
    for (const auto& c : cases)
    {
        foundation::ScopedReportCapture capture;
        const auto entry = getParamMapEntry(c.id);
        EXPECT_EQ(entry.minimum, c.minimum) << c.id;
        EXPECT_EQ(entry.maximum, c.maximum) << c.id;
        EXPECT_EQ(entry.defaultValue, c.defaultValue) << c.id;
        EXPECT_EQ(capture.text(), "") << c.id;
    }

    foundation::ScopedReportCapture capture;
    for (int id = 0; id < kParameterTableSize; ++id)
        (void) getParamMapEntry(id);
    EXPECT_EQ(capture.text(), "") << "no entry breaks the whole-step rule";
}

TEST_F(ParameterMapsTest, ObjectIdsMapToTheirEntries)
{
    // Starts at zero, so an object id that no entry uses, such as 49, is expected to map to 0.
    // Entries with object id 0 have none and are skipped, or they would overwrite element 0.
    std::array<std::int32_t, kObjectIdCount> inverse{};
    const auto table = parameterTable();
    for (int id = 0; id < kParameterTableSize; ++id)
    {
        const int objectId = table[static_cast<size_t>(id)].objectId;
        ASSERT_LT(objectId, kObjectIdCount) << id;
        if (objectId > 0)
            inverse[static_cast<size_t>(objectId)] = id;
    }
    EXPECT_EQ(objectIdToParameterId(), inverse);

    struct Case
    {
        int objectId, expected;
        bool complains;
    };
    // 447 is the last object id in range and 448 the first one refused. A gap such as 49 gives 0
    // silently, so the report is what tells an unused id from an invalid one.
    const Case cases[] = {
        {35, 28, false}, {49, 0, false}, {0, 0, false},  {10, 10, false}, {130, 100, false},
        {447, 333, false}, {448, 0, true}, {-1, 0, true}, {100000, 0, true},
    };
    for (const auto& c : cases)
    {
        foundation::ScopedReportCapture capture;
        EXPECT_EQ(getLogicalParamIdFromObId(c.objectId), c.expected) << c.objectId;
        EXPECT_EQ(capture.text(), c.complains ? "getLogicalParamIdFromObId(): invalid param!" : "") << c.objectId;
    }
}

bool sameMaps(const ParameterMaps& a, const ParameterMaps& b)
{
    return a.sound == b.sound && a.fx == b.fx && a.machine == b.machine;
}

TEST_F(ParameterMapsTest, ASecondBuildOnlySaysSo)
{
    ASSERT_TRUE(parameterMapsBuilt());
    // A copy, so a build that changed the shared maps would show as a difference.
    const ParameterMaps before = parameterMaps();
    foundation::ScopedReportCapture capture;
    buildParameterMaps();
    EXPECT_EQ(capture.text(), "Parameter maps already built. Check for redundant call to buildParameterMaps().\n");
    EXPECT_TRUE(sameMaps(parameterMaps(), before));

    capture.clear();
    std::thread first([] { buildParameterMaps(); });
    std::thread second([] { buildParameterMaps(); });
    first.join();
    second.join();
    EXPECT_EQ(capture.countLinesContaining("Parameter maps already built."), 2);
    // Two lines in all, both matching, means each thread's report arrived as a line of its own.
    EXPECT_EQ(capture.lines().size(), 2u);
    EXPECT_TRUE(sameMaps(parameterMaps(), before));

    // Filling a local object straight from the table shows that the shared maps hold just what the
    // table gives.
    ParameterMaps fresh;
    const auto table = parameterTable();
    fillParameterMaps(fresh, table.data(), static_cast<int>(table.size()));
    EXPECT_TRUE(sameMaps(fresh, before));
}
} // namespace
} // namespace linqora::torvasse

namespace linqora::torvasse
{
namespace
{
// In a process of its own, where nothing has built the maps yet.
TEST(ParameterMapsFirstBuild, TwoBuildsAtOnceBuildOnceAndTheOtherSaysSo)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // The threadsafe style runs this block in a child that starts the test program afresh, and the
    // fixture's build doesn't run there, since this test belongs to another suite. Exit code 90
    // means the maps were already built, 91 that they are missing or differ from a fresh fill, and
    // 92 that the output isn't exactly one report. The maps are compared after both joins, so
    // neither builder is still at work.
    EXPECT_EXIT(
        {
            if (parameterMapsBuilt())
                std::_Exit(90);
            foundation::ScopedReportCapture capture;
            std::thread first([] { buildParameterMaps(); });
            std::thread second([] { buildParameterMaps(); });
            first.join();
            second.join();
            ParameterMaps fresh;
            const auto table = parameterTable();
            fillParameterMaps(fresh, table.data(), static_cast<int>(table.size()));
            if (!parameterMapsBuilt() || !sameMaps(parameterMaps(), fresh))
                std::_Exit(91);
            if (capture.text() != "Parameter maps already built. Check for redundant call to buildParameterMaps().\n")
                std::_Exit(92);
            std::_Exit(0);
        },
        ::testing::ExitedWithCode(0), "");
}
} // namespace
} // namespace linqora::torvasse
