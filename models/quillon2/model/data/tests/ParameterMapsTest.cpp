#include "models/quillon2/model/data/ParameterMaps.h"

#include "models/quillon2/model/data/ParameterTable.h"
#include "foundation/ReportPrint.h"
#include "foundation/testing/BuiltOnceChecks.h"
#include "foundation/testing/LogCapture.h"

#include <gtest/gtest.h>

#include <atomic>
#include <climits>
#include <string>
#include <thread>
#include <vector>

namespace linqora::quillon2
{
namespace
{
const std::string kAlreadyBuilt = "Parameter maps already built. Check for redundant call to buildParameterMaps().";
const std::string kInvalidRequest = "invalid parameter request";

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

TEST(Quillon2ParameterMapsFill, OnlyTheNineteenTrackRowsAreReportedUnmapped)
{
    foundation::ScopedReportCapture capture;
    ParameterMaps maps;
    fillParameterMaps(maps);

    std::vector<std::string> expected;
    for (int r = 0; r <= 18; ++r)
        expected.push_back("unmapped parameter: " + std::to_string(r));
    EXPECT_EQ(capture.lines(), expected);
}

struct BlockCase
{
    int blockIndex;
    int row;
};

// Audio sound block: the later of two rows on one block index holds it (Start
// Phase over Slew, Pan over Balance), the 24-step multipliers, the sends out
// of row order, portamento and distortion; the overlays and 69, 70 are empty.
const BlockCase kAudioCases[] = {
    {0, 19},  {1, 75},  {2, 76},  {6, 81},  {10, 86}, {14, 91}, {18, 96},  {22, 101}, {24, 103}, {25, 0},
    {34, 0},  {35, 0},  {37, 0},  {38, 49}, {39, 44}, {47, 60}, {48, 51},  {49, 61},  {54, 66},  {55, 68},
    {56, 69}, {57, 67}, {58, 71}, {61, 74}, {62, 34}, {63, 35}, {64, 255}, {68, 259}, {69, 0},   {70, 0},
};

// MIDI sound block: the LFO rows over the note rows, the 12-step
// multipliers, source, CC values and CC selects.
const BlockCase kMidiCases[] = {
    {0, 19},   {2, 84},   {8, 83},   {9, 85},   {10, 94},  {11, 87},  {18, 104}, {24, 103}, {25, 160},
    {28, 167}, {29, 163}, {32, 166}, {33, 168}, {48, 183}, {49, 184}, {64, 199}, {65, 0},   {70, 0},
};

// FX track block: the LFO rows (the multipliers 76 and 86, but LFO3's 104
// after 96), chorus, delay, reverb, the external input's left and right rows
// over the stereo ones, the compressor with the dual-mono sidechain source,
// master overdrive and pattern volume.
const BlockCase kFxCases[] = {
    {0, 19},   {2, 76},   {10, 86},  {18, 104}, {25, 105}, {31, 112}, {32, 113}, {40, 122},
    {41, 123}, {47, 130}, {48, 131}, {49, 134}, {51, 137}, {53, 140}, {55, 143}, {57, 146},
    {59, 148}, {60, 150}, {64, 154}, {65, 156}, {67, 158}, {68, 149}, {69, 159}, {70, 0},
};

TEST(Quillon2ParameterMapsFill, BlockMapsHoldTheirRows)
{
    const auto maps = filledMaps();
    for (const auto& c : kAudioCases)
        EXPECT_EQ(maps.audioBlockMap[static_cast<std::size_t>(c.blockIndex)], c.row) << "audio " << c.blockIndex;
    for (const auto& c : kMidiCases)
        EXPECT_EQ(maps.midiBlockMap[static_cast<std::size_t>(c.blockIndex)], c.row) << "MIDI " << c.blockIndex;
    for (const auto& c : kFxCases)
        EXPECT_EQ(maps.fxBlockMap[static_cast<std::size_t>(c.blockIndex)], c.row) << "FX " << c.blockIndex;
}

TEST(Quillon2ParameterMapsFill, EveryMappedRowIsOnItsOwnBlockIndex)
{
    // Whatever a map holds is a row of the right page on that very index.
    const auto maps = filledMaps();
    auto check = [](const BlockMap& map, const char* name)
    {
        for (int b = 0; b < kBlockValueCount; ++b)
        {
            const int r = map[static_cast<std::size_t>(b)];
            if (r != 0)
            {
                EXPECT_EQ(getParameterDescription(r).blockIndex, b) << name << " " << b;
            }
        }
    };
    check(maps.audioBlockMap, "audio");
    check(maps.midiBlockMap, "MIDI");
    check(maps.fxBlockMap, "FX");
    for (int m = 0; m < kMachineTypeCount; ++m)
        for (int k = 0; k < kMachineBlockCount; ++k)
        {
            const int r = maps.machineBlockMap[static_cast<std::size_t>(m)][static_cast<std::size_t>(k)];
            // Empty: all of machine type 5, block 27 of types 1..4, block 33 of type 6.
            const bool empty = m == 5 || (m >= 1 && m <= 4 && k == 27 - kFirstMachineBlockIndex)
                               || (m == 6 && k == 33 - kFirstMachineBlockIndex);
            if (empty)
            {
                EXPECT_EQ(r, 0) << m << " " << k;
                continue;
            }
            ASSERT_NE(r, 0) << m << " " << k;
            EXPECT_EQ(getParameterDescription(r).group, m) << m << " " << k;
            EXPECT_EQ(getParameterDescription(r).blockIndex, kFirstMachineBlockIndex + k) << m << " " << k;
        }
    for (int f = 0; f < kFilterTypeCount; ++f)
        for (int k = 0; k < kFilterBlockCount; ++k)
        {
            const int r = maps.filterBlockMap[static_cast<std::size_t>(f)][static_cast<std::size_t>(k)];
            // Filter type 1 alone has no type switch on block 35.
            if (f == 1 && k == 0)
            {
                EXPECT_EQ(r, 0);
                continue;
            }
            ASSERT_NE(r, 0) << f << " " << k;
            EXPECT_EQ(getParameterDescription(r).group, kPageFirstFilter + f) << f << " " << k;
            EXPECT_EQ(getParameterDescription(r).blockIndex, kFirstFilterBlockIndex + k) << f << " " << k;
        }
}

struct SoundBlockCase
{
    int blockIndex;
    int machineType;
    int filterType;
    int row;
};

const SoundBlockCase kSoundBlockCases[] = {
    {25, 0, 0, 202},                  // the sample machine's tune
    {27, 0, 0, 204},                  // its crossfade
    {27, 1, 0, 0},                    // machine types 1..4 have nothing on 27
    {27, 4, 0, 0},   {27, 6, 0, 250}, // the manual slice crossfade
    {33, 6, 0, 0},                    // nor the manual slice machine on 33
    {31, 1, 0, 215},                  // segment size
    {33, 4, 0, 244},                  // slice grid
    {34, 6, 0, 254}, {30, 5, 0, 0},   // there is no machine type 5
    {25, 7, 0, 0},                    // machine types outside 0..6
    {25, -1, 0, 0},  {35, 0, 0, 38},  // filter type
    {35, 0, 1, 0},                    // filter type 1 has no type switch
    {36, 0, 1, 39},  {35, 0, 5, 274}, {36, 0, 5, 272}, {37, 0, 3, 55}, {35, 0, 4, 59},
    {36, 0, 6, 0}, // filter types outside 0..5
    {36, 0, -1, 0},  {0, 0, 0, 19},   {24, 0, 0, 103}, {38, 0, 0, 49}, {70, 0, 0, 0},
};

TEST(Quillon2ParameterMaps, SoundBlockIndexesResolveThroughMachineAndFilter)
{
    ensureBuilt();
    for (const auto& c : kSoundBlockCases)
    {
        foundation::ScopedReportCapture capture;
        EXPECT_EQ(getLogicalParamIdFromBlockIndex(c.blockIndex, c.machineType, c.filterType), c.row)
            << c.blockIndex << " " << c.machineType << " " << c.filterType;
        EXPECT_EQ(capture.text(), "");
    }
    // Pan for any machine and filter, valid or not.
    for (int machine = -1; machine <= kMachineTypeCount + 1; ++machine)
        for (int filter = -1; filter <= kFilterTypeCount + 1; ++filter)
            EXPECT_EQ(getLogicalParamIdFromBlockIndex(58, machine, filter), 71) << machine << " " << filter;
}

TEST(Quillon2ParameterMaps, BlockIndexesOutsideTheBlockAreReported)
{
    ensureBuilt();
    for (int blockIndex : {71, -1, 1000, INT_MIN})
    {
        foundation::ScopedReportCapture capture;
        EXPECT_EQ(getLogicalParamIdFromBlockIndex(blockIndex, 0, 0), 0) << blockIndex;
        EXPECT_EQ(capture.lines(), std::vector<std::string>{kInvalidRequest}) << blockIndex;
    }
    // The FX and MIDI lookups answer 0 outside quietly.
    foundation::ScopedReportCapture capture;
    EXPECT_EQ(getFxLogicalParamId(65), 156);
    EXPECT_EQ(getFxLogicalParamId(69), 159);
    EXPECT_EQ(getMidiLogicalParamId(18), 104);
    EXPECT_EQ(getFxLogicalParamId(71), 0);
    EXPECT_EQ(getMidiLogicalParamId(-1), 0);
    EXPECT_EQ(capture.text(), "");
}

TEST(Quillon2ParameterMaps, BeforeTheBuildEveryEntryIsZero)
{
    // Each test runs in a process of its own under CTest; run alone in one
    // binary this holds only while no earlier test has built the maps.
    if (parameterMapsBuilt())
        GTEST_SKIP() << "an earlier test in this process built the maps";
    EXPECT_EQ(parameterMaps(), ParameterMaps{});
    EXPECT_EQ(getFxLogicalParamId(65), 0);
    EXPECT_EQ(getLogicalParamIdFromBlockIndex(58, 0, 0), 0);
    ensureBuilt();
    EXPECT_EQ(parameterMaps(), filledMaps());
    EXPECT_EQ(&fxBlockMap(), &parameterMaps().fxBlockMap);
}

TEST(Quillon2ParameterMaps, ASecondBuildSaysSoAndChangesNothing)
{
    ensureBuilt();
    ASSERT_EQ(parameterMaps(), filledMaps());
    foundation::testing::expectARepeatedBuildReportsWarnsAndChangesNothing<ParameterMaps>(
        &buildParameterMaps, [] { return parameterMaps(); }, kAlreadyBuilt);
}

TEST(Quillon2ParameterMaps, ReadersNeverSeeAnEntryClearedByALaterBuild)
{
    // A processor's threads read the maps unlocked while another processor
    // is constructed and calls the build again.
    ensureBuilt();
    std::atomic<bool> done{false};
    std::atomic<int> cleared{0};
    std::thread reader(
        [&]
        {
            while (! done.load())
                if (getFxLogicalParamId(65) != 156 || getLogicalParamIdFromBlockIndex(58, 0, 0) != 71)
                    cleared.fetch_add(1);
        });
    {
        foundation::ScopedReportCapture quiet;
        for (int i = 0; i < 200; ++i)
            buildParameterMaps();
    }
    done.store(true);
    reader.join();
    EXPECT_EQ(cleared.load(), 0);
}
} // namespace
} // namespace linqora::quillon2
