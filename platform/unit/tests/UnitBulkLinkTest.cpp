/*
 * Drives a UnitBulkLink as a host would and checks what comes back. Bytes go in through write(),
 * replies are drained through read(), and fillReport() gives the transfers and counts the link has
 * kept. The link carries queues and totals from one step to the next, so the steps within a test
 * depend on their order and later counts include earlier writes. The last test goes through an
 * EditorPeer instead, to see how a firmware object and the stored records share the answering of
 * reads.
 */
#include "platform/unit/UnitBulkLink.h"

#include "platform/unit/tests/EditorPeer.h"

#include <gtest/gtest.h>

#include <optional>
#include <vector>

namespace linqora::unit
{
namespace
{
using Bytes = std::vector<uint8_t>;

// Parentheses pick the constructor that takes a count and a value; braces would be taken as a list
// of two elements. A size of 0 gives an empty vector, which the tests use as a zero-length write.
Bytes bytes(size_t size, uint8_t fill = 0x11) { return Bytes(size, fill); }

// Reads until the link has nothing to give and keeps one entry per read, so transfer boundaries
// stay visible to the caller. The buffer is reused, and only its first `moved` bytes belong to the
// current read. A small `room` shows how a longer transfer is split.
std::vector<Bytes> readAll(UnitBulkLink& link, size_t room = 4096)
{
    std::vector<Bytes> reads;
    Bytes buffer(room);
    uint32_t moved = 0;
    while (link.read(buffer, moved))
        reads.emplace_back(buffer.begin(), buffer.begin() + moved);
    return reads;
}

TEST(UnitBulkLink, ATransferEndsWithAShortOrAZeroLengthWrite)
{
    // `received` lists the sizes of the completed transfers; bytes still waiting for their end do
    // not appear in it.
    struct Case
    {
        const char* what;
        uint32_t maxPacket;
        std::vector<size_t> writes; // 0: a zero-length write
        std::vector<size_t> received;
        uint64_t stray;
    };
    // A write that is not a multiple of maxPacket ends the transfer. With 512, the writes 512,
    // 1024 and 3 join into 1539, because only the last is short. With 64, a write of 512 is eight
    // whole packets and needs the zero-length write. After 100 bytes at 512 the transfer is
    // already over, so a following zero-length write has nothing to end and counts as stray.
    const std::vector<Case> cases{
        {"short write", 512, {100}, {100}, 0},
        {"whole packets wait for more", 512, {512}, {}, 0},
        {"zero-length write ends them", 512, {512, 0}, {512}, 0},
        {"then a short write", 512, {512, 1024, 3}, {1539}, 0},
        {"full-speed packets", 64, {64, 0, 128, 0}, {64, 128}, 0},
        {"512 is whole packets at full speed too", 64, {512, 0}, {512}, 0},
        {"a zero-length write after a short one ends nothing", 512, {100, 0}, {100}, 1},
        {"a zero-length write alone", 64, {0}, {}, 1},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        UnitBulkLink link(c.maxPacket);
        for (size_t size : c.writes)
            link.write(bytes(size, 0x01));
        UnitReport report;
        link.fillReport(report);
        std::vector<size_t> received;
        for (const auto& t : report.bulkTransfers)
            received.push_back(t.size());
        EXPECT_EQ(received, c.received);
        EXPECT_EQ(report.strayZeroLengthWrites, c.stray);
        EXPECT_EQ(report.packetsReceived, 0u); // 0x01 never starts a packet
    }
}

TEST(UnitBulkLink, PacketsAreFoundInTheByteStreamAndAnsweredOnTheirChannel)
{
    UnitBulkLink link(512);
    // The arguments are channel, own sequence number, the sequence number replied to, command,
    // type, index and payload length; the length is left out for a packet without payload.
    const Bytes heartbeat = AsyncPacket::makeHeader(0xE0, 0xFFFFFFFF, 0xFFFFFFFF, 0x00, 0, 0);
    Bytes request = AsyncPacket::makeHeader(0xE5, 77, 0xFFFFFFFF, 0x20, 24, 3, 8);
    request.resize(request.size() + 8, 0);
    const Bytes write = AsyncPacket::makeHeader(0xE1, 78, 0xFFFFFFFF, 0x10, 5, 1, 6);

    // Junk, then two packets in one transfer, then one cut across two transfers.
    Bytes first{0x00, 0x55, 0x12};
    first.insert(first.end(), heartbeat.begin(), heartbeat.end());
    // A header is 28 bytes, so a cut after 20 falls inside the request's header. The link has to
    // keep the partial header until the next transfer brings the rest.
    first.insert(first.end(), request.begin(), request.begin() + 20);
    link.write(first);
    Bytes second(request.begin() + 20, request.end());
    second.insert(second.end(), write.begin(), write.end());
    second.insert(second.end(), {1, 2, 3, 4, 5, 6});
    link.write(second);

    const auto replies = readAll(link);
    // Three packets went in but only two replies come out: the one with command 0x10 is taken
    // silently. Being an ASSERT, this also stops the test before replies[0] and replies[1] are
    // indexed.
    ASSERT_EQ(replies.size(), 2u);
    const auto hb = AsyncPacket::fromBytes(replies[0]);
    EXPECT_EQ(hb.channel, 0xE0);
    EXPECT_EQ(hb.command, 0x00);
    EXPECT_EQ(hb.payloadLength, 0);
    const auto refused = AsyncPacket::fromBytes(replies[1]);
    EXPECT_EQ(refused.channel, 0xE5);
    // With no responder set and no record stored, the read request is refused with 0x23. The
    // refusal repeats type and index and carries the request's own number, 77, in replySeqNr.
    EXPECT_EQ(refused.command, 0x23);
    EXPECT_EQ(refused.replySeqNr, 77u);
    EXPECT_EQ(refused.type, 24);
    EXPECT_EQ(refused.index, 3);

    UnitReport report;
    link.fillReport(report);
    EXPECT_EQ(report.bulkTransfersReceived, 2u);
    EXPECT_EQ(report.packetsReceived, 3u);
    EXPECT_EQ(report.heartbeatRequestsReceived, 1u);
    EXPECT_EQ(link.invalidBytes(), 3u);

    // A header of another version is dropped whole.
    Bytes wrong = AsyncPacket::makeHeader(0xE2, 1, 0, 0x00, 0, 0);
    // Byte 1 of the header holds the version.
    wrong[1] = 3;
    link.write(wrong);
    EXPECT_TRUE(readAll(link).empty());
    link.fillReport(report);
    EXPECT_EQ(report.invalidHeaders, 1u);
}

TEST(UnitBulkLink, TheUnitsTransfersKeepTheirBoundariesAndHeartbeatsDoNotPileUp)
{
    UnitBulkLink link(512);
    link.queueHeartbeat();
    link.queueHeartbeat(); // still waiting: not a second one
    link.queueTransfer(bytes(100, 0x22));
    link.queueHeartbeat(); // one is waiting: none
    // The heartbeat comes out as a read of its own although 64 bytes would have had room for part
    // of the next transfer. The 100 bytes then take two reads, 64 and 36.
    const auto reads = readAll(link, 64);
    ASSERT_EQ(reads.size(), 3u);
    EXPECT_EQ(reads[0], (Bytes{0x00, 0x55}));
    EXPECT_EQ(reads[1], bytes(64, 0x22)); // a smaller read takes the first part
    EXPECT_EQ(reads[2], bytes(36, 0x22));
    // The earlier heartbeat has been read by now, so a new one can be queued.
    link.queueHeartbeat();
    EXPECT_EQ(readAll(link), (std::vector<Bytes>{{0x00, 0x55}}));

    // A test packet is answered with the four-byte heartbeat of its sequence number.
    Bytes test{0xFF, 0xAA, 0x00, 0x03};
    for (size_t k = 4; k < 300; ++k)
        test.push_back(static_cast<uint8_t>(k));
    link.write(test);
    // The last two bytes are the bitwise complement of the packet's bytes 2 and 3: 0x0003 becomes
    // 0xFFFC.
    EXPECT_EQ(readAll(link), (std::vector<Bytes>{{0x00, 0x55, 0xFF, 0xFC}}));

    // Muted: nothing goes out, writes are still taken.
    link.setMuted(true);
    link.queueHeartbeat();
    link.write(AsyncPacket::makeHeader(0xE0, 1, 0, 0x00, 0, 0));
    EXPECT_TRUE(readAll(link).empty());
    UnitReport report;
    link.fillReport(report);
    EXPECT_EQ(report.testPacketsReceived, 1u);
    // The test packet and the heartbeat request written while muted: muting stops the replies, not
    // the counting.
    EXPECT_EQ(report.bulkTransfersReceived, 2u);
    EXPECT_TRUE(report.bulkMuted);
    link.setMuted(false);
    EXPECT_TRUE(readAll(link).empty()); // what a muted unit did not say is not said later
}

TEST(UnitBulkLink, AResponderReplacesTheDefaultAnswers)
{
    UnitBulkLink link(512);
    // An empty optional hands the packet back to the link's default handling; a returned list is
    // sent in its order, one transfer per entry.
    link.setResponder([](const AsyncPacket& p) -> std::optional<std::vector<Bytes>> {
        if (p.command != 0x20)
            return std::nullopt;
        Bytes answer = AsyncPacket::makeHeader(p.channel, 5, p.seqNr, 0x21, p.type, p.index, 2);
        answer.insert(answer.end(), {0xAB, 0xCD});
        return std::vector<Bytes>{answer, AsyncPacket::makeHeader(p.channel, 6, p.seqNr, 0x22, 0, 0)};
    });
    Bytes request = AsyncPacket::makeHeader(0xE3, 9, 0xFFFFFFFF, 0x20, 4, 1, 8);
    // 28 header bytes plus the 8 payload bytes the header announces; a shorter write would leave
    // the packet incomplete.
    request.resize(36, 0);
    link.write(request);
    link.write(AsyncPacket::makeHeader(0xE0, 10, 0xFFFFFFFF, 0x00, 0, 0));
    const auto reads = readAll(link);
    ASSERT_EQ(reads.size(), 3u);
    EXPECT_EQ(reads[0].size(), 30u);
    EXPECT_EQ(AsyncPacket::fromBytes(reads[0]).command, 0x21);
    EXPECT_EQ(AsyncPacket::fromBytes(reads[1]).command, 0x22);
    EXPECT_EQ(AsyncPacket::fromBytes(reads[2]).command, 0x00); // the default answer still stands
}

// A firmware that answers reads of one type itself, from the request's first
// word: that many bytes of 0x5A (none: the empty answer), a refusal above
// 1000, and the records' answer for kLeftToRecords. It keeps a record under
// its own type too, which only that last word reaches.
class WordAnsweringFirmware : public UnitBehaviour
{
public:
    static constexpr uint8_t kOwnType = 30;
    static constexpr uint8_t kStoredType = 24;
    static constexpr uint32_t kLeftToRecords = 0xFFFF;

