/*
 * Drives a sound object in both directions and checks its values, its traffic and its names.
 * Outgoing, a value from the parameter table leaves as a single entry, while the others leave
 * together as one 125-byte setup record. Incoming, a stored image passes through
 * receiveSoundStorage and Serializer::readSound into a sound_t, which updateFromDevice spreads
 * over the values. Machine type and filter type steer much of this: they decide which value a
 * shared block fills, which target a destination number names and which groups a selector lists.
 */
#include "models/quillon2/model/SoundDataObject.h"

#include "editor/core/testing/DataObjectValues.h"
#include "editor/core/testing/UnitLink.h"
#include "foundation/testing/ManualClock.h"
#include "models/quillon2/model/data/ParameterIdentifiers.h"
#include "models/quillon2/model/data/ParameterMaps.h"
#include "models/quillon2/model/data/Serializer.h"
#include "models/quillon2/model/data/StorageReception.h"
#include "models/quillon2/model/data/tests/StorageFixtures.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace linqora::quillon2::Ferrowane
{
namespace
{
using editor_core::testing::CountingHostParameter;
using editor_core::testing::Entry;
using editor_core::testing::UnitLink;
using editor_core::testing::valueOf;
using editor_core::testing::textOf;
using quillon2::testing::Order;
using quillon2::testing::RecordImage;

// Not zero, so that an entry or record whose track was left at zero is told apart from a right
// one.
constexpr int kTrack = 4;

// Offsets of the 125-byte setup record, written out here rather than taken
// from the struct, so that a slipped field shows.
constexpr size_t kSetupTrack = 0;
constexpr size_t kSetupTags = 2;
constexpr size_t kSetupName = 6;
// Three single bytes run from here: machine type at 22, filter type at 23, velocity mode at 24.
constexpr size_t kSetupMachine = 22;
// Nine single bytes run from 28 to 36: pitch bend depth, transpose, play mode, note priority, then
// the five portamento values.
constexpr size_t kSetupPitchBend = 28;
constexpr size_t kSetupTranspose = 29;
constexpr size_t kSetupHash = 41;
constexpr size_t kSetupSize = 45;
// 12 bytes per source: Velocity, Pitch Bend, Mod Wheel, Breath, Aftertouch,
// Key Tracking; 3 per slot.
constexpr size_t kSetupSlots = 53;

// Gives the first of a slot's three bytes, two of depth and one of destination: slotAt(4, 1) is 53
// + 48 + 3 = 104, so its destination is byte 106. Sources run from 0 to 5 and slots from 0 to 3;
// slotAt(5, 3) + 2 is 124, the record's last byte.
size_t slotAt(int recordSource, int slot)
{
    return kSetupSlots + 12 * static_cast<size_t>(recordSource) + 3 * static_cast<size_t>(slot);
}

uint32_t big32(const std::vector<uint8_t>& bytes, size_t at)
{
    // at() throws when the record is too short instead of reading outside it, and the first three
    // bytes are widened before the shift because a plain byte promotes to int, where << 24 could
    // reach the sign bit.
    return (uint32_t{bytes.at(at)} << 24) | (uint32_t{bytes.at(at + 1)} << 16) | (uint32_t{bytes.at(at + 2)} << 8)
           | bytes.at(at + 3);
}

class SoundTest : public ::testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        // The maps are shared by the whole process, so another suite may have built them already.
        if (! parameterMapsBuilt())
            buildParameterMaps();
    }

    // The one setup record sent since the last call (failing when there is
    // not exactly one, or when an entry went too).
    std::vector<uint8_t> takeSetupRecord()
    {
        EXPECT_TRUE(unit.takeEntries().empty());
        const auto records = unit.takeRecords();
        EXPECT_EQ(records.size(), 1u);
        // The count check above is not fatal, so callers go on to index the bytes; a filler of
        // full length keeps those indices valid, and its 0xEE values then fail their comparisons.
        if (records.size() != 1)
            return std::vector<uint8_t>(Sound::kSetupRecordBytes, 0xEE);
        EXPECT_EQ(records[0].header.cmd, 16);
        EXPECT_EQ(records[0].header.type, 6);
        EXPECT_EQ(records[0].header.index, kTrack);
        EXPECT_EQ(records[0].payload.size(), 125u);
        return records[0].payload;
    }

    foundation::testing::ManualClock clock;
    UnitLink unit;
    Sound sound{unit.processor(), kTrack, editor_core::testing::manualHooks(clock)};
};

