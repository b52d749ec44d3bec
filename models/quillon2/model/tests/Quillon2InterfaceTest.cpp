// The Quillon II's device interface against a scripted unit: the unit's
// notifications as one table (the jobs posted and the requests they send,
// the values set, the host parameter, the log line), the reads of an open,
// each update job's request and what its answer changes, and the commands as
// the unit receives them.

#include "models/quillon2/model/Quillon2Interface.h"

#include "editor/core/testing/DataObjectValues.h"
#include "editor/core/testing/ScriptedReads.h"
#include "editor/core/testing/StoredListings.h"
#include "editor/core/testing/UnitLink.h"
#include "editor/core/testing/WireReader.h"
#include "foundation/ReportPrint.h"
#include "foundation/testing/LogCapture.h"
#include "linqora/testing/WaitFor.h"
#include "models/quillon2/model/KitDataObject.h"
#include "models/quillon2/model/SettingsDataObject.h"
#include "models/quillon2/model/SoundDataObject.h"
#include "models/quillon2/model/common/SoundModulation.h"
#include "models/quillon2/model/data/ParameterIdentifiers.h"
#include "models/quillon2/model/data/ParameterMaps.h"
#include "models/quillon2/model/data/Serializer.h"
#include "models/quillon2/model/data/tests/StorageFixtures.h"
#include "models/quillon2/model/tests/KitTestSupport.h"
#include "models/torvasse/model/shared/tests/StoredDirectoryListing.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace linqora::quillon2::Ferrowane
{
namespace
{
using editor_core::testing::ScriptedReads;
using editor_core::testing::storedBankListing;
using Bytes = ScriptedReads::Bytes;
using Status = ScriptedReads::Status;
using Request = ScriptedReads::Request;
using testing::Order;
using testing::RecordImage;

// Wrapped in an optional to match what answerLast returns; an empty result, with no status at all,
// compares unequal and fails the test.
constexpr auto kFinished = std::optional<Status>(juce::ThreadPoolJob::jobHasFinished);

// The unit's numbers of the parameters the notifications name.
constexpr uint16_t kAmpVolumeLq = 71;
constexpr uint16_t kDelayTimeLq = 112;
constexpr uint16_t kTrackLevelLq = 10;
constexpr uint16_t kTrackMuteLq = 8;

using editor_core::testing::valueOf;
using editor_core::testing::textOf;

// ScriptedReads is a base, so the scripted unit and the job list it brings exist before the model
// member that is built on them, and outlive it. Most tests follow one pattern: call an update
// method, let answerLast check the request of the newest job and feed it a record, then look at
// the data objects.
class Quillon2InterfaceTest : public ::testing::Test, protected ScriptedReads
{
protected:
    static void SetUpTestSuite() { testing::buildMapsQuietly(); }

    Quillon2Interface model{unit.getWorker(), jobs};
    Kit& kit = model.getKitObject();
    Settings& settings = model.getSettingsObject();
};

// --- notifications -----------------------------------------------------------

using NotificationCase = ScriptedReads::NotificationRow<Quillon2Interface>;

// The rows run in order on one model, and some rely on what earlier rows left: the parameter of no
// row expects 5555 from the row before it, and the pattern mute of track 17 must find no mute set
// yet. Library positions become banks by division and a clamp. Sounds have 256 to a bank, so 300
// gives 1 and 5000 gives 19, clamped to 15; kits have 128, so 130 gives 1 and 2000 gives 15,
// clamped to 7.
TEST_F(Quillon2InterfaceTest, NotificationsPostTheirJobsOrSetTheirValues)
{
    // One counter is attached to all four parameters. The pattern mute of track 4 is among them,
    // so the row that expects no host update for it proves something. Sound 15 is where track 20
    // is clamped to, whereas the row for track 2 must leave the counter alone.
    editor_core::testing::CountingHostParameter host;
    kit.getSound(15).setHostParameter(Sound_AmpVolume, &host);
    kit.getFx().setHostParameter(FX_DelayTime, &host);
    kit.setHostParameter(Kit_TrackLevel3, &host);
    kit.setHostParameter(Kit_PatternTrackMute4, &host);

    // Captures track by value because the returned reader runs later, when this call's argument is
    // gone.
    auto volumeOf = [](int track) {
        return [track](Quillon2Interface& m) { return valueOf(m.getKitObject().getSound(track), Sound_AmpVolume); };
    };
    // Counts mutes over the whole kit, so that index 16, which lies past the last track, would be
    // noticed whichever track it changed.
    auto mutesSet = [](Quillon2Interface& m) {
        int set = 0;
        for (int track = 0; track < 16; ++track)
            set += valueOf(m.getKitObject(), getTrackPatternMuteIdentifier(track)) != 0 ? 1 : 0;
        return set;
    };
    // clang-format off
    const std::vector<NotificationCase> rows = {
        {"sound", 4, 3, 0, 0, {"UpdateSound"}, {4, 3, 3, 0}, {}, 0, false, nullptr},
        {"sound parameter of track 20: the last track", 5, 20, kAmpVolumeLq, 7777, {}, {}, volumeOf(15), 7777, true, nullptr},
        {"sound parameter", 5, 2, kAmpVolumeLq, 5555, {}, {}, volumeOf(2), 5555, false, nullptr},
        {"sound parameter of no row", 5, 2, 0, 1111, {}, {}, volumeOf(2), 5555, false, nullptr},
        {"sound setup", 6, 3, 0, 0, {"UpdateSoundSetup"}, {6, 3, 3, 0}, {}, 0, false, nullptr},
        {"slices", 7, 5, 0, 0, {"UpdateSampleSlices"}, {7, 5, 5, 0}, {}, 0, false, nullptr},
        {"FX setup (8)", 8, 0, 0, 0, {"UpdateFxSetup"}, {10, 16, 16, 0}, {}, 0, false, nullptr},
        {"FX setup (10)", 10, 4, 0, 0, {"UpdateFxSetup"}, {10, 16, 16, 0}, {}, 0, false, nullptr},
        {"FX parameter", 9, 16, kDelayTimeLq, 4096, {}, {}, [](auto& m) { return valueOf(m.getKitObject().getFx(), FX_DelayTime); }, 4096, true, nullptr},
        {"kit", 14, 0, 0, 0, {"UpdateKit"}, {14, 0, 0, 0}, {}, 0, false, nullptr},
        {"kit parameter of its sub-index", 15, 2, kTrackLevelLq, 1234, {}, {}, [](auto& m) { return valueOf(m.getKitObject(), Kit_TrackLevel3); }, 1234, true, nullptr},
        {"kit setup", 16, 0, 0, 0, {"UpdateKitSetup"}, {16, 0, 0, 0}, {}, 0, false, nullptr},
        {"18: silent", 18, 0, 0, 0, {}, {}, {}, 0, false, nullptr},
        {"19: silent", 19, 0, 0, 0, {}, {}, {}, 0, false, nullptr},
        {"23: silent", 23, 0, 0, 0, {}, {}, {}, 0, false, nullptr},
        {"settings", 26, 0, 0, 0, {"UpdateSettings"}, {26, 0, 0, 0}, {}, 0, false, nullptr},
        {"settings parameter of its sub-index", 27, 12, kTrackMuteLq, 256, {}, {}, [](auto& m) { return valueOf(m.getSettingsObject(), Settings_TrackMute13); }, 256, false, nullptr},
        {"pool", 38, 0, 0, 0, {"UpdateSoundPool"}, {38, 0, 0, 0}, {}, 0, false, nullptr},
        {"library position 5000", 40, 0, 0, 5000, {"UpdateSoundLibrary"}, {40, 15, 0, 0}, {}, 0, false, nullptr},
        {"library position 300", 40, 0, 0, 300, {"UpdateSoundLibrary"}, {40, 1, 0, 0}, {}, 0, false, nullptr},
        {"kit library position 2000", 42, 0, 0, 2000, {"UpdateKitLibrary"}, {42, 7, 0, 0}, {}, 0, false, nullptr},
        {"kit library position 130", 42, 0, 0, 130, {"UpdateKitLibrary"}, {42, 1, 0, 0}, {}, 0, false, nullptr},
        {"total recall state, low byte", 43, 0, 0, 0x0105, {}, {}, [](auto& m) { return int(m.getTotalRecallState().getState()); }, 5, false, nullptr},
        {"session id", 44, 0, 0, 0, {"UpdateTotalRecallSessionId"}, {44, 0, 0, 0}, {}, 0, false, nullptr},
        {"pattern mute of track 17", 45, 16, 0, 256, {}, {}, mutesSet, 0, false, nullptr},
        {"pattern mute of track 4", 45, 3, 0, 256, {}, {}, [](auto& m) { return valueOf(m.getKitObject(), Kit_PatternTrackMute4); }, 256, false, nullptr},
        {"pattern settings", 46, 0, 0, 0, {"UpdatePatternSettings"}, {46, 0, 0, 0}, {}, 0, false, nullptr},
        {"type 11", 11, 0, 0, 0, {}, {}, {}, 0, false, "error Unhandled machine notification: 11"},
        {"type 20", 20, 0, 0, 0, {}, {}, {}, 0, false, "error Unhandled machine notification: 20"},
        {"type 47", 47, 0, 0, 0, {}, {}, {}, 0, false, "error Unhandled machine notification: 47"},
    };
    // clang-format on
    expectNotificationRows(model, rows, host, 11);
    EXPECT_EQ(mutesSet(model), 1) << "only track 4's";
}

TEST_F(Quillon2InterfaceTest, TheWorkerHandsTheUnitsNotificationsToTheInterface)
{
    // The mute sets a value without posting a job, so there is no job to wait for. It is sent
    // first: with notifications handled in order, the arrival of the kit's job means that the mute
    // has been applied too.
    unit.sendNotification(45, 0, 5, 0, 256);
    unit.sendNotification(14, 0, 0, 0, 0);
    ASSERT_TRUE(testsupport::waitFor([&] { return jobs.count() == 1; }));
    EXPECT_EQ(jobs.names(), (std::vector<std::string>{"UpdateKit"}));
    EXPECT_EQ(valueOf(kit, Kit_PatternTrackMute6), 256);
}

TEST_F(Quillon2InterfaceTest, AnOpenReadsItsRecordsInOrder)
{
    model.postOpenUpdates();
    // Names and requests are parallel lists in the order the jobs are posted: five single reads,
    // eight sound banks, eight kit banks and the session id, 22 in all.
    std::vector<std::string> names{"UpdateSettings", "UpdateKit", "UpdateFxSetup", "UpdatePatternSettings",
                                   "UpdateSoundPool"};
    std::vector<Request> requests{{26, 0, 0, 0}, {14, 0, 0, 0}, {10, 16, 16, 0}, {46, 0, 0, 0}, {38, 0, 0, 0}};
    for (uint32_t bank = 0; bank < 8; ++bank)
    {
        names.push_back("UpdateSoundLibrary");
        requests.push_back({40, bank, 0, 0});
    }
    // Eight banks as for the sounds, but at 128 kits a bank they cover 1024 positions instead of
    // 2048.
    for (uint32_t bank = 0; bank < 8; ++bank)
    {
        names.push_back("UpdateKitLibrary");
        requests.push_back({42, bank, 0, 0});
    }
    names.push_back("UpdateTotalRecallSessionId");
    requests.push_back({44, 0, 0, 0});
    expectPostedReads(names, requests);
}

// --- update jobs -------------------------------------------------------------

TEST_F(Quillon2InterfaceTest, AKitIsDecodedAndHandedOverUnlessItsHeadIsWrong)
{
    foundation::ScopedReportCapture report;
    auto image = testing::validKit(4, Order::Unit);
    // Levels take two bytes, so index 2, the third track, lies 2 * 2 bytes past the first.
    image.text(testing::kKitName, "GROOVE").u16(testing::kKitTrackLevels + 2 * 2, 1234);
    // Where a sound lies depends on the kit version, so its offset is computed from the version 4
    // layout before the name's offset is added.
    const size_t sound9 = testing::soundAt(testing::kitOffsets(4), 9);
    image.text(sound9 + testing::kSoundName, "CP");
    model.updateKitAsync();
    EXPECT_EQ(answerLast({14, 0, 0, 0}, image.bytes), kFinished);
    EXPECT_EQ(textOf(kit, Kit_Name), "GROOVE");
    EXPECT_EQ(valueOf(kit, Kit_TrackLevel3), 1234);
    EXPECT_EQ(textOf(kit.getSound(9), Sound_Name), "CP");

    // An older kit is raised first.
    auto older = testing::validKit(3, Order::Unit);
    // A new name shows that this record was taken over, and it is also the one that has to survive
    // the rejected records below.
    older.text(testing::kKitName, "OLDER");
    model.updateKitAsync();
    EXPECT_EQ(answerLast({14, 0, 0, 0}, older.bytes), kFinished);
    EXPECT_EQ(textOf(kit, Kit_Name), "OLDER");

    // Head 0, or a version no upgrade knows: nothing changes.
    for (const auto& [offset, word] : {std::pair<size_t, uint32_t>{0, 0}, {4, 11}})
    {
        // A valid image is spoiled in a single word each time, the head at offset 0 or the version
        // at offset 4, so that nothing else can cause the rejection.
        auto wrong = testing::validKit(4, Order::Unit);
        wrong.text(testing::kKitName, "WRONG").u32(offset, word);
        model.updateKitAsync();
        // A rejected record still ends its job normally, so the refusal has to be read from the
        // unchanged name.
        EXPECT_EQ(answerLast({14, 0, 0, 0}, wrong.bytes), kFinished);
        EXPECT_EQ(textOf(kit, Kit_Name), "OLDER") << offset;
    }
    EXPECT_NE(report.text().find("ERROR! Serializer::read(kit_t) Wrong magic head\n"), std::string::npos);
}

TEST_F(Quillon2InterfaceTest, ASoundGoesToItsTrackClampedToTheLast)
{
    foundation::ScopedReportCapture quiet;
    const std::pair<int, int> cases[] = {{7, 7}, {20, 15}};
    for (const auto& [track, sound] : cases)
    {
        auto image = testing::validSound(3, Order::Unit);
        image.text(testing::kSoundName, "SD").u32(testing::kSoundTags, 0x00010203u + static_cast<uint32_t>(track));
        model.updateSoundAsync(track);
        const auto t = static_cast<uint32_t>(track);
        // The request still carries the unclamped track, 20 included; the clamp to 15 applies when
        // the answer is stored.
        EXPECT_EQ(answerLast({4, t, t, 0}, image.bytes), kFinished);
        EXPECT_EQ(textOf(kit.getSound(sound), Sound_Name), "SD") << track;
    }
    // The neighbour of the clamped target must not have been written.
    EXPECT_NE(textOf(kit.getSound(14), Sound_Name), "SD");
}

TEST_F(Quillon2InterfaceTest, TheSmallRecordsAreHandedToTheirObjects)
{
    // The kit setup: the name up to its first zero.
    RecordImage kitSetup(80, Order::Unit);
    kitSetup.text(0, "KICK KIT");
    model.updateKitSetupAsync();
    EXPECT_EQ(answerLast({16, 0, 0, 0}, kitSetup.bytes), kFinished);
    EXPECT_EQ(textOf(kit, Kit_Name), "KICK KIT");

    // The FX setup: the routing mask.
    model.updateFxSetupAsync();
    EXPECT_EQ(answerLast({10, 16, 16, 0}, {0, 0, 0, 5}), kFinished);
    EXPECT_EQ(valueOf(kit.getFx(), FX_IdCompressorRoutingMask), 5);

    // The pattern settings: bit t mutes track t + 1.
    kit.setValueFromMachine(Kit_PatternTrackMute2, 256, false);
    model.updatePatternSettingsSetupAsync();
    // 0x80, 0x05 is the word 0x8005: bits 0, 2 and 15 are set, which mutes tracks 1, 3 and 16 with
    // the value 256. Track 2 was muted just above so that its zero bit has something to clear.
    EXPECT_EQ(answerLast({46, 0, 0, 0}, {0x80, 0x05}), kFinished);
    const std::pair<int, int> mutes[] = {{0, 256}, {1, 0}, {2, 256}, {3, 0}, {15, 256}};
    for (const auto& [track, value] : mutes)
        EXPECT_EQ(valueOf(kit, getTrackPatternMuteIdentifier(track)), value) << track;

    // The slices of a track: all 64 in order; none for a track above 15.
    RecordImage slices(768, Order::Unit);
    // A slice takes 12 bytes, start, end and loop as 32-bit words, so 768 bytes hold 64 of them
    // and the last begins at 63 * 12 = 756.
    slices.u32(0, 10).u32(4, 20).u32(8, 15).u32(63 * 12, 630);
    model.updateSampleSlicesAsync(5);
    EXPECT_EQ(answerLast({7, 5, 5, 0}, slices.bytes), kFinished);
    const auto list = kit.getSound(5).getSlicesCache().getSlices();
    ASSERT_EQ(list.size(), 64u);
    EXPECT_EQ(list[0]->start, 10u);
    EXPECT_EQ(list[0]->end, 20u);
    EXPECT_EQ(list[0]->loop, 15u);
    EXPECT_EQ(list[63]->start, 630u);
    model.updateSampleSlicesAsync(16);
    // The bytes that filled track 5 are now answered for track 16. Unlike a whole sound, slices
    // aren't clamped to the last track, so sound 15 stays empty.
    EXPECT_EQ(answerLast({7, 16, 16, 0}, slices.bytes), kFinished);
    EXPECT_TRUE(kit.getSound(15).getSlicesCache().getSlices().empty());
}

TEST_F(Quillon2InterfaceTest, ASoundSetupSetsItsFieldsAndSlotsOnItsTrackOnly)
{
    RecordImage setup(125, Order::Unit);
    setup.u16(0, 3).u32(2, 0x01020304).text(6, "BASS");
    // 0xF4 is read as a signed byte: 244 - 256 gives the transpose of -12.
    setup.u8(22, 2).u8(23, 1).u8(29, 0xF4).u8(36, 1);
    // Velocity slot A: depth 0x0100 to stored index 5; Key Tracking slot D:
    // a stored index outside the table.
    setup.u16(53, 0x0100).u8(55, 5);
    // A slot is a 16-bit depth and a one-byte destination, and a source has four slots, 12 bytes
    // in all. Key Tracking comes five sources after Velocity and D is its fourth slot, so its
    // depth is at 53 + 60 + 9 = 122 and its destination at 124, the last byte of the record. The
    // depth 0xFF00 is signed and reads as -256.
    setup.u16(53 + 12 * 5 + 9, 0xFF00).u8(53 + 12 * 5 + 11, 200);
    model.updateSoundSetupAsync(3);
    EXPECT_EQ(answerLast({6, 3, 3, 0}, setup.bytes), kFinished);
    Sound& sound = kit.getSound(3);
    EXPECT_EQ(textOf(sound, Sound_Name), "BASS");
    EXPECT_EQ(valueOf(sound, Sound_MachineType), 2);
    EXPECT_EQ(valueOf(sound, Sound_FilterMachineType), 1);
    EXPECT_EQ(valueOf(sound, Sound_Transpose), -12);
    EXPECT_EQ(valueOf(sound, Sound_Portamento_Gating), 1);
    const auto& velocity = soundModulationSources().at(kSourceVelocity);
    EXPECT_EQ(valueOf(sound, velocity.depths[0]), 0x0100);
    // The record's stored index is translated to a block index, which the parameter keeps in its
    // high byte, hence the shift by 8.
    EXPECT_EQ(valueOf(sound, velocity.destinations[0]), blockIndexOfStoredIndex(5) << 8);
    // 0 is also what a destination outside the table gives, so with a 0 here the check above
    // couldn't tell a working lookup from a failed one.
    EXPECT_NE(blockIndexOfStoredIndex(5), 0) << "the case needs a mapped index";
    const auto& keyTracking = soundModulationSources().at(kSourceKeyTracking);
    EXPECT_EQ(valueOf(sound, keyTracking.depths[3]), -256);
    EXPECT_EQ(valueOf(sound, keyTracking.destinations[3]), 0);

    // A track word above 15 is no track's.
    setup.u16(0, 16).text(6, "XXXX");
    model.updateSoundSetupAsync(16);
    EXPECT_EQ(answerLast({6, 16, 16, 0}, setup.bytes), kFinished);
    // Looks at all tracks, not just the last, because the record must be dropped: neither clamped
    // to sound 15 nor written to the sound set up before.
    for (int track = 0; track < 16; ++track)
        EXPECT_NE(textOf(kit.getSound(track), Sound_Name), "XXXX") << track;
}

TEST_F(Quillon2InterfaceTest, AKitBankFillsItsEntriesAndClearsTheUnused)
{
    // An entry takes 20 bytes, with the used byte at 0, the flag at 1 and the name at 4. The 2560
    // bytes are therefore 128 entries, the second one starts at 20, and bank 2 begins at library
    // entry 2 * 128 = 256.
    RecordImage first(2560, Order::Unit);
    first.u8(0, 1).u8(1, 1).text(4, "KICK KIT");
    first.u8(20, 1).text(24, "SECOND");
    model.updateKitLibraryBankListingAsync(2);
    EXPECT_EQ(answerLast({42, 2, 0, 0}, first.bytes), kFinished);
    const auto entry = model.getKitLibrary().getEntry(256);
    EXPECT_EQ(entry.index, 256);
    EXPECT_EQ(entry.used, 1);
    EXPECT_EQ(entry.flag, 1);
    EXPECT_EQ(entry.name, "KICK KIT");
    EXPECT_EQ(model.getKitLibrary().getEntry(257).name, "SECOND");

    // The next listing of the bank no longer uses entry 1.
    RecordImage second(2560, Order::Unit);
    second.u8(0, 1).text(4, "KICK KIT");
    // The unused entry still carries a flag and a name, so the test shows that the used byte
    // decides and that the rest is dropped, not copied.
    second.u8(20, 0).u8(21, 1).text(24, "STALE");
    model.updateKitLibraryBankListingAsync(2);
    EXPECT_EQ(answerLast({42, 2, 0, 0}, second.bytes), kFinished);
    const auto cleared = model.getKitLibrary().getEntry(257);
    EXPECT_EQ(cleared.used, 0);
    EXPECT_EQ(cleared.flag, 0);
    EXPECT_EQ(cleared.name, "");
    // Entry 256 is still in use but came without its flag this time, so the old flag must be
    // overwritten.
    EXPECT_EQ(model.getKitLibrary().getEntry(256).flag, 0);
}

TEST_F(Quillon2InterfaceTest, ASettingsRecordIsHandedOverAndAsksForTheSamplesTheCachesLack)
{
    foundation::ScopedReportCapture quiet;
    // Gives two samples half of what they need, a name for 0x111 here and a waveform for 0x222
    // below, so that each lacks just the other half.
    settings.getSampleInfoCache().storeName(0x111, "KNOWN");
    const int8_t points[360] = {};
    settings.getWaveformCache().addWaveform({0, 0x222, 0, 0}, false, points, points, nullptr, nullptr);
    // A fetch of the record before, still queued: it goes.
    model.updateSampleInfoAsync(0x999, 1);

    auto image = testing::validSettings(Order::Unit);
    // Bit 2 of the mask mutes track 3, with the value 256; track 1's bit is clear.
    image.u16(12, 0x0004);
    const uint32_t slots[][2] = {
        {0x111, 10}, // named, no waveform
        {0x222, 20}, // a waveform, no name
        {0x333, 0},  // no second value: no sample
        {0x444, 50}, // neither
    };
    for (size_t i = 0; i < std::size(slots); ++i)
    {
        // Entries are 16 bytes apart, counted from offset 251. The + 1 leaves entry 0 alone, so
        // the first sample goes to 267 and its two words to 271 and 275.
        const size_t at = 251 + 16 * (i + 1);
        image.u32(at + 4, slots[i][0]).u32(at + 8, slots[i][1]);
    }
    model.updateSettingsAsync();
    EXPECT_EQ(answerLast({26, 0, 0, 0}, image.bytes), kFinished);
    EXPECT_EQ(valueOf(settings, Settings_TrackMute3), 256);
    EXPECT_EQ(valueOf(settings, Settings_TrackMute1), 0);

    // The queued fetch for 0x999 is gone from the list, and 0x333 asks for nothing. For 0x444,
    // which lacks both, the name is asked for before the waveform.
    EXPECT_EQ(jobs.names(), (std::vector<std::string>{"UpdateSettings", "UpdateSampleWaveform", "UpdateSampleInfo",
                                                      "UpdateSampleInfo", "UpdateSampleWaveform"}));
    const std::vector<Request> expected{{33, 0, 0x111, 10}, {32, 0, 0x222, 20}, {32, 0, 0x444, 50}, {33, 0, 0x444, 50}};
    expectReadsOfJobsFrom(1, expected);
}

// Builds the unit's answer to a sample information request: the key at 4, the stereo byte at 16,
// the size at 17, then the name's length at 21 and its text from 22.
Bytes fileInfo(uint32_t key, uint8_t stereo, uint32_t size, const char* name)
{
    RecordImage image(278, Order::Unit);
    image.u32(0, 9).u32(4, key).u8(16, stereo).u32(17, size);
    image.u8(21, static_cast<int>(std::strlen(name))).text(22, name);
    return image.bytes;
}

TEST_F(Quillon2InterfaceTest, SampleInformationStoresNameChannelsAndFrames)
{
    struct Case
    {
        uint32_t key;
        uint8_t stereo;
        uint32_t size;
        const char* name;
        SampleDetails details;
    };
    // Frames are the size divided by two bytes for each channel: 400000 / 4 = 100000 in stereo and
    // 400000 / 2 = 200000 in mono.
    const Case cases[] = {
        {0x1001, 1, 400000, "STEREO", {true, 100000}},
        {0x1002, 0, 400000, "MONO", {false, 200000}},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        model.updateSampleInfoAsync(c.key, 77);
        EXPECT_EQ(answerLast({32, 0, c.key, 77}, fileInfo(c.key, c.stereo, c.size, c.name)), kFinished);
        EXPECT_EQ(model.getSampleDetails(c.key), c.details);
        juce::String name;
        EXPECT_TRUE(settings.getSampleInfoCache().getSampleName(static_cast<int>(c.key), name));
        EXPECT_EQ(name, c.name);
    }
    EXPECT_EQ(model.getSampleDetails(0x1003), std::nullopt);
}

TEST_F(Quillon2InterfaceTest, AWaveformAddsOneChannelOrTwo)
{
    for (const uint8_t stereo : {uint8_t{0}, uint8_t{1}})
    {
        SCOPED_TRACE(int(stereo));
        // A key of its own for each round, so the second doesn't find the waveform of the first in
        // the cache.
        const uint32_t key = 0x2000u + stereo;
        RecordImage image(1457, Order::Unit);
        image.u32(4, key);
        // Four outlines of 360 bytes follow a 16-byte head, and the stereo byte comes last, at 16
        // + 4 * 360 = 1456.
        const size_t starts[] = {16, 376, 736, 1096};
        // Point 7 of the outlines gets 10, 20, 30 and 40, so that a swapped pair or channel would
        // show in the comparisons below.
        for (size_t a = 0; a < 4; ++a)
            image.u8(starts[a] + 7, static_cast<int>(10 * (a + 1)));
        image.u8(1456, stereo);
        model.updateSampleWaveformAsync(key, 5);
        EXPECT_EQ(answerLast({33, 0, key, 5}, image.bytes), kFinished);
        const auto channels = settings.getWaveformCache().getWaveformChannels(static_cast<int>(key));
        // The mono record carries values in its third and fourth outlines too; they must not make
        // a second channel.
        ASSERT_EQ(channels.size(), stereo != 0 ? 2u : 1u);
        // A point: the second outline's byte low, the first's high.
        EXPECT_EQ(channels[0][7], (torvasse::Torvasse::SampleWaveformCache::Point{20, 10}));
        if (stereo != 0)
        {
            EXPECT_EQ(channels[1][7], (torvasse::Torvasse::SampleWaveformCache::Point{40, 30}));
        }
    }
}

TEST_F(Quillon2InterfaceTest, ADirectoryListingAsksForTheNamesItLacks)
{
    model.requestSampleDirListing(5);
    ASSERT_EQ(jobs.names(), (std::vector<std::string>{"UpdateSampleDirListing"}));
    EXPECT_EQ(answerLast({35, 0, 5, 0}, torvasse::testing::storedDirectoryListing(5, 2)), kFinished);
    EXPECT_EQ(jobs.names(), (std::vector<std::string>{"UpdateSampleDirListing", "UpdateSampleFilename",
                                                      "UpdateSampleFilename"}));
    RecordImage name(278, Order::Unit);
    // File 101 is the one the last posted job asks for. The byte at 21 is the name's length, 8 for
    // LOOP.WAV.
    name.u32(0, 101).u8(21, 8).text(22, "LOOP.WAV");
    EXPECT_EQ(answerLast({34, 0, 101, 0}, name.bytes), kFinished);
    juce::String text;
    EXPECT_TRUE(model.getSampleFileSystem().getNameCache()->getName(101, text));
    EXPECT_EQ(text, "LOOP.WAV");
}

TEST_F(Quillon2InterfaceTest, ThePoolTheLibrarySessionAndProject)
{
    Bytes pool(128 * 24, 0);
    pool[24 * 3] = 1;
    pool[24 * 3 + 8] = 'P';
    model.updateSoundPoolListingAsync();
    EXPECT_EQ(answerLast({38, 0, 0, 0}, pool), kFinished);
    const auto poolEntries = model.getSoundPool().getEntries();
    ASSERT_GT(poolEntries.size(), 3u);
    EXPECT_EQ(poolEntries[3].name, "P");

    model.updateSoundLibraryBankListingAsync(2);
    // The callback gives the position of entry i: bank 2 covers 512 to 767, and both ends are
    // checked below.
    EXPECT_EQ(answerLast({40, 2, 0, 0}, storedBankListing([](int i) { return 512 + i; }, "S")), kFinished);
    const auto library = model.getSoundLibrary().getEntries();
    ASSERT_EQ(library.size(), 2048u);
    EXPECT_EQ(library[512].name, "S");
    EXPECT_EQ(library[767].name, "S");

    // A bank above 7 is read and changes nothing: its positions lie past the
    // library's 2048.
    model.updateSoundLibraryBankListingAsync(9);
    // Bank 9 would cover 2304 to 2559. The job still sends its request and finishes, but the list
    // keeps its size and no entry takes the name X.
    EXPECT_EQ(answerLast({40, 9, 0, 0}, storedBankListing([](int i) { return 9 * 256 + i; }, "X")), kFinished);
    const auto after = model.getSoundLibrary().getEntries();
    ASSERT_EQ(after.size(), 2048u);
    EXPECT_EQ(std::count_if(after.begin(), after.end(), [](const auto& e) { return e.name == "X"; }), 0);

    expectSessionIdAndProjectReads(model, 44, 29);
}

TEST_F(Quillon2InterfaceTest, AClearedGlobalBitReadsTheKitAgain)
{
    // 768 has the bits 512 and 256, and setting them posts nothing. The next value, 256, drops the
    // bit 512, and that change from set to clear is what posts the kit read.
    settings.setValueFromMachine(Settings_GlobalModeMask, 768, false);
    EXPECT_EQ(jobs.count(), 0u);
    settings.setValueFromMachine(Settings_GlobalModeMask, 256, false);
    EXPECT_EQ(jobs.names(), (std::vector<std::string>{"UpdateKit"}));
}

// --- commands ----------------------------------------------------------------

// The commands and the transactions the unit receives of each; none for a
// command that sends nothing.
using CommandCase = editor_core::testing::ScriptedReads::CommandRow<Quillon2Interface>;

// Commands with two positions send the source first and the target second, as big-endian words:
// saving track 3 to pool slot 17 sends 3, 17, and loading it back sends 17, 3. Position 700 goes
// out as 2, 0xBC and 300 as 1, 0x2C, while the deletes carry the position in the transaction's
// third field with no data. A stop goes out only while a preview is running, so the second of two
// stops adds nothing.
TEST_F(Quillon2InterfaceTest, CommandsGoOutAsTheirGoldenBytes)
{
    foundation::testing::LogCapture log;
    // clang-format off
    const std::vector<CommandCase> rows = {
        {"assign a sample to slot 1000", [](auto& m) { m.getSampleFileSystem().assignSampleToSlot(1000, 0x01020304, 0x0A0B0C0D); }, {{0x43, 0x24, 1000, {1, 2, 3, 4, 10, 11, 12, 13}}}},
        {"clear sample slot 1023", [](auto& m) { m.getSampleFileSystem().clearSampleSlot(1023); }, {{0x42, 0x24, 1023, {}}}},
        {"a preview, two stops", [](auto& m) { m.startSamplePreview(0x11223344, 0x55, 3); m.stopSamplePreview(); m.stopSamplePreview(); },
         {{52, 0, 0, {1, 3, 0x11, 0x22, 0x33, 0x44, 0, 0, 0, 0x55}}, {52, 0, 0, Bytes(10, 0)}}},
        {"a stop without a preview", [](auto& m) { m.stopSamplePreview(); }, {}},
        {"pool: save", [](auto& m) { m.getSoundPool().getMachine()->saveTrackSound(3, 17); }, {{0x44, 0x25, 0, {0, 0, 0, 3, 0, 0, 0, 17}}}},
        {"pool: load", [](auto& m) { m.getSoundPool().getMachine()->loadSoundToTrack(3, 17); }, {{0x43, 0x25, 0, {0, 0, 0, 17, 0, 0, 0, 3}}}},
        {"pool: delete", [](auto& m) { m.getSoundPool().getMachine()->deleteSound(17); }, {{0x42, 0x25, 17, {}}}},
        {"library: store", [](auto& m) { m.getSoundLibrary().getMachine()->storeLibrarySound(2, 700); }, {{0x44, 0x27, 0, {0, 0, 0, 2, 0, 0, 2, 0xBC}}}},
        {"library: load", [](auto& m) { m.getSoundLibrary().getMachine()->loadSoundToTrack(2, 700); }, {{0x43, 0x27, 0, {0, 0, 2, 0xBC, 0, 0, 0, 2}}}},
        {"library: pool to library", [](auto& m) { m.getSoundLibrary().getMachine()->copyPoolSoundToLibrary(9, 700); }, {{0x45, 0x25, 0, {0, 0, 0, 9, 0, 0, 2, 0xBC}}}},
        {"library: library to pool", [](auto& m) { m.getSoundLibrary().getMachine()->copyLibrarySoundToPool(700, 9); }, {{0x45, 0x27, 0, {0, 0, 2, 0xBC, 0, 0, 0, 9}}}},
        {"library: delete", [](auto& m) { m.getSoundLibrary().getMachine()->removeLibrarySound(700); }, {{0x42, 0x27, 700, {}}}},
        {"kit library: save", [](auto& m) { m.getKitLibraryCommands().saveKit(300); }, {{0x44, 0x29, 0, {0, 0, 0, 0, 0, 0, 1, 0x2C}}}},
        {"kit library: copy", [](auto& m) { m.getKitLibraryCommands().copyKit(300); }, {{0x45, 0x29, 0, {0, 0, 1, 0x2C, 0, 0, 0, 0}}}},
        {"kit library: load", [](auto& m) { m.getKitLibraryCommands().loadKit(300); }, {{0x43, 0x29, 0, {0, 0, 1, 0x2C, 0, 0, 0, 0}}}},
        {"kit library: delete", [](auto& m) { m.getKitLibraryCommands().deleteKit(300); }, {{0x42, 0x29, 300, {}}}},
        {"total recall request", [](auto& m) { m.sendTotalRecallCommand(2, 0x01020304); }, {{80, 0, 0, {2, 1, 2, 3, 4}}}},
        {"total recall project", [](auto& m) { m.sendTotalRecallProject(juce::MemoryBlock("abc", 3)); }, {{16, 29, 0, {'a', 'b', 'c'}}}},
    };
    // clang-format on
    expectCommandRows(model, rows);
    // 0x01020304 is 16909060 in decimal, and the single request in the table must log a single
    // line.
    EXPECT_EQ(log.count("debug Total recall request: sessionId=16909060"), 1);
}

TEST_F(Quillon2InterfaceTest, TheRefreshesPostTheirReads)
{
    model.getSoundPool().getMachine()->refreshListing();
    model.getSoundLibrary().getMachine()->refreshBank(3);
    model.getKitLibrary().refreshBank(6);
    model.requestSampleDirListing(9);
    expectPostedReads({"UpdateSoundPool", "UpdateSoundLibrary", "UpdateKitLibrary", "UpdateSampleDirListing"},
                      {{38, 0, 0, 0}, {40, 3, 0, 0}, {42, 6, 0, 0}, {35, 0, 9, 0}});
}

TEST_F(Quillon2InterfaceTest, TheDataObjectThreadsStartAndStopTogether)
{
    // One call has to reach the kit, the objects inside it and the settings. The sounds are
    // sampled at their ends, 15 after the start and 0 after the stop.
    model.startDataObjectThreads();
    EXPECT_TRUE(kit.isThreadRunning());
    EXPECT_TRUE(kit.getFx().isThreadRunning());
    EXPECT_TRUE(kit.getSound(15).isThreadRunning());
    EXPECT_TRUE(settings.isThreadRunning());
    model.stopDataObjectThreads();
    EXPECT_FALSE(kit.isThreadRunning());
    EXPECT_FALSE(kit.getSound(0).isThreadRunning());
    EXPECT_FALSE(settings.isThreadRunning());
}
} // namespace
} // namespace linqora::quillon2::Ferrowane
