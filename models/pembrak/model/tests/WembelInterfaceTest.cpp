#include "models/pembrak/model/WembelInterface.h"

#include "editor/core/testing/DataObjectValues.h"
#include "editor/core/TrackSettingsIdentifiers.h"
#include "editor/core/testing/RecordingExecutor.h"
#include "editor/core/testing/ScriptedWorker.h"
#include "editor/core/testing/WireReader.h"
#include "foundation/testing/LogCapture.h"
#include "linqora/testing/WaitFor.h"
#include "models/pembrak/model/data/ParameterIdentifiers.h"
#include "models/pembrak/model/data/ParameterTable.h"
#include "models/pembrak/model/data/Serializer.h"
#include "models/pembrak/model/data/StorageByteOrder.h"
#include "models/pembrak/model/tests/DataObjectTestSupport.h"

#include <gtest/gtest.h>

#include <cstring>
#include <future>
#include <mutex>
#include <optional>
#include <thread>

namespace linqora::pembrak::Wembel
{
namespace
{
using editor_core::testing::ScriptedWorker;
using Bytes = std::vector<uint8_t>;
using Status = juce::ThreadPoolJob::JobStatus;

using editor_core::testing::RecordingExecutor;

struct StandaloneJob : juce::ThreadPoolJob
{
    StandaloneJob() : juce::ThreadPoolJob("test") {}
    JobStatus runJob() override { return jobHasFinished; }
};

class InterfaceFixture : public ::testing::Test
{
protected:
    InterfaceFixture()
    {
        testing::buildMapsQuietly();
        unit.enableRequests();
        EXPECT_TRUE(testsupport::waitFor([&] { return unit.getWorker().areRequestsEnabled(); }));
    }

    // Runs job i on a thread of its own: its status, or none when it did not
    // end within the bound (it is then asked to stop).
    std::optional<Status> runJob(size_t i, std::chrono::milliseconds bound = std::chrono::seconds(10))
    {
        return jobs.runJob(i, bound);
    }
    std::optional<Status> runLast() { return runJob(jobs.count() - 1); }

    // The read requests sent so far: {type, 16-bit argument}.
    std::vector<std::pair<int, int>> readsSent() const
    {
        std::vector<std::pair<int, int>> reads;
        for (const auto& frame : unit.sentFrames())
        {
            const auto header = editor_core::LqAsyncDataHeader::readFrom(frame.data());
            if (header.cmd == editor_core::AsyncCommand::kReadRequest)
                reads.emplace_back(header.type, header.index);
        }
        return reads;
    }

