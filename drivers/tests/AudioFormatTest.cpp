/*
 * Runs three generations of packet formats against hand-built packets, checking the samples that
 * reach the mixer and the bytes that leave it. Input goes through unpack, which gathers frames
 * into blocks of 32 and hands full blocks to the clients on the bus; what they add to the shared
 * accumulator is clipped, queued and read back through pack. A recording client sits in the middle
 * of that path, so both directions can be compared. A format is created, then prepared with some
 * queued silence, and gets its bus before a block can fill. The closing tests cover block order,
 * peaks, time stamps and packet bounds.
 */
#include "drivers/AudioClientState.h"
#include "drivers/AudioFormatGeneration1.h"
#include "drivers/AudioFormatGeneration2.h"
#include "drivers/AudioFormatGeneration3.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <functional>
#include <memory>
#include <vector>

namespace linqora::driver
{
namespace
{
// One frame at 48 kHz lasts about 20833.33 ns; expected time stamps below are frame counts
// multiplied by this.
constexpr double kSamplePeriodNs = 1e9 / 48000;
// The expectations rely on this being 32: packet sizes, leftovers and time stamps are worked out
// by hand from it, so a different block size means recalculating them.
constexpr uint32_t kBlock = AudioFormat::kBlockFrames;

using Bytes = std::vector<uint8_t>;

// Stands in for a running client: records what the format object hands it and
// adds a programmed output into the accumulator.
class RecordingClient : public AudioClientState
{
public:
    // One call to mixChunk. Input and private bytes are copied into vectors, so a test can look at
    // early blocks after later ones have passed through the format's buffers.
    struct Chunk
    {
        std::vector<int32_t> input;
        uint32_t frames;
        uint32_t inputChannels;
        uint32_t outputChannels;
        uint64_t timeStamp;
        Bytes privateIn;
        uint32_t privateOutBytesPerFrame;
    };

    void mixChunk(const int32_t* input, uint32_t frames, uint32_t inputChannels, uint32_t outputChannels,
                  uint64_t timeStamp, const uint8_t* privateIn, uint32_t privateInCount,
                  uint32_t privateOutBytesPerFrame, AudioMixBus& bus) override
    {
        // The input pointer must cover frames × inputChannels samples, frame-interleaved; 32
        // frames of 8 channels copy 256 values.
        chunks.push_back({std::vector<int32_t>(input, input + frames * inputChannels), frames, inputChannels,
                          outputChannels, timeStamp, Bytes(privateIn, privateIn + privateInCount),
                          privateOutBytesPerFrame});
        // Adds instead of assigning, because several clients share one accumulator. The shorter of
        // the two lengths ends the loop, so an empty output leaves the mix as it was.
        for (size_t i = 0; i < output.size() && i < bus.accumulator.size(); ++i)
            bus.accumulator[i] += output[i];
        if (!privateOut.empty())
        {
            // Overwrites from byte 0, so with several clients the last one to stage bytes decides
            // both content and length. The test's bytes must fit in the bus buffer, since the copy
            // has no bound of its own.
            std::memcpy(bus.privateOut.data(), privateOut.data(), privateOut.size());
            bus.privateOutLength = static_cast<uint32_t>(privateOut.size());
        }
    }

    std::vector<Chunk> chunks;
    std::vector<int64_t> output;  // added to the accumulator, frame-interleaved
    Bytes privateOut;             // staged for the unit when not empty
};

// Wires one client to a format through a bus. The bus stores the address of client and the format
// receives the address of bus, so the object must stay where it was built: a copy's bus would
// still point at the first object's client.
struct Mixing
{
    RecordingClient client;
    AudioMixBus bus;

