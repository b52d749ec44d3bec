// The Quillon's device interface against a scripted unit: the unit's
// notifications as one table (the jobs posted and the requests they send,
// the values set, the host parameter, the log line), each update job's
// request and what its answer changes, the reads of an open, and the
// commands as the unit receives them.

#include "models/quillon/model/QuillonInterface.h"

#include "editor/core/TrackSettingsIdentifiers.h"
#include "editor/core/testing/DataObjectValues.h"
#include "editor/core/testing/ScriptedReads.h"
#include "editor/core/testing/StoredListings.h"
#include "editor/core/testing/UnitLink.h"
#include "editor/core/testing/WireReader.h"
#include "foundation/BigEndian.h"
#include "foundation/testing/LogCapture.h"
#include "models/quillon/model/data/ParameterIdentifiers.h"
#include "models/quillon/model/data/ParameterTable.h"
#include "models/quillon/model/tests/QuillonTestSupport.h"
#include "models/torvasse/model/shared/tests/StoredDirectoryListing.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace linqora::quillon::Quillon
{
namespace
{
using editor_core::testing::WireReader;
using Bytes = editor_core::testing::ScriptedReads::Bytes;
using Status = editor_core::testing::ScriptedReads::Status;
using Request = editor_core::testing::ScriptedReads::Request;

// Wrapped in an optional because the result compared with it can be empty: the short kit below
// makes runJob return std::nullopt, which is a different outcome from a job that ended.
constexpr auto kFinished = std::optional<Status>(juce::ThreadPoolJob::jobHasFinished);
constexpr auto kAgain = std::optional<Status>(juce::ThreadPoolJob::jobNeedsRunningAgain);

// The parameter notifications carry this id, not the row number, so the tests name a row and look
// its id up.
int objectIdOf(int row)
{
    return getParamMapEntry(row).objectId;
}

using editor_core::testing::valueOf;
using editor_core::testing::textOf;

// Writes four bytes, most significant first, so 0x01020304 at 2 fills bytes 2 to 5 with 1, 2, 3,
// 4. The caller must leave room for at + 4 bytes, as nothing here checks the size.
void putWord(Bytes& bytes, size_t at, uint32_t word)
{
    foundation::writeBigEndian32(bytes.data() + at, word);
}

// The fixture joins gtest with ScriptedReads, whose scripted unit and recorded job list stand
// under the model. A test calls the model, looks at the jobs that were posted, and runs them
// against answers it supplies itself.
class QuillonInterfaceTest : public ::testing::Test, protected editor_core::testing::ScriptedReads
{
protected:
    // Runs once before the suite's first test, and so before a model is constructed or a table row
    // is looked up.
    static void SetUpTestSuite() { testing::buildMapsQuietly(); }

    // Hides the base's notify, which takes the model as well. The qualified call is therefore
    // needed: a plain notify with five arguments would find this four-parameter one and not
    // compile.
    void notify(uint8_t type, uint16_t index, uint16_t parameter, uint16_t value)
    {
        ScriptedReads::notify(model, type, index, parameter, value);
    }

    // The base, with its unit and jobs, is constructed before this member and destroyed after it,
    // so the model does not outlive what it refers to. gtest makes a new fixture for each test, so
    // values set in one do not reach the next.
    QuillonInterface model{unit.getWorker(), jobs};
};

// --- notifications -----------------------------------------------------------

using NotificationCase = editor_core::testing::ScriptedReads::NotificationRow<QuillonInterface>;

// The rows share one model, so their order matters: the sound parameter without a row expects the
// 5555 left by the row before it. Library positions turn into banks of 256: position 300 reads
// bank 1, while 5000 would fall in bank 19 and is held to 15. Types 16, 17 and 21 are ignored
// without a word, whereas 30 and 99 log an error.
TEST_F(QuillonInterfaceTest, NotificationsPostTheirJobsOrSetTheirValues)
{
    // The notification's index picks the object and the id picks the parameter. Indexes count from
    // 0 and the names from 1, so level with index 2 is Kit_TrackLevel3.
    const int volume = objectIdOf(51), delayTime = objectIdOf(70), level = objectIdOf(10), mute = objectIdOf(8);
    auto& kit = model.getKitObject();
    editor_core::testing::CountingHostParameter host;
    // The host parameter is on sound 7 and not on sound 2, which is why the same volume id expects
    // a host call in one row and none in the other. Kit_PatternTrackMute1 has it too, yet its row
    // expects no call: a pattern mute from the unit sets the value without telling the host.
    kit.getSound(7).setHostParameter(Sound_AmpVolume, &host);
    kit.getFx().setHostParameter(FX_DelayTime, &host);
    kit.setHostParameter(Kit_TrackLevel3, &host);
    kit.setHostParameter(Kit_PatternTrackMute1, &host);

    // Captures the track by value, since the reader runs after this call has returned. Index 9 is
    // read back from track 7 because a sound parameter past the last track lands on the last one.
    auto volumeOf = [](int track) {
        return [track](QuillonInterface& m) { return valueOf(m.getKitObject().getSound(track), Sound_AmpVolume); };
    };
    // Index 8 has no pattern mute in the kit, so its row must leave this at 0. The row for index 0
    // comes after it and sets 256; in the other order the first check would prove nothing.
    auto patternMute = [](QuillonInterface& m) { return valueOf(m.getKitObject(), Kit_PatternTrackMute1); };
    // clang-format off
    const std::vector<NotificationCase> rows = {
        {"sound", 4, 3, 0, 0, {"UpdateSound"}, {4, 3, 3, 0}, {}, 0, false, nullptr},
        {"sound parameter beyond the last track", 5, 9, uint16_t(volume), 7777, {}, {}, volumeOf(7), 7777, true, nullptr},
        {"sound parameter", 5, 2, uint16_t(volume), 5555, {}, {}, volumeOf(2), 5555, false, nullptr},
        {"sound parameter without a row", 5, 2, 0, 1111, {}, {}, volumeOf(2), 5555, false, nullptr},
        {"sound setup", 6, 3, 0, 0, {"UpdateSoundSetup"}, {6, 3, 3, 0}, {}, 0, false, nullptr},
        {"FX setup (7)", 7, 0, 0, 0, {"UpdateFxSetup"}, {9, 16, 16, 0}, {}, 0, false, nullptr},
        {"FX setup (9)", 9, 4, 0, 0, {"UpdateFxSetup"}, {9, 16, 16, 0}, {}, 0, false, nullptr},
        {"FX parameter", 8, 5, uint16_t(delayTime), 4096, {}, {}, [](auto& m) { return valueOf(m.getKitObject().getFx(), FX_DelayTime); }, 4096, true, nullptr},
        {"kit", 13, 0, 0, 0, {"UpdateKit"}, {13, 0, 0, 0}, {}, 0, false, nullptr},
        {"kit parameter of its index", 14, 2, uint16_t(level), 1234, {}, {}, [](auto& m) { return valueOf(m.getKitObject(), Kit_TrackLevel3); }, 1234, true, nullptr},
        {"kit setup", 15, 0, 0, 0, {"UpdateKitSetup"}, {15, 0, 0, 0}, {}, 0, false, nullptr},
        {"16: silent", 16, 0, 0, 0, {}, {}, {}, 0, false, nullptr},
        {"17: silent", 17, 0, 0, 0, {}, {}, {}, 0, false, nullptr},
        {"21: silent", 21, 0, 0, 0, {}, {}, {}, 0, false, nullptr},
        {"settings", 24, 0, 0, 0, {"UpdateSettings"}, {24, 0, 0, 0}, {}, 0, false, nullptr},
        {"settings parameter of its index", 25, 12, uint16_t(mute), 256, {}, {}, [](auto& m) { return valueOf(m.getSettingsObject(), editor_core::getTrackMuteIdentifier(12, 16)); }, 256, false, nullptr},
        {"pool", 36, 0, 0, 0, {"UpdateSoundPool"}, {36, 0, 0, 0}, {}, 0, false, nullptr},
        {"library position 5000", 38, 0, 0, 5000, {"UpdateSoundLibrary"}, {38, 15, 0, 0}, {}, 0, false, nullptr},
        {"library position 300", 38, 0, 0, 300, {"UpdateSoundLibrary"}, {38, 1, 0, 0}, {}, 0, false, nullptr},
        {"total recall state, low byte", 39, 0, 0, 0x0105, {}, {}, [](auto& m) { return int(m.getTotalRecallState().getState()); }, 5, false, nullptr},
        {"session id", 40, 0, 0, 0, {"UpdateTotalRecallSessionId"}, {40, 0, 0, 0}, {}, 0, false, nullptr},
        {"pattern mute of track 9", 41, 8, 0, 256, {}, {}, patternMute, 0, false, nullptr},
        {"pattern mute of track 1", 41, 0, 0, 256, {}, {}, patternMute, 256, false, nullptr},
        {"pattern settings", 42, 0, 0, 0, {"UpdatePatternSettings"}, {42, 0, 0, 0}, {}, 0, false, nullptr},
        {"type 30", 30, 0, 0, 0, {}, {}, {}, 0, false, "error Unhandled machine notification: 30"},
        {"type 99", 99, 0, 0, 0, {}, {}, {}, 0, false, "error Unhandled machine notification: 99"},
    };
    // clang-format on
    expectNotificationRows(model, rows, host, 30);
}

// The number is kept as it came, here 13, and just its name in the log turns into "error". A
// reader of the state must therefore expect values that have no name.
TEST_F(QuillonInterfaceTest, ATotalRecallStateOutsideTheTableIsAnError)
{
    foundation::testing::LogCapture log;
    notify(39, 0, 0, 13);
    EXPECT_EQ(model.getTotalRecallState().getState(), 13);
    EXPECT_TRUE(log.has("New total recall state received from machine: state=error"));
}

// Checks the order of the posted jobs as well as their requests. The two lists run in parallel, so
// a new read on open needs an entry at the same place in both.
TEST_F(QuillonInterfaceTest, AnOpenReadsTheSettingsBeforeTheKit)
{
    model.postOpenUpdates();
    std::vector<std::string> names{"UpdateSettings", "UpdateKit", "UpdatePatternSettings", "UpdateSoundPool"};
    std::vector<Request> requests{{24, 0, 0, 0}, {13, 0, 0, 0}, {42, 0, 0, 0}, {36, 0, 0, 0}};
    // Eight banks of 256 make the 2048 entries that the library test below expects.
    for (uint32_t bank = 0; bank < 8; ++bank)
    {
        names.push_back("UpdateSoundLibrary");
        requests.push_back({38, bank, 0, 0});
    }
    names.push_back("UpdateTotalRecallSessionId");
    requests.push_back({40, 0, 0, 0});
    // The listing asked for on open has 2 in the request's third field, the place where
    // requestSampleDirListing(5) puts its 5.
    names.push_back("UpdateSampleDirListing");
    requests.push_back({33, 0, 2, 0});
    expectPostedReads(names, requests);
}

// --- update jobs -------------------------------------------------------------

TEST_F(QuillonInterfaceTest, AKitAndASoundAreUpgradedDecodedAndApplied)
{
    foundation::ScopedReportCapture quiet;
    // Starts from an image that decodes and overwrites just the fields checked below, so a failure
    // points at one of those offsets.
    auto kit = testing::validKit();
    for (size_t i = 0; i < 6; ++i)
        kit.u8(0x004 + i, "GROOVE"[i]);
    // Track levels are two bytes each from 0x014, so the third one sits at 0x018.
    kit.u16(0x014 + 2 * 2, 1234);
    // The sounds follow one another from 0x024, 160 bytes each: sound 4 starts at 36 + 640 = 676.
    const size_t sound4 = 0x024 + 160 * 4;
    kit.u8(sound4 + 0x0C, 'C').u8(sound4 + 0x0D, 'P');
    model.updateKitAsync();
    EXPECT_EQ(answerLast({13, 0, 0, 0}, kit.bytes), kFinished);
    EXPECT_EQ(textOf(model.getKitObject(), Kit_Name), "GROOVE");
    EXPECT_EQ(valueOf(model.getKitObject(), Kit_TrackLevel3), 1234);
    EXPECT_EQ(textOf(model.getKitObject().getSound(4), Sound_Name), "CP");

    // A sound sent alone has the layout it has inside a kit, so its name is again at 0x0C.
    testing::WireImage sound(160);
    testing::putValidSound(sound, 0);
    sound.u8(0x0C, 'S').u8(0x0D, 'D');
    sound.u16(testing::soundWordOffset(45), 0x2000);
    model.updateSoundAsync(7);
    // The sound's request carries the track twice, as does the one its notification causes.
    EXPECT_EQ(answerLast({4, 7, 7, 0}, sound.bytes), kFinished);
    EXPECT_EQ(textOf(model.getKitObject().getSound(7), Sound_Name), "SD");
    EXPECT_EQ(valueOf(model.getKitObject().getSound(7), Sound_AmpVolume), 0x2000);

    // A kit the upgrades cannot raise, and a short one, change nothing.
    auto future = testing::validKit();
    // With 11 in the first word the record is refused after it has arrived. The job still reports
    // itself finished, so it is not run again and the earlier name stays.
    future.u32(0, 11);
    model.updateKitAsync();
    EXPECT_EQ(answerLast({13, 0, 0, 0}, future.bytes), kFinished);
    EXPECT_EQ(textOf(model.getKitObject(), Kit_Name), "GROOVE");
    model.updateKitAsync();
    // The 100 bytes end inside the first sound, which spans bytes 36 to 195.
    unit.setRecord(13, 0, Bytes(100, 0));
    // Unlike the refused kit, a short answer does not complete the request: the job gives no
    // status within the limit, and the request is still pending afterwards.
    EXPECT_EQ(jobs.runJob(jobs.count() - 1, std::chrono::milliseconds(1500)), std::nullopt);
    EXPECT_EQ(unit.getWorker().pendingRequestCount(), 1u);
    EXPECT_EQ(textOf(model.getKitObject(), Kit_Name), "GROOVE");
}

// Unlike a short kit record, a short name answer is accepted: 5 bytes without a terminator give
// "ABCDE". A longer one is cut at 16 characters, so 20 bytes give 16.
TEST_F(QuillonInterfaceTest, AKitNameIsTakenAtAnyLength)
{
    const std::pair<Bytes, const char*> cases[] = {
        {{'A', 'B', 'C', 'D', 'E'}, "ABCDE"},
        {Bytes(16, 'Q'), "QQQQQQQQQQQQQQQQ"},
        {Bytes(20, 'Z'), "ZZZZZZZZZZZZZZZZ"},
    };
    for (const auto& [answer, name] : cases)
    {
        model.updateKitSetupAsync();
        EXPECT_EQ(answerLast({15, 0, 0, 0}, answer), kFinished);
        EXPECT_EQ(textOf(model.getKitObject(), Kit_Name), name);
    }
}

TEST_F(QuillonInterfaceTest, ASoundSetupSetsItsFieldsOnItsTrackOnly)
{
    Bytes setup(49, 0);
    // The track is a big-endian word in bytes 0 and 1, so this is its low byte. The tags take
    // bytes 2 to 5 and the name the 16 bytes from 6, which puts the machine type at 22.
    setup[1] = 3;
    putWord(setup, 2, 0x01020304);
    std::memcpy(setup.data() + 6, "LOOP", 4);
    setup[22] = 2;    // machine type
    setup[23] = 0xFF; // velocity mode -1: clamped
    setup[24] = 2;    // the filter envelope restarts
    model.updateSoundSetupAsync(3);
    EXPECT_EQ(answerLast({6, 3, 3, 0}, setup), kFinished);
    Sound& sound = model.getKitObject().getSound(3);
    EXPECT_EQ(textOf(sound, Sound_Name), "LOOP");
    EXPECT_EQ(valueOf(sound, Sound_Tags), 0x01020304);
    EXPECT_EQ(valueOf(sound, Sound_MachineType), 2);
    EXPECT_EQ(valueOf(sound, Sound_VelocityVolMode), 0);
    EXPECT_EQ(valueOf(sound, Sound_AmpEnvRestart), 0);
    // The flag byte was 2, binary 10: bit 1 turns on the filter restart, while the amp restart
    // checked above stays off.
    EXPECT_EQ(valueOf(sound, Sound_FilterEnvRestart), 1);

    // A track word above 7 is no audio track's.
    setup[1] = 8;
    // A name no track has yet, so that a write to a wrong track would show in the loop below.
    std::memcpy(setup.data() + 6, "XXXX", 4);
    // The request goes out even for track 8. The refusal comes with the answer, which is dropped
    // while the job still finishes.
    model.updateSoundSetupAsync(8);
    EXPECT_EQ(answerLast({6, 8, 8, 0}, setup), kFinished);
    for (int track = 0; track < 8; ++track)
        EXPECT_NE(textOf(model.getKitObject().getSound(track), Sound_Name), "XXXX") << track;
}

TEST_F(QuillonInterfaceTest, TheFxSetupIsReadAndChangesNothing)
{
    foundation::ScopedReportCapture quiet;
    testing::WireImage fx(108);
    fx.u32(0, 3);
    // Every one of the 48 words gets the same value, so the delay time would move if its word were
    // applied, wherever in the record it lies.
    for (size_t word = 0; word < 48; ++word)
        fx.u16(4 + 2 * word, 0x1234);
    const int before = valueOf(model.getKitObject().getFx(), FX_DelayTime);
    model.updateFxSetupAsync();
    EXPECT_EQ(answerLast({9, 16, 16, 0}, fx.bytes), kFinished);
    EXPECT_EQ(valueOf(model.getKitObject().getFx(), FX_DelayTime), before);
}

TEST_F(QuillonInterfaceTest, ThePatternSettingsSetTheEightPatternMutes)
{
    // Set beforehand so that a clear bit is seen to turn a mute off, not merely to leave it alone.
    model.getKitObject().setValueFromMachine(Kit_PatternTrackMute2, 256, false);
    model.updatePatternSettingsSetupAsync();
    // 0x85 is binary 10000101, with bit 0 for track 1: tracks 1, 3 and 8 are muted, and track 2
    // loses the mute set above.
    EXPECT_EQ(answerLast({42, 0, 0, 0}, {0x85}), kFinished);
    const juce::Identifier mutes[] = {Kit_PatternTrackMute1, Kit_PatternTrackMute2, Kit_PatternTrackMute3,
                                      Kit_PatternTrackMute8};
    const int expected[] = {256, 0, 256, 256};
    for (size_t i = 0; i < std::size(mutes); ++i)
        EXPECT_EQ(valueOf(model.getKitObject(), mutes[i]), expected[i]) << mutes[i].toString();
}

// A slot needs a hash and a size to count as a sample, and its name and its overview are looked up
// in separate caches. Six slots thus give four fetches: one for 0x111, one for 0x222 and two for
// 0x444.
TEST_F(QuillonInterfaceTest, ASettingsRecordAsksOnlyForTheSamplesTheCachesLack)
{
    foundation::ScopedReportCapture quiet;
    auto& settings = model.getSettingsObject();
    settings.getSampleInfoCache().storeName(0x111, "KNOWN");
    const int8_t points[360] = {};
    settings.getWaveformCache().storeWaveform({0, 0x222, 0, 0}, points, points);
    settings.getSampleInfoCache().storeName(0x555, "BOTH");
    settings.getWaveformCache().storeWaveform({0, 0x555, 0, 0}, points, points);
    // A fetch of the record before, still queued: it goes.
    model.getSampleLink().postSampleInfo({0x999, 1});

    auto image = testing::validSettings();
    image.u8(0x007, 5);
    const uint32_t slots[][2] = {
        {0x111, 10}, // named, no overview
        {0x222, 20}, // an overview, no name
        {0x333, 0},  // no size: no sample
        {0, 40},     // no hash: no sample
        {0x555, 60}, // both cached
        {0x444, 50}, // neither
    };
    for (size_t i = 0; i < std::size(slots); ++i)
    {
        // Slots are 16 bytes each from 0x046, with the hash at 4 and the size at 8. The i + 1
        // leaves slot 0 as the valid image has it, so the first one written is at 0x056.
        const size_t at = 0x046 + 16 * (i + 1);
        image.u32(at, 0xFFFFFFFF).u32(at + 4, slots[i][0]).u32(at + 8, slots[i][1]);
    }
    model.updateSettingsAsync();
    EXPECT_EQ(answerLast({24, 0, 0, 0}, image.bytes), kFinished);
    EXPECT_EQ(valueOf(settings, Settings_ActiveEditTrack), 5);

    // Jobs follow the slot order, and a sample lacking both gets its name fetch before its
    // overview. The fetch for 0x999 posted earlier is no longer in the list.
    EXPECT_EQ(jobs.names(), (std::vector<std::string>{"UpdateSettings", "UpdateSampleWaveform", "UpdateSampleInfo",
                                                      "UpdateSampleInfo", "UpdateSampleWaveform"}));
    EXPECT_EQ(jobs.removalCount(), 2u);
    const std::vector<Request> expected{{31, 0, 0x111, 10}, {30, 0, 0x222, 20}, {30, 0, 0x444, 50}, {31, 0, 0x444, 50}};
    // Starts at job 1 because job 0, the settings read, has already been answered.
    expectReadsOfJobsFrom(1, expected);
}

// Counts of 0 and 600 both finish the job but add no entries and ask for no file names. The count
// of 2 at the end shows that the same path does post one name fetch per entry when the count is
// accepted.
TEST_F(QuillonInterfaceTest, AListingOutsideItsCountOnlyBeginsAndEnds)
{
    for (const uint32_t count : {0u, 600u})
    {
        SCOPED_TRACE(count);
        // Drops the jobs of the round before, so that the exact comparisons below see this round's
        // alone.
        jobs.clear();
        model.requestSampleDirListing(5);
        ASSERT_EQ(jobs.names(), (std::vector<std::string>{"UpdateSampleDirListing"}));
        EXPECT_EQ(answerLast({33, 0, 5, 0}, torvasse::testing::storedDirectoryListing(5, count)), kFinished);
        torvasse::SampleFileSystemIfc::Entries entries;
        model.getSampleFileSystem().getEntries(entries);
        EXPECT_TRUE(entries.empty());
        EXPECT_EQ(jobs.count(), 1u) << "no file names asked for";
    }
    jobs.clear();
    model.requestSampleDirListing(5);
    EXPECT_EQ(answerLast({33, 0, 5, 0}, torvasse::testing::storedDirectoryListing(5, 2)), kFinished);
    EXPECT_EQ(jobs.names(), (std::vector<std::string>{"UpdateSampleDirListing", "UpdateSampleFilename",
                                                      "UpdateSampleFilename"}));
}

TEST_F(QuillonInterfaceTest, ThePoolTheLibrarySessionAndProject)
{
    // Bank 2 covers positions 512 to 767. The last entry claims position 3000, beyond the
    // library's 2048, and must neither be stored nor make the library grow, so 766 is the last one
    // checked.
    const auto bank = editor_core::testing::storedBankListing([](int i) { return i == 255 ? 3000 : 512 + i; }, "S");
    model.updateSoundLibraryBankListingAsync(2);
    EXPECT_EQ(answerLast({38, 2, 0, 0}, bank), kFinished);
    const auto library = model.getSoundLibrary().getEntries();
    ASSERT_EQ(library.size(), 2048u);
    EXPECT_EQ(library[512].name, "S");
    EXPECT_EQ(library[766].name, "S");

    // 40 is the request type of the session id and 27 that of the project, the same 27 that
    // sendTotalRecallProject uses below.
    expectSessionIdAndProjectReads(model, 40, 27);
}

// --- commands ----------------------------------------------------------------

// The commands and the transactions the unit receives of each; none for a
// command that sends nothing.
using CommandCase = editor_core::testing::ScriptedReads::CommandRow<QuillonInterface>;

// Numbers go out most significant byte first: library position 700 is 0x02BC and ends in 2, 0xBC.
// The preview row makes three calls but expects two transactions, since the second stop finds
// nothing playing and sends nothing.
TEST_F(QuillonInterfaceTest, CommandsGoOutOnChannelOneAsTheirTableSays)
{
    // Has to exist before the rows run, as the total recall command writes the line counted at the
    // end.
    foundation::testing::LogCapture log;
    // clang-format off
    const std::vector<CommandCase> rows = {
        {"assign a sample to slot 5", [](auto& m) { m.getSampleFileSystem().assignSampleToSlot(5, 0x01020304, 0x0A0B0C0D); }, {{67, 34, 5, {1, 2, 3, 4, 10, 11, 12, 13}}}},
        {"clear sample slot 127", [](auto& m) { m.getSampleFileSystem().clearSampleSlot(127); }, {{66, 34, 127, {}}}},
        {"a preview, two stops", [](auto& m) { m.startSamplePreview(0x11223344, 0x55, 3); m.stopSamplePreview(); m.stopSamplePreview(); },
         {{52, 0, 0, {1, 3, 0x11, 0x22, 0x33, 0x44, 0, 0, 0, 0x55}}, {52, 0, 0, Bytes(10, 0)}}},
        {"save to pool", [](auto& m) { m.getSoundPool().getMachine()->saveTrackSound(3, 17); }, {{68, 35, 0, {0, 0, 0, 3, 0, 0, 0, 17}}}},
        {"save to library", [](auto& m) { m.getSoundLibrary().getMachine()->saveTrackSound(2, 700); }, {{68, 37, 0, {0, 0, 0, 2, 0, 0, 2, 0xBC}}}},
        {"pool to library", [](auto& m) { m.getSoundLibrary().getMachine()->copyPoolSoundToLibrary(9, 700); }, {{69, 35, 0, {0, 0, 0, 9, 0, 0, 2, 0xBC}}}},
        {"total recall command", [](auto& m) { m.sendTotalRecallCommand(2, 0x01020304); }, {{80, 0, 0, {2, 1, 2, 3, 4}}}},
        {"total recall project", [](auto& m) { m.sendTotalRecallProject(juce::MemoryBlock("abc", 3)); }, {{16, 27, 0, {'a', 'b', 'c'}}}},
    };
    // clang-format on
    expectCommandRows(model, rows);
    // The log prints the session id in decimal: 0x01020304 is 16909060.
    EXPECT_EQ(log.count("debug Total recall request: sessionId=16909060"), 1);
}

// From 6 (binary 110) to 2 (binary 010) one bit is cleared, and that posts the kit read. The step
// to 6 must post nothing, or the second check could not tell which change caused the job.
TEST_F(QuillonInterfaceTest, AClearedGlobalBitReadsTheKitAgain)
{
    model.getSettingsObject().setValueFromMachine(Settings_GlobalModeMask, 6, false);
    EXPECT_EQ(jobs.count(), 0u);
    model.getSettingsObject().setValueFromMachine(Settings_GlobalModeMask, 2, false);
    EXPECT_EQ(jobs.names(), (std::vector<std::string>{"UpdateKit"}));
}

// One call covers the kit, its FX, its sounds and the settings. The checks take the last sound
// after the start and the first after the stop, so a loop that misses either end has a chance to
// show.
TEST_F(QuillonInterfaceTest, TheDataObjectThreadsStartAndStopTogether)
{
    model.startDataObjectThreads();
    EXPECT_TRUE(model.getKitObject().isThreadRunning());
    EXPECT_TRUE(model.getKitObject().getFx().isThreadRunning());
    EXPECT_TRUE(model.getKitObject().getSound(7).isThreadRunning());
    EXPECT_TRUE(model.getSettingsObject().isThreadRunning());
    model.stopDataObjectThreads();
    EXPECT_FALSE(model.getKitObject().isThreadRunning());
    EXPECT_FALSE(model.getKitObject().getSound(0).isThreadRunning());
    EXPECT_FALSE(model.getSettingsObject().isThreadRunning());
}

TEST(QuillonStorageDefaults, ComeFromTheTableByDeviceNumber)
{
    // This test uses no fixture, so the suite setup above does not run for it and the maps must be
    // built here before the defaults are taken from them.
    testing::buildMapsQuietly();
    const auto defaults = makeStorageDefaults();
    // The first index is the machine and the second the parameter's number. One number can mean
    // different things by machine: 23 is 512 for the repitch bars and 0 for the slice grid.
    EXPECT_EQ(defaults.sound[kMachineSamplePlayer][17], 16384); // the sample tune
    EXPECT_EQ(defaults.sound[kMachineRepitch][23], 512);        // the repitch bars
    EXPECT_EQ(defaults.sound[kMachineSlice][23], 0);            // the slice grid
    // Number 17 belongs to a machine, so without one it falls to 0 instead of the sample player's
    // 16384.
    EXPECT_EQ(defaults.soundWithoutMachine[17], 0);
    EXPECT_EQ(defaults.sound[kMachineWarp][45], 28160); // the amp volume, every machine
    EXPECT_EQ(defaults.fx[17], 5888);                   // the delay time
}
} // namespace
} // namespace linqora::quillon::Quillon
