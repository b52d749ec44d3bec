#include "models/torvasse/model/shared/SampleUpdates.h"
#include "models/torvasse/model/shared/tests/SharedTestSupport.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

namespace linqora::torvasse
{
namespace
{
using testing::ChangeMessageCounter;
using testing::RecordingMachine;
using Kind = LqAsyncSampleFsDirEntry::Kind;

struct ShownEntry
{
    int id;
    juce::String name;
    bool directory;
    bool parentLink;
    int hash;
    int size;
    int extra;
    bool operator==(const ShownEntry&) const = default;
};

void PrintTo(const ShownEntry& e, std::ostream* out)
{
    *out << "{" << e.id << " " << e.name << (e.directory ? " dir" : "") << (e.parentLink ? " parent" : "") << " "
         << e.hash << "/" << e.size << " " << e.extra << "}";
}

struct DirectoryListingTest : ::testing::Test
{
    DirectoryListingTest() { listing = std::make_unique<LqAsyncSampleFsDirListing>(); }

    // Entries past the count carry nodes of their own, none of which may
    // show or be asked for.
    void listEntries(uint32_t directory, uint32_t count, const std::vector<LqAsyncSampleFsDirEntry>& valid)
    {
        listing->directoryNumber = directory;
        listing->entryCount = count;
        for (size_t e = 0; e < LqAsyncSampleFsDirListing::kEntries; ++e)
            listing->entries[e] = {static_cast<uint32_t>(9000 + e), 1, 1, 0, Kind::kFile, 0};
        for (size_t e = 0; e < valid.size(); ++e)
            listing->entries[e] = valid[e];
    }

    std::vector<ShownEntry> apply()
    {
        posted.clear();
        applyDirectoryListing(fileSystem, *listing, [&](int node) { posted.push_back(node); });
        SampleFileSystem::Entries copies;
        fileSystem.getEntries(copies);
        std::vector<ShownEntry> shown;
        for (const auto& entry : copies)
            shown.push_back({entry->getId(), entry->getName(), entry->isDirectory(), entry->isParentLink(),
                             entry->getHash(), entry->getSize(), entry->getExtra()});
        return shown;
    }

    RecordingMachine machine;
    SampleFileSystem fileSystem{machine};
    std::unique_ptr<LqAsyncSampleFsDirListing> listing;
    std::vector<int> posted;
};

const std::vector<LqAsyncSampleFsDirEntry> kMixed{
    {10, 0, 0, 0, Kind::kParentLink, 0},
    {11, 9, 9, 5, Kind::kDirectory, 0},
    {12, 0xAABB, 400, 6, Kind::kFile, 0},
    {13, 3, 3, 0, 7, 0}, // a kind the editor does not know: not a file
};

TEST_F(DirectoryListingTest, TheCountedEntriesReplaceTheListingAndAskForTheNamesNotCached)
{
    fileSystem.addEntry(1, 500, 0, 0, 0, false, false);
    fileSystem.setFileName(11, "Drums");
    ChangeMessageCounter messages(fileSystem);
    ASSERT_EQ(messages.take(), 1) << "the name set before";
    listEntries(5, 4, kMixed);
    EXPECT_EQ(apply(), (std::vector<ShownEntry>{{10, "..", true, true, 0, 0, 0},
                                                {11, "Drums", true, false, 0, 0, 5},
                                                {12, "<wait>", false, false, 0xAABB, 400, 6},
                                                {13, "<wait>", true, false, 0, 0, 0}}));
    EXPECT_EQ(posted, (std::vector<int>{10, 12, 13}));
    EXPECT_EQ(messages.take(), 1);
}

// Directory 2 is the top of what the editor browses: it shows no way up, yet
// the link's node is still asked for its name. Any other directory shows it.
TEST_F(DirectoryListingTest, TheListingOfDirectoryTwoLeavesItsParentLinkOut)
{
    listEntries(2, 4, kMixed);
    auto shown = apply();
    ASSERT_EQ(shown.size(), 3u);
    EXPECT_EQ(shown[0].id, 11);
    EXPECT_EQ(posted, (std::vector<int>{10, 11, 12, 13}));
    listEntries(3, 4, kMixed);
    shown = apply();
    ASSERT_EQ(shown.size(), 4u);
    EXPECT_EQ(shown[0].name, "..");
}

TEST_F(DirectoryListingTest, ListingsOutsideOneTo511EntriesShowEmptyAndStillNotify)
{
    const struct
    {
        uint32_t count;
        size_t shown;
    } cases[]{
        {0, 0}, {1, 1}, {511, 511}, {512, 0}, {513, 0}, {0xFFFFFFFFu, 0},
    };
    ChangeMessageCounter messages(fileSystem);
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.count);
        fileSystem.addEntry(1, 500, 0, 0, 0, false, false);
        listEntries(4, c.count, {});
        const auto shown = apply();
        EXPECT_EQ(shown.size(), c.shown);
        EXPECT_EQ(posted.size(), c.shown);
        if (! shown.empty())
        {
            EXPECT_EQ(shown.back().id, static_cast<int>(9000 + c.shown - 1));
        }
        EXPECT_EQ(messages.take(), 1);
    }
}

// Every listing asks again for every node still without a name.
TEST_F(DirectoryListingTest, ANameThatArrivedIsNotAskedForAgain)
{
    listEntries(4, 2, {{20, 1, 1, 0, Kind::kFile, 0}, {21, 1, 1, 0, Kind::kFile, 0}});
    apply();
    EXPECT_EQ(posted, (std::vector<int>{20, 21}));
    apply();
    EXPECT_EQ(posted, (std::vector<int>{20, 21}));
    fileSystem.setFileName(21, "Named");
    apply();
    EXPECT_EQ(posted, (std::vector<int>{20}));
}