TEST_F(SoundTest, TableValuesLeaveAsOneEntryOfKind5ForTheTrack)
{
    struct Case
    {
        juce::Identifier id;
        int value;
        int lqId;
    };
    // The whole 16-bit value travels, low byte included, as 0x1234 shows; a destination travels as
    // its index in the high byte, not as one of the codes the setup record uses.
    const Case cases[] = {
        {Sound_AmpVolume, 0x6400, 71},
        {Sound_CombFilterFrequency, 0x1234, 54},
        {Sound_ManualSliceLevel, 0x3F00, 278},
        {Sound_FilterBaseWidthRouting, 256, 250},
        {Sound_Lfo2Destination, 9 << 8, 87},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.id.toString());
        sound.setValueFromMachine(c.id, c.value, false);
        EXPECT_TRUE(sound.transmitToMachine(c.id));
        EXPECT_EQ(unit.takeEntries(), (std::vector<Entry>{{5, kTrack, kTrack, c.lqId, c.value}}));
        EXPECT_TRUE(unit.takeRecords().empty());
    }
    EXPECT_FALSE(sound.transmitValueToMachine({}, 5));
    EXPECT_TRUE(unit.takeEntries().empty());
}

TEST_F(SoundTest, EveryOtherValueLeavesAsTheWholeSetupRecord)
{
    const juce::Identifier recordValues[] = {
        Sound_Name,         Sound_Tags,          Sound_MachineType,     Sound_Transpose,
        Sound_PlayMode,     Sound_SampleFileHash, Sound_Portamento_Gating, Sound_Velocity,
        Sound_BreathCDepth, Sound_KeyTrackingDDestination,
    };
    for (const auto& id : recordValues)
    {
        SCOPED_TRACE(id.toString());
        // No value is set first, so the record leaves on request rather than on a change; the
        // returned bytes are dropped because takeSetupRecord itself checks header and size.
        EXPECT_TRUE(sound.transmitToMachine(id));
        takeSetupRecord();
    }
}

TEST_F(SoundTest, TheSetupRecordCarriesEveryValueInItsPlace)
{
    sound.setStringValueFromMachine(Sound_Name, "Kick 909");
    sound.setValueFromMachine(Sound_Tags, 0x01020304, false);
    sound.setValueFromMachine(Sound_MachineType, 3, false);
    sound.setValueFromMachine(Sound_FilterMachineType, 4, false);
    sound.setValueFromMachine(Sound_VelocityVolMode, 1, false);
    sound.setValueFromMachine(Sound_PitchBendDepth, 12, false);
    sound.setValueFromMachine(Sound_Transpose, -12, false);
    sound.setValueFromMachine(Sound_PlayMode, 3, false);
    sound.setValueFromMachine(Sound_MonoNotePriority, 2, false);
    sound.setValueFromMachine(Sound_Portamento_Amount, 99, false);
    sound.setValueFromMachine(Sound_Portamento_Type, 2, false);
    sound.setValueFromMachine(Sound_Portamento_Style, 1, false);
    sound.setValueFromMachine(Sound_Portamento_Slope, 1, false);
    sound.setValueFromMachine(Sound_Portamento_Gating, 1, false);
    // These two arrive as user edits, yet the record taken below must still be the only one, so an
    // edit may not have sent its own by then.
    sound.setValueFromGui(Sound_SampleFileHash, static_cast<int>(0xA1B2C3D4u));
    sound.setValueFromGui(Sound_SampleFileSize, 44100);
    // Velocity slot A at LFO2 Speed, Key Tracking slot D at BW Routing.
    sound.setValueFromMachine(Sound_VelocityADepth, -256, false);
    // A destination value holds its index in the high byte: index 9 leaves as code 2 and index 47
    // as code 75. The depth above, -256, is 0xFF00 in 16 bits.
    sound.setValueFromMachine(Sound_VelocityADestination, 9 << 8, false);
    sound.setValueFromMachine(Sound_KeyTrackingDDepth, 0x1234, false);
    sound.setValueFromMachine(Sound_KeyTrackingDDestination, 47 << 8, false);
    sound.setValueFromMachine(Sound_AftertouchBDepth, 0x7F00, false);

    ASSERT_TRUE(sound.transmitToMachine(Sound_Transpose));
    const auto bytes = takeSetupRecord();

    // Starts as zeros, so each byte not filled below must leave as zero too, for example 25 to 27
    // and 37 to 40.
    std::vector<uint8_t> expected(125, 0);
    expected[kSetupTrack + 1] = kTrack;
    for (size_t n = 0; n < 4; ++n)
        expected[kSetupTags + n] = static_cast<uint8_t>(n + 1);
    // The unit's character set has capitals only.
    const std::string name = "KICK 909";
    std::copy(name.begin(), name.end(), expected.begin() + kSetupName);
    const uint8_t singles[] = {3, 4, 1};
    std::copy(std::begin(singles), std::end(singles), expected.begin() + kSetupMachine);
    const uint8_t play[] = {12, 0xF4, 3, 2, 99, 2, 1, 1, 1};
    std::copy(std::begin(play), std::end(play), expected.begin() + kSetupPitchBend);
    // The file key followed by the size: 44100 is 0xAC44, high byte first.
    const uint8_t hash[] = {0xA1, 0xB2, 0xC3, 0xD4, 0x00, 0x00, 0xAC, 0x44};
    std::copy(std::begin(hash), std::end(hash), expected.begin() + kSetupHash);
    const uint8_t velocityA[] = {0xFF, 0x00, 2};
    std::copy(std::begin(velocityA), std::end(velocityA), expected.begin() + slotAt(0, 0));
    const uint8_t aftertouchB[] = {0x7F, 0x00, 0};
    std::copy(std::begin(aftertouchB), std::end(aftertouchB), expected.begin() + slotAt(4, 1));
    const uint8_t keyTrackingD[] = {0x12, 0x34, 75};
    std::copy(std::begin(keyTrackingD), std::end(keyTrackingD), expected.begin() + slotAt(5, 3));

    EXPECT_EQ(bytes, expected);
    EXPECT_EQ(bytes[kSetupTranspose], 0xF4);
    EXPECT_EQ(big32(bytes, kSetupSize), 44100u);
}

