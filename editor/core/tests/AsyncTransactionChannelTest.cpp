/*
 * Pins down the wire format and the edge cases of AsyncTransactionChannel, the packet stream below
 * it and the lz4 frames inside it. Writers send through a fake link, and what arrives there is
 * compared byte by byte or read back with WireReader. The reader is also given hand-made frames,
 * since many of its error paths need input that a writer would not produce. Link failures are
 * switched on for chosen sends, to show what stays in the packet afterwards.
 */
#include "editor/core/AsyncIoProcessor.h"
#include "editor/core/AsyncTransactionChannel.h"
#include "editor/core/LqAsyncDataHeader.h"
#include "editor/core/Lz4Frame.h"
#include "editor/core/testing/FakeAsyncInterface.h"
#include "editor/core/testing/WireReader.h"
#include "foundation/testing/LogCapture.h"

#include <gtest/gtest.h>

#include <functional>
#include <random>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

namespace linqora::editor_core
{
namespace
{
using Bytes = std::vector<uint8_t>;
using testing::FakeAsyncInterface;
using testing::makeFrame;
using testing::WireReader;

// Splits at white space, so a literal continued on a second line needs a space at the seam, or two
// bytes would merge into one word. A word that does not start as a hex number throws.
Bytes hex(const std::string& text)
{
    Bytes bytes;
    std::istringstream in(text);
    std::string word;
    while (in >> word)
        bytes.push_back(static_cast<uint8_t>(std::stoul(word, nullptr, 16)));
    return bytes;
}

// The same seed gives the same bytes in every run, since the standard fixes the output of
// std::mt19937.
Bytes randomBytes(size_t size, uint32_t seed)
{
    std::mt19937 random(seed);
    Bytes bytes(size);
    for (auto& b : bytes)
        b = static_cast<uint8_t>(random());
    return bytes;
}

// Repeats a text of 14 characters, leaving out its closing zero, to get data that compresses well.
Bytes repetitiveBytes(size_t size)
{
    Bytes bytes(size);
    for (size_t i = 0; i < size; ++i)
        bytes[i] = static_cast<uint8_t>("a sound name, "[i % 14]);
    return bytes;
}

// The golden frames only need sending, so there is nothing to hear.
struct NoListener : AsyncIoProcessor::Listener
{
    void asyncDataAvailable() override {}
};

// Frames as the editor puts them on the wire: by the processor's channels
// and its own parameter writer, from a fresh processor whose first number
// is 100.
struct GoldenCase
{
    const char* name;
    std::function<void(AsyncIoProcessor&)> send;
    Bytes expected;
};

TEST(AsyncTransactionWire, GoldenFrames)
{
    // Every frame starts with the connection byte, E0 for channel 0 and E1 for channel 1, then the
    // version. Four bytes of number follow, 0x64 being 100, and FF FF FF FF stands where no
    // transaction is answered. The payload begins after 28 bytes.
    const std::vector<GoldenCase> cases{
        {"read request of type 31 (a sound pool listing) on channel 1",
         [](AsyncIoProcessor& p) {
             EXPECT_TRUE(p.channel(1).writeTwoWordTransaction(p.nextSeqNr(), AsyncCommand::kReadRequest, 31, 0, 0,
                                                              0));
         },
         hex("E1 02 00 00 00 64 FF FF FF FF 00 00 00 00 20 1F 00 00 00 00 00 08 00 08 00 00 00 00"
             " 00 00 00 00 00 00 00 00")},
        {"parameter 0x15 of track 2's sound set to 0x4000, number 101",
         [](AsyncIoProcessor& p) {
             // Uses up number 100, so the change goes out as 101, or 0x65. Its sum is that of the
             // payload bytes: 0x02 + 0x15 + 0x40 = 0x57.
             p.nextSeqNr();
             EXPECT_TRUE(p.queueTransmission(AsyncObjectType::kSoundParameter, 2, 2, 0x15, 0x4000));
             p.runPass();
         },
         hex("E0 02 00 00 00 65 FF FF FF FF 00 00 00 00 10 05 00 02 00 00 00 06 00 06 00 00 00 57"
             " 00 02 00 15 40 00")},
        {"clear of track 3's sound",
         [](AsyncIoProcessor& p) {
             // With no payload, the total length, chunk length and sum are all zero and the frame
             // is the 28-byte header alone.
             EXPECT_TRUE(p.channel(1).writeHeaderOnlyTransaction(p.nextSeqNr(), AsyncCommand::kClear,
                                                                AsyncObjectType::kSound, 3));
         },
         hex("E1 02 00 00 00 64 FF FF FF FF 00 00 00 00 42 04 00 03 00 00 00 00 00 00 00 00 00 00")},
        {"reload of track 1's sound",
         [](AsyncIoProcessor& p) {
             EXPECT_TRUE(p.channel(1).writeHeaderOnlyTransaction(p.nextSeqNr(), 0x40, AsyncObjectType::kSound, 1));
         },
         hex("E1 02 00 00 00 64 FF FF FF FF 00 00 00 00 40 04 00 01 00 00 00 00 00 00 00 00 00 00")},
        {"load of the kit in slot 16, the kit form",
         [](AsyncIoProcessor& p) { EXPECT_TRUE(p.channel(1).writeHeaderOnlyTransaction(p.nextSeqNr(), 0x43, 16)); },
         hex("E1 02 00 00 00 64 FF FF FF FF 00 00 00 00 43 0D 00 10 00 00 00 00 00 00 00 00 00 00")},
        {"note 60 from the audio thread",
         [](AsyncIoProcessor& p) {
             // A one-byte payload, so its sum equals the note: 0x3C stands both in the sum field
             // and at the end.
             p.queueNoteEvent(60);
             p.runPass();
         },
         hex("E0 02 00 00 00 64 FF FF FF FF 00 00 00 00 33 03 00 00 00 00 00 01 00 01 00 3C 00 00 3C")},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        FakeAsyncInterface link;
        NoListener listener;
        // Each case gets a new processor, so that numbering starts at 100 again. The empty
        // function takes the place of the retry pause.
        AsyncIoProcessor processor(link, listener, {[](int) {}});
        c.send(processor);
        const auto frames = link.frames();
        // Each send must leave as one frame without a further flush by the caller.
        ASSERT_EQ(frames.size(), 1u);
        EXPECT_EQ(frames[0], c.expected);
    }
}

TEST(AsyncTransactionWire, HeaderRoundTripAndByteSums)
{
    LqAsyncDataHeader header;
    header.connection = 0xE1;
    header.version = 2;
    // Nearly every byte differs from its neighbours, so a swapped field or a wrong byte order
    // changes the wire image below.
    header.seqNr = 0x01020304;
    header.replySeqNr = 0xA1B2C3D4;
    header.chunkOffset = 0x00010203;
    header.cmd = 0x21;
    header.type = 0x1F;
    header.index = 0xBEEF;
    // Bit 31 marks the payload as compressed. The rest, 0x1234, is the length that payloadLength()
    // must return.
    header.totalLength = 0x80001234;
    header.chunkLength = 0x0345;
    header.crc = 0xCAFE;
    header.reserved = 0x0102;
    Bytes wire(LqAsyncDataHeader::kWireBytes);
    header.writeTo(wire.data());
    EXPECT_EQ(wire, hex("E1 02 01 02 03 04 A1 B2 C3 D4 00 01 02 03 21 1F BE EF 80 00 12 34 03 45 CA FE 01 02"));
    EXPECT_EQ(LqAsyncDataHeader::readFrom(wire.data()), header);
    EXPECT_EQ(header.channel(), 1);
    EXPECT_TRUE(header.isCompressed());
    EXPECT_EQ(header.payloadLength(), 0x1234u);

    const struct
    {
        // The sum keeps 16 bits: 257 * 255 = 65535 just fits as 0xFFFF, while 1000 * 255 = 255000
        // wraps three times to 58392, which is 0xE418.
        Bytes bytes;
        uint16_t sum;
    } sums[]{{{}, 0}, {{1, 2, 3}, 6}, {{0xFF, 0xFF}, 0x01FE}, {Bytes(257, 0xFF), 0xFFFF}, {Bytes(1000, 0xFF), 0xE418}};
    for (const auto& s : sums)
        EXPECT_EQ(asyncByteSum(s.bytes.data(), s.bytes.size()), s.sum);
}

TEST(AsyncTransactionWriter, CutsLongPayloadsIntoChunksOfOnePacketEach)
{
    FakeAsyncInterface link;
    IpcAsyncOutputStream stream(link);
    AsyncTransactionChannel channel(0, false, stream);
    const auto payload = randomBytes(2000, 1);
    ASSERT_TRUE(channel.writeTransaction(7, AsyncCommand::kWrite, 4, 1, payload.data(), 2000));

    const auto frames = link.frames();
    ASSERT_EQ(frames.size(), 3u);
    // A packet holds 1023 bytes, 28 of them the header, which leaves 995 for a chunk: 2000 = 995 +
    // 995 + 10.
    const uint32_t offsets[]{0, 995, 1990};
    const uint16_t lengths[]{995, 995, 10};
    for (size_t i = 0; i < 3; ++i)
    {
        ASSERT_EQ(frames[i].size(), lengths[i] + LqAsyncDataHeader::kWireBytes);
        const auto header = LqAsyncDataHeader::readFrom(frames[i].data());
        EXPECT_EQ(header.connection, 0xE0);
        EXPECT_EQ(header.seqNr, 7u);
        EXPECT_EQ(header.chunkOffset, offsets[i]);
        EXPECT_EQ(header.chunkLength, lengths[i]);
        EXPECT_EQ(header.totalLength, 2000u);
        // Every chunk carries the sum of the whole payload and not of its own part, so it can be
        // checked only after the last chunk.
        EXPECT_EQ(header.crc, asyncByteSum(payload.data(), payload.size()));
        EXPECT_EQ(header.reserved, 0);
        EXPECT_TRUE(std::equal(frames[i].begin() + 28, frames[i].end(), payload.begin() + offsets[i]));
    }

    WireReader reader;
    reader.readAll(frames);
    ASSERT_EQ(reader.transactions().size(), 1u);
    EXPECT_EQ(reader.transactions()[0].payload, payload);
    // The header delivered is the one of the first chunk, hence offset 0.
    EXPECT_EQ(reader.transactions()[0].header.chunkOffset, 0u);
}

// The packet stream: a frame whenever 1023 bytes are held, the rest on flush
// or, once, when the stream goes away; a failed send keeps the bytes.
TEST(AsyncPacketStream, SendsFullPacketsAndKeepsWhatFailed)
{
    FakeAsyncInterface link;
    const auto bytes = randomBytes(2500, 9);
    {
        IpcAsyncOutputStream stream(link);
        // 2500 bytes fill two packets, sent at once, and leave 2500 - 2046 = 454 held.
        ASSERT_TRUE(stream.write(bytes.data(), 2500));
        EXPECT_EQ(stream.held(), 2500 - 2 * 1023);
        link.failNext(1);
        EXPECT_FALSE(stream.flush());
        // The failed flush removed nothing, so the same bytes can be sent again.
        EXPECT_EQ(stream.held(), 454);
        // Takes bytes off the end, which leaves the first 450 of the remainder. The byte written
        // next goes right behind them.
        stream.dropLast(4);
        EXPECT_EQ(stream.held(), 450);
        EXPECT_TRUE(stream.writeByte(bytes[450]));
        EXPECT_TRUE(stream.flush());
        // Nothing is held any more: this succeeds without an attempt on the link, as the count of
        // attempts at the end confirms.
        EXPECT_TRUE(stream.flush());
        // One byte short of a full packet, so none of these writes sends anything.
        for (int i = 0; i < 1022; ++i)
            ASSERT_TRUE(stream.writeByte(bytes[static_cast<size_t>(i)]));
        link.failNext(1);
        EXPECT_FALSE(stream.writeByte(bytes[1022])); // the 1023rd: sent at once, which fails
        // A full packet whose send failed is kept whole, the last byte included, although the
        // write returned false.
        EXPECT_EQ(stream.held(), 1023);
        link.failNext(1);
    } // the destructor's one attempt fails
    {
        IpcAsyncOutputStream stream(link);
        ASSERT_TRUE(stream.write(bytes.data(), 7));
        // Asking for more than the 7 bytes held empties the stream and goes no further.
        stream.dropLast(100);
        EXPECT_TRUE(stream.empty());
        ASSERT_TRUE(stream.write(bytes.data(), 7));
    } // sent by the destructor

    const auto frames = link.frames();
    ASSERT_EQ(frames.size(), 4u);
    EXPECT_EQ(frames[0], Bytes(bytes.begin(), bytes.begin() + 1023));
    EXPECT_EQ(frames[1], Bytes(bytes.begin() + 1023, bytes.begin() + 2046));
    auto third = Bytes(bytes.begin() + 2046, bytes.begin() + 2046 + 450);
    third.push_back(bytes[450]);
    EXPECT_EQ(frames[2], third);
    EXPECT_EQ(frames[3], Bytes(bytes.begin(), bytes.begin() + 7));
    // Two full packets, the failed and the good flush, the failed 1023rd byte and one attempt by
    // each destructor make 7. Four of them succeeded.
    EXPECT_EQ(link.attempts(), 7);
}

TEST(AsyncTransactionWriter, EmptyPayloadSendsNothing)
{
    FakeAsyncInterface link;
    IpcAsyncOutputStream stream(link);
    AsyncTransactionChannel channel(1, true, stream);
    const uint8_t byte = 0;
    // Length 0 counts as done whether or not there is a pointer. Null fails only when it comes
    // with a length.
    EXPECT_TRUE(channel.writeTransaction(1, AsyncCommand::kWrite, 4, 0, &byte, 0));
    EXPECT_TRUE(channel.writeTransaction(1, AsyncCommand::kWrite, 4, 0, nullptr, 0));
    EXPECT_FALSE(channel.writeTransaction(1, AsyncCommand::kWrite, 4, 0, nullptr, 5));
    EXPECT_EQ(link.attempts(), 0);
    EXPECT_TRUE(stream.empty());
}

// Compression on channel 1 starts above 400 bytes and is kept even when the
// frame comes out longer than the payload (random bytes do not compress).
TEST(AsyncTransactionWriter, CompressesOnChannelOneAbove400Bytes)
{
    const struct
    {
        uint8_t channelId;
        Bytes payload;
        // The 400 and 401 byte cases stand on either side of the limit. The last one shows that
        // channel 0 leaves even long, repetitive data as it is.
        bool compressed;
    } cases[]{{1, randomBytes(400, 2), false},
              {1, randomBytes(401, 3), true},
              {1, repetitiveBytes(50000), true},
              {0, repetitiveBytes(5000), false}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(std::to_string(c.payload.size()) + " bytes on channel " + std::to_string(c.channelId));
        FakeAsyncInterface link;
        IpcAsyncOutputStream stream(link);
        AsyncTransactionChannel channel(c.channelId, c.channelId == 1, stream);
        ASSERT_TRUE(channel.writeTransaction(9, AsyncCommand::kWrite, 27, 0, c.payload.data(),
                                             static_cast<int>(c.payload.size())));
        WireReader reader;
        reader.readAll(link.frames());
        ASSERT_EQ(reader.transactions().size(), 1u);
        const auto& got = reader.transactions()[0];
        EXPECT_EQ(got.header.isCompressed(), c.compressed);
        // With compression the total length also has bit 31 set and counts the compressed bytes,
        // so it can be compared directly only without it.
        if (!c.compressed)
        {
            EXPECT_EQ(got.header.totalLength, c.payload.size());
        }
        // The payload as delivered is still compressed, so its length must match the header. Only
        // expanded() gives back what was written.
        EXPECT_EQ(got.header.payloadLength(), got.payload.size());
        EXPECT_EQ(got.expanded(), c.payload);
        if (c.payload.size() == 401)
        {
            // The lz4 framing adds bytes to data that does not shrink, so the payload grows, and a
            // receiver must not take the compressed length as a lower bound for the content.
            EXPECT_GT(got.payload.size(), 401u);
        }
        if (c.payload.size() == 50000)
        {
            // Without this, a compressor that merely wrapped the data would pass.
            EXPECT_LT(got.payload.size(), 5000u);
        }
    }
}

TEST(Lz4Frames, RoundTripTruncationAndExpansionLimit)
{
    Lz4FrameCompressor compressor;
    ASSERT_TRUE(compressor.isValid());
    // One compressor serves all five inputs in turn, so no state of one frame may leak into the
    // next. Empty input is among them and still gives a frame of some length.
    for (const auto& input : {Bytes{}, Bytes{42}, randomBytes(1024, 4), randomBytes(70000, 5),
                              repetitiveBytes(300000)})
    {
        Bytes frame{0xAA}; // appended to, never replaced
        const size_t frameBytes = compressor.compressLz4Frame(input, frame);
        ASSERT_GT(frameBytes, 0u);
        ASSERT_EQ(frame.size(), frameBytes + 1);
        // Unlike the compressor, expansion replaces what the output held before.
        Bytes output{1, 2, 3};
        const std::span<const uint8_t> body(frame.data() + 1, frameBytes);
        // For empty input the correct answer is 0, which is also what a failure returns.
        // expandLz4Frame() tells the two apart by its outcome.
        EXPECT_EQ(decompressLz4Frame(body, output), input.size());
        EXPECT_EQ(output, input);

        // Leaves out the inputs of 0 and 1 bytes: size() - 1 would wrap round for an empty one and
        // give a limit of 0 for a single byte.
        if (input.size() > 1)
        {
            Bytes truncated{9};
            // A frame lacking only its last byte counts as broken. The output is cleared, so no
            // half-expanded data is left for the caller.
            EXPECT_EQ(decompressLz4Frame(body.first(frameBytes - 1), truncated), 0u);
            EXPECT_TRUE(truncated.empty());
            Bytes limited{9};
            // One byte below the real size, the tightest limit that must fail.
            EXPECT_EQ(decompressLz4Frame(body, limited, input.size() - 1), 0u);
            EXPECT_TRUE(limited.empty());
            // Too large and malformed are separate outcomes, while decompressLz4Frame() returns 0
            // for both.
            EXPECT_EQ(expandLz4Frame(body, limited, input.size() - 1), Lz4FrameOutcome::tooLarge);
            EXPECT_EQ(expandLz4Frame(body.first(frameBytes - 1), truncated), Lz4FrameOutcome::malformed);
        }
    }
    Bytes garbage{9};
    // Bytes that are no lz4 frame at all must fail and clear the output in the same way.
    EXPECT_EQ(decompressLz4Frame(randomBytes(100, 6), garbage), 0u);
    EXPECT_TRUE(garbage.empty());
}

// Hand-made received data for the reader's edge cases.
LqAsyncDataHeader chunkHeader(uint8_t connection, uint32_t seqNr, uint32_t offset, const Bytes& chunk,
                              uint32_t totalLength, uint16_t crc)
{
    // Only the chunk length is taken from the bytes. Offset, total length and sum are the
    // caller's, so a test can make them disagree with the data.
    LqAsyncDataHeader header;
    header.connection = connection;
    header.version = 2;
    header.seqNr = seqNr;
    header.replySeqNr = 55;
    header.chunkOffset = offset;
    header.cmd = AsyncCommand::kReadResponse;
    header.type = AsyncObjectType::kSound;
    header.index = 3;
    header.totalLength = totalLength;
    header.chunkLength = static_cast<uint16_t>(chunk.size());
    header.crc = crc;
    return header;
}

struct ReaderFixture
{
    FakeAsyncInterface link;
    IpcAsyncOutputStream stream{link};
    AsyncTransactionChannel channel{1, true, stream};
    // Filled by the callback, which holds this, so the fixture must not be moved. The bytes are
    // copied into each entry.
    std::vector<testing::WireReader::Transaction> delivered;

