/*
 * Checks what a newly built kit, its sounds, its FX and the settings declare about their
 * parameters: how many there are, which table entry they carry, whether the host sees them, and
 * their starting values and ranges. Most tests walk a table of expected rows and ask the objects
 * through the shared parameter interface, so a changed declaration shows up as a named row. One
 * test also writes values as the unit would and reads back the destination name that results. The
 * last two need no objects and check the static naming of tracks, levels and performance values by
 * number.
 */
#include "editor/core/TrackSettingsIdentifiers.h"
#include "models/torvasse/model/KitDataObject.h"
#include "models/torvasse/model/SettingsDataObject.h"
#include "models/torvasse/model/data/ParameterIdentifiers.h"
#include "models/torvasse/model/data/ParameterTable.h"
#include "models/torvasse/model/tests/TorvasseTestSupport.h"

#include <gtest/gtest.h>

#include <limits>

namespace linqora::torvasse::Torvasse {
namespace {
// GoogleTest builds a fresh fixture for each test, so a machine type or destination written in one
// test can't reach the initial values another one expects. SetUp runs after the members are
// constructed, so the kit and settings already exist when the maps are built.
struct DeclarationsFixture : ::testing::Test {
  void SetUp() override { testing::buildMapsQuietly(); }

  // The order of these members matters: the kit and settings are constructed from the unit's
  // processor and from hooks on the clock, so both must come first, and being destroyed in reverse
  // order they also outlive them.
  foundation::testing::ManualClock clock;
  testing::UnitLink unit;
  Kit kit{unit.processor(), testing::manualHooks(clock)};
  Settings settings{unit.processor(), testing::manualHooks(clock)};

