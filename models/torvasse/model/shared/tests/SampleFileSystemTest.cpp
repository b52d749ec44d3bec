#include "models/torvasse/model/shared/SampleFileSystem.h"
#include "models/torvasse/model/shared/tests/SharedTestSupport.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace linqora::torvasse
{
namespace
{
using testing::ChangeMessageCounter;
using testing::RecordingMachine;
using Call = RecordingMachine::Call;

struct SampleFileSystemTest : ::testing::Test
{
    SampleFileSystem::Entries entries()
    {
        SampleFileSystem::Entries copies;
        fileSystem.getEntries(copies);
        return copies;
    }

    RecordingMachine machine;
    SampleFileSystem fileSystem{machine};
};

// The unit's hashes are 32-bit words; as ints many are negative, and the
// storage library table assigns to slot -1.
TEST_F(SampleFileSystemTest, SlotAndPreviewCommandsReachTheDeviceUnchanged)
{
    const int hash = static_cast<int>(0xDEADBEEFu);
    fileSystem.assignSampleToSlot(-1, hash, 48000);
    fileSystem.assignSampleToSlot(127, 1, 2);
    fileSystem.clearSampleSlot(-1);
    fileSystem.clearSampleSlot(5);
    fileSystem.startPreview(hash, 7, 11);
    fileSystem.stopPreview();
    fileSystem.stopPreview();
    EXPECT_EQ(machine.calls, (std::vector<Call>{{"assign", {-1, hash, 48000}},
                                                {"assign", {127, 1, 2}},
                                                {"clear", {-1}},
                                                {"clear", {5}},
                                                {"start", {hash, 7, 11}},
                                                {"stop", {}},
                                                {"stop", {}}}));
}

TEST_F(SampleFileSystemTest, RequestingAListingEmptiesItBeforeTheDeviceIsAsked)
{
    fileSystem.addEntry(0, 10, 0, 0, 0, true, false);
    size_t seenByDevice = 99;
    machine.onListingRequest = [&] { seenByDevice = entries().size(); };
    fileSystem.requestDirectoryListing(7);
    EXPECT_EQ(machine.calls, (std::vector<Call>{{"list", {7}}}));
    EXPECT_EQ(seenByDevice, 0u);
    EXPECT_TRUE(entries().empty());
}

TEST_F(SampleFileSystemTest, EntriesAnswerFromTheirListingAndDirectoriesHaveNoSample)
{
    fileSystem.addEntry(3, 10, 0x1111, 2222, 33, false, false);
    fileSystem.addEntry(3, 11, 0x5555, 6666, 77, true, false);
    fileSystem.addEntry(3, 12, 0, 0, 0, false, false);
    fileSystem.addEntry(3, 13, 9, 9, 0, true, true);
    const struct
    {
        int id;
        bool directory, parentLink, hasHash, hasSize;
        int hash, size, extra;
    } expected[]{
        {10, false, false, true, true, 0x1111, 2222, 33},
        {11, true, false, false, false, 0, 0, 77},
        {12, false, false, false, false, 0, 0, 0},
        {13, true, true, false, false, 0, 0, 0},
    };
    const auto copies = entries();
    ASSERT_EQ(copies.size(), std::size(expected));
    for (size_t i = 0; i < copies.size(); ++i)
    {
        SCOPED_TRACE(i);
        const auto& entry = *copies[i];
        const auto& e = expected[i];
        EXPECT_EQ(entry.getId(), e.id);
        EXPECT_EQ(entry.isDirectory(), e.directory);
        EXPECT_EQ(entry.isParentLink(), e.parentLink);
        EXPECT_EQ(entry.hasHash(), e.hasHash);
        EXPECT_EQ(entry.getHash(), e.hash);
        EXPECT_EQ(entry.hasSize(), e.hasSize);
        EXPECT_EQ(entry.getSize(), e.size);
        EXPECT_EQ(entry.getExtra(), e.extra);
    }
}

TEST_F(SampleFileSystemTest, ADirectorysOwnEntryHidesTheSampleItWasListedWith)
{
    const SampleFileSystemDirEntry directory(nullptr, 4, 1234, 5678, 0, true, false);
    EXPECT_FALSE(directory.hasHash());
    EXPECT_FALSE(directory.hasSize());
    EXPECT_EQ(directory.getHash(), 0);
    EXPECT_EQ(directory.getSize(), 0);
    EXPECT_EQ(directory.getName(), "<wait>") << "no name cache: never a name";
}

TEST_F(SampleFileSystemTest, GetEntriesAppendsCopiesAfterWhatTheVectorHolds)
{
    fileSystem.addEntry(0, 1, 0, 0, 0, false, false);
    fileSystem.addEntry(0, 2, 0, 0, 0, false, false);
    SampleFileSystem::Entries copies;
    copies.push_back(std::make_unique<SampleFileSystemDirEntry>(nullptr, 99, 0, 0, 0, false, false));
    fileSystem.getEntries(copies);
    fileSystem.getEntries(copies);
    std::vector<int> ids;
    for (const auto& entry : copies)
        ids.push_back(entry->getId());
    EXPECT_EQ(ids, (std::vector<int>{99, 1, 2, 1, 2}));
}

// A copy asks the name cache when its name is wanted, so a name that
// arrives after the copy was made shows in it; a parent link is always "..".
TEST_F(SampleFileSystemTest, NamesArriveInEntriesAndCopiesMadeBefore)
{
    fileSystem.setFileName(20, "Parent's own name");
    fileSystem.addEntry(5, 20, 0, 0, 0, true, true);
    fileSystem.addEntry(5, 21, 1, 1, 0, false, false);
    const auto before = entries();
    ASSERT_EQ(before.size(), 2u);
    EXPECT_EQ(before[0]->getName(), "..");
    EXPECT_EQ(before[1]->getName(), "<wait>");

    fileSystem.setFileName(21, "Kick 1");
    EXPECT_EQ(before[1]->getName(), "Kick 1");
    EXPECT_EQ(entries()[1]->getName(), "Kick 1");
    fileSystem.setFileName(21, "Kick 2");
    EXPECT_EQ(before[1]->getName(), "Kick 2");
    EXPECT_EQ(before[0]->getName(), "..");
}

TEST_F(SampleFileSystemTest, NameCacheAnswersWaitForNodesItHasNoNameFor)
{
    auto& cache = *fileSystem.getNameCache();
    juce::String name = "untouched";
    EXPECT_FALSE(cache.getName(8, name));
    EXPECT_EQ(name, "<wait>");
    EXPECT_FALSE(cache.contains(8));
    cache.setName(8, "Snare");
    EXPECT_TRUE(cache.getName(8, name));
    EXPECT_EQ(name, "Snare");
    EXPECT_TRUE(cache.contains(8));
    cache.clear();
    EXPECT_FALSE(cache.contains(8));
}

// Only a complete listing and a file name are announced; a name is
// announced by the cache and by the file system.
TEST_F(SampleFileSystemTest, ChangeMessagesForListingsAndNames)
{
    ChangeMessageCounter fileSystemMessages(fileSystem);
    ChangeMessageCounter cacheMessages(*fileSystem.getNameCache());
    fileSystem.clearEntries();
    fileSystem.addEntry(0, 1, 0, 0, 0, false, false);
    fileSystem.requestDirectoryListing(3);
    fileSystem.getNameCache()->clear();
    EXPECT_EQ(fileSystemMessages.take(), 0);
    EXPECT_EQ(cacheMessages.take(), 0);

    fileSystem.notifyListeners();
    EXPECT_EQ(fileSystemMessages.take(), 1);
    EXPECT_EQ(cacheMessages.take(), 0);

    fileSystem.setFileName(1, "One");
    fileSystem.setFileName(1, "One again");
    EXPECT_EQ(fileSystemMessages.take(), 2);
    EXPECT_EQ(cacheMessages.take(), 2);

    fileSystem.getNameCache()->setName(2, "Two");
    EXPECT_EQ(fileSystemMessages.take(), 0);
    EXPECT_EQ(cacheMessages.take(), 1);
}
} // namespace
} // namespace linqora::torvasse
