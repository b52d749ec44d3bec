/*
 * Keeps a second, hand-typed copy of the machine data and compares it with what the unit's tables
 * and lookups return. Three sources have to agree: the name and info tables indexed by machine
 * type, the parameter list each type selects, and the pool of all parameter identifiers, which the
 * machine lists must cover without overlap. The same lists come back through the modulation
 * destination lookup, so changing one list can fail several tests at once. The tests share only
 * constant data and don't depend on their order.
 */
#include "models/pembrak/model/data/MachineTypes.h"
#include "models/pembrak/model/data/ParameterIdentifiers.h"
#include "models/pembrak/model/data/ParameterLists.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>

namespace linqora::pembrak
{
namespace
{
// The machine table as the unit documents it, one row per type.
struct MachineRow
{
    const char* code;
    const char* shortName;
    // Bits 0 to 3 stand for tracks 9 to 12 and bits 4 to 11 for tracks 1 to 8, so 0xFF0 means the
    // first eight tracks and 0x008 means track 12 alone.
    unsigned trackMask;
    unsigned preferredTrack;
    std::size_t listSize;
};
// A row's position is its machine type number, so rows can't be sorted or inserted freely: the
// tests below count on OFF at 34 and MIDI at 35. A row too many doesn't compile, while a missing
// one leaves a zeroed row at the end.
const MachineRow kMachines[kMachineTypeCount] = {
    {"BDMD", "BD Modern", 0xFF0, 0, 8},     {"SDBA", "SD Basic", 0xFF0, 1, 8},
    {"CYAL", "CY Alloy", 0xFF0, 2, 8},      {"PCCA", "PC Carbon", 0xFF0, 3, 8},
    {"SYTN", "SY Tone", 0xFF0, 4, 8},       {"SYCH", "SY Chord", 0xFF0, 5, 8},
    {"SDVN", "SD Vintage", 0xFF0, 6, 8},    {"CPVN", "CP Vintage", 0xFF0, 7, 8},
    {"BDHD", "BD Hard", 0x007, 0, 8},       {"BDCL", "BD Classic", 0x007, 0, 8},
    {"BDFM", "BD FM", 0x007, 0, 8},         {"BDPL", "BD Plastic", 0x007, 0, 8},
    {"BDSI", "BD Silky", 0x007, 0, 8},      {"BDSH", "BD Sharp", 0x007, 0, 8},
    {"SDHD", "SD Hard", 0x007, 1, 8},       {"SDCL", "SD Classic", 0x007, 1, 8},
    {"SDFM", "SD FM", 0x007, 1, 8},         {"SDNA", "SD Natural", 0x007, 1, 8},
    {"RSHD", "RS Hard", 0x007, 2, 8},       {"RSCL", "RS Classic", 0x007, 2, 8},
    {"DUAL", "Dual VCO", 0x007, 0, 8},      {"CPCL", "CP Classic", 0x000, 3, 8},
    {"CHCL", "CH Classic", 0x008, 3, 4},    {"OHCL", "OH Classic ", 0x008, 3, 4},
    {"CYCL", "CY Classic", 0x008, 3, 5},    {"CBCL", "CB Classic", 0x008, 3, 4},
    {"CHMT", "CH Metallic", 0x008, 3, 3},   {"OHMT", "OH Metallic", 0x008, 3, 3},
    {"CYMT", "CY Metallic", 0x008, 3, 5},   {"CBMT", "CB Metallic", 0x008, 3, 4},
    {"CYRD", "CY Ride", 0x008, 3, 8},       {"HHBA", "HH Basic", 0x008, 3, 6},
    {"NOIS", "Noisegen", 0x00F, 255, 8},    {"PULS", "Impulse", 0x00F, 255, 4},
    {"OFF", "Disable", 0x00F, 255, 0},      {"MIDI", "MIDI", 0xFFF, 255, 0},
    {"TOY", "SY Toy", 0xFF0, 0, 8},         {"BITS", "SY BITS", 0xFF0, 0, 8},
    {"SYSW", "SY SWARM", 0xFF0, 0, 8},      {"SYRA", "SY RAW", 0x007, 0, 8},
    {"SCHP", "SY CHIP", 0x007, 0, 8},       {"BDAC", "BD Acoustic", 0x007, 0, 8},
    {"SDAC", "SD Acoustic", 0x007, 0, 8},   {"HLAB", "HH Lab", 0x008, 3, 8},
    {"SPTS", "SP Twinshot", 0xFF0, 0, 8},
};

TEST(MachineTypes, TableRowByRow)
{
    for (int type = 0; type < kMachineTypeCount; ++type)
    {
        const auto& expected = kMachines[type];
        const auto index = static_cast<std::size_t>(type);
        EXPECT_EQ(machineTypeNames[index].code, expected.code) << type;
        EXPECT_EQ(machineTypeNames[index].shortName, expected.shortName) << type;
        EXPECT_EQ(machineTypeInfo[index].trackMask, expected.trackMask) << type;
        EXPECT_EQ(machineTypeInfo[index].preferredTrack, expected.preferredTrack) << type;
        EXPECT_EQ(getMachineParameterIds(type).size(), expected.listSize) << type;
    }
    // The trailing blank is spelled out a second time, so trimming it both in the unit and in the
    // row above still fails.
    EXPECT_EQ(machineTypeNames[23].shortName, "OH Classic ") << "keeps its blank";
}

TEST(MachineTypes, TrackMaskFollowsTheVoiceOrder)
{
    struct Case
    {
        int type;
        int track;
        bool runs;
    };
    // Type 0 with mask 0xFF0 runs on track 8 but not on 9, and type 8 with 0x007 runs on 9 and 11
    // but not on 8 or 12. Type 21 has an empty mask. Tracks count from 1, so 0 and 13 are refused
    // even for type 35, whose mask has all twelve bits set.
    const Case cases[] = {
        {0, 1, true},   {0, 8, true},   {0, 9, false},   {8, 8, false},  {8, 9, true},   {8, 11, true},
        {8, 12, false}, {22, 12, true}, {22, 11, false}, {21, 1, false}, {21, 12, false}, {32, 9, true},
        {32, 12, true}, {32, 8, false}, {35, 1, true},   {35, 12, true}, {35, 0, false}, {35, 13, false},
        {45, 1, false}, {-1, 1, false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(machineRunsOnTrack(c.type, c.track), c.runs) << "type " << c.type << " track " << c.track;
}

TEST(MachineTypes, MachineListsAreCopiesAndCoverTheMachineGroups)
{
    // 34 and 35 are real types without parameters, 45 is one past the last type, and 56 is a
    // section number of the parameter table but no machine.
    for (int type : {34, 35, 45, -1, 56, 1000})
        EXPECT_TRUE(getMachineParameterIds(type).empty()) << type;

    auto twinshot = getMachineParameterIds(44);
    // Ends the test on a wrong size, because front() on an empty vector is undefined.
    ASSERT_EQ(twinshot.size(), 8u);
    EXPECT_EQ(twinshot.front(), Sound_SpTwinshotTune1);
    twinshot.clear();
    EXPECT_EQ(getMachineParameterIds(44).size(), 8u) << "the caller's copy is its own";

    // Every list member is a machine parameter of the sound and belongs to one
    // list only; with the nine members that no panel shows they are the 315
    // identifiers of the 43 machine groups.
    const auto& all = allParameterIdentifiers();
    const auto first = std::find(all.begin(), all.end(), Sound_MCKickTune);
    const auto last = std::find(all.begin(), all.end(), Sound_SpTwinshotDecay) + 1;
    std::set<std::string> groups;
    for (auto it = first; it != last; ++it)
        groups.insert(it->toString().toStdString());

    std::set<std::string> listed;
    int nonEmpty = 0;
    for (int type = 0; type < kMachineTypeCount; ++type)
    {
        const auto list = getMachineParameterIds(type);
        nonEmpty += list.empty() ? 0 : 1;
        for (const auto& id : list)
        {
            // insert() reports false for a text already present, which catches a repeat within one
            // list as well as an identifier shared by two machines.
            EXPECT_TRUE(listed.insert(id.toString().toStdString()).second) << id.toString();
            EXPECT_EQ(groups.count(id.toString().toStdString()), 1u) << id.toString();
        }
    }
    EXPECT_EQ(nonEmpty, 43);
    // 33 lists of eight give 264 and the ten shorter ones add 42. The hidden identifiers go in
    // only after this count, since they raise the set to 315.
    EXPECT_EQ(listed.size(), 306u);
    for (const auto& hidden : {Sound_ImpulseCount, Sound_ImpulseRepeat, Sound_ImpulseShape, Sound_ImpulseHold,
                               Sound_ChMetallicColor, Sound_OhMetallicColor, Sound_CyMetallicColor,
                               Sound_HhBasicNoiseLevel, Sound_HhBasicNoiseDecay})
        listed.insert(hidden.toString().toStdString());
    EXPECT_EQ(listed, groups);
}

TEST(MachineTypes, PageListsByDestinationSection)
{
    struct Case
    {
        // Matched as a whole number, not as a set of bits: 3 combines the flags of two pages and
        // yields an empty list.
        int flag;
        bool fx;
        const std::vector<juce::Identifier>* expected; // nullptr: empty
        std::size_t size;
    };
    const Case cases[] = {
        {1, false, &soundAmpDestinationIds, 12},
        {2, false, &soundFilterDestinationIds, 9},
        {4, false, &soundFilterBaseWidthDestinationIds, 11},
        {16, false, &soundLfo1DestinationIds, 7},
        {32, false, &soundLfo2DestinationIds, 7},
        {1024, false, &soundNoneDestinationIds, 1},
        {64, false, nullptr, 0},
        {128, false, nullptr, 0},
        {0, false, nullptr, 0},
        {1, true, &fxAmpDestinationIds, 10},
        {2, true, &fxFilterDestinationIds, 10},
        {16, true, &fxLfo1DestinationIds, 7},
        {32, true, &fxLfo2DestinationIds, 7},
        {64, true, &fxDelayDestinationIds, 8},
        {128, true, &fxReverbDestinationIds, 7},
        {256, true, &fxDistortionDestinationIds, 5},
        {512, true, &fxExtInDestinationIds, 5},
        {1024, true, &fxNoneDestinationIds, 1},
        {4, true, nullptr, 0},
        {8, true, nullptr, 0},
        {3, true, nullptr, 0},
    };
    for (const auto& c : cases)
    {
        // Machine type 0 has eight parameters, yet flag 8 on the FX track is expected to be empty,
        // so the type may count only for a sound.
        const auto got = getModulationDestinationIds(c.flag, c.fx, 0);
        EXPECT_EQ(got.size(), c.size) << c.flag << (c.fx ? " fx" : " sound");
        if (c.expected != nullptr)
        {
            EXPECT_EQ(got, *c.expected) << c.flag << (c.fx ? " fx" : " sound");
        }
    }
    EXPECT_EQ(getModulationDestinationIds(8, false, 26), getMachineParameterIds(26));
    EXPECT_TRUE(getModulationDestinationIds(8, false, 34).empty());

    // Orders a menu depends on: the waveform is fourth on a sound's LFO page,
    // sixth on the FX track's; base and width follow the nine filter entries.
    EXPECT_EQ(soundLfo1DestinationIds[3], Sound_Lfo1Waveform);
    EXPECT_EQ(fxLfo2DestinationIds[5], FX_Lfo2Waveform);
    // Takes nine entries from the second list without looking at its length; the size cases above
    // put that at eleven.
    EXPECT_TRUE(std::equal(soundFilterDestinationIds.begin(), soundFilterDestinationIds.end(),
                           soundFilterBaseWidthDestinationIds.begin()));
    EXPECT_EQ(soundFilterBaseWidthDestinationIds.back(), Sound_FilterWidth);
    EXPECT_EQ(fxDistortionDestinationIds[2], FX_DelayOverdrive);
    EXPECT_EQ(soundNoneDestinationIds.front(), Sound_None);
    EXPECT_EQ(fxNoneDestinationIds.front(), FX_None);
}
} // namespace
} // namespace linqora::pembrak