    void start(UnitBehaviourLink& unit) override
    {
        unit.records().set(kStoredType, 0, Bytes{1, 2, 3});
        unit.records().set(kOwnType, 0, Bytes{9, 9});
    }
    bool transaction(UnitBehaviourLink&, const AsyncPacket&, std::span<const uint8_t>) override { return false; }
    std::optional<ReadAnswer> answerRead(UnitBehaviourLink&, const AsyncPacket& request) override
    {
        // The length is checked before the payload is touched, since a request may carry less than
        // one word.
        if (request.type != kOwnType || request.bytes.size() < AsyncPacket::kHeaderBytes + 4)
            return std::nullopt;
        const uint8_t* w = &request.bytes[AsyncPacket::kHeaderBytes];
        // Most significant byte first: 00 00 03 84 gives 900.
        const uint32_t word = (uint32_t{w[0]} << 24) | (uint32_t{w[1]} << 16) | (uint32_t{w[2]} << 8) | w[3];
        // Must come before the refusal test, because 0xFFFF is itself above 1000 and would
        // otherwise be refused.
        if (word == kLeftToRecords)
            return std::nullopt;
        if (word > 1000)
            return ReadAnswer::refusal();
        // A word of 0 makes an engaged but empty answer, which goes out as 0x22 and is different
        // from returning nullopt.
        return ReadAnswer{Bytes(word, 0x5A)};
    }
    void handled(UnitBehaviourLink&, const AsyncPacket& first) override { handledSeqNrs.push_back(first.seqNr); }
    bool changeOnUnit(UnitBehaviourLink&, uint8_t, uint16_t, uint16_t, uint16_t) override { return false; }
    void describe(std::vector<std::pair<std::string, std::string>>&) const override {}

