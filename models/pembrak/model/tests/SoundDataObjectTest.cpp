#include "models/pembrak/model/SoundDataObject.h"
#include "models/pembrak/model/data/ParameterIdentifiers.h"
#include "models/pembrak/model/data/Serializer.h"
#include "models/pembrak/model/tests/DataObjectTestSupport.h"

#include <gtest/gtest.h>

#include <cstring>

namespace linqora::pembrak::Wembel
{
namespace
{
using testing::Entry;
using testing::recordWord;

struct SoundFixture : ::testing::Test
{
    void SetUp() override { testing::buildMapsQuietly(); }

    foundation::testing::ManualClock clock;
    testing::UnitLink unit;
    Sound sound{unit.processor(), 4, testing::manualHooks(clock)};
};

TEST(ModulationDestinationNumbers, TheUnitsOrderOfTheSlotsAndNoneBeyondIt)
{
    const std::pair<int, int> cases[] = {{0, 0},   {1, 1},   {2, 3},   {8, 15},  {9, 2},  {15, 14}, {16, 16},
                                         {35, 35}, {36, 53}, {37, 36}, {51, 50}, {52, 52}, {53, 51}, {54, 0},
                                         {127, 0}, {-1, 0}};
    for (const auto& [code, number] : cases)
        EXPECT_EQ(modulationDestinationNumber(code), number) << code;

    // What the unit stores at a position is the code read back from it.
    for (size_t stored = 0; stored < soundStorageOrder.size(); ++stored)
        EXPECT_EQ(modulationDestinationNumber(soundStorageOrder[stored]), static_cast<int>(stored)) << stored;
}

TEST_F(SoundFixture, TableValuesGoOutAsEntriesOfTheTrack)
{
    EXPECT_EQ(sound.getTrackIndex(), 4);
    sound.setValueFromMachine(Sound_FilterFrequency, 0x3456, false);
    ASSERT_TRUE(sound.transmitToMachine(Sound_FilterFrequency));
    ASSERT_TRUE(sound.transmitValueToMachine(Sound_Lfo1Speed, 300));
    EXPECT_EQ(unit.takeEntries(), (std::vector<Entry>{{5, 4, 4, 60, 0x3456}, {5, 4, 4, 210, 300}}));
    EXPECT_TRUE(unit.takeRecords().empty());
}

TEST_F(SoundFixture, TheSetupRecordCarriesEveryValueInItsPlace)
{
    sound.setStringValueFromMachine(Sound_Name, "Kick");
    sound.setValueFromMachine(Sound_Tags, 0x01020304, false);
    sound.setValueFromMachine(Sound_MachineType, 8, false);
    sound.setValueFromMachine(Sound_VelocityVolMode, 3, false);
    sound.setValueFromMachine(Sound_FilterKeyTracking, 100, false);
    sound.setValueFromMachine(Sound_PitchBendDepth, 12, false);
    sound.setValueFromMachine(Sound_Transpose, -5, false);
    sound.setValueFromMachine(Sound_PlayMode, 3, false);
    sound.setValueFromMachine(Sound_MonoNotePriority, 2, false);
    sound.setValueFromMachine(Sound_Portamento_Amount, 99, false);
    sound.setValueFromMachine(Sound_Portamento_Type, 2, false);
    sound.setValueFromMachine(Sound_Portamento_Style, 1, false);
    sound.setValueFromMachine(Sound_Portamento_Slope, 1, false);
    sound.setValueFromMachine(Sound_Portamento_Gating, 1, false);
    sound.setValueFromMachine(Sound_VelocityADepth, -5, false);
    sound.setValueFromMachine(Sound_VelocityADestination, 9 * 256, false);
    sound.setValueFromMachine(Sound_VelocityBDestination, 36 * 256 + 17, false);
    sound.setValueFromMachine(Sound_VelocityCDestination, 54 * 256, false);
    sound.setValueFromMachine(Sound_PitchBendADepth, 0x1234, false);
    sound.setValueFromMachine(Sound_KeyTrackingDDestination, 2 * 256, false);

    ASSERT_TRUE(sound.transmitToMachine(Sound_Name));
    const auto records = unit.takeRecords();
    ASSERT_EQ(records.size(), 1u);
    const auto& header = records[0].header;
    EXPECT_EQ(header.cmd, 16);
    EXPECT_EQ(header.type, 6);
    EXPECT_EQ(header.index, 4);
    const auto& bytes = records[0].payload;
    ASSERT_EQ(bytes.size(), 108u);

    EXPECT_EQ(recordWord(bytes, 0), 4);
    EXPECT_EQ(std::vector<uint8_t>(bytes.begin() + 2, bytes.begin() + 6), (std::vector<uint8_t>{1, 2, 3, 4}));
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(&bytes[6])), "KICK");
    const std::vector<uint8_t> singles{8, 3, 0, 100, 0, 12, 0xFB, 3, 2, 99, 2, 1, 1, 1};
    EXPECT_EQ(std::vector<uint8_t>(bytes.begin() + 22, bytes.begin() + 36), singles);
    // Velocity's slots first: depth, then the unit's destination number.
    EXPECT_EQ(recordWord(bytes, 36), 0xFFFB);
    EXPECT_EQ(bytes[38], 2) << "code 9";
    EXPECT_EQ(bytes[41], 53) << "code 36";
    EXPECT_EQ(bytes[44], 0) << "code 54 is none";
    EXPECT_EQ(recordWord(bytes, 48), 0x1234) << "pitch bend is the second group";
    EXPECT_EQ(bytes[36 + 5 * 12 + 3 * 3 + 2], 3) << "key tracking, slot D, code 2";
}

