/*
 * Builds byte images of kit and settings records, decodes them, hands the result to the fixture's
 * objects through updateFromDevice and reads the parameters back with valueOf. The settings'
 * global mode mask ties the two records together: it decides which FX blocks a kit read may write,
 * and the kit reaches it through link.settings. The link also collects outgoing entries and
 * records and counts requested kit reads, so the tests can tell a quiet read from one that causes
 * traffic.
 */
#include "editor/core/TrackSettingsIdentifiers.h"
#include "editor/core/testing/DataObjectValues.h"
#include "models/quillon/model/data/ParameterIdentifiers.h"
#include "models/quillon/model/tests/QuillonTestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <string>

namespace linqora::quillon::Quillon
{
namespace
{
using testing::decodeKit;
using testing::decodeSettings;
using testing::QuillonObjects;
using testing::WireImage;

constexpr size_t kKitName = 0x004;
// The spacing gives the field sizes: 16 bytes of name, eight 16-bit levels, then eight sounds of
// 160 bytes, since 0x024 + 8 * 160 = 0x524, where the FX part starts.
constexpr size_t kKitLevels = 0x014;
constexpr size_t kKitSounds = 0x024;
constexpr size_t kSoundBytes = 160;
constexpr size_t kKitFx = 0x524;
constexpr size_t kSoundMachineType = 0x7C;
constexpr size_t kSoundName = 0x0C;

constexpr size_t kSettingsMutes = 0x00C;
// There are 128 slots of 16 bytes, which end at 0x846. The mask is a single byte at an odd offset,
// directly before the eight 16-bit levels.
constexpr size_t kSettingsSlots = 0x046;
constexpr size_t kSettingsMask = 0x84D;
constexpr size_t kSettingsLevels = 0x84E;
constexpr size_t kSettingsInputs = 0x85E;
constexpr size_t kSettingsCompressor = 0x872;
constexpr size_t kSettingsDelay = 0x886;
constexpr size_t kSettingsReverb = 0x896;

// The stored position of an FX device's word in a kit image.
size_t fxWordOffset(int device)
{
    // Words are stored in table order, not by device number: a device at table index 3 sits at
    // 0x524 + 4 + 6 = 0x52E. The device must be in the table, because a missing one gives the
    // offset just past the last word without failing here.
    const auto at = std::find(fxWordTable.begin(), fxWordTable.end(), device);
    return kKitFx + 4 + 2 * static_cast<size_t>(at - fxWordTable.begin());
}

using editor_core::testing::valueOf;

// One parameter of each FX block, and the value a kit image gives it.
struct Block
{
    juce::Identifier id;
    int device;
    int kitValue;
};

// Built on first use: the identifiers are another file's statics.
const std::array<Block, 4>& blocks()
{
    // The order is part of the contract: the mask test pairs entry b with applied[b], so a block
    // moved here must move in every case there too.
    static const std::array<Block, 4> list{{
        {FX_MasterInputLevel1, 43, 0x1400},   // the inputs: global with bit value 2
        {FX_CompressorThreshold, 33, 0x1300}, // the compressor: 4
        {FX_DelayTime, 17, 0x1100},           // the delay: 8
        {FX_ReverbPreDelay, 25, 0x1200},      // the reverb: 16
    }};
    return list;
}

WireImage kitWithFxValues()
{
    // Starts from a valid image and changes one word per block, so decoding sees nothing else out
    // of the ordinary.
    WireImage image = testing::validKit();
    for (const auto& block : blocks())
        image.u16(fxWordOffset(block.device), block.kitValue);
    return image;
}

TEST_F(QuillonObjects, AKitReadLeavesTheBlocksTheSettingsMakeGlobal)
{
    struct Case
    {
        std::optional<int> mask; // none: no settings object to ask
        bool applied[4];         // inputs, compressor, delay, reverb
    };
    // A set bit shields its block from the kit. Mask 6 is 2 + 4, so inputs and compressor keep
    // their old value while delay and reverb take the kit's; 0x1E is 2 + 4 + 8 + 16 and shields
    // all four. Bit value 1 belongs to none of them.
    const Case cases[] = {
        {6, {false, false, true, true}},
        {0x1E, {false, false, false, false}},
        {0x01, {true, true, true, true}},
        {0, {true, true, true, true}},
        {std::nullopt, {true, true, true, true}},
    };
    const auto record = decodeKit(kitWithFxValues());
    constexpr int kBefore = 0x0100;
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.mask.value_or(-1));
        // With no settings object the kit has no mask to ask and applies every block, the same
        // result as mask 0.
        link.settings = c.mask ? &settings : nullptr;
        if (c.mask)
            settings.setValueFromMachine(Settings_GlobalModeMask, *c.mask, false);
        // The same kit object serves every case, so each block is put back to a value no image
        // word uses; otherwise a value left by the previous case could pass for one applied now.
        for (const auto& block : blocks())
            kit.getFx().setValueFromMachine(block.id, kBefore, false);
        EXPECT_TRUE(kit.updateFromDevice(*record));
        for (size_t b = 0; b < blocks().size(); ++b)
            EXPECT_EQ(valueOf(kit.getFx(), blocks()[b].id), c.applied[b] ? blocks()[b].kitValue : kBefore)
                << blocks()[b].id.toString();
    }
}