TEST_F(SoundTest, ALongNameIsCutToSixteenBytes)
{
    // Seventeen characters for a field of sixteen: the last S is dropped and no terminating zero
    // remains, so a reader has to stop at the field's length.
    sound.setStringValueFromMachine(Sound_Name, "SEVENTEEN LETTERS");
    ASSERT_TRUE(sound.transmitToMachine(Sound_Name));
    const auto bytes = takeSetupRecord();
    EXPECT_EQ(std::string(bytes.begin() + kSetupName, bytes.begin() + kSetupName + 16), "SEVENTEEN LETTER");
    EXPECT_EQ(bytes[kSetupMachine], 0) << "the name does not run into the machine type";
}

TEST_F(SoundTest, DestinationIndicesLeaveAsTheUnitsCodes)
{
    struct Case
    {
        int index;
        int code;
    };
    // The codes do not follow the index by a fixed offset: 8 gives 29 while 9 gives 2, and 44
    // gives 55 while 45 gives 53. The rows therefore sit on both sides of such jumps.
    const Case cases[] = {
        {0, 0},   {1, 1},   {8, 29},  {9, 2},   {16, 30}, {17, 3},  {24, 31}, {25, 33}, {43, 51}, {44, 55},
        {45, 53}, {46, 54}, {47, 75}, {48, 52}, {56, 64}, {57, 62}, {62, 70}, {63, 69}, {68, 76},
        // Beyond the table: none.
        {69, 0},  {127, 0},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.index);
        // The index sits in the high byte, so 68 is set as 17408 and leaves as 76.
        sound.setValueFromMachine(Sound_AftertouchBDestination, c.index << 8, false);
        ASSERT_TRUE(sound.transmitToMachine(Sound_AftertouchBDestination));
        const auto bytes = takeSetupRecord();
        EXPECT_EQ(bytes[slotAt(4, 1) + 2], c.code);
    }
}