TEST_F(SoundFixture, NameChangesWithinASecondLeaveOneRecordAtOnceAndOneWithTheLastName)
{
    const auto nameOf = [](const testing::UnitLink::Transaction& t) {
        const std::string field(reinterpret_cast<const char*>(&t.payload.at(6)), 16);
        return field.substr(0, field.find('\0'));
    };
    clock.set(5000);
    ASSERT_TRUE(sound.setValueFromGui2(Sound_Name, "first"));
    auto records = unit.takeRecords();
    ASSERT_EQ(records.size(), 1u);
    EXPECT_EQ(nameOf(records[0]), "FIRST");

    clock.set(5300);
    ASSERT_TRUE(sound.setValueFromGui2(Sound_Name, "second"));
    clock.set(5600);
    ASSERT_TRUE(sound.setValueFromGui2(Sound_Name, "third"));
    EXPECT_TRUE(unit.takeRecords().empty());

    clock.set(5999);
    EXPECT_EQ(sound.processPendingUpdates(), 1);
    EXPECT_TRUE(unit.takeRecords().empty());

    clock.set(6000);
    EXPECT_EQ(sound.processPendingUpdates(), std::nullopt);
    records = unit.takeRecords();
    ASSERT_EQ(records.size(), 1u);
    EXPECT_EQ(nameOf(records[0]), "THIRD");
    EXPECT_EQ(records[0].header.index, 4);

    clock.set(9000);
    sound.processPendingUpdates();
    EXPECT_TRUE(unit.takeRecords().empty()) << "nothing left waiting";
}

