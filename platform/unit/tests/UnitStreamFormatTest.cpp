/*
 * Checks how a unit's audio frames are laid out in USB packets. The first test holds encoder and
 * decoder to hand-written bytes, the second sets frame counts against packet lengths, and the
 * third sends packets through the driver's own generation-2 code and back. In that round trip five
 * encoded packets fill one block, RecordingClient keeps the block's input and adds a known output,
 * and the driver packs that output for the unit to decode. Unpacking has to come first, since it
 * is what makes the client run.
 */
#include "platform/unit/UnitStreamFormat.h"

#include "drivers/AudioClientState.h"
#include "drivers/AudioFormatGeneration2.h"
#include "foundation/ProductTypes.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <vector>

namespace linqora::unit
{
namespace
{
TEST(UnitStreamFormat, FirstGenerationPutsTheMappedChannelsOnTheWireAtTheirBitDepth)
{
    // Input map: main left (position 0), input 0x81 (position 3), a filler;
    // output map: 0x47 (position 3), 0x21 (position 1).
    Gen1StreamSettings settings;
    // The expected frames show what the codes do: 0xA0 and 0x81 take positions 0 and 3, 0xFE holds
    // a slot of zeros, and 0xFF takes no room. Three slots go out, 9 bytes a frame at 24 bits and
    // 6 at 16.
    settings.channelMap[0] = {0xA0, 0x81, 0xFE, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF};
    settings.channelMap[1] = {0x47, 0x21, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF};
    struct Case
    {
        uint8_t bitDepth;
        std::vector<uint8_t> frame; // the wire bytes of the one frame
    };
    // Samples are left-aligned in 32 bits and sent low byte first, so a smaller depth drops low
    // bytes: 0x12345678 leaves as 56 34 12 at 24 bits and as 34 12 at 16.
    const std::vector<Case> cases{
        {24, {0x56, 0x34, 0x12, 0x00, 0x00, 0x80, 0x00, 0x00, 0x00}},
        {16, {0x34, 0x12, 0x00, 0x80, 0x00, 0x00}},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(static_cast<int>(c.bitDepth));
        settings.bitDepth = {c.bitDepth, c.bitDepth};
        const auto format = UnitStreamFormat::create(8, settings, 0);
        ASSERT_TRUE(format.has_value());
        EXPECT_EQ(format->pulseChannel(), 0);
        std::vector<int32_t> samples(10, 0);
        samples[0] = 0x12345678;
        samples[3] = static_cast<int32_t>(0x80000000u);
        samples[1] = 0x7FFFFFFF; // not mapped: not on the wire
        // The 0xEE fill tells zeros the encoder writes from bytes it leaves alone; the five header
        // bytes after the frame count have to be written.
        std::vector<uint8_t> packet(64, 0xEE);
        ASSERT_EQ(format->encodeInput(samples.data(), 1, packet), 6 + c.frame.size());
        EXPECT_EQ(packet[0], 1);
        EXPECT_EQ(std::vector<uint8_t>(packet.begin() + 1, packet.begin() + 6), std::vector<uint8_t>(5, 0));
        EXPECT_EQ(std::vector<uint8_t>(packet.begin() + 6, packet.begin() + 6 + static_cast<long>(c.frame.size())),
                  c.frame);

        // Output: two frames; slot 0 goes to position 3, slot 1 to position 1.
        const uint32_t sampleBytes = c.bitDepth / 8u;
        // The samples start after 104 bytes of header, which makes 116 bytes at 24 bits and 112 at
        // 16.
        std::vector<uint8_t> out(104 + 2 * 2 * sampleBytes, 0);
        out[0] = 2;
        out[6] = 0xEC;
        out[7] = 0x40;
        // Setting just the top byte of each little-endian sample gives the same expected values at
        // both depths. At 24 bits, slot 1 of frame 0 has its top byte at 104 + 3 + 2 = 109; the
        // 0x20 there decodes to 0x20000000.
        for (uint32_t i = 0; i < 4; ++i)
            out[104 + i * sampleBytes + sampleBytes - 1] = static_cast<uint8_t>(0x10 * (i + 1));
        // Decoded frames are 12 positions wide. The -1 fill proves that a position without a slot
        // is cleared, as the check of decoded[0] expects.
        std::vector<int32_t> decoded(2 * 12, -1);
        std::vector<uint8_t> privateBytes(4, 0);
        const auto result = format->decodeOutput(out, decoded.data(), privateBytes.data());
        ASSERT_TRUE(result.valid);
        EXPECT_EQ(result.frames, 2u);
        EXPECT_EQ(decoded[3], 0x10000000);
        EXPECT_EQ(decoded[1], 0x20000000);
        EXPECT_EQ(decoded[12 + 3], 0x30000000);
        EXPECT_EQ(decoded[12 + 1], 0x40000000);
        EXPECT_EQ(decoded[0], 0);
        EXPECT_EQ(privateBytes, (std::vector<uint8_t>{0xEC, 0x40, 0, 0}));
    }
}

TEST(UnitStreamFormat, PacketsWhoseFrameCountDoesNotFitAreNotValid)
{
    const auto gen2 = UnitStreamFormat::create(33, {}, 0);
    const auto gen3 = UnitStreamFormat::create(44, {}, 1024);
    ASSERT_TRUE(gen2 && gen3);
    // Seven frames of 4-byte samples take 28 bytes a channel, plus 32 for the header: 592 bytes
    // for 20 inputs, 256 for 8 outputs.
    EXPECT_EQ(gen2->inputPacketBytes(), 20u * 28 + 32);
    EXPECT_EQ(gen2->outputPacketBytes(), 8u * 28 + 32);
    EXPECT_EQ(gen3->inputFramesPerPacket(), 6u);
    std::vector<int32_t> samples(64 * 12);
    std::vector<uint8_t> privateBytes(64 * 4);
    struct Case
    {
        const UnitStreamFormat* format;
        uint8_t frames;
        size_t length;
        bool valid;
    };
    // Generation 2 wants its seven frames exactly: six are refused even in a full 256-byte packet.
    // Generation 3 takes fewer, down to none. Its accepted sizes, 150 bytes for six frames and 102
    // for zero, differ by 8 bytes a frame, so a seventh would need 158.
    const std::vector<Case> cases{
        {&*gen2, 7, 256, true},  {&*gen2, 6, 256, false}, {&*gen2, 7, 255, false},
        {&*gen3, 6, 150, true},  {&*gen3, 7, 150, false}, {&*gen3, 0, 102, true},
    };
    for (const auto& c : cases)
    {
        std::vector<uint8_t> packet(c.length, 0);
        packet[0] = c.frames;
        EXPECT_EQ(c.format->decodeOutput(packet, samples.data(), privateBytes.data()).valid, c.valid)
            << "generation " << c.format->generation() << ", " << int{c.frames} << " frames in " << c.length;
    }
    // An input packet needs its whole room.
    std::vector<uint8_t> small(100);
    // Seven frames need 592 bytes; with room for 100 the result is 0, not a shortened packet.
    EXPECT_EQ(gen2->encodeInput(samples.data(), 7, small), 0u);
}
// The driver's side of the mix: records the input block the driver's format
// hands over and adds the programmed output into the accumulator.
class RecordingClient : public driver::AudioClientState
{
public:
    // Runs when the driver's format has gathered a block. The copies replace those of an earlier
    // call, so `chunks` is what proves that a single block came.
    void mixChunk(const int32_t* in, uint32_t frames, uint32_t inputChannels, uint32_t outputChannels, uint64_t,
                  const uint8_t* privateIn, uint32_t privateInCount, uint32_t, driver::AudioMixBus& bus) override
    {
        ++chunks;
        input.assign(in, in + frames * inputChannels);
        privateBytes.assign(privateIn, privateIn + privateInCount);
        for (uint32_t i = 0; i < frames * outputChannels; ++i)
            bus.accumulator[i] += output(i / outputChannels, i % outputChannels);
    }