// A version 3 sound as the unit stores it, from the documented offsets.
RecordImage storedSound()
{
    constexpr size_t kValues = quillon2::testing::kSoundValues;
    // Stored values are 16 bits each, so stored index 44 lies 88 bytes into the block. Stored
    // indices run ahead of the sound_t block indices by an amount that varies: 44 becomes 36, but
    // 66 becomes 59.
    auto stored = [](int index) { return kValues + 2 * static_cast<size_t>(index); };
    const auto& at = quillon2::testing::soundOffsets(3);
    RecordImage image = quillon2::testing::validSound(3, Order::Unit);
    image.u32(quillon2::testing::kSoundTags, 0x00010002).text(quillon2::testing::kSoundName, "BASS LINE");
    image.u16(stored(44), 0x1234);            // block 36: the filter's frequency
    image.u16(stored(39), 512);               // block 31: the machine's fourth value
    image.u16(stored(66), 0x5000);            // block 59: the amp's volume
    image.u16(stored(36), 5);                 // block 28: the machine's sample slot
    image.u8(at.setup + 0, 1).u8(at.setup + 1, 3).u8(at.setup + 2, 1); // Werp, Comb-, velocity mode
    image.u8(at.setup + 6, 7).u8(at.setup + 7, 0xF4);                  // pitch bend depth, transpose -12
    // Velocity slot A: depth 0x300 at stored index 44 (block 36); Key
    // Tracking slot D: depth -256 at stored index 76 (block 68).
    image.u16(at.modulation, 0x0300).u8(at.modulation + 2, 44);
    // Source 5, slot 3, as in the setup record: 5 * 12 + 9 = 69 bytes in; 0xFF00 reads back as
    // -256.
    image.u16(at.modulation + 5 * 12 + 9, 0xFF00).u8(at.modulation + 5 * 12 + 11, 76);
    const uint8_t play[] = {3, 2, 100, 2, 1, 1, 1};
    for (size_t n = 0; n < std::size(play); ++n)
        image.u8(at.play + n, play[n]);
    image.u32(at.sampleReference + 4, 0xA1B2C3D4u).u32(at.sampleReference + 8, 44100);
    image.u32(at.slices, 100).u32(at.slices + 4, 100000).u32(at.slices + 8, 500);
    // The last slice gets a start and an end but no loop; the reader is expected to hand back the
    // start as its loop.
    image.u32(at.slices + 63 * 12, 0x01000000).u32(at.slices + 63 * 12 + 4, 0x02000000);
    return image;
}

sound_t readStoredSound(const RecordImage& image)
{
    sound_t record{};
    const auto stored = receiveSoundStorage(image.data(), image.size());
    // The ASSERT macros cannot be used in a function that returns a value, so the null case is
    // reported here and guarded by hand; the caller then gets the zeroed record.
    EXPECT_NE(stored, nullptr);
    if (stored != nullptr)
    {
        // Reads the v3 layout without looking at a version itself, so this helper suits version 3
        // images alone.
        EXPECT_TRUE(Serializer::readSound(&record, &stored->v3));
    }
    return record;
}

