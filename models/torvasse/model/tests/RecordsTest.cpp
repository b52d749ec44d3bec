/*
 * Applies hand-built sound, kit and settings records to the data objects, then reads the results
 * back one identifier at a time. The records carry values that give away their position, so a
 * value landing under the wrong identifier shows up as a wrong number. Beyond plain copies, the
 * tests check values that are scaled, normalised or refused, and entries that are dropped. The kit
 * and the settings share one UnitLink, whose lists of entries and records must stay empty, because
 * applying a record sends nothing back to the unit.
 */
#include "editor/core/TrackSettingsIdentifiers.h"
#include "models/torvasse/model/KitDataObject.h"
#include "models/torvasse/model/SettingsDataObject.h"
#include "models/torvasse/model/data/MachineTable.h"
#include "models/torvasse/model/data/ParameterIdentifiers.h"
#include "models/torvasse/model/tests/TorvasseTestSupport.h"

#include <gtest/gtest.h>

#include <cstring>

namespace linqora::torvasse::Torvasse {
namespace {
// Added to a position it names that position: 16384 + 35 = 16419 can only have come from parameter
// 35.
constexpr int kBase = 16384;

// gtest builds a new fixture for each test, so the values one test applies are gone in the next.
struct RecordsFixture : ::testing::Test {
  // Runs after the members below are constructed but before the test body, so the maps exist by
  // the time a test looks up an identifier.
  void SetUp() override { testing::buildMapsQuietly(); }

  static SoundRecord soundWithMachine(int8_t machine) {
    // The braces initialise the fields a test doesn't mention, so the name and modulation slots
    // don't hold stray stack contents.
    SoundRecord record{};
    record.machineType = machine;
    for (int position = 0; position < kSoundParameters; ++position)
      // Mid-range values, inside every parameter's range.
      record.parameters[position] = static_cast<uint16_t>(kBase + position);
    return record;
  }

  // Uses EXPECT because gtest's ASSERT macros need a function that returns void. A failed lookup
  // is therefore reported, and the test goes on with whatever v holds.
  static int value(const editor_core::MachineDataObject &object,
                   const juce::Identifier &id) {
    // A number none of these tests expects, so an output that was not written cannot pass for a
    // real value.
    int v = -12345;
    EXPECT_TRUE(object.getValue(id, v)) << id.toString();
    return v;
  }

