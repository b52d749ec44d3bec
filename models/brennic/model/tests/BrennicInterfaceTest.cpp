// The Brennic's device interface against a scripted unit: the unit's
// notifications as one table (the jobs posted and the requests they send, the
// values set, the host parameter, the log line), the reads of an open, the
// commands as the unit receives them, and what each update job's answer
// changes.

#include "models/brennic/model/BrennicInterface.h"

#include "editor/core/testing/DataObjectValues.h"
#include "editor/core/testing/ScriptedReads.h"
#include "editor/core/testing/UnitLink.h"
#include "editor/core/testing/WireReader.h"
#include "foundation/BigEndian.h"
#include "foundation/ReportPrint.h"
#include "foundation/testing/LogCapture.h"
#include "linqora/testing/WaitFor.h"
#include "models/brennic/model/ModulationKeys.h"
#include "models/brennic/model/data/ParameterIdentifiers.h"
#include "models/brennic/model/data/ParameterTable.h"
#include "models/brennic/model/data/StorageByteOrder.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace linqora::brennic::Brennic
{
namespace
{
using editor_core::testing::CountingHostParameter;
using editor_core::testing::RecordingExecutor;
using editor_core::testing::ScriptedWorker;
using editor_core::testing::WireReader;
using Bytes = std::vector<uint8_t>;
using Status = juce::ThreadPoolJob::JobStatus;
// A read request as the unit receives it: {type, 16-bit index, word 1, word 2}.
using Request = std::vector<uint32_t>;

// Typed as an optional so that it compares directly with the result of a job run, where an empty
// result means that no status came back.
constexpr auto kFinished = std::optional<Status>(juce::ThreadPoolJob::jobHasFinished);

using editor_core::testing::textOf;
using editor_core::testing::valueOf;

// Copies the record's memory as it is, with no change of byte order. Pass a record that
// swapByteOrder has already put in the unit's order, except where the test writes the wire bytes
// itself.
template <typename Record>
Bytes bytesOf(const Record& record)
{
    Bytes bytes(sizeof(Record));
    std::memcpy(bytes.data(), &record, sizeof(Record));
    return bytes;
}

// The row that gives the object this identifier for the track, found from
// the table rather than the object's own declarations.
int rowOf(const editor_core::MachineDataObject& object, const juce::Identifier& id, int track)
{
    // Row 0 is skipped because it is the fallback for invalid numbers, not a real parameter.
    for (int row = 1; row < kParameterTableSize; ++row)
        if (object.getIdentifierForParamId(row, track) == id)
            return row;
    // The test is marked as failed but runs on with row 0, so later mismatches in the same test
    // may only be a result of this one.
    ADD_FAILURE() << "no row for " << id.toString();
    return 0;
}

// The track matters for rows that exist once per track, such as the kit's levels and the mutes.
// With the wrong track the identifier does not match and the search fails.
uint16_t wireOf(const editor_core::MachineDataObject& object, const juce::Identifier& id, int track = 0)
{
    return static_cast<uint16_t>(getParameterDescription(rowOf(object, id, track)).wireNumber);
}

// A value of the row's range that is not its default.
uint16_t otherThanDefault(const editor_core::MachineDataObject& object, const juce::Identifier& id, int track = 0)
{
    // Takes the maximum, or the minimum if the maximum is already the default. Without a value
    // that differs, a notification that did nothing could pass as applied.
    const auto& row = getParameterDescription(rowOf(object, id, track));
    return static_cast<uint16_t>(row.maximum != row.defaultValue ? row.maximum : row.minimum);
}

// The scripted unit and the job recorder come from the ScriptedReads base, which is built before
// the model and destroyed after it, so the model's references to them hold for its whole life.
class BrennicInterfaceTest : public ::testing::Test, protected editor_core::testing::ScriptedReads
{
protected:
    void notify(uint8_t type, uint16_t index, uint16_t parameter, uint16_t value)
    {
        ScriptedReads::notify(model, type, index, parameter, value);
    }

    // Holds everything since the test began, not just the latest command, so a caller has to
    // compare counts before and after.
    std::vector<WireReader::Transaction> sent() const { return sentSince(0); }

    BrennicInterface model{unit.getWorker(), jobs};
};

// --- notifications -----------------------------------------------------------

using NotificationCase = editor_core::testing::ScriptedReads::NotificationRow<BrennicInterface>;

// A row reads: label, the notification's type, index, parameter and value, the jobs posted, the
// request they send, how to read the changed value, the value expected, whether the host parameter
// is told, and the log line. The rows share one model and run in order: the row with wire number
// 361 expects the value that the row before it set.
TEST_F(BrennicInterfaceTest, NotificationsPostTheirJobsOrSetTheirValues)
{
    auto& kit = model.getKit();
    auto& lastSound = kit.getSound(3);
    // Taken from the table rather than named, so the test follows the table's first sound word.
    // The null check matters because every lookup below starts from this identifier.
    const auto soundId = getLogicalSoundWord(0).identifier;
    ASSERT_FALSE(soundId.isNull());
    const uint16_t soundWire = wireOf(lastSound, soundId), soundValue = otherThanDefault(lastSound, soundId);
    // In the kit's per-track rows index 4 is the FX track, and in the settings' mute row index 5
    // is the CV track.
    const uint16_t levelWire = wireOf(kit, Kit_TrackLevelFx, 4);
    const uint16_t muteWire = wireOf(model.getSettings(), Settings_TrackMuteCv, 5);
    const uint16_t editTrackWire = wireOf(model.getSettings(), Settings_ActiveEditTrack);

    // One counter serves three values. The active edit track is left without it, so its row
    // expects no host call although its value changes.
    CountingHostParameter host;
    lastSound.setHostParameter(soundId, &host);
    kit.setHostParameter(Kit_TrackLevelFx, &host);
    model.getSettings().setHostParameter(Settings_TrackMuteCv, &host);

    // clang-format off
    const std::vector<NotificationCase> rows = {
        {"sound", 4, 2, 0, 0, {"UpdateSound"}, {4, 2, 2, 0}, {}, 0, false, nullptr},
        {"sound parameter, track 9 is the last sound", 5, 9, soundWire, soundValue, {}, {}, [&](auto& m) { return valueOf(m.getKit().getSound(3), soundId); }, soundValue, true, nullptr},
        {"sound parameter of a wire number beyond the table", 5, 3, 361, 1, {}, {}, [&](auto& m) { return valueOf(m.getKit().getSound(3), soundId); }, soundValue, false, nullptr},
        {"sound setup", 6, 1, 0, 0, {"UpdateSoundSetup"}, {6, 1, 1, 0}, {}, 0, false, nullptr},
        {"FX setup (7)", 7, 0, 0, 0, {"UpdateFxSetup"}, {9, 4, 4, 0}, {}, 0, false, nullptr},
        {"FX setup (9)", 9, 0, 0, 0, {"UpdateFxSetup"}, {9, 4, 4, 0}, {}, 0, false, nullptr},
        {"CV setup (10)", 10, 0, 0, 0, {"UpdateCvSetup"}, {12, 5, 5, 0}, {}, 0, false, nullptr},
        {"CV setup (12)", 12, 0, 0, 0, {"UpdateCvSetup"}, {12, 5, 5, 0}, {}, 0, false, nullptr},
        {"kit", 13, 0, 0, 0, {"UpdateKit"}, {13, 0, 0, 0}, {}, 0, false, nullptr},
        {"kit level row, index 4 is the FX track's", 14, 4, levelWire, 77, {}, {}, [](auto& m) { return valueOf(m.getKit(), Kit_TrackLevelFx); }, 77, true, nullptr},
        {"kit setup", 15, 0, 0, 0, {"UpdateKitSetup"}, {15, 0, 0, 0}, {}, 0, false, nullptr},
        {"performance slot of word 2", 16, 0, 0, 7, {"UpdatePerfSetup"}, {16, 7, 0, 0}, {}, 0, false, nullptr},
        {"globals", 21, 0, 0, 0, {"UpdateGlobals"}, {21, 0, 0, 0}, {}, 0, false, nullptr},
        {"settings", 24, 0, 0, 0, {"UpdateSettings"}, {24, 0, 0, 0}, {}, 0, false, nullptr},
        {"settings mute row, index 5 is the CV track's", 25, 5, muteWire, 256, {}, {}, [](auto& m) { return valueOf(m.getSettings(), Settings_TrackMuteCv); }, 256, true, nullptr},
        {"active edit track: the CV track's 5", 25, 0, editTrackWire, 5, {}, {}, [](auto& m) { return valueOf(m.getSettings(), Settings_ActiveEditTrack); }, 5, false, nullptr},
        {"pool", 36, 0, 0, 0, {"UpdateSoundPool"}, {36, 0, 0, 0}, {}, 0, false, nullptr},
        {"library position 300", 38, 0, 0, 300, {"UpdateSoundLibrary"}, {38, 1, 0, 0}, {}, 0, false, nullptr},
        {"library position 65535", 38, 0, 0, 65535, {"UpdateSoundLibrary"}, {38, 15, 0, 0}, {}, 0, false, nullptr},
        {"total recall state, low byte", 39, 0, 0, 0x0105, {}, {}, [](auto& m) { return int(m.getTotalRecallState().getState()); }, 5, false, nullptr},
        {"session id", 40, 0, 0, 0, {"UpdateTotalRecallSessionId"}, {40, 0, 0, 0}, {}, 0, false, nullptr},
        {"kit names", 41, 0, 0, 0, {"UpdateKitNameListing"}, {41, 0, 0, 0}, {}, 0, false, nullptr},
        {"active kit 3", 42, 0, 0, 3, {}, {}, [](auto& m) { return m.getActiveKitIndex(); }, 3, false, nullptr},
        {"active kit 0xFFFF is no negative kit", 42, 0, 0, 0xFFFF, {}, {}, [](auto& m) { return m.getActiveKitIndex(); }, 65535, false, nullptr},
        {"type 17", 17, 0, 0, 0, {}, {}, {}, 0, false, "error Unhandled machine notification: 17"},
        {"type 37", 37, 0, 0, 0, {}, {}, {}, 0, false, "error Unhandled machine notification: 37"},
        {"type 43", 43, 0, 0, 0, {}, {}, {}, 0, false, "error Unhandled machine notification: 43"},
    };
    // clang-format on
    expectNotificationRows(model, rows, host, 17);
}

// The names are checked as well as the requests, since the request alone would not tell which job
// sent it.
TEST_F(BrennicInterfaceTest, AnOpenPostsTwentyTwoReadsInOrder)
{
    model.postOpenUpdates();
    std::vector<std::string> names{"UpdateKit",      "UpdateKitNameListing", "UpdateActiveKitIndex",
                                   "UpdateSettings", "UpdateGlobals",        "UpdateSoundPool"};
    std::vector<Request> requests{{13, 0, 0, 0}, {41, 0, 0, 0}, {42, 0, 0, 0},
                                  {24, 0, 0, 0}, {21, 0, 0, 0}, {36, 0, 0, 0}};
    // The bank number travels in the index field. Sixteen banks of 256 entries cover positions 0
    // to 4095.
    for (uint32_t bank = 0; bank < 16; ++bank)
    {
        names.push_back("UpdateSoundLibrary");
        requests.push_back({38, bank, 0, 0});
    }
    expectPostedReads(names, requests);
}

// --- commands ----------------------------------------------------------------

TEST_F(BrennicInterfaceTest, PoolAndLibraryCommandsGoOutAsTheUnitReadsThem)
{
    // Argument order is the trap here. A save sends the track first and a load sends the position
    // first, so poolSaveTrackSound(2, 17) gives {2, 17} but poolLoadSoundToTrack(2, 17) gives {17,
    // 2}. The area is 35 for the pool and 37 for the library, and a copy names the area it copies
    // from.
    struct Row
    {
        const char* what;
        std::function<bool(editor_core::SoundStorageCommands&)> send;
        uint8_t command;
        uint8_t area;
        // A delete has no payload. Its position goes in the header's argument instead.
        std::optional<std::array<uint32_t, 2>> words; // none: header only
        uint16_t argument;
    };
    // clang-format off
    const Row rows[] = {
        {"pool save: track, position", [](auto& s) { return s.poolSaveTrackSound(2, 17); }, 68, 35, {{2, 17}}, 0},
        {"pool load: position, track", [](auto& s) { return s.poolLoadSoundToTrack(2, 17); }, 67, 35, {{17, 2}}, 0},
        {"pool delete", [](auto& s) { return s.poolDeleteSound(127); }, 66, 35, std::nullopt, 127},
        {"library save", [](auto& s) { return s.librarySaveTrackSound(3, 4000); }, 68, 37, {{3, 4000}}, 0},
        {"library load", [](auto& s) { return s.libraryLoadSoundToTrack(1, 4095); }, 67, 37, {{4095, 1}}, 0},
        {"pool to library", [](auto& s) { return s.copyPoolSoundToLibrary(5, 300); }, 69, 35, {{5, 300}}, 0},
        {"library to pool", [](auto& s) { return s.copyLibrarySoundToPool(300, 5); }, 69, 37, {{300, 5}}, 0},
        {"library delete 4095", [](auto& s) { return s.libraryDeleteSound(4095); }, 66, 37, std::nullopt, 0x0FFF},
    };
    // clang-format on
    for (const auto& row : rows)
    {
        SCOPED_TRACE(row.what);
        // Taken before the send, because the list still holds the commands of earlier rows.
        const size_t before = sent().size();
        ASSERT_TRUE(row.send(model.getSoundStorage()));
        std::vector<WireReader::Transaction> all;
        // The command reaches the unit some time after the call returns, so the test polls. The
        // count must grow by exactly one; a command sent twice could leave the wait unsatisfied.
        ASSERT_TRUE(testsupport::waitFor([&] {
            all = sent();
            return all.size() == before + 1;
        }));
        const auto& t = all.back();
        EXPECT_EQ(t.header.cmd, row.command);
        EXPECT_EQ(t.header.type, row.area);
        EXPECT_EQ(t.header.index, row.argument);
        const auto payload = t.expanded();
        if (row.words)
        {
            // The length has to be asserted first, as the two reads below touch bytes 0 to 7
            // without a check of their own.
            ASSERT_EQ(payload.size(), 8u);
            EXPECT_EQ(foundation::readBigEndian32(payload.data()), (*row.words)[0]);
            EXPECT_EQ(foundation::readBigEndian32(payload.data() + 4), (*row.words)[1]);
        }
        else
            EXPECT_TRUE(payload.empty());
    }
}

TEST_F(BrennicInterfaceTest, TheTotalRecallCommandIsItsOperationAndABigEndianValue)
{
    // Four different bytes in the value, so a swapped order would show.
    model.sendTotalRecallCommand(7, 0x01020304);
    std::vector<WireReader::Transaction> all;
    ASSERT_TRUE(testsupport::waitFor([&] {
        all = sent();
        return ! all.empty();
    }));
    EXPECT_EQ(all.back().header.cmd, 0x50);
    EXPECT_EQ(all.back().header.type, 0);
    // One byte for the operation, then the value with its high byte first: five bytes, with no
    // padding between them.
    EXPECT_EQ(all.back().expanded(), (Bytes{7, 1, 2, 3, 4}));
}

// --- update jobs -------------------------------------------------------------

TEST_F(BrennicInterfaceTest, AVersionSixKitArrivesUpgradedAndTheKitTakesIt)
{
    // Collects the log output so that its text can be searched below for the upgrade message.
    foundation::ScopedReportCapture quiet;
    auto host = std::make_unique<kitStorage_v6_t>();
    // Every field the test does not name is zero, so a value found in the kit later comes from the
    // lines below or from the upgrade.
    std::memset(host.get(), 0, sizeof(kitStorage_v6_t));
    host->version = 6;
    std::memcpy(host->name, "GROOVE", 6);
    host->trackLevel[4] = 99;
    for (auto& sound : host->sound)
    {
        // Each sound inside the kit carries its own magic, version and end marker, so all of them
        // have to be filled in, not just the kit's header.
        sound.magic = kSoundMagic;
        sound.version = 5;
        sound.endMarker = kSoundEndMarker;
    }
    // The nested FX and CV records have versions of their own, independent of the kit's 6. Both
    // are one behind the v4 and v5 records that the setup test uses.
    host->fx.version = 3;
    host->cv.version = 4;
    auto wire = std::make_unique<kitStorage_v6_t>();
    // The record is filled in host order and swapped into a second one, which keeps the readable
    // copy apart from the bytes that are sent.
    swapByteOrder(*host, *wire);

    model.updateKitAsync();
    // Runs the posted job, checks that it asked for {13, 0, 0, 0} and hands it these bytes as the
    // unit's answer.
    EXPECT_EQ(answerLast({13, 0, 0, 0}, bytesOf(*wire)), kFinished);
    EXPECT_EQ(quiet.text().find("Not fully upgraded"), std::string::npos);
    EXPECT_EQ(textOf(model.getKit(), Kit_Name), "GROOVE");
    EXPECT_EQ(valueOf(model.getKit(), Kit_TrackLevelFx), 99);

    // A kit of a version no step knows stops short of the current one: the
    // kit keeps what it had.
    auto unknown = std::make_unique<kitStorage_v11_t>();
    std::memset(unknown.get(), 0, sizeof(kitStorage_v11_t));
    // Written straight in the unit's byte order, so this record needs no swap. 12 is one above the
    // version of the record type it is put in.
    foundation::writeBigEndian32(reinterpret_cast<uint8_t*>(&unknown->version), 12);
    std::memcpy(unknown->name, "OTHER", 5);
    model.updateKitAsync();
    // The job still counts as finished. A refused kit shows only in the log and in the unchanged
    // name.
    EXPECT_EQ(answerLast({13, 0, 0, 0}, bytesOf(*unknown)), kFinished);
    EXPECT_NE(quiet.text().find("Not fully upgraded"), std::string::npos) << quiet.text();
    EXPECT_EQ(textOf(model.getKit(), Kit_Name), "GROOVE");
}

TEST_F(BrennicInterfaceTest, ASoundSetupGoesToTheTrackItsRecordNames)
{
    LqAsyncSoundSetupData host{};
    // Differs on purpose from the track 2 requested below, so the test can tell which of the two
    // decides.
    host.track = 1;
    host.tags = 0x00010002;
    std::memcpy(host.name, "BASS", 4);
    host.portamentoMode = 1;
    // The expected values come from this entry: depth -32768 + 32768 = 0 and destination 5 * 256 =
    // 1280.
    host.modulation.velocity.entries[0] = {-32768, 0, 5};
    LqAsyncSoundSetupData wire{};
    swapByteOrder(host, wire);

    const auto& keys = soundModulationKeys();
    model.updateSoundSetupAsync(2);
    EXPECT_EQ(answerLast({6, 2, 2, 0}, bytesOf(wire)), kFinished);
    const auto& sound = model.getKit().getSound(1);
    EXPECT_EQ(textOf(sound, Sound_Name), "BASS");
    EXPECT_EQ(valueOf(sound, Sound_Tags), 0x00010002);
    EXPECT_EQ(valueOf(sound, Sound_PortamentoMode), 1);
    EXPECT_EQ(valueOf(sound, *keys.of(ModulationSource::velocity).depth[0]), 0);
    EXPECT_EQ(valueOf(sound, *keys.of(ModulationSource::velocity).destination[0]), 1280);
    // The track that was asked for must be left alone.
    EXPECT_NE(textOf(model.getKit().getSound(2), Sound_Name), "BASS");

    // A track field of 4 or more: nothing changes.
    host.track = 4;
    std::memcpy(host.name, "LEAD", 4);
    swapByteOrder(host, wire);
    model.updateSoundSetupAsync(3);
    EXPECT_EQ(answerLast({6, 3, 3, 0}, bytesOf(wire)), kFinished);
    // All four are checked, so a record forced onto the nearest valid track would be caught too.
    for (int track = 0; track < 4; ++track)
        EXPECT_NE(textOf(model.getKit().getSound(track), Sound_Name), "LEAD");
}

TEST_F(BrennicInterfaceTest, ABankListingLandsAtThePositionsItCarries)
{
    // 256 entries of 24 bytes. Within an entry the 16-bit position starts at byte 2 and the name
    // at byte 8.
    Bytes listing(6144, 0);
    for (size_t e = 0; e < 256; ++e)
    {
        auto* entry = listing.data() + 24 * e;
        entry[0] = static_cast<uint8_t>(e);
        // Positions 300 to 555 do not begin on a bank boundary and reach from bank 1 into bank 2,
        // so they cannot be confused with any single bank's range.
        foundation::writeBigEndian16(entry + 2, static_cast<uint16_t>(300 + e));
        std::memcpy(entry + 8, "PAD", 3);
    }
    model.updateSoundLibraryBankListingAsync(9);
    EXPECT_EQ(answerLast({38, 9, 0, 0}, listing), kFinished);
    const auto& library = model.getSoundLibrary();
    EXPECT_EQ(library.getEntry(300).name, "PAD");
    EXPECT_EQ(library.getEntry(555).name, "PAD");
    EXPECT_NE(library.getEntry(299).name, "PAD");
    // Position 2304 is where bank 9 begins. It stays as it was, because the entries decide where
    // they land and not the bank that was requested.
    EXPECT_NE(library.getEntry(9 * 256).name, "PAD");
}

TEST_F(BrennicInterfaceTest, KitNamesAreRebuiltWholeAndTheActiveKitAndSessionIdApply)
{
    // 128 names of 16 bytes each. The first fills its field and has no terminating zero, so a
    // reader that looked for one would run on into "ABC".
    Bytes names(2048, 0);
    std::memcpy(names.data(), "SIXTEEN LETTERS!", 16);
    std::memcpy(names.data() + 16, "ABC", 3);
    model.updateKitNameListingAsync();
    EXPECT_EQ(answerLast({41, 0, 0, 0}, names), kFinished);
    const auto kitNames = model.getKitNames();
    ASSERT_EQ(kitNames.size(), 128);
    EXPECT_EQ(kitNames[0], "SIXTEEN LETTERS!");
    EXPECT_EQ(kitNames[1], "ABC");

    model.updateActiveKitIndexAsync();
    // The answer is one signed byte, so 0xFB is -5. The notification carries the same index as an
    // unsigned 16-bit word, where 0xFFFF stays 65535.
    EXPECT_EQ(answerLast({42, 0, 0, 0}, Bytes{0xFB}), kFinished);
    EXPECT_EQ(model.getActiveKitIndex(), -5);

    model.updateTotalRecallSessionIdAsync();
    // The four bytes arrive with the high byte first.
    EXPECT_EQ(answerLast({40, 0, 0, 0}, Bytes{0x12, 0x34, 0x56, 0x78}), kFinished);
    EXPECT_EQ(model.getTotalRecallState().getSessionId(), 0x12345678u);
}

TEST_F(BrennicInterfaceTest, FxAndCvSetupsApplyOnlyTheirModulationSlots)
{
    foundation::ScopedReportCapture quiet;
    fxSetupStorage_v4_t fxHost{};
    fxHost.version = kCurrentFxVersion;
    // The first slot of the first source and the last slot of aftertouch are filled, so an offset
    // error at either end of the block would show. Depth 100 becomes 32868 and destination 7
    // becomes 7 * 256 = 1792.
    fxHost.modulation.velocity.entries[0] = {-32768, 0, 5};
    fxHost.modulation.aftertouch[4] = {100, 0, 7};
    cvSetupStorage_v5_t cvHost{};
    cvHost.version = kCurrentCvVersion;
    cvHost.modulation.velocity.entries[0] = {-32768, 0, 5};
    cvHost.modulation.aftertouch[4] = {100, 0, 7};
    fxSetupStorage_v4_t fxWire{};
    swapByteOrder(fxHost, fxWire);
    cvSetupStorage_v5_t cvWire{};
    swapByteOrder(cvHost, cvWire);

    // The object and the keys are held by reference, so each row reads the live model after its
    // job has run.
    struct Row
    {
        const char* what;
        editor_core::MachineDataObject& object;
        const ModulationKeys& keys;
        std::function<void()> post;
        Request request;
        Bytes answer;
    };
    const Row rows[] = {
        {"FX", model.getKit().getFx(), fxModulationKeys(), [&] { model.updateFxSetupAsync(); }, {9, 4, 4, 0},
         bytesOf(fxWire)},
        {"CV", model.getKit().getCv(), cvModulationKeys(), [&] { model.updateCvSetupAsync(); }, {12, 5, 5, 0},
         bytesOf(cvWire)},
    };
    for (const auto& row : rows)
    {
        SCOPED_TRACE(row.what);
        // Every value but the slots', before and after.
        const auto slotKey = [&](const juce::Identifier& id) {
            // A slot is a depth and a destination identifier. Both count as slot values here;
            // everything else goes into the list that must not change.
            for (const auto& source : row.keys.sources)
                for (size_t slot = 0; slot < source.depth.size(); ++slot)
                    if (id == *source.depth[slot] || id == *source.destination[slot])
                        return true;
            return false;
        };
        std::vector<std::pair<juce::Identifier, int>> others;
        // One row can give several identifiers, one for each track, so all of them are collected.
        for (int r = 1; r < kParameterTableSize; ++r)
            for (const auto& id : row.object.getIdsForNumber(r))
                if (! slotKey(id))
                    others.emplace_back(id, valueOf(row.object, id));
        // With an empty list the comparison at the end would pass without checking anything.
        ASSERT_FALSE(others.empty());

        // The snapshot above has to be complete before this, or it would already hold the applied
        // values.
        row.post();
        EXPECT_EQ(answerLast(row.request, row.answer), kFinished);
        EXPECT_EQ(valueOf(row.object, *row.keys.of(ModulationSource::velocity).depth[0]), 0);
        EXPECT_EQ(valueOf(row.object, *row.keys.of(ModulationSource::velocity).destination[0]), 1280);
        EXPECT_EQ(valueOf(row.object, *row.keys.of(ModulationSource::aftertouch).depth[4]), 32868);
        EXPECT_EQ(valueOf(row.object, *row.keys.of(ModulationSource::aftertouch).destination[4]), 1792);
        // The record's other fields are mostly zero, so a reader that applied them as well would
        // move values whose default is not zero.
        for (const auto& [id, before] : others)
            EXPECT_EQ(valueOf(row.object, id), before) << id.toString();
    }
}

TEST_F(BrennicInterfaceTest, AKitSetupSetsTheNameAndTheSevenKitValues)
{
    LqAsyncKitSetupData record{};
    std::memcpy(record.name, "SIXTEEN LETTERS!", 16);
    // Signed bytes in the order in which the unit sends them; the identifiers below must be listed
    // in the same order.
    const int8_t values[7] = {1, 1, 1, 20, 30, 5, 6};
    std::memcpy(record.values, values, 7);
    LqAsyncKitSetupData wire{};
    swapByteOrder(record, wire);
    model.updateKitSetupAsync();
    EXPECT_EQ(answerLast({15, 0, 0, 0}, bytesOf(wire)), kFinished);
    auto& kit = model.getKit();
    // Sixteen letters fill the name field completely, so the name must be read by its length and
    // not up to a zero.
    EXPECT_EQ(textOf(kit, Kit_Name), "SIXTEEN LETTERS!");
    const juce::Identifier* ids[] = {&Kit_PolyGroup,          &Kit_PolyMode,           &Kit_PolyUseTrackSounds,
                                     &Kit_PolyUnisonDetune,   &Kit_PolyUnisonPanSpread, &Kit_VoiceMuteFromMainMask,
                                     &Kit_VoiceMuteFromFxMask};
    for (size_t i = 0; i < 7; ++i)
        EXPECT_EQ(valueOf(kit, *ids[i]), values[i]) << ids[i]->toString();
}

TEST_F(BrennicInterfaceTest, APoolListingFillsThePool)
{
    // 128 entries of 24 bytes, with the name at byte 8 as in a bank listing.
    Bytes listing(3072, 0);
    for (size_t e = 0; e < 128; ++e)
        listing[24 * e] = 0xFF;
    // Only entry 17 differs from the rest. Its bytes 2 and 3 are zero, so it is its place in the
    // listing that puts it at 17, unlike a bank listing, which carries positions.
    listing[24 * 17] = 3;
    std::memcpy(listing.data() + 24 * 17 + 8, "KICK", 4);
    model.updateSoundPoolListingAsync();
    EXPECT_EQ(answerLast({36, 0, 0, 0}, listing), kFinished);
    const auto entries = model.getSoundPool().getEntries();
    ASSERT_EQ(entries.size(), 128u);
    EXPECT_EQ(entries[17].name, "KICK");
    EXPECT_NE(entries[16].name, "KICK");
}

// The kinds whose record goes whole to one object, each through its reader.
TEST_F(BrennicInterfaceTest, SoundPerformanceSettingsGlobalsAndProjectAnswersApply)
{
    foundation::ScopedReportCapture quiet;
    soundStorage_v5_t sound{};
    // The markers and the current version are set so that the record is taken as it is, with no
    // upgrade step in between.
    sound.magic = kSoundMagic;
    sound.version = kCurrentSoundVersion;
    sound.endMarker = kSoundEndMarker;
    std::memcpy(sound.name, "SNARE", 5);
    soundStorage_v5_t soundWire{};
    swapByteOrder(sound, soundWire);

    // Unlike the other records here, this one is sent without a version being set.
    perfParamStorage_v0_t performance{};
    std::memcpy(performance.name, "SWEEP", 5);
    perfParamStorage_v0_t performanceWire{};
    swapByteOrder(performance, performanceWire);

    projectSettingsStorage_v5_t settings{};
    settings.version = kCurrentSettingsVersion;
    settings.tempo = 1200;
    settings.activeEditTrack = 3;
    projectSettingsStorage_v5_t settingsWire{};
    swapByteOrder(settings, settingsWire);

    auto globals = std::make_unique<projectGlobalsStorage_v11_t>();
    std::memset(globals.get(), 0, sizeof(projectGlobalsStorage_v11_t));
    globals->version = kCurrentGlobalsVersion;
    globals->clickVolume = 100;
    auto globalsWire = std::make_unique<projectGlobalsStorage_v11_t>();
    swapByteOrder(*globals, *globalsWire);

    // Each row pairs a post with the check of its result. The captures are by reference, so the
    // check sees the model as the job left it.
    struct Row
    {
        const char* what;
        std::function<void()> post;
        Request request;
        Bytes answer;
        std::function<void()> expectApplied;
    };
    // Declared outside the rows because one lambda stores the event and another tests it later.
    std::shared_ptr<juce::WaitableEvent> projectArrived;
    const Row rows[] = {
        {"sound of track 2", [&] { model.updateSoundAsync(2); }, {4, 2, 2, 0}, bytesOf(soundWire),
         [&] { EXPECT_EQ(textOf(model.getKit().getSound(2), Sound_Name), "SNARE"); }},
        {"performance slot 6", [&] { model.updatePerfSetupAsync(6); }, {16, 6, 0, 0}, bytesOf(performanceWire),
         [&] { EXPECT_EQ(textOf(model.getKit(), getKitPerformanceNameIdentifier(6)), "SWEEP"); }},
        {"settings", [&] { model.updateSettingsAsync(); }, {24, 0, 0, 0}, bytesOf(settingsWire),
         [&] { EXPECT_EQ(valueOf(model.getSettings(), Settings_ActiveEditTrack), 3); }},
        {"globals", [&] { model.updateGlobalsAsync(); }, {21, 0, 0, 0}, bytesOf(*globalsWire),
         [&] { EXPECT_EQ(valueOf(model.getGlobals(), Click_Volume), 100); }},
        {"project image", [&] { projectArrived = model.updateProjectFromMachineAsync(); }, {27, 0, 0, 0},
         Bytes{1, 2, 3, 4, 5}, [&] {
             // A failed assertion here leaves only the lambda, which is enough to keep the next
             // line from using a null event.
             ASSERT_NE(projectArrived, nullptr);
             // A wait of zero only looks at the event, so it must have been signalled by the time
             // the job finished.
             EXPECT_TRUE(projectArrived->wait(0));
             const auto image = model.getTotalRecallState().getProjectData();
             // The project image is kept byte for byte. Unlike the records above it goes through
             // no change of byte order.
             EXPECT_EQ(Bytes(static_cast<const uint8_t*>(image.getData()),
                             static_cast<const uint8_t*>(image.getData()) + image.getSize()),
                       (Bytes{1, 2, 3, 4, 5}));
         }},
    };
    for (const auto& row : rows)
    {
        SCOPED_TRACE(row.what);
        row.post();
        EXPECT_EQ(answerLast(row.request, row.answer), kFinished);
        row.expectApplied();
    }
}

TEST_F(BrennicInterfaceTest, AStopEndsAWaitingJobWithinOneSlice)
{
    // No answer: the job waits in one-second slices until it is asked to stop.
    model.updateKitAsync();
    // The limit of 1500 ms is longer than one slice, so the job gets the chance to notice the stop
    // when its first wait ends. No status comes back, in contrast to kFinished.
    EXPECT_EQ(jobs.runJob(0, std::chrono::milliseconds(1500)), std::nullopt);
    // The name a new kit starts with: a read that was stopped must not have applied anything.
    EXPECT_EQ(textOf(model.getKit(), Kit_Name), "NEW KIT");
}
} // namespace
} // namespace linqora::brennic::Brennic
