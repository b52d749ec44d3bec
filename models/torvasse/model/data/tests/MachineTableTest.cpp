/*
 * Pins the machine table's answers to literal expectations: names and codes, the tracks a machine
 * may play on, its home track, the default machine of a track and the ordered parameter ids. The
 * expectations are written out here instead of being derived from the table, so a change to the
 * table has to be repeated in this code. The tests share no state, and several go past both ends
 * of the machine or track range to fix the answer for unknown numbers. Two of them also check that
 * home tracks and default machines agree with machineFitsTrack.
 */
#include "models/torvasse/model/data/MachineTable.h"

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <vector>

namespace linqora::torvasse
{
namespace
{
// Samples a few machines exactly, then checks the whole range for missing and repeated names.
TEST(MachineTable, CodesAndNames)
{
    struct Case
    {
        int machine;
        const char* name;
        const char* code;
    };
    // 53, 255 and -1 stand for numbers without an entry, which get a fallback pair instead of a
    // failure. Machines 51 and 52 share the code CY-T, so a code cannot be used to find its
    // machine.
    const Case cases[] = {
        {0, "BD Hard", "BDHD"},         {10, "OH Classic ", "OHCL"},  {15, "UT Noise", "NOIS"},
        {27, "Disable", "OFF"},         {28, "SY Dual VCO", "DUAL"},  {29, "SY CHIP", "SCHP"},
        {34, "BT Improved", "BTIM"},    {42, "RS FM 2", "S2FM"},      {43, "FUNC. GEN.", "FUNC"},
        {51, "CY TEST", "CY-T"},        {52, "CB TEST", "CY-T"},      {53, "Incomplete mapping", "ERR"},
        {255, "Incomplete mapping", "ERR"}, {-1, "Incomplete mapping", "ERR"},
    };
    for (const auto& c : cases)
    {
        const auto [name, code] = Torvasse::getMachineCodeAndName(c.machine);
        EXPECT_EQ(name, juce::String(c.name)) << c.machine;
        EXPECT_EQ(code, juce::String(c.code)) << c.machine;
    }
    // The blank at the end of the name belongs to it: ten characters and the blank make eleven.
    // Trimming the table's text would break this.
    EXPECT_EQ(Torvasse::getMachineCodeAndName(10).first.length(), 11);

    std::set<juce::String> names;
    // Since 53 is expected to give ERR above, this loop can pass only while kLastMachine is below
    // 53; a new machine means changing both.
    for (int m = 0; m <= kLastMachine; ++m)
    {
        const auto [name, code] = Torvasse::getMachineCodeAndName(m);
        EXPECT_NE(code, juce::String("ERR")) << m;
        // The insertion reports false for a name already in the set, so a repeated name fails at
        // its second machine. Codes get no such check.
        EXPECT_TRUE(names.insert(name).second) << name;
    }
}

// Builds the expected answer for a pair of machine and track from a list of track names, then
// compares it with machineFitsTrack over the full grid.
TEST(MachineTable, EachMachinePlaysOnTheTracksOfItsGroups)
{
    // Tracks BD SD RS CP BT LT MT HT CH OH CY CB, by the machines' masks.
    const std::map<std::string, std::vector<int>> tracksByMask{
        {"BD SD RS CP", {0, 1, 2, 3, 13, 14, 21, 22, 23, 26, 28, 29, 30, 31, 32}},
        {"RS CP", {4, 5, 6}},
        {"BT", {7}},
        {"LT MT HT", {8}},
        {"CH OH", {9, 10, 17, 18, 24, 33}},
        {"CY CB", {11, 12, 19, 20, 25}},
        {"BD SD RS CP BT LT MT HT CH OH CY CB", {15, 16, 27}},
    };
    // The position in this array is the track number, so its order has to match the model's:
    // machine 4, listed under RS CP, is expected on tracks 2 and 3 and nowhere else.
    const char* trackNames[] = {"BD", "SD", "RS", "CP", "BT", "LT", "MT", "HT", "CH", "OH", "CY", "CB"};
    std::map<int, std::string> tracksOf;
    for (const auto& [tracks, machines] : tracksByMask)
        for (int m : machines)
            tracksOf[m] = " " + tracks + " ";
    // Starts one below and ends one above the valid numbers on both axes, where the answer must be
    // false. Machines 0 to 33 are listed above; the ones from 34 on are not, so they are expected
    // to fit no track at all.
    for (int m = -1; m <= kLastMachine + 1; ++m)
        for (int t = -1; t <= kTrackCount; ++t)
        {
            bool expected = false;
            // The range test comes first because it protects the index into trackNames, and count
            // keeps the lookup below from adding empty entries to the map.
            if (t >= 0 && t < kTrackCount && tracksOf.count(m))
                expected = tracksOf[m].find(std::string(" ") + trackNames[t] + " ") != std::string::npos;
            EXPECT_EQ(machineFitsTrack(m, t), expected) << "machine " << m << " track " << t;
        }
}

// A home track is a single track or -1, unlike the set of tracks a machine may play on: machine 8
// fits three tracks and still has no home.
TEST(MachineTable, HomeTracksOfTheMachines)
{
    // Machines by the track whose own machine they are.
    const std::map<int, std::vector<int>> machinesByHome{
        {0, {0, 1, 13, 21, 22, 26, 28, 29, 30, 32, 34, 40, 52}},
        {1, {2, 3, 14, 23, 31}},
        {2, {4, 5}},
        {3, {6}},
        {4, {7}},
        {8, {9, 17}},
        {9, {10, 18, 24, 33}},
        {10, {11, 19, 25}},
        {11, {12, 20}},
        {-1, {8, 15, 16, 27, -1, 53, 255}},
    };
    // Checks just the machines listed, so a number missing from the lists, such as 35, is not
    // covered here.
    for (const auto& [home, machines] : machinesByHome)
        for (int m : machines)
            EXPECT_EQ(homeTrackOfMachine(m), home) << "machine " << m;
    // A machine plays on its own track.
    for (int m = 0; m < 34; ++m)
    {
        const int home = homeTrackOfMachine(m);
        // Machines without a home are left out, as -1 is no track and would not fit.
        if (home >= 0)
        {
            EXPECT_TRUE(machineFitsTrack(m, home)) << m;
        }
    }
}

// Checks the default of a track twice, against a fixed number and against the machines allowed on
// that track.
TEST(MachineTable, DefaultMachinesOfTheTracks)
{
    // One entry per track, so the array has to grow along with kTrackCount. Tracks 5, 6 and 7
    // share machine 8.
    const int expected[] = {0, 2, 4, 6, 7, 8, 8, 8, 9, 10, 11, 12};
    for (int t = 0; t < kTrackCount; ++t)
    {
        EXPECT_EQ(defaultMachineOfTrack(t), expected[t]) << t;
        EXPECT_TRUE(machineFitsTrack(defaultMachineOfTrack(t), t)) << t;
    }
    // 12 is the first number behind the last track; like -1, it must give the disabled machine and
    // not read outside the table.
    EXPECT_EQ(defaultMachineOfTrack(12), kDisabledMachine);
    EXPECT_EQ(defaultMachineOfTrack(-1), kDisabledMachine);
}

// Keeps the order and turns the ids into standard strings, so they can be compared with the
// literal lists and a mismatch prints readable text.
std::vector<std::string> texts(const std::vector<juce::Identifier>& ids)
{
    std::vector<std::string> out;
    for (const auto& id : ids)
        out.push_back(id.toString().toStdString());
    return out;
}

// Compares whole vectors, so an id that is missing, added, misspelt or moved makes its machine
// fail.
TEST(MachineTable, ParameterListsInPanelOrder)
{
    // The position of a parameter's role differs between machines: the level comes first for
    // machine 0, second for 30 and last for 28. The lengths differ too, from eight ids down to
    // three for machines 17 and 18 and none for 27, so callers cannot count on a fixed number.
    const std::map<int, std::vector<std::string>> lists{
        {0, {"Sound_BdHardLevel", "Sound_BdHardTune", "Sound_BdHardDecayTime", "Sound_BdHardHoldTime", "Sound_BdHardSweepTime", "Sound_BdHardSnapAmount", "Sound_BdHardWaveform", "Sound_BdHardTickLevel"}},
        {1, {"Sound_BdClassicLevel", "Sound_BdClassicTune", "Sound_BdClassicDecayTime", "Sound_BdClassicHoldTime", "Sound_BdClassicSweepTime", "Sound_BdClassicSweepDepth", "Sound_BdClassicWaveform", "Sound_BdClassicTransient"}},
        {2, {"Sound_SdHardLevel", "Sound_SdHardTune", "Sound_SdHardDecayTime", "Sound_SdHardSweepDepth", "Sound_SdHardTickLevel", "Sound_SdHardNoiseDecay", "Sound_SdHardNoiseLevel", "Sound_SdHardSweepTime"}},
        {3, {"Sound_SdClassicLevel", "Sound_SdClassicTune", "Sound_SdClassicDecayTime", "Sound_SdClassicDetune", "Sound_SdClassicSnapAmount", "Sound_SdClassicNoiseDecay", "Sound_SdClassicNoiseLevel", "Sound_SdClassicOscBalance"}},
        {4, {"Sound_RsHardLevel", "Sound_RsHardTune", "Sound_RsHardDecayTime", "Sound_RsHardSweepDepth", "Sound_RsHardTickLevel", "Sound_RsHardNoiseLevel", "Sound_RsHardSymmetry", "Sound_RsHardSweepTime"}},
        {5, {"Sound_RsClassicLevel", "Sound_RsClassicTune1", "Sound_RsClassicDecayTime", "Sound_RsClassicOscBalance", "Sound_RsClassicTune2", "Sound_RsClassicSymmetry", "Sound_RsClassicNoiseLevel", "Sound_RsClassicTickLevel"}},
        {6, {"Sound_ClapClassicLevel", "Sound_ClapClassicNoiseTone", "Sound_ClapClassicNoiseDecay", "Sound_ClapClassicNumber", "Sound_ClapClassicRate", "Sound_ClapClassicNoiseLevel", "Sound_ClapClassicRandom", "Sound_ClapClassicDecay"}},
        {7, {"Sound_BtClassicLevel", "Sound_BtClassicTune", "Sound_BtClassicDecayTime", "Sound_BtClassicNoiseLevel", "Sound_BtClassicSweepDepth", "Sound_BtClassicSnap"}},
        {8, {"Sound_XtClassicLevel", "Sound_XtClassicTune", "Sound_XyClassicDecayTime", "Sound_XtClassicSweepDepth", "Sound_XtClassicSweepTime", "Sound_XtClassicNoiseDecay", "Sound_XtClassicNoiseLevel", "Sound_XtClassicNoiseTone"}},
        {9, {"Sound_ChClassicLevel", "Sound_ChClassicTune", "Sound_ChClassicDecayTime", "Sound_ChClassicNoiseColor"}},
        {10, {"Sound_OhClassicLevel", "Sound_OhClassicTune", "Sound_OhClassicDecayTime", "Sound_OhClassicNoiseColor"}},
        {11, {"Sound_CyClassicLevel", "Sound_CyClassicTune", "Sound_CyClassicDecay", "Sound_CyClassicNoiseColor", "Sound_CyClassicTone"}},
        {12, {"Sound_CbClassicLevel", "Sound_CbClassicTune", "Sound_CbClassicDecayTime", "Sound_CbClassicDetune", "Sound_CbClassicDutyCycle1", "Sound_CbClassicDutyCycle2"}},
        {13, {"Sound_BdFmLevel", "Sound_BdFmTune", "Sound_BdFmDecayTime", "Sound_BdFmFmAmount", "Sound_BdFmSweepTime", "Sound_BdFmFmSweepTime", "Sound_BdFmFmDecayTime", "Sound_BdFmFmTune"}},
        {14, {"Sound_SdFmLevel", "Sound_SdFmTune", "Sound_SdFmDecayTime", "Sound_SdFmFmTune", "Sound_SdFmFmDecayTime", "Sound_SdFmNoiseDecay", "Sound_SdFmNoiseLevel", "Sound_SdFmFmAmount"}},
        {15, {"Sound_NoiseGenLevel", "Sound_NoiseGenLPFreq", "Sound_NoiseGenDecayTime", "Sound_NoiseGenHPFreq", "Sound_NoiseGenLPReso", "Sound_NoiseGenAttackTime", "Sound_NoiseGenSweepDepth", "Sound_NoiseGenSweepTime"}},
        {16, {"Sound_ImpulseLevel", "Sound_ImpulseAttackTime", "Sound_ImpulseDecayTime", "Sound_ImpulsePolarity"}},
        {17, {"Sound_ChMetallicLevel", "Sound_ChMetallicTune", "Sound_ChMetallicDecayTime"}},
        {18, {"Sound_OhMetallicLevel", "Sound_OhMetallicTune", "Sound_OhMetallicDecayTime"}},
        {19, {"Sound_CyMetallicLevel", "Sound_CyMetallicTune", "Sound_CyMetallicDecayTime", "Sound_CyMetallicTone", "Sound_CyMetallicTransientDecay"}},
        {20, {"Sound_CbMetallicLevel", "Sound_CbMetallicTune", "Sound_CbMetallicDecay", "Sound_CbMetallicDetune", "Sound_CbMetallicDutyCycle1", "Sound_CbMetallicDutyCycle2"}},
        {21, {"Sound_BdPlasticLevel", "Sound_BdPlasticTune", "Sound_BdPlasticDecayTime", "Sound_BdPlasticModulationType", "Sound_BdPlasticModulationLevel", "Sound_BdPlasticSweepTime", "Sound_BdPlasticSweepDepth", "Sound_BdPlasticTickLevel"}},
        {22, {"Sound_BdSilkyLevel", "Sound_BdSilkyTune", "Sound_BdSilkyDecayTime", "Sound_BdSilkyHoldTime", "Sound_BdSilkySweepTime", "Sound_BdSilkySweepDepth", "Sound_BdSilkyDustLevel", "Sound_BdSilkyVCOClick"}},
        {23, {"Sound_SdNaturalLevel", "Sound_SdNaturalTune", "Sound_SdNaturalBodyDecay", "Sound_SdNaturalNoiseDecay", "Sound_SdNaturalNoiseBalance", "Sound_SdNaturalNoiseLPF", "Sound_SdNaturalNoiseHPF", "Sound_SdNaturalNoiseResonance"}},
        {24, {"Sound_HhBasicLevel", "Sound_HhBasicTune", "Sound_HhBasicDecayTime", "Sound_HhBasicTone", "Sound_HhBasicTransientDecay", "Sound_HhBasicOscReset", "Sound_HhBasicNoiseLevel", "Sound_HhBasicNoiseDecay"}},
        {25, {"Sound_CyRideLevel", "Sound_CyRideTune", "Sound_CyRideTailDecay", "Sound_CyRideType", "Sound_CyRideHitDecay", "Sound_CyRideComponent1", "Sound_CyRideComponent2", "Sound_CyRideComponent3"}},
        {26, {"Sound_BdSharpLevel", "Sound_BdSharpTune", "Sound_BdSharpDecayTime", "Sound_BdSharpHoldTime", "Sound_BdSharpSweepTime", "Sound_BdSharpSweepDepth", "Sound_BdSharpWaveform", "Sound_BdSharpTickLevel"}},
        {27, {}},
        {28, {"Sound_DVCOOsc1Tune", "Sound_DVCOOsc2Detune", "Sound_DVCOOsc1Decay", "Sound_DVCOOsc2Decay", "Sound_DVCOOscConfig", "Sound_DVCOBend", "Sound_DVCOBalance", "Sound_DVCOLevel"}},
        {29, {"Sound_SyChipTune", "Sound_SyChipWaveform", "Sound_SyChipSpeed", "Sound_SyChipDecay", "Sound_SyChipOffset2", "Sound_SyChipOffset3", "Sound_SyChipOffset4", "Sound_SyChipLevel"}},
        {30, {"Sound_BdAcousticTune", "Sound_BdAcousticLevel", "Sound_BdAcousticHoldTime", "Sound_BdAcousticDecay", "Sound_BdAcousticImpact", "Sound_BdAcousticWaveform", "Sound_BdAcousticSweepDepth", "Sound_BdAcousticSweepTime"}},
        {31, {"Sound_SdAcousticTune", "Sound_SdAcousticLevel", "Sound_SdAcousticDecay", "Sound_SdAcousticNoiseDecay", "Sound_SdAcousticHoldTime", "Sound_SdAcousticNoiseLevel", "Sound_SdAcousticImpact", "Sound_SdAcousticSweepDepth"}},
        {32, {"Sound_SyRawLevel", "Sound_SyRawDecay", "Sound_SyRawNoiseLevel", "Sound_SyRawTune1", "Sound_SyRawTune2", "Sound_SyRawWaveform1", "Sound_SyRawWaveform2", "Sound_SyRawBalance"}},
        {33, {"Sound_HhLabLevel", "Sound_HhLabTune1", "Sound_HhLabDecay", "Sound_HhLabTune2", "Sound_HhLabTune3", "Sound_HhLabTune4", "Sound_HhLabTune5", "Sound_HhLabTune6"}},
    };
    for (int m = -1; m <= kLastMachine + 1; ++m)
    {
        // A machine without a list here is expected to give an empty one. That covers -1, the
        // number behind the last machine and those from 34 on, which get the same answer as the
        // disabled machine 27.
        const auto found = lists.find(m);
        const auto expected = found == lists.end() ? std::vector<std::string>{} : found->second;
        EXPECT_EQ(texts(Torvasse::getMachineParameterIds(m)), expected) << "machine " << m;
    }

    auto copy = Torvasse::getMachineParameterIds(9);
    copy.clear();
    EXPECT_EQ(Torvasse::getMachineParameterIds(9).size(), 4u) << "callers get a copy";
}
} // namespace
} // namespace linqora::torvasse
