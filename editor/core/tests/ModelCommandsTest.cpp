// The commands a model's device interface sends through the editor core:
// the sound pool's and library's (SoundStorageCommands) under the storage
// areas the model gives, and the total recall session command and project.

#include "editor/core/SoundStorageCommands.h"
#include "editor/core/TotalRecallDevice.h"
#include "editor/core/testing/FakeAsyncInterface.h"
#include "editor/core/testing/WireReader.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace linqora::editor_core::testing
{
namespace
{
using Bytes = std::vector<uint8_t>;

// The tests look only at what is written to the wire, so arriving data needs no handling.
struct NoListener : AsyncIoProcessor::Listener
{
    void asyncDataAvailable() override {}
};

// The interface's end of the unit's link; its thread is never started, so
// every write reaches the wire at once.
struct Link
{
    // The transactions on channel 1 since the last call.
    std::vector<WireReader::Transaction> sent()
    {
        // A fresh reader takes in all the frames held by the wire, which is then emptied. Reading
        // has to come before the clear, and a second call without a write in between returns an
        // empty list.
        WireReader reader;
        reader.readAll(wire.frames());
        wire.clear();
        return reader.onChannel(1);
    }

    // The io is built from the wire and the listener, so both stay declared above it: members are
    // constructed in this order and destroyed in reverse.
    FakeAsyncInterface wire;
    NoListener listener;
    AsyncIoProcessor io{wire, listener, {[](int) {}}};
};

// The object types a model gives its two storages. They end up in the type field of the
// transaction header.
struct Areas
{
    uint8_t pool;
    uint8_t library;
};

struct CommandCase
{
    const char* what;
    std::function<bool(SoundStorageCommands&)> send;
    // 68 saves a track's sound, 67 loads one to a track, 66 deletes and 69 copies between pool and
    // library.
    int command;
    // For a copy the source decides: pool to library goes under the pool's area, library to pool
    // under the library's.
    bool libraryArea; // else the pool's
    // Only a delete puts its sound number here; the other commands leave the index 0 and carry
    // both numbers in the payload.
    int argument;
    // Two 32-bit big-endian numbers, source before destination. Saving track 3 to sound 17 gives 3
    // then 17, while loading with the same arguments gives 17 then 3. Sound 513 is 2 * 256 + 1,
    // hence the bytes 0, 0, 2, 1.
    Bytes payload;
};

TEST(SoundStorageCommands, EachCommandNamesItsSourceFirstUnderTheModelsAreaOfItsFirstIndex)
{
    const CommandCase cases[] = {
        {"pool save", [](auto& c) { return c.poolSaveTrackSound(3, 17); }, 68, false, 0, {0, 0, 0, 3, 0, 0, 0, 17}},
        {"pool load", [](auto& c) { return c.poolLoadSoundToTrack(3, 17); }, 67, false, 0, {0, 0, 0, 17, 0, 0, 0, 3}},
        {"pool delete", [](auto& c) { return c.poolDeleteSound(300); }, 66, false, 300, {}},
        {"library save", [](auto& c) { return c.librarySaveTrackSound(2, 513); }, 68, true, 0,
         {0, 0, 0, 2, 0, 0, 2, 1}},
        {"library load", [](auto& c) { return c.libraryLoadSoundToTrack(2, 513); }, 67, true, 0,
         {0, 0, 2, 1, 0, 0, 0, 2}},
        {"pool to library", [](auto& c) { return c.copyPoolSoundToLibrary(5, 700); }, 69, false, 0,
         {0, 0, 0, 5, 0, 0, 2, 0xBC}},
        {"library to pool", [](auto& c) { return c.copyLibrarySoundToPool(700, 5); }, 69, true, 0,
         {0, 0, 2, 0xBC, 0, 0, 0, 5}},
        {"library delete", [](auto& c) { return c.libraryDeleteSound(4095); }, 66, true, 4095, {}},
    };
    // Two pairs of areas show that the type follows the constructor's arguments and is not fixed
    // in the commands.
    for (const Areas areas : {Areas{30, 32}, Areas{35, 37}})
    {
        Link link;
        SoundStorageCommands commands(link.io, areas.pool, areas.library, {});
        for (const auto& c : cases)
        {
            SCOPED_TRACE(std::string(c.what) + " in areas " + std::to_string(areas.pool) + "/" +
                         std::to_string(areas.library));
            ASSERT_TRUE(c.send(commands));
            const auto sent = link.sent();
            // One call makes exactly one transaction; the assertion also guards the sent[0] reads
            // below.
            ASSERT_EQ(sent.size(), 1u);
            EXPECT_EQ(sent[0].header.cmd, c.command);
            EXPECT_EQ(sent[0].header.type, c.libraryArea ? areas.library : areas.pool);
            EXPECT_EQ(sent[0].header.index, c.argument);
            EXPECT_EQ(sent[0].expanded(), c.payload);
        }
    }
}

TEST(SoundStorageCommands, TheFacesSendTheSameCommandsAndAskTheModelForNewListings)
{
    Link link;
    std::vector<std::string> refreshes;
    // The two hooks stand in for the model and only note which listing was asked for.
    SoundStorageCommands commands(link.io, 35, 37,
                                  {[&] { refreshes.push_back("pool"); },
                                   [&](int bank) { refreshes.push_back("bank " + std::to_string(bank)); }});
    MachineSoundPoolIfc& pool = commands.poolFace();
    MachineSoundLibraryIfc& library = commands.libraryFace();
    pool.saveTrackSound(3, 17);
    pool.loadSoundToTrack(3, 17);
    pool.deleteSound(9);
    // Storing and saving in the library come out as the same command 68, just as removing and
    // deleting below both come out as 66.
    library.storeLibrarySound(2, 513);
    library.saveTrackSound(2, 513);
    library.loadSoundToTrack(2, 513);
    library.copyPoolSoundToLibrary(5, 700);
    library.copyLibrarySoundToPool(700, 5);
    library.removeLibrarySound(300);
    library.deleteSound(301);
    std::vector<std::vector<int>> seen;
    for (const auto& t : link.sent())
    {
        const auto payload = t.expanded();
        // The payload is reduced to its size: 8 bytes for a pair of numbers, 0 for a delete.
        seen.push_back({t.header.cmd, t.header.type, t.header.index, static_cast<int>(payload.size())});
    }
    const std::vector<std::vector<int>> expected{
        {68, 35, 0, 8}, {67, 35, 0, 8}, {66, 35, 9, 0},   {68, 37, 0, 8},   {68, 37, 0, 8},
        {67, 37, 0, 8}, {69, 35, 0, 8}, {69, 37, 0, 8}, {66, 37, 300, 0}, {66, 37, 301, 0},
    };
    EXPECT_EQ(seen, expected);

    // Has to be checked before the refresh calls below, which do fill the list.
    EXPECT_TRUE(refreshes.empty()) << "no command reads a listing by itself";
    pool.refreshListing();
    library.refreshBank(15);
    EXPECT_EQ(refreshes, (std::vector<std::string>{"pool", "bank 15"}));

    // Without a model to ask, a refresh does nothing.
    SoundStorageCommands alone(link.io, 35, 37, {});
    alone.poolFace().refreshListing();
    alone.libraryFace().refreshBank(0);
    EXPECT_TRUE(link.sent().empty());
}

TEST(SoundStorageCommands, ACommandTheLinkDoesNotTakeIsReportedAndNotRetried)
{
    Link link;
    SoundStorageCommands commands(link.io, 30, 32, {});
    // Every frame is refused from here until the empty predicate below lifts the refusal.
    link.wire.failWhen([](const FakeAsyncInterface::Frame&) { return true; });
    EXPECT_FALSE(commands.poolSaveTrackSound(1, 2));
    EXPECT_FALSE(commands.libraryDeleteSound(3));
    link.wire.failWhen({});
    EXPECT_TRUE(link.sent().empty());
    EXPECT_TRUE(commands.poolDeleteSound(4));
    // Still one transaction after two refused commands: the next successful write does not bring
    // the earlier ones along.
    EXPECT_EQ(link.sent().size(), 1u);
}

TEST(TotalRecallWrites, TheSessionCommandCarriesTheStateAndTheIdBigEndian)
{
    Link link;
    // Four different bytes make the order visible: the payload is the state 7 followed by 1, 2, 3,
    // 4.
    ASSERT_TRUE(writeTotalRecallCommand(link.io, 7, 0x01020304));
    ASSERT_TRUE(writeTotalRecallCommand(link.io, 3, 0));
    const auto sent = link.sent();
    ASSERT_EQ(sent.size(), 2u);
    for (const auto& t : sent)
    {
        EXPECT_EQ(t.header.cmd, TotalRecallDevice::kSessionCommand);
        EXPECT_EQ(t.header.type, 0);
        EXPECT_EQ(t.header.index, 0);
    }
    EXPECT_EQ(sent[0].expanded(), (Bytes{7, 1, 2, 3, 4}));
    EXPECT_EQ(sent[1].expanded(), (Bytes{3, 0, 0, 0, 0}));
    // Otherwise alike in their headers, the two commands are told apart by a rising sequence
    // number.
    EXPECT_GT(sent[1].header.seqNr, sent[0].header.seqNr);
}

TEST(TotalRecallWrites, TheProjectGoesWholeAsARecordOfTheModelsObjectType)
{
    // Longer than a chunk, so that it goes compressed in several.
    Bytes image(5000);
    // The bytes run 0, 2, 4, 7, 9 and so on, cut to eight bits, so the content varies along the
    // image and the comparison below covers more than its length.
    for (size_t i = 0; i < image.size(); ++i)
        image[i] = static_cast<uint8_t>(i * 7 / 3);
    for (const uint8_t type : {uint8_t{27}, uint8_t{41}})
    {
        SCOPED_TRACE(static_cast<int>(type));
        Link link;
        ASSERT_TRUE(writeTotalRecallProject(link.io, type, juce::MemoryBlock(image.data(), image.size())));
        const auto sent = link.sent();
        // However many chunks carry the image, the reader joins them into one transaction, and
        // expanding it must give back the original bytes.
        ASSERT_EQ(sent.size(), 1u);
        EXPECT_EQ(sent[0].header.cmd, AsyncCommand::kWrite);
        EXPECT_EQ(sent[0].header.type, type);
        EXPECT_EQ(sent[0].header.index, 0);
        EXPECT_EQ(sent[0].expanded(), image);
    }

    // With every frame refused, both writers pass the failure on as false, which is how a caller
    // learns of it.
    Link refusing;
    refusing.wire.failWhen([](const FakeAsyncInterface::Frame&) { return true; });
    EXPECT_FALSE(writeTotalRecallProject(refusing.io, 27, juce::MemoryBlock(image.data(), 10)));
    EXPECT_FALSE(writeTotalRecallCommand(refusing.io, 1, 2));
}
} // namespace
} // namespace linqora::editor_core::testing