TEST_F(QuillonObjects, AKitReadFillsEveryObjectAndSendsNothingBack)
{
    WireImage image = kitWithFxValues();
    const std::string name = "ABCDEFGHIJKLMNOP"; // the whole field, no terminator
    for (size_t i = 0; i < name.size(); ++i)
        image.u8(kKitName + i, name[i]);
    // Levels are two bytes each, so index 2 is the third track's level, at 0x014 + 4.
    image.u16(kKitLevels + 2 * 2, 0x3000);
    const size_t sound1 = kKitSounds + kSoundBytes;
    image.u8(sound1 + kSoundName, 'H').u8(sound1 + kSoundName + 1, 'I');
    image.u16(sound1 + testing::soundWordOffset(45), 0x2200); // the amp volume

    // One counter is bound to a kit, a sound and an FX value that the image sets, so a
    // notification from any of the three objects would show up in it.
    editor_core::testing::CountingHostParameter host;
    kit.setHostParameter(Kit_TrackLevel3, &host);
    kit.getSound(1).setHostParameter(Sound_AmpVolume, &host);
    kit.getFx().setHostParameter(FX_DelayTime, &host);

    ASSERT_TRUE(kit.updateFromDevice(*decodeKit(image)));
    juce::String text;
    ASSERT_TRUE(kit.getStringValue(Kit_Name, text));
    EXPECT_EQ(text, juce::String(name));
    EXPECT_EQ(valueOf(kit, Kit_TrackLevel3), 0x3000);
    ASSERT_TRUE(kit.getSound(1).getStringValue(Sound_Name, text));
    EXPECT_EQ(text, "HI");
    EXPECT_EQ(valueOf(kit.getSound(1), Sound_AmpVolume), 0x2200);
    EXPECT_EQ(valueOf(kit.getFx(), FX_DelayTime), 0x1100);
    // The title counts tracks from one, so index 1 shows as 2, and it ends with the sound name
    // just read.
    EXPECT_EQ(kit.getTrackName(1), "2:Snare - HI");

    // A read must stay silent in both directions: an echo to the host would look like an edit, and
    // an entry or record to the unit would send its own data back.
    EXPECT_EQ(host.calls, 0);
    EXPECT_TRUE(link.unit.takeEntries().empty());
    EXPECT_TRUE(link.unit.takeRecords().empty());
}

