#include "models/marrowin/model/data/ParameterMaps.h"

#include "foundation/ReportPrint.h"

#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

namespace linqora::marrowin
{
namespace
{
std::vector<std::string> unmappedRows()
{
    std::vector<std::string> lines;
    for (int row = 0; row <= 15; ++row)
        lines.push_back("unmapped parameter: " + std::to_string(row));
    for (int row = 166; row <= 181; ++row)
        lines.push_back("unmapped parameter: " + std::to_string(row));
    return lines;
}

// The maps are process-wide: one test builds them, as the processor does,
// then checks what each map holds and what a second build does.
TEST(MarrowinParameterMaps, BuiltFromTheTableAndRebuiltAlike)
{
    EXPECT_FALSE(parameterMapsBuilt());
    EXPECT_EQ(soundSlotMap(2), 0);

    ParameterMaps first;
    {
        const foundation::ScopedReportCapture capture;
        buildParameterMaps();
        first = currentParameterMaps();
        EXPECT_EQ(capture.lines(), unmappedRows());
    }
    EXPECT_TRUE(parameterMapsBuilt());

    struct Entry
    {
        const char* map;
        int slot;
        int row;
    };
    const Entry entries[] = {
        // "None" on slot 0 of all three.
        {"sound", 0, 16},
        {"fx", 0, 16},
        {"midi", 0, 16},
        // The multipliers: 24 steps for the sound, 12 for the MIDI track.
        {"sound", 2, 50},
        {"midi", 2, 57},
        {"sound", 10, 59},
        {"midi", 10, 66},
        // Other LFO rows in both.
        {"sound", 1, 49},
        {"midi", 1, 49},
        {"sound", 55, 27},
        {"sound", 78, 25},
        {"fx", 24, 74},
        // The later of two rows on one slot holds it: the inputs' own
        // controls after the linked ones.
        {"fx", 39, 91},
        {"fx", 43, 100},
        {"midi", 17, 142},
        {"midi", 40, 165},
        // The trig rows sit in no map, the LFO and sound rows in no FX map.
        {"sound", 4, 52},
        {"fx", 4, 0},
        {"fx", 55, 0},
        {"midi", 55, 0},
        {"sound", 79, 0},
        {"midi", -1, 0},
    };
    for (const auto& [map, slot, row] : entries)
    {
        const std::string name = map;
        const int actual = name == "sound" ? soundSlotMap(slot) : name == "fx" ? fxSlotMap(slot) : midiSlotMap(slot);
        EXPECT_EQ(actual, row) << map << " slot " << slot;
    }
    // The trig rows (Filter Trig is row 22) land in no map.
    for (int slot = 0; slot < kSlotCount; ++slot)
        for (const auto& map : {first.soundSlotMap, first.fxSlotMap, first.midiSlotMap})
            EXPECT_FALSE(map[static_cast<std::size_t>(slot)] >= 17 && map[static_cast<std::size_t>(slot)] <= 23);

    // A second build says so, and two at once leave the maps as they were.
    const foundation::ScopedReportCapture capture;
    std::thread other([] { buildParameterMaps(); });
    buildParameterMaps();
    other.join();
    EXPECT_EQ(capture.countLinesContaining(
                  "Parameter maps already built. Check for redundant call to buildParameterMaps()."),
              2);
    EXPECT_EQ(capture.countLinesContaining("unmapped parameter: "), 64);
    EXPECT_EQ(currentParameterMaps(), first);
}
} // namespace
} // namespace linqora::marrowin