LqAsyncSampleFsFileInfo fileInfo(uint32_t node, uint32_t hash, uint8_t length, const std::string& stored)
{
    LqAsyncSampleFsFileInfo info;
    info.nodeNumber = node;
    info.hash = hash;
    info.nameLength = length;
    std::memcpy(info.name.data(), stored.data(), std::min(stored.size(), info.name.size()));
    return info;
}

TEST(SampleNames, ANamesBytesComeFromTheUnitsCharacterSet)
{
    EXPECT_EQ(sampleFileName(fileInfo(0, 0, 6, "Kick:\xE4 and more")), juce::String::fromUTF8("Kick?\xC3\xA4"));
    EXPECT_EQ(sampleFileName(fileInfo(0, 0, 9, std::string("Sn\0are", 6))), "Sn");
}

// The answer to a read by node names the node; one by sample key names the
// hash; neither uses the other's number.
TEST(SampleNames, AFileNameGoesToItsNodeAndASampleNameToItsHash)
{
    RecordingMachine machine;
    SampleFileSystem fileSystem(machine);
    Torvasse::SampleInfoCache cache;
    ChangeMessageCounter fileSystemMessages(fileSystem);
    ChangeMessageCounter nameMessages(*fileSystem.getNameCache());
    ChangeMessageCounter cacheMessages(cache);

    applyFileName(fileSystem, fileInfo(77, 88, 4, "Tom 1"));
    storeSampleName(cache, fileInfo(77, 88, 5, "Tom 2"));
    juce::String name;
    EXPECT_TRUE(fileSystem.getNameCache()->getName(77, name));
    EXPECT_EQ(name, "Tom ");
    EXPECT_FALSE(fileSystem.getNameCache()->contains(88));
    EXPECT_TRUE(cache.getSampleName(88, name));
    EXPECT_EQ(name, "Tom 2");
    EXPECT_FALSE(cache.getSampleName(77, name));
    EXPECT_EQ(fileSystemMessages.take(), 1);
    EXPECT_EQ(nameMessages.take(), 1);
    EXPECT_EQ(cacheMessages.take(), 1);
}

TEST(SampleWaveforms, TheRecordsOutlinesGoUnderItsHash)
{
    Torvasse::SampleWaveformCache cache;
    LqAsyncSampleWaveformInfo info;
    info.head = {1, 0x1234, 3, 4};
    for (size_t k = 0; k < 360; ++k)
    {
        info.upper[k] = static_cast<int8_t>(k);
        info.lower[k] = static_cast<int8_t>(-static_cast<int>(k % 128));
    }
    storeWaveform(cache, info);
    const juce::ScopedLock locked(cache.getLock());
    const auto* points = cache.find(0x1234);
    ASSERT_NE(points, nullptr);
    ASSERT_EQ(points->size(), 360u);
    EXPECT_EQ((*points)[200], (Torvasse::SampleWaveformCache::Point{info.lower[200], info.upper[200]}));
}

struct SampleFetchesTest : ::testing::Test
{
    void post(const std::vector<SampleKey>& slots)
    {
        infoJobs.clear();
        waveformJobs.clear();
        postSampleFetches(
            slots, infoCache, waveformCache, [&](SampleKey sample) { infoJobs.push_back(sample); },
            [&](SampleKey sample) { waveformJobs.push_back(sample); });
    }
    void storeWaveformOf(int hash)
    {
        const std::array<int8_t, 360> outline{};
        waveformCache.storeWaveform({0, static_cast<uint32_t>(hash), 0, 0}, outline.data(), outline.data());
    }

    Torvasse::SampleInfoCache infoCache;
    Torvasse::SampleWaveformCache waveformCache;
    std::vector<SampleKey> infoJobs;
    std::vector<SampleKey> waveformJobs;
};

TEST_F(SampleFetchesTest, SlotsWithASampleAskForWhatEachCacheLacksInSlotOrder)
{
    const int negative = static_cast<int>(0xF0000000u);
    infoCache.storeName(200, "Named");
    storeWaveformOf(100);
    post({{0, 0}, {5, 0}, {0, 7}, {100, 1000}, {200, 2000}, {100, 1000}, {negative, 1}, {300, 3000}});
    EXPECT_EQ(infoJobs, (std::vector<SampleKey>{{100, 1000}, {100, 1000}, {negative, 1}, {300, 3000}}));
    EXPECT_EQ(waveformJobs, (std::vector<SampleKey>{{200, 2000}, {negative, 1}, {300, 3000}}));
}

TEST_F(SampleFetchesTest, TheSameSlotsAskForNothingOnceEveryAnswerHasArrived)
{
    const std::vector<SampleKey> slots{{100, 1000}, {200, 2000}};
    post(slots);
    EXPECT_EQ(infoJobs.size(), 2u);
    EXPECT_EQ(waveformJobs.size(), 2u);
    infoCache.storeName(100, "A");
    storeWaveformOf(200);
    post(slots);
    EXPECT_EQ(infoJobs, (std::vector<SampleKey>{{200, 2000}}));
    EXPECT_EQ(waveformJobs, (std::vector<SampleKey>{{100, 1000}}));
    infoCache.storeName(200, "B");
    storeWaveformOf(100);
    post(slots);
    EXPECT_TRUE(infoJobs.empty());
    EXPECT_TRUE(waveformJobs.empty());
}
} // namespace
} // namespace linqora::torvasse
