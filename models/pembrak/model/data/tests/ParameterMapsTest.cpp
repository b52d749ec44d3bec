/*
 * Checks the translation from record slots and device ids to logical parameter ids. The expected
 * layouts are written sparsely, expanded to full slot maps and compared with maps filled from the
 * parameter table, where 0 means that a slot holds nothing. Some tests fill a local ParameterMaps,
 * while the lookup tests use the process-wide maps that buildParameterMaps() fills once. Printed
 * reports are part of the expected behaviour, so a capture has to be alive before the call whose
 * output is checked.
 */
#include "models/pembrak/model/data/ParameterMaps.h"

#include "models/pembrak/model/data/ParameterTable.h"
#include "foundation/ReportPrint.h"

#include <gtest/gtest.h>

#include <map>
#include <thread>
#include <vector>

namespace linqora::pembrak
{
namespace
{
using Named = std::map<int, int>; // slot: logical id; every other slot holds 0

SlotMap slotMapOf(const Named& named)
{
    // The braces zero every slot, which gives the slots not named their expected 0.
    SlotMap map{};
    for (const auto& [slot, id] : named)
        map[static_cast<std::size_t>(slot)] = id;
    return map;
}

// The record layouts as the unit documents them.
const Named kSoundAnalog{
    {0, 19},  {1, 86},  {2, 87},  {3, 88},  {4, 89},  {5, 90},  {6, 92},  {7, 93},  {8, 94},  {9, 96},  {10, 97},
    {11, 98}, {12, 99}, {13, 100}, {14, 102}, {15, 103}, {16, 104}, {27, 61}, {28, 58}, {29, 60}, {30, 68}, {31, 63},
    {32, 64}, {33, 65}, {34, 66}, {35, 67}, {36, 69}, {39, 72}, {40, 73}, {41, 74}, {42, 75}, {43, 76}, {44, 77},
    {45, 78}, {46, 79}, {47, 80}, {48, 81}, {49, 82}, {50, 84}, {51, 85}, {52, 34}, {53, 35},
};

Named soundDigital()
{
    auto named = kSoundAnalog;
    // The digital layout differs from the analog one in three slots: rows 61 and 62 share code 27
    // and split between the two, and base and width exist only here.
    named[27] = 62;
    named[37] = 70;
    named[38] = 71;
    return named;
}

// Slots 26, 36, 39, 41 and 55 have no parameter. Where two rows share a code, the later one is
// expected, as with 114 over 113 in slot 24 and 123 over 122 in slot 33.
const Named kFx{
    {0, 19},   {1, 86},   {2, 87},   {3, 88},   {4, 89},   {5, 90},   {6, 92},   {7, 93},   {8, 94},   {9, 96},
    {10, 97},  {11, 98},  {12, 99},  {13, 100}, {14, 102}, {15, 103}, {16, 104}, {17, 106}, {18, 107}, {19, 108},
    {20, 109}, {21, 110}, {22, 111}, {23, 112}, {24, 114}, {25, 115}, {27, 116}, {28, 117}, {29, 118}, {30, 119},
    {31, 120}, {32, 121}, {33, 123}, {34, 124}, {35, 126}, {37, 128}, {38, 129}, {40, 130}, {42, 131}, {43, 132},
    {44, 135}, {45, 133}, {46, 134}, {47, 136}, {48, 137}, {49, 138}, {50, 139}, {51, 140}, {52, 141}, {53, 142},
    {54, 143}, {56, 144}, {57, 145}, {58, 146}, {59, 147}, {60, 148}, {61, 149}, {62, 150}, {63, 151}, {64, 152},
    {65, 153}, {66, 154}, {67, 156}, {68, 155}, {69, 157},
};

Named midiSetup()
{
    // Slots 2 and 10 hold the multipliers 95 and 105, where the sound and FX records hold 87 and
    // 97 under the same codes.
    Named named{
        {0, 19},  {1, 86},   {2, 95},   {3, 88},   {4, 89},   {5, 90},   {6, 92},   {7, 93},   {8, 94},
        {9, 96},  {10, 105}, {11, 98},  {12, 99},  {13, 100}, {14, 102}, {15, 103}, {16, 104}, {17, 246},
        {18, 247}, {19, 248}, {20, 253}, {21, 249}, {22, 250}, {23, 251}, {24, 252},
    };
    // The values fill slots 25 to 32 with ids 254 to 261, and the selectors fill 33 to 40 with 262
    // to 269.
    for (int k = 0; k < 8; ++k)
    {
        named[25 + k] = 254 + k;
        named[33 + k] = 262 + k;
    }
    return named;
}

ParameterMaps mapsOfTheTable()
{
    // Fills its own object, so the result doesn't depend on whether the process-wide maps exist
    // yet.
    ParameterMaps maps;
    const auto table = parameterTable();
    fillParameterMaps(maps, table.data(), static_cast<int>(table.size()));
    return maps;
}

bool sameMaps(const ParameterMaps& a, const ParameterMaps& b)
{
    // A map added to ParameterMaps has to be added here too, or differences in it go unnoticed.
    return a.soundSlotMapAnalog == b.soundSlotMapAnalog && a.soundSlotMapDigital == b.soundSlotMapDigital &&
           a.fxSlotMap == b.fxSlotMap && a.midiSetupSlotMap == b.midiSetupSlotMap &&
           a.machineSlotMap == b.machineSlotMap;
}

TEST(ParameterMaps, BuildingFromTheTableGivesTheRecordLayouts)
{
    foundation::ScopedReportCapture capture;
    const auto maps = mapsOfTheTable();

    EXPECT_EQ(maps.soundSlotMapAnalog, slotMapOf(kSoundAnalog));
    EXPECT_EQ(maps.soundSlotMapDigital, slotMapOf(soundDigital()));
    EXPECT_EQ(maps.fxSlotMap, slotMapOf(kFx));
    EXPECT_EQ(maps.midiSetupSlotMap, slotMapOf(midiSetup()));

    using Row = std::array<std::int32_t, kMachineSlots>;
    // A column is the destination code less 17. Tune, id 158 with code 18, sits in column 1, while
    // codes 17 and 24 are unused here and leave columns 0 and 7 at zero.
    EXPECT_EQ(maps.machineSlotMap[0], (Row{0, 158, 159, 160, 161, 162, 163, 0, 165, 164})) << "BD Modern";
    EXPECT_EQ(maps.machineSlotMap[8], (Row{271, 270, 273, 272, 274, 275, 276, 277, 0, 0})) << "BD Hard";
    EXPECT_EQ(maps.machineSlotMap[34], Row{}) << "Disable";
    EXPECT_EQ(maps.machineSlotMap[35], Row{}) << "MIDI";
    // Every machine row lands in its machine's row at its code.
    for (int id = 0; id < kParameterTableSize; ++id)
    {
        const auto& row = getParameterTableEntry(id);
        if (row.section >= 0 && row.section <= 44)
        {
            EXPECT_EQ(maps.machineSlotMap[static_cast<std::size_t>(row.section)]
                                         [static_cast<std::size_t>(row.destinationCode - kFirstMachineSlot)],
                      id)
                << id;
        }
    }

    // The trig modifiers and the general controls are in no record; nothing
    // in the table is wrong.
    std::vector<std::string> unmapped;
    // 19 general rows and 22 modifier rows make the 41 reports, expected in id order. Rows 20 to
    // 33 and 457 to 464 appear in none of the record layouts above either, but they must not be
    // reported.
    for (int id = 0; id <= 18; ++id)
        unmapped.push_back("unmapped parameter: " + std::to_string(id));
    for (int id = 36; id <= 57; ++id)
        unmapped.push_back("unmapped parameter: " + std::to_string(id));
    EXPECT_EQ(capture.lines(), unmapped);
    EXPECT_EQ(capture.countLinesContaining("unmapped parameter"), 41);
    EXPECT_EQ(capture.countLinesContaining("ERROR"), 0);
}

TEST(ParameterMaps, MachineRowsWithForeignMidiNumbersArePrintedAndStillEntered)
{
    const auto table = parameterTable();
    std::vector<ParameterTableEntry> rows(table.begin(), table.end());
    // The accepted controllers are 0x10 to 0x19, or 16 to 25, and the accepted NRPNs 0x80 to 0x89,
    // or 128 to 137, so 30 and 200 each cause one report.
    rows[272].controlChange = 30; // BD Hard "Hold Time"
    rows[273].nrpnLow = 200;      // BD Hard "Decay Time"
    rows[273].nrpnHigh = 0;
    rows[19].section = 64; // a section that no record holds

    foundation::ScopedReportCapture capture;
    ParameterMaps maps;
    fillParameterMaps(maps, rows.data(), static_cast<int>(rows.size()));
    EXPECT_EQ(capture.countLinesContaining("ERROR: machine params must have CC 0x10 ... 0x19Param: BDHD, Hold Time"), 1);
    EXPECT_EQ(capture.countLinesContaining("ERROR: machine params must have NRPN 0x80 ... 0x89BDHD, Decay Time"), 1);
    EXPECT_EQ(capture.countLinesContaining("ERROR"), 2);
    EXPECT_EQ(capture.countLinesContaining("unmapped parameter"), 42);
    EXPECT_EQ(capture.countLinesContaining("unmapped parameter: 19"), 1);
    // Hold Time has code 20, hence column 3.
    EXPECT_EQ(maps.machineSlotMap[8][3], 272) << "entered all the same";
    EXPECT_EQ(maps.fxSlotMap[0], 0) << "the moved row reached no record";
}

TEST(ParameterMaps, LookupsAnswerTheUnitsEdgeCases)
{
    // The lookups below read the process-wide maps. If another test has built them already, this
    // call only prints a notice.
    buildParameterMaps();
    struct Case
    {
        int slot;
        int machineType;
        int expected;
        bool complains;
    };
    // A slot out of range returns 0 with a complaint, but an empty slot or an unknown machine type
    // returns 0 silently. For the shared slots, the unknown types 45 and -1 are answered from the
    // sound layout.
    const Case cases[] = {
        {28, 8, 58, false},  // analog layout
        {27, 8, 61, false},  // analog filter type
        {27, 0, 62, false},  // digital filter type
        {37, 8, 0, false},   // no base on an analog voice
        {37, 0, 70, false},
        {29, 0, 60, false},  // the later row of a shared code wins: resonance, not gain
        {6, 0, 92, false},   // start phase, not slew
        {50, 8, 84, false},
        {27, 35, 62, false}, // MIDI reads the digital layout
        {18, 35, 0, false},
        {18, 34, 0, false},
        {17, 0, 0, false},   // BD Modern has nothing in slot 17
        {17, 8, 271, false},
        {26, 44, 503, false},
        {71, 0, 0, true},
        {-1, 8, 0, true},
        {20, 45, 0, false},  // a machine slot of no machine type
        {28, 45, 58, false}, // analog layout
        {28, -1, 58, false},
    };
    for (const auto& c : cases)
    {
        // A new capture for each case starts empty, so the comparison also proves that the quiet
        // cases print nothing.
        foundation::ScopedReportCapture capture;
        EXPECT_EQ(getLogicalParamIdForSlot(c.slot, c.machineType), c.expected)
            << "slot " << c.slot << " type " << c.machineType;
        EXPECT_EQ(capture.text(), c.complains ? "invalid parameter request\n" : "")
            << "slot " << c.slot << " type " << c.machineType;
    }

    struct DeviceCase
    {
        int deviceId;
        int expected;
        bool complains;
    };
    // 735 is the largest device id in the table and 736 the first one refused. Device id 7 lies
    // within the range but belongs to no row, so it gives 0 without a complaint.
    const DeviceCase devices[] = {
        {301, 158, false}, {7, 0, false},   {0, 0, false},    {735, 504, false}, {92, 84, false},
        {63, 62, false},   {736, 0, true},  {-1, 0, true},
    };
    for (const auto& c : devices)
    {
        foundation::ScopedReportCapture capture;
        EXPECT_EQ(getLogicalParamIdFromObId(c.deviceId), c.expected) << c.deviceId;
        EXPECT_EQ(capture.text(), c.complains ? "getLogicalParamIdFromObId(): invalid param!" : "") << c.deviceId;
    }

    int nonZero = 0;
    for (auto id : deviceIdToLogicalId())
        nonZero += id != 0 ? 1 : 0;
    // 505 rows less the 30 without a device id.
    EXPECT_EQ(nonZero, 475);
}

TEST(ParameterMaps, RangeAndDefaultOfARowFallBackToRowZero)
{
    foundation::ScopedReportCapture capture;
    for (int id = 0; id < kParameterTableSize; ++id)
    {
        const auto entry = getParamMapEntry(id);
        const auto& row = getParameterTableEntry(id);
        EXPECT_EQ(entry.minimum, row.minimum) << id;
        EXPECT_EQ(entry.maximum, row.maximum) << id;
        EXPECT_EQ(entry.defaultValue, row.defaultValue) << id;
    }
    EXPECT_EQ(capture.text(), "") << "no row claims a fine value without high resolution";

    // 505 is one past the last row; both ids must answer with the zeros of row 0.
    for (int id : {505, -1})
    {
        const auto entry = getParamMapEntry(id);
        EXPECT_EQ(entry.minimum, 0) << id;
        EXPECT_EQ(entry.maximum, 0) << id;
        EXPECT_EQ(entry.defaultValue, 0) << id;
    }
    const auto trackLevel = getParamMapEntry(10);
    EXPECT_EQ(trackLevel.maximum, 32512);
    EXPECT_EQ(trackLevel.defaultValue, 25600);
}

TEST(ParameterMaps, ASecondBuildOnlySaysSo)
{
    // Runs before the capture, so whatever this call prints stays out of the text compared below.
    buildParameterMaps(); // first in this process, or not
    ASSERT_TRUE(parameterMapsBuilt());
    // Has to be a copy: a reference would compare the maps with themselves after the second call.
    const ParameterMaps before = parameterMaps();
    EXPECT_TRUE(sameMaps(before, mapsOfTheTable()));

    foundation::ScopedReportCapture capture;
    buildParameterMaps();
    EXPECT_EQ(capture.text(), "Parameter maps already built. Check for redundant call to buildParameterMaps().\n");
    EXPECT_TRUE(sameMaps(parameterMaps(), before));
}

TEST(ParameterMaps, TwoBuildsAtOnceBuildOnce)
{
    foundation::ScopedReportCapture capture;
    std::thread first([] { buildParameterMaps(); });
    std::thread second([] { buildParameterMaps(); });
    // Both threads must have finished before their reports are counted and the maps are read.
    first.join();
    second.join();
    const int already = capture.countLinesContaining("Parameter maps already built.");
    const int unmapped = capture.countLinesContaining("unmapped parameter");
    // Which branch applies depends on whether an earlier test in the same process has already
    // built the maps, so both outcomes are accepted.
    if (unmapped == 0)
    {
        EXPECT_EQ(already, 2) << "built before: both only say so";
    }
    else
    {
        EXPECT_EQ(unmapped, 41) << "one of the two built";
        EXPECT_EQ(already, 1) << "the other waited and said so";
    }
    EXPECT_TRUE(sameMaps(parameterMaps(), mapsOfTheTable()));
}
} // namespace
} // namespace linqora::pembrak
