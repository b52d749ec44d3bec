#include "models/torvasse/model/shared/SampleRecords.h"

#include "editor/core/LqAsyncDataWorker.h"
#include "editor/core/ReadRequests.h"
#include "editor/core/testing/ScriptedWorker.h"
#include "linqora/testing/WaitFor.h"
#include "models/torvasse/model/shared/tests/StoredDirectoryListing.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstring>
#include <functional>
#include <variant>
#include <future>
#include <vector>

namespace linqora::torvasse
{
namespace
{
using Bytes = std::vector<uint8_t>;

// Every byte different from its neighbours, so that a word read from the
// wrong offset or in the wrong order shows.
Bytes pattern(size_t size)
{
    Bytes bytes(size);
    for (size_t i = 0; i < size; ++i)
        bytes[i] = static_cast<uint8_t>(i * 37 + (i >> 8) * 11 + 5);
    return bytes;
}

uint32_t bigEndianAt(const Bytes& bytes, size_t at)
{
    return (uint32_t{bytes[at]} << 24) | (uint32_t{bytes[at + 1]} << 16) | (uint32_t{bytes[at + 2]} << 8)
           | bytes[at + 3];
}

// Through the editor core's typed read, as the worker hands an answer over:
// exactly the record's size converts, a longer answer converts the same from
// its first bytes, one byte short (or no payload) is refused.
template <typename T>
void expectReception(const std::function<void(const T&, const Bytes&)>& expectConverted)
{
    using Traits = editor_core::ReadResultTraits<T>;
    const Bytes bytes = pattern(T::kStoredBytes + 9);
    const auto exact = Traits::fromPayload(bytes.data(), static_cast<int>(T::kStoredBytes));
    ASSERT_TRUE(exact.has_value() && *exact != nullptr);
    expectConverted(**exact, bytes);

    // Different bytes after the record's end change nothing.
    const auto longer = Traits::fromPayload(bytes.data(), static_cast<int>(bytes.size()));
    ASSERT_TRUE(longer.has_value() && *longer != nullptr);
    expectConverted(**longer, bytes);

    EXPECT_FALSE(Traits::fromPayload(bytes.data(), static_cast<int>(T::kStoredBytes) - 1).has_value());
    EXPECT_FALSE(Traits::fromPayload(bytes.data(), 0).has_value());
    EXPECT_FALSE(Traits::fromPayload(nullptr, static_cast<int>(T::kStoredBytes)).has_value());
}

// All 512 entries are converted, whatever the count says (the pattern's
// count is far above it).
TEST(SampleRecords, DirectoryListingSwapsItsHeaderAndEveryEntry)
{
    expectReception<LqAsyncSampleFsDirListing>([](const LqAsyncSampleFsDirListing& listing, const Bytes& bytes) {
        ASSERT_EQ(LqAsyncSampleFsDirListing::kStoredBytes, 9224u);
        EXPECT_EQ(listing.directoryNumber, bigEndianAt(bytes, 0));
        EXPECT_EQ(listing.entryCount, bigEndianAt(bytes, 4));
        for (size_t e = 0; e < 512; ++e)
        {
            const size_t at = 8 + 18 * e;
            const auto& entry = listing.entries[e];
            ASSERT_EQ(entry.nodeNumber, bigEndianAt(bytes, at)) << e;
            ASSERT_EQ(entry.hash, bigEndianAt(bytes, at + 4)) << e;
            ASSERT_EQ(entry.size, bigEndianAt(bytes, at + 8)) << e;
            ASSERT_EQ(entry.extra, bigEndianAt(bytes, at + 12)) << e;
            ASSERT_EQ(entry.kind, bytes[at + 16]) << e;
            ASSERT_EQ(entry.spare, bytes[at + 17]) << e;
        }
    });
}

TEST(SampleRecords, DirectoryListingWithAFewEntriesStillConvertsTheRest)
{
    Bytes bytes = pattern(9224);
    bytes[4] = bytes[5] = bytes[6] = 0;
    bytes[7] = 3;
    const auto listing = receiveRecord<LqAsyncSampleFsDirListing>(bytes.data(), bytes.size());
    ASSERT_NE(listing, nullptr);
    EXPECT_EQ(listing->entryCount, 3u);
    EXPECT_EQ(listing->entries[511].nodeNumber, bigEndianAt(bytes, 8 + 18 * 511));
    EXPECT_EQ(listing->entries[511].spare, bytes[9223]);
}

// The listing the model tests hand the unit's answers in reads back as the
// directory, the count and the nodes it was built with.
TEST(SampleRecords, TheStoredListingOfTheTestsReadsBackAsBuilt)
{
    const auto bytes = testing::storedDirectoryListing(5, 2);
    ASSERT_EQ(bytes.size(), LqAsyncSampleFsDirListing::kStoredBytes);
    const auto listing = LqAsyncSampleFsDirListing::fromStored(bytes.data());
    EXPECT_EQ(listing.directoryNumber, 5u);
    EXPECT_EQ(listing.entryCount, 2u);
    for (size_t e = 0; e < listing.entries.size(); ++e)
    {
        EXPECT_EQ(listing.entries[e].nodeNumber, 100 + e) << e;
        EXPECT_EQ(listing.entries[e].hash, 0u) << e;
    }
}

TEST(SampleRecords, FileInfoSwapsItsWordsAndCopiesItsName)
{
    expectReception<LqAsyncSampleFsFileInfo>([](const LqAsyncSampleFsFileInfo& info, const Bytes& bytes) {
        ASSERT_EQ(LqAsyncSampleFsFileInfo::kStoredBytes, 273u);
        EXPECT_EQ(info.nodeNumber, bigEndianAt(bytes, 0));
        EXPECT_EQ(info.hash, bigEndianAt(bytes, 4));
        EXPECT_EQ(info.words[0], bigEndianAt(bytes, 8));
        EXPECT_EQ(info.words[1], bigEndianAt(bytes, 12));
        EXPECT_EQ(info.nameLength, bytes[16]);
        for (size_t i = 0; i < 256; ++i)
            ASSERT_EQ(info.name[i], bytes[17 + i]) << i;
    });
}

TEST(SampleRecords, FileNameIsItsLengthOfBytesOrLessAtAZero)
{
    const struct
    {
        const char* what;
        uint8_t length;
        std::string stored;
        std::string name;
    } cases[]{
        {"the length cuts", 4, "Kick drum", "Kick"},
        {"a zero before the length ends it", 9, std::string("Sn\0are", 6), "Sn"},
        {"length zero", 0, "Hat", ""},
        {"all 255 bytes a length can say", 255, std::string(256, 'x'), std::string(255, 'x')},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        Bytes bytes(273, 0);
        bytes[16] = c.length;
        std::memcpy(bytes.data() + 17, c.stored.data(), c.stored.size());
        const auto info = receiveRecord<LqAsyncSampleFsFileInfo>(bytes.data(), bytes.size());
        ASSERT_NE(info, nullptr);
        EXPECT_EQ(info->nameBytes(), c.name);
    }
}

TEST(SampleRecords, WaveformSwapsItsHeadAndCopiesBothOutlines)
{
    expectReception<LqAsyncSampleWaveformInfo>([](const LqAsyncSampleWaveformInfo& info, const Bytes& bytes) {
        ASSERT_EQ(LqAsyncSampleWaveformInfo::kStoredBytes, 736u);
        for (size_t w = 0; w < 4; ++w)
            EXPECT_EQ(info.head[w], bigEndianAt(bytes, 4 * w)) << w;
        EXPECT_EQ(info.hash(), bigEndianAt(bytes, 4));
        for (size_t k = 0; k < 360; ++k)
        {
            ASSERT_EQ(info.upper[k], static_cast<int8_t>(bytes[16 + k])) << k;
            ASSERT_EQ(info.lower[k], static_cast<int8_t>(bytes[376 + k])) << k;
        }
    });
}

// The read's record, once it has arrived, to the check.
template <typename Result, typename Check>
void expectRecord(std::future<Result>& future, const Check& check)
{
    ASSERT_EQ(future.wait_for(std::chrono::seconds(20)), std::future_status::ready);
    const auto result = future.get();
    ASSERT_EQ(result.index(), 1u);
    const auto& record = std::get<1>(result);
    ASSERT_NE(record, nullptr);
    check(*record);
}

// A scripted unit that answers each kind of read under its own number: the
// file information comes back under both of its types, each the record the
// unit keeps for that type, and a short answer leaves its read pending.
TEST(SampleRecords, EachRecordIsReadUnderTheUnitsNumberForIt)
{
    editor_core::testing::ScriptedWorker unit;
    Bytes kitNames(2048, 0);
    std::memcpy(kitNames.data() + 16, "SECOND", 6);
    Bytes listing(9224, 0);
    listing[3] = 2;
    listing[7] = 1;
    Bytes byKey(273, 0);
    byKey[7] = 0x30;
    Bytes byNode(273, 0);
    byNode[3] = 0x32;
    Bytes waveform(736, 0);
    waveform[7] = 0x31;
    unit.setRecord(41, 0, kitNames);
    unit.setRecord(33, 0, listing);
    unit.setRecord(30, 0, byKey);
    unit.setRecord(32, 0, byNode);
    unit.setRecord(31, 0, waveform);
    unit.setRecord(42, 0, {0x05});
    unit.setRecord(43, 0, Bytes(272, 0)); // one byte short of a file information

    auto& worker = unit.getWorker();
    auto kitNamesRead = editor_core::requestRead<LqAsyncKitNameListing>(worker, 0, {0, 0});
    auto listingRead = editor_core::requestRead<LqAsyncSampleFsDirListing>(worker, 0, {2, 0});
    auto byKeyRead = editor_core::requestRead<LqAsyncSampleFsFileInfo>(worker, 0, {0x30, 100});
    auto byNodeRead = editor_core::requestRead<LqAsyncSampleFsFileInfo>(ReadType::kFileName, worker, 0, {0x32, 0});
    auto waveformRead = editor_core::requestRead<LqAsyncSampleWaveformInfo>(worker, 0, {0x31, 100});
    auto activeKitRead = editor_core::requestRead<Torvasse::ActiveKitIndex>(worker, 0, {0, 0});
    auto shortRead = editor_core::requestRead<LqAsyncSampleFsFileInfo>(43, worker, 0, {0, 0});
    unit.enableRequests();

    expectRecord(kitNamesRead, [](const auto& names) { EXPECT_EQ(names.nameBytes(1), "SECOND"); });
    expectRecord(listingRead, [](const auto& directory) {
        EXPECT_EQ(directory.directoryNumber, 2u);
        EXPECT_EQ(directory.entryCount, 1u);
    });
    expectRecord(byKeyRead, [](const auto& sample) {
        EXPECT_EQ(sample.hash, 0x30u);
        EXPECT_EQ(sample.nodeNumber, 0u);
    });
    expectRecord(byNodeRead, [](const auto& node) {
        EXPECT_EQ(node.nodeNumber, 0x32u);
        EXPECT_EQ(node.hash, 0u);
    });
    expectRecord(waveformRead, [](const auto& overview) { EXPECT_EQ(overview.hash(), 0x31u); });
    expectRecord(activeKitRead, [](const auto& kit) { EXPECT_EQ(kit.value, 5); });

    EXPECT_TRUE(testsupport::waitFor([&] { return unit.answeredReads() == 7; }));
    EXPECT_EQ(shortRead.wait_for(std::chrono::seconds(0)), std::future_status::timeout);
    EXPECT_EQ(worker.pendingRequestCount(), 1u);
}
} // namespace
} // namespace linqora::torvasse