    // Used both to mix and to check, so the two sides agree by construction. Channel 1 at frame 0
    // is -0x0204065A, which is 0xFDFBF9A6 in 32 bits and 0xFDFBF900 once the dense format has
    // dropped the low byte.
    static int64_t output(uint32_t frame, uint32_t channel)
    {
        const auto value = static_cast<int32_t>(0x01020300u * (channel + 1) + frame * 0x1111u + 0x5A);
        return channel % 2 == 0 ? value : -int64_t{value};
    }

    int chunks = 0;
    std::vector<int32_t> input;
    std::vector<uint8_t> privateBytes;
};

// Samples whose every byte tells its channel and frame, the low byte too.
int32_t unitSample(uint32_t frame, uint32_t channel)
{
    // The fields must not overlap: a channel below 64 stays clear of the sign bit, which is set on
    // odd frames, and the frame number sits between bits 12 and 25. Frame 1 of channel 2 gives
    // 0x84001025.
    return static_cast<int32_t>((channel << 25) | 0x80000000u * (frame % 2) | (frame << 12) | (channel << 4) | 0x5);
}

// The unit's packets read by the driver's own generation-2 format, and the
// driver's packets read by the unit: the plain frame of a unit of 20 inputs,
// the dense 24-bit frame of one of 42, whose output the driver shifts down by
// 8 bits.
TEST(UnitStreamFormat, TheDriversSecondGenerationFormatReadsTheUnitsPacketsAndTheUnitReadsTheDrivers)
{
    struct Case
    {
        int productType;
        bool dense;
        uint32_t inputPacketBytes;
        uint32_t keptBits; // of an input sample, and of an output sample back at the unit
    };
    // The dense packet is seven frames of 140 bytes plus the header, 1012 in all, where 42 inputs
    // in the plain layout would need 1208. Its samples have 24 bits, hence the mask without the
    // low byte.
    const std::vector<Case> cases{
        {33, false, 20 * 28 + 32, 0xFFFFFFFFu},
        {39, true, 7 * 140 + 32, 0xFFFFFF00u},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.productType);
        const auto counts = foundation::channelCountsOf(c.productType);
        const auto unit = UnitStreamFormat::create(c.productType, {}, 0);
        ASSERT_TRUE(unit);
        EXPECT_EQ(unit->dense(), c.dense);
        ASSERT_EQ(unit->inputPacketBytes(), c.inputPacketBytes);
        auto format = driver::AudioFormatGeneration2::create(counts.inputs, counts.outputs, 1e9 / 48000);
        ASSERT_TRUE(format);
        ASSERT_TRUE(format->prepare(0));
        RecordingClient client;
        driver::AudioMixBus bus;
        bus.clients.push_back(&client);
        format->setDevice(&bus);

        // Five packets of seven frames: one block of 32 for the clients.
        const uint32_t inputs = counts.inputs;
        std::vector<uint8_t> sentPrivate;
        // Frame numbers run on across packets, so a frame lost or repeated at a boundary shows. Of
        // the 35 frames the block takes 32, four whole packets and four frames of the fifth; three
        // are left over.
        for (uint32_t p = 0; p < 5; ++p)
        {
            std::vector<int32_t> samples(7 * inputs);
            for (uint32_t i = 0; i < samples.size(); ++i)
                samples[i] = unitSample(p * 7 + i / inputs, i % inputs);
            std::vector<uint8_t> privateBytes(28);
            // Four private bytes go with a frame. The values run from 1 to 140, so they fit a
            // byte, do not repeat and differ from a cleared one.
            for (uint32_t i = 0; i < 28; ++i)
                privateBytes[i] = static_cast<uint8_t>(p * 28 + i + 1);
            sentPrivate.insert(sentPrivate.end(), privateBytes.begin(), privateBytes.end());
            std::vector<uint8_t> packet(unit->inputPacketBytes(), 0xEE);
            ASSERT_EQ(unit->encodeInput(samples.data(), 7, packet, privateBytes), unit->inputPacketBytes());
            format->unpack(packet, 0, 1);
        }
        ASSERT_EQ(client.chunks, 1);
        ASSERT_EQ(client.input.size(), size_t{32} * inputs);
        for (uint32_t frame = 0; frame < 32; ++frame)
            for (uint32_t channel = 0; channel < inputs; ++channel)
                ASSERT_EQ(static_cast<uint32_t>(client.input[frame * inputs + channel]),
                          static_cast<uint32_t>(unitSample(frame, channel)) & c.keptBits)
                    << "frame " << frame << ", channel " << channel;
        EXPECT_EQ(client.privateBytes, std::vector<uint8_t>(sentPrivate.begin(), sentPrivate.begin() + 128));

        // The block's output, packed by the driver, read back by the unit.
        std::vector<uint8_t> out(unit->outputPacketBytes(), 0);
        ASSERT_EQ(format->framesPerOutputPacket(), 7u);
        // Depends on the client having run during unpack(). The packet takes the first seven of
        // the block's 32 output frames, so decoded frame 0 is block frame 0.
        format->pack(out, 7);
        std::vector<int32_t> decoded(7 * counts.outputs, 0);
        std::vector<uint8_t> privateBytes(7 * 4, 0);
        const auto result = unit->decodeOutput(out, decoded.data(), privateBytes.data());
        ASSERT_TRUE(result.valid);
        ASSERT_EQ(result.frames, 7u);
        for (uint32_t frame = 0; frame < 7; ++frame)
            for (uint32_t channel = 0; channel < counts.outputs; ++channel)
                ASSERT_EQ(static_cast<uint32_t>(decoded[frame * counts.outputs + channel]),
                          static_cast<uint32_t>(RecordingClient::output(frame, channel)) & c.keptBits)
                    << "frame " << frame << ", channel " << channel;
    }
}
} // namespace
} // namespace linqora::unit
