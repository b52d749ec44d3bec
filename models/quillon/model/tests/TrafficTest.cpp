/*
 * Sets parameters on the kit, sounds, FX and settings, transmits them and examines what the
 * fixture's unit received. A plain value travels as one entry with its kind, index, track, object
 * id and value, while names and sound setups travel as whole records. Taking the entries or
 * records empties the list, so each check sees only what was sent since the last one.
 */
#include "editor/core/TrackSettingsIdentifiers.h"
#include "models/quillon/model/data/ParameterIdentifiers.h"
#include "models/quillon/model/tests/QuillonTestSupport.h"

#include <gtest/gtest.h>

#include <string>

namespace linqora::quillon::Quillon
{
namespace
{
using testing::Entry;
using testing::QuillonObjects;

// Entries carry the object id, not the row, so expected ids are looked up in the map instead of
// being written out.
int objectIdOf(int row)
{
    return getParamMapEntry(row).objectId;
}

TEST_F(QuillonObjects, EachValueLeavesAsOneEntryOfItsObjectsKind)
{
    struct Case
    {
        editor_core::MachineDataObject* object;
        juce::Identifier id;
        int value;
        Entry expected; // kind, index, first word (the track), object id, value
    };
    // The object alone does not fix the kind: the kit sends a pattern mute as 41 and a track level
    // as 14. Sounds use their track as index, the FX uses 16, and settings mutes keep index 0 and
    // name the track in the first word, 15 for track 16.
    const Case cases[] = {
        {&kit, Kit_PatternTrackMute3, 256, {41, 0, 2, objectIdOf(9), 256}},
        {&kit, Kit_TrackLevel3, 0x6400, {14, 0, 2, objectIdOf(10), 0x6400}},
        {&kit.getSound(3), Sound_AmpVolume, 0x1234, {5, 3, 3, objectIdOf(51), 0x1234}},
        {&kit.getSound(0), Sound_RepitchTune, 0x4000, {5, 0, 0, objectIdOf(124), 0x4000}},
        {&kit.getFx(), FX_DelayTime, 0x1700, {8, 16, 16, objectIdOf(70), 0x1700}},
        {&settings, editor_core::getTrackMuteIdentifier(4, 16), 256, {25, 0, 4, objectIdOf(8), 256}},
        {&settings, Settings_TrackMute16, 256, {25, 0, 15, objectIdOf(8), 256}},
        {&settings, Settings_GlobalModeMask, 6, {25, 0, 0, objectIdOf(16), 6}},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.id.toString());
        // Setting the value must not send anything itself; the single entry expected below has to
        // come from transmitToMachine.
        c.object->setValueFromMachine(c.id, c.value, false);
        EXPECT_TRUE(c.object->transmitToMachine(c.id));
        const auto entries = link.unit.takeEntries();
        ASSERT_EQ(entries.size(), 1u);
        EXPECT_EQ(entries[0], c.expected);
        EXPECT_TRUE(link.unit.takeRecords().empty());
    }
}

TEST_F(QuillonObjects, NothingLeavesForAnEmptyOrUnknownIdentifier)
{
    // An empty identifier has no row in the map, and the call must report failure rather than send
    // the 5 under some other id. The unknown settings name below is refused the same way.
    EXPECT_FALSE(kit.transmitValueToMachine({}, 5));
    EXPECT_FALSE(kit.getSound(2).transmitValueToMachine({}, 5));
    EXPECT_FALSE(kit.getFx().transmitValueToMachine({}, 5));
    EXPECT_FALSE(settings.transmitValueToMachine({}, 5));
    EXPECT_FALSE(settings.transmitToMachine(juce::Identifier("Settings_Unknown")));
    EXPECT_TRUE(link.unit.takeEntries().empty());
    EXPECT_TRUE(link.unit.takeRecords().empty());
}

TEST_F(QuillonObjects, NamesAndSetupsLeaveAsWholeRecordsInTurn)
{
    // Stored as the unit would show it; the name filter drops what the
    // unit cannot display.
    kit.setStringValueFromMachine(Kit_Name, "drums*of*march!!");
    Sound& sound = kit.getSound(3);
    sound.setStringValueFromMachine(Sound_Name, "kick 909");
    sound.setValueFromMachine(Sound_Tags, 0x01020304, false);
    sound.setValueFromMachine(Sound_MachineType, 2, false);
    sound.setValueFromMachine(Sound_VelocityVolMode, 1, false);
    sound.setValueFromMachine(Sound_AmpEnvRestart, 0, false);
    sound.setValueFromMachine(Sound_FilterEnvRestart, 1, false);
    sound.setValueFromMachine(Sound_SampleFileHash, static_cast<int>(0xA1B2C3D4u), false);
    sound.setValueFromMachine(Sound_SampleFileSize, 44100, false);

    // The order of these three calls is the order expected in the records and in their transaction
    // numbers.
    EXPECT_TRUE(kit.transmitToMachine(Kit_Name));
    EXPECT_TRUE(sound.transmitToMachine(Sound_Name));
    EXPECT_TRUE(kit.getFx().transmitToMachine(juce::Identifier("FX_Record")));

    const auto records = link.unit.takeRecords();
    ASSERT_EQ(records.size(), 3u);
    struct Expected
    {
        int type;
        int argument;
        std::vector<uint8_t> payload;
    };
    // The name field is 16 bytes. Dropping both asterisks leaves 14 characters, so two zero bytes
    // remain at the end.
    std::vector<uint8_t> name(16, 0);
    const std::string filtered = "DRUMSOFMARCH!!";
    std::copy(filtered.begin(), filtered.end(), name.begin());
    // The tags 0x01020304 follow two leading bytes, highest byte first. The name starts at byte 6
    // and its field ends at 6 + 16 = 22, hence the padding to 22.
    std::vector<uint8_t> setup = {0, 3, 1, 2, 3, 4};
    const std::string soundName = "KICK 909";
    setup.insert(setup.end(), soundName.begin(), soundName.end());
    setup.resize(22, 0);
    // The restart mask is 2 because only the filter envelope restarts. These three bytes reach
    // offset 25, the sample reference reaches 41, and eight zero bytes fill the record up to 49.
    setup.insert(setup.end(), {2, 1, 2});                   // machine, velocity mode, restart mask
    setup.insert(setup.end(), {0, 0, 0, 0});                // the sample reference: 0,
    setup.insert(setup.end(), {0xA1, 0xB2, 0xC3, 0xD4});    // the hash,
    setup.insert(setup.end(), {0x00, 0x00, 0xAC, 0x44});    // the size,
    setup.insert(setup.end(), {0, 0, 0, 0});                // 0
    setup.resize(49, 0);
    const Expected expected[] = {
        {15, 0, name},
        {6, 3, setup},
        {9, 16, std::vector<uint8_t>(8, 0)},
    };
    // The index is the track for a sound, 0 for the kit and 16 for the FX, matching the indexes
    // used by single entries.
    for (size_t i = 0; i < records.size(); ++i)
    {
        SCOPED_TRACE(i);
        EXPECT_EQ(records[i].header.cmd, 16);
        EXPECT_EQ(records[i].header.type, expected[i].type);
        EXPECT_EQ(records[i].header.index, expected[i].argument);
        EXPECT_EQ(records[i].expanded(), expected[i].payload);
        // Each takes the link's next transaction number.
        if (i > 0)
            EXPECT_EQ(records[i].header.seqNr, records[i - 1].header.seqNr + 1);
    }
    EXPECT_TRUE(link.unit.takeEntries().empty());
}

TEST_F(QuillonObjects, ASoundsRecordCarriesEachRestartAsItsOwnBit)
{
    // Amp restart is bit 0 and filter restart is bit 1, so {0, 1} gives 2 and both together give
    // 3. All four combinations run on one sound, which also shows that a bit is cleared again.
    const std::pair<std::pair<int, int>, int> cases[] = {
        {{0, 0}, 0}, {{1, 0}, 1}, {{0, 1}, 2}, {{1, 1}, 3}};
    Sound& sound = kit.getSound(0);
    for (const auto& [restarts, mask] : cases)
    {
        sound.setValueFromMachine(Sound_AmpEnvRestart, restarts.first, false);
        sound.setValueFromMachine(Sound_FilterEnvRestart, restarts.second, false);
        const auto record = sound.makeSetupRecord();
        ASSERT_TRUE(record);
        EXPECT_EQ(record->envResetMask, mask);
    }
}
} // namespace
} // namespace linqora::quillon::Quillon
