#include "models/quillon/model/data/ParameterMaps.h"

#include "models/quillon/model/data/ParameterTable.h"
#include "foundation/ReportPrint.h"
#include "foundation/testing/BuiltOnceChecks.h"
#include "foundation/testing/LogCapture.h"

#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <thread>
#include <vector>

namespace linqora::quillon
{
namespace
{
const std::string kAlreadyBuilt = "Parameter maps already built. Check for redundant call to buildParameterMaps().";

ParameterMaps filledMaps()
{
    ParameterMaps maps;
    foundation::ScopedReportCapture quiet;
    fillParameterMaps(maps);
    return maps;
}

void ensureBuilt()
{
    foundation::ScopedReportCapture quiet;
    buildParameterMaps();
}

TEST(QuillonParameterMapsFill, OnlyTheSeventeenTrackRowsAreReportedUnmapped)
{
    foundation::ScopedReportCapture capture;
    foundation::testing::LogCapture log;
    ParameterMaps maps;
    fillParameterMaps(maps);

    std::vector<std::string> expected;
    for (int r = 0; r <= 16; ++r)
        expected.push_back("unmapped parameter: " + std::to_string(r));
    EXPECT_EQ(capture.lines(), expected);
    EXPECT_EQ(log.count("warning unmapped parameter: "), 17);
}

TEST(QuillonParameterMapsFill, SharedDeviceNumbersGoToTheLaterRowOrTheRecordsOwnMultiplier)
{
    const auto maps = filledMaps();
    EXPECT_EQ(maps.soundParamByDevice[27], 32); // resonance, not the gain of row 31
    EXPECT_EQ(maps.fxParamByDevice[43], 99);    // input L volume, not the stereo level of row 95
    EXPECT_EQ(maps.midiParamByDevice[2], 60);   // the 11-step multiplier
    EXPECT_EQ(maps.soundParamByDevice[2], 53);  // the 23-step multiplier
    EXPECT_EQ(maps.midiParamByDevice[10], 69);
    EXPECT_EQ(maps.soundParamByDevice[10], 62);
    EXPECT_EQ(maps.midiParamByDevice[8], 59); // LFO 1 depth over the note row 25
    EXPECT_EQ(maps.soundParamByDevice[8], 59);
    // The "none" row holds device 0 of all three records.
    EXPECT_EQ(maps.soundParamByDevice[0], 17);
    EXPECT_EQ(maps.fxParamByDevice[0], 17);
    EXPECT_EQ(maps.midiParamByDevice[0], 17);
    // Trig rows are in no record; words the sound does not use stay empty.
    EXPECT_EQ(maps.soundParamByDevice[17], 0);
    EXPECT_EQ(maps.fxParamByDevice[52], 0);
    EXPECT_EQ(maps.midiParamByDevice[41], 0);
}

TEST(QuillonParameterMapsFill, EveryMachineHoldsItsOwnEightRows)
{
    const auto maps = filledMaps();
    const int firstRows[kMachineTypeCount] = {108, 116, 124, 132};
    for (int m = 0; m < kMachineTypeCount; ++m)
        for (int k = 0; k < kMachineDeviceCount; ++k)
            EXPECT_EQ(maps.machineParamByDevice[static_cast<std::size_t>(m)][static_cast<std::size_t>(k)],
                      firstRows[m] + k)
                << m << " " << k;
}

TEST(QuillonParameterMaps, LookupsAnswerThePublishedMapsWithinTheirBounds)
{
    ensureBuilt();
    ASSERT_TRUE(parameterMapsBuilt());
    EXPECT_EQ(soundParamByDevice(27), 32);
    EXPECT_EQ(fxParamByDevice(43), 99);
    EXPECT_EQ(midiParamByDevice(2), 60);
    EXPECT_EQ(soundParamByDevice(2), 53);
    EXPECT_EQ(midiParamByDevice(8), 59);
    EXPECT_EQ(soundParamByDevice(-1), 0);
    EXPECT_EQ(fxParamByDevice(53), 0);

    struct Case
    {
        int machine;
        int device;
        int row;
    };
    const Case cases[] = {
        {kMachineWarp, 21, 120},        // "Segment Size"
        {kMachineSamplePlayer, 21, 112}, // "Start"
        {kMachineRepitch, 21, 128},     {kMachineSlice, 21, 136}, {kMachineWarp, 22, 121},
        {kMachineSlice, 17, 132},       {kMachineSlice, 24, 139},
        {4, 21, 0}, // no such machine
        {-1, 21, 0},                    {kMachineWarp, 16, 0},    {kMachineWarp, 25, 0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(machineParamByDevice(c.machine, c.device), c.row) << c.machine << " " << c.device;

    // A sound's machine words go through its machine, the rest through the sound map.
    EXPECT_EQ(soundParamForMachine(21, kMachineWarp), 120);
    EXPECT_EQ(soundParamForMachine(21, kMachineSamplePlayer), 112);
    EXPECT_EQ(soundParamForMachine(21, 4), 0);
    EXPECT_EQ(soundParamForMachine(27, 4), 32);
    EXPECT_EQ(soundParamForMachine(45, kMachineSlice), 51);
}

TEST(QuillonParameterMaps, ASecondBuildSaysSoAndChangesNothing)
{
    ensureBuilt();
    ASSERT_EQ(parameterMaps(), filledMaps());
    foundation::testing::expectARepeatedBuildReportsWarnsAndChangesNothing<ParameterMaps>(
        &buildParameterMaps, [] { return parameterMaps(); }, kAlreadyBuilt);
}

TEST(QuillonParameterMaps, TwoBuildsAtOnceFillOnceAndTheLaterSaysSo)
{
    // Whether or not an earlier test built them, every call that did not fill
    // the maps prints the text once, and the maps end up as the table gives.
    const bool builtBefore = parameterMapsBuilt();
    foundation::ScopedReportCapture capture;
    std::atomic<int> ready{0};
    auto build = [&ready] {
        ready.fetch_add(1);
        while (ready.load() < 2)
            std::this_thread::yield();
        buildParameterMaps();
    };
    std::thread first(build);
    std::thread second(build);
    first.join();
    second.join();

    EXPECT_EQ(capture.countLinesContaining(kAlreadyBuilt), builtBefore ? 2 : 1);
    EXPECT_EQ(capture.countLinesContaining("unmapped parameter: "), builtBefore ? 0 : 17);
    EXPECT_TRUE(parameterMapsBuilt());
    EXPECT_EQ(parameterMaps(), filledMaps());
}
} // namespace
} // namespace linqora::quillon
