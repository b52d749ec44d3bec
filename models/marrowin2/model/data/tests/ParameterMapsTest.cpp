#include "models/marrowin2/model/data/ParameterMaps.h"

#include "foundation/ReportPrint.h"

#include <gtest/gtest.h>

#include <atomic>
#include <functional>
#include <string>
#include <thread>
#include <vector>

namespace linqora::marrowin2
{
namespace
{
std::vector<std::string> unmappedRows()
{
    std::vector<std::string> lines;
    for (int row = 0; row <= 18; ++row)
        lines.push_back("unmapped parameter: " + std::to_string(row));
    return lines;
}

struct Entry
{
    const char* what;
    std::function<int()> lookUp;
    int row;
};

// The maps are process-wide: one test builds them, as the processor does,
// then checks what they hold and what a second build does.
TEST(Marrowin2ParameterMaps, BuiltFromTheTableAndRebuiltAlike)
{
    EXPECT_FALSE(parameterMapsBuilt());
    EXPECT_EQ(soundSlotMap(2), 0);
    EXPECT_EQ(machineRowForCc(0, 40), 0);

    ParameterMaps first;
    {
        const foundation::ScopedReportCapture capture;
        buildParameterMaps();
        first = currentParameterMaps();
        EXPECT_EQ(capture.lines(), unmappedRows());
    }
    EXPECT_TRUE(parameterMapsBuilt());

    const Entry entries[] = {
        // Slot 25 by machine: "Algorithm", "Osc1 Tune", "Tune", "Tune", and none for the MIDI machine.
        {"machine 0 slot 25", [] { return getMachineParameterTableEntry(25, 0, 0); }, 200},
        {"machine 1 slot 25", [] { return getMachineParameterTableEntry(25, 1, 0); }, 238},
        {"machine 2 slot 25", [] { return getMachineParameterTableEntry(25, 2, 0); }, 263},
        {"machine 3 slot 25", [] { return getMachineParameterTableEntry(25, 3, 0); }, 293},
        {"machine 4 slot 25", [] { return getMachineParameterTableEntry(25, 4, 0); }, 0},
        {"machine 5 slot 25", [] { return getMachineParameterTableEntry(25, 5, 0); }, 0},
        {"machine 2 slot 64", [] { return getMachineParameterTableEntry(64, 2, 0); }, 0},
        {"machine 0 slot 64", [] { return getMachineParameterTableEntry(64, 0, 0); }, 237},
        // Slot 67 by filter type: each type's "Frequency".
        {"filter 0 slot 67", [] { return getMachineParameterTableEntry(67, 0, 0); }, 36},
        {"filter 1 slot 67", [] { return getMachineParameterTableEntry(67, 0, 1); }, 39},
        {"filter 2 slot 67", [] { return getMachineParameterTableEntry(67, 0, 2); }, 41},
        {"filter 3 slot 67", [] { return getMachineParameterTableEntry(67, 0, 3); }, 54},
        {"filter 4 slot 67", [] { return getMachineParameterTableEntry(67, 0, 4); }, 57},
        {"filter 5 slot 67", [] { return getMachineParameterTableEntry(67, 0, 5); }, 318},
        {"filter 6 slot 67", [] { return getMachineParameterTableEntry(67, 0, 6); }, 0},
        {"filter 1 slot 66", [] { return getMachineParameterTableEntry(66, 0, 1); }, 0},
        // The other slots are the sound's.
        {"sound slot 0 via machine", [] { return getMachineParameterTableEntry(0, 3, 5); }, 19},
        {"sound slot 81 via machine", [] { return getMachineParameterTableEntry(81, 9, 9); }, 62},
        // The multipliers: long for the sound and the FX block, short for the MIDI track.
        {"sound slot 2", [] { return soundSlotMap(2); }, 76},
        {"midi slot 2", [] { return midiSlotMap(2); }, 84},
        {"fx slot 2", [] { return fxSlotMap(2); }, 76},
        {"midi slot 18", [] { return midiSlotMap(18); }, 104},
        {"fx slot 18", [] { return fxSlotMap(18); }, 96},
        // Start Phase holds the slot it shares with Slew, Pan the one of Balance.
        {"sound slot 6", [] { return soundSlotMap(6); }, 81},
        {"sound slot 89", [] { return soundSlotMap(89); }, 71},
        {"fx slot 49", [] { return fxSlotMap(49); }, 134},
        // "None" on slot 0 of all three.
        {"sound slot 0", [] { return soundSlotMap(0); }, 19},
        {"fx slot 0", [] { return fxSlotMap(0); }, 19},
        {"midi slot 0", [] { return midiSlotMap(0); }, 19},
        // Trig rows in their own map: Filter Trig follows Amp Trig on slot 4.
        {"trig slot 4", [] { return trigSlotMap(4); }, 26},
        {"trig slot 25", [] { return trigSlotMap(25); }, 33},
        {"sound slot 25", [] { return soundSlotMap(25); }, 0},
        {"midi slot 25", [] { return midiSlotMap(25); }, 160},
        {"sound slot 101", [] { return soundSlotMap(101); }, 0},
        // Controller maps per space: CC 3 is the sound's trig note and the MIDI track's first chord note.
        {"sound cc 3", [] { return soundCcMap(3); }, 20},
        {"midi cc 3", [] { return midiCcMap(3); }, 28},
        {"fx cc 70", [] { return fxCcMap(70); }, 107},
        {"midi cc 70", [] { return midiCcMap(70); }, 168},
        {"sound cc 70", [] { return soundCcMap(70); }, 0},
        {"sound cc 128", [] { return soundCcMap(128); }, 0},
        {"sound nrpn 171", [] { return soundNrpnMap(171); }, 76},
        {"midi nrpn 171", [] { return midiNrpnMap(171); }, 84},
        {"fx nrpn 286", [] { return fxNrpnMap(286); }, 134},
        // Per machine and filter type: the MSB and the NRPN number.
        {"machine 0 cc 40", [] { return machineRowForCc(0, 40); }, 200},
        {"machine 2 cc 40", [] { return machineRowForCc(2, 40); }, 263},
        {"machine 3 nrpn 201", [] { return machineRowForNrpn(3, 201); }, 293},
        {"machine 4 cc 40", [] { return machineRowForCc(4, 40); }, 0},
        {"filter 5 cc 16", [] { return filterRowForCc(5, 16); }, 318},
        {"filter 4 nrpn 150", [] { return filterRowForNrpn(4, 150); }, 59},
        {"filter 6 cc 16", [] { return filterRowForCc(6, 16); }, 0},
    };
    for (const auto& [what, lookUp, row] : entries)
        EXPECT_EQ(lookUp(), row) << what;

    {
        const foundation::ScopedReportCapture capture;
        EXPECT_EQ(getMachineParameterTableEntry(101, 0, 0), 0);
        EXPECT_EQ(getMachineParameterTableEntry(-1, 0, 0), 0);
        EXPECT_EQ(capture.text(), "invalid parameter request\ninvalid parameter request\n");
    }

    // A second build says so, and two at once leave the maps as they were,
    // while a reader never sees an entry cleared.
    const foundation::ScopedReportCapture capture;
    std::atomic<bool> building{true};
    std::atomic<int> clearedReads{0};
    std::thread reader([&] {
        while (building.load())
            if (soundSlotMap(2) != 76 || getMachineParameterTableEntry(25, 2, 0) != 263 || midiCcMap(70) != 168)
                clearedReads++;
    });
    std::thread other([] { buildParameterMaps(); });
    buildParameterMaps();
    other.join();
    building = false;
    reader.join();
    EXPECT_EQ(clearedReads.load(), 0);
    EXPECT_EQ(capture.countLinesContaining(
                  "Parameter maps already built. Check for redundant call to buildParameterMaps()."),
              2);
    EXPECT_EQ(capture.countLinesContaining("unmapped parameter: "), 2 * 19);
    EXPECT_EQ(currentParameterMaps(), first);
}

TEST(Marrowin2ParameterMaps, FillingClearsTheSlotMapsAndWritesOverTheControllerMaps)
{
    ParameterMaps maps;
    maps.soundSlotMap[100] = 5;
    maps.machineSlotMap[4][0] = 5;
    maps.soundCcMap[127] = 5;
    maps.fxNrpnMap[399] = 5;
    maps.machineControllers[4].byCc[1] = 5;
    maps.fxCcMap[70] = 5;

    const foundation::ScopedReportCapture capture;
    fillParameterMaps(maps);
    EXPECT_EQ(maps.soundSlotMap[100], 0);
    EXPECT_EQ(maps.machineSlotMap[4][0], 0);
    EXPECT_EQ(maps.soundCcMap[127], 5);
    EXPECT_EQ(maps.fxNrpnMap[399], 5);
    EXPECT_EQ(maps.machineControllers[4].byCc.at(1), 5);
    EXPECT_EQ(maps.fxCcMap[70], 107);
    EXPECT_EQ(maps.soundSlotMap[2], 76);
}
} // namespace
} // namespace linqora::marrowin2
