/*
 * Answers questions about a sound machine from fixed tables: which tracks it may play on, its home
 * track, its texts and its panel's parameters, and also which machine a track starts from. The
 * functions don't call each other and share no changing state; the two maps are built on first use
 * and only read afterwards. A number outside the tables gets a fallback value from each function.
 * A new machine needs an entry in the group, home track and text tables, which are all sized by
 * kLastMachine, and a parameter list if it has a panel.
 */
#include "models/torvasse/model/data/MachineTable.h"

#include "models/torvasse/model/data/ParameterIdentifiers.h"

#include <array>
#include <map>

namespace linqora::torvasse
{
namespace
{
// The group of each track, BD to CB.
constexpr std::array<std::uint8_t, kTrackCount> kTrackGroup{0, 2, 7, 7, 1, 3, 5, 5, 4, 4, 6, 6};

// The groups each machine may play on, one bit per group.
constexpr std::array<std::uint8_t, kLastMachine + 1> kMachineGroups{{
    0x85, // 0 BD Hard
    0x85, // 1 BD Classic
    0x85, // 2 SD Hard
    0x85, // 3 SD Classic
    0x80, // 4 RS Hard
    0x80, // 5 RS Classic
    0x80, // 6 CP Classic
    0x02, // 7 BT Classic
    0x28, // 8 XT Classic
    0x10, // 9 CH Classic
    0x10, // 10 OH Classic
    0x40, // 11 CY Classic
    0x40, // 12 CB Classic
    0x85, // 13 BD FM
    0x85, // 14 SD FM
    0xFF, // 15 UT Noise
    0xFF, // 16 UT Impulse
    0x10, // 17 CH Metallic
    0x10, // 18 OH Metallic
    0x40, // 19 CY Metallic
    0x40, // 20 CB Metallic
    0x85, // 21 BD Plastic
    0x85, // 22 BD Silky
    0x85, // 23 SD Natural
    0x10, // 24 HH Basic
    0x40, // 25 CY Ride
    0x85, // 26 BD Sharp
    0xFF, // 27 Disable
    0x85, // 28 SY Dual VCO
    0x85, // 29 SY CHIP
    0x85, // 30 BD Acoustic
    0x85, // 31 SD Acoustic
    0x85, // 32 SY Raw
    0x10, // 33 HH Lab
    0x00, // 34 BT Improved
    0x00, // 35 BD HARD 2
    0x00, // 36 BD CLASSIC 2
    0x00, // 37 SD HARD 2
    0x00, // 38 SD CLASSIC 2
    0x00, // 39 RS HARD 2
    0x00, // 40 RS CLASSIC 2
    0x00, // 41 BD FM 2
    0x00, // 42 RS FM 2
    0x00, // 43 FUNC. GEN.
    0x00, // 44 BD TEST
    0x00, // 45 SD TEST
    0x00, // 46 RS TEST
    0x00, // 47 BT TEST
    0x00, // 48 LT TEST
    0x00, // 49 MT TEST
    0x00, // 50 HH TEST
    0x00, // 51 CY TEST
    0x00, // 52 CB TEST
}};

// The track each machine is the own machine of, -1 for none.
constexpr std::array<std::int8_t, kLastMachine + 1> kHomeTrack{{
    0, 0, 1, 1, 2, 2, 3, 4, -1, 8, 9, 10, 11, // 0..12
    0, 1, -1, -1, 8, 9, 10, 11,               // 13..20
    0, 0, 1, 9, 10, 0, -1, 0, 0, 0, 1, 0, 9,  // 21..33
    0, 0, 0, 0, 0, 0, 0, 0, 0, 0,             // 34..43
    0, 0, 0, 0, 0, 0, 0, 0, 0,                // 44..52
}};

// The default machine of each track, BD to CB.
constexpr std::array<std::uint8_t, kTrackCount> kDefaultMachine{0, 2, 4, 6, 7, 8, 8, 8, 9, 10, 11, 12};

// One machine's display texts as plain literals, so that the whole table can be constexpr;
// getMachineCodeAndName turns them into JUCE strings.
struct MachineText
{
    // The key of the lookup map. The entry's position in the array plays no part in finding it.
    int number;
    // Short form of at most four characters in the present table. Keep it and the name plain
    // ASCII, which is what juce::String expects of a char pointer.
    const char* code;
    const char* name;
};

// The array's size is fixed by kLastMachine: one entry too many doesn't compile, but one too few
// does, and leaves a last entry with number 0 and null texts.
constexpr std::array<MachineText, kLastMachine + 1> kMachineTexts{{
    {0, "BDHD", "BD Hard"},
    {1, "BDCL", "BD Classic"},
    {2, "SDHD", "SD Hard"},
    {3, "SDCL", "SD Classic"},
    {4, "RSHD", "RS Hard"},
    {5, "RSCL", "RS Classic"},
    {6, "CPCL", "CP Classic"},
    {7, "BTCL", "BT Classic"},
    {8, "XTCL", "XT Classic"},
    {9, "CHCL", "CH Classic"},
    {10, "OHCL", "OH Classic "},
    {11, "CYCL", "CY Classic"},
    {12, "CBCL", "CB Classic"},
    {13, "BDFM", "BD FM"},
    {14, "SDFM", "SD FM"},
    {15, "NOIS", "UT Noise"},
    {16, "PULS", "UT Impulse"},
    {17, "CHMT", "CH Metallic"},
    {18, "OHMT", "OH Metallic"},
    {19, "CYMT", "CY Metallic"},
    {20, "CBMT", "CB Metallic"},
    {21, "BDPL", "BD Plastic"},
    {22, "BDSI", "BD Silky"},
    {23, "SDNA", "SD Natural"},
    {24, "HHBA", "HH Basic"},
    {25, "CYRD", "CY Ride"},
    {26, "BDSH", "BD Sharp"},
    {27, "OFF", "Disable"},
    {28, "DUAL", "SY Dual VCO"},
    {29, "SCHP", "SY CHIP"},
    {30, "BDAC", "BD Acoustic"},
    {31, "SDAC", "SD Acoustic"},
    {32, "SYRA", "SY Raw"},
    {33, "HLAB", "HH Lab"},
    {34, "BTIM", "BT Improved"},
    {35, "B2HD", "BD HARD 2"},
    {36, "B2CL", "BD CLASSIC 2"},
    {37, "S2HD", "SD HARD 2"},
    {38, "S2CL", "SD CLASSIC 2"},
    {39, "R2HD", "RS HARD 2"},
    {40, "R2CL", "RS CLASSIC 2"},
    {41, "B2FM", "BD FM 2"},
    {42, "S2FM", "RS FM 2"},
    {43, "FUNC", "FUNC. GEN."},
    {44, "BD-T", "BD TEST"},
    {45, "SD-T", "SD TEST"},
    {46, "RS-T", "RS TEST"},
    {47, "BT-T", "BT TEST"},
    {48, "LT-T", "LT TEST"},
    {49, "MT-T", "MT TEST"},
    {50, "HH-T", "HH TEST"},
    {51, "CY-T", "CY TEST"},
    {52, "CY-T", "CB TEST"},
}};
} // namespace

// Tracks are matched through their group, not directly, so tracks of one group accept the same
// machines: 2 and 3 share group 7, 6 and 7 share group 5. Machines 34 to 52 have an empty mask and
// fit no track, although they have texts.
bool machineFitsTrack(int machine, int track)
{
    // Must come before the table reads, as both numbers serve as array indexes and a negative one
    // would become a huge size_t.
    if (machine < 0 || machine > kLastMachine || track < 0 || track >= kTrackCount)
        return false;
    // The group number is the bit's position in the machine's mask. Track 5 is in group 3, which
    // gives 0x08; track 4 is in group 1, which gives 0x02.
    const unsigned groupBit = 1u << kTrackGroup[static_cast<std::size_t>(track)];
    // Machine 8 has the mask 0x28, bits 3 and 5, so it fits tracks 5, 6 and 7; against track 4 the
    // result is 0x28 & 0x02 = 0, a refusal. The mask 0x85 has bits 0, 2 and 7 and so covers tracks
    // 0 to 3.
    return (kMachineGroups[static_cast<std::size_t>(machine)] & groupBit) != 0;
}

// A result of -1 has two meanings: the number is out of range, or the machine has no track of its
// own, as with 8, 15, 16 and 27. Callers must test for it before using the result as an index.
int homeTrackOfMachine(int machine)
{
    if (machine < 0 || machine > kLastMachine)
        return -1;
    // For machines 0 to 33 a home track found here is also one that machineFitsTrack accepts.
    // Machines 34 to 52 give 0 while fitting no track, so a 0 alone doesn't show that the machine
    // may play on track 0.
    return kHomeTrack[static_cast<std::size_t>(machine)];
}

// Each default fits its track by machineFitsTrack, so a change to one table has to be checked
// against the other. Going back through homeTrackOfMachine returns the same track, except for 5, 6
// and 7: they share machine 8, whose home is -1.
int defaultMachineOfTrack(int track)
{
    if (track < 0 || track >= kTrackCount)
        return kDisabledMachine;
    return kDefaultMachine[static_cast<std::size_t>(track)];
}

namespace Torvasse
{
// The pair holds the name first and the code second, for example {"BD Hard", "BDHD"} for machine
// 0. The fallback keeps the same order.
std::pair<juce::String, juce::String> getMachineCodeAndName(int machine)
{
    // Built once, on the first call; C++ makes other threads wait until a local static is
    // complete, and since the map is const, later lookups need no lock.
    static const std::map<int, std::pair<juce::String, juce::String>> table = [] {
        std::map<int, std::pair<juce::String, juce::String>> built;
        // With emplace the first entry of a number wins, so a duplicate number in the table would
        // be dropped silently.
        for (const auto& text : kMachineTexts)
            built.emplace(text.number, std::pair<juce::String, juce::String>{text.name, text.code});
        return built;
    }();
    // Finds the first key not below the number, which is the machine itself when it is in the map.
    const auto found = table.lower_bound(machine);
    // Both tests are needed to tell a hit from a neighbour: 53 lies past the last key and gives
    // end(), while -1 lands on key 0, which is greater than -1. Either way the caller gets
    // displayable text, not an error.
    if (found == table.end() || found->first > machine)
        return {"Incomplete mapping", "ERR"};
    return found->second;
}

// The order is the panel's, so a position has no fixed meaning across machines: the level comes
// first for machine 0, second for 30 and last for 28. Lengths differ too, from three for machine
// 17 to eight for many others, so callers must go by the size.
std::vector<juce::Identifier> getMachineParameterIds(int machine)
{
    // One line per machine that has a panel, in panel order.
    static const std::map<int, std::vector<juce::Identifier>> lists{
        {0, {Sound_BdHardLevel, Sound_BdHardTune, Sound_BdHardDecayTime, Sound_BdHardHoldTime, Sound_BdHardSweepTime, Sound_BdHardSnapAmount, Sound_BdHardWaveform, Sound_BdHardTickLevel}},
        {1, {Sound_BdClassicLevel, Sound_BdClassicTune, Sound_BdClassicDecayTime, Sound_BdClassicHoldTime, Sound_BdClassicSweepTime, Sound_BdClassicSweepDepth, Sound_BdClassicWaveform, Sound_BdClassicTransient}},
        {2, {Sound_SdHardLevel, Sound_SdHardTune, Sound_SdHardDecayTime, Sound_SdHardSweepDepth, Sound_SdHardTickLevel, Sound_SdHardNoiseDecay, Sound_SdHardNoiseLevel, Sound_SdHardSweepTime}},
        {3, {Sound_SdClassicLevel, Sound_SdClassicTune, Sound_SdClassicDecayTime, Sound_SdClassicDetune, Sound_SdClassicSnapAmount, Sound_SdClassicNoiseDecay, Sound_SdClassicNoiseLevel, Sound_SdClassicOscBalance}},
        {4, {Sound_RsHardLevel, Sound_RsHardTune, Sound_RsHardDecayTime, Sound_RsHardSweepDepth, Sound_RsHardTickLevel, Sound_RsHardNoiseLevel, Sound_RsHardSymmetry, Sound_RsHardSweepTime}},
        {5, {Sound_RsClassicLevel, Sound_RsClassicTune1, Sound_RsClassicDecayTime, Sound_RsClassicOscBalance, Sound_RsClassicTune2, Sound_RsClassicSymmetry, Sound_RsClassicNoiseLevel, Sound_RsClassicTickLevel}},
        {6, {Sound_ClapClassicLevel, Sound_ClapClassicNoiseTone, Sound_ClapClassicNoiseDecay, Sound_ClapClassicNumber, Sound_ClapClassicRate, Sound_ClapClassicNoiseLevel, Sound_ClapClassicRandom, Sound_ClapClassicDecay}},
        {7, {Sound_BtClassicLevel, Sound_BtClassicTune, Sound_BtClassicDecayTime, Sound_BtClassicNoiseLevel, Sound_BtClassicSweepDepth, Sound_BtClassicSnap}},
        {8, {Sound_XtClassicLevel, Sound_XtClassicTune, Sound_XyClassicDecayTime, Sound_XtClassicSweepDepth, Sound_XtClassicSweepTime, Sound_XtClassicNoiseDecay, Sound_XtClassicNoiseLevel, Sound_XtClassicNoiseTone}},
        {9, {Sound_ChClassicLevel, Sound_ChClassicTune, Sound_ChClassicDecayTime, Sound_ChClassicNoiseColor}},
        {10, {Sound_OhClassicLevel, Sound_OhClassicTune, Sound_OhClassicDecayTime, Sound_OhClassicNoiseColor}},
        {11, {Sound_CyClassicLevel, Sound_CyClassicTune, Sound_CyClassicDecay, Sound_CyClassicNoiseColor, Sound_CyClassicTone}},
        {12, {Sound_CbClassicLevel, Sound_CbClassicTune, Sound_CbClassicDecayTime, Sound_CbClassicDetune, Sound_CbClassicDutyCycle1, Sound_CbClassicDutyCycle2}},
        {13, {Sound_BdFmLevel, Sound_BdFmTune, Sound_BdFmDecayTime, Sound_BdFmFmAmount, Sound_BdFmSweepTime, Sound_BdFmFmSweepTime, Sound_BdFmFmDecayTime, Sound_BdFmFmTune}},
        {14, {Sound_SdFmLevel, Sound_SdFmTune, Sound_SdFmDecayTime, Sound_SdFmFmTune, Sound_SdFmFmDecayTime, Sound_SdFmNoiseDecay, Sound_SdFmNoiseLevel, Sound_SdFmFmAmount}},
        {15, {Sound_NoiseGenLevel, Sound_NoiseGenLPFreq, Sound_NoiseGenDecayTime, Sound_NoiseGenHPFreq, Sound_NoiseGenLPReso, Sound_NoiseGenAttackTime, Sound_NoiseGenSweepDepth, Sound_NoiseGenSweepTime}},
        {16, {Sound_ImpulseLevel, Sound_ImpulseAttackTime, Sound_ImpulseDecayTime, Sound_ImpulsePolarity}},
        {17, {Sound_ChMetallicLevel, Sound_ChMetallicTune, Sound_ChMetallicDecayTime}},
        {18, {Sound_OhMetallicLevel, Sound_OhMetallicTune, Sound_OhMetallicDecayTime}},
        {19, {Sound_CyMetallicLevel, Sound_CyMetallicTune, Sound_CyMetallicDecayTime, Sound_CyMetallicTone, Sound_CyMetallicTransientDecay}},
        {20, {Sound_CbMetallicLevel, Sound_CbMetallicTune, Sound_CbMetallicDecay, Sound_CbMetallicDetune, Sound_CbMetallicDutyCycle1, Sound_CbMetallicDutyCycle2}},
        {21, {Sound_BdPlasticLevel, Sound_BdPlasticTune, Sound_BdPlasticDecayTime, Sound_BdPlasticModulationType, Sound_BdPlasticModulationLevel, Sound_BdPlasticSweepTime, Sound_BdPlasticSweepDepth, Sound_BdPlasticTickLevel}},
        {22, {Sound_BdSilkyLevel, Sound_BdSilkyTune, Sound_BdSilkyDecayTime, Sound_BdSilkyHoldTime, Sound_BdSilkySweepTime, Sound_BdSilkySweepDepth, Sound_BdSilkyDustLevel, Sound_BdSilkyVCOClick}},
        {23, {Sound_SdNaturalLevel, Sound_SdNaturalTune, Sound_SdNaturalBodyDecay, Sound_SdNaturalNoiseDecay, Sound_SdNaturalNoiseBalance, Sound_SdNaturalNoiseLPF, Sound_SdNaturalNoiseHPF, Sound_SdNaturalNoiseResonance}},
        {24, {Sound_HhBasicLevel, Sound_HhBasicTune, Sound_HhBasicDecayTime, Sound_HhBasicTone, Sound_HhBasicTransientDecay, Sound_HhBasicOscReset, Sound_HhBasicNoiseLevel, Sound_HhBasicNoiseDecay}},
        {25, {Sound_CyRideLevel, Sound_CyRideTune, Sound_CyRideTailDecay, Sound_CyRideType, Sound_CyRideHitDecay, Sound_CyRideComponent1, Sound_CyRideComponent2, Sound_CyRideComponent3}},
        {26, {Sound_BdSharpLevel, Sound_BdSharpTune, Sound_BdSharpDecayTime, Sound_BdSharpHoldTime, Sound_BdSharpSweepTime, Sound_BdSharpSweepDepth, Sound_BdSharpWaveform, Sound_BdSharpTickLevel}},
        {27, {}},
        {28, {Sound_DVCOOsc1Tune, Sound_DVCOOsc2Detune, Sound_DVCOOsc1Decay, Sound_DVCOOsc2Decay, Sound_DVCOOscConfig, Sound_DVCOBend, Sound_DVCOBalance, Sound_DVCOLevel}},
        {29, {Sound_SyChipTune, Sound_SyChipWaveform, Sound_SyChipSpeed, Sound_SyChipDecay, Sound_SyChipOffset2, Sound_SyChipOffset3, Sound_SyChipOffset4, Sound_SyChipLevel}},
        {30, {Sound_BdAcousticTune, Sound_BdAcousticLevel, Sound_BdAcousticHoldTime, Sound_BdAcousticDecay, Sound_BdAcousticImpact, Sound_BdAcousticWaveform, Sound_BdAcousticSweepDepth, Sound_BdAcousticSweepTime}},
        {31, {Sound_SdAcousticTune, Sound_SdAcousticLevel, Sound_SdAcousticDecay, Sound_SdAcousticNoiseDecay, Sound_SdAcousticHoldTime, Sound_SdAcousticNoiseLevel, Sound_SdAcousticImpact, Sound_SdAcousticSweepDepth}},
        {32, {Sound_SyRawLevel, Sound_SyRawDecay, Sound_SyRawNoiseLevel, Sound_SyRawTune1, Sound_SyRawTune2, Sound_SyRawWaveform1, Sound_SyRawWaveform2, Sound_SyRawBalance}},
        {33, {Sound_HhLabLevel, Sound_HhLabTune1, Sound_HhLabDecay, Sound_HhLabTune2, Sound_HhLabTune3, Sound_HhLabTune4, Sound_HhLabTune5, Sound_HhLabTune6}},
    };
    const auto found = lists.find(machine);
    // Machine 27 has an empty list and 34 to 52 have none; both come back as an empty vector, as
    // does an unknown number, so the result can't tell them apart. The caller gets its own copy
    // and can't alter the shared lists.
    return found == lists.end() ? std::vector<juce::Identifier>{} : found->second;
}
} // namespace Torvasse
} // namespace linqora::torvasse
