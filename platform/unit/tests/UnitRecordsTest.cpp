// The unit's records over its bulk link: read requests answered from them,
// writes reassembled into them, parameters, sequence numbers and the report.

#include "platform/unit/SimulatedUnit.h"
#include "platform/unit/UnitBulkLink.h"
#include "platform/unit/UnitRecords.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <lz4frame.h>

#include <numeric>
#include <string>
#include <vector>

namespace linqora::unit
{
namespace
{
using Bytes = std::vector<uint8_t>;

// High byte first: 12 34 gives 0x1234.
uint16_t be16(const uint8_t* p) { return static_cast<uint16_t>((p[0] << 8) | p[1]); }
uint32_t be32(const uint8_t* p)
{
    // Each byte is widened to unsigned before its shift. A plain uint8_t would become a signed
    // int, and 0xFF shifted by 24 does not fit in one of 32 bits.
    return (uint32_t{p[0]} << 24) | (uint32_t{p[1]} << 16) | (uint32_t{p[2]} << 8) | p[3];
}
void put16(Bytes& b, uint16_t v)
{
    // The casts keep the low eight bits, so the shifted value gives the high byte and the plain
    // one the low byte.
    b.push_back(static_cast<uint8_t>(v >> 8));
    b.push_back(static_cast<uint8_t>(v));
}
void put32(Bytes& b, uint32_t v)
{
    // The shifts run 24, 16, 8, 0, which puts the highest byte first.
    for (int i = 0; i < 4; ++i)
        b.push_back(static_cast<uint8_t>(v >> (24 - 8 * i)));
}

// The link's checksum: the sum of the bytes, cut to 16 bits. For 00 02 00 15 40 00 it is 2 + 21 +
// 64 = 87, or 0x57.
uint16_t sumOf(const Bytes& bytes)
{
    return static_cast<uint16_t>(std::accumulate(bytes.begin(), bytes.end(), 0u));
}

// One packet as a host writes it, built here field by field.
Bytes hostPacket(uint8_t channel, uint32_t seqNr, uint8_t cmd, uint8_t type, uint16_t index, uint32_t totalLength,
                 uint32_t offset, const Bytes& chunk, uint16_t crc)
{
    // The header takes 28 bytes: channel at 0, the constant 2 at 1, sequence number at 2, reply
    // number at 6, chunk offset at 10, command at 14, type at 15, index at 16, total length at 18,
    // chunk length at 22, sum at 24 and two zero bytes at 26. The order of these pushes is the
    // wire format, and reassemble() reads by the same positions.
    Bytes b{channel, 2};
    put32(b, seqNr);
    put32(b, 0xFFFFFFFF);
    put32(b, offset);
    b.push_back(cmd);
    b.push_back(type);
    put16(b, index);
    put32(b, totalLength);
    put16(b, static_cast<uint16_t>(chunk.size()));
    put16(b, crc);
    put16(b, 0);
    b.insert(b.end(), chunk.begin(), chunk.end());
    return b;
}

// The request carries eight zero bytes as its chunk, so the total length is 8 and a sum of 0 is
// correct.
Bytes readRequest(uint8_t channel, uint32_t seqNr, uint8_t type, uint16_t index)
{
    return hostPacket(channel, seqNr, 0x20, type, index, 8, 0, Bytes(8, 0), 0);
}

// Writes a whole payload as the host does, in chunks of at most 995 bytes,
// each packet a transfer of its own.
void writeTransaction(UnitBulkLink& link, uint8_t channel, uint32_t seqNr, uint8_t type, uint16_t index,
                      const Bytes& sent, bool compressed)
{
    // The top bit of the total length marks a compressed payload; the other 31 bits hold the
    // length as sent, which for a compressed one is the length of the frame.
    const uint32_t total = static_cast<uint32_t>(sent.size()) | (compressed ? 0x80000000u : 0);
    size_t offset = 0;
    // The body runs once before the test, so an empty payload still goes out as one packet with a
    // header and no chunk.
    do
    {
        // A payload of 2500 bytes goes out as chunks of 995, 995 and 510 at offsets 0, 995 and
        // 1990.
        const size_t length = std::min<size_t>(995, sent.size() - offset);
        // Every packet repeats the sum of the whole payload as sent, not that of its own chunk.
        link.write(hostPacket(channel, seqNr, 0x10, type, index, total, static_cast<uint32_t>(offset),
                              Bytes(sent.begin() + offset, sent.begin() + offset + length), sumOf(sent)));
        offset += length;
    } while (offset < sent.size());
}

// Empties the link: each read gives one entry, cut to the bytes moved, until the link has nothing
// more. The buffer is larger than the longest packet of 28 + 995 = 1023 bytes, so a read that
// joined two packets would show up in reassemble().
std::vector<Bytes> readAll(UnitBulkLink& link)
{
    std::vector<Bytes> reads;
    Bytes buffer(4096);
    uint32_t moved = 0;
    while (link.read(buffer, moved))
        reads.emplace_back(buffer.begin(), buffer.begin() + moved);
    return reads;
}

Bytes lz4Frame(const Bytes& input)
{
    LZ4F_preferences_t preferences{};
    preferences.frameInfo.blockSizeID = LZ4F_max64KB;
    Bytes frame(LZ4F_compressFrameBound(input.size(), &preferences));
    const size_t size = LZ4F_compressFrame(frame.data(), frame.size(), input.data(), input.size(), &preferences);
    // The ASSERT macros return without a value and so cannot be used in a function that returns
    // one; a failure is recorded here and the function goes on.
    EXPECT_FALSE(LZ4F_isError(size));
    frame.resize(size);
    return frame;
}

Bytes lz4Expand(const Bytes& frame)
{
    LZ4F_dctx* context = nullptr;
    EXPECT_FALSE(LZ4F_isError(LZ4F_createDecompressionContext(&context, LZ4F_VERSION)));
    Bytes out;
    Bytes block(65536);
    size_t at = 0;
    // Any value but zero gets the loop started; from then on it is the library's return value,
    // which is zero once the frame is complete.
    size_t hint = 1;
    while (hint != 0 && at <= frame.size())
    {
        // Both sizes go in as the room and the input available and come back as the bytes written
        // and read, so they must be set anew in every round.
        size_t produced = block.size();
        size_t consumed = frame.size() - at;
        hint = LZ4F_decompress(context, block.data(), &produced, frame.data() + at, &consumed, nullptr);
        // A round that neither reads nor writes means the frame ends too early. Without this exit
        // the loop would repeat the same call forever.
        if (LZ4F_isError(hint) || (produced == 0 && consumed == 0))
        {
            ADD_FAILURE() << "the lz4 frame does not expand";
            break;
        }
        at += consumed;
        out.insert(out.end(), block.begin(), block.begin() + produced);
    }
    // The error exit leaves only the loop, so the context is freed on that path too.
    LZ4F_freeDecompressionContext(context);
    return out;
}

// One answer put together: the header fields of its first packet and the joined chunks. With
// nothing read, packets stays 0 and the fields keep their zeros.
struct Answer
{
    uint8_t channel = 0;
    uint8_t cmd = 0;
    uint8_t type = 0;
    uint16_t index = 0;
    uint32_t seqNr = 0;
    uint32_t replySeqNr = 0;
    bool compressed = false;
    Bytes payload; // reassembled, as sent
    size_t packets = 0;
};

// Reassembles the unit's answer, checking what every chunk's header must
// repeat and that each packet came as one read.
Answer reassemble(const std::vector<Bytes>& reads)
{
    Answer a;
    uint32_t total = 0;
    uint16_t crc = 0;
    for (const auto& p : reads)
    {
        // The fields below reach up to byte 25 and the chunk starts at byte 28, so a shorter read
        // is reported and skipped before it is indexed.
        if (p.size() < 28)
        {
            ADD_FAILURE() << "a read of " << p.size() << " bytes";
            continue;
        }
        const uint16_t chunk = be16(&p[22]);
        // The read must end exactly where the chunk does; two packets in one read, or one packet
        // split over two, fail here.
        EXPECT_EQ(p.size(), 28u + chunk);
        EXPECT_LE(chunk, 995u);
        EXPECT_LE(p.size(), 1023u);
        EXPECT_EQ(p[1], 2);
        // The first packet sets the values that the comparisons below hold the later ones to.
        if (a.packets == 0)
        {
            a.channel = p[0];
            a.seqNr = be32(&p[2]);
            a.replySeqNr = be32(&p[6]);
            a.cmd = p[14];
            a.type = p[15];
            a.index = be16(&p[16]);
            total = be32(&p[18]);
            crc = be16(&p[24]);
        }
        EXPECT_EQ(be32(&p[2]), a.seqNr);
        EXPECT_EQ(be32(&p[6]), a.replySeqNr);
        EXPECT_EQ(be32(&p[18]), total);
        EXPECT_EQ(be16(&p[24]), crc);
        // The offset must equal the bytes gathered so far, so a second packet after a full one has
        // to say 995. A gap, an overlap or a swapped order fails.
        EXPECT_EQ(be32(&p[10]), a.payload.size()) << "chunk offset";
        a.payload.insert(a.payload.end(), p.begin() + 28, p.end());
        ++a.packets;
    }
    a.compressed = (total & 0x80000000u) != 0;
    EXPECT_EQ(total & 0x7FFFFFFFu, a.payload.size());
    // The sum covers the bytes as sent, so it is checked before any expansion.
    EXPECT_EQ(crc, sumOf(a.payload));
    return a;
}

TEST(UnitRecords, ReadRequestsAreAnsweredFromTheRecords)
{
    const Bytes small{0x00, 0xC0, 0xFF, 0xEE};
    const Bytes patterned = recordPattern(5000, 7);      // hardly compresses: the frame is longer than 995
    const Bytes exactly400 = recordPattern(400, 3);
    struct Case
    {
        const char* what;
        uint8_t type;
        uint16_t index;
        uint8_t cmd;
        const Bytes* record; // expected payload after expansion; null: header only
        bool compressed;
        size_t minPackets;
    };
    // The command tells the outcome: 0x21 carries data, 0x22 says the record exists but is empty,
    // 0x23 that there is none. Six packets for the large record means that its frame is longer
    // than 5 * 995 = 4975 bytes.
    const std::vector<Case> cases{
        {"a small record as it is", 36, 0, 0x21, &small, false, 1},
        {"400 bytes still uncompressed", 40, 0, 0x21, &exactly400, false, 1},
        {"a large record compressed and chunked", 41, 9, 0x21, &patterned, true, 6},
        {"an empty record", 42, 0, 0x22, nullptr, false, 1},
        {"no record", 43, 2, 0x23, nullptr, false, 1},
    };
    UnitBulkLink link(512);
    link.records().set(36, 0, small);
    link.records().set(40, 0, exactly400);
    link.records().set(41, 9, patterned);
    link.records().set(42, 0, {});
    // Each request gets a number of its own, starting at 501, so the reply number shows which
    // request an answer belongs to.
    uint32_t seqNr = 500;
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        link.write(readRequest(0xE1, ++seqNr, c.type, c.index));
        // Reading everything also leaves the link empty for the next case.
        const auto a = reassemble(readAll(link));
        EXPECT_EQ(a.channel, 0xE1);
        EXPECT_EQ(a.cmd, c.cmd);
        EXPECT_EQ(a.replySeqNr, seqNr);
        EXPECT_EQ(a.type, c.type);
        EXPECT_EQ(a.index, c.index);
        EXPECT_EQ(a.compressed, c.compressed);
        EXPECT_GE(a.packets, c.minPackets);
        if (c.record)
            EXPECT_EQ(a.compressed ? lz4Expand(a.payload) : a.payload, *c.record);
        else
            EXPECT_TRUE(a.payload.empty());
    }

