// The read requests as the unit expects them: each row's type, argument,
// request words and size for an argument, and each Brennic record taken by
// its row's reception and by the names the editor core's typed reads look
// up, whole or not at all.

#include "models/brennic/model/data/ReadRequests.h"

#include "foundation/BigEndian.h"
#include "foundation/testing/ByteOrderFixture.h"

#include <gtest/gtest.h>

#include <array>
#include <cstring>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace linqora::brennic
{
namespace
{
using Brennic::ReadArgument;
using Brennic::ReadRecord;
using Brennic::ReadRequestWords;
using foundation::testing::Bytes;
using foundation::testing::patterned;

// One expectation of the request table. The braces of expected read type, argument, the two
// request words, then answer size, so {4, 3, {3, 0}, 366} is object type 4, argument 3, first word
// 3 and an answer of 366 bytes.
struct RowCase
{
    ReadRecord record;
    int argument; // given to the row
    ReadRequestWords expected;
    std::string job;
    // False means the row's receive pointer must be null, as for the listings, the session id, the
    // active kit index and the project.
    bool brennicReception;
};

// The argument and the first word are separate expectations and need not agree: sound 3 gives the
// words {3, 0}, while performance slot 11 keeps {0, 0}. Changing one column of a row does not
// imply a change in the other.
TEST(BrennicReadRequests, EachRowAsksAsTheUnitExpects)
{
    const std::vector<RowCase> cases = {
        {ReadRecord::kit, 0, {13, 0, {0, 0}, 2410}, "UpdateKitAsync", true},
        {ReadRecord::sound, 0, {4, 0, {0, 0}, 366}, "UpdateSoundAsync", true},
        {ReadRecord::sound, 3, {4, 3, {3, 0}, 366}, "UpdateSoundAsync", true},
        {ReadRecord::fxSetup, 0, {9, 4, {4, 0}, 260}, "UpdateFxSetupAsync", true},
        {ReadRecord::cvSetup, 0, {12, 5, {5, 0}, 252}, "UpdateCvSetupAsync", true},
        {ReadRecord::settings, 0, {24, 0, {0, 0}, 62}, "UpdateSettingsAsync", true},
        {ReadRecord::globals, 0, {21, 0, {0, 0}, 2277}, "UpdateGlobalsAsync", true},
        {ReadRecord::performanceSlot, 11, {16, 11, {0, 0}, 38}, "UpdatePerfSetupAsync", true},
        {ReadRecord::kitSetup, 0, {15, 0, {0, 0}, 23}, "UpdateKitSetupAsync", true},
        {ReadRecord::kitNameListing, 0, {41, 0, {0, 0}, 2048}, "UpdateKitNameListingAsync", false},
        {ReadRecord::soundSetup, 2, {6, 2, {2, 0}, 129}, "UpdateSoundSetupAsync", true},
        {ReadRecord::soundPoolListing, 0, {36, 0, {0, 0}, 3072}, "UpdateSoundPoolListingAsync", false},
        {ReadRecord::soundBankListing, 15, {38, 15, {0, 0}, 6144}, "UpdateSoundLibraryBankListingAsync", false},
        {ReadRecord::soundBankListing, 0xFFFF, {38, 0xFFFF, {0, 0}, 6144}, "UpdateSoundLibraryBankListingAsync",
         false},
        {ReadRecord::totalRecallSessionId, 0, {40, 0, {0, 0}, 4}, "UpdateTotalRecallSessionIdAsync", false},
        {ReadRecord::activeKitIndex, 0, {42, 0, {0, 0}, 1}, "UpdateActiveKitIndexAsync", false},
        {ReadRecord::project, 0, {27, 0, {0, 0}, Brennic::kAnswerLength}, "UpdateProjectFromMachineAsync", false},
        // A row whose argument is fixed takes none of its own.
        {ReadRecord::kit, 7, {13, 0, {0, 0}, 2410}, "UpdateKitAsync", true},
        {ReadRecord::fxSetup, 5, {9, 4, {4, 0}, 260}, "UpdateFxSetupAsync", true},
        {ReadRecord::cvSetup, 4, {12, 5, {5, 0}, 252}, "UpdateCvSetupAsync", true},
    };
    for (const auto& c : cases)
    {
        const auto& row = Brennic::readRequestRow(c.record);
        // The checks below are shared by every case, so the trace is what tells which record and
        // argument failed.
        SCOPED_TRACE(std::string(row.recordName) + " for " + std::to_string(c.argument));
        EXPECT_EQ(row.record, c.record);
        EXPECT_EQ(Brennic::readRequestFor(c.record, c.argument), c.expected);
        EXPECT_EQ(row.job, c.job);
        EXPECT_EQ(row.receive != nullptr, c.brennicReception);
    }
}

// The refused arguments sit just outside each range: sound takes 0 to 3, a performance slot 0 to
// 11, and the other two 0 to 0xFFFF. The low 16 bits of 0x10000 are zero, so narrowing it before
// the range check would turn it into a valid argument 0.
TEST(BrennicReadRequests, AnArgumentOutsideItsRuleGivesNoRequest)
{
    const std::vector<std::pair<ReadRecord, int>> cases = {
        {ReadRecord::sound, -1},          {ReadRecord::sound, 4},
        {ReadRecord::performanceSlot, -1}, {ReadRecord::performanceSlot, 12},
        {ReadRecord::soundSetup, -1},     {ReadRecord::soundSetup, 0x10000},
        {ReadRecord::soundBankListing, -1}, {ReadRecord::soundBankListing, 0x10000},
    };
    for (const auto& [record, argument] : cases)
    {
        SCOPED_TRACE(std::string(Brennic::readRequestRow(record).recordName) + " for " + std::to_string(argument));
        // Refusal is an empty optional; the argument is not clamped to the nearest valid one.
        EXPECT_EQ(Brennic::readRequestFor(record, argument), std::nullopt);
    }
}

// The two words as the worker puts them on the wire, each a big-endian
// 32-bit number.
std::array<uint8_t, 8> wireWords(const ReadRequestWords& request)
{
    std::array<uint8_t, 8> bytes{};
    foundation::writeBigEndian32(bytes.data(), request.words[0]);
    // The second word starts four bytes in, so the words {5, 0} come out as 0, 0, 0, 5 followed by
    // four zero bytes.
    foundation::writeBigEndian32(bytes.data() + 4, request.words[1]);
    return bytes;
}

TEST(BrennicReadRequests, TheCvRequestGoesOutWithTypeTwelveArgumentFiveAndItsTrackInTheFirstWord)
{
    // No argument is passed because this row fixes its own; the 5 expected below comes from the
    // row.
    const auto request = Brennic::readRequestFor(ReadRecord::cvSetup);
    // This must stop the test, since dereferencing an empty optional below is undefined.
    ASSERT_TRUE(request.has_value());
    EXPECT_EQ(request->type, 12);
    EXPECT_EQ(request->argument, 5);
    EXPECT_EQ(wireWords(*request), (std::array<uint8_t, 8>{0, 0, 0, 5, 0, 0, 0, 0}));
}

// A Brennic record through the names the editor core looks up in the
// record's namespace; called from outside it, they are found only there.
struct TypedRead
{
    uint8_t objectType;
    // The result is erased to const void so that records of different types fit in one table. The
    // shared pointer still destroys the record as the type it was made with.
    std::function<std::shared_ptr<const void>(const uint8_t*, size_t)> receive;
};

template <typename Record>
TypedRead typedRead()
{
    // The type_identity tag passes the record type without needing an object, and its template
    // argument is what brings the record's namespace into the lookup.
    return {readRecordObjectType(std::type_identity<Record>{}), [](const uint8_t* payload, size_t length) {
                return std::shared_ptr<const void>(
                    receiveReadRecord(std::type_identity<Record>{}, payload, length));
            }};
}

struct ReceptionCase
{
    ReadRecord record;
    TypedRead typed;
    // Each pair is a byte offset and the word written there. With an empty list the patterned
    // bytes go to the reception as they are, so that record is accepted without a version mark.
    std::vector<std::pair<size_t, uint32_t>> marks; // big-endian words: a version that fills the row
};

// The row's receive pointer and the typed lookup are two ways to the same record, so both must
// give equal bytes and refuse the same short length.
TEST(BrennicReadRequests, EachBrennicRecordTakesAWholeAnswerAndRefusesAShortOne)
{
    const std::vector<ReceptionCase> cases = {
        {ReadRecord::kit, typedRead<Brennic::kitStorageContainer_t>(), {{0, 11}}},
        {ReadRecord::sound, typedRead<Brennic::soundStorageContainer_t>(), {{0, Brennic::kSoundMagic}, {4, 4}}},
        {ReadRecord::fxSetup, typedRead<Brennic::fxSetupStorageContainer_t>(), {{0, 4}}},
        {ReadRecord::cvSetup, typedRead<Brennic::cvSetupStorageContainer_t>(), {{0, 5}}},
        {ReadRecord::settings, typedRead<Brennic::projectSettingsStorage_v5_t>(), {{0, 5}}},
        {ReadRecord::globals, typedRead<Brennic::projectGlobalsStorage_v11_t>(), {{0, 11}}},
        {ReadRecord::performanceSlot, typedRead<Brennic::perfParamStorage_v0_t>(), {}},
        {ReadRecord::kitSetup, typedRead<Brennic::LqAsyncKitSetupData>(), {}},
        {ReadRecord::soundSetup, typedRead<Brennic::LqAsyncSoundSetupData>(), {}},
    };
    for (const auto& c : cases)
    {
        const auto& row = Brennic::readRequestRow(c.record);
        SCOPED_TRACE(std::string(row.recordName));
        ASSERT_NE(row.receive, nullptr);
        EXPECT_EQ(c.typed.objectType, row.type);

        // Nine bytes beyond the record's size make the longer answer; the pattern fills them too,
        // so they are real data that has to be dropped.
        Bytes answer = patterned(row.size + 9);
        // The marks go over the pattern before anything is received, because patterned bytes would
        // not give the version listed for the row.
        for (auto [offset, value] : c.marks)
            foundation::writeBigEndian32(answer.data() + offset, value);
        // Reads row.size bytes from the erased pointer, so the received record must be at least
        // that large. The pointer must also be non-null, which is why an ASSERT_NE precedes each
        // use.
        const auto bytesOf = [&row](const std::shared_ptr<const void>& record) {
            const auto* bytes = static_cast<const uint8_t*>(record.get());
            return Bytes(bytes, bytes + row.size);
        };
        const auto whole = row.receive(answer.data(), row.size);
        ASSERT_NE(whole, nullptr);
        const auto longer = row.receive(answer.data(), answer.size());
        ASSERT_NE(longer, nullptr);
        EXPECT_EQ(bytesOf(longer), bytesOf(whole)) << "a longer answer is cut";
        const auto typed = c.typed.receive(answer.data(), row.size);
        ASSERT_NE(typed, nullptr);
        EXPECT_EQ(bytesOf(typed), bytesOf(whole));

        // The buffer still holds every byte; only the length passed says that the last one is
        // absent, so the reception must go by the length.
        EXPECT_EQ(row.receive(answer.data(), row.size - 1), nullptr);
        EXPECT_EQ(c.typed.receive(answer.data(), row.size - 1), nullptr);
    }
}
} // namespace
} // namespace linqora::brennic
