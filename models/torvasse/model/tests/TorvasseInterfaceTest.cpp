// The Torvasse's device interface against a scripted unit: the unit's
// notifications as one table (the jobs posted and the requests they send, the
// values set, the host parameter, the log line), each update job's request
// and what its answer changes, the reads of an open, and the commands as the
// unit receives them.

#include "models/torvasse/model/TorvasseInterface.h"

#include "editor/core/TrackSettingsIdentifiers.h"
#include "editor/core/testing/DataObjectValues.h"
#include "editor/core/testing/ScriptedReads.h"
#include "editor/core/testing/StoredListings.h"
#include "editor/core/testing/WireReader.h"
#include "foundation/BigEndian.h"
#include "foundation/testing/LogCapture.h"
#include "linqora/testing/WaitFor.h"
#include "models/torvasse/model/data/MachineTable.h"
#include "models/torvasse/model/data/ParameterIdentifiers.h"
#include "models/torvasse/model/data/ParameterTable.h"
#include "models/torvasse/model/data/StorageByteOrder.h"
#include "models/torvasse/model/tests/TorvasseTestSupport.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace linqora::torvasse::Torvasse {
namespace {
using editor_core::testing::RecordingExecutor;
using editor_core::testing::ScriptedWorker;
using editor_core::testing::WireReader;
using Bytes = std::vector<uint8_t>;
using Status = juce::ThreadPoolJob::JobStatus;
// A read request as the unit receives it: {type, 16-bit index, word 1, word 2}.
using Request = std::vector<uint32_t>;

// Wrapped in an optional to match what running a job returns, where an empty result means that the
// job had not finished within its time.
constexpr auto kFinished =
    std::optional<Status>(juce::ThreadPoolJob::jobHasFinished);

// Notifications name a parameter by its object id, which differs from its index in the parameter
// table, so the tests look it up here.
int objectIdOf(int parameterId) {
  return getParameterTableEntry(parameterId).objectId;
}

using editor_core::testing::valueOf;
using editor_core::testing::textOf;

// Copies the record exactly as it lies in memory, so it must be a trivially copyable type. Nothing
// is swapped here: for an answer from the unit, the caller passes a record already in wire order.
template <typename Record> Bytes bytesOf(const Record &record) {
  Bytes bytes(sizeof(Record));
  std::memcpy(bytes.data(), &record, sizeof(Record));
  return bytes;
}

// ScriptedReads provides the scripted unit and the job recorder. As a base class it is constructed
// before the model, which needs both, and destroyed after it.
class TorvasseInterfaceTest : public ::testing::Test,
                              protected editor_core::testing::ScriptedReads {
protected:
  // The body runs once the model member exists, yet still before any test looks up an identifier.
  TorvasseInterfaceTest() { testing::buildMapsQuietly(); }

  void notify(uint8_t type, uint16_t index, uint16_t parameter,
              uint16_t value) {
    ScriptedReads::notify(model, type, index, parameter, value);
  }

  TorvasseInterface model{unit.getWorker(), jobs};
};

// --- notifications -----------------------------------------------------------

using NotificationCase = editor_core::testing::ScriptedReads::NotificationRow<TorvasseInterface>;

TEST_F(TorvasseInterfaceTest, NotificationsPostTheirJobsOrSetTheirValues) {
  // Ids of the four parameters the rows use: two belong to a sound and the FX, one to a track
  // level, one to a track mute.
  const int filter = objectIdOf(47), pingPong = objectIdOf(73),
            level = objectIdOf(10), mute = objectIdOf(9);
  auto &kit = model.getKit();
  // One counter is attached to three parameters: the filter of the last sound, an FX switch and
  // the level of track 3. The rows marked true are those that set one of these three. The same
  // filter on track 2 is marked false, because nothing is attached there.
  editor_core::testing::CountingHostParameter host;
  kit.getSound(11).setHostParameter(Sound_FilterFrequency, &host);
  kit.getFx().setHostParameter(FX_DelayPingPong, &host);
  kit.setHostParameter(Kit_TrackLevel3, &host);

  // Returns a reader for one track's filter. The track is captured by value, since the reader is
  // called long after this function has returned.
  auto sound = [](int track) {
    return [track](TorvasseInterface &m) {
      return valueOf(m.getKit().getSound(track), Sound_FilterFrequency);
    };
  };
  // clang-format off
  const std::vector<NotificationCase> rows = {
    {"sound", 4, 3, 0, 0, {"UpdateSound"}, {4, 3, 3, 0}, {}, 0, false, nullptr},
    {"sound parameter beyond the last track", 5, 20, uint16_t(filter), 7777, {}, {}, sound(11), 7777, true, nullptr},
    {"sound parameter", 5, 2, uint16_t(filter), 5555, {}, {}, sound(2), 5555, false, nullptr},
    {"sound parameter without a parameter", 5, 2, 0, 1111, {}, {}, sound(2), 5555, false, nullptr},
    {"sound setup", 6, 3, 0, 0, {"UpdateSoundSetup"}, {6, 3, 3, 0}, {}, 0, false, nullptr},
    {"FX setup (7)", 7, 0, 0, 0, {"UpdateFxSetup"}, {9, 12, 12, 0}, {}, 0, false, nullptr},
    {"FX setup (9)", 9, 4, 0, 0, {"UpdateFxSetup"}, {9, 12, 12, 0}, {}, 0, false, nullptr},
    {"FX parameter, index unused", 8, 5, uint16_t(pingPong), 256, {}, {}, [](auto &m) { return valueOf(m.getKit().getFx(), FX_DelayPingPong); }, 256, true, nullptr},
    {"kit", 13, 0, 0, 0, {"UpdateKit"}, {13, 0, 0, 0}, {}, 0, false, nullptr},
    {"kit parameter of its index", 14, 2, uint16_t(level), 1234, {}, {}, [](auto &m) { return valueOf(m.getKit(), Kit_TrackLevel3); }, 1234, true, nullptr},
    {"kit setup", 15, 0, 0, 0, {"UpdateKitSetup"}, {15, 0, 0, 0}, {}, 0, false, nullptr},
    {"performance setup is always 0", 16, 7, 0, 9, {"UpdatePerfSetup"}, {16, 0, 0, 0}, {}, 0, false, nullptr},
    {"scene setup", 17, 0, 0, 0, {"UpdateSceneSetup"}, {17, 0, 0, 0}, {}, 0, false, nullptr},
    {"globals", 21, 0, 0, 0, {"UpdateGlobals"}, {21, 0, 0, 0}, {}, 0, false, nullptr},
    {"settings", 24, 0, 0, 0, {"UpdateSettings"}, {24, 0, 0, 0}, {}, 0, false, nullptr},
    {"settings parameter of its index", 25, 3, uint16_t(mute), 256, {}, {}, [](auto &m) { return valueOf(m.getSettings(), editor_core::getTrackMuteIdentifier(3)); }, 256, false, nullptr},
    {"pool", 36, 0, 0, 0, {"UpdateSoundPool"}, {36, 0, 0, 0}, {}, 0, false, nullptr},
    {"library position 4095", 38, 0, 0, 4095, {"UpdateSoundLibrary"}, {38, 15, 0, 0}, {}, 0, false, nullptr},
    {"library position beyond 4095", 38, 0, 0, 65535, {"UpdateSoundLibrary"}, {38, 15, 0, 0}, {}, 0, false, nullptr},
    {"library position 300", 38, 0, 0, 300, {"UpdateSoundLibrary"}, {38, 1, 0, 0}, {}, 0, false, nullptr},
    {"total recall state, low byte", 39, 0, 0, 0x0102, {}, {}, [](auto &m) { return int(m.getTotalRecallState().getState()); }, 2, false, nullptr},
    {"session id", 40, 0, 0, 0, {"UpdateTotalRecallSessionId"}, {40, 0, 0, 0}, {}, 0, false, nullptr},
    {"kit names", 41, 0, 0, 0, {"UpdateKitNameListing"}, {41, 0, 0, 0}, {}, 0, false, nullptr},
    {"active kit, no read", 42, 0, 0, 5, {}, {}, [](auto &m) { return m.getActiveKitIndex(); }, 5, false, nullptr},
    {"type 30", 30, 0, 0, 0, {}, {}, {}, 0, false, "error Unhandled machine notification: 30 "},
    {"type 10", 10, 0, 0, 0, {}, {}, {}, 0, false, "error Unhandled machine notification: 10 "},
    {"type 37", 37, 0, 0, 0, {}, {}, {}, 0, false, "error Unhandled machine notification: 37 "},
  };
  // clang-format on
  expectNotificationRows(model, rows, host, 30);
}

TEST_F(TorvasseInterfaceTest, NotificationsFromTheUnitReachTheInterface) {
  // Travels through the unit's link instead of being handed to the model directly, so it tests
  // that the interface is connected.
  unit.sendNotification(42, 0, 0, 0, 9);
  // The notification arrives on another thread, so the test has to wait for the value rather than
  // read it at once.
  EXPECT_TRUE(
      testsupport::waitFor([&] { return model.getActiveKitIndex() == 9; }));
}

TEST_F(TorvasseInterfaceTest, AnOpenPostsTwentyThreeReadsInOrder) {
  // Nothing has been answered yet at this point; the call only queues the reads, whose order is
  // compared below.
  model.postOpenUpdates();
  std::vector<std::string> names{
      "UpdateKit",      "UpdateKitNameListing", "UpdateActiveKitIndex",
      "UpdateSettings", "UpdateGlobals",        "UpdateSoundPool"};
  std::vector<Request> requests{{13, 0, 0, 0}, {41, 0, 0, 0}, {42, 0, 0, 0},
                                {24, 0, 0, 0}, {21, 0, 0, 0}, {36, 0, 0, 0}};
  // The library is read in 16 banks of 256 sounds, one request each, with the bank number in the
  // index word.
  for (uint32_t bank = 0; bank < 16; ++bank) {
    names.push_back("UpdateSoundLibrary");
    requests.push_back({38, bank, 0, 0});
  }
  names.push_back("UpdateSampleDirListing");
  requests.push_back({33, 0, 2, 0});
  // Six single reads, 16 banks and the sample directory make 23. Checked first, so that a wrong
  // table here is not mistaken for a wrong model.
  ASSERT_EQ(names.size(), 23u);
  expectPostedReads(names, requests);
}

// --- update jobs
// ---------------------------------------------------------------

soundStorage_v4_t storedSound(int track, const char *name) {
  // Builds a sound in the computer's byte order with everything else zero. The caller has to swap
  // it before using it as an answer.
  soundStorage_v4_t sound{};
  sound.head = kSoundHeadMark;
  sound.version = 4;
  sound.tail = kSoundTailMark;
  // Uses the track's own default machine, because one that the track cannot play would be replaced
  // by the disabled machine.
  sound.setupParameters.machineType =
      static_cast<int8_t>(defaultMachineOfTrack(track));
  // Copies no terminator; the rest of the field is already zero. The name must not be longer than
  // the field.
  std::memcpy(sound.name, name, std::strlen(name));
  return sound;
}

TEST_F(TorvasseInterfaceTest, AKitAndASoundAreUpgradedDecodedAndApplied) {
  foundation::ScopedReportCapture quiet;
  // Kept on the heap, since a stored kit contains twelve full sounds besides its other parts.
  auto host = std::make_unique<kitStorage_v6_t>();
  std::memset(host.get(), 0, sizeof(kitStorage_v6_t));
  host->version = 6;
  std::memcpy(host->name, "GROOVE", 6);
  // Index 2 is read back as Kit_TrackLevel3, because the identifiers count tracks from 1.
  host->trackLevel[2] = 1234;
  for (int t = 0; t < 12; ++t)
    host->sounds[t] = storedSound(t, t == 4 ? "CLAP" : "");
  // Marks all 48 entries as unused with index -1. Left at zero, they would look like assignments
  // to index 0 on track 0.
  for (int i = 0; i < 48; ++i) {
    host->performance.entries[i] = assignmentStorage_t{0, 255, 0, -1};
    host->scenes.entries[i] = assignmentStorage_t{0, 255, 0, -1};
  }
  auto wire = std::make_unique<kitStorage_v6_t>();
  // The unit sends big-endian data, so the host copy is swapped into a second record and that one
  // is used as the answer.
  swapByteOrder(*host, *wire);
  model.updateKitAsync();
  // Answers the job posted last and checks the request that it sent. The kit's values are applied
  // by the time the job reports that it has finished.
  EXPECT_EQ(answerLast({13, 0, 0, 0}, bytesOf(*wire)), kFinished);
  EXPECT_EQ(textOf(model.getKit(), Kit_Name), "GROOVE");
  EXPECT_EQ(valueOf(model.getKit(), Kit_TrackLevel3), 1234);
  // Shows that the sounds inside a kit record reach their own tracks and not just the kit's own
  // fields.
  EXPECT_EQ(textOf(model.getKit().getSound(4), Sound_Name), "CLAP");

  soundStorage_v4_t soundWire{};
  swapByteOrder(storedSound(7, "SNARE"), soundWire);
  // A single sound can be read by itself. Its request carries the track twice, as index and as
  // first word.
  model.updateSoundAsync(7);
  EXPECT_EQ(answerLast({4, 7, 7, 0}, bytesOf(soundWire)), kFinished);
  EXPECT_EQ(textOf(model.getKit().getSound(7), Sound_Name), "SNARE");
}

TEST_F(TorvasseInterfaceTest, AKitSetupChecksItsNameAndAlwaysSetsTheRest) {
  // The cases depend on their order: a refused name leaves the one from the case before, so the
  // second still expects "ABC".
  struct Case {
    const char *what;
    Bytes name;
    const char *expectedName;
  };
  const Case cases[] = {
      {"plain", {'A', 'B', 'C'}, "ABC"},
      {"a byte of 128 or more", {'X', 0xE9, 'Y'}, "ABC"},
      {"all sixteen used", Bytes(16, 'Q'), "QQQQQQQQQQQQQQQQ"},
  };
  // Grows with each case, giving 0x0101, 0x0102 and 0x0103, so a mask left over from the previous
  // case would be noticed.
  uint16_t mask = 0x0100;
  for (const auto &c : cases) {
    SCOPED_TRACE(c.what);
    KitSetupRecord record;
    std::copy(c.name.begin(), c.name.end(), record.name.begin());
    record.activeScene = 3;
    // This changes even in the case whose name is refused, which shows that a bad name does not
    // hold back the rest of the record.
    record.muteFromMainMask = ++mask;
    record.muteFromFxMask = 0x0022;
    record.retrigAlwaysActiveMask = 0x1003;
    const auto wire = record.toBigEndian();
    model.updateKitSetupAsync();
    EXPECT_EQ(answerLast({15, 0, 0, 0}, Bytes(wire.begin(), wire.end())),
              kFinished);
    EXPECT_EQ(textOf(model.getKit(), Kit_Name), c.expectedName);
    EXPECT_EQ(valueOf(model.getKit(), Kit_ActiveScene), 3);
    EXPECT_EQ(valueOf(model.getKit(), Kit_TrackMuteFromMainMask), mask);
    EXPECT_EQ(valueOf(model.getKit(), Kit_TrackMuteFromFxMask), 0x22);
    EXPECT_EQ(valueOf(model.getKit(), Kit_RetrigAlwaysActiveMask), 0x1003);
  }

  // A short answer is refused, not padded: the read stays pending.
  model.updateKitSetupAsync();
  // Twenty bytes are fewer than the record needs. Had they been applied, the name would now
  // consist of Z's.
  unit.setRecord(15, 0, Bytes(20, 'Z'));
  // The time limit keeps the test from waiting forever, since no complete answer is coming. An
  // empty result means that the job was still waiting.
  EXPECT_EQ(jobs.runJob(jobs.count() - 1, std::chrono::milliseconds(1500)),
            std::nullopt);
  EXPECT_EQ(unit.getWorker().pendingRequestCount(), 1u);
  EXPECT_EQ(textOf(model.getKit(), Kit_Name), "QQQQQQQQQQQQQQQQ");
}

TEST_F(TorvasseInterfaceTest, ASoundSetupSetsItsFieldsAndModulationSlots) {
  LqAsyncSoundSetupData host{};
  host.soundNumber = 3;
  host.tags = 0x00010002;
  // 0xE9 lies outside the accepted name bytes, so the name as a whole is refused and not just cut
  // short.
  std::memcpy(host.name, "BD\xE9", 3);
  host.machineType = 2;
  host.velocityVolumeMode = 1;
  // Flag bit 1 is set alone here and in envelopeRestart, which switches on the sample and filter
  // sides and leaves synth and amp off.
  host.chromaticFlags = 0x02;
  host.legacyFxSend = 0x01;
  host.envelopeRestart = 0x02;
  // Velocity: {0, 33}, {-128, 200}, {127, 45}, {1, 0}.
  const int8_t velocity[8] = {0, 33, -128, int8_t(200), 127, 45, 1, 0};
  // Depth and destination alternate, which makes four pairs from eight signed bytes; 200 is stored
  // as -56.
  std::memcpy(host.velocityModulation, velocity, 8);
  // Aftertouch A: {-1, 16}.
  host.aftertouchModulation[0] = -1;
  host.aftertouchModulation[1] = 16;
  LqAsyncSoundSetupData wire{};
  swapByteOrder(host, wire);

  auto &sound = model.getKit().getSound(3);
  const auto nameBefore = textOf(sound, Sound_Name);
  model.updateSoundSetupAsync(3);
  EXPECT_EQ(answerLast({6, 3, 3, 0}, bytesOf(wire)), kFinished);
  EXPECT_EQ(textOf(sound, Sound_Name), nameBefore) << "0xE9 is no name byte";
  EXPECT_EQ(valueOf(sound, Sound_Tags), 0x00010002);
  EXPECT_EQ(valueOf(sound, Sound_MachineType), 2);
  EXPECT_EQ(valueOf(sound, Sound_VelocityVolMode), 1);
  EXPECT_EQ(valueOf(sound, Sound_ChromaticEnabledSynth), 0);
  EXPECT_EQ(valueOf(sound, Sound_ChromaticEnabledSample), 1);
  EXPECT_EQ(valueOf(sound, Sound_LegacyFxSend), 1);
  EXPECT_EQ(valueOf(sound, Sound_AmpEnvRestart), 0);
  EXPECT_EQ(valueOf(sound, Sound_FilterEnvRestart), 1);
  // Depths are stored as 32768 + 256 * depth: -128 gives 0, 127 gives 65280 and 1 gives 33024.
  const int depths[4] = {32768, 0, 65280, 33024};
  // Destinations are translated and not copied: 33 becomes 5 and 0 becomes 9, while 200 and 45
  // both end as 0. The result is then multiplied by 256.
  const int destinations[4] = {5 * 256, 0, 0, 9 * 256};
  for (unsigned slot = 0; slot < 4; ++slot) {
    EXPECT_EQ(valueOf(sound, getSoundVelocityDepthIdentifier(slot)),
              depths[slot])
        << slot;
    EXPECT_EQ(valueOf(sound, getSoundVelocityDestinationIdentifier(slot)),
              destinations[slot])
        << slot;
  }
  EXPECT_EQ(valueOf(sound, getSoundAftertouchDepthIdentifier(0)), 32512);
  EXPECT_EQ(valueOf(sound, getSoundAftertouchDestinationIdentifier(0)),
            26 * 256);
  // There are four slots, 0 to 3; the next number gives a null identifier.
  EXPECT_TRUE(getSoundAftertouchDepthIdentifier(4).isNull());

  // Track 12 changes nothing, whatever the record says.
  std::memcpy(host.name, "NEW", 4);
  host.machineType = 5;
  swapByteOrder(host, wire);
  // Track 12 could be mistaken for the last sound if it were clamped, as the index of a parameter
  // notification is, so sound 11 is watched for changes.
  const auto &last = model.getKit().getSound(11);
  const auto lastName = textOf(last, Sound_Name);
  const int lastMachine = valueOf(last, Sound_MachineType);
  model.updateSoundSetupAsync(12);
  EXPECT_EQ(answerLast({6, 12, 12, 0}, bytesOf(wire)), kFinished);
  EXPECT_EQ(textOf(last, Sound_Name), lastName);
  EXPECT_EQ(valueOf(last, Sound_MachineType), lastMachine);
  // The record still carries soundNumber 3. Sound 3 must not take the new name either, because the
  // track asked for decides and not the number in the answer.
  EXPECT_NE(textOf(sound, Sound_Name), "NEW");
}

TEST_F(TorvasseInterfaceTest, TheAssignmentSetupsReplaceTheirLists) {
  perfParamStorage_v0_t performance{};
  sceneStorage_v0_t scenes{};
  // Unused entries carry index -1 and are left out of the resulting lists.
  for (int i = 0; i < 48; ++i) {
    performance.entries[i] = assignmentStorage_t{0, 255, 0, -1};
    scenes.entries[i] = assignmentStorage_t{0, 255, 0, -1};
  }
  performance.entries[0] = assignmentStorage_t{10, 2, 0, 4};
  // The first scene entries stay empty on purpose: the list has to close the gap, so entries 5 and
  // 6 come out as elements 0 and 1.
  scenes.entries[5] = assignmentStorage_t{-3, 12, 0, 1};
  scenes.entries[6] = assignmentStorage_t{-3, 1, 0, 2};
  perfParamStorage_v0_t performanceWire{};
  sceneStorage_v0_t scenesWire{};
  swapByteOrder(performance, performanceWire);
  swapByteOrder(scenes, scenesWire);

  model.updatePerfSetupAsync(0);
  EXPECT_EQ(answerLast({16, 0, 0, 0}, bytesOf(performanceWire)), kFinished);
  const auto performances =
      model.getKit().getPerformanceSetup().getAssignments();
  ASSERT_EQ(performances.size(), 1u);
  EXPECT_EQ(performances[0].index, 4);
  EXPECT_EQ(performances[0].track, 2);
  // Stored values count whole steps and the list holds them times 256, so 10 becomes 2560.
  EXPECT_EQ(performances[0].value, 10 * 256);

  model.updateSceneSetupAsync();
  EXPECT_EQ(answerLast({17, 0, 0, 0}, bytesOf(scenesWire)), kFinished);
  const auto sceneList = model.getKit().getSceneSetup().getAssignments();
  ASSERT_EQ(sceneList.size(), 2u);
  EXPECT_EQ(sceneList[0].track, 12);
  EXPECT_EQ(sceneList[1].index, 2);
}

TEST_F(TorvasseInterfaceTest,
       ASettingsRecordAsksOnlyForTheSamplesTheCachesLack) {
  foundation::ScopedReportCapture quiet;
  auto &settings = model.getSettings();
  // Fills one cache for each of two samples, so that the record finds one with only a name and one
  // with only an overview.
  settings.getSampleInfoCache().storeName(0x111, "KNOWN");
  const int8_t points[360] = {};
  settings.getWaveformCache().storeWaveform({0, 0x222, 0, 0}, points, points);
  // A fetch of the record before, still queued: it goes.
  model.updateSampleFsSampleInfoAsync({0x999, 1});

  projectSettingsStorage_v3_t host{};
  host.version = 3;
  host.tempo = 14400;
  host.activeEditTrack = 5;
  // Each pair is hash and size. A sample needs both to be worth asking for, so the third and
  // fourth rows must cause no request.
  const uint32_t slots[][2] = {
      {0x111, 10}, // named, no overview
      {0x222, 20}, // an overview, no name
      {0x333, 0},  // no size: no sample
      {0, 40},     // no hash: no sample
      {0x444, 50}, // neither
  };
  // Filled from slot 1 on, because slot 0 stands for no sample. The last pair therefore lands in
  // slot 5.
  for (size_t i = 0; i < std::size(slots); ++i) {
    host.sampleSlots[i + 1][0] = 0xFFFFFFFF;
    host.sampleSlots[i + 1][1] = slots[i][0];
    host.sampleSlots[i + 1][2] = slots[i][1];
  }
  projectSettingsStorage_v3_t wire{};
  swapByteOrder(host, wire);
  model.updateSettingsAsync();
  EXPECT_EQ(answerLast({24, 0, 0, 0}, bytesOf(wire)), kFinished);
  EXPECT_EQ(valueOf(settings, Settings_ActiveEditTrack), 5);
  int hash = 0;
  EXPECT_TRUE(settings.getSampleHash(5, hash));
  EXPECT_EQ(hash, 0x444);

  // The fetch queued earlier for 0x999 is gone, and what follows the settings job comes from the
  // new record alone.
  EXPECT_EQ(jobs.names(),
            (std::vector<std::string>{"UpdateSettings", "UpdateSampleWaveform",
                                      "UpdateSampleInfo", "UpdateSampleInfo",
                                      "UpdateSampleWaveform"}));
  EXPECT_EQ(jobs.removalCount(), 2u);
  // Type 30 asks for the information and 31 for the overview, with hash and size as the two words.
  // The requests follow the slot order, and 0x444, which neither cache knows, gets both.
  const std::vector<Request> expected{{31, 0, 0x111, 10},
                                      {30, 0, 0x222, 20},
                                      {30, 0, 0x444, 50},
                                      {31, 0, 0x444, 50}};
  // Starts at job 1, since job 0 is the settings read that has already been answered.
  expectReadsOfJobsFrom(1, expected);
}

constexpr auto listingEntry = editor_core::testing::storedListingEntry;

TEST_F(TorvasseInterfaceTest, ThePoolAndTheLibraryTakeTheirListings) {
  Bytes pool;
  for (int slot = 0; slot < 128; ++slot) {
    // A first byte of 255 marks the slot as free, so slot 1 must come out as not occupied between
    // two used ones.
    const auto e = slot == 1 ? listingEntry(255, 0, 0, 0, "")
                             : listingEntry(4, 1, 0, 0x10, "KICK");
    pool.insert(pool.end(), e.begin(), e.end());
  }
  model.updateSoundPoolListingAsync();
  EXPECT_EQ(answerLast({36, 0, 0, 0}, pool), kFinished);
  const auto poolEntries = model.getSoundPool().getEntries();
  EXPECT_TRUE(poolEntries[0].occupied);
  EXPECT_EQ(poolEntries[0].name, "KICK");
  EXPECT_FALSE(poolEntries[1].occupied);

  Bytes bank;
  for (int i = 0; i < 256; ++i) {
    // Bank 3 starts at 3 * 256 = 768. The last entry claims position 5000, to show that entries
    // are placed by the position they carry and not by their place in the answer.
    const auto position = static_cast<uint16_t>(i == 255 ? 5000 : 768 + i);
    const auto e =
        listingEntry(7, 0, position, 0, ("S" + std::to_string(i)).c_str());
    bank.insert(bank.end(), e.begin(), e.end());
  }
  model.updateSoundLibraryBankListingAsync(3);
  EXPECT_EQ(answerLast({38, 3, 0, 0}, bank), kFinished);
  const auto library = model.getSoundLibrary().getEntries();
  ASSERT_EQ(library.size(), 4096u);
  EXPECT_EQ(library[768].name, "S0");
  EXPECT_EQ(library[1022].name, "S254");
  // A position past the end is clamped to the last one. Its regular place, 1023, stays empty as a
  // result.
  EXPECT_EQ(library[4095].name, "S255") << "position 5000 is 4095";
  EXPECT_EQ(library[4095].position, 4095);
  EXPECT_EQ(library[1023].name, "");
}

TEST_F(TorvasseInterfaceTest, KitNamesActiveKitSessionAndProject) {
  foundation::testing::LogCapture log;
  // Room for 128 names of 16 bytes. The second name fills its field completely and so has no
  // terminator.
  Bytes names(2048, 0);
  std::memcpy(names.data(), "KICKS", 5);
  std::memcpy(names.data() + 16, "ABCDEFGHIJKLMNOP", 16);
  model.updateKitNameListingAsync();
  EXPECT_EQ(answerLast({41, 0, 0, 0}, names), kFinished);
  const auto kitNames = model.getKitNames();
  ASSERT_EQ(kitNames.size(), 128);
  EXPECT_EQ(kitNames[0], "001 KICKS");
  EXPECT_EQ(kitNames[1], "002 ABCDEFGHIJKLMNOP");
  // An empty name is listed as "--", and the number in front counts from 1 with three digits.
  EXPECT_EQ(kitNames[2], "003 --");
  EXPECT_EQ(kitNames[127], "128 --");

  model.updateActiveKitIndexAsync();
  EXPECT_EQ(answerLast({42, 0, 0, 0}, {0xFB}), kFinished);
  // The single byte is signed: 0xFB is read as -5 and not as 251.
  EXPECT_EQ(model.getActiveKitIndex(), -5);

  expectSessionIdAndProjectReads(model, 40, 27);
  EXPECT_TRUE(log.has("debug Machine total recall image received! Size=1500"));

  // An empty image does not signal.
  auto again = model.updateProjectFromMachineAsync();
  // With an empty image the job asks to be run again rather than finishing, so whoever waits for
  // the project is not told that it has arrived.
  EXPECT_EQ(answerLast({27, 0, 0, 0}, {}),
            std::optional<Status>(juce::ThreadPoolJob::jobNeedsRunningAgain));
  // A timeout of 0 only looks at the event, so this fails at once if it had been signalled.
  EXPECT_FALSE(again->wait(0));
}

TEST_F(TorvasseInterfaceTest, FxAndGlobalsAreReadAndApplyNothing) {
  foundation::ScopedReportCapture quiet;
  fxSetupStorage_v0_t fx{};
  for (auto &value : fx.values)
    value = 0x1234;
  fxSetupStorage_v0_t fxWire{};
  swapByteOrder(fx, fxWire);
  // Remembered so that the check holds whatever the default is. The record fills all its values
  // with 0x1234, so an applied one would show.
  const int before = valueOf(model.getKit().getFx(), FX_DelayPingPong);
  model.updateFxSetupAsync();
  EXPECT_EQ(answerLast({9, 12, 12, 0}, bytesOf(fxWire)), kFinished);
  EXPECT_EQ(valueOf(model.getKit().getFx(), FX_DelayPingPong), before);

  projectGlobalsStorage_v2_t globals{};
  globals.version = 2;
  projectGlobalsStorage_v2_t globalsWire{};
  swapByteOrder(globals, globalsWire);
  model.updateGlobalsAsync();
  // For the globals, the check is that the answer is accepted and the job finishes.
  EXPECT_EQ(answerLast({21, 0, 0, 0}, bytesOf(globalsWire)), kFinished);
}

// --- commands
// ------------------------------------------------------------------

// The commands and the transactions the unit receives of each:
// {command, data type, argument} and the payload; none for a command that
// sends nothing.
using CommandCase =
    editor_core::testing::ScriptedReads::CommandRow<TorvasseInterface>;

TEST_F(TorvasseInterfaceTest, CommandsGoOutOnChannelOneAsTheirTableSays) {
  // clang-format off
  const std::vector<CommandCase> rows = {
    // The sample file system's commands are the shared link's: its wiring,
    // the file system through the interface to the link under area 34.
    {"clear sample slot 300", [](auto &m) { m.getSampleFileSystem().clearSampleSlot(300); }, {{66, 34, 0x012C, {}}}},
    {"save to pool", [](auto &m) { m.getSoundPool().getMachine()->saveTrackSound(3, 17); }, {{68, 35, 0, {0, 0, 0, 3, 0, 0, 0, 17}}}},
    {"load from pool", [](auto &m) { m.getSoundPool().getMachine()->loadSoundToTrack(3, 17); }, {{67, 35, 0, {0, 0, 0, 17, 0, 0, 0, 3}}}},
    {"delete pool 300", [](auto &m) { m.getSoundPool().getMachine()->deleteSound(300); }, {{66, 35, 0x012C, {}}}},
    {"save to library", [](auto &m) { m.getSoundLibrary().getMachine()->saveTrackSound(2, 700); }, {{68, 37, 0, {0, 0, 0, 2, 0, 0, 2, 0xBC}}}},
    {"load from library", [](auto &m) { m.getSoundLibrary().getMachine()->loadSoundToTrack(2, 700); }, {{67, 37, 0, {0, 0, 2, 0xBC, 0, 0, 0, 2}}}},
    {"pool to library", [](auto &m) { m.getSoundLibrary().getMachine()->copyPoolSoundToLibrary(9, 700); }, {{69, 35, 0, {0, 0, 0, 9, 0, 0, 2, 0xBC}}}},
    {"library to pool", [](auto &m) { m.getSoundLibrary().getMachine()->copyLibrarySoundToPool(700, 9); }, {{69, 37, 0, {0, 0, 2, 0xBC, 0, 0, 0, 9}}}},
    {"delete library 4095", [](auto &m) { m.getSoundLibrary().getMachine()->deleteSound(4095); }, {{66, 37, 0x0FFF, {}}}},
    {"total recall command", [](auto &m) { m.sendTotalRecallCommand(7, 0x01020304); }, {{80, 0, 0, {7, 1, 2, 3, 4}}}},
    {"total recall project", [](auto &m) { m.sendTotalRecallProject(juce::MemoryBlock("abc", 3)); }, {{16, 27, 0, {'a', 'b', 'c'}}}},
  };
  // clang-format on
  expectCommandRows(model, rows);
}

TEST_F(TorvasseInterfaceTest, AChangedStoragePlaceIsAskedForAgain) {
  // A change re-reads the whole bank around it: position 600 lies in bank 2 and 4095 in bank 15.
  model.getSoundLibrary().storeSound(4, 600);
  model.getSoundLibrary().removeSound(4095);
  ASSERT_EQ(jobs.names(), (std::vector<std::string>{"UpdateSoundLibrary",
                                                    "UpdateSoundLibrary"}));
  for (size_t i = 0; i < 2; ++i) {
    // Gives each read something to receive, so the job does not have to wait for an answer.
    unit.setEmptyRecord(38, i == 0 ? 2 : 15);
    jobs.runJob(i);
  }
  const auto reads = readsSent();
  ASSERT_GE(reads.size(), 2u);
  // Looks at the last two requests, because others may have been sent before them.
  EXPECT_EQ(reads[reads.size() - 2], (Request{38, 2, 0, 0}));
  EXPECT_EQ(reads.back(), (Request{38, 15, 0, 0}));
}

TEST_F(TorvasseInterfaceTest, TheDataObjectThreadsStartAndStopTogether) {
  model.startDataObjectThreads();
  // Started twice on purpose: a second start must do no harm, and a single stop still has to end
  // the threads.
  model.startDataObjectThreads();
  EXPECT_TRUE(model.getKit().isThreadRunning());
  EXPECT_TRUE(model.getKit().getFx().isThreadRunning());
  EXPECT_TRUE(model.getKit().getSound(11).isThreadRunning());
  EXPECT_TRUE(model.getSettings().isThreadRunning());
  model.stopDataObjectThreads();
  EXPECT_FALSE(model.getKit().isThreadRunning());
  // One call covers the kit, its FX, its sounds and the settings; the sounds are sampled at the
  // last track for the start and at the first for the stop.
  EXPECT_FALSE(model.getKit().getFx().isThreadRunning());
  EXPECT_FALSE(model.getKit().getSound(0).isThreadRunning());
  EXPECT_FALSE(model.getSettings().isThreadRunning());
}
} // namespace
} // namespace linqora::torvasse::Torvasse
