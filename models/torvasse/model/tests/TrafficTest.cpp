/*
 * Sets values on a Kit or a Settings object, lets them transmit, and compares what reaches the
 * simulated unit link field by field. A parameter with an address of its own leaves as one
 * five-number entry, while names, modulation, masks and assignment lists leave inside a whole
 * record. Each test therefore reads the queue it expects to be filled, and most also check that
 * the other one stayed empty. Taking from a queue empties it, so a take has to follow each
 * transmit before the next one is judged.
 */
#include "editor/core/TrackSettingsIdentifiers.h"
#include "models/torvasse/model/KitDataObject.h"
#include "models/torvasse/model/SettingsDataObject.h"
#include "models/torvasse/model/data/OrderTables.h"
#include "models/torvasse/model/data/ParameterIdentifiers.h"
#include "models/torvasse/model/data/ParameterTable.h"
#include "models/torvasse/model/data/Serializer.h"
#include "models/torvasse/model/data/StorageByteOrder.h"
#include "models/torvasse/model/tests/TorvasseTestSupport.h"

#include <gtest/gtest.h>

#include <cstring>

namespace linqora::torvasse::Torvasse {
namespace {
using testing::Entry;

// Kit and Settings are built from the link's processor and the clock, so both must be declared
// before them. Members are constructed before SetUp runs, so the two objects already exist when
// the parameter maps are built.
struct TrafficFixture : ::testing::Test {
  void SetUp() override { testing::buildMapsQuietly(); }

  foundation::testing::ManualClock clock;
  testing::UnitLink unit;
  Kit kit{unit.processor(), testing::manualHooks(clock)};
  Settings settings{unit.processor(), testing::manualHooks(clock)};

