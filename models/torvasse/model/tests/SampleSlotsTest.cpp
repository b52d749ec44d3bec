/*
 * Checks how sample slots get from a settings record to the names, hashes and sizes that a list of
 * samples shows. The settings take each slot's hash and size from the record, and the name comes
 * separately from the sample information cache, looked up by hash. Until the cache knows it, a
 * listed slot shows "<wait>". The last two tests count change messages, since applying a record
 * and storing a name both have to reach listeners of the slot interface.
 */
#include "models/torvasse/model/SettingsDataObject.h"
#include "models/torvasse/model/tests/TorvasseTestSupport.h"

#include "editor/widgets/tests/ChangeMessageCounter.h"
#include "foundation/testing/ManualClock.h"

#include <gtest/gtest.h>

namespace linqora::torvasse::Torvasse {
namespace {
using widgets::testing::ChangeMessageCounter;

// Pairs a Settings object with a reference to its slot interface, so that tests fill it through
// the one and read it through the other.
struct SampleSlotsFixture : ::testing::Test {
  void SetUp() override { testing::buildMapsQuietly(); }

  // Slots 1..127 hold (hash, size) = (1000 + slot, 2000 + slot); slot 9
  // holds no sample.
  static SettingsRecord recordWithSamples() {
    // Slot 0 is skipped by the loop and stays zero, because it stands for OFF whatever the record
    // holds.
    SettingsRecord record{};
    for (int slot = 1; slot < Settings::kSampleSlots; ++slot) {
      // The offsets keep hash and size apart: slot 5 has hash 1005 and size 2005, so a mix-up of
      // the two words would show.
      record.sampleSlots[slot][0] = 0xFFFFFFFFu;
      record.sampleSlots[slot][1] = static_cast<uint32_t>(1000 + slot);
      record.sampleSlots[slot][2] = static_cast<uint32_t>(2000 + slot);
    }
    // A zero hash and size make the slot empty, although its first word is still set.
    record.sampleSlots[9][1] = 0;
    record.sampleSlots[9][2] = 0;
    return record;
  }