    std::vector<uint32_t> handledSeqNrs;
};

TEST(UnitBulkLink, AFirmwareAnswersAReadItselfOrLeavesItToTheRecords)
{
    constexpr uint8_t kOwn = WordAnsweringFirmware::kOwnType;
    constexpr uint8_t kStored = WordAnsweringFirmware::kStoredType;
    struct Case
    {
        const char* what;
        uint8_t type;
        uint16_t index;
        uint32_t word;
        uint8_t command;
        Bytes payload;
    };
    // Index 7 has no record under kOwn, so an answer there can only come from the firmware. Index
    // 0 has one, which shows that a refusal wins over it and that only the 0xFFFF word lets its
    // bytes 9, 9 through.
    const std::vector<Case> cases{
        {"the firmware's answer", kOwn, 7, 4, 0x21, Bytes(4, 0x5A)},
        {"the firmware's empty answer", kOwn, 7, 0, 0x22, {}},
        {"a large answer arrives whole", kOwn, 7, 900, 0x21, Bytes(900, 0x5A)},
        {"the firmware's refusal, over the record under that key", kOwn, 0, 2000, 0x23, {}},
        {"left to the records by the firmware", kOwn, 0, WordAnsweringFirmware::kLeftToRecords, 0x21, {9, 9}},
        {"and where no record is", kOwn, 7, WordAnsweringFirmware::kLeftToRecords, 0x23, {}},
        {"a stored record", kStored, 0, 4, 0x21, {1, 2, 3}},
        {"no stored record", kStored, 3, 4, 0x23, {}},
    };
    // The test keeps its own reference so that it can look at handledSeqNrs after the exchange.
    auto firmware = std::make_shared<WordAnsweringFirmware>();
    testing::EditorPeer editor(firmware);
    std::vector<uint32_t> requests;
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        // Taken before send(), while it is still the number the request will carry; the answer
        // must return it in replySeqNr.
        requests.push_back(editor.seq);
        editor.send(UnitBulkLink::kCommandReadRequest, c.type, c.index, testing::words32({c.word, 0}));
        const auto answers = editor.drain();
        ASSERT_EQ(answers.size(), 1u);
        EXPECT_EQ(answers[0].command, c.command);
        EXPECT_EQ(answers[0].type, c.type);
        EXPECT_EQ(answers[0].index, c.index);
        EXPECT_EQ(answers[0].replySeqNr, requests.back());
        EXPECT_EQ(answers[0].payload, c.payload);
    }
    // The firmware still sees each read after its answer, and its answers
    // leave the records as they were.
    EXPECT_EQ(firmware->handledSeqNrs, requests);
    // Just the two records that start() stored: answered and refused reads add none.
    ASSERT_EQ(editor.link.records().all().size(), 2u);
    ASSERT_NE(editor.link.records().find(kOwn, 0), nullptr);
    EXPECT_EQ(editor.link.records().find(kOwn, 0)->bytes, (Bytes{9, 9}));
}
} // namespace
} // namespace linqora::unit