TEST_F(SoundTest, AStoredSoundFillsEveryValueWithoutMovingTheHost)
{
    // One counter serves four parameters, from a filter block, the amp, the setup bytes and a
    // modulation slot, so a single zero covers each of these routes.
    CountingHostParameter host;
    for (const auto& id : {Sound_CombFilterFrequency, Sound_AmpVolume, Sound_Transpose, Sound_VelocityADepth})
        sound.setHostParameter(id, &host);

    ASSERT_TRUE(sound.updateFromDevice(readStoredSound(storedSound())));
    EXPECT_EQ(host.calls, 0);

    struct Case
    {
        juce::Identifier id;
        int value;
    };
    // Stored index 44 becomes destination 36 << 8 and 76 becomes 68 << 8, while a slot not written
    // in the image stays at 0. The shared blocks go to the machine and filter chosen by the first
    // two rows.
    const Case cases[] = {
        {Sound_MachineType, 1},
        {Sound_FilterMachineType, 3},
        {Sound_CombFilterFrequency, 0x1234},
        {Sound_MultiModeFilterFrequency, 32512}, // the other filters keep theirs
        {Sound_CombPlusFilterFrequency, 32512},
        {Sound_WarpSegSize, 512},
        {Sound_WarpSlot, 5},
        {Sound_SampleSlot, 0}, // the one-shot machine's slot shares the block
        {Sound_AmpVolume, 0x5000},
        {Sound_Tags, 0x00010002},
        {Sound_VelocityVolMode, 1},
        {Sound_PitchBendDepth, 7},
        {Sound_Transpose, -12},
        {Sound_PlayMode, 3},
        {Sound_MonoNotePriority, 2},
        {Sound_Portamento_Amount, 100},
        {Sound_Portamento_Type, 2},
        {Sound_Portamento_Style, 1},
        {Sound_Portamento_Slope, 1},
        {Sound_Portamento_Gating, 1},
        {Sound_SampleFileHash, static_cast<int>(0xA1B2C3D4u)},
        {Sound_SampleFileSize, 44100},
        {Sound_VelocityADepth, 0x300},
        {Sound_VelocityADestination, 36 << 8},
        {Sound_KeyTrackingDDepth, -256},
        {Sound_KeyTrackingDDestination, 68 << 8},
        {Sound_PitchBendADestination, 0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(valueOf(sound, c.id), c.value) << c.id.toString();
    EXPECT_EQ(textOf(sound, Sound_Name), "BASS LINE");

    const auto slices = sound.getSlicesCache().getSlices();
    ASSERT_EQ(slices.size(), 64u);
    EXPECT_EQ(slices[0]->start, 100u);
    EXPECT_EQ(slices[0]->end, 100000u);
    EXPECT_EQ(slices[0]->loop, 500u);
    EXPECT_EQ(slices[1]->end, 0u);
    EXPECT_EQ(slices[63]->start, 0x01000000u);
    EXPECT_EQ(slices[63]->end, 0x02000000u);
    EXPECT_EQ(slices[63]->loop, 0x01000000u); // the reader's replacement, kept

    // Back to the unit, the stored indices go as codes.
    ASSERT_TRUE(sound.transmitToMachine(Sound_Name));
    const auto bytes = takeSetupRecord();
    EXPECT_EQ(bytes[slotAt(0, 0) + 2], 44);
    EXPECT_EQ(bytes[slotAt(5, 3) + 2], 76);
    EXPECT_EQ(bytes[kSetupTranspose], 0xF4);
    EXPECT_EQ(big32(bytes, kSetupHash), 0xA1B2C3D4u);
}

TEST_F(SoundTest, TheFilterTypeChoosesTheFilterTheSharedBlockFills)
{
    struct Case
    {
        int filterType;
        juce::Identifier filled;
    };
    const Case cases[] = {
        {0, Sound_MultiModeFilterFrequency}, {1, Sound_Lp4FilterFrequency},     {2, Sound_EqFilterFrequency},
        {3, Sound_CombFilterFrequency},      {4, Sound_LegacyFilterFrequency}, {5, Sound_CombPlusFilterFrequency},
    };
    const juce::Identifier frequencies[] = {Sound_MultiModeFilterFrequency, Sound_Lp4FilterFrequency,
                                            Sound_EqFilterFrequency,        Sound_CombFilterFrequency,
                                            Sound_LegacyFilterFrequency,    Sound_CombPlusFilterFrequency};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.filterType);
        // A new sound per case, so that a filter filled in an earlier round cannot pass for one
        // filled in this one.
        UnitLink link;
        Sound fresh(link.processor(), 0, editor_core::testing::manualHooks(clock));
        // The starting values are read rather than written out, because the check is that five
        // frequencies keep whatever they had and one changes.
        std::vector<int> before;
        for (const auto& id : frequencies)
            before.push_back(valueOf(fresh, id));

        sound_t record{};
        record.filterMachineType = static_cast<int8_t>(c.filterType);
        record.block[36] = 0x0101;
        fresh.updateFromDevice(record);
        for (size_t n = 0; n < std::size(frequencies); ++n)
            EXPECT_EQ(valueOf(fresh, frequencies[n]), frequencies[n] == c.filled ? 0x0101 : before[n])
                << frequencies[n].toString();
    }
}

TEST_F(SoundTest, AStartPhaseIsNamedSlewWhileItsLfoRunsTheRandomWaveform)
{
    struct Case
    {
        juce::Identifier waveform;
        int value;
        juce::Identifier asked;
        const char* name;
    };
    // Only the high byte selects the waveform: 0x600 to 0x6FF are waveform 6, the random one, and
    // 0x5FF is still 5.
    const Case cases[] = {
        {Sound_Lfo2Waveform, 0x600, Sound_Lfo2Start, "LFO2 Slew"},
        {Sound_Lfo2Waveform, 0x6FF, Sound_Lfo2Start, "LFO2 Slew"},
        {Sound_Lfo2Waveform, 0x5FF, Sound_Lfo2Start, "LFO2 Start Phase"},
        {Sound_Lfo2Waveform, 0x100, Sound_Lfo2Start, "LFO2 Start Phase"},
        {Sound_Lfo1Waveform, 0x600, Sound_Lfo1Start, "LFO1 Slew"},
        {Sound_Lfo3Waveform, 0x680, Sound_Lfo3Start, "LFO3 Slew"},
        // Another LFO's waveform, or another parameter, changes nothing.
        {Sound_Lfo1Waveform, 0x600, Sound_Lfo2Start, "LFO2 Start Phase"},
        {Sound_Lfo2Waveform, 0x600, Sound_Lfo2Waveform, "LFO2 Waveform"},
        {Sound_Lfo2Waveform, 0x600, Sound_VelocityBDepth, "Velocity Depth 2"},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.asked.toString() + " " + juce::String(c.value));
        // The sound is shared by the cases, so each starts with all three waveforms back at 0;
        // otherwise a random waveform left by an earlier case would still rename its start phase.
        for (const auto& id : {Sound_Lfo1Waveform, Sound_Lfo2Waveform, Sound_Lfo3Waveform})
            sound.setValueFromMachine(id, 0, false);
        sound.setValueFromMachine(c.waveform, c.value, false);
        EXPECT_EQ(sound.getParameterName(c.asked), juce::String(c.name));
    }
}

