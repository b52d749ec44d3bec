#include "editor/core/TrackSettingsIdentifiers.h"
#include "editor/core/testing/DataObjectValues.h"
#include "editor/core/testing/KitObjectsFixture.h"
#include "models/marrowin2/model/KitDataObject.h"
#include "models/marrowin2/model/SettingsDataObject.h"
#include "models/marrowin2/model/SoundDataObject.h"
#include "models/marrowin2/model/data/ParameterIdentifiers.h"
#include "models/marrowin2/model/data/ParameterMaps.h"
#include "models/marrowin2/model/data/Serializer.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace linqora::marrowin2::Ferrowane
{
namespace
{
using editor_core::testing::Entry;

using Marrowin2Objects = editor_core::testing::KitObjectsFixture<Kit, Settings, buildParameterMaps>;
using editor_core::testing::valueOf;

// The placeholder tells a parameter without a text function apart from one whose function returns
// an empty text.
std::string textOf(const editor_core::MachineDataObject& object, const juce::Identifier& id, int value)
{
    const auto text = object.getStringFunction(id);
    return text ? (*text)(value) : std::string("<none>");
}

// Identifiers without parameter info are passed over, not counted as hidden.
int hostParameters(const editor_core::MachineDataObject& object)
{
    int count = 0;
    for (const auto& id : object.getAllParameterIds())
        if (const auto info = object.getParameterInfo(id); info && info->exposedToHost)
            ++count;
    return count;
}

// Expected protocol numbers are looked up by table row, so these checks pin which row a parameter
// uses and not the number stored there.
int lqIdOfRow(int row)
{
    return getParameterDescriptor(row).lqId;
}

TEST_F(Marrowin2Objects, FreshObjectsHoldTheirDefaultsAndTexts)
{
    juce::String name;
    EXPECT_TRUE(kit.getStringValue(Kit_Name, name));
    EXPECT_EQ(name, "NEW KIT");
    EXPECT_TRUE(kit.getSound(4).getStringValue(Sound_Name, name));
    EXPECT_EQ(name, "NEW PRESET");
    for (int track : {0, 15})
    {
        EXPECT_EQ(valueOf(kit, getKitUnisonSpreadIdentifier(track)), 32);
        // Below its range 2..16 until the unit's configuration arrives.
        EXPECT_EQ(valueOf(kit, getKitVoiceAmountIdentifier(track)), 0);
    }

    struct Case
    {
        const editor_core::MachineDataObject* object;
        juce::Identifier id;
        int value;
        std::string text;
    };
    const Sound& sound = kit.getSound(0);
    // Rows that pass valueOf check the default and its text together. The others pass a value
    // directly, without storing it, which allows ones outside the choices, such as machine type 7.
    // The transpose texts are whole octaves truncated toward zero: -13 / 12 gives -1 and 59 / 12
    // gives 4.
    const Case cases[] = {
        {&kit, Kit_LockedVoices1, 0, "Dyn"},
        {&kit, Kit_LockedVoices16, 5, "5"},
        {&kit, Kit_VoiceAllocationVoiceSteal, 3, "High"},
        {&kit, Kit_VoiceAllocationVoiceSteal, 1, "Track"},
        {&sound, Sound_MachineType, valueOf(sound, Sound_MachineType), "FM Tone"},
        {&sound, Sound_MachineType, 7, "ERROR"},
        {&sound, Sound_FilterMachineType, valueOf(sound, Sound_FilterMachineType), "Multi-Mode"},
        {&sound, Sound_VelocityVolMode, valueOf(sound, Sound_VelocityVolMode), "Linear"},
        {&sound, Sound_VelocityVolMode, 5, "unknown"},
        {&sound, Sound_Transpose, -13, "-1"},
        {&sound, Sound_Transpose, 59, "4"},
        {&sound, Sound_PlayMode, 1, "Poly M. LFO"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(textOf(*c.object, c.id, c.value), c.text) << c.id.toString() << " " << c.value;
}

TEST_F(Marrowin2Objects, TheHostSeesTheTableParametersUnderTheirTrackNames)
{
    // The first and the last sound must expose equally many parameters.
    EXPECT_EQ(hostParameters(kit.getSound(0)), 177);
    EXPECT_EQ(hostParameters(kit.getSound(15)), 177);
    EXPECT_EQ(hostParameters(kit.getFx()), 55);
    EXPECT_EQ(hostParameters(kit), 32);
    EXPECT_EQ(hostParameters(settings), 32);

    // The kit holds the levels of all tracks, so the name carries the track number. A sound's
    // parameter goes without one.
    EXPECT_EQ(kit.getParameterInfo(Kit_TrackLevel3)->displayName, juce::String("T3 Track Level"));
    EXPECT_EQ(kit.getSound(0).getParameterInfo(Sound_MultiModeFilterFrequency)->displayName,
              juce::String("Filter Frequency"));
    // These parameters do have info, which is read here without a check; they are merely kept from
    // the host.
    EXPECT_FALSE(kit.getParameterInfo(Kit_VoiceAmount3)->exposedToHost);
    EXPECT_FALSE(kit.getSound(0).getParameterInfo(Sound_PlayMode)->exposedToHost);
    EXPECT_FALSE(kit.getFx().getParameterInfo(FX_IdCompressorRoutingMask)->exposedToHost);
}

// What the unit receives of one change: entries, or whole records (type,
// index, size and some of their bytes).
struct Record
{
    int type;
    int index;
    size_t size;
    // Pairs of offset and expected value. Bytes not listed are not compared, though the record's
    // size is.
    std::vector<std::pair<size_t, int>> bytes;
};

TEST_F(Marrowin2Objects, EachChangeReachesTheUnitAsItsEntryOrItsRecords)
{
    struct Case
    {
        const char* what;
        editor_core::MachineDataObject* object;
        juce::Identifier id;
        int value;
        std::vector<Entry> entries; // kind, index, first word, protocol number, value
        std::vector<Record> records;
    };
    // Index 2 is track 3, and it returns as the index of this sound's entry and setup record. Kit
    // and settings entries keep index 0 and name the track in their first word instead. In the
    // voice configuration, one leading byte is followed by four bytes per track, so track 5's
    // unison byte is at 1 + 4 * 4 + 1 = 18.
    auto& sound = kit.getSound(2);
    // clang-format off
    const Case cases[] = {
        {"a sound value of track 3", &sound, Sound_FmAlgorithm, 0x300, {{5, 2, 2, 214, 0x300}}, {}},
        {"a pattern mute", &kit, Kit_PatternTrackMute3, 256, {{44, 0, 2, lqIdOfRow(9), 256}}, {}},
        {"a kit level", &kit, Kit_TrackLevel3, 0x5000, {{14, 0, 2, lqIdOfRow(10), 0x5000}}, {}},
        {"an effect value", &kit.getFx(), FX_DelayTime, 0x2000, {{8, 16, 16, lqIdOfRow(113), 0x2000}}, {}},
        {"a solo", &settings, Settings_TrackSolo5, 256, {{26, 0, 4, lqIdOfRow(7), 256}}, {}},
        {"the active track: index 0", &settings, Settings_ActiveEditTrack, 3, {{26, 0, 0, lqIdOfRow(15), 3}}, {}},
        {"the synth page: no row", &settings, Settings_ActiveSynthParamPage, 4, {{26, 0, 0, 0, 4}}, {}},
        {"the routing mask", &kit.getFx(), FX_IdCompressorRoutingMask, 3, {}, {{9, 16, 4, {{0, 0}, {1, 0}, {2, 0}, {3, 3}}}}},
        // Unison on at the voice amount it has before the unit's
        // configuration (0): 2 voices.
        {"a voice allocation value", &kit, Kit_Unison5, 1, {}, {{15, 0, 80, {{0, 'N'}}}, {16, 0, 65, {{1 + 4 * 4 + 1, 0x01}}}}},
        {"a sound setup value of track 3", &sound, Sound_PlayMode, 2, {}, {{6, 2, 125, {{0, 0}, {1, 2}, {30, 2}}}}},
    };
    // clang-format on
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        // Setting a value sends nothing by itself; the message comes from transmitToMachine.
        c.object->setValueFromMachine(c.id, c.value, false);
        EXPECT_TRUE(c.object->transmitToMachine(c.id));
        // Compared even for the rows that expect records, so a change sent in both forms would
        // fail.
        EXPECT_EQ(unit.takeEntries(), c.entries);
        const auto records = unit.takeRecords();
        // Must stop the test on a mismatch, because the loop below indexes both lists together.
        ASSERT_EQ(records.size(), c.records.size());
        for (size_t r = 0; r < records.size(); ++r)
        {
            EXPECT_EQ(records[r].header.cmd, 16);
            EXPECT_EQ(records[r].header.type, c.records[r].type);
            EXPECT_EQ(records[r].header.index, c.records[r].index);
            const auto bytes = records[r].expanded();
            ASSERT_EQ(bytes.size(), c.records[r].size);
            for (const auto& [at, byte] : c.records[r].bytes)
                EXPECT_EQ(bytes[at], byte) << "byte " << at;
        }
    }
    // An empty or unknown identifier is refused, and the checks that follow show that nothing went
    // out for it.
    EXPECT_FALSE(settings.transmitToMachine({}));
    EXPECT_FALSE(settings.transmitToMachine(juce::Identifier("Settings_Unknown")));
    EXPECT_FALSE(kit.getFx().transmitToMachine(juce::Identifier("FX_Unknown")));
    EXPECT_TRUE(unit.takeEntries().empty());
    EXPECT_TRUE(unit.takeRecords().empty());
}

TEST_F(Marrowin2Objects, AVoiceAllocationChangeWritesTheKitSetupThenTheVoiceConfiguration)
{
    kit.setValueFromMachine(Kit_LayerMask2, 0x1234, false);
    kit.setValueFromMachine(Kit_Unison5, 1, false);
    kit.setValueFromMachine(Kit_VoiceAmount5, 4, false);
    kit.setValueFromMachine(Kit_VoiceAmount6, 4, false);
    kit.setValueFromMachine(Kit_UnisonSpread6, 100, false);
    // One call for a single parameter sends both complete records, so the changes to the layer
    // mask and to track 6 travel along.
    EXPECT_TRUE(kit.transmitToMachine(Kit_Unison5));

    const auto records = unit.takeRecords();
    ASSERT_EQ(records.size(), 2U);
    EXPECT_EQ(records[0].header.type, 15);
    const auto setup = records[0].expanded();
    ASSERT_EQ(setup.size(), 80U);
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(setup.data())), "NEW KIT");
    // The name takes the first 16 bytes and is followed by one 16-bit mask per track, so track 2's
    // mask is at 16 + 2 = 18.
    EXPECT_EQ(editor_core::testing::recordWord(setup, 16 + 2), 0x1234);

    EXPECT_EQ(records[1].header.type, 16);
    const auto config = records[1].expanded();
    ASSERT_EQ(config.size(), 65U);
    // The record is 1 + 16 * 4 = 65 bytes long. In the byte picked here, the top bit is set while
    // unison is off, and the low bits hold the voice amount less one: 4 voices are stored as 3, so
    // 0x03 with unison and 0x83 without.
    const auto unisonByte = [&config](int track) { return config.at(1 + 4 * static_cast<size_t>(track) + 1); };
    EXPECT_EQ(unisonByte(4), 0x03); // unison on, 4 voices
    EXPECT_EQ(unisonByte(5), 0x83); // unison off, 4 voices
    EXPECT_EQ(config.at(1 + 4 * 5 + 2), 100);
    // An untouched track holds voice amount 0: it goes as 2 voices, which
    // the unit takes, not as 0xFF.
    EXPECT_EQ(unisonByte(0), 0x81);
    EXPECT_TRUE(unit.takeEntries().empty());
}

TEST_F(Marrowin2Objects, TheUnitsVoiceConfigurationAndKitSetupLandInTheKit)
{
    LqAsyncKitVoiceConfigData config{};
    config.voiceSteal = 2;
    config.tracks[2][0] = 3;
    // The reverse of the encoding that is sent: 0x83 means unison off and 3 + 1 = 4 voices. Index
    // 2 fills the parameters numbered 3.
    config.tracks[2][1] = 0x83;
    config.tracks[3][1] = 0x03;
    config.tracks[3][2] = 90;
    config.tracks[3][3] = 1;
    kit.applyVoiceConfig(config);
    EXPECT_EQ(valueOf(kit, Kit_VoiceAllocationVoiceSteal), 2);
    EXPECT_EQ(valueOf(kit, Kit_LockedVoices3), 3);
    EXPECT_EQ(valueOf(kit, Kit_Unison3), 0);
    EXPECT_EQ(valueOf(kit, Kit_VoiceAmount3), 4);
    EXPECT_EQ(valueOf(kit, Kit_Unison4), 1);
    EXPECT_EQ(valueOf(kit, Kit_VoiceAmount4), 4);
    EXPECT_EQ(valueOf(kit, Kit_UnisonSpread4), 90);
    EXPECT_EQ(valueOf(kit, Kit_VoiceReuse4), 1);

    LqAsyncKitSetupData setup{};
    // Copies five letters without a terminator; the zeroed struct supplies the end of the name.
    std::memcpy(setup.name, "DRUMS", 5);
    // With the top bit set, the mask must read back as 0x8001 and not as a negative number.
    setup.layerMasks[15] = 0x8001;
    kit.applyKitSetup(setup);
    juce::String name;
    kit.getStringValue(Kit_Name, name);
    EXPECT_EQ(name, "DRUMS");
    EXPECT_EQ(valueOf(kit, Kit_LayerMask16), 0x8001);
    // Applying what the unit sent must not echo it back.
    EXPECT_TRUE(unit.takeRecords().empty());
    EXPECT_TRUE(unit.takeEntries().empty());
}

TEST_F(Marrowin2Objects, TheSetupRecordCarriesADestinationAsItsStoredPosition)
{
    auto& sound = kit.getSound(2);
    // A destination parameter keeps its position in the high byte, so 5 * 256 selects position 5.
    // The record holds the code listed for that position instead of the position itself.
    sound.setValueFromMachine(Sound_KeyTrackingBDestination, 5 * 256, false);
    const auto record = sound.makeSetupRecord();
    ASSERT_TRUE(record);
    // The first index picks key tracking and the second its B slot, as A uses [5][0].
    const modSlotStorage_t slot = record->modulation[5][1];
    EXPECT_EQ(slot.destination, soundDestinationCodes()[5]);
    EXPECT_EQ(marrowin2::slotOfStoredWord(slot.destination), 5);
    EXPECT_EQ(record->velocityVolMode, 2);
    // Each nonzero code must lead back to its own position, which also proves that no two
    // positions share a code. Positions with code 0 are skipped, since they could not be told
    // apart.
    for (int destination = 1; destination < kSlots; ++destination)
    {
        const int code = soundDestinationCodes()[static_cast<size_t>(destination)];
        if (code != 0)
        {
            EXPECT_EQ(marrowin2::slotOfStoredWord(code), destination) << destination;
        }
    }
}

TEST_F(Marrowin2Objects, ASoundRecordFillsTheParametersOfItsMachine)
{
    auto& sound = kit.getSound(1);
    // Kept from before the update. A record for machine 2 must fill that machine's parameters and
    // leave this one of the FM Tone machine alone.
    const int algorithm = valueOf(sound, Sound_FmAlgorithm);
    SoundRecord record{};
    std::memcpy(record.name, "ABCDEFGHIJKLMNOPQRST", sizeof record.name);
    record.machineType = 2;
    // The same value slot means different parameters on different machines; for machine 2, slot 25
    // is the drum tune.
    record.values[25] = 0x2100;
    // Destination 5 arrives as a plain position and is held as 5 * 256 = 1280.
    record.modulation[5][0] = {0x100, 5};
    EXPECT_TRUE(sound.updateFromDevice(record));
    EXPECT_EQ(valueOf(sound, Sound_MachineType), 2);
    EXPECT_EQ(valueOf(sound, Sound_DrumTune), 0x2100);
    EXPECT_EQ(valueOf(sound, Sound_FmAlgorithm), algorithm);
    EXPECT_EQ(valueOf(sound, Sound_KeyTrackingADestination), 1280);
    juce::String name;
    sound.getStringValue(Sound_Name, name);
    // Twenty letters were offered, and the name ends after the sixteenth.
    EXPECT_EQ(name, "ABCDEFGHIJKLMNOP");
    EXPECT_TRUE(unit.takeEntries().empty());
}

TEST_F(Marrowin2Objects, TheDestinationGroupsFollowTheMachine)
{
    auto& sound = kit.getSound(0);
    auto groups = sound.getModulationGroups();
    ASSERT_EQ(groups.size(), 9U);
    EXPECT_EQ(groups[4].title, "FM Tone");
    EXPECT_FALSE(groups[4].ids.empty());
    EXPECT_EQ(groups[5].title, "Multi-Mode");

    // The machine's group stays at index 4 even when it has no destinations, so the groups after
    // it keep their places.
    sound.setValueFromMachine(Sound_MachineType, 4, false);
    groups = sound.getModulationGroups();
    EXPECT_EQ(groups[4].title, "MIDI");
    EXPECT_TRUE(groups[4].ids.empty());

    const auto fxGroups = kit.getFx().getModulationGroups();
    ASSERT_EQ(fxGroups.size(), 7U);
    EXPECT_EQ(fxGroups[1].title, "Chorus");
    EXPECT_EQ(fxGroups[1].ids.front(), FX_ChorusDepth);
    // The effects count as track 16, one past the sounds' 0 to 15.
    EXPECT_EQ(kit.getFx().getTrackIndex(), 16);
}

TEST_F(Marrowin2Objects, AGlobalSectionHandedBackToTheKitAsksForTheKit)
{
    struct Step
    {
        int mask;
        // The running total of kit reads, not the number this step adds.
        int reads;
    };
    // The first value never asks: the last seen mask starts at 0.
    const Step steps[] = {{0x0300, 0}, {0x0100, 1}, {0x0300, 1}, {0x0300, 1}, {0, 2}};
    // A read is due when a bit that was set becomes clear. 0x0300 to 0x0100 drops one bit and asks
    // once, while setting it again or repeating the mask asks for nothing. The last step drops two
    // bits together and still asks only once, for a total of 2.
    for (const auto& [mask, reads] : steps)
    {
        settings.setValueFromMachine(Settings_GlobalModeMask, mask, false);
        EXPECT_EQ(kitReads, reads) << mask;
    }
}

TEST_F(Marrowin2Objects, ASettingsRecordSetsMutesAndSolosFromTheirMasks)
{
    quillon2::Ferrowane::settings_t record{};
    // Bit 0 is track 1, so 0x8001 solos tracks 1 and 16, and the mute mask 0x0004 mutes track 3.
    record.trackSoloMask = 0x8001;
    record.trackMuteMask = 0x0004;
    record.activeEditTrack = 9;
    // Entry 0 of the levels is no track level but the global mode mask. Track levels start at
    // entry 1, so entry 16 belongs to track 16.
    record.levels[0] = 0x10;
    record.levels[16] = 0x3000;
    EXPECT_TRUE(settings.updateFromDevice(record));
    for (int track = 0; track < kTrackCount; ++track)
    {
        // A switched-on parameter holds 256, not 1.
        const int solo = track == 0 || track == 15 ? 256 : 0;
        EXPECT_EQ(valueOf(settings, editor_core::getTrackSoloIdentifier(static_cast<unsigned>(track), 16)), solo);
    }
    EXPECT_EQ(valueOf(settings, Settings_TrackMute3), 256);
    EXPECT_EQ(valueOf(settings, Settings_ActiveEditTrack), 9);
    EXPECT_EQ(valueOf(settings, Settings_GlobalModeMask), 0x10);
    EXPECT_EQ(valueOf(settings, Settings_TrackLevel16), 0x3000);
}
} // namespace
} // namespace linqora::marrowin2::Ferrowane
