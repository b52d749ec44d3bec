/*
 * Pins the parameter identifiers to literal texts and checks that they agree with the device
 * numbers and the parameter table. The destination lists are compared whole, so a moved, missing
 * or extra entry fails as well as a misspelt one. Lookups by track or machine are tried inside
 * their range and just outside it, where they must give a null identifier. The last test fills its
 * own maps, so it does not depend on whether another test has built the shared ones.
 */
#include "models/quillon/model/data/ParameterIdentifiers.h"

#include "models/quillon/model/data/ParameterMaps.h"
#include "models/quillon/model/data/ParameterTable.h"
#include "foundation/ReportPrint.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

namespace linqora::quillon
{
namespace
{
std::vector<std::string> textsOf(const std::vector<juce::Identifier>& identifiers)
{
    std::vector<std::string> texts;
    for (const auto& identifier : identifiers)
        texts.push_back(identifier.toString().toStdString());
    return texts;
}

// Serves two checks: these are the first eight LFO 1 destinations and also the complete parameter
// list of the sample player, in the same order.
const std::vector<std::string> kSampleEight{
    "Sound_SampleTune",  "Sound_SamplePlayMode", "Sound_SampleBitReduction", "Sound_SampleSlot",
    "Sound_SampleStart", "Sound_SampleLength",   "Sound_SampleLoopPos",      "Sound_SampleLevel"};

std::vector<std::string> expectedLfo1()
{
    // The 8 sample parameters are followed by 13 filter, 8 amp and 8 each for slice, warp and
    // repitch, which makes 53.
    std::vector<std::string> texts = kSampleEight;
    for (const char* text :
         {"Sound_FilterEnvDepth", "Sound_FilterAttack", "Sound_FilterDecay", "Sound_FilterSustain", "Sound_FilterType",
          "Sound_FilterRelease", "Sound_FilterFrequency", "Sound_FilterResonance", "Sound_FilterWidth",
          "Sound_FilterBase", "Sound_FilterEnvDelay", "Sound_FilterRedux", "Sound_FilterReduxRouting",
          "Sound_AmpAttack", "Sound_AmpHold", "Sound_AmpDecay", "Sound_AmpOverdrive", "Sound_AmpVolume",
          "Sound_AmpPan", "Sound_AmpDelaySend", "Sound_AmpReverbSend",
          "Sound_SliceTune", "Sound_SlicePlayMode", "Sound_SliceBitReduction", "Sound_SliceSampleSlot",
          "Sound_SliceSelect", "Sound_SliceAmount", "Sound_SliceGrid", "Sound_SliceLevel",
          "Sound_WarpTune", "Sound_WarpPlayMode", "Sound_WarpBitReduction", "Sound_WarpSampleSlot",
          "Sound_WarpAlgorithm", "Sound_WarpSegSize", "Sound_WarpBars", "Sound_WarpLevel",
          "Sound_RepitchTune", "Sound_RepitchPlayMode", "Sound_RepitchBitReduction", "Sound_RepitchSampleSlot",
          "Sound_RepitchStart", "Sound_RepitchLength", "Sound_RepitchBars", "Sound_RepitchLevel"})
        texts.push_back(text);
    return texts;
}

TEST(QuillonParameterIdentifiers, ConstantsCarryTheirNameAsTextAndAreUnique)
{
    EXPECT_EQ(Sound_WarpSegSize.toString(), "Sound_WarpSegSize");
    EXPECT_EQ(FX_MasterStereoReverb.toString(), "FX_MasterStereoReverb");
    EXPECT_EQ(Settings_TrackMute16.toString(), "Settings_TrackMute16");
    EXPECT_EQ(Kit_PatternTrackMute8.toString(), "Kit_PatternTrackMute8");

    const auto texts = textsOf(allParameterIdentifiers());
    // A set drops duplicates, so equal sizes mean that no two identifiers share a text. A new
    // identifier has to be added to the counts below, which sum to 170.
    EXPECT_EQ(std::set<std::string>(texts.begin(), texts.end()).size(), texts.size());
    // FX 39, sound 8 + 13 + 8 + 8 + 8 + 4 x 8 + 1, kit 17, settings 36.
    EXPECT_EQ(texts.size(), 39u + 78u + 17u + 36u);
}

TEST(QuillonParameterIdentifiers, LfoAndFilterDestinationListsAreInTheirOrder)
{
    const auto lfo1 = expectedLfo1();
    ASSERT_EQ(lfo1.size(), 53u);
    EXPECT_EQ(textsOf(lfo1Destinations()), lfo1);

    // LFO 2 has the eight LFO parameters in front of everything LFO 1 can reach, hence 8 + 53 =
    // 61. The size assertion guards the list written here before it is used as the expected value.
    std::vector<std::string> lfo2{"Sound_LfoSpeed", "Sound_LfoMult",     "Sound_LfoFade", "Sound_LfoStart",
                                  "Sound_LfoTrig",  "Sound_LfoWaveform", "Sound_LfoDest", "Sound_LfoDepth"};
    lfo2.insert(lfo2.end(), lfo1.begin(), lfo1.end());
    ASSERT_EQ(lfo2.size(), 61u);
    EXPECT_EQ(textsOf(lfo2Destinations()), lfo2);

    // The same 13 filter parameters appear in the LFO lists, but there the width comes before the
    // base. The two orders are separate, so one list cannot be derived from the other.
    const std::vector<std::string> filter{
        "Sound_FilterEnvDepth", "Sound_FilterAttack",    "Sound_FilterDecay",     "Sound_FilterSustain",
        "Sound_FilterType",     "Sound_FilterRelease",   "Sound_FilterFrequency", "Sound_FilterResonance",
        "Sound_FilterBase",     "Sound_FilterWidth",     "Sound_FilterEnvDelay",  "Sound_FilterRedux",
        "Sound_FilterReduxRouting"};
    EXPECT_EQ(textsOf(filterDestinations()), filter);
}

TEST(QuillonParameterIdentifiers, KitTrackLevelsAndPatternMutesCoverTheEightTracksOnly)
{
    for (int t = 0; t < 8; ++t)
    {
        // Tracks count from 0 and the texts from 1: track 7 gives "Kit_TrackLevel8".
        EXPECT_EQ(kitTrackLevelIdentifier(t).toString(), "Kit_TrackLevel" + juce::String(t + 1));
        EXPECT_EQ(kitPatternMuteIdentifier(t).toString(), "Kit_PatternTrackMute" + juce::String(t + 1));
    }
    // One past the last track, one below the first, and an index far outside the range.
    for (const int t : {8, -1, 1 << 30})
    {
        EXPECT_TRUE(kitTrackLevelIdentifier(t).isNull()) << t;
        EXPECT_TRUE(kitPatternMuteIdentifier(t).isNull()) << t;
    }
}

TEST(QuillonMachineTypes, MachineWordsNameTheMachinesParameters)
{
    // A machine's words are devices 17 to 24. Warp has its segment size at 21 and its algorithm at
    // 22, the reverse of their order in the LFO lists, so device numbers cannot be read off those
    // lists. For the sample player, 21 is the fifth word, the start.
    EXPECT_EQ(machineParameterIdentifier(kMachineWarp, 21).toString(), "Sound_WarpSegSize");
    EXPECT_EQ(machineParameterIdentifier(kMachineWarp, 22).toString(), "Sound_WarpAlgorithm");
    EXPECT_EQ(machineParameterIdentifier(kMachineSamplePlayer, 21).toString(), "Sound_SampleStart");
    EXPECT_EQ(machineParameterIdentifier(kMachineSlice, 23).toString(), "Sound_SliceGrid");
    EXPECT_EQ(machineParameterIdentifier(kMachineRepitch, 24).toString(), "Sound_RepitchLevel");
    // Both arguments are bounded: 4 and -1 lie outside the four machines, 16 and 25 sit on either
    // side of the eight devices.
    EXPECT_TRUE(machineParameterIdentifier(4, 21).isNull());
    EXPECT_TRUE(machineParameterIdentifier(-1, 21).isNull());
    EXPECT_TRUE(machineParameterIdentifier(kMachineWarp, 16).isNull());
    EXPECT_TRUE(machineParameterIdentifier(kMachineWarp, 25).isNull());

    EXPECT_EQ(textsOf({machineParameterIdentifiers(kMachineSamplePlayer).begin(),
                       machineParameterIdentifiers(kMachineSamplePlayer).end()}),
              kSampleEight);
    EXPECT_EQ(machineGroupTexts[0], "Sample");
    EXPECT_EQ(machineGroupTexts[1], "Werp");
    EXPECT_EQ(machineGroupTexts[2], "Repitch");
    EXPECT_EQ(machineGroupTexts[3], "Slice");
}

TEST(QuillonMachineTypes, EachMachineWordsRowBelongsToThatMachineAndGroup)
{
    // The identifier of a machine's word and the row its map gives name the
    // same parameter: same machine, same device number, the machine's group.
    ParameterMaps maps;
    {
        // Filling prints a line for each unmapped row; the capture keeps these expected lines out
        // of the test output.
        foundation::ScopedReportCapture quiet;
        fillParameterMaps(maps);
    }
    for (int m = 0; m < kMachineTypeCount; ++m)
        for (int device = 17; device <= 24; ++device)
        {
            // The map is indexed from the first machine device, so device 17 is entry 0 and 24 is
            // entry 7. Warp's device 21 is entry 4, which leads to row 120.
            const int row = maps.machineParamByDevice[static_cast<std::size_t>(m)]
                                                     [static_cast<std::size_t>(device - kFirstMachineDevice)];
            const auto& entry = parameterTable()[static_cast<std::size_t>(row)];
            // Kind, device number and group are checked together, because a row of another machine
            // can carry the same device number.
            EXPECT_EQ(entry.kind, m);
            EXPECT_EQ(entry.deviceNumber, device);
            EXPECT_EQ(std::string(entry.group), std::string(machineGroupTexts[static_cast<std::size_t>(m)]));
            EXPECT_FALSE(machineParameterIdentifier(m, device).isNull());
        }
    // These two rows belong to warp's devices 21 and 22, so the row named "Segment Mode" goes with
    // the identifier Sound_WarpAlgorithm.
    EXPECT_EQ(std::string(parameterTable()[120].name), "Segment Size");
    EXPECT_EQ(std::string(parameterTable()[121].name), "Segment Mode");
}
} // namespace
} // namespace linqora::quillon
