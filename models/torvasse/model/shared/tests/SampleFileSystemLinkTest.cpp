// The sample file system's link against a scripted unit: its commands as the
// unit receives them, under the area the link was given, the preview's stop
// only after a start; the four read jobs, their requests and what their
// answers fill; the removal of queued jobs by their whole name.

#include "models/torvasse/model/shared/SampleFileSystemLink.h"

#include "editor/core/LqAsyncDataHeader.h"
#include "editor/core/testing/ScriptedReads.h"
#include "editor/core/testing/WireReader.h"
#include "foundation/BigEndian.h"
#include "models/torvasse/model/shared/SampleUpdates.h"
#include "models/torvasse/model/shared/tests/SharedTestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace linqora::torvasse
{
namespace
{
using editor_core::testing::RecordingExecutor;
using editor_core::testing::ScriptedWorker;
using editor_core::testing::WireReader;
using testing::RecordingMachine;
using Bytes = std::vector<uint8_t>;
using Names = std::vector<std::string>;
using Status = juce::ThreadPoolJob::JobStatus;
// A read request as the unit receives it: {type, 16-bit index, word 1, word 2}.
using Request = std::vector<uint32_t>;

constexpr auto kFinished = std::optional<Status>(juce::ThreadPoolJob::jobHasFinished);
constexpr uint8_t kTorvasseArea = 34;
// A second area, different from the first, shows whether the link uses the one it was given or a
// fixed one.
constexpr uint8_t kOtherArea = 40;

// Writes four bytes in place; the buffer must already reach to at + 4.
void putWord(Bytes& bytes, size_t at, uint32_t word) { foundation::writeBigEndian32(bytes.data() + at, word); }

// Builds a file-information record: node at byte 0, hash at 4, name length at 16 and the name from
// 17, which leaves 256 of the 273 bytes for it. The length is passed separately so that a test can
// put bytes behind the name's end.
Bytes fileInfo(uint32_t node, uint32_t hash, const std::string& name, uint8_t length)
{
    Bytes info(273, 0);
    putWord(info, 0, node);
    putWord(info, 4, hash);
    info[16] = length;
    std::memcpy(info.data() + 17, name.data(), name.size());
    return info;
}

// Builds a waveform record: a head of four words with the hash in word 1, then two outlines of 360
// bytes, 16 + 720 = 736. The first outline byte is set so that the points are not all zero.
Bytes waveform(uint32_t hash)
{
    Bytes bytes(736, 0);
    putWord(bytes, 4, hash);
    bytes[16] = 0x40;
    return bytes;
}

// Directory 2 with three entries, nodes 100..102: a parent link, a directory
// and a file of hash 0xAA and size 0xBB.
Bytes topListing()
{
    // An 8-byte start with directory number and count, then room for 512 entries of 18 bytes: 8 +
    // 9216 = 9224.
    Bytes listing(9224, 0);
    putWord(listing, 0, 2);
    putWord(listing, 4, 3);
    const uint8_t kinds[3] = {2, 1, 0};
    for (size_t e = 0; e < 3; ++e)
    {
        // The entries begin at bytes 8, 26 and 44; the kind is byte 16 of each.
        const size_t at = 8 + 18 * e;
        putWord(listing, at, 100 + static_cast<uint32_t>(e));
        putWord(listing, at + 4, 0xAA);
        putWord(listing, at + 8, 0xBB);
        listing[at + 16] = kinds[e];
    }
    return listing;
}

// Owns the stores that the links fill, so a test can prepare them before a read and look into them
// afterwards. Links are made in the test bodies, each with the area it needs.
struct SampleFileSystemLinkTest : ::testing::Test, editor_core::testing::ScriptedReads
{
    std::unique_ptr<SampleFileSystemLink> makeLink(uint8_t area)
    {
        return std::make_unique<SampleFileSystemLink>(unit.getWorker().getIoProcessor(), jobs, unit.getWorker(), area,
                                                      SampleFileSystemLink::Stores{fileSystem, infoCache,
                                                                                   waveformCache});
    }

    // Declared before the file system, which is constructed from it.
    RecordingMachine machine;
    SampleFileSystem fileSystem{machine};
    Torvasse::SampleInfoCache infoCache;
    Torvasse::SampleWaveformCache waveformCache;
};

// --- commands ----------------------------------------------------------------

struct LinkCommandRow
{
    const char* what;
    uint8_t area;
    std::function<void(MachineSampleFileSystemIfc&)> send;
    // The transactions the unit receives; none for calls that send nothing.
    std::vector<editor_core::testing::ScriptedReads::Sent> sent;
};

// An expected transaction reads {command, area, argument, payload}. The argument has 16 bits, so
// slot -1 goes out as 0xFFFF and slot 300 as 0x012C. Payload words are big-endian: a second value
// of 48000 becomes 0, 0, 0xBB, 0x80.
TEST_F(SampleFileSystemLinkTest, CommandsGoOutOnChannelOneUnderTheLinksArea)
{
    // As long as a start, whose action byte, track byte and two words also make ten bytes.
    const Bytes stop(10, 0);
    // clang-format off
    const LinkCommandRow rows[] = {
        {"assign a sample to slot 5", kTorvasseArea, [](auto& m) { m.assignSampleToSlot(5, 0x01020304, 0x0A0B0C0D); }, {{67, 34, 5, {1, 2, 3, 4, 10, 11, 12, 13}}}},
        {"assign under another area", kOtherArea, [](auto& m) { m.assignSampleToSlot(5, 0x01020304, 0x0A0B0C0D); }, {{67, 40, 5, {1, 2, 3, 4, 10, 11, 12, 13}}}},
        {"slot -1 and a negative hash pass through", kTorvasseArea, [](auto& m) { m.assignSampleToSlot(-1, static_cast<int>(0xDEADBEEFu), 48000); }, {{67, 34, 0xFFFF, {0xDE, 0xAD, 0xBE, 0xEF, 0, 0, 0xBB, 0x80}}}},
        {"clear sample slot 300", kTorvasseArea, [](auto& m) { m.clearSampleSlot(300); }, {{66, 34, 0x012C, {}}}},
        {"clear under another area", kOtherArea, [](auto& m) { m.clearSampleSlot(300); }, {{66, 40, 0x012C, {}}}},
        {"two previews, one stop", kTorvasseArea, [](auto& m) { m.startSamplePreview(0x11223344, 0x55, 3); m.startSamplePreview(7, 8, 11); m.stopSamplePreview(); },
         {{52, 0, 0, {1, 3, 0x11, 0x22, 0x33, 0x44, 0, 0, 0, 0x55}}, {52, 0, 0, {1, 11, 0, 0, 0, 7, 0, 0, 0, 8}}, {52, 0, 0, stop}}},
        {"one preview stop for two stop calls", kTorvasseArea, [](auto& m) { m.startSamplePreview(7, 8, 0); m.stopSamplePreview(); m.stopSamplePreview(); },
         {{52, 0, 0, {1, 0, 0, 0, 0, 7, 0, 0, 0, 8}}, {52, 0, 0, stop}}},
        {"a stop with no preview started", kTorvasseArea, [](auto& m) { m.stopSamplePreview(); }, {}},
        {"a preview after a stop is stopped again", kTorvasseArea, [](auto& m) { m.startSamplePreview(7, 8, 1); m.stopSamplePreview(); m.startSamplePreview(7, 8, 2); m.stopSamplePreview(); },
         {{52, 0, 0, {1, 1, 0, 0, 0, 7, 0, 0, 0, 8}}, {52, 0, 0, stop}, {52, 0, 0, {1, 2, 0, 0, 0, 7, 0, 0, 0, 8}}, {52, 0, 0, stop}}},
        {"the preview takes no area", kOtherArea, [](auto& m) { m.startSamplePreview(7, 8, 1); m.stopSamplePreview(); },
         {{52, 0, 0, {1, 1, 0, 0, 0, 7, 0, 0, 0, 8}}, {52, 0, 0, stop}}},
    };
    // clang-format on
    for (const auto& row : rows)
    {
        SCOPED_TRACE(row.what);
        // A new link for each row begins with no preview playing; a shared one could carry a
        // started preview into the row that expects no stop.
        auto link = makeLink(row.area);
        EXPECT_EQ(link->getArea(), row.area);
        // The unit keeps the frames of earlier rows, so only those after this count belong to the
        // row.
        const size_t before = unit.sentFrames().size();
        row.send(*link);
        expectSentSince(before, row.sent);
    }
    EXPECT_EQ(jobs.count(), 0u) << "commands post no reads";
}

// --- read jobs ---------------------------------------------------------------

struct JobRow
{
    const char* what;
    std::function<void(SampleFileSystemLink&)> post;
    // The queue name is checked because cancelling finds jobs by it.
    std::string name;
    Request request;
    Bytes answer;
    // What the answer filled.
    std::function<void(SampleFileSystemLinkTest&)> check;
};

// Reads by sample key send hash and size; reads by node or directory send the number and a 0. The
// first record holds the eight bytes KICK 1XX with a length of 6, so only KICK 1 may reach the
// cache. The listing has three entries but fills two, as directory 2 drops its parent link.
TEST_F(SampleFileSystemLinkTest, EachReadJobAsksForItsRecordAndStoresTheAnswer)
{
    // clang-format off
    const JobRow rows[] = {
        {"a sample's name, by key", [](auto& l) { l.postSampleInfo({0x1234, 5000}); }, "UpdateSampleInfo", {30, 0, 0x1234, 5000}, fileInfo(0, 0x1234, "KICK 1XX", 6),
         [](auto& t) { juce::String name; EXPECT_TRUE(t.infoCache.getSampleName(0x1234, name)); EXPECT_EQ(name, "KICK 1"); }},
        {"a sample's waveform, by key", [](auto& l) { l.postSampleWaveform({0x5678, 6000}); }, "UpdateSampleWaveform", {31, 0, 0x5678, 6000}, waveform(0x5678),
         [](auto& t) { EXPECT_TRUE(t.waveformCache.contains(0x5678)); EXPECT_FALSE(t.infoCache.contains(0x5678)); }},
        {"a node's name, by node number", [](auto& l) { l.postFileName(102); }, "UpdateSampleFilename", {32, 0, 102, 0}, fileInfo(102, 0, "SNARE", 5),
         [](auto& t) { juce::String name; EXPECT_TRUE(t.fileSystem.getNameCache()->getName(102, name)); EXPECT_EQ(name, "SNARE"); }},
        {"a directory's listing", [](auto& l) { l.requestSampleDirListing(2); }, "UpdateSampleDirListing", {33, 0, 2, 0}, topListing(),
         [](auto& t) { SampleFileSystemIfc::Entries entries; t.fileSystem.getEntries(entries); EXPECT_EQ(entries.size(), 2u); }},
    };
    // clang-format on
    auto link = makeLink(kTorvasseArea);
    for (const auto& row : rows)
    {
        SCOPED_TRACE(row.what);
        jobs.clear();
        row.post(*link);
        // Checked before the answer is given, since the answer to a listing can post file-name
        // jobs of its own.
        ASSERT_EQ(jobs.names(), Names{row.name});
        EXPECT_EQ(answerLast(row.request, row.answer), kFinished);
        row.check(*this);
    }
}

TEST_F(SampleFileSystemLinkTest, AListingAsksForTheNamesItLacksAndTheirAnswersNameTheEntries)
{
    auto link = makeLink(kTorvasseArea);
    // Node 101 is named in advance, so the listing must post no job for it.
    fileSystem.setFileName(101, "DRUMS");
    link->postDirListing(2);
    EXPECT_EQ(answerLast({33, 0, 2, 0}, topListing()), kFinished);
    // The top directory leaves its parent link out; its node is still named.
    SampleFileSystemIfc::Entries entries;
    fileSystem.getEntries(entries);
    ASSERT_EQ(entries.size(), 2u);
    EXPECT_EQ(entries[0]->getName(), "DRUMS");
    EXPECT_TRUE(entries[0]->isDirectory());
    EXPECT_EQ(entries[1]->getHash(), 0xAA);
    EXPECT_EQ(entries[1]->getName(), kNameNotYetKnown);
    // The two file-name jobs are for nodes 100 and 102, in the order of the listing. The finished
    // listing job still stands at index 0.
    EXPECT_EQ(jobs.names(), (Names{"UpdateSampleDirListing", "UpdateSampleFilename", "UpdateSampleFilename"}));

    EXPECT_EQ(answerLast({32, 0, 102, 0}, fileInfo(102, 0, "SNARE", 5)), kFinished);
    // The entry was fetched before the name arrived and shows it all the same, so a reader need
    // not fetch the entries again.
    EXPECT_EQ(entries[1]->getName(), "SNARE");
    unit.setRecord(32, 0, fileInfo(100, 0, "..", 2));
    // Index 1 is the job for node 100, the parent link that was left out of the entries.
    EXPECT_EQ(jobs.runJob(1), kFinished);
    EXPECT_EQ(readsSent().back(), (Request{32, 0, 100, 0}));
}

TEST_F(SampleFileSystemLinkTest, CancellingRemovesOnlyTheQueuedJobsOfThatWholeName)
{
    auto link = makeLink(kTorvasseArea);
    link->postSampleInfo({1, 1});
    link->postSampleWaveform({1, 1});
    link->postFileName(7);
    // This name begins with the cancelled one, so a removal that compared only the beginning would
    // take it too.
    jobs.addJob("UpdateSampleInfoX", [](juce::ThreadPoolJob*) { return juce::ThreadPoolJob::jobHasFinished; });
    link->postSampleInfo({2, 2});
    // Has to remove both information jobs, the first and the last in the queue.
    link->cancelSampleInfo();
    EXPECT_EQ(jobs.names(), (Names{"UpdateSampleWaveform", "UpdateSampleFilename", "UpdateSampleInfoX"}));
    link->cancelSampleWaveform();
    EXPECT_EQ(jobs.names(), (Names{"UpdateSampleFilename", "UpdateSampleInfoX"}));
}

TEST_F(SampleFileSystemLinkTest, ANewSlotListDropsTheOldFetchesAndAsksForWhatTheCachesLack)
{
    auto link = makeLink(kTorvasseArea);
    // Hash 0x111 has a name but no waveform and 0x222 the reverse, so each should lead to only the
    // job for its missing half.
    infoCache.storeName(0x111, "KNOWN");
    const int8_t points[360] = {};
    waveformCache.storeWaveform({0, 0x222, 0, 0}, points, points);
    // These two stand for an earlier slot list and must go; the file-name job after them must
    // stay.
    link->postSampleInfo({0x999, 1});
    link->postSampleWaveform({0x999, 1});
    link->postFileName(7);
    // The third pair has size 0 and the fourth hash 0, so neither is a sample and neither posts a
    // job. The last one is in no cache and posts both.
    const std::vector<SampleKey> slots{{0x111, 10}, {0x222, 20}, {0x333, 0}, {0, 40}, {0x444, 50}};
    link->fetchMissingSamples(slots);
    // One removal for each of the two job names, not one for each job or slot.
    EXPECT_EQ(jobs.removalCount(), 2u);
    EXPECT_EQ(jobs.names(), (Names{"UpdateSampleFilename", "UpdateSampleWaveform", "UpdateSampleInfo",
                                   "UpdateSampleInfo", "UpdateSampleWaveform"}));
    // In slot order, information before waveform within a slot. The comparison starts at job 1
    // because job 0 is the file-name job that was kept.
    const std::vector<Request> expected{{31, 0, 0x111, 10}, {30, 0, 0x222, 20}, {30, 0, 0x444, 50}, {31, 0, 0x444, 50}};
    expectReadsOfJobsFrom(1, expected);
}
} // namespace
} // namespace linqora::torvasse