    ScriptedWorker unit;
    RecordingExecutor jobs;
    WembelInterface model{unit.getWorker(), jobs};
};

using editor_core::testing::valueOf;

int deviceIdOfRow(int logicalId) { return getParameterTableEntry(logicalId).deviceParameterId; }

// --- notifications -----------------------------------------------------------------

struct JobCase
{
    uint8_t type;
    uint16_t a;
    uint16_t c;
    const char* job;
    // The read that job makes: {record type, 16-bit argument}.
    int readType;
    int readArgument;
};

TEST_F(InterfaceFixture, EachRecordNotificationPostsItsJobWhoseReadAsksForThatRecord)
{
    const JobCase cases[] = {
        {4, 3, 0, "UpdateSound", 4, 3},
        {4, 20, 0, "UpdateSound", 4, 20},
        {6, 2, 0, "UpdateSoundSetup", 6, 2},
        {13, 0, 0, "UpdateKit", 13, 0},
        {24, 0, 0, "UpdateSettings", 24, 0},
        {31, 0, 0, "UpdateSoundPool", 31, 0},
        {33, 0, 5000, "UpdateSoundLibrary", 33, 15},
        {33, 0, 700, "UpdateSoundLibrary", 33, 2},
        {33, 0, 2048, "UpdateSoundLibrary", 33, 8},
        {34, 0, 0, "UpdateGlobalSampleBank", 34, 0},
        {36, 0, 0, "UpdateTotalRecallSessionId", 36, 0},
        {38, 0, 0, "UpdatePatternSettings", 38, 0},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(std::string(c.job) + " from type " + std::to_string(c.type));
        jobs.clear();
        unit.setEmptyRecord(static_cast<uint8_t>(c.readType), static_cast<uint32_t>(c.readArgument));
        model.handleMachineNotification(c.type, 0, std::make_shared<editor_core::LqAsyncParamData>(
                                                       editor_core::LqAsyncParamData{c.a, 0, c.c}));
        ASSERT_EQ(jobs.names(), std::vector<std::string>{c.job});
        // The unit ends the read without data: the job asks to run again.
        EXPECT_EQ(runJob(0), std::optional<Status>(juce::ThreadPoolJob::jobNeedsRunningAgain));
        ASSERT_FALSE(readsSent().empty());
        EXPECT_EQ(readsSent().back(), std::make_pair(c.readType, c.readArgument));
        unit.removeRecord(static_cast<uint8_t>(c.readType), static_cast<uint32_t>(c.readArgument));
    }
}

TEST_F(InterfaceFixture, TwoNotificationsOfOneTrackPostTwoJobs)
{
    auto data = [] { return std::make_shared<editor_core::LqAsyncParamData>(editor_core::LqAsyncParamData{5, 0, 0}); };
    model.handleMachineNotification(4, 0, data());
    model.handleMachineNotification(4, 0, data());
    EXPECT_EQ(jobs.names(), (std::vector<std::string>{"UpdateSound", "UpdateSound"}));
}

TEST_F(InterfaceFixture, SingleValueNotificationsSetTheirObjectWithOrWithoutTheHost)
{
    foundation::testing::LogCapture log;
    auto& kit = model.getKit();
    testing::CountingHostParameter soundHost, fxHost, kitHost, settingsHost, muteHost;
    kit.getSound(11).setHostParameter(Sound_FilterFrequency, &soundHost);
    kit.setHostParameter(editor_core::getTrackPatternMuteIdentifier(0), &muteHost);

    struct ValueCase
    {
        uint8_t type;
        uint16_t a;
        uint16_t b;
        uint16_t c;
    };
    const int filterDevice = deviceIdOfRow(58);
    const int levelDevice = deviceIdOfRow(10);
    const int muteDevice = deviceIdOfRow(8);

    // Type 5 on a track above 11 reaches track 12, and moves its host parameter.
    model.handleMachineNotification(5, 0, std::make_shared<editor_core::LqAsyncParamData>(
                                              editor_core::LqAsyncParamData{20, static_cast<uint16_t>(filterDevice), 77}));
    EXPECT_EQ(soundHost.calls, 1);

    // Type 5 on track 3 without a host parameter stores the value.
    model.handleMachineNotification(5, 0, std::make_shared<editor_core::LqAsyncParamData>(
                                              editor_core::LqAsyncParamData{2, static_cast<uint16_t>(filterDevice), 66}));
    EXPECT_EQ(valueOf(kit.getSound(2), Sound_FilterFrequency), 66);

    // Type 14 uses the sub-index: the kit's level of track 3.
    model.handleMachineNotification(14, 0, std::make_shared<editor_core::LqAsyncParamData>(
                                               editor_core::LqAsyncParamData{2, static_cast<uint16_t>(levelDevice), 300}));
    EXPECT_EQ(valueOf(kit, getTrackLevelIdentifier(2)), 300);
    EXPECT_NE(valueOf(kit, getTrackLevelIdentifier(0)), 300);

    // Type 25 the same on the settings: the mute of track 4.
    model.handleMachineNotification(25, 0, std::make_shared<editor_core::LqAsyncParamData>(
                                               editor_core::LqAsyncParamData{3, static_cast<uint16_t>(muteDevice), 1}));
    EXPECT_EQ(valueOf(model.getSettings(), Settings_TrackMute4), 1);

    // Type 37: the pattern mute of track 1, without the host.
    model.handleMachineNotification(37, 0, std::make_shared<editor_core::LqAsyncParamData>(
                                               editor_core::LqAsyncParamData{0, 0, 256}));
    EXPECT_EQ(valueOf(kit, Kit_TrackPatternMute1), 256);
    EXPECT_EQ(muteHost.calls, 0);
    const int before = valueOf(kit, Kit_TrackPatternMute12);
    model.handleMachineNotification(37, 0, std::make_shared<editor_core::LqAsyncParamData>(
                                               editor_core::LqAsyncParamData{12, 0, 256}));
    EXPECT_EQ(valueOf(kit, Kit_TrackPatternMute12), before) << "track 13 has no pattern mute";

    // Type 35: the total recall state, the value's low byte.
    model.handleMachineNotification(35, 0, std::make_shared<editor_core::LqAsyncParamData>(
                                               editor_core::LqAsyncParamData{0, 0, 0x0102}));
    EXPECT_EQ(model.getTotalRecallState().getState(), 2);
    EXPECT_EQ(log.count("info New total recall state received from machine: state="), 1);

    EXPECT_EQ(jobs.count(), 0u) << "single values post no job";
}

TEST_F(InterfaceFixture, UnknownTypesAreLoggedAndSevenAndNineAreNot)
{
    foundation::testing::LogCapture log;
    for (uint8_t type : {uint8_t(7), uint8_t(9), uint8_t(10), uint8_t(32), uint8_t(39), uint8_t(0)})
        model.handleMachineNotification(type, 0, std::make_shared<editor_core::LqAsyncParamData>());
    model.handleMachineNotification(10, 0, nullptr);
    EXPECT_EQ(log.count("Unhandled machine notification: "), 4);
    EXPECT_TRUE(log.has("error Unhandled machine notification: 10 "));
    EXPECT_FALSE(log.has("notification: 7 "));
    EXPECT_FALSE(log.has("notification: 9 "));
    EXPECT_EQ(jobs.count(), 0u);
}

TEST_F(InterfaceFixture, NotificationsFromTheUnitReachTheInterface)
{
    unit.sendNotification(35, 0, 0, 0, 5);
    EXPECT_TRUE(testsupport::waitFor([&] { return model.getTotalRecallState().getState() == 5; }));
}

TEST_F(InterfaceFixture, AnOpenPostsThirtySevenReadsInOrder)
{
    model.postOpenUpdates();
    std::vector<std::string> expected{"UpdateKit"};
    for (int track = 0; track < 12; ++track)
    {
        expected.push_back("UpdateSound");
        expected.push_back("UpdateSoundSetup");
    }
    expected.push_back("UpdateSettings");
    expected.push_back("UpdateSoundPool");
    for (int bank = 0; bank < 8; ++bank)
        expected.push_back("UpdateSoundLibrary");
    expected.push_back("UpdatePatternSettings");
    expected.push_back("UpdateGlobalSampleBank");
    ASSERT_EQ(expected.size(), 37u);
    EXPECT_EQ(jobs.names(), expected);
}

// --- commands -------------------------------------------------------------------------

struct CommandCase
{
    const char* what;
    std::function<bool(WembelInterface&)> send;
    int command;
    int type;
    int argument;
    Bytes payload;
};

// The pool's and the library's commands in the Pembrak's storage areas
// (their forms are the editor core's), through the faces the two lists hold,
// and the total recall command and project.
TEST_F(InterfaceFixture, CommandsGoOutOnChannelOneAsTheirTableSays)
{
    const CommandCase cases[] = {
        {"pool delete", [](auto& m) { m.getSoundPool().getMachine()->deleteSound(9); return true; }, 66, 30, 9, {}},
        {"pool save", [](auto& m) { m.getSoundPool().getMachine()->saveTrackSound(3, 17); return true; }, 68, 30, 0,
         {0, 0, 0, 3, 0, 0, 0, 17}},
        {"library delete", [](auto& m) { m.getSoundLibrary().getMachine()->deleteSound(300); return true; }, 66, 32,
         300, {}},
        {"library to pool", [](auto& m) { return m.getSoundStorage().copyLibrarySoundToPool(700, 5); }, 69, 32, 0,
         {0, 0, 2, 0xBC, 0, 0, 0, 5}},
        {"clear track", [](auto& m) { return m.clearTrackSound(4); }, 66, 4, 4, {}},
        {"total recall", [](auto& m) { m.sendTotalRecallCommand(7, 0x01020304); return true; }, 80, 0, 0, {7, 1, 2, 3, 4}},
        {"total recall project", [](auto& m) { m.sendTotalRecallProject(juce::MemoryBlock("abc", 3)); return true; },
         16, 27, 0, {'a', 'b', 'c'}},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        const size_t before = unit.sentFrames().size();
        ASSERT_TRUE(c.send(model));
        ASSERT_TRUE(testsupport::waitFor([&] { return unit.sentFrames().size() > before; }));
        const auto frames = unit.sentFrames();
        editor_core::testing::WireReader reader;
        reader.readAll({frames.begin() + static_cast<std::ptrdiff_t>(before), frames.end()});
        const auto sent = reader.onChannel(1);
        ASSERT_EQ(sent.size(), 1u);
        EXPECT_EQ(sent[0].header.cmd, c.command);
        EXPECT_EQ(sent[0].header.type, c.type);
        EXPECT_EQ(sent[0].header.index, c.argument);
        EXPECT_EQ(sent[0].expanded(), c.payload);
    }
}

TEST_F(InterfaceFixture, TheListingsRefreshesPostTheirReads)
{
    model.getSoundLibrary().storeSound(4, 600);
    EXPECT_EQ(jobs.names(), std::vector<std::string>{"UpdateSoundLibrary"});
}

// --- reads ----------------------------------------------------------------------------

Bytes listingEntry(uint8_t status, uint8_t flag, uint16_t position, uint32_t value, const char* name)
{
    Bytes e(24, 0);
    e[0] = status;
    e[1] = flag;
    e[2] = static_cast<uint8_t>(position >> 8);
    e[3] = static_cast<uint8_t>(position);
    for (int i = 0; i < 4; ++i)
        e[4 + static_cast<size_t>(i)] = static_cast<uint8_t>(value >> (24 - 8 * i));
    std::memcpy(e.data() + 8, name, std::min<size_t>(std::strlen(name), 16));
    return e;
}

template <typename Record>
Bytes bytesOf(const Record& record)
{
    Bytes bytes(sizeof(Record));
    std::memcpy(bytes.data(), &record, sizeof(Record));
    return bytes;
}

TEST_F(InterfaceFixture, APoolListingReplacesThePoolWithEmptySlotsKeepingTheirNames)
{
    Bytes listing;
    for (int slot = 0; slot < 128; ++slot)
    {
        const auto e = slot == 1 ? listingEntry(255, 0, 0, 0, "GONE") : listingEntry(4, 1, 0, 0x10, "KICK");
        listing.insert(listing.end(), e.begin(), e.end());
    }
    unit.setRecord(31, 0, listing);
    model.updateSoundPoolListingAsync();
    EXPECT_EQ(runLast(), std::optional<Status>(juce::ThreadPoolJob::jobHasFinished));
    const auto entries = model.getSoundPool().getEntries();
    EXPECT_TRUE(entries[0].occupied);
    EXPECT_TRUE(entries[0].flag);
    EXPECT_EQ(entries[0].name, "KICK");
    EXPECT_EQ(entries[0].tags, 0x10);
    EXPECT_FALSE(entries[1].occupied);
    EXPECT_EQ(entries[1].kind, 255);
    EXPECT_EQ(entries[1].name, "GONE");
}

TEST_F(InterfaceFixture, ABankListingFillsTheEntriesOfItsOwnPositionsAndDropsThoseBeyondTheListing)
{
    Bytes listing;
    for (int i = 0; i < 256; ++i)
    {
        // The last entry names a position the editor does not mirror.
        const auto position = static_cast<uint16_t>(i == 255 ? 3000 : 512 + i);
        const auto e = listingEntry(7, 0, position, 0, ("S" + std::to_string(i)).c_str());
        listing.insert(listing.end(), e.begin(), e.end());
    }
    unit.setRecord(33, 0, listing);
    model.updateSoundLibraryBankListingAsync(0);
    EXPECT_EQ(runLast(), std::optional<Status>(juce::ThreadPoolJob::jobHasFinished));
    const auto entries = model.getSoundLibrary().getEntries();
    ASSERT_EQ(entries.size(), 2048u);
    EXPECT_EQ(entries[512].name, "S0");
    EXPECT_EQ(entries[766].name, "S254");
    EXPECT_EQ(entries[767].name, "") << "its record named position 3000";
    EXPECT_EQ(entries[0].name, "") << "bank 0 was asked, bank 2 answered";
}

TEST_F(InterfaceFixture, TheGlobalSampleBankShowsNoSampleForAnEmptySlot)
{
    Bytes listing(64 * 17, 0);
    listing[0] = 1;
    std::memcpy(listing.data() + 1, "KICK", 4);
    std::memcpy(listing.data() + 17 + 1, "JUNK", 4);
    unit.setRecord(34, 0, listing);
    model.updateGlobalSampleBankListingAsync();
    EXPECT_EQ(runLast(), std::optional<Status>(juce::ThreadPoolJob::jobHasFinished));
    const auto entries = model.getGlobalSampleBank().getEntries();
    ASSERT_EQ(entries.size(), 64u);
    EXPECT_TRUE(entries[0].inUse);
    EXPECT_EQ(entries[0].name, "KICK");
    EXPECT_FALSE(entries[1].inUse);
    EXPECT_EQ(entries[1].name, "NO SAMPLE");
}

TEST_F(InterfaceFixture, APatternSettingsMaskSetsTheTwelvePatternMutes)
{
    unit.setRecord(38, 0, {0x00, 0x05});
    model.updatePatternSettingsSetupAsync();
    EXPECT_EQ(runLast(), std::optional<Status>(juce::ThreadPoolJob::jobHasFinished));
    for (unsigned track = 0; track < 12; ++track)
        EXPECT_EQ(valueOf(model.getKit(), editor_core::getTrackPatternMuteIdentifier(track)),
                  track == 0 || track == 2 ? 256 : 0)
            << track;
}

TEST_F(InterfaceFixture, ASessionIdIsLoggedAndStored)
{
    foundation::testing::LogCapture log;
    unit.setRecord(36, 0, {0x00, 0x01, 0x02, 0x03});
    model.updateTotalRecallSessionIdAsync();
    EXPECT_EQ(runLast(), std::optional<Status>(juce::ThreadPoolJob::jobHasFinished));
    EXPECT_EQ(model.getTotalRecallState().getSessionId(), 0x010203u);
    EXPECT_EQ(log.count("info New total recall session ID received from machine: id=66051"), 1);
}

TEST_F(InterfaceFixture, TheProjectSignalsOnlyForAnImage)
{
    auto waiting = model.updateProjectFromMachineAsync();
    unit.setEmptyRecord(27, 0);
    EXPECT_EQ(runLast(), std::optional<Status>(juce::ThreadPoolJob::jobNeedsRunningAgain));
    EXPECT_FALSE(waiting->wait(0));

    Bytes image(1500);
    for (size_t i = 0; i < image.size(); ++i)
        image[i] = static_cast<uint8_t>(i * 7);
    unit.setRecord(27, 0, image);
    EXPECT_EQ(runLast(), std::optional<Status>(juce::ThreadPoolJob::jobHasFinished));
    EXPECT_TRUE(waiting->wait(0));
    const auto stored = model.getTotalRecallState().getProjectData();
    EXPECT_EQ(Bytes(static_cast<const uint8_t*>(stored.getData()),
                    static_cast<const uint8_t*>(stored.getData()) + stored.getSize()),
              image);
}

TEST_F(InterfaceFixture, AReadThatBreaksLogsTheErrorAndRunsTheFailureAction)
{
    foundation::testing::LogCapture log;
    auto waiting = model.updateProjectFromMachineAsync();
    // Nothing answers it; dropping the pending requests breaks its promise.
    auto posted = jobs.take(0);
    StandaloneJob job;
    auto done = std::async(std::launch::async, [&] { return posted.body(&job); });
    ASSERT_TRUE(testsupport::waitFor([&] { return unit.getWorker().pendingRequestCount() == 1; }));
    unit.getWorker().clearPendingRequests();
    ASSERT_EQ(done.wait_for(std::chrono::seconds(10)), std::future_status::ready);
    EXPECT_EQ(done.get(), juce::ThreadPoolJob::jobHasFinished);
    EXPECT_TRUE(log.has("error Error: "));
    EXPECT_TRUE(log.has("error Project Data Transfer From Machine Has Failed"));
    EXPECT_FALSE(waiting->wait(0));
}

TEST_F(InterfaceFixture, ASoundSetupAppliesItsFieldsAndKeepsANameItCannotShow)
{
    LqAsyncSoundSetupData host{};
    host.track = 4;
    host.tags = 0x00010002;
    const uint8_t name[] = {'B', 'D', 0xE9, 0};
    std::memcpy(host.name, name, sizeof name);
    host.machineType = 3;
    host.flags = 0x02;
    host.transpose = -5;
    // Velocity's first slot: depth -32768 to destination code 60 (none).
    host.modulation.slots[0].depth = 0x8000;
    host.modulation.slots[0].code = 60;
    // Pitch bend's second slot: depth 100 to code 5.
    host.modulation.slots[5].depth = 100;
    host.modulation.slots[5].code = 5;
    LqAsyncSoundSetupData wire{};
    swapByteOrder(host, wire);
    unit.setRecord(6, 4, bytesOf(wire));

    auto& sound = model.getKit().getSound(4);
    juce::String before;
    sound.getStringValue(Sound_Name, before);
    model.updateSoundSetupAsync(4);
    EXPECT_EQ(runLast(), std::optional<Status>(juce::ThreadPoolJob::jobHasFinished));
    juce::String after;
    sound.getStringValue(Sound_Name, after);
    EXPECT_EQ(after, before);
    EXPECT_EQ(valueOf(sound, Sound_MachineType), 3);
    EXPECT_EQ(valueOf(sound, Sound_FilterEnvRestart), 1);
    const auto& sources = Sound::modulationSourceMap();
    EXPECT_EQ(valueOf(sound, sources.at(Sound::kVelocity).destinations[0]), 0);
    EXPECT_EQ(valueOf(sound, sources.at(Sound::kPitchBend).destinations[1]), soundStorageOrder[5] * 256);

    // A short record is refused: the read stays pending.
    const auto whole = bytesOf(wire);
    unit.setRecord(6, 5, Bytes(whole.begin(), whole.begin() + 50));
    model.updateSoundSetupAsync(5);
    EXPECT_EQ(runJob(jobs.count() - 1, std::chrono::milliseconds(1500)), std::nullopt);
    EXPECT_EQ(unit.getWorker().pendingRequestCount(), 1u);
}

TEST_F(InterfaceFixture, ASettingsRecordSetsTheSettingsAndClearsEverySolo)
{
    projectSettingsStorage_v3_t host{};
    host.version = 3;
    host.activeEditTrack = 5;
    host.trackMuteMask = 0x0003;
    projectSettingsStorage_v3_t wire{};
    swapByteOrder(host, wire);
    unit.setRecord(24, 0, bytesOf(wire));
    auto& settings = model.getSettings();
    settings.setValueFromMachine(Settings_TrackSolo2, 256, false);
    foundation::ScopedReportCapture quiet;
    model.updateSettingsAsync();
    EXPECT_EQ(runLast(), std::optional<Status>(juce::ThreadPoolJob::jobHasFinished));
    EXPECT_EQ(valueOf(settings, Settings_ActiveEditTrack), 5);
    for (unsigned track = 0; track < 12; ++track)
    {
        EXPECT_EQ(valueOf(settings, editor_core::getTrackMuteIdentifier(track)), track < 2 ? 256 : 0) << track;
        EXPECT_EQ(valueOf(settings, editor_core::getTrackSoloIdentifier(track)), 0) << track;
    }
}

TEST_F(InterfaceFixture, AKitAndASoundReadAreUpgradedDecodedAndApplied)
{
    foundation::ScopedReportCapture quiet;
    auto kitHost = std::make_unique<kitStorage_v11_t>();
    std::memset(kitHost.get(), 0, sizeof(kitStorage_v11_t));
    kitHost->version = 11;
    std::memcpy(kitHost->name, "GROOVE", 6);
    kitHost->trackLevel[2] = 1234;
    auto kitWire = std::make_unique<kitStorage_v11_t>();
    swapByteOrder(*kitHost, *kitWire);
    unit.setRecord(13, 0, bytesOf(*kitWire));
    model.updateKitAsync();
    EXPECT_EQ(runLast(), std::optional<Status>(juce::ThreadPoolJob::jobHasFinished));
    juce::String kitName;
    EXPECT_TRUE(model.getKit().getStringValue(Kit_Name, kitName));
    EXPECT_EQ(kitName, "GROOVE");
    EXPECT_EQ(valueOf(model.getKit(), getTrackLevelIdentifier(2)), 1234);

    soundStorage_v7_t soundHost{};
    soundHost.version = 7;
    std::memcpy(soundHost.name, "SNARE", 5);
    soundStorage_v7_t soundWire{};
    swapByteOrder(soundHost, soundWire);
    unit.setRecord(4, 7, bytesOf(soundWire));
    model.updateSoundAsync(7);
    EXPECT_EQ(runLast(), std::optional<Status>(juce::ThreadPoolJob::jobHasFinished));
    juce::String soundName;
    EXPECT_TRUE(model.getKit().getSound(7).getStringValue(Sound_Name, soundName));
    EXPECT_EQ(soundName, "SNARE");
}

TEST_F(InterfaceFixture, AKitSetupSetsTheNameAndBothMaskSeries)
{
    KitSetupRecord record;
    std::memcpy(record.name.data(), "BREAKS\0XX", 9);
    for (int i = 0; i < KitSetupRecord::kMasks; ++i)
    {
        record.layerMasks[static_cast<size_t>(i)] = static_cast<uint16_t>(0x100 + i);
        record.chokeMasks[static_cast<size_t>(i)] = static_cast<uint16_t>(0xF000 + i);
    }
    model.applyKitSetup(record);
    juce::String name;
    EXPECT_TRUE(model.getKit().getStringValue(Kit_Name, name));
    EXPECT_EQ(name, "BREAKS");
    EXPECT_EQ(valueOf(model.getKit(), getLayerMaskIdentifier(12)), 0x10C);
    EXPECT_EQ(valueOf(model.getKit(), getChokeMaskIdentifier(0)), 0xF000);
}

TEST_F(InterfaceFixture, TheDataObjectThreadsStartAndStopTogether)
{
    model.startDataObjectThreads();
    EXPECT_TRUE(model.getKit().isThreadRunning());
    EXPECT_TRUE(model.getKit().getSound(11).isThreadRunning());
    EXPECT_TRUE(model.getKit().getFx().isThreadRunning());
    EXPECT_TRUE(model.getSettings().isThreadRunning());
    model.stopDataObjectThreads();
    EXPECT_FALSE(model.getKit().isThreadRunning());
    EXPECT_FALSE(model.getKit().getSound(0).isThreadRunning());
    EXPECT_FALSE(model.getKit().getFx().isThreadRunning());
    EXPECT_FALSE(model.getSettings().isThreadRunning());
}

TEST_F(InterfaceFixture, ARefusedJobIsDroppedAndResetTellsTheHoldersListeners)
{
    struct Counting : editor_core::TotalRecallState::Listener
    {
        int resets = 0;
        void totalRecallStateChanged() override {}
        void totalRecallSessionIdChanged() override {}
        void totalRecallDataChanged() override {}
        void totalRecallReset() override { ++resets; }
    } listener;
    model.getTotalRecallState().addListener(&listener);
    model.reset();
    EXPECT_EQ(listener.resets, 1);
    model.getTotalRecallState().removeListener(&listener);

    jobs.accepting = false;
    model.updateKitAsync(); // no throw, no message
    EXPECT_EQ(jobs.count(), 1u);
}
} // namespace
} // namespace linqora::pembrak::Wembel
