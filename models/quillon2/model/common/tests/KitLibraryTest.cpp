/*
 * Checks a library that mirrors eight banks of 128 kits as one run of 1024 entries, and the
 * commands that ask the unit to act on kits. A bank's listing is built as stored bytes, parsed by
 * fromStored and handed to applyBankListing; the tests then read entries back by their overall
 * index, bank * 128 + kit, and count the change messages. The commands are called through the same
 * machine interface the library holds, while a test link collects the records they send.
 */
#include "models/quillon2/model/common/KitLibrary.h"

#include "editor/core/testing/UnitLink.h"
#include "editor/widgets/tests/ChangeMessageCounter.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace linqora::quillon2
{
namespace
{
using widgets::testing::ChangeMessageCounter;

struct RecordingMachine : MachineKitLibraryIfc
{
    void saveKit(int) override {}
    void copyKit(int) override {}
    void loadKit(int) override {}
    void deleteKit(int) override {}
    void refreshBank(int bank) override { refreshed.push_back(bank); }
    std::vector<int> refreshed;
};

using Listing = LqAsyncKitBankListing<42>;

// A bank listing as the unit stores it: 20 bytes an entry.
std::vector<uint8_t> storedListing()
{
    // Zero-filled, so kits without a put stay unused and nameless. Kit 127 occupies bytes 2540 to
    // 2559, so kStoredBytes has to be at least 2560 for put to stay inside the buffer.
    std::vector<uint8_t> bytes(Listing::kStoredBytes, 0);
    auto put = [&](size_t kit, uint8_t used, uint8_t flag, uint16_t word, const char* name) {
        uint8_t* entry = bytes.data() + kit * 20;
        entry[0] = used;
        entry[1] = flag;
        entry[2] = static_cast<uint8_t>(word >> 8);
        entry[3] = static_cast<uint8_t>(word & 0xFF);
        // Copies at most 16 characters and no terminator: a shorter name ends at the zeros already
        // there, while a name of 16 fills its field completely.
        std::memcpy(entry + 4, name, std::min<size_t>(std::strlen(name), 16));
    };
    put(0, 1, 1, 0x0102, "ROCK KIT");
    // The used byte 7 is expected back as 1 in entry 257: the library gives a flag, not the stored
    // number.
    put(1, 7, 0, 0, "SIXTEEN LETTERS!");
    put(2, 0, 1, 0, "GHOST"); // unused: flag and name do not count
    put(127, 1, 0, 0, "LAST");
    return bytes;
}

TEST(KitLibrary, AFreshLibraryHoldsEmptyEntriesOfItsOwnIndexes)
{
    KitLibrary library(nullptr);
    const auto entries = library.getEntries();
    ASSERT_EQ(entries.size(), 1024u);
    // Steps of 341 visit 0, 341, 682 and 1023, so both ends are covered.
    for (size_t i = 0; i < entries.size(); i += 341)
        EXPECT_EQ(entries[i], (KitLibraryEntry{128, static_cast<int>(i), 0, 0, {}}));
    EXPECT_EQ(library.getEntry(5000).index, 1023);
    EXPECT_EQ(library.getEntry(-3).index, 0);
}

TEST(KitLibrary, ABankListingFillsItsBankAndIsAnnouncedOnce)
{
    KitLibrary library(nullptr);
    ChangeMessageCounter messages(library);
    const auto stored = storedListing();
    const auto listing = Listing::fromStored(stored.data());
    EXPECT_EQ(listing.entries[0].word, 0x0102);

    // An entry filled before and listed unused afterwards is cleared.
    auto earlier = listing;
    // Setting used is enough to bring the name out, because the parsed listing still holds it for
    // an unused kit; applying the listing is what drops it.
    earlier.entries[2].used = 1;
    library.applyBankListing(2, earlier);
    EXPECT_EQ(library.getEntry(258).name, "GHOST");
    library.applyBankListing(2, listing);

    EXPECT_EQ(library.getEntry(256), (KitLibraryEntry{128, 256, 1, 1, "ROCK KIT"}));
    EXPECT_EQ(library.getEntry(257), (KitLibraryEntry{128, 257, 1, 0, "SIXTEEN LETTERS!"}));
    EXPECT_EQ(library.getEntry(258), (KitLibraryEntry{128, 258, 0, 0, {}}));
    EXPECT_EQ(library.getEntry(383), (KitLibraryEntry{128, 383, 1, 0, "LAST"}));
    // Other banks keep their entries.
    EXPECT_EQ(library.getEntry(255), (KitLibraryEntry{128, 255, 0, 0, {}}));
    EXPECT_EQ(library.getEntry(384), (KitLibraryEntry{128, 384, 0, 0, {}}));
    EXPECT_EQ(messages.take(), 2);
}

TEST(KitLibrary, ABankTheLibraryDoesNotMirrorIsDropped)
{
    KitLibrary library(nullptr);
    ChangeMessageCounter messages(library);
    const auto stored = storedListing();
    const auto listing = Listing::fromStored(stored.data());
    // -1 and 8 lie just outside the banks 0 to 7. Clamping them, as positions are clamped, would
    // overwrite the entries of bank 0 or 7.
    for (const int bank : {-1, 8, 15})
        library.applyBankListing(bank, listing);
    for (const auto& entry : library.getEntries())
        EXPECT_EQ(entry.used, 0) << entry.index;
    EXPECT_EQ(messages.take(), 0);
}

TEST(KitLibrary, PositionsGiveTheirBankAndARefreshAsksTheModel)
{
    RecordingMachine machine;
    KitLibrary library(&machine);
    // Positions behave as if clamped to 0 to 1023 and divided by 128: 130 gives 1, and 2000 counts
    // as 1023 and gives 7.
    const std::pair<int, int> cases[] = {{0, 0}, {127, 0}, {130, 1}, {1023, 7}, {2000, 7}, {-4, 0}};
    for (const auto& [position, bank] : cases)
        EXPECT_EQ(library.bankOfPosition(position), bank) << position;
    library.refreshBank(3);
    EXPECT_EQ(machine.refreshed, std::vector<int>{3});
    library.setMachine(nullptr);
    library.refreshBank(4);
    EXPECT_EQ(machine.refreshed, std::vector<int>{3});
}

TEST(KitLibraryCommands, EachCommandIsOneTransactionOnTheLibrarysArea)
{
    editor_core::testing::UnitLink unit;
    std::vector<int> refreshed;
    KitLibraryCommands commands(unit.processor(), 0x29, [&](int bank) { refreshed.push_back(bank); });
    MachineKitLibraryIfc& face = commands;

    struct Case
    {
        const char* what;
        std::function<void()> call;
        int command;
        int argument;
        std::vector<uint8_t> payload;
    };
    // The payload is two big-endian 32-bit words. Save puts its kit in the second, copy and load
    // in the first: 300 is 0x012C, hence the bytes 1, 0x2C. Delete has no payload and carries its
    // kit in the header's index.
    const Case cases[] = {
        {"save", [&] { face.saveKit(5); }, 0x44, 0, {0, 0, 0, 0, 0, 0, 0, 5}},
        {"copy", [&] { face.copyKit(7); }, 0x45, 0, {0, 0, 0, 7, 0, 0, 0, 0}},
        {"load", [&] { face.loadKit(300); }, 0x43, 0, {0, 0, 1, 0x2C, 0, 0, 0, 0}},
        {"delete", [&] { face.deleteKit(9); }, 0x42, 9, {}},
    };
    uint32_t lastSeqNr = 0;
    for (size_t i = 0; i < std::size(cases); ++i)
    {
        const auto& c = cases[i];
        SCOPED_TRACE(c.what);
        c.call();
        const auto records = unit.takeRecords();
        ASSERT_EQ(records.size(), 1u);
        EXPECT_EQ(records[0].header.cmd, c.command);
        EXPECT_EQ(records[0].header.type, 0x29);
        EXPECT_EQ(records[0].header.index, c.argument);
        EXPECT_EQ(records[0].expanded(), c.payload);
        // The first record has no predecessor to compare with; after it, a step of exactly 1 shows
        // that no other transaction was numbered in between.
        if (i > 0)
        {
            EXPECT_EQ(records[0].header.seqNr, lastSeqNr + 1);
        }
        lastSeqNr = records[0].header.seqNr;
    }
    face.refreshBank(6);
    EXPECT_EQ(refreshed, std::vector<int>{6});
    EXPECT_TRUE(unit.takeRecords().empty());
}
} // namespace
} // namespace linqora::quillon2