TEST_F(SoundFixture, AMachineRecordAppliesItsSlotsThroughItsOwnMachinesMap)
{
    sound.setValueFromMachine(Sound_MachineType, 0, false);
    sound_t record{};
    fillDefaultSound(&record, 8);
    for (int slot = 0; slot < kRecordSlots; ++slot)
        record.slots[slot] = static_cast<int16_t>(getParameterTableEntry(getLogicalParamIdForSlot(slot, 8)).minimum
                                                  + slot);
    std::memcpy(record.name, "SIXTEEN LETTERS!", 16);
    record.tags = 0x80000001u;
    record.velocityVolMode = 1;
    record.modulation[0][1] = {-200, 36}; // velocity B
    record.modulation[4][3] = {300, 9};   // aftertouch D
    record.portamentoAmount = 0xF0;       // a signed byte: below the range
    record.playMode = 7;                  // clamped into 2..3
    record.transpose = -12;

    testing::CountingHostParameter host;
    sound.setHostParameter(Sound_BdHardTune, &host);
    sound.setHostParameter(Sound_FilterFrequency, &host);
    ASSERT_TRUE(sound.updateFromSoundRecord(record));
    sound.setHostParameter(Sound_BdHardTune, nullptr);
    sound.setHostParameter(Sound_FilterFrequency, nullptr);
    EXPECT_EQ(host.calls, 0);

    int value = 0;
    ASSERT_TRUE(sound.getValue(Sound_MachineType, value));
    EXPECT_EQ(value, 8);
    int applied = 0;
    for (int slot = 0; slot < kRecordSlots; ++slot)
    {
        const auto id = sound.getIdentifierForLogicalId(getLogicalParamIdForSlot(slot, 8));
        if (id.isNull())
            continue;
        int min = 0, max = 0;
        ASSERT_TRUE(sound.getRange(id, min, max));
        ASSERT_TRUE(sound.getValue(id, value));
        EXPECT_EQ(value, std::clamp<int>(record.slots[slot], min, max)) << slot << " " << id.toString();
        ++applied;
    }
    EXPECT_GT(applied, 40);
    ASSERT_TRUE(sound.getValue(Sound_BdHardTune, value));
    EXPECT_EQ(value, 10240 + 18) << "slot 18 of machine 8";
    ASSERT_TRUE(sound.getValue(Sound_MCKickTune, value));
    EXPECT_EQ(value, getParameterTableEntry(158).defaultValue) << "machine 0's slot 18 is not touched";

    juce::String name;
    ASSERT_TRUE(sound.getStringValue(Sound_Name, name));
    EXPECT_EQ(name, "SIXTEEN LETTERS!");
    const std::pair<juce::Identifier, int> expected[] = {
        {Sound_Tags, static_cast<int>(0x80000001u)},
        {Sound_VelocityVolMode, 1},
        {Sound_VelocityBDepth, -200},
        {Sound_VelocityBDestination, 36 * 256},
        {Sound_AftertouchDDepth, 300},
        {Sound_AftertouchDDestination, 9 * 256},
        {Sound_Portamento_Amount, 0},
        {Sound_PlayMode, 3},
        {Sound_Transpose, -12},
    };
    for (const auto& [id, wanted] : expected)
    {
        ASSERT_TRUE(sound.getValue(id, value)) << id.toString();
        EXPECT_EQ(value, wanted) << id.toString();
    }
}

TEST_F(SoundFixture, DestinationNamesFollowTheCurrentMachine)
{
    struct Case
    {
        int machineType;
        int value;
        juce::Identifier expected;
    };
    const Case cases[] = {
        {8, 0x1C00, Sound_FilterFrequency},  {0, 0x1C00, Sound_FilterFrequency}, {8, 18 * 256, Sound_BdHardTune},
        {9, 18 * 256, Sound_BdClassicTune}, {0, 18 * 256, Sound_MCKickTune},    {8, 71 * 256, {}},
        {8, 127 * 256, {}},
    };
    for (const auto& c : cases)
    {
        sound.setValueFromMachine(Sound_MachineType, c.machineType, false);
        sound.setValueFromMachine(Sound_Lfo2Dest, c.value, false);
        EXPECT_EQ(sound.getDestinationName(Sound_Lfo2Dest), c.expected.toString())
            << c.machineType << " " << c.value;
    }
    EXPECT_EQ(sound.getDestinationName(Kit_Name), "");
}

TEST_F(SoundFixture, TheStartPhaseOfASlewingLfoIsShownAsSlew)
{
    EXPECT_EQ(sound.getParameterName(Sound_Lfo1Start), "LFO1 Start Phase");
    sound.setValueFromMachine(Sound_Lfo1Waveform, 1536, false);
    EXPECT_EQ(sound.getParameterName(Sound_Lfo1Start), "LFO1 Slew");
    EXPECT_EQ(sound.getParameterName(Sound_Lfo2Start), "LFO2 Start Phase");
}

TEST_F(SoundFixture, AMissingSlotValueSendsNothing)
{
    // A source the map does not hold gives no slots.
    std::array<SoundSetupRecord::Slot, 4> slots{};
    EXPECT_FALSE(sound.getModulationSlots(2, slots));
    EXPECT_TRUE(sound.getModulationSlots(Sound::kVelocity, slots));
}
} // namespace
} // namespace linqora::pembrak::Wembel