TEST_F(SoundTest, ADestinationNamesItsTargetForTheCurrentMachineAndFilter)
{
    struct Case
    {
        int machineType;
        int filterType;
        int value;
        juce::Identifier target;
    };
    // The same number can name different values: 36 is the multi-mode frequency under filter 0 and
    // the comb frequency under filter 3. An empty identifier stands for no target, which is not
    // the same as Sound_None at index 0.
    const Case cases[] = {
        {0, 0, 36 << 8, Sound_MultiModeFilterFrequency},
        {0, 3, 36 << 8, Sound_CombFilterFrequency},
        {1, 0, 31 << 8, Sound_WarpSegSize},
        {6, 0, 34 << 8, Sound_ManualSliceLevel},
        {0, 0, 59 << 8, Sound_AmpVolume},
        {0, 0, 9 << 8, Sound_Lfo2Speed},
        {0, 0, (9 << 8) | 0xFF, Sound_Lfo2Speed}, // the low byte does not count
        {0, 0, 47 << 8, Sound_FilterBaseWidthRouting},
        {0, 0, 0, Sound_None},
        {5, 0, 31 << 8, {}}, // MIDI has no machine values
        {0, 0, 127 << 8, {}},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(juce::String(c.machineType) + "/" + juce::String(c.filterType) + " " + juce::String(c.value));
        sound.setValueFromMachine(Sound_MachineType, c.machineType, false);
        sound.setValueFromMachine(Sound_FilterMachineType, c.filterType, false);
        sound.setValueFromMachine(Sound_ModWheelCDestination, c.value, false);
        EXPECT_EQ(sound.getModulationTarget(Sound_ModWheelCDestination), c.target);
        EXPECT_EQ(sound.getDestinationName(Sound_ModWheelCDestination), c.target.toString());
    }
    EXPECT_EQ(sound.getModulationTarget(juce::Identifier("Sound_Unknown")), juce::Identifier());
}

std::vector<std::string> sourceNamesOf(const std::vector<editor_core::ModulationSlotGroup>& groups)
{
    std::vector<std::string> names;
    for (const auto& group : groups)
        names.push_back(group.sourceName);
    return names;
}