  // Counts the listed parameters whose info passes the test. The info is dereferenced unchecked,
  // which relies on getAllParameterIds naming only parameters that have one.
  static int countWhere(
      const editor_core::MachineDataObject &object,
      const std::function<
          bool(const editor_core::MachineDataObject::ParameterInfo &)> &test) {
    int count = 0;
    for (const auto &id : object.getAllParameterIds())
      if (test(*object.getParameterInfo(id)))
        ++count;
    return count;
  }
};

TEST_F(DeclarationsFixture, EachObjectDeclaresItsListInFull) {
  // A logical number of zero or more marks a parameter taken from the table; the others have a
  // negative one.
  const auto table = [](const auto &info) { return info.logicalNumber >= 0; };
  struct Row {
    const char *object;
    const editor_core::MachineDataObject *data;
    size_t all;
    int fromTable;
  };
  // The difference between the two numbers is what an object declares outside the table: 305 - 276
  // = 29 for a sound, 5 for the kit, 2 for the settings and none for the FX.
  const Row rows[] = {
      // 1 text, 8 ranged, 2 sample words, 272 table, 18 modulation, 4 last.
      {"sound", &kit.getSound(3), 305, 276},
      {"FX", &kit.getFx(), 37, 37},
      {"kit", &kit, 30, 25},
      {"settings", &settings, 27, 25},
  };
  for (const auto &row : rows) {
    EXPECT_EQ(row.data->getAllParameterIds().size(), row.all) << row.object;
    EXPECT_EQ(countWhere(*row.data, table), row.fromTable) << row.object;
  }
}

TEST_F(DeclarationsFixture, TableParametersCarryTheirEntry) {
  const auto &sound = kit.getSound(0);
  const auto info = sound.getParameterInfo(Sound_AmpDecay);
  ASSERT_TRUE(info);
  const auto &entry = getParameterTableEntry(58);
  EXPECT_EQ(info->logicalNumber, 58);
  EXPECT_EQ(info->deviceParameterId, 73);
  EXPECT_EQ(info->destinationNumber, entry.index);
  EXPECT_EQ(info->availabilityMask, entry.flags);
  EXPECT_EQ(info->trackIndex, -1)
      << "a sound's host names carry no track of their own";
  int min = 0, max = 0, value = 0;
  ASSERT_TRUE(sound.getRange(Sound_AmpDecay, min, max));
  EXPECT_EQ(std::pair(min, max), std::pair(entry.minimum, entry.maximum));
  ASSERT_TRUE(sound.getValue(Sound_AmpDecay, value));
  EXPECT_EQ(value, 32512);
  // The lookup goes by the logical number, 58, and not by the device parameter id, which is 73 for
  // the same parameter.
  EXPECT_EQ(sound.getIdentifierForParameterId(58), Sound_AmpDecay);
  // Track numbers count from zero while the displayed name counts from one, so index 3 reads "T4
  // Solo".
  EXPECT_EQ(settings.getParameterInfo(editor_core::getTrackSoloIdentifier(3))
                ->trackIndex,
            3);
  EXPECT_EQ(settings.getParameterInfo(editor_core::getTrackSoloIdentifier(3))
                ->displayName,
            juce::String("T4 Solo"));
}

TEST_F(DeclarationsFixture, HostFlagsAndGroups) {
  struct Case {
    const editor_core::MachineDataObject *object;
    juce::Identifier id;
    bool host;
    int group;
  };
  // Exposure and group are independent: Sound_DePulseGen1 is in group 2 yet hidden from the host,
  // while Sound_AmpDecay is exposed with group 0.
  const Case cases[] = {
      {&kit.getSound(0), Sound_AmpDecay, true, 0},
      {&kit.getSound(0), Sound_DVCOOsc1Tune, true, 1},
      {&kit.getSound(0), Sound_DVCOLevel, true, 1},
      {&kit.getSound(0), Sound_BtClassicSweepDepth, true, 2},
      {&kit.getSound(0), Sound_CbMetallicDutyCycle2, true, 2},
      {&kit.getSound(0), Sound_SyChipTune, true, 2},
      {&kit.getSound(0), Sound_HhLabTune6, true, 2},
      {&kit.getSound(0), Sound_DePulseGen1, false, 2},
      {&kit.getSound(0), Sound_DeTrackLength, false, 2},
      {&kit.getSound(0), Sound_None, false, 0},
      {&kit.getSound(0), Sound_ImpulseHold, false, 0},
      {&kit.getSound(0), Sound_VelocityADepth, false, 0},
      {&kit.getSound(0), Sound_Tags, false, 0},
      {&kit.getFx(), FX_DelayTime, true, 0},
      {&kit.getFx(), FX_None, false, 0},
      {&kit, Kit_TrackLevelFx, true, 0},
      {&kit, Kit_ActiveScene, false, 0},
      {&settings, Settings_TrackMute12, true, 0},
      {&settings, Settings_ActiveEditTrack, false, 0},
  };
  for (const auto &c : cases) {
    const auto info = c.object->getParameterInfo(c.id);
    ASSERT_TRUE(info) << c.id.toString();
    EXPECT_EQ(info->exposedToHost, c.host) << c.id.toString();
    // A parameter without a group counts as group 0 here, so a 0 in the table doesn't tell the two
    // apart.
    EXPECT_EQ(info->hostGroup.value_or(0), c.group) << c.id.toString();
  }
  // Group 1 of a sound is the dual VCO's eight.
  EXPECT_EQ(kit.getSound(0).getParameterIds(1).size(), 8u);
}

TEST_F(DeclarationsFixture, InitialValuesAndRanges) {
  struct Case {
    const editor_core::MachineDataObject *object;
    juce::Identifier id;
    int value;
    int min;
    int max;
  };
  constexpr int kMin = std::numeric_limits<int>::min();
  constexpr int kMax = std::numeric_limits<int>::max();
  // The sample hash and size span the whole int range, so no 32-bit word is out of range. The
  // masks end at 4095 (twelve bits) and 8191 (thirteen bits), and their initial -1 lies below any
  // such bit pattern.
  const Case cases[] = {
      {&kit.getSound(0), Sound_MachineType, 1, 0, 52},
      {&kit.getSound(0), Sound_VelocityVolMode, 2, 0, 3},
      {&kit.getSound(0), Sound_ChromaticEnabledSample, 1, 0, 1},
      {&kit.getSound(0), Sound_SampleFileHash, 0, kMin, kMax},
      {&kit.getSound(0), Sound_SampleFileSize, 0, kMin, kMax},
      {&kit.getSound(0), Sound_AftertouchDDepth, 32768, 0, 65536},
      {&kit.getSound(0), Sound_VelocityBDestination, 0, 0, 32512},
      {&kit, Kit_ActiveScene, -1, -1, 11},
      {&kit, Kit_TrackMuteFromFxMask, -1, -1, 4095},
      {&kit, Kit_RetrigAlwaysActiveMask, -1, -1, 8191},
      {&kit, Kit_Performance12Value, 0, 0, 32512},
      {&kit, Kit_TrackLevel5, 25600, 0, 32512},
      {&settings, Settings_ActiveEditTrack, 0, 0, 3072},
      {&settings, Settings_TrackMute1, 0, 0, 256},
  };
  for (const auto &c : cases) {
    // No row expects -7, so a getter that reports success without writing its result fails the
    // comparison.
    int value = -7, min = -7, max = -7;
    ASSERT_TRUE(c.object->getValue(c.id, value)) << c.id.toString();
    ASSERT_TRUE(c.object->getRange(c.id, min, max)) << c.id.toString();
    EXPECT_EQ(value, c.value) << c.id.toString();
    EXPECT_EQ(std::pair(min, max), std::pair(c.min, c.max)) << c.id.toString();
  }
  juce::String name;
  ASSERT_TRUE(kit.getSound(0).getStringValue(Sound_Name, name));
  EXPECT_EQ(name, "NEW SOUND");
  ASSERT_TRUE(kit.getStringValue(Kit_Name, name));
  EXPECT_EQ(name, "NEW KIT");
  // The two settings values whose use is open keep no range.
  int min = 0, max = 0;
  EXPECT_FALSE(settings.getRange(Settings_GridMode, min, max));
  EXPECT_FALSE(settings.getRange(Settings_GlobalSlot, min, max));
  EXPECT_FALSE(settings.getParameterInfo(Settings_Tempo))
      << "the undeclared settings stay so";
}

// Every machine's parameters are declared on every sound, so a machine
// position names the parameter of the machine the sound plays now.
TEST_F(DeclarationsFixture, ADestinationNamesTheParameterOfTheCurrentMachine) {
  struct Case {
    int track;
    int machine;
    int position;
    juce::Identifier target;
  };
  const Case cases[] = {
      {0, 0, 9, Sound_BdHardLevel},
      {0, 1, 9, Sound_BdClassicLevel},
      {0, 1, 16, Sound_BdClassicTransient},
      {1, 2, 12, Sound_SdHardSweepDepth},
      {1, 2, 16, Sound_SdHardSweepTime},
      // The disabled machine has no parameters of its own.
      {0, 27, 9, {}},
      // Outside the machine's positions the record decides, whatever plays.
      {0, 0, 30, Sound_FilterFrequency},
      {0, 1, 30, Sound_FilterFrequency},
      {1, 2, 37, Sound_AmpVolume},
      {0, 0, 100, {}},
  };
  // Rows for the same track reuse one sound, so each row sets both the machine and the position
  // before asking for the name.
  for (const auto &c : cases) {
    auto &sound = kit.getSound(c.track);
    sound.setValueFromMachine(Sound_MachineType, c.machine, false);
    // The value holds the position times 256. Position 9 is written as 2304 and names
    // Sound_BdHardLevel under machine 0 but Sound_BdClassicLevel under machine 1; position 100
    // becomes 25600 and names nothing, giving an empty string.
    sound.setValueFromMachine(getSoundVelocityDestinationIdentifier(1),
                              c.position * 256, false);
    EXPECT_EQ(
        sound.getDestinationName(getSoundVelocityDestinationIdentifier(1)),
        c.target.toString())
        << c.track << " " << c.machine << " " << c.position;
  }
  // An identifier the sound doesn't know yields an empty name, just like a destination without a
  // target.
  EXPECT_EQ(
      kit.getSound(0).getDestinationName(juce::Identifier("Sound_Nothing")),
      "");
}

// Valid numbers run from 0 to 12, and the number within a name is one higher, so 11 gives "CB 12".
// One step past either end gives an empty string and not the nearest track.
TEST(TrackName, TheThirteenTracksAndNothingElse) {
  EXPECT_EQ(getTrackName(0), "BD 1");
  EXPECT_EQ(getTrackName(11), "CB 12");
  EXPECT_EQ(getTrackName(12), "FX");
  EXPECT_EQ(getTrackName(13), "");
  EXPECT_EQ(getTrackName(-1), "");
}

// The two lookups clamp at different ends: levels reach 12, the FX track, while performance values
// stop at 11. Number 12 therefore gives Kit_TrackLevelFx but still Kit_Performance12Value.
TEST(TorvasseKitIdentifiers, LevelsAndPerformanceValuesByNumber) {
  struct Row {
    int number;
    const juce::Identifier *level;
    const juce::Identifier *performance;
  };
  // Beyond either end the nearest one.
  const Row rows[] = {
      {0, &Kit_TrackLevel1, &Kit_Performance1Value},
      {6, &Kit_TrackLevel7, &Kit_Performance7Value},
      {11, &Kit_TrackLevel12, &Kit_Performance12Value},
      {12, &Kit_TrackLevelFx, &Kit_Performance12Value},
      {40, &Kit_TrackLevelFx, &Kit_Performance12Value},
      {-3, &Kit_TrackLevel1, &Kit_Performance1Value},
  };
  for (const auto &row : rows) {
    EXPECT_EQ(Kit::getTrackLevelIdentifier(row.number), *row.level)
        << row.number;
    EXPECT_EQ(Kit::getPerformanceValueIdentifier(row.number), *row.performance)
        << row.number;
  }
}
} // namespace
} // namespace linqora::torvasse::Torvasse