  // The one record sent since the last call, in host order.
  template <typename Record>
  Record takeRecord(uint8_t type, uint16_t argument) {
    // The checks here are EXPECT, since gtest's ASSERT macros cannot be used in a function that
    // returns a value. A wrong record count or size gives back a zeroed record, and the caller's
    // own comparisons then run on zeros.
    const auto records = unit.takeRecords();
    EXPECT_EQ(records.size(), 1u);
    Record host{};
    if (records.size() != 1)
      return host;
    EXPECT_EQ(records[0].header.cmd, 16);
    EXPECT_EQ(records[0].header.type, type);
    EXPECT_EQ(records[0].header.index, argument);
    // The size has to match before the copy below, which reads sizeof(Record) bytes from the
    // payload whatever its length.
    EXPECT_EQ(records[0].payload.size(), sizeof(Record));
    if (records[0].payload.size() != sizeof(Record))
      return host;
    Record wire{};
    std::memcpy(&wire, records[0].payload.data(), sizeof wire);
    swapByteOrder(wire, host);
    return host;
  }
};

TEST_F(TrafficFixture, EachEditLeavesAsOneEntryAndSaysItWasQueued) {
  struct Case {
    editor_core::MachineDataObject *object;
    juce::Identifier id;
    int value;
    Entry expected;
  };
  // Tracks count from 0 in an entry: Kit_TrackLevel2 goes out as track 1, and the FX track as 12.
  // The sound's number and the FX's 12 appear twice, in the second and third places.
  const Case cases[] = {
      {&kit.getSound(3), Sound_AmpDecay, 0x1234, {5, 3, 3, 73, 0x1234}},
      {&kit.getSound(3), Sound_LfoDepth, 300, {5, 3, 3, 87, 300}},
      {&kit.getSound(0),
       Sound_BdFmLevel,
       256,
       {5, 0, 0, getParameterTableEntry(190).objectId, 256}},
      {&kit.getFx(), FX_LfoDepth, 300, {8, 12, 12, 87, 300}},
      {&kit.getFx(), FX_DelayTime, 512, {8, 12, 12, 90, 512}},
      {&kit, Kit_TrackLevelFx, 1000, {14, 0, 12, 10, 1000}},
      {&kit, Kit_TrackLevel2, 1000, {14, 0, 1, 10, 1000}},
      {&kit, Kit_Performance1Value, 2560, {14, 0, 0, 20, 2560}},
      {&settings,
       editor_core::getTrackSoloIdentifier(3),
       256,
       {25, 0, 3, 8, 256}},
      {&settings,
       editor_core::getTrackMuteIdentifier(11),
       256,
       {25, 0, 11, 9, 256}},
      {&settings, Settings_ActiveEditTrack, 512, {25, 0, 0, 15, 512}},
  };
  for (const auto &c : cases) {
    c.object->setValueFromMachine(c.id, c.value, false);
    // The worker records a value as sent only when it is told so.
    EXPECT_TRUE(c.object->transmitToMachine(c.id)) << c.id.toString();
    // Exactly one entry also shows that setValueFromMachine sent nothing by itself; otherwise two
    // would be waiting here.
    EXPECT_EQ(unit.takeEntries(), std::vector<Entry>{c.expected})
        << c.id.toString();
    EXPECT_TRUE(unit.takeRecords().empty()) << c.id.toString();
  }
}

// Takes the GUI's path instead of calling transmitToMachine directly: processPendingUpdates has to
// run before the entry is out and the last known value has become 5120.
TEST_F(TrafficFixture, AnEditOfATableParameterIsRecordedAsSent) {
  auto &sound = kit.getSound(2);
  ASSERT_TRUE(sound.setValueFromGui(Sound_AmpVolume, 5120));
  sound.processPendingUpdates();
  EXPECT_EQ(sound.getLastKnownValue(Sound_AmpVolume), 5120);
  EXPECT_EQ(unit.takeEntries(), (std::vector<Entry>{{5, 2, 2, 78, 5120}}));
}

TEST_F(TrafficFixture, TheSoundSetupCarriesTheModulationInStorageOrder) {
  auto &sound = kit.getSound(4);
  // Depths are centred on 32768 and count 256 to a step: 32768 - 32 * 256 is 24576, and (24576 -
  // 32768) / 256 gives the -32 expected below.
  sound.setValueFromMachine(Sound_VelocityADepth, 32768 - 32 * 256, false);
  sound.setValueFromMachine(Sound_VelocityADestination, 30 * 256, false);
  sound.setValueFromMachine(Sound_VelocityBDestination, 42 * 256, false);
  sound.setValueFromMachine(Sound_AftertouchCDestination, 32512, false);
  sound.setValueFromMachine(Sound_AftertouchCDepth, 65536, false);
  sound.setValueFromMachine(Sound_SampleFileHash, -5, false);
  sound.setValueFromMachine(Sound_SampleFileSize, 5000, false);
  sound.setValueFromMachine(Sound_Tags, 0x01020304, false);
  sound.setValueFromMachine(Sound_MachineType, 13, false);
  sound.setValueFromMachine(Sound_ChromaticEnabledSynth, 0, false);
  sound.setValueFromMachine(Sound_FilterEnvRestart, 1, false);
  sound.setStringValueFromMachine(Sound_Name, "KICK");

  ASSERT_TRUE(sound.transmitToMachine(Sound_VelocityADepth));
  const auto record = takeRecord<LqAsyncSoundSetupData>(6, 4);
  EXPECT_EQ(record.soundNumber, 4);
  EXPECT_EQ(record.tags, 0x01020304u);
  EXPECT_EQ(std::string(record.name, 4), "KICK");
  EXPECT_EQ(record.name[4], 0);
  EXPECT_EQ(record.machineType, 13);
  EXPECT_EQ(record.velocityVolumeMode, 2);
  EXPECT_EQ(record.chromaticFlags, 2);
  EXPECT_EQ(record.envelopeRestart, 2);
  // The unit's sample goes back as it came.
  EXPECT_EQ(record.sampleReference[0], 0u);
  // The hash is a signed value in the sound but an unsigned word in the record, so -5 is compared
  // as 4294967291.
  EXPECT_EQ(record.sampleReference[1], static_cast<uint32_t>(-5));
  EXPECT_EQ(record.sampleReference[2], 5000u);
  EXPECT_EQ(record.sampleReference[3], 0u);
  // Depth and destination alternate: velocity A fills places 0 and 1, B's destination is at 3, and
  // aftertouch C fills 4 and 5.
  EXPECT_EQ(record.velocityModulation[0], -32);
  EXPECT_EQ(record.velocityModulation[1], soundLogicalToStorage[30]);
  // The literal pins the table's content; the comparison above would follow a changed table and
  // still pass.
  EXPECT_EQ(record.velocityModulation[1], 20);
  EXPECT_EQ(record.velocityModulation[3], 0)
      << "position 42 names no parameter";
  // 32512 is 127 * 256, so the destination's position is 127.
  EXPECT_EQ(record.aftertouchModulation[5], 0)
      << "the range's top names no parameter";
  // A depth of 65536 is 128 steps above the centre, one more than a signed byte holds, and arrives
  // as -128.
  EXPECT_EQ(record.aftertouchModulation[4], -128);
  EXPECT_TRUE(unit.takeEntries().empty());
}

TEST_F(TrafficFixture, TheKitSetupCarriesNameSceneAndMasks) {
  kit.setStringValueFromMachine(Kit_Name, "a very long kit name");
  kit.setValueFromMachine(Kit_ActiveScene, 5, false);
  kit.setValueFromMachine(Kit_TrackMuteFromMainMask, 0x0ABC, false);
  kit.setValueFromMachine(Kit_TrackMuteFromFxMask, 9999, false);
  kit.setValueFromMachine(Kit_RetrigAlwaysActiveMask, 8191, false);
  // Whichever of the three is transmitted, the same complete record goes out.
  for (const auto &id :
       {Kit_Name, Kit_ActiveScene, Kit_RetrigAlwaysActiveMask}) {
    ASSERT_TRUE(kit.transmitToMachine(id));
    const auto records = unit.takeRecords();
    ASSERT_EQ(records.size(), 1u);
    EXPECT_EQ(records[0].header.type, 15);
    EXPECT_EQ(records[0].header.index, 0);
    const auto &p = records[0].payload;
    // 16 bytes of name, one of scene and three masks of two bytes each make 23.
    ASSERT_EQ(p.size(), 23u);
    EXPECT_EQ(std::string(p.begin(), p.begin() + 16), "A VERY LONG KIT ");
    EXPECT_EQ(p[16], 5);
    EXPECT_EQ(editor_core::testing::recordWord(p, 17), 0x0ABC);
    EXPECT_EQ(editor_core::testing::recordWord(p, 19), 4095)
        << "a mute mask above 4095 is held as 4095";
    EXPECT_EQ(editor_core::testing::recordWord(p, 21), 8191)
        << "the retrig mask keeps its FX bit";
  }
  // A name shorter than the one before must leave no old letters behind: the other 14 bytes are
  // zero.
  kit.setStringValueFromMachine(Kit_Name, "ab");
  ASSERT_TRUE(kit.transmitKitSetup());
  const auto p = unit.takeRecords().at(0).payload;
  EXPECT_EQ(std::vector<uint8_t>(p.begin(), p.begin() + 16),
            (std::vector<uint8_t>{'A', 'B', 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
                                  0, 0}));
  EXPECT_TRUE(unit.takeEntries().empty());
}

TEST_F(TrafficFixture, SetupsSendTheirFirstFortyEightAssignments) {
  // 12 and 13 share no factor, so no two of the 50 assignments have the same pair of number and
  // track, and a swapped or skipped slot shows up.
  for (int k = 0; k < 50; ++k)
    kit.getPerformanceSetup().addAssignment(
        {k % 12, k % 13, 5 + k % 30, 256 * (k % 7)});
  kit.getSceneSetup().addAssignment({2, 0, 30, -8192});

  ASSERT_TRUE(kit.transmitPerformanceSetup());
  const auto performance = takeRecord<perfParamStorage_v0_t>(16, 0);
  SetupSlot sent[kSetupSlots];
  ASSERT_TRUE(Serializer::convertPerformanceSlots(sent, &performance));
  const auto expected = kit.getPerformanceSetup().getAssignments();
  // Compared with the setup's own list, so the check holds in whatever order the setup keeps its
  // assignments.
  for (int k = 0; k < kSetupSlots; ++k) {
    EXPECT_EQ(sent[k].number, expected[static_cast<size_t>(k)].index) << k;
    EXPECT_EQ(sent[k].track, expected[static_cast<size_t>(k)].track) << k;
  }

  ASSERT_TRUE(kit.transmitSceneSetup());
  const auto scene = takeRecord<sceneStorage_v0_t>(17, 0);
  ASSERT_TRUE(Serializer::convertKitSlots(sent, &scene));
  EXPECT_EQ(sent[0].number, 2);
  EXPECT_EQ(sent[0].track, 0);
  EXPECT_EQ(sent[0].value, -8192);
  // An empty slot is known by its track, which is negative when read as a signed byte; 0 cannot
  // mark it, being the valid track of slot 0.
  for (int k = 1; k < kSetupSlots; ++k)
    EXPECT_LT(static_cast<int8_t>(sent[k].track), 0)
        << "slot " << k << " is empty";
}

// Sound_Name is no parameter of the FX, yet the FX answers it with a record of 16 zero bytes,
// whereas Settings refuses the same identifier.
TEST_F(TrafficFixture, TheFxRecordGoesOnlyForAnUndeclaredIdentifier) {
  ASSERT_TRUE(kit.getFx().transmitToMachine(Sound_Name));
  const auto records = unit.takeRecords();
  ASSERT_EQ(records.size(), 1u);
  EXPECT_EQ(records[0].header.type, 9);
  EXPECT_EQ(records[0].header.index, 12);
  EXPECT_EQ(records[0].payload, std::vector<uint8_t>(16, 0));
  EXPECT_FALSE(kit.getFx().transmitValueToMachine({}, 1));
  EXPECT_FALSE(settings.transmitToMachine(Sound_Name));
  EXPECT_TRUE(unit.takeEntries().empty());
}
} // namespace
} // namespace linqora::torvasse::Torvasse