    ReaderFixture()
    {
        channel.setReceiveCallback([this](uint8_t id, const LqAsyncDataHeader& header, const uint8_t* payload,
                                          int length) {
            delivered.push_back({id, header, Bytes(payload, payload + length)});
        });
    }
    // Passes on the channel's own answer, which is part of what the tests check.
    bool feed(const Bytes& bytes) { return channel.handleAsyncData(bytes.data(), static_cast<int>(bytes.size())); }
};

TEST(AsyncTransactionReader, SingleChunksAndWhatIsRefused)
{
    foundation::testing::LogCapture log;
    ReaderFixture r;
    const Bytes payload{1, 2, 3, 4, 5, 6};

    // Delivered as it came, the wrong sum included: a single chunk is not checked.
    const auto wrongSum = makeFrame(chunkHeader(0xE1, 1, 0, payload, 6, 0x1234), payload);
    EXPECT_TRUE(r.feed(wrongSum));
    ASSERT_EQ(r.delivered.size(), 1u);
    EXPECT_EQ(r.delivered[0].channelId, 1);
    EXPECT_EQ(r.delivered[0].header.crc, 0x1234);
    EXPECT_EQ(r.delivered[0].payload, payload);

    // Two in one frame: both, and a note of it.
    auto two = makeFrame(chunkHeader(0xE1, 2, 0, payload, 6, 21), payload);
    // A second transaction without payload is delivered too, with empty bytes.
    const auto second = makeFrame(chunkHeader(0xE1, 3, 0, {}, 0, 0), {});
    two.insert(two.end(), second.begin(), second.end());
    EXPECT_TRUE(r.feed(two));
    ASSERT_EQ(r.delivered.size(), 3u);
    EXPECT_EQ(r.delivered[2].header.seqNr, 3u);
    EXPECT_TRUE(r.delivered[2].payload.empty());
    EXPECT_EQ(log.count("info Processed 2 async transactions in one packet!"), 1);

    // The other channel's transaction: refused, nothing said.
    const auto before = log.lines().size();
    // Refusing quietly is what lets WireReader offer a frame to channel 0 first and then to
    // channel 1 without filling the log.
    EXPECT_FALSE(r.feed(makeFrame(chunkHeader(0xE0, 4, 0, payload, 6, 21), payload)));
    EXPECT_EQ(log.lines().size(), before);

    auto wrongVersion = makeFrame(chunkHeader(0xE1, 5, 0, payload, 6, 21), payload);
    // Byte 1 of the header is the version, which is 2 in all the other frames here.
    wrongVersion[1] = 3;
    EXPECT_FALSE(r.feed(wrongVersion));
    EXPECT_TRUE(log.has("error Wrong protocol version: 3"));

    // A chunk longer than the bytes given: nothing delivered, still true.
    auto cut = makeFrame(chunkHeader(0xE1, 6, 0, payload, 6, 21), payload);
    // The header still promises 6 bytes but only 5 follow. The true returned below therefore does
    // not mean that anything was delivered.
    cut.pop_back();
    EXPECT_TRUE(r.feed(cut));
    EXPECT_TRUE(log.has("error handleAsyncData(): Header points beyond received data!"));

    EXPECT_FALSE(r.channel.handleAsyncData(nullptr, 10));
    EXPECT_TRUE(r.channel.handleAsyncData(payload.data(), 0));
    // Still the three from above: none of the later input got through.
    EXPECT_EQ(r.delivered.size(), 3u);
}

TEST(AsyncTransactionReader, ReassemblyErrorsDropTheTransactionBeingCollected)
{
    const auto whole = randomBytes(2000, 7);
    // The same cut a writer makes for 2000 bytes, in chunks of 995, 995 and 10.
    const Bytes first(whole.begin(), whole.begin() + 995);
    const Bytes middle(whole.begin() + 995, whole.begin() + 1990);
    const Bytes last(whole.begin() + 1990, whole.end());
    const uint16_t sum = asyncByteSum(whole.data(), whole.size());
    // Every chunk states the total of 2000 and the sum of the whole, so a case can differ from a
    // good transaction in just one respect.
    auto chunk = [&](uint32_t seqNr, uint32_t offset, const Bytes& bytes) {
        return makeFrame(chunkHeader(0xE1, seqNr, offset, bytes, 2000, sum), bytes);
    };

    struct Case
    {
        const char* name;
        std::vector<Bytes> frames;
        // The answer expected for each frame, so it needs as many entries as frames.
        std::vector<bool> answers;
        const char* logged; // nullptr: no error at all
        bool delivered;
    };
    auto otherIndex = chunk(1, 995, middle);
    // Byte 17 is the low half of the index, which changes from 3 to 9. A difference there does not
    // break the collection, and the index delivered is that of the first chunk.
    otherIndex[17] = 9;
    // 11 bytes at offset 1990 end at 2001, one beyond the total.
    auto tooLong = chunk(1, 1990, Bytes(last.size() + 1, 0));
    auto badSum = chunk(1, 1990, last);
    // Byte 28 is the first of the payload. Flipping its lowest bit shifts the sum by one while the
    // header keeps the old one.
    badSum[28] ^= 0x01;
    // Announces one byte more than the limit. It must be refused at its first chunk, before the
    // rest has been collected.
    LqAsyncDataHeader huge = chunkHeader(0xE1, 1, 0, first, static_cast<uint32_t>(kMaxAsyncPayloadBytes) + 1, 0);
    // An error drops what was collected, so the chunks that follow are refused as well until one
    // with offset 0 starts afresh. That start may come at any time: it replaces an unfinished
    // transaction without an error.
    const std::vector<Case> cases{
        {"in order", {chunk(1, 0, first), chunk(1, 995, middle), chunk(1, 1990, last)}, {true, true, true},
         nullptr, true},
        {"only the index differs", {chunk(1, 0, first), otherIndex, chunk(1, 1990, last)}, {true, true, true},
         nullptr, true},
        {"a middle chunk with nothing collected",
         {chunk(1, 995, middle), chunk(1, 0, first), chunk(1, 995, middle), chunk(1, 1990, last)},
         {false, true, true, true}, "error Long transaction offset mismatch! (at offset 995). Aborting...", true},
        {"a chunk of another number", {chunk(1, 0, first), chunk(2, 995, middle), chunk(1, 1990, last)},
         {true, false, false}, "error Long transaction header mismatch! (at offset 995). Aborting...", false},
        {"a chunk missing", {chunk(1, 0, first), chunk(1, 1990, last)}, {true, false},
         "error Long transaction offset mismatch! (at offset 1990). Aborting...", false},
        {"more than announced", {chunk(1, 0, first), chunk(1, 995, middle), tooLong}, {true, true, false},
         "error Too much data received! Expected 2000 bytes, received 2001 bytes. Aborting long transaction.",
         false},
        {"a wrong sum", {chunk(1, 0, first), chunk(1, 995, middle), badSum}, {true, true, false},
         "error CRC mismatch of complete transaction data! Aborting", false},
        {"a start over the size limit", {makeFrame(huge, first), chunk(1, 995, middle)}, {false, false},
         "exceeds the limit", false},
        {"a new start drops the one collected",
         {chunk(1, 0, first), chunk(2, 0, first), chunk(2, 995, middle), chunk(2, 1990, last)},
         {true, true, true, true}, nullptr, true},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        // A new log and a new reader for every case, so neither messages nor collected chunks
        // carry over.
        foundation::testing::LogCapture log;
        ReaderFixture r;
        for (size_t i = 0; i < c.frames.size(); ++i)
            EXPECT_EQ(r.feed(c.frames[i]), c.answers[i]) << "frame " << i;
        if (c.logged != nullptr)
            EXPECT_TRUE(log.has(c.logged)) << log.text();
        else
            EXPECT_EQ(log.count("error"), 0) << log.text();
        // An assertion and not an expectation, because the first entry is read next.
        ASSERT_EQ(r.delivered.size(), c.delivered ? 1u : 0u);
        if (c.delivered)
        {
            EXPECT_EQ(r.delivered[0].payload, whole);
            EXPECT_EQ(r.delivered[0].header.chunkOffset, 0u);
            EXPECT_EQ(r.delivered[0].header.index, 3);
        }
    }
}

TEST(AsyncTransactionWriter, AHeaderOnlyTransactionJoinsPendingBytesOnlyWhileMoreThanAHeaderIsFree)
{
    // {pending bytes, frames sent}: 29 bytes free take the 28-byte header
    // behind them; with 28 free the pending bytes go out first.
    const std::pair<int, size_t> cases[] = {{994, 1}, {995, 2}};
    // 994 + 28 = 1022 stays below the packet size of 1023. 995 + 28 would fill it exactly, and
    // that already counts as too much.
    for (const auto& [pending, frames] : cases)
    {
        SCOPED_TRACE(pending);
        FakeAsyncInterface link;
        IpcAsyncOutputStream stream(link);
        AsyncTransactionChannel channel(1, false, stream);
        const Bytes filler(static_cast<size_t>(pending), 0x55);
        ASSERT_TRUE(stream.write(filler.data(), pending));
        // The call flushes by itself, so in the first case the pending bytes go out in the same
        // frame.
        EXPECT_TRUE(channel.writeHeaderOnlyTransaction(7, AsyncCommand::kClear, 35, 0x012C));
        const auto sent = link.frames();
        ASSERT_EQ(sent.size(), frames);
        EXPECT_EQ(sent[0].size(), frames == 1 ? filler.size() + 28 : filler.size());
        // The header is the end of the last frame in both cases, whether or not other bytes
        // precede it.
        const Bytes header(sent.back().end() - 28, sent.back().end());
        EXPECT_EQ(header, hex("E1 02 00 00 00 07 FF FF FF FF 00 00 00 00 42 23 01 2C 00 00 00 00 00 00 00 00 00 00"));
    }
}

TEST(AsyncTransactionWriter, FailedSendsLeaveNoSecondOrPartialCopy)
{
    FakeAsyncInterface link;
    IpcAsyncOutputStream stream(link);
    AsyncTransactionChannel channel(0, false, stream);
    const auto payload = randomBytes(2000, 8);

    // The second chunk's flush fails: it is taken out again, the retry (a new
    // number) goes out whole, and the reader sees the transaction once.
    link.failWhen([](const FakeAsyncInterface::Frame& frame) {
        // Fails the middle chunk only: the first has already left when the write breaks off.
        return LqAsyncDataHeader::readFrom(frame.data()).chunkOffset == 995;
    });
    EXPECT_FALSE(channel.writeTransaction(1, AsyncCommand::kWrite, 4, 0, payload.data(), 2000));
    // The failed chunk was removed from the packet. If it stayed, the next write would send a
    // piece of the abandoned transaction.
    EXPECT_TRUE(stream.empty());
    link.failWhen(nullptr);
    EXPECT_TRUE(channel.writeTransaction(2, AsyncCommand::kWrite, 4, 0, payload.data(), 2000));
    // One chunk of the first try and the three of the second.
    EXPECT_EQ(link.frames().size(), 4u);

    // A packet with no room for a header and one byte that cannot be sent:
    // nothing is added; once sending works the held packet goes first.
    const Bytes filler(1000, 0x55);
    // Leaves 1023 - 1000 = 23 bytes free, too few for a header, so each of the next writes must
    // first send these.
    ASSERT_TRUE(stream.write(filler.data(), 1000));
    link.failNext(1);
    EXPECT_FALSE(channel.writeHeaderOnlyTransaction(3, AsyncCommand::kClear, 4, 0));
    // The failed write put nothing behind the pending bytes, so they are neither lost nor followed
    // by half a transaction.
    EXPECT_EQ(stream.held(), 1000);
    link.failNext(1);
    EXPECT_FALSE(channel.writeTransaction(4, AsyncCommand::kWrite, 4, 0, payload.data(), 2000));
    EXPECT_EQ(stream.held(), 1000);
    EXPECT_TRUE(channel.writeTransaction(5, AsyncCommand::kWrite, 4, 0, payload.data(), 2000));
    const auto frames = link.frames();
    // Four frames from before, the pending packet and three chunks. Numbers 3 and 4 never reached
    // the link.
    ASSERT_EQ(frames.size(), 8u);
    EXPECT_EQ(frames[4], filler);
    // Starts after the filler, which has no header to read.
    for (size_t i = 5; i < frames.size(); ++i)
    {
        const auto header = LqAsyncDataHeader::readFrom(frames[i].data());
        EXPECT_LE(header.chunkLength, AsyncTransactionChannel::kMaxChunkBytes);
        EXPECT_EQ(frames[i].size(), header.chunkLength + LqAsyncDataHeader::kWireBytes);
    }

    WireReader reader;
    // Frame 4 is the filler and not a transaction, so the reader is spared it.
    for (size_t i = 0; i < frames.size(); ++i)
        if (i != 4)
            reader.read(frames[i]);
    // The lone first chunk of number 1 is still in the frames. The reader drops it when number 2
    // starts, so only the two complete transactions come out.
    ASSERT_EQ(reader.transactions().size(), 2u);
    EXPECT_EQ(reader.transactions()[0].header.seqNr, 2u);
    EXPECT_EQ(reader.transactions()[1].header.seqNr, 5u);
    for (const auto& each : reader.transactions())
        EXPECT_EQ(each.payload, payload);
}
} // namespace
} // namespace linqora::editor_core