    explicit Mixing(AudioFormat& format)
    {
        bus.clients.push_back(&client);
        format.setDevice(&bus);
    }
};

// Most significant byte first: 0x12345678 becomes 12 34 56 78. The second generation's samples use
// this order.
void putBe32(uint8_t* p, uint32_t v)
{
    p[0] = uint8_t(v >> 24), p[1] = uint8_t(v >> 16), p[2] = uint8_t(v >> 8), p[3] = uint8_t(v);
}

// Least significant byte first: 0x12345678 becomes 78 56 34 12. The third generation's samples use
// this order.
void putLe32(uint8_t* p, uint32_t v)
{
    p[0] = uint8_t(v), p[1] = uint8_t(v >> 8), p[2] = uint8_t(v >> 16), p[3] = uint8_t(v >> 24);
}

uint32_t be32(const uint8_t* p) { return uint32_t{p[0]} << 24 | uint32_t{p[1]} << 16 | uint32_t{p[2]} << 8 | p[3]; }
uint32_t le32(const uint8_t* p) { return uint32_t{p[3]} << 24 | uint32_t{p[2]} << 16 | uint32_t{p[1]} << 8 | p[0]; }

// A first-generation input packet: 6-byte header, then `frames` frames of
// `sampleBytes` per slot, every slot of every frame holding `sample`.
Bytes gen1Packet(uint32_t frames, uint32_t slots, const Bytes& sample)
{
    // With zero slots and an empty sample the packet is just the 6-byte header. The fill loop then
    // has nothing to cover, which matters because its step would be zero.
    Bytes packet(6 + frames * slots * sample.size(), 0);
    // The frame count is a single byte, so a packet built here can announce at most 255 frames.
    packet[0] = uint8_t(frames);
    for (size_t i = 6; i < packet.size(); i += sample.size())
        std::memcpy(&packet[i], sample.data(), sample.size());
    return packet;
}

// ---------------------------------------------------------------------------
// First generation

struct Gen1InputCase
{
    uint32_t bitDepth;
    Bytes wire;
    int32_t expected;
};

// Wire slots are scattered into the unit's wider layout, and layout slots without a wire position
// must read zero. The filler carries the same sample as the real slots, so if it leaked into the
// layout it would show up as a non-zero value in an unselected slot.
TEST(AudioFormatGeneration1, ConvertsInputSamplesIntoTheirLayoutSlots)
{
    const std::vector<Gen1InputCase> cases{
        {16, {0x00, 0x80}, INT32_MIN},          // the most negative 16-bit sample
        {16, {0xFF, 0x7F}, 0x7FFF0000},
        {16, {0x01, 0x00}, 0x00010000},
        {16, {0xFF, 0xFF}, -65536},
        {24, {0x00, 0x00, 0x80}, INT32_MIN},
        {24, {0x56, 0x34, 0x12}, 0x12345600},
        {24, {0xFF, 0xFF, 0xFF}, -256},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.bitDepth << "-bit case expecting " << c.expected);
        // Product type 2: 8 input slots. The wire carries 4 slots: positions 3, 0
        // and 6, then a filler.
        const uint8_t positions[] = {3, 0, 6};
        // The channel count of 4 includes the filler, while the position list has three entries;
        // the fourth wire slot therefore has no place in the layout.
        auto format = AudioFormatGeneration1::create(4, 2, c.bitDepth, 16, positions, std::span<const uint8_t>{}, 2,
                                                     kSamplePeriodNs);
        ASSERT_TRUE(format);
        // Preparing with 0 queues no silence, so the first mixed block is also the first thing
        // pack would send.
        ASSERT_TRUE(format->prepare(0));
        Mixing mixing(*format);

        format->unpack(gen1Packet(kBlock, 4, c.wire), 0, 1);

        ASSERT_EQ(mixing.client.chunks.size(), 1u);
        const auto& chunk = mixing.client.chunks[0];
        EXPECT_EQ(chunk.frames, kBlock);
        EXPECT_EQ(chunk.inputChannels, 8u);   // the unit's full layout
        EXPECT_EQ(chunk.outputChannels, 6u);
        EXPECT_EQ(chunk.privateOutBytesPerFrame, 2u);
        EXPECT_TRUE(chunk.privateIn.empty());
        for (uint32_t frame = 0; frame < kBlock; ++frame)
            for (uint32_t slot = 0; slot < 8; ++slot)
            {
                // Slots 1, 2, 4, 5 and 7 are absent from the positions and must be zero in each of
                // the 32 frames.
                const bool selected = slot == 3 || slot == 0 || slot == 6;
                ASSERT_EQ(chunk.input[frame * 8 + slot], selected ? c.expected : 0) << "frame " << frame << " slot " << slot;
            }
    }
}

// One accumulator value and its form on the wire in each generation. Sums are clipped to plus or
// minus 2147483647, then the first generation keeps the top 16 or 24 bits: 0x12345678 is sent as
// 34 12 or as 56 34 12.
struct ClipCase
{
    int64_t sum;
    Bytes wire16;  // first generation, 16-bit
    Bytes wire24;  // first generation, 24-bit
    uint32_t sent; // second and third generations, as a 32-bit value
};

// Shared by the packing tests of the three generations, so a changed row affects each of them. The
// rows sit on both sides of the limits: INT32_MAX passes unchanged, INT32_MAX + 1 is held at
// INT32_MAX, and INT32_MIN moves up by one.
const std::vector<ClipCase>& clipCases()
{
    static const std::vector<ClipCase> cases{
        {0, {0x00, 0x00}, {0x00, 0x00, 0x00}, 0},
        {0x12345678, {0x34, 0x12}, {0x56, 0x34, 0x12}, 0x12345678},
        {-1, {0xFF, 0xFF}, {0xFF, 0xFF, 0xFF}, 0xFFFFFFFF},
        {INT32_MAX, {0xFF, 0x7F}, {0xFF, 0xFF, 0x7F}, 0x7FFFFFFF},
        {int64_t{INT32_MAX} + 1, {0xFF, 0x7F}, {0xFF, 0xFF, 0x7F}, 0x7FFFFFFF},
        {2 * int64_t{INT32_MAX}, {0xFF, 0x7F}, {0xFF, 0xFF, 0x7F}, 0x7FFFFFFF},  // two clients at full scale
        {INT32_MIN, {0x00, 0x80}, {0x00, 0x00, 0x80}, 0x80000001},  // clipped to -2147483647
        {-int64_t{1} << 40, {0x00, 0x80}, {0x00, 0x00, 0x80}, 0x80000001},
    };
    return cases;
}

// The reverse of the input test: 12 accumulator channels are narrowed to the two on the wire plus
// a zero filler.
TEST(AudioFormatGeneration1, PacksClippedSumsOfTheActiveChannelsOnly)
{
    for (const uint32_t bitDepth : {16u, 24u})
        for (const auto& c : clipCases())
        {
            SCOPED_TRACE(testing::Message() << bitDepth << "-bit, sum " << c.sum);
            // Product type 8: 12 output slots; the wire carries layout channels 5
            // and 11, then a filler.
            const uint8_t positions[] = {5, 11};
            auto format = AudioFormatGeneration1::create(0, 3, 16, bitDepth, std::span<const uint8_t>{}, positions,
                                                         8, kSamplePeriodNs);
            ASSERT_TRUE(format);
            ASSERT_TRUE(format->prepare(0));
            Mixing mixing(*format);
            // The accumulator is frame-interleaved over the full layout of 12, so channel 5 of
            // frame 2 is at index 2 × 12 + 5 = 29.
            mixing.client.output.assign(kBlock * 12, 0);
            for (uint32_t frame = 0; frame < kBlock; ++frame)
            {
                mixing.client.output[frame * 12 + 5] = c.sum;
                // 7 << 16 is 0x00070000, which leaves as 07 00 in 16 bits and 00 07 00 in 24 bits.
                // It proves that the second wire slot is taken from channel 11.
                mixing.client.output[frame * 12 + 11] = 7 << 16;  // a marker on the second slot
                // A neighbour of channel 5 with a value of its own: a position that was off by one
                // would put 99 on the wire.
                mixing.client.output[frame * 12 + 4] = 99 << 16;  // not on the wire
            }

            format->unpack(gen1Packet(kBlock, 0, {}), 0, 1);  // no input channels: frames only
            ASSERT_EQ(mixing.client.chunks.size(), 1u);
            EXPECT_EQ(mixing.client.chunks[0].inputChannels, 10u);
            EXPECT_EQ(mixing.client.chunks[0].outputChannels, 12u);

            const uint32_t bytes = bitDepth / 8;
            // Prefilled with 0xEE so that a byte pack leaves alone can be told from a zero it
            // writes. Samples start at offset 104, and the buffer has room for 49 frames although
            // 32 are packed.
            Bytes packet(3 * bytes * 49 + 104, 0xEE);
            // The input packet of 32 frames was logged, so the next output packet is to have 32
            // frames as well.
            ASSERT_EQ(format->framesPerOutputPacket(), kBlock);
            format->pack(packet, kBlock);
            EXPECT_EQ(packet[0], kBlock);
            const Bytes& expected = bitDepth == 16 ? c.wire16 : c.wire24;
            const Bytes marker = bitDepth == 16 ? Bytes{0x07, 0x00} : Bytes{0x00, 0x07, 0x00};
            for (uint32_t frame = 0; frame < kBlock; ++frame)
            {
                const uint8_t* s = &packet[104 + frame * 3 * bytes];
                ASSERT_EQ(Bytes(s, s + bytes), expected) << "frame " << frame;
                ASSERT_EQ(Bytes(s + bytes, s + 2 * bytes), marker) << "frame " << frame;
                ASSERT_EQ(Bytes(s + 2 * bytes, s + 3 * bytes), Bytes(bytes, 0)) << "filler, frame " << frame;
            }
            const size_t end = 104 + kBlock * 3 * bytes;
            EXPECT_EQ(packet[end], 0xEE) << "nothing written after the samples";
        }
}

// Private bytes are queued at 2 per frame, so a block supplies 64 and their split follows the
// packet sizes. The 40-frame packet takes 80 bytes: the first block's 64 and 16 of the second. The
// 24-frame packet takes the remaining 48, which moves byte 40 of the second block to 40 - 16 = 24.
TEST(AudioFormatGeneration1, OutputPacketHeaderPrivateBytesAndRunningCount)
{
    auto format = AudioFormatGeneration1::create(2, 2, 16, 16, std::vector<uint8_t>{0, 1},
                                                 std::vector<uint8_t>{0, 1}, 5, kSamplePeriodNs);
    ASSERT_TRUE(format);
    ASSERT_TRUE(format->prepare(0));
    Mixing mixing(*format);
    mixing.client.privateOut.assign(64, 0);
    mixing.client.privateOut[5] = 0xAB;
    mixing.client.privateOut[40] = 0xCD;

    // Input packets of 40 and 24 frames: two blocks; the output packets follow the sizes.
    format->unpack(gen1Packet(40, 2, {0, 0}), 0, 2);
    format->unpack(gen1Packet(24, 2, {0, 0}), 0, 1);
    ASSERT_EQ(mixing.client.chunks.size(), 2u);

    Bytes first(2 * 2 * 49 + 104, 0xEE);
    // Each call takes an entry from the log of input packet sizes, so ask once per packet and pass
    // the answer to pack.
    ASSERT_EQ(format->framesPerOutputPacket(), 40u);
    format->pack(first, 40);
    EXPECT_EQ(first[0], 40);
    EXPECT_EQ(first[1], 5) << "first non-zero private byte";
    EXPECT_EQ(be32(&first[2]), 40u) << "running count of output frames after the packet";
    EXPECT_EQ(first[6 + 5], 0xAB);
    EXPECT_EQ(first[6 + 40], 0xCD);
    EXPECT_EQ(first[6 + 64 + 5], 0xAB) << "the second block's private bytes follow";

    Bytes second(first.size(), 0xEE);
    ASSERT_EQ(format->framesPerOutputPacket(), 24u);
    format->pack(second, 24);
    EXPECT_EQ(second[0], 24);
    EXPECT_EQ(second[1], 24) << "byte 40 of the second block is the packet's 24th private byte";
    EXPECT_EQ(second[6 + 24], 0xCD);
    EXPECT_EQ(be32(&second[2]), 64u);
    EXPECT_EQ(format->framesPerOutputPacket(), 48u) << "nominal once the log is empty";

    // A packet whose private bytes are all zero says 255.
    Bytes third(first.size(), 0xEE);
    // The queue is empty by now, yet the packet still goes out and its 48 frames are counted: 64 +
    // 48 = 112.
    format->pack(third, 48);
    EXPECT_EQ(third[1], 255);
    EXPECT_EQ(be32(&third[2]), 112u);
}

// A packet that is one byte short of what its count announces is dropped whole. Neither its frames
// nor its size may be kept, or the output would be paced by input that was not used.
TEST(AudioFormatGeneration1, IgnoresEmptyAndTruncatedPackets)
{
    auto format = AudioFormatGeneration1::create(2, 2, 24, 16, std::vector<uint8_t>{0, 1},
                                                 std::vector<uint8_t>{0, 1}, 2, kSamplePeriodNs);
    ASSERT_TRUE(format);
    ASSERT_TRUE(format->prepare(0));
    Mixing mixing(*format);

    format->unpack(gen1Packet(0, 2, {1, 2, 3}), 0, 1);
    Bytes truncated = gen1Packet(kBlock, 2, {1, 2, 3});
    truncated.pop_back();
    format->unpack(truncated, 0, 1);

    EXPECT_TRUE(mixing.client.chunks.empty());
    EXPECT_EQ(format->framesPerOutputPacket(), 48u) << "neither packet is logged";
    EXPECT_FALSE(format->hasOutputFor(1));
}

// The last call asks for 10 input channels at product type 2, whose input layout has 8 slots. A
// refusal comes back as an empty result, so callers must test it before use.
TEST(AudioFormatGeneration1, RefusesBitDepthsOtherThan16And24)
{
    EXPECT_FALSE(AudioFormatGeneration1::create(2, 2, 32, 16, {}, {}, 2, kSamplePeriodNs));
    EXPECT_FALSE(AudioFormatGeneration1::create(2, 2, 16, 8, {}, {}, 2, kSamplePeriodNs));
    EXPECT_FALSE(AudioFormatGeneration1::create(10, 2, 16, 16, {}, {}, 2, kSamplePeriodNs));
}

// With no samples to count, queued private bytes decide whether a packet is ready. Preparing 48
// frames queues 96 bytes, enough for one packet of 48 and not for two.
TEST(AudioFormatGeneration1, WithoutOutputChannelsThePrivateBytesPaceTheOutput)
{
    auto format = AudioFormatGeneration1::create(2, 0, 16, 16, std::vector<uint8_t>{0, 1}, {}, 2, kSamplePeriodNs);
    ASSERT_TRUE(format);
    ASSERT_TRUE(format->prepare(48));
    EXPECT_TRUE(format->hasOutputFor(1));
    EXPECT_FALSE(format->hasOutputFor(2));
    Bytes packet(104, 0xEE);
    format->pack(packet, format->framesPerOutputPacket());
    EXPECT_EQ(packet[0], 48);
    EXPECT_EQ(packet[1], 255);
    EXPECT_EQ(Bytes(packet.begin() + 6, packet.begin() + 102), Bytes(96, 0));
    EXPECT_FALSE(format->hasOutputFor(1));
}

// ---------------------------------------------------------------------------
// Second generation

Bytes gen2Packet(uint32_t frameCount, uint32_t inputChannels, uint8_t privateSeed,
                 const std::function<void(uint8_t* frame, uint32_t index)>& fill)
{
    // Builds 7 frames whatever frameCount says, so a test can send a wrong count with an otherwise
    // complete packet. The 28 bytes from offset 4 are private data, 4 per frame. The fill callback
    // runs in frame order before the function returns, which callers with a running counter depend
    // on.
    const uint32_t frameBytes = AudioFormatGeneration2::inputFrameBytes(inputChannels);
    Bytes packet(32 + 7 * frameBytes, 0);
    packet[0] = uint8_t(frameCount);
    for (uint32_t i = 0; i < 28; ++i)
        packet[4 + i] = uint8_t(privateSeed + i);
    for (uint32_t f = 0; f < 7; ++f)
        fill(&packet[32 + f * frameBytes], f);
    return packet;
}

// Frame number and channel are packed into each sample, so a swapped channel or a lost frame gives
// a value that names the culprit. Channel 19 also sets the top bit to check that the sign
// survives.
TEST(AudioFormatGeneration2, UnpacksBigEndianSamplesAndPrivateBytes)
{
    auto format = AudioFormatGeneration2::create(20, 8, kSamplePeriodNs);
    ASSERT_TRUE(format);
    ASSERT_TRUE(format->prepare(0));
    Mixing mixing(*format);

    // Five packets of 7 frames: one 32-frame block, 3 frames left over.
    uint32_t frameNumber = 0;
    for (uint32_t p = 0; p < 5; ++p)
        format->unpack(gen2Packet(7, 20, uint8_t(28 * p),
                                  [&](uint8_t* frame, uint32_t) {
                                      for (uint32_t c = 0; c < 20; ++c)
                                          putBe32(frame + 4 * c, (frameNumber << 8) | c | (c == 19 ? 0x80000000u : 0));
                                      ++frameNumber;
                                  }),
                       1'000'000'000, 21 - p);

    ASSERT_EQ(mixing.client.chunks.size(), 1u);
    const auto& chunk = mixing.client.chunks[0];
    // The seeds go up by 28 per packet, so the private bytes run on without a gap from 0 and the
    // block must hold 0 to 127.
    EXPECT_EQ(chunk.inputChannels, 20u);
    EXPECT_EQ(chunk.outputChannels, 8u);
    EXPECT_EQ(chunk.privateOutBytesPerFrame, 4u);
    for (uint32_t f = 0; f < kBlock; ++f)
        for (uint32_t c = 0; c < 20; ++c)
            ASSERT_EQ(uint32_t(chunk.input[f * 20 + c]), (f << 8) | c | (c == 19 ? 0x80000000u : 0));
    ASSERT_EQ(chunk.privateIn.size(), 128u) << "4 private bytes per frame";
    for (uint32_t i = 0; i < 128; ++i)
        ASSERT_EQ(chunk.privateIn[i], uint8_t(i));
    // Packet 5 of a 21-packet transfer (16 after it), 3 frames left in the ring.
    EXPECT_EQ(chunk.timeStamp, uint64_t(1e9 - (7.0 * 16 + 3 + 32) * kSamplePeriodNs));
}

// With 42 inputs a frame holds 14 samples in 4-byte words and 28 in 3 bytes each: 56 + 84 = 140
// bytes, where plain words would need 168.
TEST(AudioFormatGeneration2, DenseFramesOfTheLargestUnits)
{
    auto format = AudioFormatGeneration2::create(42, 8, kSamplePeriodNs);
    ASSERT_TRUE(format);
    ASSERT_EQ(format->geometry().inputFrameBytes, 140u);
    ASSERT_TRUE(format->prepare(0));
    Mixing mixing(*format);
    for (uint32_t p = 0; p < 5; ++p)
        format->unpack(gen2Packet(7, 42, 0,
                                  [](uint8_t* frame, uint32_t) {
                                      for (uint32_t c = 0; c < 14; ++c)
                                      {
                                          uint8_t* word = frame + 4 * c;
                                          word[0] = 0x5A;  // byte 0 of each word means nothing
                                          word[1] = 0x80;
                                          word[2] = uint8_t(c);
                                          word[3] = 0x01;
                                      }
                                      for (uint32_t c = 14; c < 42; ++c)
                                      {
                                          uint8_t* sample = frame + 56 + 3 * (c - 14);
                                          sample[0] = 0x7F;
                                          sample[1] = uint8_t(c);
                                          sample[2] = 0xFF;
                                      }
                                  }),
                       0, 1);
    ASSERT_EQ(mixing.client.chunks.size(), 1u);
    const auto& chunk = mixing.client.chunks[0];
    for (uint32_t c = 0; c < 42; ++c)
    {
        // The three meaningful bytes move to the top of the value. Channel 5 arrives as 80 05 01
        // and becomes 0x80050100; channel 41 arrives as 7F 29 FF and becomes 0x7F29FF00.
        const uint32_t expected = c < 14 ? 0x80000100u | (c << 16) : 0x7F00FF00u | (c << 16);
        // Looks at the last frame of the block, where an error in the frame stride would have
        // added up.
        ASSERT_EQ(uint32_t(chunk.input[31 * 42 + c]), expected) << "channel " << c;
    }
}

// The count byte has to be exactly 7. Thirty packets with other counts must leave nothing behind,
// after which five good ones give 35 frames and thus a single block.
TEST(AudioFormatGeneration2, IgnoresPacketsThatDoNotCarrySevenFrames)
{
    auto format = AudioFormatGeneration2::create(4, 4, kSamplePeriodNs);
    ASSERT_TRUE(format);
    ASSERT_TRUE(format->prepare(0));
    Mixing mixing(*format);
    const auto fill = [](uint8_t* frame, uint32_t) { putBe32(frame, 1); };
    for (int i = 0; i < 10; ++i)
    {
        format->unpack(gen2Packet(6, 4, 0, fill), 0, 1);
        format->unpack(gen2Packet(0, 4, 0, fill), 0, 1);
        format->unpack(gen2Packet(8, 4, 0, fill), 0, 1);
    }
    EXPECT_TRUE(mixing.client.chunks.empty());
    for (int i = 0; i < 5; ++i)
        format->unpack(gen2Packet(7, 4, 0, fill), 0, 1);
    EXPECT_EQ(mixing.client.chunks.size(), 1u);
}

TEST(AudioFormatGeneration2, PacksBigEndianClippedSums)
{
    // One input count on either side of 35, where the output scaling changes.
    for (const uint32_t inputs : {20u, 42u})
        for (const auto& c : clipCases())
        {
            SCOPED_TRACE(testing::Message() << inputs << " inputs, sum " << c.sum);
            auto format = AudioFormatGeneration2::create(inputs, 8, kSamplePeriodNs);
            ASSERT_TRUE(format);
            ASSERT_TRUE(format->prepare(0));
            Mixing mixing(*format);
            mixing.client.output.assign(kBlock * 8, 0);
            for (uint32_t f = 0; f < kBlock; ++f)
                mixing.client.output[f * 8 + 2] = c.sum;
            mixing.client.privateOut.assign(128, 0);
            mixing.client.privateOut[3] = 0x11;
            for (int p = 0; p < 5; ++p)
                format->unpack(gen2Packet(7, inputs, 0, [](uint8_t*, uint32_t) {}), 0, 1);
            ASSERT_EQ(mixing.client.chunks.size(), 1u);

            // One block holds 32 frames: four packets need 28, a fifth would need 35.
            ASSERT_TRUE(format->hasOutputFor(4));
            ASSERT_FALSE(format->hasOutputFor(5));
            Bytes packet(8 * 28 + 32, 0xEE);
            ASSERT_EQ(format->framesPerOutputPacket(), 7u);
            format->pack(packet, 7);
            EXPECT_EQ(packet[0], 7);
            EXPECT_EQ(packet[1], 3);
            EXPECT_EQ(packet[2], 0);
            EXPECT_EQ(packet[3], 7) << "running count, low 16 bits big-endian";
            EXPECT_EQ(packet[4 + 3], 0x11);
            // Units with more than 35 inputs take their output shifted down by 8 bits.
            const uint32_t expected = inputs > 35 ? uint32_t(int32_t(c.sent) >> 8) : c.sent;
            for (uint32_t f = 0; f < 7; ++f)
            {
                ASSERT_EQ(be32(&packet[32 + 4 * (f * 8 + 2)]), expected) << "frame " << f;
                ASSERT_EQ(be32(&packet[32 + 4 * (f * 8 + 3)]), 0u);
            }
        }
}

// 9363 packets of 7 frames make 65541, and 65541 - 65536 leaves 5. No bus is attached, as pack
// works from the queue alone, and the count goes on rising while that queue is empty.
TEST(AudioFormatGeneration2, RunningCountWrapsInSixteenBits)
{
    auto format = AudioFormatGeneration2::create(4, 4, kSamplePeriodNs);
    ASSERT_TRUE(format);
    ASSERT_TRUE(format->prepare(0));
    Bytes packet(4 * 28 + 32, 0xEE);
    for (int i = 0; i < 9363; ++i)  // 65541 frames
        format->pack(packet, 7);
    EXPECT_EQ(packet[2], 0x00);
    EXPECT_EQ(packet[3], 0x05);
    EXPECT_EQ(Bytes(packet.begin() + 32, packet.end()), Bytes(4 * 28, 0)) << "an empty ring sends silence";
}

// ---------------------------------------------------------------------------
// Third generation

Bytes gen3Packet(uint32_t frames, uint32_t channels, uint32_t firstValue)
{
    // One zeroed frame of room follows the announced ones, so the length exceeds what the count
    // needs and the count decides how many frames are used. Values rise by one per sample, which
    // lets consecutive packets join up when firstValue continues the sequence.
    Bytes packet(4 + (frames + 1) * channels * 4, 0);
    packet[0] = uint8_t(frames);
    for (uint32_t i = 0; i < frames * channels; ++i)
        putLe32(&packet[4 + 4 * i], firstValue + i);
    return packet;
}

// Five packets bring 30 frames and the sixth brings 7, so the block ends inside the sixth and 5
// frames stay behind.
TEST(AudioFormatGeneration3, UnpacksLittleEndianSamplesOfEveryChannel)
{
    auto format = AudioFormatGeneration3::create(36, 2, kSamplePeriodNs, 6, 6);
    ASSERT_TRUE(format);
    ASSERT_TRUE(format->prepare(0));
    Mixing mixing(*format);
    // 5 packets of 6 frames and one of 7 (timestamps 2'000'000 each): 37 frames, one block.
    for (uint32_t p = 0; p < 5; ++p)
        format->unpack(gen3Packet(6, 36, 0x80000000u + p * 6 * 36), 2'000'000, 8 - p);
    format->unpack(gen3Packet(7, 36, 0x80000000u + 30 * 36), 2'000'000, 3);
    ASSERT_EQ(mixing.client.chunks.size(), 1u);
    const auto& chunk = mixing.client.chunks[0];
    EXPECT_EQ(chunk.inputChannels, 36u);
    EXPECT_EQ(chunk.outputChannels, 2u);
    EXPECT_EQ(chunk.privateOutBytesPerFrame, 2u);
    EXPECT_TRUE(chunk.privateIn.empty());
    for (uint32_t i = 0; i < kBlock * 36; ++i)
        ASSERT_EQ(uint32_t(chunk.input[i]), 0x80000000u + i);
    // n is the packet's own frame count: 7 × 2 packets after it, 5 frames left.
    EXPECT_EQ(chunk.timeStamp, uint64_t(2e6 - (7.0 * 2 + 5 + 32) * kSamplePeriodNs));
}

// Sizes that match the nominal 6 are not logged; others are queued and used first, with 6 again
// once they run out. The 17 input frames do not fill a block, so the queue stays at the 12
// prepared frames and only the demand changes.
TEST(AudioFormatGeneration3, OutputPacketsFollowInputPacketsThatDifferFromNominal)
{
    auto format = AudioFormatGeneration3::create(2, 2, kSamplePeriodNs, 6, 6);
    ASSERT_TRUE(format);
    ASSERT_TRUE(format->prepare(12));
    EXPECT_TRUE(format->hasOutputFor(2));
    EXPECT_FALSE(format->hasOutputFor(3));

    format->unpack(gen3Packet(6, 2, 0), 0, 1);  // nominal: not logged
    format->unpack(gen3Packet(7, 2, 0), 0, 1);  // one frame more
    EXPECT_FALSE(format->hasOutputFor(2)) << "7 + 6 frames needed, 12 held";
    // Two packets now need 7 + 4 = 11 of the 12 frames; a third at the nominal 6 would need 17.
    format->unpack(gen3Packet(4, 2, 0), 0, 1);  // two fewer
    EXPECT_TRUE(format->hasOutputFor(2)) << "7 + 4 frames needed";
    EXPECT_FALSE(format->hasOutputFor(3));
    // These calls use up the log in order, whereas the hasOutputFor calls above left it intact.
    EXPECT_EQ(format->framesPerOutputPacket(), 7u);
    EXPECT_EQ(format->framesPerOutputPacket(), 4u);
    EXPECT_EQ(format->framesPerOutputPacket(), 6u);
    EXPECT_EQ(format->framesPerOutputPacket(), 6u);
}

// Samples start at offset 102 however few frames the packet has. Its 6 frames take 12 private
// bytes: the ten staged ones and two zeros. The second packet gets zeros alone and therefore
// reports 255.
TEST(AudioFormatGeneration3, PacksLittleEndianClippedSumsAfterThePrivateBytes)
{
    for (const auto& c : clipCases())
    {
        SCOPED_TRACE(testing::Message() << "sum " << c.sum);
        auto format = AudioFormatGeneration3::create(2, 2, kSamplePeriodNs, 6, 6);
        ASSERT_TRUE(format);
        ASSERT_TRUE(format->prepare(0));
        Mixing mixing(*format);
        mixing.client.output.assign(kBlock * 2, 0);
        for (uint32_t f = 0; f < kBlock; ++f)
            mixing.client.output[f * 2 + 1] = c.sum;
        mixing.client.privateOut.assign(10, 0x22);  // less than the block's 64 bytes: zeros follow
        for (int p = 0; p < 6; ++p)
            format->unpack(gen3Packet(6, 2, 0), 0, 1);  // 36 frames: one block
        ASSERT_EQ(mixing.client.chunks.size(), 1u);

        for (uint32_t packetIndex = 0; packetIndex < 2; ++packetIndex)
        {
            // Room for 7 frames while 6 are packed, so the byte after the last frame shows whether
            // pack stopped in time.
            Bytes packet(102 + 7 * 2 * 4, 0xEE);
            format->pack(packet, format->framesPerOutputPacket());
            EXPECT_EQ(packet[0], 6);
            EXPECT_EQ(packet[1], packetIndex == 0 ? 0 : 255);
            EXPECT_EQ(packet[2], 0xEE) << "bytes 2-3 are not written";
            EXPECT_EQ(packet[3], 0xEE);
            const Bytes privateBytes(packet.begin() + 4, packet.begin() + 16);
            Bytes expectedPrivate(12, 0);
            if (packetIndex == 0)
                std::fill_n(expectedPrivate.begin(), 10, 0x22);
            EXPECT_EQ(privateBytes, expectedPrivate);
            for (uint32_t f = 0; f < 6; ++f)
            {
                ASSERT_EQ(le32(&packet[102 + 8 * f]), 0u);
                ASSERT_EQ(le32(&packet[102 + 8 * f + 4]), c.sent);
            }
            EXPECT_EQ(packet[102 + 48], 0xEE) << "nothing after the frames";
        }
    }
}

// ---------------------------------------------------------------------------
// Shared behaviour

TEST(AudioFormat, BlocksThatStraddlePacketsKeepEveryFrameInOrder)
{
    // Packets rarely end on a block: a block takes the frames left over from
    // earlier packets and the start of the current one, and a long packet
    // holds several blocks and leaves a remainder for the next.
    struct Case
    {
        const char* name;
        std::function<std::unique_ptr<AudioFormat>()> create;
        uint32_t channels;
        uint32_t framesPerPacket;
        uint32_t packets;
        // The packet of frames first..first+frames-1; sample (frame n, channel c) holds n * channels + c.
        std::function<Bytes(uint32_t first, uint32_t frames)> packet;
    };
    const std::vector<Case> cases{
        {"second generation, 7 frames", [] { return AudioFormatGeneration2::create(20, 8, kSamplePeriodNs); }, 20, 7,
         21 * 5,
         [](uint32_t first, uint32_t frames) {
             // Captured by reference, which is sound because gen2Packet calls the lambda before it
             // returns.
             uint32_t n = first;
             return gen2Packet(frames, 20, 0, [&](uint8_t* frame, uint32_t) {
                 for (uint32_t c = 0; c < 20; ++c)
                     putBe32(frame + 4 * c, n * 20 + c);
                 ++n;
             });
         }},
        {"third generation, 75 frames", [] { return AudioFormatGeneration3::create(2, 2, kSamplePeriodNs, 75, 75); },
         2, 75, 30, [](uint32_t first, uint32_t frames) { return gen3Packet(frames, 2, first * 2); }},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        auto format = c.create();
        ASSERT_TRUE(format);
        ASSERT_TRUE(format->prepare(0));
        Mixing mixing(*format);
        for (uint32_t p = 0; p < c.packets; ++p)
            format->unpack(c.packet(p * c.framesPerPacket, c.framesPerPacket), 1'000'000'000, c.packets - p);

        // The division drops the incomplete block: 105 × 7 = 735 frames give 22 blocks with 31
        // left over, and 30 × 75 = 2250 give 70 with 10 left over.
        ASSERT_EQ(mixing.client.chunks.size(), c.packets * c.framesPerPacket / kBlock);
        for (uint32_t b = 0; b < mixing.client.chunks.size(); ++b)
            for (uint32_t i = 0; i < kBlock * c.channels; ++i)
                ASSERT_EQ(uint32_t(mixing.client.chunks[b].input[i]), b * kBlock * c.channels + i)
                    << "block " << b << ", sample " << i;
    }
}

// Queued silence must look like ordinary output, including the 255 that marks all-zero private
// bytes. 21 frames are three packets of 7.
TEST(AudioFormat, PrepareQueuesSilenceAndZeroPrivateBytes)
{
    auto format = AudioFormatGeneration2::create(4, 2, kSamplePeriodNs);
    ASSERT_TRUE(format);
    ASSERT_TRUE(format->prepare(21));
    EXPECT_TRUE(format->hasOutputFor(3));
    EXPECT_FALSE(format->hasOutputFor(4));
    Bytes packet(2 * 28 + 32, 0xEE);
    format->pack(packet, 7);
    EXPECT_EQ(packet[1], 255);
    EXPECT_EQ(Bytes(packet.begin() + 4, packet.end()), Bytes(packet.size() - 4, 0));

    // A second prepare starts over.
    ASSERT_TRUE(format->prepare(7));
    EXPECT_TRUE(format->hasOutputFor(1));
    // 14 frames were still queued before the second prepare; if they had survived, a second packet
    // would be ready here.
    EXPECT_FALSE(format->hasOutputFor(2));
}

// Clipping has to wait until the clients in the list have added their part, and staged private
// bytes go to the last writer.
TEST(AudioFormat, EveryRunningClientMixesIntoOneAccumulatorInListOrder)
{
    auto format = AudioFormatGeneration3::create(2, 2, kSamplePeriodNs, 32, 32);
    ASSERT_TRUE(format);
    ASSERT_TRUE(format->prepare(0));
    RecordingClient first;
    RecordingClient second;
    // Full scale already, so the 5 from the second client pushes the sum past the limit.
    first.output.assign(kBlock * 2, INT32_MAX);
    second.output.assign(kBlock * 2, 5);
    first.privateOut = {1, 2, 3};
    second.privateOut = {9};  // the later client's private bytes win
    AudioMixBus bus;
    bus.clients = {&first, &second};
    format->setDevice(&bus);

    format->unpack(gen3Packet(32, 2, 0), 0, 1);
    format->unpack(gen3Packet(32, 2, 0), 0, 1);
    ASSERT_EQ(first.chunks.size(), 2u);
    ASSERT_EQ(second.chunks.size(), 2u);

    // Two blocks are queued by now, and this packet of 32 frames takes the first of them.
    Bytes packet(102 + 33 * 8);
    format->pack(packet, 32);
    EXPECT_EQ(le32(&packet[102]), 0x7FFFFFFFu) << "the sum is clipped after both clients";
    EXPECT_EQ(packet[4], 9);
    EXPECT_EQ(packet[5], 0) << "the earlier client's staged bytes do not leak past the length";
    EXPECT_EQ(bus.accumulator[0], int64_t{INT32_MAX} + 5) << "cleared before each block, not summed across blocks";
}

// A level is the largest magnitude seen on a channel. Reading does not clear it at once: the next
// audio replaces the old peak, so repeated reads without new audio agree.
TEST(AudioFormat, LevelReadsMarkPeaksForResetAtTheNextSample)
{
    auto format = AudioFormatGeneration3::create(2, 2, kSamplePeriodNs, 32, 32);
    ASSERT_TRUE(format);
    ASSERT_TRUE(format->prepare(0));
    Mixing mixing(*format);
    mixing.client.output.assign(kBlock * 2, 0);
    // Its magnitude of 1000 must lose to the larger value on frame 9 of the same channel.
    mixing.client.output[7 * 2 + 1] = -1000;
    // Far above 32 bits, so the expected peak of 0x7FFFFFFF shows that levels are taken from the
    // clipped output.
    mixing.client.output[9 * 2 + 1] = int64_t{1} << 40;

    Bytes loud = gen3Packet(32, 2, 0);
    // Sample offsets are 4 + 4 × (frame × 2 + channel), here frame 3 of channel 0. The magnitude
    // 0x80000000 does not fit a signed 32-bit value, which is why levels are unsigned.
    putLe32(&loud[4 + 4 * (3 * 2 + 0)], 0x80000000u);  // the most negative sample
    putLe32(&loud[4 + 4 * (5 * 2 + 1)], uint32_t(-12345));
    format->unpack(loud, 0, 1);

    const auto in = format->inputLevels();
    const auto out = format->outputLevels();
    EXPECT_EQ(in[0], 0x80000000u);
    EXPECT_EQ(in[1], 12345u);
    EXPECT_EQ(in[2], 0u);
    EXPECT_EQ(out[0], 0u);
    EXPECT_EQ(out[1], 0x7FFFFFFFu);
    EXPECT_EQ(format->inputLevels(), in) << "no audio since: the same peaks again";

    Bytes quiet(4 + 33 * 8, 0);
    quiet[0] = 32;
    putLe32(&quiet[4], 3);
    // The second block mixes silence, so the output peak must fall to 0 as well.
    mixing.client.output.clear();
    format->unpack(quiet, 0, 1);
    const auto after = format->inputLevels();
    EXPECT_EQ(after[0], 3u);
    EXPECT_EQ(after[1], 0u);
    EXPECT_EQ(format->outputLevels()[1], 0u);
}

// The time given to unpack belongs to the end of the whole transfer. A block's time lies earlier
// by the packets still to come, the frames left over and the block itself.
TEST(AudioFormat, TimeStampEstimateCountsPacketsAfterAndFramesLeft)
{
    struct Case
    {
        uint32_t frames;       // of the one packet
        uint32_t packetsLeft;  // this one and those after it
        uint64_t timeStamp;
        uint64_t expected;
    };
    // First generation: n is 48 whatever the packet's own count.
    const std::vector<Case> cases{
        {32, 1, 10'000'000, 9'333'333},  // 10e6 - 32 × 20833.33
        {40, 3, 10'000'000, 7'166'666},  // (48 × 2 + 8 + 32) frames before
        {32, 1, 100, uint64_t(int64_t(100 - 32 * kSamplePeriodNs))},  // taken as an unsigned number
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.frames << " frames, " << c.packetsLeft << " packets left");
        auto format = AudioFormatGeneration1::create(2, 2, 16, 16, std::vector<uint8_t>{0, 1},
                                                     std::vector<uint8_t>{0, 1}, 2, kSamplePeriodNs);
        ASSERT_TRUE(format);
        ASSERT_TRUE(format->prepare(0));
        Mixing mixing(*format);
        format->unpack(gen1Packet(c.frames, 2, {0, 0}), c.timeStamp, c.packetsLeft);
        ASSERT_EQ(mixing.client.chunks.size(), 1u);
        EXPECT_EQ(mixing.client.chunks[0].timeStamp, c.expected);
    }
}

// The second transfer's completion came on time, the first's late: the
// estimate for the second's block lies before the first's, and the clients
// see the first's time again rather than time running backwards. A new start
// forgets it.
TEST(AudioFormat, BlockTimesNeverRunBackwards)
{
    auto format = AudioFormatGeneration1::create(2, 2, 16, 16, std::vector<uint8_t>{0, 1}, std::vector<uint8_t>{0, 1},
                                                 2, kSamplePeriodNs);
    ASSERT_TRUE(format);
    ASSERT_TRUE(format->prepare(0));
    Mixing mixing(*format);
    format->unpack(gen1Packet(32, 2, {0, 0}), 12'000'000, 1);
    // On its own this block would be dated 11,000,000 - 666,667 = 10,333,333, before its
    // predecessor, so 11,333,333 is repeated.
    format->unpack(gen1Packet(32, 2, {0, 0}), 11'000'000, 1);
    format->unpack(gen1Packet(32, 2, {0, 0}), 14'000'000, 1);
    ASSERT_EQ(mixing.client.chunks.size(), 3u);
    EXPECT_EQ(mixing.client.chunks[0].timeStamp, 11'333'333u);
    EXPECT_EQ(mixing.client.chunks[1].timeStamp, 11'333'333u);
    EXPECT_EQ(mixing.client.chunks[2].timeStamp, 13'333'333u);

    // Prepare drops the remembered time but keeps the bus, since the next block still reaches the
    // same client.
    ASSERT_TRUE(format->prepare(0));
    format->unpack(gen1Packet(32, 2, {0, 0}), 5'000'000, 1);
    ASSERT_EQ(mixing.client.chunks.size(), 4u);
    EXPECT_EQ(mixing.client.chunks[3].timeStamp, 4'333'333u);
}

// The span has room for (182 - 102) / 8 = 10 frames, so a request for 200 is cut to 10 and the
// header reports the reduced count. 300 frames are queued, which rules out a shortage of audio as
// the cause.
TEST(AudioFormat, PackNeverWritesPastThePacket)
{
    auto format = AudioFormatGeneration3::create(2, 2, kSamplePeriodNs, 6, 6);
    ASSERT_TRUE(format);
    ASSERT_TRUE(format->prepare(300));
    // The last 16 bytes lie outside the span given to pack and must still hold 0xEE afterwards.
    Bytes storage(102 + 10 * 8 + 16, 0xEE);
    format->pack(std::span<uint8_t>(storage.data(), 102 + 10 * 8), 200);
    EXPECT_EQ(storage[0], 10);
    EXPECT_EQ(Bytes(storage.end() - 16, storage.end()), Bytes(16, 0xEE));
}
} // namespace
} // namespace linqora::driver
