/*
 * Exercises the kit, sound, effect and settings objects of the Marrowin against a fixture that
 * collects what they send. Values go in as if from the unit or the editor, and the tests then read
 * them back or take the resulting entries and records and compare them field by field. Single
 * parameters leave as entries, while voice configuration and sound setup leave as whole records.
 * Taking entries or records empties the collection, so each check sees just what was sent since
 * the last one. The fixture's clock and its count of kit reads stand in for real time and real
 * requests.
 */
#include "editor/core/testing/DataObjectValues.h"
#include "editor/core/testing/KitObjectsFixture.h"
#include "models/marrowin/model/KitDataObject.h"
#include "models/marrowin/model/SettingsDataObject.h"
#include "models/marrowin/model/SoundDataObject.h"
#include "models/marrowin/model/data/ParameterIdentifiers.h"
#include "models/marrowin/model/data/ParameterMaps.h"
#include "models/marrowin/model/data/Serializer.h"
#include "models/marrowin/model/data/StorageReception.h"

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

namespace linqora::marrowin::Marrowin
{
namespace
{
using editor_core::testing::Entry;

using MarrowinObjects = editor_core::testing::KitObjectsFixture<Kit, Settings, buildParameterMaps>;
using editor_core::testing::valueOf;

TEST_F(MarrowinObjects, FreshObjectsHoldTheirDefaults)
{
    struct Case
    {
        // Held through the common base, so one table can mix kit, sound, effect and settings
        // objects.
        const editor_core::MachineDataObject* object;
        juce::Identifier id;
        int value;
    };
    // Levels keep their whole part in the high byte: 0x6400 is 100. The mute masks start at -1,
    // which has every bit set. 0x78 is the ratio pair 1.00/1.00 and 0x4000 the centre of a ratio
    // offset, as the formatters write them.
    const Case cases[] = {
        {&kit, Kit_UnisonSpread1, 32},
        {&kit, Kit_UnisonSpread4, 32},
        {&kit, Kit_VoiceMuteFromMainMask, -1},
        {&kit, Kit_VoiceMuteFromFxMask, -1},
        {&kit, Kit_TrackLevel3, 0x6400},
        {&kit, Kit_Layer2, 0},
        {&kit, Kit_VoiceReuse4, 0},
        {&kit, Kit_VoiceAllocationVoiceSteal, 0},
        {&kit.getSound(2), Sound_VelocityVolMode, 2},
        {&kit.getSound(2), Sound_Transpose, 0},
        {&kit.getSound(0), Sound_FmBRatio, 0x78},
        {&kit.getSound(0), Sound_RatioOffsetB2, 0x4000},
        {&kit.getFx(), FX_DelayTime, 0x1700},
        {&settings, Settings_TrackLevel4, 0x6400},
        {&settings, Settings_GridMode, 0},
    };
    for (const auto& [object, id, value] : cases)
        EXPECT_EQ(valueOf(*object, id), value) << id.toString();

    juce::String text;
    EXPECT_TRUE(kit.getStringValue(Kit_Name, text));
    EXPECT_EQ(text, "NEW KIT");
    EXPECT_TRUE(kit.getSound(1).getStringValue(Sound_Name, text));
    EXPECT_EQ(text, "NEW SOUND");
    const auto machineText = kit.getSound(0).getStringFunction(Sound_MachineType);
    // Asserted rather than expected, because the next line calls the function and an empty one
    // cannot be called.
    ASSERT_TRUE(machineText);
    EXPECT_EQ((*machineText)(0), "FM");

    // Host names and flags as the host will list them.
    const auto level = kit.getParameterInfo(Kit_TrackLevel3);
    ASSERT_TRUE(level);
    EXPECT_EQ(level->displayName.value_or(""), "T3 Track Level");
    EXPECT_TRUE(level->exposedToHost);
    const auto spread = kit.getParameterInfo(Kit_UnisonSpread3);
    // Either outcome keeps the spread away from the host: no info at all, or info that is not
    // exposed.
    EXPECT_TRUE(! spread || ! spread->exposedToHost);
    const auto offset = kit.getSound(0).getParameterInfo(Sound_RatioOffsetC);
    ASSERT_TRUE(offset);
    // A missing group reads as 0 here, so it fails the comparison instead of being dereferenced.
    EXPECT_EQ(offset->hostGroup.value_or(0), 1);
    EXPECT_EQ(kit.getSound(0).getParameterInfo(Sound_FilterEnvelopeDelay)->hostGroup.value_or(0), 2);
    EXPECT_EQ(kit.getFx().getParameterInfo(FX_DualMono)->hostGroup.value_or(0), 2);
    EXPECT_FALSE(kit.getSound(0).getParameterInfo(Sound_None)->exposedToHost);

    EXPECT_EQ(getTrackName(0), "TR 1");
    EXPECT_EQ(getTrackName(5), "Midi B");
    // An index outside the named tracks, on either side, gives an empty name.
    EXPECT_EQ(getTrackName(8), "");
    EXPECT_EQ(getTrackName(-1), "");
}

TEST_F(MarrowinObjects, EachTableValueLeavesAsOneEntryOfItsObjectsKind)
{
    struct Case
    {
        editor_core::MachineDataObject* object;
        juce::Identifier id;
        int value;
        Entry expected; // kind, index, first word, protocol number, value
    };
    // Numbered kit and settings parameters count from 1 while the first word counts from 0, so
    // Settings_TrackMute6 leaves with 5. For a sound, both the index and the first word are its
    // track. The kind does not follow from the object alone: the kit sends its pattern mute as 42
    // and its track level as 14.
    const Case cases[] = {
        {&kit.getFx(), FX_DelayTime, 0x2000, {8, 8, 8, 90, 0x2000}},
        {&kit.getFx(), FX_MasterStereoInputPan, 0x4100, {8, 8, 8, 267, 0x4100}},
        {&settings, Settings_TrackMute6, 256, {26, 0, 5, 9, 256}},
        {&settings, Settings_TrackLevel2, 0x3000, {26, 0, 1, 10, 0x3000}},
        {&settings, Settings_GlobalModeMask, 6, {26, 0, 0, 17, 6}},
        {&kit, Kit_PatternTrackMute3, 256, {42, 0, 2, 16, 256}},
        {&kit, Kit_TrackLevel3, 0x5000, {14, 0, 2, 10, 0x5000}},
        {&kit.getSound(2), Sound_FilterFrequency, 0x6012, {5, 2, 2, 60, 0x6012}},
        {&kit.getSound(3), Sound_FmPitch2_4, 0x4100, {5, 3, 3, 205, 0x4100}},
        // The low 16 bits of a negative value.
        {&kit.getSound(0), Sound_VelocityADepth, -256, {5, 0, 0, 0, 0xFF00}},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.id.toString());
        c.object->setValueFromMachine(c.id, c.value, false);
        EXPECT_TRUE(c.object->transmitValueToMachine(c.id, c.value));
        // This also empties the collection, which is why exactly one entry can be expected on each
        // pass.
        const auto entries = unit.takeEntries();
        ASSERT_EQ(entries.size(), 1U);
        EXPECT_EQ(entries[0], c.expected);
        EXPECT_TRUE(unit.takeRecords().empty());
    }
}

TEST_F(MarrowinObjects, ValuesWithoutAProtocolNumberOrIdentifierSendNothing)
{
    // The value is stored first, so the refusal below cannot come from the bank being unset.
    settings.setValueFromMachine(Settings_ActiveBank, 3, false);
    EXPECT_FALSE(settings.transmitToMachine(Settings_ActiveBank));
    EXPECT_FALSE(settings.transmitToMachine({}));
    EXPECT_FALSE(kit.getFx().transmitToMachine(juce::Identifier("FX_Unknown")));
    EXPECT_FALSE(kit.getFx().transmitValueToMachine({}, 5));
    EXPECT_FALSE(kit.transmitValueToMachine({}, 5));
    EXPECT_TRUE(unit.takeEntries().empty());
    EXPECT_TRUE(unit.takeRecords().empty());
}

// The record is 21 bytes: the voice steal mode, then five bytes for each of four tracks in the
// order locked voices, unison, spread, layer, reuse. Track 4's spread is therefore at 1 + 3 * 5 +
// 2 = 18.
TEST_F(MarrowinObjects, AVoiceAllocationChangeWritesTheWholeVoiceConfiguration)
{
    kit.setValueClamped(Kit_VoiceAllocationVoiceSteal, 2, false);
    kit.setValueClamped(Kit_LockedVoices1, 3, false);
    kit.setValueClamped(Kit_UnisonSpread4, 100, false);
    kit.setValueClamped(Kit_VoiceReuse4, 1, false);
    kit.setValueClamped(Kit_Unison2, 5, false);
    // Naming one parameter of the group sends the whole group, so the four other changes made
    // above travel along. Spreads that were not touched go out with their default of 32.
    EXPECT_TRUE(kit.transmitToMachine(Kit_Unison2));

    const auto records = unit.takeRecords();
    ASSERT_EQ(records.size(), 1U);
    EXPECT_EQ(records[0].header.cmd, 16);
    EXPECT_EQ(records[0].header.type, 16);
    EXPECT_EQ(records[0].header.index, 0);
    const std::vector<uint8_t> expected{2,  3, 0, 32, 0, 0, //
                                        0, 5, 32, 0, 0,    // track 2: unison at byte 7
                                        0, 0, 32, 0, 0,    //
                                        0, 0, 100, 0, 1};
    EXPECT_EQ(records[0].expanded(), expected);
    EXPECT_TRUE(unit.takeEntries().empty());
}

TEST_F(MarrowinObjects, TheUnitsVoiceConfigurationIsTakenAsSignedBytesWithinTheRanges)
{
    // Bytes not assigned below stay zero, so the input has the full record length with known
    // contents.
    std::array<uint8_t, 21> bytes{};
    bytes[0] = 1;
    bytes[1] = 4;    // locked voices 1
    // The same byte 0xFF ends differently in two fields: the spread is clamped from -1 to 0, the
    // layer keeps -1.
    bytes[3] = 0xFF; // unison spread 1: -1, below its range
    bytes[4] = 0xFF; // layer 1: -1, unranged
    bytes[5] = 1;    // voice reuse 1
    bytes[18] = 90;  // unison spread 4
    const auto config = convertKitVoiceConfigData(bytes.data(), bytes.size());
    ASSERT_TRUE(config);
    EXPECT_TRUE(kit.applyVoiceConfig(*config));

    struct Case
    {
        juce::Identifier id;
        int value;
    };
    const Case cases[] = {
        {Kit_VoiceAllocationVoiceSteal, 1}, {Kit_LockedVoices1, 4}, {Kit_UnisonSpread1, 0},
        {Kit_Layer1, -1},                   {Kit_VoiceReuse1, 1},   {Kit_UnisonSpread4, 90},
    };
    for (const auto& [id, value] : cases)
        EXPECT_EQ(valueOf(kit, id), value) << id.toString();
    // Values from the unit are not echoed.
    EXPECT_TRUE(unit.takeRecords().empty());
    // The -1 must also survive the way back into a configuration, or the next change of any voice
    // parameter would overwrite the unit's layer.
    EXPECT_EQ(kit.makeVoiceConfig().voicePerTrack[0].layer, -1);
}

TEST_F(MarrowinObjects, AGlobalGroupHandedBackToTheKitAsksForTheKitOnce)
{
    struct Step
    {
        int mask;
        // A running total since the start of the test, not the reads caused by this step.
        int reads;
    };
    // 0x14 sets bits, 0x04 clears 0x10 (reverb back to the kit), 0x14 clears
    // nothing, 0 clears both.
    const Step steps[] = {{0x14, 0}, {0x04, 1}, {0x14, 1}, {0, 2}, {0, 2}};
    for (const auto& [mask, reads] : steps)
    {
        // A read is due when the old mask has a bit the new one lacks. From 0x14 to 0 two bits go
        // at once, yet the total rises only from 1 to 2.
        settings.setValueFromMachine(Settings_GlobalModeMask, mask, false);
        EXPECT_EQ(kitReads, reads) << mask;
        EXPECT_EQ(settings.getGlobalModeMask(), mask);
    }
}

TEST_F(MarrowinObjects, AKitsEffectValuesFillOnlyTheGroupsTheProjectDoesNotHold)
{
    std::array<int16_t, kSlotCount> values{};
    // Each value names its slot in the high byte, so a mix-up shows in the result: slot 24 holds
    // 0x1801. The modulo keeps the high byte at 0x3F or less, so the value stays positive in 16
    // bits.
    for (int slot = 0; slot < kSlotCount; ++slot)
        values[static_cast<std::size_t>(slot)] = static_cast<int16_t>(0x100 * (slot % 64) + 1);
    auto& fx = kit.getFx();
    const int chorusBefore = valueOf(fx, FX_ChorusDepth);
    const int reverbBefore = valueOf(fx, FX_ReverbVolume);
    // The mask marks the groups held by the project. Bits 0x04 and 0x10 cover chorus and reverb
    // here, so those two must keep the values read above.
    fx.updateFromSlots(values, 0x14);

    EXPECT_EQ(valueOf(fx, FX_ChorusDepth), chorusBefore);
    EXPECT_EQ(valueOf(fx, FX_ReverbVolume), reverbBefore);
    EXPECT_EQ(valueOf(fx, FX_DelayTime), 0x1801);          // slot 24
    EXPECT_EQ(valueOf(fx, FX_MasterOverdrive), 0x3201);    // slot 50
    EXPECT_EQ(valueOf(fx, FX_MasterLevel), 0x3301);        // slot 51, never global
    // Slot 39 holds both the single and the linked input level.
    EXPECT_EQ(valueOf(fx, FX_MasterInputLevel1), 0x2701);
    EXPECT_EQ(valueOf(fx, FX_MasterStereoInputLevel), 0x2701);
    EXPECT_TRUE(unit.takeEntries().empty());
}

TEST_F(MarrowinObjects, DestinationsComeFromThePagesASourceMayReach)
{
    auto& sound = kit.getSound(1);
    std::vector<std::string> titles;
    // Stays 0 if no group is titled "None", so the later check for one entry fails in that case
    // too.
    std::size_t none = 0;
    for (const auto& group : sound.getParameterGroups(Sound_VelocityADestination, 0))
    {
        titles.push_back(group.title.toStdString());
        if (group.title == "None")
            none = group.ids.size();
    }
    EXPECT_EQ(titles, (std::vector<std::string>{"None", "LFO1", "LFO2", "SYN", "Filter", "Amp"}));
    EXPECT_EQ(none, 1U);

    struct Mask
    {
        juce::Identifier id;
        int mask;
    };
    // A set bit narrows the choice. Going from 0xE00 to 0x600 drops 0x800 and opens LFO 1's rows,
    // and going on to 0x200 drops 0x400 and opens the rest. An unknown identifier gives 0.
    const Mask masks[] = {
        {Sound_Lfo1Dest, 0xE00},               // LFO 1 reaches the sound's rows only
        {Sound_Lfo2Dest, 0x600},               // LFO 2 also LFO 1's rows
        {Sound_VelocityADestination, 0x200},   // the controllers every kind
        {juce::Identifier("Sound_Unknown"), 0},
    };
    for (const auto& [id, mask] : masks)
        EXPECT_EQ(sound.getParameterGroupMask(id), mask) << id.toString();

    std::vector<int> keys;
    for (const auto& [key, name] : sound.getModulationSources())
        keys.push_back(key);
    // Key 2 is absent from the sources, so a key must not be taken for a position in the list.
    EXPECT_EQ(keys, (std::vector<int>{0, 1, 3, 4, 5, 6, 7}));
    EXPECT_EQ(sound.getModulationSlotIds(kSourceAftertouch).front(), Sound_AftertouchADestination);
}

TEST_F(MarrowinObjects, ASetupChangeSendsTheWholeSetupAtMostOnceASecond)
{
    auto& sound = kit.getSound(2);
    // A destination value carries its slot in the high byte, here 55.
    sound.setValueFromMachine(Sound_VelocityADestination, 55 << 8, false);
    sound.setValueFromMachine(Sound_Transpose, -12, false);
    EXPECT_TRUE(sound.transmitToMachine(Sound_Transpose));
    auto records = unit.takeRecords();
    ASSERT_EQ(records.size(), 1U);
    EXPECT_EQ(records[0].header.cmd, 16);
    EXPECT_EQ(records[0].header.type, 6);
    EXPECT_EQ(records[0].header.index, 2);
    auto bytes = records[0].expanded();
    ASSERT_EQ(bytes.size(), 119U);
    EXPECT_EQ(bytes[0], 0);
    EXPECT_EQ(bytes[1], 2) << "the track, big-endian";
    // The transpose is one signed byte: -12 is 256 - 12 = 244, or 0xF4.
    EXPECT_EQ(bytes[28], 0xF4);
    const uint8_t position = bytes[61];
    EXPECT_EQ(slotOfSoundPosition(position), 55) << "slot 55 leaves as its stored position";
    EXPECT_NE(position, 55) << "the case needs a position other than the slot";

    // Read back as the unit would send it, the destination is the slot again.
    const auto back = receiveSoundSetup(bytes.data(), bytes.size());
    ASSERT_TRUE(back);
    // Applied to another sound than the one that sent it, so the values checked next must come
    // from the record and not from what the sender still holds.
    kit.getSound(1).applySetup(*back);
    EXPECT_EQ(valueOf(kit.getSound(1), Sound_VelocityADestination), 55 << 8);
    EXPECT_EQ(valueOf(kit.getSound(1), Sound_Transpose), -12);

    // Within the second: the later change waits and replaces the one before.
    clock.advance(400);
    sound.setValueFromMachine(Sound_Transpose, -3, false);
    // Reports success although nothing leaves yet: the change is only marked as waiting until the
    // second has passed.
    EXPECT_TRUE(sound.transmitToMachine(Sound_Transpose));
    sound.setValueFromMachine(Sound_Transpose, 5, false);
    EXPECT_TRUE(sound.transmitToMachine(Sound_Transpose));
    sound.processPendingUpdates();
    EXPECT_TRUE(unit.takeRecords().empty());
    // 400 + 600 makes exactly 1000 ms since the first record, so the limit itself already lets the
    // next one out. It carries 5, and the -3 set in between is never sent.
    clock.advance(600);
    sound.processPendingUpdates();
    records = unit.takeRecords();
    ASSERT_EQ(records.size(), 1U);
    bytes = records[0].expanded();
    EXPECT_EQ(bytes[28], 5);
}

TEST_F(MarrowinObjects, ANameFromTheUnitStopsAtItsFirstZeroAndSixteenBytes)
{
    auto& sound = kit.getSound(0);
    juce::String name;
    // The explicit length of 9 keeps the zero and the text behind it in the string. Built from the
    // literal alone, it would end at BELL and the cut would go untested.
    sound.setNameFromDevice(std::string("BELL\0JUNK", 9));
    EXPECT_TRUE(sound.getStringValue(Sound_Name, name));
    EXPECT_EQ(name, "BELL");
    sound.setNameFromDevice("ABCDEFGHIJKLMNOPQRST");
    EXPECT_TRUE(sound.getStringValue(Sound_Name, name));
    EXPECT_EQ(name, "ABCDEFGHIJKLMNOP");
}
} // namespace
} // namespace linqora::marrowin::Marrowin