  foundation::testing::ManualClock clock;
  testing::UnitLink unit;
  Settings settings{unit.processor(), testing::manualHooks(clock)};
  // What the sample tables hold.
  SampleSlotIfc &slots = settings;
};

TEST_F(SampleSlotsFixture, SlotZeroIsOffAndUnlistedSlotsLeaveTheirOutputAlone) {
  // The starting texts and numbers are chosen so that a refused call which still wrote to its
  // output would be noticed.
  juce::String name = "untouched";
  int value = -7;
  EXPECT_TRUE(slots.getSampleName(0, name));
  EXPECT_EQ(name, "OFF");
  name = "untouched";
  EXPECT_FALSE(slots.getSampleName(5, name));
  EXPECT_EQ(name, "untouched");
  // Both calls share one variable, so the single check of -7 below covers the two of them.
  EXPECT_FALSE(slots.getSampleHash(5, value));
  EXPECT_FALSE(slots.getSampleSize(5, value));
  EXPECT_EQ(value, -7);

  ASSERT_TRUE(settings.applySettingsRecord(recordWithSamples()));
  EXPECT_TRUE(slots.getSampleName(0, name));
  EXPECT_EQ(name, "OFF") << "slot 0 is OFF whatever the record lists";
  EXPECT_FALSE(slots.getSampleName(128, name));
  EXPECT_EQ(name, "OFF");
  EXPECT_FALSE(slots.getSampleName(-1, name));
}

TEST_F(SampleSlotsFixture, AListedSlotIsNamedByTheInformationCacheOnceItKnows) {
  ASSERT_TRUE(settings.applySettingsRecord(recordWithSamples()));
  juce::String name;
  // False together with a changed output: the slot is listed but its name is unknown. A slot
  // without a record also returns false but leaves the text alone.
  EXPECT_FALSE(slots.getSampleName(5, name));
  EXPECT_EQ(name, "<wait>");

  settings.getSampleInfoCache().storeName(1005, "Bass 1");
  // 2005 is the size of slot 5. Stored under that number, this name must not turn up, because
  // names are looked up by hash alone.
  settings.getSampleInfoCache().storeName(2005, "by size: never");
  EXPECT_TRUE(slots.getSampleName(5, name));
  EXPECT_EQ(name, "Bass 1");
  EXPECT_FALSE(slots.getSampleName(6, name));
  EXPECT_EQ(name, "<wait>");
  // An empty slot has hash 0, whose name the cache knows from the start.
  EXPECT_TRUE(slots.getSampleName(9, name));
  EXPECT_EQ(name, "---");

  int hash = 0, size = 0;
  EXPECT_TRUE(slots.getSampleHash(5, hash));
  EXPECT_TRUE(slots.getSampleSize(5, size));
  EXPECT_EQ(hash, 1005);
  EXPECT_EQ(size, 2005);
}

// The drop-down's list: always all 128 slots, appended to what it holds.
TEST_F(SampleSlotsFixture, TheSlotNamesListEverySlotAndWaitForTheUnknown) {
  // Starts with one entry to show that the list is appended to, so slot n sits at index n + 1 and
  // names[128] is slot 127.
  juce::StringArray names{"kept"};
  settings.getSampleSlotNames(names);
  ASSERT_EQ(names.size(), 1 + Settings::kSampleSlots);
  EXPECT_EQ(names[0], "kept");
  EXPECT_EQ(names[1], "OFF");
  EXPECT_EQ(names[2], "<wait>") << "no record yet";
  EXPECT_EQ(names[128], "<wait>");

  ASSERT_TRUE(settings.applySettingsRecord(recordWithSamples()));
  settings.getSampleInfoCache().storeName(1005, "Bass 1");
  settings.getSampleInfoCache().storeName(1127, "Last");
  // Without this the second call would append another 128 names after the first ones, and the
  // indices below would no longer be slot numbers.
  names.clear();
  settings.getSampleSlotNames(names);
  ASSERT_EQ(names.size(), Settings::kSampleSlots);
  const std::pair<int, const char *> expected[] = {
      {0, "OFF"}, {5, "Bass 1"}, {6, "<wait>"}, {9, "---"}, {127, "Last"}};
  for (const auto &[slot, name] : expected)
    EXPECT_EQ(names[slot], name) << slot;
}

// One message per slot and one at the end of the record, on the slot face's
// broadcaster only: the caches stay silent.
TEST_F(SampleSlotsFixture, ApplyingARecordAnnouncesEachSlotAndItsEnd) {
  ChangeMessageCounter slotMessages(slots);
  ChangeMessageCounter infoMessages(settings.getSampleInfoCache());
  ChangeMessageCounter waveformMessages(settings.getWaveformCache());
  ASSERT_TRUE(settings.applySettingsRecord(recordWithSamples()));
  // 128 slots plus one message for the end of the record. Taking the count also resets it, or the
  // second round would read 258.
  EXPECT_EQ(slotMessages.take(), 129);
  // The same record again gives the same count, so the messages are sent without comparing old and
  // new contents.
  ASSERT_TRUE(settings.applySettingsRecord(recordWithSamples()));
  EXPECT_EQ(slotMessages.take(), 129);
  EXPECT_EQ(infoMessages.take(), 0);
  EXPECT_EQ(waveformMessages.take(), 0);
}

// A slot shown as "<wait>" hears of its name on the slot face: one message
// per name stored, from the cache's own message.
TEST_F(SampleSlotsFixture, ANameArrivingInTheCacheIsAnnouncedOnTheSlotFace) {
  ChangeMessageCounter slotMessages(slots);
  ChangeMessageCounter infoMessages(settings.getSampleInfoCache());
  ASSERT_TRUE(settings.applySettingsRecord(recordWithSamples()));
  // Clears the messages of the record first, so the count of 1 below belongs to the stored name.
  ASSERT_EQ(slotMessages.take(), 129);
  juce::String name;
  EXPECT_FALSE(slots.getSampleName(5, name));
  EXPECT_EQ(name, "<wait>");
  settings.getSampleInfoCache().storeName(1005, "KICK.WAV");
  EXPECT_EQ(infoMessages.take(), 1);
  // The settings pass the cache's message on, so a listener of the slot interface needs no
  // connection to the cache itself.
  EXPECT_EQ(slotMessages.take(), 1);
  EXPECT_TRUE(slots.getSampleName(5, name));
  EXPECT_EQ(name, "KICK.WAV");
}

} // namespace
} // namespace linqora::torvasse::Torvasse
