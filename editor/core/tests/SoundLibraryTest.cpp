/*
 * Checks how the pool and library tables take in listings from the unit, and which commands the
 * library sends in return. The tests build listing records in memory, hand them to `applyListing`
 * or `applyBankListing`, and read the table back through `getEntries` and `getEntry`. Change
 * messages travel through the JUCE message loop, so a test has to drain the loop before it reads
 * its recorder. Table tests pass a null machine; the last test passes a `Machine` that writes down
 * the calls it gets.
 */
#include "editor/core/SoundLibrary.h"
#include "editor/core/SoundPool.h"
#include "editor/core/DeviceCharacterSet.h"
#include "editor/core/testing/ModelRecords.h"
#include "editor/core/testing/StoredListings.h"
#include "StateTestSupport.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace linqora::editor_core
{
namespace
{
using testing::LqAsyncSoundBankListing;
using testing::LqAsyncSoundPoolListing;

// The name is cut at the size of the name field and gets no terminator of its own, so a 16-byte
// name fills the field completely. The arguments `kind` and `tags` land in the fields `status` and
// `value`, which the tables later hand out as `kind` and `tags` again.
LqAsyncListingEntry record(uint8_t kind, uint8_t flag, uint16_t position, uint32_t tags, const std::string& name)
{
    LqAsyncListingEntry entry;
    entry.status = kind;
    entry.flag = flag;
    entry.position = position;
    entry.value = tags;
    const auto bytes = toDeviceCharacterSet(juce::String(name));
    std::memcpy(entry.name.data(), bytes.data(), std::min(bytes.size(), entry.name.size()));
    return entry;
}

// Every record of a bank listing empty, at the positions of bank `bank`.
LqAsyncSoundBankListing emptyBank(int bank)
{
    LqAsyncSoundBankListing listing;
    // Positions run on from the bank's first: bank 1 starts at 256, so its index 44 holds position
    // 300 and its index 200 holds position 456.
    for (size_t i = 0; i < listing.entries.size(); ++i)
        listing.entries[i] = record(255, 0, static_cast<uint16_t>(bank * 256 + static_cast<int>(i)), 0, "");
    return listing;
}

// Writes the calls of different kinds into one list, so a test can check their order across kinds
// as well as their arguments. The browser commands add a text that no test expects, which makes
// the exact comparison fail if the library sends one.
struct Machine : MachineSoundLibraryIfc
{
    void storeLibrarySound(int source, int position) override
    {
        calls.push_back("store " + std::to_string(source) + " " + std::to_string(position));
    }
    void removeLibrarySound(int position) override { calls.push_back("remove " + std::to_string(position)); }
    void refreshBank(int bank) override { calls.push_back("refresh " + std::to_string(bank)); }
    // The browser's commands; the library itself sends none of them.
    void saveTrackSound(int, int) override { calls.push_back("browser command"); }
    void loadSoundToTrack(int, int) override { calls.push_back("browser command"); }
    void copyPoolSoundToLibrary(int, int) override { calls.push_back("browser command"); }
    void copyLibrarySoundToPool(int, int) override { calls.push_back("browser command"); }
    void deleteSound(int) override { calls.push_back("browser command"); }
    std::vector<std::string> calls;
};

class SoundLists : public testing::MessageThreadTest
{
};

// The listings the model tests hand the unit's answers in are what the
// listing records read: a builder that slipped a field would pass wrong bytes.
TEST(StoredListings, ReadBackAsTheEntriesTheyWereBuiltFrom)
{
    // The bytes of the position and of the value all differ, so a swapped byte order or a shifted
    // field gives a wrong number. The name has 17 letters, one more than the field holds.
    const auto bytes = testing::storedListingEntry(7, 1, 0x0203, 0x0A0B0C0D, "SEVENTEEN LETTERS");
    ASSERT_EQ(bytes.size(), LqAsyncListingEntry::kStoredBytes);
    const auto entry = LqAsyncListingEntry::fromStored(bytes.data());
    EXPECT_EQ(entry.status, 7);
    EXPECT_EQ(entry.flag, 1);
    EXPECT_EQ(entry.position, 0x0203);
    EXPECT_EQ(entry.value, 0x0A0B0C0Du);
    EXPECT_EQ(std::string(entry.name.begin(), entry.name.end()), "SEVENTEEN LETTER") << "sixteen bytes at most";

    // A position that grows with the index shows a record read from the wrong offset, which equal
    // records would hide.
    const auto bank = testing::storedBankListing([](int i) { return 1000 + i; }, "S");
    ASSERT_EQ(bank.size(), LqAsyncSoundBankListing::kStoredBytes);
    const auto listing = LqAsyncSoundBankListing::fromStored(bank.data());
    for (size_t i = 0; i < listing.entries.size(); ++i)
    {
        const auto& e = listing.entries[i];
        EXPECT_EQ(e.position, 1000 + i) << i;
        EXPECT_EQ(e.status, 7) << i;
        EXPECT_EQ(e.name[0], 'S') << i;
        EXPECT_EQ(e.name[1], 0) << i;
    }
}

TEST_F(SoundLists, APoolListingFillsEverySlotAndIsAnnounced)
{
    SoundPool pool(nullptr);
    EXPECT_EQ(pool.getEntries().size(), 128u);
    // Kind -1 marks a slot that no listing has reached yet. A slot listed as empty has kind 255
    // instead, as `entries[1]` shows below.
    EXPECT_EQ(pool.getEntries()[0].kind, -1);
    testing::ChangeRecorder recorder;
    pool.addChangeListener(&recorder);

    LqAsyncSoundPoolListing listing;
    for (auto& entry : listing.entries)
        entry = record(255, 0, 0, 0, "");
    // The pool goes by a record's index and not by its position: this record and the one at index
    // 127 both carry position 0, yet they must turn up in slots 0 and 127.
    listing.entries[0] = record(3, 1, 0, 0x12345678, "kick");
    // A full 16-byte name has no zero byte after it.
    listing.entries[127] = record(1, 0, 0, 7, "abcdefghijklmnop");
    pool.applyListing(listing);

    const auto entries = pool.getEntries();
    EXPECT_TRUE(entries[0].occupied);
    EXPECT_TRUE(entries[0].flag);
    EXPECT_EQ(entries[0].kind, 3);
    EXPECT_EQ(entries[0].tags, 0x12345678);
    EXPECT_EQ(entries[0].name, "kick");
    EXPECT_FALSE(entries[1].occupied);
    EXPECT_EQ(entries[1].kind, 255);
    EXPECT_EQ(entries[127].name, "abcdefghijklmnop");

    drainMessages();
    // The whole listing is announced by one message with an empty text, not by one message per
    // slot.
    EXPECT_EQ(recorder.take(), std::vector<std::string>{""});
    pool.removeChangeListener(&recorder);
}

TEST_F(SoundLists, ABankListingGoesToItsRecordsPositions)
{
    SoundLibrary library(nullptr, 2048);
    EXPECT_EQ(library.getEntries().size(), 2048u);
    EXPECT_EQ(library.getEntry(2047).position, 2047);
    testing::ChangeRecorder recorder;
    library.addChangeListener(&recorder);

    auto listing = emptyBank(1);
    // Index 44 of bank 1 already had position 300, so this record stays at its own place, while
    // the three after it point away from theirs.
    listing.entries[44] = record(2, 0, 300, 5, "pad");
    // Positions the editor does not mirror, and one past what the unit counts.
    listing.entries[200] = record(2, 0, 2048, 0, "beyond");
    listing.entries[201] = record(2, 0, 4095, 0, "last");
    listing.entries[202] = record(2, 0, 65535, 0, "huge");
    library.applyBankListing(listing);

    const auto entry = library.getEntry(300);
    EXPECT_TRUE(entry.occupied);
    EXPECT_EQ(entry.position, 300);
    EXPECT_EQ(entry.name, "pad");
    EXPECT_EQ(entry.tags, 5);
    // Bank 0 and the rest of the table are as they were.
    for (int position : {0, 255, 256, 511, 512, 2047})
    {
        SCOPED_TRACE(position);
        // The integer division picks out bank 1: 256 and 511 give 1 and were listed as empty,
        // while 255 gives 0, 512 gives 2 and 2047 gives 7, banks that no listing has touched.
        EXPECT_EQ(library.getEntry(position).kind, position / 256 == 1 ? 255 : -1);
        EXPECT_EQ(library.getEntry(position).position, position);
    }
    for (const auto& e : library.getEntries())
        EXPECT_NE(e.name, "beyond");
    // The records that named them left their own slots of bank 1 alone.
    EXPECT_EQ(library.getEntry(456).kind, -1);

    drainMessages();
    EXPECT_EQ(recorder.take(), std::vector<std::string>{""});
    library.removeChangeListener(&recorder);
}

TEST_F(SoundLists, TheModelSaysHowManyPositionsTheLibraryMirrors)
{
    for (int mirrored : {2048, 4096})
    {
        SCOPED_TRACE(mirrored);
        SoundLibrary library(nullptr, mirrored);
        EXPECT_EQ(library.getNumEntries(), mirrored);
        ASSERT_EQ(library.getEntries().size(), static_cast<size_t>(mirrored));
        EXPECT_EQ(library.getEntries().back().position, mirrored - 1);
        // Bank 8 starts at 8 * 256 = 2048, just past the smaller table and inside the larger one.
        // Record 1 names 4095, which belongs to bank 15, so the larger table must follow the
        // record's position even out of the listed bank.
        auto listing = emptyBank(8);
        listing.entries[0] = record(2, 0, 2048, 0, "beyond");
        listing.entries[1] = record(2, 0, 4095, 0, "last");
        library.applyBankListing(listing);
        // In the smaller table both reads fall outside, and the fresh entry returned there has an
        // empty name.
        EXPECT_EQ(library.getEntry(2048).name, mirrored > 2048 ? "beyond" : "");
        EXPECT_EQ(library.getEntry(4095).name, mirrored > 4095 ? "last" : "");
    }
}

TEST_F(SoundLists, PositionsOutsideTheTableGiveFreshEntries)
{
    SoundLibrary library(nullptr, 2048);
    for (int position : {2048, 4095, -1})
    {
        // The entry repeats the position asked for, even -1, so the position alone does not tell a
        // caller that it lies outside the table.
        const auto entry = library.getEntry(position);
        EXPECT_FALSE(entry.occupied);
        EXPECT_EQ(entry.position, position);
        EXPECT_EQ(entry.kind, -1);
    }
}

TEST_F(SoundLists, StoringAndRemovingAskTheUnitThenReadTheBankAgain)
{
    Machine machine;
    SoundLibrary library(&machine, 2048);
    library.storeSound(7, 600);
    library.removeSound(255);
    // Position 4095 is outside the 2048 mirrored ones, yet the store and the refresh are still
    // sent: the mirror's size does not limit the commands.
    library.storeSound(1, 4095);
    // The bank to refresh is the position divided by 256: 600 gives 2, 255 gives 0 and 4095 gives
    // 15. The refresh has to follow the change, or the listing could still show the old content.
    EXPECT_EQ(machine.calls, (std::vector<std::string>{"store 7 600", "refresh 2", "remove 255", "refresh 0",
                                                       "store 1 4095", "refresh 15"}));
}
} // namespace
} // namespace linqora::editor_core