    // A request is answered whatever its other header fields hold.
    Bytes odd(36, 0x11);
    // Only the channel, the constant 2, the command and the chunk length of 8 are set; 28 + 8
    // makes the 36 bytes. The total length stays 0x11111111 and does not fit the chunk, yet the
    // request gets its answer: no record, since none is held for type 0x11.
    odd[0] = 0xE0;
    odd[1] = 2;
    odd[14] = 0x20;
    odd[22] = 0;
    odd[23] = 8;
    link.write(odd);
    const auto refused = readAll(link);
    ASSERT_EQ(refused.size(), 1u);
    EXPECT_EQ(refused[0][14], 0x23);
    EXPECT_EQ(be32(&refused[0][6]), 0x11111111u);
    EXPECT_EQ(refused[0][15], 0x11);
}

TEST(UnitRecords, WritesAreReassembledExpandedAndChecked)
{
    UnitBulkLink link(512);
    const Bytes plain = recordPattern(2500, 11); // three chunks
    const Bytes listing(6144, 0x41);             // compresses well
    const Bytes frame = lz4Frame(listing);
    writeTransaction(link, 0xE1, 10, 4, 3, plain, false);
    writeTransaction(link, 0xE1, 11, 33, 5, frame, true);

    // A parameter as the editor writes it: the sum in bytes 26..27.
    const Bytes parameter{0xE0, 0x02, 0x00, 0x00, 0x00, 0x65, 0xFF, 0xFF, 0xFF, 0xFF, 0x00, 0x00,
                          0x00, 0x00, 0x10, 0x05, 0x00, 0x02, 0x00, 0x00, 0x00, 0x06, 0x00, 0x06,
                          0x00, 0x00, 0x00, 0x57, 0x00, 0x02, 0x00, 0x15, 0x40, 0x00};
    // The payload is three 16-bit values: key 2, key 0x15 and value 0x4000. Their bytes add up to
    // 0x57, the last two bytes of the header.
    link.write(parameter);
    // The same with the sum in bytes 24..25.
    link.write(hostPacket(0xE1, 12, 0x10, 8, 1, 6, 0, {0x00, 0x01, 0x00, 0x02, 0x00, 0x03}, 6));

    // A wrong sum drops the transaction; so does a chunk out of place.
    Bytes bad = recordPattern(1500, 5);
    // Both chunks carry the sum 1. The payload is taken in whole before the sum is judged, which
    // is why the report below shows two chunks and a single mismatch.
    link.write(hostPacket(0xE1, 13, 0x10, 50, 0, 1500, 0, Bytes(bad.begin(), bad.begin() + 995), 1));
    link.write(hostPacket(0xE1, 13, 0x10, 50, 0, 1500, 995, Bytes(bad.begin() + 995, bad.end()), 1));
    // This transaction starts at offset 995 with no first chunk before it.
    link.write(hostPacket(0xE1, 14, 0x10, 51, 0, 1500, 995, Bytes(bad.begin() + 995, bad.end()), sumOf(bad)));
    // Above 16 MiB as sent: refused at its first chunk, the rest swallowed.
    link.write(hostPacket(0xE1, 15, 0x10, 52, 0, 17u << 20, 0, Bytes(995, 1), 0));
    // This second chunk must not count as another failure: the report keeps one chunk and one
    // refusal for the transaction.
    link.write(hostPacket(0xE1, 15, 0x10, 52, 0, 17u << 20, 995, Bytes(995, 1), 0));
    // A frame that expands beyond 16 MiB.
    const Bytes huge = lz4Frame(Bytes(UnitRecords::kMaxRecordBytes + 1, 0));
    // The frame as sent is far below the limit, so the size shows only while it is expanded. This
    // is the second of the two transactions counted as too large.
    writeTransaction(link, 0xE1, 16, 53, 0, huge, true);
    // A broken frame.
    writeTransaction(link, 0xE1, 17, 54, 0, Bytes(500, 0x33), true);
    EXPECT_TRUE(readAll(link).empty()); // writes are not answered

    ASSERT_NE(link.records().find(4, 3), nullptr);
    // The record holds the joined payload, and the compressed write below is held expanded, not as
    // its frame.
    EXPECT_EQ(link.records().find(4, 3)->bytes, plain);
    ASSERT_NE(link.records().find(33, 5), nullptr);
    EXPECT_EQ(link.records().find(33, 5)->bytes, listing);
    // A failed write leaves nothing behind, not even an empty record.
    for (uint8_t type : {50, 51, 52, 53, 54})
        EXPECT_EQ(link.records().find(type, 0), nullptr) << int{type};

    UnitReport r;
    link.fillReport(r);
    // The fields are type, index, both keys and the value, in order of arrival. The second
    // payload, 00 01 00 02 00 03, reads as keys 1 and 2 with value 3.
    EXPECT_THAT(r.parameters, ::testing::ElementsAre(ReceivedParameter{5, 2, 2, 0x15, 0x4000},
                                                     ReceivedParameter{8, 1, 1, 2, 3}));
    // The writes of types 4 and 33. The two parameters are counted apart from records.
    EXPECT_EQ(r.recordsWritten, 2u);
    EXPECT_EQ(r.sumMismatches, 1u);
    EXPECT_EQ(r.reassemblyErrors, 1u);
    EXPECT_EQ(r.transactionsTooLarge, 2u);
    EXPECT_EQ(r.badFrames, 1u);

    // What was written is read back as written.
    link.write(readRequest(0xE1, 20, 4, 3));
    const auto a = reassemble(readAll(link));
    // How a record was written does not decide how it is sent: this one came in plain, and at 2500
    // bytes it goes out compressed.
    EXPECT_TRUE(a.compressed);
    EXPECT_EQ(lz4Expand(a.payload), plain);

    // The report shows each transaction; the short ones with their wire bytes.
    const std::string text = describe(r);
    // The report was filled before the read request above, so it covers the writes alone. The
    // channel and the wire bytes are printed in hexadecimal, the rest in decimal except for the
    // command: 00 00 00 65 shows as seqNr=101 and the sum 0x57 as 87.
    EXPECT_THAT(text, ::testing::HasSubstr(
                          "transaction: channel=E0 seqNr=101 cmd=0x10 type=5 index=2 totalLength=6 compressed=no "
                          "chunks=1 payloadBytes=6 sum=87 outcome=ok wire=E0 02 00 00 00 65 FF FF FF FF 00 00 00 00 "
                          "10 05 00 02 00 00 00 06 00 06 00 00 00 57 00 02 00 15 40 00\n"));
    // The line ends right after the outcome, so a long transaction is listed without its wire
    // bytes.
    EXPECT_THAT(text, ::testing::HasSubstr(
                          "transaction: channel=E1 seqNr=10 cmd=0x10 type=4 index=3 totalLength=2500 compressed=no "
                          "chunks=3 payloadBytes=2500 sum=" +
                          std::to_string(sumOf(plain)) + " outcome=ok\n"));
    // For a compressed transaction totalLength is the size of the frame and payloadBytes the size
    // after expansion.
    EXPECT_THAT(text, ::testing::HasSubstr("transaction: channel=E1 seqNr=11 cmd=0x10 type=33 index=5 totalLength=" +
                                           std::to_string(frame.size()) +
                                           " compressed=yes chunks=1 payloadBytes=6144"));
    EXPECT_THAT(text, ::testing::HasSubstr("seqNr=13 cmd=0x10 type=50 index=0 totalLength=1500 compressed=no "
                                           "chunks=2 payloadBytes=1500 sum=" +
                                           std::to_string(sumOf(bad)) + " outcome=sum-mismatch\n"));
    // 17 * 1048576 is 17825792. Nothing of the refused payload was kept, hence zero bytes and a
    // sum of 0.
    EXPECT_THAT(text, ::testing::HasSubstr("seqNr=15 cmd=0x10 type=52 index=0 totalLength=17825792 compressed=no "
                                           "chunks=1 payloadBytes=0 sum=0 outcome=too-large\n"));
    EXPECT_THAT(text, ::testing::HasSubstr("parameter: type=5 index=2 keyA=2 keyB=21 value=16384\n"));
    EXPECT_THAT(text, ::testing::HasSubstr("record: type=4 index=3 size=2500 sum=" + std::to_string(sumOf(plain)) +
                                           "\n"));
}

TEST(UnitRecords, TheUnitCountsItsSequenceNumbersPerChannelFromOne)
{
    UnitBulkLink link(512);
    // A heartbeat is a bare header of 28 bytes with command 0 and a sequence number of all ones.
    const Bytes heartbeat{0xE0, 0x02, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0, 0, 0, 0,
                          0,    0,    0,    0,    0,    0,    0,    0,    0,    0,    0, 0, 0, 0};
    link.write(heartbeat);
    link.write(readRequest(0xE1, 7, 31, 0));
    link.write(heartbeat);
    link.write(readRequest(0xE5, 8, 31, 0));
    // A transaction the unit starts itself draws on the same count as its answers, so it takes
    // number 2 on channel E1.
    link.sendTransaction(0xE1, 0x30, 5, 1, Bytes{0, 1, 0, 2, 0, 3});
    link.write(readRequest(0xE0, 9, 31, 0));

    std::vector<std::pair<int, uint32_t>> seen; // channel, seqNr of each answer
    for (const auto& p : readAll(link))
        seen.emplace_back(p[0], be32(&p[2]));
    // The answers come in the order of the calls above. E0 counts 1, 2, 3 over two heartbeats and
    // a read request, while E1 and E5 each start at 1 whatever the other channels have sent.
    const std::vector<std::pair<int, uint32_t>> expected{{0xE0, 1}, {0xE1, 1}, {0xE0, 2},
                                                         {0xE5, 1}, {0xE1, 2}, {0xE0, 3}};
    EXPECT_EQ(seen, expected);

    // A new attachment starts the counts again.
    link.resetLink();
    link.write(heartbeat);
    const auto again = readAll(link);
    ASSERT_EQ(again.size(), 1u);
    // Channel E0 had reached 3, so without the reset this would be 4.
    EXPECT_EQ(be32(&again[0][2]), 1u);
    EXPECT_EQ(be32(&again[0][6]), 0xFFFFFFFFu); // the heartbeat's own seqNr
}

TEST(UnitRecords, OnlyTheModelWithAnEditorStartsWithRecords)
{
    UnitConfig config;
    config.productType = 33;
    const auto unit = SimulatedUnit::create(config);
    ASSERT_TRUE(unit);
    std::vector<std::tuple<int, int, size_t>> held;
    for (const auto& r : unit->report().records)
        held.emplace_back(r.type, r.index, r.size);
    // The vectors are compared element by element, so the report must list its records by
    // ascending type and, within type 33, by ascending index.
    std::vector<std::tuple<int, int, size_t>> expected{{31, 0, 3072}};
    for (int bank = 0; bank < 8; ++bank)
        expected.emplace_back(33, bank, 6144);
    expected.insert(expected.end(), {{34, 0, 1088}, {36, 0, 4}, {38, 0, 2}});
    EXPECT_EQ(held, expected);

    // Entries: two small numbers, a 16-bit and a 32-bit value, a printable name.
    const UnitRecords initial = UnitRecords::forProductType(33);
    const auto* pool = initial.find(31, 0);
    ASSERT_NE(pool, nullptr);
    // An entry takes 2 + 2 + 4 + 16 = 24 bytes, so the second starts at byte 24 and the 3072 bytes
    // hold 128 of them.
    const uint8_t* second = &pool->bytes[24];
    EXPECT_EQ(be16(second + 2), 2u);
    EXPECT_EQ(be32(second + 4), 2000u);
    // The name fills its 16 bytes with trailing spaces and has no terminating zero, so the string
    // is built from a range.
    EXPECT_EQ(std::string(second + 8, second + 24), "Pool 002        ");

    // The controls of the records.
    const HeldRecord set = unit->setRecord(70, 1, {1, 2, 0xFF});
    // The size and sum describe the bytes just set: 1 + 2 + 255 = 258, which is 0x102.
    EXPECT_EQ(set.size, 3u);
    EXPECT_EQ(set.sum, 0x102u);
    EXPECT_TRUE(unit->removeRecord(70, 1));
    // The return value tells whether there was a record to remove; the second call finds none.
    EXPECT_FALSE(unit->removeRecord(70, 1));

    config.productType = 8;
    // With nothing but the product type changed, the new unit's report lists no records.
    EXPECT_TRUE(SimulatedUnit::create(config)->report().records.empty());
}
} // namespace
} // namespace linqora::unit