TEST_F(SoundTest, EachParameterIsOfferedToTheSourcesItsMaskAllows)
{
    const std::vector<std::string> controllers = {"Velocity", "Pitch Bend", "Mod Wheel",
                                                  "Breath",   "Aftertouch", "Key Tracking"};
    // Takes its list by value and appends the six controllers, so the expected order is LFOs
    // first, then controllers; the comparison checks order too.
    auto with = [&](std::vector<std::string> lfos) {
        lfos.insert(lfos.end(), controllers.begin(), controllers.end());
        return lfos;
    };
    struct Case
    {
        juce::Identifier id;
        std::vector<std::string> sources;
    };
    // An LFO reaches only LFOs numbered below it: LFO1's speed can be driven by LFO2 and LFO3,
    // LFO3's start by no LFO. The tags are not a modulation target, so their list is empty.
    const Case cases[] = {
        {Sound_AmpVolume, with({"LFO1", "LFO2", "LFO3"})},
        {Sound_Lfo1Speed, with({"LFO2", "LFO3"})},
        {Sound_Lfo2Start, with({"LFO3"})},
        {Sound_Lfo3Start, with({})},
        {Sound_Tags, {}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(sourceNamesOf(sound.getModulationTargets(c.id)), c.sources) << c.id.toString();

    // A slot names what it modulates now.
    sound.setValueFromMachine(Sound_BreathBDestination, 59 << 8, false);
    const auto groups = sound.getModulationTargets(Sound_AmpVolume);
    ASSERT_EQ(groups.size(), 9u);
    // Three LFOs, then Velocity, Pitch Bend and Mod Wheel come first, which puts Breath at 6; its
    // slot B is entry 1.
    const auto& breath = groups[6];
    ASSERT_EQ(breath.slots.size(), 4u);
    EXPECT_EQ(breath.slots[1].first, Sound_BreathBDestination);
    EXPECT_EQ(breath.slots[1].second, "Amp Volume");
    EXPECT_EQ(breath.slots[0].second, "None");
}

TEST_F(SoundTest, TheDestinationGroupsFollowTheMachineAndTheFilter)
{
    struct Case
    {
        int machineType;
        int filterType;
        const char* machine;
        juce::Identifier firstMachineId; // empty: the group is empty
        const char* filter;
        juce::Identifier firstFilterId;
    };
    // The MIDI machine has no values, but its group keeps its place in the list with no ids, so
    // the filter stays at index 5.
    const Case cases[] = {
        {0, 0, "Oneshot", Sound_SampleSubSlot, "Multi-Mode", Sound_MultiModeFilterFrequency},
        {1, 3, "Werp", Sound_WarpSubSlot, "Comb-", Sound_CombFilterFrequency},
        {4, 5, "Grid", Sound_SliceSubSlot, "Comb+", Sound_CombPlusFilterFrequency},
        {5, 4, "MIDI", {}, "Legacy LP/HP", Sound_LegacyFilterFrequency},
        {6, 2, "Slice", Sound_ManualSliceSubSlot, "Equalizer", Sound_EqFilterFrequency},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.machine);
        sound.setValueFromMachine(Sound_MachineType, c.machineType, false);
        sound.setValueFromMachine(Sound_FilterMachineType, c.filterType, false);
        const auto groups = sound.getModulationDestinationGroups();
        ASSERT_EQ(groups.size(), 9u);
        EXPECT_EQ(groups[0].title, "None");
        EXPECT_EQ(groups[0].ids, std::vector<juce::Identifier>{Sound_None});
        EXPECT_EQ(groups[1].title, "LFO1");
        EXPECT_EQ(groups[3].title, "LFO3");
        EXPECT_EQ(groups[7].title, "Amp");
        EXPECT_EQ(groups[4].title, c.machine);
        EXPECT_EQ(groups[5].title, c.filter);
        // front() on an empty vector is undefined, so an empty group is turned into an empty
        // identifier before the comparison.
        EXPECT_EQ(groups[4].ids.empty() ? juce::Identifier() : groups[4].ids.front(), c.firstMachineId);
        EXPECT_EQ(groups[5].ids.empty() ? juce::Identifier() : groups[5].ids.front(), c.firstFilterId);
        // Just the machine and filter groups put their title before an item's name, as in "Stretch
        // Level" further down.
        for (size_t n = 0; n < groups.size(); ++n)
            EXPECT_EQ(groups[n].prefixTitle, n == 4 || n == 5) << n;
        // Every selector is offered the same groups.
        EXPECT_EQ(sound.getParameterGroups(Sound_Lfo1Destination, 0).size(), 9u);
    }
}

std::vector<std::string> titlesOf(const editor_core::MachineDataObject::GroupList& list)
{
    std::vector<std::string> titles;
    for (const auto& [title, items] : list)
        titles.push_back(title.toStdString());
    return titles;
}

TEST_F(SoundTest, EachSelectorListsOnlyTheGroupsItMayReach)
{
    sound.setValueFromMachine(Sound_MachineType, 2, false);
    sound.setValueFromMachine(Sound_FilterMachineType, 1, false);
    struct Case
    {
        juce::Identifier selector;
        std::vector<std::string> titles;
    };
    // The rule for sources seen from the other end: LFO1 lists no LFO, LFO2 lists LFO1, LFO3 lists
    // both below it, and a controller lists all three.
    const Case cases[] = {
        {Sound_Lfo1Destination, {"None", "Stretch", "Lowpass 4", "Filter", "Amp", "FX"}},
        {Sound_Lfo2Destination, {"None", "LFO1", "Stretch", "Lowpass 4", "Filter", "Amp", "FX"}},
        {Sound_Lfo3Destination, {"None", "LFO1", "LFO2", "Stretch", "Lowpass 4", "Filter", "Amp", "FX"}},
        {Sound_VelocityADestination,
         {"None", "LFO1", "LFO2", "LFO3", "Stretch", "Lowpass 4", "Filter", "Amp", "FX"}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(titlesOf(sound.buildParameterGroupList(c.selector, 0)), c.titles) << c.selector.toString();

    // LFO2 may reach LFO1's values, not its destination or slew; the
    // machine's items carry the machine's name.
    std::vector<int> lfo1;
    std::vector<std::string> machine;
    for (const auto& [title, items] : sound.buildParameterGroupList(Sound_Lfo2Destination, 0))
        for (const auto& [number, text] : items)
        {
            if (title == "LFO1")
                lfo1.push_back(number);
            if (title == "Stretch")
                machine.push_back(text.toStdString());
        }
    // Numbers 1 to 8 are LFO1's range, as 9 is already LFO2 Speed; the gap is at 4.
    EXPECT_EQ(lfo1, (std::vector<int>{1, 2, 3, 5, 6, 7, 8}));
    ASSERT_FALSE(machine.empty());
    EXPECT_EQ(machine.back(), "Stretch Level");
}

TEST(Quillon2SoundNames, TypesBeyondTheirListsAreShownAsErrors)
{
    UnitLink link;
    Sound sound(link.processor(), 0);
    const auto machineText = sound.getStringFunction(Sound_MachineType);
    const auto filterText = sound.getStringFunction(Sound_FilterMachineType);
    ASSERT_TRUE(machineText && filterText);
    struct Case
    {
        int value;
        const char* machine;
        const char* filter;
    };
    // The machine list has seven names and the filter list six, so 6 is valid for one and an error
    // for the other; -1 has to be caught as well, since it would index before the start.
    const Case cases[] = {
        {0, "Oneshot", "Multi-Mode"}, {1, "Werp", "Lowpass 4"}, {3, "Repitch", "Comb-"},
        {5, "MIDI", "Comb+"},         {6, "Slice", "ERROR"},    {7, "ERROR", "ERROR"},
        {255, "ERROR", "ERROR"},      {-1, "ERROR", "ERROR"},
    };
    for (const auto& c : cases)
    {
        EXPECT_EQ((*machineText)(c.value), c.machine) << c.value;
        EXPECT_EQ((*filterText)(c.value), c.filter) << c.value;
        EXPECT_EQ(machineTypeName(c.value), c.machine) << c.value;
        EXPECT_EQ(filterMachineTypeName(c.value), c.filter) << c.value;
    }
}

TEST(Quillon2SoundRegistration, TheSoundStartsAsANewPresetOfItsTrack)
{
    struct Case
    {
        int asked;
        int track;
    };
    // The track is clamped to 0..15 rather than refused: 16 becomes 15 and -3 becomes 0.
    for (const auto& c : {Case{0, 0}, Case{15, 15}, Case{16, 15}, Case{-3, 0}})
    {
        UnitLink link;
        Sound sound(link.processor(), c.asked);
        EXPECT_EQ(sound.getTrackIndex(), c.track) << c.asked;
    }

    UnitLink link;
    Sound sound(link.processor(), 2);
    EXPECT_EQ(textOf(sound, Sound_Name), "NEW PRESET");
    struct Value
    {
        juce::Identifier id;
        int value;
        int min;
        int max;
        bool fine;
    };
    // 32512 is 127 << 8, the highest whole step of a value kept in the high byte; signed depths
    // share that top but reach down to -32768.
    const Value values[] = {
        {Sound_VelocityVolMode, 2, 0, 3, true},
        {Sound_Transpose, 0, -60, 60, true},
        {Sound_PlayMode, 0, 2, 3, true},
        {Sound_Velocity, 0, 0, 32512, true},
        {Sound_AftertouchCDepth, 0, -32768, 32512, true},
        {Sound_AftertouchCDestination, 0, 0, 32512, false},
        {Sound_AmpVolume, 28160, 0, 32512, false},
    };
    for (const auto& v : values)
    {
        SCOPED_TRACE(v.id.toString());
        EXPECT_EQ(valueOf(sound, v.id), v.value);
        int min = 0, max = 0;
        ASSERT_TRUE(sound.getRange(v.id, min, max));
        EXPECT_EQ(min, v.min);
        EXPECT_EQ(max, v.max);
        EXPECT_EQ(sound.getFlag(v.id), v.fine);
    }

    // Host parameters: every table value but the empty destination, in
    // the groups its table gives; the framework's own values are none.
    const auto group0 = sound.getParameterIds(0);
    EXPECT_EQ(group0.front(), Sound_PortamentoTime);
    EXPECT_EQ(group0.back(), Sound_DistDistortion);
    EXPECT_EQ(std::count(group0.begin(), group0.end(), Sound_None), 0);
    EXPECT_EQ(sound.getParameterIds(2),
              (std::vector<juce::Identifier>{Sound_FilterBaseWidthRouting, Sound_CombPlusFilterFrequency,
                                             Sound_CombPlusFilterFeedback, Sound_CombPlusFilterLpf,
                                             Sound_DistDistortionRouting}));
    EXPECT_EQ(sound.getParameterIds(3).size(), 8u);
    // A table value added to this group or dropped from it changes this count, so the number here
    // has to change with the table.
    EXPECT_EQ(group0.size(), 116u);
}
} // namespace
} // namespace linqora::quillon2::Ferrowane