TEST_F(QuillonObjects, ASoundRecordFillsOnlyTheMachineItNames)
{
    const juce::Identifier tunes[] = {Sound_SampleTune, Sound_WarpTune, Sound_RepitchTune, Sound_SliceTune};
    const juce::Identifier levels[] = {Sound_SampleLevel, Sound_WarpLevel, Sound_RepitchLevel, Sound_SliceLevel};
    // The second number is the machine type expected after the read. A stored -1 becomes type 0,
    // yet machine 0's tune and level are not written either, as the loop below shows with m never
    // equal to -1.
    const std::pair<int, int> cases[] = {{2, 2}, {-1, 0}, {1, 1}};
    for (const auto& [machine, stored] : cases)
    {
        SCOPED_TRACE(machine);
        Sound& sound = kit.getSound(0);
        for (size_t m = 0; m < 4; ++m)
        {
            sound.setValueFromMachine(tunes[m], 0x2000, false);
            sound.setValueFromMachine(levels[m], 0, false);
        }
        // Type 3 is in none of the cases, so the expected 2, 0 or 1 can only come from the read.
        sound.setValueFromMachine(Sound_MachineType, 3, false);
        WireImage image = testing::validKit();
        image.u8(kKitSounds + kSoundMachineType, machine);
        // Words 17 and 24 are shared by the four machines as tune and level; the machine type
        // decides whose parameters they fill. The filter frequency belongs to no machine and is
        // applied in every case.
        image.u16(kKitSounds + testing::soundWordOffset(17), 0x3000);
        image.u16(kKitSounds + testing::soundWordOffset(24), 0x1000);
        image.u16(kKitSounds + testing::soundWordOffset(26), 0x0800); // the filter frequency
        ASSERT_TRUE(sound.updateFromDevice(decodeKit(image)->sounds[0]));

        EXPECT_EQ(valueOf(sound, Sound_MachineType), stored);
        for (int m = 0; m < 4; ++m)
        {
            const bool named = m == machine;
            EXPECT_EQ(valueOf(sound, tunes[m]), named ? 0x3000 : 0x2000) << m;
            EXPECT_EQ(valueOf(sound, levels[m]), named ? 0x1000 : 0) << m;
        }
        EXPECT_EQ(valueOf(sound, Sound_FilterFrequency), 0x0800);
    }
}

TEST_F(QuillonObjects, OneInputWordSetsEveryParameterOfItsDevice)
{
    // One word per device parameter from 43 to 52. The first nine differ, so a wrong value tells
    // which word was taken; only the last repeats the first. Word 0 must reach both the mono and
    // the stereo level.
    const uint16_t inputs[10] = {0x0100, 0x0200, 0x0300, 0x0400, 0x0500,
                                 0x0600, 0x0700, 0x0800, 0x0900, 0x0100};
    kit.getFx().setParams43To52(inputs);
    const std::pair<juce::Identifier, int> cases[] = {
        {FX_MasterInputLevel1, 0x0100},      {FX_MasterStereoInputLevel, 0x0100}, {FX_MasterInputLevel2, 0x0200},
        {FX_MasterInputPan1, 0x0300},        {FX_MasterStereoInputPan, 0x0300},   {FX_MasterDelaySend1, 0x0500},
        {FX_MasterStereoDelay, 0x0500},      {FX_MasterStereoReverb, 0x0700},     {FX_MasterDualMono, 0x0100},
    };
    for (const auto& [id, value] : cases)
        EXPECT_EQ(valueOf(kit.getFx(), id), value) << id.toString();
}

TEST_F(QuillonObjects, ASettingsRecordSetsTheAudioTracksMutesAndKeepsTheMidiTracks)
{
    // All sixteen mutes start on, which makes both effects visible: the record has to clear audio
    // tracks, and must leave the others as they are.
    for (unsigned track = 0; track < 16; ++track)
        settings.setValueFromMachine(editor_core::getTrackMuteIdentifier(track, 16), 256, false);
    WireImage image = testing::validSettings();
    image.u16(kSettingsMutes, 0x0005);
    image.u8(0x007, 3).u8(0x008, 2); // the active track and page
    image.u16(kSettingsLevels + 2 * 7, 0x5000);
    ASSERT_TRUE(settings.updateFromDevice(*decodeSettings(image)));

    for (unsigned track = 0; track < 16; ++track)
    {
        // Mask 0x0005 has bits 0 and 2 set, so tracks 0 and 2 are muted and 1 and 3 to 7 are
        // cleared. Tracks 8 to 15 keep their 256 because the record does not speak for them.
        const int expected = track == 0 || track == 2 || track >= 8 ? 256 : 0;
        EXPECT_EQ(valueOf(settings, editor_core::getTrackMuteIdentifier(track, 16)), expected) << track;
    }
    for (unsigned track = 0; track < 8; ++track)
        EXPECT_EQ(valueOf(settings, editor_core::getTrackSoloIdentifier(track, 8)), 0) << track;
    EXPECT_EQ(valueOf(settings, Settings_ActiveEditTrack), 3);
    EXPECT_EQ(valueOf(settings, Settings_ActiveSynthParamPage), 2);
    EXPECT_EQ(valueOf(settings, Settings_TrackLevel8), 0x5000);
    EXPECT_TRUE(link.unit.takeEntries().empty());
}