  foundation::testing::ManualClock clock;
  // Must stay above kit and settings: their initialisers call unit.processor(), and members are
  // constructed in the order they are declared.
  testing::UnitLink unit;
  Kit kit{unit.processor(), testing::manualHooks(clock)};
  Settings settings{unit.processor(), testing::manualHooks(clock)};
};

TEST_F(RecordsFixture, AMachinesEightComeFromItsSlotsAndNoOtherMachineMoves) {
  auto &sound = kit.getSound(0);
  // Read before the record is applied, so the later comparison shows that a parameter of another
  // machine kept its value.
  const int hardTuneBefore = value(sound, Sound_BdHardTune);
  ASSERT_TRUE(sound.applySoundRecord(soundWithMachine(13)));
  EXPECT_EQ(value(sound, Sound_MachineType), 13);
  const juce::Identifier bdFm[] = {Sound_BdFmLevel,       Sound_BdFmTune,
                                   Sound_BdFmFmAmount,    Sound_BdFmDecayTime,
                                   Sound_BdFmSweepTime,   Sound_BdFmFmSweepTime,
                                   Sound_BdFmFmDecayTime, Sound_BdFmFmTune};
  const auto ids = Torvasse::getMachineParameterIds(13);
  for (int slot = 0; slot < kMachineSlots; ++slot) {
    const auto id =
        sound.getIdentifierForParameterId(getMachineParameterId(13, slot));
    // The value proves the slot order, and the search below proves that the identifier belongs to
    // this machine; neither check alone would show both.
    EXPECT_EQ(value(sound, id), kBase + kFirstMachinePosition + slot)
        << id.toString();
    EXPECT_NE(std::find(std::begin(bdFm), std::end(bdFm), id), std::end(bdFm))
        << id.toString();
  }
  EXPECT_EQ(value(sound, Sound_BdFmLevel), kBase + 9);
  EXPECT_EQ(value(sound, Sound_BdHardTune), hardTuneBefore);
  EXPECT_EQ(value(sound, Sound_AmpDecay), kBase + 35);
  EXPECT_TRUE(unit.takeEntries().empty()) << "a record is never echoed";
  EXPECT_TRUE(unit.takeRecords().empty());
}

TEST_F(RecordsFixture, AMachineTheTrackCannotPlayBecomesTheDisabledOne) {
  struct Case {
    int track;
    int8_t machine;
    int expected;
  };
  // Machine numbers below and above the valid range are replaced, while 13 fits track 0 and is
  // kept.
  const Case cases[] = {
      {0, -1, kDisabledMachine}, {0, 53, kDisabledMachine}, {0, 13, 13}};
  for (const auto &c : cases) {
    auto &sound = kit.getSound(c.track);
    sound.applySoundRecord(soundWithMachine(c.machine));
    EXPECT_EQ(value(sound, Sound_MachineType), c.expected) << int(c.machine);
  }
  // A machine of another track's group.
  for (int machine = 0; machine <= kLastMachine; ++machine)
    if (!machineFitsTrack(machine, 5)) {
      // One machine that track 5 refuses is enough, so the loop stops at the first. The number is
      // valid in itself and is turned down for this track alone.
      kit.getSound(5).applySoundRecord(
          soundWithMachine(static_cast<int8_t>(machine)));
      EXPECT_EQ(value(kit.getSound(5), Sound_MachineType), kDisabledMachine)
          << machine;
      break;
    }
}

TEST_F(RecordsFixture, ModulationSlotsFlagsNameAndSample) {
  auto record = soundWithMachine(13);
  // Depths are signed with 256 steps per unit and are stored around a centre of 32768: -32 * 256 =
  // -8192 gives 24576. A destination is multiplied by 256, so 30 becomes 7680.
  record.velocityModulation[0] = {-32 * 256, 30};
  record.aftertouchModulation[3] = {127 * 256, 41};
  // Bit 0 is the synth flag and bit 1 the sample flag, so 2 switches on the sample side alone. The
  // envelope restart bits work the same way: bit 0 for amp, bit 1 for filter.
  record.chromaticFlags = 2;
  record.envelopeRestart = 1;
  // Any value here would do as long as it is above 1: it has to come back as 1, a plain on/off.
  record.legacyFxSend = 3;
  // The 32 bits are kept as they are but read as a signed int, hence -2 below.
  record.tags = 0xFFFFFFFE;
  record.sampleReference = {{0xFFFFFFFF, 0x89ABCDEF, 5000, 7}};
  // Fills all 16 bytes and leaves no terminator, so the reader has to stop at the field's length.
  std::memcpy(record.name, "0123456789ABCDEF", 16);
  auto &sound = kit.getSound(1);
  ASSERT_TRUE(sound.applySoundRecord(record));
  EXPECT_EQ(value(sound, Sound_VelocityADepth), 24576);
  EXPECT_EQ(value(sound, Sound_VelocityADestination), 7680);
  EXPECT_EQ(value(sound, Sound_AftertouchDDepth), 32768 + 127 * 256);
  EXPECT_EQ(value(sound, Sound_AftertouchDDestination), 41 * 256);
  EXPECT_EQ(value(sound, Sound_ChromaticEnabledSynth), 0);
  EXPECT_EQ(value(sound, Sound_ChromaticEnabledSample), 1);
  EXPECT_EQ(value(sound, Sound_AmpEnvRestart), 1);
  EXPECT_EQ(value(sound, Sound_FilterEnvRestart), 0);
  EXPECT_EQ(value(sound, Sound_LegacyFxSend), 1);
  EXPECT_EQ(value(sound, Sound_Tags), -2);
  EXPECT_EQ(value(sound, Sound_SampleFileHash), static_cast<int>(0x89ABCDEF));
  EXPECT_EQ(value(sound, Sound_SampleFileSize), 5000);
  juce::String name;
  ASSERT_TRUE(sound.getStringValue(Sound_Name, name));
  EXPECT_EQ(name, "0123456789ABCDEF");

  // The shorter name must fully replace the longer one, ending at the first zero byte.
  std::memcpy(record.name, "AB\0\0\0\0\0\0\0\0\0\0\0\0\0\0", 16);
  sound.applySoundRecord(record);
  ASSERT_TRUE(sound.getStringValue(Sound_Name, name));
  EXPECT_EQ(name, "AB");
}

TEST_F(RecordsFixture, AKitFillsItsLevelsSoundsFxMasksAndSetups) {
  KitRecord record{};
  std::memcpy(record.name, "GROOVE", 6);
  // Thirteen levels: indices 0 to 11 are the tracks and 12 is the FX track, which is read back as
  // 1200.
  for (int track = 0; track <= 12; ++track)
    record.trackLevels[track] = static_cast<uint16_t>(100 * track);
  for (int track = 0; track < 12; ++track)
    record.sounds[track] =
        soundWithMachine(static_cast<int8_t>(defaultMachineOfTrack(track)));
  for (int position = 0; position < kFxParameters; ++position)
    record.fx.values[position] = static_cast<uint16_t>(10 + position);
  record.activeScene = 4;
  record.trackMuteFromMainMask = 0x0005;
  record.trackMuteFromFxMask = 0x0F00;
  // 8191 has bits 0 to 12 set, so the FX track's bit must survive along with those of the twelve
  // tracks.
  record.retrigAlwaysActiveMask = 8191;
  for (int k = 0; k < kSetupSlots; ++k) {
    // An index of -1 in the last field marks an unused slot.
    record.performanceSlots[k] = {0, 255, 255, -1};
    record.sceneSlots[k] = {0, 255, 255, -1};
  }
  // The record's order is value, track, parameter, index, while an Assignment starts with the
  // index and ends with the value: {512, 12, 9, 7} is read back as {7, 12, 9, 512}.
  record.performanceSlots[3] = {512, 12, 9, 7};
  record.sceneSlots[0] = {-8192, 3, 30, 5};
  // Has a usable track and value but index -1, so it must be left out of the scene list.
  record.sceneSlots[1] = {256, 2, 30, -1};

  ASSERT_TRUE(kit.applyKitRecord(record));
  juce::String name;
  ASSERT_TRUE(kit.getStringValue(Kit_Name, name));
  EXPECT_EQ(name, "GROOVE");
  EXPECT_EQ(value(kit, Kit_TrackLevel1), 0);
  EXPECT_EQ(value(kit, Kit_TrackLevel12), 1100);
  EXPECT_EQ(value(kit, Kit_TrackLevelFx), 1200);
  EXPECT_EQ(value(kit, Kit_ActiveScene), 4);
  EXPECT_EQ(value(kit, Kit_TrackMuteFromMainMask), 5);
  EXPECT_EQ(value(kit, Kit_TrackMuteFromFxMask), 0x0F00);
  EXPECT_EQ(value(kit, Kit_RetrigAlwaysActiveMask), 8191);
  for (int track = 0; track < 12; ++track) {
    EXPECT_EQ(value(kit.getSound(track), Sound_MachineType),
              defaultMachineOfTrack(track))
        << track;
    EXPECT_EQ(value(kit.getSound(track), Sound_AmpVolume), kBase + 37) << track;
  }
  // The value less 10 is the position in the FX record: delay time comes from 9, compressor volume
  // from 37.
  EXPECT_EQ(value(kit.getFx(), FX_DelayTime), 19);
  EXPECT_EQ(value(kit.getFx(), FX_CompressorVolume), 47);
  EXPECT_EQ(value(kit.getFx(), FX_LfoMult), 11);
  EXPECT_EQ(kit.getPerformanceSetup().getAssignments(),
            (std::vector<Assignment>{{7, 12, 9, 512}}));
  EXPECT_EQ(kit.getSceneSetup().getAssignments(),
            (std::vector<Assignment>{{5, 3, 30, -8192}}));
  EXPECT_TRUE(unit.takeEntries().empty());
  EXPECT_TRUE(unit.takeRecords().empty());
}

TEST_F(RecordsFixture, SettingsMasksAndSampleSlots) {
  SettingsRecord record{};
  // Already scaled: 768 is 3 * 256 and is taken over unchanged.
  record.activeEditTrack = 768;
  record.gridMode = 3;
  record.globalSlot = 9;
  record.trackMuteMask =
      0x1005; // bit 12, the FX track, is not a mute of the settings
  record.trackSoloMask = 0x0800;
  for (int slot = 0; slot < 128; ++slot)
    for (int w = 0; w < 4; ++w)
      record.sampleSlots[slot][w] = static_cast<uint32_t>(slot * 10 + w);
  // Overwrites the pattern for slot 7 with four different words, so it is visible which of them
  // survive.
  record.sampleSlots[7][0] = 7;
  record.sampleSlots[7][1] = 4660;
  record.sampleSlots[7][2] = 5000;
  record.sampleSlots[7][3] = 9;

  Settings::SlotWords words{};
  EXPECT_FALSE(settings.findSampleSlot(7, words));
  ASSERT_TRUE(settings.applySettingsRecord(record));
  EXPECT_EQ(value(settings, Settings_ActiveEditTrack), 768);
  EXPECT_EQ(value(settings, Settings_GridMode), 0)
      << "no range: the record's value does not take";
  EXPECT_EQ(value(settings, Settings_GlobalSlot), 0);
  for (unsigned track = 0; track < 12; ++track) {
    // An active mute or solo is stored as 256, not 1. Mask 0x1005 mutes tracks 0 and 2, and 0x0800
    // puts track 11 on solo.
    EXPECT_EQ(value(settings, editor_core::getTrackMuteIdentifier(track)),
              track == 0 || track == 2 ? 256 : 0)
        << track;
    EXPECT_EQ(value(settings, editor_core::getTrackSoloIdentifier(track)),
              track == 11 ? 256 : 0)
        << track;
  }
  ASSERT_TRUE(settings.findSampleSlot(7, words));
  // The hash and size are kept, while the first and last words, 7 and 9 in the record, come back
  // as 0.
  EXPECT_EQ(words, (Settings::SlotWords{0, 4660, 5000, 0}));
  int hash = 0, size = 0;
  ASSERT_TRUE(settings.getSampleHash(7, hash));
  ASSERT_TRUE(settings.getSampleSize(7, size));
  EXPECT_EQ(hash, 4660);
  EXPECT_EQ(size, 5000);
  // The slots end at 127, so the first number past them is refused even with a record applied.
  EXPECT_FALSE(settings.findSampleSlot(128, words));
  EXPECT_TRUE(unit.takeEntries().empty());
}
} // namespace
} // namespace linqora::torvasse::Torvasse