TEST_F(QuillonObjects, TheSettingsGlobalBlocksOutlastAKitRead)
{
    WireImage image = testing::validSettings();
    image.u8(kSettingsMask, 16);
    image.u16(kSettingsReverb, 0x0A00);  // the reverb's pre-delay
    image.u16(kSettingsDelay, 0x0B00);   // not global: not applied
    image.u16(kSettingsInputs, 0x0C00);
    image.u16(kSettingsCompressor, 0x0D00);
    // The settings write into the kit's FX object, but only for blocks whose bit is set; here that
    // is the reverb alone.
    ASSERT_TRUE(settings.updateFromDevice(*decodeSettings(image)));
    EXPECT_EQ(valueOf(settings, Settings_GlobalModeMask), 16);
    EXPECT_EQ(valueOf(kit.getFx(), FX_ReverbPreDelay), 0x0A00);
    // These are the values the FX object already held, not the record's 2816, 3072 and 3328.
    EXPECT_EQ(valueOf(kit.getFx(), FX_DelayTime), 5888);
    EXPECT_EQ(valueOf(kit.getFx(), FX_MasterInputLevel1), 0);
    EXPECT_EQ(valueOf(kit.getFx(), FX_CompressorThreshold), 8192);

    ASSERT_TRUE(kit.updateFromDevice(*decodeKit(kitWithFxValues())));
    // The kit image carries 0x1200 for the reverb, which bit 16 keeps out, while its delay comes
    // through.
    EXPECT_EQ(valueOf(kit.getFx(), FX_ReverbPreDelay), 0x0A00);
    EXPECT_EQ(valueOf(kit.getFx(), FX_DelayTime), 0x1100);
}

TEST_F(QuillonObjects, ClearingAGlobalBitAsksForTheKitAgain)
{
    // From the unit or from the editor: whenever a bit goes, the kit holds
    // that block again and is read.
    const std::pair<int, int> steps[] = {{6, 0}, {2, 1}, {6, 1}, {6, 1}, {0x1E, 1}, {0x10, 2}, {0, 3}};
    for (const auto& [mask, reads] : steps)
    {
        // Only a lost bit counts. Going from 6 to 2 drops bit value 4 and asks once; setting 6
        // again or adding bits asks for nothing. From 0x1E to 0x10 three bits go at once, still
        // for a single read.
        settings.setValueFromMachine(Settings_GlobalModeMask, mask, false);
        EXPECT_EQ(link.kitUpdates, reads) << mask;
    }
    WireImage image = testing::validSettings();
    image.u8(kSettingsMask, 4);
    // The mask was 0, so setting 6 only adds bits and the count stays at 3. The record's mask 4
    // then drops bit value 2, which makes the fourth read.
    settings.setValueFromMachine(Settings_GlobalModeMask, 6, false);
    ASSERT_TRUE(settings.updateFromDevice(*decodeSettings(image)));
    EXPECT_EQ(link.kitUpdates, 4);
}

TEST_F(QuillonObjects, SlotsAreKeptAsTheLastRecordListedThem)
{
    Settings::SlotWords words{};
    EXPECT_FALSE(settings.findSampleSlot(5, words));
    WireImage image = testing::validSettings();
    // Slot 5 starts at 0x046 + 80 = 0x096 and holds four 32-bit words.
    const size_t slot5 = kSettingsSlots + 16 * 5;
    image.u32(slot5, 1).u32(slot5 + 4, 0xA1B2C3D4u).u32(slot5 + 8, 44100).u32(slot5 + 12, 4);
    ASSERT_TRUE(settings.updateFromDevice(*decodeSettings(image)));
    ASSERT_TRUE(settings.findSampleSlot(5, words));
    EXPECT_EQ(words, (Settings::SlotWords{1, 0xA1B2C3D4u, 44100, 4}));
    // Slot 127 is the last one listed and is found although this test put no sample in it; 128 is
    // out of range.
    EXPECT_TRUE(settings.findSampleSlot(127, words));
    EXPECT_FALSE(settings.findSampleSlot(128, words));
}
} // namespace
} // namespace linqora::quillon::Quillon
